// The maker's signing tool, run as the maker would run it.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "guncelleme/bildiri.hpp"
#include "masaustu/guncelleme/yardimci.hpp"
#include "ortak/gecici_dizin.hpp"
#include "surec.hpp"

namespace norvika {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Puts the tool's path before the arguments and waits for it up to 30 s. If it cannot be run, the
// test is marked as failed and -1 comes back, a code no caller expects, so callers can compare
// without checking first.
SurecSonucu arac(std::vector<std::string> argumanlar) {
    argumanlar.insert(argumanlar.begin(), std::string(NORVIKA_IKILI_DIZIN) + "/norvika-imza");
    auto s = surec_calistir({.argumanlar = argumanlar, .cikti_yakala = true, .sure_siniri = 30s});
    EXPECT_TRUE(s) << (s ? "" : s.error().neden);
    if (s) return *s;
    SurecSonucu yok;
    yok.cikis_kodu = -1;
    return yok;
}

// Follows one key from its creation through signing to verification with the program's own reader.
TEST(ImzaAraci, AnahtarUretirVeImzalar) {
    test::GeciciDizin dizin;
    const fs::path gizli = dizin.yol() / "gizli.anahtar";
    const auto uret = arac({"anahtar-uret", gizli.string()});
    ASSERT_EQ(uret.cikis_kodu, 0) << uret.hata_ciktisi;
    struct stat st;
    ASSERT_EQ(::stat(gizli.c_str(), &st), 0);
    // The secret key may be read and written by its owner only.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const auto acik = dogrulama_anahtari_coz(uret.cikti);
    ASSERT_TRUE(acik) << uret.cikti;
    // 64 hexadecimal digits and a newline; the key parser above trims the latter.
    EXPECT_EQ(uret.cikti.size(), 65u);

    // Never over an existing key.
    const std::string ilk = test::dosya_oku(gizli);
    EXPECT_NE(arac({"anahtar-uret", gizli.string()}).cikis_kodu, 0);
    EXPECT_EQ(test::dosya_oku(gizli), ilk);
    // The public key can be worked out again from the secret file and must print the same line.
    EXPECT_EQ(arac({"acik-anahtar", gizli.string()}).cikti, uret.cikti);

    const fs::path bildiri = dizin.yol() / "norvika-surum.json";
    const std::string metin = test::bildiri_metni("0.23.0", test::dosya_girdisi(PLATFORM, "https://a/b"));
    test::dosya_yaz_test(bildiri, metin);
    const auto imzala = arac({"imzala", gizli.string(), bildiri.string()});
    ASSERT_EQ(imzala.cikis_kodu, 0) << imzala.hata_ciktisi;
    const auto okunan = bildiriyi_dogrula(*acik, metin, test::dosya_oku(bildiri.string() + ".imza"));
    ASSERT_TRUE(okunan) << okunan.error();
    EXPECT_EQ(okunan->surum, "0.23.0");

    // A manifest the program could not read is not signed.
    test::dosya_yaz_test(bildiri, R"({"dosyalar": []})");
    const auto bozuk = arac({"imzala", gizli.string(), bildiri.string()});
    EXPECT_EQ(bozuk.cikis_kodu, 1);
    EXPECT_EQ(bozuk.hata_ciktisi, "sürüm bilgisi okunamadı: struct Bildiri: \"surum\" alanı eksik\n");
    // Checks against the first manifest text, not the file's present content.
    EXPECT_TRUE(bildiriyi_dogrula(*acik, metin, test::dosya_oku(bildiri.string() + ".imza")));  // the old one stays

    // A wrong command line gives 2, a job that failed gives 1.
    EXPECT_EQ(arac({"imzala"}).cikis_kodu, 2);
}

}  // namespace
}  // namespace norvika
