/*
 * Checks, repairs, decodes, encodes and measures UTF-8. Reading rests on `sonraki`, which answers
 * short characters inline and passes the rest to the long decoder here. Since it moves at least
 * one byte even on bad input, the loops built on it end, and counting, slicing and repair agree on
 * where characters start. Validation and counting also take eight bytes at a time where the byte
 * order allows.
 */
#include "metin/utf8.hpp"

#include <bit>
#include <cstring>

namespace norvika::utf8 {

char32_t sonraki_cok_baytli(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t n;
    char32_t c;
    char32_t en_az;
    // C0 and C1 could only begin overlong forms and F5 upwards would pass U+10FFFF, so they fall
    // through to the error branch with stray continuation bytes.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 1; c = b0 & 0x1F; en_az = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 2; c = b0 & 0x0F; en_az = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 3; c = b0 & 0x07; en_az = 0x10000;
    } else {
        ++i;
        return YEDEK;
    }
    // The remaining size includes the lead byte. E2 82 at the end of the text leaves 2 bytes while
    // n is 2, so the sequence is cut short.
    if (s.size() - i <= n) {
        ++i;
        return YEDEK;
    }
    for (std::size_t k = 1; k <= n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        // Only the lead is skipped, so the byte that broke the sequence is read again as a
        // possible start: E2 41 gives U+FFFD, then A.
        if ((b & 0xC0) != 0x80) {
            ++i;
            return YEDEK;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // Well-formed bits can still spell a forbidden value: E0 80 80 gives 0, below 0x800; ED A0 80
    // gives the surrogate D800; F4 90 80 80 gives 0x110000.
    if (c < en_az || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return YEDEK;
    }
    i += n + 1;
    return c;
}

bool gecerli(std::string_view s) {
    std::size_t i = 0;
    // Eight bytes at a time through ASCII and whole two-byte characters;
    // whatever else the decoder checks one character at a time.
    if constexpr (std::endian::native == std::endian::little) {
        while (i + 8 <= s.size()) {
            std::uint64_t x;
            std::memcpy(&x, s.data() + i, 8);
            // Fewer than eight means the next byte is unproven, not wrong: it may start a longer
            // character or a pair split across words. The decoder settles it and moves on, even
            // when m is 0.
            const std::size_t m = gecerli_onek8(x);
            i += m;
            if (m == 8) continue;
            const std::size_t once = i;
            const char32_t c = sonraki(s, i);
            // U+FFFD written in the text itself takes three bytes, so only a one-byte advance
            // marks an error.
            if (c == YEDEK && i == once + 1) return false;
        }
    }
    while (i < s.size()) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t once = i;
        const char32_t c = sonraki(s, i);
        if (c == YEDEK && i == once + 1) return false;
    }
    return true;
}

std::string onar(std::string_view s) {
    if (gecerli(s)) return std::string(s);
    std::string r;
    r.reserve(s.size() + 8);
    std::size_t i = 0;
    while (i < s.size()) ekle(r, sonraki(s, i));
    return r;
}

std::u32string coz(std::string_view s) {
    std::u32string r;
    // A character takes at least one byte, so the byte count is enough room.
    r.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) r.push_back(sonraki(s, i));
    return r;
}

// Appends the shortest form. For ı (U+0131), 0x131 >> 6 is 4, giving C4, and the low six bits 0x31
// give B1.
void ekle(std::string& h, char32_t c) {
    if (c < 0x80) {
        h.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        h.push_back(static_cast<char>(0xC0 | (c >> 6)));
        h.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // A surrogate has no UTF-8 form; its replacement also takes three bytes, so this branch
        // still fits.
        if (c >= 0xD800 && c <= 0xDFFF) c = YEDEK;
        h.push_back(static_cast<char>(0xE0 | (c >> 12)));
        h.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        h.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c <= 0x10FFFF) {
        h.push_back(static_cast<char>(0xF0 | (c >> 18)));
        h.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        h.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        h.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        ekle(h, YEDEK);
    }
}

std::string kodla(std::u32string_view s) {
    std::string r;
    r.reserve(s.size());
    for (char32_t c : s) ekle(r, c);
    return r;
}

std::string kodla(char32_t c) {
    std::string r;
    ekle(r, c);
    return r;
}

std::size_t uzunluk(std::string_view s) {
    std::size_t n = 0;
    std::size_t i = 0;
    // Eight bytes at a time through ASCII and whole two-byte characters;
    // every test is exact within its byte, and a lead byte whose follower
    // lies in the next eight is left to the decoder.
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t Y = 0x8080808080808080ull;
        constexpr std::uint64_t B = 0x0101010101010101ull;
        while (i + 8 <= s.size()) {
            std::uint64_t x;
            std::memcpy(&x, s.data() + i, 8);
            if ((x & Y) == 0) {
                n += 8;
                i += 8;
                continue;
            }
            const std::uint64_t devam = x & ~(x << 1) & Y;                        // 0x80-0xBF
            const std::uint64_t ust = x & (x << 1) & ~(x << 2) & Y;               // 0xC0-0xDF
            // Adding 0x1E carries into bit 5 from 2 upwards, and the shift moves that to bit 7: C2
            // gives 2 + 30 = 32, C1 gives 31. The largest sum is 61, so nothing spills into the
            // next byte.
            const std::uint64_t c2den = (((x & 0x1F * B) + 0x1E * B) << 2) & Y;  // low five bits at least 2
            // In a little-endian word the following byte sits eight bits higher, so the shift lays
            // its flag over the lead.
            const std::uint64_t cift = ust & c2den & (devam >> 8);                // lead of a whole pair
            const std::uint64_t iyi = (~x & Y) | cift | (cift << 8);
            // Bytes up to the first that is neither, less one for each pair among them.
            const std::size_t m = iyi == Y ? 8 : static_cast<std::size_t>(std::countr_zero(~iyi & Y) >> 3);
            // A shift by 64 would be undefined, hence the separate case for m = 8.
            const std::uint64_t ciftler = m == 8 ? cift : cift & ((std::uint64_t{1} << (8 * m)) - 1);
            // The multiplication sums the pair flags into the top byte. For "çağdaş" the first
            // word stops before the split ş: m = 7 with 2 pairs adds 5, and the decoder adds the
            // sixth.
            n += m - static_cast<std::size_t>((((ciftler >> 7) * B) >> 56) & 0xFF);
            i += m;
            if (m < 8) {
                sonraki(s, i);
                ++n;
            }
        }
    }
    while (i < s.size()) {
        sonraki(s, i);
        ++n;
    }
    return n;
}

std::size_t bayt_konumu(std::string_view s, std::size_t karakter) {
    std::size_t i = 0;
    while (karakter > 0 && i < s.size()) {
        sonraki(s, i);
        --karakter;
    }
    return i;
}

std::string_view dilim(std::string_view s, std::size_t bas, std::size_t adet) {
    // A start past the end gives the size of `s`, for which `substr` returns an empty view instead
    // of throwing.
    const std::size_t b = bayt_konumu(s, bas);
    if (adet == std::string_view::npos) return s.substr(b);
    // Counting resumes at `b`, so the prefix is not decoded twice. Characters 1 and 2 of "ışık"
    // start at byte 2 and span 4 bytes, ending at 6.
    const std::size_t e = b + bayt_konumu(s.substr(b), adet);
    return s.substr(b, e - b);
}

std::string_view bas(std::string_view s, std::size_t adet) { return dilim(s, 0, adet); }

}  // namespace norvika::utf8
