#pragma once
// Character classes and decoding for the summariser's inner loops. Every
// answer is the one of the shared helpers (ICU's properties, `turkce_kucuk`,
// `utf8::sonraki`); only the common characters are answered from a table
// and without a call.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "metin.hpp"
#include "metin/unicode.hpp"
#include "metin/utf8.hpp"

namespace norvika::ozet_ic {

enum Bayrak : std::uint8_t {
    BOSLUK = 1,
    HARF = 2,    // Alphabetic
    RAKAM = 4,   // Numeric: Nd, Nl, No
    BUYUK = 8,   // 'A'-'Z', or from U+00C0 up with Uppercase
    KUCUK = 16,  // 'a'-'z', or from U+00AA up with Lowercase
};

// Up to here a character is at most two bytes long, and the table answers.
inline constexpr char32_t TABLO_SONU = 0x800;

struct KarakterTablosu {
    std::array<std::uint8_t, TABLO_SONU> bayrak{};
    std::array<char32_t, TABLO_SONU> kucuk{};  // Turkish lower case
};

inline std::uint8_t bayrak_hesapla(char32_t c) {
    std::uint8_t b = 0;
    if (bosluk_mu(c)) b |= BOSLUK;
    if (alfabetik_mi(c)) b |= HARF;
    if (sayisal_mi(c)) b |= RAKAM;
    if (c < 0x80 ? (c >= U'A' && c <= U'Z') : (c >= 0xC0 && buyuk_harf_mi(c))) b |= BUYUK;
    if (c < 0x80 ? (c >= U'a' && c <= U'z') : (c >= 0xAA && kucuk_harf_mi(c))) b |= KUCUK;
    return b;
}

inline const KarakterTablosu& tablo() {
    static const KarakterTablosu t = [] {
        KarakterTablosu k;
        for (char32_t c = 0; c < TABLO_SONU; ++c) {
            k.bayrak[c] = bayrak_hesapla(c);
            k.kucuk[c] = turkce_kucuk(c);
        }
        return k;
    }();
    return t;
}

inline std::uint8_t bayrak(char32_t c) { return c < TABLO_SONU ? tablo().bayrak[c] : bayrak_hesapla(c); }
inline char32_t tr_kucuk(char32_t c) { return c < TABLO_SONU ? tablo().kucuk[c] : turkce_kucuk(c); }

inline bool bosluk(char32_t c) {
    if (c < 0x80) return c == U' ' || (c >= U'\t' && c <= U'\r');
    return bayrak(c) & BOSLUK;
}
inline bool harf(char32_t c) {
    if (c < 0x80) return ascii_harf_mi(c);
    return bayrak(c) & HARF;
}
inline bool rakam(char32_t c) {
    if (c < 0x80) return ascii_rakam_mi(c);
    return bayrak(c) & RAKAM;
}
inline bool alfasayisal(char32_t c) {
    if (c < 0x80) return ascii_harf_mi(c) || ascii_rakam_mi(c);
    return bayrak(c) & (HARF | RAKAM);
}
inline bool buyuk(char32_t c) {
    if (c < 0x80) return c >= U'A' && c <= U'Z';
    return bayrak(c) & BUYUK;
}
inline bool kucuk(char32_t c) {
    if (c < 0x80) return c >= U'a' && c <= U'z';
    return bayrak(c) & KUCUK;
}

// Decodes the character at `i` and moves past it, as `utf8::sonraki` does;
// ASCII and two-byte characters without a call.
inline char32_t oku(std::string_view s, std::size_t& i) {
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
    return utf8::sonraki(s, i);
}

inline bool ascii_bosluk(unsigned char b) { return b == ' ' || (b >= '\t' && b <= '\r'); }

// The character ending just before byte `son`, and the byte where it starts.
inline char32_t onceki(std::string_view s, std::size_t son, std::size_t* bas = nullptr) {
    if (static_cast<unsigned char>(s[son - 1]) < 0x80) {
        if (bas) *bas = son - 1;
        return static_cast<unsigned char>(s[son - 1]);
    }
    std::size_t i = son;
    while (i > 0 && son - i < 4) {
        --i;
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) break;
    }
    std::size_t k = i;
    const char32_t c = utf8::sonraki(s, k);
    if (k != son) {  // not a whole character: the last byte on its own
        if (bas) *bas = son - 1;
        return utf8::YEDEK;
    }
    if (bas) *bas = i;
    return c;
}

// `kirp`, from both ends inward instead of across the whole text.
inline std::string_view kirp_uclar(std::string_view s) {
    std::size_t bas = 0;
    while (bas < s.size()) {
        std::size_t k = bas;
        if (!bosluk(oku(s, k))) break;
        bas = k;
    }
    std::size_t son = s.size();
    while (son > bas) {
        std::size_t b;
        if (!bosluk(onceki(s, son, &b))) break;
        son = b;
    }
    return s.substr(bas, son - bas);
}

// The first byte at or after `k` that is at most 0x20 or at least 0x80:
// white space, controls and every byte of a non-ASCII character. Eight bytes
// at a time: a borrow only ever runs upward from a byte that is itself a hit,
// so the lowest hit is exact.
inline std::size_t duz_ascii_sonu(std::string_view s, std::size_t k) {
    const std::size_t n = s.size();
    if constexpr (std::endian::native == std::endian::little) {
        while (k + 8 <= n) {
            std::uint64_t x;
            std::memcpy(&x, s.data() + k, 8);
            const std::uint64_t t = ((x - 0x2121212121212121ull) | x) & 0x8080808080808080ull;
            if (t) return k + static_cast<std::size_t>(std::countr_zero(t) >> 3);
            k += 8;
        }
    }
    while (k < n && static_cast<unsigned char>(s[k]) > 0x20 && static_cast<unsigned char>(s[k]) < 0x80) ++k;
    return k;
}

// The first position at or after `k` holding byte `b` (the size when none),
// eight bytes at a time; only a byte that is itself a hit can start a borrow,
// so the lowest hit is exact.
inline std::size_t bayt_bul(std::string_view s, std::size_t k, unsigned char b) {
    const std::size_t n = s.size();
    if constexpr (std::endian::native == std::endian::little) {
        const std::uint64_t desen = 0x0101010101010101ull * b;
        while (k + 8 <= n) {
            std::uint64_t x;
            std::memcpy(&x, s.data() + k, 8);
            x ^= desen;
            const std::uint64_t t = (x - 0x0101010101010101ull) & ~x & 0x8080808080808080ull;
            if (t) return k + static_cast<std::size_t>(std::countr_zero(t) >> 3);
            k += 8;
        }
    }
    while (k < n && static_cast<unsigned char>(s[k]) != b) ++k;
    return k;
}

// Two-byte characters led by C3-DF (Turkish letters among them) are never white space.
inline bool iki_bayt_harfi(std::string_view s, std::size_t k) {
    const auto b = static_cast<unsigned char>(s[k]);
    return b >= 0xC3 && b <= 0xDF && k + 1 < s.size() && (static_cast<unsigned char>(s[k + 1]) & 0xC0) == 0x80;
}

// Appends `s` collapsed exactly as `bosluk_sadele` does; true when anything was appended.
inline bool sadele_ekle(std::string& r, std::string_view s) {
    const std::size_t bas = r.size();
    bool bekleyen = false;
    std::size_t i = 0;
    const std::size_t n = s.size();
    auto icerik = [&](std::size_t k) {
        const auto b = static_cast<unsigned char>(s[k]);
        return (b > 0x20 && b < 0x80) || iki_bayt_harfi(s, k);
    };
    while (i < n) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80 && ascii_bosluk(b)) {
            bekleyen = r.size() > bas;
            ++i;
            continue;
        }
        if (b >= 0x80 && !iki_bayt_harfi(s, i)) {
            const std::size_t k = i;
            const char32_t c = oku(s, i);
            if (bosluk(c)) {
                bekleyen = r.size() > bas;
                continue;
            }
            if (bekleyen) r.push_back(' ');
            bekleyen = false;
            if (c == utf8::YEDEK && i == k + 1)
                utf8::ekle(r, c);
            else
                r.append(s.data() + k, i - k);
            continue;
        }
        // A stretch copied as it is: characters that are surely not white
        // space, and single blanks between two of them.
        if (bekleyen) r.push_back(' ');
        bekleyen = false;
        std::size_t k = i;
        for (;;) {
            k = duz_ascii_sonu(s, k);
            if (k >= n) break;
            const auto c = static_cast<unsigned char>(s[k]);
            if (c == ' ' && k + 1 < n && icerik(k + 1)) {
                k += 1;
            } else if (c < 0x80 && !ascii_bosluk(c)) {
                k += 1;  // a control character
            } else if (iki_bayt_harfi(s, k)) {
                k += 2;
            } else {
                break;
            }
        }
        r.append(s.data() + i, k - i);
        i = k;
    }
    return r.size() > bas;
}

inline std::string sadele(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    sadele_ekle(r, s);
    return r;
}

// Appends the Turkish lower case of `s`, as `turkce_kucuk` writes it.
inline void kucuk_ekle(std::string& r, std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80 && b != 'I') {
            r.push_back(static_cast<char>((b >= 'A' && b <= 'Z') ? b + 32 : b));
            ++i;
            continue;
        }
        utf8::ekle(r, tr_kucuk(oku(s, i)));
    }
}

// Whitespace-separated words, as views into `s`.
template <class F>
void bosluklu_kelimeler(std::string_view s, F&& f) {
    std::size_t i = 0, bas = std::string_view::npos;
    while (i < s.size()) {
        const std::size_t k = i;
        const char32_t c = oku(s, i);
        if (bosluk(c)) {
            if (bas != std::string_view::npos) f(s.substr(bas, k - bas));
            bas = std::string_view::npos;
        } else if (bas == std::string_view::npos) {
            bas = k;
        }
    }
    if (bas != std::string_view::npos) f(s.substr(bas));
}

// Maximal runs of letters and digits, as views into `s`.
template <class F>
void alfasayisal_kosular(std::string_view s, F&& f) {
    std::size_t i = 0, bas = std::string_view::npos;
    while (i < s.size()) {
        const std::size_t k = i;
        const char32_t c = oku(s, i);
        if (alfasayisal(c)) {
            if (bas == std::string_view::npos) bas = k;
        } else if (bas != std::string_view::npos) {
            f(s.substr(bas, k - bas));
            bas = std::string_view::npos;
        }
    }
    if (bas != std::string_view::npos) f(s.substr(bas));
}

// `utf8::uzunluk` with the common characters counted inline.
inline std::size_t karakter_sayisi(std::string_view s) {
    std::size_t n = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        oku(s, i);
        ++n;
    }
    return n;
}

}  // namespace norvika::ozet_ic
