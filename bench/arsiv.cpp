// The archive search over a year of cached Gazette days: it runs on the
// window's thread, so every case has a target under 300 ms, the one where
// every day must be parsed included.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <fmt/format.h>

#include "arsiv.hpp"
#include "tarih.hpp"

namespace {

namespace fs = std::filesystem;

// A contents page shaped like the office-suite HTML of the real archive: a
// style sheet, a layout table, and paragraphs with spans around each link.
std::string gun_sayfasi(norvika::Tarih t, std::uint32_t sayi, std::mt19937& rng) {
    // The searches below depend on these words: "döviz" and "kurları" stand side by side without a
    // comma, "döviz" and "yönetmelik" share no title, and "kripto varlık" stands in none. A title
    // added here must keep all three true.
    static const char* basliklar[] = {
        "Vergi Usul Kanunu Genel Tebliği (Sıra No: {})",
        "Katma Değer Vergisi Genel Uygulama Tebliğinde Değişiklik Yapılmasına Dair Tebliğ (Seri No: {})",
        "Gelir Vergisi Kanununun {} üncü Maddesine İlişkin Karar",
        "Sosyal Sigorta İşlemleri Yönetmeliğinde Değişiklik Yapılmasına Dair Yönetmelik",
        "Bazı Kanunlarda Değişiklik Yapılmasına Dair {} Sayılı Kanun",
        "Türkiye Cumhuriyet Merkez Bankası Döviz Kurları",
        "Milletlerarası Andlaşma: {} Sayılı Karar",
        "Üniversitelerarası Kurul Başkanlığına Ait Yönetmelik",
        "Gümrük Genel Tebliği (Tarife Sınıflandırması) (Seri No: {})",
        "Anayasa Mahkemesinin E: 2024/{}, K: 2024/200 Sayılı Kararı",
    };
    static const char* bolumler[] = {"YASAMA BÖLÜMÜ", "YÜRÜTME VE İDARE BÖLÜMÜ", "YARGI BÖLÜMÜ", "İLÂN BÖLÜMÜ"};
    static const char* altlar[] = {"KANUN", "CUMHURBAŞKANI KARARLARI", "YÖNETMELİKLER", "TEBLİĞLER", "ANAYASA MAHKEMESİ KARARI"};
    std::string s = "<html><head><meta http-equiv=Content-Type content=\"text/html; charset=utf-8\">\n<style>\n";
    // The doubled braces come out as single ones in the style sheet, and {0} puts the same index
    // into both selectors.
    for (int i = 0; i < 40; ++i)
        s += fmt::format("p.MsoNormal{0}, li.MsoNormal{0} {{margin:0cm; margin-bottom:.0001pt; font-size:12.0pt; "
                         "font-family:\"Times New Roman\",serif;}}\n", i);
    s += "</style></head><body lang=TR link=blue vlink=purple>\n<div class=WordSection1>\n"
         "<table class=MsoNormalTable border=0 cellspacing=0 cellpadding=0 width=600><tr><td width=600 valign=top>\n";
    // The words "Sayılı Resmî Gazete" stand in this heading and in no title, which is what
    // BM_ArsivdeAraBaslikDisi searches for.
    s += fmt::format("<p class=MsoNormal align=center><b><span style='font-size:11.0pt'>{} {} {}</span></b> "
                     "<span style='font-size:11.0pt'>Tarihli ve {} Sayılı Resmî Gazete</span></p>\n",
                     t.gun, norvika::AY_ADLARI[t.ay], t.yil, sayi);
    // Numbers the links through the whole page, not per section: 4 sections of 2 groups of 4 give
    // 1 to 32, so the first link of 1 January 2024 is 20240101-1.htm.
    int n = 1;
    for (int b = 0; b < 4; ++b) {
        s += fmt::format("<p class=MsoNormal align=center style='margin-top:6.0pt'><b><u><span "
                         "style='font-size:9.0pt;font-family:\"Arial\",sans-serif;color:#8B0000'>{}</span></u></b></p>\n",
                         bolumler[b]);
        for (int a = 0; a < 2; ++a) {
            // Eight groups share five headings, so the index wraps: b = 2 and a = 1 give 5 % 5 =
            // 0, "KANUN" again.
            s += fmt::format("<p class=MsoNormal style='margin-left:14.2pt'><b><u><span style='font-size:9.0pt;"
                             "font-family:\"Arial\",sans-serif'>{}</span></u></b></p>\n",
                             altlar[(b * 2 + a) % 5]);
            for (int m = 0; m < 4; ++m, ++n) {
                // The title is picked at run time, so its format string cannot be checked at
                // compile time and needs fmt::runtime. The number lies between 10 and 909; a title
                // without {} ignores it.
                const std::string baslik = fmt::format(fmt::runtime(basliklar[rng() % 10]), rng() % 900 + 10);
                s += fmt::format("<p class=MsoNormal style='margin-left:28.4pt;text-indent:-14.2pt'><span "
                                 "style='font-size:9.0pt;font-family:\"Arial\",sans-serif'>––&nbsp;<a "
                                 "href=\"{:04}{:02}{:02}-{}.htm\"><span style='color:blue'>{}</span></a></span></p>\n",
                                 t.yil, t.ay, t.gun, n, baslik);
            }
        }
    }
    s += "</td></tr></table>\n</div></body></html>\n";
    return s;
}

// Owns a temporary folder with one page per day, written by the constructor and removed by the
// destructor. 2024 is a leap year, so 365 days from 1 January end on 30 December, before the 1
// January 2025 that the searches pass.
struct Arsiv {
    fs::path klasor;
    std::size_t toplam_bayt = 0;
    Arsiv() {
        // The random suffix keeps instances apart: each benchmark has its own, and with a shared
        // folder the first destructor would delete the pages of the others.
        klasor = fs::temp_directory_path() / fmt::format("norvika-arsiv-olcum-{}", std::random_device{}());
        fs::create_directories(klasor);
        // The fixed seed gives every instance and every run the same pages, so timings stay
        // comparable.
        std::mt19937 rng(20250105);
        norvika::Tarih t{2024, 1, 1};
        for (int i = 0; i < 365; ++i, t = norvika::sonraki_gun(t)) {
            const std::string s = gun_sayfasi(t, 32400 + i, rng);
            toplam_bayt += s.size();
            // The temporary stream is closed at the end of the statement, so the page is on disk
            // before any search reads it.
            std::ofstream(klasor / norvika::gun_dosya_adi(t, "htm"), std::ios::binary) << s;
        }
    }
    ~Arsiv() {
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code ec;
        fs::remove_all(klasor, ec);
    }
};

void BM_ArsivdeAraEslesmeYok(benchmark::State& st) {
    // Static because the library may call this function several times while it looks for an
    // iteration count; the year is written once, outside the timed loop.
    static Arsiv arsiv;
    for (auto _ : st) {
        auto h = norvika::arsivde_ara(arsiv.klasor, "kripto varlık hizmet sağlayıcıları", 60, std::nullopt,
                                      std::nullopt, norvika::Tarih{2025, 1, 1});
        // A hit would mean that the case no longer measures a search without matches, so the run
        // is marked as failed.
        if (!h.empty()) st.SkipWithError("beklenmeyen isabet");
        benchmark::DoNotOptimize(h);
    }
    // The 365 must match the number of days Arsiv writes; both divisions drop the fraction.
    st.SetLabel(fmt::format("365 gün, {} KB/gün; hedef < 300 ms", arsiv.toplam_bayt / 365 / 1024));
}
BENCHMARK(BM_ArsivdeAraEslesmeYok)->Unit(benchmark::kMillisecond);

// Words of every page's heading, in no title: the pages are read but none
// needs parsing.
void BM_ArsivdeAraBaslikDisi(benchmark::State& st) {
    static Arsiv arsiv;
    for (auto _ : st) {
        auto h = norvika::arsivde_ara(arsiv.klasor, "sayılı resmî gazete", 60, std::nullopt, std::nullopt,
                                      norvika::Tarih{2025, 1, 1});
        if (!h.empty()) st.SkipWithError("beklenmeyen isabet");
        benchmark::DoNotOptimize(h);
    }
}
BENCHMARK(BM_ArsivdeAraBaslikDisi)->Unit(benchmark::kMillisecond);

// Two words that stand in different titles of nearly every day, never in
// one: each word passes the quick test, so the pages are parsed, and no
// title is a hit.
void BM_ArsivdeAraSozcuklerAyriBasliklarda(benchmark::State& st) {
    static Arsiv arsiv;
    for (auto _ : st) {
        auto h = norvika::arsivde_ara(arsiv.klasor, "döviz yönetmelik", 60, std::nullopt, std::nullopt,
                                      norvika::Tarih{2025, 1, 1});
        if (!h.empty()) st.SkipWithError("beklenmeyen isabet");
        benchmark::DoNotOptimize(h);
    }
    st.SetLabel("her gün ayrıştırılır; hedef < 300 ms");
}
BENCHMARK(BM_ArsivdeAraSozcuklerAyriBasliklarda)->Unit(benchmark::kMillisecond);

// Both words stand in one title of every day, but the first with a comma
// in the query: the quick test lets every page through, every page is
// parsed, and "döviz," stands in no title. The worst case.
void BM_ArsivdeAraHerGunAyristirilir(benchmark::State& st) {
    static Arsiv arsiv;
    for (auto _ : st) {
        auto h = norvika::arsivde_ara(arsiv.klasor, "döviz, kurları", 60, std::nullopt, std::nullopt,
                                      norvika::Tarih{2025, 1, 1});
        if (!h.empty()) st.SkipWithError("beklenmeyen isabet");
        benchmark::DoNotOptimize(h);
    }
    st.SetLabel("her gün ayrıştırılır; hedef < 300 ms");
}
BENCHMARK(BM_ArsivdeAraHerGunAyristirilir)->Unit(benchmark::kMillisecond);

// The same held to one core: the reading threads inherit the calling
// thread's core, so the figure is the whole search's work on one.
void BM_ArsivdeAraHerGunAyristirilirTekCekirdek(benchmark::State& st) {
    static Arsiv arsiv;
    cpu_set_t onceki, tek;
    sched_getaffinity(0, sizeof(onceki), &onceki);
    CPU_ZERO(&tek);
    CPU_SET(sched_getcpu(), &tek);
    sched_setaffinity(0, sizeof(tek), &tek);
    for (auto _ : st) {
        auto h = norvika::arsivde_ara(arsiv.klasor, "döviz, kurları", 60, std::nullopt, std::nullopt,
                                      norvika::Tarih{2025, 1, 1});
        if (!h.empty()) st.SkipWithError("beklenmeyen isabet");
        benchmark::DoNotOptimize(h);
    }
    sched_setaffinity(0, sizeof(onceki), &onceki);
    st.SetLabel("her gün ayrıştırılır, tek çekirdekte; hedef < 300 ms");
}
BENCHMARK(BM_ArsivdeAraHerGunAyristirilirTekCekirdek)->Unit(benchmark::kMillisecond);

// Three of the ten titles contain "vergi", about 9.6 of the 32 on a page, so some seven pages hold
// 60 of them and a search that stops there leaves most of the year unread.
void BM_ArsivdeAraEnYeniGunlerde(benchmark::State& st) {
    static Arsiv arsiv;
    for (auto _ : st)
        benchmark::DoNotOptimize(norvika::arsivde_ara(arsiv.klasor, "vergi", 60, std::nullopt, std::nullopt,
                                                      norvika::Tarih{2025, 1, 1}));
    st.SetLabel("60 isabette durur");
}
BENCHMARK(BM_ArsivdeAraEnYeniGunlerde)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
