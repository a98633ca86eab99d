// Each of the six windows over the main view of the real program, in a real
// window on a private X server, read back from the screen and kept as a PNG
// under the build folder (ekran-goruntuleri/pencere-*.png).

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <stb_image_write.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "masaustu/ortak/sanal_ekran.hpp"
#include "masaustu/uygulama/uygulama_ortami.hpp"
#include "onbellek/dosyalar.hpp"
#include "platform/pencere.hpp"
#include "uygulama/tema.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {
namespace {

using namespace std::chrono_literals;
using Saat = std::chrono::steady_clock;

struct Goruntu {
    int genislik = 0;
    int yukseklik = 0;
    std::vector<std::uint8_t> rgba;  // top row first

    ImU32 piksel(int x, int y) const {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * genislik + x) * 4];
        return IM_COL32(p[0], p[1], p[2], 0xFF);
    }
};

// What the window's thread and the test's thread share.
struct Ortak {
    std::mutex m;
    std::condition_variable cv;
    BaglamPtr baglam;
    int kare = 0;
    std::vector<std::function<void(Uygulama&)>> isler;  // run by the next logic step
    int biten_is = 0;
    int oku_kare = 0;
    std::string aranan_pencere;
    std::optional<Goruntu> goruntu;
    std::optional<ImRect> pencere;

    template <class K>
    bool bekle(K kosul, std::chrono::milliseconds sure = 20s) {
        std::unique_lock k(m);
        return cv.wait_for(k, sure, [&] { return kosul(); });
    }
};

// The program's own application object, with a read-back after its frame.
class Cekim final : public PencereUygulamasi {
public:
    Cekim(Ortak& o, const BaglamPtr& b, BaslangicVerisi v, UygulamaAraclari a)
        : o_(o), u_(std::make_unique<Uygulama>(b, std::move(v), std::move(a))) {
        std::lock_guard k(o_.m);
        o_.baglam = b;
    }

    void mantik(Baglam& b) override {
        std::vector<std::function<void(Uygulama&)>> isler;
        {
            std::lock_guard k(o_.m);
            isler.swap(o_.isler);
        }
        for (auto& is : isler) is(*u_);
        {
            std::lock_guard k(o_.m);
            o_.biten_is += static_cast<int>(isler.size());
        }
        o_.cv.notify_all();
        u_->mantik(b);
    }

    void arayuz(Baglam& b) override {
        u_->arayuz(b);
        std::lock_guard k(o_.m);
        ++o_.kare;
        o_.cv.notify_all();
    }

    void cizildi() override {
        std::unique_lock k(o_.m);
        if (o_.oku_kare == 0 || o_.kare < o_.oku_kare) return;
        o_.oku_kare = 0;
        const std::string aranan = o_.aranan_pencere;
        k.unlock();
        const ImGuiIO& io = ImGui::GetIO();
        Goruntu g;
        g.genislik = static_cast<int>(io.DisplaySize.x * io.DisplayFramebufferScale.x);
        g.yukseklik = static_cast<int>(io.DisplaySize.y * io.DisplayFramebufferScale.y);
        std::vector<std::uint8_t> ham(static_cast<std::size_t>(g.genislik) * g.yukseklik * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, g.genislik, g.yukseklik, GL_RGBA, GL_UNSIGNED_BYTE, ham.data());
        g.rgba.resize(ham.size());
        const std::size_t satir = static_cast<std::size_t>(g.genislik) * 4;
        for (int y = 0; y < g.yukseklik; ++y) std::copy_n(&ham[(g.yukseklik - 1 - y) * satir], satir, &g.rgba[y * satir]);
        std::optional<ImRect> pencere;
        if (const ImGuiWindow* w = ImGui::FindWindowByName(aranan.c_str()); w && w->Active) pencere = w->Rect();
        k.lock();
        o_.goruntu = std::move(g);
        o_.pencere = pencere;
        o_.cv.notify_all();
    }

private:
    Ortak& o_;
    std::unique_ptr<Uygulama> u_;
};

class AcikProgram {
public:
    explicit AcikProgram(test::UygulamaOrtami& ortam, Ayarlar ayarlar) {
        if (!ekran_.hazir()) return;
        UygulamaAraclari araclar = ortam.araclar();
        araclar.gorunum = true;  // the program's fonts and look, as at a real start
        dongu_ = std::thread([this, araclar = std::move(araclar), ayarlar = std::move(ayarlar)]() mutable {
            PencereAyarlari a;
            a.baslik = "Norvika 0.22.3";
            a.boyut = {1180, 860};
            sonuc_ = pencere_dongusu(a, [&](const BaglamPtr& b) {
                return std::make_unique<Cekim>(ortak, b, test::UygulamaOrtami::veri(std::move(ayarlar)),
                                               std::move(araclar));
            });
            std::lock_guard k(ortak.m);
            bitti_ = true;
            ortak.cv.notify_all();
        });
    }
    ~AcikProgram() {
        if (dongu_.joinable()) {
            if (auto b = baglam()) b->komut(PencereKomutu::Kapat);
            dongu_.join();
        }
    }

    bool hazir() const { return ekran_.hazir(); }
    const std::string& ekran_hatasi() const { return ekran_.hata(); }
    bool acildi() { return ortak.bekle([&] { return ortak.kare > 0 || bitti_; }) && !bitti_; }

    BaglamPtr baglam() {
        std::lock_guard k(ortak.m);
        return ortak.baglam;
    }

    // Runs `is` on the application object in the window's next logic step.
    bool calistir(std::function<void(Uygulama&)> is) {
        int hedef;
        {
            std::lock_guard k(ortak.m);
            ortak.isler.push_back(std::move(is));
            hedef = ortak.biten_is + static_cast<int>(ortak.isler.size());
        }
        baglam()->yeniden_ciz();
        return ortak.bekle([&] { return ortak.biten_is >= hedef; });
    }

    // Waits until no frame has been drawn for `sessiz`.
    bool durulmasini_bekle(std::chrono::milliseconds sessiz = 400ms) {
        const auto son = Saat::now() + 20s;
        int onceki = -1;
        while (Saat::now() < son) {
            int simdi;
            {
                std::lock_guard k(ortak.m);
                simdi = ortak.kare;
            }
            if (simdi == onceki) return true;
            onceki = simdi;
            std::this_thread::sleep_for(sessiz);
        }
        return false;
    }

    // The next frame from the screen, with the rectangle of the named window.
    std::optional<std::pair<Goruntu, std::optional<ImRect>>> goruntu_al(std::string pencere) {
        {
            std::lock_guard k(ortak.m);
            ortak.goruntu.reset();
            ortak.aranan_pencere = std::move(pencere);
            ortak.oku_kare = ortak.kare + 1;
        }
        baglam()->yeniden_ciz();
        if (!ortak.bekle([&] { return ortak.goruntu.has_value(); })) return std::nullopt;
        std::lock_guard k(ortak.m);
        return std::pair{*ortak.goruntu, ortak.pencere};
    }

    Ortak ortak;

private:
    test::SanalEkran ekran_;
    std::thread dongu_;
    std::expected<void, std::string> sonuc_;
    bool bitti_ = false;
};

void png_kaydet(const Goruntu& g, const std::string& ad) {
    const auto dizin = std::filesystem::path(NORVIKA_IKILI_DIZIN) / "ekran-goruntuleri";
    std::filesystem::create_directories(dizin);
    stbi_write_png((dizin / ad).c_str(), g.genislik, g.yukseklik, 4, g.rgba.data(), g.genislik * 4);
}

bool yakin(ImU32 a, ImU32 b, int pay = 3) {
    for (int kayma : {0, 8, 16}) {
        const int x = static_cast<int>((a >> kayma) & 0xFF), y = static_cast<int>((b >> kayma) & 0xFF);
        if (std::abs(x - y) > pay) return false;
    }
    return true;
}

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
