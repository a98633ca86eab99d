#pragma once
// The main view drawn headless: the application object of `UygulamaOrtami`
// over the `ArayuzKosumu` harness, both steps each frame, and a fixture day
// that fills every bar. Items are looked up by the panel they were drawn in
// (the same label can stand in two bars).

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bilesen/kayit.hpp"
#include "masaustu/ortak/arayuz_kosumu.hpp"
#include "masaustu/uygulama/ekransiz_uygulama.hpp"
#include "masaustu/uygulama/uygulama_ortami.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika::test {

// Past the first run's windows; no calendar notices.
inline Ayarlar gecmis_ayarlar() {
    Ayarlar a = Ayarlar::varsayilan();
    a.tanitim_gosterildi = true;
    a.konu_secimi_yapildi = true;
    a.takvim_bildirimi = false;
    return a;
}

inline Madde kategorili(Madde m, std::vector<Kategori> kategoriler) {
    m.kategoriler = std::move(kategoriler);
    return m;
}

// A day of four items from four sources, with six status rows: two full
// ones, one from the cache, one from the last good copy, an empty feed and a
// failed one.
inline GunSonucu dolu_gun(Tarih gun = GUN1) {
    GunSonucu s;
    s.gun = gun;
    s.rg_sayi = 32836;
    s.maddeler = {
        kategorili(madde("Katma Değer Vergisi Genel Uygulama Tebliğinde Değişiklik", "https://rg.example/1", 92,
                         "resmigazete"),
                   {0}),
        kategorili(madde("SGK prim borçlarının yapılandırılmasına ilişkin duyuru", "https://sgk.example/2", 81, "sgk"),
                   {1}),
        kategorili(madde("Asgari ücret desteği 2025 yılında da sürecek", "https://aa.example/3", 63, "rss:aa"), {9, 1}),
        kategorili(madde("Gümrük vergisi oranlarında yeni düzenleme", "https://bh.example/4", 44, "rss:bloomberght"),
                   {8}),
    };
    s.durumlar = {
        {"resmigazete", "Resmî Gazete", std::nullopt, 1, Koken::Ag},
        {"sgk", "SGK Duyuruları", std::nullopt, 1, Koken::Onbellek},
        {"rss:aa", "AA", std::nullopt, 1, Koken::Ag},
        {"rss:bloomberght", "BloombergHT", std::nullopt, 1, Koken::SonIyiKopya},
        {"rss:dunya", "Dünya", std::nullopt, 0, Koken::Ag},
        {"rss:ekonomim", "Ekonomim", std::string("zaman aşımı (25 s)"), 0, std::nullopt},
    };
    return s;
}

inline std::vector<PiyasaFiyati> piyasa_satirlari() {
    return {{"Dolar", "36,42", "0,21", YON_ARTIS},
            {"Euro", "39,87", "0,35", YON_DUSUS},
            {"Gram altın", "3.512,40", "1,02", YON_YOK},
            {"BIST 100", "9.874,12", std::nullopt, YON_YOK}};
}

struct CubukDeneyi : EkransizUygulama {
    // `degistir` replaces stand-ins before the object is built.
    explicit CubukDeneyi(ArayuzKosumu::Ayar ayar = {}, Ayarlar a = gecmis_ayarlar(), bool tepsi = true,
                         const std::function<void(UygulamaAraclari&)>& degistir = {})
        : EkransizUygulama(ayar, std::move(a), tepsi, degistir) {}

    // The day reply to the newest request, taken in by one frame.
    void gun_ver(GunSonucu s = dolu_gun()) {
        o.gonder(GunYaniti{std::move(s), {}, u->istek_no, false});
        kare();
    }

    // What the last frame drew in the panel (its window or a child of it).
    std::vector<const KayitliOge*> paneldekiler(std::string_view panel, std::optional<OgeTuru> tur = {}) const {
        std::vector<const KayitliOge*> v;
        for (const KayitliOge& g : k.ogeler()) {
            if (tur && g.tur != *tur) continue;
            if (g.pencere == panel || g.pencere.starts_with(std::string(panel) + "/")) v.push_back(&g);
        }
        return v;
    }
    std::vector<std::string> etiketler(std::string_view panel, OgeTuru tur) const {
        std::vector<std::string> v;
        for (const KayitliOge* g : paneldekiler(panel, tur)) v.push_back(g->etiket);
        return v;
    }
    const KayitliOge* bul(std::string_view panel, OgeTuru tur, std::string_view etiket) const {
        for (const KayitliOge* g : paneldekiler(panel, tur))
            if (g->etiket == etiket) return g;
        return nullptr;
    }
    // After a frame, so the item is where the current state puts it.
    bool tikla(std::string_view panel, OgeTuru tur, std::string_view etiket) {
        kare();
        const KayitliOge* g = bul(panel, tur, etiket);
        if (!g) return false;
        k.konuma_tikla(g->orta(), ciz);
        return true;
    }
    // The hover text shown with the pointer over the item; none when none shows.
    std::optional<std::string> ipucu(std::string_view panel, OgeTuru tur, std::string_view etiket) {
        kare();
        const KayitliOge* g = bul(panel, tur, etiket);
        if (!g) return std::nullopt;
        k.fareyi_gotur(g->orta());
        kareler(2);
        std::optional<std::string> metin;
        if (const auto ipuclari = k.hepsi(OgeTuru::Ipucu); !ipuclari.empty()) metin = ipuclari.front()->etiket;
        k.fareyi_gotur({-1000, -1000});
        kare();
        return metin;
    }
};

inline constexpr std::string_view UST = "##ust_panel";
inline constexpr std::string_view OZET = "##ozet_satiri";
inline constexpr std::string_view ALT = "##alt_cubuk";
inline constexpr std::string_view YAN = "##yan_panel";
inline constexpr std::string_view BANT = "##guncelleme_bandi";

}  // namespace norvika::test
