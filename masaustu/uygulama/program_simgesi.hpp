#pragma once
// The window's icon, built into the program.

#include <cstdint>
#include <span>

namespace norvika {

// A 256 × 256 RGBA PNG.
std::span<const std::uint8_t> program_simgesi_png();

}  // namespace norvika
