#pragma once
// Items, their topic categories, source ids, kinds and labels, and the link
// key that identifies an item everywhere.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace norvika {

using Kategori = std::uint8_t;  // 0-10, 255 none
inline constexpr Kategori KATEGORI_YOK = 255;
inline constexpr Kategori KATEGORI_SAYISI = 11;
inline constexpr Kategori DIGER = 10;

using KaynakTuru = std::uint8_t;  // 0-5

struct PuanSatiri {
    std::string metin;
    std::int16_t puan = 0;
    bool duzeltme = false;
    bool operator==(const PuanSatiri&) const = default;
};

struct MaddeOzeti {
    std::string metin;                  // the chosen sentences joined by a blank
    std::vector<std::string> cumleler;  // 2 to 4, in text order
    std::string baglanti;               // the trimmed item link
    std::size_t sayi = 0;               // number of chosen sentences
    bool operator==(const MaddeOzeti&) const = default;
};

struct Madde {
    std::string baslik;
    std::string baglanti;
    std::vector<Kategori> kategoriler;
    std::vector<std::string> anahtar_sozcukler;
    std::string kaynak;
    std::vector<PuanSatiri> puan_dokumu;
    std::optional<std::string> alt_baslik;
    std::optional<std::string> yayinci;
    std::optional<std::string> aciklama;
    std::optional<MaddeOzeti> ozet;
    std::uint8_t bolum = 4;
    std::uint8_t belge_turu = 6;
    std::uint8_t puan = 0;
    bool operator==(const Madde&) const = default;
};

inline constexpr std::string_view KAYNAK_RESMI_GAZETE = "resmigazete";
inline constexpr std::string_view KAYNAK_SGK = "sgk";

std::string_view belge_turu_etiketi(std::uint8_t belge_turu);

std::string_view kategori_slug(Kategori k);
std::string_view kategori_etiketi(Kategori k);
Kategori kategori_coz(std::string_view slug);
std::vector<std::pair<Kategori, std::size_t>> kategori_sayimlari(const std::vector<Madde>& maddeler);
// The same over the items at the given positions only.
std::vector<std::pair<Kategori, std::size_t>> kategori_sayimlari(const std::vector<Madde>& maddeler,
                                                                 std::span<const std::size_t> konumlar);

KaynakTuru kaynak_turu(std::string_view kaynak);
std::string_view kaynak_turu_etiketi(KaynakTuru t);
std::string kaynak_etiketi(std::string_view kaynak);

// Source id and label of every known source; the feed catalogue shares it.
struct KaynakEtiketi {
    std::string_view kimlik;
    std::string_view etiket;
};
extern const std::vector<KaynakEtiketi> KAYNAK_ETIKETLERI;

std::string baglanti_anahtari(std::string_view baglanti);
std::string madde_baglanti_anahtari(const Madde& m);
bool http_adresi_mi(std::string_view s);
std::string madde_baglantisi(std::string_view baglanti);

}  // namespace norvika
