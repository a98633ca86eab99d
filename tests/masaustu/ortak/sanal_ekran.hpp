#pragma once
// A private X server for the tests that open a real window: Xvfb on a free
// display it picks itself (-displayfd), ended by its process id when the
// object goes. DISPLAY points at it while the object lives.

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace norvika::test {

class SanalEkran {
public:
    SanalEkran();
    ~SanalEkran();
    SanalEkran(const SanalEkran&) = delete;
    SanalEkran& operator=(const SanalEkran&) = delete;

    bool hazir() const { return pid_ > 0 && !ekran_.empty(); }
    // ":N"
    const std::string& ekran() const { return ekran_; }
    // Why it could not be started.
    const std::string& hata() const { return hata_; }

private:
    pid_t pid_ = -1;
    std::string ekran_;
    std::string hata_;
    std::optional<std::string> onceki_;
};

// What a window manager sends when the user clicks a window's close button
// (WM_DELETE_WINDOW), to the window of that X id.
bool kapatma_istegi_gonder(const std::string& pencere);

// The whole screen of DISPLAY as RGBA, top row first; empty when it cannot be read.
std::vector<std::uint8_t> ekran_goruntusu_al(int& genislik, int& yukseklik);

}  // namespace norvika::test
