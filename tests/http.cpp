/*
 * Drives the HTTP client against local servers and checks bodies, error texts, retries, redirects,
 * size limits, certificates and the spacing between requests to one host. Most tests set a reply
 * for a path on one shared HTTPS server, fetch through http_getir, then compare the result with
 * the server's request count and the waits a fake clock recorded. Because that server outlives the
 * single test, paths are kept apart and counts are taken as differences. A few tests go one layer
 * lower to ajan_getir, or use real time where a limit in libcurl itself is meant.
 */
#include "http.hpp"

#include <gtest/gtest.h>
#include <httplib.h>
#include <curl/curl.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <thread>

#include "ortak/https_sunucu.hpp"
#include "ortam.hpp"

namespace norvika {
namespace {

using namespace std::chrono_literals;
using test::HttpsSunucu;
using test::SunucuYaniti;

// The shared server is created for these three names, and the clients it hands out connect to it
// when asked for them.
constexpr std::string_view SGK = "www.sgk.gov.tr";
constexpr std::string_view GAZETE = "www.resmigazete.gov.tr";
constexpr std::string_view HABER = "news.google.com";

// A clock that stands still and a sleeper that only writes down what it was
// asked for: waits become exact values instead of elapsed time.
class SahteSaat {
public:
    // Both functions capture this, so the SahteSaat must outlive each client built from it. The
    // sleeper takes the lock because several request threads may call it at once.
    Zamanlayici zamanlayici() {
        return {[this] { return MonotonAn{} + 1h; },
                [this](Sure s) {
                    std::lock_guard k(kilit_);
                    uykular_.push_back(s);
                }};
    }
    // Returns a sorted copy: threads record their waits in no fixed order. Comparisons therefore
    // check which waits happened, not their sequence.
    std::vector<Sure> uykular() {
        std::lock_guard k(kilit_);
        auto u = uykular_;
        std::ranges::sort(u);
        return u;
    }

private:
    std::mutex kilit_;
    std::vector<Sure> uykular_;
};

// Turns a result into one comparable string. Success and errors of another kind become marked
// texts in angle brackets, so an unexpected outcome shows up in the failure message instead of
// reading through a null pointer.
std::string ag_metni(const Sonuc<Baytlar>& s) {
    if (s) return "<başarı>";
    const auto* ag = s.error().al<Hata::Ag>();
    return ag != nullptr ? ag->mesaj : "<Ag olmayan hata: " + hata_goster(s.error()) + ">";
}

// Repeating but not periodic in any short span, so a wrong slice shows.
std::string desenli(std::size_t n) {
    std::string s(n, '\0');
    // A fixed seed gives the same text on each run. It must not be zero, since the shifts and xors
    // below would then stay at zero and yield only the letter a.
    std::uint32_t x = 2463534242u;
    for (auto& c : s) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>('a' + x % 26);
    }
    return s;
}

HttpsSunucu& ortak_sunucu() {
    // Started at the first call and kept until the program ends. Replies and request counts carry
    // over from one test to the next.
    static HttpsSunucu s({std::string(SGK), std::string(GAZETE), std::string(HABER)});
    return s;
}

TEST(SunucuAnahtari, AdrestenSunucuKismi) {
    const std::pair<const char*, const char*> durumlar[] = {
        {"https://www.sgk.gov.tr/Duyuru/Index?page=2", "www.sgk.gov.tr"},
        {"https://WWW.Sgk.gov.tr", "WWW.Sgk.gov.tr"},
        {"https://kullanici@www.sgk.gov.tr:8443/a", "kullanici@www.sgk.gov.tr:8443"},
        {"www.resmigazete.gov.tr/eskiler/", "www.resmigazete.gov.tr"},
        {"ornek.com?q=1", "ornek.com"},
        {"ornek.com#bolum", "ornek.com"},
        {"https:///yol", ""},
        {"", ""},
        {"a://b://c/d", "b:"},
    };
    for (const auto& [adres, beklenen] : durumlar) EXPECT_EQ(sunucu_anahtari(adres), beklenen) << adres;
}

TEST(YenidenDenemeBekleme, RetryAfterDegerleri) {
    // Whole seconds are taken up to a ceiling of 10, and a missing or unreadable value means 2.
    // The last two rows sit on the 64-bit edge: the largest number still parses and is capped to
    // 10 s, one more overflows and counts as unreadable. A date is not evaluated either.
    const std::pair<std::optional<std::string_view>, Sure> durumlar[] = {
        {std::nullopt, 2s},
        {"120", 10s},
        {"10", 10s},
        {" 5\t", 5s},
        {"0", 0s},
        {"+3", 3s},
        {"", 2s},
        {"+", 2s},
        {"-", 2s},
        {"-1", 2s},
        {"1.5", 2s},
        {"Wed, 21 Oct 2015 07:28:00 GMT", 2s},
        {"18446744073709551615", 10s},
        {"18446744073709551616", 2s},
    };
    for (const auto& [deger, beklenen] : durumlar)
        EXPECT_EQ(yeniden_deneme_bekleme(deger), beklenen) << (deger ? *deger : "(yok)");
}

TEST(HttpGetir, GovdeyiVeProgramBasliklariniTasir) {
    auto& s = ortak_sunucu();
    // FE alone is not valid UTF-8 and the header names another charset. The body must arrive byte
    // for byte, so decoding is left to the caller.
    s.yanitla(SGK, "/basliklar", {.basliklar = {{"Content-Type", "text/html; charset=windows-1254"}}, .govde = "Ş\xfe"});
    const auto istemci = s.istemci();
    const auto sonuc = http_getir(istemci, s.adres(SGK, "/basliklar"));
    ASSERT_TRUE(sonuc) << ag_metni(sonuc);
    EXPECT_EQ(*sonuc, "Ş\xfe");

    // The request log also holds what other tests sent, so the entry is picked by path, and copied
    // so that it outlives the loop.
    std::optional<test::GelenIstek> gelen;
    for (const auto& g : s.istekler())
        if (g.yol == "/basliklar") gelen = g;
    ASSERT_TRUE(gelen);
    EXPECT_EQ(gelen->sunucu, SGK);
    EXPECT_EQ(baslik_degeri(gelen->basliklar, "user-agent"), "Norvika/0.22.3 (SMMM ofis araci; gunluk mevzuat ozeti)");
    EXPECT_EQ(baslik_degeri(gelen->basliklar, "Accept"),
              "application/rss+xml, application/atom+xml, application/xml;q=0.9, text/html;q=0.8, */*;q=0.5");
    EXPECT_EQ(baslik_degeri(gelen->basliklar, "Accept-Language"), "tr-TR,tr;q=0.9");
    EXPECT_EQ(baslik_degeri(gelen->basliklar, "Accept-Encoding"), "gzip");
}

// Each case gets its own path; waits are read from the fake sleeper (no host
// spacing in these clients, so every recorded sleep is a retry wait).
TEST(HttpGetir, DurumlarVeYenidenDeneme) {
    struct Durum {
        const char* yol;
        std::vector<SunucuYaniti> yanitlar;
        std::string beklenen;  // body, or the error text after the address
        bool basari;
        std::size_t istek;
        std::vector<Sure> uykular;
    };
    const std::string tarih = "Wed, 21 Oct 2015 07:28:00 GMT";
    // 408, 429, 500, 503 and 524 get one second try; 404 and 501 do not. The wait is taken from
    // the first reply: in "/429-503" that one names no time, so it is 2 s and the 7 is not used.
    // The error names the last status. A wait of zero records no sleep at all, and an empty body
    // is an error that is not tried again.
    const Durum durumlar[] = {
        {"/404", {{.durum = 404}}, ": HTTP 404", false, 1, {}},
        {"/501", {{.durum = 501, .basliklar = {{"Retry-After", "1"}}}}, ": HTTP 501", false, 1, {}},
        {"/503-120", {{.durum = 503, .basliklar = {{"Retry-After", "120"}}}}, ": HTTP 503 (2 deneme)", false, 2, {10s}},
        {"/503-0", {{.durum = 503, .basliklar = {{"Retry-After", "0"}}}, {.govde = "ikinci"}}, "ikinci", true, 2, {}},
        {"/503-tarih", {{.durum = 503, .basliklar = {{"Retry-After", tarih}}}, {.govde = "ikinci"}}, "ikinci", true, 2, {2s}},
        {"/429-503", {{.durum = 429}, {.durum = 503, .basliklar = {{"Retry-After", "7"}}}}, ": HTTP 503 (2 deneme)", false, 2, {2s}},
        {"/524-404", {{.durum = 524, .basliklar = {{"Retry-After", "3"}}}, {.durum = 404}}, ": HTTP 404 (2 deneme)", false, 2, {3s}},
        {"/408", {{.durum = 408}, {.govde = "x"}}, "x", true, 2, {2s}},
        {"/bos", {{.govde = ""}}, ": boş yanıt", false, 1, {}},
        {"/bos-sonra", {{.durum = 500}, {.govde = ""}}, ": boş yanıt", false, 2, {2s}},
        {"/204", {{.durum = 204}}, ": boş yanıt", false, 1, {}},
    };
    auto& s = ortak_sunucu();
    for (const auto& d : durumlar) {
        s.sirayla_yanitla(GAZETE, d.yol, d.yanitlar);
        // A fresh clock per row, so the recorded waits belong to this row only.
        SahteSaat saat;
        const auto adres = s.adres(GAZETE, d.yol);
        const std::size_t once = s.istek_sayisi(GAZETE);
        const auto sonuc = http_getir(s.istemci(0s, saat.zamanlayici()), adres);
        if (d.basari) {
            ASSERT_TRUE(sonuc) << d.yol << ": " << ag_metni(sonuc);
            EXPECT_EQ(*sonuc, d.beklenen) << d.yol;
        } else {
            EXPECT_EQ(ag_metni(sonuc), adres + d.beklenen) << d.yol;
        }
        // The difference isolates this row from requests the shared server has already counted.
        EXPECT_EQ(s.istek_sayisi(GAZETE) - once, d.istek) << d.yol;
        EXPECT_EQ(saat.uykular(), d.uykular) << d.yol;
    }
}

TEST(HttpGetir, GzipGovdeCozulur) {
    auto& s = ortak_sunucu();
    std::string metin;
    for (int i = 0; i < 2000; ++i) metin += "Vergi usul kanunu genel tebliği, sıra no " + std::to_string(i) + "\n";
    s.yanitla(SGK, "/gzip", {.basliklar = {{"Content-Type", "text/html; charset=utf-8"}}, .govde = metin, .gzip = true});
    // Chunks of 777 bytes split the compressed stream at arbitrary places, so decompression has to
    // carry its state from one chunk to the next.
    s.yanitla(SGK, "/gzip-parcali", {.govde = metin, .gzip = true, .parcali = true, .parca_boyu = 777});
    for (const char* yol : {"/gzip", "/gzip-parcali"}) {
        const auto sonuc = http_getir(s.istemci(), s.adres(SGK, yol));
        ASSERT_TRUE(sonuc) << ag_metni(sonuc);
        EXPECT_EQ(*sonuc, metin) << yol;
    }
}

// Failures after the final status line: the body cannot be read, and that is
// not repeated.
TEST(HttpGetir, OkunamayanGovdeTekrarlanmaz) {
    auto& s = ortak_sunucu();
    // The header promises gzip but the body is plain text, so decoding fails after a good status
    // line.
    s.yanitla(SGK, "/bozuk-gzip", {.basliklar = {{"Content-Encoding", "gzip"}}, .govde = "bu gzip değil"});
    s.yanitla(SGK, "/yarim", {.govde = desenli(5000), .govdeyi_kes = true, .kesik_govde = 1000});
    for (const auto& [yol, neden] : {std::pair{"/bozuk-gzip", "yanıtın sıkıştırması çözülemedi"},
                                     std::pair{"/yarim", "aktarım yarıda kesildi"}}) {
        SahteSaat saat;
        const auto adres = s.adres(SGK, yol);
        const std::size_t once = s.istek_sayisi(SGK);
        const auto metin = ag_metni(http_getir(s.istemci(0s, saat.zamanlayici()), adres));
        EXPECT_EQ(metin, adres + ": yanıt okunamadı: " + neden);
        EXPECT_EQ(s.istek_sayisi(SGK) - once, 1u) << yol;
        EXPECT_TRUE(saat.uykular().empty()) << yol;
    }
}

TEST(HttpGetir, YonlendirmeZinciri) {
    auto& s = ortak_sunucu();
    // Five hops across hosts, absolute and relative targets, then the body.
    s.yanitla(HABER, "/z0", test::yonlendirme("/z1", 301));
    s.yanitla(HABER, "/z1", test::yonlendirme(s.adres(SGK, "/z2"), 302));
    // A target without a slash is resolved against the current path, so from "/z2" it leads to
    // "/z3".
    s.yanitla(SGK, "/z2", test::yonlendirme("z3", 303));
    s.yanitla(SGK, "/z3", test::yonlendirme("/z4?a=1", 307));
    s.yanitla(SGK, "/z4?a=1", test::yonlendirme(s.adres(GAZETE, "/z5"), 308));
    s.yanitla(GAZETE, "/z5", {.govde = "son durak"});
    const auto sonuc = http_getir(s.istemci(), s.adres(HABER, "/z0"));
    ASSERT_TRUE(sonuc) << ag_metni(sonuc);
    EXPECT_EQ(*sonuc, "son durak");

    // Six hops are one too many, and that is not repeated.
    s.yanitla(HABER, "/d0", test::yonlendirme("/d1"));
    s.yanitla(HABER, "/d1", test::yonlendirme("/d2"));
    s.yanitla(HABER, "/d2", test::yonlendirme("/d3"));
    s.yanitla(HABER, "/d3", test::yonlendirme("/d4"));
    s.yanitla(HABER, "/d4", test::yonlendirme("/d5"));
    s.yanitla(HABER, "/d5", test::yonlendirme("/d6"));
    s.yanitla(HABER, "/d6", {.govde = "ulaşılmaz"});
    SahteSaat saat;
    const std::size_t once = s.istek_sayisi(HABER);
    const auto adres = s.adres(HABER, "/d0");
    const auto metin = ag_metni(http_getir(s.istemci(0s, saat.zamanlayici()), adres));
    EXPECT_TRUE(metin.starts_with(adres + ": ")) << metin;
    // The attempt count is added only after a second try, so its absence shows the failure was
    // final at once.
    EXPECT_EQ(metin.find("deneme"), std::string::npos) << metin;
    // The requests are "/d0" to "/d5". The reply to the sixth would be redirect number six, so
    // "/d6" is not asked for.
    EXPECT_EQ(s.istek_sayisi(HABER) - once, 6u);
    EXPECT_TRUE(saat.uykular().empty());
}

// An https address redirected to a plain-http one was followed and its body
// returned as a success; now the redirect fails and is not repeated. Plain
// http may still move up to https.
TEST(HttpGetir, YonlendirmeTlsDisinaCikmaz) {
    auto& s = ortak_sunucu();
    httplib::Server duz;
    // Atomic because the handler runs on the server's threads while the test reads the count.
    std::atomic<int> duz_istek = 0;
    duz.Get("/duz", [&](const httplib::Request&, httplib::Response& y) {
        ++duz_istek;
        y.set_content("düz metin", "text/plain");
    });
    duz.Get("/yukari", [&](const httplib::Request&, httplib::Response& y) {
        y.status = 302;
        y.set_header("Location", s.adres(SGK, "/tls-hedef"));
    });
    const int duz_port = duz.bind_to_any_port("127.0.0.1");
    ASSERT_GT(duz_port, 0);
    // The socket listens already; stop() needs the loop to be running.
    std::thread is([&] { duz.listen_after_bind(); });
    // Stops the server and joins the thread also when an ASSERT leaves the test early; destroying
    // a thread that is still joinable ends the program. It is declared after both, so it is
    // destroyed before them.
    struct Durdur {
        httplib::Server& d;
        std::thread& t;
        ~Durdur() {
            while (!d.is_running()) std::this_thread::sleep_for(1ms);
            d.stop();
            t.join();
        }
    } durdur{duz, is};

    const std::string duz_adres = fmt::format("http://{}:{}/duz", SGK, duz_port);
    s.yanitla(SGK, "/tls-kacak", test::yonlendirme(duz_adres));
    s.yanitla(SGK, "/tls-hedef", {.govde = "şifreli"});
    // TLS requests go to the test server, the plain port to the plain one.
    HttpAjani ajan = s.ajan();
    // An empty host in such an entry matches any host. The first entry is tied to port 443, so it
    // does not also catch the plain port, which the second one sends to the same port on this
    // machine.
    ajan.baglan = {fmt::format(":443:127.0.0.1:{}", s.port()), fmt::format(":{0}:127.0.0.1:{0}", duz_port)};
    SahteSaat saat;
    const auto istemci = http_istemci_yeni(0s, ajan, saat.zamanlayici());

    const auto adres = s.adres(SGK, "/tls-kacak");
    const auto metin = ag_metni(http_getir(istemci, adres));
    EXPECT_TRUE(metin.starts_with(adres + ": ")) << metin;
    // The 2 is for the colon and the space: some reason must follow them, but its wording is left
    // open.
    EXPECT_GT(metin.size(), adres.size() + 2) << metin;
    EXPECT_EQ(metin.find("deneme"), std::string::npos) << metin;
    EXPECT_EQ(duz_istek.load(), 0);
    EXPECT_TRUE(saat.uykular().empty());

    // The plain server itself is reachable, and it may send the client up to https.
    EXPECT_EQ(ag_metni(http_getir(istemci, duz_adres)), "<başarı>");
    // Exactly one hit shows that the route to the plain server works, so the zero above came from
    // the refused redirect and not from a wrong mapping.
    EXPECT_EQ(duz_istek.load(), 1);
    const auto yukari = http_getir(istemci, fmt::format("http://{}:{}/yukari", SGK, duz_port));
    ASSERT_TRUE(yukari) << ag_metni(yukari);
    EXPECT_EQ(*yukari, "şifreli");
}

// The status and the Retry-After come from the end of the chain, not from a redirect.
TEST(HttpGetir, RetryAfterSonYanittanOkunur) {
    auto& s = ortak_sunucu();
    auto ilk = test::yonlendirme("/ra-son");
    // The redirect says 9 and the final reply says 4. A recorded wait of 9 s would mean that
    // headers of the whole chain were mixed.
    ilk.basliklar.emplace_back("Retry-After", "9");
    s.yanitla(HABER, "/ra-ilk", ilk);
    s.sirayla_yanitla(HABER, "/ra-son", {{.durum = 503, .basliklar = {{"Retry-After", "4"}}}, {.govde = "tamam"}});
    SahteSaat saat;
    const auto sonuc = http_getir(s.istemci(0s, saat.zamanlayici()), s.adres(HABER, "/ra-ilk"));
    ASSERT_TRUE(sonuc) << ag_metni(sonuc);
    EXPECT_EQ(*sonuc, "tamam");
    EXPECT_EQ(saat.uykular(), std::vector<Sure>{4s});

    s.yanitla(HABER, "/ra-yok", test::yonlendirme("/ra-son-yok"));
    s.yanitla(HABER, "/ra-son-yok", {.durum = 503});
    SahteSaat saat2;
    const auto adres = s.adres(HABER, "/ra-yok");
    EXPECT_EQ(ag_metni(http_getir(s.istemci(0s, saat2.zamanlayici()), adres)), adres + ": HTTP 503 (2 deneme)");
    // With no Retry-After anywhere in the chain the default of 2 s applies.
    EXPECT_EQ(saat2.uykular(), std::vector<Sure>{2s});
}

TEST(HttpGetir, GovdeSiniri) {
    auto& s = ortak_sunucu();
    const std::string dokuz = desenli(9 * 1024 * 1024);
    // The expected result for all four paths, and also the body of the one that fits the limit
    // exactly and must come through whole.
    const std::string sekiz = dokuz.substr(0, GOVDE_SINIRI);
    s.yanitla(GAZETE, "/9mib", {.govde = dokuz});
    s.yanitla(GAZETE, "/9mib-parcali", {.govde = dokuz, .parcali = true, .parca_boyu = 100'000});
    // The limit counts decompressed bytes. Text from 26 letters packs to clearly less than its
    // size, so counting the bytes on the wire would stop at a different place.
    s.yanitla(GAZETE, "/9mib-gzip", {.govde = dokuz, .gzip = true, .parcali = true});
    s.yanitla(GAZETE, "/8mib-parcali", {.govde = sekiz, .parcali = true, .parca_boyu = 65'536});
    for (const char* yol : {"/9mib", "/9mib-parcali", "/9mib-gzip", "/8mib-parcali"}) {
        const auto sonuc = http_getir(s.istemci(), s.adres(GAZETE, yol));
        ASSERT_TRUE(sonuc) << yol << ": " << ag_metni(sonuc);
        EXPECT_EQ(sonuc->size(), GOVDE_SINIRI) << yol;
        // Compared inside EXPECT_TRUE, so a mismatch does not print megabytes of text.
        EXPECT_TRUE(*sonuc == sekiz) << yol;
    }

    HttpIstegi istek{s.adres(GAZETE, "/9mib-parcali"), {}, 1000};
    const auto kesik = ajan_getir(s.ajan(), istek);
    ASSERT_TRUE(kesik);
    // At this level the caller is told about the cut; http_getir above returned the shortened body
    // as a plain success.
    EXPECT_TRUE(kesik->kesildi);
    EXPECT_EQ(kesik->govde, dokuz.substr(0, 1000));
    // A limit equal to the body's size is not a cut: the flag needs at least one byte beyond it.
    istek.govde_siniri = dokuz.size();
    const auto tam = ajan_getir(s.ajan(), istek);
    ASSERT_TRUE(tam);
    EXPECT_FALSE(tam->kesildi);
    EXPECT_EQ(tam->govde.size(), dokuz.size());
}

TEST(HttpGetir, GuvenilmeyenSertifikaReddedilir) {
    auto& s = ortak_sunucu();
    s.yanitla(SGK, "/gizli", {.govde = "görülmemeli"});

    // The system store does not know the test authority.
    HttpAjani sistem;
    // Only the route is taken over, not the authority file, so the connection reaches the test
    // server but its certificate is checked against the system store.
    sistem.baglan = s.baglan();
    // A host the certificate does not name.
    HttpAjani baska_ad = s.ajan();
    // Another authority's file.
    HttpsSunucu yabanci({std::string(SGK)});
    HttpAjani baska_ca = s.ajan();
    // A readable authority file that did not sign this server's certificate, which is a different
    // case from a missing file.
    baska_ca.ca_dosyasi = yabanci.ca_dosyasi();

    const std::pair<HttpAjani, std::string> durumlar[] = {
        {sistem, s.adres(SGK, "/gizli")},
        {baska_ad, s.adres("baska.ornek.com.tr", "/gizli")},
        {baska_ca, s.adres(SGK, "/gizli")},
    };
    const std::size_t once = s.istek_sayisi(SGK);
    for (const auto& [ajan, adres] : durumlar) {
        SahteSaat saat;
        const auto metin = ag_metni(http_getir(http_istemci_yeni(0s, ajan, saat.zamanlayici()), adres));
        EXPECT_EQ(metin, adres + ": sertifika doğrulanamadı");
        EXPECT_TRUE(saat.uykular().empty()) << metin;
    }
    // The count has not moved: the handshake fails before any request is sent, so the path does
    // not leak either.
    EXPECT_EQ(s.istek_sayisi(SGK), once);
    EXPECT_EQ(s.istek_sayisi("baska.ornek.com.tr"), 0u);
}

// Accepts plain TCP connections, reads the request and closes without a word.
class SessizSunucu {
public:
    SessizSunucu() {
        soket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port is 0 and the system picks a free one; getsockname reads the choice
        // back into the same structure.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t boy = sizeof a;
        if (soket_ < 0 || ::bind(soket_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(soket_, 8) != 0 ||
            ::getsockname(soket_, reinterpret_cast<sockaddr*>(&a), &boy) != 0)
            throw std::runtime_error("sessiz sunucu açılamadı");
        port_ = ntohs(a.sin_port);
        // Started last, when the socket is listening and the port is known. The thread uses soket_
        // and baglanti_, which are declared before it and so are already initialised.
        is_ = std::thread([this] {
            while (true) {
                const int b = ::accept(soket_, nullptr, nullptr);
                // This is the way out of the loop: the destructor's shutdown makes the waiting
                // accept fail.
                if (b < 0) return;
                char tampon[4096];
                (void)::recv(b, tampon, sizeof tampon, 0);
                // Counted before the close, so a client that has seen its connection end finds it
                // already included.
                ++baglanti_;
                ::close(b);
            }
        });
    }
    ~SessizSunucu() {
        ::shutdown(soket_, SHUT_RDWR);
        // Joined before the socket is closed; otherwise the descriptor number could be reused
        // while the thread still calls accept on it.
        is_.join();
        ::close(soket_);
    }
    int port() const { return port_; }
    int baglanti() const { return baglanti_; }

private:
    int soket_ = -1;
    int port_ = 0;
    std::atomic<int> baglanti_{0};
    std::thread is_;
};

TEST(HttpGetir, AktarimHatalari) {
    auto& s = ortak_sunucu();
    test::KapaliPort kapali;
    SessizSunucu sessiz;
    s.yanitla(SGK, "/yavas", {.govde = "geç", .gecikme = 5s});

    HttpAjani reddeden = s.ajan();
    // Sends any host and port to a port where nothing listens, so the connection is refused at
    // once and without a name lookup.
    reddeden.baglan = {"::127.0.0.1:" + std::to_string(kapali.port())};
    HttpAjani sabirsiz = s.ajan();
    // Far below the 5 s the server waits on "/yavas", so the time limit is what ends the transfer.
    sabirsiz.toplam_zaman_asimi = 300ms;

    struct Durum {
        HttpAjani ajan;
        std::string adres;
        bool tekrar;
        std::string neden;
    };
    // Connection failures, timeouts and a silent server may pass and are tried twice; a bad
    // address or protocol will not change and is tried once. The length 26 in the last row keeps
    // the NUL and the b after it. Read as a C string the address would end at "/a" and look valid.
    const Durum durumlar[] = {
        {reddeden, s.adres(SGK, "/a"), true, "bağlantı reddedildi"},
        {sabirsiz, s.adres(SGK, "/yavas"), true, "zaman aşımı"},
        {HttpAjani{}, "http://127.0.0.1:" + std::to_string(sessiz.port()) + "/", true, "sunucu yanıt vermedi"},
        {s.ajan(), "https://[www.sgk.gov.tr/a", false, "adres biçimi bozuk"},
        {s.ajan(), "ftp://www.sgk.gov.tr/a", false, "bu protokole izin verilmiyor"},
        {s.ajan(), "gopher://www.sgk.gov.tr/a", false, "bu protokole izin verilmiyor"},
        {s.ajan(), std::string("https://www.sgk.gov.tr/a\0b", 26), false, "adres biçimi bozuk"},
    };
    for (const auto& d : durumlar) {
        SahteSaat saat;
        const auto metin = ag_metni(http_getir(http_istemci_yeni(0s, d.ajan, saat.zamanlayici()), d.adres));
        EXPECT_EQ(metin, d.adres + ": " + d.neden + (d.tekrar ? " (2 deneme)" : ""));
        if (d.tekrar) {
            EXPECT_EQ(saat.uykular(), std::vector<Sure>{2s}) << metin;
        } else {
            EXPECT_EQ(metin.find("deneme"), std::string::npos) << metin;
            EXPECT_TRUE(saat.uykular().empty()) << metin;
        }
    }
    // One connection for each of the two attempts in the table, counted by the server itself.
    EXPECT_EQ(sessiz.baglanti(), 2);
}

TEST(AktarimNedeni, KullanicininKarsilastigiKodlarTurkce) {
    // os is the system's error number. It matters for CURLE_COULDNT_CONNECT, whose four rows
    // differ only in it; with 0 the general text is used.
    struct Durum { CURLcode kod; long os; const char* beklenen; };
    const Durum durumlar[] = {
        {CURLE_COULDNT_RESOLVE_HOST, 0, "sunucunun adı çözülemedi"},
        {CURLE_COULDNT_RESOLVE_PROXY, 0, "vekil sunucunun adı çözülemedi"},
        {CURLE_COULDNT_CONNECT, ECONNREFUSED, "bağlantı reddedildi"},
        {CURLE_COULDNT_CONNECT, ENETUNREACH, "ağa ulaşılamıyor"},
        {CURLE_COULDNT_CONNECT, EHOSTUNREACH, "sunucuya ulaşılamıyor"},
        {CURLE_COULDNT_CONNECT, 0, "sunucuya bağlanılamadı"},
        {CURLE_OPERATION_TIMEDOUT, 0, "zaman aşımı"},
        {CURLE_PEER_FAILED_VERIFICATION, 0, "sertifika doğrulanamadı"},
        {CURLE_SSL_ISSUER_ERROR, 0, "sertifika doğrulanamadı"},
        {CURLE_SSL_CACERT_BADFILE, 0, "sertifika deposu okunamadı"},
        {CURLE_SSL_CONNECT_ERROR, 0, "güvenli bağlantı kurulamadı"},
        {CURLE_TOO_MANY_REDIRECTS, 0, "çok fazla yönlendirme"},
        {CURLE_UNSUPPORTED_PROTOCOL, 0, "bu protokole izin verilmiyor"},
        {CURLE_URL_MALFORMAT, 0, "adres biçimi bozuk"},
        {CURLE_PARTIAL_FILE, 0, "aktarım yarıda kesildi"},
        {CURLE_SEND_ERROR, 0, "veri gönderilemedi"},
        {CURLE_RECV_ERROR, 0, "veri alınamadı"},
        {CURLE_GOT_NOTHING, 0, "sunucu yanıt vermedi"},
        {CURLE_HTTP2, 0, "HTTP/2 akışı bozuldu"},
        {CURLE_HTTP2_STREAM, 0, "HTTP/2 akışı bozuldu"},
        {CURLE_WEIRD_SERVER_REPLY, 0, "sunucunun yanıtı anlaşılamadı"},
        {CURLE_BAD_CONTENT_ENCODING, 0, "yanıtın sıkıştırması çözülemedi"},
        {CURLE_HTTP_RETURNED_ERROR, 0, "sunucu hata durumu döndü"},
        {CURLE_OUT_OF_MEMORY, 0, "bellek yetmedi"},
        {CURLE_FAILED_INIT, 0, "bağlantı hazırlanamadı"},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(aktarim_nedeni(d.kod, d.os, "libcurl'ün metni"), d.beklenen) << d.kod;
    // Codes a user does not meet keep libcurl's own text, trimmed.
    EXPECT_EQ(aktarim_nedeni(CURLE_SSL_ENGINE_NOTFOUND, 0, " motor yok \n"), "motor yok");
    // Without a text of its own for the transfer, the reason falls back to libcurl's fixed
    // description of the code.
    EXPECT_EQ(aktarim_nedeni(CURLE_SSL_ENGINE_NOTFOUND), curl_easy_strerror(CURLE_SSL_ENGINE_NOTFOUND));
}

// The update download's limits: no total time, but a server that sends
// nothing for the stall limit is given up.
TEST(AjanGetir, DurgunlukSiniriVeSinirsizToplam) {
    auto& s = ortak_sunucu();
    s.yanitla(SGK, "/duran", {.govde = "geç", .gecikme = 30s});
    s.yanitla(SGK, "/hemen", {.govde = "tamam"});
    HttpAjani ajan = s.ajan();
    // Zero switches the total limit off, so a long download is not cut while data still flows.
    ajan.toplam_zaman_asimi = Sure::zero();
    ajan.durgunluk_siniri = 1s;

    const auto hemen = ajan_getir(ajan, {.adres = s.adres(SGK, "/hemen"), .basliklar = {}});
    ASSERT_TRUE(hemen) << hemen.error().mesaj;
    EXPECT_EQ(hemen->govde, "tamam");

    // Measured with the real clock, because the stall limit runs inside the transfer, where a fake
    // clock has no say.
    const auto baslangic = std::chrono::steady_clock::now();
    const auto duran = ajan_getir(ajan, {.adres = s.adres(SGK, "/duran"), .basliklar = {}});
    ASSERT_FALSE(duran);
    // The failure is marked as passing, the same flag for any wording, so a caller can tell it
    // from a permanent one.
    EXPECT_TRUE(duran.error().gecici) << duran.error().mesaj;
    // Far below the server's wait: it was the stall limit that ended it.
    EXPECT_LT(std::chrono::steady_clock::now() - baslangic, 20s);
}

TEST(HttpGetir, AyniSunucuyaUcIsParcacigiAralikli) {
    auto& s = ortak_sunucu();
    s.yanitla(HABER, "/rss", {.govde = "<rss/>"});
    SahteSaat saat;
    // One client for all threads: the spacing is kept in the client, so separate ones would not
    // wait for each other.
    const auto istemci = s.istemci(1s, saat.zamanlayici());
    std::vector<std::thread> isler;
    std::atomic<int> basarili{0};
    for (int i = 0; i < 3; ++i)
        isler.emplace_back([&] { basarili += http_getir(istemci, s.adres(HABER, "/rss")).has_value(); });
    for (auto& t : isler) t.join();
    EXPECT_EQ(basarili, 3);
    // The clock stands still: the first starts at once, the others wait 1 s and 2 s.
    EXPECT_EQ(saat.uykular(), (std::vector<Sure>{1s, 2s}));

    // Case of ASCII letters shares the slot; an explicit port has its own.
    SahteSaat saat2;
    const auto istemci2 = s.istemci(1s, saat2.zamanlayici());
    ASSERT_TRUE(http_getir(istemci2, "https://news.google.com/rss"));
    ASSERT_TRUE(http_getir(istemci2, "https://NEWS.Google.com/rss"));
    ASSERT_TRUE(http_getir(istemci2, "https://news.google.com:443/rss"));
    // The first request starts at once and the second, with other letter case, waits 1 s. The one
    // with ":443" has a different key and does not wait, so only a single sleep is recorded.
    EXPECT_EQ(saat2.uykular(), std::vector<Sure>{1s});
    // A copy of the client shares the slots.
    const auto kopya = istemci2;
    ASSERT_TRUE(http_getir(kopya, "https://news.google.com/rss"));
    // The copy makes the third request for this host and gets the slot 2 s after the standing
    // clock. With slots of its own it would have started at once and added nothing.
    EXPECT_EQ(saat2.uykular(), (std::vector<Sure>{1s, 2s}));
}

// Real clock: three requests to one host cannot all start within two spacings.
TEST(HttpGetir, GercekSaatleAralik) {
    auto& s = ortak_sunucu();
    s.yanitla(GAZETE, "/aralik", {.govde = "x"});
    const auto istemci = s.istemci(100ms);
    const auto bas = std::chrono::steady_clock::now();
    std::vector<std::thread> isler;
    for (int i = 0; i < 3; ++i) isler.emplace_back([&] { EXPECT_TRUE(http_getir(istemci, s.adres(GAZETE, "/aralik"))); });
    for (auto& t : isler) t.join();
    // Starts at 0, 100 and 200 ms at the earliest. Only the lower bound is checked, since a busy
    // machine may take longer.
    EXPECT_GE(std::chrono::steady_clock::now() - bas, 200ms);
}

TEST(HttpIstemciVarsayilan, OrtamAyarlari) {
    {
        // Hides the real environment, so variables set on the test machine cannot change the
        // defaults checked here.
        OrtamSahtesi ortam([](std::string_view) { return std::nullopt; });
        const auto i = http_istemci_varsayilan();
        EXPECT_EQ(i.kullanici_ajani, "Norvika/0.22.3 (SMMM ofis araci; gunluk mevzuat ozeti)");
        EXPECT_EQ(i.aralik, 1s);
        EXPECT_EQ(i.ajan.baglanti_zaman_asimi, 10s);
        EXPECT_EQ(i.ajan.toplam_zaman_asimi, 25s);
        EXPECT_EQ(i.ajan.en_cok_yonlendirme, 5);
        EXPECT_FALSE(i.ajan.ca_dosyasi);
        EXPECT_TRUE(i.ajan.baglan.empty());
    }
    {
        OrtamSahtesi ortam([](std::string_view ad) -> std::optional<std::string> {
            if (ad == "NORVIKA_CA_DOSYASI") return "/tmp/ca.pem";
            // Split at commas this gives four pieces. Blanks around a piece are trimmed and the
            // two empty ones dropped, which leaves two entries.
            if (ad == "NORVIKA_BAGLAN") return " ::127.0.0.1:18443 ,,www.sgk.gov.tr:443:127.0.0.1:18444,";
            return std::nullopt;
        });
        const auto i = http_istemci_varsayilan();
        EXPECT_EQ(i.ajan.ca_dosyasi, "/tmp/ca.pem");
        EXPECT_EQ(i.ajan.baglan, (std::vector<std::string>{"::127.0.0.1:18443", "www.sgk.gov.tr:443:127.0.0.1:18444"}));
    }
    // Through the environment to the local server, first request without waiting.
    auto& s = ortak_sunucu();
    s.yanitla(GAZETE, "/ortam", {.govde = "ortamdan"});
    // The earlier fakes ended with their blocks, so this one alone supplies the route and the
    // authority file to the default client.
    OrtamSahtesi ortam(s.ortam());
    const auto sonuc = http_getir(http_istemci_varsayilan(), s.adres(GAZETE, "/ortam"));
    ASSERT_TRUE(sonuc) << ag_metni(sonuc);
    EXPECT_EQ(*sonuc, "ortamdan");
}

}  // namespace
}  // namespace norvika
