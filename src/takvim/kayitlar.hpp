#pragma once
// The tax calendar's records: obligations with their deadline rules,
// administrative extensions, and the calendar as held in memory.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "hata.hpp"
#include "tarih.hpp"

namespace norvika {

namespace kurallar {

// Every month on day `gun`.
struct AylikGun {
    std::uint8_t gun = 1;
    bool operator==(const AylikGun&) const = default;
};
// Once a year: day `gun` of the month after the period-end month `ay`.
struct AylikDonguSonu {
    std::uint8_t ay = 1;
    std::uint8_t gun = 1;
    bool operator==(const AylikDonguSonu&) const = default;
};
// Day `gun` of each listed month, the months in the user's order.
struct UcAylik {
    std::vector<std::uint8_t> donem_aylari;
    std::uint8_t gun = 1;
    bool operator==(const UcAylik&) const = default;
};
// Once a year: day `gun` of month `ay`.
struct Yillik {
    std::uint8_t ay = 1;
    std::uint8_t gun = 1;
    bool operator==(const Yillik&) const = default;
};

}  // namespace kurallar

// When an obligation's deadlines fall. Day and month values are kept as
// stored, out-of-range ones included; the date arithmetic limits them.
class Kural {
public:
    using AylikGun = kurallar::AylikGun;
    using AylikDonguSonu = kurallar::AylikDonguSonu;
    using UcAylik = kurallar::UcAylik;
    using Yillik = kurallar::Yillik;

    using Deger = std::variant<AylikGun, AylikDonguSonu, UcAylik, Yillik>;

    Kural() = default;
    template <class T>
        requires std::is_constructible_v<Deger, T&&> && (!std::is_same_v<std::remove_cvref_t<T>, Kural>)
    Kural(T&& t) : deger(std::forward<T>(t)) {}

    bool operator==(const Kural&) const = default;

    Deger deger;
};

// The stored tags of the rule variants, in variant order.
inline constexpr std::string_view KURAL_ETIKETLERI[] = {"aylik_gun", "aylik_dongu_sonu", "uc_aylik", "yillik"};

struct Yukumluluk {
    std::string ad;
    std::string kategori = "vergi";
    Kural kural;
    std::string kaynak_notu;
    bool aktif = true;
    bool ornek = false;

    static Yukumluluk yeni(std::string ad, std::string kategori, Kural kural, std::string kaynak_notu);

    // A non-blank name and a rule that yields at least one date.
    bool gecerli_mi() const;

    bool operator==(const Yukumluluk&) const = default;
};

// An extension as the file holds it: dates still as written.
struct UzatmaBicimi {
    std::string yukumluluk;
    std::string eski;
    std::string yeni;
    std::string kaynak;
    bool operator==(const UzatmaBicimi&) const = default;
};

// A usable extension: name and source trimmed, dates parsed.
struct Uzatma {
    std::string yukumluluk;
    std::string kaynak;
    Tarih eski;
    Tarih yeni;
    bool operator==(const Uzatma&) const = default;
};

namespace takvim {

// The file "takvim.json".
struct DepoBicimi {
    std::uint32_t surum = 1;
    std::vector<Yukumluluk> yukumlulukler;
    std::vector<std::string> tatil_gunleri;
    bool gomulu_tatiller = true;
    std::vector<UzatmaBicimi> uzatmalar;
    bool operator==(const DepoBicimi&) const = default;
};

}  // namespace takvim

// The calendar in memory; a plain value owned by whoever loaded it.
struct TakvimDeposu {
    std::filesystem::path yol = "takvim.json";
    std::vector<Yukumluluk> yukumlulukler;   // invalid ones included, in file order
    std::vector<Tarih> tatil_gunleri;        // the user's own, ascending, distinct
    std::vector<Tarih> tatiller;             // effective list, fixed at load
    std::vector<Uzatma> uzatmalar;           // ascending by `eski`, stable
    std::optional<std::string> uyari;
    bool gomulu_tatiller = true;

    // "takvim.json" of the settings folder. Never fails; what went wrong is in `uyari`.
    static TakvimDeposu yukle();
    Sonuc<void> kaydet() const;
    // Writes the file only when there is certainly none yet; true when written.
    bool yoksa_yaz() const;

    // Names are compared as exact bytes, untrimmed.
    Yukumluluk* bul(std::string_view ad);
    const Yukumluluk* bul(std::string_view ad) const;
    void ac_kapa(std::string_view ad);
    // Refuses an invalid obligation; else replaces the first of the same name
    // in place, or appends.
    bool ekle(Yukumluluk y);
    // Removes every obligation of that name.
    bool sil(std::string_view ad);
};

// The period-month field of the obligation form: distinct months, ascending.
std::vector<std::uint8_t> donem_aylarini_coz(std::string_view metin);

}  // namespace norvika
