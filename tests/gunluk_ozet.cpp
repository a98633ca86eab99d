/*
 * Checks the one-line summary text and the small JSON file that remembers the last day sent and
 * the hour. The text tests build entries from titles alone and pin the wording, the trimming and
 * the cut at 90 characters. The state tests load, change and save GunlukOzetDurumu inside a
 * temporary settings folder. Two loaded holders may work on the same file, so the later tests
 * check that each save takes over the fields its holder did not change, also when two threads save
 * at once.
 */
#include "gunluk_ozet.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "depo.hpp"
#include "metin/utf8.hpp"

#include "ortak/ayar_ortami.hpp"
#include "takvim/yazdir.hpp"

namespace norvika {
namespace {

using test::AyarOrtami;
using test::dosya_oku;
using test::dosya_yaz_test;

// Only the title is set; the summary cases below differ in nothing else about an entry.
Madde madde(std::string baslik) {
    Madde m;
    m.baslik = std::move(baslik);
    return m;
}

std::string tekrar(std::string_view parca, std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += parca;
    return s;
}

TEST(KisaOzetMetni, Parcalar) {
    // Nothing to report gives no value, which is distinct from an empty text.
    EXPECT_EQ(kisa_ozet_metni({}, std::nullopt), std::nullopt);
    // The blank first title still counts towards the 3, but the headline is the first title with
    // text left after trimming. The no-break space is trimmed like an ordinary one.
    EXPECT_EQ(kisa_ozet_metni({madde(" \t"), madde("  İkinci başlık \u00A0"), madde("Üçüncü")}, std::nullopt),
              "3 madde · İkinci başlık");
    EXPECT_EQ(kisa_ozet_metni({madde(" "), madde("")}, std::nullopt), "2 madde");
    EXPECT_EQ(kisa_ozet_metni({}, OzetSonTarihi{"KDV", 0}), "bugün: KDV");
    // A day count below zero reads the same as zero.
    EXPECT_EQ(kisa_ozet_metni({}, OzetSonTarihi{"KDV", -2}), "bugün: KDV");
    EXPECT_EQ(kisa_ozet_metni({}, OzetSonTarihi{"KDV", 1}), "yarın: KDV");
    EXPECT_EQ(kisa_ozet_metni({}, OzetSonTarihi{"KDV", 5}), "5 gün kaldı: KDV");
    EXPECT_EQ(kisa_ozet_metni({madde("Resmî Gazete"), madde("Başka")}, OzetSonTarihi{"Aylık KDV beyannamesi", 3}),
              "2 madde · Resmî Gazete · 3 gün kaldı: Aylık KDV beyannamesi");
}

TEST(KisaOzetMetni, BaslikDoksanKarakterdeKesilir) {
    const std::string doksan = tekrar("ğüşiöç", 15);  // 90 characters, 180 bytes
    ASSERT_EQ(utf8::uzunluk(doksan), 90u);
    EXPECT_EQ(kisa_ozet_metni({madde(doksan)}, std::nullopt), "1 madde · " + doksan);
    const std::string doksan_bir = doksan + "ı";
    // 91 characters are one too many: 89 are kept and the ellipsis makes the 90th. Cutting at 90
    // and then adding the ellipsis would give 91.
    EXPECT_EQ(kisa_ozet_metni({madde(doksan_bir)}, std::nullopt),
              "1 madde · " + std::string(utf8::bas(doksan, 89)) + "…");
    // The 10 is the length of the prefix: seven characters for "1 madde", then a space, the dot
    // and a space.
    EXPECT_EQ(utf8::uzunluk(*kisa_ozet_metni({madde(doksan_bir)}, std::nullopt)), 10u + 90u);
}

TEST(GunlukOzetDurumu, Yukleme) {
    AyarOrtami ortam;
    const auto dosya = ortam.dosya("gunluk-ozet.json");
    struct Durum {
        std::string metin;
        std::optional<Tarih> son_gun;
        std::uint8_t saat;
        std::optional<std::string> uyari_basi;  // the whole warning, or its beginning for reader errors
    };
    // An hour of 30 fits the byte and quietly becomes 9, while 300 does not fit and fails the
    // whole read with a warning. An impossible date costs only the day, also with a warning; an
    // empty or null day is simply no day. A missing surum fails the read, and an array is read by
    // position.
    const Durum durumlar[] = {
        {R"({"surum": 1, "son_gun": "2026-05-04", "saat": 14})", Tarih{2026, 5, 4}, 14, std::nullopt},
        {R"({"surum": 1, "saat": 30})", std::nullopt, 9, std::nullopt},
        {R"({"surum": 1, "saat": 23})", std::nullopt, 23, std::nullopt},
        {R"({"surum": 1, "saat": 300})", std::nullopt, 9, "gunluk-ozet.json okunamadı (struct Bicim"},
        {R"({"surum": 1, "son_gun": "2025-02-30"})", std::nullopt, 9, "gunluk-ozet.json: geçersiz son_gun yok sayıldı (2025-02-30)"},
        {R"({"surum": 1, "son_gun": "", "saat": 8})", std::nullopt, 8, std::nullopt},
        {R"({"surum": 1, "son_gun": null})", std::nullopt, 9, std::nullopt},
        {R"({"son_gun": "2026-05-04", "saat": 14})", std::nullopt, 9, "gunluk-ozet.json okunamadı (struct Bicim"},
        {R"({})", std::nullopt, 9, "gunluk-ozet.json okunamadı (struct Bicim"},
        {R"([7, "2026-05-04", 10])", Tarih{2026, 5, 4}, 10, std::nullopt},
        // Damaged or too large: kept aside at the next save, and said so now.
        {"{\"surum\": 1, \"son_gun\": \"\xFF\"}", std::nullopt, 9,
         "gunluk-ozet.json okunamadı (metin geçerli UTF-8 değil); varsayılan saat kullanılıyor"},
        {std::string("{\"surum\": 1}\0", 13), std::nullopt, 9, "gunluk-ozet.json okunamadı (struct Bicim"},
        {"{\"surum\": 1}" + std::string(DEPO_BOYUT_SINIRI, ' '), std::nullopt, 9,
         "gunluk-ozet.json okunamadı (dosya 16 MiB sınırından büyük); varsayılan saat kullanılıyor"},
    };
    for (const auto& d : durumlar) {
        dosya_yaz_test(dosya, d.metin);
        const auto s = GunlukOzetDurumu::yukle();
        EXPECT_EQ(s.yol, dosya);
        // The input is cut to 60 bytes in the failure message because one row is larger than
        // DEPO_BOYUT_SINIRI.
        EXPECT_EQ(s.son_gun, d.son_gun) << d.metin.substr(0, 60);
        EXPECT_EQ(s.saat, d.saat) << d.metin.substr(0, 60);
        if (!d.uyari_basi) {
            EXPECT_EQ(s.uyari, std::nullopt) << d.metin.substr(0, 60);
        } else {
            ASSERT_TRUE(s.uyari) << d.metin.substr(0, 60);
            EXPECT_TRUE(s.uyari->starts_with(*d.uyari_basi)) << *s.uyari;
            // The middle of a reader error is the reader's own wording, so only the two ends of
            // the warning are pinned.
            if (s.uyari->starts_with("gunluk-ozet.json okunamadı")) {
                EXPECT_TRUE(s.uyari->ends_with("); varsayılan saat kullanılıyor")) << *s.uyari;
            }
        }
    }
}

TEST(GunlukOzetDurumu, KaydetVeGonderildi) {
    AyarOrtami ortam;
    auto s = GunlukOzetDurumu::yukle();
    // No file has been written yet: that gives the default hour and is not worth a warning.
    EXPECT_EQ(s.saat, 9);
    EXPECT_EQ(s.uyari, std::nullopt);
    // Stores the day and saves it in one step, as the file read on the next line shows.
    ASSERT_TRUE(s.gonderildi({2026, 5, 4}));
    EXPECT_EQ(dosya_oku(ortam.dosya("gunluk-ozet.json")), "{\n  \"surum\": 1,\n  \"son_gun\": \"2026-05-04\",\n  \"saat\": 9\n}");
    // A cleared day is written as null; the key stays in the file.
    s.son_gun.reset();
    s.saat = 7;
    ASSERT_TRUE(s.kaydet());
    EXPECT_EQ(dosya_oku(ortam.dosya("gunluk-ozet.json")), "{\n  \"surum\": 1,\n  \"son_gun\": null,\n  \"saat\": 7\n}");

    // A save that cannot replace the file leaves the day it had.
    ASSERT_TRUE(s.gonderildi({2026, 5, 5}));
    s.yol = ortam.ayar_dizini();  // a folder: the rename fails
    EXPECT_FALSE(s.gonderildi({2026, 5, 6}));
    // The 6th was asked for but not saved, so the object is back at the 5th and still agrees with
    // the last good save.
    EXPECT_EQ(s.son_gun, (Tarih{2026, 5, 5}));
}

TEST(GunlukOzetDurumu, AyarDiziniYoksaCalismaDizininde) {
    AyarOrtami ortam(false);
    // Without a settings folder the path is relative, so the working directory is moved into the
    // temporary root before anything is saved.
    test::CalismaDiziniDegistir cd(ortam.kok());
    auto s = GunlukOzetDurumu::yukle();
    EXPECT_EQ(s.yol, "gunluk-ozet.json");
    EXPECT_EQ(s.saat, 9);
    EXPECT_EQ(s.son_gun, std::nullopt);
    ASSERT_TRUE(s.kaydet());
    EXPECT_TRUE(std::filesystem::exists(ortam.kok() / "gunluk-ozet.json"));
}

TEST(GunlukOzetDurumu, IkiTutucuYalnizDegistirdiginiYazar) {
    AyarOrtami ortam;
    dosya_yaz_test(ortam.dosya("gunluk-ozet.json"), R"({"surum": 1, "son_gun": "2026-05-03", "saat": 9})");
    // Both holders start from the 3rd and hour 9. From here each has its own copy in memory and
    // they meet only in the file.
    auto pencere = GunlukOzetDurumu::yukle();
    auto isci = GunlukOzetDurumu::yukle();

    ASSERT_TRUE(isci.gonderildi({2026, 5, 4}));
    pencere.saat = 18;
    // This holder loaded the 3rd and did not touch the day, so its save must take the 4th from the
    // file and change only the hour to 18.
    ASSERT_TRUE(pencere.kaydet());  // keeps the worker's newer day
    auto dosya = GunlukOzetDurumu::yukle();
    EXPECT_EQ(dosya.son_gun, (Tarih{2026, 5, 4}));
    EXPECT_EQ(dosya.saat, 18);

    ASSERT_TRUE(isci.gonderildi({2026, 5, 5}));  // keeps the window's newer hour
    dosya = GunlukOzetDurumu::yukle();
    EXPECT_EQ(dosya.son_gun, (Tarih{2026, 5, 5}));
    EXPECT_EQ(dosya.saat, 18);

    // A field kept from the file is kept as loading reads it.
    dosya_yaz_test(ortam.dosya("gunluk-ozet.json"), R"({"surum": 1, "son_gun": "2025-02-30", "saat": 30})");
    pencere.saat = 20;
    ASSERT_TRUE(pencere.kaydet());
    EXPECT_EQ(dosya_oku(ortam.dosya("gunluk-ozet.json")), "{\n  \"surum\": 1,\n  \"son_gun\": null,\n  \"saat\": 20\n}");
    dosya_yaz_test(ortam.dosya("gunluk-ozet.json"), R"({"surum": 1, "son_gun": "2026-05-07", "saat": 30})");
    // The hour was not changed by this holder, so it comes from the file, where 30 is read as 9
    // and written back as 9.
    ASSERT_TRUE(isci.gonderildi({2026, 5, 8}));
    EXPECT_EQ(dosya_oku(ortam.dosya("gunluk-ozet.json")), "{\n  \"surum\": 1,\n  \"son_gun\": \"2026-05-08\",\n  \"saat\": 9\n}");
}

TEST(GunlukOzetDurumu, EszamanliKayitlarAlanKaybetmez) {
    AyarOrtami ortam;
    auto ilk = GunlukOzetDurumu::yukle();
    ASSERT_TRUE(ilk.kaydet());
    auto pencere = GunlukOzetDurumu::yukle();
    auto isci = GunlukOzetDurumu::yukle();
    constexpr int TUR = 60;
    // Each thread uses only its own holder; the file is what they share. A failed ASSERT inside
    // the lambda leaves that thread's loop, not the test.
    std::thread t1([&] {
        for (int i = 0; i < TUR; ++i) {
            pencere.saat = static_cast<std::uint8_t>(i % 24);
            ASSERT_TRUE(pencere.kaydet());
        }
    });
    std::thread t2([&] {
        Tarih gun{2026, 1, 1};
        for (int i = 0; i < TUR; ++i) {
            gun = sonraki_gun(gun);
            ASSERT_TRUE(isci.gonderildi(gun));
        }
    });
    t1.join();
    t2.join();
    const auto dosya = GunlukOzetDurumu::yukle();
    // The last round has i = 59, and 59 % 24 is 11. A save that wrote back a stale hour or day
    // would show in one of these two checks.
    EXPECT_EQ(dosya.saat, (TUR - 1) % 24);
    EXPECT_EQ(dosya.son_gun, isci.son_gun);
}

}  // namespace
}  // namespace norvika
