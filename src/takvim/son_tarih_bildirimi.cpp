/*
 * Picks the deadlines due today or in three days, records each one's key in the caller's
 * `gorulenler`, and sends the newly recorded ones as one text. The first run on an unseeded set
 * only records, so existing deadlines are not announced in bulk.
 */
#include "takvim/son_tarih_bildirimi.hpp"

#include <fmt/format.h>

#include "takvim/son_tarihler.hpp"

namespace norvika {

namespace {

constexpr std::size_t SATIR_SINIRI = 20;
constexpr std::size_t ADI_GECEN_SATIR = 3;

std::string parca(const std::pair<std::string, std::int64_t>& s) {
    return s.first + ": " + kalan_gun_metni(s.second);
}

}  // namespace

TakvimBildirimSonucu takvim_bildir(TakvimGorulenleri& gorulenler, const TakvimDeposu& depo, Tarih bugun,
                                   Bildirici& bildirici) {
    TakvimBildirimSonucu sonuc;
    // Read before the flag is set further down, because the result must report the state at entry.
    const bool tohumluydu = gorulenler.tohumlandi;
    // Rows arrive by date, so the limit drops the farthest ones, before the filter on days left.
    for (const auto& s : yaklasan_son_tarihler(depo, bugun, SATIR_SINIRI)) {
        if (s.kalan_gun != 0 && s.kalan_gun != 3) continue;
        // The days left belong to the key: the reminder three days before and
        // the one on the day are two reminders.
        const std::string anahtar = fmt::format("{}|{}|{}", s.ad, tarih_iso_yaz(s.tarih), s.kalan_gun);
        if (!gorulenler.anahtar_ekle(anahtar)) continue;
        ++sonuc.eklenen;
        sonuc.yeni_satirlar.emplace_back(s.ad, s.kalan_gun);
    }
    if (tohumluydu) {
        if (auto govde = takvim_bildirim_metni(sonuc.yeni_satirlar)) {
            if (auto r = bildirici.bildir_baglantili("Norvika", *govde, "norvika:ac")) {
                sonuc.gonderilen = std::move(*govde);
            } else {
                // The keys were added before sending, so a failed send leaves them in the set.
                sonuc.hata = hata_goster(r.error());
            }
        }
    } else {
        gorulenler.tohumlandi = true;
    }
    sonuc.tohumlama = !tohumluydu;
    return sonuc;
}

// The count covers every row though at most three are named: A with 0 days and B with 3 give "2
// yükümlülük · A: bugün · B: 3 gün kaldı".
std::optional<std::string> takvim_bildirim_metni(const std::vector<std::pair<std::string, std::int64_t>>& satirlar) {
    if (satirlar.empty()) return std::nullopt;
    if (satirlar.size() == 1) return parca(satirlar.front());
    std::string parcalar;
    for (std::size_t i = 0; i < satirlar.size() && i < ADI_GECEN_SATIR; ++i) {
        if (i > 0) parcalar += " · ";
        parcalar += parca(satirlar[i]);
    }
    return fmt::format("{} yükümlülük · {}", satirlar.size(), parcalar);
}

}  // namespace norvika
