// DejaVu Sans, taken from the Debian package at build time and kept in the
// executable: with no system font readable the window still draws Turkish.

#include "gorunus/yazi_tipleri.hpp"
#include "platform/gomulu_dosya.hpp"

namespace norvika {

NORVIKA_GOMULU_DOSYA(yedek_yazi_tipi)

}  // namespace norvika
