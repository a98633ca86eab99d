// Same-story grouping over a day: 2,000 items, many stories carried by
// several sources with slightly different titles, and the memo cell's check.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "gruplama.hpp"

namespace {

using norvika::Madde;

// Generates a synthetic day of news items and times grouping them, first from scratch and then
// through a cache that already holds the answer. A vocabulary feeds a weighted word picker, the
// picker builds stories, and each story is retold as one or more items. All draws come from this
// one generator state, so the items depend on how many draws came before, and a benchmark function
// entered again gets a different day. The state must not be zero, because xorshift would then
// return zero forever.
std::uint64_t durum = 0x9E3779B97F4A7C15ull;
std::uint64_t rastgele() {
    durum ^= durum << 13;
    durum ^= durum >> 7;
    durum ^= durum << 17;
    return durum;
}

// A day's vocabulary: a few hundred common words and a long tail, drawn with
// a Zipf-like law as in real headlines ("vergi" everywhere, most words rare).
std::vector<std::string> sozcukler() {
    const char* ortak[] = {
        "vergi", "beyanname", "süresi", "uzatıldı", "asgari", "ücret", "görüşme", "takvim", "gelir", "idaresi",
        "fatura", "uygulama", "değişiklik", "merkez", "bankası", "faiz", "kararı", "ihracat", "teşvik", "paketi",
        "katma", "değer", "tebliğ", "gecikme", "zammı", "düzenleme", "borsa", "yükseliş", "prim", "borçları",
        "yapılandırma", "gümrük", "dönem", "enflasyon", "emekli", "maaş", "kira", "artışı", "dolar", "kuru"};
    const char* heceler[] = {"ka", "le", "mi", "ro", "su", "ta", "ne", "di", "ya", "ko", "ba", "şe", "çi", "gö",
                             "ür", "an", "el", "ik", "om", "us", "ar", "ız", "ön", "ve"};
    // Order matters here: the position in the vector becomes the word's rank, so the 40 common
    // words carry the largest weights. The syllable words that follow may repeat one another.
    std::vector<std::string> v(std::begin(ortak), std::end(ortak));
    while (v.size() < 3000) {
        std::string k;
        const std::size_t n = 2 + rastgele() % 3;
        for (std::size_t i = 0; i < n; ++i) k += heceler[rastgele() % 24];
        v.push_back(k);
    }
    return v;
}

std::vector<Madde> gunun_maddeleri(std::size_t n) {
    const auto kelimeler = sozcukler();
    // Cumulative weights 1/(r+1).
    std::vector<double> birikimli;
    double toplam = 0;
    // Over 3000 ranks the weights add up to about 8.6, so the first word gets about 12% of the
    // draws and the first 40 words about half.
    for (std::size_t r = 0; r < kelimeler.size(); ++r) birikimli.push_back(toplam += 1.0 / double(r + 1));
    auto kelime = [&]() -> const std::string& {
        const double x = double(rastgele() % 1000000) / 1e6 * toplam;
        // Finds the first cumulative weight not below x. With sums 1, 1.5, 1.83 and so on, x = 1.2
        // lands on index 1. The clamp below keeps the index valid should the search reach the end.
        const auto it = std::lower_bound(birikimli.begin(), birikimli.end(), x);
        return kelimeler[std::min<std::size_t>(it - birikimli.begin(), kelimeler.size() - 1)];
    };
    const char* kisaltma[] = {"KDV", "ÖTV", "SGK", "GİB", "", "", "", ""};
    const char* kaynaklar[] = {"rss:aa", "rss:dunya", "rss:ekonomim", "rss:google-haber", "rss:tcmb", "sgk"};
    std::vector<Madde> v;
    v.reserve(n);
    // About 700 stories; each is told by one to five sources, which drop or
    // add a word of their own.
    while (v.size() < n) {
        std::vector<std::string> hikaye;
        const std::size_t uzunluk = 5 + rastgele() % 6;
        for (std::size_t i = 0; i < uzunluk; ++i) hikaye.push_back(kelime());
        const std::string k = kisaltma[rastgele() % 8];
        const bool belge = rastgele() % 6 == 0;
        const std::string numara = "2025/" + std::to_string(rastgele() % 40);
        const std::size_t anlatan = 1 + rastgele() % 5;
        // The second condition cuts the last story short, so exactly n items come back.
        for (std::size_t a = 0; a < anlatan && v.size() < n; ++a) {
            Madde m;
            for (std::size_t i = 0; i < hikaye.size(); ++i) {
                // The first telling keeps every word of the story; later ones lose about one word
                // in seven.
                if (a > 0 && rastgele() % 7 == 0) continue;
                m.baslik += hikaye[i] + " ";
            }
            if (a > 0 && rastgele() % 3 == 0) m.baslik += kelime();
            if (!k.empty()) m.baslik = k + " " + m.baslik;
            if (belge) m.baslik += " " + numara + " sayılı";
            // The item's index is part of the path, so no two items share a link even when the
            // random tail repeats.
            m.baglanti = "https://haber" + std::to_string(a) + ".example.com.tr/" + std::to_string(v.size()) + "/" +
                         std::to_string(rastgele() % 100000);
            m.kaynak = kaynaklar[rastgele() % 6];
            if (m.kaynak == "rss:google-haber") m.yayinci = "Yayıncı " + std::to_string(rastgele() % 20);
            m.puan = static_cast<std::uint8_t>(rastgele() % 101);
            v.push_back(std::move(m));
        }
    }
    return v;
}

void BM_AyniHaberleriGrupla(benchmark::State& st) {
    const auto v = gunun_maddeleri(2000);
    std::size_t hikaye = 0;
    for (auto _ : st) {
        auto g = norvika::ayni_haberleri_grupla(v);
        hikaye = g.temsilciler.size();
        benchmark::DoNotOptimize(g);
    }
    st.SetLabel(std::to_string(hikaye) + " hikaye; hedef < 20 ms");
}
BENCHMARK(BM_AyniHaberleriGrupla)->Unit(benchmark::kMillisecond);

void BM_OnbellekliDegismemis(benchmark::State& st) {
    const auto v = gunun_maddeleri(2000);
    auto o = norvika::HaberGruplariOnbellegi::yeni();
    // Fills the cache before timing starts, so that the loop measures only repeated calls with
    // unchanged items.
    norvika::ayni_haberleri_grupla_onbellekli(o, v);
    for (auto _ : st) benchmark::DoNotOptimize(norvika::ayni_haberleri_grupla_onbellekli(o, v));
    st.SetLabel("her karede; yalnız parmak izi");
}
BENCHMARK(BM_OnbellekliDegismemis)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
