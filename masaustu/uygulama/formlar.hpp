#pragma once
// The alert and obligation editor forms: what the user has typed, kept from
// frame to frame (and while their window is closed), and its conversion back
// into a record with the checks that decide whether it may be saved.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "takvim/kayitlar.hpp"
#include "uyari/uyari.hpp"

namespace norvika {

// The number fields of both forms: trimmed, an optional "+" and ASCII digits
// worth at most 255 ("007" is 7); anything else is no number.
std::optional<std::uint8_t> kucuk_sayi(std::string_view metin);

struct UyariFormu {
    std::string ad;
    std::string anahtar_kelimeler;  // separated by "," or ";"
    std::string min_puan;           // empty: no threshold
    std::optional<std::string> duzenlenen;  // name of the stored alert being edited
    bool acik = true;

    bool operator==(const UyariFormu&) const = default;

    // Nothing when the alert would not be valid. A mistyped threshold means no threshold.
    std::optional<Uyari> uyariya_donustur() const;
    void uyaridan_doldur(const Uyari& u);
};

struct YukumlulukFormu {
    std::string ad;
    std::string kategori;
    std::string gun;
    std::string ay;             // the yearly rule kinds
    std::string donem_aylari;   // the rule kind UcAylik
    std::string kaynak_notu;
    std::optional<std::string> duzenlenen;
    std::size_t kural_turu = 0;  // index of Kural's variants; anything else reads as 0
    bool aktif = true;

    bool operator==(const YukumlulukFormu&) const = default;

    static YukumlulukFormu varsayilan();
    // Nothing when the day is no number or the obligation would not be valid.
    std::optional<Yukumluluk> yukumluluge_donustur() const;
    // Fields the stored rule does not use keep what they held, so switching
    // the kind shows the last values typed for it.
    void yukumlulukten_doldur(const Yukumluluk& y);
};

}  // namespace norvika
