// Start-up of the desktop program under a private X server: from exec to the
// first frame that shows the disk preview's list of a 700-item day, in parts,
// beside an empty window that builds the same font atlas in the same run, and
// the resident memory at that frame beside the empty window's.
//
// Each run is a fresh process: this program started again with "--cocuk",
// which runs the desktop start-up with measuring hooks (or the empty window)
// and ends itself once the frame has been drawn. Times are CLOCK_MONOTONIC,
// which parent and child share. The day's requests go to a closed local port,
// so nothing reaches the internet and only the preview has data.

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <imgui.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ayarlar.hpp"
#include "besleme/katalog.hpp"
#include "bilesen/araclar.hpp"
#include "ekran/calistir.hpp"
#include "gorunus/tema.hpp"
#include "gorunus/yazi_tipleri.hpp"
#include "masaustu/ortak/sanal_ekran.hpp"
#include "onbellek/dosyalar.hpp"
#include "ortak/gecici_dizin.hpp"
#include "ortam.hpp"
#include "platform/pencere.hpp"
#include "servis.hpp"
#include "servis/tazele.hpp"
#include "tarih.hpp"
#include "uygulama/baslangic.hpp"
#include "uygulama/uygulama.hpp"

extern char** environ;

namespace {

using namespace norvika;
namespace fs = std::filesystem;

constexpr std::size_t MADDE_SAYISI = 700;

std::int64_t simdi_ns() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

long rss_kb() {
    std::ifstream f("/proc/self/status");
    std::string satir;
    while (std::getline(f, satir))
        if (satir.starts_with("VmRSS:")) return std::strtol(satir.c_str() + 6, nullptr, 10);
    return 0;
}

// The child's marks, one "name nanoseconds" line each, into the file the parent reads.
class Isaretler {
public:
    static Isaretler& ortak() {
        static Isaretler i;
        return i;
    }
    void isaretle(std::string_view ad) { satirlar_ += fmt::format("{} {}\n", ad, simdi_ns()); }
    void say(std::string_view ad, std::size_t n) { satirlar_ += fmt::format("{} {}\n", ad, n); }
    [[noreturn]] void bitir() {
        satirlar_ += fmt::format("rss_kb {}\n", rss_kb());
        if (const char* yol = std::getenv("NORVIKA_OLCUM_DOSYASI")) std::ofstream(yol) << satirlar_;
        std::fflush(nullptr);
        std::_Exit(0);
    }

private:
    std::string satirlar_;
};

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
            Isaretler::ortak().say("madde", u_->gun_maddeleri->maddeler.size());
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
        Isaretler::ortak().bitir();
    }

private:
    std::unique_ptr<Uygulama> u_;
    bool onizleme_ = false;
};

// The same window, atlas and look with nothing in it.
class BosUygulama final : public PencereUygulamasi {
public:
    explicit BosUygulama(const BaglamPtr& b) {
        Isaretler::ortak().isaretle("pencere");
        yazi_tiplerini_kur(ImGui::GetIO(), b->olcek());
        gorunumu_kur(tema_renkleri());
        stil_kur();
        Isaretler::ortak().isaretle("atlas");
    }
    void mantik(Baglam&) override {}
    void arayuz(Baglam&) override {
        PanelYerlesimi::tum_pencere().orta("##bos", {.dolgu = tema::PANEL_ZEMIN.sec()}, [] { etiket("Norvika"); });
    }
    void cizildi() override {
        glFinish();
        Isaretler::ortak().isaretle("ilk_kare");
        Isaretler::ortak().bitir();
    }
};

int cocuk(std::string_view tur) {
    Isaretler::ortak().isaretle("main");
    if (tur == "bos") {
        PencereAyarlari p = pencere_ayarlari(Ayarlar::varsayilan(), false);
        const auto s = pencere_dongusu(p, [](const BaglamPtr& b) { return std::make_unique<BosUygulama>(b); });
        if (!s) std::fprintf(stderr, "%s\n", s.error().c_str());
        return 1;
    }
    BaslangicKancalari k;
    k.asama = [](std::string_view ad) { Isaretler::ortak().isaretle(ad); };
    k.sar = [](std::unique_ptr<Uygulama> u) { return std::make_unique<OlcenUygulama>(std::move(u)); };
    return masaustu_calistir({}, k);
}

// A feed body of today's items; every title distinct and carrying its own
// document number, so none is merged or grouped with another.
std::string besleme_govdesi(std::size_t bas, std::size_t n, Tarih t) {
    static constexpr const char* GUNLER[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static constexpr const char* AYLAR[] = {"", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static constexpr const char* KONULAR[] = {"Katma değer vergisi", "SGK prim teşviki", "e-Fatura uygulaması",
                                              "Gelir vergisi beyannamesi", "Asgari ücret desteği",
                                              "Kurumlar vergisi", "Gümrük tarifesi", "Vergi cezası affı",
                                              "Bağ-Kur prim borcu", "e-Defter zorunluluğu"};
    static constexpr const char* OLAYLAR[] = {"için yeni düzenleme", "hakkında tebliğ yayımlandı",
                                              "oranları değişti", "süresi uzatıldı", "ile ilgili genelge",
                                              "kapsamı genişletildi", "için son tarih açıklandı"};
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><rss version=\"2.0\"><channel><title>Ölçüm</title>";
    for (std::size_t i = bas; i < bas + n; ++i) {
        s += fmt::format(
            "<item><title>{} {} ({}/{})</title><link>https://olcum.example/haber/{}</link>"
            "<description>Gelir İdaresi Başkanlığı {} numaralı düzenlemenin ayrıntılarını duyurdu. Mükellefler "
            "beyannamelerini elektronik ortamda ay sonuna kadar verebilecek. İşverenlerin prim yükü bu yılın ikinci "
            "yarısında azaltılacak ve teşvikten yararlanma koşulları yeniden belirlendi.</description>"
            "<pubDate>{}, {:02} {} {} 10:{:02}:00 +0300</pubDate></item>",
            KONULAR[i % 10], OLAYLAR[(i / 10) % 7], t.yil, 1000 + i, i, 1000 + i, GUNLER[haftanin_gunu(t)], t.gun,
            AYLAR[t.ay], t.yil, i % 60);
    }
    return s + "</channel></rss>";
}

// Settings past the first-run windows and the caches of a 700-item day.
void fikstur_kur(const fs::path& ev) {
    OrtamSahtesi ortam([&](std::string_view ad) -> std::optional<std::string> {
        if (ad == "HOME") return ev.string();
        return std::nullopt;
    });
    Ayarlar a = Ayarlar::varsayilan();
    a.tanitim_gosterildi = true;
    a.konu_secimi_yapildi = true;
    a.otomatik_baslat = false;
    (void)a.kaydet();
    // Each feed once: the cache holds one body per id.
    std::vector<Kaynak> kaynaklar;
    for (const Kaynak& k : konulardan_kaynaklar(a.konular))
        if (std::none_of(kaynaklar.begin(), kaynaklar.end(), [&](const Kaynak& o) { return o.kimlik == k.kimlik; }))
            kaynaklar.push_back(k);
    const Tarih t = bugun();
    const fs::path onbellek = ev / ".cache" / "Norvika";
    std::vector<std::size_t> sayilar(kaynaklar.size(), MADDE_SAYISI / kaynaklar.size());
    sayilar[0] += MADDE_SAYISI % kaynaklar.size();
    // Some feeds keep only the items of their own topics: the first feed
    // makes up for what they drop, until the preview holds the day.
    for (int tur = 0; tur < 5; ++tur) {
        std::size_t bas = 0;
        for (std::size_t i = 0; i < kaynaklar.size(); ++i) {
            (void)beslemeyi_onbellege_yaz(onbellek, kaynaklar[i].kimlik, besleme_govdesi(bas, sayilar[i], t));
            bas += sayilar[i];
        }
        Servis servis = Servis::yeni();
        servis.kaynaklari_ayarla(kaynaklar);
        const std::optional<GunSonucu> onizleme = diskten_on_gorunum(servis, t);
        const std::size_t n = onizleme ? onizleme->maddeler.size() : 0;
        if (n >= MADDE_SAYISI) break;
        sayilar[0] += MADDE_SAYISI - n;
    }
}

struct Olcum {
    std::map<std::string, double> ms;  // from exec
    double rss_mb = 0;
    long long madde = 0;
};

Olcum calistir(std::string_view tur, const fs::path& ev, const std::string& ekran) {
    const fs::path dosya = ev / "olcum.txt";
    fs::remove(dosya);
    fs::remove(ev / ".config" / "Norvika" / "masaustu.kapi");
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    std::vector<std::string> a = {"env", "-i", "HOME=" + ev.string(), "DISPLAY=" + ekran, "LP_NUM_THREADS=2",
                                  "NORVIKA_BAGLAN=::127.0.0.1:1", "NORVIKA_OLCUM_DOSYASI=" + dosya.string(),
                                  self, "--cocuk", std::string(tur)};
    std::vector<char*> argv;
    for (std::string& s : a) argv.push_back(s.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t e;
    posix_spawn_file_actions_init(&e);
    posix_spawn_file_actions_addopen(&e, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&e, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const std::int64_t exec = simdi_ns();
    if (posix_spawnp(&pid, "env", &e, nullptr, argv.data(), environ) != 0) throw std::runtime_error("başlatılamadı");
    posix_spawn_file_actions_destroy(&e);
    int d = 0;
    waitpid(pid, &d, 0);
    Olcum o;
    std::ifstream f(dosya);
    std::string ad;
    long long deger = 0;
    while (f >> ad >> deger) {
        if (ad == "rss_kb") o.rss_mb = static_cast<double>(deger) / 1024.0;
        else if (ad == "madde") o.madde = deger;
        else o.ms[ad] = static_cast<double>(deger - exec) / 1e6;
    }
    if (!o.ms.contains("ilk_kare")) throw std::runtime_error(fmt::format("{}: ilk kare ölçülemedi", tur));
    return o;
}

struct Ortam {
    test::SanalEkran ekran;
    test::GeciciDizin ev;
    Ortam() { fikstur_kur(ev.yol()); }
    static Ortam& ortak() {
        static Ortam o;
        return o;
    }
};

double aralik(const Olcum& o, const char* bas, const char* son) { return o.ms.at(son) - o.ms.at(bas); }

void BM_BosPencere(benchmark::State& st) {
    Ortam& o = Ortam::ortak();
    for (auto _ : st) {
        const Olcum m = calistir("bos", o.ev.yol(), o.ekran.ekran());
        st.SetIterationTime(m.ms.at("ilk_kare") / 1e3);
        st.counters["exec_ms"] = m.ms.at("main");
        st.counters["gl_ms"] = aralik(m, "main", "pencere");
        st.counters["atlas_ms"] = aralik(m, "pencere", "atlas");
        st.counters["ilk_kare_ms"] = aralik(m, "atlas", "ilk_kare");
        st.counters["rss_mb"] = m.rss_mb;
    }
}

void BM_Program700(benchmark::State& st) {
    Ortam& o = Ortam::ortak();
    for (auto _ : st) {
        const Olcum m = calistir("program", o.ev.yol(), o.ekran.ekran());
        st.SetIterationTime(m.ms.at("ilk_kare") / 1e3);
        const double gl = aralik(m, "ayarlar", "pencere");
        const double atlas = aralik(m, "pencere", "atlas");
        st.counters["exec_ms"] = m.ms.at("main");
        st.counters["ayarlar_ms"] = aralik(m, "main", "ayarlar");
        st.counters["gl_ms"] = gl;
        st.counters["atlas_ms"] = atlas;
        st.counters["depolar_ms"] = aralik(m, "atlas", "uygulama");
        st.counters["onizleme_ms"] = aralik(m, "uygulama", "onizleme");
        st.counters["ilk_yerlesim_ms"] = aralik(m, "onizleme", "ilk_kare");
        // Of the first layout: the UI step itself, and the software renderer's share.
        st.counters["arayuz_ms"] = aralik(m, "yerlesim", "cizim");
        st.counters["gl_cizim_ms"] = aralik(m, "cizim", "ilk_kare");
        // Everything but the atlas and the GL start.
        st.counters["kendi_ms"] = m.ms.at("ilk_kare") - gl - atlas;
        st.counters["rss_mb"] = m.rss_mb;
        st.counters["madde"] = static_cast<double>(m.madde);
    }
}

BENCHMARK(BM_BosPencere)->UseManualTime()->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Program700)->UseManualTime()->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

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
    return 0;
}
