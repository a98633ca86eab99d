#pragma once
// Character properties and case mappings from ICU's Unicode data. Nothing here
// depends on the process locale.

#include <string>
#include <string_view>

namespace norvika {

bool bosluk_mu(char32_t c);          // White_Space
bool alfabetik_mi(char32_t c);       // Alphabetic
bool sayisal_mi(char32_t c);         // general category Nd, Nl or No
bool alfasayisal_mi(char32_t c);     // alphabetic or numeric
bool buyuk_harf_mi(char32_t c);      // Uppercase
bool kucuk_harf_mi(char32_t c);      // Lowercase

// The simple (one character) lower-case mapping; the character itself when it has none.
char32_t basit_kucuk(char32_t c);

// The standard Unicode lower case with the root locale: I gives i, and İ gives
// i followed by U+0307. Not the Turkish lower case (`turkce_kucuk`).
std::string standart_kucuk(std::string_view s);

// ASCII tests where the format is ASCII by definition (numbers in files, hosts).
constexpr bool ascii_rakam_mi(char32_t c) { return c >= U'0' && c <= U'9'; }
constexpr bool ascii_harf_mi(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

}  // namespace norvika
