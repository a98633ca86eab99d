/*
 * Runs the update driver through whole sessions against a local HTTPS server and a clock moved by
 * hand. tik starts a check when one is due, indir_baslat starts a download, and the work reports
 * through g.kanal and asks for a repaint. The tests wait for that repaint with hemen_bekle and
 * then call olay_al, which takes the event and changes g.durum. This order matters: olay_al called
 * before the repaint request could find no event yet. Repaint requests are counted over the whole
 * test, so each wait names the next total.
 */
#include "guncelleme/guncelleme.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "guncelleme/kurulum.hpp"
#include "gunluk.hpp"
#include "masaustu/guncelleme/yardimci.hpp"
#include "ortak/gecici_dizin.hpp"
#include "ortak/https_sunucu.hpp"

namespace norvika {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::bildiri_metni;
using test::dosya_girdisi;
using test::test_anahtari;

constexpr std::string_view SUNUCU = "guncelleme.norvika.test";

test::HttpsSunucu& sunucu() {
    // Shared by the tests here; each Duzen has its own folder on it, so their manifests do not
    // mix.
    static test::HttpsSunucu s({std::string(SUNUCU)});
    return s;
}

// Records the repaint requests and lets the test wait for the threads' ones.
class BekleyenBaglam final : public Baglam {
public:
    // May be called from a worker thread. The lock is released before notify_all, so the woken
    // test does not at once block on it again.
    void yeniden_ciz() override {
        {
            std::lock_guard k(kilit_);
            ++hemen_;
        }
        kosul_.notify_all();
    }
    // Only stores the delay, since no test waits for one.
    void sonra_ciz(std::chrono::milliseconds sure) override {
        std::lock_guard k(kilit_);
        gecikmeler_.push_back(sure);
    }
    // n is the total since construction and not a number of new requests, so one that came before
    // the call still counts. After 30 s it returns false, and the test fails instead of hanging.
    bool hemen_bekle(int n) {
        std::unique_lock k(kilit_);
        return kosul_.wait_for(k, 30s, [&] { return hemen_ >= n; });
    }
    std::vector<std::chrono::milliseconds> gecikmeler() {
        // Returns a copy made under the lock, which the caller can read while new delays arrive.
        std::lock_guard k(kilit_);
        return gecikmeler_;
    }

private:
    // Guards hemen_ and gecikmeler_, which the test and the worker threads both use.
    std::mutex kilit_;
    std::condition_variable kosul_;
    int hemen_ = 0;
    std::vector<std::chrono::milliseconds> gecikmeler_;
};

// The driver over the local server and a clock the test moves.
struct Duzen {
    explicit Duzen(std::string klasor, bool anahtarli = true) : klasor_(std::move(klasor)) {
        GuncellemeOrtami o;
        // Without this the key stays empty, which stands for a build that has none.
        if (anahtarli) o.kaynak.anahtar = test_anahtari().acik;
        o.kaynak.bildiri_adresi = sunucu().adres(SUNUCU, yol());
        o.kaynak.ajan = sunucu().ajan();
        // A path inside the temporary folder, so an install replaces a test file and not the
        // running test program.
        o.uygulama = exe();
        o.gecici_dizin = dizin.yol() / "gecici";
        // Reads an anew at each call, so setting d.an moves the driver's clock; with an at 5 s it
        // shows 1 h 5 s. The lambda holds this, so a Duzen must stay where it was built as long as
        // the driver may ask for the time.
        o.saat = [this] { return MonotonAn{} + 1h + an; };
        ortam = std::move(o);
    }
    std::string yol() const { return "/" + klasor_ + "/norvika-surum.json"; }
    fs::path exe() const { return dizin.yol() / "norvika"; }
    void yayinla(const std::string& bildiri) const {
        sunucu().yanitla(SUNUCU, yol(), {.govde = bildiri});
        // Signs the same bytes that are served as the manifest, so publishing again replaces both
        // answers together.
        sunucu().yanitla(SUNUCU, yol() + ".imza", {.govde = bildiriyi_imzala(test_anahtari(), bildiri)});
    }
    std::size_t denetim_sayisi() const {
        const auto istekler = sunucu().istekler();
        // Matches the manifest's exact path, so the request for ".imza" is not counted and one
        // check counts as one.
        return static_cast<std::size_t>(std::ranges::count(istekler, yol(), &test::GelenIstek::yol));
    }

    std::string klasor_;
    test::GeciciDizin dizin;
    Sure an{};
    GuncellemeOrtami ortam;
    std::shared_ptr<BekleyenBaglam> baglam = std::make_shared<BekleyenBaglam>();
};

// For steps that must not reach an install. If it is called, the failure is recorded and the test
// goes on.
const KurulumIslevi kurulmamali = [](const Kurulum&) -> std::string {
    ADD_FAILURE() << "kurulum beklenmiyordu";
    return "";
};

TEST(GuncellemeSurucusu, AnahtarYoksaHicDenetlenmez) {
    Duzen d("anahtarsiz", false);
    // A much newer version is on offer, so it can be just the missing key that keeps the driver
    // quiet.
    d.yayinla(bildiri_metni("9.0", dosya_girdisi(PLATFORM, "https://a/b")));
    std::vector<std::string> gunluk;
    // Set up before the driver is created, so that a message logged during creation is caught too.
    GunlukSahtesi sahte([&](std::string_view a, std::string_view m) { gunluk.push_back(fmt::format("{} · {}", a, m)); });
    auto g = Guncelleme::yeni(d.ortam);
    EXPECT_FALSE(g.anahtar_var);
    // The start, the first due time, one interval of 21,600 s later, and a time far beyond both.
    for (Sure an : {Sure{0s}, Sure{5s}, Sure{21'605s}, Sure{1'000'000s}}) {
        d.an = an;
        g.tik(d.baglam);
        g.olay_al(kurulmamali);
        EXPECT_FALSE(g.kanal);
        EXPECT_FALSE(g.bant_gorunur());
    }
    // Without a key the window is not woken for a check either.
    EXPECT_TRUE(d.baglam->gecikmeler().empty());
    EXPECT_EQ(d.denetim_sayisi(), 0u);
    // One line in total, although tik ran four times.
    EXPECT_EQ(gunluk, std::vector<std::string>{"güncelleme · denetim kapalı: güncelleme anahtarı gömülü değil"});
}

TEST(GuncellemeSurucusu, DenetimZamanlari) {
    Duzen d("zaman");
    d.yayinla(bildiri_metni("0.22.3", dosya_girdisi(PLATFORM, "https://a/b")));
    auto g = Guncelleme::yeni(d.ortam);
    ASSERT_TRUE(g.anahtar_var);
    int hemen = 0;
    // Raises the expected total by one at each use. An ASSERT inside the lambda leaves the lambda
    // and not the test.
    auto denetim_bekle = [&] {
        ASSERT_TRUE(g.kanal);
        ASSERT_TRUE(d.baglam->hemen_bekle(++hemen));
    };

    g.tik(d.baglam);
    d.an = 4'999ms;
    g.tik(d.baglam);
    EXPECT_FALSE(g.kanal);
    // Due in 5 s, then in 1 ms: the window wakes for it without input.
    EXPECT_EQ(d.baglam->gecikmeler(), (std::vector<std::chrono::milliseconds>{5000ms, 1ms}));

    d.an = 5s;
    g.tik(d.baglam);
    // The start of the check is stored on the driver's clock, so it includes the hour that the
    // clock begins with.
    EXPECT_EQ(g.son_denetim, MonotonAn{} + 1h + 5s);
    denetim_bekle();
    d.an = 6s;
    g.tik(d.baglam);  // the event is not taken yet: no second check
    g.olay_al(kurulmamali);
    EXPECT_FALSE(g.kanal);
    // The published version equals the running one, so nothing is offered.
    EXPECT_TRUE(g.durum.bos());
    EXPECT_EQ(d.denetim_sayisi(), 1u);

    // 21,600 s after the previous check started, not after it ended.
    d.an = 5s + 21'599s;
    g.tik(d.baglam);
    EXPECT_FALSE(g.kanal);
    // At 21,599 s after the last start one second is left.
    EXPECT_EQ(d.baglam->gecikmeler().back(), 1000ms);
    d.an = 5s + 21'600s;
    g.tik(d.baglam);
    denetim_bekle();
    g.olay_al(kurulmamali);
    EXPECT_EQ(d.denetim_sayisi(), 2u);

    // A failed check is logged and changes nothing else.
    sunucu().yanitla(SUNUCU, d.yol(), {.durum = 404});
    // Only the manifest's answer was replaced; the failure comes before its signature matters.
    d.an = 5s + 2 * 21'600s;
    g.tik(d.baglam);
    denetim_bekle();
    std::vector<std::string> gunluk;
    {
        // Lives just for this block, so it catches what olay_al logs.
        GunlukSahtesi sahte([&](std::string_view a, std::string_view m) { gunluk.push_back(fmt::format("{} · {}", a, m)); });
        g.olay_al(kurulmamali);
    }
    EXPECT_EQ(gunluk, std::vector<std::string>{"güncelleme · denetlenemedi: henüz yayımlanmış sürüm yok"});
    EXPECT_TRUE(g.durum.bos());

    // Found: offered, and no further check for the run.
    d.yayinla(bildiri_metni("0.23.0", dosya_girdisi(PLATFORM, "https://a/b", "ab", 3), "notlar"));
    d.an = 5s + 3 * 21'600s;
    g.tik(d.baglam);
    denetim_bekle();
    g.olay_al(kurulmamali);
    const GuncellemeBilgisi bilgi{"0.23.0", "notlar", std::string(PLATFORM), "https://a/b", "ab", 3};
    EXPECT_EQ(g.durum, GuncellemeDurumu{GuncellemeDurumu::Mevcut{bilgi}});
    EXPECT_TRUE(g.bant_gorunur());
    // Remembered to show that a tick after the offer asks for no further wake-up.
    const auto gecikme_sayisi = d.baglam->gecikmeler().size();
    d.an = 1'000'000s;
    g.tik(d.baglam);
    EXPECT_FALSE(g.kanal);
    EXPECT_EQ(d.baglam->gecikmeler().size(), gecikme_sayisi);
    // Two checks that found nothing new, the failed one and the one that found 0.23.0.
    EXPECT_EQ(d.denetim_sayisi(), 4u);

    // Hiding affects the banner alone; the offer itself stays in g.durum.
    g.bant_gizli = true;
    EXPECT_FALSE(g.bant_gorunur());
}

TEST(GuncellemeSurucusu, IndirKurVeYenidenDene) {
    Duzen d("indir");
    // The running program's mode has no execute bit, so the restart cannot start it.
    test::dosya_yaz_test(d.exe(), "eski");
    ::chmod(d.exe().c_str(), 0640);
    test::dosya_yaz_test(d.exe().string() + ".eski", "önceki güncellemeden");
    test::dosya_yaz_test(d.exe().string() + ".yeni", "yarım kalmış");

    const std::string yeni = "#!/bin/sh\nexit 0\n";
    sunucu().yanitla(SUNUCU, "/indir/norvika-0.23.0", {.govde = yeni});
    // Hash and size are taken from the served bytes, so the first download passes both checks.
    const std::string dosyalar = dosya_girdisi(PLATFORM, sunucu().adres(SUNUCU, "/indir/norvika-0.23.0"),
                                               sha256_onaltilik(yeni), yeni.size());
    d.yayinla(bildiri_metni("0.23.0", dosyalar));

    auto g = Guncelleme::yeni(d.ortam);
    EXPECT_FALSE(fs::exists(d.exe().string() + ".eski"));  // the leftovers of the last run are gone
    EXPECT_FALSE(fs::exists(d.exe().string() + ".yeni"));
    g.indir_baslat(d.baglam);  // nothing offered yet
    EXPECT_FALSE(g.kanal);
    EXPECT_TRUE(g.durum.bos());

    d.an = 5s;
    g.tik(d.baglam);
    // The check makes request 1, the first download 2, and the three retries below 3 to 5.
    ASSERT_TRUE(d.baglam->hemen_bekle(1));
    g.olay_al(kurulmamali);
    ASSERT_TRUE(std::holds_alternative<GuncellemeDurumu::Mevcut>(g.durum.deger));
    // A copy, since g.durum is replaced as the download goes on and the later states must still
    // carry the same offer.
    const GuncellemeBilgisi bilgi = *g.durum.bilgi();

    g.indir_baslat(d.baglam);
    EXPECT_TRUE(g.durum.indiriliyor());
    EXPECT_EQ(*g.durum.bilgi(), bilgi);
    g.tik(d.baglam);  // no check while downloading
    ASSERT_TRUE(d.baglam->hemen_bekle(2));
    std::vector<Kurulum> kurulanlar;
    // Reached once the file is in place. The text returned here ends up as the error in g.durum,
    // so a start that worked would show "başlatıldı" there.
    g.olay_al([&](const Kurulum& k) {
        kurulanlar.push_back(k);
        auto b = yeni_surumu_baslat(k);
        return b ? std::string("başlatıldı") : b.error();
    });
    EXPECT_EQ(kurulanlar, std::vector<Kurulum>{Kurulum::Yerinde{d.exe()}});
    // A failed start does not undo the swap: the new file stays in place and the old one is kept
    // as ".eski".
    EXPECT_EQ(test::dosya_oku(d.exe()), yeni);
    EXPECT_EQ(test::dosya_oku(d.exe().string() + ".eski"), "eski");
    EXPECT_EQ(g.durum, (GuncellemeDurumu{GuncellemeDurumu::Basarisiz{bilgi, "yeni sürüm başlatılamadı: erişim izni yok"}}));
    EXPECT_TRUE(g.bant_gorunur());
    EXPECT_FALSE(g.kanal);

    // Retry: now the server sends one byte short.
    sunucu().yanitla(SUNUCU, "/indir/norvika-0.23.0", {.govde = yeni.substr(1)});
    g.indir_baslat(d.baglam);
    EXPECT_TRUE(g.durum.indiriliyor());
    ASSERT_TRUE(d.baglam->hemen_bekle(3));
    // The size is checked before anything is installed, so the callback must not run.
    g.olay_al(kurulmamali);
    EXPECT_EQ(g.durum, (GuncellemeDurumu{GuncellemeDurumu::Basarisiz{
                           bilgi, fmt::format("indirilen dosyanın boyutu tutmuyor ({} / {} bayt)", yeni.size() - 1,
                                              yeni.size())}}));
    // hata() must give the same text that the Basarisiz state holds.
    EXPECT_EQ(*g.durum.hata(), std::get<GuncellemeDurumu::Basarisiz>(g.durum.deger).hata);

    // Bytes beyond the declared size are refused as they come; they were
    // read up to 300 MiB and only then found too many.
    sunucu().yanitla(SUNUCU, "/indir/norvika-0.23.0", {.govde = yeni + std::string(300, 'x')});
    g.indir_baslat(d.baglam);
    ASSERT_TRUE(d.baglam->hemen_bekle(4));
    g.olay_al(kurulmamali);
    EXPECT_EQ(*g.durum.hata(), "dosya beklenenden büyük");

    // And once more with no executable path to install over.
    sunucu().yanitla(SUNUCU, "/indir/norvika-0.23.0", {.govde = yeni});
    // Changed on g and not on d, as the driver works with its own ortam.
    g.ortam.uygulama = std::unexpected(std::string("uygulama yolu bulunamadı: dosya ya da klasör yok"));
    g.indir_baslat(d.baglam);
    ASSERT_TRUE(d.baglam->hemen_bekle(5));
    g.olay_al(kurulmamali);
    EXPECT_EQ(*g.durum.hata(), "uygulama yolu bulunamadı: dosya ya da klasör yok");

    // No check is ever made again in this run.
    d.an = 1'000'000s;
    g.tik(d.baglam);
    EXPECT_FALSE(g.kanal);
    // The retries reused the offer found at the start; none of them fetched the manifest again.
    EXPECT_EQ(d.denetim_sayisi(), 1u);
}

}  // namespace
}  // namespace norvika
