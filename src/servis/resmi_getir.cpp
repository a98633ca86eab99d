/*
 * Gets the Gazette page and the SGK items of a day, each from its own store or the network. The
 * Gazette cache holds raw page bytes that are parsed again at each read, so the current settings
 * and today's scoring apply. SGK items are stored already filtered and de-duplicated in the
 * service's map, which is why that path needs a mutable service.
 */
#include "servis/resmi_getir.hpp"

#include <chrono>

#include "sgk.hpp"
#include "tekillestirme.hpp"

namespace norvika {

Tarih turkiye_bugunu(Zaman simdi) {
    return bugun(std::chrono::duration_cast<std::chrono::seconds>(simdi.time_since_epoch()).count());
}

namespace {

// Parses before writing to the cache, so a page that fails to parse does not replace the stored
// copy. A failed cache write does not fail the fetch.
Sonuc<RgGetirmesi> rg_agdan(const Servis& servis, Tarih gun, Tarih bugun) {
    Sonuc<Baytlar> sayfa = http_getir(servis.http, rg_gun_adresi(gun));
    if (!sayfa) return hata(std::move(sayfa.error()));
    Sonuc<RgSonucu> sonuc = rg_sayfasini_isle(*sayfa, gun, servis.rg, bugun);
    if (!sonuc) return hata(std::move(sonuc.error()));
    if (servis.onbellek_dizini) (void)sayfayi_onbellege_yaz(*servis.onbellek_dizini, gun, *sayfa);
    return RgGetirmesi{std::move(*sonuc), Koken::Ag};
}

}  // namespace

Sonuc<RgGetirmesi> rg_getir_agdan(const Servis& servis, Tarih gun, Zaman simdi) {
    return rg_agdan(servis, gun, turkiye_bugunu(simdi));
}

Sonuc<RgGetirmesi> rg_getir_agdan(const Servis& servis, Tarih gun) {
    return rg_getir_agdan(servis, gun, std::chrono::system_clock::now());
}

Sonuc<RgGetirmesi> rg_getir_onbellekli(const Servis& servis, Tarih gun, Zaman simdi) {
    const Tarih bugun = turkiye_bugunu(simdi);
    std::optional<RgSonucu> bayat;
    if (servis.onbellek_dizini) {
        const std::filesystem::path& dizin = *servis.onbellek_dizini;
        if (std::optional<Baytlar> sayfa = onbellekten_sayfa_oku(dizin, gun)) {
            // A cached page that no longer parses is treated as absent.
            if (Sonuc<RgSonucu> sonuc = rg_sayfasini_isle(*sayfa, gun, servis.rg, bugun)) {
                // Past days do not change; only today's page can grow.
                if (gun != bugun || !onbellek_bayat_mi(dizin, gun, servis.bugun_omru, simdi))
                    return RgGetirmesi{std::move(*sonuc), Koken::Onbellek};
                // Reached only for today's page once it is judged stale; it is kept parsed in case
                // the fetch below fails.
                bayat = std::move(*sonuc);
            }
        }
    }
    Sonuc<RgGetirmesi> yeni = rg_agdan(servis, gun, bugun);
    // The fetch error is dropped here and the row counts as a cache result. Without a stale page
    // the error goes to the caller.
    if (!yeni && bayat) return RgGetirmesi{std::move(*bayat), Koken::Onbellek};
    return yeni;
}

Sonuc<RgGetirmesi> rg_getir_onbellekli(const Servis& servis, Tarih gun) {
    return rg_getir_onbellekli(servis, gun, std::chrono::system_clock::now());
}

// `zorla` skips only the look-up; the fetched items still replace the remembered ones.
SgkGetirmesi sgk_getir(Servis& servis, Tarih gun, bool zorla, Zaman simdi) {
    SgkGetirmesi r;
    r.durum.kimlik = std::string(KAYNAK_SGK);
    r.durum.ad = kaynak_etiketi(KAYNAK_SGK);
    const BellekAnahtari anahtar{std::string(KAYNAK_SGK), gun};
    if (!zorla) {
        // This guard must end with its block: were it still alive at the store below, the
        // exclusive guard would abort the program.
        const auto okuma = servis.bellek.oku();
        if (const auto yer = okuma->find(anahtar); yer != okuma->end()) {
            r.maddeler = yer->second;
            r.durum.madde_sayisi = r.maddeler.size();
            r.durum.koken = Koken::Bellek;
            return r;
        }
    }

    const Tarih bugun = turkiye_bugunu(simdi);
    std::size_t okunan = 0;
    std::optional<Hata> ilk_hata;
    for (std::uint64_t i = 0; i < servis.sgk_sayfa_sayisi; ++i) {
        // The lambda gives a failed download and a failed parse one exit. Page numbers start at 1,
        // hence `i + 1`.
        Sonuc<std::vector<Madde>> sayfa = [&]() -> Sonuc<std::vector<Madde>> {
            Sonuc<Baytlar> govde = http_getir(servis.http, sgk_sayfa_adresi(i + 1));
            if (!govde) return hata(std::move(govde.error()));
            return sgk_maddeleri(*govde, gun, bugun);
        }();
        if (!sayfa) {
            // Only a failure of the first page is kept as an error. If page 1 succeeds and page 2
            // fails, the row reports page 1's items with no error.
            if (okunan == 0) ilk_hata = std::move(sayfa.error());
            break;
        }
        r.maddeler.insert(r.maddeler.end(), std::make_move_iterator(sayfa->begin()),
                          std::make_move_iterator(sayfa->end()));
        ++okunan;
    }
    // Nothing is stored on this path, so the next call tries the network again. With a page count
    // of zero the row has neither an error nor an origin.
    if (okunan == 0) {
        if (ilk_hata) r.durum.hata = hata_goster(*ilk_hata);
        r.maddeler.clear();
        return r;
    }

    // Filtering comes before the store, so a changed `en_az_puan` reaches a remembered day only
    // through a fetch with `zorla`. An item scoring exactly the minimum stays.
    std::erase_if(r.maddeler, [&](const Madde& m) { return m.puan < servis.rg.en_az_puan; });
    baglantiyla_tekillestir(r.maddeler);
    {
        // An empty list is stored too, and later counts as found. The map gets a copy because `r`
        // still returns its own items.
        auto yazma = servis.bellek.yaz();
        (*yazma)[anahtar] = r.maddeler;
    }
    r.durum.madde_sayisi = r.maddeler.size();
    r.durum.koken = Koken::Ag;
    return r;
}

SgkGetirmesi sgk_getir(Servis& servis, Tarih gun, bool zorla) {
    return sgk_getir(servis, gun, zorla, std::chrono::system_clock::now());
}

}  // namespace norvika
