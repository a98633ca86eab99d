// A real window on a private X server: frames drawn only when there is a
// reason, a click and a key that need no further input, the two looks read
// back from the screen, and the close request turned into hiding.

#include "platform/pencere.hpp"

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

#include "bilesen/bilesen.hpp"
#include "masaustu/ortak/sanal_ekran.hpp"
#include "surec.hpp"
#include "uygulama/tema.hpp"
#include "uygulama/yazi_tipleri.hpp"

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
    int mantik = 0;
    int arayuz = 0;
    std::vector<Saat::time_point> kare_anlari;
    int tik = 0;
    int tikten_sonra = 0;  // frames begun after the click was taken
    bool uzerinde = false;
    bool pencere_gorunur = false;
    int kapatma_istegi = 0;
    bool kapatinca_gizle = false;
    bool bir_kez_sonra_ciz = false;
    int oku_kare = 0;  // read back the first frame drawn from this one on (0: none)
    std::optional<Goruntu> goruntu;
    ImVec2 metin_a, metin_b, dugme_orta;
    std::vector<std::function<void(Baglam&)>> isler;  // run by the next logic step
    int biten_is = 0;

    template <class K>
    bool bekle(K kosul, std::chrono::milliseconds sure = 20s) {
        std::unique_lock k(m);
        return cv.wait_for(k, sure, [&] { return kosul(); });
    }
};

class DenemeUygulamasi final : public PencereUygulamasi {
public:
    DenemeUygulamasi(Ortak& o, const BaglamPtr& b) : o_(o) {
        yazi_tiplerini_kur(ImGui::GetIO(), b->olcek());
        KOYU_MOD = false;
        gorunumu_kur(tema_renkleri());
        stil_kur();
        std::lock_guard k(o_.m);
        o_.baglam = b;
    }

    void mantik(Baglam& b) override {
        std::vector<std::function<void(Baglam&)>> isler;
        {
            std::lock_guard k(o_.m);
            ++o_.mantik;
            isler.swap(o_.isler);
            if (b.kapatma_istendi()) {
                ++o_.kapatma_istegi;
                if (o_.kapatinca_gizle) {
                    b.komut(PencereKomutu::KapatmayiIptalEt);
                    b.komut(PencereKomutu::Gizle);
                }
            }
        }
        for (auto& is : isler) is(b);
        {
            std::lock_guard k(o_.m);
            o_.biten_is += static_cast<int>(isler.size());
        }
        o_.cv.notify_all();
    }

    void arayuz(Baglam& b) override {
        if (b.girdi().yazildi(U'p')) pencere_acik_ = !pencere_acik_;
        Yanit dugme_yaniti;
        ImVec2 ma, mb;
        PanelYerlesimi y = PanelYerlesimi::tum_pencere();
        y.ust("ust", {.dolgu = tema::PENCERE_ZEMIN.sec(), .yatay = 18, .dikey = 5,
                      .golge = Golge{rgba(0x0000000E), {0, 1}, 6}},
              [] {
                  amblem(34);
                  ImGui::SameLine();
                  ImGui::BeginGroup();
                  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(7, 0));
                  etiket("Norvika", {.yazi = {Aile::Baslik, 20}, .renk = tema::BAGLANTI.sec()});
                  etiket("Resmî Gazete · SGK duyuruları · haber akışı", {.yazi = {Aile::Govde, 10.5f}});
                  ImGui::PopStyleVar();
                  ImGui::EndGroup();
              });
        y.alt("alt", {.dolgu = tema::PENCERE_ZEMIN.sec(), .yatay = 18, .dikey = 4,
                      .golge = Golge{rgba(0x0000000E), {0, -1}, 6}},
              [] { etiket("● 34 madde · 31/33 kaynak sağlıklı", {.yazi = {Aile::Govde, 11}}); });
        y.sol("yan", 236, {.dolgu = tema::PENCERE_ZEMIN.sec(), .yatay = 12, .dikey = 8}, [] {
            bolum_basligi("KAYNAKLAR");
            const char* adlar[] = {"Resmî Gazete", "SGK duyuruları", "Çalışma ve Sosyal Güvenlik Bakanlığı"};
            for (int i = 0; i < 3; ++i) {
                ImGui::PushID(i);
                secim_satiri(i == 0, i == 1 ? std::optional<ImU32>(rgb(0xE09A2B)) : std::nullopt, adlar[i],
                             std::to_string(12 - i * 5));
                ImGui::PopID();
            }
            ayirici();
            renkli_dugme("Süzgeç", 11.5f);
        });
        y.orta("orta", {.dolgu = tema::PANEL_ZEMIN.sec(), .yatay = 18, .dikey = 12}, [&] {
            etiket("Veri alınamadı", {.yazi = {Aile::Govde, 16, true}});
            ma = ImGui::GetItemRectMin();
            mb = ImGui::GetItemRectMax();
            zengin_etiket(vurgulu_baslik("Katma Değer Vergisi Genel Uygulama Tebliğinde Değişiklik Yapılmasına "
                                         "Dair Tebliğ (Seri No: 51) ve gelir vergisi",
                                         "vergi", 15.5f));
            dugme_yaniti = dugme("Dene", {.en_kucuk = ImVec2(120, 40)});
            ImGui::SameLine();
            donen_simge();
        });
        bool gorunur = false;
        if (pencere_acik_) {
            YuzenPencere p({.baslik = "Deneme penceresi", .genislik = 300}, &pencere_acik_);
            gorunur = !ImGui::GetCurrentWindow()->Hidden;
            if (p.icerik()) etiket("Açıldı: ğüşiöç İĞÜŞÖÇ");
        }
        bool sonra = false;
        {
            std::lock_guard k(o_.m);
            ++o_.arayuz;
            o_.kare_anlari.push_back(Saat::now());
            o_.uzerinde = dugme_yaniti.uzerinde;
            if (o_.tik > 0) ++o_.tikten_sonra;
            if (dugme_yaniti.tiklandi) ++o_.tik;
            o_.dugme_orta = ImVec2((dugme_yaniti.sol_ust.x + dugme_yaniti.sag_alt.x) / 2,
                                   (dugme_yaniti.sol_ust.y + dugme_yaniti.sag_alt.y) / 2);
            o_.metin_a = ma;
            o_.metin_b = mb;
            o_.pencere_gorunur = gorunur;
            sonra = std::exchange(o_.bir_kez_sonra_ciz, false);
        }
        if (sonra) b.sonra_ciz(250ms);
        o_.cv.notify_all();
    }

    void cizildi() override {
        std::unique_lock k(o_.m);
        // A frame already under way when the test asked is too early.
        if (o_.oku_kare == 0 || o_.arayuz < o_.oku_kare) return;
        o_.oku_kare = 0;
        k.unlock();
        const ImGuiIO& io = ImGui::GetIO();
        Goruntu g;
        g.genislik = static_cast<int>(io.DisplaySize.x * io.DisplayFramebufferScale.x);
        g.yukseklik = static_cast<int>(io.DisplaySize.y * io.DisplayFramebufferScale.y);
        std::vector<std::uint8_t> ham(static_cast<std::size_t>(g.genislik) * g.yukseklik * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, g.genislik, g.yukseklik, GL_RGBA, GL_UNSIGNED_BYTE, ham.data());
        // OpenGL's rows go bottom up.
        g.rgba.resize(ham.size());
        const std::size_t satir = static_cast<std::size_t>(g.genislik) * 4;
        for (int y = 0; y < g.yukseklik; ++y) {
            std::copy_n(&ham[(g.yukseklik - 1 - y) * satir], satir, &g.rgba[y * satir]);
        }
        k.lock();
        o_.goruntu = std::move(g);
        o_.cv.notify_all();
    }

private:
    Ortak& o_;
    bool pencere_acik_ = false;
};

// The window runs on a thread of its own; the test drives it from outside.
class AcikPencere {
public:
    AcikPencere() {
        if (!ekran_.hazir()) return;
        dongu_ = std::thread([this] {
            PencereAyarlari a;
            a.baslik = "Norvika 0.22.3";
            a.boyut = {720, 600};
            sonuc_ = pencere_dongusu(a, [this](const BaglamPtr& b) {
                return std::make_unique<DenemeUygulamasi>(ortak, b);
            });
            std::lock_guard k(ortak.m);
            bitti_ = true;
            ortak.cv.notify_all();
        });
    }
    ~AcikPencere() {
        if (dongu_.joinable()) {
            kapat();
            dongu_.join();
        }
    }

    bool hazir() const { return ekran_.hazir(); }
    const std::string& ekran_hatasi() const { return ekran_.hata(); }

    // Waits for the first frame and the window's X id.
    bool acildi() {
        if (!ortak.bekle([&] { return ortak.arayuz > 0 || bitti_; }) || bitti_) return false;
        auto s = surec_calistir(
            {.argumanlar = {"xdotool", "search", "--sync", "--class", "norvika"}, .cikti_yakala = true, .sure_siniri = 20s});
        if (!s || !s->basarili() || s->cikti.empty()) return false;
        kimlik = s->cikti.substr(0, s->cikti.find('\n'));
        return true;
    }

    bool xdotool(std::vector<std::string> arg) {
        arg.insert(arg.begin(), "xdotool");
        auto s = surec_calistir({.argumanlar = arg, .sure_siniri = 20s});
        return s && s->basarili();
    }

    bool gorunur_mu() {
        auto s = surec_calistir({.argumanlar = {"xdotool", "search", "--onlyvisible", "--class", "norvika"},
                                 .cikti_yakala = true, .sure_siniri = 20s});
        return s && s->basarili() && !s->cikti.empty();
    }

    // Polls the X server until the window's visibility is as wanted.
    bool gorunurluk_bekle(bool istenen) {
        const auto son = Saat::now() + 20s;
        while (Saat::now() < son) {
            if (gorunur_mu() == istenen) return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    // A frame read back from the screen.
    std::optional<Goruntu> goruntu_al() {
        {
            std::lock_guard k(ortak.m);
            ortak.goruntu.reset();
            ortak.oku_kare = ortak.arayuz + 1;
        }
        baglam()->yeniden_ciz();
        if (!ortak.bekle([&] { return ortak.goruntu.has_value(); })) return std::nullopt;
        std::lock_guard k(ortak.m);
        return ortak.goruntu;
    }

    // Waits until no frame has been drawn for `sessiz`.
    bool durulmasini_bekle(std::chrono::milliseconds sessiz = 400ms) {
        const auto son = Saat::now() + 20s;
        int onceki = -1;
        while (Saat::now() < son) {
            int simdi;
            {
                std::lock_guard k(ortak.m);
                simdi = ortak.arayuz;
            }
            if (simdi == onceki) return true;
            onceki = simdi;
            std::this_thread::sleep_for(sessiz);
        }
        return false;
    }

    BaglamPtr baglam() {
        std::lock_guard k(ortak.m);
        return ortak.baglam;
    }

    // Runs `is` in the window's next logic step and waits for it.
    bool calistir(std::function<void(Baglam&)> is) {
        int hedef;
        {
            std::lock_guard k(ortak.m);
            ortak.isler.push_back(std::move(is));
            hedef = ortak.biten_is + static_cast<int>(ortak.isler.size());
        }
        baglam()->yeniden_ciz();
        return ortak.bekle([&] { return ortak.biten_is >= hedef; });
    }

    void kapat() {
        if (auto b = baglam()) b->komut(PencereKomutu::Kapat);
    }

    // Ends the loop and gives its result.
    std::expected<void, std::string> bitir() {
        kapat();
        dongu_.join();
        return sonuc_;
    }

    Ortak ortak;
    std::string kimlik;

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

// Some pixel of the rectangle has the colour (the inside of a glyph's stroke).
bool alanda_renk_var(const Goruntu& g, ImVec2 a, ImVec2 b, ImU32 renk) {
    for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y) {
        for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x) {
            if (yakin(g.piksel(x, y), renk)) return true;
        }
    }
    return false;
}

#define PENCERE_AC(p)                                 \
    AcikPencere p;                                    \
    if (!p.hazir()) {                                 \
        GTEST_SKIP() << p.ekran_hatasi();             \
    }                                                 \
    ASSERT_TRUE(p.acildi()) << "pencere açılmadı"

TEST(XvfbPencere, AcikVeKoyuGorunumEkrandanOkunur) {
    PENCERE_AC(p);
    for (bool koyu : {false, true}) {
        SCOPED_TRACE(koyu ? "koyu" : "açık");
        if (koyu) {
            ASSERT_TRUE(p.calistir([](Baglam& b) { temayi_cevir(b); }));
        }
        const auto g = p.goruntu_al();
        ASSERT_TRUE(g);
        png_kaydet(*g, koyu ? "pencere-koyu.png" : "pencere-acik.png");
        ASSERT_EQ(g->genislik, 720);
        ASSERT_EQ(g->yukseklik, 600);
        const ImU32 zemin = koyu ? rgb(0x0E141C) : rgb(0xF6F5F1);
        const ImU32 metin = koyu ? rgb(0xE8ECF2) : rgb(0x15202B);
        // The central panel's fill, far from anything drawn on it.
        EXPECT_TRUE(yakin(g->piksel(700, 500), zemin)) << std::hex << g->piksel(700, 500);
        EXPECT_TRUE(yakin(g->piksel(400, 300), zemin)) << std::hex << g->piksel(400, 300);
        ImVec2 a, b;
        {
            std::lock_guard k(p.ortak.m);
            a = p.ortak.metin_a;
            b = p.ortak.metin_b;
        }
        EXPECT_TRUE(alanda_renk_var(*g, a, b, metin));
        // The bars are the window's colour.
        const ImU32 pencere = koyu ? rgb(0x161E2A) : rgb(0xFFFFFF);
        EXPECT_TRUE(yakin(g->piksel(700, 2), pencere)) << std::hex << g->piksel(700, 2);
        EXPECT_TRUE(yakin(g->piksel(700, 597), pencere)) << std::hex << g->piksel(700, 597);
        EXPECT_TRUE(yakin(g->piksel(100, 400), pencere)) << std::hex << g->piksel(100, 400);
    }
    EXPECT_TRUE(p.bitir());
}

TEST(XvfbPencere, TekTiklamaBaskaGirdiOlmadanDugmeyiCalistirir) {
    PENCERE_AC(p);
    ASSERT_TRUE(p.durulmasini_bekle());  // the layout of the first frames moves
    ImVec2 orta;
    {
        std::lock_guard k(p.ortak.m);
        orta = p.ortak.dugme_orta;
    }
    ASSERT_TRUE(p.xdotool({"mousemove", "--window", p.kimlik, std::to_string(static_cast<int>(orta.x)),
                           std::to_string(static_cast<int>(orta.y))}));
    ASSERT_TRUE(p.ortak.bekle([&] { return p.ortak.uzerinde; }));
    // Press and release go out together; nothing follows them.
    ASSERT_TRUE(p.xdotool({"click", "1"}));
    EXPECT_TRUE(p.ortak.bekle([&] { return p.ortak.tik == 1; }, 10s));
    // What the click changed is drawn without waiting for another event.
    EXPECT_TRUE(p.ortak.bekle([&] { return p.ortak.tikten_sonra >= 1; }, 10s));
    EXPECT_TRUE(p.bitir());
}

TEST(XvfbPencere, TusaBasilincaAcilanPencereHemenGorunur) {
    PENCERE_AC(p);
    // Keys go to the window under the pointer on a server without a window manager.
    ASSERT_TRUE(p.xdotool({"mousemove", "--window", p.kimlik, "300", "400"}));
    p.baglam()->komut(PencereKomutu::Odakla);
    ASSERT_TRUE(p.durulmasini_bekle());
    ASSERT_TRUE(p.xdotool({"key", "p"}));
    EXPECT_TRUE(p.ortak.bekle([&] { return p.ortak.pencere_gorunur; }, 10s));
    EXPECT_TRUE(p.bitir());
}

TEST(XvfbPencere, BostaKareCizilmezYalnizIstenenAnda) {
    PENCERE_AC(p);
    ASSERT_TRUE(p.durulmasini_bekle());
    const auto sayi = [&] {
        std::lock_guard k(p.ortak.m);
        return p.ortak.arayuz;
    };
    const int n = sayi();
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(sayi(), n) << "boşta kare çizildi";

    // A repaint now, in which the frame asks for one more in 250 ms: two frames.
    {
        std::lock_guard k(p.ortak.m);
        p.ortak.bir_kez_sonra_ciz = true;
    }
    p.baglam()->yeniden_ciz();
    ASSERT_TRUE(p.ortak.bekle([&] { return p.ortak.arayuz >= n + 2; }, 10s));
    {
        std::lock_guard k(p.ortak.m);
        const auto& an = p.ortak.kare_anlari;
        EXPECT_GE(an[n + 1] - an[n], 240ms);
    }
    std::this_thread::sleep_for(600ms);
    EXPECT_EQ(sayi(), n + 2);

    // A deadline asked for from another thread: one frame when it comes.
    const auto once = Saat::now();
    p.baglam()->sonra_ciz(200ms);
    ASSERT_TRUE(p.ortak.bekle([&] { return p.ortak.arayuz >= n + 3; }, 10s));
    EXPECT_GE(Saat::now() - once, 190ms);
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(sayi(), n + 3);
    EXPECT_TRUE(p.bitir());
}

TEST(XvfbPencere, KapatmaIstegiIptalEdilipGizlenirSonraGosterilir) {
    PENCERE_AC(p);
    {
        std::lock_guard k(p.ortak.m);
        p.ortak.kapatinca_gizle = true;
    }
    ASSERT_TRUE(p.gorunur_mu());
    ASSERT_TRUE(test::kapatma_istegi_gonder(p.kimlik));
    ASSERT_TRUE(p.ortak.bekle([&] { return p.ortak.kapatma_istegi == 1; }));
    EXPECT_TRUE(p.gorunurluk_bekle(false));

    // Hidden, the logic step still runs; the UI step does not.
    int mantik, arayuz;
    {
        std::lock_guard k(p.ortak.m);
        mantik = p.ortak.mantik;
        arayuz = p.ortak.arayuz;
    }
    p.baglam()->yeniden_ciz();
    ASSERT_TRUE(p.ortak.bekle([&] { return p.ortak.mantik > mantik; }));
    {
        std::lock_guard k(p.ortak.m);
        EXPECT_EQ(p.ortak.arayuz, arayuz);
    }
    std::optional<PencereBoyutu> gizliyken;
    ASSERT_TRUE(p.calistir([&](Baglam& b) { gizliyken = b.ic_boyut(); }));

    p.baglam()->komut(PencereKomutu::Goster);
    EXPECT_TRUE(p.gorunurluk_bekle(true));
    EXPECT_TRUE(p.ortak.bekle([&] { return p.ortak.arayuz > arayuz; }));
    std::optional<PencereBoyutu> gorunurken;
    ASSERT_TRUE(p.calistir([&](Baglam& b) { gorunurken = b.ic_boyut(); }));
    EXPECT_FALSE(gizliyken);
    EXPECT_EQ(gorunurken, (PencereBoyutu{720, 600}));

    const BaglamPtr b = p.baglam();
    EXPECT_TRUE(p.bitir());
    // The handle outlives the window; its calls are ignored.
    b->yeniden_ciz();
    b->sonra_ciz(10ms);
    b->komut(PencereKomutu::Goster);
    b->panoya_yaz("sonra");
}

}  // namespace
}  // namespace norvika
