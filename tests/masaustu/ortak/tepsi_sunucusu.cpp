/*
 * Plays the tray host on a bus the test names and works an item's menu from the host's side.
 * Registrations arrive as bus calls and are stored under kilit_; canli_oge() walks copies of that
 * list and asks the bus which names are still owned. The name it returns is what menu() and
 * menu_tikla() take, and both ask the item for its menu's object path. Failed calls surface as
 * empty results or false, while a failed setup throws from the constructor.
 */
#include "masaustu/ortak/tepsi_sunucusu.hpp"

#include <stdexcept>

#include "ortak/ozel_oturum_yolu.hpp"

namespace norvika::test {

namespace {

using namespace std::chrono_literals;

constexpr const char* IZLEYICI_XML = R"xml(<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
  </interface>
</node>)xml";

}  // namespace

TepsiSunucusu::TepsiSunucusu(const std::string& adres, bool yanitsiz)
    : yol_(std::make_shared<OturumYolu>(adres)), yanitsiz_(yanitsiz) {
    // The object goes up before the name is taken, so an item that sees the name appear finds
    // something to register with.
    auto n = yol_->nesne_yayinla(
        "/StatusNotifierWatcher", IZLEYICI_XML,
        [this](GelenCagri c) {
            const gchar* s = nullptr;
            // Both methods take one string, so it can be read before the method is known. The &s
            // form only borrows from the call's parameters; ad must be copied out before c is
            // moved away.
            g_variant_get(c.parametreler(), "(&s)", &s);
            // With sender :1.42, the argument /StatusNotifierItem is stored as :1.42, while a
            // plain bus name is stored as it stands. Host registrations skip this branch and are
            // just answered.
            if (c.yontem() == "RegisterStatusNotifierItem") {
                // A service given as a path means the caller's own name.
                std::string ad = s && s[0] == '/' ? std::string(c.gonderen()) : std::string(s ? s : "");
                std::lock_guard k(kilit_);
                kayitlar_.push_back(std::move(ad));
                if (yanitsiz_) {
                    bekletilen_.push_back(std::move(c));
                    return;
                }
            }
            c.yanitla();
        },
        [this](std::string_view, std::string_view ad) -> GVariant* {
            if (ad == "IsStatusNotifierHostRegistered") return g_variant_new_boolean(TRUE);
            if (ad == "ProtocolVersion") return g_variant_new_int32(0);
            if (ad == "RegisteredStatusNotifierItems") {
                std::lock_guard k(kilit_);
                GVariantBuilder b;
                g_variant_builder_init(&b, G_VARIANT_TYPE("as"));
                for (const std::string& s : kayitlar_) g_variant_builder_add(&b, "s", s.c_str());
                return g_variant_builder_end(&b);
            }
            return nullptr;
        });
    if (!n) throw std::runtime_error(n.error().mesaj);
    nesne_ = std::move(*n);
    auto a = yol_->ad_al("org.kde.StatusNotifierWatcher");
    if (!a) throw std::runtime_error(a.error().mesaj);
    ad_ = std::move(*a);
}

TepsiSunucusu::~TepsiSunucusu() {
    // No call comes in any more; then the held ones fail, while the
    // connection is still there to say so.
    ad_.birak();
    nesne_.birak();
    // Swapped out so the calls are destroyed after the lock is released, at the end of this body
    // and so before yol_ goes.
    std::vector<GelenCagri> bekletilen;
    {
        std::lock_guard k(kilit_);
        bekletilen.swap(bekletilen_);
    }
}

std::vector<std::string> TepsiSunucusu::kayitlar() const {
    std::lock_guard k(kilit_);
    return kayitlar_;
}

bool TepsiSunucusu::sahibi_var(const std::string& ad) {
    auto r = yol_->cagir({.hedef = "org.freedesktop.DBus", .nesne = "/org/freedesktop/DBus",
                          .arayuz = "org.freedesktop.DBus", .yontem = "NameHasOwner",
                          .parametreler = varyant(g_variant_new("(s)", ad.c_str())), .yanit_turu = "(b)", .sure = 5s});
    if (!r) return false;
    gboolean var = FALSE;
    g_variant_get(r->deger.get(), "(b)", &var);
    return var;
}

std::string TepsiSunucusu::canli_oge(std::chrono::milliseconds sinir) {
    std::string bulunan;
    bekle_ki(
        [&] {
            // A copy, so kilit_ is not held during the bus calls below. With :1.5 and :1.9
            // registered and :1.9 gone, the walk from the back returns :1.5.
            const auto k = kayitlar();
            for (auto i = k.rbegin(); i != k.rend(); ++i) {
                if (sahibi_var(*i)) {
                    bulunan = *i;
                    return true;
                }
            }
            return false;
        },
        sinir);
    return bulunan;
}

std::string TepsiSunucusu::menu_yolu(const std::string& oge) {
    auto m = yol_->cagir({.hedef = oge, .nesne = "/StatusNotifierItem", .arayuz = "org.freedesktop.DBus.Properties",
                          .yontem = "Get",
                          .parametreler = varyant(g_variant_new("(ss)", "org.kde.StatusNotifierItem", "Menu")),
                          .yanit_turu = "(v)", .sure = 5s});
    if (!m) return {};
    GVariant* v = nullptr;
    g_variant_get(m->deger.get(), "(v)", &v);
    std::string yol = g_variant_get_string(v, nullptr);
    g_variant_unref(v);
    return yol;
}

std::vector<std::pair<int, std::string>> TepsiSunucusu::menu(const std::string& oge) {
    std::vector<std::pair<int, std::string>> sonuc;
    const std::string yol = menu_yolu(oge);
    if (yol.empty()) return sonuc;
    // Parent 0 is the root, depth -1 asks for all levels and the empty name list for all
    // properties. Only the root's direct children are read below, so entries inside submenus do
    // not appear.
    auto d = yol_->cagir({.hedef = oge, .nesne = yol, .arayuz = "com.canonical.dbusmenu", .yontem = "GetLayout",
                          .parametreler = varyant(g_variant_new("(ii@as)", 0, -1, g_variant_new_strv(nullptr, 0))),
                          .yanit_turu = "(u(ia{sv}av))", .sure = 5s});
    if (!d) return sonuc;
    GVariant* kok = g_variant_get_child_value(d->deger.get(), 1);
    GVariant* cocuklar = g_variant_get_child_value(kok, 2);
    for (gsize i = 0; i < g_variant_n_children(cocuklar); ++i) {
        GVariant* kutu = g_variant_get_child_value(cocuklar, i);
        GVariant* o = g_variant_get_variant(kutu);
        gint32 kimlik = 0;
        GVariant* ozellikler = nullptr;
        g_variant_get(o, "(i@a{sv}@av)", &kimlik, &ozellikler, nullptr);
        const gchar* s = nullptr;
        // Entries without a label drop out here. s borrows from ozellikler, so the pair has to
        // copy it before the unref.
        if (g_variant_lookup(ozellikler, "label", "&s", &s)) sonuc.emplace_back(kimlik, s);
        g_variant_unref(ozellikler);
        g_variant_unref(o);
        g_variant_unref(kutu);
    }
    g_variant_unref(cocuklar);
    g_variant_unref(kok);
    return sonuc;
}

bool TepsiSunucusu::menu_tikla(const std::string& oge, const std::string& etiket) {
    for (const auto& [kimlik, e] : menu(oge)) {
        if (e != etiket) continue;
        // The menu was read just now, so the id belongs to its present layout. The first entry
        // with the label decides, and true only says that the call succeeded.
        auto r = yol_->cagir({.hedef = oge, .nesne = menu_yolu(oge), .arayuz = "com.canonical.dbusmenu", .yontem = "Event",
                              .parametreler = varyant(g_variant_new("(isvu)", kimlik, "clicked",
                                                                    g_variant_new_int32(0), 0u)),
                              .sure = 5s});
        return r.has_value();
    }
    return false;
}

}  // namespace norvika::test
