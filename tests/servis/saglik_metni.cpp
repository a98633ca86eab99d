/*
 * Pins down, character by character, the plain text made from health data: kaynak_sagligi_raporu
 * prints a dated report with one line per source, tumu_saglikli gives the verdict alone, and
 * kaynak_durumu_metni shortens one status row to a few words. Problems decide the verdict, while
 * warnings are only printed.
 */
#include "servis/saglik_metni.hpp"

#include <gtest/gtest.h>

namespace norvika {
namespace {

// Every row gets the same id, so the report must tell sources apart by label and must not depend
// on unique ids.
KaynakSagligi kaynak(std::string ad, std::string ozet, std::vector<std::string> sorunlar = {}, std::vector<std::string> uyarilar = {}) {
    return {"rss:x", std::move(ad), std::move(ozet), std::move(sorunlar), std::move(uyarilar)};
}

TEST(KaynakSagligiRaporu, SorunluRapor) {
    // Labels of 12, 14, exactly 16, 23 and 15 characters, all holding
    // letters of two bytes: the summaries line up by characters.
    const SaglikRaporu rapor{{
                                 kaynak("Resmî Gazete", "142 madde, sayı 32774"),
                                 kaynak("SGK Duyuruları", "alınamadı", {"bağlantı zaman aşımı", "ikinci sayfa boş"},
                                        {"eski tarihli duyuru"}),
                                 kaynak("Şirket Haberleri", "12 madde", {}, {"3 girdi tarihsiz"}),
                                 kaynak("Google · GİB duyuruları", "0 madde", {"besleme boş"}),
                                 kaynak("Dünya Sektörler", "8 madde"),
                             },
                             Tarih{2025, 1, 5},
                             true};
    // Labels are padded to 16 characters and followed by one space: 12 characters get 4 + 1
    // spaces, 16 get just one. The label of 23 is not cut, it pushes its summary to the right.
    // Counting bytes instead would shift each line that has a Turkish letter. The last line counts
    // sources with a problem, 2, not the 3 problems listed.
    EXPECT_EQ(kaynak_sagligi_raporu(rapor),
              "5 Ocak 2025 · kaynak sağlığı\n"
              "  [ok]  Resmî Gazete     142 madde, sayı 32774\n"
              "  [!!]  SGK Duyuruları   alınamadı\n"
              "        sorun: bağlantı zaman aşımı\n"
              "        sorun: ikinci sayfa boş\n"
              "        uyarı: eski tarihli duyuru\n"
              "  [ok]  Şirket Haberleri 12 madde\n"
              "        uyarı: 3 girdi tarihsiz\n"
              "  [!!]  Google · GİB duyuruları 0 madde\n"
              "        sorun: besleme boş\n"
              "  [ok]  Dünya Sektörler  8 madde\n"
              "Sonuç: 2 kaynakta sorun (5 kaynak denetlendi)\n");
    EXPECT_FALSE(tumu_saglikli(rapor));
}

TEST(KaynakSagligiRaporu, SaglikliVeBosRaporlar) {
    const SaglikRaporu uc{{kaynak("AA", "5 madde"), kaynak("TRT Haber", "9 madde", {}, {"yedek adres kullanıldı"}),
                           kaynak("BBC Türkçe", "")},
                          Tarih{2024, 12, 31},
                          false};
    // A warning leaves the mark at [ok] and the verdict healthy. An empty summary still gets the
    // padding, so that line ends in spaces: 6 to fill up BBC Türkçe plus 1.
    EXPECT_EQ(kaynak_sagligi_raporu(uc),
              "31 Aralık 2024 · kaynak sağlığı\n"
              "  [ok]  AA               5 madde\n"
              "  [ok]  TRT Haber        9 madde\n"
              "        uyarı: yedek adres kullanıldı\n"
              "  [ok]  BBC Türkçe       \n"
              "Sonuç: sağlıklı (3 kaynak denetlendi)\n");
    EXPECT_TRUE(tumu_saglikli(uc));

    // No rows at all counts as healthy, and the report is just the heading and the result line.
    const SaglikRaporu bos{{}, Tarih{2025, 1, 5}, true};
    EXPECT_EQ(kaynak_sagligi_raporu(bos), "5 Ocak 2025 · kaynak sağlığı\nSonuç: sağlıklı (0 kaynak denetlendi)\n");
    EXPECT_TRUE(tumu_saglikli(bos));

    SaglikRaporu otuz_yedi{std::vector<KaynakSagligi>(37, kaynak("x", "1 madde")), Tarih{2025, 1, 5}, false};
    otuz_yedi.satirlar[3].sorunlar = {"a"};
    // Two problems in one row, so a count of problems would give 3 where the report must say 2.
    // The other row with a problem is index 3, which shows that position does not matter.
    otuz_yedi.satirlar[36].sorunlar = {"b", "c"};
    EXPECT_TRUE(kaynak_sagligi_raporu(otuz_yedi).ends_with("\nSonuç: 2 kaynakta sorun (37 kaynak denetlendi)\n"));
    EXPECT_FALSE(tumu_saglikli(otuz_yedi));
}

TEST(KaynakDurumuMetni, Durumlar) {
    // A status row and the text expected for it.
    struct Durum {
        KaynakDurumu d;
        std::string_view beklenen;
    };
    // An error wins over everything else: the first row has 4 items and an origin, yet only the
    // failure is shown. In the second the error is an empty string, which still counts because the
    // field is set. Without an error the text is the count and the origin, and a missing origin
    // leaves the count alone, as in the last row.
    const Durum durumlar[] = {
        {{"rss:aa", "AA", "ağ hatası: x", 4, Koken::Ag}, "alınamadı"},
        {{"rss:aa", "AA", "", 0, std::nullopt}, "alınamadı"},
        {{"resmigazete", "Resmî Gazete", std::nullopt, 0, Koken::Onbellek}, "0 · önbellek"},
        {{"rss:aa", "AA", std::nullopt, 12, Koken::Ag}, "12 · ağ"},
        {{"sgk", "SGK Duyuruları", std::nullopt, 3, Koken::Bellek}, "3 · bellek"},
        {{"rss:aa", "AA", std::nullopt, 1, Koken::YedekAdres}, "1 · yedek adres"},
        {{"rss:aa", "AA", std::nullopt, 250, Koken::SonIyiKopya}, "250 · son iyi kopya"},
        {{"rss:aa", "AA", std::nullopt, 7, std::nullopt}, "7"},
    };
    for (const auto& d : durumlar) EXPECT_EQ(kaynak_durumu_metni(d.d), d.beklenen);
}

}  // namespace
}  // namespace norvika
