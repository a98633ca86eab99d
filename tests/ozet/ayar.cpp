/*
 * Checks how the summariser's settings are read from ozet.json, pulled into their limits and
 * located on disk. Loading is tested by writing a small file into a temporary folder and comparing
 * the pair that `ozet_ayar_yukle` returns, settings and warnings. Three outcomes are kept apart: a
 * file that parses gives clamped values, one that does not parse gives the defaults and one
 * warning, and one that cannot be read gives the defaults silently. The path tests replace the
 * environment through `ortam`, so the machine's own variables do not decide them.
 */
#include "ozet/ayar.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "hata.hpp"
#include "ortak/gecici_dizin.hpp"
#include "ortam.hpp"

namespace norvika {
namespace {

void yaz(const std::filesystem::path& p, std::string_view icerik) {
    // Binary mode keeps the bytes as given, and the stream closes on return, so a load that
    // follows sees the whole text.
    std::ofstream f(p, std::ios::binary);
    f << icerik;
}

OrtamOkuyucu ortam(std::map<std::string, std::string, std::less<>> degerler) {
    // The map is captured by value because the reader outlives this call. An absent name gives
    // nullopt, which stays distinct from a variable set to an empty string.
    return [degerler](std::string_view ad) -> std::optional<std::string> {
        const auto it = degerler.find(ad);
        if (it == degerler.end()) return std::nullopt;
        return it->second;
    };
}

// The arguments follow the order of the file's array form: motor, cumle_sayisi,
// maks_girdi_karakter, min_cumle_uzunluk.
OzetAyar ayar(std::string motor, std::uint64_t c, std::uint64_t m, std::uint64_t k) {
    return OzetAyar{std::move(motor), c, m, k};
}

TEST(OzetAyarYukle, GecerliDosyalar) {
    test::GeciciDizin d;
    const auto p = d.yol() / "ozet.json";
    struct Durum {
        const char* icerik;
        OzetAyar beklenen;
    };
    // Out-of-range numbers are clamped without a warning: 9 sentences become 4, 0 become 2, and
    // 18446744073709551615, the largest unsigned 64-bit value, becomes 4000. A blank motor counts
    // as not given, an unknown key is skipped whatever its value, and an array may leave out its
    // last fields.
    const Durum durumlar[] = {
        {"{}", ayar("kural", 3, 4000, 40)},
        {" {\"cumle_sayisi\": 9}\n", ayar("kural", 4, 4000, 40)},
        {"{\"cumle_sayisi\": 0, \"maks_girdi_karakter\": 100, \"min_cumle_uzunluk\": 0}", ayar("kural", 2, 500, 10)},
        {"{\"maks_girdi_karakter\": 18446744073709551615, \"min_cumle_uzunluk\": 401}", ayar("kural", 3, 4000, 400)},
        {"{\"motor\": \"  \"}", ayar("kural", 3, 4000, 40)},
        {"{\"bilinmeyen\": [1, {\"x\": null}], \"cumle_sayisi\": 2}", ayar("kural", 2, 4000, 40)},
        {"[\"kural\", 2]", ayar("kural", 2, 4000, 40)},
        {"[\"kural\", 4, 1000, 50]", ayar("kural", 4, 1000, 50)},
    };
    for (const auto& durum : durumlar) {
        yaz(p, durum.icerik);
        const auto [a, uyarilar] = ozet_ayar_yukle(p);
        EXPECT_EQ(a, durum.beklenen) << durum.icerik;
        EXPECT_TRUE(uyarilar.empty()) << durum.icerik;
    }
}

// Engine names are case-sensitive. Only the engine falls back here: the sentence count of 2 from
// the same file survives, unlike in a file that does not parse.
TEST(OzetAyarYukle, BilinmeyenMotor) {
    test::GeciciDizin d;
    const auto p = d.yol() / "ozet.json";
    yaz(p, "{\"motor\": \"KURAL\", \"cumle_sayisi\": 2}");
    const auto [a, uyarilar] = ozet_ayar_yukle(p);
    EXPECT_EQ(a, ayar("kural", 2, 4000, 40));
    EXPECT_EQ(uyarilar, std::vector<std::string>{"ozet.json: bilinmeyen motor 'KURAL', 'kural' kullanılacak"});
}

TEST(OzetAyarYukle, CozulemeyenDosyaVarsayilanVeUyari) {
    test::GeciciDizin d;
    const auto p = d.yol() / "ozet.json";
    // One bad part rejects the whole file, so a valid field next to it is lost too.
    // 18446744073709551616 is one more than 64 bits hold and fails to parse, where the value just
    // below it is merely clamped. An empty file and a leading byte order mark are parse errors as
    // well.
    const char* durumlar[] = {
        "{\"cumle_sayisi\": -1, \"motor\": \"kural\"}",
        "{\"cumle_sayisi\": 2.5}",
        "{\"cumle_sayisi\": 2, \"cumle_sayisi\": 3}",
        "{\"maks_girdi_karakter\": 18446744073709551616}",
        "{\"motor\": 5}",
        "[\"kural\", 2, 3, 4, 5]",
        "{} x",
        "{",
        "",
        "\xEF\xBB\xBF{}",
        "{\"motor\": \"\xFF\"}",
        "7",
    };
    for (const char* icerik : durumlar) {
        yaz(p, icerik);
        const auto [a, uyarilar] = ozet_ayar_yukle(p);
        EXPECT_EQ(a, OzetAyar{}) << icerik;
        // Must stop the test on a mismatch, since the next line indexes the first warning.
        ASSERT_EQ(uyarilar.size(), 1u) << icerik;
        const std::string& u = uyarilar[0];
        EXPECT_TRUE(u.starts_with("ozet.json çözülemedi (" + yol_metni(p) + "): ")) << u;
        EXPECT_TRUE(u.ends_with(" — varsayılan ayar kullanılacak")) << u;
    }
    yaz(p, "{\"cumle_sayisi\": 2, \"cumle_sayisi\": 3}");
    EXPECT_NE(ozet_ayar_yukle(p).second.at(0).find("\"cumle_sayisi\" anahtarı iki kez verilmiş"), std::string::npos);
}

TEST(OzetAyarYukle, OkunamayanDosyaSessizce) {
    test::GeciciDizin d;
    // A missing file and a folder in the file's place are both unreadable, and neither gives a
    // warning.
    for (const auto& p : {d.yol() / "yok.json", d.yol()}) {
        const auto [a, uyarilar] = ozet_ayar_yukle(p);
        EXPECT_EQ(a, OzetAyar{});
        EXPECT_TRUE(uyarilar.empty());
    }
}

TEST(OzetAyarYolu, DegiskenVeCalismaDizini) {
    test::GeciciDizin d;
    // Declared after `d`, so it is destroyed first, while the folder still exists.
    test::CalismaDiziniDegistir cd(d.yol());
    {
        // No variable and no file here: the bare name (the test program's
        // folder holds no "ozet.json" either).
        OrtamSahtesi o(ortam({}));
        EXPECT_EQ(ozet_ayar_yolu(), std::filesystem::path("ozet.json"));
        const auto [a, uyarilar] = ozet_ayar_yukle(ozet_ayar_yolu());
        EXPECT_EQ(a, OzetAyar{});
        EXPECT_TRUE(uyarilar.empty());
    }
    // The path stays the bare name, but it now resolves to a file in the working directory. Its
    // count of 2 differs from the 3 that an empty object yields, so the result shows whether this
    // file was read.
    yaz(d.yol() / "ozet.json", "{\"cumle_sayisi\": 2}");
    {
        OrtamSahtesi o(ortam({}));
        EXPECT_EQ(ozet_ayar_yolu(), std::filesystem::path("ozet.json"));
        EXPECT_EQ(ozet_ayar_yukle(ozet_ayar_yolu()).first.cumle_sayisi, 2u);
    }
    {
        // The variable wins even when it names nothing; the file here is not tried.
        const std::string yok = (d.yol() / "baska" / "ozet.json").string();
        OrtamSahtesi o(ortam({{"NORVIKA_OZET", yok}}));
        EXPECT_EQ(ozet_ayar_yolu(), std::filesystem::path(yok));
        const auto [a, uyarilar] = ozet_ayar_yukle(ozet_ayar_yolu());
        EXPECT_EQ(a, OzetAyar{});
        EXPECT_TRUE(uyarilar.empty());
    }
}

// Each number lies just outside its limit, below in the first line and above in the second. A tab
// with a no-break space is a blank engine. An unknown engine passes through unchanged: replacing
// it, with the warning, happens in loading.
TEST(OzetAyarSinirla, Sinirlar) {
    EXPECT_EQ(ozet_ayar_sinirla(ayar("", 1, 499, 9)), ayar("kural", 2, 500, 10));
    EXPECT_EQ(ozet_ayar_sinirla(ayar("\t\u00A0", 5, 4001, 401)), ayar("kural", 4, 4000, 400));
    EXPECT_EQ(ozet_ayar_sinirla(ayar("başka", 3, 2000, 40)), ayar("başka", 3, 2000, 40));
}

}  // namespace
}  // namespace norvika
