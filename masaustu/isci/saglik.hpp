#pragma once
// The source health check: the day's Gazette page, the first SGK list page
// and each given feed, fetched from the network only (no cache is read or
// written) and put through fixed plausibility checks, one row per source.
// Runs on the worker thread, one source after the other.

#include <vector>

#include "besleme/katalog.hpp"
#include "bildirim.hpp"
#include "http.hpp"
#include "isci/mesajlar.hpp"
#include "kanal.hpp"
#include "platform/baglam.hpp"
#include "tarih.hpp"

namespace norvika {

// At least this many are expected; fewer is a warning.
inline constexpr std::size_t BEKLENEN_RG_MADDESI = 5;
inline constexpr std::size_t BEKLENEN_SGK_DUYURUSU = 3;
inline constexpr std::size_t BEKLENEN_BESLEME_OGESI = 3;

// Never fails as a whole: what went wrong is in the rows. Before each feed it
// sends the progress on `gonderici` (a repaint follows a send that went
// through) and stops, with `yarida_kesildi`, when `iptal` is set by then.
SaglikRaporu kaynak_sagligi_denetle(const HttpIstemci& istemci, Tarih gun, const std::vector<Kaynak>& kaynaklar,
                                    const KanalGonderici<IsciSonucu>& gonderici, const BaglamPtr& baglam,
                                    const IptalBayragi& iptal);

// The rows one by one: "resmigazete", "sgk" and a feed's.
KaynakSagligi rg_sagligi(const HttpIstemci& istemci, Tarih gun);
KaynakSagligi sgk_sagligi(const HttpIstemci& istemci);
KaynakSagligi besleme_sagligi(const HttpIstemci& istemci, const Kaynak& kaynak);

}  // namespace norvika
