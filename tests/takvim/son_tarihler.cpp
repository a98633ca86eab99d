/*
 * Tests what the user reads: rule descriptions, days left, the list of coming deadlines and the
 * month view. The two views share their filtering of inactive, blank-named and ruleless
 * obligations, and both work with dates already moved and extended. They differ in shape, since
 * the list gives one next deadline per obligation up to a limit, while the month view maps days to
 * names and may show an obligation twice. Descriptions, by contrast, show a rule's stored numbers
 * without clamping.
 */
#include "takvim/son_tarihler.hpp"

#include <gtest/gtest.h>

#include "takvim/gomulu.hpp"
#include "takvim/yazdir.hpp"

namespace norvika {
namespace {

using K = Kural;

TakvimDeposu gomulu_depo() {
    TakvimDeposu d;
    d.yukumlulukler = gomulu_yukumlulukler();
    d.tatiller = tatil_listesi({}, true);
    return d;
}

TEST(KuralAciklamasi, GomuluYukumluluklerVeSinirDegerleri) {
    // One text per built-in rule, in stored order, so reordering the built-in list breaks this
    // too. "Nisan 31" is the stored day, although the deadline itself falls on 30 April.
    const std::vector<std::string> beklenen = {
        "her ayın 28'i", "Nisan/Temmuz/Ekim/Ocak · 28", "her ayın 26'sı", "Nisan/Temmuz/Ekim/Ocak · 26",
        "her ayın 26'sı", "her ayın 26'sı", "Şubat/Mayıs/Ağustos/Kasım · 17", "Mart 31", "Nisan 31",
        "her ayın 10'u", "her ayın 14'ü",
    };
    std::vector<std::string> metinler;
    for (const auto& y : gomulu_yukumlulukler()) metinler.push_back(kural_aciklamasi(y.kural));
    EXPECT_EQ(metinler, beklenen);

    EXPECT_EQ(kural_aciklamasi(K::AylikGun{0}), "her ayın 0'ı");
    // A month outside 1 to 12 has no name and shows as "?", where kural_gunleri would clamp it.
    EXPECT_EQ(kural_aciklamasi(K::Yillik{13, 5}), "? 5");
    EXPECT_EQ(kural_aciklamasi(K::AylikDonguSonu{12, 26}), "dönem sonu Aralık → izleyen ayın 26'sı");
    EXPECT_EQ(kural_aciklamasi(K::AylikDonguSonu{0, 3}), "dönem sonu ? → izleyen ayın 3'ü");
    EXPECT_EQ(kural_aciklamasi(K::UcAylik{{}, 5}), " · 5");
    EXPECT_EQ(kural_aciklamasi(K::UcAylik{{3, 14}, 40}), "Mart/? · 40");
}

TEST(SiraEki, AnahtarVeUnlu) {
    // Up to 99 the last digit picks the suffix, so 26 goes by 6 and gives "sı". When that digit is
    // 0 the tens decide: 10 gives "u", 20 gives "si".
    const std::pair<int, const char*> durumlar[] = {
        {0, "ı"}, {1, "i"}, {2, "si"}, {3, "ü"}, {4, "ü"}, {5, "i"}, {6, "sı"}, {7, "si"}, {8, "i"}, {9, "u"},
        {10, "u"}, {17, "si"}, {20, "si"}, {26, "sı"}, {28, "i"}, {30, "u"}, {31, "i"}, {40, "ı"}, {50, "si"},
        {60, "ı"}, {70, "i"}, {80, "i"}, {90, "ı"}, {100, "ü"}, {110, "u"}, {250, "u"}, {255, "i"},
    };
    // n stays an int for the failure message, since an 8-bit value would print as a character.
    for (const auto& [n, ek] : durumlar) EXPECT_EQ(sira_eki(static_cast<std::uint8_t>(n)), ek) << n;
}

TEST(KalanGunMetni, BugunYarinVeGunler) {
    EXPECT_EQ(kalan_gun_metni(0), "bugün");
    // A date already past reads as today, not as a negative count.
    EXPECT_EQ(kalan_gun_metni(-3), "bugün");
    EXPECT_EQ(kalan_gun_metni(1), "yarın");
    EXPECT_EQ(kalan_gun_metni(2), "2 gün kaldı");
}

TEST(YaklasanSonTarihler, TarihVeAdBaytSirasi) {
    auto d = gomulu_depo();
    d.yukumlulukler.push_back(Yukumluluk::yeni("Çalışma belgesi", "sgk", K::AylikGun{26}, ""));
    d.yukumlulukler.push_back(Yukumluluk::yeni("Zirai bildirim", "vergi", K::AylikGun{26}, ""));
    const auto r = yaklasan_son_tarihler(d, {2026, 4, 1}, 100);
    std::vector<std::string> yirmi_yedi;
    for (const auto& s : r) {
        if (s.tarih == Tarih{2026, 4, 27}) yirmi_yedi.push_back(s.ad);
    }
    // All six move from Sunday 26 April to the 27th and are then ordered by raw bytes: digits,
    // capitals, small letters, then non-ASCII. That puts "SGK" before "damga" and "Çalışma" after
    // "Zirai".
    EXPECT_EQ(yirmi_yedi, (std::vector<std::string>{"3 aylık Muhtasar ve Prim Hizmet", "Aylık Muhtasar ve Prim Hizmet",
                                                   "Aylık SGK prim belgesi", "Aylık damga vergisi (sürekli)",
                                                   "Zirai bildirim", "Çalışma belgesi"}));
    // Eleven built-in obligations plus the two added, one row for each.
    EXPECT_EQ(r.size(), 13u);
    EXPECT_TRUE(yaklasan_son_tarihler(d, {2026, 4, 1}, 0).empty());
    EXPECT_EQ(yaklasan_son_tarihler(d, {2026, 4, 1}, 2).size(), 2u);
}

TEST(YaklasanSonTarihler, IlkSatirTasinmisKdv) {
    const auto r = yaklasan_son_tarihler(gomulu_depo(), {2026, 6, 1}, 5);
    ASSERT_FALSE(r.empty());
    // The 28 May deadline has moved past the feast and a Sunday to 1 June, so on that day it leads
    // the list with 0 days left.
    EXPECT_EQ(r[0], (SonTarihSatiri{"Aylık KDV beyannamesi", "vergi", std::nullopt, {2026, 6, 1}, 0, false}));
}

TEST(YaklasanSonTarihler, PasifGecersizVeBosAdliYukumlulukListelenmez) {
    TakvimDeposu d;
    auto pasif = Yukumluluk::yeni("Pasif", "vergi", K::AylikGun{5}, "");
    pasif.aktif = false;
    auto ornek = Yukumluluk::yeni("  Örnek  ", "kendi", K::AylikGun{5}, "");
    ornek.ornek = true;
    d.yukumlulukler = {pasif, Yukumluluk::yeni(" ", "vergi", K::AylikGun{5}, ""),
                       Yukumluluk::yeni("Çeyrek", "vergi", K::UcAylik{}, ""), ornek};
    const auto r = yaklasan_son_tarihler(d, {2026, 6, 1}, 10);
    ASSERT_EQ(r.size(), 1u);
    // The name is trimmed for display, and the sample mark is passed on to the row.
    EXPECT_EQ(r[0], (SonTarihSatiri{"Örnek", "kendi", std::nullopt, {2026, 6, 5}, 4, true}));
    EXPECT_TRUE(ay_son_tarihleri(d, 2026, 6) == (AyHaritasi{{5, {"Örnek"}}}));
}

TEST(YaklasanSonTarihler, UzatmaNotuSatiraGecer) {
    auto d = gomulu_depo();
    d.uzatmalar = {{"Aylık KDV beyannamesi", "", {2026, 12, 28}, {2027, 1, 4}}};
    const auto satir = son_tarih_satiri(d, d.yukumlulukler[0], {2026, 12, 31});
    ASSERT_TRUE(satir);
    EXPECT_EQ(satir->notu, "idari uzatma");
    // Days are counted across the year boundary: 31 December to 4 January is 4.
    EXPECT_EQ(satir->kalan_gun, 4);
    EXPECT_EQ(kalan_gun_metni(satir->kalan_gun), "4 gün kaldı");
    EXPECT_EQ(son_tarih_satiri(d, d.yukumlulukler[0], {2027, 1, 1})->kalan_gun, 3);
}

TEST(AySonTarihleri, MayisVeHaziran2026) {
    const auto d = gomulu_depo();
    // The VAT deadline of 28 May is absent here because it moves to 1 June. June therefore shows
    // it twice, on the 1st and on the 29th, as 28 June is a Sunday. Within a day, names are not in
    // byte order: "damga" stands before "SGK", unlike in the list view.
    const AyHaritasi mayis = {
        {11, {"GV mükellefi e-Defter beratı"}},
        {14, {"Diğer mükellef e-Defter beratı"}},
        {18, {"Geçici vergi (4 dönem)"}},
        {26, {"Aylık Muhtasar ve Prim Hizmet", "Aylık damga vergisi (sürekli)", "Aylık SGK prim belgesi"}},
    };
    const AyHaritasi haziran = {
        {1, {"Aylık KDV beyannamesi"}},
        {10, {"GV mükellefi e-Defter beratı"}},
        {15, {"Diğer mükellef e-Defter beratı"}},
        {26, {"Aylık Muhtasar ve Prim Hizmet", "Aylık damga vergisi (sürekli)", "Aylık SGK prim belgesi"}},
        {29, {"Aylık KDV beyannamesi"}},
    };
    EXPECT_EQ(ay_son_tarihleri(d, 2026, 5), mayis);
    EXPECT_EQ(ay_son_tarihleri(d, 2026, 6), haziran);
    // A month number outside 1 to 12 gives an empty map instead of being clamped as a rule's month
    // is.
    EXPECT_TRUE(ay_son_tarihleri(d, 2026, 0).empty());
    EXPECT_TRUE(ay_son_tarihleri(d, 2026, 13).empty());
}

TEST(AySonTarihleri, KomsuAylarVeUzatmalar) {
    TakvimDeposu d;
    d.gomulu_tatiller = false;
    // Both "Aynı ad" rows fall on 5 January 2027, and the month view shows that name once for the
    // day.
    d.yukumlulukler = {Yukumluluk::yeni("Yıllık", "vergi", K::Yillik{12, 31}, ""),
                       Yukumluluk::yeni("İki ay", "vergi", K::Yillik{3, 10}, ""),
                       Yukumluluk::yeni("Aynı ad", "vergi", K::Yillik{1, 5}, ""),
                       Yukumluluk::yeni("Aynı ad", "vergi", K::AylikGun{5}, "")};
    d.uzatmalar = {{"Yıllık", "", {2026, 12, 31}, {2027, 1, 7}},
                   {"İki ay", "", {2027, 3, 10}, {2027, 1, 20}}};
    // December's deadline moved into January shows there, once; a rule date
    // two months away never does, whatever its extension.
    EXPECT_EQ(ay_son_tarihleri(d, 2027, 1), (AyHaritasi{{5, {"Aynı ad"}}, {7, {"Yıllık"}}}));
    // 5 December 2026 is a Saturday, so the monthly row shows on the 7th. "Yıllık" is gone from
    // December, as its extension carried it into January.
    EXPECT_EQ(ay_son_tarihleri(d, 2026, 12), (AyHaritasi{{7, {"Aynı ad"}}}));
}

}  // namespace
}  // namespace norvika
