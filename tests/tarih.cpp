/*
 * Checks the calendar functions: building and validating dates, converting to and from day
 * numbers, month grids, Turkish local time, date texts and the text parsers. T builds expected
 * values directly, without the validation of tarih_olustur, so a fault there cannot hide in the
 * expectations. Parser and formatter cases sit in tables, and a loop runs each row and prints its
 * input on failure. Apart from the long walk over days, the tests use fixed inputs and share no
 * state, so their order does not matter.
 */
#include "tarih.hpp"

#include <gtest/gtest.h>

namespace norvika {
namespace {

// The casts narrow to a byte without a check, so month and day must be within 0 to 255.
Tarih T(std::int32_t y, int a, int g) { return Tarih{y, static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(g)}; }

// A success yields a fixed placeholder, so a wrongly accepted date fails the text comparison
// instead of reading an error that is not there.
std::string hata_metni(const Sonuc<Tarih>& r) { return r ? std::string("(başarılı)") : hata_goster(r.error()); }

TEST(TarihOlustur, GecerlilikVeMesajlar) {
    // Leap years: 2024 divides by 4 and 2000 by 400, while 1900 divides by 100 but not by 400.
    EXPECT_TRUE(tarih_olustur(2024, 2, 29));
    EXPECT_TRUE(tarih_olustur(2000, 2, 29));
    EXPECT_FALSE(tarih_olustur(1900, 2, 29));
    EXPECT_EQ(hata_metni(tarih_olustur(2023, 2, 29)), "ayrıştırma hatası: geçersiz gün: 2023-02-29 (bu ayda 28 gün var)");
    EXPECT_EQ(hata_metni(tarih_olustur(2025, 13, 1)), "ayrıştırma hatası: geçersiz ay: 13");
    EXPECT_EQ(hata_metni(tarih_olustur(2025, 1, 0)), "ayrıştırma hatası: geçersiz gün: 2025-01-00 (bu ayda 31 gün var)");
}

TEST(GunNumarasi, DonusumlerVeHaftaGunleri) {
    EXPECT_EQ(gunden_tarih(0), T(1970, 1, 1));
    EXPECT_EQ(gunden_tarih(-1), T(1969, 12, 31));
    EXPECT_EQ(gunden_tarih(19723), T(2024, 1, 1));
    // Round trips on both sides of the epoch. 59 is 1970-03-01, 11016 is the leap day 2000-02-29,
    // -719468 is 0000-03-01 and 2932896 is 9999-12-31.
    for (std::int64_t n : {-800000LL, -719468LL, -1LL, 0LL, 59LL, 11016LL, 19723LL, 2932896LL}) EXPECT_EQ(gun_numarasi(gunden_tarih(n)), n);
    // Every day of four centuries round-trips and steps by one.
    Tarih t = T(1899, 12, 31);
    // n counts on its own while t moves by sonraki_gun, so a skipped or repeated day shows at
    // once. ASSERT stops at the first mismatch, which otherwise would repeat for the rest of about
    // 146,000 days.
    for (std::int64_t n = gun_numarasi(t); n < gun_numarasi(T(2300, 1, 1)); ++n) {
        ASSERT_EQ(gun_numarasi(t), n);
        ASSERT_EQ(gunden_tarih(n), t);
        const Tarih s = sonraki_gun(t);
        ASSERT_EQ(onceki_gun(s), t);
        t = s;
    }
    // Monday is 0 and Sunday 6. 1969-12-28 is day -4, so the remainder has to come out
    // non-negative for dates before the epoch.
    EXPECT_EQ(haftanin_gunu(T(1970, 1, 1)), 3);
    EXPECT_EQ(haftanin_gunu(T(2024, 1, 1)), 0);
    EXPECT_EQ(haftanin_gunu(T(1969, 12, 28)), 6);
    // 2024-12-30 is a Monday, so the week runs over the year's end and the last two entries are 4
    // and 5 January.
    Tarih g = T(2024, 12, 30);
    std::vector<bool> hafta_sonu;
    for (int i = 0; i < 7; ++i, g = sonraki_gun(g)) hafta_sonu.push_back(hafta_sonu_mu(g));
    EXPECT_EQ(hafta_sonu, (std::vector<bool>{false, false, false, false, false, true, true}));
}

TEST(Gunler, KomsuGunlerVeAyEkleme) {
    EXPECT_EQ(onceki_gun(T(2024, 3, 1)), T(2024, 2, 29));
    EXPECT_EQ(onceki_gun(T(2025, 1, 1)), T(2024, 12, 31));
    EXPECT_EQ(sonraki_gun(T(2023, 2, 28)), T(2023, 3, 1));
    EXPECT_EQ(sonraki_gun(T(2024, 12, 31)), T(2025, 1, 1));
    // The ends of the year range stay put instead of wrapping.
    EXPECT_EQ(sonraki_gun(T(INT32_MAX, 12, 31)), T(INT32_MAX, 12, 31));
    EXPECT_EQ(onceki_gun(T(INT32_MIN, 1, 1)), T(INT32_MIN, 1, 1));
    // The result is a year and month pair, with months from 1 to 12. Going back 13 months from
    // January 2025 crosses two year boundaries: 12 months reach January 2024, one more December
    // 2023.
    EXPECT_EQ(ay_ekle(2025, 1, -1), std::make_pair(2024, std::uint8_t{12}));
    EXPECT_EQ(ay_ekle(2025, 12, 1), std::make_pair(2026, std::uint8_t{1}));
    EXPECT_EQ(ay_ekle(2025, 1, -13), std::make_pair(2023, std::uint8_t{12}));
    EXPECT_EQ(ay_ekle(2025, 6, 0), std::make_pair(2025, std::uint8_t{6}));
}

TEST(AyIzgarasi, HaftalaraDizilir) {
    // 1 September 2024 is a Sunday, so six empty cells precede it. 6 + 30 = 36 cells are then
    // filled up to whole weeks, giving 42.
    const auto eylul = ay_izgarasi(2024, 9);
    ASSERT_EQ(eylul.size(), 42u);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(eylul[static_cast<std::size_t>(i)]);
    EXPECT_EQ(eylul[6], T(2024, 9, 1));
    EXPECT_EQ(eylul[35], T(2024, 9, 30));
    for (int i = 36; i < 42; ++i) EXPECT_FALSE(eylul[static_cast<std::size_t>(i)]);
    // February 2021 starts on a Monday and has 28 days, so it fills four weeks with no empty cell.
    const auto subat = ay_izgarasi(2021, 2);
    ASSERT_EQ(subat.size(), 28u);
    EXPECT_EQ(subat.front(), T(2021, 2, 1));
    EXPECT_EQ(subat.back(), T(2021, 2, 28));
    EXPECT_TRUE(ay_izgarasi(2024, 13).empty());
    EXPECT_TRUE(ay_izgarasi(2024, 0).empty());
}

TEST(Saat, TurkiyeBugunuVeSaati) {
    // Turkish time is three hours ahead of UTC, so this second is midnight of the new year there,
    // and one second earlier is still 23:59:59 on 31 December.
    const std::int64_t s = 1735678800;  // 2024-12-31 21:00:00 UTC
    EXPECT_EQ(bugun(s), T(2025, 1, 1));
    EXPECT_EQ(simdiki_saat(s), 0);
    EXPECT_EQ(bugun(s - 1), T(2024, 12, 31));
    EXPECT_EQ(simdiki_saat(s - 1), 23);
    // A negative time counts as 0, which is 03:00 in Turkey. Plain arithmetic on -5 would give
    // 02:59:55 and so hour 2.
    EXPECT_EQ(bugun(-5), T(1970, 1, 1));
    EXPECT_EQ(simdiki_saat(-5), 3);
}

TEST(TarihMetinleri, Bicimler) {
    EXPECT_EQ(tarih_iso_yaz(T(2025, 1, 5)), "2025-01-05");
    EXPECT_EQ(tarih_iso_yaz(T(7, 3, 9)), "0007-03-09");
    EXPECT_EQ(tarih_uzun_yaz(T(2025, 1, 5)), "5 Ocak 2025");
    EXPECT_EQ(tarih_gunlu_yaz(T(2025, 1, 5)), "5 Ocak 2025 · Pazar");
    EXPECT_EQ(tarih_gunlu_yaz(T(2025, 8, 13)), "13 Ağustos 2025 · Çarşamba");
    EXPECT_EQ(gun_dosya_adi(T(2025, 1, 5), "htm"), "20250105.htm");
    struct Durum { std::uint64_t s; const char* metin; };
    // Units are cut, not rounded: 3599 / 60 gives 59 minutes. Days begin only at 48 hours, so
    // 172799 seconds still read as 47 hours.
    const Durum durumlar[] = {{0, "az önce"}, {59, "az önce"}, {60, "1 dk önce"}, {3599, "59 dk önce"},
                              {3600, "1 sa önce"}, {172799, "47 sa önce"}, {172800, "2 gün önce"}};
    for (const auto& d : durumlar) EXPECT_EQ(goreli_zaman(d.s), d.metin) << d.s;
}

TEST(TarihCoz, KatiBicim) {
    struct Durum { const char* girdi; std::optional<Tarih> tarih; const char* hata; };
    // Three parts split by hyphens are required, so a leading minus makes a fourth part and fails
    // on form, not on the number. A plus sign and missing zero padding pass, but blanks do not.
    // Month 300 does not fit a byte and is reported as 0 rather than wrapped to 44.
    const Durum durumlar[] = {
        {"2025-01-05", T(2025, 1, 5), ""},
        {"2025-1-5", T(2025, 1, 5), ""},
        {"01-02-03", T(1, 2, 3), ""},
        {"+2025-+01-05", T(2025, 1, 5), ""},
        {"2025/01/05", std::nullopt, "geçersiz argüman: tarih YYYY-AA-GG biçiminde olmalı, gelen: 2025/01/05"},
        {"2025--05", std::nullopt, "geçersiz argüman: tarih bileşeni sayı değil: "},
        {" 2025-01-05", std::nullopt, "geçersiz argüman: tarih bileşeni sayı değil:  2025"},
        {"2025-300-01", std::nullopt, "ayrıştırma hatası: geçersiz ay: 0"},
        {"2025-02-30", std::nullopt, "ayrıştırma hatası: geçersiz gün: 2025-02-30 (bu ayda 28 gün var)"},
        {"2025-01-05-1", std::nullopt, "geçersiz argüman: tarih YYYY-AA-GG biçiminde olmalı, gelen: 2025-01-05-1"},
        {"-2025-01-05", std::nullopt, "geçersiz argüman: tarih YYYY-AA-GG biçiminde olmalı, gelen: -2025-01-05"},
    };
    for (const auto& d : durumlar) {
        const auto r = tarih_coz(d.girdi);
        if (d.tarih) {
            ASSERT_TRUE(r) << d.girdi;
            EXPECT_EQ(*r, *d.tarih);
        } else {
            EXPECT_EQ(hata_metni(r), d.hata) << d.girdi;
        }
    }
}

TEST(TarihCoz, EsnekVeKullaniciBicimleri) {
    struct Durum { const char* girdi; std::optional<Tarih> esnek; std::optional<Tarih> kullanici; };
    const auto o = T(2025, 1, 5);
    // The flexible parser takes a day, a full month name and a year, ignoring case and what
    // follows the year. The user parser accepts those too and adds numeric day-first and ISO forms
    // with blanks around them. Abbreviated months, a comma after the month and impossible days
    // give no date in either.
    const Durum durumlar[] = {
        {"5 Ocak 2025", o, o},
        {"05 OCAK 2025 Pazar", o, o},
        {"5. Ocak 2025'te", o, o},
        {"1 ŞUBAT 2025", T(2025, 2, 1), T(2025, 2, 1)},
        {"1 subat 2025", T(2025, 2, 1), T(2025, 2, 1)},
        {"1 Şub 2025", std::nullopt, std::nullopt},
        {"1 Şubat, 2025", std::nullopt, std::nullopt},
        {"1 Şubat\u00A02025", T(2025, 2, 1), T(2025, 2, 1)},
        {"1 Şubat 2025, x", T(2025, 2, 1), T(2025, 2, 1)},
        {"Ocak 2025", std::nullopt, std::nullopt},
        {"31 Şubat 2025", std::nullopt, std::nullopt},
        {"05.01.2025", std::nullopt, o},
        {"5/1/2025", std::nullopt, o},
        {"5 . 1 . 2025", std::nullopt, o},
        {"05-01-2025", std::nullopt, o},
        {"2025-01-05", std::nullopt, o},
        {"  2025-01-05 ", std::nullopt, o},
        {"31.02.2025", std::nullopt, std::nullopt},
        {"   ", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const auto& d : durumlar) {
        EXPECT_EQ(tarih_coz_esnek(d.girdi), d.esnek) << d.girdi;
        EXPECT_EQ(kullanici_tarihi_coz(d.girdi), d.kullanici) << d.girdi;
    }
}

}  // namespace
}  // namespace norvika
