// The whole program as a user tries it: the real executable against the
// fixture web, on a private X server and session bus, driven by real input
// and checked by what its window shows. Each step leaves a screenshot under
// the build folder (ekran-goruntuleri/).

#include <gtest/gtest.h>

#include "ayarlar.hpp"
#include "gorulen.hpp"
#include "masaustu/butun_program/surucu.hpp"
#include "masaustu/ortak/ortam_tablosu.hpp"

namespace norvika {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view KDV = "Katma Değer Vergisi Genel Uygulama Tebliğinde Değişiklik Yapılmasına Dair Tebliğ";
constexpr std::string_view TEPSI_NOTU =
    "Sistem tepsisinde çalışmaya devam ediyor; yeni haberleri bildireceğim. Kapatmak için simgeye sağ tıklayıp "
    "Çıkış'ı seçin.";

bool gorunur(const test::Dokum& d) { return !d.gizli; }
bool gizli(const test::Dokum& d) { return d.gizli; }

// The stores as the program left them, read with its own folder lookup.
struct Depolar {
    explicit Depolar(const test::ButunProgram& p)
        : ortam({{"HOME", p.ev().string()},
                 {"XDG_CONFIG_HOME", (p.ev() / ".config").string()},
                 {"XDG_CACHE_HOME", (p.ev() / ".cache").string()}}) {}
    test::OrtamTablosu ortam;
    Ayarlar ayarlar() const { return Ayarlar::yukle().first; }
    GorulenMaddeler gorulenler() const { return GorulenMaddeler::yukle(); }
};

// The steps of a first day with the program, in the order a user takes them.
class XvfbButunProgram : public ::testing::Test {
protected:
    void ilk_acilis() {
        p.baslat();
        p.bekle_var("Pencere", "Norvika'ya hoş geldin");
        p.ekran_goruntusu("tanitim");
        p.tikla("Dugme", "Başla");
        p.bekle_var("Pencere", "Hangi haberleri takip edelim?");
        // General news is not among the first choices: ticked by hand.
        const test::DokumOgesi* genel = p.son().iceren("OnayKutusu", "Genel haber · ");
        ASSERT_TRUE(genel);
        ASSERT_FALSE(genel->secili);
        p.tikla(*genel);
        p.bekle("genel haber seçildi", [](const test::Dokum& d) {
            const test::DokumOgesi* o = d.iceren("OnayKutusu", "Genel haber · ");
            return o && o->secili;
        });
        p.ekran_goruntusu("konu-secimi");
        p.tikla("Dugme", "Kaydet ve başla");
        p.bekle_yok("Pencere", "Hangi haberleri takip edelim?");
    }

    void gunun_listesi() {
        p.bekle_var("Etiket", KDV, 60s);
        p.ekran_goruntusu("gunun-listesi");
    }

    void tepsiye_ve_geri() {
        p.kapat_dugmesi();
        p.bekle("tepsiye gizlendi", gizli);
        // Told once, through the desktop's notification server.
        const auto b = p.bildirimler.bildirimler(1);
        ASSERT_FALSE(b.empty());
        EXPECT_EQ(b.back().govde, TEPSI_NOTU);
        p.ekran_goruntusu("tepside");

        const std::string oge = p.tepsi.canli_oge();
        ASSERT_FALSE(oge.empty()) << "tepsi simgesi kaydolmadı";
        ASSERT_TRUE(p.tepsi.menu_tikla(oge, "Norvika'yı aç"));
        p.bekle("tepsi menüsünden geri geldi", [](const test::Dokum& d) { return !d.gizli && d.var("Etiket", KDV); });
        p.ekran_goruntusu("tepsiden-geri");
    }

    void ikinci_baslatma() {
        p.kapat_dugmesi();
        p.bekle("yeniden tepsiye", gizli);
        // A second start hands over to the running one and ends.
        EXPECT_EQ(p.ikinci_kez_calistir(), 0);
        p.bekle("ikinci başlatma pencereyi gösterdi", gorunur);
        p.ekran_goruntusu("ikinci-baslatma");
    }

    void cikis() {
        const std::string oge = p.tepsi.canli_oge();
        ASSERT_FALSE(oge.empty());
        ASSERT_TRUE(p.tepsi.menu_tikla(oge, "Çıkış"));
        EXPECT_EQ(p.cikisi_bekle(), 0);
    }

    void yeniden_acilis() {
        {
            const Depolar d(p);
            const Ayarlar a = d.ayarlar();
            EXPECT_TRUE(a.tanitim_gosterildi);
            EXPECT_TRUE(a.konu_secimi_yapildi);
            EXPECT_TRUE(a.konular.contains("genel"));
            EXPECT_TRUE(a.tepsi_bilgisi_verildi);
            EXPECT_GT(d.gorulenler().sayi(), 0u);
        }
        p.baslat();
        p.bekle_var("Etiket", KDV, 60s);
        EXPECT_FALSE(p.son().var("Pencere", "Norvika'ya hoş geldin"));
        EXPECT_FALSE(p.son().var("Pencere", "Hangi haberleri takip edelim?"));
        p.ekran_goruntusu("yeniden-acilis");
        cikis();
    }

    test::ButunProgram p;
};

TEST_F(XvfbButunProgram, KullaniciGibi) {
    ilk_acilis();
    if (HasFatalFailure()) return;
    gunun_listesi();
    tepsiye_ve_geri();
    ikinci_baslatma();
    cikis();
    if (HasFatalFailure()) return;
    yeniden_acilis();
}

}  // namespace
}  // namespace norvika
