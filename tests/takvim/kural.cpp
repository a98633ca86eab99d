/*
 * Follows a rule from its raw numbers to the deadline a user sees. kural_gunleri expands a rule
 * into the days of one year, clamping month and day; sonraki_son_tarih then moves each day past
 * weekends and holidays, applies an extension recorded for the moved day, and returns the first
 * result not before today. The order matters, since an extension is matched against the moved date
 * rather than the rule's own. The stores are built in memory, so their holiday list has to be
 * filled by hand.
 */
#include "takvim/kural.hpp"

#include <gtest/gtest.h>

#include "takvim/gomulu.hpp"
#include "takvim/yazdir.hpp"

namespace norvika {
namespace {

using K = Kural;

// Sets the flag and the merged list together, because changing gomulu_tatiller alone does not
// refill tatiller.
TakvimDeposu gomulu_depo(bool gomulu_tatiller = true) {
    TakvimDeposu d;
    d.yukumlulukler = gomulu_yukumlulukler();
    d.gomulu_tatiller = gomulu_tatiller;
    d.tatiller = tatil_listesi({}, gomulu_tatiller);
    return d;
}

// The reference points into d.yukumlulukler, so it lasts only while that list is unchanged and d
// is alive. A missing name throws, which fails the test instead of handing back a null.
const Yukumluluk& bul(const TakvimDeposu& d, std::string_view ad) {
    for (const auto& y : d.yukumlulukler) {
        if (y.ad == ad) return y;
    }
    throw std::runtime_error("yok");
}

TEST(KuralGunleri, DegerlerAyinSinirlarinaCekilir) {
    struct Durum { Kural kural; std::int32_t yil; std::vector<KuralGunu> beklenen; };
    // A cycle-end rule falls in the month after the one it names: 12 gives January of the same
    // requested year, and month 1 with day 30 gives 28 February, or 29 in 2028. Clamping comes
    // first, so 13 acts as 12 and 0 as 1. For the quarterly {13, 0, 12} that makes 12, 1, 12,
    // which is then sorted and merged into 1 and 12.
    const Durum durumlar[] = {
        {K::AylikGun{31}, 2026, {{1, 31}, {2, 28}, {3, 31}, {4, 30}, {5, 31}, {6, 30}, {7, 31}, {8, 31}, {9, 30}, {10, 31}, {11, 30}, {12, 31}}},
        {K::AylikGun{0}, 2026, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 1}, {12, 1}}},
        {K::AylikDonguSonu{12, 26}, 2026, {{1, 26}}},
        {K::AylikDonguSonu{1, 30}, 2026, {{2, 28}}},
        {K::AylikDonguSonu{1, 30}, 2028, {{2, 29}}},
        {K::AylikDonguSonu{0, 30}, 2026, {{2, 28}}},
        {K::AylikDonguSonu{13, 26}, 2026, {{1, 26}}},
        {K::UcAylik{{4, 7, 10, 1}, 28}, 2026, {{1, 28}, {4, 28}, {7, 28}, {10, 28}}},
        {K::UcAylik{{13, 0, 12}, 5}, 2026, {{1, 5}, {12, 5}}},
        {K::UcAylik{{}, 5}, 2026, {}},
        {K::Yillik{4, 31}, 2026, {{4, 30}}},
        {K::Yillik{0, 10}, 2026, {{1, 10}}},
        {K::Yillik{200, 255}, 2026, {{12, 31}}},
    };
    for (const auto& d : durumlar) {
        const auto g = kural_gunleri(d.kural, d.yil);
        EXPECT_EQ(g, d.beklenen) << d.yil;
    }
    EXPECT_EQ(kural_gunleri(K::AylikGun{31}, 2028)[1], (KuralGunu{2, 29}));
}

TEST(KuralGunleri, GecerlilikAdVeGunIster) {
    EXPECT_TRUE(Yukumluluk::yeni("KDV", "vergi", K::AylikGun{28}, "").gecerli_mi());
    EXPECT_FALSE(Yukumluluk::yeni(" \t\u00A0", "vergi", K::AylikGun{28}, "").gecerli_mi());
    EXPECT_FALSE(Yukumluluk::yeni("", "vergi", K::AylikGun{28}, "").gecerli_mi());
    EXPECT_FALSE(Yukumluluk::yeni("Çeyrek", "vergi", K::UcAylik{{}, 28}, "").gecerli_mi());
    // Month 0 and day 0 both clamp to 1, so the rule still yields a day and counts as valid.
    EXPECT_TRUE(Yukumluluk::yeni("Çeyrek", "vergi", K::UcAylik{{0}, 0}, "").gecerli_mi());
}

TEST(SonrakiSonTarih, HaftaSonuVeTatilKaydirmasi) {
    const auto d = gomulu_depo();
    const auto& kdv = bul(d, "Aylık KDV beyannamesi");
    struct Durum { Tarih bugun; Tarih beklenen; };
    // The second case needs the previous month: on 1 March the rule's next day would be 28 March,
    // but February's deadline has moved to Monday 2 March and is still ahead.
    const Durum durumlar[] = {
        {{2026, 3, 3}, {2026, 3, 30}},   // 28 March is a Saturday
        {{2026, 3, 1}, {2026, 3, 2}},    // 28 February too
        {{2026, 3, 30}, {2026, 3, 30}},  // the deadline day itself
        {{2026, 5, 1}, {2026, 6, 1}},    // 28-30 May feast, 31 May a Sunday
        {{2026, 6, 2}, {2026, 6, 29}},   // 28 June is a Sunday
    };
    for (const auto& c : durumlar) {
        const auto s = sonraki_son_tarih(d, kdv, c.bugun);
        ASSERT_TRUE(s) << tarih_iso_yaz(c.bugun);
        EXPECT_EQ(s->tarih, c.beklenen) << tarih_iso_yaz(c.bugun);
        EXPECT_EQ(s->notu, std::nullopt);
    }
    // With no holidays, Thursday 28 May stays where it is.
    EXPECT_EQ(sonraki_son_tarih(gomulu_depo(false), kdv, {2026, 5, 1})->tarih, (Tarih{2026, 5, 28}));
    EXPECT_EQ(sonraki_son_tarih(d, bul(d, "Aylık Muhtasar ve Prim Hizmet"), {2026, 4, 1})->tarih, (Tarih{2026, 4, 27}));
}

TEST(SonrakiSonTarih, UzatmaKaydirilmisGuneEslesir) {
    auto d = gomulu_depo();
    const auto kdv = bul(d, "Aylık KDV beyannamesi");
    // 28 March has moved to Monday 30 March, and that is the old date the extension must name. Its
    // empty source produces the default note "idari uzatma".
    d.uzatmalar = {{"Aylık KDV beyannamesi", "", {2026, 3, 30}, {2026, 4, 6}}};
    EXPECT_EQ(sonraki_son_tarih(d, kdv, {2026, 3, 25}), (SonTarih{{2026, 4, 6}, "idari uzatma"}));

    // The rule's raw day is not what the user sees, so it matches nothing.
    d.uzatmalar = {{"Aylık KDV beyannamesi", "", {2026, 3, 28}, {2026, 4, 6}}};
    EXPECT_EQ(sonraki_son_tarih(d, kdv, {2026, 3, 25}), (SonTarih{{2026, 3, 30}, std::nullopt}));

    // Another obligation's extension, or one named with other bytes, is not used.
    d.uzatmalar = {{"Aylık KDV Beyannamesi", "", {2026, 3, 30}, {2026, 4, 6}}};
    EXPECT_EQ(sonraki_son_tarih(d, kdv, {2026, 3, 25})->tarih, (Tarih{2026, 3, 30}));

    // An extension onto the next month's own deadline: the extended one comes first and keeps its note.
    d.uzatmalar = {{"Aylık KDV beyannamesi", " \tGİB duyurusu ", {2026, 3, 30}, {2026, 4, 28}}};
    EXPECT_EQ(sonraki_son_tarih(d, kdv, {2026, 3, 25}), (SonTarih{{2026, 4, 28}, "GİB duyurusu"}));

    // An extension into the past removes that deadline.
    d.uzatmalar = {{"Aylık KDV beyannamesi", "", {2026, 3, 30}, {2026, 3, 20}}};
    EXPECT_EQ(sonraki_son_tarih(d, kdv, {2026, 3, 25})->tarih, (Tarih{2026, 4, 28}));
}

// A blank name is replaced by "yükümlülük" before extensions are looked up, so 5 March becomes 9
// March.
TEST(SonrakiSonTarih, BosAdliYukumlulukUzatmayiVarsayilanAdlaBulur) {
    TakvimDeposu d;
    d.uzatmalar = {{"yükümlülük", "", {2026, 3, 5}, {2026, 3, 9}}};
    const auto y = Yukumluluk::yeni("  ", "vergi", K::Yillik{3, 5}, "");
    EXPECT_EQ(sonraki_son_tarih(d, y, {2026, 1, 1})->tarih, (Tarih{2026, 3, 9}));
}

TEST(SonrakiSonTarih, KaydirmaKirkGundeDurur) {
    TakvimDeposu d;
    d.gomulu_tatiller = false;
    // Fills 45 days in a row, 5 January to 18 February. Without the limit the search would run on
    // to Thursday 19 February.
    for (Tarih t{2026, 1, 5}; d.tatiller.size() < 45; t = sonraki_gun(t)) d.tatiller.push_back(t);
    const auto y = Yukumluluk::yeni("Uzun tatil", "vergi", K::Yillik{1, 5}, "");
    // Forty moves from Monday 5 January end on Saturday 14 February, still a holiday.
    EXPECT_EQ(sonraki_son_tarih(d, y, {2026, 1, 1})->tarih, (Tarih{2026, 2, 14}));
}

TEST(SonrakiSonTarih, YilBasindaAralikSonTarihiKaybolmaz) {
    auto d = gomulu_depo();
    const auto kdv = bul(d, "Aylık KDV beyannamesi");
    d.uzatmalar = {{"Aylık KDV beyannamesi", "", {2026, 12, 28}, {2027, 1, 4}}};
    EXPECT_EQ(sonraki_son_tarih(d, kdv, {2026, 12, 31}), (SonTarih{{2027, 1, 4}, "idari uzatma"}));
    // Asked in 2027, the rule day still belongs to December 2026, so the year before must be
    // expanded as well. Otherwise 28 January would be returned and 4 January missed.
    EXPECT_EQ(sonraki_son_tarih(d, kdv, {2027, 1, 1}), (SonTarih{{2027, 1, 4}, "idari uzatma"}));
    EXPECT_EQ(sonraki_son_tarih(d, kdv, {2027, 1, 5})->tarih, (Tarih{2027, 1, 28}));

    // Shifting alone: Sunday 31 December 2028, then New Year's Day.
    const auto y = Yukumluluk::yeni("Ay sonu", "vergi", K::AylikGun{31}, "");
    EXPECT_EQ(sonraki_son_tarih(d, y, {2029, 1, 1})->tarih, (Tarih{2029, 1, 2}));
}

// A rule that yields no days gives an empty result, not a made-up date.
TEST(SonrakiSonTarih, KuralsizYukumlulukSonTarihVermez) {
    TakvimDeposu d;
    EXPECT_EQ(sonraki_son_tarih(d, Yukumluluk::yeni("x", "vergi", K::UcAylik{}, ""), {2026, 1, 1}), std::nullopt);
}

}  // namespace
}  // namespace norvika
