/*
 * Declares a plain date value and the free functions that build, step, count, print and parse it.
 * The functions keep no state; only the overloads without arguments read the system clock, while
 * those taking seconds give repeatable results.
 */
#pragma once
// Calendar days and Türkiye's today (a fixed UTC+3, no daylight saving).

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hata.hpp"

namespace norvika {

// The fields can be set to any numbers; `tarih_olustur` is the way to get a checked date.
struct Tarih {
    std::int32_t yil = 1970;
    std::uint8_t ay = 1;
    std::uint8_t gun = 1;

    // Compares in field order, so year, month, day must stay in this order for dates to sort by
    // time.
    auto operator<=>(const Tarih&) const = default;
    bool operator==(const Tarih&) const = default;
};

// Three hours in seconds, 3 * 3600.
inline constexpr std::int64_t TURKIYE_FARKI_SN = 10800;

extern const std::array<std::string_view, 13> AY_ADLARI;     // index 1-12
extern const std::array<std::string_view, 7> GUN_ADLARI;     // 0 = Pazartesi

bool artik_yil_mi(std::int32_t yil);
std::uint8_t ay_uzunlugu(std::int32_t yil, std::uint8_t ay);

Sonuc<Tarih> tarih_olustur(std::int32_t yil, std::uint8_t ay, std::uint8_t gun);
// Counterpart of `gun_numarasi`; day 0 is 1 January 1970.
Tarih gunden_tarih(std::int64_t gun_no);
std::int64_t gun_numarasi(Tarih t);
std::uint8_t haftanin_gunu(Tarih t);
bool hafta_sonu_mu(Tarih t);
Tarih onceki_gun(Tarih t);
Tarih sonraki_gun(Tarih t);
std::pair<std::int32_t, std::uint8_t> ay_ekle(std::int32_t yil, std::uint8_t ay, std::int32_t n);
std::vector<std::optional<Tarih>> ay_izgarasi(std::int32_t yil, std::uint8_t ay);

// Türkiye's day and hour at the given Unix seconds (negative counts as 0),
// and at the system clock's now.
Tarih bugun(std::int64_t unix_saniye);
Tarih bugun();
std::uint8_t simdiki_saat(std::int64_t unix_saniye);
std::uint8_t simdiki_saat();
std::int64_t simdiki_unix_saniye();

std::string tarih_iso_yaz(Tarih t);
std::string tarih_uzun_yaz(Tarih t);
std::string tarih_gunlu_yaz(Tarih t);
std::string gun_dosya_adi(Tarih t, std::string_view uzanti);
std::string goreli_zaman(std::uint64_t saniye);

Sonuc<Tarih> tarih_coz(std::string_view s);
// Returns nullopt for unreadable text, where `tarih_coz` gives an error with a message.
std::optional<Tarih> tarih_coz_esnek(std::string_view s);
std::optional<Tarih> kullanici_tarihi_coz(std::string_view s);

}  // namespace norvika
