#pragma once
// A real window on a private X server for the tests: the window loop on a
// thread of its own, driven from the test's thread, its frames read back
// from the screen.
//
//   test::XvfbPenceresi p;
//   if (!p.hazir()) GTEST_SKIP() << p.ekran_hatasi();
//   p.baslat({.baslik = "Norvika", .boyut = {720, 600}},
//            [](const BaglamPtr& b) { return std::make_unique<Deneme>(b); });
//   ASSERT_TRUE(p.acildi());
//   ASSERT_TRUE(p.calistir([](Baglam& b) { temayi_cevir(b); }));
//   const auto g = p.goruntu_al();
//
// State the application shares with the test goes under `ortak.m`; a
// derived class that keeps such state calls `sonlandir()` in its destructor,
// so the loop is over before the state goes.

#include <gtest/gtest.h>
#include <imgui.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "masaustu/ortak/sanal_ekran.hpp"
#include "platform/pencere.hpp"

namespace norvika::test {

struct Goruntu {
    int genislik = 0;
    int yukseklik = 0;
    std::vector<std::uint8_t> rgba;  // top row first

    ImU32 piksel(int x, int y) const {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * genislik + x) * 4];
        return IM_COL32(p[0], p[1], p[2], 0xFF);
    }
};

// The frame just drawn, from the back buffer; in `cizildi`, with the
// window's OpenGL context current.
Goruntu ekrandan_oku();

// Kept as <build>/ekran-goruntuleri/<ad> for a look by eye.
void png_kaydet(const Goruntu& g, const std::string& ad);

// Each of the three channels within `pay`.
bool yakin(ImU32 a, ImU32 b, int pay = 3);

// Some pixel of the rectangle (the part inside the image) has the colour: the
// inside of a glyph's stroke.
bool alanda_renk_var(const Goruntu& g, ImVec2 a, ImVec2 b, ImU32 renk, int pay = 3);

// What the window's thread and the test's thread share, under `m`.
struct PencereOrtagi {
    std::mutex m;
    std::condition_variable cv;
    BaglamPtr baglam;
    int kare = 0;        // UI steps run
    bool bitti = false;  // the loop is over

    template <class K>
    bool bekle(K kosul, std::chrono::milliseconds sure = std::chrono::seconds(20)) {
        std::unique_lock k(m);
        return cv.wait_for(k, sure, [&] { return kosul(); });
    }

    // Run by the next logic step, before the application's own.
    std::vector<std::function<void(Baglam&)>> isler;
    int biten_is = 0;
    // Read back the first frame drawn from this one on (0: none).
    int oku_kare = 0;
    std::function<void()> okurken;
    std::optional<Goruntu> goruntu;
};

class XvfbPenceresi {
public:
    using Kurucu = std::function<std::unique_ptr<PencereUygulamasi>(const BaglamPtr&)>;

    XvfbPenceresi() = default;
    virtual ~XvfbPenceresi();
    XvfbPenceresi(const XvfbPenceresi&) = delete;
    XvfbPenceresi& operator=(const XvfbPenceresi&) = delete;

    bool hazir() const { return ekran_.hazir(); }
    const std::string& ekran_hatasi() const { return ekran_.hata(); }

    // Opens the window on its thread with the application `kur` builds there.
    void baslat(PencereAyarlari ayarlar, Kurucu kur);
    // Waits for the first frame; fails with the loop's error when it ended first.
    ::testing::AssertionResult acildi();

    BaglamPtr baglam();
    // Runs `is` in the window's next logic step and waits for it.
    bool calistir(std::function<void(Baglam&)> is);
    // Waits until no frame has been drawn for `sessiz`.
    bool durulmasini_bekle(std::chrono::milliseconds sessiz = std::chrono::milliseconds(400));
    // The next frame from the screen; `okurken` runs on the window's thread
    // right after the read, with the frame's ImGui context current and
    // `ortak.m` held.
    std::optional<Goruntu> goruntu_al(std::function<void()> okurken = {});

    void kapat();
    // Ends the loop and gives its result; the look is put back as it was.
    std::expected<void, std::string> bitir();
    void sonlandir();

    PencereOrtagi ortak;

private:
    SanalEkran ekran_;
    std::thread dongu_;
    std::expected<void, std::string> sonuc_;
    bool onceki_koyu_ = false;
};

}  // namespace norvika::test
