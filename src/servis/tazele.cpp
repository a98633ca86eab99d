/*
 * Collects a day's items from the Gazette, SGK and the feeds, with status rows that say how the
 * sources fared. Three paths share the helpers at the top: a refresh that may answer from the
 * result map, a preview built from cached pages, and a loop over several days. Each appends items
 * source by source, then lets gunu_bitir remove duplicates and sort. The order of appending
 * matters, because it settles ties between duplicates. The map in servis.bellek is keyed by source
 * id and day; the refresh reads and writes it, the weekly fetch writes it, the preview leaves it
 * alone.
 */
#include "servis/tazele.hpp"

#include <fmt/format.h>

#include <exception>
#include <map>
#include <set>
#include <thread>

#include "besleme/maddeler.hpp"
#include "servis/besleme_getir.hpp"
#include "servis/resmi_getir.hpp"
#include "sgk.hpp"
#include "tekillestirme.hpp"

namespace norvika {

namespace {

// The new row has no error, and basarili_satir_var reads that as success. A caller must therefore
// set `hata` on failure before pushing it, or the count and origin otherwise.
KaynakDurumu satir(std::string_view kimlik) {
    KaynakDurumu d;
    d.kimlik = std::string(kimlik);
    d.ad = kaynak_etiketi(kimlik);
    return d;
}

void sona_ekle(std::vector<Madde>& hedef, std::vector<Madde> kaynak) {
    hedef.insert(hedef.end(), std::make_move_iterator(kaynak.begin()), std::make_move_iterator(kaynak.end()));
}

// The limit itself passes: with en_az 3, an item scored 2 goes and one scored 3 stays.
void dusuk_puanlilari_at(std::vector<Madde>& maddeler, std::uint8_t en_az) {
    std::erase_if(maddeler, [en_az](const Madde& m) { return m.puan < en_az; });
}

// The Gazette row, its items and its issue number.
void rg_ekle(Sonuc<RgGetirmesi> rg, GunSonucu& sonuc, std::vector<Madde>& maddeler) {
    KaynakDurumu d = satir(KAYNAK_RESMI_GAZETE);
    if (rg) {
        // The count is taken before sona_ekle, which empties the list it is given.
        d.madde_sayisi = rg->sonuc.maddeler.size();
        d.koken = rg->koken;
        sonuc.rg_sayi = rg->sonuc.sayi;
        sona_ekle(maddeler, std::move(rg->sonuc.maddeler));
    } else {
        d.hata = hata_goster(rg.error());
    }
    sonuc.durumlar.push_back(std::move(d));
}

bool basarili_satir_var(const GunSonucu& sonuc) {
    for (const KaynakDurumu& d : sonuc.durumlar)
        if (!d.hata) return true;
    return false;
}

// Earlier sources win ties here, so the official ones stay on equal scores.
void gunu_bitir(GunSonucu& sonuc, std::vector<Madde> maddeler) {
    // Both passes run while the items still stand in source order. Sorting first would lose that
    // order, and with it the rule for ties.
    baglantiyla_tekillestir(maddeler);
    baslikla_tekillestir(maddeler);
    maddeleri_sirala(maddeler);
    sonuc.maddeler = std::move(maddeler);
}

Sonuc<RgGetirmesi> rg_getir(const Servis& servis, Tarih gun, bool zorla, Zaman simdi) {
    return zorla ? rg_getir_agdan(servis, gun, simdi) : rg_getir_onbellekli(servis, gun, simdi);
}

Zaman simdiki_an() { return std::chrono::system_clock::now(); }

}  // namespace

// Keeps the order of the list and its repeats, since gunu_tazele pairs the results with this
// selection by index. An entry that holds an empty list also counts as present, so a day known to
// have no items is not fetched again.
std::vector<Kaynak> getirilecek_beslemeler(const std::vector<Kaynak>& kaynaklar, bool zorla,
                                           const BellekHaritasi& bellek, Tarih gun) {
    std::vector<Kaynak> secilen;
    for (const Kaynak& k : kaynaklar)
        if (zorla || !bellek.contains(BellekAnahtari{std::string(k.kimlik), gun})) secilen.push_back(k);
    return secilen;
}

Sonuc<GunSonucu> gunu_tazele(Servis& servis, Tarih gun, bool zorla, Zaman simdi) {
    const Tarih bugun = turkiye_bugunu(simdi);
    // What oku() returns here lives only to the end of this statement. The map may change during
    // the downloads, which is why the loop below looks each feed up again.
    const std::vector<Kaynak> secilen = getirilecek_beslemeler(servis.kaynaklar, zorla, *servis.bellek.oku(), gun);

    // Declared before the thread, so that the thread is joined before they go.
    std::vector<BeslemeSonucu> getirilen;
    // An exception that left the thread's function would end the program, so it is carried over to
    // the calling thread in this pointer.
    std::exception_ptr besleme_hatasi;
    Sonuc<RgGetirmesi> rg;
    SgkGetirmesi sgk;
    auto resmi_kaynaklar = [&] {
        rg = rg_getir(servis, gun, zorla, simdi);
        sgk = sgk_getir(servis, gun, zorla, simdi);
    };
    if (secilen.empty()) {
        resmi_kaynaklar();
    } else {
        // Only the client and the cache folder cross into the feed threads;
        // the result map stays with this thread.
        const HttpIstemci& http = servis.http;
        const std::optional<std::filesystem::path>& onbellek = servis.onbellek_dizini;
        // The thread writes only getirilen and besleme_hatasi, the caller only rg and sgk, so
        // neither needs a lock. If resmi_kaynaklar throws, the jthread's destructor still joins
        // before those variables are destroyed.
        std::jthread besleme_ipligi([&] {
            try {
                getirilen = beslemeleri_getir(http, onbellek, secilen);
            } catch (...) {
                besleme_hatasi = std::current_exception();
            }
        });
        resmi_kaynaklar();
        // The join must come before besleme_hatasi and getirilen are read; it is what makes the
        // thread's writes visible here.
        besleme_ipligi.join();
        if (besleme_hatasi) std::rethrow_exception(besleme_hatasi);
    }

    // A feed listed twice finds its fetched result only the first time.
    std::map<std::string_view, BeslemeSonucu> dizin;
    for (std::size_t i = 0; i < getirilen.size(); ++i) dizin.emplace(secilen[i].kimlik, std::move(getirilen[i]));

    GunSonucu sonuc;
    sonuc.gun = gun;
    // Two more rows than feeds: the Gazette and SGK come first, in the rows as in the items.
    sonuc.durumlar.reserve(servis.kaynaklar.size() + 2);
    std::vector<Madde> maddeler;
    rg_ekle(std::move(rg), sonuc, maddeler);
    sonuc.durumlar.push_back(std::move(sgk.durum));
    sona_ekle(maddeler, std::move(sgk.maddeler));

    for (const Kaynak& k : servis.kaynaklar) {
        KaynakDurumu d = satir(k.kimlik);
        std::optional<BeslemeSonucu> getirme;
        if (auto yer = dizin.find(k.kimlik); yer != dizin.end()) {
            getirme = std::move(yer->second);
            // The entry is erased because its value has been moved out; a repeat of the same id
            // must not find an emptied result.
            dizin.erase(yer);
        }
        const BellekAnahtari anahtar{std::string(k.kimlik), gun};
        if (!zorla) {
            // This look can find what the selection did not, for example the entry stored a moment
            // ago for a feed listed twice. It then wins over a fetched result. `okuma` ends with
            // this block, before yaz() is called further down.
            const auto okuma = servis.bellek.oku();
            if (const auto yer = okuma->find(anahtar); yer != okuma->end()) {
                d.madde_sayisi = yer->second.size();
                d.koken = Koken::Bellek;
                // Copied, not moved, since the map keeps its entry. The low scores were dropped
                // before it was stored, so they are not filtered again here.
                maddeler.insert(maddeler.end(), yer->second.begin(), yer->second.end());
                sonuc.durumlar.push_back(std::move(d));
                continue;
            }
        }
        // Reached without a result when a feed is listed twice under `zorla`, or when its entry
        // was there at selection time and is gone now. The fetch then runs alone in this thread.
        if (!getirme) getirme = besleme_getir(servis.http, servis.onbellek_dizini, k);
        if (!*getirme) {
            d.hata = hata_goster(getirme->error());
            sonuc.durumlar.push_back(std::move(d));
            continue;
        }
        Sonuc<std::vector<Madde>> beslemeden = besleme_maddeleri((*getirme)->govde, k, gun, bugun);
        if (!beslemeden) {
            d.hata = hata_goster(beslemeden.error());
            sonuc.durumlar.push_back(std::move(d));
            continue;
        }
        // Filtering comes before storing and counting, so the map, the row's count and the list
        // agree.
        dusuk_puanlilari_at(*beslemeden, servis.rg.en_az_puan);
        const Koken koken = (*getirme)->koken;
        // A last good copy is old news: the next ordinary refresh tries the network again.
        if (koken != Koken::SonIyiKopya) {
            auto yazma = servis.bellek.yaz();
            (*yazma)[anahtar] = *beslemeden;
        }
        d.madde_sayisi = beslemeden->size();
        d.koken = koken;
        sona_ekle(maddeler, std::move(*beslemeden));
        sonuc.durumlar.push_back(std::move(d));
    }

    // With no successful row, each row carries an error, which is what allows *d.hata to be read
    // unchecked below. The messages are joined as "A: x; B: y" into one network error, whatever
    // kinds the single failures had.
    if (!basarili_satir_var(sonuc)) {
        std::string liste;
        for (const KaynakDurumu& d : sonuc.durumlar) {
            if (!liste.empty()) liste += "; ";
            liste += fmt::format("{}: {}", d.ad, *d.hata);
        }
        return hata(Hata::Ag{fmt::format("hiçbir kaynaktan veri alınamadı ({})", liste)});
    }
    gunu_bitir(sonuc, std::move(maddeler));
    return sonuc;
}

Sonuc<GunSonucu> gunu_tazele(Servis& servis, Tarih gun, bool zorla) {
    return gunu_tazele(servis, gun, zorla, simdiki_an());
}

// Network and no-item errors get their own wording around the bare message; other kinds go through
// hata_goster.
std::string gun_hatasi_metni(Tarih gun, const Hata& h) {
    const std::string gun_metni = tarih_uzun_yaz(gun);
    if (const auto* a = h.al<Hata::Ag>()) return fmt::format("{} için veri alınamadı (ağ): {}", gun_metni, a->mesaj);
    if (const auto* m = h.al<Hata::MaddeYok>()) return fmt::format("{} için madde bulunamadı: {}", gun_metni, m->mesaj);
    return fmt::format("{} için veri alınamadı: {}", gun_metni, hata_goster(h));
}

std::optional<GunSonucu> diskten_on_gorunum(const Servis& servis, Tarih gun, Zaman simdi) {
    if (!servis.onbellek_dizini) return std::nullopt;
    const std::filesystem::path& dizin = *servis.onbellek_dizini;
    const Tarih bugun = turkiye_bugunu(simdi);
    GunSonucu sonuc;
    std::vector<Madde> maddeler;
    // A source whose cache is absent or cannot be parsed is left out without a failed row, so the
    // preview can have fewer rows than there are sources. SGK is not looked up here at all.
    if (std::optional<Baytlar> sayfa = onbellekten_sayfa_oku(dizin, gun)) {
        if (Sonuc<RgSonucu> rg = rg_sayfasini_isle(*sayfa, gun, servis.rg, bugun))
            rg_ekle(RgGetirmesi{std::move(*rg), Koken::Onbellek}, sonuc, maddeler);
    }
    for (const Kaynak& k : servis.kaynaklar) {
        std::optional<Baytlar> govde = onbellekten_besleme_oku(dizin, k.kimlik);
        if (!govde) continue;
        Sonuc<std::vector<Madde>> beslemeden = besleme_maddeleri(*govde, k, gun, bugun);
        if (!beslemeden) continue;
        dusuk_puanlilari_at(*beslemeden, servis.rg.en_az_puan);
        KaynakDurumu d = satir(k.kimlik);
        d.madde_sayisi = beslemeden->size();
        d.koken = Koken::Onbellek;
        sona_ekle(maddeler, std::move(*beslemeden));
        sonuc.durumlar.push_back(std::move(d));
    }
    // The test is on items, not rows: sources that parsed well but have nothing for this day still
    // give no preview.
    if (maddeler.empty()) return std::nullopt;
    sonuc.gun = gun;
    gunu_bitir(sonuc, std::move(maddeler));
    return sonuc;
}

std::optional<GunSonucu> diskten_on_gorunum(const Servis& servis, Tarih gun) {
    return diskten_on_gorunum(servis, gun, simdiki_an());
}

std::vector<std::pair<Tarih, GunSonucu>> haftalik_ozet(Servis& servis, const std::vector<Tarih>& gunler, bool zorla,
                                                       Zaman simdi) {
    const Tarih bugun = turkiye_bugunu(simdi);

    // The downloads, once for all days.
    std::map<std::string, std::string> indirme_hatalari;  // by id, in byte order
    std::vector<Baytlar> sgk_sayfalari;
    // Page numbers start at 1, hence i + 1. The first failure ends the loop, but only a failure of
    // page 1 becomes an error row. With three pages and a failure on the second, page 1 is used
    // and page 3 is not requested.
    for (std::uint64_t i = 0; i < servis.sgk_sayfa_sayisi; ++i) {
        Sonuc<Baytlar> govde = http_getir(servis.http, sgk_sayfa_adresi(i + 1));
        if (!govde) {
            if (i == 0) indirme_hatalari.emplace(KAYNAK_SGK, hata_goster(govde.error()));
            break;
        }
        sgk_sayfalari.push_back(std::move(*govde));
    }
    std::vector<BeslemeSonucu> getirilen = beslemeleri_getir(servis.http, servis.onbellek_dizini, servis.kaynaklar);
    // One outcome per feed id, from its first place in the list.
    std::vector<std::pair<Kaynak, BeslemeGovdesi>> govdeler;
    std::set<std::string_view> gorulen;
    for (std::size_t i = 0; i < getirilen.size(); ++i) {
        const Kaynak& k = servis.kaynaklar[i];
        // Skips later places of an id even if its first download failed, so a day cannot get two
        // rows for one feed.
        if (!gorulen.insert(k.kimlik).second) continue;
        if (getirilen[i])
            govdeler.emplace_back(k, std::move(*getirilen[i]));
        else
            indirme_hatalari.emplace(std::string(k.kimlik), hata_goster(getirilen[i].error()));
    }

    std::vector<std::pair<Tarih, GunSonucu>> sonuclar;
    for (const Tarih gun : gunler) {
        GunSonucu sonuc;
        sonuc.gun = gun;
        std::vector<Madde> maddeler;
        rg_ekle(rg_getir(servis, gun, zorla, simdi), sonuc, maddeler);

        // Every body of a source parsed for this day; a day on which the
        // bodies gave no item and one of them failed is that source's failure.
        auto kaynak_ekle = [&](std::string_view kimlik, Koken koken, std::vector<Sonuc<std::vector<Madde>>> ayristirilan) {
            KaynakDurumu d = satir(kimlik);
            std::vector<Madde> toplanan;
            std::optional<std::string> son_hata;
            for (auto& s : ayristirilan) {
                if (s)
                    sona_ekle(toplanan, std::move(*s));
                else
                    son_hata = hata_goster(s.error());
            }
            // Tested before the score filter, so a source whose items all score too low is a
            // success with 0 items. If one page gives 3 items and another fails to parse, the row
            // is also a success and the error is dropped.
            if (toplanan.empty() && son_hata) {
                d.hata = std::move(son_hata);
                sonuc.durumlar.push_back(std::move(d));
                return;
            }
            dusuk_puanlilari_at(toplanan, servis.rg.en_az_puan);
            // Needed within one source because its list may be gathered from several pages, which
            // can repeat an announcement.
            baglantiyla_tekillestir(toplanan);
            {
                auto yazma = servis.bellek.yaz();
                (*yazma)[BellekAnahtari{std::string(kimlik), gun}] = toplanan;
            }
            d.madde_sayisi = toplanan.size();
            d.koken = koken;
            sona_ekle(maddeler, std::move(toplanan));
            sonuc.durumlar.push_back(std::move(d));
        };

        if (!sgk_sayfalari.empty()) {
            std::vector<Sonuc<std::vector<Madde>>> ayristirilan;
            for (const Baytlar& sayfa : sgk_sayfalari) ayristirilan.push_back(sgk_maddeleri(sayfa, gun, bugun));
            kaynak_ekle(KAYNAK_SGK, Koken::Ag, std::move(ayristirilan));
        }
        // The bodies are only read here, never moved from, because the next day parses them again.
        for (const auto& [k, govde] : govdeler) {
            std::vector<Sonuc<std::vector<Madde>>> ayristirilan;
            ayristirilan.push_back(besleme_maddeleri(govde.govde, k, gun, bugun));
            kaynak_ekle(k.kimlik, govde.koken, std::move(ayristirilan));
        }
        // The download failures are repeated for each day and come after the parsed sources, so
        // the rows here do not follow the order of the feed list.
        for (const auto& [kimlik, metin] : indirme_hatalari) {
            KaynakDurumu d = satir(kimlik);
            d.hata = metin;
            sonuc.durumlar.push_back(std::move(d));
        }

        if (!basarili_satir_var(sonuc)) continue;
        gunu_bitir(sonuc, std::move(maddeler));
        sonuclar.emplace_back(gun, std::move(sonuc));
    }
    return sonuclar;
}

std::vector<std::pair<Tarih, GunSonucu>> haftalik_ozet(Servis& servis, const std::vector<Tarih>& gunler, bool zorla) {
    return haftalik_ozet(servis, gunler, zorla, simdiki_an());
}

}  // namespace norvika
