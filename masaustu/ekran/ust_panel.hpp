#pragma once
// The top bar (`Uygulama::ust_panel`): the program's name and the day shown
// with its navigation on the left, the refresh, the new-items badge, the
// window buttons and the theme switch on the right; one row when the window
// is wide enough, two otherwise.

#include <cstddef>
#include <span>
#include <vector>

namespace norvika {

// The widths the row-or-rows decision is made with (not measured: the
// decision must not flip as a text changes), and the gap between the blocks.
inline constexpr float UST_BLOK_GENISLIKLERI[] = {240, 212, 62, 514};
inline constexpr float UST_BLOK_ARALIGI = 10;

struct SatirYeri {
    std::size_t satir = 0;
    float bas = 0;
    float son = 0;
    bool operator==(const SatirYeri&) const = default;
};

// Items left to right, each width limited to 0 … `genislik`; one that would
// end past `genislik` starts the next row at x 0. The first is on row 0 at 0.
std::vector<SatirYeri> satirlara_yerlestir(float genislik, float bosluk, std::span<const float> genislikler);

}  // namespace norvika
