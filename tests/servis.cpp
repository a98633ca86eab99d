/*
 * Checks the service object that holds the settings, the source list and the in-memory results.
 * Servis::yeni is run against a fake environment, so its defaults do not depend on the machine.
 * Results are reached through handles from oku and yaz, and the tests fix the rule that a write
 * handle tolerates no other handle beside it.
 */
#include "servis.hpp"

#include <gtest/gtest.h>

#include "ortam.hpp"

namespace norvika {
namespace {

TEST(Koken, BirBaytDegerVeMetin) {
    struct Durum { Koken k; std::uint8_t deger; std::string_view metin; };
    const Durum durumlar[] = {
        {Koken::Onbellek, 0, "önbellek"},
        {Koken::Ag, 1, "ağ"},
        {Koken::Bellek, 2, "bellek"},
        {Koken::YedekAdres, 3, "yedek adres"},
        {Koken::SonIyiKopya, 4, "son iyi kopya"},
    };
    // The numbers in the table are fixed together with the size, so reordering the enumerators
    // fails this test.
    static_assert(sizeof(Koken) == 1);
    for (const auto& d : durumlar) {
        EXPECT_EQ(static_cast<std::uint8_t>(d.k), d.deger);
        EXPECT_EQ(koken_metni(d.k), d.metin);
    }
}

// An environment in which a single variable can have a value. The lambda copies both parameters
// because they end when this function returns.
OrtamSahtesi yalniz(std::string ad, std::optional<std::string> deger) {
    return OrtamSahtesi([ad, deger](std::string_view a) -> std::optional<std::string> {
        if (a == ad) return deger;
        return std::nullopt;
    });
}

TEST(Servis, KurulustakiDegerler) {
    auto ortam = yalniz("XDG_CACHE_HOME", "/onbellek");
    const Servis s = Servis::yeni();
    EXPECT_EQ(s.http.aralik, std::chrono::seconds(1));
    EXPECT_EQ(s.kaynaklar, kaynak_katalogu());
    EXPECT_EQ(s.kaynaklar.size(), 35u);
    EXPECT_EQ(s.onbellek_dizini, std::filesystem::path("/onbellek/Norvika"));
    EXPECT_EQ(s.rg, (RgAyar{std::nullopt, true, 0}));
    EXPECT_EQ(s.bugun_omru, std::chrono::seconds(1800));
    EXPECT_EQ(s.sgk_sayfa_sayisi, 2u);
    EXPECT_TRUE(s.bellek.oku()->empty());
}

TEST(Servis, OnbellekKlasoruOlmadan) {
    // The one known name has no value, so every lookup comes back empty.
    auto ortam = yalniz("YOK", std::nullopt);
    EXPECT_FALSE(Servis::yeni().onbellek_dizini.has_value());
}

Madde basligi(std::string b) {
    Madde m;
    m.baslik = std::move(b);
    return m;
}

TEST(Servis, KaynakListesiBeslemeKayitlariniUnutturur) {
    auto ortam = yalniz("YOK", std::nullopt);
    Servis s = Servis::yeni();
    const Tarih bugun{2025, 1, 5};
    {
        // The inner block gives the write handle back before the list is set and read; a read
        // while it is held stops the program.
        auto b = s.bellek.yaz();
        (*b)[{"rss:aa", bugun}] = {basligi("a")};
        (*b)[{"rss:bb", Tarih{2025, 1, 4}}] = {};
        (*b)[{"sgk", bugun}] = {basligi("s")};
        (*b)[{"sgk", Tarih{2025, 1, 4}}] = {};
    }
    // Entries with an "rss:" id are dropped for any day, even when empty; the "sgk" ones do not
    // depend on the source list and stay.
    s.kaynaklari_ayarla({});
    EXPECT_TRUE(s.kaynaklar.empty());
    const auto b = s.bellek.oku();
    ASSERT_EQ(b->size(), 2u);
    EXPECT_EQ(b->begin()->first, (BellekAnahtari{"sgk", Tarih{2025, 1, 4}}));  // ordered by id, then day
    EXPECT_EQ(b->at({"sgk", bugun}).at(0).baslik, "s");
}

TEST(Servis, KaynakListesiKopyalanir) {
    auto ortam = yalniz("YOK", std::nullopt);
    Servis s = Servis::yeni();
    const auto liste = kaynaklari_sec(std::vector<BeslemeGrubu>{GRUP_MUHASEBE});
    s.kaynaklari_ayarla(liste);
    EXPECT_EQ(s.kaynaklar, liste);
}

TEST(SonucBellegiDeathTest, KuralaAykiriErisimProgramiDurdurur) {
    // The threadsafe style runs the death statement in a freshly started process instead of a
    // plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    SonucBellegi b;
    {
        auto o1 = b.oku();
        auto o2 = b.oku();  // overlapping look-ups are fine
        EXPECT_TRUE(o1->empty() && o2->empty());
    }
    { auto y = b.yaz(); }
    // In these three statements the second handle is requested while the first is alive. The abort
    // happens in the child process, so b stays usable here.
    EXPECT_DEATH({ auto o = b.oku(); auto y = b.yaz(); }, "okuma sürerken yazma");
    EXPECT_DEATH({ auto y = b.yaz(); auto o = b.oku(); }, "yazma sürerken okuma");
    EXPECT_DEATH({ auto y = b.yaz(); auto y2 = b.yaz(); }, "yazma sürerken yazma");
}

}  // namespace
}  // namespace norvika
