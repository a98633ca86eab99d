#include "ozet/html.hpp"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "metin.hpp"

namespace norvika {
namespace {

// Elements that leave no trace in the text; every other one ends a line.
constexpr std::array<std::string_view, 25> SATIR_ICI{
    "a", "b", "i", "q", "s", "u", "em", "bdi", "bdo", "dfn", "kbd", "sub", "sup",
    "var", "abbr", "cite", "code", "data", "font", "mark", "samp", "span", "time", "small", "strong",
};

struct Varlik {
    std::string_view ad;
    std::string_view yerine;
};

// Deliberately smaller than `html_varlik_coz`: what the feeds actually use.
constexpr std::array<Varlik, 14> VARLIKLAR{{
    {"lt", "<"}, {"gt", ">"}, {"amp", "&"}, {"#39", "'"}, {"nbsp", " "}, {"quot", "\""}, {"apos", "'"},
    {"mdash", "\u2013"}, {"ndash", "\u2013"}, {"rsquo", "'"}, {"lsquo", "'"}, {"ldquo", "\""},
    {"rdquo", "\""}, {"hellip", "\u2026"},
}};

constexpr std::array<std::string_view, 26> ARTIKLAR{
    "&nbsp;", "nbsp;", "&amp;", "amp;", "&quot;", "quot;", "&#39;", "#39;", "&#x27;",
    "#x27;", "&apos;", "apos;", "&rsquo;", "rsquo;", "&lsquo;", "lsquo;", "&ldquo;", "ldquo;",
    "&rdquo;", "rdquo;", "&hellip;", "hellip;", "&mdash;", "mdash;", "&ndash;", "ndash;",
};

char ascii_kucuk(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// `aranan` is lower-case ASCII; `s` is compared ASCII-lower-cased.
bool kucuk_devam(std::string_view s, std::size_t i, std::string_view aranan) {
    if (s.size() - i < aranan.size()) return false;
    for (std::size_t k = 0; k < aranan.size(); ++k)
        if (ascii_kucuk(s[i + k]) != aranan[k]) return false;
    return true;
}

std::size_t kucuk_bul(std::string_view s, std::size_t i, std::string_view aranan) {
    for (std::size_t p = s.find('<', i); p != std::string_view::npos; p = s.find('<', p + 1))
        if (kucuk_devam(s, p, aranan)) return p;
    return std::string_view::npos;
}

std::string betik_ve_stil_sil(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t p = s.find('<', i);
        if (p == std::string_view::npos) {
            r.append(s.substr(i));
            break;
        }
        r.append(s.substr(i, p - i));
        std::string_view kapanis;
        if (kucuk_devam(s, p, "<script"))
            kapanis = "</script>";
        else if (kucuk_devam(s, p, "<style"))
            kapanis = "</style>";
        if (kapanis.empty()) {
            r.push_back('<');
            i = p + 1;
            continue;
        }
        const std::size_t k = kucuk_bul(s, p, kapanis);
        if (k == std::string_view::npos) return r;
        r.push_back(' ');
        i = k + kapanis.size();
    }
    return r;
}

std::string etiketleri_coz(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t p = s.find('<', i);
        if (p == std::string_view::npos) {
            r.append(s.substr(i));
            break;
        }
        r.append(s.substr(i, p - i));
        const char n = p + 1 < s.size() ? s[p + 1] : '\0';
        if (!(ascii_harf_mi(static_cast<unsigned char>(n)) || n == '!' || n == '/' || n == '?')) {
            r.push_back('<');
            i = p + 1;
            continue;
        }
        const std::size_t son = s.find('>', p + 1);
        if (son == std::string_view::npos) {
            r.push_back('<');
            break;
        }
        std::size_t k = p + 1;
        while (k < son && s[k] == '/') ++k;
        std::string ad;
        while (k < son && (ascii_harf_mi(static_cast<unsigned char>(s[k])) || ascii_rakam_mi(static_cast<unsigned char>(s[k])))) {
            ad.push_back(ascii_kucuk(s[k]));
            ++k;
        }
        bool satir_ici = false;
        for (auto a : SATIR_ICI)
            if (a == ad) {
                satir_ici = true;
                break;
            }
        if (!satir_ici) r.push_back('\n');
        i = son + 1;
    }
    return r;
}

std::string varliklari_coz(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t p = s.find('&', i);
        if (p == std::string_view::npos) {
            r.append(s.substr(i));
            break;
        }
        r.append(s.substr(i, p - i));
        std::size_t j = p + 1;
        std::size_t noktali = std::string_view::npos;
        for (int n = 0; n < 11 && j < s.size(); ++n) {
            if (s[j] == ';') {
                noktali = j;
                break;
            }
            utf8::sonraki(s, j);
        }
        if (noktali != std::string_view::npos && noktali > p + 1) {
            const std::string_view ad = s.substr(p + 1, noktali - p - 1);
            const Varlik* bulunan = nullptr;
            for (const auto& v : VARLIKLAR)
                if (v.ad == ad) {
                    bulunan = &v;
                    break;
                }
            if (bulunan) {
                r.append(bulunan->yerine);
                i = noktali + 1;
                continue;
            }
        }
        r.push_back('&');
        i = p + 1;
    }
    return r;
}

bool kapanis_isareti(std::string_view s, std::size_t k) {
    const char n = s[k];
    return n == '!' || n == ')' || n == ',' || n == '.' || n == ':' || n == ';' || n == '?' || n == ']' ||
           s.substr(k, 3) == "\u2026";
}

constexpr std::array<bool, 256> bayt_kumesi(std::string_view baytlar) {
    std::array<bool, 256> k{};
    for (char b : baytlar) k[static_cast<unsigned char>(b)] = true;
    return k;
}

// Calls `f` with the position of every blank of `s`, in order. Eight bytes
// at a time, each test exact within its byte, so every blank of the word
// is visited: blanks come every few bytes, too often for a search per blank.
template <class F>
void bosluklari_gez(std::string_view s, F&& f) {
    std::size_t k = 0;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t Y = 0x8080808080808080ull;
        constexpr std::uint64_t D = 0x7F7F7F7F7F7F7F7Full;
        constexpr std::uint64_t B = 0x0101010101010101ull;
        for (; k + 8 <= s.size(); k += 8) {
            std::uint64_t x;
            std::memcpy(&x, s.data() + k, 8);
            x ^= 0x20 * B;
            for (std::uint64_t m = ~(((x & D) + D) | x) & Y; m != 0; m &= m - 1)
                f(k + static_cast<std::size_t>(std::countr_zero(m) >> 3));
        }
    }
    for (; k < s.size(); ++k)
        if (s[k] == ' ') f(k);
}

// Both blank rules in one pass. A blank goes when the character before it
// in the input is a blank, "(" or "[" (the output before it then ends the
// same way, since the blanks that went followed one of those), or when it
// survives that and the next character the first rule leaves, which is the
// next non-blank of the input, closes something.
std::string bosluklari_duzelt(std::string_view s) {
    // The bytes before a blank that make it go, and those after it that may:
    // a further blank, or the first byte of a closing mark.
    static constexpr auto ONCE = bayt_kumesi(" ([");
    static constexpr auto SONRA = bayt_kumesi(" !),.:;?]\xE2");
    std::string r;
    r.reserve(s.size());
    std::size_t kopyalanmamis = 0;  // the input from here on is not yet in r
    bosluklari_gez(s, [&](std::size_t p) {
        bool gider = p > 0 && ONCE[static_cast<unsigned char>(s[p - 1])];
        if (!gider && p + 1 < s.size() && SONRA[static_cast<unsigned char>(s[p + 1])]) {
            std::size_t dolu = p + 1;
            while (dolu < s.size() && s[dolu] == ' ') ++dolu;
            gider = dolu < s.size() && kapanis_isareti(s, dolu);
        }
        if (!gider) return;
        r.append(s.data() + kopyalanmamis, p - kopyalanmamis);
        kopyalanmamis = p + 1;
    });
    r.append(s.data() + kopyalanmamis, s.size() - kopyalanmamis);
    return r;
}

// The remnant patterns that occur in `s`, from index `ilk` of the table on.
// All of them end with ';', which is rare in prose.
std::array<bool, ARTIKLAR.size()> artiklari_bul(std::string_view s, std::size_t ilk) {
    std::array<bool, ARTIKLAR.size()> var{};
    for (std::size_t p = s.find(';'); p != std::string_view::npos; p = s.find(';', p + 1)) {
        const std::string_view once = s.substr(0, p + 1);
        for (std::size_t k = ilk; k < ARTIKLAR.size(); ++k)
            if (!var[k] && once.ends_with(ARTIKLAR[k])) var[k] = true;
    }
    return var;
}

}  // namespace

std::string satirlari_sadele(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    std::size_t i = 0;
    while (i <= s.size()) {
        std::size_t son = s.find('\n', i);
        if (son == std::string_view::npos) son = s.size();
        const bool ayrac = !r.empty();
        if (ayrac) r.push_back('\n');
        if (!bosluk_sadele_ekle(r, s.substr(i, son - i)) && ayrac) r.pop_back();
        i = son + 1;
    }
    return r;
}

namespace {

// `satirlari_sadele` for the text the steps of `html_metne` leave: valid
// UTF-8 whose only white space is line feeds and single blanks (the whole
// text was collapsed before the tags became line feeds, the entities and
// remnants bring only blanks, and the blank rules leave no two in a row).
// Each line then only loses the blanks at its ends.
std::string satirlari_kirp(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    std::size_t i = 0;
    while (i <= s.size()) {
        std::size_t son = s.find('\n', i);
        if (son == std::string_view::npos) son = s.size();
        std::size_t b = i, e = son;
        while (b < e && s[b] == ' ') ++b;
        while (e > b && s[e - 1] == ' ') --e;
        if (e > b) {
            if (!r.empty()) r.push_back('\n');
            r.append(s.data() + b, e - b);
        }
        i = son + 1;
    }
    return r;
}

}  // namespace

std::string artik_varliklari_temizle(std::string_view metin) {
    std::string s(metin);
    auto var = artiklari_bul(s, 0);
    for (std::size_t sira = 0; sira < ARTIKLAR.size(); ++sira) {
        if (!var[sira]) continue;
        const std::string_view kalip = ARTIKLAR[sira];
        // Left to right with the output as a stack: the first occurrence in
        // the current text always ends at the byte just appended, and a
        // removal can only join the bytes before it with those after it.
        std::string r;
        r.reserve(s.size());
        std::size_t i = 0;
        while (i < s.size()) {
            const char b = s[i++];
            r.push_back(b);
            if (b != ';' || r.size() < kalip.size() || r.compare(r.size() - kalip.size(), kalip.size(), kalip) != 0)
                continue;
            const std::size_t bas = r.size() - kalip.size();
            bool bosluk_koy = false;
            if (bas > 0 && i < s.size()) {
                const char32_t once = utf8::onceki(r, bas);
                std::size_t k = i;
                const char32_t sonra = utf8::sonraki(s, k);
                bosluk_koy = !bosluk_mu(once) && alfasayisal_mi(sonra);
            }
            r.resize(bas);
            if (bosluk_koy) r.push_back(' ');
        }
        s = std::move(r);
        // A removal can join text into a pattern further down the table.
        var = artiklari_bul(s, sira + 1);
    }
    return s;
}

std::string html_metne(std::string_view html) {
    // Two byte searches: find_first_of asks its set once per byte.
    if (html.find('<') == std::string_view::npos && html.find('&') == std::string_view::npos) return satirlari_sadele(artik_varliklari_temizle(html));
    std::string s = betik_ve_stil_sil(html);
    s = bosluk_sadele(s);
    s = etiketleri_coz(s);
    s = varliklari_coz(s);
    s = artik_varliklari_temizle(s);
    s = bosluklari_duzelt(s);
    return satirlari_kirp(s);
}

}  // namespace norvika
