#include "arka_plan/kayit.hpp"

#include <fmt/format.h>
#include <glib.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "arka_plan/bildirim_simgesi.hpp"
#include "gunluk.hpp"
#include "masaustu/ortak/altin.hpp"
#include "masaustu/ortak/ortam_tablosu.hpp"
#include "ortak/gecici_dizin.hpp"
#include "platform/masaustu_girdisi.hpp"
#include "platform/uygulama_yolu.hpp"
#include "surec.hpp"

namespace norvika {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Tells whether a file was replaced: one written aside and renamed into place gets a new inode, so
// an equal number before and after means the old file is still there. The result is 0 when stat
// fails, so a comparison says something only for a file known to exist.
ino_t dugum(const fs::path& p) {
    struct stat st{};
    return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Does nothing where the validator is not installed. The ASSERT leaves only this helper, so the
// calling test goes on after a failure here.
void dogrula(const fs::path& girdi) {
    if (!programi_bul("desktop-file-validate")) return;
    auto s = surec_calistir({.argumanlar = {"desktop-file-validate", girdi.string()}, .cikti_yakala = true,
                             .sure_siniri = 30s});
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->basarili()) << s->cikti << s->hata_ciktisi;
    // Hints and warnings can come with a successful exit code, so the output must be empty too.
    EXPECT_EQ(s->cikti, "");
}

class KayitTest : public ::testing::Test {
protected:
    fs::path veri() const { return kok.yol() / "veri"; }
    fs::path ayar() const { return kok.yol() / "ayar"; }
    fs::path girdi() const { return veri() / "applications" / "norvika.desktop"; }
    fs::path baslangic() const { return ayar() / "autostart" / "norvika.desktop"; }
    fs::path simge() const { return ayar() / "Norvika" / "bildirim-simgesi.png"; }

    test::GeciciDizin kok;
    // The folder name carries a blank, non-ASCII letters, '%' and '$', which need care in an Exec
    // line. Members are built in the order they are declared: kok has to stay first, because this
    // path and the environment table below are made from it.
    const fs::path uygulama = kok.yol() / "Program Dosyaları %50 $HOME" / "norvika";
    UygulamaYoluSahtesi yol{uygulama};
    test::OrtamTablosu ortam{{{"XDG_CONFIG_HOME", ayar().string()},
                              {"XDG_DATA_HOME", veri().string()},
                              {"HOME", (kok.yol() / "ev").string()}}};
    std::vector<std::string> gunluk;
    // The callback writes into gunluk through this, so gunluk is declared before the fake: it
    // exists before the first log line and is destroyed after the fake.
    GunlukSahtesi gunluk_sahtesi{[this](std::string_view alan, std::string_view m) {
        gunluk.push_back(fmt::format("{} · {}", alan, m));
    }};
};

TEST_F(KayitTest, ProtokolGirdisiSimgesiVeVarsayilanUygulama) {
    ASSERT_TRUE(protokol_kaydi_yaz());
    EXPECT_EQ(test::dosya_oku(girdi()), test::altin("norvika.desktop", kok.yol()));
    EXPECT_EQ(test::dosya_oku(ayar() / "mimeapps.list"),
              "[Default Applications]\nx-scheme-handler/norvika=norvika.desktop\n");
    const auto png = bildirim_simgesi_png();
    // The length is passed explicitly because PNG data contains zero bytes, where a plain C string
    // would end.
    EXPECT_EQ(test::dosya_oku(simge()), std::string(reinterpret_cast<const char*>(png.data()), png.size()));
    dogrula(girdi());
    // Nothing else in the folder: no temporary file stays.
    EXPECT_EQ(std::distance(fs::directory_iterator(girdi().parent_path()), fs::directory_iterator()), 1);

    // A second start rewrites neither the icon nor an unchanged mimeapps.list.
    const ino_t simge_once = dugum(simge());
    const ino_t liste_once = dugum(ayar() / "mimeapps.list");
    ASSERT_TRUE(protokol_kaydi_yaz());
    EXPECT_EQ(dugum(simge()), simge_once);
    EXPECT_EQ(dugum(ayar() / "mimeapps.list"), liste_once);
}

TEST_F(KayitTest, BaskaUzunluktakiSimgeYenidenYazilir) {
    // The old file has 10 bytes, fewer than any PNG, so the difference in length is enough to have
    // it rewritten.
    test::dosya_yaz_test(simge(), "eski simge");
    ASSERT_EQ(bildirim_simgesi_yaz(), simge());
    EXPECT_EQ(fs::file_size(simge()), bildirim_simgesi_png().size());
    // This empty table takes over from the fixture's one until the test ends. Without a settings
    // folder the function returns no path.
    test::OrtamTablosu yok({});
    EXPECT_FALSE(bildirim_simgesi_yaz());
}

TEST_F(KayitTest, SimgeYazilamazsaGirdidekiEskiSimgeKalir) {
    // The entry from an earlier run is the only place where the old icon path is still known.
    test::dosya_yaz_test(girdi(), "[Desktop Entry]\nType=Application\nIcon=/eski/simge.png\n");
    // The settings folder is a file: the icon cannot be written.
    test::dosya_yaz_test(ayar() / "Norvika", "dosya");
    // A failed icon does not fail the registration: the entry is still written, with the Icon
    // value taken over from the old one.
    ASSERT_TRUE(protokol_kaydi_yaz());
    EXPECT_THAT(test::dosya_oku(girdi()), ::testing::HasSubstr("\nIcon=/eski/simge.png\n"));
    // With the old entry gone there is no icon path to take over, so the Icon line is left out
    // altogether.
    fs::remove(girdi());
    ASSERT_TRUE(protokol_kaydi_yaz());
    EXPECT_THAT(test::dosya_oku(girdi()), ::testing::Not(::testing::HasSubstr("Icon=")));
}

TEST_F(KayitTest, MimeappsDigerSatirlariKorunur) {
    // The scheme also stands under [Added Associations], where it must stay as it is: only
    // [Default Applications] is edited. The new line goes directly after the last entry of that
    // section, before the blank line, and the missing newline at the end of the file is added.
    const std::string eski =
        "# kendi notum\n[Added Associations]\nx-scheme-handler/norvika=baska.desktop;\n"
        "[Default Applications]\ntext/html=firefox.desktop\n\n[Removed Associations]\nimage/png=gimp.desktop";
    test::dosya_yaz_test(ayar() / "mimeapps.list", eski);
    ASSERT_TRUE(protokol_kaydi_yaz());
    EXPECT_EQ(test::dosya_oku(ayar() / "mimeapps.list"),
              "# kendi notum\n[Added Associations]\nx-scheme-handler/norvika=baska.desktop;\n"
              "[Default Applications]\ntext/html=firefox.desktop\nx-scheme-handler/norvika=norvika.desktop\n\n"
              "[Removed Associations]\nimage/png=gimp.desktop\n");
}

TEST(Mimeapps, VarsayilanSatiriYerindeYazilir) {
    struct Durum { std::string_view eski, beklenen; };
    // Beyond the cases explained in place: an empty file and an empty section both gain the line.
    // The key has to match in full, so norvikax is another scheme and stays. A missing section is
    // appended after a blank line, once the unfinished last line is closed. With CRLF input the
    // untouched header keeps its \r\n, while the rewritten line ends in \n.
    const Durum durumlar[] = {
        {"", "[Default Applications]\nx-scheme-handler/norvika=norvika.desktop\n"},
        {"[Default Applications]\n", "[Default Applications]\nx-scheme-handler/norvika=norvika.desktop\n"},
        // In place of an older choice, also written with blanks around '='.
        {"[Default Applications]\na/b=x.desktop\nx-scheme-handler/norvika = eski.desktop\nc/d=y.desktop\n",
         "[Default Applications]\na/b=x.desktop\nx-scheme-handler/norvika=norvika.desktop\nc/d=y.desktop\n"},
        // A later repeat would win when read: it goes, also from a repeated section.
        {"[Default Applications]\nx-scheme-handler/norvika=a.desktop\nx-scheme-handler/norvika=b.desktop\n"
         "[Default Applications]\nx-scheme-handler/norvika=c.desktop\nz/z=z.desktop\n",
         "[Default Applications]\nx-scheme-handler/norvika=norvika.desktop\n[Default Applications]\nz/z=z.desktop\n"},
        {"[Default Applications]\nx-scheme-handler/norvikax=a.desktop\n",
         "[Default Applications]\nx-scheme-handler/norvikax=a.desktop\nx-scheme-handler/norvika=norvika.desktop\n"},
        {"[Added Associations]\na/b=c.desktop;", "[Added Associations]\na/b=c.desktop;\n\n[Default Applications]\n"
                                                 "x-scheme-handler/norvika=norvika.desktop\n"},
        {"[Default Applications]\r\nx-scheme-handler/norvika=a.desktop\r\n",
         "[Default Applications]\r\nx-scheme-handler/norvika=norvika.desktop\n"},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(mimeapps_varsayilani_yaz(d.eski, URL_SEMASI_TURU, MASAUSTU_GIRDISI), d.beklenen) << d.eski;
}

// GLib reads the Exec line back to exactly the path: the key-file escapes
// first, then the quoting.
TEST(MasaustuGirdisi, ExecSatiriYoluAynenVerir) {
    // Each path holds something that one of the two layers treats specially. A raw newline, for
    // instance, would end the Exec line in the key file, and an unquoted blank would split the
    // path into two arguments.
    for (std::string_view yol : {"/a b/norvika", "/tek'çift\"/norvika", "/ters\\bölü/norvika", "/`ters tırnak`/n",
                                 "/$HOME/${x}/n", "/satır\nsonu\tsekme/n"}) {
        const auto metin = protokol_girdisi_metni(fs::path(std::string(yol)), std::nullopt);
        ASSERT_TRUE(metin);
        GKeyFile* k = g_key_file_new();
        ASSERT_TRUE(g_key_file_load_from_data(k, metin->data(), metin->size(), G_KEY_FILE_NONE, nullptr)) << *metin;
        gchar* exec = g_key_file_get_string(k, "Desktop Entry", "Exec", nullptr);
        ASSERT_NE(exec, nullptr);
        gint argc = 0;
        gchar** argv = nullptr;
        ASSERT_TRUE(g_shell_parse_argv(exec, &argc, &argv, nullptr)) << exec;
        // The path and the address field code, nothing more. Without quoting, "/a b/norvika" alone
        // would already give two words and the count would be 3.
        ASSERT_EQ(argc, 2);
        EXPECT_EQ(std::string_view(argv[0]), yol);
        EXPECT_EQ(std::string_view(argv[1]), "%u");
        g_strfreev(argv);
        g_free(exec);
        g_key_file_free(k);
    }
    // The byte 0xFF cannot occur in UTF-8. The message shows U+FFFD in its place, so the error
    // text itself stays valid UTF-8.
    EXPECT_EQ(protokol_girdisi_metni(fs::path("/bozuk\xff/n"), std::nullopt).error(),
              "uygulama yolu UTF-8 değil: /bozuk\xEF\xBF\xBD/n");
}

TEST_F(KayitTest, AdresGioIleProgramaTekArgumanOlarakUlasir) {
    if (!programi_bul("gio")) GTEST_SKIP() << "gio yok";
    // GIO looks for the Exec program without reading "%%", so this path has no '%'.
    const fs::path program = kok.yol() / "Program Dosyaları $HOME" / "norvika";
    // The script stands in for the program and writes its argument count, then each argument on a
    // line of its own. It writes to a side file and renames it with mv, so the waiting loop below
    // can only find a complete file.
    const fs::path kayit = kok.yol() / "argumanlar";
    test::dosya_yaz_test(program, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" + kayit.string() + ".yeni\"\nmv \"" +
                                      kayit.string() + ".yeni\" \"" + kayit.string() + "\"\n");
    ::chmod(program.c_str(), 0755);
    // Replaces the fixture's program path for the rest of this test, so the entry names the
    // script.
    UygulamaYoluSahtesi bu{program};
    ASSERT_TRUE(protokol_kaydi_yaz());
    // env -i drops the caller's environment, so gio sees just the folders of this test.
    // XDG_DATA_DIRS names a folder that does not exist, which keeps the entries installed on the
    // machine out of the lookup.
    auto s = surec_calistir({.argumanlar = {"env", "-i", "PATH=/usr/bin:/bin", "HOME=" + (kok.yol() / "ev").string(),
                                            "XDG_DATA_HOME=" + veri().string(), "XDG_CONFIG_HOME=" + ayar().string(),
                                            "XDG_DATA_DIRS=" + (kok.yol() / "yok").string(), "gio", "open",
                                            "norvika:madde/ab cd"},
                             .sure_siniri = 30s});
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->basarili()) << s->hata_ciktisi;
    // gio does not wait for the program it starts.
    const auto son = std::chrono::steady_clock::now() + 20s;
    while (!fs::exists(kayit) && std::chrono::steady_clock::now() < son) std::this_thread::sleep_for(20ms);
    // The count 1 in the first line shows that the blank in the address did not split it into two
    // arguments.
    EXPECT_EQ(test::dosya_oku(kayit), "1\nnorvika:madde/ab cd\n");
}

TEST_F(KayitTest, BaslangicAcKapaKapa) {
    ASSERT_TRUE(baslangic_ayari_yaz(true));
    EXPECT_EQ(test::dosya_oku(baslangic()), test::altin("norvika-baslangic.desktop", kok.yol()));
    dogrula(baslangic());
    ASSERT_TRUE(baslangic_ayari_yaz(false));
    EXPECT_FALSE(fs::exists(baslangic()));
    // Switching off what is already off is a success, so callers need not look first.
    EXPECT_TRUE(baslangic_ayari_yaz(false));
    test::OrtamTablosu yok({});
    // Without a settings folder there is nothing to remove, so switching off still succeeds;
    // switching on needs the folder and reports it missing.
    EXPECT_TRUE(baslangic_ayari_yaz(false));
    EXPECT_EQ(baslangic_ayari_yaz(true).error(), "başlangıç ayarı yazılamadı: kullanıcı ayar klasörü bulunamadı");
}

TEST_F(KayitTest, YazmaVeSilmeHatalari) {
    // Where a folder or a file should be, something else stands.
    test::dosya_yaz_test(ayar() / "autostart", "dosya");
    EXPECT_THAT(baslangic_ayari_yaz(true).error(), StartsWith("başlangıç ayarı yazılamadı: "));
    fs::remove(ayar() / "autostart");
    test::dosya_yaz_test(baslangic() / "dolu", "");
    EXPECT_EQ(baslangic_ayari_yaz(false).error(),
              "başlangıç ayarı silinemedi: " + baslangic().string() + ": klasör boş değil");
    test::dosya_yaz_test(veri() / "applications", "dosya");
    EXPECT_THAT(protokol_kaydi_yaz().error(), StartsWith("protokol yazılamadı: "));
    fs::remove(veri() / "applications");
    fs::create_directories(ayar() / "mimeapps.list" / "dolu");
    EXPECT_THAT(protokol_kaydi_yaz().error(), StartsWith("protokol yazılamadı: "));
}

TEST_F(KayitTest, KayitIsParcacigiAdimlariAyriAyriDener) {
    test::dosya_yaz_test(baslangic(), "eski");
    {
        UygulamaYoluSahtesi yok{std::unexpected(std::string("uygulama yolu bulunamadı: dosya ya da klasör yok"))};
        windows_kaydi_is_parcacigi(false);
        EXPECT_THAT(gunluk, ElementsAre("kayıt · uygulama yolu bulunamadı: dosya ya da klasör yok"));
        // The protocol step stopped; autostart went on all the same.
        EXPECT_FALSE(fs::exists(girdi()));
        EXPECT_FALSE(fs::exists(baslangic()));
    }
    gunluk.clear();
    windows_kaydi_is_parcacigi(true);
    EXPECT_THAT(gunluk, IsEmpty());
    EXPECT_TRUE(fs::exists(girdi()));
    EXPECT_TRUE(fs::exists(baslangic()));
}

}  // namespace
}  // namespace norvika
