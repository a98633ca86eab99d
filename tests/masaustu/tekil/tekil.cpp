/*
 * Opens the single-instance door and drives it over loopback TCP, from both the real client call
 * and a raw socket. IlkOrnek plays the running instance: it opens the door and keeps the receiving
 * end of the channel on which accepted commands arrive. tekil_kapiya_gonder plays a second start
 * that finds port and token in the door file, while ham_istek sends bytes the client would not
 * produce. An accepted line is answered with "tamam", then goes to the channel and asks the
 * context for a repaint, so the tests check reply, message and repaint count in turn. The last
 * test feeds the same kind of channel from a clicked notification.
 */
#include "tekil/tekil.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <regex>
#include <thread>

#include "bildirim/os_bildirici.hpp"
#include "ortak/ayar_ortami.hpp"
#include "ortak/bildirim_sunucusu.hpp"
#include "ortak/ozel_oturum_yolu.hpp"

namespace norvika {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A running first instance: its door, its channel and its repaint log.
struct IlkOrnek {
    test::AyarOrtami ayar;
    std::shared_ptr<KayitBaglam> baglam = std::make_shared<KayitBaglam>();
    // Members are initialised in declaration order, and this one's initialiser calls ac(), which
    // uses the context and writes into the settings folder. Both must therefore stay declared
    // above it.
    KanalAlici<std::string> alici;

    IlkOrnek() : alici(ac()) {}
    // The sender goes to the door and the receiver stays here. Names from a structured binding are
    // not moved implicitly on return, hence the explicit std::move.
    KanalAlici<std::string> ac() {
        auto [g, a] = kanal<std::string>();
        tekil_kapiyi_ac(baglam, std::move(g));
        return std::move(a);
    }
    fs::path kapi() const { return ayar.dosya("masaustu.kapi"); }
    // The file reads "port token" and a line feed. Everything before the space becomes the number,
    // and exactly 32 characters after it become the token, which leaves the line feed out. It
    // needs a door that has already been opened, since stoi throws when there is no number.
    std::pair<std::uint16_t, std::string> kapi_bilgisi() const {
        auto m = test::dosya_oku(kapi());
        auto bosluk = m.find(' ');
        return {static_cast<std::uint16_t>(std::stoi(m.substr(0, bosluk))), m.substr(bosluk + 1, 32)};
    }
    // The door answers before it hands the command on: wait for `adet`
    // messages, then take whatever else has come.
    std::vector<std::string> gelenler(std::size_t adet) {
        std::vector<std::string> v;
        while (v.size() < adet) {
            auto a = alici.bekle(5s);
            // A timeout or a closed channel ends the wait, so a lost message shows up as a short
            // list in the comparison instead of a hang.
            if (a.durum != AlimDurumu::Geldi) break;
            v.push_back(*a.deger);
        }
        // Taking the surplus without waiting lets a caller's exact comparison catch messages that
        // should not have been passed on.
        for (auto a = alici.dene(); a.durum == AlimDurumu::Geldi; a = alici.dene()) v.push_back(*a.deger);
        return v;
    }
};

// Sends raw bytes to the door; what came back before the door closed the
// connection, and how long that took.
struct HamYanit {
    std::string metin;
    std::chrono::steady_clock::duration sure;
};
// With sonra_kapat the sending side is shut after the request while the reading side stays open,
// so the door sees the end of the stream and can still answer. Without it, an unfinished line
// leaves the door waiting until its own time limit.
HamYanit ham_istek(std::uint16_t port, std::string_view istek, bool sonra_kapat = false) {
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    const auto once = std::chrono::steady_clock::now();
    std::string_view kalan = istek;
    while (!kalan.empty()) {
        // send may take just a part of a long request, so the loop goes on with the rest. The door
        // may also close early; MSG_NOSIGNAL turns that into an error return instead of a SIGPIPE
        // that would end the test process.
        auto n = ::send(s, kalan.data(), kalan.size(), MSG_NOSIGNAL);
        if (n <= 0) break;
        kalan.remove_prefix(static_cast<std::size_t>(n));
    }
    if (sonra_kapat) ::shutdown(s, SHUT_WR);
    HamYanit y;
    char tampon[256];
    for (;;) {
        pollfd p{s, POLLIN, 0};
        // Each wait is capped at 10 s, above the 8 s the timing test allows, so a door that never
        // closes fails that test by its duration.
        if (::poll(&p, 1, 10'000) <= 0) break;
        auto n = ::recv(s, tampon, sizeof tampon, 0);
        if (n <= 0) break;
        y.metin.append(tampon, static_cast<std::size_t>(n));
    }
    y.sure = std::chrono::steady_clock::now() - once;
    ::close(s);
    return y;
}

TEST(TekilKapi, IkinciBaslangicinMesajiIlkOrnegeUlasir) {
    IlkOrnek ilk;
    EXPECT_TRUE(tekil_kapiya_gonder("goster"));
    EXPECT_TRUE(tekil_kapiya_gonder("yokla"));
    EXPECT_TRUE(tekil_kapiya_gonder("norvika:madde/6162"));
    // Carriage return and line feed each become one space, so the text arrives as "iki  satır"
    // with two. A line feed sent as it is would end the request after "iki".
    EXPECT_TRUE(tekil_kapiya_gonder("iki\r\nsatır"));
    // "yokla" is answered and goes no further.
    EXPECT_EQ(ilk.gelenler(3), (std::vector<std::string>{"goster", "norvika:madde/6162", "iki  satır"}));
    // The repaint may be asked for after the message is already on the channel, so the count is
    // polled. Three, not four: "yokla" causes no repaint.
    EXPECT_TRUE(test::bekle_ki([&] { return ilk.baglam->hemen_sayisi() == 3; }));

    const auto [port, belirtec] = ilk.kapi_bilgisi();
    // A token with no command behind it counts as "goster", which is why the first message below
    // is that word.
    EXPECT_EQ(ham_istek(port, belirtec + "\n").metin, "tamam\n");
    EXPECT_EQ(ham_istek(port, belirtec + "   goster  \n").metin, "tamam\n");
    EXPECT_EQ(ham_istek(port, belirtec + " norvika:ac", true).metin, "tamam\n");  // the end of the stream ends the line
    // The longest line the door takes: 64 KiB before the line feed.
    const std::string uzun = "norvika:madde/" + std::string(65536 - 33 - 14, '6');
    // 32 token characters, one space, the 14 of the prefix and 65489 sixes make exactly 65536
    // before the line feed.
    EXPECT_EQ(ham_istek(port, belirtec + " " + uzun + "\n").metin, "tamam\n");
    const auto gelenler = ilk.gelenler(4);
    ASSERT_EQ(gelenler.size(), 4u);
    EXPECT_EQ(gelenler[0], "goster");
    EXPECT_EQ(gelenler[1], "goster");
    EXPECT_EQ(gelenler[2], "norvika:ac");
    EXPECT_TRUE(gelenler[3] == uzun) << gelenler[3].size();
}

TEST(TekilKapi, YanlisBelirtecVeAsiriUzunSatirYanitAlmaz) {
    IlkOrnek ilk;
    const auto [port, belirtec] = ilk.kapi_bilgisi();
    std::string yanlis = belirtec;
    // Swapping the first character for another hex letter keeps the length and form valid, so the
    // token's value is the sole reason for a refusal.
    yanlis[0] = yanlis[0] == 'a' ? 'b' : 'a';
    // The cases are a wrong token, an empty line, a token one character short, one with an extra
    // character, a line of 32 + 1 + 65504 = 65537 bytes, and a byte that is not valid UTF-8.
    const std::string istekler[] = {
        yanlis + " goster\n",
        "\n",
        belirtec.substr(0, 31) + " goster\n",
        " " + belirtec + "x goster\n",
        belirtec + " " + std::string(65536 - 32, 'a') + "\n",  // one byte over
        belirtec + " bozuk \xFF\n",
    };
    for (const auto& i : istekler) {
        SCOPED_TRACE(i.substr(0, 60));
        EXPECT_EQ(ham_istek(port, i).metin, "");
    }
    // A door file that names the wrong token: the client gets no answer.
    const auto dogru = test::dosya_oku(ilk.kapi());
    // The running door keeps its own token; the changed file just makes the client present another
    // one.
    test::dosya_yaz_test(ilk.kapi(), fmt::format("{} {}\n", port, yanlis));
    EXPECT_FALSE(tekil_kapiya_gonder("goster"));

    // The door serves one connection after the other: once a good request
    // has come through, none of the refused ones can still arrive.
    test::dosya_yaz_test(ilk.kapi(), dogru);
    EXPECT_TRUE(tekil_kapiya_gonder("norvika:ac"));
    EXPECT_EQ(ilk.gelenler(1), (std::vector<std::string>{"norvika:ac"}));
    // One repaint in total: the refused requests did not ask for any.
    EXPECT_TRUE(test::bekle_ki([&] { return ilk.baglam->hemen_sayisi() == 1; }));
}

TEST(TekilKapi, SessizVeAgirIstemci3SaniyedeDusurulur) {
    IlkOrnek ilk;
    const auto [port, belirtec] = ilk.kapi_bilgisi();
    auto sessiz = ham_istek(port, "");
    EXPECT_EQ(sessiz.metin, "");
    // The lower bound sits a little under 3 s because the client's clock and the door's do not
    // start at the same moment. The upper one leaves room for a slow machine.
    EXPECT_GE(sessiz.sure, 2900ms);
    EXPECT_LT(sessiz.sure, 8s);

    // A line sent a byte at a time never finishes within the connection's 3 s.
    std::jthread agir([port] {
        int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        const auto once = std::chrono::steady_clock::now();
        // Sending fails soon after the door has closed the connection, and that ends the loop. A
        // byte comes every 100 ms, so a limit renewed by each read would never run out; the 10 s
        // cap ends the loop in that case and the check below fails.
        while (::send(s, "a", 1, MSG_NOSIGNAL) == 1 && std::chrono::steady_clock::now() - once < 10s)
            std::this_thread::sleep_for(100ms);
        EXPECT_LT(std::chrono::steady_clock::now() - once, 8s);
        ::close(s);
    });
    agir.join();
    // The door is free again for a real start.
    EXPECT_TRUE(tekil_kapiya_gonder("goster"));
    EXPECT_EQ(ilk.gelenler(1), (std::vector<std::string>{"goster"}));
}

TEST(TekilKapi, KapiDosyasiYalnizKullaniciyaAcikBayatDosyaDegisir) {
    test::AyarOrtami ayar;
    const auto kapi = ayar.dosya("masaustu.kapi");

    // A door file left by an instance that has ended, readable by all.
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays 0, so bind picks a free one and getsockname reads it back. The socket never
    // listens and is closed, so a connection to that port is refused.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t uz = sizeof a;
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::getsockname(s, reinterpret_cast<sockaddr*>(&a), &uz), 0);
    ::close(s);
    test::dosya_yaz_test(kapi, fmt::format("{} 0123456789abcdef0123456789abcdef\n", ntohs(a.sin_port)));
    fs::permissions(kapi, fs::perms(0644));
    const auto once = std::chrono::steady_clock::now();
    EXPECT_FALSE(tekil_kapiya_gonder("goster"));
    // A refused connection has to be reported at once: a second start must not hang on a stale
    // file.
    EXPECT_LT(std::chrono::steady_clock::now() - once, 2s);

    auto [g, alici] = kanal<std::string>();
    tekil_kapiyi_ac(std::make_shared<KayitBaglam>(), std::move(g));
    // The old file was 0644. The file holds the token, so its replacement must not inherit those
    // rights.
    EXPECT_EQ(fs::status(kapi).permissions(), fs::perms(0600));
    const auto metin = test::dosya_oku(kapi);
    EXPECT_TRUE(std::regex_match(metin, std::regex("[0-9]{1,5} [0-9a-f]{32}\n"))) << metin;
    EXPECT_NE(metin, fmt::format("{} 0123456789abcdef0123456789abcdef\n", ntohs(a.sin_port)));
    EXPECT_FALSE(fs::exists(ayar.dosya("masaustu.kapi.gecici")));
    EXPECT_TRUE(tekil_kapiya_gonder("goster"));

    tekil_kapi_dosyasini_sil();
    EXPECT_FALSE(fs::exists(kapi));
    // With the file gone the client has neither port nor token to use.
    EXPECT_FALSE(tekil_kapiya_gonder("goster"));
}

TEST(TekilKapi, IstemciBozukKapiDosyasindaBaglanmaz) {
    test::AyarOrtami ayar;
    // In turn: a port above 65535, no token, an empty file, a negative port, a word for a port,
    // and digits with a letter among them.
    for (std::string icerik : {"70000 abc\n", "12345\n", "", "-1 abc\n", "port abc\n", "1x2 abc\n"}) {
        SCOPED_TRACE(icerik);
        test::dosya_yaz_test(ayar.dosya("masaustu.kapi"), icerik);
        EXPECT_FALSE(tekil_kapiya_gonder("goster"));
    }
}

TEST(TekilKapi, AyarKlasoruYoksaKapiYok) {
    test::AyarOrtami ayar(false);
    auto [g, alici] = kanal<std::string>();
    tekil_kapiyi_ac(std::make_shared<KayitBaglam>(), std::move(g));
    EXPECT_EQ(alici.dene().durum, AlimDurumu::Koptu);  // the sender was let go: no door
    EXPECT_FALSE(tekil_kapiya_gonder("goster"));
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
