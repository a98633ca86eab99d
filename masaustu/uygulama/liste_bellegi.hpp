#pragma once
// What the main list keeps from one frame to the next, for speed alone: the
// visible list as positions in the shown day's items, made again only when
// something it is made from changed, and the height of every card as it was
// last drawn, so that only the cards in view need drawing while the scroll
// area still knows the height of the whole list. With them what the frames
// read of the day and its list: the category counts, the number of sources,
// the folded titles and the texts of the cards.
//
// Filtering a 700-item day with a search text folds every title, and laying
// out every card wraps and cuts every title and summary: both are far over a
// frame's budget when done on every frame.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bilesen/araclar.hpp"
#include "gorunum/gorunen_liste.hpp"
#include "gruplama.hpp"
#include "madde.hpp"
#include "suzgec.hpp"
#include "takvim/kayitlar.hpp"
#include "takvim/son_tarihler.hpp"
#include "tarih.hpp"
#include "uyari/uyari.hpp"

namespace norvika {

// A card never drawn yet is taken to be this high (with the space after it)
// until some card has been measured; then the mean of the measured ones.
inline constexpr float KART_TAHMINI = 110;

class ListeBellegi {
public:
    // The shown day's items were replaced or changed (`maddeler` null: no
    // day). Everything kept of the day is dropped and its per-day facts are
    // taken once here, not on every frame.
    void maddeler_degisti(const std::vector<Madde>* maddeler);
    // Moves with every call of `maddeler_degisti`; what else is kept of the
    // day compares it.
    std::uint64_t kusak() const { return kusak_; }

    // The visible list of the current state (the same list the application's
    // `gorunen_maddeler` copies out). Compares what the list is made from:
    // the items' generation, the filter, the alert, and the starred or read
    // keys when the filter looks at them.
    std::shared_ptr<const GorunenSira> sira(const std::vector<Madde>* maddeler, HaberGruplariOnbellegi& gruplar,
                                            const Suzgec& suzgec, const std::set<std::string>& yildizlar,
                                            const std::set<std::string>& okunanlar, const Uyari* uyari);
    // The categories of the list `sira` last gave, with their counts, as
    // `kategori_sayimlari` orders them.
    const std::vector<std::pair<Kategori, std::size_t>>& kategori_sayilari() const { return kategoriler_; }
    // How many sources the day's items come from.
    std::size_t kaynak_sayisi() const { return kaynak_sayisi_; }

    // The card of the item at position `madde` of the shown day, with the
    // space after it, as last drawn; the estimate when it was not drawn since
    // the day's items changed.
    float yukseklik(std::size_t madde) const;
    bool olculdu(std::size_t madde) const;
    void yukseklik_yaz(std::size_t madde, float yukseklik);

    // The texts a card shows of its item, made when the card is first drawn
    // and kept until the day's items change; `anahtar` holds what else they
    // depend on (the search text for the highlight, the summary's length),
    // and a text whose key moved is made again by its owner.
    struct KartMetinleri {
        bool hazir = false;
        std::string arama;
        bool koyu = false;
        std::size_t ozet_uzunlugu = 0;
        MetinDuzeni baslik;
        std::optional<std::string> etki;
        std::string kisa_ozet;
    };
    KartMetinleri& kart_metinleri(std::size_t madde);

    // How often the list was made (tests, benchmarks).
    std::uint64_t kurulma_sayisi() const { return kurulma_; }

private:
    struct Anahtar {
        bool madde_var = false;
        std::uint64_t kusak = 0;
        const Madde* veri = nullptr;
        std::size_t sayi = 0;
        Suzgec suzgec;
        std::optional<Uyari> uyari;
        std::optional<std::set<std::string>> yildizlar;
        std::optional<std::set<std::string>> okunanlar;
    };

    std::uint64_t kusak_ = 0;
    std::optional<Anahtar> anahtar_;
    std::shared_ptr<const GorunenSira> sira_;
    std::uint64_t kurulma_ = 0;
    std::vector<std::pair<Kategori, std::size_t>> kategoriler_;
    std::size_t kaynak_sayisi_ = 0;
    // The titles folded as the search compares them, one per item.
    std::vector<std::string> katli_basliklar_;

    std::vector<float> yukseklikler_;  // 0: not measured
    double toplam_ = 0;
    std::size_t olculen_ = 0;
    std::vector<KartMetinleri> kartlar_;
};

// How many of the day's items each alert matches. Counting every alert over
// every item on each frame costs milliseconds, so the counts are kept until
// the items (by their generation) or the alerts change.
struct UyariSayimlari {
    std::optional<std::uint64_t> kusak;  // of the items; none without a day
    std::vector<Uyari> uyarilar;
    std::vector<std::size_t> sayilar;
    bool hazir = false;
    std::uint64_t sayim = 0;  // how many times they were counted
};

// The count of each alert in order, all 0 without a day (`maddeler` null);
// `kusak` is the items' generation (`ListeBellegi::kusak`).
const std::vector<std::size_t>& uyari_sayilari(UyariSayimlari& onbellek, const std::vector<Madde>* maddeler,
                                               std::uint64_t kusak, const std::vector<Uyari>& uyarilar);

// What of the calendar store the deadlines are worked out from, kept to see
// whether it changed (compared whole: it is small).
struct TakvimAnahtari {
    std::vector<Yukumluluk> yukumlulukler;
    std::vector<Tarih> tatiller;
    std::vector<Uzatma> uzatmalar;
    bool ayni_mi(const TakvimDeposu& t) const {
        return yukumlulukler == t.yukumlulukler && tatiller == t.tatiller && uzatmalar == t.uzatmalar;
    }
    void al(const TakvimDeposu& t) {
        yukumlulukler = t.yukumlulukler;
        tatiller = t.tatiller;
        uzatmalar = t.uzatmalar;
    }
};

// The side panel's upcoming deadlines, worked out again only when the day
// or the calendar changed.
struct YaklasanBellegi {
    std::optional<Tarih> bugun;
    std::size_t n = 0;
    TakvimAnahtari takvim;
    std::vector<SonTarihSatiri> satirlar;
    std::uint64_t hesap = 0;  // how many times they were worked out
};

// The first `n` of `yaklasan_son_tarihler`.
const std::vector<SonTarihSatiri>& yaklasan_satirlari(YaklasanBellegi& onbellek, const TakvimDeposu& takvim,
                                                      Tarih bugun, std::size_t n);

// The calendar window's month: its deadlines, its days found in the cache
// folder and the folder's count of days. Read when the month or the folder
// changes, when a day may have been cached since (`onbellek_kusagi` of the
// application moved) and when the window opens.
struct TakvimPenceresiBellegi {
    bool gecerli = false;
    std::pair<std::int32_t, std::uint8_t> ay{0, 0};
    std::optional<std::filesystem::path> dizin;
    std::uint64_t onbellek_kusagi = 0;
    std::vector<Tarih> indirilmis;  // the month's cached days, ascending
    std::size_t gun_sayisi = 0;
    TakvimAnahtari takvim;
    AyHaritasi son_gunler;
    std::uint64_t okuma = 0;  // how many times the folder was read
};

}  // namespace norvika
