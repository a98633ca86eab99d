#pragma once
// One feed's body, fetched so that a refresh gets the most current copy it
// can: the main address, then each fallback in order, accepting only a body
// that parses as a feed; the accepted body goes to the feed cache, and when
// every address fails the last cached body stands in if it still parses.
// These take the shared client and the cache folder, never the service, so
// the fetch threads of a refresh can run them side by side.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "besleme/katalog.hpp"
#include "hata.hpp"
#include "http.hpp"
#include "servis.hpp"

namespace norvika {

// A body that parsed and the address (one of the feed's) that gave it.
struct BeslemeIndirmesi {
    Baytlar govde;
    std::string adres;
};

// A feed body and where it came from: Ag, YedekAdres or SonIyiKopya.
struct BeslemeGovdesi {
    Baytlar govde;
    Koken koken = Koken::Ag;
};

using BeslemeSonucu = Sonuc<BeslemeGovdesi>;

// Every address in turn until one gives a body that parses. When several
// were tried and all failed, one Hata::Ag lists each attempt
// ("ana adres: ...; yedek 1: ...", a network attempt without its own
// "ağ hatası: " frame); a lone address's error comes back as it is.
Sonuc<BeslemeIndirmesi> besleme_indir_yedekli(const HttpIstemci& istemci, const Kaynak& kaynak);

// The download, the cache write after a success and the last good copy after
// a failure. Without a cache folder no file is read or written.
BeslemeSonucu besleme_getir(const HttpIstemci& istemci, const std::optional<std::filesystem::path>& onbellek,
                            const Kaynak& kaynak);

inline constexpr std::size_t EN_COK_GETIRICI = 8;

// min(max(n, 1), 8).
std::size_t getirici_sayisi(std::size_t n);

// Runs `is` once for every index below `n` on `getirici_sayisi(n)` threads
// that draw the indexes in order from one atomic counter; all have ended
// when this returns. An exception thrown by `is` stops only its own thread
// and is thrown again here after the others have finished their work.
void getiricilerle_calistir(std::size_t n, const std::function<void(std::size_t)>& is);

// One result per feed, in the order given, fetched by the threads above.
std::vector<BeslemeSonucu> beslemeleri_getir(const HttpIstemci& istemci,
                                             const std::optional<std::filesystem::path>& onbellek,
                                             const std::vector<Kaynak>& kaynaklar);

}  // namespace norvika
