#include "platform/xdg.hpp"

#include <string_view>

#include "ortam.hpp"

namespace norvika {
namespace {

// The layout's rule: an empty or relative value counts as unset.
std::optional<std::filesystem::path> dizin(std::string_view degisken, std::string_view ev_alti) {
    if (auto d = ortam_degiskeni(degisken); d && !d->empty() && d->front() == '/') return std::filesystem::path(*d);
    if (auto ev = ortam_degiskeni("HOME"); ev && !ev->empty()) return std::filesystem::path(*ev) / ev_alti;
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> xdg_ayar_dizini() { return dizin("XDG_CONFIG_HOME", ".config"); }
std::optional<std::filesystem::path> xdg_veri_dizini() { return dizin("XDG_DATA_HOME", ".local/share"); }

}  // namespace norvika
