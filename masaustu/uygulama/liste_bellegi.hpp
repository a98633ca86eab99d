#pragma once
// What the main list keeps from one frame to the next, for speed alone: the
// visible list as positions in the shown day's items, made again only when
// something it is made from changed, and the height of every card as it was
// last drawn, so that only the cards in view need drawing while the scroll
// area still knows the height of the whole list.
//
// Filtering a 700-item day with a search text folds every title, and laying
// out every card wraps and cuts every title and summary: both are far over a
// frame's budget when done on every frame.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "gorunum/gorunen_liste.hpp"
#include "gruplama.hpp"
#include "madde.hpp"
#include "suzgec.hpp"
#include "uyari/uyari.hpp"

namespace norvika {

// A card never drawn yet is taken to be this high (with the space after it)
// until some card has been measured; then the mean of the measured ones.
inline constexpr float KART_TAHMINI = 110;

class ListeBellegi {
public:
    // The visible list of the current state (the same list the application's
    // `gorunen_maddeler` copies out). Compares what the list is made from: a
    // fingerprint of the items' fields the filter, the alert and the grouping
    // read, the filter, the alert, and the starred or read keys when the
    // filter looks at them.
    std::shared_ptr<const GorunenSira> sira(const std::vector<Madde>* maddeler, HaberGruplariOnbellegi& gruplar,
                                            const Suzgec& suzgec, const std::set<std::string>& yildizlar,
                                            const std::set<std::string>& okunanlar, const Uyari* uyari);

    // The card of the item at position `madde` of the shown day, with the
    // space after it, as last drawn; the estimate when it was not drawn since
    // the day's items changed.
    float yukseklik(std::size_t madde) const;
    bool olculdu(std::size_t madde) const;
    void yukseklik_yaz(std::size_t madde, float yukseklik);

    // How often the list was made (tests, benchmarks).
    std::uint64_t kurulma_sayisi() const { return kurulma_; }

private:
    struct Anahtar {
        bool madde_var = false;
        std::uint64_t iz = 0;
        std::size_t sayi = 0;
        Suzgec suzgec;
        std::optional<Uyari> uyari;
        std::optional<std::set<std::string>> yildizlar;
        std::optional<std::set<std::string>> okunanlar;
        bool operator==(const Anahtar&) const = default;
    };

    std::optional<Anahtar> anahtar_;
    std::shared_ptr<const GorunenSira> sira_;
    std::uint64_t kurulma_ = 0;

    std::vector<float> yukseklikler_;  // 0: not measured
    double toplam_ = 0;
    std::size_t olculen_ = 0;
};

// How many of the day's items each alert matches. Counting every alert over
// every item on each frame costs milliseconds, so the counts are kept until
// the items (by their fingerprint) or the alerts change.
struct UyariSayimlari {
    std::optional<std::uint64_t> parmak_izi;  // of the items; none without a day
    std::vector<Uyari> uyarilar;
    std::vector<std::size_t> sayilar;
    bool hazir = false;
    std::uint64_t sayim = 0;  // how many times they were counted
};

// The count of each alert in order, all 0 without a day (`maddeler` null).
const std::vector<std::size_t>& uyari_sayilari(UyariSayimlari& onbellek, const std::vector<Madde>* maddeler,
                                               const std::vector<Uyari>& uyarilar);

// Over the fields of every item that decide whether and where it is listed.
std::uint64_t liste_parmak_izi(const std::vector<Madde>& maddeler);

}  // namespace norvika
