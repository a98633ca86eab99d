#pragma once
// The handle every thread of the desktop program holds to wake the window.
// Background threads never touch the application object; after handing a
// message to a channel they ask for a repaint through this, and the next frame
// reads the channel. Once the window has closed, every call is ignored, so a
// detached thread that outlives the window never touches it.

#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

namespace norvika {

class Baglam {
public:
    virtual ~Baglam() = default;
    // Draw a frame as soon as possible. Callable from any thread.
    virtual void yeniden_ciz() = 0;
    // Draw a frame once `sure` has passed (the earliest of the pending
    // deadlines wins). Callable from any thread.
    virtual void sonra_ciz(std::chrono::milliseconds sure) = 0;
};

using BaglamPtr = std::shared_ptr<Baglam>;

// Records the requests instead of drawing (tests, and the headless runs).
class KayitBaglam final : public Baglam {
public:
    void yeniden_ciz() override;
    void sonra_ciz(std::chrono::milliseconds sure) override;
    int hemen_sayisi() const;
    std::vector<std::chrono::milliseconds> gecikmeler() const;

private:
    mutable std::mutex kilit_;
    int hemen_ = 0;
    std::vector<std::chrono::milliseconds> gecikmeler_;
};

}  // namespace norvika
