/*
 * Compares a day list with the seen keys and turns the difference into at most one notice. The
 * list is walked against the seen items as they stood before the call, then marked, and the notice
 * goes out last, so `eklenen` is reported whether or not the notifier accepted it.
 * yeni_madde_metni writes the body; madde_anahtarlari gives the story keys of a list.
 */
#include "yeni_madde.hpp"

#include <set>

#include <fmt/format.h>

#include "metin.hpp"

namespace norvika {

YeniMaddeSonucu yeni_madde_bildir(GorulenMaddeler& gorulen, std::span<const Madde> maddeler,
                                  const HaberGruplari& gruplar, std::uint32_t bildirim_sikligi,
                                  std::uint8_t en_az_puan, bool os_bildirimi, Bildirici& bildirici) {
    YeniMaddeSonucu s;
    if (maddeler.empty()) return s;
    // Read before isaretle adds keys, or a first run could no longer be told from a later one.
    const std::size_t onceki = gorulen.sayi();

    if (onceki > 0) {
        std::set<std::string, std::less<>> alinan;  // representatives that already gave a new item
        for (const auto& m : maddeler) {
            if (gorulen.iceriyor(baglanti_anahtari(m.baglanti))) continue;
            const std::string_view r = gruplar.temsilci(m.baglanti);
            bool goruldu = false;
            for (const auto& b : gruplar.ayni_haber_baglantilari(r)) {
                if (gorulen.iceriyor(baglanti_anahtari(b))) {
                    goruldu = true;
                    break;
                }
            }
            if (goruldu || m.puan < en_az_puan) continue;
            // The story is claimed after the score test: with a minimum of 20, an item scored 10
            // does not block one scored 40 in the same story.
            if (!alinan.emplace(r).second) continue;
            s.yeni_maddeler.push_back(m);
        }
    }

    s.eklenen = gorulen.isaretle(maddeler);
    s.tohumlama = onceki == 0;

    if (onceki > 0 && os_bildirimi && bildirim_sikligi != 0 && !s.yeni_maddeler.empty()) {
        const Madde& ilk = s.yeni_maddeler.front();
        std::string govde = yeni_madde_metni(s.yeni_maddeler.size(), ilk.baslik);
        auto sonuc = bildirici.bildir_baglantili("Norvika", govde, madde_baglantisi(ilk.baglanti));
        if (sonuc)
            s.gonderilen = std::move(govde);
        else
            s.hata = hata_goster(sonuc.error());
    }
    return s;
}

std::string yeni_madde_metni(std::size_t n, std::optional<std::string_view> baslik) {
    const std::string sayi = n <= 1 ? std::string("1 yeni madde") : fmt::format("{} yeni madde", n);
    if (!baslik) return sayi;
    const std::string_view b = kirp(*baslik);
    if (b.empty()) return sayi;
    // 110 characters pass whole; 111 become 109 plus the ellipsis, again 110.
    if (utf8::uzunluk(b) < 111) return fmt::format("{} · {}", sayi, b);
    return fmt::format("{} · {}…", sayi, utf8::bas(b, 109));
}

std::vector<std::string> madde_anahtarlari(std::span<const Madde> maddeler, const HaberGruplari& gruplar) {
    std::vector<std::string> v;
    v.reserve(maddeler.size());
    for (const auto& m : maddeler) v.push_back(baglanti_anahtari(gruplar.temsilci(m.baglanti)));
    return v;
}

}  // namespace norvika
