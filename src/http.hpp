#pragma once
// The program's one web client: a fixed identity, time-outs, a politeness
// spacing per host, one retry for passing failures and a body cap, on libcurl.
// Bodies come back as raw bytes; turning them into text is the parsers' job.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hata.hpp"

namespace norvika {

// Raw bytes of a body, not necessarily UTF-8. A std::string so that it passes
// as std::string_view to the readers without copying or casting.
using Baytlar = std::string;

using Sure = std::chrono::nanoseconds;
using MonotonAn = std::chrono::steady_clock::time_point;

// The clock and the sleeper of the retry waits and of the host spacing;
// tests put fakes here so that nothing sleeps for seconds.
struct Zamanlayici {
    std::function<MonotonAn()> simdi;
    std::function<void(Sure)> uyu;
};

// std::chrono::steady_clock and std::this_thread::sleep_for.
Zamanlayici gercek_zamanlayici();

inline constexpr std::size_t GOVDE_SINIRI = 8'388'608;  // 8 MiB

using Basliklar = std::vector<std::pair<std::string, std::string>>;

// The settings of the general client under `HttpIstemci`.
struct HttpAjani {
    Sure baglanti_zaman_asimi = std::chrono::seconds(10);
    Sure toplam_zaman_asimi = std::chrono::seconds(25);  // lookup, connect, redirects, body; zero: none
    // A transfer that moves fewer than `en_dusuk_hiz` bytes a second for this
    // long fails (a stalled or trickling server); zero: no such limit.
    Sure durgunluk_siniri = Sure::zero();
    std::size_t en_dusuk_hiz = 1;
    long en_cok_yonlendirme = 5;
    // A PEM file of certificate authorities trusted in place of the system store.
    std::optional<std::string> ca_dosyasi;
    // libcurl connect-to entries ("HOST:PORT:CONNECT-TO-HOST:CONNECT-TO-PORT",
    // empty parts match anything), e.g. "::127.0.0.1:18443". When present no
    // proxy is used, so the requests really reach the given server.
    std::vector<std::string> baglan;
};

// One GET through the general client.
struct HttpIstegi {
    std::string adres;
    Basliklar basliklar;  // sent in this order
    std::size_t govde_siniri = GOVDE_SINIRI;
};

// The final response of a GET, redirects followed. A status of 400 or more is
// still a response here, with its headers; `http_getir` makes it a failure.
struct HttpYaniti {
    long durum = 0;
    Basliklar basliklar;  // of the final response only, in arrival order
    Baytlar govde;         // decoded (gzip undone), at most `govde_siniri` bytes
    bool kesildi = false;  // the body was longer than the cap; the rest was not read
    // The body could not be read after the final status line arrived.
    std::optional<std::string> okuma_hatasi;
    bool zaman_asimi = false;  // that was a time limit (total or speed)
};

// No response at all. `gecici` marks the passing kinds worth one repeat:
// refused or failed connection, send and receive errors, time-outs, an empty
// reply, a broken HTTP/2 exchange.
struct AktarimHatasi {
    bool gecici = false;
    std::string mesaj;  // the cause, from `aktarim_nedeni`
    bool zaman_asimi = false;  // a time limit ended it
};

// The Turkish cause of a failed transfer, made here only: `curl_kodu` is
// libcurl's result code (an int, so this header needs no curl.h), `os_hatasi`
// the socket's errno libcurl kept (it tells a refused connection apart), and
// `kutuphane_metni` libcurl's own text, kept for the codes a user does not meet.
std::string aktarim_nedeni(int curl_kodu, long os_hatasi = 0, std::string_view kutuphane_metni = {});

std::expected<HttpYaniti, AktarimHatasi> ajan_getir(const HttpAjani& ajan, const HttpIstegi& istek);

// First value of a header, names compared without ASCII case.
std::optional<std::string_view> baslik_degeri(const Basliklar& basliklar, std::string_view ad);

// Host key -> earliest monotonic moment the next request to it may start.
struct SunucuSirasi {
    std::mutex kilit;
    std::map<std::string, MonotonAn> siradaki;
};

struct HttpIstemci {
    std::string kullanici_ajani;
    Sure aralik;
    HttpAjani ajan;
    std::shared_ptr<SunucuSirasi> sunucu_sirasi;  // shared by copies and threads
    Zamanlayici zamanlayici;
};

inline constexpr std::string_view KULLANICI_AJANI = "Norvika/0.22.3 (SMMM ofis araci; gunluk mevzuat ozeti)";

HttpIstemci http_istemci_yeni(Sure aralik);
// The same with an explicit general client and clock (tests, the local server).
HttpIstemci http_istemci_yeni(Sure aralik, HttpAjani ajan, Zamanlayici zamanlayici = gercek_zamanlayici());

// 1 s spacing; trusts NORVIKA_CA_DOSYASI in place of the system store when set
// and sends requests through the comma-separated connect-to entries of NORVIKA_BAGLAN.
HttpIstemci http_istemci_varsayilan();

// One GET with the program's headers, spacing and retry. The body is non-empty
// and at most 8 MiB; every failure is Hata::Ag beginning with `adres`.
Sonuc<Baytlar> http_getir(const HttpIstemci& istemci, std::string_view adres);

// The host part used for spacing: after the first "://" (or from the start)
// up to the first '/', '?' or '#'. Port and user information stay in it.
std::string sunucu_anahtari(std::string_view adres);

// The wait before repeating a status failure, from a Retry-After value:
// whole seconds capped at 10 s, 2 s for anything else or when absent.
Sure yeniden_deneme_bekleme(std::optional<std::string_view> retry_after);

}  // namespace norvika
