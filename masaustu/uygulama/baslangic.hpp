#pragma once
// A desktop run of the program: the command line read, a second start handed
// to the running instance, the desktop lock, the settings loaded and tidied,
// the native window opened and the application object built in it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ayarlar.hpp"
#include "platform/pencere.hpp"

namespace norvika {

class Uygulama;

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

// For measurements: told the name of each stage as it is reached, and
// allowed to wrap the application the window loop drives.
struct BaslangicKancalari {
    std::function<void(std::string_view asama)> asama;
    std::function<std::unique_ptr<PencereUygulamasi>(std::unique_ptr<Uygulama>)> sar;
};

// Everything after "--arka-plan" was ruled out: 0 for a start handed over or a
// window closed, 1 with "Error: {}" on standard error when no window could be
// opened, 1 with a Turkish line there when a running instance took the start
// but never answered (no second window then). The lock is released and the
// door cleared before it returns.
int masaustu_calistir(const std::vector<std::string>& argumanlar, const BaslangicKancalari& kancalar = {});

}  // namespace norvika
