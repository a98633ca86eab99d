// Each of the six windows over the main view of the real program, in a real
// window on a private X server, read back from the screen and kept as a PNG
// under the build folder (ekran-goruntuleri/pencere-*.png).

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <functional>

#include "gorunus/tema.hpp"
#include "masaustu/ortak/xvfb_penceresi.hpp"
#include "masaustu/uygulama/uygulama_ortami.hpp"
#include "onbellek/dosyalar.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {
namespace {

using namespace std::chrono_literals;

// The program's own application object on the window's thread.
class AcikProgram : public test::XvfbPenceresi {
public:
    AcikProgram(test::UygulamaOrtami& ortam, Ayarlar ayarlar) {
        if (!hazir()) return;
        UygulamaAraclari araclar = ortam.araclar();
        araclar.gorunum = true;  // the program's fonts and look, as at a real start
        PencereAyarlari a;
        a.baslik = "Norvika 0.22.3";
        a.boyut = {1180, 860};
        baslat(a, [this, araclar = std::move(araclar), ayarlar = std::move(ayarlar)](const BaglamPtr& b) mutable {
            auto u = std::make_unique<Uygulama>(b, test::UygulamaOrtami::veri(std::move(ayarlar)), std::move(araclar));
            uygulama_ = u.get();
            return u;
        });
    }
    ~AcikProgram() override { sonlandir(); }

    // Runs `is` on the application object in the window's next logic step.
    bool calistir(std::function<void(Uygulama&)> is) {
        return XvfbPenceresi::calistir([this, is = std::move(is)](Baglam&) { is(*uygulama_); });
    }

    // The next frame from the screen, with the rectangle of the named window.
    std::optional<std::pair<test::Goruntu, std::optional<ImRect>>> goruntu_al(const std::string& pencere) {
        std::optional<ImRect> alan;
        auto g = XvfbPenceresi::goruntu_al([&] {
            if (const ImGuiWindow* w = ImGui::FindWindowByName(pencere.c_str()); w && w->Active) alan = w->Rect();
        });
        if (!g) return std::nullopt;
        return std::pair{std::move(*g), alan};
    }

private:
    Uygulama* uygulama_ = nullptr;  // the window thread's own
};

using test::png_kaydet;
using test::yakin;

constexpr Tarih BUGUN{2026, 3, 11};

std::vector<Madde> gunun_maddeleri() {
    std::vector<Madde> v = {
        test::madde("Katma Değer Vergisi Genel Uygulama Tebliğinde Değişiklik Yapılmasına Dair Tebliğ", "https://a.example/1", 86, "resmigazete"),
        test::madde("SGK: 2026 yılı prim borçlarının yapılandırılmasına ilişkin duyuru", "https://a.example/2", 71, "sgk"),
        test::madde("Asgari ücret desteği ödemeleri başladı", "https://a.example/3", 58),
        test::madde("Döviz kurlarında haftanın ilk işlem günü", "https://a.example/4", 33),
    };
    return v;
}

struct Sahne {
    std::string dosya;
    std::string baslik;
    std::function<void(Uygulama&)> hazirla;
};

TEST(XvfbPencereler, AltiPencereAnaGorunumunUzerinde) {
    test::UygulamaOrtami ortam;
    ortam.dunya->duvar = test::turkiye_ani(BUGUN, 9);
    // Downloaded days for the calendar.
    for (Tarih g : {Tarih{2026, 3, 2}, Tarih{2026, 3, 6}, Tarih{2026, 3, 9}, Tarih{2026, 3, 10}})
        ASSERT_TRUE(sayfayi_onbellege_yaz(ortam.onbellek_dizini(), g, "<html>sayfa</html>"));
    // A first start: the welcome window comes first.
    AcikProgram p(ortam, Ayarlar::varsayilan());
    if (!p.hazir()) GTEST_SKIP() << p.ekran_hatasi();
    ASSERT_TRUE(p.acildi()) << "pencere açılmadı";
    // The day's list behind the windows (the first day request has the id 1).
    ortam.gonder(GunYaniti{test::gun_sonucu(gunun_maddeleri(), BUGUN), {}, 1, false});
    p.baglam()->yeniden_ciz();

    const std::vector<Sahne> sahneler = {
        {"pencere-tanitim.png", "Norvika'ya hoş geldin", [](Uygulama&) {}},
        {"pencere-konu-secimi.png", "Hangi haberleri takip edelim?", [](Uygulama& u) { u.tanitim_acik = false; }},
        {"pencere-suzgec.png", "Süzgeç",
         [](Uygulama& u) {
             u.ayarlar.konu_secimi_yapildi = true;
             u.suzgec.en_az_puan = 20;
             u.suzgec_acik = true;
         }},
        {"pencere-takvim.png", "Takvim",
         [](Uygulama& u) {
             u.suzgec_acik = false;
             u.takvim_ayi = {2026, 3};
             u.takvim_tarih_metni = "31.02.2026";
             u.takvim_tarih_hatali = true;
             u.takvim_acik = true;
         }},
        {"pencere-uyarilar.png", "Uyarılar",
         [](Uygulama& u) {
             u.takvim_acik = false;
             Uyari kdv = Uyari::yeni("KDV", "kdv, katma değer");
             kdv.min_puan = 40;
             Uyari asgari = Uyari::yeni("Asgari ücret", "asgari ücret; ücret desteği");
             asgari.acik = false;
             u.uyarilar.uyarilar = {kdv, asgari};
             u.uyari_formu.uyaridan_doldur(kdv);
             u.uyarilar_acik = true;
         }},
        {"pencere-yukumlulukler.png", "Yükümlülükler",
         [](Uygulama& u) {
             u.uyarilar_acik = false;
             u.yukumluluk_formu.kural_turu = 2;
             u.yukumlulukler_acik = true;
         }},
    };
    for (const Sahne& s : sahneler) {
        SCOPED_TRACE(s.baslik);
        ASSERT_TRUE(p.calistir(s.hazirla));
        ASSERT_TRUE(p.durulmasini_bekle());
        const auto g = p.goruntu_al(s.baslik);
        ASSERT_TRUE(g);
        png_kaydet(g->first, s.dosya);
        EXPECT_EQ(g->first.genislik, 1180);
        EXPECT_EQ(g->first.yukseklik, 860);
        ASSERT_TRUE(g->second) << "pencere çizilmedi";
        // The window's margin is its fill, over whatever the main view has there.
        const ImU32 dolgu = g->first.piksel(static_cast<int>(g->second->Min.x) + 6, static_cast<int>(g->second->Max.y) - 6);
        EXPECT_TRUE(yakin(dolgu, rgb(0xFFFFFF))) << std::hex << dolgu;
    }
}

}  // namespace
}  // namespace norvika
