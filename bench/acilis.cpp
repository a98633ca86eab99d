// Start-up of the desktop program under a private X server, and its memory.
//
// - BM_EnKucukPencere / BM_Program700: from exec to the first frame, in
//   parts: the minimal window (olcum_en_kucuk_pencere: GLFW + OpenGL 3 +
//   Dear ImGui with the program's fonts and atlas, none of the program's
//   libraries), and the program up to the first frame that shows the disk
//   preview of a realistic 700-item day (bench/ortak/gercekci_gun.hpp). The
//   program's own part is its time without the GL start and the atlas.
// - BM_Bellek: resident memory (VmRSS) of the program 10 s after its first
//   frame and 10 s after the day has loaded, beside the minimal window's
//   10 s after its first frame; the difference is the program's own.
//
// Each run is a fresh process: this program started again with "--cocuk",
// which runs the desktop start-up with measuring hooks, or the minimal
// window. Times are CLOCK_MONOTONIC, which parent and child share. The
// day's requests go to a closed local port, so nothing reaches the internet:
// the preview and the day's load come from the caches.

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "ekran/calistir.hpp"
#include "masaustu/ortak/sanal_ekran.hpp"
#include "ortak/cocuk.hpp"
#include "ortak/gecici_dizin.hpp"
#include "ortak/gercekci_gun.hpp"
#include "ortak/isaretler.hpp"
#include "tarih.hpp"
#include "uygulama/uygulama.hpp"

namespace {

using namespace norvika;
using olcum::Isaretler;

// The program's application, ended at the end of the first frame that
// draws the preview's items.
class OlcenUygulama final : public PencereUygulamasi {
public:
    explicit OlcenUygulama(std::unique_ptr<Uygulama> u) : u_(std::move(u)) {}
    void mantik(Baglam& b) override {
        u_->mantik(b);
        if (!onizleme_ && u_->onizleme && u_->gun_maddeleri) {
            onizleme_ = true;
            Isaretler::ortak().isaretle("onizleme");
            Isaretler::ortak().say("madde", static_cast<long long>(u_->gun_maddeleri->maddeler.size()));
        }
    }
    void arayuz(Baglam& b) override {
        if (onizleme_) Isaretler::ortak().isaretle("yerlesim");
        u_->arayuz(b);
        if (onizleme_) Isaretler::ortak().isaretle("cizim");
    }
    void cizildi() override {
        if (!onizleme_) return;
        glFinish();
        Isaretler::ortak().isaretle("ilk_kare");
        Isaretler::ortak().say("rss_kb", olcum::rss_kb());
        Isaretler::ortak().bitir();
    }

private:
    std::unique_ptr<Uygulama> u_;
    bool onizleme_ = false;
};

constexpr auto BEKLEME = std::chrono::seconds(10);

// The program's application as it is; a thread of its own reads the memory
// 10 s after the first frame and 10 s after the day has loaded, and ends the
// process. Nothing here asks for a frame.
class BellekOlcen final : public PencereUygulamasi {
public:
    explicit BellekOlcen(std::unique_ptr<Uygulama> u) : u_(std::move(u)) {}
    ~BellekOlcen() override {
        if (izleyici_.joinable()) izleyici_.detach();
    }
    void mantik(Baglam& b) override {
        u_->mantik(b);
        if (u_->gun_maddeleri && !u_->onizleme && !u_->yukleme.yukleniyor()) yuklendi_ = true;
    }
    void arayuz(Baglam& b) override { u_->arayuz(b); }
    void cizildi() override {
        if (izleyici_.joinable()) return;
        izleyici_ = std::thread([this] {
            Isaretler& is = Isaretler::ortak();
            std::this_thread::sleep_for(BEKLEME);
            is.say("rss_ilk_kb", olcum::rss_kb());
            while (!yuklendi_) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            is.isaretle("yuklendi");
            std::this_thread::sleep_for(BEKLEME);
            is.say("rss_yuklu_kb", olcum::rss_kb());
            is.bitir();
        });
    }

private:
    std::unique_ptr<Uygulama> u_;
    std::atomic<bool> yuklendi_ = false;
    std::thread izleyici_;
};

int cocuk(std::string_view tur) {
    Isaretler::ortak().isaretle("main");
    BaslangicKancalari k;
    k.asama = [](std::string_view ad) { Isaretler::ortak().isaretle(ad); };
    if (tur == "bellek")
        k.sar = [](std::unique_ptr<Uygulama> u) { return std::make_unique<BellekOlcen>(std::move(u)); };
    else
        k.sar = [](std::unique_ptr<Uygulama> u) { return std::make_unique<OlcenUygulama>(std::move(u)); };
    return masaustu_calistir({}, k);
}

struct Ortam {
    test::SanalEkran ekran;
    test::GeciciDizin ev;
    Ortam() { olcum::ev_kur(ev.yol(), bugun()); }
    static Ortam& ortak() {
        static Ortam o;
        return o;
    }
    olcum::CocukOrtami cocuk() const { return {ev.yol(), ekran.ekran()}; }
};

// Marks as milliseconds from exec.
struct Olcum {
    std::map<std::string, long long> m;
    std::int64_t exec = 0;
    double ms(const std::string& ad) const { return static_cast<double>(m.at(ad) - exec) / 1e6; }
    double aralik(const std::string& bas, const std::string& son) const { return ms(son) - ms(bas); }
    double mb(const std::string& ad) const { return static_cast<double>(m.at(ad)) * 1024.0 / 1e6; }
};

Olcum calistir(const std::vector<std::string>& komut) {
    Olcum o;
    o.m = olcum::cocuk_calistir(Ortam::ortak().cocuk(), komut, &o.exec);
    return o;
}

std::map<std::string, std::vector<double>>& sonuclar() {
    static std::map<std::string, std::vector<double>> s;
    return s;
}

void BM_EnKucukPencere(benchmark::State& st) {
    for (auto _ : st) {
        const Olcum m = calistir({olcum::en_kucuk_pencere(), "acilis"});
        st.SetIterationTime(m.ms("ilk_kare") / 1e3);
        st.counters["exec_ms"] = m.ms("main");
        st.counters["gl_ms"] = m.aralik("main", "pencere");
        st.counters["atlas_ms"] = m.aralik("pencere", "atlas");
        st.counters["ilk_kare_ms"] = m.aralik("atlas", "ilk_kare");
        st.counters["rss_mb"] = m.mb("rss_kb");
    }
}

void BM_Program700(benchmark::State& st) {
    for (auto _ : st) {
        const Olcum m = calistir({olcum::bu_program(), "--cocuk", "acilis"});
        st.SetIterationTime(m.ms("ilk_kare") / 1e3);
        const double gl = m.aralik("ayarlar", "pencere");
        const double atlas = m.aralik("pencere", "atlas");
        st.counters["exec_ms"] = m.ms("main");
        st.counters["ayarlar_ms"] = m.aralik("main", "ayarlar");
        st.counters["gl_ms"] = gl;
        st.counters["atlas_ms"] = atlas;
        st.counters["depolar_ms"] = m.aralik("atlas", "uygulama");
        st.counters["onizleme_ms"] = m.aralik("uygulama", "onizleme");
        st.counters["ilk_yerlesim_ms"] = m.aralik("onizleme", "ilk_kare");
        // Of the first layout: the UI step itself, and the software renderer's share.
        st.counters["arayuz_ms"] = m.aralik("yerlesim", "cizim");
        st.counters["gl_cizim_ms"] = m.aralik("cizim", "ilk_kare");
        // Everything but the atlas and the GL start.
        const double kendi = m.ms("ilk_kare") - gl - atlas;
        st.counters["kendi_ms"] = kendi;
        st.counters["rss_mb"] = m.mb("rss_kb");
        st.counters["madde"] = static_cast<double>(m.m.at("madde"));
        sonuclar()["kendi"].push_back(kendi);
    }
}

void BM_Bellek(benchmark::State& st) {
    for (auto _ : st) {
        const Olcum e = calistir({olcum::en_kucuk_pencere(), "bellek", "10"});
        const Olcum p = calistir({olcum::bu_program(), "--cocuk", "bellek"});
        st.SetIterationTime(p.ms("yuklendi") / 1e3);
        st.counters["en_kucuk_mb"] = e.mb("rss_kb");
        st.counters["ilk_mb"] = p.mb("rss_ilk_kb");
        st.counters["yuklu_mb"] = p.mb("rss_yuklu_kb");
        st.counters["yuklu_fark_mb"] = p.mb("rss_yuklu_kb") - e.mb("rss_kb");
        st.counters["yukleme_s"] = p.ms("yuklendi") / 1e3;
        sonuclar()["en_kucuk"].push_back(e.mb("rss_kb"));
        sonuclar()["ilk"].push_back(p.mb("rss_ilk_kb"));
        sonuclar()["yuklu"].push_back(p.mb("rss_yuklu_kb"));
        sonuclar()["fark"].push_back(p.mb("rss_yuklu_kb") - e.mb("rss_kb"));
    }
}

BENCHMARK(BM_EnKucukPencere)->UseManualTime()->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Program700)->UseManualTime()->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bellek)->UseManualTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kSecond);

void hedefleri_yaz() {
    auto& s = sonuclar();
    const auto o = [&](const char* ad) { return olcum::ortanca(s[ad]); };
    std::printf("\nHedefler (ortancalar):\n");
    if (s.contains("kendi"))
        std::printf("  açılışın kendi payı:  %6.1f ms  (hedef < 100 ms)\n", o("kendi"));
    if (s.contains("fark"))
        std::printf("  gün yüklendikten 10 s sonra bellek, en küçük pencerenin üstünde: %5.1f MB  (hedef < 30 MB; "
                    "program %.1f MB, ilk kareden 10 s sonra %.1f MB; en küçük pencere %.1f MB)\n",
                    o("fark"), o("yuklu"), o("ilk"), o("en_kucuk"));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--cocuk") return cocuk(argv[2]);
    Ortam& o = Ortam::ortak();
    if (!o.ekran.hazir()) {
        std::fprintf(stderr, "Xvfb: %s\n", o.ekran.hata().c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    hedefleri_yaz();
    return 0;
}
