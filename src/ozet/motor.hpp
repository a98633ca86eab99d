#pragma once
// The rule engine: two to four sentences of an item's description that say
// the most, or nothing.

#include <optional>
#include <string>

#include "madde.hpp"
#include "ozet/ayar.hpp"

namespace norvika {

struct OzetGirdisi {
    std::string baslik;    // the item title, as is
    std::string baglanti;  // the item link, as is
    std::string metin;     // the description, trimmed, already plain text
};

// A pure function of its arguments; declining is the only "failure".
std::optional<MaddeOzeti> kural_motoru(const OzetGirdisi& girdi, const OzetAyar& ayar);

}  // namespace norvika
