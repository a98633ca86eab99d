#pragma once
// The native window and its frame loop: GLFW, OpenGL 3 and Dear ImGui.
//
// A frame is drawn only when there is a reason: input, a repaint request
// (`Baglam::yeniden_ciz`, from any thread), a deadline asked for with
// `Baglam::sonra_ciz`, or a request of the window system. After every frame
// that had input one more frame follows: ImGui 1.86 needs it for a click
// whose press and release came in one batch, for a window or tooltip that
// opened in that frame (not drawn in its first frame) and for a focus request
// (it acts in the next frame). A window that appears without input (the
// first frame, a result from a background thread) gets its next frame the
// same way. Otherwise an idle window draws nothing.
//
// Each frame calls the application's logic step and then its UI step. While
// the window is hidden or minimised only the logic step runs, so messages of
// the background threads are still taken in.

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/baglam.hpp"

namespace norvika {

// An RGBA image, rows top to bottom; empty for none.
struct PencereSimgesi {
    int genislik = 0;
    int yukseklik = 0;
    std::vector<std::uint8_t> rgba;
};

// Decodes a PNG into RGBA pixels; an empty image when it cannot be decoded.
PencereSimgesi png_simgesi(std::span<const std::uint8_t> png);

struct PencereAyarlari {
    std::string baslik;
    PencereBoyutu boyut{1180, 860};    // inner size, logical points
    PencereBoyutu en_kucuk{720, 600};  // minimum inner size
    bool gorunur = true;
    PencereSimgesi simge;
};

// What the window loop drives, on the GUI thread.
class PencereUygulamasi {
public:
    virtual ~PencereUygulamasi() = default;
    // Takes in what arrived from outside the frame; draws nothing.
    virtual void mantik(Baglam& baglam) = 0;
    // Lays out the frame (inside ImGui::NewFrame ... Render).
    virtual void arayuz(Baglam& baglam) = 0;
    // The frame has been drawn and not yet shown; its OpenGL context is current.
    virtual void cizildi() {}
    // The loop is back from waiting for events or polling them: where a
    // measurement starts timing a frame.
    virtual void uyandi() {}
};

// Builds the application once the window, the OpenGL context and the ImGui
// context exist (the application installs its fonts and look there).
using UygulamaKurucu = std::function<std::unique_ptr<PencereUygulamasi>(const BaglamPtr&)>;

// Opens the window and runs frames until it closes for good. The X11 class of
// the window is "norvika", as its desktop entry names it. Fails only when
// the window cannot be opened ("pencere açılamadı: {}").
std::expected<void, std::string> pencere_dongusu(const PencereAyarlari& ayarlar, const UygulamaKurucu& kurucu);

}  // namespace norvika
