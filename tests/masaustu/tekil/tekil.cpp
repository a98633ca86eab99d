#include "tekil/tekil.hpp"

#include <grp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <optional>
#include <regex>
#include <thread>

#include "masaustu/ortak/gunluk_kaydi.hpp"
#include "masaustu/ortak/ortam_tablosu.hpp"
#include "bildirim/os_bildirici.hpp"
#include "ortak/ayar_ortami.hpp"
#include "ortak/bildirim_sunucusu.hpp"
#include "ortak/ozel_oturum_yolu.hpp"

namespace norvika {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Saat = std::chrono::steady_clock;

// Where a first instance under a settings folder without XDG_RUNTIME_DIR keeps its socket.
fs::path yedek_klasor(const test::AyarOrtami& ayar) { return ayar.ayar_dizini() / "kapi"; }

sockaddr_un adres(const fs::path& yol) {
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::memcpy(a.sun_path, yol.c_str(), std::min(yol.native().size(), sizeof a.sun_path - 1));
    return a;
}

// A connection to the socket, or -1.
int baglan(const fs::path& yol) {
    int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const auto a = adres(yol);
    if (::connect(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
        ::close(s);
        return -1;
    }
    return s;
}

// A listening socket at the path, as an instance that never answers holds it.
int dinle(const fs::path& yol) {
    int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const auto a = adres(yol);
    EXPECT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a), 0) << yol;
    EXPECT_EQ(::listen(s, 16), 0);
    return s;
}

// What a killed instance leaves: the socket file with nothing behind it.
void bayat_soket(const fs::path& yol) { ::close(dinle(yol)); }

// A running first instance: its door, its channel and its repaint log.
struct IlkOrnek {
    test::AyarOrtami ayar;
    std::shared_ptr<KayitBaglam> baglam = std::make_shared<KayitBaglam>();
    // Members are initialised in declaration order, and this one's initialiser calls ac(), which
    // uses the context and writes into the settings folder. Both must therefore stay declared
    // above it.
    KanalAlici<std::string> alici;

    IlkOrnek() : alici(ac()) {}
    KanalAlici<std::string> ac() {
        auto [g, a] = kanal<std::string>();
        tekil_kapiyi_ac(baglam, std::move(g));
        return std::move(a);
    }
    fs::path kapi() const { return ayar.dosya("masaustu.kapi"); }
    // The socket's path and the token, as the door file names them.
    std::pair<fs::path, std::string> kapi_bilgisi() const {
        auto m = test::dosya_oku(kapi());
        auto bosluk = m.rfind(' ');
        return {m.substr(0, bosluk), m.substr(bosluk + 1, 32)};
    }
    // The door answers before it hands the command on: wait for `adet`
    // messages, then take whatever else has come.
    std::vector<std::string> gelenler(std::size_t adet) {
        std::vector<std::string> v;
        while (v.size() < adet) {
            auto a = alici.bekle(5s);
            if (a.durum != AlimDurumu::Geldi) break;
            v.push_back(*a.deger);
        }
        for (auto a = alici.dene(); a.durum == AlimDurumu::Geldi; a = alici.dene()) v.push_back(*a.deger);
        return v;
    }
};

// Sends raw bytes to the door; what came back before the door closed the
// connection, and how long that took.
struct HamYanit {
    std::string metin;
    Saat::duration sure;
};
HamYanit ham_istek(const fs::path& soket, std::string_view istek, bool sonra_kapat = false) {
    int s = baglan(soket);
    EXPECT_GE(s, 0);
    const auto once = Saat::now();
    std::string_view kalan = istek;
    while (!kalan.empty()) {
        auto n = ::send(s, kalan.data(), kalan.size(), MSG_NOSIGNAL);
        if (n <= 0) break;
        kalan.remove_prefix(static_cast<std::size_t>(n));
    }
    if (sonra_kapat) ::shutdown(s, SHUT_WR);
    HamYanit y;
    char tampon[256];
    for (;;) {
        pollfd p{s, POLLIN, 0};
        if (::poll(&p, 1, 10'000) <= 0) break;
        auto n = ::recv(s, tampon, sizeof tampon, 0);
        if (n <= 0) break;
        y.metin.append(tampon, static_cast<std::size_t>(n));
    }
    y.sure = Saat::now() - once;
    ::close(s);
    return y;
}

// True when the peer closed the connection within the time.
bool kapandi(int s, std::chrono::milliseconds sinir) {
    pollfd p{s, POLLIN, 0};
    char c;
    return ::poll(&p, 1, static_cast<int>(sinir.count())) == 1 && ::recv(s, &c, 1, MSG_DONTWAIT) == 0;
}

TEST(TekilKapi, IkinciBaslangicinMesajiIlkOrnegeUlasir) {
    IlkOrnek ilk;
    EXPECT_EQ(tekil_kapiya_gonder("goster"), KapiSonucu::Devredildi);
    EXPECT_EQ(tekil_kapiya_gonder("yokla"), KapiSonucu::Devredildi);
    EXPECT_EQ(tekil_kapiya_gonder("norvika:madde/6162"), KapiSonucu::Devredildi);
    EXPECT_EQ(tekil_kapiya_gonder("iki\r\nsatır"), KapiSonucu::Devredildi);
    // "yokla" is answered and goes no further.
    EXPECT_EQ(ilk.gelenler(3), (std::vector<std::string>{"goster", "norvika:madde/6162", "iki  satır"}));
    EXPECT_TRUE(test::bekle_ki([&] { return ilk.baglam->hemen_sayisi() == 3; }));

    const auto [soket, belirtec] = ilk.kapi_bilgisi();
    EXPECT_EQ(ham_istek(soket, belirtec + "\n").metin, "tamam\n");
    EXPECT_EQ(ham_istek(soket, belirtec + "   goster  \n").metin, "tamam\n");
    EXPECT_EQ(ham_istek(soket, belirtec + " norvika:ac", true).metin, "tamam\n");  // the end of the stream ends the line
    // The longest line the door takes: 64 KiB before the line feed.
    const std::string uzun = "norvika:madde/" + std::string(KAPI_SATIR_SINIRI - 33 - 14, '6');
    EXPECT_EQ(ham_istek(soket, belirtec + " " + uzun + "\n").metin, "tamam\n");
    const auto gelenler = ilk.gelenler(4);
    ASSERT_EQ(gelenler.size(), 4u);
    EXPECT_EQ(gelenler[0], "goster");
    EXPECT_EQ(gelenler[1], "goster");
    EXPECT_EQ(gelenler[2], "norvika:ac");
    EXPECT_TRUE(gelenler[3] == uzun) << gelenler[3].size();
}

// A web page can hand the registered scheme any address: one the door would
// drop unanswered still shows the window, and says why it went no further.
TEST(TekilKapi, KapininAlmayacagiAdresGosterOlarakGider) {
    IlkOrnek ilk;
    const std::string tam = "norvika:madde/" + std::string(KAPI_SATIR_SINIRI - 33 - 14, '6');
    const std::string bir_fazla = tam + "6";
    test::GunlukKaydi kayit;
    EXPECT_EQ(tekil_kapiya_gonder(tam), KapiSonucu::Devredildi);
    EXPECT_EQ(tekil_kapiya_gonder(bir_fazla), KapiSonucu::Devredildi);
    EXPECT_EQ(tekil_kapiya_gonder("norvika:madde/" + std::string(1 << 20, '6')), KapiSonucu::Devredildi);
    EXPECT_EQ(tekil_kapiya_gonder("norvika:\xFF"), KapiSonucu::Devredildi);
    const auto gelenler = ilk.gelenler(4);
    ASSERT_EQ(gelenler.size(), 4u);
    EXPECT_TRUE(gelenler[0] == tam);
    EXPECT_EQ(std::vector(gelenler.begin() + 1, gelenler.end()), (std::vector<std::string>(3, "goster")));
    const auto satirlar = kayit.alan("tek örnek");
    ASSERT_EQ(satirlar.size(), 3u);
    EXPECT_EQ(satirlar[0], fmt::format("tek örnek · etkinleştirme adresi çok uzun ({} bayt), geri çevrildi; pencere "
                                       "yalnızca öne getirilecek",
                                       bir_fazla.size()));
    EXPECT_EQ(satirlar[2],
              "tek örnek · etkinleştirme adresi geçerli UTF-8 değil, geri çevrildi; pencere yalnızca öne getirilecek");
}

TEST(TekilKapi, YanlisBelirtecVeAsiriUzunSatirYanitAlmaz) {
    IlkOrnek ilk;
    const auto [soket, belirtec] = ilk.kapi_bilgisi();
    std::string yanlis = belirtec;
    yanlis[0] = yanlis[0] == 'a' ? 'b' : 'a';
    const std::string istekler[] = {
        yanlis + " goster\n",
        "\n",
        belirtec.substr(0, 31) + " goster\n",
        " " + belirtec + "x goster\n",
        belirtec + " " + std::string(KAPI_SATIR_SINIRI - 32, 'a') + "\n",  // one byte over
        belirtec + " bozuk \xFF\n",
    };
    for (const auto& i : istekler) {
        SCOPED_TRACE(i.substr(0, 60));
        EXPECT_EQ(ham_istek(soket, i).metin, "");
    }
    // A door file that names the wrong token: ours listens but never says
    // "tamam", so the start must not open a window of its own.
    const auto dogru = test::dosya_oku(ilk.kapi());
    test::dosya_yaz_test(ilk.kapi(), fmt::format("{} {}\n", soket.string(), yanlis));
    EXPECT_EQ(tekil_kapiya_gonder("goster", 300ms), KapiSonucu::Yanitsiz);

    // Each refused request was closed before the next was sent: once a good
    // one has come through, none of them can still arrive.
    test::dosya_yaz_test(ilk.kapi(), dogru);
    EXPECT_EQ(tekil_kapiya_gonder("norvika:ac"), KapiSonucu::Devredildi);
    EXPECT_EQ(ilk.gelenler(1), (std::vector<std::string>{"norvika:ac"}));
    EXPECT_TRUE(test::bekle_ki([&] { return ilk.baglam->hemen_sayisi() == 1; }));
}

TEST(TekilKapi, SessizVeAgirIstemci3SaniyedeDusurulur) {
    IlkOrnek ilk;
    const auto [soket, belirtec] = ilk.kapi_bilgisi();
    auto sessiz = ham_istek(soket, "");
    EXPECT_EQ(sessiz.metin, "");
    EXPECT_GE(sessiz.sure, 2900ms);
    EXPECT_LT(sessiz.sure, 8s);

    // A line sent a byte at a time never finishes within the connection's 3 s.
    std::jthread agir([soket] {
        int s = baglan(soket);
        ASSERT_GE(s, 0);
        const auto once = Saat::now();
        while (::send(s, "a", 1, MSG_NOSIGNAL) == 1 && Saat::now() - once < 10s) std::this_thread::sleep_for(100ms);
        EXPECT_LT(Saat::now() - once, 8s);
        ::close(s);
    });
    agir.join();
    EXPECT_EQ(tekil_kapiya_gonder("goster"), KapiSonucu::Devredildi);
    EXPECT_EQ(ilk.gelenler(1), (std::vector<std::string>{"goster"}));
}

// Any program of the user can open connections and send nothing: a real
// start is served beside them at once, and a flood over the bound is turned
// away on arrival instead of queueing ahead of it.
TEST(TekilKapi, BostaBekleyenlerDevriGeciktirmez) {
    IlkOrnek ilk;
    const fs::path soket = ilk.kapi_bilgisi().first;
    std::vector<int> bostakiler;
    const std::string adresler[] = {"norvika:madde/6162", "norvika:ac"};
    int i = 0;
    for (std::size_t adet : {2u, 50u}) {
        SCOPED_TRACE(adet);
        while (bostakiler.size() < adet) bostakiler.push_back(baglan(soket));
        const auto once = Saat::now();
        EXPECT_EQ(tekil_kapiya_gonder(adresler[i]), KapiSonucu::Devredildi);
        EXPECT_LT(Saat::now() - once, 1s);  // the idle ones are held for 3 s
        EXPECT_EQ(ilk.gelenler(1), (std::vector<std::string>{adresler[i++]}));
    }

    while (bostakiler.size() < KAPI_BAGLANTI_SINIRI) bostakiler.push_back(baglan(soket));
    std::vector<int> fazlalar;
    for (int j = 0; j < 5; ++j) fazlalar.push_back(baglan(soket));
    const auto once = Saat::now();
    for (int s : fazlalar) EXPECT_TRUE(kapandi(s, 2s));
    EXPECT_LT(Saat::now() - once, 2s);
    EXPECT_FALSE(kapandi(bostakiler.back(), 0ms));
    // While the door is full, a start keeps trying until a place is free.
    EXPECT_EQ(tekil_kapiya_gonder("goster"), KapiSonucu::Devredildi);
    EXPECT_EQ(ilk.gelenler(1), (std::vector<std::string>{"goster"}));
    for (int s : bostakiler) ::close(s);
    for (int s : fazlalar) ::close(s);
}

// An instance that has stopped (or hangs) took the connection but never
// answers: the start gives up and says so, rather than open a second window.
TEST(TekilKapi, YanitVermeyenOrnekYanitsizDoner) {
    test::AyarOrtami ayar;
    fs::create_directories(yedek_klasor(ayar));
    fs::permissions(yedek_klasor(ayar), fs::perms::owner_all);
    const fs::path soket = yedek_klasor(ayar) / "kapi-durmus";
    int dinleyen = dinle(soket);
    const std::string kapi = fmt::format("{} 0123456789abcdef0123456789abcdef\n", soket.string());
    test::dosya_yaz_test(ayar.dosya("masaustu.kapi"), kapi);
    const auto once = Saat::now();
    EXPECT_EQ(tekil_kapiya_gonder("goster", 700ms), KapiSonucu::Yanitsiz);
    EXPECT_GE(Saat::now() - once, 700ms);
    EXPECT_LT(Saat::now() - once, 3s);
    EXPECT_EQ(test::dosya_oku(ayar.dosya("masaustu.kapi")), kapi);
    ::close(dinleyen);
}

TEST(TekilKapi, KapiDosyasiYalnizKullaniciyaAcikBayatDosyaDegisir) {
    test::AyarOrtami ayar;
    const auto kapi = ayar.dosya("masaustu.kapi");
    fs::create_directories(yedek_klasor(ayar));
    fs::permissions(yedek_klasor(ayar), fs::perms::owner_all);

    // A door file left by an instance that was killed, readable by all.
    const std::string bayat = fmt::format("{} 0123456789abcdef0123456789abcdef\n", (yedek_klasor(ayar) / "kapi-eski").string());
    bayat_soket(yedek_klasor(ayar) / "kapi-eski");
    test::dosya_yaz_test(kapi, bayat);
    fs::permissions(kapi, fs::perms(0644));
    const auto once = Saat::now();
    EXPECT_EQ(tekil_kapiya_gonder("goster"), KapiSonucu::DinleyenYok);
    EXPECT_LT(Saat::now() - once, 1s);

    auto [g, alici] = kanal<std::string>();
    tekil_kapiyi_ac(std::make_shared<KayitBaglam>(), std::move(g));
    EXPECT_EQ(fs::status(kapi).permissions(), fs::perms(0600));
    const auto metin = test::dosya_oku(kapi);
    const std::string klasor = yedek_klasor(ayar).string();
    std::smatch m;
    ASSERT_TRUE(std::regex_match(metin, m, std::regex("(.+/kapi-[0-9a-f]{16}) [0-9a-f]{32}\n"))) << metin;
    const fs::path soket = m[1].str();
    EXPECT_EQ(soket.parent_path(), yedek_klasor(ayar));
    EXPECT_TRUE(fs::is_socket(soket));
    EXPECT_EQ(fs::status(yedek_klasor(ayar)).permissions(), fs::perms::owner_all);
    EXPECT_FALSE(fs::exists(ayar.dosya("masaustu.kapi.gecici")));
    EXPECT_EQ(tekil_kapiya_gonder("goster"), KapiSonucu::Devredildi);

    // The end of the run takes the door with it.
    tekil_kapi_dosyasini_sil();
    EXPECT_FALSE(fs::exists(kapi));
    EXPECT_FALSE(fs::exists(soket));
    EXPECT_EQ(tekil_kapiya_gonder("goster"), KapiSonucu::DinleyenYok);

    // A killed instance's socket at the very name the next one uses is replaced.
    bayat_soket(soket);
    test::dosya_yaz_test(kapi, metin);
    EXPECT_EQ(tekil_kapiya_gonder("goster"), KapiSonucu::DinleyenYok);
    auto [g2, alici2] = kanal<std::string>();
    tekil_kapiyi_ac(std::make_shared<KayitBaglam>(), std::move(g2));
    EXPECT_NE(test::dosya_oku(kapi), metin);
    EXPECT_EQ(tekil_kapiya_gonder("norvika:ac"), KapiSonucu::Devredildi);
    auto a = alici2.bekle(5s);
    ASSERT_EQ(a.durum, AlimDurumu::Geldi);
    EXPECT_EQ(*a.deger, "norvika:ac");

    // A door another instance has opened since is not this one's to clear.
    const std::string baskasi = fmt::format("{} fedcba9876543210fedcba9876543210\n", soket.string());
    test::dosya_yaz_test(kapi, baskasi);
    tekil_kapi_dosyasini_sil();
    EXPECT_EQ(test::dosya_oku(kapi), baskasi);
    EXPECT_TRUE(fs::is_socket(soket));
}

TEST(TekilKapi, IstemciBozukVeGuvenilmezKapiDosyasindaBaglanmaz) {
    test::AyarOrtami ayar;
    const fs::path acik = ayar.kok() / "herkese-acik";
    fs::create_directories(acik);
    fs::permissions(acik, fs::perms(0755));
    int dinleyen = dinle(acik / "kapi-x");
    test::GunlukKaydi kayit;
    struct Durum {
        std::string icerik;
        bool guvenilmez;  // a socket there, but not where only we can reach
    };
    const Durum durumlar[] = {
        {"70000 abc\n", false},  // an older program's door on the loopback port
        {"12345\n", false},
        {"", false},
        {"/yok/olan/klasor/kapi abc\n", false},
        {"goreli/kapi abc\n", false},
        {(acik / "kapi-x").string() + " \n", false},
        {(acik / "kapi-x").string() + " 0123456789abcdef0123456789abcdef\n", true},
        {ayar.dosya("masaustu.kapi").string() + " 0123456789abcdef0123456789abcdef\n", true},  // not a socket
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.icerik);
        const std::size_t onceki = kayit.alan("tek örnek").size();
        test::dosya_yaz_test(ayar.dosya("masaustu.kapi"), d.icerik);
        EXPECT_EQ(tekil_kapiya_gonder("goster"), KapiSonucu::DinleyenYok);
        EXPECT_EQ(kayit.alan("tek örnek").size(), onceki + (d.guvenilmez ? 1 : 0));
    }
    EXPECT_EQ(kayit.alan("tek örnek").back(),
              "tek örnek · kapı dosyasındaki soket güvenilir değil, yok sayıldı: " + ayar.dosya("masaustu.kapi").string());
    // The socket in the open folder was never connected to.
    pollfd p{dinleyen, POLLIN, 0};
    EXPECT_EQ(::poll(&p, 1, 0), 0);
    ::close(dinleyen);
}

// XDG_RUNTIME_DIR may hold anything; where it cannot hold the socket, the
// settings folder does, and where neither can there is no door.
TEST(TekilKapi, KapiKlasoruCalismaKlasorundeYoksaAyarKlasorunde) {
    test::GeciciDizin kok;
    const fs::path bosluklu = kok.yol() / "çalışma klasörü  boşluklu";
    fs::create_directories(bosluklu);
    const fs::path uzun = kok.yol() / std::string(110, 'u');
    fs::create_directories(uzun);
    const fs::path acik = kok.yol() / "acik";
    fs::create_directories(acik / "norvika");
    fs::permissions(acik / "norvika", fs::perms(0755));
    const fs::path bagli = kok.yol() / "bagli";
    fs::create_directories(bagli);
    fs::create_directory_symlink(acik / "norvika", bagli / "norvika");
    struct Durum {
        const char* ad;
        std::optional<std::string> xdg;
        std::optional<fs::path> klasor;  // none: the settings folder's "kapi"
    };
    const Durum durumlar[] = {
        {"boşluklu", bosluklu.string(), bosluklu / "norvika"},
        {"yok", std::nullopt, std::nullopt},
        {"boş", "", std::nullopt},
        {"göreli", "calisma", std::nullopt},
        {"olmayan", (kok.yol() / "olmayan").string(), std::nullopt},
        {"uzun", uzun.string(), std::nullopt},
        {"satır sonlu", (kok.yol() / "a\nb").string(), std::nullopt},
        {"açık klasör kapanır", acik.string(), acik / "norvika"},
        {"bağlantı", bagli.string(), std::nullopt},
    };
    fs::create_directories(kok.yol() / "a\nb");
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        test::GeciciDizin ayar;
        std::map<std::string, std::string, std::less<>> ortam = {{"APPDATA", ayar.yol().string()}};
        if (d.xdg) ortam["XDG_RUNTIME_DIR"] = *d.xdg;
        test::OrtamTablosu t(ortam);
        auto [g, alici] = kanal<std::string>();
        tekil_kapiyi_ac(std::make_shared<KayitBaglam>(), std::move(g));
        const std::string metin = test::dosya_oku(ayar.yol() / "Norvika" / "masaustu.kapi");
        const fs::path soket = metin.substr(0, metin.rfind(' '));
        EXPECT_EQ(soket.parent_path(), d.klasor.value_or(ayar.yol() / "Norvika" / "kapi")) << metin;
        EXPECT_EQ(fs::symlink_status(soket.parent_path()).permissions(), fs::perms::owner_all);
        EXPECT_EQ(tekil_kapiya_gonder("norvika:ac"), KapiSonucu::Devredildi);
        auto a = alici.bekle(5s);
        ASSERT_EQ(a.durum, AlimDurumu::Geldi);
        EXPECT_EQ(*a.deger, "norvika:ac");
        tekil_kapi_dosyasini_sil();
    }
    EXPECT_EQ(fs::symlink_status(bagli / "norvika").type(), fs::file_type::symlink);

    // A settings folder so deep that no socket path under it fits.
    test::GeciciDizin ayar;
    const fs::path derin = ayar.yol() / std::string(100, 'd');
    test::OrtamTablosu t({{"APPDATA", derin.string()}});
    test::GunlukKaydi kayit;
    auto [g, alici] = kanal<std::string>();
    tekil_kapiyi_ac(std::make_shared<KayitBaglam>(), std::move(g));
    EXPECT_EQ(alici.dene().durum, AlimDurumu::Koptu);
    EXPECT_FALSE(fs::exists(derin / "Norvika" / "masaustu.kapi"));
    ASSERT_EQ(kayit.alan("tek örnek").size(), 1u);
    EXPECT_TRUE(kayit.alan("tek örnek")[0].starts_with("tek örnek · kapı açılamadı: " + (derin / "Norvika" / "kapi").string() +
                                                      ": soket yolu kullanılamıyor"))
        << kayit.alan("tek örnek")[0];
}

// Another user's process, started as a child that drops to uid 65534.
// Returns what it wrote to the pipe and its exit code.
struct Cocuk {
    std::string cikti;
    int kod = -1;
};
template <class Is>
Cocuk baska_kullanici_olarak(Is is) {
    int boru[2];
    EXPECT_EQ(::pipe(boru), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(boru[0]);
        _exit(is(boru[1]));
    }
    ::close(boru[1]);
    Cocuk c;
    char tampon[256];
    for (ssize_t n; (n = ::read(boru[0], tampon, sizeof tampon)) > 0;) c.cikti.append(tampon, static_cast<std::size_t>(n));
    ::close(boru[0]);
    int durum = 0;
    ::waitpid(pid, &durum, 0);
    c.kod = WIFEXITED(durum) ? WEXITSTATUS(durum) : -1;
    return c;
}

bool kullanici_degistir() { return ::setgroups(0, nullptr) == 0 && ::setresgid(65534, 65534, 65534) == 0 && ::setresuid(65534, 65534, 65534) == 0; }

TEST(TekilKapi, BaskaKullaniciKapidanGecemezKapiyiDaTutamaz) {
    if (::geteuid() != 0) GTEST_SKIP() << "another uid needs root to switch to";
    IlkOrnek ilk;
    const auto [soket, belirtec] = ilk.kapi_bilgisi();
    test::GunlukKaydi kayit;

    // As if the folder had been opened up: another user reaches the socket,
    // token and all, and is still turned away.
    // The folders made for the user alone (0700) are opened too, up to the
    // test's own.
    for (fs::path p = soket.parent_path(); (fs::status(p).permissions() & fs::perms::others_exec) == fs::perms::none;
         p = p.parent_path())
        fs::permissions(p, fs::perms(0755));
    fs::permissions(soket, fs::perms(0777));
    const std::string istek = belirtec + " norvika:madde/6162\n";
    const auto a = adres(soket);
    const Cocuk gelen = baska_kullanici_olarak([&](int boru) {
        if (!kullanici_degistir()) return 2;
        int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) return 3;
        (void)::send(s, istek.data(), istek.size(), MSG_NOSIGNAL);
        char t[64];
        for (ssize_t n; (n = ::recv(s, t, sizeof t, 0)) > 0;) (void)::write(boru, t, static_cast<std::size_t>(n));
        return 0;
    });
    EXPECT_EQ(gelen.kod, 0);
    EXPECT_EQ(gelen.cikti, "");
    EXPECT_EQ(ilk.alici.dene().durum, AlimDurumu::Bos);
    ASSERT_EQ(kayit.alan("tek örnek").size(), 1u);
    EXPECT_EQ(kayit.alan("tek örnek")[0], "tek örnek · başka bir kullanıcının bağlantısı geri çevrildi (uid 65534)");

    // Another user listening where the door file points (the socket file
    // still ours): a start sends it nothing and opens its own door.
    const fs::path kapi_klasoru = ilk.ayar.ayar_dizini() / "baska";
    fs::create_directories(kapi_klasoru);
    fs::permissions(kapi_klasoru, fs::perms::owner_all);
    const fs::path tuzak = kapi_klasoru / "kapi-tuzak";
    const auto ta = adres(tuzak);
    int hazir[2];
    ASSERT_EQ(::pipe(hazir), 0);
    std::jthread istemci([&] {
        pollfd p{hazir[0], POLLIN, 0};
        char c;
        ASSERT_EQ(::poll(&p, 1, 10'000), 1);
        ASSERT_EQ(::read(hazir[0], &c, 1), 1);
        test::dosya_yaz_test(ilk.kapi(), fmt::format("{} {}\n", tuzak.string(), belirtec));
        EXPECT_EQ(tekil_kapiya_gonder("norvika:madde/6162"), KapiSonucu::DinleyenYok);
    });
    const Cocuk tuzakci = baska_kullanici_olarak([&](int boru) {
        int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // Bound as root, so the file is ours; listening as the other user,
        // whose uid the connections see.
        if (::bind(s, reinterpret_cast<const sockaddr*>(&ta), sizeof ta) != 0 || !kullanici_degistir() ||
            ::listen(s, 4) != 0)
            return 2;
        (void)::write(hazir[1], "x", 1);
        pollfd p{s, POLLIN, 0};
        if (::poll(&p, 1, 10'000) != 1) return 3;
        int b = ::accept(s, nullptr, nullptr);
        char t[256];
        for (ssize_t n; (n = ::recv(b, t, sizeof t, 0)) > 0;) (void)::write(boru, t, static_cast<std::size_t>(n));
        return 0;
    });
    istemci.join();
    EXPECT_EQ(tuzakci.kod, 0);
    EXPECT_EQ(tuzakci.cikti, "");
    EXPECT_EQ(kayit.alan("tek örnek").back(), "tek örnek · kapıdaki dinleyici başka bir kullanıcının (uid 65534), yok sayıldı");
    ::close(hazir[0]);
    ::close(hazir[1]);
}

TEST(TekilKapi, AyarKlasoruYoksaKapiYok) {
    test::AyarOrtami ayar(false);
    auto [g, alici] = kanal<std::string>();
    tekil_kapiyi_ac(std::make_shared<KayitBaglam>(), std::move(g));
    EXPECT_EQ(alici.dene().durum, AlimDurumu::Koptu);  // the sender was let go: no door
    EXPECT_EQ(tekil_kapiya_gonder("goster"), KapiSonucu::DinleyenYok);
}

TEST(TekilKapi, TiklananBildirimPencereyeKapidanGelenGibiUlasir) {
    test::OzelOturumYolu bus;
    test::BildirimSunucusu sunucu(bus.adres(), {"actions", "body"});
    auto servis = std::make_shared<BildirimServisi>(std::make_shared<OturumYolu>(bus.adres()));
    auto baglam = std::make_shared<KayitBaglam>();
    auto [g, alici] = kanal<std::string>();
    bildirim_tiklamalarini_bagla(*servis, std::move(g), baglam);

    OsBildirici b(servis);
    ASSERT_TRUE(b.bildir_baglantili("Norvika", "Yeni tebliğ", "norvika:madde/6162"));
    // The first notification on a fresh server has id 1, and "default" is the action key that
    // stands for a click on the notification itself.
    sunucu.eylem_tetikle(1, "default");
    auto a = alici.bekle(5s);
    ASSERT_EQ(a.durum, AlimDurumu::Geldi);
    EXPECT_EQ(*a.deger, "norvika:madde/6162");
    EXPECT_TRUE(test::bekle_ki([&] { return baglam->hemen_sayisi() == 1; }));
}

}  // namespace
}  // namespace norvika
