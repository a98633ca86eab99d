// The whole main view in a real window on a private X server, every bar
// filled, read back from the screen in both looks and kept as PNG files
// under the build folder (ekran-goruntuleri/cubuklar-*.png).

#include <gtest/gtest.h>
#include <imgui.h>

#include "gorunus/tema.hpp"
#include "masaustu/ekran/cubuk_deneyi.hpp"
#include "masaustu/ortak/sanal_ekran.hpp"
#include "masaustu/ortak/xvfb_penceresi.hpp"
#include "platform/pencere.hpp"

namespace norvika {
namespace {

using namespace std::chrono_literals;
using test::ekrandan_oku;
using test::Goruntu;
using test::png_kaydet;
using test::yakin;

// Every bar filled: an offered update, a loaded day with a failed, an empty
// and a stale source, the badge, prices, alerts, a message and the data age.
void doldur(Uygulama& u, test::UygulamaOrtami& o) {
    o.gonder(GunYaniti{test::dolu_gun(), {}, u.istek_no, false});
    o.gonder(IsciSonucu::Piyasa{test::piyasa_satirlari(), std::string("2025-03-10 14:35:02"), std::nullopt});
    u.mantik(*u.baglam);
    u.yeni_sayisi = 2;
    u.yeni_anahtarlar = {"a", "b"};
    u.uyarilar.uyarilar = {Uyari::yeni("Asgari ücret", "asgari ücret, asgari"), Uyari::yeni("KDV", "katma değer")};
    u.uyarilar.uyarilar.back().acik = false;
    u.uyari_suzgeci.reset();
    u.suzgec.haber_esigi = 13;
    u.durum("CSV kaydedildi: /home/muhasebe/İndirilenler/norvika-2025-03-10.csv", 60s);
    GuncellemeBilgisi b;
    b.surum = "0.23.0";
    b.notlar = "Takvim düzeltmeleri";
    u.guncelleme.durum = GuncellemeDurumu::Mevcut{b};
}

struct Okunan {
    std::optional<Goruntu> acik, koyu;
    std::vector<KayitliOge> acik_ogeler;  // what the light frame drew, for the places to look at
};

// Drives the real application object; reads the screen back once the frames
// have settled, switches the theme, reads it again and closes the window.
class EkranUygulamasi final : public PencereUygulamasi {
public:
    EkranUygulamasi(const BaglamPtr& b, test::UygulamaOrtami& o, Okunan& okunan) : baglam_(b), okunan_(okunan) {
        UygulamaAraclari a = o.araclar();
        a.gorunum = true;  // the real fonts and look on this window's context
        u_ = std::make_unique<Uygulama>(b, test::UygulamaOrtami::veri(test::gecmis_ayarlar()), std::move(a));
        doldur(*u_, o);
        oge_kaydedici_kur(&kaydedici_);
    }
    ~EkranUygulamasi() override { oge_kaydedici_kur(nullptr); }

    void mantik(Baglam& b) override { u_->mantik(b); }
    void arayuz(Baglam& b) override {
        kaydedici_.temizle();
        u_->arayuz(b);
        ++kare_;
        // A few frames for the layout to settle, each asked for.
        b.sonra_ciz(20ms);
    }
    void cizildi() override {
        if (kare_ < 6) return;
        if (!okunan_.acik) {
            okunan_.acik = ekrandan_oku();
            okunan_.acik_ogeler = kaydedici_.ogeler;
            // As the theme button does it.
            temayi_cevir(*baglam_);
            kare_ = 0;
            return;
        }
        if (okunan_.koyu) return;
        okunan_.koyu = ekrandan_oku();
        baglam_->komut(PencereKomutu::Kapat);
    }

private:
    BaglamPtr baglam_;
    Okunan& okunan_;
    std::unique_ptr<Uygulama> u_;
    OgeKaydedici kaydedici_;
    int kare_ = 0;
};

const KayitliOge* panel(const std::vector<KayitliOge>& ogeler, std::string_view ad) {
    for (const KayitliOge& o : ogeler)
        if (o.tur == OgeTuru::Panel && o.etiket == ad) return &o;
    return nullptr;
}

TEST(XvfbCubuklar, ButunCubuklarDoluEkranGoruntusu) {
    test::SanalEkran ekran;
    if (!ekran.hazir()) GTEST_SKIP() << ekran.hata();
    test::UygulamaOrtami o;
    Okunan okunan;
    PencereAyarlari a;
    a.baslik = "Norvika 0.22.3";
    a.boyut = {1180, 860};
    const bool koyu_once = KOYU_MOD;
    const auto s = pencere_dongusu(a, [&](const BaglamPtr& b) { return std::make_unique<EkranUygulamasi>(b, o, okunan); });
    KOYU_MOD = koyu_once;
    ASSERT_TRUE(s) << s.error();
    ASSERT_TRUE(okunan.acik && okunan.koyu);
    png_kaydet(*okunan.acik, "cubuklar-acik.png");
    png_kaydet(*okunan.koyu, "cubuklar-koyu.png");
    ASSERT_EQ(okunan.acik->genislik, 1180);
    ASSERT_EQ(okunan.acik->yukseklik, 860);

    // Each bar's fill in its left margin, where nothing is drawn on it.
    struct Bar {
        std::string_view ad;
        RenkCifti dolgu;
    };
    const Bar barlar[] = {
        {test::BANT, {rgb(0xFCEBD0), rgb(0x3A2A0E)}}, {test::UST, {rgb(0xFFFFFF), rgb(0x161E2A)}},
        {test::OZET, {rgb(0x13294B), rgb(0x0A0F16)}}, {test::ALT, {rgb(0xFFFFFF), rgb(0x161E2A)}},
        {test::YAN, {rgb(0xFFFFFF), rgb(0x161E2A)}},  {"##orta_panel", {rgb(0xF6F5F1), rgb(0x0E141C)}},
    };
    float ust = 0;
    for (const Bar& b : barlar) {
        SCOPED_TRACE(std::string(b.ad));
        const KayitliOge* p = panel(okunan.acik_ogeler, b.ad);
        ASSERT_TRUE(p);
        if (b.ad != test::ALT && b.ad != test::YAN && b.ad != "##orta_panel") {
            // The top bars stack from the top edge down.
            EXPECT_FLOAT_EQ(p->sol_ust.y, ust);
            ust = p->sag_alt.y;
        }
        const int x = static_cast<int>(p->sol_ust.x) + 3;
        const int y = static_cast<int>((p->sol_ust.y + p->sag_alt.y) / 2);
        EXPECT_TRUE(yakin(okunan.acik->piksel(x, y), b.dolgu.acik)) << std::hex << okunan.acik->piksel(x, y);
        EXPECT_TRUE(yakin(okunan.koyu->piksel(x, y), b.dolgu.koyu)) << std::hex << okunan.koyu->piksel(x, y);
    }
    // The status bar sits on the bottom edge, the side panel between the bars.
    const KayitliOge* alt = panel(okunan.acik_ogeler, test::ALT);
    const KayitliOge* yan = panel(okunan.acik_ogeler, test::YAN);
    ASSERT_TRUE(alt && yan);
    EXPECT_FLOAT_EQ(alt->sag_alt.y, 860);
    EXPECT_FLOAT_EQ(yan->sol_ust.y, ust);
    EXPECT_FLOAT_EQ(yan->sag_alt.y, alt->sol_ust.y);
    EXPECT_FLOAT_EQ(yan->genislik(), 236);
}

}  // namespace
}  // namespace norvika
