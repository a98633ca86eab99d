#pragma once
// The cache folder, where day pages, feed bodies and the seen items live.

#include <filesystem>
#include <optional>

namespace norvika {

// The first of XDG_CACHE_HOME, HOME/.cache, LOCALAPPDATA and TEMP that is set,
// followed by "Norvika". Only computed: nothing is created or tested.
std::optional<std::filesystem::path> onbellek_dizini();

}  // namespace norvika
