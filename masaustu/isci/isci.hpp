#pragma once
// The worker thread: the one place the window's days are fetched. It owns
// the refresh service, the summary settings and cache, the daily-digest state
// and a calendar copy, serves the window's commands one at a time in order,
// writes one log line per command and asks the window to repaint after every
// result it sends. It ends when every command sender is gone, or when a send
// finds the window's receiver gone.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bildirim.hpp"
#include "gunluk_ozet.hpp"
#include "http.hpp"
#include "isci/mesajlar.hpp"
#include "kanal.hpp"
#include "madde.hpp"
#include "onbellek/dosyalar.hpp"
#include "platform/baglam.hpp"
#include "servis.hpp"
#include "tarih.hpp"

namespace norvika {

inline constexpr std::string_view GUNLUK_OZET_BASLIGI = "Norvika · günlük özet";
inline constexpr std::string_view ONIZLEME_NOTU = "kaydedilmiş liste gösteriliyor · kaynaklar tazeleniyor…";

// What the worker is given besides its channels.
struct IsciAraclari {
    // Shows the daily digest; called on the worker thread. None: no digest.
    std::shared_ptr<Bildirici> bildirici;
    // The present moment (Türkiye's today and hour come from it); none: the system clock.
    std::function<Zaman()> saat;
    // The host-spacing and retry waits of every client the worker makes; none: real waits.
    std::optional<Zamanlayici> zamanlayici;
};

// The once-a-day digest: nothing when it went out today already, before the
// chosen hour, when there is nothing to say or when the toast fails (the next
// day reply tries again). Once shown, the day is recorded through the state's
// own save, which keeps a field another holder wrote meanwhile. Gives the body.
std::optional<std::string> gunluk_ozet_bildir(GunlukOzetDurumu& durum, Tarih bugun, std::uint8_t saat,
                                              const std::vector<Madde>& maddeler,
                                              const std::optional<OzetSonTarihi>& en_yakin, Bildirici& bildirici);

// "{label} {status}" per status row, in row order, for the day log line.
std::vector<std::string> kaynak_durum_ogeleri(const GunSonucu& sonuc);

// Set-up, then the command loop; returns when the worker ends.
void isci_calistir(KanalAlici<IsciKomutu> alici, KanalGonderici<IsciSonucu> gonderici, BaglamPtr baglam,
                   IsciAraclari araclar);

// The thread's entry: `isci_calistir` with its arguments.
void isci_is_parcacigi(KanalAlici<IsciKomutu> alici, KanalGonderici<IsciSonucu> gonderici, BaglamPtr baglam,
                       IsciAraclari araclar);

// Starts the worker on a detached thread; a thread that cannot start stops the program.
void isci_baslat(KanalAlici<IsciKomutu> alici, KanalGonderici<IsciSonucu> gonderici, BaglamPtr baglam,
                 IsciAraclari araclar);

}  // namespace norvika
