// DejaVu Sans, taken from the Debian package at build time and kept in the
// executable: with no system font readable the window still draws Turkish.

#include "platform/gomulu_dosya.hpp"
#include "uygulama/yazi_tipleri.hpp"

namespace norvika {

NORVIKA_GOMULU_DOSYA(yedek_yazi_tipi)

}  // namespace norvika
