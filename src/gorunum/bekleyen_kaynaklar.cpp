/*
 * Holds back a changed feed list until the wait has passed; each `ayarla` restarts the wait, and
 * `hazirsa_al` hands the list out once and then holds nothing.
 */
#include "gorunum/bekleyen_kaynaklar.hpp"

#include <algorithm>

namespace norvika {

namespace {
std::chrono::nanoseconds gecen(MonotonAn bas, MonotonAn simdi) {
    return std::max(simdi - bas, std::chrono::nanoseconds(0));
}
}  // namespace

void BekleyenKaynaklar::ayarla(std::vector<Kaynak> yeni, MonotonAn simdi) {
    kaynaklar = std::move(yeni);
    ayarlandi = simdi;
}

std::optional<std::pair<std::uint64_t, std::vector<Kaynak>>> BekleyenKaynaklar::hazirsa_al(MonotonAn simdi) {
    if (!ayarlandi || gecen(*ayarlandi, simdi) < KONU_BEKLEMESI) return std::nullopt;
    ayarlandi.reset();
    std::optional<std::vector<Kaynak>> liste = std::exchange(kaynaklar, std::nullopt);
    if (!liste) return std::nullopt;
    ++sayac;
    return std::pair{sayac, std::move(*liste)};
}

std::optional<std::chrono::milliseconds> BekleyenKaynaklar::kalan_sure(MonotonAn simdi) const {
    if (!ayarlandi) return std::nullopt;
    const auto kalan = KONU_BEKLEMESI - gecen(*ayarlandi, simdi);
    // Rounded up, so a caller that sleeps this long does not wake just before the list is due: 0.2
    // ms left gives 1 ms, not 0.
    return std::max(std::chrono::ceil<std::chrono::milliseconds>(kalan), std::chrono::milliseconds(0));
}

}  // namespace norvika
