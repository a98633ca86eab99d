// The cost of scoring a day's titles, and of the Turkish lower case they go through.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "metin.hpp"
#include "puan.hpp"

namespace {

// Times madde_puanla title by title over a generated day, and turkce_kucuk over one long text
// joined from the same kind of titles. Both inputs are built before the timed loops, so only the
// library calls and the summing of scores are measured.
std::vector<std::string> gunun_basliklari(std::size_t n) {
    const char* parcalar[] = {
        "KDV beyannamesi verme süresi uzatıldı", "SON DAKİKA! Vergi affı geliyor!!",
        "Asgari ücret için yeni görüşme takvimi açıklandı", "Gelir İdaresi e-Fatura uygulamasında değişiklik",
        "Merkez Bankası faiz kararını duyurdu", "İhracatçılara yeni teşvik paketi",
        "Katma değer vergisi ve gelir vergisi tebliğinde gecikme zammı düzenlemesi",
        "Borsa güne yükselişle başladı", "SGK prim borçlarına yapılandırma imkânı",
        "Gümrük vergilerinde yeni dönem başlıyor"};
    std::vector<std::string> r;
    r.reserve(n);
    // Ten templates repeat in turn, and the running number keeps every title distinct: i = 23
    // gives the fourth template followed by 23.
    for (std::size_t i = 0; i < n; ++i) r.push_back(std::string(parcalar[i % 10]) + " " + std::to_string(i));
    return r;
}

void BM_GununPuanlari(benchmark::State& st) {
    const auto basliklar = gunun_basliklari(2000);
    const norvika::Tarih bugun{2025, 1, 15};
    for (auto _ : st) {
        // Adding up the scores gives the loop one result that depends on every call, which
        // DoNotOptimize then keeps alive.
        unsigned toplam = 0;
        for (const auto& b : basliklar) toplam += norvika::madde_puanla(b, "rss:aa", bugun, bugun).puan;
        benchmark::DoNotOptimize(toplam);
    }
    st.SetLabel("2000 başlık; hedef < 5 ms");
}
BENCHMARK(BM_GununPuanlari)->Unit(benchmark::kMillisecond);

void BM_TurkceKucuk(benchmark::State& st) {
    std::string metin;
    for (const auto& b : gunun_basliklari(400)) metin += b + " ";
    for (auto _ : st) benchmark::DoNotOptimize(norvika::turkce_kucuk(metin));
    // size() counts bytes, not characters, so the reported rate is in UTF-8 bytes, where letters
    // such as ş take two.
    st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * metin.size()));
}
BENCHMARK(BM_TurkceKucuk);

}  // namespace

BENCHMARK_MAIN();
