/*
 * Compares the status line of each loading state, idle, loading, loaded and failed, with the exact
 * Turkish text for its date, item count and origin.
 */
#include "gorunum/yukleme_durumu.hpp"

#include <gtest/gtest.h>

namespace norvika {
namespace {

TEST(YuklemeDurumu, MetinleriDurumaGore) {
    const YuklenenGun temiz{{}, {2025, 3, 10}, 42, Koken::Onbellek};
    const YuklenenGun eksik{{"Resmî Gazete", "BBC Türkçe"}, {2025, 3, 10}, 7, Koken::Ag};
    struct Durum {
        YuklemeDurumu durum;
        std::string metin;
    };
    // Failed source names are joined with commas and appended only when there are some. Month 13
    // leaves an empty name between its two spaces, hence the double space in the last text.
    const Durum durumlar[] = {
        {YuklemeDurumu{}, "Hazır — gün seçip yenileyin"},
        {YuklemeDurumu::Yukleniyor{{2025, 1, 5}}, "5 Ocak 2025 getiriliyor…"},
        {YuklemeDurumu::Yuklendi{temiz}, "10 Mart 2025 · 42 madde · kaynak: önbellek"},
        {YuklemeDurumu::Yuklendi{eksik},
         "10 Mart 2025 · 7 madde · kaynak: ağ · kaynak alınamadı: Resmî Gazete, BBC Türkçe"},
        {YuklemeDurumu::Hata{"hiçbir kaynaktan veri alınamadı (ağ)", {2025, 12, 31}},
         "31 Aralık 2025 · veri alınamadı: hiçbir kaynaktan veri alınamadı (ağ)"},
        // A month outside 1…12 has no name, and nothing fails.
        {YuklemeDurumu::Yukleniyor{{2025, 13, 2}}, "2  2025 getiriliyor…"},
    };
    for (const Durum& d : durumlar) EXPECT_EQ(d.durum.metin(), d.metin);
}

}  // namespace
}  // namespace norvika
