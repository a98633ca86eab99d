// The side panel's alert counts on every frame: counting ten alerts over a
// day of 700 items, against the check that finds the kept counts still good
// (the items' generation and a comparison of the alerts).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "uygulama/liste_bellegi.hpp"

namespace {

using namespace norvika;

std::vector<Madde> gun() {
    const char* parcalar[] = {"Katma değer vergisi", "SGK prim borçları", "Asgari ücret desteği", "Gümrük tarifesi",
                              "e-Fatura uygulaması", "Gelir İdaresi duyurusu", "Merkez Bankası faiz kararı"};
    std::vector<Madde> v;
    for (int i = 0; i < 700; ++i) {
        Madde m;
        m.baslik = fmt::format("{} hakkında {}. düzenleme: yürürlük tarihi ve uygulama esasları", parcalar[i % 7], i);
        m.baglanti = fmt::format("https://haber.example/{}", i);
        m.kaynak = fmt::format("rss:k{}", i % 35);
        m.puan = static_cast<std::uint8_t>(i % 100);
        v.push_back(std::move(m));
    }
    return v;
}

std::vector<Uyari> uyarilar() {
    std::vector<Uyari> v;
    const char* anahtarlar[] = {"katma değer, kdv", "prim, sgk", "asgari ücret", "gümrük", "e-fatura, e-arşiv",
                                "gelir idaresi", "faiz", "tebliğ, yönetmelik", "teşvik", "vergi cezası, ceza"};
    for (int i = 0; i < 10; ++i) v.push_back(Uyari::yeni(fmt::format("Uyarı {}", i), anahtarlar[i]));
    return v;
}

void BM_UyariSayimi_Her_Kare(benchmark::State& s) {
    const std::vector<Madde> maddeler = gun();
    const std::vector<Uyari> u = uyarilar();
    for (auto _ : s) {
        UyariSayimlari o;  // nothing kept: every frame counts again
        benchmark::DoNotOptimize(uyari_sayilari(o, &maddeler, 1, u));
    }
}
BENCHMARK(BM_UyariSayimi_Her_Kare)->Unit(benchmark::kMillisecond);

void BM_UyariSayimi_Saklanan(benchmark::State& s) {
    const std::vector<Madde> maddeler = gun();
    const std::vector<Uyari> u = uyarilar();
    UyariSayimlari o;
    (void)uyari_sayilari(o, &maddeler, 1, u);
    for (auto _ : s) benchmark::DoNotOptimize(uyari_sayilari(o, &maddeler, 1, u));
}
BENCHMARK(BM_UyariSayimi_Saklanan)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
