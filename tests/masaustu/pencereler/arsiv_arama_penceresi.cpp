// The archive search window over cached Gazette days: the date row's error,
// ranges, the 60-hit limit, Enter in the query box, Temizle, two words, the
// highlight following the typed text, and a hit opening its day.

#include "pencereler/arsiv_arama_penceresi.hpp"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "bilesen/bilesen.hpp"
#include "masaustu/pencereler/pencere_duzenegi.hpp"
#include "ortak/rg_sayfasi.hpp"

namespace norvika {
namespace {

namespace fs = std::filesystem;

// The window shows this text while arsiv_sonuclari is nullopt, that is before the first search and
// again after Temizle.
const std::string ILK_METIN = "Sözcük yazıp Ara'ya bas ya da Enter'a bas.";
// Shown when a search has run and stored an empty list. The tests lean on this difference between
// an empty list and nullopt.
const std::string ESLESME_YOK =
    "Eşleşme yok. Arşivde yalnız indirilmiş Resmî Gazete günleri aranır; indirilmemiş gün görünmez.";

using test::rg_sayfasi;

// Opens the search window over a cache folder of its own. Days are put on disk with gun, a search
// goes through the real "Ara" button with ara, and the outcome is read from u->arsiv_sonuclari or
// from the drawn labels.
struct Arsiv : test::PencereDuzenegi {
    Arsiv() : test::PencereDuzenegi(arsiv_arama_penceresi) {
        u->arsiv_acik = true;
        // gun opens its files without creating folders or checking the stream, so the folder has
        // to be there first.
        fs::create_directories(o.onbellek_dizini());
    }
    void gun(Tarih t, const std::vector<std::string>& basliklar) {
        // The stream is a temporary: the file is flushed and closed at the end of this statement,
        // before a search can read it.
        std::ofstream(o.onbellek_dizini() / gun_dosya_adi(t, "htm"), std::ios::binary) << rg_sayfasi(t, basliklar);
    }
    // Gives one day per hit in stored order, so a day with two matching titles comes twice. No
    // search and a search without hits both give an empty vector; tests that must tell them apart
    // read arsiv_sonuclari itself.
    std::vector<Tarih> isabet_gunleri() const {
        std::vector<Tarih> v;
        if (u->arsiv_sonuclari)
            for (const ArsivIsabeti& h : *u->arsiv_sonuclari) v.push_back(h.gun);
        return v;
    }
    // Overwrites all three fields, so leaving out the dates empties both boxes. A failed
    // ASSERT_TRUE in here returns from this helper only, and the calling test goes on.
    void ara(std::string sorgu, std::string bas = "", std::string bit = "") {
        u->arsiv_sorgu = std::move(sorgu);
        u->arsiv_baslangic = std::move(bas);
        u->arsiv_bitis = std::move(bit);
        kareler(2);
        ASSERT_TRUE(tikla(OgeTuru::Dugme, "Ara"));
    }
};

// Checks the date row while the user is still typing: no search is started. Boxes holding only
// spaces count as empty, and a range of a single day is valid.
TEST(ArsivAramaPenceresi, TarihHatasi) {
    struct Durum {
        std::string bas, bit;
        std::optional<std::string> hata;
    };
    const Durum durumlar[] = {
        {"", "", std::nullopt},
        {"  ", " ", std::nullopt},
        {"01.03.2025", "31.03.2025", std::nullopt},
        {"05.03.2025", "05.03.2025", std::nullopt},
        {"bugün", "", "başlangıç tarihi okunamadı"},
        // The end box is judged only once the start box is fixed or emptied.
        {"bugün", "yarın", "başlangıç tarihi okunamadı"},
        {"", "31.02.2025", "bitiş tarihi okunamadı"},
        {"02.03.2025", "01.03.2025", "başlangıç bitişten sonra"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.bas + " – " + d.bit);
        Arsiv p;
        p.u->arsiv_baslangic = d.bas;
        p.u->arsiv_bitis = d.bit;
        p.kareler(2);
        // An empty hata equals none of the texts, so the valid rows require all three messages to
        // be absent. The other rows require their own message and no second one beside it.
        for (const std::string_view h : {"başlangıç tarihi okunamadı", "bitiş tarihi okunamadı", "başlangıç bitişten sonra"})
            EXPECT_EQ(p.bul(OgeTuru::Etiket, h) != nullptr, d.hata == h) << h;
        EXPECT_TRUE(p.bul(OgeTuru::Etiket, ILK_METIN));
    }
}

TEST(ArsivAramaPenceresi, AralikYenidenEskiye) {
    struct Durum {
        std::string bas, bit;
        std::vector<Tarih> gunler;
    };
    // Both ends belong to the range: 01.03 to 08.03 finds the 1st and the 8th but neither 27
    // February nor the 10th. An empty box leaves its side open, and "5.3.2025" reads as the same
    // day as "05.03.2025".
    const Durum durumlar[] = {
        {"01.03.2025", "08.03.2025", {{2025, 3, 8}, {2025, 3, 5}, {2025, 3, 1}}},
        {"05.03.2025", "5.3.2025", {{2025, 3, 5}}},
        {"", "", {{2025, 3, 10}, {2025, 3, 8}, {2025, 3, 5}, {2025, 3, 1}, {2025, 2, 27}}},
        {"06.03.2025", "", {{2025, 3, 10}, {2025, 3, 8}}},
        {"", "28.02.2025", {{2025, 2, 27}}},
        // Inverted: nothing is searched.
        {"08.03.2025", "01.03.2025", {}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.bas + " – " + d.bit);
        Arsiv p;
        // Only the first of the two titles holds "vergi usul", so each day in range gives exactly
        // one hit and the size of gunler is also the expected hit count.
        for (const Tarih t : {Tarih{2025, 2, 27}, Tarih{2025, 3, 1}, Tarih{2025, 3, 5}, Tarih{2025, 3, 8}, Tarih{2025, 3, 10}})
            p.gun(t, {"Vergi Usul Kanunu Genel Tebliği", "Sağlık Uygulama Tebliği"});
        p.ara("vergi usul", d.bas, d.bit);
        EXPECT_EQ(p.isabet_gunleri(), d.gunler);
        p.kare();
        if (d.gunler.empty()) {
            EXPECT_TRUE(p.bul(OgeTuru::Etiket, ESLESME_YOK));
        } else {
            EXPECT_TRUE(p.bul(OgeTuru::Etiket, fmt::format("{} isabet · yeniden eskiye", d.gunler.size())));
            // The ISO date of the newest hit must be on screen as well, not only in the stored
            // list.
            EXPECT_TRUE(p.bul(OgeTuru::Etiket, tarih_iso_yaz(d.gunler.front())));
        }
    }
}

TEST(ArsivAramaPenceresi, EnCokAltmisIsabet) {
    Arsiv p;
    // Two of the three titles match, so 31 days offer 62 hits. The limit of 60 keeps 30 whole days
    // and drops both hits of 1 January, the oldest day.
    for (int g = 1; g <= 31; ++g)
        p.gun({2025, 1, static_cast<std::uint8_t>(g)}, {"Gümrük Yönetmeliği", "Gümrük Tarifesi Kararı", "Kira Tebliği"});
    p.ara("gümrük");
    EXPECT_EQ(p.u->arsiv_sonuclari->size(), 60u);
    p.kare();
    EXPECT_TRUE(p.bul(OgeTuru::Etiket, "60 isabet · yeniden eskiye"));
    // Newest first, two a day: the 31st down to the 2nd.
    EXPECT_EQ(p.u->arsiv_sonuclari->front().gun, Tarih(2025, 1, 31));
    EXPECT_EQ(p.u->arsiv_sonuclari->back().gun, Tarih(2025, 1, 2));
}

TEST(ArsivAramaPenceresi, BosSorguVeTemizle) {
    Arsiv p;
    p.gun({2025, 3, 5}, {"Vergi Usul Kanunu Genel Tebliği"});
    p.kareler(2);
    // With empty boxes and no results there is nothing to clear, so the button is drawn but
    // disabled.
    EXPECT_FALSE(p.bul(OgeTuru::Dugme, "Temizle")->etkin);
    // A query of spaces finds nothing although a day in range is cached, and it still leaves an
    // empty list, so the no-match text appears instead of the first hint.
    p.ara("   ", "01.03.2025", "");
    p.kare();
    EXPECT_TRUE(p.bul(OgeTuru::Etiket, ESLESME_YOK));
    ASSERT_TRUE(p.bul(OgeTuru::Dugme, "Temizle")->etkin);
    ASSERT_TRUE(p.tikla(OgeTuru::Dugme, "Temizle"));
    p.kare();
    EXPECT_TRUE(p.bul(OgeTuru::Etiket, ILK_METIN));
    EXPECT_EQ(p.u->arsiv_sorgu, "");
    EXPECT_EQ(p.u->arsiv_baslangic, "");
    EXPECT_EQ(p.u->arsiv_bitis, "");
    // The results must go back to nullopt, not to an empty list, or the no-match text would stay
    // on screen.
    EXPECT_EQ(p.u->arsiv_sonuclari, std::nullopt);

    // Without a cache folder every search is empty.
    p.u->onbellek_dizini.reset();
    p.ara("vergi");
    EXPECT_EQ(p.u->arsiv_sonuclari, std::vector<ArsivIsabeti>{});
}

TEST(ArsivAramaPenceresi, EnterSorguKutusundaArar) {
    Arsiv p;
    p.gun({2025, 3, 5}, {"Vergi Usul Kanunu Genel Tebliği"});
    // Opened by the key or the button: the query box takes the focus.
    p.u->arsiv_odagi = true;
    p.kareler(3);
    // The focus request is used up: the window clears the flag once it has handled it.
    EXPECT_FALSE(p.u->arsiv_odagi);
    ASSERT_TRUE(p.bul(OgeTuru::MetinKutusu, "arsiv_sorgu"));
    EXPECT_TRUE(p.bul(OgeTuru::MetinKutusu, "arsiv_sorgu")->secili);

    // Enter in a date box does not search.
    ASSERT_TRUE(p.tikla(OgeTuru::MetinKutusu, "arsiv_baslangic"));
    p.k.yaz("01.03.2025");
    p.kare();
    p.k.tusa_dokun(GLFW_KEY_ENTER);
    p.kareler(2);
    EXPECT_EQ(p.u->arsiv_baslangic, "01.03.2025");
    // nullopt shows that no search ran at all; a search without hits would have left an empty
    // list.
    EXPECT_EQ(p.u->arsiv_sonuclari, std::nullopt);

    ASSERT_TRUE(p.tikla(OgeTuru::MetinKutusu, "arsiv_sorgu"));
    p.k.yaz("vergi");
    p.kare();
    // Typing alone does not search; the same text finds the day only after Enter.
    EXPECT_EQ(p.u->arsiv_sonuclari, std::nullopt);
    p.k.tusa_dokun(GLFW_KEY_ENTER);
    p.kare();
    // The start date typed earlier still applies, and 5 March lies after 1 March.
    EXPECT_EQ(p.isabet_gunleri(), std::vector<Tarih>{Tarih(2025, 3, 5)});
}

// The highlight is worked out from the text now in the query box, while the list belongs to the
// last search that ran.
TEST(ArsivAramaPenceresi, VurguYaziyaUyarIsabetSonAramanin) {
    Arsiv p;
    p.gun({2025, 3, 5}, {"Vergi Usul Kanunu Genel Tebliği", "Usul ve Esaslar"});
    p.ara("vergi");
    p.kare();
    const KayitliOge* o = p.bul(OgeTuru::Etiket, "Vergi Usul Kanunu Genel Tebliği");
    ASSERT_TRUE(o);
    EXPECT_EQ(o->renk, bilesen_renkleri::ESLESME_METNI);  // the title starts with the match
    // Typed without searching: the highlight moves, the hits stay.
    p.u->arsiv_sorgu = "kanun";
    p.kare();
    // Looked up again so that the colour compared is the one drawn in the new frame.
    o = p.bul(OgeTuru::Etiket, "Vergi Usul Kanunu Genel Tebliği");
    ASSERT_TRUE(o);
    // "kanun" matches further inside the title, so its beginning is back in the plain row colour.
    EXPECT_EQ(o->renk, bilesen_renkleri::SATIR_METNI.sec());
    EXPECT_FALSE(p.bul(OgeTuru::Etiket, "Usul ve Esaslar"));
}

// Two words find the titles holding both, and each word is highlighted
// wherever it stands.
TEST(ArsivAramaPenceresi, IkiSozcukIkisiniDeTasiyanBasliklar) {
    Arsiv p;
    // Each of the other two titles holds just one of the words, "genel" or "vergi". The query also
    // names them in the opposite order to the matching title, so order must not matter.
    p.gun({2025, 3, 5}, {"Vergi Usul Kanunu Genel Tebliği", "Genel Sağlık Sigortası Yönetmeliği", "Vergi Tebliği"});
    p.ara("genel vergi");
    ASSERT_TRUE(p.u->arsiv_sonuclari);
    ASSERT_EQ(p.u->arsiv_sonuclari->size(), 1u);
    EXPECT_EQ(p.u->arsiv_sonuclari->front().baslik, "Vergi Usul Kanunu Genel Tebliği");
    p.kare();
    EXPECT_TRUE(p.bul(OgeTuru::Etiket, "1 isabet · yeniden eskiye"));
    const KayitliOge* o = p.bul(OgeTuru::Etiket, "Vergi Usul Kanunu Genel Tebliği");
    ASSERT_TRUE(o);
    EXPECT_EQ(o->renk, bilesen_renkleri::ESLESME_METNI);  // the second word starts the title
    EXPECT_FALSE(p.bul(OgeTuru::Etiket, "Genel Sağlık Sigortası Yönetmeliği"));
}

TEST(ArsivAramaPenceresi, IsabetGununuAcarPencereKapanir) {
    Arsiv p;
    p.gun({2025, 3, 5}, {"Vergi Usul Kanunu Genel Tebliği"});
    p.gun({2025, 3, 8}, {"Vergi İnceleme Yönetmeliği"});
    p.ara("vergi", "01.03.2025", "");
    // A value other than zero, so the check after the click can show that opening a hit leaves the
    // selected row alone.
    p.u->secili_satir = 4;
    p.kare();
    (void)p.o.komutlar();
    ASSERT_TRUE(p.tikla(OgeTuru::Etiket, "Vergi Usul Kanunu Genel Tebliği"));
    EXPECT_FALSE(p.u->arsiv_acik);
    EXPECT_EQ(p.u->gosterilen_gun, Tarih(2025, 3, 5));
    // The queue was emptied before the click, so this comparison also proves that the click sends
    // a single command, carrying the current request number.
    EXPECT_EQ(p.o.komutlar(), (std::vector<IsciKomutu>{IsciKomutu::Gun{{2025, 3, 5}, p.u->istek_no, false}}));
    EXPECT_EQ(p.u->secili_satir, 4u);

    // Reopened: the same query, dates and hits.
    p.u->arsiv_acik = true;
    // Closing only cleared arsiv_acik. The query, dates and hits live in u, so they are drawn
    // again without a new search.
    p.kareler(2);
    EXPECT_EQ(p.bul(OgeTuru::MetinKutusu, "arsiv_sorgu")->deger, "vergi");
    EXPECT_EQ(p.bul(OgeTuru::MetinKutusu, "arsiv_baslangic")->deger, "01.03.2025");
    EXPECT_TRUE(p.bul(OgeTuru::Etiket, "2 isabet · yeniden eskiye"));
}

}  // namespace
}  // namespace norvika
