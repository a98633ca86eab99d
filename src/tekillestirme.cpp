/*
 * Removes duplicates and sorts by building a new vector, moving the items into it and assigning it
 * back to the caller's list. Both removals share one template and differ only in the key and in
 * how an empty key is treated.
 */
#include "tekillestirme.hpp"

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <utility>

#include "metin.hpp"

namespace norvika {

namespace {

// `yerler` maps each key to an index in `cikti`. The output only grows, so a stored index stays
// right.
template <class AnahtarFn>
void tekillestir(std::vector<Madde>& maddeler, AnahtarFn anahtar, bool bos_anahtar_ayri) {
    std::vector<Madde> cikti;
    cikti.reserve(maddeler.size());
    std::unordered_map<std::string, std::size_t> yerler;
    yerler.reserve(maddeler.size());
    for (Madde& m : maddeler) {
        std::string a = anahtar(m);
        if (bos_anahtar_ayri && a.empty()) {
            cikti.push_back(std::move(m));
            continue;
        }
        // The size is the index the item will get if its key is new, so the push below must follow
        // directly.
        const auto [it, yeni] = yerler.try_emplace(std::move(a), cikti.size());
        if (yeni) {
            cikti.push_back(std::move(m));
        } else if (m.puan > cikti[it->second].puan) {
            cikti[it->second] = std::move(m);
        }
    }
    maddeler = std::move(cikti);
}

std::string siralama_basligi(std::string_view baslik) { return turkce_kucuk_sadele(baslik); }

}  // namespace

void baglantiyla_tekillestir(std::vector<Madde>& maddeler) {
    tekillestir(maddeler, [](const Madde& m) { return baglanti_anahtari(m.baglanti); }, false);
}

void baslikla_tekillestir(std::vector<Madde>& maddeler) {
    tekillestir(maddeler, [](const Madde& m) { return baslik_anahtari(m.baslik); }, true);
}

std::string baslik_anahtari(std::string_view baslik) {
    const std::string k = turkce_kucuk(baslik);
    std::string r;
    r.reserve(k.size());
    // Remembers a skipped run and writes its blank only before the next kept character, so the key
    // never starts or ends with one.
    bool ara = false;
    std::size_t i = 0;
    while (i < k.size()) {
        const std::size_t bas = i;
        const char32_t c = utf8::sonraki(k, i);
        if (ascii_harf_mi(c) || ascii_rakam_mi(c) || alfasayisal_mi(c)) {
            if (ara && !r.empty()) r.push_back(' ');
            ara = false;
            // Copies all the bytes of the character just decoded, since a letter may take several.
            r.append(k, bas, i - bas);
        } else {
            ara = true;
        }
    }
    return r;
}

void maddeleri_sirala(std::vector<Madde>& maddeler) {
    // The sort titles are made once per item rather than per comparison;
    // the order is the same.
    std::vector<std::string> basliklar;
    basliklar.reserve(maddeler.size());
    for (const Madde& m : maddeler) basliklar.push_back(siralama_basligi(m.baslik));
    std::vector<std::size_t> sira(maddeler.size());
    std::iota(sira.begin(), sira.end(), std::size_t{0});
    // Sorts indexes, not items: the comparison reads `maddeler` and `basliklar` by the same index,
    // so the items must stay in place until it is done.
    std::stable_sort(sira.begin(), sira.end(), [&](std::size_t a, std::size_t b) {
        if (maddeler[a].puan != maddeler[b].puan) return maddeler[a].puan > maddeler[b].puan;
        return basliklar[a] < basliklar[b];
    });
    std::vector<Madde> sirali;
    sirali.reserve(maddeler.size());
    for (std::size_t i : sira) sirali.push_back(std::move(maddeler[i]));
    maddeler = std::move(sirali);
}

}  // namespace norvika
