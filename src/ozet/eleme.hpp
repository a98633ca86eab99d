#pragma once
// The tests that keep feed noise out of summaries: tag lists and headings,
// words run together, capitals and glued publisher names, title repeats, and
// texts that are only a list of questions.

#include <cstddef>
#include <string_view>

namespace norvika {

// The whole text is declined: a list of questions.
bool ozetlenemez_mi(std::string_view metin);

// A heading or a list of short pieces rather than a sentence.
bool liste_gibi_mi(std::string_view cumle);

// The last word looks like a finite Turkish verb.
bool yuklemle_biter_mi(std::string_view metin);

// Lower case followed by upper case three times or more.
bool harf_gecisi_fazla_mi(std::string_view cumle);

// Words run together ("vergiDüzenlemesi"), brand names excepted.
std::size_t yapisik_kelime_sayisi(std::string_view cumle);

// Three capitalised words in a row, or a publisher's name glued to the next word.
bool buyuk_harf_ve_yayinci_mi(std::string_view cumle);

// The sentence only repeats the (collapsed) title, perhaps with a little around it.
bool baslik_tekrari_mi(std::string_view baslik, std::string_view cumle);

namespace ozet_ic {
struct CumleAnalizi;
bool liste_gibi_mi(const CumleAnalizi& analiz, std::string_view cumle);
bool buyuk_harf_ve_yayinci_mi(const CumleAnalizi& analiz);
// At byte `p`, the start of a whitespace-separated word, a publisher's name
// runs into the next word: "HürriyetEkonomi", "Haber7Spor".
bool yapisik_yayinci_mi(std::string_view cumle, std::size_t p);
// With both already analysed: the title once per item, not once per sentence.
bool baslik_tekrari_mi(const CumleAnalizi& baslik, const CumleAnalizi& cumle);
}  // namespace ozet_ic

}  // namespace norvika
