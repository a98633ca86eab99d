#pragma once
// Words for the summariser: terms (Turkish lower case, stop words out, crude
// stems) and the plain word operations the sentence tests share.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvika {

// The terms of a sentence in order, repeats kept; numbers stay whole.
std::vector<std::string> kelimelere_ayir(std::string_view metin);

// Appends the term of one lower-case word, or nothing.
void kelime_ekle(std::vector<std::string>& terimler, std::string_view kelime);

// The word with its inflection suffixes removed, longest match first.
std::string kok_bul(std::string_view kelime);

// Every letter (Alphabetic) of the text, in order.
std::u32string harfler(std::string_view metin);

// The maximal runs of letters and digits, in order.
std::vector<std::string> kelimeler(std::string_view metin);

// `kelimeler` in Turkish lower case.
std::vector<std::string> kucuk_kelimeler(std::string_view metin);

namespace ozet_ic {
// The term of one word already in Turkish lower case, as a view into it
// (numbers whole, stems as prefixes), or none.
std::optional<std::string_view> terim(std::string_view kucuk_kelime);
}  // namespace ozet_ic

}  // namespace norvika
