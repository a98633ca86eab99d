// The feed reader over a ~1 MB Turkish RSS body, beside libxml2's parser in
// recover mode walking the item titles of the same bytes.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "besleme/belge.hpp"
#include "besleme/katalog.hpp"
#include "besleme/maddeler.hpp"

namespace {

// A publisher feed of the usual shape: plain, CDATA and escaped titles,
// RFC 822 dates, descriptions carrying escaped markup.
std::string turkce_rss(std::size_t hedef_bayt) {
    const char* konular[] = {
        "KDV beyannamesi verme süresi uzatıldı", "Asgari ücret için yeni görüşme takvimi açıklandı",
        "Gelir İdaresi e-Fatura uygulamasında değişiklik", "Merkez Bankası faiz kararını duyurdu",
        "İhracatçılara yeni teşvik paketi geliyor", "SGK prim borçlarına yapılandırma imkânı",
        "Gümrük vergilerinde yeni dönem başlıyor", "Borsa İstanbul güne yükselişle başladı",
        "Şirketlerin kurumlar vergisi oranı değişiyor", "Öğretmenlere ek ödeme düzenlemesi Meclis'te"};
    const char* gunler[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    std::string r =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<rss version=\"2.0\" xmlns:atom=\"http://www.w3.org/2005/Atom\">\n<channel>\n"
        "<title>Ekonomi Haberleri</title>\n<link>https://www.dunya.com/ekonomi</link>\n"
        "<atom:link href=\"https://www.dunya.com/rss/ekonomi.xml\" rel=\"self\" type=\"application/rss+xml\"/>\n"
        "<description>Günün ekonomi haberleri</description>\n<language>tr</language>\n";
    for (std::size_t i = 0; r.size() < hedef_bayt; ++i) {
        const std::string konu = konular[i % 10];
        const std::string no = std::to_string(100000 + i);
        std::string baslik;
        switch (i % 3) {
            case 0: baslik = konu + " (" + no + ")"; break;
            case 1: baslik = "<![CDATA[" + konu + " &amp; piyasalar " + no + "]]>"; break;
            default: baslik = konu + " &quot;" + no + "&quot; &#8211; ayrıntılar"; break;
        }
        char tarih[64];
        std::snprintf(tarih, sizeof tarih, "%s, %02zu Jan 2025 %02zu:%02zu:00 +0300", gunler[i % 7], 1 + i % 28,
                      i % 24, (i * 7) % 60);
        r += "<item>\n<title>" + baslik + "</title>\n";
        r += "<link>https://www.dunya.com/ekonomi/haber-" + no + "</link>\n";
        r += "<guid isPermaLink=\"false\">" + no + "</guid>\n";
        r += "<pubDate>" + std::string(tarih) + "</pubDate>\n";
        r += "<category><![CDATA[Ekonomi]]></category>\n";
        r += "<description>&lt;p&gt;" + konu +
             ". Bakanlık tarafından yapılan açıklamaya göre düzenleme önümüzdeki ay yürürlüğe girecek; "
             "mükelleflerin &lt;b&gt;beyanname&lt;/b&gt; ve ödeme süreleri buna göre yeniden belirlenecek. "
             "Uzmanlar, işletmelerin çalışma takvimini şimdiden gözden geçirmesini öneriyor.&lt;/p&gt;"
             "&lt;img src=\"https://www.dunya.com/resim/" + no + ".jpg\" /&gt;</description>\n</item>\n";
    }
    r += "</channel>\n</rss>\n";
    return r;
}

const std::string& govde() {
    static const std::string g = turkce_rss(1 << 20);
    return g;
}

void BM_BeslemeOkuyucu(benchmark::State& st) {
    const std::string& g = govde();
    std::size_t girdi = 0;
    for (auto _ : st) {
        auto b = norvika::besleme_ayristir(g);
        girdi = b ? b->girdiler.size() : 0;
        benchmark::DoNotOptimize(b);
    }
    st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * g.size()));
    st.SetLabel(std::to_string(girdi) + " girdi");
}
BENCHMARK(BM_BeslemeOkuyucu)->Unit(benchmark::kMillisecond);

std::size_t basliklari_gez(xmlNode* n, std::size_t& bayt) {
    std::size_t sayi = 0;
    for (; n != nullptr; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (xmlStrEqual(n->name, BAD_CAST "item")) {
            for (xmlNode* c = n->children; c != nullptr; c = c->next) {
                if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, BAD_CAST "title")) {
                    xmlChar* t = xmlNodeGetContent(c);
                    if (t != nullptr) bayt += static_cast<std::size_t>(xmlStrlen(t));
                    xmlFree(t);
                    ++sayi;
                    break;
                }
            }
        } else {
            sayi += basliklari_gez(n->children, bayt);
        }
    }
    return sayi;
}

void BM_Libxml2Kurtarma(benchmark::State& st) {
    const std::string& g = govde();
    std::size_t sayi = 0;
    for (auto _ : st) {
        xmlDoc* d = xmlReadMemory(g.data(), static_cast<int>(g.size()), nullptr, nullptr,
                                  XML_PARSE_RECOVER | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NONET);
        std::size_t bayt = 0;
        sayi = d ? basliklari_gez(xmlDocGetRootElement(d), bayt) : 0;
        benchmark::DoNotOptimize(bayt);
        xmlFreeDoc(d);
    }
    st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * g.size()));
    st.SetLabel(std::to_string(sayi) + " başlık");
}
BENCHMARK(BM_Libxml2Kurtarma)->Unit(benchmark::kMillisecond);

// The whole road of one feed body: reading, filters, scores, de-duplication.
void BM_BeslemeMaddeleri(benchmark::State& st) {
    const std::string& g = govde();
    const auto kaynak = norvika::katalogda_bul("rss:dunya");
    const norvika::Tarih gun{2025, 1, 6};
    std::size_t n = 0;
    for (auto _ : st) {
        auto m = norvika::besleme_maddeleri(g, *kaynak, gun, gun);
        n = m ? m->size() : 0;
        benchmark::DoNotOptimize(m);
    }
    st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * g.size()));
    st.SetLabel(std::to_string(n) + " madde");
}
BENCHMARK(BM_BeslemeMaddeleri)->Unit(benchmark::kMillisecond);

// Prints as usual and keeps each benchmark's time per iteration for the
// ratio: the median when runs are repeated, else the single run.
class OranRaporu : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            if (r.run_type == Run::RT_Iteration && !sureler.contains(r.run_name.function_name))
                sureler[r.run_name.function_name] = r.GetAdjustedRealTime();
            else if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                sureler[r.run_name.function_name] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> sureler;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    xmlInitParser();
    std::printf("gövde: %zu bayt\n", govde().size());
    OranRaporu rapor;
    benchmark::RunSpecifiedBenchmarks(&rapor);
    const auto biz = rapor.sureler.find("BM_BeslemeOkuyucu");
    const auto xml = rapor.sureler.find("BM_Libxml2Kurtarma");
    if (biz != rapor.sureler.end() && xml != rapor.sureler.end() && biz->second > 0)
        std::printf("okuyucu %.3f ms, libxml2 %.3f ms: okuyucu %.2f kat hızlı (hedef en az 1.5)\n", biz->second,
                    xml->second, xml->second / biz->second);
    benchmark::Shutdown();
    xmlCleanupParser();
    return 0;
}
