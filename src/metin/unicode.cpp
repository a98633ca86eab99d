/*
 * Answers property questions about characters from ICU and lower-cases whole strings through it.
 * The property byte built here fills the table that the header keeps after first use, and is also
 * computed directly for code points past that table. Lower-casing converts UTF-8 to UTF-16 and
 * back, measuring before each conversion.
 */
#include "metin/unicode.hpp"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <vector>

#include "metin/utf8.hpp"

namespace norvika {

std::uint8_t detay::icu_nitelikleri(char32_t c) {
    const auto u = static_cast<UChar32>(c);
    std::uint8_t o = 0;
    if (u_hasBinaryProperty(u, UCHAR_WHITE_SPACE)) o |= nitelik::BOSLUK;
    if (u_hasBinaryProperty(u, UCHAR_ALPHABETIC)) o |= nitelik::ALFABETIK;
    const auto t = u_charType(u);
    // Bits combine freely: the Roman numeral Ⅳ (U+2163) is a letter number that is also alphabetic
    // and upper case, so it gets 2 + 4 + 8 = 14.
    if (t == U_DECIMAL_DIGIT_NUMBER || t == U_LETTER_NUMBER || t == U_OTHER_NUMBER) o |= nitelik::SAYISAL;
    if (u_hasBinaryProperty(u, UCHAR_UPPERCASE)) o |= nitelik::BUYUK;
    if (u_hasBinaryProperty(u, UCHAR_LOWERCASE)) o |= nitelik::KUCUK;
    return o;
}

detay::NitelikTablosu detay::nitelik_tablosu_kur() {
    NitelikTablosu t{};
    // Asks ICU directly: `karakter_nitelikleri` would read the very table whose static
    // initialisation is running here.
    for (char32_t k = 0; k < NITELIK_TABLOSU_BOYU; ++k) t[k] = icu_nitelikleri(k);
    return t;
}

char32_t basit_kucuk(char32_t c) { return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c))); }

std::string standart_kucuk(std::string_view s) {
    if (s.empty()) return {};
    const std::string g = utf8::onar(s);
    UErrorCode e = U_ZERO_ERROR;
    int32_t n16 = 0;
    u_strFromUTF8(nullptr, 0, &n16, g.data(), static_cast<int32_t>(g.size()), &e);
    // A measuring call with no buffer reports an overflow, and ICU functions return at once when
    // handed a failing code, so it is cleared before the real call.
    e = U_ZERO_ERROR;
    std::vector<UChar> u16(static_cast<std::size_t>(n16) + 1);
    u_strFromUTF8(u16.data(), static_cast<int32_t>(u16.size()), &n16, g.data(), static_cast<int32_t>(g.size()), &e);
    if (U_FAILURE(e)) return g;
    std::vector<UChar> kucuk(static_cast<std::size_t>(n16) * 3 + 4);
    e = U_ZERO_ERROR;
    // "" names the root locale: no Turkish, Azeri or Lithuanian special casing.
    int32_t nk = u_strToLower(kucuk.data(), static_cast<int32_t>(kucuk.size()), u16.data(), n16, "", &e);
    // Lower-casing can lengthen text. On overflow `nk` holds the length needed, so one retry is
    // enough.
    if (e == U_BUFFER_OVERFLOW_ERROR) {
        kucuk.resize(static_cast<std::size_t>(nk) + 1);
        e = U_ZERO_ERROR;
        nk = u_strToLower(kucuk.data(), static_cast<int32_t>(kucuk.size()), u16.data(), n16, "", &e);
    }
    if (U_FAILURE(e)) return g;
    std::string r;
    int32_t n8 = 0;
    e = U_ZERO_ERROR;
    u_strToUTF8(nullptr, 0, &n8, kucuk.data(), nk, &e);
    r.resize(static_cast<std::size_t>(n8));
    e = U_ZERO_ERROR;
    u_strToUTF8(r.data(), n8 + 0, &n8, kucuk.data(), nk, &e);
    if (U_FAILURE(e) && e != U_STRING_NOT_TERMINATED_WARNING) return g;
    return r;
}

}  // namespace norvika
