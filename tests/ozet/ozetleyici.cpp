#include "ozet/ozetleyici.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "metin/utf8.hpp"

namespace norvika {
namespace {

const std::string ACIKLAMA =
    "<p>Gelir İdaresi yeni katma değer vergisi uygulamasının ayrıntılarını duyurdu.</p>"
    "<p>İşverenlerin sigorta prim yükü bu yılın ikinci yarısında azaltılacak.</p>"
    "<p>Mükellefler beyannamelerini elektronik ortamda ay sonuna kadar verebilecek.</p>";
const std::string DUZ_ACIKLAMA =
    "Gelir İdaresi yeni katma değer vergisi uygulamasının ayrıntılarını duyurdu.\n"
    "İşverenlerin sigorta prim yükü bu yılın ikinci yarısında azaltılacak.\n"
    "Mükellefler beyannamelerini elektronik ortamda ay sonuna kadar verebilecek.";

Madde madde(std::string baglanti, std::optional<std::string> aciklama = ACIKLAMA) {
    Madde m;
    m.baslik = "Vergi ve prim haberleri";
    m.baglanti = std::move(baglanti);
    m.aciklama = std::move(aciklama);
    return m;
}

TEST(MaddeleriOzetle, AciklamasizVeBosAciklama) {
    auto o = OzetOnbellegi::yeni();
    std::vector<Madde> l{madde("https://a.tr/1", std::nullopt), madde("https://a.tr/2", " \n\t "),
                         madde("https://a.tr/3", "<p></p><br>"), madde("https://a.tr/4", "Kısa. Çok kısa.")};
    const auto ilk = l[0];
    EXPECT_EQ(maddeleri_ozetle(l, OzetAyar{}, o), 0u);
    EXPECT_EQ(l[0], ilk);
    // Only white space, markup only, or a text the engine declines: no
    // summary, so no description either.
    for (std::size_t i = 1; i < l.size(); ++i) {
        EXPECT_FALSE(l[i].aciklama) << i;
        EXPECT_FALSE(l[i].ozet) << i;
    }
    EXPECT_TRUE(o.sira.empty());
    EXPECT_TRUE(o.harita.empty());
}

TEST(MaddeleriOzetle, OzetVeDuzMetin) {
    auto o = OzetOnbellegi::yeni();
    std::vector<Madde> l{madde("https://a.tr/1")};
    EXPECT_EQ(maddeleri_ozetle(l, OzetAyar{}, o), 1u);
    ASSERT_TRUE(l[0].ozet);
    EXPECT_EQ(l[0].aciklama, DUZ_ACIKLAMA);
    EXPECT_EQ(l[0].ozet->sayi, 3u);
    EXPECT_EQ(l[0].ozet->baglanti, "https://a.tr/1");
    EXPECT_EQ(o.sira, std::deque<std::string>{"a.tr/1"});
    EXPECT_EQ(o.harita.at("a.tr/1").second, *l[0].ozet);
}

TEST(MaddeleriOzetle, OnbellekIsabetiVeDegisenMetin) {
    auto o = OzetOnbellegi::yeni();
    std::vector<Madde> l{madde("https://a.tr/1"), madde("https://a.tr/2")};
    ASSERT_EQ(maddeleri_ozetle(l, OzetAyar{}, o), 2u);

    // Marks the cached summary, so that serving it shows.
    o.harita.at("a.tr/1").second.metin = "önbellekten";
    std::vector<Madde> ikinci{madde("https://a.tr/1")};
    EXPECT_EQ(maddeleri_ozetle(ikinci, OzetAyar{}, o), 1u);
    EXPECT_EQ(ikinci[0].ozet->metin, "önbellekten");
    EXPECT_EQ(ikinci[0].aciklama, DUZ_ACIKLAMA);

    // The same link key through another scheme, a query, a fragment and a
    // trailing slash, same title and text: still a hit.
    std::vector<Madde> ayni{madde(" http://A.tr/1/?utm=x#y ")};
    EXPECT_EQ(maddeleri_ozetle(ayni, OzetAyar{}, o), 1u);
    EXPECT_EQ(ayni[0].ozet->metin, "önbellekten");

    // A changed text under the same key: made again, replaced in place.
    std::vector<Madde> degisen{madde("https://a.tr/1", ACIKLAMA + "<p>Uzmanlar ödeme takviminin sıkı izlenmesi gerektiğini söyledi.</p>")};
    EXPECT_EQ(maddeleri_ozetle(degisen, OzetAyar{}, o), 1u);
    EXPECT_NE(degisen[0].ozet->metin, "önbellekten");
    EXPECT_EQ(o.harita.at("a.tr/1").second, *degisen[0].ozet);
    EXPECT_EQ(o.sira, (std::deque<std::string>{"a.tr/1", "a.tr/2"}));

    // A changed title is a changed hash as well.
    std::vector<Madde> baslik{madde("https://a.tr/2")};
    baslik[0].baslik = "Başka başlık";
    o.harita.at("a.tr/2").second.metin = "önbellekten";
    EXPECT_EQ(maddeleri_ozetle(baslik, OzetAyar{}, o), 1u);
    EXPECT_EQ(baslik[0].ozet->metin, l[1].ozet->metin);
}

TEST(MaddeleriOzetle, ReddedilenMetinOnbellegeDokunmaz) {
    auto o = OzetOnbellegi::yeni();
    std::vector<Madde> l{madde("https://a.tr/1")};
    ASSERT_EQ(maddeleri_ozetle(l, OzetAyar{}, o), 1u);
    const auto kayit = o.harita.at("a.tr/1");
    std::vector<Madde> kisa{madde("https://a.tr/1", "Kısa. Çok kısa.")};
    EXPECT_EQ(maddeleri_ozetle(kisa, OzetAyar{}, o), 0u);
    EXPECT_FALSE(kisa[0].ozet);
    EXPECT_FALSE(kisa[0].aciklama);
    EXPECT_EQ(o.harita.at("a.tr/1"), kayit);
    // An earlier summary of the item itself stays, with its description.
    std::vector<Madde> eski{madde("https://a.tr/1", "Kısa. Çok kısa.")};
    eski[0].ozet = kayit.second;
    EXPECT_EQ(maddeleri_ozetle(eski, OzetAyar{}, o), 0u);
    EXPECT_EQ(eski[0].ozet, kayit.second);
    EXPECT_EQ(eski[0].aciklama, "Kısa. Çok kısa.");
}

TEST(MaddeleriOzetle, BesBinBirAnahtardaIlkiCikar) {
    auto o = OzetOnbellegi::yeni();
    EXPECT_EQ(o.sinir, 5000u);
    std::vector<Madde> l;
    for (int i = 0; i < 5001; ++i) l.push_back(madde("https://a.tr/" + std::to_string(i)));
    EXPECT_EQ(maddeleri_ozetle(l, OzetAyar{}, o), 5001u);
    EXPECT_EQ(o.sira.size(), 5000u);
    EXPECT_EQ(o.harita.size(), 5000u);
    EXPECT_EQ(o.sira.front(), "a.tr/1");
    EXPECT_EQ(o.sira.back(), "a.tr/5000");
    EXPECT_FALSE(o.harita.contains("a.tr/0"));
    EXPECT_EQ(std::count(o.sira.begin(), o.sira.end(), "a.tr/0"), 0);
}

TEST(OzetKisalt, Durumlar) {
    const std::string yirmi = "abcde fghij klmno pq";  // 20 characters
    EXPECT_EQ(ozet_kisalt("  " + yirmi + " \n", 0), yirmi);
    // 21 characters, n 0 as 10: cut to 20, back to the blank at byte 17.
    EXPECT_EQ(ozet_kisalt(yirmi + "r", 0), "abcde fghij klmno\u2026");
    // The last blank at byte 5 is not beyond 10: the cut stays at 20 characters.
    EXPECT_EQ(ozet_kisalt("abcde fghijklmnopqrstuvwxyz", 3), "abcde fghijklmnopqrs\u2026");
    // Characters count, bytes place the blank: "ş" is two bytes.
    const std::string s = "şşşşş şşşşş şşşşş şşşşşş";
    EXPECT_EQ(ozet_kisalt(s, 10), "şşşşş şşşşş şşşşş\u2026");
    EXPECT_EQ(ozet_kisalt("abcdefghij abcdefghi  xyz", 10), "abcdefghij abcdefghi\u2026");
    EXPECT_EQ(utf8::uzunluk(ozet_kisalt(std::string(100, 'x'), 25)), 51u);
    EXPECT_EQ(ozet_kisalt("", 5), "");
    EXPECT_EQ(ozet_kisalt("kısa", SIZE_MAX), "kısa");
}

}  // namespace
}  // namespace norvika
