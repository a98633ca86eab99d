#pragma once
// The tray icon's picture.

#include <cstdint>
#include <span>

namespace norvika {

// A 32 × 32 RGBA PNG.
std::span<const std::uint8_t> tepsi_simgesi_png();

}  // namespace norvika
