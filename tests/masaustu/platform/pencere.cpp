// A real window on a private X server: frames drawn only when there is a
// reason, a click and a key that need no further input, the two looks read
// back from the screen, and the close request turned into hiding.

#include "platform/pencere.hpp"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "bilesen/bilesen.hpp"
#include "gorunus/tema.hpp"
#include "gorunus/yazi_tipleri.hpp"
#include "masaustu/ortak/xvfb_penceresi.hpp"
#include "surec.hpp"

namespace norvika {
namespace {

using namespace std::chrono_literals;
using Saat = std::chrono::steady_clock;

// What the test application shares with the test, under `ortak.m`.
struct Durum {
    // Logic steps so far. It keeps growing while the window is hidden, which is how the last test
    // tells a handled wake-up from a drawn frame.
    int mantik = 0;
    std::vector<Saat::time_point> kare_anlari;
    int tik = 0;
    int tikten_sonra = 0;  // frames begun after the click was taken
    bool uzerinde = false;
    bool pencere_gorunur = false;
    int kapatma_istegi = 0;
    bool kapatinca_gizle = false;
    // Set by a test and cleared by the next frame, which then asks for one more frame 250 ms
    // later.
    bool bir_kez_sonra_ciz = false;
    ImVec2 metin_a, metin_b, dugme_orta;
};

// Draws a fixed screen and reports what happened through the shared Durum. The window's thread
// writes there and the test's thread reads, so both sides hold the lock.
class DenemeUygulamasi final : public PencereUygulamasi {
public:
    // KOYU_MOD is global and outlives a window, so it is set back to light before any colour is
    // chosen; a dark look left by an earlier window would otherwise show up here.
    DenemeUygulamasi(test::PencereOrtagi& o, Durum& d, const BaglamPtr& b) : o_(o), d_(d) {
        yazi_tiplerini_kur(ImGui::GetIO(), b->olcek());
        KOYU_MOD = false;
        gorunumu_kur(tema_renkleri());
        stil_kur();
    }

    void mantik(Baglam& b) override {
        std::lock_guard k(o_.m);
        ++d_.mantik;
        if (b.kapatma_istendi()) {
            ++d_.kapatma_istegi;
            // Without this flag a close request is counted and otherwise left alone. With it, both
            // commands go out in the same step: one keeps the window from ending, the other takes
            // it off the screen.
            if (d_.kapatinca_gizle) {
                b.komut(PencereKomutu::KapatmayiIptalEt);
                b.komut(PencereKomutu::Gizle);
            }
        }
    }

    // Lays out the whole frame into local variables first and publishes them together under one
    // lock at the end, so a test sees the values of a single frame.
    void arayuz(Baglam& b) override {
        // Toggled before the layout, so the frame that receives the key already builds the
        // floating window.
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
                // The index keeps the rows' ImGui ids apart whatever their labels are.
                ImGui::PushID(i);
                // Row 0 is the selected one and row 1 carries the orange colour; the counts 12 - i
                // * 5 come out as 12, 7 and 2.
                secim_satiri(i == 0, i == 1 ? std::optional<ImU32>(rgb(0xE09A2B)) : std::nullopt, adlar[i],
                             std::to_string(12 - i * 5));
                ImGui::PopID();
            }
            ayirici();
            renkli_dugme("Süzgeç", 11.5f);
        });
        y.orta("orta", {.dolgu = tema::PANEL_ZEMIN.sec(), .yatay = 18, .dikey = 12}, [&] {
            etiket("Veri alınamadı", {.yazi = {Aile::Govde, 16, true}});
            // ImGui reports the rectangle of the last item, so these two calls must directly
            // follow the label; after another widget they would measure that one.
            ma = ImGui::GetItemRectMin();
            mb = ImGui::GetItemRectMax();
            zengin_etiket(vurgulu_baslik("Katma Değer Vergisi Genel Uygulama Tebliğinde Değişiklik Yapılmasına "
                                         "Dair Tebliğ (Seri No: 51) ve gelir vergisi",
                                         "vergi", 15.5f));
            dugme_yaniti = dugme("Dene", {.en_kucuk = ImVec2(120, 40)});
            ImGui::SameLine();
            // The idle test counts frames while this is on screen, so it must not keep asking for
            // new ones.
            donen_simge();
        });
        bool gorunur = false;
        if (pencere_acik_) {
            YuzenPencere p({.baslik = "Deneme penceresi", .genislik = 300}, &pencere_acik_);
            // ImGui keeps a newly opened, auto-sized window hidden while it measures the content.
            // Reading Hidden makes the flag mean that the window really shows, which takes a
            // further frame after the key.
            gorunur = !ImGui::GetCurrentWindow()->Hidden;
            if (p.icerik()) etiket("Açıldı: ğüşiöç İĞÜŞÖÇ");
        }
        bool sonra = false;
        {
            std::lock_guard k(o_.m);
            d_.kare_anlari.push_back(Saat::now());
            d_.uzerinde = dugme_yaniti.uzerinde;
            // Comes before the click is counted, so the clicking frame itself is left out: that
            // frame ends with tik 1 and tikten_sonra 0, and the next one makes it 1.
            if (d_.tik > 0) ++d_.tikten_sonra;
            if (dugme_yaniti.tiklandi) ++d_.tik;
            d_.dugme_orta = ImVec2((dugme_yaniti.sol_ust.x + dugme_yaniti.sag_alt.x) / 2,
                                   (dugme_yaniti.sol_ust.y + dugme_yaniti.sag_alt.y) / 2);
            d_.metin_a = ma;
            d_.metin_b = mb;
            d_.pencere_gorunur = gorunur;
            // Reads and clears the request in one go under the lock, so one setting of the flag
            // leads to one delayed frame, not a chain of them.
            sonra = std::exchange(d_.bir_kez_sonra_ciz, false);
        }
        if (sonra) b.sonra_ciz(250ms);
    }

private:
    // References into the AcikPencere that started the window, which therefore has to outlive this
    // object.
    test::PencereOrtagi& o_;
    Durum& d_;
    bool pencere_acik_ = false;
};

// The window runs on a thread of its own; the test drives it from outside.
class AcikPencere : public test::XvfbPenceresi {
public:
    AcikPencere() {
        // With no usable X server nothing is started; PENCERE_AC then skips the test.
        if (!hazir()) return;
        PencereAyarlari a;
        a.baslik = "Norvika 0.22.3";
        a.boyut = {720, 600};
        baslat(a, [this](const BaglamPtr& b) { return std::make_unique<DenemeUygulamasi>(ortak, durum, b); });
    }
    // The window has to end here and not in the base destructor: durum is destroyed before the
    // base part, and a running frame would still write to it.
    ~AcikPencere() override { sonlandir(); }

    // Waits for the first frame and the window's X id.
    ::testing::AssertionResult acildi() {
        if (auto a = XvfbPenceresi::acildi(); !a) return a;
        auto s = surec_calistir(
            {.argumanlar = {"xdotool", "search", "--sync", "--class", "norvika"}, .cikti_yakala = true, .sure_siniri = 20s});
        if (!s || !s->basarili() || s->cikti.empty()) return ::testing::AssertionFailure() << "X kimliği bulunamadı";
        // The search may print several ids, one to a line, and the first is kept. Without a line
        // break find gives npos and substr takes the whole text.
        kimlik = s->cikti.substr(0, s->cikti.find('\n'));
        return ::testing::AssertionSuccess();
    }

    bool xdotool(std::vector<std::string> arg) {
        arg.insert(arg.begin(), "xdotool");
        auto s = surec_calistir({.argumanlar = arg, .sure_siniri = 20s});
        return s && s->basarili();
    }

    // Asks without --sync, so it answers for this moment. A run that fails or prints nothing
    // counts as not visible.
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

    Durum durum;
    std::string kimlik;
};

using test::alanda_renk_var;
using test::png_kaydet;
using test::yakin;

// A macro because GTEST_SKIP and ASSERT_TRUE return from the function they stand in; inside a
// helper they would leave the helper and the test would run on. It also declares p in the test's
// own scope.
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
            // Both passes use the same window: it starts light, and this single switch makes the
            // second pass dark.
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
            a = p.durum.metin_a;
            b = p.durum.metin_b;
        }
        EXPECT_TRUE(alanda_renk_var(*g, a, b, metin));
        // The bars are the window's colour.
        const ImU32 pencere = koyu ? rgb(0x161E2A) : rgb(0xFFFFFF);
        // These points lie in the top bar, in the bottom bar three rows above the 600-pixel edge,
        // and in the side panel, which is 236 wide.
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
        orta = p.durum.dugme_orta;
    }
    ASSERT_TRUE(p.xdotool({"mousemove", "--window", p.kimlik, std::to_string(static_cast<int>(orta.x)),
                           std::to_string(static_cast<int>(orta.y))}));
    // Hovering shows that a frame has taken in the new pointer position, so the click that follows
    // lands on the button.
    ASSERT_TRUE(p.ortak.bekle([&] { return p.durum.uzerinde; }));
    // Press and release go out together; nothing follows them.
    ASSERT_TRUE(p.xdotool({"click", "1"}));
    EXPECT_TRUE(p.ortak.bekle([&] { return p.durum.tik == 1; }, 10s));
    // What the click changed is drawn without waiting for another event.
    EXPECT_TRUE(p.ortak.bekle([&] { return p.durum.tikten_sonra >= 1; }, 10s));
    EXPECT_TRUE(p.bitir());
}

TEST(XvfbPencere, TusaBasilincaAcilanPencereHemenGorunur) {
    PENCERE_AC(p);
    // Keys go to the window under the pointer on a server without a window manager.
    ASSERT_TRUE(p.xdotool({"mousemove", "--window", p.kimlik, "300", "400"}));
    p.baglam()->komut(PencereKomutu::Odakla);
    // The key must arrive while the window is idle; leftover start-up frames could otherwise
    // supply the extra frame that this test is about.
    ASSERT_TRUE(p.durulmasini_bekle());
    ASSERT_TRUE(p.xdotool({"key", "p"}));
    EXPECT_TRUE(p.ortak.bekle([&] { return p.durum.pencere_gorunur; }, 10s));
    EXPECT_TRUE(p.bitir());
}

TEST(XvfbPencere, BostaKareCizilmezYalnizIstenenAnda) {
    PENCERE_AC(p);
    ASSERT_TRUE(p.durulmasini_bekle());
    // Takes the lock itself, so it must not be called from a block that already holds it.
    const auto sayi = [&] {
        std::lock_guard k(p.ortak.m);
        return p.ortak.kare;
    };
    const int n = sayi();
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(sayi(), n) << "boşta kare çizildi";

    // A repaint now, in which the frame asks for one more in 250 ms: two frames.
    {
        // Set before the repaint is requested, so that the very frame it causes finds the flag.
        std::lock_guard k(p.ortak.m);
        p.durum.bir_kez_sonra_ciz = true;
    }
    p.baglam()->yeniden_ciz();
    ASSERT_TRUE(p.ortak.bekle([&] { return p.ortak.kare >= n + 2; }, 10s));
    {
        std::lock_guard k(p.ortak.m);
        // Frame times are indexed from 0, so with n = 40 the repaint is entry 40 and the frame it
        // asked for is entry 41. The wait for n + 2 frames comes first so that both exist.
        const auto& an = p.durum.kare_anlari;
        EXPECT_GE(an[n + 1] - an[n], 240ms);
    }
    // Longer than the 250 ms delay, so a request that repeated itself would show as a third frame.
    std::this_thread::sleep_for(600ms);
    EXPECT_EQ(sayi(), n + 2);

    // A deadline asked for from another thread: one frame when it comes.
    const auto once = Saat::now();
    p.baglam()->sonra_ciz(200ms);
    ASSERT_TRUE(p.ortak.bekle([&] { return p.ortak.kare >= n + 3; }, 10s));
    EXPECT_GE(Saat::now() - once, 190ms);
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(sayi(), n + 3);
    EXPECT_TRUE(p.bitir());
}

TEST(XvfbPencere, KapatmaIstegiIptalEdilipGizlenirSonraGosterilir) {
    PENCERE_AC(p);
    {
        std::lock_guard k(p.ortak.m);
        p.durum.kapatinca_gizle = true;
    }
    // Establishes that the window was visible, so that its absence later is the result of the
    // close request.
    ASSERT_TRUE(p.gorunur_mu());
    ASSERT_TRUE(test::kapatma_istegi_gonder(p.kimlik));
    ASSERT_TRUE(p.ortak.bekle([&] { return p.durum.kapatma_istegi == 1; }));
    EXPECT_TRUE(p.gorunurluk_bekle(false));

    // Hidden, the logic step still runs; the UI step does not.
    int mantik, arayuz;
    {
        // Both counters are copied under one lock and serve as the baseline for the hidden window.
        std::lock_guard k(p.ortak.m);
        mantik = p.durum.mantik;
        arayuz = p.ortak.kare;
    }
    p.baglam()->yeniden_ciz();
    // Waiting for the logic step first matters: an unchanged frame count proves something only
    // once the wake-up has been handled.
    ASSERT_TRUE(p.ortak.bekle([&] { return p.durum.mantik > mantik; }));
    {
        std::lock_guard k(p.ortak.m);
        EXPECT_EQ(p.ortak.kare, arayuz);
    }
    std::optional<PencereBoyutu> gizliyken;
    ASSERT_TRUE(p.calistir([&](Baglam& b) { gizliyken = b.ic_boyut(); }));

    p.baglam()->komut(PencereKomutu::Goster);
    EXPECT_TRUE(p.gorunurluk_bekle(true));
    EXPECT_TRUE(p.ortak.bekle([&] { return p.ortak.kare > arayuz; }));
    std::optional<PencereBoyutu> gorunurken;
    ASSERT_TRUE(p.calistir([&](Baglam& b) { gorunurken = b.ic_boyut(); }));
    EXPECT_FALSE(gizliyken);
    // The inner size is reported again once the window is shown, and it is the 720 by 600 asked
    // for at the start; while hidden there was no value.
    EXPECT_EQ(gorunurken, (PencereBoyutu{720, 600}));

    // Copied before bitir(), so the handle is still held when the window is gone.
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
