#pragma once
// What a desktop start reads before the window exists: the command line and
// the window's title, size and icon.

#include <optional>
#include <string>
#include <vector>

#include "ayarlar.hpp"
#include "platform/pencere.hpp"

namespace norvika {

// What the command line asks for (the program path not included). Only
// "--tepside" and one activation address count; anything else is ignored.
struct BaslangicSecimi {
    std::optional<std::string> etkinlestirme;  // the first address of the program, as given
    bool tepside = false;                      // hidden in the tray; never with an address
    std::string kapi_mesaji;                   // for the running instance
    bool operator==(const BaslangicSecimi&) const = default;
};

BaslangicSecimi baslangic_secimi(const std::vector<std::string>& argumanlar);

// Title, inner size (the saved one, at least 720 × 600; else 1180 × 860),
// minimum size, visibility and icon of the window.
PencereAyarlari pencere_ayarlari(const Ayarlar& ayarlar, bool tepside);

}  // namespace norvika
