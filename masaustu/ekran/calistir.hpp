#pragma once
// A desktop run of the program: a second start handed to the running
// instance, the desktop lock, the settings loaded and tidied, the native
// window opened and the application object built in it, its frames drawn by
// the screen until the window closes.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pencere.hpp"

namespace norvika {

class Uygulama;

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
