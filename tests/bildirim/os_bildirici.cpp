/*
 * Sends notices through the desktop notifier on a private D-Bus session bus and compares what a
 * test notification server received, or the error text that came back. `Masaustu` ties the bus,
 * server, service and notifier together: a test sends through `bildirici`, reads the arrivals from
 * `sunucu` and checks tracked clicks on `servis`. Clicks travel the other way, from the server
 * over the bus to a callback that feeds a channel. The last tests run a scripted notifier and then
 * the real one behind the worker-thread starter, whose outcome also comes through a channel.
 */
#include "bildirim/os_bildirici.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "ortak/ayar_ortami.hpp"
#include "ortak/bildirim_sunucusu.hpp"
#include "ortak/ingilizce.hpp"
#include "ortak/ozel_oturum_yolu.hpp"

namespace norvika {
namespace {

using namespace std::chrono_literals;
using test::BildirimSunucusu;

// A private bus with a notification server on it, and our side of it.
struct Masaustu {
    // Must stay the first member: the server and the service both take their address from
    // `bus.adres()` while they are constructed, and reverse destruction keeps the bus object until
    // they are gone.
    test::OzelOturumYolu bus;
    BildirimSunucusu sunucu;
    std::shared_ptr<BildirimServisi> servis;
    OsBildirici bildirici;

    // The default list has "actions", so an address becomes a click action, but no "body-markup",
    // so bodies arrive unescaped. Tests that need the opposite pass their own list.
    explicit Masaustu(std::vector<std::string> yetenekler = {"actions", "body"})
        : sunucu(bus.adres(), std::move(yetenekler)),
          servis(std::make_shared<BildirimServisi>(std::make_shared<OturumYolu>(bus.adres()))),
          bildirici(servis) {}
};

// Success becomes text too, so a send that unexpectedly works shows up as a readable mismatch and
// `error()` is not touched on a success.
std::string hata_metni(const Sonuc<void>& s) { return s ? "başarılı" : hata_goster(s.error()); }

TEST(OsBildirici, CagriBicimiVeIpuclari) {
    test::AyarOrtami ayar;
    Masaustu m;
    ASSERT_TRUE(m.bildirici.bildir("Norvika", "3 yeni madde"));
    // The icon is created between the two sends on one notifier. The first notice must have an
    // empty icon and the second the path, so a lookup remembered from construction or from the
    // first send would fail here.
    test::dosya_yaz_test(ayar.dosya("bildirim-simgesi.png"), "png");
    ASSERT_TRUE(m.bildirici.bildir("Norvika · günlük özet", "özet"));

    auto g = m.sunucu.bildirimler(2);
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[0].uygulama, "Norvika");
    // In the notification protocol a replaced id of 0 asks for a new notice, and the expiry of -1
    // checked below leaves the display time to the server.
    EXPECT_EQ(g[0].yerine, 0u);
    EXPECT_EQ(g[0].simge, "");
    EXPECT_EQ(g[0].baslik, "Norvika");
    EXPECT_EQ(g[0].govde, "3 yeni madde");
    EXPECT_TRUE(g[0].eylemler.empty());
    // The hint is compared in its quoted text form, so the inner single quotes belong to the
    // value. Comparing the whole map also makes an additional hint fail.
    EXPECT_EQ(g[0].ipuclari, (std::map<std::string, std::string>{{"desktop-entry", "'norvika'"}}));
    EXPECT_EQ(g[0].sure, -1);
    EXPECT_EQ(g[1].baslik, "Norvika · günlük özet");
    // The icon file of the settings folder, once it exists, as a file address.
    EXPECT_EQ(g[1].simge, "file://" + ayar.dosya("bildirim-simgesi.png").string());
}

TEST(OsBildirici, GovdeYalnizcaIsaretOkuyanSunucuyaKacirilir) {
    struct Durum {
        std::vector<std::string> yetenekler;
        std::string govde, gelen;
    };
    // Escaping follows the server's "body-markup" capability and touches &, < and >, not quotes.
    // Text that already looks escaped is escaped again: "&lt;" becomes "&amp;lt;", so the reader
    // sees what was written. In the last row the lone byte FF is not valid UTF-8, which D-Bus
    // strings require, and arrives as U+FFFD (EF BF BD).
    const Durum durumlar[] = {
        {{"body", "body-markup"}, "KDV & ÖTV <%18> \"x\" 'y'", "KDV &amp; ÖTV &lt;%18&gt; \"x\" 'y'"},
        {{"body", "body-markup"}, "&lt;", "&amp;lt;"},
        {{"body"}, "KDV & ÖTV <%18>", "KDV & ÖTV <%18>"},
        {{"body"}, "bozuk \xFF bayt", "bozuk \xEF\xBF\xBD bayt"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.govde);
        // Capabilities are given to the server when it is built, hence a new desktop for each row.
        Masaustu m(d.yetenekler);
        ASSERT_TRUE(m.bildirici.bildir("A & <b>", d.govde));
        auto g = m.sunucu.bildirimler(1);
        ASSERT_EQ(g.size(), 1u);
        EXPECT_EQ(g[0].govde, d.gelen);
        EXPECT_EQ(g[0].baslik, "A & <b>");  // the title is never markup
    }
}

TEST(OsBildirici, HataYanitiVeSahipsizServis) {
    Masaustu m;
    // The reply has an error name and a message; only the message reaches the user's text, behind
    // the prefixes.
    m.sunucu.davranis(BildirimSunucusu::Davranis::HataVer, "org.freedesktop.Notifications.Error.Dolu",
                      "çok fazla bildirim");
    EXPECT_EQ(hata_metni(m.bildirici.bildir("Norvika", "x")), "bildirim gönderilemedi: bildirim: çok fazla bildirim");

    // A bus without a notification server.
    test::OzelOturumYolu bos;
    OsBildirici b(std::make_shared<BildirimServisi>(std::make_shared<OturumYolu>(bos.adres())));
    EXPECT_EQ(hata_metni(b.bildir("Norvika", "x")), "bildirim gönderilemedi: bildirim servisi yok");
}

TEST(OsBildirici, YolYokVeyaGittiyse) {
    {
        // Answers every lookup with no value, so the `OturumYolu` built without an address finds
        // none. The block ends this fake's life before `Masaustu` is built.
        OrtamSahtesi ortam([](std::string_view) { return std::nullopt; });
        OsBildirici b(std::make_shared<BildirimServisi>(std::make_shared<OturumYolu>()));
        EXPECT_EQ(hata_metni(b.bildir("Norvika", "x")),
                  "bildirim gönderilemedi: bildirim servisine ulaşılamadı: oturum yolu yok "
                  "(DBUS_SESSION_BUS_ADDRESS tanımlı değil)");
    }
    Masaustu m;
    // This send has to succeed first, so that stopping the bus hits a connection already in use
    // and not a first connect.
    ASSERT_TRUE(m.bildirici.bildir("Norvika", "önce"));
    m.bus.durdur();
    auto s = m.bildirici.bildir("Norvika", "sonra");
    ASSERT_FALSE(s);
    // Only the prefix is fixed, because the reason after it depends on how the loss is noticed.
    // The whole text then goes to `ingilizce_ifade`, which must find nothing.
    EXPECT_TRUE(hata_goster(s.error()).starts_with("bildirim gönderilemedi: bildirim servisine ulaşılamadı: "))
        << hata_goster(s.error());
    EXPECT_EQ(test::ingilizce_ifade(hata_goster(s.error())), std::nullopt) << hata_goster(s.error());
}

TEST(OsBildirici, BesSaniyedeYanitYoksaZamanAsimi) {
    Masaustu m;
    m.sunucu.davranis(BildirimSunucusu::Davranis::Susar);
    const auto once = std::chrono::steady_clock::now();
    EXPECT_EQ(hata_metni(m.bildirici.bildir("Norvika", "x")),
              "bildirim gönderilemedi: bildirim komutu zaman aşımına uğradı");
    const auto gecen = std::chrono::steady_clock::now() - once;
    // The lower bound leaves 100 ms of slack below five seconds; the upper one would catch a fall
    // back to the usual D-Bus limit of about 25 seconds.
    EXPECT_GE(gecen, 4900ms);
    EXPECT_LT(gecen, 8s);
}

TEST(OsBildirici, TiklananBildirimAdresiniGetirir) {
    Masaustu m;
    auto [gonder, al] = kanal<std::string>();
    // Installed before the first notice goes out, so no click can precede it. The callback keeps
    // its own copy of the sending end.
    m.servis->eylem_alicisi_ayarla([gonder](std::string a) { gonder.gonder(std::move(a)); });

    ASSERT_TRUE(m.bildirici.bildir_baglantili("Norvika", "Yeni tebliğ", "norvika:madde/6162"));
    ASSERT_TRUE(m.bildirici.bildir_baglantili("Norvika", "Başka", "norvika:madde/6364"));
    ASSERT_TRUE(m.bildirici.bildir("Norvika", "adressiz"));
    auto g = m.sunucu.bildirimler(3);
    ASSERT_EQ(g.size(), 3u);
    // Actions are a flat list of key and label pairs: "default" is the key that comes back on a
    // click, "Aç" the label.
    EXPECT_EQ(g[0].eylemler, (std::vector<std::string>{"default", "Aç"}));
    EXPECT_TRUE(g[2].eylemler.empty());
    // Three notices were sent but one had no address, so two are tracked.
    EXPECT_EQ(m.servis->acik_eylem_sayisi(), 2u);

    // The server numbers notices from 1 in the order sent, so 2 is the one with madde/6364.
    m.sunucu.eylem_tetikle(2, "default");
    auto a = al.bekle(5s);
    ASSERT_EQ(a.durum, AlimDurumu::Geldi);
    EXPECT_EQ(*a.deger, "norvika:madde/6364");

    // A peer other than the server cannot click a notice for us.
    OturumYolu sahte(m.bus.adres());
    // Aimed straight at our connection with id 1, which is still open, and a valid key. Only the
    // sender is wrong, so accepting it would deliver madde/6162.
    ASSERT_TRUE(sahte.sinyal_gonder(g[0].gonderen, "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
                                    "ActionInvoked", g_variant_new("(us)", 1u, "default")));
    // A round trip after it: the bus has passed the signal on before it answers.
    ASSERT_TRUE(sahte.cagir({.hedef = "org.freedesktop.DBus",
                             .nesne = "/org/freedesktop/DBus",
                             .arayuz = "org.freedesktop.DBus",
                             .yontem = "GetId"}));
    // Closing drops the notice: a later click on it brings nothing.
    m.sunucu.kapandi(1);
    // The close signal arrives asynchronously; clicking before the count falls from 2 to 1 could
    // still find notice 1 open.
    ASSERT_TRUE(test::bekle_ki([&] { return m.servis->acik_eylem_sayisi() == 1; }));
    // The valid click goes last. Signals from one sender arrive in order, so if its address is the
    // first in the channel, the closed notice and the unknown key brought nothing. It also shows
    // that a notice can be clicked twice.
    m.sunucu.eylem_tetikle(1, "default");
    m.sunucu.eylem_tetikle(2, "baska-eylem");
    m.sunucu.eylem_tetikle(2, "default");
    a = al.bekle(5s);
    ASSERT_EQ(a.durum, AlimDurumu::Geldi);
    EXPECT_EQ(*a.deger, "norvika:madde/6364");  // the spoofed and the closed ones never came
    EXPECT_EQ(al.dene().durum, AlimDurumu::Bos);
}

TEST(OsBildirici, EylemsizSunucuyaAdresEylemOlmaz) {
    // Without "actions" the send still succeeds; the address is dropped and nothing is kept
    // waiting for a click.
    Masaustu m({"body"});
    ASSERT_TRUE(m.bildirici.bildir_baglantili("Norvika", "x", "norvika:ac"));
    auto g = m.sunucu.bildirimler(1);
    ASSERT_EQ(g.size(), 1u);
    EXPECT_TRUE(g[0].eylemler.empty());
    EXPECT_EQ(m.servis->acik_eylem_sayisi(), 0u);
}

// A notifier standing in for the desktop one in the toast thread.
class SahteBildirici final : public Bildirici {
public:
    enum class Tur { Basarili, Basarisiz, Firlatir };
    explicit SahteBildirici(Tur t) : tur_(t) {}
    Sonuc<void> bildir(std::string_view b, std::string_view g) override { return yap(b, g, std::nullopt); }
    Sonuc<void> bildir_baglantili(std::string_view b, std::string_view g, std::string_view a) override {
        return yap(b, g, std::string(a));
    }
    // Written without a lock by whichever thread runs the notifier, so tests read it only after
    // the outcome has arrived.
    std::string son;

private:
    Sonuc<void> yap(std::string_view b, std::string_view g, std::optional<std::string> a) {
        // Recorded before the outcome is chosen, so a refused call leaves its trace too. "-"
        // stands for no address, as in "Norvika · günlük özet|özet|-".
        son = fmt::format("{}|{}|{}", b, g, a.value_or("-"));
        if (tur_ == Tur::Firlatir) throw std::runtime_error("bellek bitti");
        if (tur_ == Tur::Basarisiz) return hata(Hata::Bildirim{"bildirim: reddedildi"});
        return {};
    }
    Tur tur_;
};

TEST(BildirimIsParcacigi, SonucuKanaldanBildirir) {
    auto basarili = std::make_shared<SahteBildirici>(SahteBildirici::Tur::Basarili);
    auto al = bildirim_is_parcacigi_baslat("Norvika", {"2 yeni madde", "norvika:madde/61"}, basarili);
    auto s = al.bekle(10s);
    ASSERT_EQ(s.durum, AlimDurumu::Geldi);
    EXPECT_TRUE(*s.deger);
    EXPECT_EQ(basarili->son, "Norvika|2 yeni madde|norvika:madde/61");
    EXPECT_EQ(al.bekle(10s).durum, AlimDurumu::Koptu);  // one outcome, then the thread is gone

    auto basarisiz = std::make_shared<SahteBildirici>(SahteBildirici::Tur::Basarisiz);
    al = bildirim_is_parcacigi_baslat("Norvika · günlük özet", {"özet", std::nullopt}, basarisiz);
    s = al.bekle(10s);
    ASSERT_EQ(s.durum, AlimDurumu::Geldi);
    // Two layers: `durum` tells that an outcome arrived, `*s.deger` whether the send worked.
    ASSERT_FALSE(*s.deger);
    EXPECT_EQ(hata_goster(s.deger->error()), "bildirim gönderilemedi: bildirim: reddedildi");
    EXPECT_EQ(basarisiz->son, "Norvika · günlük özet|özet|-");

    // An exception in the notifier stays inside the thread: no outcome is sent and the receiver
    // just sees the channel close.
    al = bildirim_is_parcacigi_baslat("Norvika", {"x", std::nullopt},
                                      std::make_shared<SahteBildirici>(SahteBildirici::Tur::Firlatir));
    EXPECT_EQ(al.bekle(10s).durum, AlimDurumu::Koptu);
}

TEST(BildirimIsParcacigi, MasaustuBildirimiyle) {
    Masaustu m;
    // Built on the service of `m`, so the notice ends up at `m.sunucu`.
    auto al = bildirim_is_parcacigi_baslat("Norvika", {"gövde", std::nullopt}, std::make_shared<OsBildirici>(m.servis));
    auto s = al.bekle(10s);
    ASSERT_EQ(s.durum, AlimDurumu::Geldi);
    EXPECT_TRUE(*s.deger);
    EXPECT_EQ(m.sunucu.bildirimler(1).at(0).govde, "gövde");
}

}  // namespace
}  // namespace norvika
