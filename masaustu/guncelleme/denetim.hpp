#pragma once
// One update check: the manifest and its signature fetched over HTTPS,
// verified, read, and the build for this platform chosen. Also the one fetch
// that the download of the update file uses.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "guncelleme/bildiri.hpp"
#include "guncelleme/olay.hpp"
#include "http.hpp"
#include "kanal.hpp"
#include "platform/baglam.hpp"

namespace norvika {

inline constexpr std::size_t BILDIRI_SINIRI = 262'144;
inline constexpr std::size_t IMZA_SINIRI = 1'024;
inline constexpr std::size_t GUNCELLEME_DOSYASI_SINIRI = 314'572'800;  // 300 MiB

// How long one fetch may run: it fails when fewer than `en_dusuk_hiz` bytes
// a second arrive for `durgunluk`, or when it runs longer than `taban_sure`
// plus one second for every `saniyelik_bayt` bytes it may bring. Without
// them a trickling server held the download, and with it every later check,
// for the rest of the run.
struct IndirmeSinirlari {
    Sure durgunluk = std::chrono::seconds(60);
    std::size_t en_dusuk_hiz = 1024;
    Sure taban_sure = std::chrono::minutes(10);
    std::uint64_t saniyelik_bayt = 102'400;
};

// The longest a fetch of at most `boyut` bytes may run (a started second counts).
Sure indirme_suresi(const IndirmeSinirlari& s, std::uint64_t boyut);

// Where checks and downloads go and what they trust.
struct GuncellemeKaynagi {
    std::optional<DogrulamaAnahtari> anahtar;  // none: no check is made
    std::string bildiri_adresi;                // the signature is at this address + ".imza"
    // Trust store and routing of the general client; the update's own
    // time-outs are set on a copy for each request.
    HttpAjani ajan;
    IndirmeSinirlari sinirlar = {};
};

// The built-in key and address, with NORVIKA_CA_DOSYASI and NORVIKA_BAGLAN
// from the environment as the general client reads them.
GuncellemeKaynagi gomulu_guncelleme_kaynagi();

// `taban` with the update's limits for a fetch of at most `boyut` bytes:
// 10 s to connect, the speed and total limits of `s`, 5 redirects.
HttpAjani guncelleme_ajani(HttpAjani taban, const IndirmeSinirlari& s, std::uint64_t boyut);

// One GET with the program's User-Agent and nothing else; the body when it is
// at most `sinir` bytes (the first byte beyond it ends the transfer). Errors:
// "bağlantı kurulamadı: {}", "henüz yayımlanmış sürüm yok" (404), "sunucu {}
// döndü", "indirme kesildi: {}", "dosya beklenenden büyük", "indirme çok
// yavaş: {} saniye boyunca saniyede {} altında veri geldi", "indirme {}
// içinde bitmedi".
GuncellemeSonucu<Baytlar> guncelleme_indir(const HttpAjani& taban, std::string_view adres, std::size_t sinir,
                                           const IndirmeSinirlari& sinirlar = {});
// With the environment's trust store and routing.
GuncellemeSonucu<Baytlar> guncelleme_indir(std::string_view adres, std::size_t sinir);

// One check: Bulundu, Guncel or DenetimHatasi. Keeps nothing between runs.
GuncellemeOlayi guncelleme_denetle(const GuncellemeKaynagi& kaynak);
GuncellemeOlayi guncelleme_denetle();  // with `gomulu_guncelleme_kaynagi()`

// The check thread's body: the outcome goes on the channel (a receiver that
// is gone is ignored), then the window is asked to repaint.
void guncelleme_denetim_is_parcacigi(KanalGonderici<GuncellemeOlayi> gonderici, BaglamPtr baglam,
                                     const GuncellemeKaynagi& kaynak);
void guncelleme_denetim_is_parcacigi(KanalGonderici<GuncellemeOlayi> gonderici, BaglamPtr baglam);

}  // namespace norvika
