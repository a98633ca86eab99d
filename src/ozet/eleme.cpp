/*
 * Tests that tell unsuitable sentences from usable ones: strings of questions, comma lists, glued
 * or capitalised headline text, and repeats of the title. The ozet_ic versions take a finished
 * CumleAnalizi, so one pass over a sentence can serve several tests; the plain versions build an
 * analysis on each call and forward to them or read one field. ozetlenemez_mi and
 * yuklemle_biter_mi work on the raw text instead.
 */
#include "ozet/eleme.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "ozet/analiz.hpp"
#include "metin.hpp"

namespace norvika {
namespace {

using namespace ozet_ic;

// Each name must start with an ASCII capital, which YayinciDizini checks at compile time.
constexpr std::array<std::string_view, 17> YAYINCILAR{
    "Gazetesi", "Sabah", "Uzmanpara", "Dünya", "Ekonomim", "Onedio", "Webtekno", "Hürriyet", "Haber7",
    "Oksijen", "Bülten", "Ensonhaber", "Diken", "NetAkaryakıt", "Cumhuriyet", "Hakimiyet", "Bigpara",
};

constexpr std::array<std::string_view, 20> YUKLEM_EKLERI{
    "dı", "di", "du", "dü", "tı", "ti", "tu", "tü", "yor", "acak",
    "ecek", "mış", "muş", "müş", "malı", "meli", "dır", "dir", "dur", "dür",
};

// Commas, leaving out the decimal comma between two ASCII digits.
std::size_t virgul_sayisi(std::string_view t) {
    // "3,5" adds nothing, while "elma, armut, kiraz" counts two.
    std::size_t n = 0;
    for (std::size_t i = t.find(','); i != std::string_view::npos; i = t.find(',', i + 1)) {
        const bool ondalik = i > 0 && ascii_rakam_mi(static_cast<unsigned char>(t[i - 1])) && i + 1 < t.size() &&
                             ascii_rakam_mi(static_cast<unsigned char>(t[i + 1]));
        if (!ondalik) ++n;
    }
    return n;
}

// Counts the changes from white space to anything else, so repeated spaces and spaces at the ends
// add no words.
std::size_t kelime_sayisi(std::string_view t) {
    std::size_t n = 0;
    bool kelimede = false;
    std::size_t i = 0;
    while (i < t.size()) {
        const bool b = bosluk_mu(utf8::sonraki(t, i));
        if (!b && !kelimede) ++n;
        kelimede = !b;
    }
    return n;
}

// At most four words per comma-separated piece on average.
bool kisa_parcalar(std::size_t kelime, std::size_t virgul) {
    if (kelime == 0) return false;
    // Twelve words with three commas make four pieces of 3.0 words and pass; twenty words make 5.0
    // and fail.
    return static_cast<double>(kelime) / static_cast<double>(virgul + 1) <= 4.0;
}

bool bitis_isareti(char32_t c) {
    switch (c) {
        case U'!': case U'"': case U'\'': case U',': case U'.': case U':': case U';': case U'?':
        case U'\u2019': case U'\u201D': case U'\u2026':
            return true;
        default:
            return false;
    }
}

// The publishers grouped by their first byte, in one flat array.
struct YayinciDizini {
    // For a first byte b, the names are sirali[bas[b]] up to, but not including, sirali[bas[b] +
    // adet[b]].
    std::array<std::uint8_t, 256> bas{};
    std::array<std::uint8_t, 256> adet{};
    std::array<std::string_view, YAYINCILAR.size()> sirali{};
    YayinciDizini() {
        static_assert(std::all_of(YAYINCILAR.begin(), YAYINCILAR.end(),
                                  [](std::string_view y) { return y[0] >= 'A' && y[0] <= 'Z'; }),
                      "the sentence analysis looks for publishers at ASCII capitals");
        // k runs on across all bytes, which places the groups back to back. Two names start with
        // 'B' and one with 'C', so the 'D' group begins at 3 and holds two names.
        std::size_t k = 0;
        for (unsigned b = 0; b < 256; ++b) {
            bas[b] = static_cast<std::uint8_t>(k);
            for (auto y : YAYINCILAR)
                if (static_cast<unsigned char>(y[0]) == b) sirali[k++] = y;
            adet[b] = static_cast<std::uint8_t>(k - bas[b]);
        }
    }
};

const YayinciDizini& yayincilar() {
    static const YayinciDizini d;
    return d;
}

// Compares n consecutive words. Both ranges must lie inside their lists and the words must not be
// empty, since the first byte is read before the full comparison.
bool kelimeler_esit(const CumleAnalizi& a, std::size_t i, const CumleAnalizi& b, std::size_t j, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k) {
        const std::string_view x = a.kelime(i + k), y = b.kelime(j + k);
        if (x.size() != y.size() || x[0] != y[0] || x != y) return false;
    }
    return true;
}

// Where the words of `aranan` first occur, one after another, in those of `t`.
std::size_t dizi_bul(const CumleAnalizi& t, const CumleAnalizi& aranan) {
    // An empty search would be found at 0; baslik_tekrari_mi rules that out before calling.
    const std::size_t n = aranan.kelimeler.size();
    if (n > t.kelimeler.size()) return std::string_view::npos;
    for (std::size_t p = 0; p + n <= t.kelimeler.size(); ++p)
        if (kelimeler_esit(t, p, aranan, 0, n)) return p;
    return std::string_view::npos;
}

}  // namespace

// Needs at least three non-decimal commas and two question marks. Beyond that, either a lower-case
// first letter or short pieces between the commas is enough.
bool ozetlenemez_mi(std::string_view t) {
    const std::size_t c = virgul_sayisi(t);
    if (c < 3) return false;
    if (std::count(t.begin(), t.end(), '?') < 2) return false;
    const std::string_view k = kirp(t);
    if (!k.empty()) {
        std::size_t i = 0;
        if (kucuk_harf_mi(utf8::sonraki(k, i))) return true;
    }
    return kisa_parcalar(kelime_sayisi(t), c);
}

bool yuklemle_biter_mi(std::string_view t) {
    // Skips closing punctuation and white space first, so "açıklandı." is judged by "açıklandı",
    // which ends in "dı".
    std::size_t son = t.size();
    while (son > 0) {
        std::size_t bas;
        const char32_t c = utf8::onceki(t, son, &bas);
        if (!bosluk_mu(c) && !bitis_isareti(c)) break;
        son = bas;
    }
    // The last word: back to the white space before it.
    std::size_t bas = son;
    while (bas > 0) {
        std::size_t b;
        if (bosluk_mu(utf8::onceki(t, bas, &b))) break;
        bas = b;
    }
    // Nothing but punctuation and white space, or an empty text.
    if (bas == son) return false;
    const std::string k = turkce_kucuk(t.substr(bas, son - bas));
    // Counted in characters, not bytes. The minimum keeps a bare three-letter "dur" from passing
    // as a verb with an ending.
    if (utf8::uzunluk(k) < 4) return false;
    for (auto e : YUKLEM_EKLERI)
        if (k.ends_with(e)) return true;
    return false;
}

// `a` must be the analysis of this same `cumle`, since its word count is combined with the commas
// counted here.
bool ozet_ic::liste_gibi_mi(const CumleAnalizi& a, std::string_view cumle) {
    const std::string_view t = kirp(cumle);
    if (t.empty()) return false;
    // Fewer than three commas is never a list, sentence or not.
    const std::size_t c = virgul_sayisi(t);
    if (c < 3) return false;
    std::size_t i = 0;
    const char32_t ilk = utf8::sonraki(t, i);
    const char32_t son = utf8::onceki(t, t.size());
    // A capital at the start plus a terminator or a verb ending at the end. Such a text is spared
    // if it has more than seven words or an ASCII digit; a shorter one can still be a list.
    const bool cumle_gibi =
        buyuk_harf_mi(ilk) && (son == U'.' || son == U'!' || son == U'?' || son == U'\u2026' || yuklemle_biter_mi(t));
    // Trimming removes only white space: the counts of the whole sentence hold for t.
    if (cumle_gibi && (a.bosluklu_kelime > 7 || a.ascii_rakam)) return false;
    // "Elma, armut, kiraz, üzüm" has four words in four pieces, an average of 1.0, and counts as a
    // list.
    return kisa_parcalar(a.bosluklu_kelime, c);
}

bool liste_gibi_mi(std::string_view cumle) { return ozet_ic::liste_gibi_mi(CumleAnalizi(cumle), cumle); }

bool harf_gecisi_fazla_mi(std::string_view cumle) { return CumleAnalizi(cumle).harf_gecisi >= 3; }

std::size_t yapisik_kelime_sayisi(std::string_view cumle) { return CumleAnalizi(cumle).yapisik; }

// `p` must be a valid byte position in `s`. A byte that starts no publisher has a count of 0, so
// the loop does not run.
bool ozet_ic::yapisik_yayinci_mi(std::string_view s, std::size_t p) {
    const auto& d = yayincilar();
    const auto b = static_cast<unsigned char>(s[p]);
    for (std::size_t k = d.bas[b]; k < d.bas[b] + d.adet[b]; ++k) {
        const std::string_view y = d.sirali[k];
        // At least one byte must follow the name, because the next character decides:
        // "SabahAnkara" is a hit, "Sabahları" is not.
        if (s.size() - p <= y.size() || s.compare(p, y.size(), y) != 0) continue;
        std::size_t e = p + y.size();
        const char32_t c = utf8::sonraki(s, e);
        if (buyuk_harf_mi(c) || ascii_rakam_mi(c)) return true;
    }
    return false;
}

bool ozet_ic::buyuk_harf_ve_yayinci_mi(const CumleAnalizi& a) {
    return a.buyuk_seri || a.yapisik_yayinci;
}

bool buyuk_harf_ve_yayinci_mi(std::string_view cumle) {
    return ozet_ic::buyuk_harf_ve_yayinci_mi(CumleAnalizi(cumle));
}

bool ozet_ic::baslik_tekrari_mi(const CumleAnalizi& t, const CumleAnalizi& s) {
    const std::size_t nt = t.kelimeler.size(), ns = s.kelimeler.size();
    // Titles of one or two words are too short to compare.
    if (nt < 3 || ns == 0) return false;
    // Only a part of the title.
    if (ns <= nt) return dizi_bul(t, s) != std::string_view::npos;
    // The sentence is longer than the title here, so the title must appear in it whole and in
    // order.
    const std::size_t p = dizi_bul(s, t);
    if (p == std::string_view::npos) return false;
    // What is left around the title: a web address, or a few words without numbers.
    const std::size_t kalan = ns - nt;
    bool rakamli = false;
    for (std::size_t k = 0; k < ns; ++k) {
        if (k >= p && k < p + nt) continue;
        const std::string_view w = s.kelime(k);
        // One such word settles it, however many words are left over and even if some hold digits.
        if (w == "com" || w == "net" || w == "org" || w == "gov") return true;
        if (w.find_first_of("0123456789") != std::string_view::npos) rakamli = true;
    }
    // With a five-word title, a twelve-word sentence leaves 7 and is a repeat if those hold no
    // digit; fourteen words leave 9 and it is not.
    return kalan < 9 && !rakamli;
}

bool baslik_tekrari_mi(std::string_view baslik, std::string_view cumle) {
    return ozet_ic::baslik_tekrari_mi(CumleAnalizi(baslik), CumleAnalizi(cumle));
}

}  // namespace norvika
