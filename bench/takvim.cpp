// What the calendar window and the side panel recompute while they draw: the
// upcoming deadlines and one month's map, for the built-in list plus a few
// dozen obligations of the user's, with the built-in holidays and extensions.
#include <benchmark/benchmark.h>

#include <string>

#include "takvim/gomulu.hpp"
#include "takvim/son_tarihler.hpp"

namespace {

using namespace norvika;

TakvimDeposu depo() {
    TakvimDeposu d;
    d.yukumlulukler = gomulu_yukumlulukler();
    for (int i = 0; i < 40; ++i) {
        d.yukumlulukler.push_back(Yukumluluk::yeni("Müşteri " + std::to_string(i), "vergi",
                                                   Kural::AylikGun{static_cast<std::uint8_t>(1 + i % 31)}, ""));
    }
    d.tatiller = gomulu_tatil_gunleri();
    for (std::uint8_t ay = 1; ay <= 12; ++ay) d.uzatmalar.push_back({"Aylık KDV beyannamesi", "", {2026, ay, 28}, {2026, ay, 28}});
    return d;
}

void BM_YaklasanSonTarihler(benchmark::State& st) {
    const auto d = depo();
    for (auto _ : st) benchmark::DoNotOptimize(yaklasan_son_tarihler(d, {2026, 12, 30}, 5));
}
BENCHMARK(BM_YaklasanSonTarihler);

void BM_AySonTarihleri(benchmark::State& st) {
    const auto d = depo();
    for (auto _ : st) benchmark::DoNotOptimize(ay_son_tarihleri(d, 2026, 5));
}
BENCHMARK(BM_AySonTarihleri);

}  // namespace

BENCHMARK_MAIN();
