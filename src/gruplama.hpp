#pragma once
// Same-story grouping: items of one day that report the same news through
// different sources are grouped by their titles, and each story gets one
// representative item. Stories are keyed by raw links (`baglanti` as stored),
// not by link keys.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "madde.hpp"

namespace norvika {

struct HaberGruplari {
    std::set<std::string, std::less<>> temsilciler;
    std::map<std::string, std::size_t, std::less<>> kaynak_sayilari;
    std::map<std::string, std::vector<std::string>, std::less<>> kaynak_etiketleri;
    std::map<std::string, std::string, std::less<>> baglanti_temsilcisi;  // every grouped link → representative
    std::map<std::string, std::vector<std::string>, std::less<>> uye_baglantilari;
    std::map<std::string, std::pair<std::uint8_t, std::uint8_t>, std::less<>> puan_araliklari;  // (lowest, highest)

    // The link's representative; a link in no story stands for itself.
    std::string_view temsilci(std::string_view baglanti) const;

    // Each query first replaces the link by its representative.
    const std::vector<std::string>& ayni_haber_baglantilari(std::string_view baglanti) const;  // empty: no story
    const std::vector<std::string>& ayni_haberi_verenler(std::string_view baglanti) const;     // empty: no story
    std::size_t kaynak_sayisi(std::string_view baglanti) const;                                // 1: no story
    std::optional<std::pair<std::uint8_t, std::uint8_t>> puan_araligi(std::string_view baglanti) const;
    std::uint8_t en_yuksek_puan(std::string_view baglanti) const;                              // 0: no story

    bool operator==(const HaberGruplari&) const = default;
};

// The title's word stems: Turkish lower case, cut at every character that is
// not a letter or digit, stop words dropped, the five acronyms kept whole,
// other pieces of at least 4 characters cut to their first 5.
std::set<std::string> baslik_kelimeleri(std::string_view baslik);

// One of "kdv", "ötv", "sgk", "gib", "dpb".
bool kisaltma_mi(std::string_view kelime);

// The acronyms of a title, lower-cased ("SGK'ya" gives "sgk").
std::set<std::string> baslik_kisaltmalari(std::string_view baslik);

// Document numbers of a title: digits "/" digits, the first part of at least
// four digits ("2024/15"); "12/2024" and "2024/15/3" are none.
std::set<std::string> belge_numaralari(std::string_view baslik);

// Groups the items: single-link and first-fit over the items in link-key
// order; an item joins the oldest story in which some member's word set
// shares at least half of the union with its own, unless the document
// numbers or the acronyms of item and story are disjoint. The member of
// highest score (the earliest among equals) represents the story.
HaberGruplari ayni_haberleri_grupla(std::span<const Madde> maddeler);

// The last grouping and the fingerprint of the list it was made from.
struct HaberGruplariOnbellegi {
    std::optional<std::uint64_t> parmak_izi;
    std::shared_ptr<const HaberGruplari> gruplar = std::make_shared<const HaberGruplari>();

    static HaberGruplariOnbellegi yeni() { return {}; }
};

// The fingerprint over exactly the fields the grouping reads, in list order.
std::uint64_t gruplama_parmak_izi(std::span<const Madde> maddeler);

// The cached grouping when the list is unchanged, else a fresh one that
// replaces it.
std::shared_ptr<const HaberGruplari> ayni_haberleri_grupla_onbellekli(HaberGruplariOnbellegi& onbellek,
                                                                      std::span<const Madde> maddeler);

// Inserts the link's representative into `gorulen`; true when it was new.
// As a keep-test over a list in order it keeps the first item of every story.
bool goruldu_isaretle(std::set<std::string>& gorulen, std::string_view baglanti,
                      const HaberGruplari& gruplar);

}  // namespace norvika
