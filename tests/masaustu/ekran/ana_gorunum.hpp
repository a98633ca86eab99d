#pragma once
// The main view without a window: the application object of
// `UygulamaOrtami` drawn by the headless harness, both steps each frame, and
// a fixture day of the kinds of items the cards tell apart.

#include <imgui.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "masaustu/ortak/arayuz_kosumu.hpp"
#include "masaustu/uygulama/ekransiz_uygulama.hpp"
#include "masaustu/uygulama/uygulama_ortami.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika::test {

// Links of the fixture day, by what their items show.
inline const std::string RG_KARAR = "https://www.resmigazete.gov.tr/eskiler/2025/03/20250310-3.htm";
inline const std::string ASGARI_AA = "https://www.aa.com.tr/tr/ekonomi/asgari-ucret-destegi/1";
inline const std::string ASGARI_DUNYA = "https://www.dunya.com/ekonomi/asgari-ucret-destegi-2";
inline const std::string BAYAT_HABER = "https://www.bloomberght.com/doviz-kurlari-3";
inline const std::string CALISMA = "https://www.resmigazete.gov.tr/eskiler/2025/03/20250310-7.htm";
inline const std::string SGK_DUYURU = "https://www.sgk.gov.tr/Duyuru/Detay/prim-borcu-yapilandirma";
inline const std::string RG_SIFIR = "https://www.resmigazete.gov.tr/eskiler/2025/03/20250310-9.htm";

inline constexpr std::string_view OZET_METNI =
    "Asgari ücret desteği bu yıl da sürecek. Destek tutarı işçi başına aylık 1.250,50 TL olarak uygulanacak. "
    "Başvurular 15.04.2025 tarihine kadar e-Devlet üzerinden yapılacak ve ödemeler prim borcu olmayan "
    "işverenlere her ay yapılacak. Bakanlık, desteğin kapsamına bu yıl ilk kez çırak ve stajyer çalıştıran "
    "işyerlerinin de alındığını duyurdu. Destekten yararlanmak isteyen işverenlerin bildirgelerini zamanında "
    "vermesi ve sigortalı sayısını doğru bildirmesi gerekiyor; eksik bildirimde destek geri alınacak.";

// In the service's order: score down.
inline GunSonucu ornek_gun() {
    std::vector<Madde> v;
    {
        Madde m = madde("Katma Değer Vergisi Genel Uygulama Tebliğinde Değişiklik Yapılmasına Dair Cumhurbaşkanı Kararı",
                        RG_KARAR, 64, "resmigazete");
        m.belge_turu = 1;
        m.bolum = 1;
        m.kategoriler = {0, 10};
        m.puan_dokumu = {{"vergi konusu (kdv)", 30, false},
                         {"Resmî Gazete", 22, false},
                         {"yürürlük maddesi", 0, false},
                         {"üst sınır 100", -5, true},
                         {"eski tarih", -3, false}};
        v.push_back(std::move(m));
    }
    {
        Madde m = madde("Asgari ücret desteği 2025 yılında da sürecek", ASGARI_DUNYA, 41, "rss:dunya");
        m.yayinci = "Dünya Gazetesi";
        m.kategoriler = {9, 1};
        MaddeOzeti o;
        o.metin = std::string(OZET_METNI);
        o.baglanti = ASGARI_DUNYA;
        o.sayi = 3;
        m.ozet = o;
        v.push_back(std::move(m));
    }
    {
        Madde m = madde("Asgari ücret desteği 2025 yılında da sürecek", ASGARI_AA, 35, "rss:aa");
        m.kategoriler = {9};
        v.push_back(std::move(m));
    }
    {
        Madde m = madde("SGK prim borcu yapılandırmasında son gün yaklaşıyor", SGK_DUYURU, 33, "sgk");
        m.kategoriler = {1, 7};
        v.push_back(std::move(m));
    }
    {
        Madde m = madde("Çalışma İzni Yönetmeliğinde değişiklik", CALISMA, 24, "resmigazete");
        m.belge_turu = 3;
        m.kategoriler = {9};
        v.push_back(std::move(m));
    }
    {
        Madde m = madde("Döviz kurlarında haftanın ilk işlem günü", BAYAT_HABER, 20, "rss:bloomberght");
        m.kategoriler = {10};
        v.push_back(std::move(m));
    }
    {
        Madde m = madde("Atama kararları", RG_SIFIR, 0, "resmigazete");
        m.belge_turu = 2;
        m.kategoriler = {10};
        v.push_back(std::move(m));
    }
    GunSonucu s = gun_sonucu(std::move(v));
    s.rg_sayi = 32840;
    s.durumlar.push_back({"rss:bloomberght", "Bloomberg HT", std::nullopt, 1, Koken::SonIyiKopya});
    return s;
}

// The application in a headless window. The welcome and topic windows are
// done with, so nothing floats over the list.
class AnaGorunum : public EkransizUygulama {
public:
    // `degistir` may replace the stand-ins before the object is built.
    explicit AnaGorunum(ArayuzKosumu::Ayar ayar = {}, Ayarlar ayarlar = Ayarlar::varsayilan(),
                        const std::function<void(UygulamaAraclari&)>& degistir = {})
        : EkransizUygulama(ayar, ilk_pencereler_gecti(std::move(ayarlar)), true, degistir) {}

    // The day's reply arrives and is drawn (twice: tooltips and hover show in
    // the frame after).
    void gun_ver(GunSonucu s = ornek_gun()) {
        o.gonder(GunYaniti{std::move(s), {}, u->istek_no, false});
        kareler(2);
    }

    const KayitliOge* kart(std::string_view baslik) const { return k.bul(OgeTuru::Kart, baslik); }

    // The first label of that text inside the card of that title.
    const KayitliOge* karttaki(std::string_view baslik, std::string_view metin) const {
        const KayitliOge* c = kart(baslik);
        if (!c) return nullptr;
        for (const KayitliOge& e : k.ogeler()) {
            if (e.tur == OgeTuru::Kart || e.etiket != metin) continue;
            if (e.sol_ust.x >= c->sol_ust.x && e.sag_alt.x <= c->sag_alt.x && e.sol_ust.y >= c->sol_ust.y &&
                e.sag_alt.y <= c->sag_alt.y)
                return &e;
        }
        return nullptr;
    }

    // How many buttons the card of that title holds.
    std::size_t karttaki_dugmeler(std::string_view baslik) const {
        const KayitliOge* c = kart(baslik);
        std::size_t n = 0;
        for (const KayitliOge& e : k.ogeler()) {
            if (c && e.tur == OgeTuru::Dugme && e.sol_ust.x >= c->sol_ust.x && e.sag_alt.x <= c->sag_alt.x &&
                e.sol_ust.y >= c->sol_ust.y && e.sag_alt.y <= c->sag_alt.y)
                ++n;
        }
        return n;
    }

    bool tikla(OgeTuru tur, std::string_view etiket) { return k.tikla(tur, etiket, ciz); }
    void uzerine_gel(const KayitliOge& o) {
        k.fareyi_gotur(o.orta());
        kareler(2);
    }

private:
    static Ayarlar ilk_pencereler_gecti(Ayarlar a) {
        a.tanitim_gosterildi = true;
        a.konu_secimi_yapildi = true;
        return a;
    }
};

}  // namespace norvika::test
