#pragma once
// A file built into the executable: the assembler copies its bytes into
// read-only data (ELF sections), so no byte listing is kept in the source.
// CMake names the file for one source (norvika_gomulu_dosya), absolute, and
// rebuilds that source when the file changes.

#include <cstddef>
#include <cstdint>
#include <span>

#ifndef NORVIKA_GOMULU_YOL
#error "NORVIKA_GOMULU_YOL: the file to build in; set by norvika_gomulu_dosya in CMake"
#endif

// Defines `std::span<const std::uint8_t> islev()` over the file's bytes.
// `islev` also names the data's labels, so it is unique in the program.
#define NORVIKA_GOMULU_DOSYA(islev)                                                                    \
    asm(".pushsection .rodata.norvika_" #islev ", \"a\"\n"                                             \
        ".balign 16\n"                                                                                 \
        "norvika_" #islev "_bas:\n"                                                                    \
        ".incbin \"" NORVIKA_GOMULU_YOL "\"\n"                                                         \
        "norvika_" #islev "_son:\n"                                                                    \
        ".popsection\n");                                                                              \
    extern "C" const std::uint8_t norvika_##islev##_bas[];                                             \
    extern "C" const std::uint8_t norvika_##islev##_son[];                                             \
    std::span<const std::uint8_t> islev() {                                                            \
        return {norvika_##islev##_bas, static_cast<std::size_t>(norvika_##islev##_son - norvika_##islev##_bas)}; \
    }
