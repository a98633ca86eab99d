/*
 * Runs a GLib main loop of its own on one thread and keeps a session bus connection there for
 * calls, signals, published objects and owned names. Registrations are handed to that thread and
 * waited for, while calls and outgoing signals borrow a reference to the open connection and use
 * it from the caller's thread. Registrations outlive a connection: when the bus is lost their
 * records stay, a timer looks for the bus again, and `baglandi` applies them to the new
 * connection. At the end `calistir` drains the queued work, closes the connection and ends
 * remaining waiters with an error.
 */
#include "bildirim/oturum_yolu.hpp"

#include <sys/stat.h>

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <future>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "gunluk.hpp"
#include "metin/utf8.hpp"
#include "ortam.hpp"

namespace norvika {

namespace {

using Saat = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr std::string_view ALAN = "oturum yolu";
constexpr auto BAGLANMA_SINIRI = 5s;
constexpr auto ILK_DENEME = 2s;
constexpr auto SON_DENEME = 60s;

YolHatasi yol_hatasi(YolHatasi::Tur tur, std::string mesaj, std::string ad = {}) {
    return YolHatasi{tur, std::move(ad), std::move(mesaj)};
}

// A local GError (not an error reply) as the helper's error.
YolHatasi yerel_hata(const GError* e) {
    // Timeouts and invalid arguments keep a kind of their own; every other local error counts as
    // having no connection.
    if (g_error_matches(e, G_IO_ERROR, G_IO_ERROR_TIMED_OUT))
        return yol_hatasi(YolHatasi::Tur::ZamanAsimi, yol_nedeni(e));
    if (g_error_matches(e, G_IO_ERROR, G_IO_ERROR_INVALID_ARGUMENT))
        return yol_hatasi(YolHatasi::Tur::Gecersiz, yol_nedeni(e));
    return yol_hatasi(YolHatasi::Tur::Baglanamadi, yol_nedeni(e));
}

// Owns a GLib error. The overloaded `&` gives the inner pointer's address, so an object can be
// passed straight to a GLib out parameter and is freed on every return path.
struct GHata {
    GError* e = nullptr;
    ~GHata() {
        if (e) g_error_free(e);
    }
    GError** operator&() { return &e; }
};

// GLib returns null for absent strings, and building a `string_view` from a null pointer is
// undefined.
std::string_view ya_da_bos(const char* s) { return s ? std::string_view(s) : std::string_view(); }

// GDBus reports a bad name with a critical warning and a null result; we
// check first and answer with an error instead.
std::optional<YolHatasi> adlari_denetle(std::optional<std::string_view> hedef, std::string_view nesne,
                                        std::string_view arayuz, std::string_view uye) {
    // The first bad name decides the error. An absent `hedef` is allowed, as a signal may have no
    // single destination. The views are copied into strings because GLib needs terminated text.
    auto gecersiz = [](std::string_view ne, std::string_view deger) {
        return yol_hatasi(YolHatasi::Tur::Gecersiz, fmt::format("geçersiz {}: {}", ne, deger));
    };
    if (hedef && !g_dbus_is_name(std::string(*hedef).c_str())) return gecersiz("yol adı", *hedef);
    if (!g_variant_is_object_path(std::string(nesne).c_str())) return gecersiz("nesne yolu", nesne);
    if (!g_dbus_is_interface_name(std::string(arayuz).c_str())) return gecersiz("arayüz adı", arayuz);
    if (!g_dbus_is_member_name(std::string(uye).c_str())) return gecersiz("üye adı", uye);
    return std::nullopt;
}

}  // namespace

// Well-known bus errors get a short fixed text, whatever the peer wrote:
// "org.freedesktop.DBus.Error.NoReply" gives "zaman aşımı". Other names fall through to the peer's
// own text, or to the error name when that text is empty.
std::string yol_nedeni(std::string_view hata_adi, std::string_view kendi_metni) {
    constexpr std::string_view ON = "org.freedesktop.DBus.Error.";
    if (hata_adi.starts_with(ON)) {
        const std::string_view ad = hata_adi.substr(ON.size());
        if (ad == "ServiceUnknown" || ad == "NameHasNoOwner") return "servis yok";
        if (ad == "NoReply" || ad == "Timeout" || ad == "TimedOut") return "zaman aşımı";
        if (ad == "AccessDenied" || ad == "AuthFailed") return "erişim izni yok";
        if (ad == "NoServer") return "oturum yoluna bağlanılamadı";
        if (ad == "Disconnected") return "bağlantı kesildi";
    }
    return utf8::onar(kendi_metni.empty() ? hata_adi : kendi_metni);
}

std::string yol_nedeni(const GError* e) {
    if (!e) return "bilinmeyen hata";
    if (g_dbus_error_is_remote_error(e)) {
        gchar* ad = g_dbus_error_get_remote_error(e);
        // GDBus puts the remote error's name in front of the message. Stripping it changes the
        // error, so that is done on a copy and the caller's error stays as it was.
        GError* kopya = g_error_copy(e);
        g_dbus_error_strip_remote_error(kopya);
        std::string s = yol_nedeni(ya_da_bos(ad), ya_da_bos(kopya->message));
        g_error_free(kopya);
        g_free(ad);
        return s;
    }
    // GLib error codes are numbered separately in each domain, so they mean something only after
    // the domain has been compared.
    if (e->domain == G_IO_ERROR) {
        switch (e->code) {
        case G_IO_ERROR_TIMED_OUT: return "zaman aşımı";
        // The bus's socket is not there.
        case G_IO_ERROR_NOT_FOUND: return "oturum yolu yok";
        case G_IO_ERROR_CONNECTION_REFUSED: return "oturum yolu bağlantıyı reddetti";
        case G_IO_ERROR_PERMISSION_DENIED: return "erişim izni yok";
        case G_IO_ERROR_CLOSED:
        case G_IO_ERROR_BROKEN_PIPE: return "bağlantı kesildi";
        default: break;
        }
    }
    return utf8::onar(ya_da_bos(e->message));
}

// ---- GelenCagri ------------------------------------------------------------

GelenCagri::GelenCagri(GDBusMethodInvocation* c) : cagri_(c) {}
// The source is emptied, so exactly one object is left with the duty to answer the call.
GelenCagri::GelenCagri(GelenCagri&& o) noexcept : cagri_(std::exchange(o.cagri_, nullptr)) {}
GelenCagri& GelenCagri::operator=(GelenCagri&& o) noexcept {
    if (this != &o) {
        // The call held so far would be lost by the assignment, so it is answered with an error
        // first.
        if (cagri_) hata_ver("org.freedesktop.DBus.Error.Failed", "yanıtlanmadı");
        cagri_ = std::exchange(o.cagri_, nullptr);
    }
    return *this;
}
// A handler that drops the call, or throws while holding it, still gives the peer an answer
// instead of leaving it to wait for its timeout.
GelenCagri::~GelenCagri() {
    if (cagri_) hata_ver("org.freedesktop.DBus.Error.Failed", "yanıtlanmadı");
}

// These getters need a call that is still unanswered: `yanitla` and `hata_ver` set `cagri_` to
// null.
std::string_view GelenCagri::gonderen() const { return ya_da_bos(g_dbus_method_invocation_get_sender(cagri_)); }
std::string_view GelenCagri::nesne() const { return ya_da_bos(g_dbus_method_invocation_get_object_path(cagri_)); }
std::string_view GelenCagri::arayuz() const { return ya_da_bos(g_dbus_method_invocation_get_interface_name(cagri_)); }
std::string_view GelenCagri::yontem() const { return ya_da_bos(g_dbus_method_invocation_get_method_name(cagri_)); }
GVariant* GelenCagri::parametreler() const { return g_dbus_method_invocation_get_parameters(cagri_); }

// Answering hands the invocation's reference to GDBus.
void GelenCagri::yanitla(GVariant* deger) {
    // A second answer is ignored. Its value is still taken over and released, because a floating
    // variant that nobody takes would leak.
    if (!cagri_) {
        if (deger) g_variant_unref(g_variant_take_ref(deger));
        return;
    }
    // `cagri_` is cleared as the call is handed over, so the destructor cannot send a second
    // reply.
    g_dbus_method_invocation_return_value(std::exchange(cagri_, nullptr), deger);
}

void GelenCagri::hata_ver(std::string_view ad, std::string_view mesaj) {
    if (!cagri_) return;
    g_dbus_method_invocation_return_dbus_error(std::exchange(cagri_, nullptr), std::string(ad).c_str(),
                                               std::string(mesaj).c_str());
}

// ---- the helper's state ----------------------------------------------------

struct YayinIsleyicileri {
    // Either function may be empty: method calls are then answered with UnknownMethod, and
    // property reads as an unknown property.
    YontemIsleyici yontem;
    OzellikOkuyucu ozellik;
};

// The state is held by `OturumYolu` and by the running thread, while each `YolKaydi` holds it
// weakly. That lets the thread finish its shutdown even when the owner is destroyed from inside a
// handler.
struct OturumYolu::Ic {
    struct Abone {
        SinyalSecimi secim;
        std::shared_ptr<SinyalIsleyici> isleyici;
        guint no = 0;  // GDBus's id on the current connection
    };
    struct Yayin {
        std::string nesne;
        GDBusNodeInfo* dugum = nullptr;
        std::shared_ptr<YayinIsleyicileri> isleyiciler;
        std::vector<guint> nolar;
        Yayin() = default;
        // Written out because a default move would copy the raw `dugum` pointer and both objects
        // would then release it. Moving is needed to put the record into `kayitlar`.
        Yayin(Yayin&& o) noexcept
            : nesne(std::move(o.nesne)), dugum(std::exchange(o.dugum, nullptr)),
              isleyiciler(std::move(o.isleyiciler)), nolar(std::move(o.nolar)) {}
        Yayin& operator=(Yayin&&) = delete;
        ~Yayin() {
            if (dugum) g_dbus_node_info_unref(dugum);
        }
    };
    // A name that is already ours, kept so that `uygula` can ask for it again on a new connection.
    struct Ad {
        std::string ad;
    };
    // A reconnect hook has nothing to register on the bus: `uygula` and `kaldir` pass over it, and
    // `eslendi` runs it.
    struct Kanca {
        std::shared_ptr<std::function<void()>> kanca;
    };
    using Kayit = std::variant<Abone, Yayin, Ad, Kanca>;

    std::optional<std::string> adres;
    // A context of its own, so handlers run on this helper's thread and do not depend on the
    // program's main loop.
    GMainContext* baglam = g_main_context_new();
    GMainLoop* dongu = g_main_loop_new(baglam, FALSE);
    std::thread is;

    mutable std::mutex kilit;
    bool calisiyor = true;                // under `kilit`
    GDBusConnection* baglanti = nullptr;  // read under `kilit` anywhere, changed on the bus thread only

    // The bus thread's alone.
    std::map<std::uint64_t, Kayit> kayitlar;
    // Starts at 1 because a `YolKaydi` with number 0 stands for no registration.
    std::uint64_t sonraki_no = 1;
    // Set exactly while a connection attempt is under way, so it also serves as the flag against
    // starting a second one.
    GCancellable* baglaniyor = nullptr;
    GSource* baglanma_saati = nullptr;
    std::vector<std::function<void(const YolSonuc<void>&)>> bekleyenler;
    gulong kapanma_no = 0;
    GSource* deneme = nullptr;
    std::chrono::milliseconds deneme_araligi = ILK_DENEME;
    bool bir_kez_baglandi = false;
    bool esleniyor = false;  // connected, the bus not yet past our match rules
    bool kapaniyor = false;

    ~Ic() {
        g_main_loop_unref(dongu);
        g_main_context_unref(baglam);
    }

    // Runs `f` on the bus thread: at once when called there, queued otherwise.
    // False when the helper has stopped (then `f` never runs).
    bool yolda(std::function<void()> f) {
        // The bus thread owns the context while it runs, so work requested from inside a handler
        // is done directly and in order.
        if (g_main_context_is_owner(baglam)) {
            f();
            return true;
        }
        auto* is = new std::function<void()>(std::move(f));
        // The lock covers both the check and the queueing. `calistir` clears `calisiyor` under the
        // same lock and drains the queue afterwards, so work accepted here does run and a waiter
        // is not left hanging.
        std::lock_guard k(kilit);
        if (!calisiyor) {
            delete is;
            return false;
        }
        g_main_context_invoke_full(
            baglam, G_PRIORITY_DEFAULT,
            [](gpointer p) -> gboolean {
                (*static_cast<std::function<void()>*>(p))();
                return G_SOURCE_REMOVE;
            },
            is, [](gpointer p) { delete static_cast<std::function<void()>*>(p); });
        return true;
    }

    // As `yolda`, waiting for the result; none when the helper has stopped.
    template <class T>
    std::optional<T> yolda_bekle(std::function<T()> f) {
        // On the bus thread itself, waiting would block the only thread that can do the work, so
        // `f` is called directly.
        if (g_main_context_is_owner(baglam)) return f();
        auto s = std::make_shared<std::promise<T>>();
        auto gelecek = s->get_future();
        if (!yolda([s, f = std::move(f)] { s->set_value(f()); })) return std::nullopt;
        // The caller stays here until `f` has run, which is why callers may let their functions
        // capture locals by reference.
        return gelecek.get();
    }

    // The added reference keeps the connection object alive for the caller even if the bus thread
    // lets it go in the meantime; it must be released with `g_object_unref`.
    GDBusConnection* acik_baglanti() const {
        std::lock_guard k(kilit);
        if (baglanti && !g_dbus_connection_is_closed(baglanti)) return g_object_ref(baglanti);
        return nullptr;
    }

    // -- bus thread ------------------------------------------------------

    void uygula(std::uint64_t no, Kayit& k) {
        (void)no;
        // Without a connection nothing is lost: the record stays in `kayitlar` and `baglandi`
        // applies it later.
        GDBusConnection* b = baglanti;
        if (!b) return;
        if (auto* a = std::get_if<Abone>(&k)) {
            auto opt = [](const std::optional<std::string>& s) { return s ? s->c_str() : nullptr; };
            // An unset field is passed as null, which matches anything. GDBus gets its own heap
            // copy of the shared pointer and deletes it through the last argument, so the handler
            // lives as long as GDBus may still call it.
            a->no = g_dbus_connection_signal_subscribe(
                b, opt(a->secim.gonderen), opt(a->secim.arayuz), opt(a->secim.ad), opt(a->secim.nesne),
                opt(a->secim.ilk_arguman),
                G_DBUS_SIGNAL_FLAGS_NONE, &Ic::sinyal_geldi, new std::shared_ptr<SinyalIsleyici>(a->isleyici),
                [](gpointer p) { delete static_cast<std::shared_ptr<SinyalIsleyici>*>(p); });
        } else if (auto* y = std::get_if<Yayin>(&k)) {
            yayinla(*y);
        } else if (auto* d = std::get_if<Ad>(&k)) {
            // Reached when a new connection is opened, since `ad_al` makes the first request
            // itself and reads its answer. This one must not wait, as it runs on the bus thread.
            g_dbus_connection_call(b, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                   "RequestName", g_variant_new("(su)", d->ad.c_str(), 4u /* do not queue */),
                                   nullptr, G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr, nullptr);
        }
    }

    // Registers every interface of the object; all or none.
    YolSonuc<void> yayinla(Yayin& y) {
        static const GDBusInterfaceVTable tablo = {&Ic::yontem_geldi, &Ic::ozellik_istendi, nullptr, {}};
        // The interface list ends with a null pointer. Each interface is registered on its own and
        // gets its own copy of the shared handlers.
        for (GDBusInterfaceInfo** a = y.dugum->interfaces; a && *a; ++a) {
            GHata e;
            auto* veri = new std::shared_ptr<YayinIsleyicileri>(y.isleyiciler);
            guint no = g_dbus_connection_register_object(
                baglanti, y.nesne.c_str(), *a, &tablo, veri,
                [](gpointer p) { delete static_cast<std::shared_ptr<YayinIsleyicileri>*>(p); }, &e);
            if (no == 0) {
                delete veri;  // a refused registration does not call its free function
                auto h = yol_hatasi(YolHatasi::Tur::Gecersiz, e.e ? yol_nedeni(e.e) : "nesne yayınlanamadı");
                gunluk_yaz(ALAN, fmt::format("{} yayınlanamadı: {}", y.nesne, h.mesaj));
                // Takes back the interfaces registered before the refused one: if the third of
                // three fails, the first two are unregistered and `nolar` is empty again.
                geri_al(y);
                return std::unexpected(h);
            }
            y.nolar.push_back(no);
        }
        return {};
    }

    void geri_al(Yayin& y) {
        // The ids belong to the current connection, so the list is emptied even when there is no
        // connection to unregister them from.
        if (baglanti)
            for (guint no : y.nolar) g_dbus_connection_unregister_object(baglanti, no);
        y.nolar.clear();
    }

    // Takes the registration off the current connection (it stays recorded).
    void kaldir(Kayit& k) {
        if (auto* a = std::get_if<Abone>(&k)) {
            if (baglanti && a->no) g_dbus_connection_signal_unsubscribe(baglanti, a->no);
            a->no = 0;
        } else if (auto* y = std::get_if<Yayin>(&k)) {
            geri_al(*y);
        } else if (auto* d = std::get_if<Ad>(&k)) {
            // On a closed connection there is nothing to release, as the bus frees a peer's names
            // when it disconnects.
            if (baglanti && !g_dbus_connection_is_closed(baglanti))
                g_dbus_connection_call(baglanti, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                       "org.freedesktop.DBus", "ReleaseName", g_variant_new("(s)", d->ad.c_str()),
                                       nullptr, G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr, nullptr);
        }
    }

    void kaydi_sil(std::uint64_t no) {
        auto i = kayitlar.find(no);
        if (i == kayitlar.end()) return;
        // Taken off the connection before the record is erased, while the GDBus ids are still
        // known. An unknown number is ignored.
        kaldir(i->second);
        kayitlar.erase(i);
    }

    // Lets the closed or closing connection go.
    void eskiyi_birak() {
        if (!baglanti) return;
        // Callers still waiting for `eslendi` are told here, because that callback ignores the
        // answer of a connection that has been let go.
        if (std::exchange(esleniyor, false))
            bitir(std::unexpected(yol_hatasi(YolHatasi::Tur::Baglanamadi, "bağlantı kapandı")));
        // Must come before `baglanti` is cleared, since `kaldir` needs it to unsubscribe and
        // unregister. The records themselves stay for the next connection.
        for (auto& [no, k] : kayitlar) kaldir(k);
        // Disconnected before the close below, so that closing on purpose does not call `kapandi`
        // and start the search for a new connection.
        if (kapanma_no) g_signal_handler_disconnect(baglanti, kapanma_no);
        kapanma_no = 0;
        // Only the pointer swap needs the lock; the close, which may block, runs after other
        // threads can see that there is no connection.
        GDBusConnection* b;
        {
            std::lock_guard k(kilit);
            b = std::exchange(baglanti, nullptr);
        }
        if (!g_dbus_connection_is_closed(b)) g_dbus_connection_close_sync(b, nullptr, nullptr);
        g_object_unref(b);
    }

    void bitir(const YolSonuc<void>& s) {
        // The list is moved out first, so a waiter that asks for a connection again joins a fresh
        // list instead of changing the one being walked.
        auto b = std::move(bekleyenler);
        bekleyenler.clear();
        for (auto& f : b) f(s);
    }

    // Calls `bildir` once a connection is open or has failed.
    void baglanti_iste(std::function<void(const YolSonuc<void>&)> bildir) {
        // An open connection answers at once, but one whose subscriptions the bus has not yet
        // confirmed makes the caller wait for `eslendi`.
        if (baglanti && !g_dbus_connection_is_closed(baglanti)) {
            if (esleniyor) {
                if (bildir) bekleyenler.push_back(std::move(bildir));
            } else if (bildir) {
                bildir({});
            }
            return;
        }
        if (kapaniyor) {
            if (bildir) bildir(std::unexpected(yol_hatasi(YolHatasi::Tur::Baglanamadi, "oturum yolu kapatıldı")));
            return;
        }
        // Queued before the check for a running attempt, so requests made during one attempt share
        // its single outcome.
        if (bildir) bekleyenler.push_back(std::move(bildir));
        if (baglaniyor) return;
        // A connection that has closed but whose "closed" signal has not been handled yet may
        // still be held here.
        eskiyi_birak();
        // The environment is read at each attempt when no address was given, so a bus that appears
        // later can be found.
        auto a = adres ? adres : oturum_yolu_adresi();
        if (!a) {
            bitir(std::unexpected(
                yol_hatasi(YolHatasi::Tur::Baglanamadi, "oturum yolu yok (DBUS_SESSION_BUS_ADDRESS tanımlı değil)")));
            return;
        }
        baglaniyor = g_cancellable_new();
        // The attempt gets 5000 ms. The timer only cancels it; the outcome still arrives through
        // `baglandi`, which cleans up for success and failure alike.
        baglanma_saati = g_timeout_source_new(static_cast<guint>(std::chrono::milliseconds(BAGLANMA_SINIRI).count()));
        g_source_set_callback(
            baglanma_saati,
            [](gpointer p) -> gboolean {
                auto* ic = static_cast<Ic*>(p);
                if (ic->baglaniyor) g_cancellable_cancel(ic->baglaniyor);
                return G_SOURCE_CONTINUE;  // destroyed when the attempt ends
            },
            this, nullptr);
        g_source_attach(baglanma_saati, baglam);
        // GLib delivers the result in the thread's default context, which `calistir` has set to
        // `baglam`, so `baglandi` runs on the bus thread. The message bus flag makes GDBus
        // introduce itself to the bus and obtain a unique name.
        g_dbus_connection_new_for_address(
            a->c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, baglaniyor, &Ic::baglandi, this);
    }

    static void baglandi(GObject*, GAsyncResult* sonuc, gpointer p) {
        auto* ic = static_cast<Ic*>(p);
        GHata e;
        GDBusConnection* b = g_dbus_connection_new_for_address_finish(sonuc, &e);
        g_source_destroy(ic->baglanma_saati);
        g_source_unref(std::exchange(ic->baglanma_saati, nullptr));
        // Read before the object is cleared. The timer ends an attempt by cancelling it, so a
        // cancelled attempt is reported as "zaman aşımı" in place of GLib's cancellation text.
        const bool suresi_doldu = g_cancellable_is_cancelled(ic->baglaniyor);
        g_clear_object(&ic->baglaniyor);
        // A connection that succeeds only after the shutdown has begun is closed again instead of
        // being taken into use.
        if (!b || ic->kapaniyor) {
            if (b) {
                g_dbus_connection_close_sync(b, nullptr, nullptr);
                g_object_unref(b);
            }
            std::string neden = suresi_doldu ? "zaman aşımı" : (e.e ? yol_nedeni(e.e) : "oturum yolu kapatıldı");
            // Waiters hear of the failure now; the retry that may follow serves the registrations
            // and not these callers.
            ic->bitir(std::unexpected(yol_hatasi(YolHatasi::Tur::Baglanamadi, neden)));
            ic->yeniden_dene();
            return;
        }
        // A connection of our own closes silently; GLib's shared one would end the process.
        g_dbus_connection_set_exit_on_close(b, FALSE);
        ic->kapanma_no = g_signal_connect(b, "closed", G_CALLBACK(&Ic::kapandi), ic);
        {
            std::lock_guard k(ic->kilit);
            ic->baglanti = b;
        }
        // A success starts the waiting times afresh, so the next loss is again followed by a try
        // after 2 s.
        ic->deneme_araligi = ILK_DENEME;
        ic->esleniyor = true;
        // Runs after `baglanti` is set, because `uygula` does nothing without it. The map is
        // ordered by number, so registrations are applied in the order they were made.
        for (auto& [no, k] : ic->kayitlar) ic->uygula(no, k);
        // The subscriptions' match rules went out unanswered; once the bus has
        // answered a call sent after them, they are in place, and a signal
        // another peer sends from then on reaches us.
        g_dbus_connection_call(b, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetId",
                               nullptr, nullptr, G_DBUS_CALL_FLAGS_NONE,
                               static_cast<int>(std::chrono::milliseconds(BAGLANMA_SINIRI).count()), nullptr,
                               &Ic::eslendi, ic);
    }

    static void eslendi(GObject* kaynak, GAsyncResult* sonuc, gpointer p) {
        auto* ic = static_cast<Ic*>(p);
        // The content of the answer does not matter, and an error counts too: that the call has
        // ended is enough to go on. A returned value still has to be released.
        if (GVariant* v = g_dbus_connection_call_finish(G_DBUS_CONNECTION(kaynak), sonuc, nullptr))
            g_variant_unref(v);
        // The answer of a connection already let go: its waiters have been told.
        if (G_DBUS_CONNECTION(kaynak) != ic->baglanti || !ic->esleniyor) return;
        ic->esleniyor = false;
        ic->bitir({});
        // False on the first connection, so hooks run only from the second one on, when something
        // may have been lost with the old connection.
        const bool yeniden = std::exchange(ic->bir_kez_baglandi, true);
        if (!yeniden || ic->kapaniyor) return;
        // The hooks are collected first because a hook may add or drop registrations, which would
        // change `kayitlar` while it is being walked. The shared pointers keep a hook alive even
        // if its registration is dropped meanwhile.
        std::vector<std::shared_ptr<std::function<void()>>> kancalar;
        for (auto& [no, k] : ic->kayitlar)
            if (auto* c = std::get_if<Kanca>(&k)) kancalar.push_back(c->kanca);
        for (auto& c : kancalar) guvenle("yeniden bağlanma", [&] { (*c)(); });
    }

    static void kapandi(GDBusConnection*, gboolean, GError* e, gpointer p) {
        auto* ic = static_cast<Ic*>(p);
        gunluk_yaz(ALAN, fmt::format("bağlantı kapandı: {}", e ? yol_nedeni(e) : "yerel kapatma"));
        // Clears the dead connection first, so the retry timer's request starts a new attempt.
        ic->eskiyi_birak();
        ic->yeniden_dene();
    }

    // While something is registered, a lost bus is looked for again, less
    // and less often.
    void yeniden_dene() {
        // No timer is set without a registration to restore, during shutdown, or when a timer or
        // an attempt is already running. With no registrations, the next call connects when it
        // needs to.
        if (kapaniyor || kayitlar.empty() || deneme || baglaniyor) return;
        deneme = g_timeout_source_new(static_cast<guint>(deneme_araligi.count()));
        // Doubled after use, so repeated failures wait 2, 4, 8, 16, 32 and then 60 s each time.
        deneme_araligi = std::min<std::chrono::milliseconds>(deneme_araligi * 2, SON_DENEME);
        g_source_set_callback(
            deneme,
            [](gpointer p) -> gboolean {
                auto* ic = static_cast<Ic*>(p);
                // Cleared before the attempt starts, because a failed attempt calls
                // `yeniden_dene`, which does nothing while `deneme` is set.
                g_source_unref(std::exchange(ic->deneme, nullptr));
                // Checked again because the last registration may have been dropped while the
                // timer ran.
                if (!ic->kayitlar.empty()) ic->baglanti_iste({});
                return G_SOURCE_REMOVE;
            },
            this, nullptr);
        g_source_attach(deneme, baglam);
    }

    // Handlers are called from GLib's C code, which an exception must not pass through, so it is
    // logged here and the loop goes on.
    template <class F>
    static void guvenle(std::string_view ne, F&& f) {
        try {
            f();
        } catch (const std::exception& x) {
            gunluk_yaz(ALAN, fmt::format("{} işleyicisi hata verdi: {}", ne, x.what()));
        } catch (...) {
            gunluk_yaz(ALAN, fmt::format("{} işleyicisi hata verdi", ne));
        }
    }

    static void sinyal_geldi(GDBusConnection*, const gchar* gonderen, const gchar* nesne, const gchar* arayuz,
                             const gchar* ad, GVariant* parametreler, gpointer p) {
        auto& isleyici = *static_cast<std::shared_ptr<SinyalIsleyici>*>(p);
        // The views point into GDBus's own strings and hold only for this call; a handler that
        // needs them later must copy them.
        YolSinyali s{ya_da_bos(gonderen), ya_da_bos(nesne), ya_da_bos(arayuz), ya_da_bos(ad), parametreler};
        guvenle("sinyal", [&] { (*isleyici)(s); });
    }

    static void yontem_geldi(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant*,
                             GDBusMethodInvocation* cagri, gpointer p) {
        auto& is = *static_cast<std::shared_ptr<YayinIsleyicileri>*>(p);
        // Wrapped at once, so each way out of here leads to an answer: if the handler throws, the
        // wrapper's destructor replies. A handler may also keep the object and answer after it has
        // returned.
        GelenCagri c(cagri);
        if (!is->yontem) {
            c.hata_ver("org.freedesktop.DBus.Error.UnknownMethod", "bilinmeyen yöntem");
            return;
        }
        guvenle("yöntem", [&] { is->yontem(std::move(c)); });
    }

    static GVariant* ozellik_istendi(GDBusConnection*, const gchar*, const gchar*, const gchar* arayuz,
                                     const gchar* ad, GError** hata, gpointer p) {
        auto& is = *static_cast<std::shared_ptr<YayinIsleyicileri>*>(p);
        GVariant* v = nullptr;
        if (is->ozellik) guvenle("özellik", [&] { v = is->ozellik(ya_da_bos(arayuz), ya_da_bos(ad)); });
        // GDBus requires a null result to come with an error, so a missing reader, an unknown
        // property and a handler that threw all end here.
        if (!v) g_set_error(hata, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "bilinmeyen özellik: %s", ad);
        return v;
    }

    std::uint64_t kaydet(Kayit k) {
        const auto no = sonraki_no++;
        // The record is stored first and passed by reference, so the GDBus id that `uygula` writes
        // ends up in the stored copy. Map elements do not move when others are added.
        auto& yeri = kayitlar.emplace(no, std::move(k)).first->second;
        uygula(no, yeri);
        return no;
    }

    // The thread: runs the context until told to stop, then lets everything go.
    static void calistir(std::shared_ptr<Ic> ic) {
        // Makes this thread the owner of the context, which `yolda` tests for, and sends the
        // results of GLib's asynchronous calls started here back to it.
        g_main_context_push_thread_default(ic->baglam);
        g_main_loop_run(ic->dongu);
        {
            // From here on `yolda` refuses new work; what was accepted earlier is run by the loops
            // below.
            std::lock_guard k(ic->kilit);
            ic->calisiyor = false;
        }
        // Set before the draining, so that work still in the queue cannot start a new connection
        // attempt.
        ic->kapaniyor = true;
        if (ic->baglaniyor) g_cancellable_cancel(ic->baglaniyor);
        if (ic->deneme) {
            g_source_destroy(ic->deneme);
            g_source_unref(std::exchange(ic->deneme, nullptr));
        }
        // A connection attempt still under way answers once cancelled; wait
        // for it a little, so its callback never finds the state gone.
        for (int i = 0; i < 200 && ic->baglaniyor; ++i)
            if (!g_main_context_iteration(ic->baglam, FALSE)) std::this_thread::sleep_for(10ms);
        while (g_main_context_iteration(ic->baglam, FALSE)) {
        }
        ic->eskiyi_birak();
        ic->kayitlar.clear();
        ic->bitir(std::unexpected(yol_hatasi(YolHatasi::Tur::Baglanamadi, "oturum yolu kapatıldı")));
        // Removing subscriptions and objects leaves GLib's free functions queued in this context;
        // this last round runs them, so the handler copies are deleted.
        while (g_main_context_iteration(ic->baglam, FALSE)) {
        }
        g_main_context_pop_thread_default(ic->baglam);
    }

    // -- any thread --------------------------------------------------------

    // The open connection (a reference for the caller), connecting first
    // when needed, within `son`.
    YolSonuc<GDBusConnection*> baglanti_al(Saat::time_point son) {
        // The usual case costs one lock and no trip to the bus thread.
        if (auto* b = acik_baglanti()) return b;
        if (g_main_context_is_owner(baglam)) {
            // A handler cannot wait for the thread it runs on.
            baglanti_iste({});
            return std::unexpected(yol_hatasi(YolHatasi::Tur::Baglanamadi, "oturum yoluna henüz bağlanılmadı"));
        }
        // Shared with the callback because the wait below may give up first; the late result then
        // goes into a promise that still exists.
        auto s = std::make_shared<std::promise<YolSonuc<void>>>();
        auto gelecek = s->get_future();
        if (!yolda([this, s] { baglanti_iste([s](const YolSonuc<void>& r) { s->set_value(r); }); }))
            return std::unexpected(yol_hatasi(YolHatasi::Tur::Baglanamadi, "oturum yolu kapatıldı"));
        if (gelecek.wait_until(son) != std::future_status::ready)
            return std::unexpected(yol_hatasi(YolHatasi::Tur::ZamanAsimi, "oturum yoluna bağlanılamadı: zaman aşımı"));
        if (auto r = gelecek.get(); !r) return std::unexpected(r.error());
        // Looked up again because the connection may have closed between the report and this line.
        if (auto* b = acik_baglanti()) return b;
        return std::unexpected(yol_hatasi(YolHatasi::Tur::Baglanamadi, "bağlantı kapandı"));
    }
};

namespace {

struct BaglantiBirakici {
    void operator()(GDBusConnection* b) const { g_object_unref(b); }
};
using BaglantiPtr = std::unique_ptr<GDBusConnection, BaglantiBirakici>;

struct MesajBirakici {
    void operator()(GDBusMessage* m) const { g_object_unref(m); }
};
using MesajPtr = std::unique_ptr<GDBusMessage, MesajBirakici>;

std::chrono::milliseconds kalan(Saat::time_point son) {
    return std::max(std::chrono::duration_cast<std::chrono::milliseconds>(son - Saat::now()), 1ms);
}

// GDBus reads -1 as its default limit and G_MAXINT as no limit. The clamp keeps the value positive
// and within an int: 0 becomes 1, and an oversized duration becomes no limit instead of
// overflowing.
int ms(std::chrono::milliseconds m) {
    return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(m.count(), 1, G_MAXINT));
}

// An error reply as the helper's error.
YolHatasi yanit_hatasi(GDBusMessage* yanit) {
    std::string ad(ya_da_bos(g_dbus_message_get_error_name(yanit)));
    std::string mesaj;
    // By D-Bus custom the first argument of an error reply is its text, but a peer may send
    // anything, so the shape and the type are checked before it is read.
    if (GVariant* govde = g_dbus_message_get_body(yanit);
        govde && g_variant_is_of_type(govde, G_VARIANT_TYPE_TUPLE) && g_variant_n_children(govde) > 0) {
        Varyant ilk(g_variant_get_child_value(govde, 0));
        if (g_variant_is_of_type(ilk.get(), G_VARIANT_TYPE_STRING)) mesaj = g_variant_get_string(ilk.get(), nullptr);
    }
    mesaj = yol_nedeni(ad, mesaj);
    auto tur = YolHatasi::Tur::HataYaniti;
    // Told apart so that callers can recognise a service that is not there; `bildirim_hatasi` has
    // a text of its own for it.
    if (ad == "org.freedesktop.DBus.Error.ServiceUnknown" || ad == "org.freedesktop.DBus.Error.NameHasNoOwner")
        tur = YolHatasi::Tur::AliciYok;
    return yol_hatasi(tur, std::move(mesaj), std::move(ad));
}

}  // namespace

// ---- YolKaydi ----------------------------------------------------------------

YolKaydi::YolKaydi(std::weak_ptr<void> yol, std::uint64_t no) : yol_(std::move(yol)), no_(no) {}
// The number is reset in the source, so a registration is dropped once, by the handle that holds
// it last.
YolKaydi::YolKaydi(YolKaydi&& o) noexcept : yol_(std::move(o.yol_)), no_(std::exchange(o.no_, 0)) {}
YolKaydi& YolKaydi::operator=(YolKaydi&& o) noexcept {
    if (this != &o) {
        // The registration held so far ends before the other one is taken over.
        birak();
        yol_ = std::move(o.yol_);
        no_ = std::exchange(o.no_, 0);
    }
    return *this;
}
YolKaydi::~YolKaydi() { birak(); }

void YolKaydi::birak() {
    // Both members are emptied first, so a second call does nothing. If the helper is already
    // gone, its registrations went with it.
    const auto no = std::exchange(no_, 0);
    auto v = std::exchange(yol_, {}).lock();
    if (!no || !v) return;
    auto ic = std::static_pointer_cast<OturumYolu::Ic>(v);
    // Waits for the bus thread, so when this returns on another thread the handler is not running
    // and will not run again. For the same reason the caller must not hold a lock that a handler
    // needs, or both would wait for ever.
    ic->yolda_bekle<bool>([&ic, no] {
        ic->kaydi_sil(no);
        return true;
    });
}

// ---- OturumYolu --------------------------------------------------------------

std::shared_ptr<OturumYolu> OturumYolu::ortak() {
    static const auto yol = std::make_shared<OturumYolu>();
    return yol;
}

OturumYolu::OturumYolu(std::optional<std::string> adres) : ic_(std::make_shared<Ic>()) {
    ic_->adres = std::move(adres);
    // The address is set before the thread starts, so it needs no lock. The thread gets its own
    // shared pointer to the state.
    ic_->is = std::thread(&Ic::calistir, ic_);
}

OturumYolu::~OturumYolu() {
    // The stop has a higher priority than the queued work, so the loop ends first and `calistir`
    // runs the rest while draining. The extra loop reference keeps it valid until the stop has
    // run.
    GMainLoop* d = ic_->dongu;
    // Through the context, so a stop that comes before the loop has started is not lost.
    g_main_context_invoke_full(
        ic_->baglam, G_PRIORITY_HIGH,
        [](gpointer p) -> gboolean {
            g_main_loop_quit(static_cast<GMainLoop*>(p));
            return G_SOURCE_REMOVE;
        },
        g_main_loop_ref(d), [](gpointer p) { g_main_loop_unref(static_cast<GMainLoop*>(p)); });
    if (ic_->is.get_id() == std::this_thread::get_id())
        ic_->is.detach();  // dropped by one of its own handlers; the thread keeps the state alive
    else
        ic_->is.join();
}

YolSonuc<YolYaniti> OturumYolu::cagir(YolCagrisi c) {
    // Connecting and waiting for the reply share this end point: with 5 s allowed and 2 s spent on
    // connecting, the reply has about 3 s left.
    const auto son = Saat::now() + c.sure;
    if (auto h = adlari_denetle(c.hedef, c.nesne, c.arayuz, c.yontem)) return std::unexpected(*h);
    if (c.parametreler && !g_variant_is_of_type(c.parametreler.get(), G_VARIANT_TYPE_TUPLE))
        return std::unexpected(yol_hatasi(YolHatasi::Tur::Gecersiz, "parametreler bir demet değil"));
    if (c.yanit_turu && !g_variant_type_string_is_valid(c.yanit_turu->c_str()))
        return std::unexpected(yol_hatasi(YolHatasi::Tur::Gecersiz, "geçersiz yanıt türü: " + *c.yanit_turu));

    auto b = ic_->baglanti_al(son);
    if (!b) return std::unexpected(b.error());
    BaglantiPtr baglanti(*b);

    // Built as a message because the reply message names its sender, which `YolYaniti` passes on;
    // GDBus's simpler call functions return the value alone.
    MesajPtr mesaj(g_dbus_message_new_method_call(c.hedef.c_str(), c.nesne.c_str(), c.arayuz.c_str(),
                                                  c.yontem.c_str()));
    if (c.parametreler) g_dbus_message_set_body(mesaj.get(), c.parametreler.get());
    GHata e;
    MesajPtr yanit(g_dbus_connection_send_message_with_reply_sync(
        baglanti.get(), mesaj.get(), G_DBUS_SEND_MESSAGE_FLAGS_NONE, ms(kalan(son)), nullptr, nullptr, &e));
    // A null reply is a local failure such as a timeout or a closed connection. An error sent by
    // the peer arrives as an ordinary message and is recognised by its type below.
    if (!yanit) return std::unexpected(yerel_hata(e.e));
    if (g_dbus_message_get_message_type(yanit.get()) == G_DBUS_MESSAGE_TYPE_ERROR)
        return std::unexpected(yanit_hatasi(yanit.get()));

    GVariant* govde = g_dbus_message_get_body(yanit.get());
    // A reply without a body becomes an empty tuple, so `deger` always holds a value.
    Varyant deger = govde ? Varyant(g_variant_ref(govde)) : varyant(g_variant_new_tuple(nullptr, 0));
    // Checked here so that a caller that gave a type can unpack the value with `g_variant_get`
    // directly; a mismatch would otherwise break that call.
    if (c.yanit_turu && !g_variant_is_of_type(deger.get(), G_VARIANT_TYPE(c.yanit_turu->c_str())))
        return std::unexpected(yol_hatasi(YolHatasi::Tur::HataYaniti,
                                        fmt::format("{} yanıtı {} türünde, beklenen {}", c.yontem,
                                                    g_variant_get_type_string(deger.get()), *c.yanit_turu)));
    return YolYaniti{std::move(deger), std::string(ya_da_bos(g_dbus_message_get_sender(yanit.get())))};
}

YolSonuc<void> OturumYolu::sinyal_gonder(std::optional<std::string_view> hedef, std::string_view nesne,
                                         std::string_view arayuz, std::string_view ad, GVariant* parametreler,
                                         std::chrono::milliseconds sure) {
    // Wrapped before the checks, so the early returns release the parameters too.
    Varyant p = varyant(parametreler);
    if (auto h = adlari_denetle(hedef, nesne, arayuz, ad)) return std::unexpected(*h);
    if (p && !g_variant_is_of_type(p.get(), G_VARIANT_TYPE_TUPLE))
        return std::unexpected(yol_hatasi(YolHatasi::Tur::Gecersiz, "parametreler bir demet değil"));
    auto b = ic_->baglanti_al(Saat::now() + sure);
    if (!b) return std::unexpected(b.error());
    BaglantiPtr baglanti(*b);
    GHata e;
    const std::string h = hedef ? std::string(*hedef) : std::string();
    // A null destination sends the signal to every peer subscribed to it. Success means that the
    // message was handed to the connection, not that anyone received it.
    if (!g_dbus_connection_emit_signal(baglanti.get(), hedef ? h.c_str() : nullptr, std::string(nesne).c_str(),
                                       std::string(arayuz).c_str(), std::string(ad).c_str(), p.get(), &e))
        return std::unexpected(yerel_hata(e.e));
    return {};
}

YolKaydi OturumYolu::abone_ol(SinyalSecimi secim, SinyalIsleyici isleyici) {
    auto ic = ic_;
    auto no = ic->yolda_bekle<std::uint64_t>([&] {
        auto n = ic->kaydet(Ic::Abone{std::move(secim), std::make_shared<SinyalIsleyici>(std::move(isleyici)), 0});
        // Asked for without waiting for the outcome, so subscribing works with no bus present: the
        // record is applied once a connection opens.
        ic->baglanti_iste({});
        return n;
    });
    if (!no) return {};
    // Already connected: a call after the match rule makes sure the bus has it.
    if (bagli_mi() && !g_main_context_is_owner(ic->baglam))
        (void)cagir({.hedef = "org.freedesktop.DBus",
                     .nesne = "/org/freedesktop/DBus",
                     .arayuz = "org.freedesktop.DBus",
                     .yontem = "GetId",
                     .sure = BAGLANMA_SINIRI});
    // The handle points weakly at the state, so a forgotten handle does not keep it alive.
    return YolKaydi(std::weak_ptr<void>(std::static_pointer_cast<void>(ic_)), *no);
}

YolSonuc<YolKaydi> OturumYolu::nesne_yayinla(std::string_view nesne, std::string_view arayuz_xml,
                                             YontemIsleyici yontem, OzellikOkuyucu ozellik,
                                             std::chrono::milliseconds sure) {
    const std::string yol(nesne);
    if (!g_variant_is_object_path(yol.c_str()))
        return std::unexpected(yol_hatasi(YolHatasi::Tur::Gecersiz, "geçersiz nesne yolu: " + yol));
    GHata e;
    GDBusNodeInfo* dugum = g_dbus_node_info_new_for_xml(std::string(arayuz_xml).c_str(), &e);
    if (!dugum)
        return std::unexpected(
            yol_hatasi(YolHatasi::Tur::Gecersiz, fmt::format("geçersiz arayüz tanımı: {}", yol_nedeni(e.e))));
    // Takes over the parsed description at once, so that each return below releases it.
    Ic::Yayin y;
    y.nesne = yol;
    y.dugum = dugum;
    y.isleyiciler = std::make_shared<YayinIsleyicileri>(YayinIsleyicileri{std::move(yontem), std::move(ozellik)});
    if (!dugum->interfaces || !dugum->interfaces[0])
        return std::unexpected(yol_hatasi(YolHatasi::Tur::Gecersiz, "arayüz tanımında arayüz yok"));

    auto b = ic_->baglanti_al(Saat::now() + sure);
    if (!b) return std::unexpected(b.error());
    // Only the fact that a connection is open was needed; the registration itself uses `baglanti`
    // on the bus thread.
    g_object_unref(*b);

    auto ic = ic_;
    auto r = ic->yolda_bekle<YolSonuc<std::uint64_t>>([&]() -> YolSonuc<std::uint64_t> {
        // The connection may have been lost since the check above, and only on this thread can it
        // not change any more.
        if (!ic->baglanti) return std::unexpected(yol_hatasi(YolHatasi::Tur::Baglanamadi, "bağlantı kapandı"));
        if (auto s = ic->yayinla(y); !s) return std::unexpected(s.error());
        const auto no = ic->sonraki_no++;
        // Recorded after the registration has succeeded, so a refused object is not tried again
        // later. `kaydet` would register it a second time.
        ic->kayitlar.emplace(no, std::move(y));
        return no;
    });
    if (!r) return std::unexpected(yol_hatasi(YolHatasi::Tur::Baglanamadi, "oturum yolu kapatıldı"));
    if (!*r) return std::unexpected(r->error());
    return YolKaydi(std::weak_ptr<void>(std::static_pointer_cast<void>(ic_)), **r);
}

YolSonuc<YolKaydi> OturumYolu::ad_al(std::string_view ad, std::chrono::milliseconds sure) {
    const std::string a(ad);
    // Unique names such as ":1.42" are given out by the bus and cannot be requested.
    if (!g_dbus_is_name(a.c_str()) || g_dbus_is_unique_name(a.c_str()))
        return std::unexpected(yol_hatasi(YolHatasi::Tur::Gecersiz, "geçersiz yol adı: " + a));
    auto y = cagir({.hedef = "org.freedesktop.DBus",
                    .nesne = "/org/freedesktop/DBus",
                    .arayuz = "org.freedesktop.DBus",
                    .yontem = "RequestName",
                    .parametreler = varyant(g_variant_new("(su)", a.c_str(), 4u /* do not queue */)),
                    .yanit_turu = "(u)",
                    .sure = sure});
    if (!y) return std::unexpected(y.error());
    guint32 kod = 0;
    g_variant_get(y->deger.get(), "(u)", &kod);
    // 1: now ours; 4: already ours.
    if (kod != 1 && kod != 4)
        return std::unexpected(yol_hatasi(YolHatasi::Tur::HataYaniti, fmt::format("{} adı başka bir bağlantıda", a)));
    auto ic = ic_;
    auto no = ic->yolda_bekle<std::uint64_t>([&] {
        const auto n = ic->sonraki_no++;
        // Stored without `kaydet`, which would send the request again. From now on the name is
        // requested on each new connection and released when the handle ends.
        ic->kayitlar.emplace(n, Ic::Ad{a});
        return n;
    });
    if (!no) return std::unexpected(yol_hatasi(YolHatasi::Tur::Baglanamadi, "oturum yolu kapatıldı"));
    return YolKaydi(std::weak_ptr<void>(std::static_pointer_cast<void>(ic_)), *no);
}

YolKaydi OturumYolu::yeniden_baglaninca(std::function<void()> kanca) {
    auto ic = ic_;
    auto no = ic->yolda_bekle<std::uint64_t>([&] {
        const auto n = ic->sonraki_no++;
        // Does not ask for a connection by itself, but it counts as a registration and so keeps
        // the search for a lost bus going.
        ic->kayitlar.emplace(n, Ic::Kanca{std::make_shared<std::function<void()>>(std::move(kanca))});
        return n;
    });
    if (!no) return {};
    return YolKaydi(std::weak_ptr<void>(std::static_pointer_cast<void>(ic_)), *no);
}

// Connects if needed and returns the unique name the bus gave this connection; a later connection
// gets another one.
YolSonuc<std::string> OturumYolu::baglan(std::chrono::milliseconds sure) {
    auto b = ic_->baglanti_al(Saat::now() + sure);
    if (!b) return std::unexpected(b.error());
    BaglantiPtr baglanti(*b);
    return std::string(ya_da_bos(g_dbus_connection_get_unique_name(baglanti.get())));
}

// A momentary answer that starts no connection. It is also true while the subscriptions are still
// being confirmed.
bool OturumYolu::bagli_mi() const {
    GDBusConnection* b = ic_->acik_baglanti();
    if (!b) return false;
    g_object_unref(b);
    return true;
}

std::optional<std::string> oturum_yolu_adresi() {
    // An empty variable counts as unset. The fallback is the usual socket in the runtime folder:
    // "/run/user/1000" gives "unix:path=/run/user/1000/bus".
    if (auto a = ortam_degiskeni("DBUS_SESSION_BUS_ADDRESS"); a && !a->empty()) return a;
    if (auto d = ortam_degiskeni("XDG_RUNTIME_DIR"); d && !d->empty()) {
        const std::string yol = *d + "/bus";
        struct stat st;
        // Only an existing socket is accepted, so without one the caller gets "no bus" instead of
        // an address that cannot work.
        if (::stat(yol.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) {
            // Characters such as a comma have a meaning in D-Bus addresses, so in the path they
            // are written in escaped form.
            gchar* kacik = g_dbus_address_escape_value(yol.c_str());
            std::string a = fmt::format("unix:path={}", kacik);
            g_free(kacik);
            return a;
        }
    }
    return std::nullopt;
}

}  // namespace norvika
