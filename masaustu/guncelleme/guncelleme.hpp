#pragma once
// The update driver the window keeps: when to check, what the banner shows,
// the download on the user's word, and the handling of the threads' events.

#include <chrono>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "guncelleme/bildiri.hpp"
#include "guncelleme/denetim.hpp"
#include "guncelleme/olay.hpp"
#include "http.hpp"
#include "kanal.hpp"
#include "platform/baglam.hpp"

namespace norvika {

namespace guncelleme_durumlari {

// Nothing found, or a check is running.
struct Bos {
    bool operator==(const Bos&) const = default;
};
// A newer version is offered; the banner shows it.
struct Mevcut {
    GuncellemeBilgisi bilgi;
    bool operator==(const Mevcut&) const = default;
};
// The download thread is running.
struct Indiriliyor {
    GuncellemeBilgisi bilgi;
    bool operator==(const Indiriliyor&) const = default;
};
// The download, the file's check, the installation or the restart failed;
// the banner offers a retry.
struct Basarisiz {
    GuncellemeBilgisi bilgi;
    std::string hata;
    bool operator==(const Basarisiz&) const = default;
};

}  // namespace guncelleme_durumlari

class GuncellemeDurumu {
public:
    using Bos = guncelleme_durumlari::Bos;
    using Mevcut = guncelleme_durumlari::Mevcut;
    using Indiriliyor = guncelleme_durumlari::Indiriliyor;
    using Basarisiz = guncelleme_durumlari::Basarisiz;
    using Deger = std::variant<Bos, Mevcut, Indiriliyor, Basarisiz>;

    GuncellemeDurumu() = default;
    template <class T>
        requires std::is_constructible_v<Deger, T&&> && (!std::is_same_v<std::remove_cvref_t<T>, GuncellemeDurumu>)
    GuncellemeDurumu(T&& t) : deger(std::forward<T>(t)) {}

    bool operator==(const GuncellemeDurumu&) const = default;

    // What the banner reads: the offered update (none in Bos), the error text
    // (only in Basarisiz), and whether the download is running.
    const GuncellemeBilgisi* bilgi() const;
    const std::string* hata() const;
    bool indiriliyor() const { return std::holds_alternative<Indiriliyor>(deger); }
    bool bos() const { return std::holds_alternative<Bos>(deger); }

    Deger deger;
};

// The running executable's path, resolved once at start, or the system's
// error text when it could not be found.
using UygulamaYolu = std::expected<std::filesystem::path, std::string>;

// What the driver's threads work with, fixed when it is built.
struct GuncellemeOrtami {
    GuncellemeKaynagi kaynak;
    UygulamaYolu uygulama;
    std::filesystem::path gecici_dizin;  // for the elevated route
    std::function<MonotonAn()> saat;     // monotonic
};

// The built-in key and address, the environment's trust store and routing,
// the system's temporary folder and the steady clock.
GuncellemeOrtami gomulu_guncelleme_ortami(UygulamaYolu uygulama);

// Called with an installed update; restarts the program and does not return
// when that works, else returns the error text.
using KurulumIslevi = std::function<std::string(const Kurulum&)>;

inline constexpr std::chrono::seconds ILK_DENETIM{5};
inline constexpr std::chrono::seconds DENETIM_ARALIGI{21'600};

struct Guncelleme {
    // Present while a check or download runs or its event has not been taken.
    std::optional<KanalAlici<GuncellemeOlayi>> kanal;
    GuncellemeDurumu durum;
    MonotonAn baslangic;
    std::optional<MonotonAn> son_denetim;  // start of the last check
    bool bant_gizli = false;               // the banner's "Sonra": hidden for the run
    bool anahtar_var = false;              // checks are possible at all
    GuncellemeOrtami ortam;

    // Removes what an earlier update left beside the executable, then starts idle.
    static Guncelleme yeni(GuncellemeOrtami ortam);
    static Guncelleme yeni(UygulamaYolu uygulama);  // with `gomulu_guncelleme_ortami`

    // Every frame: starts a check when one is due (5 s after start, then
    // 21,600 s after the previous one started), else asks for a repaint when
    // it will be. Nothing without a key, while a thread's event is pending or
    // while an update is offered, downloading or failed.
    void tik(const BaglamPtr& baglam);

    // Takes at most one event without waiting and applies it: Bulundu offers
    // the update, DenetimHatasi is logged, Guncel changes nothing, and a
    // finished download is handed to `kur` or becomes Basarisiz.
    void olay_al(const KurulumIslevi& kur);

    // The banner's action button: from Mevcut or Basarisiz, starts the
    // download and moves to Indiriliyor; otherwise nothing.
    void indir_baslat(const BaglamPtr& baglam);

    // The banner is drawn unless hidden or idle.
    bool bant_gorunur() const { return !bant_gizli && !durum.bos(); }
};

// What the download thread needs besides the chosen file.
struct IndirmeOrtami {
    HttpAjani ajan;
    UygulamaYolu uygulama;
    std::filesystem::path gecici_dizin;
    IndirmeSinirlari sinirlar = {};
};

// The download thread's body: fetch at most `boyut` bytes (300 MiB at most)
// within the time limits, check length and digest, install; the outcome goes on the channel as Indirildi, then the
// window is asked to repaint.
void guncelleme_indirme_is_parcacigi(std::string url, std::string sha256, std::uint64_t boyut,
                                     KanalGonderici<GuncellemeOlayi> gonderici, BaglamPtr baglam,
                                     IndirmeOrtami ortam);

}  // namespace norvika
