// The shortcut help window: its fifteen rows in order in two columns, the
// sources line and the version.

#include "pencereler/kisayollar_penceresi.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include <fmt/format.h>

#include "gorunus/tema.hpp"
#include "masaustu/pencereler/pencere_duzenegi.hpp"

namespace norvika {
namespace {

// Labels come back in drawing order, key then description, so row i owns e[2 * i] and e[2 * i +
// 1]. The fifteen rows fill 0 to 29, which leaves 30 for the sources line and 31 for the version.
TEST(KisayollarPenceresi, SatirlarSirasiylaIkiSutunda) {
    const std::vector<std::pair<std::string, std::string>> satirlar = {
        {"j / k", "listede aşağı / yukarı"},
        {"o", "belgeyi tarayıcıda aç (okundu sayılır)"},
        {"r", "bütün kaynakları yenile"},
        {"c", "görünen listeyi panoya kopyala (Markdown)"},
        {"/", "aramaya odaklan"},
        {"[ / ]", "önceki / sonraki gün"},
        {"t", "takvim (indirilmiş günler yeşil)"},
        {"y", "seçili maddeyi yıldızla / yıldızı kaldır"},
        {"Son 7 gün", "haftalık özet penceresi (gün gün)"},
        {"a / Arşiv", "indirilmiş Resmî Gazete günlerinde sözcük ara"},
        {"g / Özet", "günün özeti ve günlük bildirim saati"},
        {"m", "seçili maddeyi okundu / okunmadı yap"},
        {"gg.aa.yyyy", "tarih kutusuna yazıp Enter"},
        {"?", "bu pencere"},
        {"Esc", "süzgeçleri temizle / pencereyi kapat"},
    };
    // Both themes run in turn, each with a harness of its own, since the expected text colours
    // below differ between them.
    for (const bool koyu : {false, true}) {
        SCOPED_TRACE(koyu);
        test::PencereDuzenegi p(kisayollar_penceresi);
        KOYU_MOD = koyu;  // the harness puts the flag back as it found it
        p.u->yardim_acik = true;
        p.kareler(2);
        const std::vector<const KayitliOge*> e = p.k.hepsi(OgeTuru::Etiket);
        // Must stay fatal: with fewer labels the indexing below, up to e[31], would run past the
        // end.
        ASSERT_EQ(e.size(), satirlar.size() * 2 + 2);
        for (std::size_t i = 0; i < satirlar.size(); ++i) {
            const KayitliOge& tus = *e[2 * i];
            const KayitliOge& aciklama = *e[2 * i + 1];
            EXPECT_EQ(tus.etiket, satirlar[i].first);
            EXPECT_EQ(aciklama.etiket, satirlar[i].second);
            EXPECT_EQ(tus.renk, koyu ? rgb(0xE8ECF2) : rgb(0x15202B));
            EXPECT_EQ(aciklama.renk, koyu ? rgb(0xAAB4C2) : rgb(0x3F4A58));
            EXPECT_TRUE(tus.yazi.kalin);
            // Two columns: every description starts at the same x, right of every key.
            EXPECT_FLOAT_EQ(aciklama.sol_ust.x, e[1]->sol_ust.x);
            EXPECT_GT(aciklama.sol_ust.x, tus.sag_alt.x);
            // The first row has no key above it; for i = 1 the index 2 * i - 2 is 0, the key of
            // row 0.
            if (i > 0) {
                EXPECT_GT(tus.sol_ust.y, e[2 * i - 2]->sol_ust.y);
            }
        }
        // The default topics, economy and accounting: 14 and 8 feeds.
        EXPECT_EQ(e[30]->etiket,
                  "Kaynaklar: Resmî Gazete, SGK duyuruları ve seçili haber konularının 22 beslemesi (Süzgeç'ten "
                  "değiştirilir). Veri uydurulmaz: kaynak alınamazsa durum çubuğunda yazar.");
        // The version is spelled out, so this line has to change together with the version the
        // window shows.
        EXPECT_EQ(e[31]->etiket, "Norvika 0.22.3");
        EXPECT_TRUE(p.u->yardim_acik);
    }
}

// The sources line counts the feeds of the topics chosen now.
TEST(KisayollarPenceresi, KaynakSatiriSeciliKonularinBeslemeleri) {
    // One harness serves both rounds and the window stays open, so the count must follow a topic
    // change without reopening.
    test::PencereDuzenegi p(kisayollar_penceresi);
    p.u->yardim_acik = true;
    // The counts are sums of the topics' feeds: 6 for the general topic alone, and 14 + 7 + 8 + 6
    // = 35 for all four.
    for (const auto& [konular, sayi] : {std::pair{std::set<std::string>{"genel"}, 6},
                                        std::pair{std::set<std::string>{"ekonomi", "is-dunyasi", "muhasebe", "genel"}, 35}}) {
        p.u->ayarlar.konular = konular;
        p.kareler(2);
        const std::vector<std::string> e = p.etiketler();
        // Sizes are unsigned: with fewer than two labels, e.size() - 2 would wrap round to a huge
        // index.
        ASSERT_GE(e.size(), 2u);
        // The sources line is the last label but one, before the version. Only its start is
        // compared; the first test checks the full sentence.
        EXPECT_TRUE(e[e.size() - 2].starts_with(
            fmt::format("Kaynaklar: Resmî Gazete, SGK duyuruları ve seçili haber konularının {} beslemesi", sayi)))
            << e[e.size() - 2];
    }
}

}  // namespace
}  // namespace norvika
