#pragma once
// One pass over a sentence that gathers what the sentence tests and the
// scoring ask of it: its Turkish lower case, its words, its letters and the
// case changes inside its words.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace norvika::ozet_ic {

struct CumleAnalizi {
    std::size_t karakter = 0;  // length in characters
    std::string kucuk;         // `turkce_kucuk` of the sentence
    // The words of `kucuk_kelimeler`, as byte ranges of `kucuk`. Lower-casing
    // keeps every character's letter-or-digit class, so these are also the
    // words `kelimelere_ayir` finds in `kucuk`.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> kelimeler;
    std::size_t harf = 0;        // letters
    std::size_t buyuk_harf = 0;  // of them upper case
    std::size_t harf_gecisi = 0; // lower case followed by upper case
    std::size_t yapisik = 0;     // glued words
    bool buyuk_seri = false;     // three capitalised words in a row
    std::size_t bosluklu_kelime = 0;  // whitespace-separated words
    bool ascii_rakam = false;         // holds an ASCII digit
    bool yapisik_yayinci = false;     // a publisher's name run into the next word
    // A run of numeric characters and full stops, started by a numeric
    // character, with exactly two full stops and at least 8 bytes long; the
    // same runs in the same bytes in `kucuk`, since lower-casing keeps every
    // numeric character numeric and as long.
    bool tarih = false;

    explicit CumleAnalizi(std::string_view cumle);
    std::string_view kelime(std::size_t k) const {
        return std::string_view(kucuk).substr(kelimeler[k].first, kelimeler[k].second);
    }
};

}  // namespace norvika::ozet_ic
