#include "ekran/calistir.hpp"

#include <malloc.h>

#include <cstdio>

#include <fmt/format.h>

#include "arka_plan/kilit.hpp"
#include "bildirim/baglanti.hpp"
#include "ekran/arayuz_dokumu.hpp"
#include "ortam.hpp"
#include "tekil/tekil.hpp"
#include "uygulama/baslangic.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {

int masaustu_calistir(const std::vector<std::string>& argumanlar, const BaslangicKancalari& kancalar) {
    // Before any thread: a refresh parses its pages on up to eight fetch
    // threads, and an arena of each would keep what they freed for the rest
    // of the run (2 MB of a loaded day's resident memory).
    mallopt(M_ARENA_MAX, 2);
    const auto asama = [&](std::string_view ad) {
        if (kancalar.asama) kancalar.asama(ad);
    };
    const BaslangicSecimi secim = baslangic_secimi(argumanlar);
    switch (tekil_kapiya_gonder(secim.kapi_mesaji)) {
        case KapiSonucu::Devredildi: return 0;
        case KapiSonucu::DinleyenYok: break;
        // A second window would take the door and overwrite the first one's settings.
        case KapiSonucu::Yanitsiz:
            std::fprintf(stderr, "Norvika zaten açık ama yanıt vermiyor; ikinci bir pencere açılmadı.\n");
            return 1;
    }

    BaslangicVerisi veri;
    if (secim.etkinlestirme) veri.etkinlestirme = baglanti_coz(*secim.etkinlestirme);
    veri.tepside = secim.tepside;

    // Without it (a background pass holds it) the window opens all the same
    // and takes it once the pass is over.
    std::optional<KilitDosyasi> kilit = masaustu_kilidi_al();

    auto [ayarlar, duzeltildi] = Ayarlar::yukle();
    if (duzeltildi) {
        if (Sonuc<void> s = ayarlar.kaydet(); !s) {
            std::string m = fmt::format("ayarlar kaydedilemedi: {}", s.error());
            std::fprintf(stderr, "%s\n", m.c_str());
            veri.baslangic_mesaji = std::move(m);
        }
    }
    veri.ayarlar = std::move(ayarlar);
    asama("ayarlar");

    const PencereAyarlari pencere = pencere_ayarlari(veri.ayarlar, veri.tepside);
    const auto sonuc = pencere_dongusu(pencere, [&](const BaglamPtr& b) -> std::unique_ptr<PencereUygulamasi> {
        asama("pencere");
        UygulamaAraclari araclar = UygulamaAraclari::gercek();
        araclar.kilit = &kilit;
        araclar.olcum = kancalar.asama;
        auto u = std::make_unique<Uygulama>(b, std::move(veri), std::move(araclar));
        asama("uygulama");
        if (kancalar.sar) return kancalar.sar(std::move(u));
        // The whole-program test reads the frames from there.
        if (auto dokum = ortam_degiskeni("NORVIKA_ARAYUZ_DOKUMU"); dokum && !dokum->empty())
            return dokumlu_uygulama(std::move(u), *dokum);
        return u;
    });
    tekil_kapi_dosyasini_sil();
    kilit.reset();
    if (!sonuc) {
        std::fprintf(stderr, "Error: %s\n", sonuc.error().c_str());
        return 1;
    }
    return 0;
}

}  // namespace norvika
