// The fifteen shortcuts from scripted key and character events (each pressed
// and released before the frame that reads it), the focus rule and the Esc
// chain.

#include "uygulama/kisayollar.hpp"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <functional>

#include "masaustu/ekran/ana_gorunum.hpp"

namespace norvika {
namespace {

using namespace std::chrono_literals;
using test::AnaGorunum;
using test::GUN1;

std::string anahtar(const std::string& baglanti) { return baglanti_anahtari(baglanti); }

// A key as the window delivers it: a character, or a key event.
struct Basis {
    std::string karakter;
    int tus = 0;
    void ver(test::ArayuzKosumu& k) const {
        if (tus) k.tusa_dokun(tus);
        else k.yaz(karakter);
    }
};

TEST(Kisayollar, OnBesTus) {
    struct Durum {
        std::string ad;
        Basis basis;
        std::function<void(Uygulama&)> hazirla;
        std::function<void(AnaGorunum&)> denetle;
    };
    const auto hic = [](Uygulama&) {};
    const std::vector<Durum> durumlar = {
        {"asagi j", {"j"}, hic, [](AnaGorunum& g) { EXPECT_EQ(g.u->secili_satir, 1u); }},
        {"asagi J", {"J"}, hic, [](AnaGorunum& g) { EXPECT_EQ(g.u->secili_satir, 1u); }},
        {"asagi ok", {"", GLFW_KEY_DOWN}, hic, [](AnaGorunum& g) { EXPECT_EQ(g.u->secili_satir, 1u); }},
        {"yukari k", {"k"}, [](Uygulama& u) { u.secili_satir = 2; },
         [](AnaGorunum& g) { EXPECT_EQ(g.u->secili_satir, 1u); }},
        {"yukari ok", {"", GLFW_KEY_UP}, [](Uygulama& u) { u.secili_satir = 2; },
         [](AnaGorunum& g) { EXPECT_EQ(g.u->secili_satir, 1u); }},
        {"ac o", {"o"}, [](Uygulama& u) { u.secili_satir = 3; },
         [](AnaGorunum& g) {
             EXPECT_EQ(g.o.dunya->acilanlar, std::vector<std::string>{test::CALISMA});
             EXPECT_TRUE(Ayarlar::yukle().first.okunanlar.contains(anahtar(test::CALISMA)));
         }},
        {"yenile r", {"r"}, hic,
         [](AnaGorunum& g) {
             EXPECT_EQ(g.o.komutlar(), std::vector<IsciKomutu>{IsciKomutu(IsciKomutu::Gun{GUN1, 2, true})});
         }},
        {"ara /", {"/"}, hic,
         [](AnaGorunum& g) {
             // The box takes the focus when it is next drawn.
             EXPECT_FALSE(g.u->arama_odagi);
             g.kare();
             EXPECT_TRUE(g.k.bul(OgeTuru::MetinKutusu, "arama")->secili);
         }},
        {"kacis", {"", GLFW_KEY_ESCAPE}, [](Uygulama& u) { u.takvim_acik = true; },
         [](AnaGorunum& g) { EXPECT_FALSE(g.u->takvim_acik); }},
        {"sonraki gun ]", {"]"}, hic,
         [](AnaGorunum& g) {
             EXPECT_EQ(g.o.komutlar(), std::vector<IsciKomutu>{IsciKomutu(IsciKomutu::Gun{{2025, 3, 11}, 2, false})});
         }},
        {"onceki gun [", {"["}, hic,
         [](AnaGorunum& g) {
             EXPECT_EQ(g.o.komutlar(), std::vector<IsciKomutu>{IsciKomutu(IsciKomutu::Gun{{2025, 3, 9}, 2, false})});
         }},
        {"kopyala c", {"c"}, hic,
         [](AnaGorunum& g) {
             ASSERT_EQ(g.k.baglam().pano().size(), 1u);
             EXPECT_NE(g.k.baglam().pano()[0].find("Çalışma İzni Yönetmeliğinde değişiklik"), std::string::npos);
             EXPECT_TRUE(g.u->kopyalandi);
         }},
        {"yardim ?", {"?"}, hic, [](AnaGorunum& g) { EXPECT_TRUE(g.u->yardim_acik); }},
        {"takvim t", {"t"}, [](Uygulama& u) { u.takvim_ayi = {2024, 1}; },
         [](AnaGorunum& g) {
             EXPECT_TRUE(g.u->takvim_acik);
             EXPECT_EQ(g.u->takvim_ayi, (std::pair<std::int32_t, std::uint8_t>{2025, 3}));
         }},
        {"yildiz y", {"y"}, [](Uygulama& u) { u.secili_satir = 1; },
         [](AnaGorunum&) { EXPECT_TRUE(Ayarlar::yukle().first.yildizlar.contains(anahtar(test::ASGARI_DUNYA))); }},
        {"okundu m", {"M"}, [](Uygulama& u) { u.secili_satir = 1; },
         [](AnaGorunum&) { EXPECT_TRUE(Ayarlar::yukle().first.okunanlar.contains(anahtar(test::ASGARI_DUNYA))); }},
        {"arsiv a", {"a"}, hic,
         [](AnaGorunum& g) {
             EXPECT_TRUE(g.u->arsiv_acik);
             // Again: closed, and its box asks for no focus.
             g.k.yaz("a");
             g.kare();
             EXPECT_FALSE(g.u->arsiv_acik);
             EXPECT_FALSE(g.u->arsiv_odagi);
         }},
        {"ozet g", {"g"}, [](Uygulama& u) { u.gunluk_ozet.saat = 17; },
         [](AnaGorunum& g) {
             EXPECT_TRUE(g.u->ozet_acik);
             // Read afresh from its file.
             EXPECT_EQ(g.u->gunluk_ozet.saat, GunlukOzetDurumu::yukle().saat);
         }},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        AnaGorunum g;
        g.gun_ver();
        (void)g.o.komutlar();
        ASSERT_EQ(g.u->istek_no, 1u);
        d.hazirla(*g.u);
        d.basis.ver(g.k);
        g.kare();
        d.denetle(g);
    }
}

TEST(Kisayollar, MetinKutusuOdaktaykenTuslarYaziOlur) {
    AnaGorunum g;
    g.gun_ver();
    g.k.yaz("/");
    g.kareler(3);
    ASSERT_TRUE(g.k.bul(OgeTuru::MetinKutusu, "arama")->secili);
    g.k.yaz("jaç");
    g.kare();
    EXPECT_EQ(g.u->suzgec.arama, "jaç");
    EXPECT_EQ(g.u->secili_satir, 0u);
    EXPECT_FALSE(g.u->arsiv_acik);
    g.k.yaz("/");
    g.kare();
    EXPECT_EQ(g.u->suzgec.arama, "jaç/");

    // Esc with the box in focus: every press of that frame counts, and the
    // filter is reset, not the box's text restored.
    g.u->takvim_acik = true;
    g.k.yaz("t");
    g.k.tusa_dokun(GLFW_KEY_ESCAPE);
    g.kare();
    // T closed the calendar; Esc then found no window open and reset the filter.
    EXPECT_FALSE(g.u->takvim_acik);
    EXPECT_EQ(g.u->suzgec.arama, "");
    g.kare();
    EXPECT_FALSE(g.k.bul(OgeTuru::MetinKutusu, "arama")->secili);
    EXPECT_EQ(g.u->suzgec.arama, "");
}

TEST(Kisayollar, KenarDurumlari) {
    AnaGorunum g;
    g.gun_ver(test::gun_sonucu({}));
    // Down on an empty list, Up at the top.
    g.k.tusa_dokun(GLFW_KEY_DOWN);
    g.kare();
    EXPECT_EQ(g.u->secili_satir, 0u);
    g.k.yaz("k");
    g.kare();
    EXPECT_EQ(g.u->secili_satir, 0u);
    // Star and read on an empty list do nothing.
    g.k.yaz("ym");
    g.kare();
    EXPECT_TRUE(g.u->ayarlar.yildizlar.empty());

    g.gun_ver();
    g.u->secili_satir = 5;
    g.k.yaz("j");
    g.kare();
    EXPECT_EQ(g.u->secili_satir, 5u);

    // Both brackets: the first request makes the view load, the second waits.
    (void)g.o.komutlar();
    const std::uint64_t no = g.u->istek_no;
    g.k.yaz("][");
    g.kare();
    EXPECT_EQ(g.o.komutlar(), std::vector<IsciKomutu>{IsciKomutu(IsciKomutu::Gun{{2025, 3, 9}, no + 1, false})});
    // R while loading does nothing.
    g.k.yaz("r");
    g.kare();
    EXPECT_TRUE(g.o.komutlar().empty());

    g.gun_ver();
    // Y and M in one frame: only the star.
    g.u->secili_satir = 2;
    g.k.yaz("ym");
    g.kare();
    EXPECT_TRUE(g.u->ayarlar.yildizlar.contains(anahtar(test::SGK_DUYURU)));
    EXPECT_FALSE(g.u->ayarlar.okunanlar.contains(anahtar(test::SGK_DUYURU)));

    // O on an item already read opens it again and changes nothing.
    g.u->ayarlar.okunanlar.insert(anahtar(test::SGK_DUYURU));
    const std::vector<std::string> once = g.o.dunya->acilanlar;
    bool degisti = true;
    g.k.yaz("o");
    g.k.kare([&] {
        g.u->mantik(g.k.baglam());
        g.u->kisayollari_uygula(g.k.baglam(), kisayol_tuslarini_oku(g.k.baglam()), g.u->gorunen_sira()->sira.size());
        degisti = g.u->ayarlar_degisti;
    });
    EXPECT_FALSE(degisti);
    EXPECT_EQ(g.o.dunya->acilanlar.size(), once.size() + 1);
    EXPECT_EQ(g.o.dunya->acilanlar.back(), test::SGK_DUYURU);
}

TEST(Kisayollar, EscZinciri) {
    AnaGorunum g;
    g.gun_ver();
    g.u->tanitim_acik = true;
    g.u->ayarlar.tanitim_gosterildi = false;
    g.u->takvim_acik = g.u->hafta_acik = g.u->saglik_acik = g.u->arsiv_acik = g.u->ozet_acik = g.u->yardim_acik = true;
    g.u->suzgec.en_az_puan = 30;
    g.u->acik_madde = test::RG_KARAR;
    const std::vector<std::pair<std::string, std::function<bool(const Uygulama&)>>> adimlar = {
        {"tanitim", [](const Uygulama& u) { return u.tanitim_acik; }},
        {"takvim", [](const Uygulama& u) { return u.takvim_acik; }},
        {"hafta", [](const Uygulama& u) { return u.hafta_acik; }},
        {"saglik", [](const Uygulama& u) { return u.saglik_acik; }},
        {"arsiv", [](const Uygulama& u) { return u.arsiv_acik; }},
        {"ozet", [](const Uygulama& u) { return u.ozet_acik; }},
        {"yardim", [](const Uygulama& u) { return u.yardim_acik; }},
        {"suzgec", [](const Uygulama& u) { return u.suzgec != Suzgec{}; }},
        {"ayrinti", [](const Uygulama& u) { return u.acik_madde.has_value(); }},
    };
    for (std::size_t i = 0; i < adimlar.size(); ++i) {
        SCOPED_TRACE(adimlar[i].first);
        g.k.tusa_dokun(GLFW_KEY_ESCAPE);
        g.kare();
        // One thing a press, in the chain's order.
        for (std::size_t j = 0; j < adimlar.size(); ++j) EXPECT_EQ(adimlar[j].second(*g.u), j > i) << adimlar[j].first;
        if (i == 0) {
            EXPECT_TRUE(Ayarlar::yukle().first.tanitim_gosterildi);
        }
    }
    // The filter reset is left to the throttled save.
    EXPECT_EQ(g.u->suzgec.haber_esigi, 12);
    // The topic-choice window is not in the chain.
    g.u->ayarlar.konu_secimi_yapildi = false;
    g.kareler(2);
    g.k.tusa_dokun(GLFW_KEY_ESCAPE);
    g.kareler(2);
    EXPECT_TRUE(g.k.bul(OgeTuru::Pencere, "Hangi haberleri takip edelim?"));
}

TEST(Kisayollar, TTakvimiKapatirAmaAyiTasir) {
    AnaGorunum g;
    g.gun_ver();
    g.u->takvim_acik = true;
    g.u->takvim_ayi = {2024, 7};
    g.k.yaz("t");
    g.kare();
    EXPECT_FALSE(g.u->takvim_acik);
    EXPECT_EQ(g.u->takvim_ayi, (std::pair<std::int32_t, std::uint8_t>{2025, 3}));
}

}  // namespace
}  // namespace norvika
