/*
 * Tests the lock file that keeps a second holder out, both from another process and from within
 * the same one. A successful open returns an object that holds the lock for as long as it lives; a
 * refused or failed open returns an empty value. The last test goes through masaustu_kilidi_al,
 * which picks the file in the settings folder itself.
 */
#include "arka_plan/kilit.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "masaustu/ortak/ortam_tablosu.hpp"
#include "ortak/gecici_dizin.hpp"

namespace norvika {
namespace {

namespace fs = std::filesystem;

TEST(MasaustuKilidi, IkinciSurecKilidiIlkiOlunceAlir) {
    test::GeciciDizin dizin;
    const fs::path yol = dizin.yol() / "Norvika" / "masaustu.kilit";
    // The pipe orders the two processes: the parent reads one byte and so tries the lock only
    // after the child has had its turn.
    int boru[2];
    ASSERT_EQ(::pipe(boru), 0);
    const pid_t cocuk = ::fork();
    ASSERT_GE(cocuk, 0);
    if (cocuk == 0) {
        ::close(boru[0]);
        auto k = kilit_dosyasi_ac(yol);
        const char c = k ? '1' : '0';
        (void)!::write(boru[1], &c, 1);
        // The child keeps k alive here and must not return, or it would run the rest of the test
        // as a second parent. SIGKILL ends it without destructors, so the kernel alone releases
        // the lock.
        for (;;) ::pause();
    }
    ::close(boru[1]);
    char c = 0;
    ASSERT_EQ(::read(boru[0], &c, 1), 1);
    ::close(boru[0]);
    ASSERT_EQ(c, '1') << "the first process did not get the lock";

    EXPECT_FALSE(kilit_dosyasi_ac(yol).has_value());
    ::kill(cocuk, SIGKILL);
    int durum = 0;
    // Once waitpid returns the child is gone and its descriptors are closed, so the next attempt
    // cannot come too early.
    ASSERT_EQ(::waitpid(cocuk, &durum, 0), cocuk);
    EXPECT_TRUE(kilit_dosyasi_ac(yol).has_value());
}

TEST(MasaustuKilidi, DosyaYaratilirIcerigiDokunulmazKilitNesneyleGider) {
    test::GeciciDizin dizin;
    const fs::path yol = dizin.yol() / "a" / "b" / "masaustu.kilit";
    {
        auto k = kilit_dosyasi_ac(yol);
        ASSERT_TRUE(k);
        struct stat st{};
        ASSERT_EQ(::stat(yol.c_str(), &st), 0);
        EXPECT_EQ(st.st_size, 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        // Another open of the same file in this process is refused too.
        EXPECT_FALSE(kilit_dosyasi_ac(yol));
        // The lock moves along with the object: destroying the moved-from one must not release it.
        KilitDosyasi tasinan = std::move(*k);
        k.reset();
        EXPECT_FALSE(kilit_dosyasi_ac(yol));
    }
    // Taking the lock must not truncate a file that already has content.
    test::dosya_yaz_test(yol, "eski içerik");
    EXPECT_TRUE(kilit_dosyasi_ac(yol));
    EXPECT_EQ(test::dosya_oku(yol), "eski içerik");
    EXPECT_TRUE(fs::exists(yol));
}

TEST(MasaustuKilidi, AcilamayanDosyaKilitVermez) {
    test::GeciciDizin dizin;
    test::dosya_yaz_test(dizin.yol() / "dosya", "x");
    // The parent of the lock file is a regular file, so no folder can be made there.
    EXPECT_FALSE(kilit_dosyasi_ac(dizin.yol() / "dosya" / "masaustu.kilit"));
}

TEST(MasaustuKilidi, AyarKlasorundekiDosya) {
    test::GeciciDizin dizin;
    {
        test::OrtamTablosu ortam({});
        EXPECT_FALSE(masaustu_kilidi_al());
    }
    test::OrtamTablosu ortam({{"APPDATA", dizin.yol().string()}});
    auto k = masaustu_kilidi_al();
    ASSERT_TRUE(k);
    EXPECT_TRUE(fs::exists(dizin.yol() / "Norvika" / "masaustu.kilit"));
    EXPECT_FALSE(masaustu_kilidi_al());
}

}  // namespace
}  // namespace norvika
