/*
 * Builds obligation records that start out active, and reads the month list typed into the
 * obligation form.
 */
#include "takvim/kayitlar.hpp"

#include <algorithm>

#include "metin.hpp"
#include "sayi.hpp"

namespace norvika {

Yukumluluk Yukumluluk::yeni(std::string ad, std::string kategori, Kural kural, std::string kaynak_notu) {
    Yukumluluk y;
    y.ad = std::move(ad);
    y.kategori = std::move(kategori);
    y.kural = std::move(kural);
    y.kaynak_notu = std::move(kaynak_notu);
    y.aktif = true;
    y.ornek = false;
    return y;
}

// Commas, semicolons and blanks all separate, and pieces that do not read as a number are skipped.
// Numbers are limited to 1-12 before repeats are dropped: "12;4,13" gives 4 and 12.
std::vector<std::uint8_t> donem_aylarini_coz(std::string_view metin) {
    std::vector<std::uint8_t> aylar;
    std::size_t bas = 0;
    // Runs one step past the end, which acts as the separator closing the last number; the size
    // test comes first so that position is not read.
    for (std::size_t i = 0; i <= metin.size(); ++i) {
        if (i < metin.size() && metin[i] != ',' && metin[i] != ';' && metin[i] != ' ') continue;
        if (const auto n = sayi_oku<std::uint8_t>(kirp(metin.substr(bas, i - bas)))) {
            aylar.push_back(std::clamp<std::uint8_t>(*n, 1, 12));
        }
        bas = i + 1;
    }
    std::sort(aylar.begin(), aylar.end());
    aylar.erase(std::unique(aylar.begin(), aylar.end()), aylar.end());
    return aylar;
}

}  // namespace norvika
