// The main view's UI step headless: one frame for a 700-item day with a
// search text, ten alerts, an open detail and the list scrolled half-way,
// on one core; and how many frames a loaded day asks for in 60 s of idling,
// counted on the application's own clock (the window loop draws a frame only
// at the deadlines the frames ask for, or on input).
#include <benchmark/benchmark.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "masaustu/ortak/arayuz_kosumu.hpp"
#include "masaustu/uygulama/uygulama_ortami.hpp"
#include "uygulama/uygulama.hpp"

namespace {

using namespace norvika;
using namespace std::chrono_literals;

std::uint64_t durum = 0x9E3779B97F4A7C15ull;
std::uint64_t rastgele() {
    durum ^= durum << 13;
    durum ^= durum >> 7;
    durum ^= durum << 17;
    return durum;
}

const char* const SOZCUKLER[] = {
    "vergi", "beyanname", "süresi", "uzatıldı", "asgari", "ücret", "görüşme", "takvim", "gelir", "idaresi",
    "fatura", "uygulama", "değişiklik", "merkez", "bankası", "faiz", "kararı", "ihracat", "teşvik", "paketi",
    "katma", "değer", "tebliğ", "gecikme", "zammı", "düzenleme", "borsa", "yükseliş", "prim", "borçları",
    "yapılandırma", "gümrük", "dönem", "enflasyon", "emekli", "maaş", "kira", "artışı", "dolar", "kuru",
    "işveren", "sigortalı", "bildirge", "e-fatura", "e-defter", "muhtasar", "damga", "harç", "ceza", "istisna"};

std::string cumle(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        if (!s.empty()) s += ' ';
        s += SOZCUKLER[rastgele() % std::size(SOZCUKLER)];
    }
    return s;
}

// A day as the service sorts it: Gazette, SGK and feed items, a third with
// summaries of a few hundred characters, one in ten told by a second source.
GunSonucu yedi_yuz_madde() {
    durum = 0x9E3779B97F4A7C15ull;  // the same day every time
    const char* kaynaklar[] = {"resmigazete", "sgk", "rss:aa", "rss:dunya", "rss:ekonomim", "rss:muhasebetr"};
    std::vector<Madde> v;
    std::string onceki;
    for (std::size_t i = 0; i < 700; ++i) {
        const bool ikinci = i % 10 == 9;
        std::string baslik = ikinci ? onceki : fmt::format("{} {} ({})", cumle(5), cumle(3), i);
        Madde m = test::madde(baslik, fmt::format("https://haber{}.example.com.tr/ekonomi/{}", i % 7, i),
                              static_cast<int>(95 - i * 80 / 700), kaynaklar[(i + (ikinci ? 1 : 0)) % 6]);
        m.kategoriler = {static_cast<Kategori>(i % 10), static_cast<Kategori>((i * 3) % 11)};
        m.belge_turu = static_cast<std::uint8_t>(i % 7);
        m.puan_dokumu = {{"vergi konusu", 30, false}, {"kaynak", 20, false}, {"güncel", 8, false},
                         {"üst sınır", -4, true}};
        if (i % 3 == 0) {
            MaddeOzeti o;
            o.metin = fmt::format("{}. {} 1.250,50 TL tutarında ve 15.04.2025 tarihine kadar. {}. {}.", cumle(14),
                                  cumle(10), cumle(16), cumle(12));
            o.baglanti = m.baglanti;
            o.sayi = 3;
            m.ozet = std::move(o);
        }
        onceki = baslik;
        v.push_back(std::move(m));
    }
    return test::gun_sonucu(std::move(v));
}

// The application drawn by the headless harness.
struct Gorunum {
    Gorunum() {
        Ayarlar a = Ayarlar::varsayilan();
        a.tanitim_gosterildi = true;
        a.konu_secimi_yapildi = true;
        UygulamaAraclari araclar = o.araclar();
        // The market thread answers at once, and asks for a frame as it does.
        araclar.piyasa_baslat = [](KanalGonderici<IsciSonucu> g, BaglamPtr b) {
            if (g.gonder(IsciSonucu::Piyasa{{}, std::nullopt, std::string("ağ yok")})) b->yeniden_ciz();
        };
        u = std::make_unique<Uygulama>(k.baglam_ptr(), test::UygulamaOrtami::veri(a), std::move(araclar));
        o.gonder(GunYaniti{yedi_yuz_madde(), {}, u->istek_no, false});
        for (int i = 0; i < 10; ++i)
            u->uyarilar.uyarilar.push_back(Uyari{fmt::format("uyarı {}", i), {SOZCUKLER[i * 3], SOZCUKLER[i * 3 + 1]}, true, {}});
        k.kareler(2, ciz);
    }
    test::UygulamaOrtami o;
    test::ArayuzKosumu k;
    std::unique_ptr<Uygulama> u;
    std::function<void()> ciz = [this] {
        u->mantik(k.baglam());
        u->arayuz(k.baglam());
    };
    std::function<void()> yalniz_arayuz = [this] { u->arayuz(k.baglam()); };
};

void BM_ArayuzKaresi(benchmark::State& state) {
    Gorunum g;
    g.u->suzgec.arama = "vergi";
    g.k.kare(g.ciz);
    const std::shared_ptr<const GorunenSira> liste = g.u->gorunen_sira();
    const std::size_t n = liste->sira.size();
    // Half-way down, with the detail of the card in the middle open.
    g.u->secili_satir = n / 2;
    g.u->acik_madde = g.u->gun_maddeleri->maddeler[liste->sira[n / 2]].baglanti;
    g.u->secime_kaydir = true;
    g.k.kareler(3, g.ciz);
    std::size_t kartlar = 0;
    for (auto _ : state) {
        g.k.kare(g.yalniz_arayuz);
        kartlar = g.k.hepsi(OgeTuru::Kart).size();
    }
    state.counters["gorunen"] = static_cast<double>(n);
    state.counters["cizilen_kart"] = static_cast<double>(kartlar);
}
BENCHMARK(BM_ArayuzKaresi)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The top of the same day without a search text: the whole list shows.
void BM_ArayuzKaresiAramasiz(benchmark::State& state) {
    Gorunum g;
    g.k.kare(g.ciz);
    for (auto _ : state) g.k.kare(g.yalniz_arayuz);
    state.counters["gorunen"] = static_cast<double>(g.u->gorunen_sira()->sira.size());
}
BENCHMARK(BM_ArayuzKaresiAramasiz)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Idling with the day loaded for the given seconds (60; 600 shows the market
// mark too): after each frame the next one comes at the earliest deadline
// the frame asked for, as the window loop does; the clock is the
// application's own, moved by hand.
void BM_Bosta(benchmark::State& state) {
    const std::chrono::seconds sure(state.range(0));
    int kare = 0;
    std::vector<std::chrono::milliseconds> anlar;
    for (auto _ : state) {
        Gorunum g;
        kare = 0;
        anlar.clear();
        std::chrono::milliseconds gecen{0};
        g.k.baglam().temizle();
        g.k.kare(g.ciz);
        for (;;) {
            const auto istenen = g.k.baglam().gecikmeler();
            const bool hemen = g.k.baglam().hemen_sayisi() > 0;
            g.k.baglam().temizle();
            if (!hemen && istenen.empty()) break;
            const auto sonraki = hemen ? 0ms : *std::min_element(istenen.begin(), istenen.end());
            if (gecen + sonraki > sure) break;
            gecen += sonraki;
            g.o.ilerle(sonraki);
            g.k.kare(g.ciz);
            ++kare;
            anlar.push_back(gecen);
            if (kare > 100000) break;
        }
    }
    state.counters["kare"] = kare;
    std::string s;
    for (auto a : anlar) s += fmt::format(" {}", a.count());
    state.SetLabel(anlar.empty() ? "yok" : fmt::format("ms:{}", s));
}
BENCHMARK(BM_Bosta)->Arg(60)->Arg(600)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // One core: the one the program starts on.
    cpu_set_t kume;
    CPU_ZERO(&kume);
    CPU_SET(sched_getcpu(), &kume);
    sched_setaffinity(0, sizeof(kume), &kume);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
