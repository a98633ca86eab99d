// The whole program as a user tries it: the real executable against the
// fixture web, on a private X server and session bus, driven by real input
// and checked by what its window shows. Each step leaves a screenshot under
// the build folder (ekran-goruntuleri/).

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include <fmt/format.h>

#include "ayarlar.hpp"
#include "gorulen.hpp"
#include "masaustu/butun_program/surucu.hpp"
#include "masaustu/ortak/ortam_tablosu.hpp"
#include "tarih.hpp"

namespace norvika {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view KDV = "Katma Değer Vergisi Genel Uygulama Tebliğinde Değişiklik Yapılmasına Dair Tebliğ";
// One feed's item of today (the program's fixture web gives each feed its own).
constexpr std::string_view BESLEME_BASLIGI = "Adana ile Adıyaman vergi beyannamesi";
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
        p.bekle_var("Etiket", BESLEME_BASLIGI);
        p.ekran_goruntusu("gunun-listesi");
    }

    // The browser stand-in was asked to open something that starts so.
    bool acildi(std::string_view bas) {
        return test::bekle_ki([&] {
            for (const auto& c : p.xdg_open.cagrilar())
                if (!c.empty() && c.back().starts_with(bas)) return true;
            return false;
        });
    }

    void madde_ac_ve_yildizla() {
        // The first card is the best one, the Gazette's; its buttons stand on it.
        p.tikla("Dugme", "Aç ↗");
        EXPECT_TRUE(acildi("https://www.resmigazete.gov.tr/eskiler/")) << "madde tarayıcıda açılmadı";
        p.bekle_var("Dugme", "○");  // read now
        p.tikla("Dugme", "+");
        p.bekle_var("Etiket", "PUAN DÖKÜMÜ");
        p.ekran_goruntusu("madde-ayrintisi");
        p.tikla("Dugme", "☆");
        p.bekle_var("Dugme", "★");
        p.ekran_goruntusu("yildizli");
    }

    void arama() {
        p.yaz("/");
        p.bekle("arama kutusu odakta", [](const test::Dokum& d) {
            const test::DokumOgesi* k = d.bul("MetinKutusu", "arama");
            return k && k->secili;
        });
        p.yaz("Katma");
        p.bekle("arama süzdü", [](const test::Dokum& d) {
            return d.var("Etiket", KDV) && !d.var("Etiket", BESLEME_BASLIGI);
        });
        p.ekran_goruntusu("arama");
        p.tus("Escape");  // the search box lets Esc through: the filter is reset
        p.bekle("arama temizlendi", [](const test::Dokum& d) { return d.var("Etiket", BESLEME_BASLIGI); });
    }

    void csv() {
        p.tikla("Dugme", "CSV");
        p.bekle("CSV kaydedildi", [](const test::Dokum& d) { return d.iceren("Etiket", "CSV kaydedildi: ") != nullptr; });
        const std::filesystem::path dosya =
            p.ev() / "Downloads" / fmt::format("norvika-{}.csv", tarih_iso_yaz(bugun()));
        EXPECT_TRUE(p.son().iceren("Etiket", dosya.string()));
        EXPECT_TRUE(std::filesystem::exists(dosya));
        // No file manager on this bus: its folder goes to xdg-open.
        EXPECT_TRUE(acildi((p.ev() / "Downloads").string()));
        p.ekran_goruntusu("csv");
    }

    // A window opened by its key, looked at, and closed with Esc.
    void tusla_pencere(std::string_view tus, std::string_view baslik, const std::function<void()>& icinde = {}) {
        p.yaz(tus);
        p.bekle_var("Pencere", baslik);
        if (icinde) icinde();
        p.ekran_goruntusu(baslik);
        p.tus("Escape");
        p.bekle_yok("Pencere", baslik);
    }

    void pencereler_tusla() {
        tusla_pencere("a", "Arşiv arama", [&] {
            // The query box has the focus as the window opens.
            p.bekle("arşiv sorgusu odakta", [](const test::Dokum& d) {
                const test::DokumOgesi* k = d.bul("MetinKutusu", "arsiv_sorgu");
                return k && k->secili;
            });
            p.yaz("katma");
            p.tus("Return");
            p.bekle_var("Etiket", "1 isabet · yeniden eskiye");
        });
        tusla_pencere("g", "Günün özeti", [&] {
            p.bekle("günün satırı", [](const test::Dokum& d) { return d.iceren("Etiket", " madde · ") != nullptr; });
        });
        tusla_pencere("t", "Takvim");
        tusla_pencere("?", "Kısayollar ve kaynaklar");
    }

    void koyu_tema() {
        p.tikla("Dugme", "◑");
        p.bekle("koyu tema", [](const test::Dokum& d) { return d.koyu && d.var("Dugme", "◐"); });
        p.ekran_goruntusu("koyu-tema");
    }

    // A window closed by the × of its title bar.
    void kapat(std::string_view baslik) {
        const test::DokumOgesi* x = p.son().pencerede(baslik, "Dugme", "×");
        ASSERT_TRUE(x) << baslik << " penceresinin kapatma düğmesi yok";
        p.tikla(*x);
        p.bekle_yok("Pencere", baslik);
    }

    // A window opened by a button, looked at, and closed by its ×.
    void dugmeyle_pencere(std::string_view dugme, std::string_view baslik, const std::function<void()>& icinde = {}) {
        p.tikla("Dugme", dugme);
        p.bekle_var("Pencere", baslik);
        if (icinde) icinde();
        p.ekran_goruntusu(baslik);
        kapat(baslik);
    }

    // A side panel's button, brought into view with the wheel first (a
    // widget out of view is not drawn, so not in the dump either).
    void yan_panelde_tikla(std::string_view etiket) {
        for (int i = 0; i < 40; ++i) {
            const test::Dokum d = p.son();
            const test::DokumOgesi* panel = d.bul("Panel", "##yan_panel");
            ASSERT_TRUE(panel);
            if (const test::DokumOgesi* o = d.bul("Dugme", etiket); o && o->y1 <= panel->y1) {
                p.tikla(*o);
                return;
            }
            p.tekerlek(panel->orta_x(), panel->orta_y());
            p.bekle("yan panel kaydırıldı", [&](const test::Dokum& e) { return e.kare > d.kare; });
        }
        ADD_FAILURE() << etiket << " görünür olmadı";
    }

    void pencereler_dugmeyle() {
        dugmeyle_pencere("7 gün", "Son 7 gün", [&] {
            p.bekle("haftanın bugünü", [](const test::Dokum& d) { return d.pencerede("Son 7 gün", "Etiket", KDV); },
                    60s);
        });
        dugmeyle_pencere("Süzgeç", "Süzgeç", [&] {
            p.tikla("Dugme", "Kaynakları dene");
            p.bekle_var("Pencere", "Kaynak sağlığı");
            p.bekle(
                "kaynak denetimi bitti",
                [](const test::Dokum& d) { return d.iceren("Etiket", " · kaynak sağlığı") != nullptr; }, 120s);
            // Opened before the report came, it is still tall enough to show it.
            const test::DokumOgesi* w = p.son().bul("Pencere", "Kaynak sağlığı");
            ASSERT_TRUE(w);
            EXPECT_GE(w->y1 - w->y0, 400);
            p.ekran_goruntusu("Kaynak sağlığı");
            p.tus("Escape");
            p.bekle_yok("Pencere", "Kaynak sağlığı");
        });
        yan_panelde_tikla("Uyarılar…");
        p.bekle_var("Pencere", "Uyarılar");
        p.ekran_goruntusu("Uyarılar");
        kapat("Uyarılar");
        yan_panelde_tikla("Yükümlülükler…");
        p.bekle_var("Pencere", "Yükümlülükler");
        p.ekran_goruntusu("Yükümlülükler");
        kapat("Yükümlülükler");
    }

    // The notices that told where the program went (the day's digest may
    // come before or after them).
    std::size_t tepsi_notlari() {
        std::size_t n = 0;
        for (const auto& b : p.bildirimler.bildirimler())
            if (b.govde == TEPSI_NOTU) ++n;
        return n;
    }

    void tepsiye_ve_geri() {
        p.kapat_dugmesi();
        p.bekle("tepsiye gizlendi", gizli);
        // Told through the desktop's notification server.
        EXPECT_TRUE(test::bekle_ki([&] { return tepsi_notlari() > 0; })) << "tepsi bildirimi gelmedi";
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
        EXPECT_EQ(tepsi_notlari(), 1u) << "tepsi bilgisi bir kez verilir";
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
            EXPECT_EQ(a.yildizlar.size(), 1u);
            EXPECT_EQ(a.okunanlar.size(), 1u);  // opened in the browser
            EXPECT_TRUE(a.koyu_tema);
        }
        p.baslat();
        p.bekle_var("Etiket", KDV, 60s);
        p.bekle_var("Dugme", "★");  // the star of the first card
        EXPECT_TRUE(p.son().koyu);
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
    madde_ac_ve_yildizla();
    arama();
    csv();
    koyu_tema();
    pencereler_tusla();
    pencereler_dugmeyle();
    tepsiye_ve_geri();
    ikinci_baslatma();
    cikis();
    if (HasFatalFailure()) return;
    yeniden_acilis();
}

}  // namespace
}  // namespace norvika
