#include "ekran/piyasa_seridi.hpp"

#include <fmt/format.h>

#include "besleme/sunucular.hpp"
#include "bilesen/bilesen.hpp"
#include "metin/utf8.hpp"
#include "piyasa.hpp"
#include "tarih.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {

namespace {

constexpr float ARALIK = 8;
// The framed refresh button on the dark line: the theme's white button
// would hide its light glyph in the light theme.
constexpr ImU32 DUGME_ZEMINI = IM_COL32(255, 255, 255, 26);
constexpr ImU32 DUGME_CERCEVESI = IM_COL32(221, 229, 240, 90);

}  // namespace

std::string piyasa_saati(std::string_view tarih, Tarih bugun) {
    const std::size_t ilk = tarih.find(' ');
    if (ilk == std::string_view::npos) {
        // A date alone is named like an old day's date below.
        if (const Sonuc<Tarih> g = tarih_coz(tarih); g && *g != bugun)
            return fmt::format("{} {}", g->gun, utf8::bas(AY_ADLARI[g->ay], 3));
        return std::string(tarih);
    }
    const std::string_view kalan = tarih.substr(ilk + 1);
    const std::string_view saat = kalan.substr(0, kalan.find(' '));
    // Prices of another day must not pass for today's: the day and month go
    // in front, and the seconds make room for them.
    const Sonuc<Tarih> gun = tarih_coz(tarih.substr(0, ilk));
    if (!gun || *gun == bugun) return std::string(saat);
    const std::size_t dakika = saat.find(':');
    const std::size_t saniye = dakika == std::string_view::npos ? dakika : saat.find(':', dakika + 1);
    return fmt::format("{} {} {}", gun->gun, utf8::bas(AY_ADLARI[gun->ay], 3), saat.substr(0, saniye));
}

std::vector<SatirOgesi> piyasa_seridi_icerik(Uygulama& u) {
    using namespace piyasa_renkleri;
    std::vector<SatirOgesi> v;
    if (u.piyasa.empty()) {
        v.push_back(etiket_ogesi(u.piyasa_hatasi ? "piyasa verisi alınamadı" : "piyasa verisi yükleniyor…",
                                 {.yazi = {Aile::Govde, 10.5f}, .renk = METIN}));
        return v;
    }
    for (const PiyasaFiyati& f : u.piyasa) {
        // A tag wraps as a whole: a price never lands on a line apart from its name.
        std::vector<SatirOgesi> etiket;
        etiket.push_back(etiket_ogesi(f.ad, {.yazi = {Aile::Govde, 10.5f}, .renk = METIN}));
        etiket.push_back(etiket_ogesi(f.fiyat, {.yazi = {Aile::Govde, 12, true}, .renk = FIYAT}));
        if (f.degisim) {
            const bool dusus = f.yon == YON_DUSUS;
            etiket.push_back(etiket_ogesi(fmt::format("{}{}", dusus ? "▼" : "▲", *f.degisim),
                                          {.yazi = {Aile::Govde, 10}, .renk = dusus ? DUSUS : ARTIS}));
        }
        v.push_back(satir_ogesi(std::move(etiket), {.bosluk = ARALIK}));
        v.back().ek_bosluk = 6;
    }
    v.push_back(dugme_ogesi("⟳",
                            {.yazi = {Aile::Govde, 11}, .metin_rengi = METIN, .dolgu = DUGME_ZEMINI,
                             .cerceve_rengi = DUGME_CERCEVESI, .en_kucuk = ImVec2(18, 18),
                             .kimlik = "##piyasa_tazele"},
                            [&u](const Yanit& y) {
                                y.ipucu("Fiyatları hemen yenile (beş dakikada bir kendiliğinden yenilenir)");
                                if (y.tiklandi) u.piyasa_tazele();
                            }));
    if (u.piyasa_tarihi) {
        v.push_back(etiket_ogesi(fmt::format("· {}", piyasa_saati(*u.piyasa_tarihi, u.bugunku_gun())),
                                 {.yazi = {Aile::Govde, 9.5f}, .renk = METIN}, [](const Yanit& y) {
                                     y.ipucu(fmt::format("Kaynak: {}. Beş dakikada bir tazelenir.",
                                                         sunucular::PIYASA_KURLARI));
                                 }));
    }
    return v;
}

SatirOgesi piyasa_seridi_ogesi(Uygulama& u, float genislik) {
    return satir_ogesi(piyasa_seridi_icerik(u), {.bosluk = ARALIK, .sar = true, .genislik = genislik});
}

}  // namespace norvika
