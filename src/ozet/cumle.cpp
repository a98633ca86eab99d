#include "ozet/cumle.hpp"

#include <array>

#include "metin.hpp"

namespace norvika {
namespace {

constexpr std::array<std::string_view, 23> KISALTMALAR{
    "m", "s", "vb", "vd", "vs", "md", "no", "dr", "av", "sf", "sy", "mm",
    "cm", "km", "kg", "tl", "ek", "t.c", "bkz", "yrd", "age", "prof", "doç",
};

bool bitirici(char32_t c) { return c == U'.' || c == U'!' || c == U'?' || c == U'\u2026'; }

bool tirnak(char32_t c) {
    return c == U'\'' || c == U'"' || c == U'\u2018' || c == U'\u2019' || c == U'\u201C' || c == U'\u201D';
}

// A capital that can open a sentence.
bool acilis_buyugu(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= 0xC0 && buyuk_harf_mi(c)); }

bool kisaltma_mi(std::string_view kelime) {
    const std::string k = turkce_kucuk(kelime);
    for (auto a : KISALTMALAR)
        if (a == k) return true;
    return false;
}

// The first meaningful character at or after byte `i`.
std::optional<char32_t> anlamli_sonraki(std::string_view t, std::size_t i) {
    while (i < t.size()) {
        const char32_t c = utf8::sonraki(t, i);
        if (!bosluk_mu(c) && !tirnak(c)) return c;
    }
    return std::nullopt;
}

// The stretch of letters, digits and dots that ends where the scan stands,
// kept up to date character by character so no full stop looks back.
struct Kelime {
    std::size_t bas = std::string_view::npos;  // byte where it begins; npos when empty
    std::size_t karakter = 0;
    bool sayi_disi = false;  // holds something other than digits and dots

    void ekle(char32_t c, std::size_t konum) {
        if (!(alfasayisal_mi(c) || c == U'.')) {
            bas = std::string_view::npos;
            karakter = 0;
            sayi_disi = false;
            return;
        }
        if (bas == std::string_view::npos) bas = konum;
        ++karakter;
        if (!(sayisal_mi(c) || c == U'.')) sayi_disi = true;
    }
};

// Does the run of terminators at bytes [i, j) end the sentence? `onceki` is
// the character before it, `w` the stretch that ends before it.
bool cumle_biter_mi(std::string_view t, std::size_t i, std::size_t j, char32_t onceki_karakter, const Kelime& w) {
    if (t[i] != '.') return true;
    if (i > 0 && sayisal_mi(onceki_karakter) && j < t.size()) {
        std::size_t k = j;
        if (sayisal_mi(utf8::sonraki(t, k))) return false;  // decimals and dates: "3.5", "15.03.2024"
    }
    if (w.bas == std::string_view::npos) return true;
    if (!w.sayi_disi) return false;  // ordinals and numbers: "3.", "2024.", "1.2."
    if (w.karakter <= 4 && kisaltma_mi(t.substr(w.bas, i - w.bas))) return false;
    if (w.karakter == 1) return false;  // initials
    const auto c = anlamli_sonraki(t, j);
    if (!c || sayisal_mi(*c)) return true;
    if (acilis_buyugu(*c)) return true;
    if (*c == U'(') {
        // Only a parenthesis right after the run counts: "yapıldı.(Ankara)".
        std::size_t k = j;
        utf8::sonraki(t, k);
        const auto d = anlamli_sonraki(t, k);
        return !d || acilis_buyugu(*d);
    }
    return false;
}

}  // namespace

std::optional<char32_t> sonraki_anlamli_karakter(std::u32string_view t, std::size_t bas) {
    for (std::size_t i = bas; i < t.size(); ++i)
        if (!bosluk_mu(t[i]) && !tirnak(t[i])) return t[i];
    return std::nullopt;
}

void cumle_ekle(std::vector<std::string>& cumleler, std::string_view parca) {
    const std::string_view k = kirp(parca);
    if (!k.empty()) cumleler.emplace_back(k);
}

std::vector<std::string> cumle_bol(std::string_view metin) {
    std::vector<std::string> r;
    for (auto c : ozet_ic::cumle_gorunumleri(metin)) r.emplace_back(c);
    return r;
}

std::vector<std::string_view> ozet_ic::cumle_gorunumleri(std::string_view metin) {
    std::vector<std::string_view> r;
    auto cumle_ekle = [&r](std::string_view parca) {
        const std::string_view k = kirp(parca);
        if (!k.empty()) r.push_back(k);
    };
    const std::string_view t = kirp(metin);
    if (t.empty()) return r;
    std::size_t bas = 0;
    std::size_t i = 0;
    char32_t onceki_karakter = 0;
    Kelime w;
    while (i < t.size()) {
        const auto b = static_cast<unsigned char>(t[i]);
        if (static_cast<unsigned char>((b | 0x20) - 'a') < 26) {
            // A run of ASCII letters extends the stretch and makes it more than a number.
            std::size_t k = i + 1;
            while (k < t.size() && static_cast<unsigned char>((static_cast<unsigned char>(t[k]) | 0x20) - 'a') < 26) ++k;
            if (w.bas == std::string_view::npos) w.bas = i;
            w.karakter += k - i;
            w.sayi_disi = true;
            onceki_karakter = static_cast<unsigned char>(t[k - 1]);
            i = k;
            continue;
        }
        if (b == ' ') {
            w.ekle(U' ', i);
            onceki_karakter = U' ';
            ++i;
            continue;
        }
        const std::size_t konum = i;
        const char32_t c = utf8::sonraki(t, i);
        if (c == U'\n') {
            cumle_ekle(t.substr(bas, konum - bas));
            bas = i;
        } else if (bitirici(c)) {
            // The run: this terminator and those right after it.
            std::size_t j = i;
            while (j < t.size()) {
                std::size_t k = j;
                if (!bitirici(utf8::sonraki(t, k))) break;
                j = k;
            }
            const bool biter = cumle_biter_mi(t, konum, j, onceki_karakter, w);
            // The run joins the stretch as the scan passes it.
            for (std::size_t k = konum; k < j;) {
                const std::size_t p = k;
                onceki_karakter = utf8::sonraki(t, k);
                w.ekle(onceki_karakter, p);
            }
            if (biter) {
                cumle_ekle(t.substr(bas, j - bas));
                bas = j;
            }
            i = j;
            continue;
        }
        w.ekle(c, konum);
        onceki_karakter = c;
    }
    cumle_ekle(t.substr(bas));
    return r;
}

}  // namespace norvika
