#include "onbellek.hpp"

#include "ortam.hpp"

namespace norvika {

std::optional<std::filesystem::path> onbellek_dizini() {
    // An empty value counts as unset: it would name the working directory.
    auto oku = [](const char* ad) -> std::optional<std::filesystem::path> {
        auto d = ortam_degiskeni(ad);
        if (!d || d->empty()) return std::nullopt;
        return std::filesystem::path(*d);
    };
    if (auto d = oku("XDG_CACHE_HOME")) return *d / "Norvika";
    if (auto d = oku("HOME")) return *d / ".cache" / "Norvika";
    if (auto d = oku("LOCALAPPDATA")) return *d / "Norvika";
    if (auto d = oku("TEMP")) return *d / "Norvika";
    return std::nullopt;
}

}  // namespace norvika
