#pragma once
// Character properties and case mappings from ICU's Unicode data. Nothing here
// depends on the process locale.

#include <string>
#include <string_view>

namespace norvika {

namespace detay {
bool bosluk_mu(char32_t c);
bool buyuk_harf_mi(char32_t c);
bool kucuk_harf_mi(char32_t c);
}  // namespace detay

// ASCII is answered inline: these sit on every hot loop over text.
inline bool bosluk_mu(char32_t c) {  // White_Space
    if (c < 0x80) return c == U' ' || (c >= 0x09 && c <= 0x0D);
    return detay::bosluk_mu(c);
}
inline bool buyuk_harf_mi(char32_t c) {  // Uppercase
    if (c < 0x80) return c >= U'A' && c <= U'Z';
    return detay::buyuk_harf_mi(c);
}
inline bool kucuk_harf_mi(char32_t c) {  // Lowercase
    if (c < 0x80) return c >= U'a' && c <= U'z';
    return detay::kucuk_harf_mi(c);
}
bool alfabetik_mi(char32_t c);       // Alphabetic
bool sayisal_mi(char32_t c);         // general category Nd, Nl or No
bool alfasayisal_mi(char32_t c);     // alphabetic or numeric

// The simple (one character) lower-case mapping; the character itself when it has none.
char32_t basit_kucuk(char32_t c);

// The standard Unicode lower case with the root locale: I gives i, and İ gives
// i followed by U+0307. Not the Turkish lower case (`turkce_kucuk`).
std::string standart_kucuk(std::string_view s);

// ASCII tests where the format is ASCII by definition (numbers in files, hosts).
constexpr bool ascii_rakam_mi(char32_t c) { return c >= U'0' && c <= U'9'; }
constexpr bool ascii_harf_mi(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

}  // namespace norvika
