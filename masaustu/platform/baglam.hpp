#pragma once
// The handle every thread of the desktop program holds to the window.
// Background threads never touch the application object; after handing a
// message to a channel they ask for a repaint through this, and the next frame
// reads the channel. Once the window has closed, every call is ignored, so a
// detached thread that outlives the window never touches it.
//
// The same handle carries what the two per-frame steps ask of the native
// window (show, hide, close, the clipboard...) and what they read of it (the
// frame's keys and characters, the focus, the inner size, a close request).

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/girdi.hpp"

namespace norvika {

// Requests to the native window. Queued and carried out by the window loop
// after the frame (or at once when sent from another thread between frames).
enum class PencereKomutu {
    Goster,            // make the window visible
    Gizle,             // make it invisible
    KucultmeyiKaldir,  // un-minimise
    Odakla,            // give it the keyboard focus
    KapatmayiIptalEt,  // the close asked for in this frame does not happen
    Kapat,             // close the window for good: the loop ends after this frame
};

// Inner size of the window in logical points.
struct PencereBoyutu {
    float genislik = 0;
    float yukseklik = 0;
    bool operator==(const PencereBoyutu&) const = default;
};

class Baglam {
public:
    virtual ~Baglam() = default;

    // Draw a frame as soon as possible. Callable from any thread.
    virtual void yeniden_ciz() = 0;
    // Draw a frame once `sure` has passed. Callable from any thread. Asked
    // from inside a frame it holds for the next frame only (each frame asks
    // again for what is still pending); the earliest of the deadlines wins.
    virtual void sonra_ciz(std::chrono::milliseconds sure) = 0;
    // Callable from any thread. A handle without a window ignores it.
    virtual void komut(PencereKomutu) {}
    // Callable from any thread; carried out by the window loop.
    virtual void panoya_yaz(std::string) {}

    // What follows describes the current frame: GUI thread only. A handle
    // without a window answers as a window with nothing happening would.

    // The frame's key and character events, in arrival order.
    virtual const KareGirdisi& girdi() const;
    // The user asked to close the window (its close button) before this frame.
    virtual bool kapatma_istendi() const { return false; }
    // Whether the window has the keyboard focus; absent when not known.
    virtual std::optional<bool> odakli_mi() const { return std::nullopt; }
    // The inner size; absent while the window is hidden or minimised.
    virtual std::optional<PencereBoyutu> ic_boyut() const { return std::nullopt; }
    // Physical pixels per logical point.
    virtual float olcek() const { return 1.0f; }
};

using BaglamPtr = std::shared_ptr<Baglam>;

// Records the requests instead of carrying them out (tests, and the headless
// harness); the frame's facts are set by the test.
class KayitBaglam final : public Baglam {
public:
    void yeniden_ciz() override;
    void sonra_ciz(std::chrono::milliseconds sure) override;
    void komut(PencereKomutu k) override;
    void panoya_yaz(std::string metin) override;
    const KareGirdisi& girdi() const override { return girdi_; }
    bool kapatma_istendi() const override { return kapatma_istendi_; }
    std::optional<bool> odakli_mi() const override { return odakli_; }
    std::optional<PencereBoyutu> ic_boyut() const override { return boyut_; }
    float olcek() const override { return 1.0f; }

    int hemen_sayisi() const;
    std::vector<std::chrono::milliseconds> gecikmeler() const;
    std::vector<PencereKomutu> komutlar() const;
    // Texts put on the clipboard, oldest first.
    std::vector<std::string> pano() const;
    // Forgets the recorded requests (not the frame's facts).
    void temizle();

    void girdi_ver(KareGirdisi g) { girdi_ = std::move(g); }
    void kapatma_istendi_ver(bool b) { kapatma_istendi_ = b; }
    void odak_ver(std::optional<bool> b) { odakli_ = b; }
    void boyut_ver(std::optional<PencereBoyutu> b) { boyut_ = b; }

private:
    mutable std::mutex kilit_;
    int hemen_ = 0;
    std::vector<std::chrono::milliseconds> gecikmeler_;
    std::vector<PencereKomutu> komutlar_;
    std::vector<std::string> pano_;

    KareGirdisi girdi_;
    bool kapatma_istendi_ = false;
    std::optional<bool> odakli_ = true;
    std::optional<PencereBoyutu> boyut_ = PencereBoyutu{1180, 860};
};

}  // namespace norvika
