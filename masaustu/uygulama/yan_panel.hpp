#pragma once
// The side panel: the shown day's sources, the categories of the visible
// items, the next tax deadlines and the keyword alerts, each row narrowing
// the list (or, for a deadline, going to its day), with the buttons that
// open the filter, obligations and alerts windows.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "madde.hpp"
#include "uyari/uyari.hpp"

namespace norvika {

class Baglam;
class Uygulama;

// How many of the day's items each alert matches. Counting every alert over
// every item on each frame costs milliseconds, so the counts are kept until
// the items (by their fingerprint) or the alerts change.
struct UyariSayimlari {
    std::optional<std::uint64_t> parmak_izi;  // of the items; none without a day
    std::vector<Uyari> uyarilar;
    std::vector<std::size_t> sayilar;
    bool hazir = false;
    std::uint64_t sayim = 0;  // how many times they were counted
};

// The count of each alert in order, all 0 without a day (`maddeler` null).
const std::vector<std::size_t>& uyari_sayilari(UyariSayimlari& onbellek, const std::vector<Madde>* maddeler,
                                               const std::vector<Uyari>& uyarilar);

// Inside the left panel: a scroll area holding the sections.
void yan_panel(Uygulama& u, Baglam& b);

}  // namespace norvika
