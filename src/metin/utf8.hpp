#pragma once
// UTF-8 by Unicode scalar values: every length and position of text in the
// program counts characters, never bytes, unless bytes are meant.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace norvika::utf8 {

inline constexpr char32_t YEDEK = 0xFFFD;

// Decodes the character at `i` and advances `i` past it. An invalid or
// truncated sequence gives U+FFFD and advances by one byte.
char32_t sonraki_cok_baytli(std::string_view s, std::size_t& i);
inline char32_t sonraki(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
        ++i;
        return b;
    }
    return sonraki_cok_baytli(s, i);
}

bool gecerli(std::string_view s);

// Valid UTF-8 unchanged; otherwise every invalid sequence becomes U+FFFD.
std::string onar(std::string_view s);

std::u32string coz(std::string_view s);
void ekle(std::string& hedef, char32_t c);
std::string kodla(std::u32string_view s);
std::string kodla(char32_t c);

// Number of characters.
std::size_t uzunluk(std::string_view s);

// Byte offset of character `karakter` (the size of `s` when past the end).
std::size_t bayt_konumu(std::string_view s, std::size_t karakter);

// `adet` characters starting at character `bas`, clipped to the text.
std::string_view dilim(std::string_view s, std::size_t bas, std::size_t adet = std::string_view::npos);

// The first `adet` characters.
std::string_view bas(std::string_view s, std::size_t adet);

}  // namespace norvika::utf8
