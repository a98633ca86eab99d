// The feed reader over a ~1 MB Turkish RSS body of the shape real publisher
// feeds have (long paragraphs, CDATA and escaped descriptions,
// content:encoded), beside two anchors reading every field of the same
// bytes: libxml2's tree parser and its streaming reader (xmlTextReader),
// both in recover mode.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlreader.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "besleme/belge.hpp"
#include "besleme/katalog.hpp"
#include "besleme/maddeler.hpp"

namespace {

// The sentences hold no <, & or ]]>, so turkce_rss can put them into CDATA and html_govde between
// tags without escaping. A sentence with such a character would change the structure of the body.
const char* const CUMLELER[] = {
    "Hazine ve Maliye Bakanlığı, vergi mevzuatında yapılan son değişikliklerin uygulamasına ilişkin yeni bir genel tebliğ yayımladı.",
    "Düzenlemeyle birlikte mükelleflerin beyanname verme ve ödeme süreleri, takvim yılının son çeyreği için yeniden belirlendi.",
    "Sosyal Güvenlik Kurumu, prim borçlarının yapılandırılmasına yönelik başvuruların ay sonuna kadar e-Devlet üzerinden alınacağını duyurdu.",
    "Uzmanlar, işletmelerin çalışma takvimini şimdiden gözden geçirmesini ve muhasebe kayıtlarını güncel tutmasını öneriyor.",
    "Türkiye İstatistik Kurumu verilerine göre tüketici fiyatları geçen ay beklentilerin üzerinde bir artış gösterdi.",
    "Merkez Bankası Para Politikası Kurulu, politika faizini sabit tutarken sıkı duruşun süreceğinin altını çizdi.",
    "Gelir İdaresi Başkanlığı, e-Fatura ve e-Arşiv uygulamalarına geçiş için öngörülen ciro sınırlarını güncelledi.",
    "Ticaret Bakanlığı'nın açıklamasına göre ihracatçılara sağlanan destek paketinin kapsamı genişletiliyor.",
    "Asgari ücret tespit komisyonu, önümüzdeki hafta işçi ve işveren temsilcilerinin katılımıyla yeniden toplanacak.",
    "Borsa İstanbul'da BIST 100 endeksi günü yüzde bir buçuk yükselişle tamamlarken bankacılık hisseleri öne çıktı.",
    "Kurumlar vergisi oranındaki değişikliğin şirketlerin yatırım kararlarını doğrudan etkilemesi bekleniyor.",
    "Öğretmenlere yapılacak ek ödemeye ilişkin kanun teklifi, Plan ve Bütçe Komisyonu'nda kabul edildi.",
    "Gümrük vergilerinde yapılan düzenleme, ithalatçı firmaların maliyet hesaplarını yeniden yapmasını gerektiriyor.",
    "Serbest muhasebeci mali müşavirler, yeni düzenlemenin uygulama ayrıntılarının bir an önce açıklanmasını istiyor.",
    "Çalışma ve Sosyal Güvenlik Bakanlığı, kıdem tazminatı fonuna ilişkin çalışmaların sürdüğünü bildirdi.",
    "Konut kredisi faizlerindeki düşüş, ağustos ayında satışların geçen yılın aynı dönemine göre artmasını sağladı.",
};
// Titles are also pasted into plain XML text unescaped, so they must stay free of < and &.
const char* const BASLIKLAR[] = {
    "KDV beyannamesi verme süresi uzatıldı", "Asgari ücret için yeni görüşme takvimi açıklandı",
    "Gelir İdaresi e-Fatura uygulamasında değişiklik", "Merkez Bankası faiz kararını duyurdu",
    "İhracatçılara yeni teşvik paketi geliyor", "SGK prim borçlarına yapılandırma imkânı",
    "Gümrük vergilerinde yeni dönem başlıyor", "Borsa İstanbul güne yükselişle başladı",
    "Şirketlerin kurumlar vergisi oranı değişiyor", "Öğretmenlere ek ödeme düzenlemesi Meclis'te",
};
const char* const GUNLER[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

// A xorshift generator with a fixed start, so the body is the same in every run and its
// fingerprint can be compared. The state must never be zero, as zero would stay zero for ever.
struct Uretec {
    std::uint32_t x = 2463534242u;
    std::uint32_t operator()() {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    }
};

// Joins the given number of random sentences with single spaces; zero gives an empty string. Each
// sentence takes one number from r, so an extra draw anywhere changes all the text after it, and
// the fingerprint with it.
std::string paragraf(Uretec& r, int cumle) {
    std::string p;
    for (int i = 0; i < cumle; ++i) {
        if (i > 0) p += ' ';
        p += CUMLELER[r() % std::size(CUMLELER)];
    }
    return p;
}

// HTML of a few paragraphs, with the links, emphasis and images feeds carry.
std::string html_govde(Uretec& r, const std::string& no, int paragraf_sayisi) {
    std::string h = "<img src=\"https://www.dunya.com/resim/" + no + ".jpg\" alt=\"\" width=\"640\" height=\"360\" />";
    for (int i = 0; i < paragraf_sayisi; ++i) {
        // Three to six sentences, so the search for a space in the next line has one to find.
        std::string p = paragraf(r, 3 + static_cast<int>(r() % 4));
        // The tag goes in after the first word and is closed at the end of the paragraph:
        // "Uzmanlar, <strong>işletmelerin ... </strong>".
        if (i == 1) p.insert(p.find(' ') + 1, "<strong>");
        if (i == 1) p += "</strong>";
        // Needs a third paragraph, so a story of two has no link.
        if (i == 2) p += " <a href=\"https://www.dunya.com/ekonomi/ilgili-" + no + "\">İlgili haber</a>";
        h += "<p>" + p + "</p>";
        if (i == 0) h += "<br/>";
    }
    return h;
}

// Escapes in one pass, so the & of an entity just written is not escaped again: <p> becomes
// &lt;p&gt;. Working byte by byte is fine for UTF-8, where the bytes of a Turkish letter never
// equal an ASCII character.
std::string kacisli(std::string_view s) {
    std::string r;
    for (char c : s) {
        switch (c) {
            case '<': r += "&lt;"; break;
            case '>': r += "&gt;"; break;
            case '&': r += "&amp;"; break;
            case '"': r += "&quot;"; break;
            default: r += c;
        }
    }
    return r;
}

// Builds items from a fresh generator until the body reaches the wanted size. Titles come in three
// forms and descriptions in four, so the combinations repeat every 12 items.
std::string turkce_rss(std::size_t hedef_bayt) {
    Uretec r;
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<rss version=\"2.0\" xmlns:atom=\"http://www.w3.org/2005/Atom\" "
        "xmlns:content=\"http://purl.org/rss/1.0/modules/content/\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
        "<channel>\n<title>Ekonomi Haberleri</title>\n<link>https://www.dunya.com/ekonomi</link>\n"
        "<atom:link href=\"https://www.dunya.com/rss/ekonomi.xml\" rel=\"self\" type=\"application/rss+xml\"/>\n"
        "<description>Günün ekonomi haberleri</description>\n<language>tr</language>\n";
    // The size is checked between items, so the last one is completed and the body ends somewhat
    // above the target.
    for (std::size_t i = 0; s.size() < hedef_bayt; ++i) {
        const std::string konu = BASLIKLAR[i % std::size(BASLIKLAR)];
        // Six digits that differ for each item; they make its title, link and guid distinct.
        const std::string no = std::to_string(100000 + i);
        std::string baslik;
        // Three ways to write a title: plain text, CDATA with a bare &, which is legal there, and
        // text with a named and a numeric entity that the reader has to decode.
        switch (i % 3) {
            case 0: baslik = konu + " (" + no + ")"; break;
            case 1: baslik = "<![CDATA[" + konu + " & piyasalar " + no + "]]>"; break;
            default: baslik = konu + " &quot;" + no + "&quot; &#8211; ayrıntılar"; break;
        }
        char tarih[64];
        // Days stay within 1 to 28 and the time moves with i: item 30 gets 03 Jan 2025 06:30:00.
        // The text takes 31 characters, well within the buffer.
        std::snprintf(tarih, sizeof tarih, "%s, %02zu Jan 2025 %02zu:%02zu:00 +0300", GUNLER[i % 7], 1 + i % 28,
                      i % 24, (i * 7) % 60);
        s += "<item>\n<title>" + baslik + "</title>\n";
        s += "<link>https://www.dunya.com/ekonomi/haber-" + no + "</link>\n";
        s += "<guid isPermaLink=\"false\">" + no + "</guid>\n";
        s += "<pubDate>" + std::string(tarih) + "</pubDate>\n";
        s += "<dc:creator><![CDATA[Ekonomi Servisi]]></dc:creator>\n";
        s += "<category><![CDATA[Ekonomi]]></category>\n";
        // Two or three sentences, drawn for all four forms, including the escaped story that does
        // not use them.
        const std::string ozet = paragraf(r, 2 + static_cast<int>(r() % 2));
        switch (i % 4) {
            case 0:  // a CDATA description and the whole story in content:encoded
                s += "<description><![CDATA[<p>" + ozet + "</p>]]></description>\n";
                s += "<content:encoded><![CDATA[" + html_govde(r, no, 4 + static_cast<int>(r() % 3)) + "]]></content:encoded>\n";
                break;
            case 1:  // the story escaped in the description
                s += "<description>" + kacisli(html_govde(r, no, 2 + static_cast<int>(r() % 2))) + "</description>\n";
                break;
            case 2:  // plain text, then the story in content:encoded
                // The sentences have nothing to escape, so the added &amp; is what gives this
                // plain text an entity to decode.
                s += "<description>" + kacisli(ozet) + " &amp; devamı</description>\n";
                s += "<content:encoded><![CDATA[" + html_govde(r, no, 3 + static_cast<int>(r() % 3)) + "]]></content:encoded>\n";
                break;
            default:  // an image before the CDATA section
                // Here the image is a real XML element beside the CDATA section, while the <br>
                // inside the section is mere text.
                s += "<description><img src=\"https://www.dunya.com/resim/" + no + "k.jpg\"/><![CDATA[" + ozet +
                     "<br>" + std::string(tarih) + "]]></description>\n";
                break;
        }
        s += "</item>\n";
    }
    s += "</channel>\n</rss>\n";
    return s;
}

const std::string& govde() {
    // Built on the first call and shared by all the benchmarks. The target is 1,048,576 bytes.
    static const std::string g = turkce_rss(1 << 20);
    return g;
}

// A fingerprint of every field read, so that a faster reader shows it reads the same.
std::size_t parmak_izi(const norvika::BeslemeBelgesi& b) {
    // Each step multiplies before it mixes in the next field, so the order of fields and entries
    // counts as well as their text. std::hash differs between standard libraries, so compare
    // fingerprints from the same one.
    std::size_t h = 0;
    const auto ekle = [&](std::string_view s) { h = h * 1000003u ^ std::hash<std::string_view>{}(s); };
    for (const auto& g : b.girdiler) {
        ekle(g.baslik);
        ekle(g.baglanti);
        // An absent field enters as "-", so that leaving it out still changes the result; a field
        // whose text is "-" looks the same.
        ekle(g.aciklama.value_or("-"));
        ekle(g.yayinci.value_or("-"));
        ekle(g.tarih ? std::to_string(norvika::gun_numarasi(*g.tarih)) : "-");
    }
    return h;
}

void BM_BeslemeOkuyucu(benchmark::State& st) {
    const std::string& g = govde();
    for (auto _ : st) {
        auto b = norvika::besleme_ayristir(g);
        benchmark::DoNotOptimize(b);
    }
    // Parsed once more outside the timed loop, so that counting and hashing do not add to the
    // measured time.
    const auto b = norvika::besleme_ayristir(g);
    // A failed parse shows as 0 entries and an all-zero fingerprint in the label; the benchmark
    // does not stop.
    const std::size_t girdi = b ? b->girdiler.size() : 0, iz = b ? parmak_izi(*b) : 0;
    st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * g.size()));
    char iz_metni[32];
    std::snprintf(iz_metni, sizeof iz_metni, "%016zx", iz);
    st.SetLabel(std::to_string(girdi) + " girdi, iz " + iz_metni);
}
// The machine is shared: each is run in several rounds, interleaved with the
// others, and the fastest round is the figure least disturbed by the rest.
double en_az(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
// One macro gives the three compared benchmarks the same unit and rounds, without which the ratios
// in main would mean little. OranRaporu looks for the name "min", and main prints its figures as
// milliseconds, so change these together.
#define KARSILASTIRMA(ad) \
    BENCHMARK(ad)->Unit(benchmark::kMillisecond)->Repetitions(15)->ComputeStatistics("min", en_az)->ReportAggregatesOnly()

KARSILASTIRMA(BM_BeslemeOkuyucu);

// The fields both anchors take from an item, as text.
struct Alanlar {
    // The date stays as raw text here. The generated body has no source element, so kaynak stays
    // empty.
    std::string baslik, baglanti, tarih, aciklama, icerik, kaynak;
};

// In the same order as the pointers in alan_yeri, which pairs them by index. These are local names
// without a prefix: "encoded" matches content:encoded.
constexpr const char* ALAN_ADLARI[] = {"title", "link", "pubDate", "description", "encoded", "source"};

// Returns the member of a that belongs to the element name, or null for an element the anchors do
// not keep. The pointer is valid as long as a itself lives.
std::string* alan_yeri(Alanlar& a, const xmlChar* ad) {
    std::string* yerler[] = {&a.baslik, &a.baglanti, &a.tarih, &a.aciklama, &a.icerik, &a.kaynak};
    for (std::size_t i = 0; i < std::size(ALAN_ADLARI); ++i)
        if (xmlStrEqual(ad, BAD_CAST ALAN_ADLARI[i])) return yerler[i];
    return nullptr;
}

// Walks the siblings from n and goes down into every element that is not an item, so from the root
// it passes rss and channel to reach the items. Returns how many it added to ogeler; a null n
// gives 0.
std::size_t ogeleri_gez(xmlNode* n, std::vector<Alanlar>& ogeler) {
    std::size_t sayi = 0;
    for (; n != nullptr; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (xmlStrEqual(n->name, BAD_CAST "item")) {
            Alanlar a;
            for (xmlNode* c = n->children; c != nullptr; c = c->next) {
                if (c->type != XML_ELEMENT_NODE) continue;
                if (std::string* yer = alan_yeri(a, c->name)) {
                    // Returns a newly allocated copy of all the text below the element, joined
                    // across text and CDATA, which the caller must free. For a description with an
                    // image before its CDATA, that is the CDATA text.
                    xmlChar* t = xmlNodeGetContent(c);
                    if (t != nullptr) *yer = reinterpret_cast<const char*>(t);
                    xmlFree(t);
                }
            }
            ogeler.push_back(std::move(a));
            ++sayi;
        } else {
            sayi += ogeleri_gez(n->children, ogeler);
        }
    }
    return sayi;
}

// Shared by both anchors so that they parse under the same rules: carry on after errors, print no
// messages and fetch nothing from the network.
constexpr int KURTARMA = XML_PARSE_RECOVER | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NONET;

void BM_Libxml2Agac(benchmark::State& st) {
    const std::string& g = govde();
    std::size_t sayi = 0;
    for (auto _ : st) {
        std::vector<Alanlar> ogeler;
        xmlDoc* d = xmlReadMemory(g.data(), static_cast<int>(g.size()), nullptr, nullptr, KURTARMA);
        // The strings are copied into ogeler, so the tree can be freed afterwards. Without a
        // document the count is 0, and xmlFreeDoc accepts null.
        sayi = d ? ogeleri_gez(xmlDocGetRootElement(d), ogeler) : 0;
        benchmark::DoNotOptimize(ogeler);
        xmlFreeDoc(d);
    }
    st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * g.size()));
    st.SetLabel(std::to_string(sayi) + " öğe");
}
KARSILASTIRMA(BM_Libxml2Agac);

void BM_Libxml2Akis(benchmark::State& st) {
    const std::string& g = govde();
    std::size_t sayi = 0;
    for (auto _ : st) {
        std::vector<Alanlar> ogeler;
        xmlTextReaderPtr o = xmlReaderForMemory(g.data(), static_cast<int>(g.size()), nullptr, nullptr, KURTARMA);
        // The streaming reader keeps no tree, so the loop remembers its place itself: ogede is
        // true inside an item, and yer points at the field being filled, or is null.
        bool ogede = false;
        std::string* yer = nullptr;
        Alanlar a;
        // Read returns 1 for a node, 0 at the end and -1 on an error, so both of the latter end
        // the loop with the items gathered so far.
        while (o != nullptr && xmlTextReaderRead(o) == 1) {
            switch (xmlTextReaderNodeType(o)) {
                case XML_READER_TYPE_ELEMENT: {
                    const xmlChar* ad = xmlTextReaderConstLocalName(o);
                    if (xmlStrEqual(ad, BAD_CAST "item")) {
                        ogede = true;
                        // The previous item was moved out of a, which leaves its strings in an
                        // unspecified state, so each item starts from a new value.
                        a = Alanlar{};
                    } else if (ogede && xmlTextReaderDepth(o) > 0) {
                        yer = alan_yeri(a, ad);
                        // An empty element such as <title/> brings no end event, so nothing later
                        // would clear the pointer and the text after it would land in this field.
                        if (xmlTextReaderIsEmptyElement(o)) yer = nullptr;
                    }
                    break;
                }
                case XML_READER_TYPE_TEXT:
                case XML_READER_TYPE_CDATA:
                case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
                    // Appends because one field can arrive as several nodes, such as text beside
                    // CDATA. The value belongs to the reader and lasts until the next read, hence
                    // the copy.
                    if (yer != nullptr) *yer += reinterpret_cast<const char*>(xmlTextReaderConstValue(o));
                    break;
                case XML_READER_TYPE_END_ELEMENT:
                    if (xmlStrEqual(xmlTextReaderConstLocalName(o), BAD_CAST "item")) {
                        ogeler.push_back(std::move(a));
                        ogede = false;
                    }
                    // Without this, the line breaks between the elements of an item would be added
                    // to the field just closed.
                    yer = nullptr;
                    break;
                default: break;
            }
        }
        xmlFreeTextReader(o);
        sayi = ogeler.size();
        benchmark::DoNotOptimize(ogeler);
    }
    st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * g.size()));
    st.SetLabel(std::to_string(sayi) + " öğe");
}
KARSILASTIRMA(BM_Libxml2Akis);

// The whole road of one feed body: reading, filters, scores, de-duplication.
void BM_BeslemeMaddeleri(benchmark::State& st) {
    const std::string& g = govde();
    // Dereferenced below without a test, so the catalogue must contain this id.
    const auto kaynak = norvika::katalogda_bul("rss:dunya");
    // The generated dates run through 1 to 28 January, so items with i % 28 == 5 carry this day,
    // about one in 28.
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
// ratios: the fastest round, or the median, or the single run.
class OranRaporu : public benchmark::ConsoleReporter {
public:
    // Ranks what it is given: min 3, median 2, a single run 1, and other aggregates such as the
    // mean 0, which are not kept.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            // The bare function name, without suffixes for repetitions, so main can look the times
            // up by it.
            const std::string& ad = r.run_name.function_name;
            int oncelik = 0;
            if (r.run_type == Run::RT_Iteration) oncelik = 1;
            else if (r.aggregate_name == "median") oncelik = 2;
            else if (r.aggregate_name == "min") oncelik = 3;
            // A first lookup creates rank 0. With >=, a later result of equal rank replaces the
            // earlier one, while a lower rank cannot displace a higher one.
            if (oncelik > 0 && oncelik >= oncelikler[ad]) {
                oncelikler[ad] = oncelik;
                // In the benchmark's own unit, which is milliseconds for those main compares.
                sureler[ad] = r.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> sureler;
    std::map<std::string, int> oncelikler;
};

}  // namespace

int main(int argc, char** argv) {
    // Rounds interleaved unless the command line says otherwise.
    std::vector<char*> argumanlar(argv, argv + argc);
    char karisik[] = "--benchmark_enable_random_interleaving=true";
    // Placed right after the program name, before the user's own flags, so that a later flag of
    // the same name overrides it.
    argumanlar.insert(argumanlar.begin() + 1, karisik);
    argc = static_cast<int>(argumanlar.size());
    argv = argumanlar.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Done before any benchmark runs, so that the library's set-up does not count in the first
    // libxml2 round.
    xmlInitParser();
    // This call also builds the body, which keeps that work out of the first measurement.
    std::printf("gövde: %zu bayt\n", govde().size());
    OranRaporu rapor;
    benchmark::RunSpecifiedBenchmarks(&rapor);
    const auto sure = [&](const char* ad) {
        const auto it = rapor.sureler.find(ad);
        // A benchmark left out by a filter has no entry; 0 then suppresses the lines below and
        // avoids a division by zero.
        return it == rapor.sureler.end() ? 0.0 : it->second;
    };
    const double biz = sure("BM_BeslemeOkuyucu"), agac = sure("BM_Libxml2Agac"), akis = sure("BM_Libxml2Akis");
    if (biz > 0) {
        std::printf("en hızlı turlar: okuyucu %.3f ms\n", biz);
        // The ratio is the anchor's time over the reader's: 6 ms against 2 ms prints 3.00.
        if (agac > 0) std::printf("libxml2 ağaç %.3f ms: okuyucu %.2f kat hızlı\n", agac, agac / biz);
        if (akis > 0) std::printf("libxml2 akış %.3f ms: okuyucu %.2f kat hızlı (hedef en az 1.5)\n", akis, akis / biz);
    }
    benchmark::Shutdown();
    // Frees libxml2's global state, so it must come after the last use of the library.
    xmlCleanupParser();
    return 0;
}
