#include "arka_plan/zamanlanmis_gorev.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <set>

#include "gunluk.hpp"
#include "masaustu/ortak/altin.hpp"
#include "masaustu/ortak/ortam_tablosu.hpp"
#include "masaustu/ortak/sahte_program.hpp"
#include "ortak/gecici_dizin.hpp"
#include "platform/systemd.hpp"
#include "platform/uygulama_yolu.hpp"
#include "surec.hpp"

namespace norvika {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Cagri = std::vector<std::string>;

// The expected calls hold the arguments without the program name, and ElementsAre compares them in
// order, so a swapped or repeated call fails.
const Cagri YENIDEN_YUKLE{"--user", "daemon-reload"};
const Cagri ETKINLESTIR{"--user", "enable", "--now", "norvika-bildirim.timer"};
const Cagri KAPAT{"--user", "disable", "--now", "norvika-bildirim.timer"};

// The error code turns a missing folder into an empty set instead of an exception. A set also
// makes the comparison independent of the order in which the directory is read.
std::set<std::string> dosyalar(const fs::path& d) {
    std::set<std::string> r;
    std::error_code ec;
    for (const auto& g : fs::directory_iterator(d, ec)) r.insert(g.path().filename().string());
    return r;
}

class GorevTest : public ::testing::Test {
protected:
    // The program has to exist and be executable, because systemd-analyze verify complains about a
    // command it could not run, and the install test expects no complaint.
    GorevTest() {
        fs::create_directories(uygulama.parent_path());
        test::dosya_yaz_test(uygulama, "#!/bin/sh\n");
        ::chmod(uygulama.c_str(), 0755);
    }
    // Follows XDG_CONFIG_HOME from the table below. It does not create the folder, so tests can
    // take its absence as proof that nothing was written.
    fs::path birimler() const { return kok.yol() / "ayar" / "systemd" / "user"; }

    // Declared first because the paths and the environment below are built from it.
    test::GeciciDizin kok;
    // Spaces, '%' and '$' pass; quotes and backslashes cannot.
    const fs::path uygulama = kok.yol() / "Program Dosyaları %50 $HOME" / "norvika";
    UygulamaYoluSahtesi yol{uygulama};
    // APPDATA carries a quote and a backslash, yet installing succeeds with this table: the ban on
    // those characters concerns the application path.
    test::OrtamTablosu ortam{{{"XDG_CONFIG_HOME", (kok.yol() / "ayar").string()},
                              {"XDG_CACHE_HOME", (kok.yol() / "önbellek %").string()},
                              {"APPDATA", (kok.yol() / "a\"b\\c $x").string()},
                              {"HOME", (kok.yol() / "ev").string()}}};
    test::SahteProgram systemctl{"systemctl"};
};

TEST_F(GorevTest, KurulumBirimleriYazarVeZamanlayiciyiAcar) {
    const auto ilk = zamanlanmis_gorev_kur();
    ASSERT_TRUE(ilk) << ilk.error();
    ASSERT_TRUE(zamanlanmis_gorev_kur());
    EXPECT_EQ(test::dosya_oku(birimler() / "norvika-bildirim.service"), test::altin("norvika-bildirim.service", kok.yol()));
    EXPECT_EQ(test::dosya_oku(birimler() / "norvika-bildirim.timer"), test::altin("norvika-bildirim.timer", kok.yol()));
    // Twice: the same two files, one timer.
    EXPECT_THAT(systemctl.cagrilar(), ElementsAre(YENIDEN_YUKLE, ETKINLESTIR, YENIDEN_YUKLE, ETKINLESTIR));
    EXPECT_EQ(dosyalar(birimler()), (std::set<std::string>{"norvika-bildirim.service", "norvika-bildirim.timer"}));

    // The skip ends the test here, after the file and call checks have already run.
    if (!programi_bul("systemd-analyze")) GTEST_SKIP() << "systemd-analyze yok";
    // A runtime directory of its own, open to its owner alone as the XDG rules ask. It is handed
    // over through env, so this process keeps its own value.
    const fs::path calisma = kok.yol() / "calisma";
    fs::create_directories(calisma);
    ::chmod(calisma.c_str(), 0700);
    auto s = surec_calistir({.argumanlar = {"env", "XDG_RUNTIME_DIR=" + calisma.string(), "systemd-analyze", "--user",
                                            "verify", (birimler() / "norvika-bildirim.timer").string(),
                                            (birimler() / "norvika-bildirim.service").string()},
                             .sure_siniri = 60s});
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->basarili()) << s->hata_ciktisi;
    // A zero exit status could still come with warnings, so the error output has to be empty as
    // well.
    EXPECT_EQ(s->hata_ciktisi, "");
}

TEST_F(GorevTest, KomutSozcugundeOlamayanYolReddedilir) {
    // Both kinds of quote, the backslash, control characters and a byte that cannot occur in
    // UTF-8. The folders are not created, so the refusal rests on the text of the path.
    for (std::string_view ad : {"tek'tırnak", "çift\"tırnak", "ters\\bölü", "sekme\tvar", "satır\nsonu", "bozuk\xff"}) {
        UygulamaYoluSahtesi baska{kok.yol() / std::string(ad) / "norvika"};
        const auto s = zamanlanmis_gorev_kur();
        ASSERT_FALSE(s) << ad;
        EXPECT_THAT(s.error(), ::testing::StartsWith("uygulama yolu zamanlanmış görevde kullanılamaz: ")) << ad;
    }
    // The path is checked before the first side effect: no folder made, no systemctl started.
    EXPECT_FALSE(fs::exists(birimler()));
    EXPECT_THAT(systemctl.cagrilar(), IsEmpty());
    // A failed lookup of the path is passed on unchanged, without the prefix used above.
    UygulamaYoluSahtesi yok{std::unexpected(std::string("uygulama yolu bulunamadı: dosya ya da klasör yok"))};
    EXPECT_EQ(zamanlanmis_gorev_kur().error(), "uygulama yolu bulunamadı: dosya ya da klasör yok");
}

TEST_F(GorevTest, SystemctlHatalari) {
    // The blanks and the newline around the message are trimmed before it goes into the error.
    systemctl.basarisiz("  Failed to connect to bus: No medium found\n");
    EXPECT_EQ(zamanlanmis_gorev_kur().error(), "systemctl: Failed to connect to bus: No medium found");
    EXPECT_THAT(systemctl.cagrilar(), ElementsAre(YENIDEN_YUKLE));
    // Removal asks systemctl just when unit files exist, so this error also shows that the failed
    // install left its files in place.
    EXPECT_EQ(zamanlanmis_gorev_sil().error(), "systemctl: Failed to connect to bus: No medium found");
    // Disabling failed: the task is still there.
    EXPECT_TRUE(fs::exists(birimler() / "norvika-bildirim.timer"));
    // With nothing on the error output, the exit code becomes the message.
    systemctl.basarisiz("");
    EXPECT_EQ(zamanlanmis_gorev_kur().error(), "systemctl: çıkış kodu 1");
}

TEST_F(GorevTest, SystemctlYoksa) {
    test::GeciciDizin bos;
    const std::string once = std::getenv("PATH");
    ::setenv("PATH", bos.yol().c_str(), 1);
    // The result is kept and PATH put back before the check, so later code finds its programs
    // again.
    const auto s = zamanlanmis_gorev_kur();
    ::setenv("PATH", once.c_str(), 1);
    EXPECT_EQ(s.error(), "systemctl çalıştırılamadı: dosya ya da klasör yok");
}

TEST_F(GorevTest, ButunCagrilarBirSureyiPaylasir) {
    systemctl.asili();
    const auto once = std::chrono::steady_clock::now();
    EXPECT_EQ(zamanlanmis_gorev_kur(300ms).error(), "systemctl: zaman aşımı");
    // Far above the 300 ms limit, so a slow machine passes while waiting for the hung program
    // would not.
    EXPECT_LT(std::chrono::steady_clock::now() - once, 20s);
    EXPECT_THAT(systemctl.cagrilar(), ElementsAre(YENIDEN_YUKLE));

    // The first call takes most of the time; the second gets what is left.
    test::SahteProgram yavas{"systemctl"};
    // Each call takes one second. Out of 1500 ms the reload leaves about 500 ms, too little for
    // the second call; a separate limit per call would let both succeed.
    yavas.bekle("1");
    EXPECT_EQ(zamanlanmis_gorev_kur(1500ms).error(), "systemctl: zaman aşımı");
    EXPECT_THAT(yavas.cagrilar(), ElementsAre(YENIDEN_YUKLE, ETKINLESTIR));
}

TEST_F(GorevTest, SilmeKapatirDosyalariKaldirirYenidenYukler) {
    ASSERT_TRUE(zamanlanmis_gorev_kur());
    ASSERT_TRUE(zamanlanmis_gorev_sil());
    // Disabling comes before deletion because systemctl needs the unit file for it; the closing
    // reload makes the manager forget the removed units.
    EXPECT_THAT(systemctl.cagrilar(), ElementsAre(YENIDEN_YUKLE, ETKINLESTIR, KAPAT, YENIDEN_YUKLE));
    EXPECT_THAT(dosyalar(birimler()), IsEmpty());
}

TEST_F(GorevTest, OlmayanGorevinSilinmesiBasaridir) {
    // Decided by the files: systemctl is not even asked, whatever it would say.
    systemctl.basarisiz("Failed to disable unit: Unit file norvika-bildirim.timer does not exist.");
    EXPECT_TRUE(zamanlanmis_gorev_sil());
    EXPECT_THAT(systemctl.cagrilar(), IsEmpty());
    {
        // With an empty environment there is no unit folder to look in, which counts as nothing to
        // remove. The block ends before birimler() is used again.
        test::OrtamTablosu yok({});
        EXPECT_TRUE(zamanlanmis_gorev_sil());
    }
    // Either file alone is a task.
    test::dosya_yaz_test(birimler() / "norvika-bildirim.timer", "[Timer]\n");
    EXPECT_FALSE(zamanlanmis_gorev_sil());
    EXPECT_THAT(systemctl.cagrilar(), ElementsAre(KAPAT));
}

TEST_F(GorevTest, DosyaHatalari) {
    // Where the unit folder should be there is a file.
    test::dosya_yaz_test(kok.yol() / "ayar" / "systemd", "dosya");
    EXPECT_THAT(zamanlanmis_gorev_kur().error(), ::testing::StartsWith("zamanlanmış görev yazılamadı: "));
    EXPECT_THAT(systemctl.cagrilar(), IsEmpty());
    // Cleared away so that the second half can create real folders under the same name.
    fs::remove(kok.yol() / "ayar" / "systemd");

    // A timer that cannot be removed: a folder with something in it.
    test::dosya_yaz_test(birimler() / "norvika-bildirim.timer" / "dolu", "");
    EXPECT_EQ(zamanlanmis_gorev_sil().error(),
              "zamanlanmış görev silinemedi: " + (birimler() / "norvika-bildirim.timer").string() +
                  ": klasör boş değil");
}

TEST_F(GorevTest, TazeleyiciYalnizHatayiGunlugeYazar) {
    std::vector<std::string> gunluk;
    GunlukSahtesi g([&](std::string_view alan, std::string_view m) { gunluk.push_back(fmt::format("{} · {}", alan, m)); });
    zamanlayici_tazeleme_is_parcacigi();
    EXPECT_THAT(gunluk, IsEmpty());
    systemctl.basarisiz("erişim yok");
    // Called directly, not on a thread, so the log can be checked as soon as it returns. The
    // success above left no line.
    zamanlayici_tazeleme_is_parcacigi();
    EXPECT_THAT(gunluk, ElementsAre("arka plan · zamanlayıcı tazelenemedi: systemctl: erişim yok"));
}

}  // namespace
}  // namespace norvika
