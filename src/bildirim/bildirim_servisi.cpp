/*
 * Talks to the desktop's notification server over the session bus and carries a click on a notice
 * back to the program. `goster` asks the server what it can do, shapes the body and the default
 * action from the answer, sends the notice and keeps its address under the id the server returned.
 * `sinyal`, on the bus thread, looks a click up by that id and hands the address to the receiver;
 * a close signal removes the entry. Both threads share `eylemler_` and `alici_` under `kilit_`,
 * which is not held during a bus call or while the receiver runs.
 */
#include "bildirim/bildirim_servisi.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include "depo.hpp"
#include "metin/utf8.hpp"

namespace norvika {

namespace {

using Saat = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr const char* SERVIS = "org.freedesktop.Notifications";
constexpr const char* NESNE = "/org/freedesktop/Notifications";
constexpr const char* VARSAYILAN_EYLEM = "default";
// Servers that never report a notice closed must not make the map grow for ever.
constexpr std::size_t EN_COK_EYLEM = 256;

// The two kinds that leave the switch by `break` share the final line, which passes on the
// helper's own message; the others get a wording of their own.
Hata bildirim_hatasi(const YolHatasi& h) {
    switch (h.tur) {
    case YolHatasi::Tur::Baglanamadi: return Hata::Bildirim{fmt::format("bildirim servisine ulaşılamadı: {}", h.mesaj)};
    case YolHatasi::Tur::AliciYok: return Hata::Bildirim{"bildirim servisi yok"};
    case YolHatasi::Tur::ZamanAsimi: return Hata::Bildirim{"bildirim komutu zaman aşımına uğradı"};
    case YolHatasi::Tur::HataYaniti:
    case YolHatasi::Tur::Gecersiz: break;
    }
    return Hata::Bildirim{fmt::format("bildirim: {}", h.mesaj)};
}

// Never below 1 ms, so a deadline that has already passed still gives the next call a valid, very
// short limit: 300 ms past the end yields 1 ms, not -300 ms.
std::chrono::milliseconds kalan(Saat::time_point son) {
    return std::max(std::chrono::duration_cast<std::chrono::milliseconds>(son - Saat::now()), 1ms);
}

// The icon the registration writes into the settings folder, as a file URI; empty without one.
std::string simge_adresi() {
    auto yol = ayar_dosyasi_yolu("bildirim-simgesi.png");
    std::error_code e;
    if (!yol || !std::filesystem::is_regular_file(*yol, e)) return {};
    auto tam = std::filesystem::absolute(*yol, e);
    if (e) return {};
    // GLib allocates the URI and the caller frees it, so it is copied into `s` before `g_free`.
    // Each failure on the way gives an empty string, and the notice is then sent without an icon.
    gchar* uri = g_filename_to_uri(tam.c_str(), nullptr, nullptr);
    if (!uri) return {};
    std::string s = uri;
    g_free(uri);
    return utf8::gecerli(s) ? s : std::string();
}

}  // namespace

// Works through the text once and appends to a new string, so the ampersands it writes are not
// escaped again: "a<b&c" becomes "a&lt;b&amp;c".
std::string govde_kacir(std::string_view metin) {
    std::string s;
    s.reserve(metin.size());
    for (char c : metin) {
        switch (c) {
        case '&': s += "&amp;"; break;
        case '<': s += "&lt;"; break;
        case '>': s += "&gt;"; break;
        default: s += c;
        }
    }
    return s;
}

std::shared_ptr<BildirimServisi> BildirimServisi::ortak() {
    static const auto servis = std::make_shared<BildirimServisi>(OturumYolu::ortak());
    return servis;
}

BildirimServisi::BildirimServisi(std::shared_ptr<OturumYolu> yol) : yol_(std::move(yol)) {
    // Subscribed before the first notice, so no click can come before the subscription.
    abonelik_ = yol_->abone_ol({.gonderen = SERVIS, .nesne = NESNE, .arayuz = SERVIS},
                               [this](const YolSinyali& s) { sinyal(s); });
    // Ids of notices shown on a connection that is gone mean nothing on the new one.
    yeniden_ = yol_->yeniden_baglaninca([this] {
        std::lock_guard k(kilit_);
        eylemler_.clear();
    });
}

BildirimServisi::~BildirimServisi() = default;

void BildirimServisi::eylem_alicisi_ayarla(std::function<void(std::string)> alici) {
    std::lock_guard k(kilit_);
    alici_ = std::move(alici);
}

std::size_t BildirimServisi::acik_eylem_sayisi() const {
    std::lock_guard k(kilit_);
    return eylemler_.size();
}

void BildirimServisi::sinyal(const YolSinyali& s) {
    if (s.ad == "ActionInvoked" && g_variant_is_of_type(s.parametreler, G_VARIANT_TYPE("(us)"))) {
        guint32 no = 0;
        const gchar* eylem = nullptr;
        g_variant_get(s.parametreler, "(u&s)", &no, &eylem);
        // Only the default action carries an address; other action keys are ignored.
        if (std::string_view(eylem) != VARSAYILAN_EYLEM) return;
        std::string adres;
        std::function<void(std::string)> alici;
        {
            std::lock_guard k(kilit_);
            auto i = eylemler_.find(no);
            // Anyone on the bus can send us a signal; only the server that showed the notice counts.
            if (i == eylemler_.end() || i->second.sunucu != s.gonderen) return;
            adres = i->second.adres;
            alici = alici_;
        }
        // Called from a copy taken under the lock, after the lock is released, so the receiver may
        // call back into this object without a deadlock. The entry stays until the server reports
        // the notice closed.
        if (alici) alici(std::move(adres));
    } else if (s.ad == "NotificationClosed" && g_variant_is_of_type(s.parametreler, G_VARIANT_TYPE("(uu)"))) {
        guint32 no = 0, neden = 0;
        g_variant_get(s.parametreler, "(uu)", &no, &neden);
        std::lock_guard k(kilit_);
        if (auto i = eylemler_.find(no); i != eylemler_.end() && i->second.sunucu == s.gonderen) eylemler_.erase(i);
    }
}

Sonuc<std::uint32_t> BildirimServisi::goster(std::string_view baslik, std::string_view govde,
                                             std::optional<std::string_view> adres, std::chrono::milliseconds sinir) {
    // One end point for both calls: if the capabilities take 2 s of a 5 s limit, the notice itself
    // has about 3 s left.
    const auto son = Saat::now() + sinir;
    auto yetenekler = yol_->cagir({.hedef = SERVIS,
                                   .nesne = NESNE,
                                   .arayuz = SERVIS,
                                   .yontem = "GetCapabilities",
                                   .yanit_turu = "(as)",
                                   .sure = kalan(son)});
    if (!yetenekler) return hata(bildirim_hatasi(yetenekler.error()));
    std::set<std::string, std::less<>> var;
    {
        GVariantIter* it = nullptr;
        const gchar* y = nullptr;
        g_variant_get(yetenekler->deger.get(), "(as)", &it);
        while (g_variant_iter_next(it, "&s", &y)) var.emplace(y);
        g_variant_iter_free(it);
    }
    const bool isaretli = var.contains("body-markup");
    const bool eylemli = adres && var.contains("actions");

    // GVariant strings must be UTF-8; a stray byte becomes U+FFFD instead of failing the notice.
    const std::string b = utf8::onar(baslik);
    const std::string g = isaretli ? govde_kacir(utf8::onar(govde)) : utf8::onar(govde);
    const std::string simge = simge_adresi();

    GVariantBuilder eylemler;
    g_variant_builder_init(&eylemler, G_VARIANT_TYPE("as"));
    if (eylemli) {
        // Actions travel as a flat list of key and label pairs, so the two strings together make
        // one action. The key must be the one `sinyal` compares with.
        g_variant_builder_add(&eylemler, "s", VARSAYILAN_EYLEM);
        g_variant_builder_add(&eylemler, "s", "Aç");
    }
    GVariantBuilder ipuclari;
    g_variant_builder_init(&ipuclari, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&ipuclari, "{sv}", "desktop-entry", g_variant_new_string("norvika"));

    auto y = yol_->cagir({.hedef = SERVIS,
                          .nesne = NESNE,
                          .arayuz = SERVIS,
                          .yontem = "Notify",
                          .parametreler = varyant(g_variant_new("(susssasa{sv}i)", "Norvika", 0u, simge.c_str(),
                                                                b.c_str(), g.c_str(), &eylemler, &ipuclari, -1)),
                          .yanit_turu = "(u)",
                          .sure = kalan(son)});
    if (!y) return hata(bildirim_hatasi(y.error()));
    guint32 no = 0;
    g_variant_get(y->deger.get(), "(u)", &no);
    if (eylemli) {
        std::lock_guard k(kilit_);
        // The reply's sender is stored with the address because `sinyal` accepts clicks and
        // closings from that sender alone. Beyond 256 entries the map drops its smallest id first,
        // as it is ordered by id.
        eylemler_[no] = Eylem{std::string(*adres), y->gonderen};
        while (eylemler_.size() > EN_COK_EYLEM) eylemler_.erase(eylemler_.begin());
    }
    return no;
}

}  // namespace norvika
