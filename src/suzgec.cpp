/*
 * Applies one filter to a list of items and returns references to those that pass, in list order.
 * The search text is folded once per call, then each item goes through the tests in turn, with the
 * title comparison last. The references point into the caller's list, which must outlive them
 * unchanged.
 */
#include "suzgec.hpp"

#include <algorithm>

#include "metin.hpp"

namespace norvika {

std::string arama_hazirla(std::string_view arama) { return katla_sadele(arama); }

bool Suzgec::gecer_mi(const Madde& m, std::string_view hazir_arama, const std::set<std::string>* yildizlar,
                      const std::set<std::string>* okunanlar, std::optional<std::string_view> katli_baslik) const {
    if (!ilan_goster && m.bolum == 3) return false;

    std::uint8_t esik = en_az_puan;
    if (m.kaynak.starts_with("rss:")) {
        if (haberler == HaberModu::Gizli) return false;
        // News can only face a higher bar, never a lower one: with en_az_puan 0 and haber_esigi
        // 12, a score of 11 fails here but passes under Tumu.
        if (haberler == HaberModu::Ilgili) esik = std::max(en_az_puan, haber_esigi);
    }
    if (m.puan < esik) return false;

    if (kaynak && m.kaynak != *kaynak) return false;
    if (kategori && std::find(m.kategoriler.begin(), m.kategoriler.end(), *kategori) == m.kategoriler.end()) return false;

    // Without `yildizlar` a starred-only filter rejects the item; without `okunanlar` the unread
    // filter does nothing.
    if (sadece_yildizli || (sadece_okunmamis && okunanlar)) {
        const std::string anahtar = madde_baglanti_anahtari(m);
        if (sadece_yildizli && (!yildizlar || !yildizlar->contains(anahtar))) return false;
        if (sadece_okunmamis && okunanlar && okunanlar->contains(anahtar)) return false;
    }

    if (hazir_arama.empty()) return true;
    if (katli_baslik) return katli_baslik->find(hazir_arama) != std::string_view::npos;
    return arama_hazirla(m.baslik).find(hazir_arama) != std::string::npos;
}

std::vector<std::reference_wrapper<const Madde>> suzgecten_gecir(
    const Suzgec& s, const std::vector<Madde>& maddeler, const std::set<std::string>* yildizlar,
    const std::set<std::string>* okunanlar, const std::vector<std::string>* katli_basliklar) {
    const std::string hazir = arama_hazirla(s.arama);
    // Titles are paired with items by index, so a list of another length is ignored and a search
    // folds the titles itself.
    const bool katli = katli_basliklar && katli_basliklar->size() == maddeler.size();
    std::vector<std::reference_wrapper<const Madde>> r;
    for (std::size_t i = 0; i < maddeler.size(); ++i) {
        const std::optional<std::string_view> baslik =
            katli ? std::optional<std::string_view>((*katli_basliklar)[i]) : std::nullopt;
        if (s.gecer_mi(maddeler[i], hazir, yildizlar, okunanlar, baslik)) r.emplace_back(maddeler[i]);
    }
    return r;
}

}  // namespace norvika
