#pragma once
// Keyword alerts: the record, the file "uyarilar.json", the store that holds
// them in memory, and the match test.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hata.hpp"
#include "kayit.hpp"
#include "madde.hpp"

namespace norvika {

struct Uyari {
    std::string ad;
    std::vector<std::string> anahtar_kelimeler;
    bool acik = true;
    std::optional<std::uint8_t> min_puan;

    bool operator==(const Uyari&) const = default;

    // The name trimmed, the keywords parsed, switched on, no minimum.
    static Uyari yeni(std::string_view ad, std::string_view anahtar_metni);

    static auto kayit_tanimi() {
        return kayit::tanim("Uyari",
                            kayit::alan("ad", &Uyari::ad),
                            kayit::alan("anahtar_kelimeler", &Uyari::anahtar_kelimeler),
                            kayit::alan("acik", &Uyari::acik),
                            kayit::alan("min_puan", &Uyari::min_puan));
    }
};

namespace uyari {

struct DepoBicimi {
    std::uint32_t surum = 1;
    std::vector<Uyari> uyarilar;

    static auto kayit_tanimi() {
        return kayit::tanim("DepoBicimi",
                            kayit::alan("surum", &DepoBicimi::surum),
                            kayit::alan("uyarilar", &DepoBicimi::uyarilar));
    }
};

}  // namespace uyari

// Split at ',' and ';', trimmed, empty pieces skipped, the first piece of each
// search form kept as typed.
std::vector<std::string> anahtar_kelimeleri_coz(std::string_view metin);

// The search form of a text: folded, blanks collapsed.
std::string arama_bicimi(std::string_view metin);

bool uyari_gecerli(const Uyari& u);
bool uyari_eslesir(const Uyari& u, const Madde& m);

struct UyariDeposu {
    std::filesystem::path yol;
    std::vector<Uyari> uyarilar;
    std::optional<std::string> yukleme_hatasi;

    // Never fails: an unparsable file gives an empty list and a warning.
    static UyariDeposu yukle();
    Sonuc<void> kaydet() const;

    // Adds, or replaces the first alert of the same name in its place; false
    // (and nothing changes) for a blank name or no keyword.
    bool ekle(Uyari u);
    void ac_kapa(std::string_view ad);
    bool sil(std::string_view ad);
    const Uyari* bul(std::string_view ad) const;
};

}  // namespace norvika
