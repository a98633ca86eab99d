/*
 * Reduces an item to a few sentences of its own description, or declines. The text is converted,
 * split and filtered against the title, then skorla rates the surviving sentences together and
 * mmr_sec picks from those scores. Sentences stay views into the local text until the result
 * copies them.
 */
#include "ozet/motor.hpp"

#include <algorithm>

#include "metin.hpp"
#include "ozet/analiz.hpp"
#include "ozet/cumle.hpp"
#include "ozet/eleme.hpp"
#include "ozet/html.hpp"
#include "ozet/skor.hpp"

namespace norvika {

std::optional<MaddeOzeti> kural_motoru(const OzetGirdisi& g, const OzetAyar& ayar) {
    const std::string_view baglanti = kirp(g.baglanti);
    if (baglanti.empty()) return std::nullopt;
    const std::string t = html_metne(g.metin);
    if (t.empty()) return std::nullopt;
    const std::string sade_baslik = bosluk_sadele(g.baslik);
    if (t == sade_baslik) return std::nullopt;  // the text only repeats the title
    if (ozetlenemez_mi(t)) return std::nullopt;

    const std::vector<std::string_view> cumleler = ozet_ic::cumle_gorunumleri(t);
    const ozet_ic::CumleAnalizi baslik(sade_baslik);
    std::vector<std::string_view> temiz;
    std::vector<ozet_ic::CumleAnalizi> analizler;
    temiz.reserve(cumleler.size());
    analizler.reserve(cumleler.size());
    std::size_t harcanan = 0;
    for (std::size_t i = 0; i < cumleler.size(); ++i) {
        // Reading budget: the leading sentences whose lengths plus one fit; the first always.
        const std::size_t karakter = utf8::uzunluk(cumleler[i]);
        const std::size_t maliyet = karakter + 1;
        if (i > 0 && harcanan + maliyet > ayar.maks_girdi_karakter) break;
        harcanan += maliyet;
        auto a = ozet_ic::aday_analizi(cumleler[i], karakter, ayar, baslik);
        // aday_analizi still passes a sentence whose yapisik is 1; here it must be 0. Both vectors
        // grow together, so one index serves sentence, analysis and score.
        if (a && a->yapisik == 0) {
            temiz.push_back(cumleler[i]);
            analizler.push_back(std::move(*a));
        }
    }
    if (temiz.size() < 2) return std::nullopt;

    const CumleSkorlari skorlar = ozet_ic::skorla(analizler);
    // Between 2 and 4, and no more than there are clean sentences: a setting of 7 with 3 sentences
    // gives 3, a setting of 0 gives 2.
    const std::size_t k = std::min<std::uint64_t>({std::max<std::uint64_t>(ayar.cumle_sayisi, 2), temiz.size(), 4});
    const auto secilen = mmr_sec(skorlar, k);
    if (secilen.size() < 2) return std::nullopt;

    MaddeOzeti o;
    // mmr_sec returns sorted indexes, so the sentences keep their order in the text.
    for (std::size_t i : secilen) o.cumleler.emplace_back(temiz[i]);
    for (const auto& c : o.cumleler) {
        if (!o.metin.empty()) o.metin.push_back(' ');
        o.metin += c;
    }
    o.baglanti = std::string(baglanti);
    o.sayi = o.cumleler.size();
    return o;
}

}  // namespace norvika
