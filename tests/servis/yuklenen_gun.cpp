/*
 * Checks how a finished refresh is reduced to the short summary of a loaded day: the labels of the
 * failed sources, the day, the item count and the origin of the Gazette page. One table of cases
 * covers the fallbacks used when a result lacks a day or a usable Gazette row.
 */
#include "servis/yuklenen_gun.hpp"

#include <gtest/gtest.h>

namespace norvika {
namespace {

// A row with an error counts 0 items, any other 3. The origin is set separately, so a failed row
// can carry one too.
KaynakDurumu satir(std::string kimlik, std::string ad, std::optional<std::string> hata, std::optional<Koken> koken) {
    const std::size_t sayi = hata ? 0 : 3;
    return {std::move(kimlik), std::move(ad), std::move(hata), sayi, koken};
}

constexpr Tarih ISTENEN{2025, 1, 6};

TEST(YuklenenGunOzeti, Durumlar) {
    struct Durum {
        const char* ad;
        GunSonucu sonuc;
        YuklenenGun beklenen;
    };
    // The requested day is used only if the result has none. The first Gazette row decides the
    // origin: if it failed, a later good one is ignored and Ag stands. The id must match exactly,
    // including case and spaces.
    const Durum durumlar[] = {
        {"hepsi başarılı, gün sonuçtan",
         {std::vector<Madde>(2), 1234, Tarih{2025, 1, 5},
          {satir("resmigazete", "Resmî Gazete", std::nullopt, Koken::Onbellek), satir("sgk", "SGK Duyuruları", std::nullopt, Koken::Ag)}},
         {{}, Tarih{2025, 1, 5}, 2, Koken::Onbellek}},
        {"günsüz sonuç, hatalılar sırayla",
         {{}, std::nullopt, std::nullopt,
          {satir("resmigazete", "Resmî Gazete", std::nullopt, Koken::Bellek), satir("rss:aa", "AA", "ağ hatası: x", std::nullopt),
           satir("sgk", "SGK Duyuruları", std::nullopt, Koken::Ag), satir("rss:dunya", "Dünya", "y", Koken::SonIyiKopya)}},
         {{"AA", "Dünya"}, ISTENEN, 0, Koken::Bellek}},
        {"Gazete satırı başarısız",
         {std::vector<Madde>(1), std::nullopt, ISTENEN,
          {satir("resmigazete", "Resmî Gazete", "bozuk", std::nullopt), satir("resmigazete", "Resmî Gazete", std::nullopt, Koken::Onbellek)}},
         {{"Resmî Gazete"}, ISTENEN, 1, Koken::Ag}},
        {"Gazete satırı yok",
         {{}, std::nullopt, ISTENEN,
          {satir("sgk", "SGK Duyuruları", std::nullopt, Koken::Onbellek), satir("ResmiGazete", "x", std::nullopt, Koken::Onbellek),
           satir(" resmigazete", "x", std::nullopt, Koken::Onbellek)}},
         {{}, ISTENEN, 0, Koken::Ag}},
        {"satırsız sonuç", {}, {{}, ISTENEN, 0, Koken::Ag}},
    };
    for (const auto& d : durumlar) EXPECT_EQ(yuklenen_gun_ozeti(d.sonuc, ISTENEN), d.beklenen) << d.ad;
}

}  // namespace
}  // namespace norvika
