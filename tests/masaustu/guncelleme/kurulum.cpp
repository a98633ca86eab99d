#include "guncelleme/kurulum.hpp"

#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "gunluk.hpp"
#include "ortak/gecici_dizin.hpp"
#include "ortak/ozel_oturum_yolu.hpp"
#include "surec.hpp"

namespace norvika {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::dosya_oku;
using test::dosya_yaz_test;

// Looks at a symbolic link itself, not its target. The mask keeps the permission bits with setuid,
// setgid and sticky and drops the file type. A missing file gives 0, which fails a comparison with
// an expected mode instead of throwing.
mode_t kip(const fs::path& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Sorted because directory_iterator gives entries in no set order, while the tests compare with
// lists written in order. A missing folder makes the iterator throw.
std::vector<std::string> klasordekiler(const fs::path& d) {
    std::vector<std::string> adlar;
    for (const auto& g : fs::directory_iterator(d)) adlar.push_back(g.path().filename().string());
    std::ranges::sort(adlar);
    return adlar;
}

// A stand-in executable: a script that appends `ad` to `isaret` when started.
std::string isaretleyen(const fs::path& isaret, std::string_view ad) {
    // The path is quoted because one test puts quotes and a line feed into the folder's name.
    // Appending makes a second start visible: the mark would then hold two lines and no longer
    // equal "yeni\n".
    return fmt::format("#!/bin/sh\necho {} >> {}\n", ad, sh_tirnakla(isaret.string()));
}

// The mode is set by chmod after writing, so the umask in force has no say in it.
void kurulu_program(const fs::path& exe, std::string_view icerik, mode_t k = 0755) {
    dosya_yaz_test(exe, icerik);
    ::chmod(exe.c_str(), k);
}

// SaltOkunurKurulum::yerlestir parses this text again, so the prefixes, the order of the parts and
// the separators must change in both places together.
std::string sonuc_metni(const GuncellemeSonucu<Kurulum>& s) {
    if (!s) return "hata: " + s.error();
    if (const auto* y = std::get_if<Kurulum::Yerinde>(&s->deger)) return "Yerinde " + y->exe.string();
    const auto& g = std::get<Kurulum::YonetimGerekli>(s->deger);
    // NUL between the parts: a path may hold any other byte.
    return "YonetimGerekli " + g.yeni.string() + '\0' + g.hedef.string() + '\0' + g.ozet;
}

// Later tests build their expectations with sha256_onaltilik itself; here it is held against fixed
// values, which also pin the form: 64 lower-case hex digits.
TEST(Sha256, BilinenOzetler) {
    EXPECT_EQ(sha256_onaltilik(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256_onaltilik("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(IndirileniDogrula, BoyutVeOzet) {
    const std::string baytlar = "yeni sürüm";  // 12 bytes, 10 characters
    const std::string ozet = sha256_onaltilik(baytlar);
    std::string buyuk = ozet;
    for (auto& c : buyuk) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    struct Durum {
        std::string sha256;
        std::uint64_t boyut;
        std::string beklenen;  // empty: accepted
    };
    // Upper case and surrounding white space in the announced digest are tolerated, a digit too
    // few or too many is not, and an empty digest is refused rather than taken as "nothing to
    // check". The size 10 is the text's length in characters; its refusal shows that bytes are
    // counted.
    const Durum durumlar[] = {
        {ozet, 12, ""},
        {" " + buyuk + "\n", 12, ""},
        {ozet, 13, "indirilen dosyanın boyutu tutmuyor (12 / 13 bayt)"},
        {ozet, 10, "indirilen dosyanın boyutu tutmuyor (12 / 10 bayt)"},
        {ozet.substr(1), 12, "indirilen dosyanın özeti (SHA-256) tutmuyor"},
        {ozet + "0", 12, "indirilen dosyanın özeti (SHA-256) tutmuyor"},
        {sha256_onaltilik("başka"), 12, "indirilen dosyanın özeti (SHA-256) tutmuyor"},
        {"", 12, "indirilen dosyanın özeti (SHA-256) tutmuyor"},
    };
    for (const auto& d : durumlar) {
        GuncellemeBilgisi b;
        b.sha256 = d.sha256;
        b.boyut = d.boyut;
        const auto s = indirileni_dogrula(b, baytlar);
        EXPECT_EQ(s ? std::string() : s.error(), d.beklenen) << d.sha256 << " " << d.boyut;
    }
}

// The new file must take over the mode of the program it replaces, hence modes such as 0751 and
// 0700 that a fixed default would miss. The two stale cases start with leftovers of an earlier
// attempt, which must not stop the install.
TEST(GuncellemeyiYerlestir, YerindeKurulum) {
    struct Durum {
        const char* ad;
        mode_t kip;
        bool bayat_eski;
        bool bayat_yeni;
    };
    const Durum durumlar[] = {
        {"temiz", 0755, false, false},
        {"tuhaf-kip", 0751, false, false},
        {"bayat-eski", 0700, true, false},
        {"bayat-yeni", 0755, false, true},
    };
    for (const auto& d : durumlar) {
        test::GeciciDizin dizin;
        const fs::path exe = dizin.yol() / "kurulu" / "norvika";
        kurulu_program(exe, "eski", d.kip);
        if (d.bayat_eski) dosya_yaz_test(exe.string() + ".eski", "çok eski");
        if (d.bayat_yeni) {
            // With mode 0400 an ordinary user cannot open this leftover for writing, so the
            // install has to get it out of the way instead of writing over it.
            dosya_yaz_test(exe.string() + ".yeni", "yarım");
            ::chmod((exe.string() + ".yeni").c_str(), 0400);
        }
        ::umask(077);  // must not reach the new file's mode
        // A file created with 0755 under umask 077 would come out as 0700, which the mode check
        // below would catch. The umask belongs to the whole process, so 022 is set again before
        // the next case writes files.
        const auto s = guncellemeyi_yerlestir(exe, "yeni içerik", dizin.yol() / "gecici");
        ::umask(022);
        EXPECT_EQ(sonuc_metni(s), "Yerinde " + exe.string()) << d.ad;
        EXPECT_EQ(dosya_oku(exe), "yeni içerik") << d.ad;
        EXPECT_EQ(kip(exe), d.kip) << d.ad;
        // The program just replaced ends up here, even where an older leftover with "çok eski" lay
        // before.
        EXPECT_EQ(dosya_oku(exe.string() + ".eski"), "eski") << d.ad;
        EXPECT_EQ(klasordekiler(exe.parent_path()), (std::vector<std::string>{"norvika", "norvika.eski"})) << d.ad;
        // The temporary folder belongs to the route through pkexec; an install in place must not
        // create it.
        EXPECT_FALSE(fs::exists(dizin.yol() / "gecici")) << d.ad;

        // The next start removes the leftovers and nothing else.
        guncelleme_artiklarini_sil(exe);
        EXPECT_EQ(klasordekiler(exe.parent_path()), std::vector<std::string>{"norvika"}) << d.ad;
        guncelleme_artiklarini_sil(exe);  // nothing left to remove: no harm
        EXPECT_EQ(dosya_oku(exe), "yeni içerik") << d.ad;
    }
}

// Each case breaks a different step, and wherever the program existed it must still be the old one
// afterwards. In "eski-klasor" the new file can be written but the old one cannot be moved aside,
// so the missing "norvika.yeni" in the expected list shows that the half-done step is undone. The
// folders in the way hold a file, so they cannot be removed as empty ones.
TEST(GuncellemeyiYerlestir, Hatalar) {
    struct Durum {
        const char* ad;
        std::function<void(const fs::path& exe)> hazirla;
        std::string beklenen;
        std::vector<std::string> kalan;  // what the folder holds afterwards
    };
    const Durum durumlar[] = {
        {"yeni-klasor", [](const fs::path& exe) { dosya_yaz_test(exe.string() + ".yeni/x", "x"); },
         "hata: yeni sürüm yazılamadı: bu bir klasör", {"norvika", "norvika.yeni"}},
        {"program-yok", [](const fs::path& exe) { fs::remove(exe); }, "hata: yeni sürüm yazılamadı: dosya ya da klasör yok",
         {}},
        {"eski-klasor", [](const fs::path& exe) { dosya_yaz_test(exe.string() + ".eski/x", "x"); },
         "hata: eski sürüm kenara alınamadı: bu bir klasör", {"norvika", "norvika.eski"}},
    };
    for (const auto& d : durumlar) {
        test::GeciciDizin dizin;
        const fs::path exe = dizin.yol() / "norvika";
        kurulu_program(exe, "eski");
        d.hazirla(exe);
        EXPECT_EQ(sonuc_metni(guncellemeyi_yerlestir(exe, "yeni", dizin.yol())), d.beklenen) << d.ad;
        EXPECT_EQ(klasordekiler(dizin.yol()), d.kalan) << d.ad;
        // In "program-yok" there is no program to compare; the empty list above has already shown
        // that none was created.
        if (fs::exists(exe)) {
            EXPECT_EQ(dosya_oku(exe), "eski") << d.ad;
        }
    }
}

// Runs `is` without the right to write into folders this process owns: as
// root (CI) in a child that has dropped to nobody, else here, the folders
// having been made read-only by the caller.
std::string yetkisiz(const std::function<std::string()>& is) {
    // Root may write into a folder whatever its permission bits say, so chmod alone would not
    // bring about the refusal the tests need.
    if (::geteuid() != 0) return is();
    int boru[2];
    // This text has neither of the prefixes yerlestir looks for, so it reaches the test as the
    // error "beklenmeyen: pipe". The same goes for the message about rights that could not be
    // dropped.
    if (::pipe(boru) != 0) return "pipe";
    const pid_t cocuk = ::fork();
    // The child leaves by _exit and so never returns into the test: there it would run the
    // remaining checks a second time, and the destructors of the copied fixtures would change
    // files the parent still uses.
    if (cocuk == 0) {
        ::close(boru[0]);
        std::string s;
        // Groups go first and the user last, because once the user is no longer root the calls
        // that change groups would be refused. Setting the real, effective and saved ids together
        // leaves no way back.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
            ::setresuid(65534, 65534, 65534) != 0)
            s = "yetki bırakılamadı";
        else
            s = is();
        std::size_t yazilan = 0;
        // write may take fewer bytes than it is given, so the rest is offered again until the
        // whole text is through.
        while (yazilan < s.size()) {
            const auto n = ::write(boru[1], s.data() + yazilan, s.size() - yazilan);
            if (n <= 0) break;
            yazilan += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(boru[1]);
    // The parent's write end had to be closed first: read reports the end once no writer is left,
    // and with that end open the loop would wait for ever.
    std::string s;
    char tampon[4096];
    ssize_t n;
    while ((n = ::read(boru[0], tampon, sizeof tampon)) > 0) s.append(tampon, static_cast<std::size_t>(n));
    ::close(boru[0]);
    // Waiting comes after reading. A child with more text than the pipe holds would block in
    // write, and a parent already in waitpid would never empty the pipe.
    int durum = 0;
    ::waitpid(cocuk, &durum, 0);
    return s;
}

// An installation in a folder the user cannot write, with a temporary folder
// the user can; every permission put back when it ends.
class SaltOkunurKurulum {
public:
    // The order matters: the program is written while its folder is still writable, and the folder
    // is closed afterwards. The root gets 0755 and the temporary folder 0777 so that the
    // unprivileged child can pass through the one and write into the other.
    explicit SaltOkunurKurulum(const std::string& klasor_adi = "kurulu") {
        kurulu_ = dizin_.yol() / klasor_adi;
        exe_ = kurulu_ / "norvika";
        gecici_ = dizin_.yol() / "gecici";
        fs::create_directories(gecici_);
        ::chmod(gecici_.c_str(), 0777);
        ::chmod(dizin_.yol().c_str(), 0755);
        kurulu_program(exe_, isaretleyen(isaret(), "eski"));
        ::chmod(kurulu_.c_str(), 0555);
        // The stand-ins write their marks here, whoever runs them.
        fs::create_directories(isaret().parent_path());
        ::chmod(isaret().parent_path().c_str(), 0777);
    }
    // Runs before dizin_ is destroyed; removing the program from kurulu_ takes write permission on
    // that folder.
    ~SaltOkunurKurulum() { ::chmod(kurulu_.c_str(), 0755); }

    const fs::path& kok() const { return dizin_.yol(); }
    const fs::path& kurulu() const { return kurulu_; }
    const fs::path& exe() const { return exe_; }
    const fs::path& gecici() const { return gecici_; }
    // Kept outside kurulu_, which is read-only and whose listing is compared with the program
    // alone.
    fs::path isaret() const { return dizin_.yol() / "isaretler" / "baslatildi"; }

    // The install as the unprivileged user would run it.
    GuncellemeSonucu<Kurulum> yerlestir(const std::string& baytlar, const fs::path& gecici_dizin) const {
        // The install may run in a forked child, whose objects are lost with it, so the result
        // travels as text and is rebuilt below.
        const std::string metin = yetkisiz([&] {
            auto s = guncellemeyi_yerlestir(exe_, baytlar, gecici_dizin);
            return sonuc_metni(s);
        });
        if (metin.starts_with("hata: ")) return std::unexpected(metin.substr(6));
        // An install that succeeded in place ends here too, as "beklenmeyen: Yerinde ...": it
        // would mean that the folder was writable after all.
        if (!metin.starts_with("YonetimGerekli ")) return std::unexpected("beklenmeyen: " + metin);
        // The prefix is 15 bytes long. For "YonetimGerekli /a", NUL, "/b", NUL, "ab" this gives a
        // = 17 and b = 20, and the parts are the 2 bytes from 15, the 2 bytes from 18 and the rest
        // from 21.
        const auto a = metin.find('\0', 15);
        const auto b = metin.find('\0', a + 1);
        return Kurulum::YonetimGerekli{metin.substr(15, a - 15), metin.substr(a + 1, b - a - 1), metin.substr(b + 1)};
    }

    // Elevation lets the copy in.
    void yukselt() const { ::chmod(kurulu_.c_str(), 0755); }

private:
    test::GeciciDizin dizin_;
    fs::path kurulu_, exe_, gecici_;
};

TEST(GuncellemeyiYerlestir, YazilamayanKlasorYonetimGerektirir) {
    SaltOkunurKurulum k;
    const std::string yeni = isaretleyen(k.isaret(), "yeni");
    const auto s = k.yerlestir(yeni, k.gecici());
    ASSERT_TRUE(s) << s.error();
    const auto& g = std::get<Kurulum::YonetimGerekli>(s->deger);
    EXPECT_EQ(g.hedef, k.exe());
    EXPECT_EQ(g.ozet, sha256_onaltilik(yeni));
    EXPECT_EQ(g.yeni.filename(), "norvika-guncelleme");
    // The copy lies in a folder of its own inside the temporary one, with a name that goes on
    // after the dot. Mode 0700 shuts other users out of it although its parent is open to
    // everyone.
    EXPECT_EQ(g.yeni.parent_path().parent_path(), k.gecici());
    EXPECT_TRUE(g.yeni.parent_path().filename().string().starts_with("norvika-guncelleme."));
    EXPECT_EQ(kip(g.yeni.parent_path()), 0700);
    EXPECT_EQ(dosya_oku(g.yeni), yeni);
    // Nothing beside the executable.
    EXPECT_EQ(klasordekiler(k.kurulu()), std::vector<std::string>{"norvika"});
    EXPECT_EQ(dosya_oku(k.exe()), isaretleyen(k.isaret(), "eski"));

    // With no temporary folder to write in either.
    ::chmod(k.gecici().c_str(), 0555);
    // The failure to write the copy is reported as an error of its own, not as a result that
    // points to a file which does not exist.
    const auto t = k.yerlestir(yeni, k.gecici());
    ASSERT_FALSE(t);
    EXPECT_EQ(t.error(), "geçici dosya yazılamadı: erişim izni yok");
    ::chmod(k.gecici().c_str(), 0777);
}

TEST(ShTirnakla, KotuNiyetliYollarAynenGeriGelir) {
    const std::string durumlar[] = {
        "",
        "/home/ayşe/Masaüstü/norvika",
        "/home/o'brien/norvika",
        "''",
        "a'\\''b",
        "$(touch /tmp/olmamali) `id` ${HOME} $HOME",
        "\"çift\" ; rm -rf / ; & | > <",
        "satır\nsonu\tsekme",
        "-n -e",
        "\\",
    };
    for (const auto& d : durumlar) {
        // A real shell takes the quoting apart again. printf %s adds nothing, so the output must
        // equal the input byte for byte; unquoted, "-n -e" would arrive as two arguments and print
        // "-n-e", and the command substitutions would run.
        const auto s = surec_calistir(
            {.argumanlar = {"/bin/sh", "-c", "printf %s " + sh_tirnakla(d)}, .cikti_yakala = true, .sure_siniri = 10s});
        ASSERT_TRUE(s) << d;
        EXPECT_EQ(s->cikti, d) << sh_tirnakla(d);
    }
    // Nothing can be escaped inside single quotes, so the quoted part is closed, an escaped quote
    // is added and a new quoted part is opened.
    EXPECT_EQ(sh_tirnakla("o'brien"), R"('o'\''brien')");
}

// PATH with the stand-in pkexec first, for as long as the object lives.
class PkexecSahtesi {
public:
    // `davranis`: the stand-in's body after it has written its arguments down.
    PkexecSahtesi(const fs::path& kok, std::string_view davranis) : kayit_(kok / "isaretler" / "pkexec") {
        const fs::path bin = kok / "bin";
        fs::create_directories(bin);
        dosya_yaz_test(bin / "pkexec",
                       fmt::format("#!/bin/sh\nprintf '%s\\n' \"$@\" > {}\n{}\n", sh_tirnakla(kayit_.string()), davranis));
        ::chmod((bin / "pkexec").c_str(), 0755);
        // Copied into a string before setenv, which may invalidate the pointer getenv returned.
        // The old value stays behind the new folder so that the scripts still find the ordinary
        // commands.
        const char* yol = std::getenv("PATH");
        onceki_ = yol ? yol : "";
        ::setenv("PATH", (bin.string() + ":" + onceki_).c_str(), 1);
    }
    ~PkexecSahtesi() { ::setenv("PATH", onceki_.c_str(), 1); }
    std::string argumanlar() const { return dosya_oku(kayit_); }

private:
    fs::path kayit_;
    std::string onceki_;
};

// A process that lives until it is ended, standing for the running program.
class BekleyenSurec {
public:
    BekleyenSurec() {
        pid_ = ::fork();
        if (pid_ == 0) {
            ::pause();
            ::_exit(0);
        }
    }
    ~BekleyenSurec() { bitir(); }
    pid_t pid() const { return pid_; }
    void bitir() {
        // Makes a second call harmless, such as the destructor's after a test has called bitir
        // itself. It also covers a failed fork: kill with -1 would signal every process this user
        // may signal.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int durum;
        ::waitpid(pid_, &durum, 0);  // a zombie would still answer kill -0
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

TEST(GuncellemeBetigi, YonetimleKopyalarVeYenidenBaslatir) {
    struct Durum {
        const char* ad;
        std::string klasor;
        std::string pkexec;   // the stand-in's behaviour
        bool ozet_bozuk;
        std::string baslayan;  // what the restarted program writes
    };
    // "exec" lets the copy script run with the test's own rights. Exit code 126 is what pkexec
    // gives when the user dismisses its dialog. After a refusal or a wrong digest the old program
    // must be started again, so the user is not left without one.
    const Durum durumlar[] = {
        {"kabul", "kurulu", "exec \"$@\"", false, "yeni\n"},
        {"kotu-yol", "o'brien \"$(touch x)\" `id`;\n-a", "exec \"$@\"", false, "yeni\n"},
        {"reddedildi", "kurulu", "exit 126", false, "eski\n"},
        {"ozet-tutmuyor", "kurulu", "exec \"$@\"", true, "eski\n"},
    };
    for (const auto& d : durumlar) {
        SaltOkunurKurulum k(d.klasor);
        const std::string yeni = isaretleyen(k.isaret(), "yeni");
        auto s = k.yerlestir(yeni, k.gecici());
        ASSERT_TRUE(s) << d.ad << ": " << s.error();
        auto g = std::get<Kurulum::YonetimGerekli>(s->deger);
        // Changed after the copy was written, so the file no longer matches the digest handed to
        // the script.
        if (d.ozet_bozuk) g.ozet = sha256_onaltilik("başka");
        const fs::path klasor = g.yeni.parent_path();
        k.yukselt();

        // Must exist before the script starts, since the script inherits PATH from this process at
        // that moment.
        PkexecSahtesi pkexec(k.kok(), d.pkexec);
        BekleyenSurec program;
        std::vector<std::string> gunluk;
        {
            GunlukSahtesi sahte([&](std::string_view alan, std::string_view m) { gunluk.push_back(fmt::format("{} · {}", alan, m)); });
            ASSERT_TRUE(guncelleme_betigi_calistir(g, program.pid())) << d.ad;
        }
        ASSERT_EQ(gunluk.size(), 1u) << d.ad;
        // The line feed in the folder's name is escaped in the log line.
        EXPECT_EQ(gunluk[0], gunluk_kacir(fmt::format("güncelleme · yönetici kopyası bekliyor: '/bin/sh' {} '{}' {} {} '{}'",
                                                      sh_tirnakla((klasor / "norvika-guncelle.sh").string()),
                                                      program.pid(), sh_tirnakla(klasor.string()),
                                                      sh_tirnakla(k.exe().string()), g.ozet)))
            << d.ad;
        // Checked while the waited-for process is still alive: once it ends, the script goes on
        // and removes this folder.
        EXPECT_EQ(kip(klasor / "norvika-kopyala.sh"), 0700) << d.ad;
        EXPECT_EQ(kip(klasor / "norvika-guncelle.sh"), 0700) << d.ad;
        program.bitir();

        // The shell creates the mark before it writes the line: wait for the line.
        ASSERT_TRUE(test::bekle_ki([&] { return dosya_oku(k.isaret()).ends_with('\n'); })) << d.ad;
        EXPECT_EQ(dosya_oku(k.isaret()), d.baslayan) << d.ad;
        // Looked at as soon as the restarted program has left its mark, so the script has to clear
        // the folder before it starts the program.
        EXPECT_FALSE(fs::exists(klasor)) << d.ad;
        // The order is fixed between the two scripts: shell, copy script, new file, target,
        // digest. A path with spaces or a line feed must still arrive as one argument.
        EXPECT_EQ(pkexec.argumanlar(), fmt::format("/bin/sh\n{}\n{}\n{}\n{}\n", (klasor / "norvika-kopyala.sh").string(),
                                                   g.yeni.string(), k.exe().string(), g.ozet))
            << d.ad;
        // Only the program itself beside it: no temporary copy left behind.
        EXPECT_EQ(klasordekiler(k.kurulu()), std::vector<std::string>{"norvika"}) << d.ad;
        if (d.baslayan == "yeni\n") {
            EXPECT_EQ(dosya_oku(k.exe()), yeni) << d.ad;
            EXPECT_EQ(kip(k.exe()), 0755) << d.ad;
        } else {
            EXPECT_EQ(dosya_oku(k.exe()), isaretleyen(k.isaret(), "eski")) << d.ad;
        }
    }
}

TEST(GuncellemeBetigi, PkexecYoksaProgramKapanmaz) {
    SaltOkunurKurulum k;
    auto s = k.yerlestir("yeni", k.gecici());
    ASSERT_TRUE(s) << s.error();
    const auto& g = std::get<Kurulum::YonetimGerekli>(s->deger);
    const char* yol = std::getenv("PATH");
    const std::string onceki = yol ? yol : "";
    ::setenv("PATH", (k.kok() / "bos").c_str(), 1);
    // The test's own pid stands for the running program. The missing pkexec has to be noticed
    // before the script starts, so that the caller gets an error while it is still running and can
    // show it.
    const auto b = guncelleme_betigi_calistir(g, static_cast<int>(::getpid()));
    ::setenv("PATH", onceki.c_str(), 1);
    ASSERT_FALSE(b);
    EXPECT_EQ(b.error(), "güncelleme betiği başlatılamadı: pkexec bulunamadı (pkexec paketi kurulu olmalı)");
    // A failed start also clears away the folder with the copy, since no script is left to do it.
    EXPECT_FALSE(fs::exists(g.yeni.parent_path()));
}

TEST(YeniSurumuBaslat, YerindeKurulum) {
    test::GeciciDizin dizin;
    const fs::path isaret = dizin.yol() / "baslatildi";
    const fs::path exe = dizin.yol() / "norvika";
    kurulu_program(exe, isaretleyen(isaret, "yeni"));
    ASSERT_TRUE(yeni_surumu_baslat(Kurulum::Yerinde{exe}));
    ASSERT_TRUE(test::bekle_ki([&] { return fs::exists(isaret); }));
    EXPECT_EQ(dosya_oku(isaret), "yeni\n");

    // What the caller then shows as "güncellenemedi: {}".
    ::chmod(exe.c_str(), 0644);
    // With no execute bit set, exec is refused, even to root. The expected error shows that a
    // failed exec in the new process finds its way back to the caller.
    const auto b = yeni_surumu_baslat(Kurulum::Yerinde{exe});
    ASSERT_FALSE(b);
    EXPECT_EQ(b.error(), "yeni sürüm başlatılamadı: erişim izni yok");
}

}  // namespace
}  // namespace norvika
