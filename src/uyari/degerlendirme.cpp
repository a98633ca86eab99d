/*
 * Matches the alerts against the items, records each new hit in the caller's `gorulenler`, and
 * turns the counts per alert into one text. An unseeded set is only filled on its first run; later
 * runs also send.
 */
#include "uyari/degerlendirme.hpp"

#include <fmt/format.h>

#include "metin.hpp"

namespace norvika {

// The name is part of the key, so one item can be a new hit for several alerts, and renaming an
// alert makes its old hits new again.
std::string uyari_isabet_anahtari(const Uyari& u, const Madde& m) {
    std::string k = u.ad;
    k.push_back('\x1F');
    k += madde_baglanti_anahtari(m);
    return k;
}

std::string uyari_gorunen_adi(const Uyari& u) {
    const std::string_view ad = kirp(u.ad);
    return ad.empty() ? std::string("uyarı") : std::string(ad);
}

std::optional<std::string> uyari_bildirim_metni(const std::vector<std::pair<std::string, std::size_t>>& isabetler) {
    // Points into `isabetler`, which stays unchanged during the call.
    std::vector<const std::pair<std::string, std::size_t>*> dolu;
    std::size_t toplam = 0;
    for (const auto& i : isabetler)
        if (i.second > 0) {
            dolu.push_back(&i);
            toplam += i.second;
        }
    if (dolu.empty()) return std::nullopt;
    if (dolu.size() == 1) return fmt::format("{}: {} yeni madde", dolu[0]->first, dolu[0]->second);
    std::string adlar;
    for (std::size_t i = 0; i < dolu.size() && i < 3; ++i) {
        if (i > 0) adlar += " · ";
        adlar += dolu[i]->first;
    }
    if (dolu.size() <= 3) return fmt::format("{} yeni madde · {}", toplam, adlar);
    // The total covers alerts that are not named: A 2, B 1, C 4, D 1 give "8 yeni madde · A · B ·
    // C · +1 uyarı".
    return fmt::format("{} yeni madde · {} · +{} uyarı", toplam, adlar, dolu.size() - 3);
}

UyariSonucu uyarilari_degerlendir(UyariGorulenleri& gorulenler, const UyariDeposu& depo, std::span<const Madde> maddeler,
                                  Bildirici& bildirici) {
    UyariSonucu r;
    const bool tohumlu = gorulenler.tohumlandi;
    std::optional<std::string> ilk_baglanti;
    for (const auto& u : depo.uyarilar) {
        std::size_t yeni = 0;
        for (const auto& m : maddeler) {
            if (!uyari_eslesir(u, m)) continue;
            std::string anahtar = uyari_isabet_anahtari(u, m);
            if (gorulenler.iceriyor(anahtar)) continue;
            gorulenler.anahtar_ekle(std::move(anahtar));
            ++r.eklenen;
            ++yeni;
            // The notice carries a single link, that of the first new hit in alert order.
            if (!ilk_baglanti) ilk_baglanti = m.baglanti;
        }
        if (yeni > 0) r.isabetler.emplace_back(uyari_gorunen_adi(u), yeni);
    }
    // Uses the flag as it was at entry. A failed send fills `hata`, and the hits stay recorded.
    if (tohumlu) {
        if (auto govde = uyari_bildirim_metni(r.isabetler)) {
            auto s = bildirici.bildir_baglantili("Norvika", *govde, madde_baglantisi(ilk_baglanti.value_or("")));
            if (s)
                r.gonderilen = std::move(*govde);
            else
                r.hata = hata_goster(s.error());
        }
    } else {
        gorulenler.tohumlandi = true;
    }
    r.tohumlama = !tohumlu;
    return r;
}

}  // namespace norvika
