#pragma once
// The user's base folders of the freedesktop layout, read through the
// program's environment accessor.

#include <filesystem>
#include <optional>

namespace norvika {

// XDG_CONFIG_HOME when set to an absolute path, else HOME/.config.
std::optional<std::filesystem::path> xdg_ayar_dizini();
// XDG_DATA_HOME when set to an absolute path, else HOME/.local/share.
std::optional<std::filesystem::path> xdg_veri_dizini();

}  // namespace norvika
