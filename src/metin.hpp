#pragma once
// Turkish text helpers: the exact transformations every comparison of text
// in the program relies on.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hata.hpp"
#include "metin/unicode.hpp"
#include "metin/utf8.hpp"

namespace norvika {

namespace detay {
// The lower case of the two-byte range is kept: text here is mostly Turkish.
inline constexpr char32_t KUCUK_TABLOSU_BOYU = 0x800;
using KucukTablosu = std::array<char32_t, KUCUK_TABLOSU_BOYU>;
KucukTablosu kucuk_tablosu_kur();
char32_t turkce_kucuk_hesapla(char32_t c);
inline const KucukTablosu& kucuk_tablosu() {
    static const KucukTablosu t = kucuk_tablosu_kur();
    return t;
}
}  // namespace detay

// Turkish lower case: I to ı, İ to i, one output character per input character.
std::string turkce_kucuk(std::string_view s);
inline char32_t turkce_kucuk(char32_t c) {
    if (c < 0x80) return c == U'I' ? U'ı' : (c >= U'A' && c <= U'Z') ? c + 32 : c;
    if (c < detay::KUCUK_TABLOSU_BOYU) return detay::kucuk_tablosu()[c];
    return detay::turkce_kucuk_hesapla(c);
}

// The search fold: Turkish lower case, then â ç î ı ö û ü ğ ş to a c i i o u u g s.
std::string katla(std::string_view s);

// Every run of white space becomes one blank, ends trimmed.
std::string bosluk_sadele(std::string_view s);
// Appends `bosluk_sadele(s)`; true when that is not empty.
bool bosluk_sadele_ekle(std::string& hedef, std::string_view s);

// `hedef` holding a text's collapsed beginning: collapses the rest `s` onto
// it, so that the whole is `bosluk_sadele` of both, a blank between them
// where white space joins them.
void bosluk_sadele_surdur(std::string& hedef, std::string_view s);

// `s = bosluk_sadele(s)`, without a copy when nothing changes.
void bosluk_sadele_yerinde(std::string& s);

// bosluk_sadele(turkce_kucuk(s)) and bosluk_sadele(katla(s)), in one pass.
std::string turkce_kucuk_sadele(std::string_view s);
std::string katla_sadele(std::string_view s);

// The words of a text: its pieces between runs of white space.
std::vector<std::string_view> bosluklarla_bol(std::string_view s);

// White space trimmed from both ends (Unicode White_Space).
std::string_view kirp(std::string_view s);

// Leading bullets, dashes and white space removed, then `bosluk_sadele`.
std::string bas_temizle(std::string_view s);

// HTML character references decoded, in one pass.
std::string html_varlik_coz(std::string_view s);

// Half-open character ranges of the folded search text in the folded text.
std::vector<std::pair<std::size_t, std::size_t>> eslesme_araliklari(std::string_view metin, std::string_view aranan);
// The same for each word of the search text, merged where they overlap, left
// to right; for a single word the ranges of `eslesme_araliklari`.
std::vector<std::pair<std::size_t, std::size_t>> sozcuk_eslesme_araliklari(std::string_view metin,
                                                                           std::string_view aranan);

// Every character other than an ASCII letter, digit or '-' becomes '_'.
std::string dosya_adina_uygun(std::string_view s);

// The longest slice that begins and ends with an ASCII digit.
std::string_view rakamlari_kirp(std::string_view s);

// The text of downloaded page or feed bytes.
Sonuc<std::string> sayfa_metni_coz(std::string_view baytlar);

}  // namespace norvika
