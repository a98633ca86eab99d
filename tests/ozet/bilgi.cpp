/*
 * Checks how dates and Turkish lira amounts are pulled out of free text, printed as one line, and
 * how a text is matched to a sentence on its likely effect. `bilgi_cikar` returns normalised
 * values in order of appearance, and `bilgi_satiri` joins them for display. `etki_cumlesi` works
 * on the text alone and depends on the order of its keyword groups. `ay_numarasi` is the month
 * lookup whose lower-casing explains some of the dates that are not found.
 */
#include "ozet/bilgi.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace norvika {
namespace {

using Liste = std::vector<std::string>;

TEST(BilgiCikar, TarihlerVeTutarlar) {
    struct Durum {
        const char* metin;
        Liste tarihler;
        Liste tutarlar;
    };
    // Dates come out as DD.MM.YYYY, or MM.YYYY when only a month and year match, and each list
    // stops at five distinct values. Duplicates are judged on the output text: 5.3.2025 and
    // 05.03.2025 merge, but 1,5 TL and 1,50 TL both stay. In amounts a full stop separates
    // thousands and a comma decimals, so 12.50 fails for want of a three-digit group and 150,555
    // for its three decimals. Twelve digits are accepted, thirteen are not.
    const Durum durumlar[] = {
        {"Son gün 26.05.2025 olup ceza 1.500,50 TL olarak uygulanır.", {"26.05.2025"}, {"1.500,50 TL"}},
        // Dates.
        {"2025-03-05", {"05.03.2025"}, {}},
        {"(2025-3-5)", {"05.03.2025"}, {}},
        {"5.3.2025", {"05.03.2025"}, {}},
        {"15 Mart 2025", {"15.03.2025"}, {}},
        {"15 MART 2025'te", {"15.03.2025"}, {}},
        {"Mart 2025", {"03.2025"}, {}},
        {"15 Mart, 2025", {"03.2025"}, {}},
        {"Şubat 2026 sonuna kadar", {"02.2026"}, {}},
        {"1 Ocak 2025 ile 1 Şubat 2025", {"01.01.2025", "01.02.2025"}, {}},
        {"son tarih 26.05.2025.", {}, {}},
        {"31.02.2025", {"31.02.2025"}, {}},
        {"26.05.1989 26.05.25 32.01.2025 01.13.2025 1.1.02025", {}, {}},
        {"MAYIS 2025 KASIM 2025 Aralık 2025", {"12.2025"}, {}},
        // No day 32, so the month word gets its own turn; 1900 is out of range.
        {"32 Mart 2025 ve 15 Mart 1900", {"03.2025"}, {}},
        {"01.01.2025 02.01.2025 03.01.2025 04.01.2025 05.01.2025 06.01.2025",
         {"01.01.2025", "02.01.2025", "03.01.2025", "04.01.2025", "05.01.2025"}, {}},
        {"5.3.2025 ile 05.03.2025 aynı gün", {"05.03.2025"}, {}},
        // Amounts.
        {"1.500.000 lira", {}, {"1.500.000 TL"}},
        {"1500 TL", {}, {"1500 TL"}},
        {"15,5 TRY", {}, {"15,5 TL"}},
        {"250 ₺", {}, {"250 TL"}},
        {"(250) ₺.", {}, {"250 TL"}},
        {"100 Türk lirası", {}, {"100 TL"}},
        {"12.50 TL 150,555 TL 1500 euro 500TL", {}, {}},
        {"1x.500 TL 12-15 TL", {}, {}},
        {"1234.567 TL 123456789012 TL 1234567890123 TL", {}, {"123456789012 TL"}},
        {"1,5 TL ile 1,50 TL ve ,5 TL", {}, {"1,5 TL", "1,50 TL"}},
        {"1 TL 2 TL 3 TL 4 TL 5 TL 6 TL 1 TL", {}, {"1 TL", "2 TL", "3 TL", "4 TL", "5 TL"}},
        {"", {}, {}},
    };
    // Both lists are compared for each text, so a date mistaken for an amount, or the reverse,
    // fails too.
    for (const auto& d : durumlar) {
        const auto b = bilgi_cikar(d.metin);
        EXPECT_EQ(b.tarihler, d.tarihler) << d.metin;
        EXPECT_EQ(b.tutarlar, d.tutarlar) << d.metin;
    }
}

TEST(BilgiSatiri, Parcalar) {
    EXPECT_EQ(bilgi_satiri(bilgi_cikar("Son gün 26.05.2025 olup ceza 1.500,50 TL olarak uygulanır.")),
              "tarih: 26.05.2025 \u00B7 tutar: 1.500,50 TL");
    // An empty list drops its label and the separator with it.
    EXPECT_EQ(bilgi_satiri(MetinBilgisi{{}, {"1 TL", "2 TL"}}), "tutar: 1 TL, 2 TL");
    // The values keep the order they were given in; nothing is sorted here.
    EXPECT_EQ(bilgi_satiri(MetinBilgisi{{"03.2025", "01.01.2025"}, {}}), "tarih: 03.2025, 01.01.2025");
    // With neither dates nor amounts there is no line at all, rather than an empty string.
    EXPECT_EQ(bilgi_satiri(bilgi_cikar("Hiçbir şey yok.")), std::nullopt);
}

TEST(EtkiCumlesi, Gruplar) {
    struct Durum {
        const char* metin;
        std::optional<std::string> cumle;
    };
    // A longer keyword also matches at the start of a word if the rest is an accepted ending or is
    // under 3 bytes. For "prim", "lerin" is accepted and "si" is short enough, but the 3 bytes of
    // "siz" are neither. An apostrophe ends the word, so "SGK'lı" still holds the whole word
    // "sgk".
    const Durum durumlar[] = {
        {"Yeni KDV oranları", "Beyanname ve ödeme takvimini etkiler."},  // group 1 before group 5
        {"İndirimli satış", std::nullopt},  // "İ" lower-cases to i + U+0307
        {"indirimli satış", "Beyanname ve ödeme takvimini etkiler."},
        {"E-Fatura zorunluluğu", "Belge ve kayıt düzenini etkiler."},
        {"primsiz dönem", std::nullopt},
        {"primlerin ödenmesi", "Prim ve personel maliyetini etkiler."},
        {"primsi", "Prim ve personel maliyetini etkiler."},  // the rest is shorter than 3 bytes
        {"SGK duyurusu", "Prim ve personel maliyetini etkiler."},
        {"SGK'lı çalışan", "Prim ve personel maliyetini etkiler."},
        {"sgkx", std::nullopt},  // short keywords match whole words only
        {"Asgari ücret belli oldu", "Bordro ve prim hesabını etkiler."},
        {"ÖTV artışı", "Vergi hesabını ve fiyatlamayı etkiler."},
        {"Af geldi", "Borç yapılandırmasını etkiler."},
        {"Kur yükseldi", "Fiyatlama, kur farkı ve faiz hesabını etkiler."},
        {"Özel usulsüzlük cezası", "Ceza riski doğurur; süre kaçırılmamalı."},
        {"Hava güzel", std::nullopt},
    };
    for (const auto& d : durumlar) EXPECT_EQ(etki_cumlesi(d.metin), d.cumle) << d.metin;
}

// Blanks around the name are trimmed, punctuation is not. Standard lower-casing turns "I" into a
// dotted "i", so "ARALIK" becomes "aralik" and misses "aralık", while "Aralık" already has its
// dotless letter. "ŞUBAT" has no "I" and is found. This is also why "MAYIS 2025" yields no date
// above.
TEST(AyNumarasi, StandartKucukHarf) {
    EXPECT_EQ(ay_numarasi(" Ocak "), 1);
    EXPECT_EQ(ay_numarasi("ŞUBAT"), 2);
    EXPECT_EQ(ay_numarasi("Aralık"), 12);
    EXPECT_EQ(ay_numarasi("ARALIK"), std::nullopt);
    EXPECT_EQ(ay_numarasi("MAYIS"), std::nullopt);
    EXPECT_EQ(ay_numarasi("Mart,"), std::nullopt);
    EXPECT_EQ(ay_numarasi(""), std::nullopt);
}

}  // namespace
}  // namespace norvika
