#include "gorunum/durum_mesaji.hpp"

#include <algorithm>

namespace norvika {

std::optional<std::string> DurumMesaji::gecerli_metin(MonotonAn simdi) {
    if (!bitis) return std::nullopt;
    if (simdi >= *bitis) {
        metin.reset();
        bitis.reset();
        return std::nullopt;
    }
    return metin;
}

std::optional<std::chrono::milliseconds> DurumMesaji::kalan_sure(MonotonAn simdi) const {
    if (!bitis) return std::nullopt;
    // Rounded up, so a repaint asked for at the expiry never comes early.
    return std::max(std::chrono::ceil<std::chrono::milliseconds>(*bitis - simdi), std::chrono::milliseconds(0));
}

void durum_mesaji_ver(DurumMesaji& mesaj, std::string_view metin, MonotonAn simdi, std::chrono::milliseconds sure) {
    mesaj.metin = std::string(metin);
    mesaj.bitis = simdi + sure;
}

}  // namespace norvika
