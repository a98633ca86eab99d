/*
 * Checks the path of an update manifest from signed text to an offered update. The manifest is
 * signed with the test key, the signature is verified over its exact bytes, and only then is the
 * JSON read into a Bildiri. Its version is compared with the running one, and the first entry for
 * the platform decides whether there is an update. Most tests are tables whose rows give an input
 * and the exact Turkish error text or value expected, so rewording a message means changing the
 * row as well.
 */
#include "guncelleme/bildiri.hpp"

#include <gtest/gtest.h>
#include <sodium.h>

#include "guncelleme/imza.hpp"
#include "masaustu/guncelleme/yardimci.hpp"

namespace norvika {
namespace {

using test::bildiri_metni;
using test::dosya_girdisi;
using test::test_anahtari;

// The public half of the test key as text, the form in which a build setting holds a key.
std::string anahtar_hex() { return acik_anahtar_metni(test_anahtari().acik); }

TEST(DogrulamaAnahtari, MetindenAnahtar) {
    std::string buyuk = anahtar_hex();
    // toupper is undefined for negative values, hence the cast through unsigned char.
    for (auto& c : buyuk) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    struct Durum {
        std::string metin;
        bool gecerli;
    };
    // A key is 32 bytes, so 64 hexadecimal digits in either case, with white space allowed just at
    // the ends. The row with a blank inside keeps the length at 32 + 1 + 31 = 64, so it is refused
    // for the blank and not for its length.
    const Durum durumlar[] = {
        {anahtar_hex(), true},
        {anahtar_hex() + "\r\n", true},  // as the build setting may hold it
        {"  " + buyuk + "\t", true},
        {anahtar_hex().substr(1), false},                  // odd length
        {anahtar_hex().substr(2), false},                  // 31 bytes
        {anahtar_hex() + "00", false},                     // 33 bytes
        {"g" + anahtar_hex().substr(1), false},            // not hexadecimal
        {anahtar_hex().substr(0, 32) + " " + anahtar_hex().substr(33), false},
        {std::string(64, '0'), false},                     // a small-order point
        {"01" + std::string(62, '0'), false},              // the neutral element
        {std::string(64, 'f'), false},                     // not a canonical encoding
        {"", false},
    };
    for (const auto& d : durumlar) {
        const auto a = dogrulama_anahtari_coz(d.metin);
        EXPECT_EQ(a.has_value(), d.gecerli) << d.metin;
        // The value is compared just when there is one, since dereferencing an empty optional is
        // undefined.
        if (a) {
            EXPECT_EQ(*a, test_anahtari().acik) << d.metin;
        }
    }
}

TEST(DogrulamaAnahtari, AnahtarsizDerleme) {
    // This build has no key unless one was given to CMake.
    EXPECT_EQ(gomulu_dogrulama_anahtari().has_value(), !gomulu_anahtar_metni().empty());
    EXPECT_TRUE(gomulu_bildiri_adresi().starts_with("https://"));
    EXPECT_TRUE(gomulu_bildiri_adresi().ends_with("/norvika-surum.json"));
}

TEST(BildiriyiDogrula, ImzaMetni) {
    const std::string bildiri = bildiri_metni("0.23.0", dosya_girdisi(PLATFORM, "https://a/b"));
    const std::string imza = bildiriyi_imzala(test_anahtari(), bildiri);  // 128 hex and "\n"
    // A signature has 64 bytes, so 128 digits; the line end that follows them is cut off here.
    const std::string hex = imza.substr(0, 128);
    std::string buyuk = hex;
    for (auto& c : buyuk) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    struct Durum {
        std::string imza;
        std::string beklenen;  // empty: verifies
    };
    // Two errors are told apart. 126 digits decode to 63 bytes, which is the wrong length, while
    // 127 digits or a "g" cannot be decoded at all. The blank inside again keeps the length, 64 +
    // 1 + 63 = 128, so the count alone would not catch it.
    const Durum durumlar[] = {
        {hex, ""},
        {imza, ""},
        {"  " + hex + " \r\n\t", ""},
        {buyuk, ""},
        {hex.substr(0, 126), "imza biçimi bozuk"},
        {hex.substr(0, 127), "imza okunamadı"},
        {hex + "00", "imza biçimi bozuk"},
        {"", "imza biçimi bozuk"},
        {hex.substr(0, 127) + "g", "imza okunamadı"},
        {hex.substr(0, 64) + " " + hex.substr(64, 63), "imza okunamadı"},  // a blank inside
        {std::string(128, '0'), "sürüm bilgisinin imzası tutmuyor"},
    };
    for (const auto& d : durumlar) {
        const auto s = bildiriyi_dogrula(test_anahtari().acik, bildiri, d.imza);
        EXPECT_EQ(s ? std::string() : s.error(), d.beklenen) << d.imza;
    }
}

TEST(BildiriyiDogrula, YalnizImzalananBaytlar) {
    const std::string bildiri = bildiri_metni("0.23.0", dosya_girdisi(PLATFORM, "https://a/b"));
    const std::string imza = bildiriyi_imzala(test_anahtari(), bildiri);
    // The untouched pair must verify first, or the refusals below would prove nothing.
    ASSERT_TRUE(bildiriyi_dogrula(test_anahtari().acik, bildiri, imza));

    std::vector<std::string> degisik;
    // First, middle and last byte. Flipping the lowest bit changes the byte for certain and keeps
    // the length.
    for (std::size_t i : {std::size_t{0}, bildiri.size() / 2, bildiri.size() - 1}) {
        std::string b = bildiri;
        b[i] = static_cast<char>(b[i] ^ 0x01);
        degisik.push_back(b);
    }
    degisik.push_back(bildiri + " ");  // white space that JSON would not mind
    degisik.push_back(bildiri + "\n");
    degisik.push_back(bildiri.substr(0, bildiri.size() - 1));
    for (const auto& b : degisik) {
        const auto s = bildiriyi_dogrula(test_anahtari().acik, b, imza);
        // ASSERT, because reading error() of a result that holds a value is undefined.
        ASSERT_FALSE(s) << b;
        EXPECT_EQ(s.error(), "sürüm bilgisinin imzası tutmuyor") << b;
    }

    // Another key, and a plain signature without the prefix.
    const auto baska = anahtar_cifti_uret();
    // The signature fits the text but was made with a different key.
    EXPECT_EQ(bildiriyi_dogrula(baska.acik, bildiri, imza).error(), "sürüm bilgisinin imzası tutmuyor");
    unsigned char gizli[crypto_sign_SECRETKEYBYTES], acik[crypto_sign_PUBLICKEYBYTES], ham[crypto_sign_BYTES];
    // The pair comes from the test key's own seed, so the signature below differs from an accepted
    // one just by the missing prefix and not by its key.
    crypto_sign_seed_keypair(acik, gizli, test_anahtari().tohum.data());
    // The length output may be null, as a detached signature has the fixed size crypto_sign_BYTES.
    crypto_sign_detached(ham, nullptr, reinterpret_cast<const unsigned char*>(bildiri.data()), bildiri.size(), gizli);
    EXPECT_EQ(bildiriyi_dogrula(test_anahtari().acik, bildiri, onaltilik({reinterpret_cast<char*>(ham), sizeof ham}))
                  .error(),
              "sürüm bilgisinin imzası tutmuyor");
}

TEST(BildiriyiDogrula, BildiriIcerigi) {
    const std::string d = dosya_girdisi(PLATFORM, "https://indir/a", "ab", 7);
    // A manifest text with the error that reading it must give.
    struct Durum {
        std::string bildiri;
        std::string hata;  // empty: reads
    };
    // Error texts name the field and the place. {"surum": "1.0"} has 16 characters, so with a
    // blank after it the stray x stands in column 18, and a NUL directly after it in column 17.
    // That row passes its length, 17, because a string built from the bare literal would stop at
    // the NUL. A manifest written as an array is read by field order.
    const Durum durumlar[] = {
        {R"({"tarih": "x", "dosyalar": []})", R"(sürüm bilgisi okunamadı: struct Bildiri: "surum" alanı eksik)"},
        {R"({"surum": "1.0"})", ""},
        {R"(["1.0", "", "notlar"])", ""},  // fields in order
        {R"({"surum": "1.0", "dosyalar": [{"platform": "p", "url": "u", "sha256": "s"}]})",
         R"(sürüm bilgisi okunamadı: struct Bildiri, "dosyalar[0]": "boyut" alanı eksik)"},
        {R"({"surum": "1.0", "dosyalar": [{"platform": "p", "url": "u", "sha256": "s", "boyut": -1}]})",
         "sürüm bilgisi okunamadı: struct Bildiri, \"dosyalar[0].boyut\": 64 bitlik işaretsiz tamsayı aralığı dışında: -1"},
        {R"({"surum": "1.0", "surum": "2.0"})", R"(sürüm bilgisi okunamadı: struct Bildiri: "surum" anahtarı iki kez verilmiş)"},
        {R"({"surum": 1})", R"(sürüm bilgisi okunamadı: struct Bildiri, "surum": metin bekleniyordu, sayı 1 bulundu)"},
        {R"({"surum": "1.0"} x)", "sürüm bilgisi okunamadı: struct Bildiri: JSON sözdizimi hatası, satır 1, sütun 18"},
        {"", "sürüm bilgisi okunamadı: struct Bildiri: JSON sözdizimi hatası, satır 1, sütun 1"},
        {"{\"surum\": \"\xff\"}", "sürüm bilgisi okunamadı: struct Bildiri: metin geçerli UTF-8 değil"},
        // Signed whole, NUL included: the bytes after it are still not JSON.
        {std::string("{\"surum\": \"1.0\"}\0", 17),
         "sürüm bilgisi okunamadı: struct Bildiri: JSON sözdizimi hatası, satır 1, sütun 17"},
    };
    for (const auto& c : durumlar) {
        // Each text gets a valid signature, so the errors compared here come from reading the
        // content and not from the signature check.
        const auto s = bildiriyi_dogrula(test_anahtari().acik, c.bildiri, bildiriyi_imzala(test_anahtari(), c.bildiri));
        EXPECT_EQ(s ? std::string() : s.error(), c.hata) << c.bildiri;
    }

    // Two entries, so that the order and number of the list are checked along with the fields.
    const std::string tam = bildiri_metni("0.23.0", d + ", " + dosya_girdisi("x", "https://y"), "Yenilikler: ğüşıöç");
    const auto s = bildiriyi_dogrula(test_anahtari().acik, tam, bildiriyi_imzala(test_anahtari(), tam));
    ASSERT_TRUE(s) << s.error();
    EXPECT_EQ(s->surum, "0.23.0");
    // The date is not passed in above; it comes from bildiri_metni, and a change there must be
    // repeated here.
    EXPECT_EQ(s->tarih, "2025-01-15");
    EXPECT_EQ(s->notlar, "Yenilikler: ğüşıöç");
    ASSERT_EQ(s->dosyalar.size(), 2u);
    EXPECT_EQ(s->dosyalar[0], (Dosya{std::string(PLATFORM), "https://indir/a", "ab", 7}));
}

TEST(Surum, ParcalaVeKarsilastir) {
    using V = std::vector<std::uint64_t>;
    // Blanks and leading v letters are dropped, the text is cut at the first "-" or "+", and the
    // rest is split at the dots. A part that is empty or no number counts as 0: "1.-2" is cut to
    // "1." and gives 1, 0. The largest 64-bit value is kept, while one more no longer fits and
    // becomes 0.
    const std::pair<const char*, V> parcalar[] = {
        {"0.22.3", {0, 22, 3}},
        {" v0.23.0-rc1 ", {0, 23, 0}},
        {"Vv1.2+yapi.5", {1, 2}},
        {"1..2", {1, 0, 2}},
        {"1.x.+3", {1, 0, 0}},  // cut at the "+"
        {"", {0}},
        {"18446744073709551615.18446744073709551616", {18446744073709551615u, 0}},
        {"1.-2", {1, 0}},
    };
    for (const auto& [metin, beklenen] : parcalar) EXPECT_EQ(surum_parcala(metin), beklenen) << metin;

    struct Durum {
        const char* a;
        const char* b;
        std::strong_ordering sonuc;
    };
    // Missing parts count as 0, so 1.2 equals 1.2.0, and parts compare as numbers, so 1.10 is
    // above 1.9. Suffixes are cut before comparing, which makes 0.22.3-beta equal to 0.22.3.
    const Durum durumlar[] = {
        {"1.2", "1.2.0", std::strong_ordering::equal},
        {"1.10", "1.9", std::strong_ordering::greater},
        {"v0.23.0-rc1", "0.22.3", std::strong_ordering::greater},
        {"0.22.3-beta", "0.22.3", std::strong_ordering::equal},
        {"0.22.2", "0.22.3", std::strong_ordering::less},
        {"1", "0.99.99", std::strong_ordering::greater},
        {"0.22.3.1", "0.22.3", std::strong_ordering::greater},
    };
    for (const auto& d : durumlar) EXPECT_EQ(surum_karsilastir(d.a, d.b), d.sonuc) << d.a << " / " << d.b;
}

TEST(GuncellemeSec, SurumVePlatform) {
    const std::string p(PLATFORM);
    std::string buyuk_harfli = p;
    // Differs from the platform name just in the case of its first letter.
    buyuk_harfli[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(buyuk_harfli[0])));
    const std::string https = dosya_girdisi(p, "https://indir/yeni", "AB", 5);
    struct Durum {
        std::string surum;
        std::string dosyalar;
        bool bulunur;
    };
    const Durum durumlar[] = {
        {"0.22.3", https, false},
        {"v0.22.3", https, false},
        {"0.22.3-beta", https, false},
        {"0.22.2", https, false},
        {"0.22.4", https, true},
        {"0.23", https, true},
        {"0.23", "", false},  // no builds at all
        {"0.23", dosya_girdisi(p, "http://indir/yeni") + ", " + https, false},  // the first entry decides
        {"0.23", dosya_girdisi(buyuk_harfli, "https://indir/yeni"), false},  // case matters
        {"0.23", dosya_girdisi("windows-x86_64", "https://w") + ", " + https, true},
        {"0.23", dosya_girdisi(p, "HTTPS://indir/yeni"), false},
    };
    for (const auto& d : durumlar) {
        const std::string metin = bildiri_metni(d.surum, d.dosyalar, "notlar");
        // Read without a signature, as just the selection is tested here.
        const auto bildiri = kayit::coz<Bildiri>(metin);
        ASSERT_TRUE(bildiri) << metin;
        const auto secilen = guncelleme_sec(*bildiri, CALISAN_SURUM, PLATFORM);
        EXPECT_EQ(secilen.has_value(), d.bulunur) << metin;
        if (secilen) {
            // The version is handed on as the manifest writes it, so "0.23" does not become
            // "0.23.0".
            EXPECT_EQ(*secilen, (GuncellemeBilgisi{d.surum, "notlar", p, "https://indir/yeni", "AB", 5})) << metin;
        }
    }
    // The "windows-x86_64" row above counts on that platform being a foreign one, which this line
    // pins down.
    EXPECT_EQ(PLATFORM, "linux-x86_64");
}

}  // namespace
}  // namespace norvika
