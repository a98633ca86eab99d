#pragma once
// Character properties and case mappings from ICU's Unicode data. Nothing here
// depends on the process locale.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace norvika {

// The properties below as bits, for loops that ask several at once.
namespace nitelik {
enum : std::uint8_t {
    BOSLUK = 1,     // White_Space
    ALFABETIK = 2,  // Alphabetic
    SAYISAL = 4,    // general category Nd, Nl or No
    BUYUK = 8,      // Uppercase
    KUCUK = 16,     // Lowercase
};
}  // namespace nitelik

namespace detay {
// Text in this program is mostly Latin script: the properties of the first
// code points are read from ICU once and kept, the rest asked each time.
inline constexpr char32_t NITELIK_TABLOSU_BOYU = 0x2100;
using NitelikTablosu = std::array<std::uint8_t, NITELIK_TABLOSU_BOYU>;
NitelikTablosu nitelik_tablosu_kur();
std::uint8_t icu_nitelikleri(char32_t c);
inline const NitelikTablosu& nitelik_tablosu() {
    static const NitelikTablosu t = nitelik_tablosu_kur();
    return t;
}

// ASCII needs no table lookup through a guard; ICU agrees with these.
inline constexpr std::array<std::uint8_t, 128> ASCII_NITELIKLERI = [] {
    std::array<std::uint8_t, 128> t{};
    for (int b = 0; b < 128; ++b) {
        if (b >= 'a' && b <= 'z') t[b] = nitelik::ALFABETIK | nitelik::KUCUK;
        else if (b >= 'A' && b <= 'Z') t[b] = nitelik::ALFABETIK | nitelik::BUYUK;
        else if (b >= '0' && b <= '9') t[b] = nitelik::SAYISAL;
        else if (b == ' ' || (b >= '\t' && b <= '\r')) t[b] = nitelik::BOSLUK;
    }
    return t;
}();
}  // namespace detay

// These sit on every hot loop over text, so they are answered inline.
inline std::uint8_t karakter_nitelikleri(char32_t c) {
    if (c < 0x80) return detay::ASCII_NITELIKLERI[c];
    if (c < detay::NITELIK_TABLOSU_BOYU) return detay::nitelik_tablosu()[c];
    return detay::icu_nitelikleri(c);
}

inline bool bosluk_mu(char32_t c) {  // White_Space
    if (c < 0x80) return c == U' ' || (c >= 0x09 && c <= 0x0D);
    return karakter_nitelikleri(c) & nitelik::BOSLUK;
}
inline bool buyuk_harf_mi(char32_t c) {  // Uppercase
    if (c < 0x80) return c >= U'A' && c <= U'Z';
    return karakter_nitelikleri(c) & nitelik::BUYUK;
}
inline bool kucuk_harf_mi(char32_t c) {  // Lowercase
    if (c < 0x80) return c >= U'a' && c <= U'z';
    return karakter_nitelikleri(c) & nitelik::KUCUK;
}
inline bool alfabetik_mi(char32_t c) {  // Alphabetic
    return karakter_nitelikleri(c) & nitelik::ALFABETIK;
}
inline bool sayisal_mi(char32_t c) {  // general category Nd, Nl or No
    return karakter_nitelikleri(c) & nitelik::SAYISAL;
}
inline bool alfasayisal_mi(char32_t c) {  // alphabetic or numeric
    return karakter_nitelikleri(c) & (nitelik::ALFABETIK | nitelik::SAYISAL);
}

// The simple (one character) lower-case mapping; the character itself when it has none.
char32_t basit_kucuk(char32_t c);

// The standard Unicode lower case with the root locale: I gives i, and İ gives
// i followed by U+0307. Not the Turkish lower case (`turkce_kucuk`).
std::string standart_kucuk(std::string_view s);

// ASCII tests where the format is ASCII by definition (numbers in files, hosts).
constexpr bool ascii_rakam_mi(char32_t c) { return c >= U'0' && c <= U'9'; }
constexpr bool ascii_harf_mi(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

}  // namespace norvika
