#include "ozet/cumle.hpp"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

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

// The stretch of letters, digits and dots that ends before a full stop.
struct Kelime {
    std::size_t bas = std::string_view::npos;  // byte where it begins; npos when empty
    std::size_t karakter = 0;
    bool sayi_disi = false;  // holds something other than digits and dots
};

// The stretches before the full stops of one text, read backwards from each
// and joined to the one found before when they reach it, so every byte is
// read once however many full stops a stretch holds ("a.b.c.d").
class KelimeOkuyucu {
public:
    explicit KelimeOkuyucu(std::string_view t) : t_(t) {}
    // The stretch that ends at byte `son`, at or after the last one asked for.
    const Kelime& once(std::size_t son) {
        std::size_t p = son;
        std::size_t karakter = 0;
        bool sayi_disi = false;
        bool kesildi = false;
        while (p > son_) {
            std::size_t b;
            const char32_t c = utf8::onceki(t_, p, &b);
            const std::uint8_t f = karakter_nitelikleri(c);
            if (!(f & (nitelik::ALFABETIK | nitelik::SAYISAL)) && c != U'.') {
                kesildi = true;
                break;
            }
            ++karakter;
            if (!(f & nitelik::SAYISAL) && c != U'.') sayi_disi = true;
            p = b;
        }
        if (kesildi || w_.karakter == 0) {
            w_ = Kelime{karakter > 0 ? p : std::string_view::npos, karakter, sayi_disi};
        } else {
            w_.karakter += karakter;
            w_.sayi_disi = w_.sayi_disi || sayi_disi;
        }
        son_ = son;
        return w_;
    }

private:
    std::string_view t_;
    std::size_t son_ = 0;
    Kelime w_;
};

// Does the run of terminators at bytes [i, j) end the sentence? `onceki` is
// the character before it, `w` the stretch that ends before it.
bool cumle_biter_mi(std::string_view t, std::size_t i, std::size_t j, KelimeOkuyucu& okuyucu) {
    if (t[i] != '.') return true;
    if (i > 0 && j < t.size() && sayisal_mi(utf8::onceki(t, i))) {
        std::size_t k = j;
        if (sayisal_mi(utf8::sonraki(t, k))) return false;  // decimals and dates: "3.5", "15.03.2024"
    }
    const Kelime& w = okuyucu.once(i);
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

// The first byte at or after `k` that can stop a sentence: a line feed, a
// full stop, '!', '?' or the lead byte of '…', eight bytes at a time. Each
// borrow starts at a byte that is itself a hit, so the lowest hit is exact.
std::size_t ayirici_bul(std::string_view t, std::size_t k) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t B = 0x0101010101010101ull;
        constexpr std::uint64_t Y = 0x8080808080808080ull;
        auto sifir = [](std::uint64_t y) { return (y - B) & ~y & Y; };
        while (k + 8 <= t.size()) {
            std::uint64_t x;
            std::memcpy(&x, t.data() + k, 8);
            const std::uint64_t h = sifir(x ^ ('\n' * B)) | sifir(x ^ ('.' * B)) | sifir(x ^ ('!' * B)) |
                                    sifir(x ^ ('?' * B)) | sifir(x ^ (0xE2 * B));
            if (h) return k + static_cast<std::size_t>(std::countr_zero(h) >> 3);
            k += 8;
        }
    }
    while (k < t.size()) {
        const char b = t[k];
        if (b == '\n' || b == '.' || b == '!' || b == '?' || b == '\xE2') return k;
        ++k;
    }
    return k;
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
    // Only line feeds and terminators matter; every one of them starts a
    // character (none is a continuation byte), so they are found by byte.
    KelimeOkuyucu okuyucu(t);
    std::size_t bas = 0;
    std::size_t i = 0;
    for (;;) {
        i = ayirici_bul(t, i);
        if (i >= t.size()) break;
        if (t[i] == '\n') {
            cumle_ekle(t.substr(bas, i - bas));
            bas = ++i;
            continue;
        }
        std::size_t j = i;
        while (j < t.size()) {
            std::size_t k = j;
            if (!bitirici(utf8::sonraki(t, k))) break;
            j = k;
        }
        if (j == i) {  // 0xE2 leading some other character
            ++i;
            continue;
        }
        if (cumle_biter_mi(t, i, j, okuyucu)) {
            cumle_ekle(t.substr(bas, j - bas));
            bas = j;
        }
        i = j;
    }
    cumle_ekle(t.substr(bas));
    return r;
}

}  // namespace norvika
