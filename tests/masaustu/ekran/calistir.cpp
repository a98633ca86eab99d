// The desktop run of the real executable: a window on a private X server,
// a second start handed to the first through the door, a first instance that
// no longer answers, a start while the background pass holds the lock, the
// close that ends the run, and no display.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stb_image_write.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "arka_plan/kilit.hpp"
#include "ayarlar.hpp"
#include "besleme/katalog.hpp"
#include "masaustu/ortak/ortam_tablosu.hpp"
#include "masaustu/ortak/sanal_ekran.hpp"
#include "ortak/gecici_dizin.hpp"
#include "ortak/ozel_oturum_yolu.hpp"
#include "servis/sahte_web.hpp"
#include "surec.hpp"
#include "tarih.hpp"

extern char** environ;

namespace norvika {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Saat = std::chrono::steady_clock;

const std::string PROGRAM = std::string(NORVIKA_IKILI_DIZIN) + "/norvika";

// The program started with only the given environment, its standard error
// going to a file; killed by its id if it is still running at the end.
class CalisanProgram {
public:
    CalisanProgram(std::vector<std::string> ortam, std::vector<std::string> argumanlar, fs::path hata_dosyasi)
        : hata_dosyasi_(std::move(hata_dosyasi)) {
        // The sanitizers' settings of this run, for the child too.
        if (const char* a = std::getenv("ASAN_OPTIONS")) ortam.push_back(std::string("ASAN_OPTIONS=") + a);
        std::vector<std::string> a = {"env", "-i"};
        a.insert(a.end(), ortam.begin(), ortam.end());
        a.push_back(PROGRAM);
        a.insert(a.end(), argumanlar.begin(), argumanlar.end());
        std::vector<char*> argv;
        for (std::string& s : a) argv.push_back(s.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t e;
        posix_spawn_file_actions_init(&e);
        posix_spawn_file_actions_addopen(&e, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&e, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&e, 2, hata_dosyasi_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (posix_spawnp(&pid_, "env", &e, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&e);
    }
    ~CalisanProgram() {
        if (pid_ <= 0 || cikis_) return;
        ::kill(pid_, SIGKILL);
        int d = 0;
        ::waitpid(pid_, &d, 0);
    }

    bool basladi() const { return pid_ > 0; }
    bool sinyal_gonder(int sinyal) const { return pid_ > 0 && ::kill(pid_, sinyal) == 0; }
    std::string hata_ciktisi() const { return test::dosya_oku(hata_dosyasi_); }
    bool calisiyor() {
        if (cikis_) return false;
        int d = 0;
        if (::waitpid(pid_, &d, WNOHANG) == pid_) cikis_ = WIFEXITED(d) ? WEXITSTATUS(d) : 128 + WTERMSIG(d);
        return !cikis_;
    }
    // The exit code once it has ended; none when it is still running at the limit.
    std::optional<int> bitisi_bekle(std::chrono::seconds sinir = 60s) {
        test::bekle_ki([&] { return !calisiyor(); }, sinir);
        return cikis_;
    }

private:
    fs::path hata_dosyasi_;
    pid_t pid_ = -1;
    std::optional<int> cikis_;
};

// RSS with one item of Türkiye's today, so the program's own clock finds news.
std::string bugunun_beslemesi() {
    static constexpr const char* GUNLER[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static constexpr const char* AYLAR[] = {"", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const Tarih t = bugun();
    std::string ogeler;
    const char* basliklar[] = {"Vergi beyannamelerinde yeni dönem başladı", "Asgari ücret desteği sürecek",
                               "SGK prim borçlarına yapılandırma geliyor", "e-Fatura zorunluluğunda yeni eşik"};
    int i = 0;
    for (const char* b : basliklar) {
        ogeler += fmt::format(
            "<item><title>{}</title><link>https://www.bbc.com/turkce/articles/deneme-{}</link>"
            "<description>Gelir İdaresi yeni düzenlemenin ayrıntılarını açıkladı.</description>"
            "<pubDate>{}, {:02} {} {} 12:00:00 +0300</pubDate></item>",
            b, i++, GUNLER[haftanin_gunu(t)], t.gun, AYLAR[t.ay], t.yil);
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><rss version=\"2.0\"><channel><title>BBC Türkçe</title>" +
           ogeler + "</channel></rss>";
}

// A home folder, the fixture web and a private X server for one run.
class ProgramOrtami {
public:
    explicit ProgramOrtami(bool ekranli = true) {
        if (ekranli) ekran.emplace();
        web.resmi_kaynaklari_kur();
        for (const Kaynak& k : konulardan_kaynaklar({"genel"})) web.dosyayla_yanitla(k.adres, "bbcturkce.xml");
        web.yanitla(std::string(test::katalog_satiri("rss:bbcturkce").adres), {.govde = bugunun_beslemesi()});
    }
    fs::path ayar_dizini() const { return ev_.yol() / ".config" / "Norvika"; }
    fs::path kapi() const { return ayar_dizini() / "masaustu.kapi"; }
    fs::path ayar_dosyasi() const { return ayar_dizini() / "ayarlar.json"; }
    fs::path kok_dosyasi(std::string_view ad) const { return ev_.yol() / std::string(ad); }

    Ayarlar ayarlari_oku() const {
        test::OrtamTablosu ortam({{"HOME", ev_.yol().string()}});
        return Ayarlar::yukle().first;
    }

    // The settings as the window will hold them once it has opened: saving
    // them again writes nothing.
    void ayarlari_yaz(bool pencereli = true) {
        test::OrtamTablosu ortam({{"HOME", ev_.yol().string()}});
        Ayarlar a = Ayarlar::varsayilan();
        a.konular = {"genel"};
        a.tanitim_gosterildi = true;
        a.konu_secimi_yapildi = true;
        a.otomatik_baslat = false;
        if (pencereli) a.pencere = std::pair<std::uint32_t, std::uint32_t>{1180, 860};
        a.son_gunu_yaz(bugun());
        ASSERT_TRUE(a.kaydet());
    }

    std::vector<std::string> ortam(bool ekranli = true) const {
        std::string baglan;
        for (const std::string& b : web.sunucu.baglan()) baglan += (baglan.empty() ? "" : ",") + b;
        std::vector<std::string> v = {"HOME=" + ev_.yol().string(), "NORVIKA_CA_DOSYASI=" + web.sunucu.ca_dosyasi(),
                                      "NORVIKA_BAGLAN=" + baglan, "LP_NUM_THREADS=2"};
        if (ekranli && ekran) v.push_back("DISPLAY=" + ekran->ekran());
        return v;
    }

    std::unique_ptr<CalisanProgram> baslat(std::vector<std::string> argumanlar = {}, std::string ad = "birinci") {
        return std::make_unique<CalisanProgram>(ortam(), std::move(argumanlar), ev_.yol() / (ad + ".log"));
    }

    // What a start with the same home folder meets: the lock of the settings folder.
    std::optional<KilitDosyasi> kilit_al() const {
        test::OrtamTablosu ortam({{"HOME", ev_.yol().string()}});
        return masaustu_kilidi_al();
    }

    std::optional<test::SanalEkran> ekran;
    test::SahteWeb web;

private:
    test::GeciciDizin ev_;
};

std::string pencere_kimligi() {
    auto s = surec_calistir({.argumanlar = {"xdotool", "search", "--class", "norvika"}, .cikti_yakala = true,
                             .sure_siniri = 10s});
    if (!s || s->cikis_kodu != 0) return {};
    return s->cikti.substr(0, s->cikti.find('\n'));
}

// Once the screen has stopped changing, kept under the build folder.
void ekran_goruntusu(const std::string& ad) {
    int g = 0, y = 0;
    std::vector<std::uint8_t> onceki = test::ekran_goruntusu_al(g, y);
    ASSERT_TRUE(test::bekle_ki([&] {
        std::this_thread::sleep_for(200ms);
        std::vector<std::uint8_t> simdi = test::ekran_goruntusu_al(g, y);
        const bool ayni = simdi == onceki;
        onceki = std::move(simdi);
        return ayni;
    }));
    const fs::path dizin = fs::path(NORVIKA_IKILI_DIZIN) / "ekran-goruntuleri";
    fs::create_directories(dizin);
    stbi_write_png((dizin / ad).c_str(), g, y, 4, onceki.data(), g * 4);
}

TEST(XvfbProgram, IkinciBaslatmaIlkineDevrederAyarlaraDokunmadan) {
    ProgramOrtami o;
    ASSERT_TRUE(o.ekran->hazir()) << o.ekran->hata();
    o.ayarlari_yaz();
    const auto birinci = o.baslat();
    ASSERT_TRUE(birinci->basladi());
    // The window is up once the door is open; the day once its news is seeded.
    ASSERT_TRUE(test::bekle_ki([&] { return fs::exists(o.kapi()); })) << birinci->hata_ciktisi();
    ASSERT_TRUE(test::bekle_ki([&] { return birinci->hata_ciktisi().find("yenilik · ") != std::string::npos; }))
        << birinci->hata_ciktisi();
    ekran_goruntusu("program-ilk-gun.png");

    // Settings a desktop run would tidy (and so save): a second start that
    // hands over must not even read them.
    std::string icerik = test::dosya_oku(o.ayar_dosyasi());
    const auto konu = icerik.find("\"genel\"");
    ASSERT_NE(konu, std::string::npos) << icerik;
    icerik.replace(konu, 7, "\"genel\", \"bilinmeyen-konu\"");
    test::dosya_yaz_test(o.ayar_dosyasi(), icerik);

    for (const std::vector<std::string>& a : {std::vector<std::string>{}, std::vector<std::string>{"--tepside"},
                                              std::vector<std::string>{"norvika:ac"}}) {
        CalisanProgram ikinci(o.ortam(), a, o.kok_dosyasi("ikinci.log"));
        EXPECT_EQ(ikinci.bitisi_bekle(), 0);
        EXPECT_EQ(ikinci.hata_ciktisi(), "");
    }
    EXPECT_EQ(test::dosya_oku(o.ayar_dosyasi()), icerik);
    EXPECT_TRUE(birinci->calisiyor());
}

// A stopped first instance takes the second start's connection but never
// answers: the start says so and exits 1, with no window of its own to take
// over the door and save over the first one's settings.
TEST(XvfbProgram, YanitVermeyenIlkOrnekteIkinciPencereAcilmaz) {
    ProgramOrtami o;
    ASSERT_TRUE(o.ekran->hazir()) << o.ekran->hata();
    o.ayarlari_yaz();
    const auto birinci = o.baslat();
    ASSERT_TRUE(test::bekle_ki([&] { return birinci->hata_ciktisi().find("yenilik · ") != std::string::npos; }))
        << birinci->hata_ciktisi();
    const std::string kapi = test::dosya_oku(o.kapi());
    const std::string ayarlar = test::dosya_oku(o.ayar_dosyasi());

    ASSERT_TRUE(birinci->calisiyor()) << birinci->hata_ciktisi();
    ASSERT_TRUE(birinci->sinyal_gonder(SIGSTOP));
    CalisanProgram ikinci(o.ortam(), {"norvika:ac"}, o.kok_dosyasi("ikinci.log"));
    EXPECT_EQ(ikinci.bitisi_bekle(), 1) << birinci->hata_ciktisi();
    EXPECT_EQ(ikinci.hata_ciktisi(), "Norvika zaten açık ama yanıt vermiyor; ikinci bir pencere açılmadı.\n");
    EXPECT_EQ(test::dosya_oku(o.kapi()), kapi);
    EXPECT_EQ(test::dosya_oku(o.ayar_dosyasi()), ayarlar);

    ASSERT_TRUE(birinci->sinyal_gonder(SIGCONT));
    CalisanProgram ucuncu(o.ortam(), {}, o.kok_dosyasi("ucuncu.log"));
    EXPECT_EQ(ucuncu.bitisi_bekle(), 0);
    EXPECT_TRUE(birinci->calisiyor()) << birinci->hata_ciktisi();
}

TEST(XvfbProgram, ArkaPlanKilidiTutarkenAcilirKilidiSonraAlirKapaninceYazar) {
    ProgramOrtami o;
    ASSERT_TRUE(o.ekran->hazir()) << o.ekran->hata();
    o.ayarlari_yaz(false);
    // A killed instance's door is still there, with nothing behind its socket.
    const fs::path klasor = o.ayar_dizini() / "kapi";
    fs::create_directories(klasor);
    fs::permissions(klasor, fs::perms::owner_all);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const std::string bayat_soket = (klasor / "kapi-eski").string();
    bayat_soket.copy(a.sun_path, sizeof a.sun_path - 1);
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a), 0);
    ::close(s);
    const std::string bayat = bayat_soket + " 0123456789abcdef0123456789abcdef\n";
    test::dosya_yaz_test(o.kapi(), bayat);

    std::optional<KilitDosyasi> tur = o.kilit_al();
    ASSERT_TRUE(tur);
    const auto program = o.baslat();
    ASSERT_TRUE(test::bekle_ki([&] { return fs::exists(o.kapi()) && test::dosya_oku(o.kapi()) != bayat; }))
        << program->hata_ciktisi();
    const std::string pencere = pencere_kimligi();
    ASSERT_FALSE(pencere.empty());

    // The pass is over; the next frame of the window takes the lock (a
    // second start's message brings one).
    tur.reset();
    CalisanProgram ikinci(o.ortam(), {}, o.kok_dosyasi("ikinci.log"));
    ASSERT_EQ(ikinci.bitisi_bekle(), 0);
    EXPECT_TRUE(test::bekle_ki([&] { return !o.kilit_al(); }));

    // Without a tray the close button ends the run; the window's size is
    // kept for the next start.
    ASSERT_TRUE(test::kapatma_istegi_gonder(pencere));
    EXPECT_EQ(program->bitisi_bekle(), 0) << program->hata_ciktisi();
    EXPECT_EQ(o.ayarlari_oku().pencere, (std::pair<std::uint32_t, std::uint32_t>(1180, 860)));
    EXPECT_TRUE(o.kilit_al());
    // The door went with the run.
    EXPECT_FALSE(fs::exists(o.kapi()));
}

TEST(Program, EkranYoksaHataVeKodBir) {
    ProgramOrtami o(false);
    o.ayarlari_yaz();
    CalisanProgram p(o.ortam(false), {}, o.kok_dosyasi("ekransiz.log"));
    EXPECT_EQ(p.bitisi_bekle(), 1);
    const std::string h = p.hata_ciktisi();
    EXPECT_NE(h.find("Error: pencere açılamadı: "), std::string::npos) << h;
    EXPECT_TRUE(h.ends_with("\n"));
    // The lock went with the run.
    EXPECT_TRUE(o.kilit_al());
}

}  // namespace
}  // namespace norvika
