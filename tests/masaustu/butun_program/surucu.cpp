/*
 * Runs the norvika executable as a child process in surroundings of its own and steers it by what
 * its JSON dump says is on the window. The constructor sets up the web answers and the home
 * folders, baslat spawns the child with the variables from ortam, and input then goes out through
 * xdotool. bekle polls the dump and keeps the frame that met its condition in son_, where a click
 * by label looks its widget up, so a test waits for a widget before clicking it. A pid_ above zero
 * means a child that has not been reaped yet.
 */
#include "masaustu/butun_program/surucu.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stb_image_write.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "besleme/katalog.hpp"
#include "resmi_gazete.hpp"
#include "sgk.hpp"
#include "surec.hpp"
#include "tarih.hpp"
#include "ortak/rg_sayfasi.hpp"

namespace norvika::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const std::string PROGRAM = std::string(NORVIKA_IKILI_DIZIN) + "/norvika";

// Words whose first five letters all differ, so no two generated titles
// are taken for the same story.
constexpr const char* ILLER[] = {
    "Adana",     "Adıyaman",  "Afyon",     "Amasya",    "Ankara",    "Antalya",   "Artvin",   "Aydın",
    "Balıkesir", "Bilecik",   "Bingöl",    "Bitlis",    "Burdur",    "Bursa",     "Çanakkale", "Çankırı",
    "Çorum",     "Denizli",   "Diyarbakır", "Edirne",   "Elazığ",    "Erzincan",  "Erzurum",  "Eskişehir",
    "Gaziantep", "Giresun",   "Gümüşhane", "Hakkari",   "Hatay",     "Isparta",   "Mersin",   "İstanbul",
    "İzmir",     "Kastamonu", "Kayseri",   "Kırklareli", "Kırşehir", "Kocaeli",   "Konya",    "Kütahya",
    "Malatya",   "Manisa",    "Mardin",    "Muğla",     "Nevşehir",  "Niğde",     "Ordu",     "Rize",
    "Sakarya",   "Samsun",    "Siirt",     "Sinop",     "Sivas",     "Tekirdağ",  "Tokat",    "Trabzon",
    "Tunceli",   "Şanlıurfa", "Yozgat",    "Zonguldak", "Aksaray",   "Bayburt",   "Karaman",  "Kırıkkale",
    "Batman",    "Şırnak",    "Bartın",    "Ardahan",   "Iğdır",     "Yalova",    "Karabük",  "Kilis",
    "Osmaniye",  "Düzce",
};

std::string rss_tarihi(Tarih t) {
    // Monday comes first, so haftanin_gunu has to count from 0 for Monday.
    static constexpr const char* GUNLER[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    // The empty first entry lets the month number index the table directly: ay 3 gives "Mar".
    static constexpr const char* AYLAR[] = {"", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Early in the day, so the item is never in the future.
    return fmt::format("{}, {:02} {} {} 00:00:30 +0300", GUNLER[haftanin_gunu(t)], t.gun, AYLAR[t.ay], t.yil);
}

// One item of today, its title made of two place names of its own.
std::string besleme(std::size_t i, Tarih bugun) {
    // Feed 0 gets Adana and Adıyaman, feed 1 Afyon and Amasya. The 74 names make 37 pairs before
    // the modulo comes round to the first again.
    const std::string baslik = fmt::format("{} ile {} vergi beyannamesi", ILLER[(2 * i) % std::size(ILLER)],
                                           ILLER[(2 * i + 1) % std::size(ILLER)]);
    return fmt::format(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><rss version=\"2.0\"><channel><title>Besleme {}</title>"
        "<item><title>{}</title><link>https://haber.example/madde-{}</link>"
        "<description>{} için beyanname takvimi açıklandı. Gelir idaresi yeni dönemin ayrıntılarını duyurdu."
        "</description><pubDate>{}</pubDate></item></channel></rss>",
        i, baslik, i, baslik, rss_tarihi(bugun));
}


// A file that cannot be opened reads as an empty string, which dokum_oku takes for no dump and
// gunluk for an empty log.
std::string dosya_icerigi(const fs::path& yol) {
    std::ifstream f(yol, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

}  // namespace

// A window's own "Pencere" entry carries the answer in its secili flag, and the first entry of
// that name decides. Widgets of a window without such an entry count as visible.
bool Dokum::gorunur(const DokumOgesi& o) const {
    // A floating window is laid out unseen in its first frame; what it holds
    // then is not where it will be.
    for (const DokumOgesi& p : ogeler)
        if (p.tur == "Pencere" && p.pencere == o.pencere) return p.secili;
    return true;
}

// The pointer leads into ogeler, so it holds only as long as this Dokum does: keep the frame that
// bekle returns in a variable before searching it.
const DokumOgesi* Dokum::bul(std::string_view tur, std::string_view etiket) const {
    for (const DokumOgesi& o : ogeler)
        if (o.tur == tur && o.etiket == etiket && gorunur(o)) return &o;
    return nullptr;
}

const DokumOgesi* Dokum::pencerede(std::string_view pencere, std::string_view tur, std::string_view etiket) const {
    for (const DokumOgesi& o : ogeler)
        if (o.pencere == pencere && o.tur == tur && o.etiket == etiket && gorunur(o)) return &o;
    return nullptr;
}

const DokumOgesi* Dokum::iceren(std::string_view tur, std::string_view parca) const {
    for (const DokumOgesi& o : ogeler)
        if (o.tur == tur && o.etiket.find(parca) != std::string::npos && gorunur(o)) return &o;
    return nullptr;
}

// Keeps the order of the dump; the pointers are bound to this Dokum as in bul.
std::vector<const DokumOgesi*> Dokum::hepsi(std::string_view tur) const {
    std::vector<const DokumOgesi*> v;
    for (const DokumOgesi& o : ogeler)
        if (o.tur == tur && gorunur(o)) v.push_back(&o);
    return v;
}

std::optional<Dokum> dokum_oku(const fs::path& yol) {
    const std::string metin = dosya_icerigi(yol);
    if (metin.empty()) return std::nullopt;
    // With exceptions turned off, broken JSON comes back as a discarded value. A file caught half
    // written is thus just no frame yet, and bekle tries again.
    const nlohmann::json j = nlohmann::json::parse(metin, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    Dokum d;
    // The default stands in for a missing key and also picks the type read: 0ull keeps the whole
    // width of the frame counter.
    d.kare = j.value("kare", 0ull);
    d.gizli = j.value("gizli", false);
    d.koyu = j.value("koyu", false);
    d.odakli = j.value("odakli", false);
    d.fare_basili = j.value("fare_basili", false);
    // Without a pair here the position stays at -1, -1, so imlec goes on waiting for a frame that
    // has seen the pointer.
    if (const auto f = j.find("fare"); f != j.end() && f->is_array() && f->size() == 2) {
        d.fare_x = (*f)[0].get<float>();
        d.fare_y = (*f)[1].get<float>();
    }
    for (const auto& o : j.value("ogeler", nlohmann::json::array())) {
        DokumOgesi x;
        x.tur = o.value("tur", "");
        x.etiket = o.value("etiket", "");
        x.deger = o.value("deger", "");
        x.pencere = o.value("pencere", "");
        x.x0 = o.value("x0", 0.0f);
        x.y0 = o.value("y0", 0.0f);
        x.x1 = o.value("x1", 0.0f);
        x.y1 = o.value("y1", 0.0f);
        // A widget counts as enabled unless the dump says otherwise, while secili has to be
        // stated.
        x.etkin = o.value("etkin", true);
        x.secili = o.value("secili", false);
        x.renk = o.value("renk", 0u);
        d.ogeler.push_back(std::move(x));
    }
    return d;
}

// The notification server and the tray host need the address of a running bus. Members are built
// in the order the class declares them, not in the order of this list, so bus must stay declared
// above both.
ButunProgram::ButunProgram() : bildirimler(bus.adres(), {"body", "actions"}), tepsi(bus.adres()) {
    if (!ekran.hazir()) throw std::runtime_error(ekran.hata());
    const Tarih bugun = norvika::bugun();
    web.resmi_kaynaklari_kur();
    web.yanitla(rg_gun_adresi(bugun),
                SunucuYaniti{.govde = rg_sayfasi(bugun, {"Katma Değer Vergisi Genel Uygulama Tebliğinde Değişiklik "
                                                         "Yapılmasına Dair Tebliğ",
                                                         "Gelir Vergisi Genel Tebliği (Seri No: 330)",
                                                         "Sosyal Sigorta İşlemleri Yönetmeliği"},
                                                   {}, 33000 + bugun.gun)});
    // Every feed of every topic answers at its main address, so no
    // fallback waits out the real spacing between requests to one host.
    const auto& katalog = kaynak_katalogu();
    for (std::size_t i = 0; i < katalog.size(); ++i)
        web.yanitla(katalog[i].adres, SunucuYaniti{.govde = besleme(i, bugun)});

    for (const char* d : {".config", ".cache", ".local/share", ".local/state", "Downloads", "calisma"})
        fs::create_directories(ev() / d);
    fs::create_directories(ev() / "run");
    // The XDG rules want the runtime folder open to its owner alone (mode 0700).
    fs::permissions(ev() / "run", fs::perms::owner_all);
    dokum_yolu_ = ev() / "arayuz-dokumu.json";
    gunluk_yolu_ = ev() / "norvika.log";
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    // Each test has a picture folder named after its suite and name, emptied first so that no
    // pictures of an earlier run mix with the new ones.
    goruntu_dizini_ = fs::path(NORVIKA_IKILI_DIZIN) / "ekran-goruntuleri" /
                      (t ? fmt::format("{}.{}", t->test_suite_name(), t->name()) : std::string("butun_program"));
    fs::remove_all(goruntu_dizini_);
    fs::create_directories(goruntu_dizini_);
}

ButunProgram::~ButunProgram() {
    // The child is ended here, in the destructor's body, because the X server, the bus and the web
    // are members and go down only after it. SIGTERM gives it five seconds to leave by itself.
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        if (!cikisi_bekle(5s)) {
            ::kill(pid_, SIGKILL);
            int durum = 0;
            // Reaps the killed child; a signal arriving in the test process can interrupt the
            // wait, which is then taken up again.
            while (::waitpid(pid_, &durum, 0) < 0 && errno == EINTR) {
            }
        }
    }
}

// The complete environment of the child: apart from PATH, nothing is passed on from the test
// process, so the user's own settings and session stay out of reach.
std::vector<std::string> ButunProgram::ortam() const {
    // Joined with commas and none in front: a and b become "a,b".
    std::string baglan;
    for (const std::string& b : web.sunucu.baglan()) baglan += (baglan.empty() ? "" : ",") + b;
    const char* yol = std::getenv("PATH");  // the stand-ins come first
    return {
        "HOME=" + ev().string(),
        "XDG_CONFIG_HOME=" + (ev() / ".config").string(),
        "XDG_CACHE_HOME=" + (ev() / ".cache").string(),
        "XDG_DATA_HOME=" + (ev() / ".local/share").string(),
        "XDG_STATE_HOME=" + (ev() / ".local/state").string(),
        "XDG_RUNTIME_DIR=" + (ev() / "run").string(),
        "DISPLAY=" + ekran.ekran(),
        "DBUS_SESSION_BUS_ADDRESS=" + bus.adres(),
        "NORVIKA_CA_DOSYASI=" + web.sunucu.ca_dosyasi(),
        "NORVIKA_BAGLAN=" + baglan,
        "NORVIKA_ARAYUZ_DOKUMU=" + dokum_yolu_.string(),
        std::string("PATH=") + (yol ? yol : "/usr/bin:/bin"),
        "LANG=C.UTF-8",
        "LP_NUM_THREADS=2",
    };
}

// Needs pid_ to be negative, so a program that has ended must first be reaped through
// cikisi_bekle. The function returns void because the ASSERT macros leave it with a plain return.
void ButunProgram::baslat(const std::vector<std::string>& argumanlar) {
    ASSERT_LT(pid_, 0) << "program zaten çalışıyor";
    std::error_code e;
    // The wait at the end accepts any readable dump; a file left by the previous run would satisfy
    // it before the new program has drawn anything. The last frame and the window id belong to the
    // old process too.
    fs::remove(dokum_yolu_, e);
    son_ = {};
    pencere_.clear();

    std::vector<std::string> arg = {PROGRAM};
    arg.insert(arg.end(), argumanlar.begin(), argumanlar.end());
    std::vector<std::string> env = ortam();
    // These arrays point into the strings of arg and env, so neither vector may change until
    // posix_spawn has returned. Both lists must end in a null pointer.
    std::vector<char*> argv, envp;
    for (auto& a : arg) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t eylemler;
    posix_spawn_file_actions_init(&eylemler);
    posix_spawn_file_actions_addopen(&eylemler, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&eylemler, 1, "/dev/null", O_WRONLY, 0);
    // Appending keeps the lines of an earlier run when the program is started again.
    posix_spawn_file_actions_addopen(&eylemler, 2, gunluk_yolu_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    // Relative paths among the arguments resolve against this folder.
    posix_spawn_file_actions_addchdir_np(&eylemler, (ev() / "calisma").c_str());
    const int r = posix_spawn(&pid_, PROGRAM.c_str(), &eylemler, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&eylemler);
    // posix_spawn returns the error number itself, so the message comes from r and not from errno.
    ASSERT_EQ(r, 0) << std::strerror(r);
    bekle("ilk kare", [](const Dokum&) { return true; });
}

// "env -i" starts from an empty environment and sets just the variables listed. The dump variable
// is left out, or the second process would write to the very file that bekle reads for the first.
// Returns -1 when the run gave no result; any text on standard error fails the test.
int ButunProgram::ikinci_kez_calistir(const std::vector<std::string>& argumanlar) {
    std::vector<std::string> a = {"env", "-i"};
    for (const std::string& v : ortam())
        if (!v.starts_with("NORVIKA_ARAYUZ_DOKUMU=")) a.push_back(v);
    // env takes the first word without "=" for the command, so the program has to follow the
    // variables.
    a.push_back(PROGRAM);
    a.insert(a.end(), argumanlar.begin(), argumanlar.end());
    auto s = surec_calistir({.argumanlar = a, .cikti_yakala = true, .sure_siniri = 30s});
    EXPECT_TRUE(s) << surec_hata_metni("norvika", s.error());
    if (!s) return -1;
    EXPECT_EQ(s->hata_ciktisi, "") << "ikinci örnek";
    return s->cikis_kodu;
}

std::optional<int> ButunProgram::cikisi_bekle(std::chrono::milliseconds sinir) {
    if (pid_ <= 0) return std::nullopt;
    std::optional<int> kod;
    bekle_ki(
        [&] {
            int durum = 0;
            // WNOHANG returns 0 at once while the child still runs, which leaves the time limit to
            // bekle_ki.
            const pid_t r = ::waitpid(pid_, &durum, WNOHANG);
            if (r != pid_) return false;
            // Death by a signal is reported the way a shell does it: SIGTERM, 15, gives 143.
            kod = WIFEXITED(durum) ? WEXITSTATUS(durum) : 128 + WTERMSIG(durum);
            return true;
        },
        sinir);
    // Once reaped, the number may go to some other process. Clearing it keeps the destructor from
    // signalling that one and lets baslat run again.
    if (kod) pid_ = -1;
    return kod;
}

// Reads the file afresh on every try. A timeout is a non-fatal failure: the test goes on with
// son_, the frame that satisfied an earlier wait, or an empty one if there was none.
Dokum ButunProgram::bekle(std::string_view aciklama, const Kosul& kosul, std::chrono::milliseconds sinir) {
    std::optional<Dokum> bulunan;
    const bool oldu = bekle_ki(
        [&] {
            std::optional<Dokum> d = dokum_oku(dokum_yolu_);
            if (!d || !kosul(*d)) return false;
            bulunan = std::move(d);
            return true;
        },
        sinir);
    if (!oldu) {
        ekran_goruntusu(fmt::format("zaman-asimi-{}", aciklama));
        std::string etiketler;
        // Frames that missed the condition were dropped while polling, so the dump is read once
        // more to list the labels now in it.
        if (auto d = dokum_oku(dokum_yolu_))
            for (const DokumOgesi& o : d->ogeler)
                if (!o.etiket.empty()) etiketler += fmt::format("\n  {} «{}»", o.tur, o.etiket);
        ADD_FAILURE() << "beklenen olmadı: " << aciklama << "\nson kare:" << etiketler << "\nprogramın günlüğü:\n"
                      << gunluk();
        return son_;
    }
    son_ = std::move(*bulunan);
    return son_;
}

Dokum ButunProgram::bekle_var(std::string_view tur, std::string_view etiket, std::chrono::milliseconds sinir) {
    return bekle(fmt::format("{} «{}» görünsün", tur, etiket), [&](const Dokum& d) { return d.var(tur, etiket); },
                 sinir);
}

// A frame marked gizli does not count: the widget has to be missing from a frame without that
// mark.
Dokum ButunProgram::bekle_yok(std::string_view tur, std::string_view etiket, std::chrono::milliseconds sinir) {
    return bekle(fmt::format("{} «{}» kalksın", tur, etiket),
                 [&](const Dokum& d) { return !d.gizli && !d.var(tur, etiket); }, sinir);
}

// The id is looked up once and kept until baslat clears it. "--sync" makes xdotool wait for a
// matching window, and the 20 seconds bound that wait. After a failed search the id stays empty,
// so the next call searches again.
std::string ButunProgram::pencere() {
    if (!pencere_.empty()) return pencere_;
    auto s = surec_calistir({.argumanlar = {"xdotool", "search", "--sync", "--class", "norvika"},
                             .cikti_yakala = true,
                             .sure_siniri = 20s});
    EXPECT_TRUE(s && s->cikis_kodu == 0) << "pencere bulunamadı";
    if (!s) return {};
    std::istringstream girdi(s->cikti);
    // xdotool prints one id a line; the first is used.
    std::getline(girdi, pencere_);
    return pencere_;
}

void ButunProgram::xdotool(std::vector<std::string> argumanlar) {
    argumanlar.insert(argumanlar.begin(), "xdotool");
    auto s = surec_calistir({.argumanlar = argumanlar, .cikti_yakala = true, .sure_siniri = 20s});
    ASSERT_TRUE(s) << surec_hata_metni("xdotool", s.error());
    EXPECT_EQ(s->cikis_kodu, 0) << s->hata_ciktisi;
}

// Typed keys go to whichever window has the focus, hence this call before each of them.
void ButunProgram::odakla() { xdotool({"windowfocus", "--sync", pencere()}); }

void ButunProgram::imlec(float x, float y) {
    odakla();
    // Both the target and the dumped position are cut to whole pixels, so a centre of 10.5 is
    // compared as 10 and can match exactly.
    const int px = static_cast<int>(x), py = static_cast<int>(y);
    // Not "--sync": that waits for a move, and there is none when the
    // pointer is there already. The frame that saw the pointer there is
    // waited for instead, as a hand rests on a widget before it clicks.
    xdotool({"mousemove", "--window", pencere(), fmt::format("{}", px), fmt::format("{}", py)});
    bekle(fmt::format("imleç {},{}", px, py), [&](const Dokum& d) {
        return static_cast<int>(d.fare_x) == px && static_cast<int>(d.fare_y) == py;
    });
}

void ButunProgram::tikla(const DokumOgesi& o) {
    // The label overload passes a widget that lives in son_, and the wait inside imlec replaces
    // son_. Both coordinates are taken before that call; o must not be read after it.
    imlec(o.orta_x(), o.orta_y());
    xdotool({"click", "1"});
}

void ButunProgram::tekerlek(float x, float y) {
    imlec(x, y);
    // X reports the wheel as buttons, and 5 is one notch down.
    xdotool({"click", "5"});
}

void ButunProgram::tikla(std::string_view tur, std::string_view etiket) {
    // Searches the frame kept by the last successful wait and does not read the dump again.
    const DokumOgesi* o = son_.bul(tur, etiket);
    if (!o) {
        ekran_goruntusu(fmt::format("bulunamadi-{}", etiket));
        ADD_FAILURE() << tur << " «" << etiket << "» son karede yok";
        return;
    }
    tikla(*o);
}

void ButunProgram::yaz(std::string_view metin) {
    odakla();
    xdotool({"type", "--delay", "30", std::string(metin)});
}

void ButunProgram::tus(std::string_view tus_adi) {
    odakla();
    xdotool({"key", std::string(tus_adi)});
}

void ButunProgram::kapat_dugmesi() { EXPECT_TRUE(kapatma_istegi_gonder(pencere())); }

void ButunProgram::ekran_goruntusu(std::string_view ad) {
    // The first picture, taken for "zaman-asimi-ilk kare", becomes "01-zaman-asimi-ilk_kare.png".
    // A slash in a label would otherwise point into a folder that does not exist.
    std::string dosya = fmt::format("{:02}-{}.png", ++goruntu_no_, ad);
    for (char& c : dosya)
        if (c == '/' || c == ' ') c = '_';
    // The dump is written before the frame reaches the screen: the picture
    // is taken once two looks in a row agree.
    std::vector<std::uint8_t> onceki, son;
    int g = 0, y = 0;
    // The result is not checked: a screen still changing after three seconds is saved as last
    // seen. Empty looks never count as agreeing.
    bekle_ki(
        [&] {
            son = ekran_goruntusu_al(g, y);
            const bool ayni = !son.empty() && son == onceki;
            onceki = son;
            return ayni;
        },
        3s);
    // These pixels have four bytes each, so the row stride is g * 4.
    EXPECT_TRUE(!son.empty() && stbi_write_png((goruntu_dizini_ / dosya).c_str(), g, y, 4, son.data(), g * 4))
        << dosya;
}

std::string ButunProgram::gunluk() const { return dosya_icerigi(gunluk_yolu_); }

}  // namespace norvika::test
