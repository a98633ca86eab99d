#pragma once
// Plain text to sentences, for Turkish news and legislation prose: ordinals,
// dates, decimals and the usual abbreviations do not end a sentence.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvika {

// The sentences in text order, each trimmed and never empty, each keeping
// its closing punctuation. A line feed always ends a sentence.
std::vector<std::string> cumle_bol(std::string_view metin);

// The first character at or after `bas` that is neither white space nor a quotation mark.
std::optional<char32_t> sonraki_anlamli_karakter(std::u32string_view metin, std::size_t bas);

// Appends the trimmed piece unless it is empty.
void cumle_ekle(std::vector<std::string>& cumleler, std::string_view parca);

namespace ozet_ic {
// `cumle_bol` as views into `metin`.
std::vector<std::string_view> cumle_gorunumleri(std::string_view metin);
}  // namespace ozet_ic

}  // namespace norvika
