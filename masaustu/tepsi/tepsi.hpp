#pragma once
// The tray icon and its menu. The icon brings the window back or ends the
// program; its handlers only put a boolean on the tray channel (false: show
// and raise the window, true: exit) and ask the window for a repaint, so
// that the next logic step acts on it.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "bildirim/oturum_yolu.hpp"
#include "kanal.hpp"
#include "platform/baglam.hpp"
#include "platform/sni.hpp"

namespace norvika {

inline constexpr std::string_view TEPSI_IPUCU = "Norvika — haberler denetleniyor";

// "Norvika'yı aç", a separator, "Çıkış"; both items enabled, no accelerator.
std::span<const TepsiMenuOgesi> tepsi_menusu();

// The message an icon event or a chosen item puts on the channel; none for
// everything that is ignored.
std::optional<bool> tepsi_tiklama_mesaji(TepsiTiklamasi olay);
std::optional<bool> tepsi_menu_mesaji(std::string_view kimlik);

// The handlers: send the message, then ask for a repaint (also when the
// receiving end is gone); an ignored event does neither.
void tepsi_tiklama(TepsiTiklamasi olay, const KanalGonderici<bool>& gonderici, const BaglamPtr& baglam);
void tepsi_menu_olayi(std::string_view kimlik, const KanalGonderici<bool>& gonderici, const BaglamPtr& baglam);

struct SimgeGoruntusu {
    int genislik = 0;
    int yukseklik = 0;
    std::vector<std::uint8_t> rgba;  // row by row, 4 bytes a pixel
};

// The stored icon decoded; none when it cannot be.
std::optional<SimgeGoruntusu> tepsi_simgesini_coz();

// The built tray icon; dropping it removes it from the tray.
class Tepsi {
public:
    virtual ~Tepsi() = default;
};

// Builds the icon, its tooltip and menu on the session bus and installs the
// handlers. Nothing when any step fails, also when no tray host is running;
// a failure of the build itself is logged ("tepsi · simge kurulamadı: {}").
std::unique_ptr<Tepsi> tepsi_kur(BaglamPtr baglam, KanalGonderici<bool> gonderici);
std::unique_ptr<Tepsi> tepsi_kur(BaglamPtr baglam, KanalGonderici<bool> gonderici, std::shared_ptr<OturumYolu> yol);

}  // namespace norvika
