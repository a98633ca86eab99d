#pragma once
// The headless harness for window tests: an ImGui context without a
// platform or renderer, the program's own font atlas, frames driven by the
// test, and the recording layer to find widgets by their labels.
//
//   test::ArayuzKosumu k;
//   bool basildi = false;
//   auto ciz = [&] { if (dugme("Kaydet").tiklandi) basildi = true; };
//   k.kare(ciz);                        // the widget must have been drawn once
//   ASSERT_TRUE(k.tikla("Kaydet", ciz)); // a hover, a down and an up frame
//   EXPECT_TRUE(basildi);
//
// A window, tooltip or combo opened in a frame shows only in the frame after
// (`kareler(2, ciz)`). Keys pressed for a frame reach ImGui and `baglam().girdi()`
// alike, as the window loop delivers them.

#include <imgui.h>

#include <cfloat>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bilesen/kayit.hpp"
#include "platform/baglam.hpp"
#include "platform/girdi.hpp"

namespace norvika::test {

class ArayuzKosumu {
public:
    struct Ayar {
        ImVec2 boyut{1180, 860};
        bool koyu = false;
    };
    ArayuzKosumu();
    explicit ArayuzKosumu(Ayar ayar);
    ~ArayuzKosumu();
    ArayuzKosumu(const ArayuzKosumu&) = delete;
    ArayuzKosumu& operator=(const ArayuzKosumu&) = delete;

    using Cizim = std::function<void()>;

    // One frame with the input given since the last one; afterwards
    // `ogeler()` holds what the frame drew.
    void kare(const Cizim& ciz);
    void kareler(int n, const Cizim& ciz);

    // Input for the next frame.
    void fareyi_gotur(ImVec2 konum);
    void fare_bas(int dugme = 0);
    void fare_birak(int dugme = 0);
    void tus_bas(int glfw_tusu, int degistiriciler = 0);
    void tus_birak(int glfw_tusu);
    // Pressed and released before the frame, as a quick tap arrives.
    void tusa_dokun(int glfw_tusu, int degistiriciler = 0);
    void yaz(std::string_view utf8);

    const std::vector<KayitliOge>& ogeler() const { return kaydedici_.ogeler; }
    // The first item of the last frame with that label (and kind).
    const KayitliOge* bul(std::string_view etiket) const;
    const KayitliOge* bul(OgeTuru tur, std::string_view etiket) const;
    std::vector<const KayitliOge*> hepsi(OgeTuru tur) const;

    // Clicks the item with that label as found in the last frame: a frame
    // with the pointer over it, one with the button down, one with it up.
    // False when the label was not drawn.
    bool tikla(std::string_view etiket, const Cizim& ciz);
    bool tikla(OgeTuru tur, std::string_view etiket, const Cizim& ciz);
    void konuma_tikla(ImVec2 konum, const Cizim& ciz);

    KayitBaglam& baglam() { return *baglam_; }
    const BaglamPtr& baglam_ptr() const { return baglam_ptr_; }
    ImGuiContext* baglami() const { return baglam_imgui_; }
    int kare_sayisi() const { return kare_sayisi_; }

private:
    ImGuiContext* baglam_imgui_ = nullptr;
    std::shared_ptr<KayitBaglam> baglam_;
    BaglamPtr baglam_ptr_;
    OgeKaydedici kaydedici_;
    TusDurumu tuslar_;
    KareGirdisi bekleyen_;
    ImVec2 fare_{-FLT_MAX, -FLT_MAX};
    bool fare_basili_[5] = {};
    bool onceki_koyu_ = false;
    int kare_sayisi_ = 0;
};

}  // namespace norvika::test
