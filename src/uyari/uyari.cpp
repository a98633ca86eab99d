/*
 * Holds the alert list, its JSON storage and the test of an alert against an item. Keywords and
 * titles pass through `arama_bicimi`, so both sides compare in the same form. Changes to the list
 * stay in memory until `kaydet` is called.
 */
#include "uyari/uyari.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "depo.hpp"
#include "metin.hpp"

namespace norvika {

std::string arama_bicimi(std::string_view metin) { return katla_sadele(metin); }

// Splits at commas and semicolons and drops empty pieces. Pieces with the same search form count
// as one, and the first spelling is kept for display.
std::vector<std::string> anahtar_kelimeleri_coz(std::string_view metin) {
    std::vector<std::string> r;
    std::vector<std::string> bicimler;
    std::size_t bas = 0;
    for (std::size_t i = 0; i <= metin.size(); ++i) {
        // The step past the end closes the last piece.
        if (i < metin.size() && metin[i] != ',' && metin[i] != ';') continue;
        const std::string_view parca = kirp(metin.substr(bas, i - bas));
        bas = i + 1;
        if (parca.empty()) continue;
        std::string bicim = arama_bicimi(parca);
        if (std::find(bicimler.begin(), bicimler.end(), bicim) != bicimler.end()) continue;
        bicimler.push_back(std::move(bicim));
        r.emplace_back(parca);
    }
    return r;
}

// Does not validate; `ekle` refuses an alert with no name or no keywords.
Uyari Uyari::yeni(std::string_view ad, std::string_view anahtar_metni) {
    Uyari u;
    u.ad = std::string(kirp(ad));
    u.anahtar_kelimeler = anahtar_kelimeleri_coz(anahtar_metni);
    return u;
}

bool uyari_gecerli(const Uyari& u) { return !kirp(u.ad).empty() && !u.anahtar_kelimeler.empty(); }

bool uyari_eslesir(const Uyari& u, const Madde& m) {
    if (!u.acik) return false;
    // The minimum is inclusive: a score equal to it passes.
    if (u.min_puan && m.puan < *u.min_puan) return false;
    const std::string baslik = arama_bicimi(m.baslik);
    for (const auto& k : u.anahtar_kelimeler) {
        const std::string b = arama_bicimi(k);
        // An empty form would be found in every title, so it must be skipped.
        if (b.empty()) continue;
        // One keyword is enough, and it may sit inside a longer word.
        if (baslik.find(b) != std::string::npos) return true;
    }
    return false;
}

UyariDeposu UyariDeposu::yukle() {
    UyariDeposu d;
    const auto yol = uyarilar_yolu();
    d.yol = yol.value_or("uyarilar.json");
    // Without a path nothing is read, but `yol` still holds the plain file name for a later save.
    if (!yol) return d;
    auto okunan = depo_oku<uyari::DepoBicimi>(d.yol);
    if (okunan) {
        d.uyarilar = std::move(okunan->uyarilar);
    } else if (okunan.error().tur == DepoOkumaHatasi::Tur::Ayristirilamadi) {
        d.yukleme_hatasi = fmt::format("uyarilar.json okunamadı ({}); boş liste kullanılıyor", okunan.error().mesaj);
    }
    return d;
}

Sonuc<void> UyariDeposu::kaydet() const {
    uyari::DepoBicimi b;
    b.uyarilar = uyarilar;
    return depo_yaz(yol, b, "uyarilar.json");
}

// An alert with the same name is replaced in place and keeps its position. The names are compared
// exactly as stored.
bool UyariDeposu::ekle(Uyari u) {
    if (!uyari_gecerli(u)) return false;
    auto it = std::find_if(uyarilar.begin(), uyarilar.end(), [&](const Uyari& v) { return v.ad == u.ad; });
    if (it != uyarilar.end())
        *it = std::move(u);
    else
        uyarilar.push_back(std::move(u));
    return true;
}

// An unknown name changes nothing.
void UyariDeposu::ac_kapa(std::string_view ad) {
    auto it = std::find_if(uyarilar.begin(), uyarilar.end(), [&](const Uyari& v) { return v.ad == ad; });
    if (it != uyarilar.end()) it->acik = !it->acik;
}

// Erases every alert of that name; the size difference tells whether there was one.
bool UyariDeposu::sil(std::string_view ad) {
    const auto once = uyarilar.size();
    std::erase_if(uyarilar, [&](const Uyari& v) { return v.ad == ad; });
    return uyarilar.size() != once;
}

// The pointer leads into the vector, so adding or deleting alerts can invalidate it.
const Uyari* UyariDeposu::bul(std::string_view ad) const {
    auto it = std::find_if(uyarilar.begin(), uyarilar.end(), [&](const Uyari& v) { return v.ad == ad; });
    return it == uyarilar.end() ? nullptr : &*it;
}

}  // namespace norvika
