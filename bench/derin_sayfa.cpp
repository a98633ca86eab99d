// A hostile page of 200,000 nested elements (1 MB) is refused before the
// HTML parser sees it; beside it, the same page at a depth real pages have.
#include <benchmark/benchmark.h>

#include <string>

#include "resmi_gazete.hpp"

namespace {

// Builds two pages of nearly equal size and times rg_sayfasini_isle on each. One opens 200,000
// divs and closes none of them, the other repeats a shallow closed block, so the timings differ by
// nesting rather than by length.
std::string sayfa(int derinlik, int kardes, bool kapali) {
    std::string s = "<html><body><p><b><u>YÜRÜTME VE İDARE BÖLÜMÜ</u></b></p>";
    for (int k = 0; k < kardes; ++k) {
        for (int i = 0; i < derinlik; ++i) s += "<div>";
        s += "<p><a href='20250105-1.htm'>Vergi Usul Kanunu Genel Tebliği</a></p>";
        if (kapali)
            for (int i = 0; i < derinlik; ++i) s += "</div>";
    }
    return s + "</body></html>";
}

void olc(benchmark::State& st, const std::string& s, bool reddedilmeli) {
    for (auto _ : st) {
        auto r = norvika::rg_sayfasini_isle(s, norvika::Tarih{2025, 1, 5}, norvika::RgAyar{}, norvika::Tarih{2025, 1, 6});
        // A page accepted where refusal is due, or the reverse, makes the two flags equal and
        // fails the run.
        if (r.has_value() == reddedilmeli) st.SkipWithError("beklenmeyen sonuç");
        benchmark::DoNotOptimize(r);
    }
    st.SetLabel(std::to_string(s.size() / 1024) + " KB");
}

void BM_DerinSayfaReddedilir(benchmark::State& st) {
    static const std::string s = sayfa(200000, 1, false);
    olc(st, s, true);
}
BENCHMARK(BM_DerinSayfaReddedilir)->Unit(benchmark::kMillisecond);

void BM_OlaganDerinlikteAyniBoy(benchmark::State& st) {
    // Each block takes 30 * (5 + 6) = 330 bytes of div tags plus roughly 80 for the paragraph, so
    // 1000000 / 410 gives 2439 siblings and a page just under 1 MB.
    static const std::string s = sayfa(30, 1000000 / (30 * 11 + 80), true);
    olc(st, s, false);
}
BENCHMARK(BM_OlaganDerinlikteAyniBoy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
