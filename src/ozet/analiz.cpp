/*
 * Gathers what is measured about a sentence in one pass, all inside the constructor: a Turkish
 * lower-case copy, the place of each word in that copy, counts of characters and letters, and
 * signals such as glued words, runs of capitals and dates. Two small state machines, one for words
 * and one for digit runs, open and close as characters arrive. Runs of lower-case letters and
 * plain spaces take shortcuts that must leave the same state as the general path.
 */
#include "ozet/analiz.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "metin.hpp"
#include "ozet/eleme.hpp"

namespace norvika::ozet_ic {
namespace {

// Brand names written with a capital inside on purpose.
constexpr std::array<std::string_view, 13> MARKALAR{
    "iPad", "iPhone", "OpenAI", "SpaceX", "TikTok", "GitHub", "AmCham",
    "PepsiCo", "YouTube", "LinkedIn", "WhatsApp", "McKinsey", "PlayStation",
};

// Copies the run of ASCII lower-case letters at byte `k` to `yaz` and
// returns where it ends, eight bytes at a time; up to seven bytes past the
// run may be written too, which the caller's buffer holds and overwrites.
std::size_t kucuk_ascii_kopyala(std::string_view s, std::size_t k, char* yaz) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t Y = 0x8080808080808080ull;
        constexpr std::uint64_t D = 0x7F7F7F7F7F7F7F7Full;
        constexpr std::uint64_t B = 0x0101010101010101ull;
        const std::size_t bas = k;
        while (k + 8 <= s.size()) {
            std::uint64_t x;
            std::memcpy(&x, s.data() + k, 8);
            std::memcpy(yaz + (k - bas), &x, 8);
            const std::uint64_t alt = x & D;
            // Each sum sets a byte's top bit at a threshold: 'a' + 0x1F is 0x80, while 'z' + 0x05
            // is 0x7F and the next character reaches 0x80. With seven-bit inputs no sum carries
            // into a neighbour, and ~x drops non-ASCII bytes.
            const std::uint64_t harf = (alt + (0x80 - 'a') * B) & ~(alt + (0x80 - 'z' - 1) * B) & ~x & Y;
            if (harf != Y) return k + static_cast<std::size_t>(std::countr_zero(~harf & Y) >> 3);
            k += 8;
        }
        yaz += k - bas;
    }
    while (k < s.size() && s[k] >= 'a' && s[k] <= 'z') *yaz++ = s[k++];
    return k;
}

}  // namespace

CumleAnalizi::CumleAnalizi(std::string_view s) {
    // A lower-case character is at most three times as long in bytes (an
    // invalid byte becomes U+FFFD), so the buffer is written directly.
    kucuk.resize(3 * s.size() + 8);
    // Word offsets are measured from this pointer, so `kucuk` must not be resized until the loop
    // and the closing calls are done.
    char* const yaz_bas = kucuk.data();
    char* yaz = yaz_bas;

    bool onceki_kucuk = false;
    // Starts true so that a first word with no space before it is counted.
    bool bosluktan_sonra = true;
    int seri = 0;

    bool sayi_kosusu = false;  // in a run of the date signal
    std::size_t s_bas = 0;
    int s_nokta = 0;
    auto kosu_bitir = [&](std::size_t son) {
        // Exactly two dots and at least 8 bytes: "1.1.2024" is just long enough, "1.2.3" is not.
        if (s_nokta == 2 && son - s_bas >= 8) tarih = true;
        sayi_kosusu = false;
    };

    bool kelimede = false;
    std::size_t k_bas = 0, k_harf = 0;
    std::uint32_t k_kucuk_bas = 0;
    bool k_hep_buyuk = true, k_yapisik = false, k_onceki_kucuk = false;
    auto kelime_bitir = [&](std::size_t son) {
        // Offset and length refer to the lower-case copy, since lower-casing can change byte
        // lengths. The word must therefore be closed before the character after it is written.
        kelimeler.emplace_back(k_kucuk_bas, static_cast<std::uint32_t>(yaz - yaz_bas) - k_kucuk_bas);
        if (k_yapisik) {
            const std::string_view w = s.substr(k_bas, son - k_bas);
            // Compares the whole word in its original case. "GitHub" has a capital after three
            // letters and would count as glued without this list.
            if (std::find(MARKALAR.begin(), MARKALAR.end(), w) == MARKALAR.end()) ++yapisik;
        }
        // Three such words in a row set the signal. Digits do not spoil a word, so "AB12" counts,
        // but a number alone or a single letter resets the run.
        if (k_harf >= 2 && k_hep_buyuk) {
            if (++seri >= 3) buyuk_seri = true;
        } else {
            seri = 0;
        }
        kelimede = false;
    };

    kelimeler.reserve(s.size() / 4 + 4);
    std::size_t i = 0;
    while (i < s.size()) {
        // Runs of lower-case letters that are their own lower case inside a
        // word, the bulk of any text, change nothing but the counts.
        if (kelimede && k_onceki_kucuk) {
            std::size_t k = i, ciftler = 0;
            for (;;) {
                k = kucuk_ascii_kopyala(s, k, yaz + (k - i));
                if (k + 1 >= s.size()) break;
                const auto b0 = static_cast<unsigned char>(s[k]);
                const auto b1 = static_cast<unsigned char>(s[k + 1]);
                if (b0 < 0xC2 || b0 > 0xDF || (b1 & 0xC0) != 0x80) break;
                const char32_t c = (static_cast<char32_t>(b0 & 0x1F) << 6) | (b1 & 0x3F);
                // The bits must match exactly, so a character that is numeric as well goes to the
                // general path. Being its own lower case lets its two bytes be copied as they are.
                if (karakter_nitelikleri(c) != (nitelik::ALFABETIK | nitelik::KUCUK) || turkce_kucuk(c) != c) break;
                yaz[k - i] = static_cast<char>(b0);
                yaz[k - i + 1] = static_cast<char>(b1);
                k += 2;
                ++ciftler;
            }
            if (k > i) {
                // A digit run is still open here only after a character both numeric and lower
                // case, such as ⅳ.
                if (sayi_kosusu) kosu_bitir(i);
                // Bytes less one for each pair gives characters: "şık" is 5 bytes with 2 pairs, so
                // 3.
                const std::size_t m = k - i - ciftler;
                yaz += k - i;
                karakter += m;
                harf += m;
                k_harf += m;
                i = k;
                // The general path below reads `s[i]` without a test of its own.
                if (i >= s.size()) break;
            }
        }
        const std::size_t p = i;
        const auto b = static_cast<unsigned char>(s[i]);
        if (b == ' ') {
            if (sayi_kosusu) kosu_bitir(p);
            ++i;
            ++karakter;
            bosluktan_sonra = true;
            if (kelimede) kelime_bitir(p);
            onceki_kucuk = false;
            *yaz++ = ' ';
            continue;
        }
        char32_t c;
        std::uint8_t f;
        if (b < 0x80) {
            c = b;
            ++i;
            f = karakter_nitelikleri(c);
        } else {
            // An invalid byte arrives as U+FFFD, which has none of the properties and so ends a
            // word.
            c = utf8::sonraki(s, i);
            f = karakter_nitelikleri(c);
        }
        ++karakter;
        // A dot keeps the digit run open though it ends the word, which lets a date be seen across
        // its parts.
        if (sayi_kosusu) {
            if (c == U'.')
                ++s_nokta;
            else if (!(f & nitelik::SAYISAL))
                kosu_bitir(p);
        } else if (f & nitelik::SAYISAL) {
            sayi_kosusu = true;
            s_bas = p;
            s_nokta = 0;
        }
        const bool up = f & nitelik::BUYUK;
        const bool low = f & nitelik::KUCUK;
        if (onceki_kucuk && up) ++harf_gecisi;
        if (f & nitelik::BOSLUK) {
            bosluktan_sonra = true;
        } else if (bosluktan_sonra) {
            // Counts by white space, unlike `kelimeler`: "12.05.2024" is one here and three there.
            ++bosluklu_kelime;
            bosluktan_sonra = false;
            // Every publisher's name begins with an ASCII capital.
            if (b >= 'A' && b <= 'Z' && !yapisik_yayinci && yapisik_yayinci_mi(s, p)) yapisik_yayinci = true;
        }
        if (f & (nitelik::ALFABETIK | nitelik::SAYISAL)) {
            if (!kelimede) {
                kelimede = true;
                k_bas = p;
                k_kucuk_bas = static_cast<std::uint32_t>(yaz - yaz_bas);
                k_harf = 0;
                k_hep_buyuk = true;
                k_yapisik = false;
                k_onceki_kucuk = false;
            }
            // Glued: a lower-case letter, then a capital, with three letters up to the join.
            if (k_onceki_kucuk && up && k_harf >= 3) k_yapisik = true;
            if (f & nitelik::ALFABETIK) {
                ++k_harf;
                ++harf;
                if (up)
                    ++buyuk_harf;
                else
                    k_hep_buyuk = false;
            } else if (b >= '0' && b <= '9') {
                ascii_rakam = true;
            }
            k_onceki_kucuk = low;
        } else if (kelimede) {
            kelime_bitir(p);
        }
        onceki_kucuk = low;
        // 'I' is kept out because its Turkish lower case is ı, not i. The other ASCII capitals lie
        // 32 below their small letters.
        if (b < 0x80 && b != 'I') {
            *yaz++ = static_cast<char>((b >= 'A' && b <= 'Z') ? b + 32 : b);
        } else {
            // Encoded in place through the pointer. An invalid byte becomes the three bytes of
            // U+FFFD, the growth the buffer was sized for.
            const char32_t k = turkce_kucuk(c);
            if (k < 0x80) {
                *yaz++ = static_cast<char>(k);
            } else if (k < 0x800) {
                *yaz++ = static_cast<char>(0xC0 | (k >> 6));
                *yaz++ = static_cast<char>(0x80 | (k & 0x3F));
            } else if (k < 0x10000) {
                *yaz++ = static_cast<char>(0xE0 | (k >> 12));
                *yaz++ = static_cast<char>(0x80 | ((k >> 6) & 0x3F));
                *yaz++ = static_cast<char>(0x80 | (k & 0x3F));
            } else {
                *yaz++ = static_cast<char>(0xF0 | (k >> 18));
                *yaz++ = static_cast<char>(0x80 | ((k >> 12) & 0x3F));
                *yaz++ = static_cast<char>(0x80 | ((k >> 6) & 0x3F));
                *yaz++ = static_cast<char>(0x80 | (k & 0x3F));
            }
        }
    }
    // A word or digit run that reaches the end has met no character to close it. Closing the word
    // reads `yaz`, so it comes before the buffer is trimmed.
    if (kelimede) kelime_bitir(s.size());
    if (sayi_kosusu) kosu_bitir(s.size());
    kucuk.resize(static_cast<std::size_t>(yaz - yaz_bas));
}

}  // namespace norvika::ozet_ic
