#pragma once
// Summaries for a day's items, remembered by link key for the life of the
// worker thread, and the summary cut for display.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "madde.hpp"
#include "ozet/ayar.hpp"
#include "ozet/motor.hpp"

namespace norvika {

struct OzetOnbellegi {
    std::deque<std::string> sira;  // link keys by first insertion, oldest first
    std::unordered_map<std::string, std::pair<std::uint64_t, MaddeOzeti>> harita;  // key: (content hash, summary)
    std::size_t sinir = 5000;

    static OzetOnbellegi yeni();
};

// The 64-bit content hash of a title and a text (SipHash-1-3, keys 0).
std::uint64_t ozet_icerik_ozeti(std::string_view baslik, std::string_view metin);

// None when the item has no description, or only white space.
std::optional<OzetGirdisi> ozet_girdisi(const Madde& madde);

// Converts every description to plain text and gives each item a summary,
// made or found in the cache; an item left without one loses its description.
// Returns how many items carry a summary from this call.
std::size_t maddeleri_ozetle(std::vector<Madde>& maddeler, const OzetAyar& ayar, OzetOnbellegi& onbellek);

// The summary cut to about 2·max(n, 10) characters at a blank, with "…".
std::string ozet_kisalt(std::string_view metin, std::size_t n);

}  // namespace norvika
