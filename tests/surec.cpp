/*
 * Runs small system programs through `surec_calistir`, which waits and collects output, and
 * `surec_baslat`, which only starts. A failed start or a timeout is an error; a nonzero exit or a
 * signal is still a result, with `basarili()` false.
 */
#include "surec.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace norvika {
namespace {

using namespace std::chrono_literals;

// No shell may stand in between: it would expand $HOME, strip quotes and split words. Six
// arguments give six lines, the empty one included.
TEST(Surec, ArgumanlarCocugaDegismedenUlasir) {
    // printf repeats its format for each argument: one line per argument, as received.
    auto s = surec_calistir({.argumanlar = {"printf", "[%s]\\n", "iki kelime", "\"tırnak\"", "-n", "'tek'", "$HOME", ""},
                             .cikti_yakala = true});
    ASSERT_TRUE(s) << s.error().neden;
    EXPECT_TRUE(s->basarili());
    EXPECT_EQ(s->cikti, "[iki kelime]\n[\"tırnak\"]\n[-n]\n['tek']\n[$HOME]\n[]\n");
}

TEST(Surec, CiktiYakalanmazsaAtilirHataCiktisiHepToplanir) {
    auto s = surec_calistir({.argumanlar = {"sh", "-c", "echo dışarı; echo hata >&2; exit 3"}});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->cikis_kodu, 3);
    EXPECT_FALSE(s->basarili());
    EXPECT_EQ(s->cikti, "");
    EXPECT_EQ(s->hata_ciktisi, "hata\n");
}

// Ten seconds leaves room for a slow machine yet stays far below the child's thirty, so passing
// means the wait was cut short.
TEST(Surec, SureSiniriUyuyanCocuguOldurur) {
    const auto once = std::chrono::steady_clock::now();
    auto s = surec_calistir({.argumanlar = {"sleep", "30"}, .sure_siniri = 300ms});
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().tur, SurecHatasi::Tur::ZamanAsimi);
    EXPECT_LT(std::chrono::steady_clock::now() - once, 10s);
    EXPECT_EQ(surec_hata_metni("systemctl", s.error()), "systemctl: zaman aşımı");
}

// A missing program must be a start error, not a child that exits with a failure code.
TEST(Surec, OlmayanProgram) {
    auto s = surec_calistir({.argumanlar = {"norvika-olmayan-program-xyz"}});
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().tur, SurecHatasi::Tur::Baslatilamadi);
    EXPECT_EQ(surec_hata_metni("norvika-olmayan-program-xyz", s.error()),
              "norvika-olmayan-program-xyz çalıştırılamadı: dosya ya da klasör yok");
    EXPECT_FALSE(surec_baslat({"norvika-olmayan-program-xyz"}));
    EXPECT_FALSE(programi_bul("norvika-olmayan-program-xyz"));
    EXPECT_TRUE(programi_bul("sh"));
}

// If standard error were not drained while the child runs, the child would block on the full pipe
// and never reach the echo. The time limit turns such a deadlock into a failed test.
TEST(Surec, BoruyuDolduranHataCiktisiKilitlenmez) {
    // 1 MiB on standard error, far more than a pipe holds.
    auto s = surec_calistir(
        {.argumanlar = {"sh", "-c", "head -c 1048576 /dev/zero >&2; echo bitti"}, .cikti_yakala = true, .sure_siniri = 20s});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->hata_ciktisi.size(), 1048576u);
    EXPECT_EQ(s->cikti, "bitti\n");
}

// Any descriptor inherited from the test process would show up as an extra line.
TEST(Surec, TanitcilarCocugaGecmez) {
    // Only 0, 1 and 2 are open in the child.
    auto s = surec_calistir({.argumanlar = {"sh", "-c", "ls /proc/self/fd"}, .cikti_yakala = true});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->cikti, "0\n1\n2\n3\n");  // 3 is the directory ls itself reads
}

TEST(Surec, SinyalleBitenCocuk) {
    auto s = surec_calistir({.argumanlar = {"sh", "-c", "kill -TERM $$"}});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->sinyal, SIGTERM);
    EXPECT_FALSE(s->basarili());
}

TEST(Surec, BeklemedenBaslat) {
    EXPECT_TRUE(surec_baslat({"true"}));
}

}  // namespace
}  // namespace norvika
