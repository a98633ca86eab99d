/*
 * Plays the notification service for a test: one handler, called for each incoming method call,
 * copies Notify arguments into gelenler_ and then answers as davranis_ says. The test thread sets
 * that behaviour, waits for records in bildirimler() and sends signals back to the recorded
 * caller. kilit_ guards everything both sides touch, and degisti_ wakes the waiting test after
 * each new record.
 */
#include "ortak/bildirim_sunucusu.hpp"

#include <stdexcept>

namespace norvika::test {

namespace {

constexpr const char* ARAYUZ = R"(<node>
  <interface name="org.freedesktop.Notifications">
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/><arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
    <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
    <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
  </interface>
</node>)";

}  // namespace

BildirimSunucusu::BildirimSunucusu(const std::string& adres, std::vector<std::string> yetenekler)
    : yol_(std::make_shared<OturumYolu>(adres)), yetenekler_(std::move(yetenekler)) {
    // The handler keeps a bare `this`, so the registration in nesne_ must be let go before the
    // members it uses are destroyed.
    auto n = yol_->nesne_yayinla("/org/freedesktop/Notifications", ARAYUZ, [this](GelenCagri c) {
        std::unique_lock k(kilit_);
        if (c.yontem() == "GetCapabilities") {
            GVariantBuilder b;
            g_variant_builder_init(&b, G_VARIANT_TYPE("as"));
            for (const auto& y : yetenekler_) g_variant_builder_add(&b, "s", y.c_str());
            c.yanitla(g_variant_new("(as)", &b));
        } else if (c.yontem() == "GetServerInformation") {
            c.yanitla(g_variant_new("(ssss)", "sahte", "norvika", "1", "1.2"));
        } else if (c.yontem() == "CloseNotification") {
            c.yanitla();
        } else if (c.yontem() == "Notify") {
            GelenBildirim g;
            const gchar *uygulama, *simge, *baslik, *govde;
            GVariantIter *eylemler, *ipuclari;
            // The "&s" strings point into the call's own parameters and are copied below before
            // the call is answered or moved away. The two iterators are new objects that this code
            // must free.
            g_variant_get(c.parametreler(), "(&su&s&s&sasa{sv}i)", &uygulama, &g.yerine, &simge, &baslik, &govde,
                          &eylemler, &ipuclari, &g.sure);
            g.uygulama = uygulama, g.simge = simge, g.baslik = baslik, g.govde = govde;
            g.gonderen = std::string(c.gonderen());
            const gchar* e;
            while (g_variant_iter_next(eylemler, "&s", &e)) g.eylemler.emplace_back(e);
            const gchar* anahtar;
            GVariant* deger;
            // g_variant_iter_next hands over a new reference in deger on each turn, so it is
            // released here, as is the printed text; anahtar is only borrowed.
            while (g_variant_iter_next(ipuclari, "{&sv}", &anahtar, &deger)) {
                gchar* metin = g_variant_print(deger, FALSE);
                g.ipuclari[anahtar] = metin;
                g_free(metin);
                g_variant_unref(deger);
            }
            g_variant_iter_free(eylemler);
            g_variant_iter_free(ipuclari);
            // Recorded before the answer is chosen, so a test also sees the calls that get an
            // error or no reply.
            gelenler_.push_back(std::move(g));
            degisti_.notify_all();
            switch (davranis_) {
            // Only this branch advances sonraki_: the first call answered this way gets 1, the
            // next 2.
            case Davranis::Yanitla: c.yanitla(g_variant_new("(u)", sonraki_++)); break;
            case Davranis::HataVer: c.hata_ver(hata_adi_, hata_mesaji_); break;
            // The call is moved into susulanlar_ and left unanswered; it stays there until the
            // server is destroyed.
            case Davranis::Susar: susulanlar_.push_back(std::move(c)); break;
            }
        }
    });
    if (!n) throw std::runtime_error("bildirim sunucusu yayınlanamadı: " + n.error().mesaj);
    nesne_ = std::move(*n);
    // The name is taken last, so a client that sees it owned already finds the object published.
    auto a = yol_->ad_al("org.freedesktop.Notifications");
    if (!a) throw std::runtime_error("bildirim sunucusu adı alınamadı: " + a.error().mesaj);
    ad_ = std::move(*a);
}

BildirimSunucusu::~BildirimSunucusu() {
    // Both registrations go before kilit_ is taken, because a running handler needs that lock to
    // finish.
    ad_.birak();
    nesne_.birak();
    std::lock_guard k(kilit_);
    susulanlar_.clear();
}

void BildirimSunucusu::davranis(Davranis d, std::string hata_adi, std::string hata_mesaji) {
    std::lock_guard k(kilit_);
    davranis_ = d;
    hata_adi_ = std::move(hata_adi);
    hata_mesaji_ = std::move(hata_mesaji);
}

std::vector<GelenBildirim> BildirimSunucusu::bildirimler(std::size_t adet, std::chrono::milliseconds sinir) {
    std::unique_lock k(kilit_);
    // A time-out is not an error: the caller gets whatever has arrived and must check the size.
    // With adet 0 the condition already holds, so it returns at once.
    degisti_.wait_for(k, sinir, [&] { return gelenler_.size() >= adet; });
    return gelenler_;
}

void BildirimSunucusu::eylem_tetikle(std::uint32_t no, const std::string& eylem) {
    std::string hedef;
    {
        std::lock_guard k(kilit_);
        // Ids count from 1 and records from 0, so no 1 reads entry 0. For no 0 the unsigned
        // subtraction wraps to 4294967295 and at() throws. The lock ends with this block, before
        // the signal is sent.
        hedef = gelenler_.at(no - 1).gonderen;
    }
    auto s = yol_->sinyal_gonder(hedef, "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
                                 "ActionInvoked", g_variant_new("(us)", no, eylem.c_str()));
    if (!s) throw std::runtime_error(s.error().mesaj);
}

void BildirimSunucusu::kapandi(std::uint32_t no, std::uint32_t neden) {
    std::string hedef;
    {
        std::lock_guard k(kilit_);
        hedef = gelenler_.at(no - 1).gonderen;
    }
    // Sent to the recorded unique name rather than broadcast, so other connections on the bus do
    // not get it.
    auto s = yol_->sinyal_gonder(hedef, "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
                                 "NotificationClosed", g_variant_new("(uu)", no, neden));
    if (!s) throw std::runtime_error(s.error().mesaj);
}

}  // namespace norvika::test
