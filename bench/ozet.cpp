// Summariser costs: one item with a 4,000-character description, and a day
// of 700 items summarised from an empty cache and again from a full one.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "madde.hpp"
#include "metin/utf8.hpp"
#include "ozet/ozetleyici.hpp"

namespace {

using namespace norvika;

// Times maddeleri_ozetle on generated items: a single long one, then a mixed day with an empty and
// with a filled cache. Words are drawn into sentences, sentences into HTML paragraphs, and those
// into items. Each benchmark seeds its own generator, so every entry works on the same text and
// the two day benchmarks summarise identical items.
const char* const KELIMELER[] = {
    "vergi", "beyanname", "mükellefler", "Gelir", "İdaresi", "yeni", "düzenleme", "kapsamında", "prim",
    "işverenlerin", "sigorta", "oranı", "yüzde", "ödeme", "süresi", "uzatıldı", "Bakanlık", "açıkladı",
    "katma", "değer", "vergisi", "indirimli", "uygulanacak", "ay", "sonuna", "kadar", "elektronik",
    "ortamda", "başvuru", "yapılabilecek", "Resmî", "Gazete'de", "yayımlanan", "tebliğ", "ile", "ve",
    "muhasebe", "büroları", "için", "kolaylık", "sağlanıyor", "asgari", "ücret", "desteği", "devam",
    "ediyor", "5510", "sayılı", "Kanunun", "4.", "maddesi", "01.01.2025", "tarihinde", "1.500", "TL",
    "işletmeler", "şubelerden", "değişiklik", "yürürlüğe", "girdi", "uzmanlar", "uyarıyor",
};
constexpr std::size_t KELIME_SAYISI = sizeof(KELIMELER) / sizeof(KELIMELER[0]);

// A xorshift generator whose state lives in the object. It must be seeded with a nonzero value,
// since zero maps to itself, and it is passed by reference so that successive calls continue one
// sequence.
struct Uretec {
    std::uint64_t s;
    std::uint64_t sonraki() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return s;
    }
};

std::string cumle(Uretec& u) {
    // Gives 8 to 19 words. Some of them, such as "4." and "01.01.2025", put full stops inside the
    // sentence as well as at its end.
    const std::size_t n = 8 + u.sonraki() % 12;
    std::string c;
    for (std::size_t i = 0; i < n; ++i) {
        if (i) c += ' ';
        std::string w = KELIMELER[u.sonraki() % KELIME_SAYISI];
        // Capitalises only ASCII letters, where upper case lies 32 below lower case. A word like
        // "ödeme" starts with a UTF-8 lead byte outside a to z and stays as it is, as do numbers.
        if (i == 0 && w[0] >= 'a' && w[0] <= 'z') w[0] = static_cast<char>(w[0] - 32);
        c += w;
    }
    c += '.';
    return c;
}

// An HTML description of about `karakter` characters.
std::string aciklama(Uretec& u, std::size_t karakter) {
    std::string h;
    // Whole paragraphs are added until the limit is reached, so the text can overshoot by most of
    // a paragraph; that is why it goes through utf8::bas at the end.
    while (utf8::uzunluk(h) < karakter) {
        h += "<p>";
        for (int i = 0; i < 3; ++i) {
            h += cumle(u);
            h += ' ';
        }
        if (u.sonraki() % 4 == 0) h += "<b>KDV &amp; ÖTV</b> ";
        h += "</p>";
    }
    return std::string(utf8::bas(h, karakter));
}

Madde madde(Uretec& u, std::size_t i, std::size_t karakter) {
    Madde m;
    m.baslik = "Vergi ve prim haberi " + std::to_string(i);
    m.baglanti = "https://haber.ornek.com.tr/ekonomi/" + std::to_string(i) + "?kaynak=rss";
    m.aciklama = aciklama(u, karakter);
    return m;
}

void BM_TekMadde4000(benchmark::State& st) {
    Uretec u{88172645463325252ull};
    const Madde m = madde(u, 1, 4000);
    for (auto _ : st) {
        // A cache kept across iterations would already know the item from the second pass on, so
        // each pass gets a new one.
        auto o = OzetOnbellegi::yeni();
        std::vector<Madde> l{m};
        benchmark::DoNotOptimize(maddeleri_ozetle(l, OzetAyar{}, o));
    }
}
BENCHMARK(BM_TekMadde4000)->Unit(benchmark::kMicrosecond);

std::vector<Madde> gun() {
    Uretec u{2463534242ull};
    std::vector<Madde> l;
    for (std::size_t i = 0; i < 700; ++i) {
        // Most feed descriptions are short; some are long and some are absent.
        const std::size_t r = u.sonraki() % 10;
        if (r == 0) {
            Madde m;
            m.baslik = "Açıklamasız madde";
            m.baglanti = "https://ornek.gov.tr/" + std::to_string(i);
            l.push_back(m);
            continue;
        }
        // With r = 0 taken above, six items in ten get 200 to 599 characters and three in ten get
        // 800 to 3299.
        l.push_back(madde(u, i, r < 7 ? 200 + u.sonraki() % 400 : 800 + u.sonraki() % 2500));
    }
    return l;
}

void BM_Gun700_BosOnbellek(benchmark::State& st) {
    const auto l0 = gun();
    for (auto _ : st) {
        auto o = OzetOnbellegi::yeni();
        // This copy is timed, but the filled-cache benchmark makes the same one, so it does not
        // skew the comparison.
        auto l = l0;
        benchmark::DoNotOptimize(maddeleri_ozetle(l, OzetAyar{}, o));
    }
}
BENCHMARK(BM_Gun700_BosOnbellek)->Unit(benchmark::kMillisecond);

void BM_Gun700_DoluOnbellek(benchmark::State& st) {
    const auto l0 = gun();
    auto o = OzetOnbellegi::yeni();
    {
        // The untimed first pass works on its own copy and leaves the summaries in o, which the
        // timed passes then share.
        auto l = l0;
        maddeleri_ozetle(l, OzetAyar{}, o);
    }
    for (auto _ : st) {
        auto l = l0;
        benchmark::DoNotOptimize(maddeleri_ozetle(l, OzetAyar{}, o));
    }
}
BENCHMARK(BM_Gun700_DoluOnbellek)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
