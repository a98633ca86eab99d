/*
 * Turns a list of feeds into results in the same order, spreading the downloads over a few
 * threads. For each feed the addresses are tried first and the copy on disk last, and the outcome
 * lands in the slot of that feed's index. Parsing serves here only as a test: the parsed document
 * is dropped and the raw bytes travel on, to the cache and to the caller. Download failures travel
 * as values, while an exception in a worker is carried over to the calling thread.
 */
#include "servis/besleme_getir.hpp"

#include <fmt/format.h>

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

#include "besleme/belge.hpp"
#include "onbellek/dosyalar.hpp"

namespace norvika {

Sonuc<BeslemeIndirmesi> besleme_indir_yedekli(const HttpIstemci& istemci, const Kaynak& kaynak) {
    const std::vector<std::string_view> adresler = kaynak.adresler();
    std::vector<Hata> hatalar;
    hatalar.reserve(adresler.size());
    for (std::string_view adres : adresler) {
        Sonuc<Baytlar> govde = http_getir(istemci, adres);
        if (!govde) {
            hatalar.push_back(std::move(govde.error()));
            continue;
        }
        // An error page that answers 200 must not pass for the feed.
        Sonuc<BeslemeBelgesi> belge = besleme_ayristir(*govde);
        if (!belge) {
            hatalar.push_back(std::move(belge.error()));
            continue;
        }
        // The bytes are moved out only after the parse has read them. The address goes along so
        // that the caller can tell a fallback from the main one.
        return BeslemeIndirmesi{std::move(*govde), std::string(adres)};
    }
    if (hatalar.size() == 1) return hata(std::move(hatalar.front()));
    std::string metin;
    for (std::size_t i = 0; i < hatalar.size(); ++i) {
        if (i > 0) metin += "; ";
        // Each failed attempt pushed one error, so an error's index is also its address's index:
        // three failures read "ana adres: ...; yedek 1: ...; yedek 2: ...".
        metin += i == 0 ? std::string("ana adres") : fmt::format("yedek {}", i);
        metin += ": ";
        // The whole is a network error already; an attempt's network error
        // adds only its own text, so "ağ hatası: " is not said again.
        metin += hatalar[i].tur_mu<Hata::Ag>() ? hatalar[i].mesaj() : hata_goster(hatalar[i]);
    }
    return hata(Hata::Ag{std::move(metin)});
}

BeslemeSonucu besleme_getir(const HttpIstemci& istemci, const std::optional<std::filesystem::path>& onbellek,
                            const Kaynak& kaynak) {
    Sonuc<BeslemeIndirmesi> indirme = besleme_indir_yedekli(istemci, kaynak);
    if (indirme) {
        const Koken koken = indirme->adres == kaynak.adres ? Koken::Ag : Koken::YedekAdres;
        // Must come before the body is moved into the result. The outcome of the write is dropped,
        // so a cache that cannot be written does not cost the caller a good download.
        if (onbellek) (void)beslemeyi_onbellege_yaz(*onbellek, kaynak.kimlik, indirme->govde);
        return BeslemeGovdesi{std::move(indirme->govde), koken};
    }
    if (onbellek) {
        if (std::optional<Baytlar> kopya = onbellekten_besleme_oku(*onbellek, kaynak.kimlik);
            kopya && besleme_ayristir(*kopya))
            return BeslemeGovdesi{std::move(*kopya), Koken::SonIyiKopya};
    }
    // Reached also when the cached copy is absent or no longer parses; the caller then gets the
    // download's error, not the cache's.
    return hata(std::move(indirme.error()));
}

// 0 gives 1, 5 gives 5 and 20 gives 8.
std::size_t getirici_sayisi(std::size_t n) { return std::min(std::max<std::size_t>(n, 1), EN_COK_GETIRICI); }

void getiricilerle_calistir(std::size_t n, const std::function<void(std::size_t)>& is) {
    std::atomic<std::size_t> sonraki{0};
    std::mutex hata_kilidi;
    std::exception_ptr ilk_hata;
    auto dongu = [&] {
        try {
            // Each thread ends by drawing one index past the work: with n = 3 on three threads the
            // counter stops at 6 when nothing throws.
            for (std::size_t i = sonraki.fetch_add(1); i < n; i = sonraki.fetch_add(1)) is(i);
        } catch (...) {
            // An exception leaving a thread's function would end the program, so it is kept here.
            // Several threads can fail at once; the lock lets the first one win.
            std::lock_guard k(hata_kilidi);
            if (!ilk_hata) ilk_hata = std::current_exception();
        }
    };
    {
        // A thread that cannot be started throws from here; the ones already
        // running are joined by the vector on the way out and finish the work.
        std::vector<std::jthread> iplikler;
        const std::size_t m = getirici_sayisi(n);
        iplikler.reserve(m);
        for (std::size_t i = 0; i < m; ++i) iplikler.emplace_back(dongu);
    }
    // The block above has joined every thread, so this read needs no lock.
    if (ilk_hata) std::rethrow_exception(ilk_hata);
}

std::vector<BeslemeSonucu> beslemeleri_getir(const HttpIstemci& istemci,
                                             const std::optional<std::filesystem::path>& onbellek,
                                             const std::vector<Kaynak>& kaynaklar) {
    std::mutex kilit;
    std::vector<std::optional<BeslemeSonucu>> yuvalar(kaynaklar.size());
    getiricilerle_calistir(kaynaklar.size(), [&](std::size_t i) {
        BeslemeSonucu sonuc = besleme_getir(istemci, onbellek, kaynaklar[i]);
        // Taken only after the fetch; holding it earlier would make the downloads run one by one.
        std::lock_guard k(kilit);
        yuvalar[i] = std::move(sonuc);
    });
    std::vector<BeslemeSonucu> sonuclar;
    sonuclar.reserve(kaynaklar.size());
    for (std::size_t i = 0; i < kaynaklar.size(); ++i) {
        if (yuvalar[i])
            sonuclar.push_back(std::move(*yuvalar[i]));
        else
            sonuclar.push_back(hata(Hata::Ag{fmt::format("{}: indirilemedi", kaynaklar[i].kimlik)}));
    }
    return sonuclar;
}

}  // namespace norvika
