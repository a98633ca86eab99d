#pragma once
// A local HTTPS server for the tests, reached under the real host names.
//
// It makes a throw-away certificate authority and one server certificate for
// the given host names, listens on 127.0.0.1 on a free port and answers from
// handlers registered per host and path. A client built from `istemci()`,
// `ajan()` or `ortam()` trusts only that authority and sends every request to
// this server, keeping the host name, SNI and the certificate check, so the
// code under test runs its real TLS path and nothing reaches the internet.
//
//   test::HttpsSunucu sunucu({"www.sgk.gov.tr", "news.google.com"});
//   sunucu.yanitla("www.sgk.gov.tr", "/Duyuru/Index", {.govde = sayfa});
//   sunucu.sirayla_yanitla("news.google.com", "/rss", {{.durum = 503}, {.govde = besleme}});
//   auto istemci = sunucu.istemci();              // no host spacing
//   auto sonuc = http_getir(istemci, "https://www.sgk.gov.tr/Duyuru/Index");
//   EXPECT_EQ(sunucu.istek_sayisi("news.google.com"), 0u);
//
// Code that builds its own client with `http_istemci_varsayilan` reaches the
// server with `OrtamSahtesi ortam(sunucu.ortam());` alive around the call.
//
// Paths match exactly; a handler registered with a query ("/Duyuru/Index?page=2")
// wins over one without it. Unregistered paths answer 404. Requests are counted
// per host (without port), unknown paths included.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "http.hpp"
#include "ortam.hpp"

namespace norvika::test {

struct SunucuYaniti {
    int durum = 200;
    Basliklar basliklar{};  // e.g. {{"Retry-After", "5"}}; Content-Type defaults to application/octet-stream
    std::string govde{};
    bool gzip = false;                     // body compressed, "Content-Encoding: gzip"
    bool parcali = false;                  // chunked transfer, no Content-Length
    std::size_t parca_boyu = 16 * 1024;    // bytes per chunk when `parcali`
    // Wait before each chunk after the first when `parcali`: a trickling
    // server. Cut short when the server stops.
    std::chrono::milliseconds parca_araligi{0};
    std::chrono::milliseconds gecikme{0};  // wait before anything is sent; cut short when the server stops
    // Headers go out with a Content-Length, then the connection is closed
    // after `kesik_govde` bytes of the body: a body that cannot be read.
    bool govdeyi_kes = false;
    std::size_t kesik_govde = 0;
};

// A redirect answer to `hedef` (absolute or relative).
SunucuYaniti yonlendirme(std::string hedef, int durum = 302);

struct GelenIstek {
    std::string sunucu;  // Host header without port
    std::string yol;     // path without query
    std::string sorgu;   // query without '?', empty when none
    Basliklar basliklar;
    std::chrono::steady_clock::time_point an;  // arrival
};

using Isleyici = std::function<SunucuYaniti(const GelenIstek&)>;

class HttpsSunucu {
public:
    // The certificate names exactly these hosts (wildcards such as "*.example.com" allowed).
    explicit HttpsSunucu(std::vector<std::string> sunucu_adlari);
    ~HttpsSunucu();
    HttpsSunucu(const HttpsSunucu&) = delete;
    HttpsSunucu& operator=(const HttpsSunucu&) = delete;

    // `yol` is a path, optionally with "?query". A later registration of the
    // same host and path replaces the earlier one.
    void yanitla(std::string_view sunucu, std::string_view yol, SunucuYaniti yanit);
    // The answers in turn; the last one repeats.
    void sirayla_yanitla(std::string_view sunucu, std::string_view yol, std::vector<SunucuYaniti> sirayla);
    // Called on a server thread for every request; must be thread-safe.
    void yanitla(std::string_view sunucu, std::string_view yol, Isleyici isleyici);

    std::size_t istek_sayisi(std::string_view sunucu) const;
    std::vector<GelenIstek> istekler() const;  // in arrival order

    int port() const;
    // "https://" + sunucu + yol.
    std::string adres(std::string_view sunucu, std::string_view yol) const;
    // PEM file of the test certificate authority.
    const std::string& ca_dosyasi() const;
    // libcurl connect-to entries sending every host and port here.
    std::vector<std::string> baglan() const;
    // A general client trusting only the test authority, connected here,
    // with the program's time-outs (change them on the copy for time-out tests).
    HttpAjani ajan() const;
    // No host spacing by default, so tests with many requests to one host do
    // not wait; pass a fake Zamanlayici to see the waits instead of sleeping them.
    HttpIstemci istemci(Sure aralik = Sure::zero(), Zamanlayici zamanlayici = gercek_zamanlayici()) const;
    // Environment giving NORVIKA_CA_DOSYASI and NORVIKA_BAGLAN for this server
    // and nothing else, for OrtamSahtesi.
    OrtamOkuyucu ortam() const;

private:
    struct Ic;
    std::unique_ptr<Ic> ic_;
};

// A port on 127.0.0.1, held bound without listening for as long as the
// object lives: connections to it are refused.
class KapaliPort {
public:
    KapaliPort();
    ~KapaliPort();
    KapaliPort(const KapaliPort&) = delete;
    KapaliPort& operator=(const KapaliPort&) = delete;
    int port() const { return port_; }

private:
    int soket_ = -1;
    int port_ = 0;
};

}  // namespace norvika::test
