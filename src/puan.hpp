#pragma once
// The item score: how much a title matters to an accountant, with the lines
// that explain it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "madde.hpp"
#include "tarih.hpp"

namespace norvika {

struct KonuSozcugu {
    std::string_view sozcuk;  // Turkish lower case
    std::uint8_t puan;
    Kategori kategori;
    bool belge;
};
extern const std::vector<KonuSozcugu> KONU_SOZCUKLERI;

struct KonuEslesmesi {
    std::vector<Kategori> kategoriler;
    std::vector<std::string> anahtar_sozcukler;
    std::uint32_t ham_puan = 0;
};

struct PuanSonucu {
    std::vector<Kategori> kategoriler;
    std::vector<std::string> anahtar_sozcukler;
    std::vector<PuanSatiri> satirlar;
    KaynakTuru kaynak_turu = 4;
    std::uint8_t puan = 0;
};

KonuEslesmesi konu_eslestir(std::string_view baslik);
PuanSonucu madde_puanla(std::string_view baslik, std::string_view kaynak, std::optional<Tarih> tarih, Tarih bugun);

// Copies the score's categories, keywords, lines and points into the item.
void puani_uygula(Madde& m, PuanSonucu p);

}  // namespace norvika
