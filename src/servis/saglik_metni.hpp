#pragma once
// Texts on how the sources behave: the source health report written to the
// log and shown by the health window, and the short status of one source in
// a day refresh (side panel, day log line).

#include <string>

#include "bildirim.hpp"
#include "servis.hpp"

namespace norvika {

// A header with the day, one line per source ("[ok]" or "[!!]", the label
// padded to 16 characters, the summary), its problems and warnings below it,
// and a verdict line. Every line ends with a line feed.
std::string kaynak_sagligi_raporu(const SaglikRaporu& rapor);

// True when no source has a problem; warnings do not count.
bool tumu_saglikli(const SaglikRaporu& rapor);

// "alınamadı" for a failed row, else the item count with its origin ("12 · ağ")
// or the count alone.
std::string kaynak_durumu_metni(const KaynakDurumu& durum);

}  // namespace norvika
