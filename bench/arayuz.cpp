// A frame of a realistic day (bench/ortak/gercekci_gun.hpp: 700 items with
// descriptions, summaries, keywords, a Gazette page, same-story groups, ten
// alerts) at 1180×860, with an item's detail open and the list scrolled
// half-way, in three cases: the search "vergi", no search, the calendar
// window open. Everything on one core: the one the benchmark starts on,
// which the measured processes inherit (the X server runs apart).
//
// - BM_ArayuzAdimi: the UI step alone, over the tests' headless harness.
// - BM_PencereKaresi: the whole CPU side of a frame as the window loop runs
//   it, from the return of the event poll to the buffer swap (GLFW queries,
//   logic step, ImGui's new frame, UI step, ImGui::Render and the OpenGL 3
//   backend's draw-list work; the swap and the GL rasteriser's threads are
//   not in it), in the real program under a private Xvfb beside the minimal
//   window (olcum_en_kucuk_pencere) timed the same way in the same run, the
//   pointer resting in the middle of the window for both. Each run starts
//   the minimal window, then the program, which loads the day from its
//   caches (the network is a closed local port) and goes through the three
//   cases; frames come one after another, the measuring wrapper asking for
//   the next one in each. The program's own part is program − minimal
//   window. A run takes about 90 s, most of it the day's failing requests.
// - BM_Yukleme: the CPU of the whole program process (every thread) while
//   the day's requests hang on a local port that accepts and never answers,
//   over 10 s from one second after the preview's first frame, as % of one
//   core; only the real window loop's repaint timers draw frames then.
// - BM_Bosta: how many frames a loaded day asks for in 300 s of idling,
//   counted on the application's own clock (the window loop draws a frame
//   only at the deadlines the frames ask for, or on input).
//
// The goals are printed at the end, beside the medians.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "ekran/calistir.hpp"
#include "gruplama.hpp"
#include "metin/utf8.hpp"
#include "masaustu/ortak/arayuz_kosumu.hpp"
#include "masaustu/ortak/sanal_ekran.hpp"
#include "masaustu/uygulama/uygulama_ortami.hpp"
#include "ortak/cocuk.hpp"
#include "ortak/gecici_dizin.hpp"
#include "ortak/gercekci_gun.hpp"
#include "ortak/isaretler.hpp"
#include "uygulama/uygulama.hpp"

namespace {

using namespace norvika;
using namespace std::chrono_literals;
using olcum::Isaretler;
using olcum::simdi_ns;

// ---- The three cases, set on the application as a user would leave it.

struct Senaryo {
    const char* ad;
    bool arama;
    bool takvim;
};
constexpr Senaryo SENARYOLAR[] = {{"arama", true, false}, {"aramasiz", false, false}, {"takvim", false, true}};

const Senaryo& senaryo(std::string_view ad) {
    for (const Senaryo& s : SENARYOLAR)
        if (ad == s.ad) return s;
    return SENARYOLAR[0];
}

void senaryoyu_kur(Uygulama& u, const Senaryo& s) {
    if (s.arama) u.suzgec.arama = "vergi";
    if (s.takvim) {
        u.takvim_acik = true;
        u.takvim_ayi = {u.gosterilen_gun.yil, u.gosterilen_gun.ay};
    }
}

// Half-way down, with the detail of the card there open; the visible count.
std::size_t yariya_kaydir(Uygulama& u) {
    const std::shared_ptr<const GorunenSira> liste = u.gorunen_sira();
    const std::size_t n = liste->sira.size();
    if (n == 0 || !u.gun_maddeleri) return 0;
    u.secili_satir = n / 2;
    u.acik_madde = u.gun_maddeleri->maddeler[liste->sira[n / 2]].baglanti;
    u.secime_kaydir = true;
    return n;
}

// ---- Headless: the UI step alone.

const GunSonucu& gun() {
    static const GunSonucu g = [] {
        GunSonucu s = olcum::gercekci_gun(test::GUN1);
        s.durumlar = test::gun_sonucu({}).durumlar;
        return s;
    }();
    return g;
}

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
        o.gonder(GunYaniti{gun(), {}, u->istek_no, false});
        u->uyarilar.uyarilar = olcum::gunun_uyarilari();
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

// Medians of the runs, by name, for the goals at the end.
std::map<std::string, std::vector<double>>& sonuclar() {
    static std::map<std::string, std::vector<double>> s;
    return s;
}

void BM_ArayuzAdimi(benchmark::State& state, const char* ad) {
    Gorunum g;
    senaryoyu_kur(*g.u, senaryo(ad));
    g.k.kare(g.ciz);
    const std::size_t n = yariya_kaydir(*g.u);
    g.k.kareler(3, g.ciz);
    std::vector<double> sureler;
    for (auto _ : state) {
        const auto bas = std::chrono::steady_clock::now();
        g.k.kare(g.yalniz_arayuz);
        sureler.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - bas).count());
    }
    sonuclar()[fmt::format("adim/{}", ad)].push_back(olcum::ortanca(sureler));
    state.counters["gorunen"] = static_cast<double>(n);
    state.counters["cizilen_kart"] = static_cast<double>(g.k.hepsi(OgeTuru::Kart).size());
}
BENCHMARK_CAPTURE(BM_ArayuzAdimi, arama, "arama")->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_ArayuzAdimi, aramasiz, "aramasiz")->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_ArayuzAdimi, takvim, "takvim")->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Idling with the day loaded for the given seconds: after each frame the
// next one comes at the earliest deadline the frame asked for, as the window
// loop does; the clock is the application's own, moved by hand.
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
    sonuclar()[fmt::format("bosta/{}", state.range(0))].push_back(kare);
    state.counters["kare"] = kare;
    std::string s;
    for (auto a : anlar) s += fmt::format(" {}", a.count());
    state.SetLabel(anlar.empty() ? "yok" : fmt::format("ms:{}", s));
}
BENCHMARK(BM_Bosta)->Arg(300)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- The real window loop, in a child process.

constexpr int ISINMA = 60;   // frames to settle after the case is set
constexpr int OLCULEN = 400; // frames timed

// The program's application, timed frame by frame once the day has loaded,
// each case in turn in the same process (the day loads once); it asks for
// every next frame itself while it measures.
class KareOlcen final : public PencereUygulamasi {
public:
    explicit KareOlcen(std::unique_ptr<Uygulama> u) : u_(std::move(u)) {}
    void uyandi() override { uyanis_ = simdi_ns(); }
    void mantik(Baglam& b) override {
        u_->mantik(b);
        if (asama_ == Asama::Bekle && u_->gun_maddeleri && !u_->onizleme && !u_->yukleme.yukleniyor()) {
            u_->suzgec.arama.clear();
            u_->takvim_acik = false;
            senaryoyu_kur(*u_, SENARYOLAR[sira_]);
            asama_ = Asama::Kaydir;
        } else if (asama_ == Asama::Kaydir) {
            // A frame later, when the visible list holds the search.
            gorunen_ = yariya_kaydir(*u_);
            asama_ = Asama::Olc;
        }
        if (asama_ != Asama::Bekle) b.yeniden_ciz();
    }
    void arayuz(Baglam& b) override {
        const std::int64_t bas = simdi_ns();
        u_->arayuz(b);
        if (olcuyor()) adim_.push_back(simdi_ns() - bas);
    }
    void cizildi() override {
        const std::int64_t son = simdi_ns();
        if (olcuyor()) kare_.push_back(son - uyanis_);
        if (asama_ == Asama::Olc) ++olc_kare_;
        if (static_cast<int>(kare_.size()) < OLCULEN) return;
        Isaretler& is = Isaretler::ortak();
        const std::string ad = SENARYOLAR[sira_].ad;
        is.say("kare_ns/" + ad, olcum::ortanca(kare_));
        is.say("adim_ns/" + ad, olcum::ortanca(adim_));
        is.say("gorunen/" + ad, static_cast<long long>(gorunen_));
        is.say("madde", static_cast<long long>(u_->gun_maddeleri->maddeler.size()));
        kare_.clear();
        adim_.clear();
        olc_kare_ = 0;
        asama_ = Asama::Bekle;
        if (++sira_ == std::size(SENARYOLAR)) is.bitir();
    }

private:
    enum class Asama { Bekle, Kaydir, Olc };
    bool olcuyor() const { return asama_ == Asama::Olc && olc_kare_ >= ISINMA; }

    std::unique_ptr<Uygulama> u_;
    std::size_t sira_ = 0;
    Asama asama_ = Asama::Bekle;
    std::size_t gorunen_ = 0;
    int olc_kare_ = 0;
    std::int64_t uyanis_ = 0;
    std::vector<long long> kare_, adim_;
};

constexpr auto YUKLEME_ONCESI = 1s;
constexpr auto YUKLEME_ARALIGI = 10s;

// The program's application left alone while the day loads; a thread of its
// own reads the process's CPU time over the span, and ends the process.
class YuklemeOlcen final : public PencereUygulamasi {
public:
    explicit YuklemeOlcen(std::unique_ptr<Uygulama> u) : u_(std::move(u)) {}
    ~YuklemeOlcen() override {
        if (izleyici_.joinable()) izleyici_.detach();
    }
    void mantik(Baglam& b) override {
        u_->mantik(b);
        // The preview stands while the day's request is out.
        yukleniyor_ = u_->onizleme || u_->yukleme.yukleniyor();
    }
    void arayuz(Baglam& b) override { u_->arayuz(b); }
    void cizildi() override {
        ++kare_;
        if (izleyici_.joinable() || !u_->onizleme || !u_->gun_maddeleri) return;
        izleyici_ = std::thread([this] {
            std::this_thread::sleep_for(YUKLEME_ONCESI);
            const std::int64_t t0 = simdi_ns(), c0 = olcum::islemci_us();
            const int k0 = kare_;
            std::this_thread::sleep_for(YUKLEME_ARALIGI);
            const std::int64_t t1 = simdi_ns(), c1 = olcum::islemci_us();
            Isaretler& is = Isaretler::ortak();
            is.say("aralik_ns", t1 - t0);
            is.say("islemci_us", c1 - c0);
            is.say("kare", kare_ - k0);
            is.say("hala_yukleniyor", yukleniyor_ ? 1 : 0);
            is.bitir();
        });
    }

private:
    std::unique_ptr<Uygulama> u_;
    std::atomic<bool> yukleniyor_ = false;
    std::atomic<int> kare_ = 0;
    std::thread izleyici_;
};

int cocuk(std::string_view tur) {
    BaslangicKancalari k;
    if (tur == "kare")
        k.sar = [](std::unique_ptr<Uygulama> u) { return std::make_unique<KareOlcen>(std::move(u)); };
    else
        k.sar = [](std::unique_ptr<Uygulama> u) { return std::make_unique<YuklemeOlcen>(std::move(u)); };
    return masaustu_calistir({}, k);
}

// A local port that takes connections and never answers them: a request
// there lasts until the client's own time limit.
class SessizSunucu {
public:
    SessizSunucu() {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&a), n) != 0 || listen(fd_, 256) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n) != 0)
            throw std::runtime_error("yerel kapı açılamadı");
        port_ = ntohs(a.sin_port);
    }
    ~SessizSunucu() { close(fd_); }
    std::string adres() const { return fmt::format("127.0.0.1:{}", port_); }

private:
    int fd_ = -1;
    int port_ = 0;
};

struct Ortam {
    test::SanalEkran ekran;
    test::GeciciDizin ev;
    Ortam() {
        olcum::ev_kur(ev.yol(), bugun());
        // The pointer rests in the middle of the window, for every process alike.
        olcum::fareyi_koy(ekran.ekran(), 590, 430);
    }
    static Ortam& ortak() {
        static Ortam o;
        return o;
    }
    olcum::CocukOrtami cocuk(std::string baglan = "127.0.0.1:1") const { return {ev.yol(), ekran.ekran(), baglan}; }
};

double ms(long long ns) { return static_cast<double>(ns) / 1e6; }

// Each run: the minimal window, then the program through the three cases.
void BM_PencereKaresi(benchmark::State& st) {
    const Ortam& o = Ortam::ortak();
    for (auto _ : st) {
        const auto en_kucuk = olcum::cocuk_calistir(
            o.cocuk(), {olcum::en_kucuk_pencere(), "kare", std::to_string(ISINMA), std::to_string(OLCULEN)});
        const auto program = olcum::cocuk_calistir(o.cocuk(), {olcum::bu_program(), "--cocuk", "kare"});
        const double e = ms(en_kucuk.at("kare_ns"));
        st.counters["en_kucuk_ms"] = e;
        st.counters["madde"] = static_cast<double>(program.at("madde"));
        sonuclar()["en_kucuk"].push_back(e);
        double toplam = 0;
        for (const Senaryo& sc : SENARYOLAR) {
            const std::string ad = sc.ad;
            const double p = ms(program.at("kare_ns/" + ad)), adim = ms(program.at("adim_ns/" + ad));
            toplam += p;
            st.counters[ad + "_ms"] = p;
            st.counters[ad + "_kendi_ms"] = p - e;
            st.counters[ad + "_adim_ms"] = adim;
            st.counters[ad + "_gorunen"] = static_cast<double>(program.at("gorunen/" + ad));
            sonuclar()["program/" + ad].push_back(p);
            sonuclar()["kendi/" + ad].push_back(p - e);
            sonuclar()["dongude_adim/" + ad].push_back(adim);
        }
        st.SetIterationTime(toplam / std::size(SENARYOLAR) / 1e3);
    }
}
BENCHMARK(BM_PencereKaresi)->UseManualTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void BM_Yukleme(benchmark::State& st) {
    const Ortam& o = Ortam::ortak();
    const SessizSunucu sunucu;
    for (auto _ : st) {
        const auto m = olcum::cocuk_calistir(o.cocuk(sunucu.adres()), {olcum::bu_program(), "--cocuk", "yukleme"});
        const double yuzde = 100.0 * static_cast<double>(m.at("islemci_us")) * 1e3 / static_cast<double>(m.at("aralik_ns"));
        st.SetIterationTime(static_cast<double>(m.at("aralik_ns")) / 1e9);
        st.counters["islemci_yuzde"] = yuzde;
        st.counters["kare"] = static_cast<double>(m.at("kare"));
        st.counters["hala_yukleniyor"] = static_cast<double>(m.at("hala_yukleniyor"));
        sonuclar()["yukleme"].push_back(m.at("hala_yukleniyor") ? yuzde : -1);
    }
}
BENCHMARK(BM_Yukleme)->UseManualTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// What the day holds, so that its shape is seen beside the figures.
void gunu_yaz() {
    const GunSonucu& g = gun();
    std::size_t aciklamali = 0, ozetli = 0, anahtarli = 0, rg = 0, baslik_en_az = SIZE_MAX, baslik_en_cok = 0;
    std::size_t aciklama_en_az = SIZE_MAX, aciklama_en_cok = 0;
    for (const Madde& m : g.maddeler) {
        aciklamali += m.aciklama.has_value();
        ozetli += m.ozet.has_value();
        anahtarli += !m.anahtar_sozcukler.empty();
        rg += m.kaynak == KAYNAK_RESMI_GAZETE;
        if (m.kaynak == KAYNAK_RESMI_GAZETE) continue;
        baslik_en_az = std::min(baslik_en_az, utf8::uzunluk(m.baslik));
        baslik_en_cok = std::max(baslik_en_cok, utf8::uzunluk(m.baslik));
        if (m.aciklama) {
            aciklama_en_az = std::min(aciklama_en_az, utf8::uzunluk(*m.aciklama));
            aciklama_en_cok = std::max(aciklama_en_cok, utf8::uzunluk(*m.aciklama));
        }
    }
    const HaberGruplari gruplar = ayni_haberleri_grupla(g.maddeler);
    std::size_t hikaye = 0, hikayede = 0;
    for (const auto& [_, uyeler] : gruplar.uye_baglantilari)
        if (uyeler.size() >= 2) {
            ++hikaye;
            hikayede += uyeler.size();
        }
    std::printf("\nGün: %zu madde (%zu Resmî Gazete), besleme başlıkları %zu-%zu karakter, %zu açıklamalı (%zu-%zu karakter), "
                "%zu özetli, %zu anahtar sözcüklü, iki ya da daha çok kaynaklı %zu haber (%zu madde)\n",
                g.maddeler.size(), rg, baslik_en_az, baslik_en_cok, aciklamali, aciklama_en_az, aciklama_en_cok, ozetli,
                anahtarli, hikaye, hikayede);
}

void hedefleri_yaz() {
    gunu_yaz();
    auto& s = sonuclar();
    const auto o = [&](const std::string& ad) { return olcum::ortanca(s[ad]); };
    std::printf("\nHedefler (tek çekirdek, ortancalar):\n");
    for (const Senaryo& sc : SENARYOLAR) {
        if (s.contains(fmt::format("kendi/{}", sc.ad)))
            std::printf("  karenin kendi payı, %-9s %6.3f ms  (hedef < 0.5 ms; program %.3f − en küçük pencere %.3f)\n",
                        (std::string(sc.ad) + ":").c_str(), o(fmt::format("kendi/{}", sc.ad)),
                        o(fmt::format("program/{}", sc.ad)), o("en_kucuk"));
    }
    for (const Senaryo& sc : SENARYOLAR) {
        if (s.contains(fmt::format("dongude_adim/{}", sc.ad)))
            std::printf("  arayüz adımı (pencere döngüsünde), %-9s %6.3f ms  (hedef < 0.5 ms)\n",
                        (std::string(sc.ad) + ":").c_str(), o(fmt::format("dongude_adim/{}", sc.ad)));
    }
    for (const Senaryo& sc : SENARYOLAR) {
        if (s.contains(fmt::format("adim/{}", sc.ad)))
            std::printf("  arayüz adımı (başsız), %-9s %6.3f ms  (hedef < 0.5 ms)\n", (std::string(sc.ad) + ":").c_str(),
                        o(fmt::format("adim/{}", sc.ad)) / 1e3);
    }
    if (s.contains("yukleme")) {
        const auto& v = s["yukleme"];
        if (std::any_of(v.begin(), v.end(), [](double x) { return x < 0; }))
            std::printf("  yüklenirken: gün aralığın sonundan önce yüklendi, ölçüm geçersiz\n");
        else
            std::printf("  yüklenirken bütün süreç:  %5.1f %% (bir çekirdeğin; hedef < 5 %%)\n", o("yukleme"));
    }
    if (s.contains("bosta/300"))
        std::printf("  boşta 300 s:             %5.0f kare  (hedef ≤ 17)\n", o("bosta/300"));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--cocuk") return cocuk(argv[2]);
    // The X server first, so that it is not held to the measured core.
    Ortam& o = Ortam::ortak();
    if (!o.ekran.hazir()) {
        std::fprintf(stderr, "Xvfb: %s\n", o.ekran.hata().c_str());
        return 1;
    }
    cpu_set_t kume;
    CPU_ZERO(&kume);
    CPU_SET(sched_getcpu(), &kume);
    sched_setaffinity(0, sizeof(kume), &kume);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    hedefleri_yaz();
    return 0;
}
