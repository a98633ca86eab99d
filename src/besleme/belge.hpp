#pragma once
// Feed documents (RSS 2.0, RSS 1.0/RDF and Atom) read by a tolerant text
// scanner: what it cannot read it skips, and only a missing feed root fails.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hata.hpp"
#include "tarih.hpp"

namespace norvika {

enum class BeslemeTuru : std::uint8_t { Rss = 0, Atom = 1 };

// "RSS" (RSS 2.0 and RDF alike) or "Atom", as the source health check shows the kind.
std::string_view besleme_turu_adi(BeslemeTuru t);

struct BeslemeGirdisi {
    std::string baslik;                  // never empty
    std::string baglanti;                // never empty
    std::optional<std::string> yayinci;  // 1 to 60 characters
    std::optional<std::string> aciklama;
    std::optional<Tarih> tarih;
    bool operator==(const BeslemeGirdisi&) const = default;
};

struct BeslemeBelgesi {
    std::vector<BeslemeGirdisi> girdiler;  // document order
    BeslemeTuru tur = BeslemeTuru::Rss;
};

// Decodes the bytes with `sayfa_metni_coz`, then parses; decoding errors pass unchanged.
Sonuc<BeslemeBelgesi> besleme_ayristir(std::string_view baytlar);
Sonuc<BeslemeBelgesi> besleme_belgesi_ayristir(std::string_view metin);

// The scanner's pieces. `kucuk` is the ASCII-lower-cased copy of the text,
// byte for byte at the same positions; names are given in lower case.
std::optional<std::size_t> etiket_bul(std::string_view kucuk, std::string_view ad, std::size_t bas);
std::optional<std::string> alt_oge_metni(std::string_view metin, std::string_view kucuk, std::string_view ad);
std::optional<std::string> oznitelik_degeri(std::string_view etiket, std::string_view kucuk_etiket,
                                            std::string_view ad);
std::string alan_temizle(std::string_view s);
// The cleaning of the two description elements (content:encoded and
// description): `alan_temizle`, except that CDATA sections are unwrapped
// wherever they stand and a removed br, p, div, li, tr, td, h1-h6 or hr tag
// leaves a blank, so that words on both sides of it stay apart.
std::string aciklama_temizle(std::string_view s);
std::string etiketleri_sil(std::string_view s);

}  // namespace norvika
