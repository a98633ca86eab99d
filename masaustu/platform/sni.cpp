#include "platform/sni.hpp"

#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "gunluk.hpp"

namespace norvika {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view SNI_ARAYUZU = "org.kde.StatusNotifierItem";
constexpr std::string_view MENU_ARAYUZU = "com.canonical.dbusmenu";
// Limit for the registration call. sni_simgesi_kur makes that call on its caller's thread, so this
// is also how long a silent watcher can hold up the setup.
constexpr auto KAYIT_SURESI = 5s;

// Each property listed here needs a branch in sni_ozelligi that returns exactly the type declared;
// a name without a branch yields nullptr there. The methods are told apart by name in sni_yontemi.
constexpr const char* SNI_XML = R"xml(<node>
  <interface name="org.kde.StatusNotifierItem">
    <property name="Category" type="s" access="read"/>
    <property name="Id" type="s" access="read"/>
    <property name="Title" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="WindowId" type="i" access="read"/>
    <property name="IconName" type="s" access="read"/>
    <property name="IconThemePath" type="s" access="read"/>
    <property name="IconPixmap" type="a(iiay)" access="read"/>
    <property name="OverlayIconName" type="s" access="read"/>
    <property name="OverlayIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionIconName" type="s" access="read"/>
    <property name="AttentionIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionMovieName" type="s" access="read"/>
    <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
    <property name="ItemIsMenu" type="b" access="read"/>
    <property name="Menu" type="o" access="read"/>
    <method name="ContextMenu"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="Activate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="SecondaryActivate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="Scroll"><arg name="delta" type="i" direction="in"/><arg name="orientation" type="s" direction="in"/></method>
    <signal name="NewTitle"/>
    <signal name="NewIcon"/>
    <signal name="NewAttentionIcon"/>
    <signal name="NewOverlayIcon"/>
    <signal name="NewToolTip"/>
    <signal name="NewStatus"><arg name="status" type="s"/></signal>
  </interface>
</node>)xml";

// The argument signatures are the ones menu_yontemi unpacks and builds with GVariant format
// strings, so the two must change together: a format that does not fit the value is a programming
// error in GLib.
constexpr const char* MENU_XML = R"xml(<node>
  <interface name="com.canonical.dbusmenu">
    <property name="Version" type="u" access="read"/>
    <property name="TextDirection" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="IconThemePath" type="as" access="read"/>
    <method name="GetLayout">
      <arg name="parentId" type="i" direction="in"/>
      <arg name="recursionDepth" type="i" direction="in"/>
      <arg name="propertyNames" type="as" direction="in"/>
      <arg name="revision" type="u" direction="out"/>
      <arg name="layout" type="(ia{sv}av)" direction="out"/>
    </method>
    <method name="GetGroupProperties">
      <arg name="ids" type="ai" direction="in"/>
      <arg name="propertyNames" type="as" direction="in"/>
      <arg name="properties" type="a(ia{sv})" direction="out"/>
    </method>
    <method name="GetProperty">
      <arg name="id" type="i" direction="in"/>
      <arg name="name" type="s" direction="in"/>
      <arg name="value" type="v" direction="out"/>
    </method>
    <method name="Event">
      <arg name="id" type="i" direction="in"/>
      <arg name="eventId" type="s" direction="in"/>
      <arg name="data" type="v" direction="in"/>
      <arg name="timestamp" type="u" direction="in"/>
    </method>
    <method name="EventGroup">
      <arg name="events" type="a(isvu)" direction="in"/>
      <arg name="idErrors" type="ai" direction="out"/>
    </method>
    <method name="AboutToShow">
      <arg name="id" type="i" direction="in"/>
      <arg name="needUpdate" type="b" direction="out"/>
    </method>
    <method name="AboutToShowGroup">
      <arg name="ids" type="ai" direction="in"/>
      <arg name="updatesNeeded" type="ai" direction="out"/>
      <arg name="idErrors" type="ai" direction="out"/>
    </method>
    <signal name="ItemsPropertiesUpdated">
      <arg name="updatedProps" type="a(ia{sv})"/>
      <arg name="removedProps" type="a(ias)"/>
    </signal>
    <signal name="LayoutUpdated"><arg name="revision" type="u"/><arg name="parent" type="i"/></signal>
    <signal name="ItemActivationRequested"><arg name="id" type="i"/><arg name="timestamp" type="u"/></signal>
  </interface>
</node>)xml";

// What the handlers read; it never changes after the build.
struct Veri {
    SniTanimi tanim;
    // The pixels of tanim.rgba converted once by argb32, so that a host asking for the icon again
    // costs no new conversion.
    std::vector<std::uint8_t> argb;
    // The claimed bus name, kept because every later registration has to send the same one.
    std::string ad;

    // Menu ids: 0 is the root, item i of the table is i + 1.
    const TepsiMenuOgesi* oge(gint32 kimlik) const {
        // Id 0 must be turned away here, because the subtraction below would wrap around. With
        // three items the ids 1 to 3 give an entry, while 0, 4 and negative ids give nullptr.
        if (kimlik < 1 || static_cast<std::size_t>(kimlik) > tanim.menu.size()) return nullptr;
        return &tanim.menu[static_cast<std::size_t>(kimlik) - 1];
    }
};

// The element type is spelled out because GLib cannot derive it from an array without children.
GVariant* bos_resimler() { return g_variant_new_array(G_VARIANT_TYPE("(iiay)"), nullptr, 0); }

// The pixel bytes are copied into the variant. Each new variant has a floating reference that the
// container built around it takes over, so nothing is released here; the caller gets the outermost
// one, still floating.
GVariant* resimler(const Veri& v) {
    GVariant* baytlar = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, v.argb.data(), v.argb.size(), 1);
    GVariant* resim = g_variant_new("(ii@ay)", v.tanim.genislik, v.tanim.yukseklik, baytlar);
    return g_variant_new_array(G_VARIANT_TYPE("(iiay)"), &resim, 1);
}

GVariant* sni_ozelligi(const Veri& v, std::string_view ad) {
    if (ad == "Category") return g_variant_new_string("ApplicationStatus");
    if (ad == "Id") return g_variant_new_string("norvika");
    if (ad == "Title") return g_variant_new_string("Norvika");
    if (ad == "Status") return g_variant_new_string("Active");
    if (ad == "WindowId") return g_variant_new_int32(0);
    if (ad == "IconName" || ad == "IconThemePath" || ad == "OverlayIconName" || ad == "AttentionIconName" ||
        ad == "AttentionMovieName")
        return g_variant_new_string("");
    if (ad == "IconPixmap") return resimler(v);
    if (ad == "OverlayIconPixmap" || ad == "AttentionIconPixmap") return bos_resimler();
    // The tooltip's fields are icon name, pictures, title and description; the text goes in as the
    // title.
    if (ad == "ToolTip") return g_variant_new("(s@a(iiay)ss)", "", bos_resimler(), v.tanim.ipucu.c_str(), "");
    // The host's activation must reach us as Activate, not open the menu.
    if (ad == "ItemIsMenu") return g_variant_new_boolean(FALSE);
    // The path must be the one under which sni_simgesi_kur publishes the menu. The temporary
    // string supplies the terminating zero that a string_view does not promise, and GLib copies
    // the text before it is gone.
    if (ad == "Menu") return g_variant_new_object_path(std::string(SNI_MENU_NESNESI).c_str());
    return nullptr;
}

GVariant* menu_ozelligi(std::string_view ad) {
    if (ad == "Version") return g_variant_new_uint32(3);
    if (ad == "TextDirection") return g_variant_new_string("ltr");
    if (ad == "Status") return g_variant_new_string("normal");
    // The explicit length 0 makes the null pointer valid; with -1 GLib would look for a terminator
    // behind it.
    if (ad == "IconThemePath") return g_variant_new_strv(nullptr, 0);
    return nullptr;
}

// An underscore in a label marks the access key; ours are shown as written.
std::string etiket(std::string_view metin) {
    std::string r;
    for (const char c : metin) {
        // Doubling keeps the character visible: "a_b" is sent as "a__b", which the host shows as
        // "a_b".
        if (c == '_') r.push_back('_');
        r.push_back(c);
    }
    return r;
}

// Returns the full set for an id; the callers skip the host's list of wanted property names. An id
// that is not in the table gives an empty dictionary, so callers check var_mi first where that
// must be an error.
GVariant* oge_ozellikleri(const Veri& v, gint32 kimlik) {
    GVariantBuilder b;
    g_variant_builder_init(&b, G_VARIANT_TYPE("a{sv}"));
    if (kimlik == 0) {
        g_variant_builder_add(&b, "{sv}", "children-display", g_variant_new_string("submenu"));
    } else if (const TepsiMenuOgesi* o = v.oge(kimlik); o && o->kimlik.empty()) {
        // A separator carries nothing but its type, since its entry has no text to show and cannot
        // be chosen.
        g_variant_builder_add(&b, "{sv}", "type", g_variant_new_string("separator"));
    } else if (o) {
        g_variant_builder_add(&b, "{sv}", "label", g_variant_new_string(etiket(o->metin).c_str()));
        g_variant_builder_add(&b, "{sv}", "enabled", g_variant_new_boolean(TRUE));
        g_variant_builder_add(&b, "{sv}", "visible", g_variant_new_boolean(TRUE));
    }
    return g_variant_builder_end(&b);
}

// Builds one node of the layout. Only the root has children and they are built with cocuklar
// false, so the recursion ends after one level: for three items, node 0 holds nodes 1, 2 and 3.
GVariant* duzen(const Veri& v, gint32 kimlik, bool cocuklar) {
    GVariantBuilder c;
    g_variant_builder_init(&c, G_VARIANT_TYPE("av"));
    if (kimlik == 0 && cocuklar)
        for (gint32 i = 1; static_cast<std::size_t>(i) <= v.tanim.menu.size(); ++i)
            g_variant_builder_add(&c, "v", duzen(v, i, false));
    // The child array is part of the signature, so a leaf sends an empty one instead of leaving it
    // out.
    return g_variant_new("(i@a{sv}@av)", kimlik, oge_ozellikleri(v, kimlik), g_variant_builder_end(&c));
}

// The root counts as existing although oge returns nullptr for it.
bool var_mi(const Veri& v, gint32 kimlik) { return kimlik == 0 || v.oge(kimlik); }

// A chosen item; the hosts send "clicked" (and hovered, opened, closed).
void menu_olayi(const Veri& v, gint32 kimlik, std::string_view olay) {
    // The root and unknown ids give nullptr, so a click on them is dropped here, as is one on a
    // separator by its empty kimlik.
    const TepsiMenuOgesi* o = v.oge(kimlik);
    if (olay == "clicked" && o && !o->kimlik.empty() && v.tanim.menu_secimi) v.tanim.menu_secimi(o->kimlik);
}

void sni_yontemi(const Veri& v, GelenCagri c) {
    const std::string_view y = c.yontem();
    // Stays empty for a name not matched below; such a call is answered but reaches no callback.
    // The position and scroll arguments are not passed on.
    std::optional<TepsiTiklamasi> olay;
    if (y == "Activate") olay = TepsiTiklamasi::Etkinlestir;
    else if (y == "SecondaryActivate") olay = TepsiTiklamasi::IkincilEtkinlestir;
    else if (y == "ContextMenu") olay = TepsiTiklamasi::BaglamMenusu;
    else if (y == "Scroll") olay = TepsiTiklamasi::Kaydirma;
    // The reply goes first so that the host does not wait for the application's callback.
    c.yanitla();
    if (olay && v.tanim.tiklama) v.tanim.tiklama(*olay);
}

void menu_yontemi(const Veri& v, GelenCagri c) {
    const std::string_view y = c.yontem();
    GVariant* p = c.parametreler();
    if (y == "GetLayout") {
        gint32 ust = 0, derinlik = 0;
        // The nullptr skips the list of property names. The ids and depth are copied out as plain
        // integers.
        g_variant_get(p, "(ii@as)", &ust, &derinlik, nullptr);
        if (!var_mi(v, ust)) return c.hata_ver("org.freedesktop.DBus.Error.InvalidArgs", "böyle bir öğe yok");
        // The revision can stay 1 because the menu never changes. The tree is one level deep, so
        // depth 1 and the unlimited depth -1 give the same layout; only 0 leaves the children out.
        c.yanitla(g_variant_new("(u@(ia{sv}av))", 1u, duzen(v, ust, derinlik != 0)));
    } else if (y == "GetGroupProperties") {
        // The "ai" format allocates an iterator that belongs to us and has to be freed after the
        // loop.
        GVariantIter* kimlikler = nullptr;
        g_variant_get(p, "(ai@as)", &kimlikler, nullptr);
        GVariantBuilder b;
        g_variant_builder_init(&b, G_VARIANT_TYPE("a(ia{sv})"));
        gint32 k = 0;
        // Unknown ids are left out of the answer and do not fail the whole call.
        while (g_variant_iter_next(kimlikler, "i", &k))
            if (var_mi(v, k)) g_variant_builder_add(&b, "(i@a{sv})", k, oge_ozellikleri(v, k));
        g_variant_iter_free(kimlikler);
        c.yanitla(g_variant_new("(@a(ia{sv}))", g_variant_builder_end(&b)));
    } else if (y == "GetProperty") {
        gint32 k = 0;
        const gchar* ad = nullptr;
        g_variant_get(p, "(i&s)", &k, &ad);
        // Sinking the floating reference makes the dictionary ours, so it can be released right
        // after the lookup; the value found has a reference of its own.
        GVariant* hepsi = var_mi(v, k) ? g_variant_ref_sink(oge_ozellikleri(v, k)) : nullptr;
        GVariant* deger = hepsi ? g_variant_lookup_value(hepsi, ad, nullptr) : nullptr;
        if (hepsi) g_variant_unref(hepsi);
        // Covers both an unknown id and a property the item does not have.
        if (!deger) return c.hata_ver("org.freedesktop.DBus.Error.InvalidArgs", "böyle bir özellik yok");
        // deger is no longer floating, so the tuple adds its own reference and ours still has to
        // be dropped below.
        c.yanitla(g_variant_new("(v)", deger));
        g_variant_unref(deger);
    } else if (y == "Event") {
        gint32 k = 0;
        const gchar* olay = nullptr;
        g_variant_get(p, "(i&svu)", &k, &olay, nullptr, nullptr);
        // "&s" only borrows the text from the call's parameters, so it is copied before the call
        // is answered.
        const std::string o = olay;
        c.yanitla();
        menu_olayi(v, k, o);
    } else if (y == "EventGroup") {
        GVariantIter* olaylar = nullptr;
        g_variant_get(p, "(a(isvu))", &olaylar);
        // Events wait here until the reply has been sent; the names are copied because the
        // iterator only lends them.
        std::vector<std::pair<gint32, std::string>> gelen;
        GVariantBuilder hatalar;
        g_variant_builder_init(&hatalar, G_VARIANT_TYPE("ai"));
        gint32 k = 0;
        const gchar* olay = nullptr;
        while (g_variant_iter_next(olaylar, "(i&svu)", &k, &olay, nullptr, nullptr)) {
            // With three items, events for ids 1 and 9 put 1 in the queue and report 9 back in
            // idErrors.
            if (var_mi(v, k)) gelen.emplace_back(k, olay);
            else g_variant_builder_add(&hatalar, "i", k);
        }
        g_variant_iter_free(olaylar);
        c.yanitla(g_variant_new("(@ai)", g_variant_builder_end(&hatalar)));
        for (const auto& [kimlik, o] : gelen) menu_olayi(v, kimlik, o);
    } else if (y == "AboutToShow") {
        // The menu is fixed after the build, so a host never has to fetch it again before showing
        // it.
        c.yanitla(g_variant_new("(b)", FALSE));
    } else if (y == "AboutToShowGroup") {
        c.yanitla(g_variant_new("(@ai@ai)", g_variant_new_array(G_VARIANT_TYPE_INT32, nullptr, 0),
                                g_variant_new_array(G_VARIANT_TYPE_INT32, nullptr, 0)));
    } else {
        c.hata_ver("org.freedesktop.DBus.Error.UnknownMethod", "bilinmeyen yöntem");
    }
}

// A missing recipient means that no tray host is running, which gets its own wording; other errors
// keep the text they came with.
std::string yol_hatasi_metni(const YolHatasi& h) {
    if (h.tur == YolHatasi::Tur::AliciYok) return fmt::format("bildirim alanı yok ({} bulunamadı)", SNI_IZLEYICI);
    return h.mesaj;
}

// Blocks until the watcher answers or the limit runs out. Only success or failure counts, so no
// reply type is asked for.
YolSonuc<void> kaydol(OturumYolu& yol, const std::string& ad) {
    auto r = yol.cagir({.hedef = std::string(SNI_IZLEYICI),
                        .nesne = "/StatusNotifierWatcher",
                        .arayuz = std::string(SNI_IZLEYICI),
                        .yontem = "RegisterStatusNotifierItem",
                        .parametreler = varyant(g_variant_new("(s)", ad.c_str())),
                        .yanit_turu = std::nullopt,
                        .sure = KAYIT_SURESI});
    if (!r) return std::unexpected(r.error());
    return {};
}

// Whether a tray host's watcher is on the bus at all; the bus itself
// answers this at once, whatever the watcher does.
YolSonuc<void> izleyici_var(OturumYolu& yol) {
    auto r = yol.cagir({.hedef = "org.freedesktop.DBus",
                        .nesne = "/org/freedesktop/DBus",
                        .arayuz = "org.freedesktop.DBus",
                        .yontem = "NameHasOwner",
                        .parametreler = varyant(g_variant_new("(s)", std::string(SNI_IZLEYICI).c_str())),
                        .yanit_turu = "(b)",
                        .sure = KAYIT_SURESI});
    if (!r) return std::unexpected(r.error());
    gboolean var = FALSE;
    g_variant_get(r->deger.get(), "(b)", &var);
    if (!var) return std::unexpected(YolHatasi{YolHatasi::Tur::AliciYok, {}, {}});
    return {};
}

// Registers from a thread of its own: a watcher that never answers held the
// window's thread for the call's whole limit before the first frame, and
// the handlers run on the helper's thread, which a call from there would
// wait for. A host that (re)starts has forgotten us and gets us again. A
// watcher that is gone is no news: it registers us when it comes back.
void sonra_kaydol(std::weak_ptr<OturumYolu> yol, std::weak_ptr<const Veri> veri) {
    std::thread([yol = std::move(yol), veri = std::move(veri)] {
        auto y = yol.lock();
        auto v = veri.lock();
        if (!y || !v) return;
        if (auto k = kaydol(*y, v->ad); !k && k.error().tur != YolHatasi::Tur::AliciYok)
            gunluk_yaz("tepsi", "simge kaydedilemedi: " + yol_hatasi_metni(k.error()));
    }).detach();
}

}  // namespace

// Members are destroyed in reverse order, so yol is let go after the registrations made through
// it. This also holds when sni_simgesi_kur returns early with only some of them filled.
struct SniSimgesi::Durum {
    std::shared_ptr<OturumYolu> yol;
    std::shared_ptr<const Veri> veri;
    YolKaydi oge, menu, isim, izleyici, yeniden;
};

SniSimgesi::SniSimgesi(std::shared_ptr<Durum> durum) : durum_(std::move(durum)) {}

// The two triggers for a new registration are let go first, so that they do not announce a name
// that is about to be given up.
SniSimgesi::~SniSimgesi() {
    // The name goes before the objects: the watcher drops the item once its
    // name is released, and no host reads a half-removed item.
    durum_->yeniden.birak();
    durum_->izleyici.birak();
    durum_->isim.birak();
    durum_->menu.birak();
    durum_->oge.birak();
}

// The reference points into the shared Veri and is valid while the icon lives.
const std::string& SniSimgesi::ad() const { return durum_->veri->ad; }

std::vector<std::uint8_t> argb32(std::span<const std::uint8_t> rgba) {
    // Rounds down to whole pixels: 10 input bytes give 8.
    std::vector<std::uint8_t> r(rgba.size() / 4 * 4);
    // Written as i + 3 < size because size - 4 would wrap around for empty input.
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        // Moves alpha to the front byte by byte, so the machine's byte order plays no part: 10 20
        // 30 FF becomes FF 10 20 30.
        r[i] = rgba[i + 3];
        r[i + 1] = rgba[i];
        r[i + 2] = rgba[i + 1];
        r[i + 3] = rgba[i + 2];
    }
    return r;
}

std::expected<std::unique_ptr<SniSimgesi>, std::string> sni_simgesi_kur(std::shared_ptr<OturumYolu> yol,
                                                                         SniTanimi tanim) {
    static std::atomic<unsigned> sayac{0};
    if (tanim.genislik <= 0 || tanim.yukseklik <= 0 ||
        tanim.rgba.size() != static_cast<std::size_t>(tanim.genislik) * static_cast<std::size_t>(tanim.yukseklik) * 4)
        return std::unexpected(std::string("simge boyutu tutarsız"));
    auto veri = std::make_shared<Veri>();
    veri->argb = argb32(tanim.rgba);
    veri->tanim = std::move(tanim);
    veri->ad = fmt::format("org.kde.StatusNotifierItem-{}-{}", ::getpid(), ++sayac);

    auto durum = std::make_shared<SniSimgesi::Durum>();
    durum->yol = yol;
    durum->veri = veri;
    auto oge = yol->nesne_yayinla(
        SNI_NESNESI, SNI_XML, [veri](GelenCagri c) { sni_yontemi(*veri, std::move(c)); },
        [veri](std::string_view, std::string_view ad) { return sni_ozelligi(*veri, ad); });
    if (!oge) return std::unexpected(yol_hatasi_metni(oge.error()));
    durum->oge = std::move(*oge);
    auto menu = yol->nesne_yayinla(
        SNI_MENU_NESNESI, MENU_XML, [veri](GelenCagri c) { menu_yontemi(*veri, std::move(c)); },
        [](std::string_view, std::string_view ad) { return menu_ozelligi(ad); });
    if (!menu) return std::unexpected(yol_hatasi_metni(menu.error()));
    durum->menu = std::move(*menu);
    auto isim = yol->ad_al(veri->ad);
    if (!isim) return std::unexpected(yol_hatasi_metni(isim.error()));
    durum->isim = std::move(*isim);
    if (auto k = izleyici_var(*yol); !k) return std::unexpected(yol_hatasi_metni(k.error()));

    const std::weak_ptr<OturumYolu> zayif_yol = yol;
    const std::weak_ptr<const Veri> zayif_veri = veri;
    SinyalSecimi sahip_degisimi;
    sahip_degisimi.gonderen = "org.freedesktop.DBus";
    sahip_degisimi.nesne = "/org/freedesktop/DBus";
    sahip_degisimi.arayuz = "org.freedesktop.DBus";
    sahip_degisimi.ad = "NameOwnerChanged";
    sahip_degisimi.ilk_arguman = std::string(SNI_IZLEYICI);
    durum->izleyici = yol->abone_ol(
        std::move(sahip_degisimi),
        [zayif_yol, zayif_veri](const YolSinyali& s) {
            const gchar *ad = nullptr, *eski = nullptr, *yeni = nullptr;
            if (!g_variant_is_of_type(s.parametreler, G_VARIANT_TYPE("(sss)"))) return;
            g_variant_get(s.parametreler, "(&s&s&s)", &ad, &eski, &yeni);
            if (std::string_view(ad) == SNI_IZLEYICI && *yeni) sonra_kaydol(zayif_yol, zayif_veri);
        });
    durum->yeniden = yol->yeniden_baglaninca([zayif_yol, zayif_veri] { sonra_kaydol(zayif_yol, zayif_veri); });
    sonra_kaydol(zayif_yol, zayif_veri);
    return std::make_unique<SniSimgesi>(std::move(durum));
}

}  // namespace norvika
