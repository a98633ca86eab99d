/*
 * Checks how feed date text becomes a calendar day in Türkiye, three hours ahead of UTC. The first
 * test runs whole strings through besleme_tarihi_coz; the others check the single steps: month
 * word, clock time, zone offset, and the day shift that takes a time and an offset in minutes.
 * std::nullopt stands for a missing part throughout: text without a valid date gives no day, while
 * a missing time or zone leaves the written day as it is.
 */
#include "besleme/besleme_tarihi.hpp"

#include <gtest/gtest.h>

namespace norvika {
namespace {

// Returns an optional so that expected days can share a table with std::nullopt and compare
// directly with the parser's result.
std::optional<Tarih> T(std::int32_t y, std::uint8_t a, std::uint8_t g) { return Tarih{y, a, g}; }

TEST(BeslemeTarihi, GirdidenTurkiyeGunune) {
    struct Durum { std::string_view metin; std::optional<Tarih> gun; };
    // Two rows mark the midnight edge: 20:59 GMT is 23:59 in Türkiye, so the day stays, and 21:00
    // UT is 00:00 on the 7th. The shift also goes backwards: 02:00 on the 7th at +14:00 is 15:00
    // on the 6th in Türkiye.
    const Durum durumlar[] = {
        // RFC 822: the time and zone only decide whether Türkiye is already on another day.
        {"Mon, 06 Jan 2025 08:30:00 GMT", T(2025, 1, 6)},
        {"Mon, 06 Jan 2025 22:30:00 GMT", T(2025, 1, 7)},
        {"Mon, 06 Jan 2025 22:30:00 +0300", T(2025, 1, 6)},
        {"Mon, 06 Jan 2025 20:59:00 GMT", T(2025, 1, 6)},
        {"Mon, 06 Jan 2025 21:00:00 UT", T(2025, 1, 7)},
        {"Tue, 07 Jan 2025 01:00:00 EST", T(2025, 1, 7)},
        {"Mon, 06 Jan 2025 22:30:00 EST", T(2025, 1, 7)},
        {"Mon, 06 Jan 2025 22:30:00 +05", T(2025, 1, 6)},
        {"  Mon,  6 Jan  2025 ", T(2025, 1, 6)},
        {"6 January 2025", T(2025, 1, 6)},
        // A year of exactly two digits is read as RFC 5322 reads it (it was the year 25, outside every day).
        {"Wed, 01 Jan 25 10:00:00 GMT", T(2025, 1, 1)},
        {"Tue, 22 Sep 26 19:32:53 +0300", T(2026, 9, 22)},
        {"Tue, 22 Sep 26 22:30:00 GMT", T(2026, 9, 23)},
        {"Fri, 31 Dec 49 23:00:00 +0300", T(2049, 12, 31)},
        {"Wed, 01 Jan 50 00:00:00 +0300", T(1950, 1, 1)},
        {"Sat, 01 Jan 00 00:00:00 +0300", T(2000, 1, 1)},
        {"1 Ocak 99", T(1999, 1, 1)},
        {"29 Feb 24", T(2024, 2, 29)},
        {"29 Feb 23", std::nullopt},
        // One, three or more digits, or a sign, stay as written.
        {"1 Jan 5", T(5, 1, 1)},
        {"1 Jan 025", T(25, 1, 1)},
        {"1 Jan +25", T(25, 1, 1)},
        {"1 Jan 0025", T(25, 1, 1)},
        // ISO 8601.
        {"2025-01-06T22:30:00Z", T(2025, 1, 7)},
        {"2025-01-06T22:30:00.000+03:00", T(2025, 1, 6)},
        {"2025-01-07T01:00:00-05:00", T(2025, 1, 7)},
        {"2025-01-07T02:00:00+14:00", T(2025, 1, 6)},
        {"2025-01-06t21:00:00z", T(2025, 1, 7)},
        {"2025-01-06", T(2025, 1, 6)},
        {"2025-01-06T10:00", T(2025, 1, 6)},
        {"2025-01-06 22:30:00 GMT", T(2025, 1, 6)},
        {"2025-12-31T23:30:00Z", T(2026, 1, 1)},
        {"2025-01-01T00:30:00+05:00", T(2024, 12, 31)},
        {"2025-01-06Xyz", T(2025, 1, 6)},
        {"2025-02-30T10:00:00Z", std::nullopt},
        // Turkish words and the dotted form.
        {"06 Ocak 2025 Pazartesi", T(2025, 1, 6)},
        {"6 Şubat 2025 10:00", T(2025, 2, 6)},
        {"6 ŞUBAT 2025", T(2025, 2, 6)},
        {"12 Ağustos 2024", T(2024, 8, 12)},
        {"06.01.2025", T(2025, 1, 6)},
        {" 6 . 1 . 2025 ", T(2025, 1, 6)},
        {"06.01.2025 10:00", std::nullopt},
        {"31.02.2025", std::nullopt},
        {"Jan 06, 2025", std::nullopt},
        {"30 Şub 2025", std::nullopt},
        {"", std::nullopt},
        {" \t\n ", std::nullopt},
        {"dün", std::nullopt},
    };
    for (const Durum& d : durumlar) EXPECT_EQ(besleme_tarihi_coz(d.metin), d.gun) << "'" << d.metin << "'";
}

// Matching ignores case, Turkish letters included, and accepts plain spellings such as sub. Two
// letters are too few: ja gives no month.
TEST(BeslemeTarihi, AyAdlari) {
    struct Durum { std::string_view kelime; std::optional<std::uint8_t> ay; };
    const Durum durumlar[] = {
        {"jan", 1}, {"ocak", 1}, {"Şubat", 2}, {"sub", 2}, {"mart", 3}, {"nis", 4}, {"mayıs", 5},
        {"haz", 6}, {"temmuz", 7}, {"ağustos", 8}, {"AĞU", 8}, {"eylül", 9}, {"ekim", 10},
        {"october", 10}, {"kasım", 11}, {"aralık", 12}, {"december", 12},
        {"ja", std::nullopt}, {"", std::nullopt}, {"pazartesi", std::nullopt}, {"2025", std::nullopt},
        {"marketler", 3},  // the prefix alone decides
    };
    for (const Durum& d : durumlar) EXPECT_EQ(ay_adi_coz(d.kelime), d.ay) << d.kelime;
}

TEST(BeslemeTarihi, SaatVeDilim) {
    // dakika counts minutes from midnight: 08:30 is 8 * 60 + 30 = 510. Text after the minutes is
    // ignored, so 22:30+0300 still gives 1350.
    struct Saat { std::string_view metin; std::optional<std::int32_t> dakika; };
    for (const Saat& d : {Saat{"08:30:00", 510}, {"23:59", 1439}, {"0:00", 0}, {" 7 :05", 425}, {"22:30+0300", 1350},
                          {"10:+5", 605}, {"10:-5", std::nullopt}, {"24:00", std::nullopt}, {"10:60", std::nullopt},
                          {"10:5", std::nullopt}, {"1030", std::nullopt}, {"pazartesi", std::nullopt},
                          {":30", std::nullopt}})
        EXPECT_EQ(saat_coz(d.metin), d.dakika) << d.metin;

    // fark is minutes east of UTC: +0545 is 5 * 60 + 45 = 345, and west is negative. Names must
    // arrive in lower case here, so GMT gives nothing although gmt gives 0.
    struct Dilim { std::string_view metin; std::optional<std::int32_t> fark; };
    for (const Dilim& d : {Dilim{"gmt", 0}, {"z", 0}, {"zulu", 0}, {" utc ", 0}, {"trt", 180}, {"est", -300},
                           {"edt", -240}, {"cest", 120}, {"eest", 180}, {"pst", -480}, {"+03:00", 180},
                           {"+0300", 180}, {"-05:00", -300}, {"+0545", 345}, {"-1400", -840}, {"+3:00", std::nullopt},
                           {"+15:00", std::nullopt}, {"+0360", std::nullopt}, {"+05", std::nullopt},
                           {"GMT", std::nullopt}, {"", std::nullopt}, {"bst", std::nullopt}})
        EXPECT_EQ(saat_dilimi_coz(d.metin), d.fark) << d.metin;
}

TEST(BeslemeTarihi, TurkiyeGunuKaymasi) {
    const Tarih t{2025, 1, 6};
    // 22:30 UTC is minute 1350; adding Türkiye's 180 gives 1530, past the 1440 minutes of a day,
    // so the date moves on.
    EXPECT_EQ(turkiye_gunune_cevir(t, 1350, 0), (Tarih{2025, 1, 7}));
    EXPECT_EQ(turkiye_gunune_cevir(t, 1259, 0), t);  // 23:59 in Türkiye
    // 120 - 840 + 180 = -540, which falls before midnight and so on the previous day.
    EXPECT_EQ(turkiye_gunune_cevir(t, 120, 840), (Tarih{2025, 1, 5}));
    EXPECT_EQ(turkiye_gunune_cevir(t, 0, 180), t);
    // 0 - 181 + 180 = -1; rounding toward zero would make that day 0 and keep the 6th.
    EXPECT_EQ(turkiye_gunune_cevir(t, 0, 181), (Tarih{2025, 1, 5}));  // floor, not truncation
    // The shift needs both the time and the offset; if either is missing the date comes back
    // unchanged.
    EXPECT_EQ(turkiye_gunune_cevir(t, std::nullopt, 0), t);
    EXPECT_EQ(turkiye_gunune_cevir(t, 1350, std::nullopt), t);
}

}  // namespace
}  // namespace norvika
