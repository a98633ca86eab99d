/*
 * Implements the Turkish lower-casing, search fold, white-space collapse, trimming, matching and
 * byte decoding declared in metin.hpp. Lower-casing and folding run through one pass that can
 * collapse blanks on the way, while plain collapsing has its own path that copies unchanged
 * stretches in bulk. Matching folds both texts first and reports character positions, not bytes.
 * Downloaded bytes are turned into UTF-8 by trying encodings in a fixed order. The functions share
 * no changing state; the one kept table is the lower-case table the header builds on first use.
 */
#include "metin.hpp"

#include <unicode/ucnv.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#include "sayi.hpp"

namespace norvika {

char32_t detay::turkce_kucuk_hesapla(char32_t c) {
    switch (c) {
        case U'I': return U'ı';
        case U'İ': return U'i';
        case U'Ç': return U'ç';
        case U'Ö': return U'ö';
        case U'Ü': return U'ü';
        case U'Ğ': return U'ğ';
        case U'Ş': return U'ş';
        default: break;
    }
    if (c < 0x80) return (c >= U'A' && c <= U'Z') ? c + 32 : c;
    return basit_kucuk(c);
}

detay::KucukTablosu detay::kucuk_tablosu_kur() {
    KucukTablosu t{};
    // Has to call the computing function: turkce_kucuk(char32_t) reads this very table from 0x80
    // on, and would re-enter its initialisation while it is still being built.
    for (char32_t c = 0; c < KUCUK_TABLOSU_BOYU; ++c) t[c] = turkce_kucuk_hesapla(c);
    return t;
}

namespace {

// Expects a lower-case character; a capital such as Ç passes through unchanged, so callers
// lower-case first.
char32_t katla_karakter(char32_t c) {
    switch (c) {
        case U'â': return U'a';
        case U'ç': return U'c';
        case U'î': return U'i';
        case U'ı': return U'i';
        case U'ö': return U'o';
        case U'û': return U'u';
        case U'ü': return U'u';
        case U'ğ': return U'g';
        case U'ş': return U's';
        default: return c;
    }
}

enum class Donusum { TurkceKucuk, Katla };

// One pass for the lower-casings, the fold and the blank collapse, alone or
// together: titles go through two of them on every score and every search.
// Lower-casing never turns a blank into a letter or a letter into a blank,
// so doing both in one pass gives what doing them one after the other gives.
std::string donustur(std::string_view s, Donusum d, bool sadele) {
    std::string r;
    r.reserve(s.size() + s.size() / 8);
    bool bosluk_bekliyor = false;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            ++i;
            if (sadele && (b == ' ' || (b >= 0x09 && b <= 0x0D))) {
                // A blank is only noted here and written before the next visible character.
                // Leading blanks are therefore dropped as r is still empty, and trailing ones are
                // never written.
                bosluk_bekliyor = !r.empty();
                continue;
            }
            if (bosluk_bekliyor) {
                r.push_back(' ');
                bosluk_bekliyor = false;
            }
            if (b < 'A' || b > 'Z')
                r.push_back(static_cast<char>(b));
            else if (b == 'I')
                r.append(d == Donusum::TurkceKucuk ? "ı" : "i");
            else
                r.push_back(static_cast<char>(b + 32));
            continue;
        }
        char32_t c = utf8::sonraki(s, i);
        if (sadele && bosluk_mu(c)) {
            bosluk_bekliyor = !r.empty();
            continue;
        }
        if (bosluk_bekliyor) {
            r.push_back(' ');
            bosluk_bekliyor = false;
        }
        // Lower case comes first because the fold knows only small letters: Ğ becomes ğ, then g.
        c = turkce_kucuk(c);
        if (d == Donusum::Katla) c = katla_karakter(c);
        utf8::ekle(r, c);
    }
    return r;
}

bool ascii_bosluk(unsigned char b) { return b == ' ' || (b >= '\t' && b <= '\r'); }

// Two-byte characters led by C3-DF (Turkish letters among them) are never
// white space: the two-byte blanks, U+0085 and U+00A0, are led by C2.
bool iki_bayt_harfi(std::string_view s, std::size_t k) {
    const auto b = static_cast<unsigned char>(s[k]);
    return b >= 0xC3 && b <= 0xDF && k + 1 < s.size() && (static_cast<unsigned char>(s[k + 1]) & 0xC0) == 0x80;
}

// From `k`, eight bytes at a time, past what a stretch copies as it is:
// printable ASCII, two-byte characters led by C3-DF, and single blanks
// before either. Every test is exact within its byte (no carry or borrow
// crosses into the next), and a byte whose follower lies in the next eight
// stops the scan, so the first byte outside the stretch is never passed.
std::size_t duz_parca_sonu(std::string_view s, std::size_t k) {
    constexpr std::uint64_t Y = 0x8080808080808080ull;  // the high bit of every byte
    constexpr std::uint64_t D = 0x7F7F7F7F7F7F7F7Full;
    constexpr std::uint64_t B = 0x0101010101010101ull;
    // The shifts below take the next text byte to be the next higher byte of the word, which holds
    // only on little-endian machines. Elsewhere k comes back unchanged and duz_parca advances
    // character by character.
    if constexpr (std::endian::native == std::endian::little) {
        while (k + 8 <= s.size()) {
            std::uint64_t x;
            std::memcpy(&x, s.data() + k, 8);
            // Adding 0x5F sets the high bit from 0x21 up: 0x21 gives 0x80, while a blank gives
            // 0x7F. The mask ~x drops bytes that were 0x80 or more to begin with.
            const std::uint64_t yazilir = ((x & D) + 0x5F * B) & ~x & Y;  // 0x21-0x7F
            const std::uint64_t y = x ^ (0x20 * B);
            // After the XOR a blank is the zero byte, the only value for which neither y nor the
            // sum has its high bit set.
            const std::uint64_t bosluk = ~(((y & D) + D) | y) & Y;         // 0x20
            const std::uint64_t devam = x & ~(x << 1) & Y;                 // 0x80-0xBF
            const std::uint64_t ust = x & (x << 1) & ~(x << 2) & Y;        // 0xC0-0xDF
            // Tells C3 from C2: 3 + 0x1D = 0x20 reaches bit 5, which the shift moves to the high
            // bit, while 2 + 0x1D = 0x1F does not.
            const std::uint64_t c3den = (((x & 0x1F * B) + 0x1D * B) << 2) & Y;  // low five bits at least 3
            // Shifting right by 8 lays the mark of the following byte over its lead. A lead in the
            // eighth byte sees zero there and is left to the caller.
            const std::uint64_t cift = ust & c3den & (devam >> 8);         // lead byte of a whole pair
            const std::uint64_t bas = yazilir | cift;
            // Accepts characters that start a piece, the second byte of a pair, and a blank
            // directly followed by such a start. In "ab  cd" the first of the two blanks fails, so
            // the scan stops at offset 2.
            const std::uint64_t iyi = bas | (cift << 8) | (bosluk & (bas >> 8));
            // The lowest missing mark sits at bit 8n + 7, and dividing by 8 gives n, the offset of
            // the first byte not accepted.
            if (iyi != Y) return k + static_cast<std::size_t>(std::countr_zero(~iyi & Y) >> 3);
            k += 8;
        }
    }
    return k;
}

}  // namespace

std::string turkce_kucuk(std::string_view s) { return donustur(s, Donusum::TurkceKucuk, false); }
std::string katla(std::string_view s) { return donustur(s, Donusum::Katla, false); }
std::string turkce_kucuk_sadele(std::string_view s) { return donustur(s, Donusum::TurkceKucuk, true); }
std::string katla_sadele(std::string_view s) { return donustur(s, Donusum::Katla, true); }

namespace {

// From `k`, past a stretch that collapsing leaves as it is: characters
// that are surely not white space, and single blanks between two of them.
std::size_t duz_parca(std::string_view s, std::size_t k) {
    const std::size_t n = s.size();
    // Three- and four-byte characters do not count as content here, even when they are letters; a
    // stretch ends before them and the caller decodes them.
    auto icerik = [&](std::size_t j) {
        const auto b = static_cast<unsigned char>(s[j]);
        return (b > 0x20 && b < 0x80) || iki_bayt_harfi(s, j);
    };
    for (;;) {
        // Alternates the fast scan with one careful step, which settles what the scan cannot
        // judge, such as a pair split across two words or the last few bytes. The caller must
        // start at a character that is not white space, or a leading blank could be taken for a
        // single inner one.
        k = duz_parca_sonu(s, k);
        if (k >= n) return k;
        const auto c = static_cast<unsigned char>(s[k]);
        if (c > 0x20 && c < 0x80) {
            k += 1;
        } else if (c == ' ' && k + 1 < n && icerik(k + 1)) {
            // Only the blank is passed; the next round takes the content after it. A blank at the
            // end, or before another blank, falls to the return below and is decided by the
            // caller.
            k += 1;
        } else if (c < 0x80 && !ascii_bosluk(c)) {
            k += 1;  // a control character
        } else if (iki_bayt_harfi(s, k)) {
            k += 2;
        } else {
            return k;
        }
    }
}

// Collapses `s` onto `r`; white space is pending only once `r` holds more
// than its first `bas` bytes.
void sadele_ekle(std::string& r, std::string_view s, std::size_t bas) {
    // Remembers white space that has been seen but not written. A run sets it again and again yet
    // yields one blank, and white space at the end of s leaves nothing behind.
    bool bekleyen = false;
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80 && ascii_bosluk(b)) {
            bekleyen = r.size() > bas;
            ++i;
            continue;
        }
        // Only characters that may be white space or damaged are decoded one by one. That covers
        // those led by C2, where U+0085 and U+00A0 lie, and all longer ones.
        if (b >= 0x80 && !iki_bayt_harfi(s, i)) {
            const std::size_t k = i;
            const char32_t c = utf8::sonraki(s, i);
            if (bosluk_mu(c)) {
                bekleyen = r.size() > bas;
                continue;
            }
            if (bekleyen) r.push_back(' ');
            bekleyen = false;
            // A replacement character read from a single byte stands for damage and is written out
            // as U+FFFD. A genuine U+FFFD takes three bytes and is copied like any other
            // character.
            if (c == utf8::YEDEK && i == k + 1)
                utf8::ekle(r, c);
            else
                r.append(s.data() + k, i - k);
            continue;
        }
        // A stretch copied as it is.
        if (bekleyen) r.push_back(' ');
        bekleyen = false;
        // Always advances: the byte at i is known to be a non-blank ASCII character or a whole
        // two-byte letter, so the loop cannot stall.
        const std::size_t k = duz_parca(s, i);
        r.append(s.data() + i, k - i);
        i = k;
    }
}

}  // namespace

// Counts only what s adds, so leading white space in s is dropped even when r already holds text:
// "ab" with " c" gives "abc".
bool bosluk_sadele_ekle(std::string& r, std::string_view s) {
    const std::size_t bas = r.size();
    sadele_ekle(r, s, bas);
    return r.size() > bas;
}

// Passing 0 lets text already in r count as content, so "ab" with " c" gives "ab c". With an empty
// r this equals bosluk_sadele_ekle.
void bosluk_sadele_surdur(std::string& r, std::string_view s) { sadele_ekle(r, s, 0); }

void bosluk_sadele_yerinde(std::string& s) {
    // The longest beginning that collapsing leaves as it is and that ends
    // in a character other than white space; from there on, collapsed.
    const std::size_t n = s.size();
    std::size_t i = 0;
    // True while the last character passed was content, the only place where a single blank may
    // stand. It starts false so that a leading blank ends the unchanged part at once.
    bool icerikten_sonra = false;
    const auto icerik_mi = [&](std::size_t j) {
        const char32_t c = utf8::sonraki(s, j);
        return !bosluk_mu(c) && c != utf8::YEDEK;
    };
    while (i < n) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b < 0x80 && !ascii_bosluk(b)) || iki_bayt_harfi(s, i)) {
            i = duz_parca(s, i);
            icerikten_sonra = true;
            continue;
        }
        if (b == ' ') {
            // The blank stays in the unchanged part only if a sound, visible character follows.
            // Otherwise i remains on the blank, and the rebuild below decides whether it is
            // written.
            if (!icerikten_sonra || i + 1 >= n || !icerik_mi(i + 1)) break;
            ++i;
            icerikten_sonra = false;
            continue;
        }
        // Tabs and line breaks end the unchanged part even when single, because they have to
        // become a blank.
        if (b < 0x80) break;
        std::size_t j = i;
        const char32_t c = utf8::sonraki(s, j);
        if (bosluk_mu(c) || c == utf8::YEDEK) break;  // a damaged byte becomes U+FFFD
        i = j;
        icerikten_sonra = true;
    }
    // The whole text was already collapsed, an empty one included, so nothing is allocated.
    if (i == n) return;
    std::string r(s.data(), i);
    r.reserve(n);
    // The rest is read from s while r is a separate buffer, so s may be replaced only after this
    // call.
    bosluk_sadele_surdur(r, std::string_view(s).substr(i));
    s = std::move(r);
}

std::string bosluk_sadele(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    bosluk_sadele_ekle(r, s);
    return r;
}

// The pieces are views into s, so its storage must outlive the result. Text of nothing but white
// space gives no pieces.
std::vector<std::string_view> bosluklarla_bol(std::string_view s) {
    std::vector<std::string_view> r;
    std::size_t i = 0;
    // Start of the current word, or npos between words; a run of blanks therefore produces no
    // empty pieces.
    std::size_t bas = std::string_view::npos;
    while (i < s.size()) {
        const std::size_t k = i;
        const char32_t c = utf8::sonraki(s, i);
        if (bosluk_mu(c)) {
            if (bas != std::string_view::npos) r.push_back(s.substr(bas, k - bas));
            bas = std::string_view::npos;
        } else if (bas == std::string_view::npos) {
            bas = k;
        }
    }
    if (bas != std::string_view::npos) r.push_back(s.substr(bas));
    return r;
}

std::string_view kirp(std::string_view s) {
    // Only the ends are read: a whole feed body is trimmed in constant time.
    std::size_t bas = 0;
    while (bas < s.size()) {
        std::size_t i = bas;
        if (!bosluk_mu(utf8::sonraki(s, i))) break;
        bas = i;
    }
    // All white space: an empty view, and the backward loop never runs.
    if (bas == s.size()) return s.substr(0, 0);
    std::size_t son = s.size();
    while (son > bas) {
        // A damaged sequence reads as U+FFFD, which is not white space.
        std::size_t k;
        if (!bosluk_mu(utf8::onceki(s, son, &k))) break;
        son = k;
    }
    return s.substr(bas, son - bas);
}

// Marks and blanks may alternate in any number before the text: "- –  Vergi  oranı" becomes "Vergi
// oranı". The same marks further in are kept.
std::string bas_temizle(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t k = i;
        const char32_t c = utf8::sonraki(s, k);
        if (bosluk_mu(c) || c == U'-' || c == U'–' || c == U'—' || c == U'−' || c == U'▪') {
            i = k;
            continue;
        }
        break;
    }
    return bosluk_sadele(s.substr(i));
}

namespace {

struct Varlik {
    std::string_view ad;
    char32_t karakter;
};

// Names are compared with their case, which is how ccedil and Ccedil give different letters. A
// name not listed here leaves the reference as it was written.
constexpr std::array<Varlik, 31> VARLIKLAR{{
    {"amp", U'&'}, {"lt", U'<'}, {"gt", U'>'}, {"quot", U'"'}, {"apos", U'\''},
    {"nbsp", 0x00A0}, {"shy", 0x00AD}, {"hellip", 0x2026}, {"ndash", 0x2013}, {"mdash", 0x2014},
    {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"ldquo", 0x201C}, {"rdquo", 0x201D}, {"laquo", 0x00AB},
    {"raquo", 0x00BB}, {"middot", 0x00B7}, {"bull", 0x2022}, {"times", 0x00D7}, {"deg", 0x00B0},
    {"euro", 0x20AC}, {"copy", 0x00A9}, {"reg", 0x00AE}, {"trade", 0x2122}, {"ccedil", U'ç'},
    {"Ccedil", U'Ç'}, {"ouml", U'ö'}, {"Ouml", U'Ö'}, {"uuml", U'ü'}, {"Uuml", U'Ü'},
    {"szlig", 0x00DF},
}};

// An empty result tells html_varlik_coz to leave the reference in the text untouched.
std::optional<char32_t> sayisal_varlik(std::string_view ad) {
    // ad begins after '#'
    bool onaltilik = false;
    if (!ad.empty() && (ad.front() == 'x' || ad.front() == 'X')) {
        onaltilik = true;
        ad.remove_prefix(1);
    }
    std::optional<std::uint32_t> d;
    if (onaltilik) {
        if (!ad.empty() && ad.front() == '+') ad.remove_prefix(1);
        if (ad.empty()) return std::nullopt;
        std::uint64_t v = 0;
        for (char c : ad) {
            int r;
            if (c >= '0' && c <= '9') r = c - '0';
            else if (c >= 'a' && c <= 'f') r = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') r = c - 'A' + 10;
            else return std::nullopt;
            v = v * 16 + static_cast<std::uint64_t>(r);
            // Tested after each digit, so v is below 2^32 before every multiplication and cannot
            // overflow its 64 bits however long the number is.
            if (v > 0xFFFFFFFFull) return std::nullopt;
        }
        d = static_cast<std::uint32_t>(v);
    } else {
        d = sayi_oku<std::uint32_t>(ad);
    }
    if (!d) return std::nullopt;
    const char32_t c = *d;
    // Neither surrogates nor values past the last code point are characters that UTF-8 can carry.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    // Of the control characters only 0x09 to 0x0D and 0x85 are accepted; these are the ones that
    // count as white space.
    if (c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0B && c != 0x0C && c != 0x0D) return std::nullopt;
    if (c >= 0x7F && c <= 0x9F && c != 0x85) return std::nullopt;
    return c;
}

}  // namespace

// Decoded output is not scanned again, so "&amp;lt;" becomes "&lt;" and not "<".
std::string html_varlik_coz(std::string_view s) {
    if (s.find('&') == std::string_view::npos) return std::string(s);
    std::string r;
    r.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] != '&') {
            const std::size_t k = s.find('&', i);
            const std::size_t son = k == std::string_view::npos ? s.size() : k;
            r.append(s.substr(i, son - i));
            i = son;
            continue;
        }
        // Look for ';' among the ten characters after '&'.
        std::size_t j = i + 1;
        std::size_t noktali = std::string_view::npos;
        // The ';' itself is among the ten, so a name has at most nine characters. The limit also
        // keeps a stray '&' from searching the rest of a long text.
        for (int n = 0; n < 10 && j < s.size(); ++n) {
            if (s[j] == ';') {
                noktali = j;
                break;
            }
            utf8::sonraki(s, j);
        }
        if (noktali != std::string_view::npos) {
            const std::string_view ad = s.substr(i + 1, noktali - i - 1);
            std::optional<char32_t> c;
            if (!ad.empty() && ad.front() == '#') {
                c = sayisal_varlik(ad.substr(1));
            } else {
                for (const auto& v : VARLIKLAR)
                    if (v.ad == ad) {
                        c = v.karakter;
                        break;
                    }
            }
            if (c) {
                utf8::ekle(r, *c);
                i = noktali + 1;
                continue;
            }
        }
        // Only the '&' is consumed, so a reference inside the failed stretch still gets its turn:
        // in "&x&lt;" the name "x&lt" is unknown, yet the result is "&x<".
        r.push_back('&');
        ++i;
    }
    return r;
}

std::vector<std::pair<std::size_t, std::size_t>> eslesme_araliklari(std::string_view metin, std::string_view aranan) {
    std::vector<std::pair<std::size_t, std::size_t>> r;
    const std::u32string f = utf8::coz(katla(aranan));
    if (f.empty()) return r;
    const std::u32string t = utf8::coz(katla(metin));
    // Positions found in the folded text are valid for metin only if folding kept one character
    // per character; if the lengths differ, no match is reported.
    if (t.size() != utf8::uzunluk(metin)) return r;
    std::size_t p = 0;
    while (p + f.size() <= t.size()) {
        if (t.compare(p, f.size(), f) == 0) {
            r.emplace_back(p, p + f.size());
            // Continues after the match, so ranges never overlap: "aa" in "aaa" gives only [0, 2).
            p += f.size();
        } else {
            ++p;
        }
    }
    return r;
}

std::vector<std::pair<std::size_t, std::size_t>> sozcuk_eslesme_araliklari(std::string_view metin,
                                                                           std::string_view aranan) {
    std::vector<std::pair<std::size_t, std::size_t>> hepsi;
    for (const std::string_view s : bosluklarla_bol(aranan)) {
        const auto a = eslesme_araliklari(metin, s);
        hepsi.insert(hepsi.end(), a.begin(), a.end());
    }
    // Sorted by start, each range needs comparing only with the last merged one.
    std::ranges::sort(hepsi);
    std::vector<std::pair<std::size_t, std::size_t>> r;
    for (const auto& a : hepsi) {
        // Strictly less, so ranges that merely touch stay apart. In "abc" the words "ab bc" give
        // [0, 2) and [1, 3), merged to [0, 3), while "a b" gives [0, 1) and [1, 2).
        if (!r.empty() && a.first < r.back().second)
            r.back().second = std::max(r.back().second, a.second);
        else
            r.push_back(a);
    }
    return r;
}

std::string dosya_adina_uygun(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        // Works by character, so a multi-byte letter gives one '_': "Vergi/Ö" becomes "Vergi__".
        // Dots are replaced as well.
        const char32_t c = utf8::sonraki(s, i);
        if (ascii_harf_mi(c) || ascii_rakam_mi(c) || c == U'-')
            r.push_back(static_cast<char>(c));
        else
            r.push_back('_');
    }
    return r;
}

// Whatever stands between the first and last digit is kept: "No: 12/3 s." gives "12/3". Without a
// digit the result is empty.
std::string_view rakamlari_kirp(std::string_view s) {
    const std::size_t bas = s.find_first_of("0123456789");
    if (bas == std::string_view::npos) return s.substr(0, 0);
    const std::size_t son = s.find_last_of("0123456789");
    return s.substr(bas, son - bas + 1);
}

namespace {

// windows-1254 leaves these bytes undefined; ICU maps them to C1 controls,
// while a page that holds them is simply damaged there.
bool cp1254_tanimsiz(unsigned char b) {
    return b == 0x81 || b == 0x8D || b == 0x8E || b == 0x8F || b == 0x90 || b == 0x9D || b == 0x9E;
}

std::string icu_coz(std::string_view baytlar, const char* kod) {
    UErrorCode e = U_ZERO_ERROR;
    // The deleter closes the converter on each way out, including the early returns.
    std::unique_ptr<UConverter, decltype(&ucnv_close)> cv(ucnv_open(kod, &e), &ucnv_close);
    if (U_FAILURE(e)) return utf8::onar(baytlar);
    // One UTF-16 unit per input byte is enough for the encodings passed in here; the two extra
    // leave room for the terminator.
    std::vector<UChar> u16(baytlar.size() + 2);
    e = U_ZERO_ERROR;
    // The default callback substitutes U+FFFD for what cannot be decoded.
    const int32_t n = ucnv_toUChars(cv.get(), u16.data(), static_cast<int32_t>(u16.size()), baytlar.data(),
                                    static_cast<int32_t>(baytlar.size()), &e);
    if (U_FAILURE(e)) return utf8::onar(baytlar);
    std::string r;
    r.reserve(static_cast<std::size_t>(n) * 2);
    for (int32_t i = 0; i < n; ++i) {
        char32_t c = u16[static_cast<std::size_t>(i)];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n) {
            const char32_t d = u16[static_cast<std::size_t>(i) + 1];
            if (d >= 0xDC00 && d <= 0xDFFF) {
                // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                // U+1F600. The extra step of i then skips the second half.
                c = 0x10000 + ((c - 0xD800) << 10) + (d - 0xDC00);
                ++i;
            }
        }
        utf8::ekle(r, c);  // an unpaired surrogate becomes U+FFFD
    }
    return r;
}

std::string cp1254_coz(std::string_view baytlar) {
    std::string r;
    r.reserve(baytlar.size() * 2);
    std::size_t bas = 0;
    // Runs one step past the end so that the last stretch is decoded too; the size test comes
    // first and keeps that step from reading a byte.
    for (std::size_t i = 0; i <= baytlar.size(); ++i) {
        if (i == baytlar.size() || cp1254_tanimsiz(static_cast<unsigned char>(baytlar[i]))) {
            // Undefined bytes never reach ICU. 'a', 0x81, 'b' is decoded as "a", then U+FFFD, then
            // "b"; two such bytes in a row leave an empty stretch, which is skipped.
            if (i > bas) r += icu_coz(baytlar.substr(bas, i - bas), "windows-1254");
            if (i < baytlar.size()) utf8::ekle(r, utf8::YEDEK);
            bas = i + 1;
        }
    }
    return r;
}

}  // namespace

Sonuc<std::string> sayfa_metni_coz(std::string_view b) {
    std::string metin;
    // The order matters: windows-1254 accepts any bytes, so it can only come last. FF and FE never
    // occur in valid UTF-8, so this first test cannot claim text that opens with a UTF-16 mark.
    if (utf8::gecerli(b)) {
        while (b.size() >= 3 && b.substr(0, 3) == "\xEF\xBB\xBF") b.remove_prefix(3);
        metin = std::string(b);
    } else if (b.size() >= 3 && b.substr(0, 3) == "\xEF\xBB\xBF") {
        // The mark declares UTF-8, so damaged bytes are repaired as such instead of being read as
        // windows-1254.
        metin = utf8::onar(b.substr(3));
    } else if (b.size() >= 2 && b.substr(0, 2) == "\xFF\xFE") {
        metin = icu_coz(b.substr(2), "UTF-16LE");
    } else if (b.size() >= 2 && b.substr(0, 2) == "\xFE\xFF") {
        metin = icu_coz(b.substr(2), "UTF-16BE");
    } else {
        metin = cp1254_coz(b);
    }
    // Blank text counts as a failure, and so does input holding only a byte order mark, since the
    // mark is removed above. Otherwise the text is returned untrimmed.
    if (kirp(metin).empty()) return hata(Hata::SayfaMetni{"sayfa baytları boş"});
    return metin;
}

}  // namespace norvika
