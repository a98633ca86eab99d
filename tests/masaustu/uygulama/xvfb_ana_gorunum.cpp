// The main view in a real window on a private X server, with a fixture day:
// read back from the screen in both looks, kept as PNG files under the build
// folder (ekran-goruntuleri/), and checked for the list at its place.

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "bilesen/kayit.hpp"
#include "masaustu/ortak/sanal_ekran.hpp"
#include "masaustu/uygulama/ana_gorunum.hpp"
#include "platform/pencere.hpp"
#include "uygulama/tema.hpp"

namespace norvika {
namespace {

using namespace std::chrono_literals;

// Pixels lie row after row without padding, four bytes each, so rgba holds genislik * yukseklik *
// 4 bytes.
struct Goruntu {
    int genislik = 0;
    int yukseklik = 0;
    std::vector<std::uint8_t> rgba;  // top row first

    // Checks no bounds, so callers pass a point inside the picture. At a width of 1180 the pixel
    // (6, 2) starts at byte (2 * 1180 + 6) * 4 = 9464. The stored alpha is replaced by 0xFF so
    // that the result compares with opaque colours.
    ImU32 piksel(int x, int y) const {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * genislik + x) * 4];
        return IM_COL32(p[0], p[1], p[2], 0xFF);
    }
};

// Compares the three colour bytes one at a time and ignores alpha at bit 24. A difference of
// exactly pay still counts as near.
bool yakin(ImU32 a, ImU32 b, int pay) {
    for (int kayma : {0, 8, 16}) {
        const int x = static_cast<int>((a >> kayma) & 0xFF), y = static_cast<int>((b >> kayma) & 0xFF);
        if (std::abs(x - y) > pay) return false;
    }
    return true;
}

// Scans the rectangle from a up to but not including b. The right and bottom are cut at the
// picture's edge, the left and top are not, so a must not be negative.
bool alanda_renk_var(const Goruntu& g, ImVec2 a, ImVec2 b, ImU32 renk, int pay) {
    for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y) && y < g.yukseklik; ++y)
        for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x) && x < g.genislik; ++x)
            if (yakin(g.piksel(x, y), renk, pay)) return true;
    return false;
}

// What the window's thread and the test share.
struct Ortak {
    // Held while the fields below are changed, since the window's thread writes them and the test
    // waits on them.
    std::mutex m;
    std::condition_variable cv;
    BaglamPtr baglam;
    // 0 until the first frame, then one more per frame, and -1 once the loop has returned.
    int kare = 0;
    std::vector<KayitliOge> ogeler;  // the last frame's
    // A request for one picture: the test sets it and cizildi() clears it when it takes the
    // request up.
    bool oku = false;
    std::optional<Goruntu> goruntu;
    std::vector<std::function<void(Baglam&)>> isler;

    // The condition is evaluated with m held, so it may read the shared fields directly but must
    // not lock m again. Returns false when the time runs out first.
    template <class K>
    bool bekle(K kosul, std::chrono::milliseconds sure = 20s) {
        std::unique_lock k(m);
        return cv.wait_for(k, sure, [&] { return kosul(); });
    }
};

// The application as the window loop drives it, with the frame's items
// recorded and the drawn frame read back on request.
class Kabuk final : public PencereUygulamasi {
public:
    Kabuk(Ortak& o, std::unique_ptr<Uygulama> u) : o_(o), u_(std::move(u)) {}

    void mantik(Baglam& b) override {
        std::vector<std::function<void(Baglam&)>> isler;
        {
            // The jobs are swapped out under the lock and run after it is released, so the test
            // can queue another while one is running.
            std::lock_guard k(o_.m);
            isler.swap(o_.isler);
        }
        for (auto& is : isler) is(b);
        u_->mantik(b);
    }

    void arayuz(Baglam& b) override {
        OgeKaydedici kayit;
        // The recorder lives on this stack frame, so it is uninstalled before the function
        // returns. The items and the frame count then change under one lock, and a waiter that
        // sees the new count also sees that frame's items.
        oge_kaydedici_kur(&kayit);
        u_->arayuz(b);
        oge_kaydedici_kur(nullptr);
        std::lock_guard k(o_.m);
        o_.ogeler = std::move(kayit.ogeler);
        ++o_.kare;
        o_.cv.notify_all();
    }

    void cizildi() override {
        {
            std::lock_guard k(o_.m);
            if (!o_.oku) return;
            o_.oku = false;
        }
        const ImGuiIO& io = ImGui::GetIO();
        Goruntu g;
        // The buffer is measured in framebuffer pixels, the layout size times the scale.
        g.genislik = static_cast<int>(io.DisplaySize.x * io.DisplayFramebufferScale.x);
        g.yukseklik = static_cast<int>(io.DisplaySize.y * io.DisplayFramebufferScale.y);
        std::vector<std::uint8_t> ham(static_cast<std::size_t>(g.genislik) * g.yukseklik * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, g.genislik, g.yukseklik, GL_RGBA, GL_UNSIGNED_BYTE, ham.data());
        g.rgba.resize(ham.size());
        const std::size_t satir = static_cast<std::size_t>(g.genislik) * 4;
        // OpenGL returns the bottom row first, so the rows are turned over: at a height of 860,
        // row 0 of the picture comes from row 859 of the raw data.
        for (int y = 0; y < g.yukseklik; ++y) std::copy_n(&ham[(g.yukseklik - 1 - y) * satir], satir, &g.rgba[y * satir]);
        std::lock_guard k(o_.m);
        o_.goruntu = std::move(g);
        o_.cv.notify_all();
    }

private:
    Ortak& o_;
    std::unique_ptr<Uygulama> u_;
};

void png_kaydet(const Goruntu& g, const std::string& ad) {
    const auto dizin = std::filesystem::path(NORVIKA_IKILI_DIZIN) / "ekran-goruntuleri";
    std::filesystem::create_directories(dizin);
    stbi_write_png((dizin / ad).c_str(), g.genislik, g.yukseklik, 4, g.rgba.data(), g.genislik * 4);
}

TEST(XvfbAnaGorunum, ListeIkiGorunumdeEkranda) {
    test::SanalEkran ekran;
    if (!ekran.hazir()) GTEST_SKIP() << ekran.hata();
    // The look is a global that this test switches, so its value is kept here and put back once
    // the window's thread has ended.
    const bool onceki_koyu = KOYU_MOD;
    test::UygulamaOrtami o;
    Ortak ortak;
    // Written by the window's thread without the lock, and read only after bitir() has joined that
    // thread.
    std::expected<void, std::string> sonuc;
    std::thread dongu([&] {
        PencereAyarlari pa;
        pa.baslik = "Norvika 0.22.3";
        pa.boyut = {1180, 860};
        sonuc = pencere_dongusu(pa, [&](const BaglamPtr& b) {
            Ayarlar a = Ayarlar::varsayilan();
            a.tanitim_gosterildi = true;
            a.konu_secimi_yapildi = true;
            UygulamaAraclari araclar = o.araclar();
            araclar.gorunum = true;  // the window's own fonts and look
            auto u = std::make_unique<Uygulama>(b, test::UygulamaOrtami::veri(a), std::move(araclar));
            std::lock_guard k(ortak.m);
            ortak.baglam = b;
            return std::make_unique<Kabuk>(ortak, std::move(u));
        });
        std::lock_guard k(ortak.m);
        // Wakes a test that waits for a frame when the window could not open or closed early,
        // instead of leaving it to the timeout.
        ortak.kare = -1;  // the loop is over
        ortak.cv.notify_all();
    });
    // May be called more than once: after the first join the thread is no longer joinable and the
    // call returns at once. The context is copied under the lock but used outside it, because the
    // window's thread takes the same lock while drawing.
    const auto bitir = [&] {
        if (!dongu.joinable()) return;
        BaglamPtr b;
        {
            std::lock_guard k(ortak.m);
            b = ortak.baglam;
        }
        if (b) b->komut(PencereKomutu::Kapat);
        dongu.join();
        KOYU_MOD = onceki_koyu;
    };
    // Whatever fails below, the window's thread is ended first.
    struct Son {
        std::function<void()> f;
        // Declared after the thread, so it is destroyed first. A failed ASSERT returns from the
        // test, and destroying a thread that is still joinable would terminate the process.
        ~Son() { f(); }
    } son{bitir};
    const auto baglam = [&] {
        std::lock_guard k(ortak.m);
        return ortak.baglam;
    };
    ASSERT_TRUE(ortak.bekle([&] { return ortak.kare != 0; })) << "pencere açılmadı";
    if (ortak.kare < 0) {
        bitir();
        FAIL() << sonuc.error();
    }

    // The day arrives from the worker's side and the window is told.
    o.gonder(GunYaniti{test::ornek_gun(), {}, 1, false});
    baglam()->yeniden_ciz();
    const std::string baslik =
        "Katma Değer Vergisi Genel Uygulama Tebliğinde Değişiklik Yapılmasına Dair Cumhurbaşkanı Kararı";
    // Reads the items without locking, so the caller holds m, either through bekle() or by its own
    // lock. The card and its title carry the same label and are told apart by kind.
    const auto kart_bul = [&]() -> std::optional<std::pair<KayitliOge, KayitliOge>> {
        std::optional<KayitliOge> kart, yazi;
        for (const KayitliOge& e : ortak.ogeler) {
            if (e.tur == OgeTuru::Kart && e.etiket == baslik) kart = e;
            if (e.tur == OgeTuru::Etiket && e.etiket == baslik) yazi = e;
        }
        if (!kart || !yazi) return std::nullopt;
        return std::pair{*kart, *yazi};
    };
    ASSERT_TRUE(ortak.bekle([&] { return kart_bul().has_value(); })) << "liste çizilmedi";

    // The order matters: the dark pass toggles the look that the light pass has just checked.
    for (const bool koyu : {false, true}) {
        SCOPED_TRACE(koyu ? "koyu" : "açık");
        if (koyu) {
            {
                std::lock_guard k(ortak.m);
                // Queued rather than called here, so that the theme changes on the window's thread
                // at the start of a frame.
                ortak.isler.push_back([](Baglam& b) { temayi_cevir(b); });
            }
            baglam()->yeniden_ciz();
        }
        // Two frames more: the layout of the last one has settled.
        for (int i = 0; i < 2; ++i) {
            int kare;
            {
                std::lock_guard k(ortak.m);
                // The count is taken before the redraw is asked for, so a frame that finishes in
                // between still satisfies the wait.
                kare = ortak.kare;
            }
            baglam()->yeniden_ciz();
            ASSERT_TRUE(ortak.bekle([&] { return ortak.kare > kare || ortak.kare < 0; }));
        }
        {
            std::lock_guard k(ortak.m);
            // The previous pass's picture is dropped first, or the wait below would succeed on it
            // at once.
            ortak.goruntu.reset();
            ortak.oku = true;
        }
        baglam()->yeniden_ciz();
        ASSERT_TRUE(ortak.bekle([&] { return ortak.goruntu.has_value(); }));
        Goruntu g;
        std::pair<KayitliOge, KayitliOge> kart;
        {
            std::lock_guard k(ortak.m);
            g = *ortak.goruntu;
            kart = *kart_bul();
        }
        png_kaydet(g, koyu ? "ana-gorunum-koyu.png" : "ana-gorunum-acik.png");
        // A picture of exactly the requested size means a scale of 1, so layout coordinates serve
        // as pixel coordinates below.
        ASSERT_EQ(g.genislik, 1180);
        ASSERT_EQ(g.yukseklik, 860);
        const auto& [cerceve, yazi] = kart;
        // The title in its colour where it was laid out, on the card's fill
        // inside the panel's.
        EXPECT_TRUE(alanda_renk_var(g, yazi.sol_ust, yazi.sag_alt, koyu ? rgb(0xE8ECF2) : rgb(0x15202B), 10));
        const ImU32 kart_dolgusu = koyu ? rgb(0x161E2A) : rgb(0xFFFFFF);
        // Six pixels in from the left edge at half height, past the outline; the panel is sampled
        // four pixels below the card.
        const int x = static_cast<int>(cerceve.sol_ust.x) + 6;
        const int y = static_cast<int>((cerceve.sol_ust.y + cerceve.sag_alt.y) / 2);
        EXPECT_TRUE(yakin(g.piksel(x, y), kart_dolgusu, 3)) << std::hex << g.piksel(x, y);
        const ImU32 panel = koyu ? rgb(0x0E141C) : rgb(0xF6F5F1);
        const int altinda = static_cast<int>(cerceve.sag_alt.y) + 4;
        EXPECT_TRUE(yakin(g.piksel(x, altinda), panel, 3)) << std::hex << g.piksel(x, altinda);
        // The selected card's accent outline.
        const ImU32 vurgu = koyu ? rgb(0x96B6E4) : rgb(0x13294B);
        // Looks at a patch two pixels wide and four high on the left edge. The wide tolerance
        // accepts an outline blended with its neighbours.
        EXPECT_TRUE(alanda_renk_var(g, ImVec2(cerceve.sol_ust.x, y - 2.0f), ImVec2(cerceve.sol_ust.x + 2, y + 2.0f), vurgu, 40));
    }
    bitir();
    EXPECT_TRUE(sonuc) << (sonuc ? "" : sonuc.error());
}

}  // namespace
}  // namespace norvika
