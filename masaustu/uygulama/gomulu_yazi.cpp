// DejaVu Sans, taken from the Debian package at build time and kept in the
// executable: with no system font readable the window still draws Turkish.

#include <cstdint>
#include <span>

#include "uygulama/yazi_tipleri.hpp"

#ifndef NORVIKA_YEDEK_YAZI_DOSYASI
#error "NORVIKA_YEDEK_YAZI_DOSYASI: the path of DejaVuSans.ttf"
#endif

asm(".pushsection .rodata.norvika_yedek_yazi, \"a\"\n"
    ".balign 16\n"
    "norvika_yedek_yazi_bas:\n"
    ".incbin \"" NORVIKA_YEDEK_YAZI_DOSYASI "\"\n"
    "norvika_yedek_yazi_son:\n"
    ".popsection\n");

extern "C" {
extern const std::uint8_t norvika_yedek_yazi_bas[];
extern const std::uint8_t norvika_yedek_yazi_son[];
}

namespace norvika {

std::span<const std::uint8_t> yedek_yazi_tipi() {
    return {norvika_yedek_yazi_bas, static_cast<std::size_t>(norvika_yedek_yazi_son - norvika_yedek_yazi_bas)};
}

}  // namespace norvika
