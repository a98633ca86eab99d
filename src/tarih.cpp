/*
 * Converts between calendar dates, day numbers and text without any time zone database. Day number
 * 0 is 1 January 1970, and weekdays, today's date and differences in days all rest on that count.
 * `tarih_olustur` is the check that the parsers and the day-stepping functions pass their results
 * through. The parsers range from strict to lenient, and `kullanici_tarihi_coz` tries them in
 * turn.
 */
#include "tarih.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <limits>

#include "metin.hpp"
#include "sayi.hpp"

namespace norvika {

// The empty first entry lets a month number index the table directly.
const std::array<std::string_view, 13> AY_ADLARI{
    "", "Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran",
    "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};

const std::array<std::string_view, 7> GUN_ADLARI{
    "Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"};

// Century years are leap only when divisible by 400: 2000 is, 1900 is not.
bool artik_yil_mi(std::int32_t y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }

// Returns 0 for a month outside 1-12, so no day can fit in it.
std::uint8_t ay_uzunlugu(std::int32_t yil, std::uint8_t ay) {
    switch (ay) {
        case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
        case 4: case 6: case 9: case 11: return 30;
        case 2: return artik_yil_mi(yil) ? 29 : 28;
        default: return 0;
    }
}

// The month is checked first so that the day error can quote a real month length. The year is not
// restricted.
Sonuc<Tarih> tarih_olustur(std::int32_t yil, std::uint8_t ay, std::uint8_t gun) {
    if (ay < 1 || ay > 12) return hata(Hata::Ayristirma{fmt::format("geçersiz ay: {}", ay)});
    const std::uint8_t n = ay_uzunlugu(yil, ay);
    if (gun == 0 || gun > n)
        return hata(Hata::Ayristirma{fmt::format("geçersiz gün: {}-{:02}-{:02} (bu ayda {} gün var)", yil, ay, gun, n)});
    return Tarih{yil, ay, gun};
}

// Day numbers by 400-year eras with March as the first month of the computing year.
std::int64_t gun_numarasi(Tarih t) {
    // January and February count towards the previous year, which puts the leap day at the very
    // end of the computing year.
    const std::int64_t y = static_cast<std::int64_t>(t.yil) - (t.ay <= 2 ? 1 : 0);
    // Division truncates towards zero, so negative years are shifted first to round down: year -1
    // belongs to era -1, with `yoe` 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t m = t.ay;
    // Five months from March span 153 days, and the integer division reproduces the 31-30-31-30-31
    // pattern: March starts at 0, April at 31.
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + t.gun - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days, and 719468 moves zero to 1970-01-01. That date gives era 4 and `doe`
    // 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

// The inverse of `gun_numarasi`; both must use the same era length and offset.
Tarih gunden_tarih(std::int64_t n) {
    n += 719468;
    const std::int64_t era = (n >= 0 ? n : n - 146096) / 146097;
    const std::int64_t doe = n - era * 146097;
    // Takes the leap days out before dividing by 365. On the era's last day, 146096, this gives
    // 145999 / 365 = 399; without the corrections it would be 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    // Clamped before use so that the narrowing casts cannot wrap.
    const auto ay = static_cast<std::uint8_t>(std::clamp<std::int64_t>(m, 1, 12));
    const auto gun = static_cast<std::uint8_t>(std::clamp<std::int64_t>(d, 1, 31));
    auto t = tarih_olustur(static_cast<std::int32_t>(y), ay, gun);
    // If the parts do not form a valid date, the result is 1 January 1970.
    return t ? *t : Tarih{1970, 1, 1};
}

std::uint8_t haftanin_gunu(Tarih t) {
    // Day 0 was a Thursday, index 3 when Monday is 0, hence the 3.
    const std::int64_t r = (gun_numarasi(t) + 3) % 7;
    // The remainder is negative before 1970: day -4 gives -1, which becomes 6, a Sunday.
    return static_cast<std::uint8_t>(r < 0 ? r + 7 : r);
}

bool hafta_sonu_mu(Tarih t) { return haftanin_gunu(t) >= 5; }

// Day 1 steps to the last day of the month before, so 2024-03-01 gives 2024-02-29. The lowest year
// is tested before the subtraction, which would overflow.
Tarih onceki_gun(Tarih t) {
    Sonuc<Tarih> r;
    if (t.gun >= 2)
        r = tarih_olustur(t.yil, t.ay, static_cast<std::uint8_t>(t.gun - 1));
    else if (t.ay == 1 && t.yil == std::numeric_limits<std::int32_t>::min())
        return t;  // no year before the first one that fits
    else if (t.ay == 1)
        r = tarih_olustur(t.yil - 1, 12, 31);
    else
        r = tarih_olustur(t.yil, static_cast<std::uint8_t>(t.ay - 1), ay_uzunlugu(t.yil, static_cast<std::uint8_t>(t.ay - 1)));
    // An input that cannot be stepped comes back unchanged, so a loop waiting for the date to
    // change needs its own bound.
    return r ? *r : t;
}

// Mirrors `onceki_gun`, with the same rule that a date it cannot step is returned as it was.
Tarih sonraki_gun(Tarih t) {
    Sonuc<Tarih> r;
    if (t.gun < ay_uzunlugu(t.yil, t.ay))
        r = tarih_olustur(t.yil, t.ay, static_cast<std::uint8_t>(t.gun + 1));
    else if (t.ay == 12 && t.yil == std::numeric_limits<std::int32_t>::max())
        return t;  // no year after the last one that fits
    else if (t.ay == 12)
        r = tarih_olustur(t.yil + 1, 1, 1);
    else
        r = tarih_olustur(t.yil, static_cast<std::uint8_t>(t.ay + 1), 1);
    return r ? *r : t;
}

std::pair<std::int32_t, std::uint8_t> ay_ekle(std::int32_t yil, std::uint8_t ay, std::int32_t n) {
    // Counts months from year 0 in 64 bits: January 2025 minus one is 24299, which splits into
    // 2024 and 11, December.
    const std::int64_t d = static_cast<std::int64_t>(yil) * 12 + (static_cast<std::int64_t>(ay) - 1) + n;
    std::int64_t y = d / 12;
    std::int64_t m = d % 12;
    // A negative total leaves a negative remainder; borrowing a year brings it back to 0-11.
    if (m < 0) {
        m += 12;
        y -= 1;
    }
    return {static_cast<std::int32_t>(y), static_cast<std::uint8_t>(m + 1)};
}

// Weeks start on Monday. Empty cells fill the first week up to day 1 and the last week to its end,
// so the size is a multiple of 7; an invalid month gives an empty vector.
std::vector<std::optional<Tarih>> ay_izgarasi(std::int32_t yil, std::uint8_t ay) {
    std::vector<std::optional<Tarih>> r;
    auto ilk = tarih_olustur(yil, ay, 1);
    if (!ilk) return r;
    r.assign(haftanin_gunu(*ilk), std::nullopt);
    const std::uint8_t n = ay_uzunlugu(yil, ay);
    for (std::uint8_t g = 1; g <= n; ++g) r.push_back(Tarih{yil, ay, g});
    while (r.size() % 7 != 0) r.push_back(std::nullopt);
    return r;
}

std::int64_t simdiki_unix_saniye() {
    const auto s = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
    return s < 0 ? 0 : static_cast<std::int64_t>(s);
}

Tarih bugun(std::int64_t s) {
    if (s < 0) s = 0;
    // The offset is added before the division, so the day changes at 21:00 UTC: 75600 + 10800 =
    // 86400 is already day 1.
    return gunden_tarih((s + TURKIYE_FARKI_SN) / 86400);
}
Tarih bugun() { return bugun(simdiki_unix_saniye()); }

std::uint8_t simdiki_saat(std::int64_t s) {
    if (s < 0) s = 0;
    // The remainder is the second within the local day; at 21:00 UTC it is 0, so the hour is 0.
    return static_cast<std::uint8_t>(((s + TURKIYE_FARKI_SN) % 86400) / 3600);
}
std::uint8_t simdiki_saat() { return simdiki_saat(simdiki_unix_saniye()); }

namespace {

// The year is widened before negation because the lowest 32-bit value has no positive counterpart.
// Year -5 becomes "-0005".
std::string yil_yaz(std::int32_t y) {
    // At least four digits, the sign kept in front of the padding.
    return y < 0 ? fmt::format("-{:04}", -static_cast<std::int64_t>(y)) : fmt::format("{:04}", y);
}

}  // namespace

std::string tarih_iso_yaz(Tarih t) { return fmt::format("{}-{:02}-{:02}", yil_yaz(t.yil), t.ay, t.gun); }

std::string tarih_uzun_yaz(Tarih t) {
    const std::string_view ad = (t.ay >= 1 && t.ay <= 12) ? AY_ADLARI[t.ay] : std::string_view{};
    return fmt::format("{} {} {}", t.gun, ad, t.yil);
}

std::string tarih_gunlu_yaz(Tarih t) {
    return fmt::format("{} · {}", tarih_uzun_yaz(t), GUN_ADLARI[haftanin_gunu(t)]);
}

std::string gun_dosya_adi(Tarih t, std::string_view uzanti) {
    return fmt::format("{}{:02}{:02}.{}", yil_yaz(t.yil), t.ay, t.gun, uzanti);
}

// Hours run up to two full days, so 172799 seconds reads "47 sa önce" and 172800 reads "2 gün
// önce".
std::string goreli_zaman(std::uint64_t s) {
    if (s < 60) return "az önce";
    if (s < 3600) return fmt::format("{} dk önce", s / 60);
    if (s < 172800) return fmt::format("{} sa önce", s / 3600);
    return fmt::format("{} gün önce", s / 86400);
}

// Splits at each '-' and wants exactly three parts, in year, month, day order.
Sonuc<Tarih> tarih_coz(std::string_view s) {
    std::vector<std::string_view> parcalar;
    std::size_t bas = 0;
    while (true) {
        const std::size_t k = s.find('-', bas);
        if (k == std::string_view::npos) {
            parcalar.push_back(s.substr(bas));
            break;
        }
        parcalar.push_back(s.substr(bas, k - bas));
        bas = k + 1;
    }
    if (parcalar.size() != 3)
        return hata(Hata::GecersizArguman{fmt::format("tarih YYYY-AA-GG biçiminde olmalı, gelen: {}", s)});
    std::int32_t d[3];
    for (int i = 0; i < 3; ++i) {
        auto v = sayi_oku<std::int32_t>(parcalar[static_cast<std::size_t>(i)]);
        if (!v) return hata(Hata::GecersizArguman{fmt::format("tarih bileşeni sayı değil: {}", parcalar[static_cast<std::size_t>(i)])});
        d[i] = *v;
    }
    // Values above 255 become 0, which `tarih_olustur` refuses; a bare cast would turn month 257
    // into 1.
    const auto sinirla = [](std::int32_t v) { return static_cast<std::uint8_t>(v > 255 ? 0 : v); };
    return tarih_olustur(d[0], sinirla(d[1]), sinirla(d[2]));
}

namespace {

// Both sides are folded the same way before comparing. 0 means no month matched.
std::uint8_t ay_adindan(std::string_view kelime) {
    const std::string k = katla(kelime);
    for (std::uint8_t a = 1; a <= 12; ++a)
        if (katla(AY_ADLARI[a]) == k) return a;
    return 0;
}

}  // namespace

// Reads day, month name and year from the first three words; later words are ignored.
std::optional<Tarih> tarih_coz_esnek(std::string_view s) {
    const auto kelimeler = bosluklarla_bol(s);
    if (kelimeler.size() < 3) return std::nullopt;
    const auto gun = sayi_oku<std::uint8_t>(rakamlari_kirp(kelimeler[0]));
    if (!gun) return std::nullopt;
    const std::uint8_t ay = ay_adindan(kelimeler[1]);
    if (ay == 0) return std::nullopt;
    const auto yil = sayi_oku<std::int32_t>(rakamlari_kirp(kelimeler[2]));
    if (!yil) return std::nullopt;
    auto t = tarih_olustur(*yil, ay, *gun);
    if (!t) return std::nullopt;
    return *t;
}

std::optional<Tarih> kullanici_tarihi_coz(std::string_view s) {
    const std::string_view k = kirp(s);
    if (k.empty()) return std::nullopt;
    // Year-first text is tried first, since the split below takes the day first. "7-3-2025" fails
    // here, as 2025 is no day, and is then read as 7 March.
    if (auto t = tarih_coz(k)) return *t;
    std::vector<std::string_view> parcalar;
    std::size_t bas = 0;
    for (std::size_t i = 0; i <= k.size(); ++i) {
        // The extra step at the end of the text closes the last part, which has no separator after
        // it.
        if (i == k.size() || k[i] == '.' || k[i] == '/' || k[i] == '-') {
            const std::string_view p = kirp(k.substr(bas, i - bas));
            if (!p.empty()) parcalar.push_back(p);
            bas = i + 1;
        }
    }
    if (parcalar.size() == 3) {
        const auto gun = sayi_oku<std::uint8_t>(parcalar[0]);
        const auto ay = sayi_oku<std::uint8_t>(parcalar[1]);
        const auto yil = sayi_oku<std::int32_t>(parcalar[2]);
        if (gun && ay && yil)
            if (auto t = tarih_olustur(*yil, *ay, *gun)) return *t;
    }
    return tarih_coz_esnek(k);
}

}  // namespace norvika
