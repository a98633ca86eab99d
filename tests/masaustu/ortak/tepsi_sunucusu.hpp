#pragma once
// A stand-in for the desktop's tray host on a test's private bus: owns
// org.kde.StatusNotifierWatcher with a host registered, records the items
// that register, and drives an item's menu as a host does, through
// com.canonical.dbusmenu's GetLayout and Event.

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "bildirim/oturum_yolu.hpp"

namespace norvika::test {

class TepsiSunucusu {
public:
    // `yanitsiz`: registrations are recorded but never answered (until the
    // stand-in goes, which fails them), like a hung tray host.
    explicit TepsiSunucusu(const std::string& adres, bool yanitsiz = false);
    ~TepsiSunucusu();
    TepsiSunucusu(const TepsiSunucusu&) = delete;
    TepsiSunucusu& operator=(const TepsiSunucusu&) = delete;

    // The services registered so far, oldest first.
    std::vector<std::string> kayitlar() const;
    // The newest registered item whose name still has an owner on the bus,
    // waiting up to `sinir`; empty when none.
    std::string canli_oge(std::chrono::milliseconds sinir = std::chrono::seconds(10));

    // The item's menu entries (id, label) as the host reads them; separators
    // are left out.
    std::vector<std::pair<int, std::string>> menu(const std::string& oge);
    // A click on the entry with that label; false when there is none or
    // the call failed.
    bool menu_tikla(const std::string& oge, const std::string& etiket);

private:
    bool sahibi_var(const std::string& ad);
    std::string menu_yolu(const std::string& oge);

    std::shared_ptr<OturumYolu> yol_;
    YolKaydi nesne_, ad_;
    mutable std::mutex kilit_;
    std::vector<std::string> kayitlar_;
    bool yanitsiz_ = false;
    std::vector<GelenCagri> bekletilen_;
};

}  // namespace norvika::test
