/*
 * Turns a day's items into what the window shows. The whole day is grouped into stories first,
 * then the items are filtered, and last each story is collapsed to the first item that is left.
 * The main list and the days of the week view follow this same path; the main list can also be
 * narrowed by an alert. The other functions read status rows or compare links by their link keys,
 * so that a hidden member of a story still leads to the item shown for it.
 */
#include "gorunum/gorunen_liste.hpp"

#include <algorithm>
#include <functional>

#include "yeni_madde.hpp"

namespace norvika {

// Collapsing must come after both filters. If items 0 and 2 tell one story, `sira` is {0, 1}
// unfiltered; when a filter drops item 0, item 2 stands in and `sira` is {1, 2}. Collapsing first
// would lose the story.
GorunenSira gorunen_sira_kur(const std::vector<Madde>* maddeler, HaberGruplariOnbellegi& onbellek,
                             const Suzgec& suzgec, const std::set<std::string>& yildizlar,
                             const std::set<std::string>& okunanlar, const Uyari* uyari,
                             const std::vector<std::string>* katli_basliklar) {
    // A named empty list lets the conditional below yield a reference in both cases, so the day's
    // items are not copied.
    static const std::vector<Madde> BOS;
    GorunenSira s;
    s.gruplar = ayni_haberleri_grupla_onbellekli(onbellek, maddeler ? *maddeler : BOS);
    if (!maddeler) return s;
    std::vector<std::reference_wrapper<const Madde>> gecenler = suzgecten_gecir(suzgec, *maddeler, &yildizlar, &okunanlar, katli_basliklar);
    if (uyari)
        std::erase_if(gecenler, [uyari](const Madde& m) { return !uyari_eslesir(*uyari, m); });
    gecenler = maddeleri_suz(std::move(gecenler), *s.gruplar);
    s.sira.reserve(gecenler.size());
    // The position is the distance from the start of the vector, which holds only because the
    // filtered entries are references into `*maddeler`, not copies. The positions are valid as
    // long as that vector is unchanged.
    for (const Madde& m : gecenler) s.sira.push_back(static_cast<std::size_t>(&m - maddeler->data()));
    return s;
}

GorunenListe gorunen_liste_kur(const std::vector<Madde>* maddeler, HaberGruplariOnbellegi& onbellek,
                               const Suzgec& suzgec, const std::set<std::string>& yildizlar,
                               const std::set<std::string>& okunanlar, const Uyari* uyari) {
    GorunenSira s = gorunen_sira_kur(maddeler, onbellek, suzgec, yildizlar, okunanlar, uyari);
    GorunenListe l;
    l.gruplar = std::move(s.gruplar);
    l.maddeler.reserve(s.sira.size());
    // A null `maddeler` is not dereferenced here, because `sira` is then empty.
    for (std::size_t i : s.sira) l.maddeler.push_back((*maddeler)[i]);
    return l;
}

HaftaGunuGorunumu hafta_gunu_gorunumu(const std::pair<Tarih, GunSonucu>& gun, HaftaGruplari& hafta_gruplari,
                                      const Suzgec& suzgec, const std::set<std::string>& yildizlar,
                                      const std::set<std::string>& okunanlar) {
    const auto& [tarih, sonuc] = gun;
    HaftaGunuGorunumu g;
    g.gun = tarih;
    const auto memo = std::find_if(hafta_gruplari.begin(), hafta_gruplari.end(),
                                   [&](const auto& e) { return e.first == tarih; });
    // The memo is updated in place through `hafta_gruplari`. A day without one gets a grouping
    // that is not stored, so the next call groups it again.
    g.gruplar = memo != hafta_gruplari.end()
                    ? ayni_haberleri_grupla_onbellekli(memo->second, sonuc.maddeler)
                    : std::make_shared<const HaberGruplari>(ayni_haberleri_grupla(sonuc.maddeler));
    const auto gecenler = maddeleri_suz(suzgecten_gecir(suzgec, sonuc.maddeler, &yildizlar, &okunanlar), *g.gruplar);
    g.maddeler.assign(gecenler.begin(), gecenler.end());
    g.hepsi_alindi = alinamayan_kaynaklar(sonuc).empty();
    return g;
}

std::vector<std::string> alinamayan_kaynaklar(const GunSonucu& sonuc) {
    std::vector<std::string> adlar;
    for (const KaynakDurumu& d : sonuc.durumlar)
        if (d.hata) adlar.push_back(d.ad);
    return adlar;
}

// Three rows, one clean, one with an error and one from the last good copy, give (1, 3).
std::pair<std::size_t, std::size_t> kaynak_sayaci_hesapla(const std::vector<KaynakDurumu>& durumlar) {
    const auto saglam = std::count_if(durumlar.begin(), durumlar.end(), [](const KaynakDurumu& d) {
        return !d.hata && d.koken != Koken::SonIyiKopya;
    });
    return {static_cast<std::size_t>(saglam), durumlar.size()};
}

std::set<std::string> anahtarlari_sirala(const std::vector<KaynakDurumu>& durumlar) {
    std::set<std::string> kimlikler;
    for (const KaynakDurumu& d : durumlar)
        if (d.koken == Koken::SonIyiKopya) kimlikler.insert(d.kimlik);
    return kimlikler;
}

// The lowest index wins, whether it matches by the item's own link or by a story link. Without
// groups only the items' own links are compared.
std::optional<std::size_t> listede_bul(const GorunenListe& liste, std::string_view baglanti) {
    const std::string aranan = baglanti_anahtari(baglanti);
    for (std::size_t i = 0; i < liste.maddeler.size(); ++i) {
        const Madde& m = liste.maddeler[i];
        if (baglanti_anahtari(m.baglanti) == aranan) return i;
        if (liste.gruplar)
            for (const std::string& b : liste.gruplar->ayni_haber_baglantilari(m.baglanti))
                if (baglanti_anahtari(b) == aranan) return i;
    }
    return std::nullopt;
}

void yeni_anahtarlari_ekle(std::vector<std::string>& anahtarlar, std::vector<std::string>& grup_anahtarlari,
                           const std::vector<Madde>& yeni_maddeler, const HaberGruplari& gruplar) {
    const auto ekle = [](std::vector<std::string>& liste, std::string anahtar) {
        if (std::find(liste.begin(), liste.end(), anahtar) == liste.end()) liste.push_back(std::move(anahtar));
    };
    // Read by the same index as `yeni_maddeler`, so it needs one key per item, in the same order.
    const std::vector<std::string> temsilci_anahtarlari = madde_anahtarlari(yeni_maddeler, gruplar);
    for (std::size_t i = 0; i < yeni_maddeler.size(); ++i) {
        ekle(anahtarlar, temsilci_anahtarlari[i]);
        const std::vector<std::string>& uyeler = gruplar.ayni_haber_baglantilari(yeni_maddeler[i].baglanti);
        if (uyeler.empty()) {
            // An item in no story has no member links, so its own link key is added instead.
            ekle(grup_anahtarlari, baglanti_anahtari(yeni_maddeler[i].baglanti));
        } else {
            for (const std::string& b : uyeler) ekle(grup_anahtarlari, baglanti_anahtari(b));
        }
    }
}

}  // namespace norvika
