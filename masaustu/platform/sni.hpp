#pragma once
// The tray on Linux: a StatusNotifierItem with its menu over
// com.canonical.dbusmenu, exported on the session bus and registered with
// the tray host's org.kde.StatusNotifierWatcher.

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bildirim/oturum_yolu.hpp"

namespace norvika {

// What the host reports about the icon itself: its four methods.
enum class TepsiTiklamasi {
    Etkinlestir,         // Activate: the primary click
    IkincilEtkinlestir,  // SecondaryActivate: usually the middle button
    BaglamMenusu,        // ContextMenu: the host shows the menu itself
    Kaydirma,            // Scroll
};

struct TepsiMenuOgesi {
    std::string_view kimlik;  // empty for a separator
    std::string_view metin;
};

struct SniTanimi {
    int genislik = 0;
    int yukseklik = 0;
    std::vector<std::uint8_t> rgba;  // row by row, 4 bytes a pixel
    std::string ipucu;
    std::vector<TepsiMenuOgesi> menu;  // the texts outlive the icon
    // Called on the bus helper's thread.
    std::function<void(TepsiTiklamasi)> tiklama;
    std::function<void(std::string_view kimlik)> menu_secimi;
};

// Registered and shown while it lives; it goes from the tray with the object.
class SniSimgesi {
public:
    struct Durum;
    explicit SniSimgesi(std::shared_ptr<Durum> durum);
    ~SniSimgesi();
    SniSimgesi(const SniSimgesi&) = delete;
    SniSimgesi& operator=(const SniSimgesi&) = delete;

    const std::string& ad() const;  // the well-known bus name of the item

private:
    std::shared_ptr<Durum> durum_;
};

// Error: the reason as a text ("bildirim alanı yok …" without a watcher).
// The registration with the watcher runs in the background, so a watcher
// that never answers does not hold the caller; its failure is logged.
std::expected<std::unique_ptr<SniSimgesi>, std::string> sni_simgesi_kur(std::shared_ptr<OturumYolu> yol,
                                                                         SniTanimi tanim);

// RGBA bytes as the host wants them: ARGB32 in network byte order.
std::vector<std::uint8_t> argb32(std::span<const std::uint8_t> rgba);

inline constexpr std::string_view SNI_NESNESI = "/StatusNotifierItem";
inline constexpr std::string_view SNI_MENU_NESNESI = "/MenuBar";
inline constexpr std::string_view SNI_IZLEYICI = "org.kde.StatusNotifierWatcher";

}  // namespace norvika
