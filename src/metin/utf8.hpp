#pragma once
// UTF-8 by Unicode scalar values: every length and position of text in the
// program counts characters, never bytes, unless bytes are meant.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace norvika::utf8 {

inline constexpr char32_t YEDEK = 0xFFFD;

// Decodes the character at `i` and advances `i` past it. An invalid or
// truncated sequence gives U+FFFD and advances by one byte.
// ASCII and two-byte characters (Turkish letters among them) without a call.
char32_t sonraki_cok_baytli(std::string_view s, std::size_t& i);
inline char32_t sonraki(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
        ++i;
        return b;
    }
    if (b >= 0xC2 && b <= 0xDF && i + 1 < s.size()) {
        const auto d = static_cast<unsigned char>(s[i + 1]);
        if ((d & 0xC0) == 0x80) {
            i += 2;
            return (static_cast<char32_t>(b & 0x1F) << 6) | (d & 0x3F);
        }
    }
    return sonraki_cok_baytli(s, i);
}

// The character that ends just before byte `son` (0 < son <= size), and in
// `bas` the byte where it starts. Bytes that are not a whole character there
// read as the last byte alone, U+FFFD, as they would reading forwards.
inline char32_t onceki(std::string_view s, std::size_t son, std::size_t* bas = nullptr) {
    const auto b = static_cast<unsigned char>(s[son - 1]);
    if (b < 0x80) {
        if (bas) *bas = son - 1;
        return b;
    }
    std::size_t i = son;
    while (i > 0 && son - i < 4) {
        --i;
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) break;
    }
    std::size_t k = i;
    const char32_t c = sonraki(s, k);
    if (k != son) {
        if (bas) *bas = son - 1;
        return YEDEK;
    }
    if (bas) *bas = i;
    return c;
}

bool gecerli(std::string_view s);

// Of eight bytes read as a little-endian word, how many from the first are
// surely valid UTF-8 on their own: ASCII, and two-byte characters whose
// both bytes lie in the word. Every test is exact within its byte.
inline std::size_t gecerli_onek8(std::uint64_t x) {
    constexpr std::uint64_t Y = 0x8080808080808080ull;
    constexpr std::uint64_t B = 0x0101010101010101ull;
    if ((x & Y) == 0) return 8;
    const std::uint64_t devam = x & ~(x << 1) & Y;                        // 0x80-0xBF
    const std::uint64_t ust = x & (x << 1) & ~(x << 2) & Y;               // 0xC0-0xDF
    const std::uint64_t c2den = (((x & 0x1F * B) + 0x1E * B) << 2) & Y;  // low five bits at least 2
    const std::uint64_t cift = ust & c2den & (devam >> 8);                // lead of a whole pair
    const std::uint64_t iyi = (~x & Y) | cift | (cift << 8);
    if (iyi == Y) return 8;
    return static_cast<std::size_t>(std::countr_zero(~iyi & Y) >> 3);
}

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
