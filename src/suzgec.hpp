#pragma once
// The live item filter of the window and of the last-seven-days view.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "madde.hpp"

namespace norvika {

enum class HaberModu : std::uint8_t { Gizli = 0, Ilgili = 1, Tumu = 2 };

struct SuzgecAyar;

struct Suzgec {
    std::string arama;
    std::uint8_t en_az_puan = 0;
    std::optional<Kategori> kategori;
    bool ilan_goster = false;
    std::optional<std::string> kaynak;
    HaberModu haberler = HaberModu::Ilgili;
    std::uint8_t haber_esigi = 12;
    bool sadece_yildizli = false;
    bool sadece_okunmamis = false;

    // `hazir_arama` is the search text already prepared by `arama_hazirla`;
    // `katli_baslik`, when given, is the item's title prepared the same way.
    bool gecer_mi(const Madde& m, std::string_view hazir_arama, const std::set<std::string>* yildizlar,
                  const std::set<std::string>* okunanlar,
                  std::optional<std::string_view> katli_baslik = std::nullopt) const;

    // The live filter of a stored one (defined with the settings).
    static Suzgec kayittan_kur(const SuzgecAyar& a);
    static Suzgec kayittan(const SuzgecAyar& a) { return kayittan_kur(a); }

    bool operator==(const Suzgec&) const = default;
};

// Folded and blank-collapsed, as titles are for the comparison.
std::string arama_hazirla(std::string_view arama);

// `katli_basliklar`, when given, holds every item's title prepared by
// `arama_hazirla`, in item order, so a search folds no title again.
std::vector<std::reference_wrapper<const Madde>> suzgecten_gecir(
    const Suzgec& s, const std::vector<Madde>& maddeler, const std::set<std::string>* yildizlar,
    const std::set<std::string>* okunanlar, const std::vector<std::string>* katli_basliklar = nullptr);

}  // namespace norvika
