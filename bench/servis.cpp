// The whole catalogue refreshed from a local fixture web with the real 1 s
// spacing per host: the wall time against its lower bound, one second for
// every request to the busiest host after its first.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

#include "besleme/katalog.hpp"
#include "besleme/sunucular.hpp"
#include "ortak/gecici_dizin.hpp"
#include "ortak/https_sunucu.hpp"
#include "resmi_gazete.hpp"
#include "servis.hpp"
#include "servis/tazele.hpp"
#include "sgk.hpp"

namespace {

using namespace norvika;

// Times gunu_tazele against a local HTTPS server that stands in for the catalogue's hosts. The
// server is created with every host name and loaded with fixture bodies once; each pass then gets
// a new service and cache directory. After the refresh, the server's request log is counted per
// host to work out the lower bound reported beside the time.
std::string veri(const char* ad) {
    std::ifstream f(std::string(NORVIKA_TEST_VERI) + "/servis/" + ad, std::ios::binary);
    std::string s{std::istreambuf_iterator<char>(f), {}};
    // An empty file is treated like a missing one, so a broken fixture stops the run instead of
    // being served as an empty page.
    if (s.empty()) throw std::runtime_error(std::string("veri dosyası yok: ") + ad);
    return s;
}

std::pair<std::string, std::string> bol(std::string_view adres) {
    const std::string_view kalan = adres.substr(adres.find("://") + 3);
    const auto yol = kalan.find('/');
    return {std::string(kalan.substr(0, yol)), std::string(kalan.substr(yol))};
}

std::vector<std::string> sunucu_adlari() {
    std::vector<std::string> r{std::string(sunucular::RESMI_GAZETE), std::string(sunucular::SGK)};
    for (const Kaynak& k : kaynak_katalogu())
        for (std::string_view a : k.adresler()) {
            std::string h = bol(a).first;
            // Several feeds can share a host, so each name is listed only once.
            if (std::find(r.begin(), r.end(), h) == r.end()) r.push_back(std::move(h));
        }
    return r;
}

void BM_TumKatalogTazeleme(benchmark::State& st) {
    test::HttpsSunucu sunucu(sunucu_adlari());
    const Tarih gun{2025, 3, 10};
    const auto yanitla = [&](std::string_view adres, std::string govde) {
        const auto [h, y] = bol(adres);
        sunucu.yanitla(h, y, test::SunucuYaniti{.govde = std::move(govde)});
    };
    yanitla(rg_gun_adresi(gun), veri("rg-20250310.htm"));
    yanitla(sgk_sayfa_adresi(1), veri("sgk-1.htm"));
    yanitla(sgk_sayfa_adresi(2), veri("sgk-2.htm"));
    const std::string besleme = veri("aa.xml");
    // Every feed answers with the same body, registered only under its main address.
    for (const Kaynak& k : kaynak_katalogu()) yanitla(k.adres, besleme);

    const Zaman simdi = std::chrono::sys_days{std::chrono::year{2025} / 3 / 10} + std::chrono::hours{9};
    double alt_sinir = 0;
    std::size_t madde = 0;
    for (auto _ : st) {
        st.PauseTiming();
        // The log keeps growing across passes, so the count starts from the requests already
        // there.
        const std::size_t once = sunucu.istekler().size();
        test::GeciciDizin dizin;
        Servis servis = [&] {
            // ortam exists only while the service is being created and is gone before the timed
            // refresh begins.
            OrtamSahtesi ortam(sunucu.ortam());
            return Servis::yeni();
        }();
        // A new directory for each pass keeps files cached by an earlier one from shortening the
        // refresh.
        servis.onbellek_dizini = dizin.yol();
        st.ResumeTiming();

        const auto sonuc = gunu_tazele(servis, gun, true, simdi);

        st.PauseTiming();
        if (!sonuc) {
            st.SkipWithError(hata_goster(sonuc.error()).c_str());
            break;
        }
        madde = sonuc->maddeler.size();
        std::map<std::string, std::size_t> sunucu_basina;
        const auto istekler = sunucu.istekler();
        for (std::size_t i = once; i < istekler.size(); ++i) ++sunucu_basina[istekler[i].sunucu];
        std::size_t en_cok = 0;
        for (const auto& [_, n] : sunucu_basina) en_cok = std::max(en_cok, n);
        // Four requests to the busiest host give 3 seconds. The check for zero matters because
        // en_cok is unsigned and 0 - 1 would wrap to a huge number.
        alt_sinir = en_cok > 0 ? static_cast<double>(en_cok - 1) : 0.0;
        st.ResumeTiming();
    }
    st.counters["alt_sinir_s"] = alt_sinir;
    st.counters["madde"] = static_cast<double>(madde);
    st.SetLabel("35 besleme, Resmî Gazete, SGK; hedef: alt sınırın %10 üstünü geçmemek");
}
// Waiting between requests uses hardly any CPU time, so wall time is what has to be reported. A
// single iteration is fixed because one refresh already lasts seconds.
BENCHMARK(BM_TumKatalogTazeleme)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
