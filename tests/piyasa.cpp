/*
 * Checks the readers that turn market JSON into rows of name, price text, optional change and
 * direction, and the number formatting used for Turkish output. One reader takes a document of
 * currency and gold prices whose values are already text; the other takes chart data and works out
 * price and change from numbers. Expected failures come back as error values, and the tests
 * compare their exact messages, which tell unreadable JSON, a wrong overall shape and a missing
 * price apart. Two sample documents are loaded from the test data directory; the other inputs
 * stand in the tables.
 */
#include "piyasa.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <fmt/format.h>

#include "metin/utf8.hpp"

namespace norvika {
namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, which then shows up as a parse error in the test.
std::string veri(std::string_view ad) {
    std::ifstream f(std::string(NORVIKA_TEST_VERI) + "/piyasa/" + std::string(ad), std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// al gives a null pointer for another kind of error. The prefix then makes the comparison fail
// while still printing what the error was.
std::string hata_mesaji(const Hata& h) {
    const auto* a = h.al<Hata::Ayristirma>();
    return a ? a->mesaj : "(başka tür) " + hata_goster(h);
}

PiyasaFiyati fiyat(std::string ad, std::string f, std::optional<std::string> d, std::uint8_t yon) {
    return {std::move(ad), std::move(f), std::move(d), yon};
}

// Rounding works on the exact binary value, and a true tie goes to the even digit: 0.125 gives
// 0,12 but 0.375 gives 0,38. A small negative number keeps its sign when it rounds to zero, while
// negative zero loses it.
TEST(SayiYaz, Tablo) {
    const std::pair<double, std::string_view> durumlar[] = {
        {1234.5, "1.234,50"},
        {0.456, "0,46"},
        {-0.001, "-0,00"},
        {-0.0, "0,00"},
        {1234567, "1.234.567,00"},
        {0.125, "0,12"},
        {0.375, "0,38"},
        {2.675, "2,67"},  // the double lies just below 2.675
        {999.995, "1.000,00"},  // just above, and the carry opens a group
        {999999.999, "1.000.000,00"},
        {-1234.5, "-1.234,50"},
        {100, "100,00"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::nan(""), "nan"},
    };
    for (const auto& [x, beklenen] : durumlar) EXPECT_EQ(sayi_yaz(x), beklenen) << x;
    // 1e308 has 309 digits before the comma, in 103 groups with 102 dots, so the result takes 414
    // bytes. The digits are those of the stored double, hence no plain row of zeros.
    const auto buyuk = sayi_yaz(1e308);
    EXPECT_TRUE(buyuk.starts_with("100.000.000.000.000.001.097.906")) << buyuk;
    EXPECT_TRUE(buyuk.ends_with(".336,00")) << buyuk;
}

// A change of "0,00" counts as a rise; YON_YOK is for a row without a change.
TEST(KurlariAyristir, Belge) {
    const auto belge = veri("kurlar.json");
    const auto satirlar = kurlari_ayristir(belge);
    ASSERT_TRUE(satirlar) << hata_goster(satirlar.error());
    EXPECT_EQ(*satirlar, (std::vector<PiyasaFiyati>{
                             fiyat("Dolar", "38,4512", "-0,45", YON_DUSUS),
                             fiyat("Euro", "36,7020", "1,20", YON_ARTIS),
                             fiyat("Gram altın", "2.985,40", "0,00", YON_ARTIS),
                         }));
    // kur_tarihi takes a parsed document, not text, so the sample is parsed here separately.
    EXPECT_EQ(kur_tarihi(nlohmann::ordered_json::parse(belge)), "2025-01-05 15:30:02");
}

// The date must be a string with something besides white space, under an object root; otherwise
// the result is empty, with no exception.
TEST(KurTarihi, YokSayilanDegerler) {
    for (const char* j : {R"({})", R"({"Update_Date": 20250105})", R"({"Update_Date": " \t "})", R"({"Update_Date": null})",
                          R"(["Update_Date"])", R"("Update_Date")"})
        EXPECT_EQ(kur_tarihi(nlohmann::ordered_json::parse(j)), std::nullopt) << j;
}

// Cleaning strips blanks and signs from the ends, not from inside: " %%- 0,5 " becomes "- 0,5",
// and its leading minus sets the direction. A change left empty is dropped but its row stays,
// whereas a price left empty, as with " $ $ ", drops the row. Keys are case-sensitive, so "usd" is
// ignored.
TEST(KurlariAyristir, EnstrumanDurumlari) {
    struct Durum {
        const char* belge;
        std::vector<PiyasaFiyati> beklenen;
    };
    const Durum durumlar[] = {
        // Buying price only when the selling price is absent, not when it is of the wrong type.
        {R"({"USD": {"Alış": "35,10"}, "EUR": {"Satış": 36.7, "Alış": "36,61"}, "gram-altin": {"Satış": null, "Alış": "1"}})",
         {fiyat("Dolar", "35,10", std::nullopt, YON_YOK)}},
        {R"({"gram-altin": {"Satış": "2.985,40"}})", {fiyat("Gram altın", "2.985,40", std::nullopt, YON_YOK)}},
        {R"({"USD": {"Satış": "1", "Değişim": "%"}, "EUR": {"Satış": "2", "Değişim": ""}, "gram-altin": {"Satış": "3", "Değişim": -1}})",
         {fiyat("Dolar", "1", std::nullopt, YON_YOK), fiyat("Euro", "2", std::nullopt, YON_YOK),
          fiyat("Gram altın", "3", std::nullopt, YON_YOK)}},
        {R"({"USD": {"Satış": "1", "Değişim": " %%- 0,5 "}, "EUR": {"Satış": "2", "Değişim": "%+0,1"}})",
         {fiyat("Dolar", "1", "- 0,5", YON_DUSUS), fiyat("Euro", "2", "+0,1", YON_ARTIS)}},
        // Wrong shapes are skipped, not thrown on.
        {R"({"USD": "38", "EUR": [{"Satış": "1"}], "gram-altin": {"Satış": " $ $ "}, "x": {"Satış": "9"}, "Update_Date": "1"})", {}},
        {R"({"USD": {"Satış": " 3,5 TL "}, "usd": {"Satış": "9"}})", {fiyat("Dolar", "3,5 TL", std::nullopt, YON_YOK)}},
    };
    for (const auto& d : durumlar) {
        const auto r = kurlari_ayristir(d.belge);
        // An empty list in the table stands for the missing-field error, as a document without a
        // usable row is not a success.
        if (d.beklenen.empty()) {
            ASSERT_FALSE(r) << d.belge;
            EXPECT_EQ(hata_mesaji(r.error()), "piyasa JSON içinde beklenen alan yok");
        } else {
            // This has to stop the test, since the next line reads the value of r.
            ASSERT_TRUE(r) << d.belge << ": " << hata_goster(r.error());
            EXPECT_EQ(*r, d.beklenen) << d.belge;
        }
    }
}

// The reader's English text ("[json.exception.parse_error.101] parse error
// at line 1...") is a Turkish text now, as in the stores.
TEST(KurlariAyristir, OkuyucuHatasiTurkce) {
    const auto r = kurlari_ayristir("<html>");
    ASSERT_FALSE(r);
    EXPECT_EQ(hata_mesaji(r.error()), "piyasa JSON okunamadı: JSON sözdizimi hatası, satır 1, sütun 1");
    // 1e400 is valid JSON syntax but beyond the largest double, about 1.8e308, so it gets a range
    // message and not a syntax one.
    const auto g = grafik_ayristir("{\"chart\": {\"result\": [{\"meta\": {\"regularMarketPrice\": 1e400}}]}}");
    ASSERT_FALSE(g);
    EXPECT_EQ(hata_mesaji(g.error()), "BIST JSON okunamadı: sayı okunabilecek sınırın dışında: 1e400");
}

TEST(KurlariAyristir, BozukBelgeler) {
    for (const char* b : {"", "{", "{\"USD\": \xFF}", "\xC3("}) {
        const auto r = kurlari_ayristir(b);
        ASSERT_FALSE(r);
        const auto m = hata_mesaji(r.error());
        // The prefix is 24 bytes long, as "ı" takes two, so a longer message proves that a reason
        // follows it.
        EXPECT_TRUE(m.starts_with("piyasa JSON okunamadı: ") && m.size() > 24) << m;
        // Two of the inputs hold invalid UTF-8, and none of those bytes may reach the message
        // unescaped or unreplaced.
        EXPECT_TRUE(utf8::gecerli(m));
    }
    // These parse well but have no object at the root, which is a different error from an object
    // without prices.
    for (const char* b : {"[]", "\"USD\"", "null", "12"}) {
        const auto r = kurlari_ayristir(b);
        ASSERT_FALSE(r);
        EXPECT_EQ(hata_mesaji(r.error()), "piyasa JSON kökü nesne değil") << b;
    }
    const auto r = kurlari_ayristir("{}");
    ASSERT_FALSE(r);
    EXPECT_EQ(hata_mesaji(r.error()), "piyasa JSON içinde beklenen alan yok");
}

TEST(GrafikAyristir, Belge) {
    const auto r = grafik_ayristir(veri("grafik.json"));
    ASSERT_TRUE(r) << hata_goster(r.error());
    // The null is skipped, so 9700 is the previous close: (9800 / 9700 - 1) * 100.
    EXPECT_EQ(*r, fiyat("BIST 100", "9.876,50", "1,03", YON_ARTIS));
}

// During the session the day's close is null: the change was yesterday's
// (9800 / 9700 − 1) × 100 = 1,03 beside today's price; now it is today's,
// (9900 / 9800 − 1) × 100.
TEST(GrafikAyristir, SeansSurerken) {
    const auto r = grafik_ayristir(veri("grafik_seans.json"));
    ASSERT_TRUE(r) << hata_goster(r.error());
    EXPECT_EQ(*r, fiyat("BIST 100", "9.900,00", "1,02", YON_ARTIS));

    // kapanislar is a complete JSON array, while meta holds bare members without their braces.
    struct Durum { const char* kapanislar; const char* meta; std::optional<std::string> degisim; std::uint8_t yon; };
    // A null at the end marks a running session, so the market price is compared with the last
    // close that is a number: 9702 / 9750 − 1 gives -0,49. Without a usable base, as with 0 or
    // nulls alone, there is no change.
    const Durum durumlar[] = {
        {"[9800, 9750, null]", R"("regularMarketPrice": 9702)", "-0,49", YON_DUSUS},  // was -0,51
        {"[9800, null]", R"("regularMarketPrice": 9800)", "0,00", YON_ARTIS},         // was none
        {"[9800, null, null]", R"("regularMarketPrice": 9849)", "0,50", YON_ARTIS},
        {"[0, null]", R"("regularMarketPrice": 5)", std::nullopt, YON_YOK},
        {"[null]", R"("regularMarketPrice": 5)", std::nullopt, YON_YOK},
        // Without a market price the last close is the price, as before.
        {"[100, 99, null]", R"("x": 1)", "-1,00", YON_DUSUS},
        // A last element that is not null is a finished day, as before.
        {"[9700, 9800, \"x\"]", R"("regularMarketPrice": 9900)", "1,03", YON_ARTIS},
    };
    for (const Durum& d : durumlar) {
        // In a format string a doubled brace stands for one literal brace, so the triple braces
        // put the members of meta inside an object.
        const std::string belge = fmt::format(R"({{"chart": {{"result": [{{"meta": {{{}}}, "indicators": {{"quote": [{{"close": {}}}]}}}}]}}}})",
                                              d.meta, d.kapanislar);
        const auto s = grafik_ayristir(belge);
        ASSERT_TRUE(s) << belge;
        // Price text is left out here; this table is about the base of the change.
        EXPECT_EQ(s->degisim, d.degisim) << belge;
        EXPECT_EQ(s->yon, d.yon) << belge;
    }
}

// Only numbers count as closes: text, true and null are passed over. The earlier close must be
// above zero, so [0, 5] and [-2, 5] give a price of 5,00 without a change. A market price given as
// the text "9" is ignored too, and the last close, 4, takes its place; against 8 that is -50,00.
TEST(GrafikAyristir, Durumlar) {
    struct Durum {
        const char* belge;
        std::optional<PiyasaFiyati> beklenen;  // none: no price
    };
    const Durum durumlar[] = {
        {R"({"chart": {"result": [{"indicators": {"quote": [{"close": [100, 99]}]}}]}})",
         fiyat("BIST 100", "99,00", "-1,00", YON_DUSUS)},
        {R"({"chart": {"result": [{"indicators": {"quote": [{"close": [100]}]}}]}})",
         fiyat("BIST 100", "100,00", std::nullopt, YON_YOK)},
        {R"({"chart": {"result": [{"meta": {"regularMarketPrice": 10000}}]}})",
         fiyat("BIST 100", "10.000,00", std::nullopt, YON_YOK)},
        {R"({"chart": {"result": [{"meta": {"regularMarketPrice": 5}, "indicators": {"quote": [{"close": [0, 5]}]}}]}})",
         fiyat("BIST 100", "5,00", std::nullopt, YON_YOK)},
        {R"({"chart": {"result": [{"indicators": {"quote": [{"close": [-2, 5]}]}}]}})",
         fiyat("BIST 100", "5,00", std::nullopt, YON_YOK)},
        {R"({"chart": {"result": [{"indicators": {"quote": [{"close": [100, 100, "101", true]}]}}]}})",
         fiyat("BIST 100", "100,00", "0,00", YON_ARTIS)},
        // The meta price wins over the last close; only the first quote counts.
        {R"({"chart": {"result": [{"meta": {"regularMarketPrice": "9"}, "indicators": {"quote": [{"close": [8, 4]}, {"close": [1, 2]}]}}]}})",
         fiyat("BIST 100", "4,00", "-50,00", YON_DUSUS)},
        {R"({"chart": {"result": [{"indicators": {"quote": [{"close": [null, null]}]}}]}})", std::nullopt},
        // Wrong shapes along the way are no price, not a throw.
        {R"({"chart": {"result": [{"meta": [1], "indicators": {"quote": {"close": [1, 2]}}}]}})", std::nullopt},
        {R"({"chart": {"result": [{"indicators": {"quote": [{"close": {"0": 1}}]}}]}})", std::nullopt},
        {R"({"chart": {"result": [7]}})", std::nullopt},
    };
    for (const auto& d : durumlar) {
        const auto r = grafik_ayristir(d.belge);
        if (!d.beklenen) {
            ASSERT_FALSE(r) << d.belge;
            EXPECT_EQ(hata_mesaji(r.error()), "BIST JSON içinde fiyat yok") << d.belge;
        } else {
            ASSERT_TRUE(r) << d.belge << ": " << hata_goster(r.error());
            EXPECT_EQ(*r, *d.beklenen) << d.belge;
        }
    }
}

TEST(GrafikAyristir, BozukBelgeler) {
    for (const char* b : {"", "{\"chart\": ", "\xFF"}) {
        const auto r = grafik_ayristir(b);
        ASSERT_FALSE(r);
        const auto m = hata_mesaji(r.error());
        // Here the prefix takes 22 bytes, again with two for "ı".
        EXPECT_TRUE(m.starts_with("BIST JSON okunamadı: ") && m.size() > 22) << m;
        EXPECT_TRUE(utf8::gecerli(m));
    }
    // An empty result array is reported like a missing one. An array whose first element is
    // unusable, such as [7] above, passes this check and ends as a missing price.
    for (const char* b : {"{}", "[]", R"({"chart": null})", R"({"chart": {"result": []}})", R"({"chart": {"result": {"0": {}}}})",
                          R"({"chart": {"error": "yok"}})"}) {
        const auto r = grafik_ayristir(b);
        ASSERT_FALSE(r);
        EXPECT_EQ(hata_mesaji(r.error()), "BIST JSON içinde chart.result yok") << b;
    }
}

}  // namespace
}  // namespace norvika
