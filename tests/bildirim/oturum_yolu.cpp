/*
 * Checks the D-Bus session connection from both ends on a private bus: a `Sunucu` peer publishes
 * an object and a name, and a separate `OturumYolu` calls it, listens to its signals and survives
 * the loss of the bus. Calls are built with `cagri`, and failures are compared by kind, D-Bus
 * error name and message. Signal callbacks pass text into channels that the test thread reads with
 * a time limit. One test needs no bus and checks how error names and GLib codes become Turkish
 * reasons.
 */
#include "bildirim/oturum_yolu.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "kanal.hpp"
#include "ortak/ozel_oturum_yolu.hpp"
#include "ortam.hpp"

namespace norvika {
namespace {

using namespace std::chrono_literals;
using test::bekle_ki;

// The types here must agree with the format strings used below: the handler reads `Topla` as
// "(ii)" and answers "(i)", and `Oldu` is sent with "(s)".
constexpr const char* ARAYUZ = R"(<node>
  <interface name="org.norvika.Deneme">
    <method name="Topla"><arg type="i" direction="in"/><arg type="i" direction="in"/><arg type="i" direction="out"/></method>
    <method name="Reddet"/>
    <method name="Bekle"/>
    <method name="Birak"/>
    <property name="Ad" type="s" access="read"/>
    <signal name="Oldu"><arg type="s"/></signal>
  </interface>
</node>)";

// A peer that serves org.norvika.Deneme at /org/norvika/deneme.
struct Sunucu {
    // Declared before the two registrations, so it is destroyed after them. The handler captures
    // `this`, so the object must stay in place; the mutex member makes the type impossible to copy
    // or move.
    std::shared_ptr<OturumYolu> yol;
    YolKaydi nesne;
    YolKaydi ad;
    std::mutex kilit;
    std::vector<GelenCagri> bekleyenler;  // calls left unanswered on purpose

    // Publishes the object first and claims the name second, so a caller that finds the name also
    // finds the object behind it.
    explicit Sunucu(const std::string& adres) : yol(std::make_shared<OturumYolu>(adres)) {
        auto n = yol->nesne_yayinla(
            "/org/norvika/deneme", ARAYUZ,
            [this](GelenCagri c) {
                if (c.yontem() == "Topla") {
                    gint32 a, b;
                    g_variant_get(c.parametreler(), "(ii)", &a, &b);
                    c.yanitla(g_variant_new("(i)", a + b));
                } else if (c.yontem() == "Reddet") {
                    c.hata_ver("org.norvika.Hata.Reddedildi", "istemem");
                } else if (c.yontem() == "Bekle") {
                    std::lock_guard k(kilit);
                    // Moving the call out of the handler keeps it alive and therefore unanswered,
                    // and the caller runs into its own time limit. A call that is merely
                    // destroyed, as with `Birak`, is answered with a "Failed" error instead.
                    bekleyenler.push_back(std::move(c));
                }  // Birak: dropped unanswered
            },
            [](std::string_view, std::string_view ad) -> GVariant* {
                return ad == "Ad" ? g_variant_new_string("çalışkan") : nullptr;
            });
        // A constructor cannot return the error, so a failed setup is thrown and ends the test
        // with the message.
        if (!n) throw std::runtime_error(n.error().mesaj);
        nesne = std::move(*n);
        auto a = yol->ad_al("org.norvika.Deneme");
        if (!a) throw std::runtime_error(a.error().mesaj);
        ad = std::move(*a);
    }
};

// A null `p` makes a call without arguments. With `tur` set, a reply of another type is an error;
// without it the reply type is not checked, which the plain round trip in the signal test relies
// on.
YolCagrisi cagri(std::string yontem, GVariant* p = nullptr, std::optional<std::string> tur = std::nullopt) {
    return {.hedef = "org.norvika.Deneme",
            .nesne = "/org/norvika/deneme",
            .arayuz = "org.norvika.Deneme",
            .yontem = std::move(yontem),
            .parametreler = varyant(p),
            .yanit_turu = std::move(tur),
            .sure = 5s};
}

TEST(OturumYolu, CagrilarYanitlarVeHatalar) {
    test::OzelOturumYolu bus;
    Sunucu sunucu(bus.adres());
    OturumYolu istemci(bus.adres());

    auto y = istemci.cagir(cagri("Topla", g_variant_new("(ii)", 2, 40), "(i)"));
    ASSERT_TRUE(y) << y.error().mesaj;
    gint32 toplam = 0;
    g_variant_get(y->deger.get(), "(i)", &toplam);
    EXPECT_EQ(toplam, 42);
    // The call went to the well-known name, but the reply carries the unique name of the server's
    // connection, which is what `baglan` returns.
    EXPECT_EQ(y->gonderen, *sunucu.yol->baglan());

    struct Durum {
        const char* ad;
        YolCagrisi cagri;
        YolHatasi::Tur tur;
        std::string hata_adi;
        std::string mesaj;
    };
    // The rows separate where a failure arises. `Reddet` and `Birak` come back as error replies
    // with a D-Bus name. The wrong reply type is found on our side: 1 + 1 is answered as (i) while
    // (s) was asked for, so the error name is empty. An unowned name gets its own kind,
    // `AliciYok`. "bozuk..ad" has an empty element between its dots, which D-Bus names forbid, and
    // counts as invalid.
    Durum durumlar[] = {
        {"hata yanıtı", cagri("Reddet"), YolHatasi::Tur::HataYaniti, "org.norvika.Hata.Reddedildi", "istemem"},
        {"yanıtsız bırakılan", cagri("Birak"), YolHatasi::Tur::HataYaniti, "org.freedesktop.DBus.Error.Failed",
         "yanıtlanmadı"},
        {"yanlış yanıt türü", cagri("Topla", g_variant_new("(ii)", 1, 1), "(s)"), YolHatasi::Tur::HataYaniti, "",
         "Topla yanıtı (i) türünde, beklenen (s)"},
        {"sahipsiz ad",
         {.hedef = "org.norvika.Yok", .nesne = "/", .arayuz = "org.norvika.Yok", .yontem = "X", .sure = 5s},
         YolHatasi::Tur::AliciYok, "org.freedesktop.DBus.Error.ServiceUnknown", "servis yok"},
        {"bozuk ad", {.hedef = "bozuk..ad", .nesne = "/", .arayuz = "a.b", .yontem = "X"}, YolHatasi::Tur::Gecersiz,
         "", "geçersiz yol adı: bozuk..ad"},
    };
    // Not const, because the call is moved out of each row; the fields compared afterwards are
    // left untouched.
    for (auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        auto r = istemci.cagir(std::move(d.cagri));
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().tur, d.tur);
        EXPECT_EQ(r.error().ad, d.hata_adi);
        if (!d.mesaj.empty()) {
            EXPECT_EQ(r.error().mesaj, d.mesaj);
        }
    }

    // A reply that never comes is a time-out at the call's limit.
    auto c = cagri("Bekle");
    // Shortened from the 5 s of `cagri`. The server holds this call open, so only the client's
    // limit can end it.
    c.sure = 300ms;
    auto r = istemci.cagir(std::move(c));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().tur, YolHatasi::Tur::ZamanAsimi);
    EXPECT_EQ(r.error().mesaj, "zaman aşımı");

    // Properties are read through the standard Properties interface, which GDBus serves for a
    // published object by asking the getter given to `nesne_yayinla`.
    auto ozellik = istemci.cagir({.hedef = "org.norvika.Deneme",
                                  .nesne = "/org/norvika/deneme",
                                  .arayuz = "org.freedesktop.DBus.Properties",
                                  .yontem = "Get",
                                  .parametreler = varyant(g_variant_new("(ss)", "org.norvika.Deneme", "Ad")),
                                  .yanit_turu = "(v)"});
    ASSERT_TRUE(ozellik) << ozellik.error().mesaj;
    GVariant* v = nullptr;
    // `Get` wraps the value in a variant, so it is unpacked twice. The "v" format hands out a
    // reference of its own, which goes to `deger`.
    g_variant_get(ozellik->deger.get(), "(v)", &v);
    Varyant deger(v);
    EXPECT_STREQ(g_variant_get_string(deger.get(), nullptr), "çalışkan");
}

TEST(OturumYolu, AdIkinciKezAlinamazNesneIkinciKezYayinlanamaz) {
    test::OzelOturumYolu bus;
    Sunucu sunucu(bus.adres());
    // A separate connection is needed: names belong to connections, and one that asks again for
    // its own name is already the owner.
    OturumYolu baska(bus.adres());
    auto a = baska.ad_al("org.norvika.Deneme");
    ASSERT_FALSE(a);
    EXPECT_EQ(a.error().mesaj, "org.norvika.Deneme adı başka bir bağlantıda");

    // Same path and interface on the same connection, so this is refused as invalid. The call
    // after it uses a free path, which leaves the malformed XML as the reason for its failure.
    auto n = sunucu.yol->nesne_yayinla("/org/norvika/deneme", ARAYUZ, [](GelenCagri) {});
    ASSERT_FALSE(n);
    EXPECT_EQ(n.error().tur, YolHatasi::Tur::Gecersiz);
    EXPECT_FALSE(sunucu.yol->nesne_yayinla("/x", "<node><bozuk", [](GelenCagri) {}));
}

TEST(OturumYolu, SinyalAboneligiVeBirakilmasi) {
    test::OzelOturumYolu bus;
    Sunucu sunucu(bus.adres());
    OturumYolu istemci(bus.adres());
    auto [gonder, al] = kanal<std::string>();
    auto abone = istemci.abone_ol({.gonderen = "org.norvika.Deneme", .arayuz = "org.norvika.Deneme", .ad = "Oldu"},
                                  [gonder](const YolSinyali& s) {
                                      const gchar* m = nullptr;
                                      // "&s" borrows a pointer into the signal's parameters, so
                                      // the text is copied by `fmt::format` before the callback
                                      // returns.
                                      g_variant_get(s.parametreler, "(&s)", &m);
                                      gonder.gonder(fmt::format("{} {} {}", s.nesne, s.ad, m));
                                  });
    auto [gonder_iki, al_iki] = kanal<std::string>();
    // Names neither sender nor signal; within the interface it filters on the first argument
    // alone.
    auto yalniz_iki = istemci.abone_ol({.arayuz = "org.norvika.Deneme", .ilk_arguman = "iki"},
                                       [g = gonder_iki](const YolSinyali& s) { g.gonder(std::string(s.ad)); });
    // The client has to be on the bus before the first signal goes out, because a broadcast is not
    // kept for those who join later.
    ASSERT_TRUE(istemci.baglan());

    ASSERT_TRUE(sunucu.yol->sinyal_gonder(std::nullopt, "/org/norvika/deneme", "org.norvika.Deneme", "Oldu",
                                          g_variant_new("(s)", "bir")));
    auto m = al.bekle(5s);
    ASSERT_EQ(m.durum, AlimDurumu::Geldi);
    EXPECT_EQ(*m.deger, "/org/norvika/deneme Oldu bir");

    // Only the subscribed signal name arrives; after `birak` nothing does.
    ASSERT_TRUE(sunucu.yol->sinyal_gonder(std::nullopt, "/o", "org.norvika.Deneme", "Baska", nullptr));
    // Released between the two sends: `Oldu` with "iki" must miss this subscription, yet still
    // reach the one on the first argument.
    abone.birak();
    ASSERT_TRUE(sunucu.yol->sinyal_gonder(std::nullopt, "/o", "org.norvika.Deneme", "Oldu",
                                          g_variant_new("(s)", "iki")));
    // A round trip through the bus after the signal: had it been delivered, it would be queued by now.
    ASSERT_TRUE(istemci.cagir(cagri("Topla", g_variant_new("(ii)", 0, 0))));
    // Empty and not closed, because the test itself still holds a sending end.
    EXPECT_EQ(al.bekle(100ms).durum, AlimDurumu::Bos);
    // The subscription on the first argument saw only "iki".
    auto iki = al_iki.bekle(5s);
    ASSERT_EQ(iki.durum, AlimDurumu::Geldi);
    EXPECT_EQ(*iki.deger, "Oldu");
    // "bir" and the signal without arguments were broadcast too, so a second entry would mean that
    // the filter let one through.
    EXPECT_EQ(al_iki.dene().durum, AlimDurumu::Bos);
}

TEST(OturumYolu, YolYoksaBaglanamaz) {
    {
        OrtamSahtesi ortam([](std::string_view) { return std::nullopt; });
        EXPECT_EQ(oturum_yolu_adresi(), std::nullopt);
        // Construction succeeds without an address; the error first appears when a connection is
        // asked for.
        OturumYolu yol;
        auto r = yol.baglan();
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().tur, YolHatasi::Tur::Baglanamadi);
        EXPECT_EQ(r.error().mesaj, "oturum yolu yok (DBUS_SESSION_BUS_ADDRESS tanımlı değil)");
    }
    test::GeciciDizin d;
    // Here an address is given but nothing exists at its path. `cagir` connects on demand, so the
    // failure surfaces from the call, and its message has no hint about the environment variable.
    OturumYolu yol("unix:path=" + (d.yol() / "olmayan").string());
    auto r = yol.cagir(cagri("Topla", g_variant_new("(ii)", 1, 2)));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().tur, YolHatasi::Tur::Baglanamadi);
    EXPECT_EQ(r.error().mesaj, "oturum yolu yok");
    EXPECT_FALSE(yol.bagli_mi());
}

TEST(OturumYolu, NedenlerTurkce) {
    struct Ad { const char* ad; const char* metin; const char* beklenen; };
    const Ad adlar[] = {
        {"org.freedesktop.DBus.Error.ServiceUnknown", "The name a.b was not provided by any .service files", "servis yok"},
        {"org.freedesktop.DBus.Error.NameHasNoOwner", "Could not get owner of name 'a.b'", "servis yok"},
        {"org.freedesktop.DBus.Error.NoReply", "Did not receive a reply", "zaman aşımı"},
        {"org.freedesktop.DBus.Error.Timeout", "Timeout", "zaman aşımı"},
        {"org.freedesktop.DBus.Error.TimedOut", "Timed out", "zaman aşımı"},
        {"org.freedesktop.DBus.Error.AccessDenied", "Rejected send message", "erişim izni yok"},
        {"org.freedesktop.DBus.Error.AuthFailed", "Authentication failed", "erişim izni yok"},
        {"org.freedesktop.DBus.Error.NoServer", "Unable to connect", "oturum yoluna bağlanılamadı"},
        {"org.freedesktop.DBus.Error.Disconnected", "Disconnected", "bağlantı kesildi"},
        // Names not listed keep the peer's text, or their own name without one.
        {"org.norvika.Hata.Reddedildi", "istemem", "istemem"},
        {"org.norvika.Hata.Reddedildi", "", "org.norvika.Hata.Reddedildi"},
    };
    // A listed name decides the reason and the peer's English text is ignored: "NoReply",
    // "Timeout" and "TimedOut" all read "zaman aşımı". For other names the text is used, and the
    // name itself when the text is empty.
    for (const auto& a : adlar) EXPECT_EQ(yol_nedeni(a.ad, a.metin), a.beklenen) << a.ad;

    struct Yerel { GQuark alan; int kod; const char* beklenen; };
    // Each row gets the same message, so a translated result can only come from the code.
    // `G_IO_ERROR_FAILED` says nothing specific and falls through to that message.
    const Yerel yereller[] = {
        {G_IO_ERROR, G_IO_ERROR_TIMED_OUT, "zaman aşımı"},
        {G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "oturum yolu yok"},
        {G_IO_ERROR, G_IO_ERROR_CONNECTION_REFUSED, "oturum yolu bağlantıyı reddetti"},
        {G_IO_ERROR, G_IO_ERROR_PERMISSION_DENIED, "erişim izni yok"},
        {G_IO_ERROR, G_IO_ERROR_CLOSED, "bağlantı kesildi"},
        {G_IO_ERROR, G_IO_ERROR_BROKEN_PIPE, "bağlantı kesildi"},
        {G_IO_ERROR, G_IO_ERROR_FAILED, "GDBus'ın metni"},
    };
    for (const auto& y : yereller) {
        GError* e = g_error_new_literal(y.alan, y.kod, "GDBus'ın metni");
        EXPECT_EQ(yol_nedeni(e), y.beklenen) << y.kod;
        // `yol_nedeni` only reads the error; freeing it stays with the caller.
        g_error_free(e);
    }
    // A remote error carried in a GError reads by its D-Bus name.
    GError* uzak = g_dbus_error_new_for_dbus_error("org.freedesktop.DBus.Error.ServiceUnknown",
                                                   "The name was not provided by any .service files");
    EXPECT_EQ(yol_nedeni(uzak), "servis yok");
    g_error_free(uzak);
    GError* bilinmeyen = g_dbus_error_new_for_dbus_error("org.norvika.Hata.Dolu", "dolu");
    // GDBus puts the remote error's name in front of the message it stores. The bare "dolu" shows
    // that this prefix is removed when the name is not a listed one.
    EXPECT_EQ(yol_nedeni(bilinmeyen), "dolu");
    g_error_free(bilinmeyen);
}

TEST(OturumYolu, GidenYolSureciBitirmezYeniYolaYenidenBaglanir) {
    test::OzelOturumYolu bus;
    auto sunucu = std::make_unique<Sunucu>(bus.adres());
    OturumYolu istemci(bus.adres());
    auto [gonder, al] = kanal<std::string>();
    auto abone = istemci.abone_ol({.arayuz = "org.norvika.Deneme"}, [gonder](const YolSinyali& s) {
        gonder.gonder(std::string(s.ad));
    });
    // Atomic because the hook may run on a thread other than the test's. Declared before `kanca`,
    // so the counter outlives the registration that refers to it.
    std::atomic<int> yeniden{0};
    auto kanca = istemci.yeniden_baglaninca([&] { ++yeniden; });
    // Opens the first connection with the hook already in place. The count of 1 at the end
    // therefore shows that a first connect does not run it.
    ASSERT_TRUE(istemci.cagir(cagri("Topla", g_variant_new("(ii)", 1, 2))));

    bus.durdur();
    // Both ends must have noticed the loss. Otherwise the next call could go out on a connection
    // that is just breaking and fail with another kind than `Baglanamadi`.
    ASSERT_TRUE(bekle_ki([&] { return !istemci.bagli_mi() && !sunucu->yol->bagli_mi(); }));
    auto r = istemci.cagir(cagri("Topla", g_variant_new("(ii)", 1, 2)));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().tur, YolHatasi::Tur::Baglanamadi);

    // A new bus at the same address: the server's object and name come back
    // on their own, the client reconnects on its next call.
    bus.baslat();
    // Retried because a call can arrive before the server has its object and name back; such an
    // attempt returns an error and the next one tries again, for up to 30 seconds.
    ASSERT_TRUE(bekle_ki([&] { return static_cast<bool>(istemci.cagir(cagri("Topla", g_variant_new("(ii)", 1, 2)))); },
                         30s));
    // Exactly one, however many calls the wait above needed: the hook runs per new connection, not
    // per attempt.
    EXPECT_EQ(yeniden.load(), 1);
    // Nobody subscribed again after the restart, so receiving this shows that the old subscription
    // was carried over to the new connection.
    ASSERT_TRUE(sunucu->yol->sinyal_gonder(std::nullopt, "/o", "org.norvika.Deneme", "Oldu",
                                           g_variant_new("(s)", "geri")));
    auto m = al.bekle(5s);
    ASSERT_EQ(m.durum, AlimDurumu::Geldi);
    EXPECT_EQ(*m.deger, "Oldu");
}

}  // namespace
}  // namespace norvika
