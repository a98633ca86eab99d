/*
 * Checks the way from a feed's raw bytes to a list of items, first step by step and then end to
 * end. The step tests feed tables of literals to link repair, the junk and relevance filters and
 * the conversion of one entry. The later tests read fixture files in several feed formats and
 * encodings, pass them to besleme_maddeleri and compare the titles and links that remain. The
 * wanted day and today are passed in as dates, so neither the day filter nor the scores depend on
 * the clock.
 */
#include "besleme/maddeler.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "puan.hpp"

namespace norvika {
namespace {

// Used as today and, unless a test passes another day, as the wanted day too. The expected lists
// hold the fixture entries of this date, so moving it would empty them.
constexpr Tarih GUN{2025, 1, 6};

// Reads in binary mode so that the UTF-16 and Windows-1254 fixtures arrive byte for byte. A
// missing file is recorded as a failure and the text comes back empty; ASSERT cannot be used here
// because the function returns a value.
std::string veri(std::string_view ad) {
    std::ifstream f(std::string(NORVIKA_TEST_VERI "/besleme/") + std::string(ad), std::ios::binary);
    EXPECT_TRUE(f) << ad;
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// An id that is not in the catalogue fails the test but still returns a default source, so the
// caller runs on and may report follow-up failures.
Kaynak kaynak(std::string_view kimlik) {
    const auto k = katalogda_bul(kimlik);
    EXPECT_TRUE(k) << kimlik;
    return k.value_or(Kaynak{});
}

// Turns an error into a test failure plus an empty list. Callers that index the result must
// therefore check its size with ASSERT first. Passing nullopt for gun switches the day filter off.
std::vector<Madde> maddeler(std::string_view ad, std::string_view kimlik, std::optional<Tarih> gun = GUN) {
    auto r = besleme_maddeleri(veri(ad), kaynak(kimlik), gun, GUN);
    EXPECT_TRUE(r) << (r ? "" : hata_goster(r.error()));
    return r ? *r : std::vector<Madde>{};
}

std::vector<std::string> basliklar(const std::vector<Madde>& ms) {
    std::vector<std::string> r;
    for (const Madde& m : ms) r.push_back(m.baslik);
    return r;
}

// Only the title and the publisher vary. The link is a fixed https address, and description and
// date stay unset, so a filter's verdict in the tables can come only from those two.
BeslemeGirdisi girdi(std::string_view baslik, std::optional<std::string> yayinci = std::nullopt) {
    return {std::string(baslik), "https://o/a", std::move(yayinci), std::nullopt, std::nullopt};
}

// A path with one leading slash gets the scheme and host of the source, and a link starting with
// two slashes gets "https:". Every other row must come back unchanged, including the bare path
// "haber/1", the upper-case scheme and the empty link.
TEST(BeslemeMaddeleri, BaglantiOnarimi) {
    const Kaynak dunya = kaynak("rss:dunya");
    // Holds "ornek/rss", which has no scheme and host, so "/a" has nothing to be joined to and
    // stays as it is.
    const Kaynak bos{"rss:x", "X", "ornek/rss", {}, GRUP_GENEL};
    // k is a reference, so both sources have to be declared before the table and outlive it.
    struct Durum { std::string_view baglanti; const Kaynak& k; std::string_view beklenen; };
    const Durum durumlar[] = {
        {"/ekonomi/haber-1", dunya, "https://www.dunya.com/ekonomi/haber-1"},
        {"//cdn.ornek.com/a", dunya, "https://cdn.ornek.com/a"},
        {"http://ornek.com/a", dunya, "http://ornek.com/a"},
        {"https://ornek.com/a", dunya, "https://ornek.com/a"},
        {"haber/1", dunya, "haber/1"},
        {"HTTPS://ornek.com/a", dunya, "HTTPS://ornek.com/a"},
        {"", dunya, ""},
        {"/a", bos, "/a"},
    };
    for (const Durum& d : durumlar) EXPECT_EQ(baglanti_duzelt(d.baglanti, d.k), d.beklenen) << d.baglanti;

    // The root ends at the first slash after "://", or at the end of the text if there is none.
    // The slash inside the query "q=a/b" comes later and plays no part. Without a scheme the
    // result is empty.
    EXPECT_EQ(site_koku("https://www.dunya.com/rss/ekonomi.xml"), "https://www.dunya.com");
    EXPECT_EQ(site_koku("https://www.dunya.com"), "https://www.dunya.com");
    EXPECT_EQ(site_koku("https://news.google.com/rss/search?q=a/b"), "https://news.google.com");
    EXPECT_EQ(site_koku("ornek.com/rss"), "");
}

// Covers titles that repeat the publisher, also in other letter case or with its words in another
// order, and the texts of error, login and redirect pages. The last two rows have no publisher,
// and there even a single word or an empty title is not junk.
TEST(BeslemeMaddeleri, CopGirdiler) {
    struct Durum { std::string_view baslik; std::optional<std::string> yayinci; bool cop; };
    const Durum durumlar[] = {
        {"Vergi Haberleri", "Dünya", true},
        {"Sayfa bulunamadı - 404 hatası oluştu", "Dünya", true},
        {"Dünya Gazetesi Ekonomi Servisi", "Dünya Gazetesi Ekonomi Servisi", true},
        {"Ekonomi Servisi Dünya Gazetesi", "Dünya Gazetesi Ekonomi Servisi", true},
        {"DÜNYA GAZETESİ EKONOMİ", "Dünya Gazetesi Ekonomi Servisi", true},  // p begins with t
        {"Asgari ücret yeniden belirlendi", "Dünya", false},
        {"Oturum açın: Giriş yap sayfası", "Dünya", true},
        {"Sayfaya yönlendiriliyorsunuz lütfen bekleyin", "Dünya", true},
        {"Kontrol paneli login ekranı", "Dünya", true},
        {"  Bir  iki  ", "Dünya", true},
        {"Tek", std::nullopt, false},
        {"", std::nullopt, false},
    };
    for (const Durum& d : durumlar) EXPECT_EQ(cop_girdi_mi(girdi(d.baslik, d.yayinci)), d.cop) << d.baslik;
}

TEST(BeslemeMaddeleri, GibSuzgeci) {
    struct Durum { std::string_view baslik; bool ilgili; };
    const Durum durumlar[] = {
        {"GİB'den yeni e-Fatura duyurusu", true},
        {"Gibraltar ekonomisi büyüdü", false},
        {"2025 beyannamesi için son gün", true},
        {"GİB kadro ilanı yayımlandı", false},
        {"GIB duyurusu", true},
        {"gib2025 duyurusu", true},      // a digit may follow the short term
        {"xgib duyurusu", false},        // but a letter may not precede it
        {"9gib duyurusu", false},
        {"Gelir İdaresi Başkanlığı açıkladı", true},
        {"Gelir idaresinden özelgeler", true},
        {"Hazır beyan sistemi açıldı", true},
        {"e-Arşiv fatura personel alımı", false},
        {"Green card başvuruları e-beyan ile", false},
        {"Vietnam'da e-fatura", false},
        {"Vergi rekortmenleri açıklandı", false},
        {"", false},
    };
    for (const Durum& d : durumlar) EXPECT_EQ(gib_ilgili_mi(d.baslik), d.ilgili) << d.baslik;

    // The relevance filter hangs on the source. For rss:google-gib a title that passes with
    // "Dünya" is refused with "VIETNAM News", so the publisher is tested as well, whatever its
    // case. The other source takes even the unrelated title from that publisher.
    const Kaynak gib = kaynak("rss:google-gib");
    const Kaynak resmi = kaynak("rss:resmi-gib");
    EXPECT_TRUE(girdiyi_kabul_et(gib, girdi("GİB'den yeni e-Fatura duyurusu", "Dünya")));
    EXPECT_FALSE(girdiyi_kabul_et(gib, girdi("GİB'den yeni e-Fatura duyurusu", "VIETNAM News")));
    EXPECT_FALSE(girdiyi_kabul_et(gib, girdi("Gibraltar ekonomisi büyüdü")));
    EXPECT_TRUE(girdiyi_kabul_et(resmi, girdi("Gibraltar ekonomisi büyüdü", "Vietnam News")));
}

TEST(BeslemeMaddeleri, GirdidenMadde) {
    BeslemeGirdisi g{"Dikkat: asgari ücret açıklandı", "https://www.dunya.com/a", "Dünya", "Açıklama",
                     Tarih{2025, 1, 5}};
    const Madde m = girdiden_madde(g, kaynak("rss:dunya"), GUN);
    EXPECT_EQ(m.baslik, g.baslik);
    EXPECT_EQ(m.baglanti, g.baglanti);
    EXPECT_EQ(m.kaynak, "rss:dunya");
    EXPECT_EQ(m.yayinci, "Dünya");
    EXPECT_EQ(m.aciklama, "Açıklama");
    // The entry sets neither of these, and they have to stay unset rather than become empty
    // strings.
    EXPECT_EQ(m.alt_baslik, std::nullopt);
    EXPECT_EQ(m.ozet, std::nullopt);
    EXPECT_EQ(m.bolum, 4);
    EXPECT_EQ(m.belge_turu, 6);
    // Scored with the entry's date (yesterday) against today.
    const PuanSonucu p = madde_puanla(g.baslik, "rss:dunya", Tarih{2025, 1, 5}, GUN);
    EXPECT_EQ(m.puan, p.puan);
    // The comparison above would still hold if the scorer itself changed, since both sides would
    // move together. The fixed number pins the score of this title, source and date.
    EXPECT_EQ(m.puan, 28);
    EXPECT_EQ(m.puan_dokumu, p.satirlar);
    EXPECT_EQ(m.kategoriler, p.kategoriler);
    EXPECT_EQ(m.anahtar_sozcukler, p.anahtar_sozcukler);
}

// The fixture gives three items for GUN and one for 5 January. With no day it gives five: those
// four and the undated one, as entries sharing a link key are merged in that case too.
TEST(BeslemeMaddeleri, Rss2GununMaddeleri) {
    const auto ms = maddeler("rss2.xml", "rss:dunya");
    // The relative and "//" links are repaired; the previous day's and the
    // undated entries fall to the day filter; the two entries of one link
    // key leave the higher-scored one at the first one's place.
    const std::vector<std::string> beklenen{
        "KDV ve gelir vergisi beyannamesi için yeni dönem",
        "Vergi & SGK düzenlemesi Meclis'te",
        "Kalın başlık: e-Fatura sınırı düştü",
    };
    EXPECT_EQ(basliklar(ms), beklenen);
    ASSERT_EQ(ms.size(), 3u);
    // The query string stays in the stored link, although entries are matched by link key.
    EXPECT_EQ(ms[0].baglanti, "https://www.dunya.com/ekonomi/asgari-ucret-2025-icin-belirlendi-1001?utm_source=rss");
    EXPECT_EQ(ms[1].baglanti, "https://www.dunya.com/ekonomi/vergi-sgk-duzenlemesi-1002");
    EXPECT_EQ(ms[1].aciklama, "Torba yasa teklifi Genel Kurul'da.");
    for (const Madde& m : ms) {
        EXPECT_EQ(m.kaynak, "rss:dunya");
        EXPECT_TRUE(m.puan_dokumu.size() >= 2);
    }

    // The day before keeps its own entry only.
    EXPECT_EQ(basliklar(*besleme_maddeleri(veri("rss2.xml"), kaynak("rss:dunya"), Tarih{2025, 1, 5}, GUN)),
              std::vector<std::string>{"Dünkü piyasa özeti"});
    // Without a day nothing is filtered by date.
    EXPECT_EQ(maddeler("rss2.xml", "rss:dunya", std::nullopt).size(), 5u);
}

// Items linked only by an Atom link element and dated with a two-digit year
// used to leave this feed empty on every day.
TEST(BeslemeMaddeleri, KatalogBicimleriGununde) {
    // This fixture has its own date, given both as the wanted day and as today.
    const Tarih gun{2026, 9, 22};
    const auto ms = besleme_maddeleri(veri("katalog_bicimleri.xml"), kaynak("rss:dunya"), gun, gun);
    ASSERT_TRUE(ms);
    std::vector<std::string> bb = basliklar(*ms);
    // The test is about which entries arrive, not their order, so the titles are sorted before the
    // comparison.
    std::ranges::sort(bb);
    EXPECT_EQ(bb, (std::vector<std::string>{"Emekli ikramiyesi için tarih belli oldu", "Kur değerlendirmesi",
                                            "Vergi affı düzenlemesi Meclis'e geldi"}));
}

TEST(BeslemeMaddeleri, RdfVeAtom) {
    const auto rdf = maddeler("rdf.xml", "rss:tcmb");
    ASSERT_EQ(rdf.size(), 2u);
    EXPECT_EQ(rdf[0].baslik, "Para Politikası Kurulu Toplantı Özeti");
    EXPECT_EQ(rdf[1].baglanti, "https://www.tcmb.gov.tr/wps/wcm/connect/TR/duyuru-2025-02");

    // Some titles name the odd shape of their own entry, such as a link without a rel attribute.
    // All four must still become items on GUN.
    const auto atom = maddeler("atom.xml", "rss:bbcturkce");
    const std::vector<std::string> beklenen{
        "Merkez Bankası faiz kararını açıkladı", "Yalnız ek bağlantısı olan haber",
        "Rel özniteliği olmayan bağlantı", "Pasifik saatinden ileri bir haber"};
    EXPECT_EQ(basliklar(atom), beklenen);

    // An Atom href without a leading slash survives the reader and falls to the http test.
    const std::string bare = R"(<feed><entry><title>Yalın bağlantı</title><link href="haber/1"/>)"
                             R"(<updated>2025-01-06</updated></entry></feed>)";
    // The entry has a title and the wanted date, so only its link can drop it: link repair leaves
    // "haber/1" alone, as the table in BaglantiOnarimi shows.
    EXPECT_TRUE(besleme_maddeleri(bare, kaynak("rss:bbcturkce"), GUN, GUN)->empty());
}

TEST(BeslemeMaddeleri, HaberAramasi) {
    // The tax-office search: junk, unrelated titles and the Vietnamese publisher go.
    const auto gib = maddeler("haber_arama.xml", "rss:google-gib");
    // The last title keeps the part after " - ". That publisher name is 61 characters long, as its
    // own words say, and here it is left in the title instead of being cut off.
    EXPECT_EQ(basliklar(gib), (std::vector<std::string>{
                                  "GİB'den yeni e-Fatura duyurusu",
                                  "2025 beyannamesi için son gün",
                                  "Özelge: kira gelirinde e-Arşiv fatura - Bu yayıncının adı altmış bir karakter "
                                  "uzunluğunda olan gazete",
                              }));
    ASSERT_FALSE(gib.empty());
    EXPECT_EQ(gib[0].yayinci, "Dünya");
    EXPECT_EQ(gib[0].aciklama, "GİB'den yeni e-Fatura duyurusu");
    EXPECT_EQ(gib[0].kaynak, "rss:google-gib");

    // Any other search keeps what is not junk.
    const auto vergi = maddeler("haber_arama.xml", "rss:google-vergi");
    // The same file gives six items here and three above. The three extra ones pass the junk test
    // and are removed only by the filter of the tax-office source.
    EXPECT_EQ(basliklar(vergi), (std::vector<std::string>{
                                    "GİB'den yeni e-Fatura duyurusu",
                                    "Gibraltar ekonomisi büyüdü",
                                    "2025 beyannamesi için son gün",
                                    "GİB kadro ilanı yayımlandı",
                                    "e-Defter saklama süresi uzatıldı",
                                    "Özelge: kira gelirinde e-Arşiv fatura - Bu yayıncının adı altmış bir karakter "
                                    "uzunluğunda olan gazete",
                                }));
}

TEST(BeslemeMaddeleri, Kodlamalar) {
    const auto cp = maddeler("cp1254.xml", "rss:ekonomim");
    ASSERT_EQ(cp.size(), 2u);
    // The letters ş, ğ and İ are where Windows-1254 departs from Latin-1, so a decoder that took
    // one for the other would fail on this title.
    EXPECT_EQ(cp[0].baslik, "Şirketlere ağır vergi cezası: İzmir'de çağrı");
    EXPECT_EQ(cp[0].baglanti, "https://www.ekonomim.com/sirketler/vergi-cezasi-2001");
    EXPECT_EQ(cp[1].baglanti, "https://www.ekonomim.com/dis-ticaret/gumruk-2002");

    const auto u16 = maddeler("utf16le.xml", "rss:ekonomim-is");
    ASSERT_EQ(u16.size(), 2u);
    EXPECT_EQ(u16[1].baglanti, "https://www.ekonomim.com/is-dunyasi/uretim-3002");
    // Scoring the decoded title again must give the same categories, which shows that the item was
    // scored on decoded text and not on raw UTF-16 bytes.
    EXPECT_EQ(u16[0].kategoriler, madde_puanla(u16[0].baslik, "rss:ekonomim-is", GUN, GUN).kategoriler);
}

// Separates three outcomes: a document without a known feed root is a parse error with a hint, an
// empty body is an error of another kind, and a readable feed without usable entries is a success.
TEST(BeslemeMaddeleri, Hatalar) {
    const auto html = besleme_maddeleri(veri("hata_sayfasi.html"), kaynak("rss:dunya"), GUN, GUN);
    ASSERT_FALSE(html);
    EXPECT_EQ(hata_goster(html.error()),
              "ayrıştırma hatası: besleme kökü tanınmadı (rss/rdf/feed yok); içerik besleme olmayabilir");
    const auto bos = besleme_maddeleri("", kaynak("rss:dunya"), GUN, GUN);
    ASSERT_FALSE(bos);
    EXPECT_TRUE(bos.error().tur_mu<Hata::SayfaMetni>());
    // A feed whose entries all drop is an empty list, not an error.
    const auto hic = besleme_maddeleri("<rss><item><title>A</title></item></rss>", kaynak("rss:dunya"), GUN, GUN);
    // The single item has a title but neither link nor date.
    ASSERT_TRUE(hic);
    EXPECT_TRUE(hic->empty());
}

}  // namespace
}  // namespace norvika
