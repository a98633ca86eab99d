/*
 * Runs a real window loop on a second thread while the test's thread steers it and reads its
 * frames. baslat() wraps the test's application in Sarmal, and the threads meet in ortak: jobs, a
 * frame counter and a read-back request pass under its mutex, with cv announcing progress.
 * acildi() has to succeed before calistir() or goruntu_al(), because the context is null until the
 * application has been built. sonlandir() closes the window and joins the thread, and both bitir()
 * and the destructor go through it.
 */
#include "masaustu/ortak/xvfb_penceresi.hpp"

#include <GL/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "gorunus/tema.hpp"

namespace norvika::test {

using namespace std::chrono_literals;
using Saat = std::chrono::steady_clock;

Goruntu ekrandan_oku() {
    const ImGuiIO& io = ImGui::GetIO();
    Goruntu g;
    // DisplaySize is in logical units: 720 x 600 at a scale of 2 reads 1440 x 1200 pixels.
    g.genislik = static_cast<int>(io.DisplaySize.x * io.DisplayFramebufferScale.x);
    g.yukseklik = static_cast<int>(io.DisplaySize.y * io.DisplayFramebufferScale.y);
    std::vector<std::uint8_t> ham(static_cast<std::size_t>(g.genislik) * g.yukseklik * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The frame has to be read before the buffers are swapped, since the back buffer's content is
    // undefined afterwards.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, g.genislik, g.yukseklik, GL_RGBA, GL_UNSIGNED_BYTE, ham.data());
    // OpenGL's rows go bottom up.
    g.rgba.resize(ham.size());
    const std::size_t satir = static_cast<std::size_t>(g.genislik) * 4;
    for (int y = 0; y < g.yukseklik; ++y)
        std::copy_n(&ham[static_cast<std::size_t>(g.yukseklik - 1 - y) * satir], satir, &g.rgba[y * satir]);
    return g;
}

void png_kaydet(const Goruntu& g, const std::string& ad) {
    const auto dizin = std::filesystem::path(NORVIKA_IKILI_DIZIN) / "ekran-goruntuleri";
    std::filesystem::create_directories(dizin);
    stbi_write_png((dizin / ad).c_str(), g.genislik, g.yukseklik, 4, g.rgba.data(), g.genislik * 4);
}

bool yakin(ImU32 a, ImU32 b, int pay) {
    // Shifts 0, 8 and 16 cover the colour channels; alpha at 24 is ignored. With pay 3, 0x50
    // matches 0x53 but not 0x54.
    for (int kayma : {0, 8, 16}) {
        const int x = static_cast<int>((a >> kayma) & 0xFF), y = static_cast<int>((b >> kayma) & 0xFF);
        if (std::abs(x - y) > pay) return false;
    }
    return true;
}

bool alanda_renk_var(const Goruntu& g, ImVec2 a, ImVec2 b, ImU32 renk, int pay) {
    for (int y = std::max(0, static_cast<int>(a.y)); y < static_cast<int>(b.y) && y < g.yukseklik; ++y)
        for (int x = std::max(0, static_cast<int>(a.x)); x < static_cast<int>(b.x) && x < g.genislik; ++x)
            if (yakin(g.piksel(x, y), renk, pay)) return true;
    return false;
}

namespace {

// The test's application with the jobs, the frame count and the read-back
// around it.
class Sarmal final : public PencereUygulamasi {
public:
    Sarmal(PencereOrtagi& o, std::unique_ptr<PencereUygulamasi> ic) : o_(o), ic_(std::move(ic)) {}

    void mantik(Baglam& b) override {
        std::vector<std::function<void(Baglam&)>> isler;
        {
            std::lock_guard k(o_.m);
            // Taken out under the lock but run without it, so a job may lock o_.m itself.
            isler.swap(o_.isler);
        }
        for (auto& is : isler) is(b);
        ic_->mantik(b);
        {
            std::lock_guard k(o_.m);
            // Counted after the application's own step, so a job reported as done has had that
            // step follow it.
            o_.biten_is += static_cast<int>(isler.size());
        }
        o_.cv.notify_all();
    }

    void arayuz(Baglam& b) override {
        ic_->arayuz(b);
        {
            std::lock_guard k(o_.m);
            ++o_.kare;
        }
        o_.cv.notify_all();
    }

    void cizildi() override {
        ic_->cizildi();
        std::unique_lock k(o_.m);
        // A frame already under way when the test asked is too early.
        if (o_.oku_kare == 0 || o_.kare < o_.oku_kare) return;
        o_.oku_kare = 0;
        k.unlock();
        Goruntu g = ekrandan_oku();
        k.lock();
        // Under the lock: a test that gave up waiting has taken it back.
        if (auto okurken = std::exchange(o_.okurken, nullptr)) okurken();
        // Set after okurken has run, so a test that wakes on the image finds the callback
        // finished.
        o_.goruntu = std::move(g);
        k.unlock();
        o_.cv.notify_all();
    }

private:
    PencereOrtagi& o_;
    std::unique_ptr<PencereUygulamasi> ic_;
};

}  // namespace

XvfbPenceresi::~XvfbPenceresi() { sonlandir(); }

void XvfbPenceresi::baslat(PencereAyarlari ayarlar, Kurucu kur) {
    onceki_koyu_ = KOYU_MOD;
    dongu_ = std::thread([this, ayarlar = std::move(ayarlar), kur = std::move(kur)] {
        sonuc_ = pencere_dongusu(ayarlar, [&](const BaglamPtr& b) -> std::unique_ptr<PencereUygulamasi> {
            auto ic = kur(b);
            {
                std::lock_guard k(ortak.m);
                ortak.baglam = b;
            }
            return std::make_unique<Sarmal>(ortak, std::move(ic));
        });
        {
            // sonuc_ is written before bitti is set under the mutex, so acildi() can read it once
            // it sees bitti.
            std::lock_guard k(ortak.m);
            ortak.bitti = true;
        }
        ortak.cv.notify_all();
    });
}

::testing::AssertionResult XvfbPenceresi::acildi() {
    if (!dongu_.joinable()) return ::testing::AssertionFailure() << "pencere başlatılmadı";
    if (!ortak.bekle([&] { return ortak.kare > 0 || ortak.bitti; }))
        return ::testing::AssertionFailure() << "ilk kare gelmedi";
    std::lock_guard k(ortak.m);
    if (!ortak.bitti) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "döngü ilk kareden önce bitti" << (sonuc_ ? "" : ": " + sonuc_.error());
}

BaglamPtr XvfbPenceresi::baglam() {
    std::lock_guard k(ortak.m);
    return ortak.baglam;
}

bool XvfbPenceresi::calistir(std::function<void(Baglam&)> is) {
    int hedef;
    {
        std::lock_guard k(ortak.m);
        ortak.isler.push_back(std::move(is));
        hedef = ortak.biten_is + static_cast<int>(ortak.isler.size());
    }
    baglam()->yeniden_ciz();
    return ortak.bekle([&] { return ortak.biten_is >= hedef; });
}

bool XvfbPenceresi::durulmasini_bekle(std::chrono::milliseconds sessiz) {
    const auto son = Saat::now() + 20s;
    int onceki = -1;
    // Compares the counter at intervals of sessiz: 12, 14, 14 ends at the third look. The starting
    // -1 never equals a count, so at least one full interval passes.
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

std::optional<Goruntu> XvfbPenceresi::goruntu_al(std::function<void()> okurken) {
    {
        std::lock_guard k(ortak.m);
        // An image left from an earlier call would end the wait at once.
        ortak.goruntu.reset();
        ortak.okurken = std::move(okurken);
        ortak.oku_kare = ortak.kare + 1;
    }
    baglam()->yeniden_ciz();
    const bool geldi = ortak.bekle([&] { return ortak.goruntu.has_value(); });
    std::lock_guard k(ortak.m);
    if (!geldi) {
        // Withdraws the request, so a late frame does not call back into locals the test has left.
        ortak.oku_kare = 0;
        ortak.okurken = nullptr;
        return std::nullopt;
    }
    return ortak.goruntu;
}

void XvfbPenceresi::kapat() {
    if (auto b = baglam()) b->komut(PencereKomutu::Kapat);
}

std::expected<void, std::string> XvfbPenceresi::bitir() {
    sonlandir();
    return sonuc_;
}

void XvfbPenceresi::sonlandir() {
    // After a join the thread is no longer joinable, so a second call, as from the destructor
    // after bitir(), does nothing.
    if (!dongu_.joinable()) return;
    kapat();
    dongu_.join();
    // Put back only after the join, when the loop can no longer change the flag.
    KOYU_MOD = onceki_koyu_;
}

}  // namespace norvika::test
