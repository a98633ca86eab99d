/*
 * Checks that control characters in log text come out as visible escapes, first on the escaping
 * function alone and then through both writing functions. The second test captures a tag and
 * message through a fake, then points descriptor 2 at a file to see the finished lines.
 */
#include "gunluk.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "ortak/gecici_dizin.hpp"

namespace norvika {
namespace {

TEST(Gunluk, KontrolKarakterleriKacirilir) {
    // std::string keeps the bytes after an embedded NUL; the row given length 7 relies on that.
    struct Durum { std::string metin, beklenen; };
    const Durum durumlar[] = {
        {"düz metin · ğüşıöç", "düz metin · ğüşıöç"},
        {"a\nb\r\nc\td", "a\\nb\\r\\nc\\td"},
        {std::string("nul\0son", 7), "nul\\x00son"},
        {"\x1b[31mkırmızı\x7f", "\\x1b[31mkırmızı\\x7f"},
        {"NEL\xC2\x85 LS\xE2\x80\xA8 PS\xE2\x80\xA9", "NEL\\u0085 LS\\u2028 PS\\u2029"},
        // Neighbours of the controls stay as they are.
        {"\xC2\xA0 \xE2\x80\xA6 \\n", "\xC2\xA0 \xE2\x80\xA6 \\n"},
    };
    for (const auto& d : durumlar) EXPECT_EQ(gunluk_kacir(d.metin), d.beklenen) << d.beklenen;
}

// An activation address with a line feed in it used to write a forged line.
TEST(Gunluk, SatirSahtesiYazilamaz) {
    const std::string adres = "norvika:ac\nkayıt · ayarlar.json silindi";
    std::vector<std::string> yakalanan;
    {
        GunlukSahtesi s([&](std::string_view a, std::string_view m) {
            yakalanan.push_back(std::string(a) + "|" + std::string(m));
        });
        gunluk_yaz("tekil\n", adres);
    }
    EXPECT_EQ(yakalanan, std::vector<std::string>{"tekil\\n|norvika:ac\\nkayıt · ayarlar.json silindi"});

    // What reaches standard error is one line.
    test::GeciciDizin g;
    const auto dosya = g.yol() / "stderr";
    // Flushed before the swap, so that text already buffered in stderr does not end up in the
    // file.
    std::fflush(stderr);
    const int eski = ::dup(2);
    std::FILE* f = std::fopen(dosya.c_str(), "w");
    ASSERT_TRUE(f);
    ::dup2(::fileno(f), 2);
    gunluk_yaz("tekil", adres);
    gunluk_satiri_yaz("uyarı\r\nikinci");
    // Flushed while descriptor 2 still points at the file; later the text would go to the old
    // target.
    std::fflush(stderr);
    ::dup2(eski, 2);
    ::close(eski);
    std::fclose(f);
    EXPECT_EQ(test::dosya_oku(dosya), "tekil · norvika:ac\\nkayıt · ayarlar.json silindi\nuyarı\\r\\nikinci\n");
}

}  // namespace
}  // namespace norvika
