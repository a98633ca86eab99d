#pragma once
// The visible list: the shown day's items that pass the live filter and the
// alert filter, every same-story group collapsed to its first item. What the
// user sees, selects with the keys, exports and copies. Also the small
// summaries the window keeps of a day's status rows.

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gruplama.hpp"
#include "madde.hpp"
#include "servis.hpp"
#include "suzgec.hpp"
#include "tarih.hpp"
#include "uyari/uyari.hpp"

namespace norvika {

// The visible items (copies, so the caller may hold them while changing the
// application) and the same-story groups of the whole shown day.
struct GorunenListe {
    std::vector<Madde> maddeler;
    std::shared_ptr<const HaberGruplari> gruplar;
};

// The same list as positions in the shown items, for a caller that keeps it
// from frame to frame and reads the items where they are.
struct GorunenSira {
    std::vector<std::size_t> sira;
    std::shared_ptr<const HaberGruplari> gruplar;
};

// `maddeler` absent: no shown data, an empty list (with the groups of no
// items). `uyari` set: only its matches (a disabled alert matches nothing).
// The grouping is redone only when the items' fingerprint changed.
// `katli_basliklar` as for `suzgecten_gecir`.
GorunenSira gorunen_sira_kur(const std::vector<Madde>* maddeler, HaberGruplariOnbellegi& onbellek,
                             const Suzgec& suzgec, const std::set<std::string>& yildizlar,
                             const std::set<std::string>& okunanlar, const Uyari* uyari,
                             const std::vector<std::string>* katli_basliklar = nullptr);
GorunenListe gorunen_liste_kur(const std::vector<Madde>* maddeler, HaberGruplariOnbellegi& onbellek,
                               const Suzgec& suzgec, const std::set<std::string>& yildizlar,
                               const std::set<std::string>& okunanlar, const Uyari* uyari);

// Keeps the first item of every same-story group, in order: over the items
// themselves or over references to them (so that only the kept ones are
// copied).
template <class M>
std::vector<M> maddeleri_suz(std::vector<M> maddeler, const HaberGruplari& gruplar) {
    std::set<std::string> gorulen;
    std::erase_if(maddeler, [&](const Madde& m) { return !goruldu_isaretle(gorulen, m.baglanti, gruplar); });
    return maddeler;
}

// One day of the last-7-days window.
struct HaftaGunuGorunumu {
    std::vector<Madde> maddeler;
    Tarih gun;
    bool hepsi_alindi = false;  // no status row carries an error
    std::shared_ptr<const HaberGruplari> gruplar;
};

using HaftaGruplari = std::vector<std::pair<Tarih, HaberGruplariOnbellegi>>;

// As the main list but without the alert filter; the day's memo in
// `hafta_gruplari` is used when there is one, else the day is grouped afresh.
HaftaGunuGorunumu hafta_gunu_gorunumu(const std::pair<Tarih, GunSonucu>& gun, HaftaGruplari& hafta_gruplari,
                                      const Suzgec& suzgec, const std::set<std::string>& yildizlar,
                                      const std::set<std::string>& okunanlar);

// Labels of the status rows that carry an error, in row order.
std::vector<std::string> alinamayan_kaynaklar(const GunSonucu& sonuc);

// (rows without an error whose origin is not the last good copy, rows).
std::pair<std::size_t, std::size_t> kaynak_sayaci_hesapla(const std::vector<KaynakDurumu>& durumlar);

// Ids of the rows served from the last good copy.
std::set<std::string> anahtarlari_sirala(const std::vector<KaynakDurumu>& durumlar);

// Index of the first listed item whose link, or one of whose same-story
// links, has the link key of `baglanti`.
std::optional<std::size_t> listede_bul(const GorunenListe& liste, std::string_view baglanti);

// The new-items badge: the representative key of each new item into
// `anahtarlar`, the link key of every link of its story into
// `grup_anahtarlari`; neither list takes a key twice.
void yeni_anahtarlari_ekle(std::vector<std::string>& anahtarlar, std::vector<std::string>& grup_anahtarlari,
                           const std::vector<Madde>& yeni_maddeler, const HaberGruplari& gruplar);

}  // namespace norvika
