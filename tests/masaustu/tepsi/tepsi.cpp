/*
 * Checks the tray icon at two levels: first the plain functions that turn clicks and menu choices
 * into channel messages, then a live item on a private session bus. A message is an optional bool:
 * false for opening the window, true for quitting, and empty when nothing is to be sent. The bus
 * tests share one fixture, in which one connection carries the item and a second one plays the
 * host that reads its properties and clicks it. A click travels from the host's call to the item's
 * handler, then to the channel and a repaint request. Much of this happens on another thread, so
 * those tests wait for a result or make a round trip before they assert.
 */
#include "tepsi/tepsi.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "gunluk.hpp"
#include "masaustu/ortak/tepsi_sunucusu.hpp"
#include "ortak/ozel_oturum_yolu.hpp"

namespace norvika {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

TEST(Tepsi, OlaylarinKanalMesajlari) {
    struct Tiklama { TepsiTiklamasi olay; std::optional<bool> mesaj; };
    for (const auto& d : {Tiklama{TepsiTiklamasi::Etkinlestir, false}, Tiklama{TepsiTiklamasi::IkincilEtkinlestir, {}},
                          Tiklama{TepsiTiklamasi::BaglamMenusu, {}}, Tiklama{TepsiTiklamasi::Kaydirma, {}}})
        EXPECT_EQ(tepsi_tiklama_mesaji(d.olay), d.mesaj) << static_cast<int>(d.olay);
    // Ids are compared exactly: "norvika-Cikis" differs from the quit id by the case of one letter
    // and yields nothing. The empty id is the one the separator carries.
    struct Secim { std::string_view kimlik; std::optional<bool> mesaj; };
    for (const auto& d : {Secim{"norvika-ac", false}, Secim{"norvika-cikis", true}, Secim{"", {}},
                          Secim{"norvika-Cikis", {}}, Secim{"baska", {}}})
        EXPECT_EQ(tepsi_menu_mesaji(d.kimlik), d.mesaj) << d.kimlik;

    const auto menu = tepsi_menusu();
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(menu[0].kimlik, "norvika-ac");
    EXPECT_EQ(menu[0].metin, "Norvika'yı aç");
    EXPECT_TRUE(menu[1].kimlik.empty());
    EXPECT_EQ(menu[2].kimlik, "norvika-cikis");
    EXPECT_EQ(menu[2].metin, "Çıkış");
}

// The handlers are called directly here, with no bus between, so counts and messages can be
// checked at once without waiting.
TEST(Tepsi, IsleyicilerGonderirVeCizdirir) {
    auto baglam = std::make_shared<KayitBaglam>();
    auto [gonderici, alici] = kanal<bool>();
    // Events without a message must neither send nor ask for a repaint. They go first, while the
    // counter is still 0 and the channel empty.
    tepsi_tiklama(TepsiTiklamasi::BaglamMenusu, gonderici, baglam);
    tepsi_menu_olayi("baska", gonderici, baglam);
    EXPECT_EQ(baglam->hemen_sayisi(), 0);
    EXPECT_EQ(alici.dene().durum, AlimDurumu::Bos);
    tepsi_tiklama(TepsiTiklamasi::Etkinlestir, gonderici, baglam);
    tepsi_menu_olayi("norvika-cikis", gonderici, baglam);
    EXPECT_EQ(baglam->hemen_sayisi(), 2);
    // The channel keeps the order of sending: false from the activation, then true from the quit
    // choice.
    EXPECT_EQ(alici.dene().deger, false);
    EXPECT_EQ(alici.dene().deger, true);
    // With the window gone nothing visible happens, and nothing breaks.
    { auto giden = std::move(alici); }
    // The receiver was moved into a local that has already been destroyed, so this send has no one
    // to reach. The repaint is still requested, which takes the count from 2 to 3.
    tepsi_menu_olayi("norvika-ac", gonderici, baglam);
    EXPECT_EQ(baglam->hemen_sayisi(), 3);
}

TEST(Tepsi, SimgeOtuzIkiyeOtuzIkiRgba) {
    const auto s = tepsi_simgesini_coz();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->genislik, 32);
    EXPECT_EQ(s->yukseklik, 32);
    ASSERT_EQ(s->rgba.size(), 32u * 32u * 4u);
    EXPECT_EQ(s->rgba[3], 0);  // the rounded corner is transparent
    // The pixel at row 16, column 2: (16 * 32 + 2) * 4 = 2056 is its first byte and 2059 its
    // alpha. It lies near the left edge but away from the corners, so it must be opaque.
    const std::size_t orta = (16 * 32 + 2) * 4;
    EXPECT_EQ(s->rgba[orta + 3], 255);
    // Alpha moves from the last byte of each pixel to the first. Two pixels are used to show that
    // the shift restarts every four bytes.
    EXPECT_EQ(argb32(std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}), (std::vector<std::uint8_t>{4, 1, 2, 3, 8, 5, 6, 7}));
}

class TepsiYoluTest : public ::testing::Test {
protected:
    // Calls a method as the host would and waits up to 5 s. A failed call is recorded as a test
    // failure and gives null, so a caller that reads the reply must check it first.
    Varyant cagir(const std::string& hedef, std::string nesne, std::string arayuz, std::string yontem, GVariant* p,
                  std::optional<std::string> tur = std::nullopt) {
        auto r = istemci.cagir({.hedef = hedef, .nesne = std::move(nesne), .arayuz = std::move(arayuz),
                                .yontem = std::move(yontem), .parametreler = varyant(p), .yanit_turu = std::move(tur),
                                .sure = 5s});
        EXPECT_TRUE(r) << (r ? "" : r.error().mesaj);
        return r ? std::move(r->deger) : nullptr;
    }
    Varyant ozellik(const std::string& hedef, const char* ad) {
        auto y = cagir(hedef, "/StatusNotifierItem", "org.freedesktop.DBus.Properties", "Get",
                       g_variant_new("(ss)", "org.kde.StatusNotifierItem", ad), "(v)");
        if (!y) return nullptr;
        GVariant* v = nullptr;
        // The property comes boxed in a variant. Unpacking with "v" yields a new reference, which
        // is handed to the returned Varyant.
        g_variant_get(y.get(), "(v)", &v);
        return Varyant(v);
    }
    // A round trip after a call: whatever it sent is on the channel by now.
    void gidip_gel(const std::string& hedef) { (void)ozellik(hedef, "Id"); }

    // The bus is declared first because both connections take its address while they are
    // constructed; it is also destroyed after them.
    test::OzelOturumYolu bus;
    std::shared_ptr<OturumYolu> yol = std::make_shared<OturumYolu>(bus.adres());
    OturumYolu istemci{bus.adres()};
    std::shared_ptr<KayitBaglam> baglam = std::make_shared<KayitBaglam>();
    std::pair<KanalGonderici<bool>, KanalAlici<bool>> uclar = kanal<bool>();
};

TEST_F(TepsiYoluTest, IzleyiciyeKaydolurIpucuSimgeVeMenuyleTiklamalarKanala) {
    test::TepsiSunucusu izleyici(bus.adres());
    auto tepsi = tepsi_kur(baglam, uclar.first, yol);
    ASSERT_TRUE(tepsi);
    ASSERT_TRUE(test::bekle_ki([&] { return !izleyici.kayitlar().empty(); }));
    const auto kayitlar = izleyici.kayitlar();
    ASSERT_EQ(kayitlar.size(), 1u);
    const std::string ad = kayitlar[0];
    EXPECT_THAT(ad, ::testing::StartsWith("org.kde.StatusNotifierItem-"));

    auto ipucu = ozellik(ad, "ToolTip");
    ASSERT_TRUE(ipucu);
    const gchar* baslik = nullptr;
    // The "&s" formats borrow from the reply, so the title is valid only while ipucu lives. The
    // null arguments skip the parts not needed.
    g_variant_get(ipucu.get(), "(&s@a(iiay)&s&s)", nullptr, nullptr, &baslik, nullptr);
    EXPECT_STREQ(baslik, "Norvika — haberler denetleniyor");

    auto resimler = ozellik(ad, "IconPixmap");
    ASSERT_TRUE(resimler);
    ASSERT_EQ(g_variant_n_children(resimler.get()), 1u);
    gint32 g = 0, y = 0;
    GVariant* baytlar = nullptr;
    // "@ay" gives a new reference to the bytes. The pointer taken from it below is valid until the
    // unref, so the comparison copies the bytes before that.
    g_variant_get_child(resimler.get(), 0, "(ii@ay)", &g, &y, &baytlar);
    gsize n = 0;
    const auto* p = static_cast<const std::uint8_t*>(g_variant_get_fixed_array(baytlar, &n, 1));
    EXPECT_EQ(g, 32);
    EXPECT_EQ(y, 32);
    EXPECT_EQ(std::vector<std::uint8_t>(p, p + n), argb32(tepsi_simgesini_coz()->rgba));
    g_variant_unref(baytlar);
    EXPECT_FALSE(g_variant_get_boolean(ozellik(ad, "ItemIsMenu").get()));
    EXPECT_STREQ(g_variant_get_string(ozellik(ad, "Menu").get(), nullptr), "/MenuBar");

    auto& [_, alici] = uclar;
    for (const char* yontem : {"SecondaryActivate", "ContextMenu"})
        cagir(ad, "/StatusNotifierItem", "org.kde.StatusNotifierItem", yontem, g_variant_new("(ii)", 5, 5));
    // A message that must not come cannot be waited for. The round trip makes the empty channel
    // below meaningful.
    gidip_gel(ad);
    EXPECT_EQ(alici.dene().durum, AlimDurumu::Bos);
    EXPECT_EQ(baglam->hemen_sayisi(), 0);
    cagir(ad, "/StatusNotifierItem", "org.kde.StatusNotifierItem", "Activate", g_variant_new("(ii)", 5, 5));
    auto m = alici.bekle(5s);
    ASSERT_EQ(m.durum, AlimDurumu::Geldi);
    EXPECT_EQ(*m.deger, false);
    // The repaint is asked for right after the send, on the bus thread.
    EXPECT_TRUE(test::bekle_ki([&] { return baglam->hemen_sayisi() == 1; }));

    // The menu as the host reads it, then the two choices.
    auto duzen = cagir(ad, "/MenuBar", "com.canonical.dbusmenu", "GetLayout",
                       g_variant_new("(ii@as)", 0, -1, g_variant_new_strv(nullptr, 0)), "(u(ia{sv}av))");
    ASSERT_TRUE(duzen);
    // The reply is a revision and the root item, and the root is (id, properties, children): child
    // 1 of the reply, then child 2 of the root, is the list of entries.
    GVariant* kok = g_variant_get_child_value(duzen.get(), 1);
    GVariant* cocuklar = g_variant_get_child_value(kok, 2);
    std::vector<std::string> ogeler;
    for (gsize i = 0; i < g_variant_n_children(cocuklar); ++i) {
        GVariant* kutu = g_variant_get_child_value(cocuklar, i);
        // Each entry is boxed in a variant and has to be unwrapped. The child and the unwrapped
        // value are both new references, released at the end of the pass.
        GVariant* oge = g_variant_get_variant(kutu);
        gint32 kimlik = 0;
        GVariant* ozellikler = nullptr;
        g_variant_get(oge, "(i@a{sv}@av)", &kimlik, &ozellikler, nullptr);
        const gchar* s = nullptr;
        // The text is borrowed from the properties, so it is formatted before they are released.
        // The separator has no label and is listed by its type instead, as "2:[separator]".
        if (g_variant_lookup(ozellikler, "label", "&s", &s)) ogeler.push_back(fmt::format("{}:{}", kimlik, s));
        else if (g_variant_lookup(ozellikler, "type", "&s", &s)) ogeler.push_back(fmt::format("{}:[{}]", kimlik, s));
        g_variant_unref(ozellikler);
        g_variant_unref(oge);
        g_variant_unref(kutu);
    }
    g_variant_unref(cocuklar);
    g_variant_unref(kok);
    EXPECT_THAT(ogeler, ElementsAre("1:Norvika'yı aç", "2:[separator]", "3:Çıkış"));

    auto olay = [&](gint32 kimlik, const char* tur) {
        cagir(ad, "/MenuBar", "com.canonical.dbusmenu", "Event",
              g_variant_new("(isvu)", kimlik, tur, g_variant_new_int32(0), 0u));
    };
    // Neither hovering over the quit entry nor clicking the separator may send anything: both the
    // event type and the entry count.
    olay(3, "hovered");
    olay(2, "clicked");
    gidip_gel(ad);
    EXPECT_EQ(alici.dene().durum, AlimDurumu::Bos);
    olay(3, "clicked");
    m = alici.bekle(5s);
    ASSERT_EQ(m.durum, AlimDurumu::Geldi);
    EXPECT_EQ(*m.deger, true);
    olay(1, "clicked");
    m = alici.bekle(5s);
    ASSERT_EQ(m.durum, AlimDurumu::Geldi);
    EXPECT_EQ(*m.deger, false);

    // Dropped: its name leaves the bus, so the host drops the icon.
    // The name is released on the bus helper's thread; wait for the bus to see it go.
    tepsi.reset();
    EXPECT_TRUE(test::bekle_ki([&] {
        auto sahip = cagir("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                           g_variant_new("(s)", ad.c_str()), "(b)");
        // Starts as TRUE so that only a reply that really says the name has no owner ends the
        // wait.
        gboolean var = TRUE;
        if (sahip) g_variant_get(sahip.get(), "(b)", &var);
        return sahip && !var;
    }));
}

TEST_F(TepsiYoluTest, YenidenBaslayanIzleyiciyeYenidenKaydolur) {
    auto izleyici = std::make_unique<test::TepsiSunucusu>(bus.adres());
    auto tepsi = tepsi_kur(baglam, uclar.first, yol);
    ASSERT_TRUE(tepsi);
    ASSERT_TRUE(test::bekle_ki([&] { return izleyici->kayitlar().size() == 1; }));
    // The old watcher must be gone before the new one is built. A plain assignment would construct
    // the second while the first was still on the bus.
    izleyici.reset();
    izleyici = std::make_unique<test::TepsiSunucusu>(bus.adres());
    // The new watcher starts with an empty list and the item is not touched in between, so one
    // entry proves that it registered again by itself.
    EXPECT_TRUE(test::bekle_ki([&] { return izleyici->kayitlar().size() == 1; }));
}

// A watcher that never answers held the window's thread for the call's
// 5 s limit before the first frame; the icon is there at once, and the
// failed registration is logged when the watcher gives up.
TEST_F(TepsiYoluTest, YanitsizIzleyiciPencereyiBekletmez) {
    std::vector<std::string> gunluk;
    // The log line can arrive from another thread while the test polls the list, so both sides
    // take the lock. List and lock are declared before the log hook and so outlive it.
    std::mutex kilit;
    GunlukSahtesi g([&](std::string_view alan, std::string_view m) {
        std::lock_guard k(kilit);
        gunluk.push_back(fmt::format("{} · {}", alan, m));
    });
    auto izleyici = std::make_unique<test::TepsiSunucusu>(bus.adres(), true);
    const auto bas = std::chrono::steady_clock::now();
    auto tepsi = tepsi_kur(baglam, uclar.first, yol);
    EXPECT_LT(std::chrono::steady_clock::now() - bas, 1s);
    ASSERT_TRUE(tepsi);
    // The watcher records the registration even though it leaves it unanswered, which gives the
    // test the item's name to call.
    ASSERT_TRUE(test::bekle_ki([&] { return izleyici->kayitlar().size() == 1; }));
    // The item answers the host meanwhile.
    auto baslik = ozellik(izleyici->kayitlar()[0], "Title");
    ASSERT_TRUE(baslik);
    EXPECT_STREQ(g_variant_get_string(baslik.get(), nullptr), "Norvika");
    izleyici.reset();
    EXPECT_TRUE(test::bekle_ki([&] {
        std::lock_guard k(kilit);
        return gunluk.size() == 1 && gunluk[0].starts_with("tepsi · simge kaydedilemedi: ");
    }));
}

TEST_F(TepsiYoluTest, IzleyiciYoksaTepsiYok) {
    std::vector<std::string> gunluk;
    GunlukSahtesi g([&](std::string_view alan, std::string_view m) { gunluk.push_back(fmt::format("{} · {}", alan, m)); });
    EXPECT_FALSE(tepsi_kur(baglam, uclar.first, yol));
    EXPECT_THAT(gunluk, ElementsAre("tepsi · simge kurulamadı: bildirim alanı yok (org.kde.StatusNotifierWatcher bulunamadı)"));
    // Nothing of it stays on the bus.
    auto adlar = cagir("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ListNames", nullptr,
                       "(as)");
    ASSERT_TRUE(adlar);
    GVariant* liste = g_variant_get_child_value(adlar.get(), 0);
    for (gsize i = 0; i < g_variant_n_children(liste); ++i) {
        const gchar* s = nullptr;
        g_variant_get_child(liste, i, "&s", &s);
        // Item names carry a suffix after this prefix, so the check is on the start of the name.
        // It does not match the watcher's own name.
        EXPECT_THAT(s, ::testing::Not(::testing::StartsWith("org.kde.StatusNotifierItem"))) << s;
    }
    g_variant_unref(liste);
}

}  // namespace
}  // namespace norvika
