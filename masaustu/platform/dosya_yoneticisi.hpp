#pragma once
// The file manager of the desktop, asked over the session bus to show a file
// selected (org.freedesktop.FileManager1.ShowItems): the Linux side of
// revealing an exported file.

#include <chrono>
#include <filesystem>

#include "bildirim/oturum_yolu.hpp"

namespace norvika {

// Asks the file manager on `yol` to show the file (its absolute file URI).
// True when it answered; false when none owns the name, it answered with an
// error or not within `sure`.
bool dosya_yoneticisinde_goster(OturumYolu& yol, const std::filesystem::path& dosya,
                                std::chrono::milliseconds sure = std::chrono::seconds(10));

}  // namespace norvika
