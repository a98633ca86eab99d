#pragma once
// The notification icon written out as "bildirim-simgesi.png".

#include <cstdint>
#include <span>

namespace norvika {

// A 128 × 128 RGBA PNG, byte for byte as it is written.
std::span<const std::uint8_t> bildirim_simgesi_png();

}  // namespace norvika
