#pragma once
// The session bus, as every desktop service of the program reaches it
// (notifications, the tray, the file manager): one private connection per
// helper, run by a thread of its own.
//
// - The connection is our own (not GLib's shared one) and never ends the
//   process when the bus goes away; it is made lazily and made again on the
//   next use once it has closed. While subscriptions, exported objects or
//   owned names exist, a closed connection is also retried in the background
//   (2 s, doubling to 60 s), and each of them is applied again on the new
//   connection.
// - Signal handlers, method handlers and property readers run on the helper's
//   thread. They must be short and must never wait for another thread that
//   may itself be waiting for the helper.
// - Method calls and signal emission block only the calling thread, each
//   bounded by its time limit.

#include <gio/gio.h>

#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace norvika {

// A GVariant reference released with the object.
struct VaryantBirakici {
    void operator()(GVariant* v) const { g_variant_unref(v); }
};
using Varyant = std::unique_ptr<GVariant, VaryantBirakici>;

// Takes a new value (floating, as from g_variant_new) or an owned reference.
inline Varyant varyant(GVariant* v) { return Varyant(v ? g_variant_take_ref(v) : nullptr); }

struct YolHatasi {
    enum class Tur {
        Baglanamadi,  // no session bus known, it could not be reached, or it went away
        AliciYok,     // no one owns the name (ServiceUnknown, NameHasNoOwner)
        ZamanAsimi,   // no reply within the limit
        HataYaniti,   // the peer answered with an error, or with a reply of the wrong type
        Gecersiz,     // a bad name, path or interface description of ours
    };
    Tur tur;
    std::string ad;     // the D-Bus error name of an error reply; empty otherwise
    std::string mesaj;  // the cause, from `yol_nedeni` where it comes from GDBus or the peer
    bool operator==(const YolHatasi&) const = default;
};

// The Turkish cause of a bus failure, made here only: from the D-Bus error
// name of a reply (with the peer's own text for names not listed), or from a
// GError of GDBus (connecting, sending, waiting). No bus, no service, time-out
// and access denied read in Turkish; anything else keeps its own text.
std::string yol_nedeni(std::string_view hata_adi, std::string_view kendi_metni);
std::string yol_nedeni(const GError* e);

template <class T>
using YolSonuc = std::expected<T, YolHatasi>;

struct YolCagrisi {
    std::string hedef;   // bus name
    std::string nesne;   // object path
    std::string arayuz;
    std::string yontem;
    Varyant parametreler = {};  // a tuple, or none for no arguments
    // When set, a reply body of another type is a HataYaniti.
    std::optional<std::string> yanit_turu = std::nullopt;
    // The limit for the whole call, connecting included.
    std::chrono::milliseconds sure = std::chrono::seconds(25);
};

struct YolYaniti {
    Varyant deger;         // the reply body: always a tuple
    std::string gonderen;  // the unique name of the peer that answered
};

struct YolSinyali {
    std::string_view gonderen;  // unique name of the sender
    std::string_view nesne;
    std::string_view arayuz;
    std::string_view ad;
    GVariant* parametreler;     // a tuple, borrowed for the handler's call
};

// Which signals a subscription receives; an empty field matches anything.
struct SinyalSecimi {
    std::optional<std::string> gonderen = std::nullopt;  // unique or well-known name
    std::optional<std::string> nesne = std::nullopt;
    std::optional<std::string> arayuz = std::nullopt;
    std::optional<std::string> ad = std::nullopt;
    // The first argument, when it is a string (NameOwnerChanged's name).
    std::optional<std::string> ilk_arguman = std::nullopt;
};

// One incoming method call of an exported object. Answered once; a call that
// is dropped unanswered gets the error org.freedesktop.DBus.Error.Failed, so
// no caller waits for ever. Movable to answer later, from any thread.
class GelenCagri {
public:
    explicit GelenCagri(GDBusMethodInvocation* c);  // takes the reference
    GelenCagri(GelenCagri&& o) noexcept;
    GelenCagri& operator=(GelenCagri&& o) noexcept;
    GelenCagri(const GelenCagri&) = delete;
    GelenCagri& operator=(const GelenCagri&) = delete;
    ~GelenCagri();

    std::string_view gonderen() const;
    std::string_view nesne() const;
    std::string_view arayuz() const;
    std::string_view yontem() const;
    GVariant* parametreler() const;  // a tuple, borrowed

    // `deger`: a new tuple matching the method's out arguments, or none for ().
    void yanitla(GVariant* deger = nullptr);
    void hata_ver(std::string_view ad, std::string_view mesaj);

private:
    GDBusMethodInvocation* cagri_;
};

using SinyalIsleyici = std::function<void(const YolSinyali&)>;
using YontemIsleyici = std::function<void(GelenCagri)>;
// A new value of the property, or none for a property it does not know.
using OzellikOkuyucu = std::function<GVariant*(std::string_view arayuz, std::string_view ad)>;

class OturumYolu;

// A subscription, exported object, owned name or reconnection hook; it ends
// with the object. Ending it from its own handler is allowed.
class YolKaydi {
public:
    YolKaydi() = default;
    YolKaydi(YolKaydi&& o) noexcept;
    YolKaydi& operator=(YolKaydi&& o) noexcept;
    YolKaydi(const YolKaydi&) = delete;
    YolKaydi& operator=(const YolKaydi&) = delete;
    ~YolKaydi();
    void birak();

private:
    friend class OturumYolu;
    YolKaydi(std::weak_ptr<void> yol, std::uint64_t no);
    std::weak_ptr<void> yol_;
    std::uint64_t no_ = 0;
};

class OturumYolu {
public:
    // The helper of this process on the user's session bus.
    static std::shared_ptr<OturumYolu> ortak();

    // A helper on the bus at `adres` (a D-Bus address); without one, on the
    // session bus: DBUS_SESSION_BUS_ADDRESS, else $XDG_RUNTIME_DIR/bus when it
    // exists. A bus is never started for us.
    explicit OturumYolu(std::optional<std::string> adres = std::nullopt);
    ~OturumYolu();
    OturumYolu(const OturumYolu&) = delete;
    OturumYolu& operator=(const OturumYolu&) = delete;

    YolSonuc<YolYaniti> cagir(YolCagrisi cagri);

    // `hedef`: a unique name for a signal sent to one peer, none for all.
    YolSonuc<void> sinyal_gonder(std::optional<std::string_view> hedef, std::string_view nesne,
                                 std::string_view arayuz, std::string_view ad, GVariant* parametreler,
                                 std::chrono::milliseconds sure = std::chrono::seconds(5));

    // Kept across reconnections; connects when it can.
    YolKaydi abone_ol(SinyalSecimi secim, SinyalIsleyici isleyici);

    // Exports every interface of `arayuz_xml` (a D-Bus introspection <node>)
    // at `nesne`. Properties are read-only, through `ozellik`.
    YolSonuc<YolKaydi> nesne_yayinla(std::string_view nesne, std::string_view arayuz_xml, YontemIsleyici yontem,
                                     OzellikOkuyucu ozellik = {},
                                     std::chrono::milliseconds sure = std::chrono::seconds(5));

    // Owns a well-known name (never queued, never taking it from its owner).
    YolSonuc<YolKaydi> ad_al(std::string_view ad, std::chrono::milliseconds sure = std::chrono::seconds(5));

    // Called on the helper's thread each time the connection has been made
    // again after it had closed, once subscriptions, objects and names are in
    // place again (the tray registers itself anew there).
    YolKaydi yeniden_baglaninca(std::function<void()> kanca);

    // Connects now when not connected; the connection's unique name.
    YolSonuc<std::string> baglan(std::chrono::milliseconds sure = std::chrono::seconds(5));
    // Whether a connection is open at this moment (connects nothing).
    bool bagli_mi() const;

    struct Ic;

private:
    std::shared_ptr<Ic> ic_;
};

// The session bus address as the helper finds it; none when there is none.
std::optional<std::string> oturum_yolu_adresi();

}  // namespace norvika
