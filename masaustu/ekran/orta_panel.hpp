#pragma once
// The central panel's body: the header row (search box, count, CSV and copy)
// and below it the loading screen, the data-error screen or the item list
// with one card per visible item.

#include <cstddef>
#include <set>
#include <string>
#include <string_view>

#include "gorunum/gorunen_liste.hpp"
#include "gorunus/tema.hpp"
#include "gruplama.hpp"
#include "madde.hpp"
#include "suzgec.hpp"
#include "tarih.hpp"

namespace norvika {

class Baglam;
class Uygulama;

namespace liste_renkleri {
inline constexpr RenkCifti VURGU{rgb(0x13294B), rgb(0x96B6E4)};  // source label, "{} kaynak", selected outline
inline constexpr RenkCifti GOVDE{rgb(0x3F4A58), rgb(0xAAB4C2)};  // summary, category chips, messages, error text
inline constexpr RenkCifti SOLUK{rgb(0x68707C), rgb(0x808C9C)};  // count, "Neden önemli", document type, details
inline constexpr RenkCifti CIP_ZEMINI{rgb(0xEEF1F5), rgb(0x202C3C)};
inline constexpr RenkCifti BAYAT_METNI{rgb(0x7A4B05), rgb(0xF2B44E)};
inline constexpr RenkCifti BAYAT_ZEMINI{rgb(0xFCEBD0), rgb(0x3A2A0E)};
inline constexpr RenkCifti KART{rgb(0xFFFFFF), rgb(0x161E2A)};
inline constexpr RenkCifti KART_UZERINDE{rgb(0xFAF9F6), rgb(0x1A2330)};
inline constexpr RenkCifti KART_CERCEVESI{rgb(0xE2E0D8), rgb(0x2A3646)};
inline constexpr RenkCifti AC_DUGMESI{rgb(0x13294B), rgb(0x2E4A75)};
inline constexpr RenkCifti HATA_BASLIGI{rgb(0x9E2B25), rgb(0xE87A6C)};
}  // namespace liste_renkleri

// The score badge's colours for a shown score.
struct PuanBandi {
    RenkCifti dolgu;
    RenkCifti sayi;
};
PuanBandi puan_bandi(unsigned puan);

// The chip label of a category; empty for "diger" and unknown codes.
std::string_view kategori_cipi(Kategori k);

// What a card's content column leaves for its button column: the column at
// its widest (either glyph of each mark, so toggling one never reflows the
// title) and the gap before it. Measured in the current fonts.
float kart_dugme_payi(bool vurgulu);

// The parts of the body, in the order the body draws them. The list ones
// work on the visible list as positions in `u.gun_maddeleri`.
void liste_basligi(Uygulama& u, Baglam& b, float sol_genislik, std::string_view sayi_metni, std::size_t n);
void arama_kutusu(float sol_genislik, Suzgec& suzgec, bool& arama_odagi);
void madde_satirlari(Uygulama& u, Baglam& b, const GorunenSira& liste);
void madde_karti(Uygulama& u, Baglam& b, const Madde& madde, std::size_t i, const HaberGruplari& gruplar,
                 unsigned gosterilen_puan, std::size_t kaynak_sayisi, bool acik, bool vurgulu);
void kart_ust_satiri(const Madde& madde, const std::set<std::string>& bayat_kaynaklar, std::size_t kaynak_sayisi,
                     const HaberGruplari& gruplar);
void kart_dugmeleri(Uygulama& u, const Madde& madde, bool vurgulu, bool acik);
void bos_liste_mesaji(Suzgec& suzgec);
void yukleniyor_ekrani(Tarih gun);
void veri_hatasi_ekrani(Uygulama& u);

}  // namespace norvika
