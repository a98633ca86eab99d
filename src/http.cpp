#include "http.hpp"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "metin/utf8.hpp"
#include "ortam.hpp"
#include "sayi.hpp"

namespace norvika {
namespace {

constexpr std::string_view KABUL =
    "application/rss+xml, application/atom+xml, application/xml;q=0.9, text/html;q=0.8, */*;q=0.5";
constexpr std::string_view KABUL_DIL = "tr-TR,tr;q=0.9";

// curl_easy_init would run the global init itself, but not thread-safely.
bool curl_hazirla() {
    static std::once_flag bayrak;
    // Written only inside call_once, so each caller returning from it sees the finished value. A
    // failed init is remembered and not tried again.
    static bool hazir = false;
    std::call_once(bayrak, [] { hazir = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return hazir;
}

struct KolaySil {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListeSil {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using Liste = std::unique_ptr<curl_slist, ListeSil>;

bool listeye_ekle(Liste& liste, const std::string& oge) {
    // On failure the append returns null and leaves the old list intact, still owned by `liste`.
    curl_slist* yeni = curl_slist_append(liste.get(), oge.c_str());
    if (yeni == nullptr) return false;
    // Appending to a non-empty list returns the same head, so the old pointer is released first;
    // reset alone would free the list just extended.
    liste.release();
    liste.reset(yeni);
    return true;
}

char ascii_kucuk(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool ascii_esit(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return ascii_kucuk(x) == ascii_kucuk(y); });
}

// The result is a view into `s`; text made only of blanks gives an empty view.
std::string_view ascii_kirp(std::string_view s) {
    constexpr std::string_view bos = " \t\r\n\v\f";
    const auto bas = s.find_first_not_of(bos);
    if (bas == std::string_view::npos) return {};
    return s.substr(bas, s.find_last_not_of(bos) - bas + 1);
}

// What the callbacks gather during one transfer.
struct Aktarim {
    std::size_t sinir = 0;
    // Must agree with CURLOPT_FOLLOWLOCATION, since it decides whether a redirect is a step on the
    // way or the answer itself.
    bool takip = true;
    HttpYaniti yanit;
    long satir_durumu = 0;      // status of the header block being read
    bool konum_var = false;     // that block has a Location header
    bool son_basladi = false;   // the final response's headers are complete
};

// libcurl hands every header block of the exchange here, redirects and
// informational responses included; only the last block is kept.
std::size_t baslik_geldi(char* veri, std::size_t boy, std::size_t adet, void* kullanici) {
    auto& a = *static_cast<Aktarim*>(kullanici);
    const std::size_t n = boy * adet;
    const std::string_view satir = ascii_kirp(std::string_view(veri, n));
    if (satir.starts_with("HTTP/")) {
        // A status line opens a new block, so whatever an earlier response left is dropped: after
        // a 302 followed by a 200, only the headers and body of the 200 remain.
        a.yanit.basliklar.clear();
        a.yanit.govde.clear();
        a.konum_var = false;
        a.son_basladi = false;
        a.satir_durumu = 0;
        const auto bosluk = satir.find(' ');
        if (bosluk != std::string_view::npos) {
            // The three characters after the first blank: "HTTP/1.1 200 OK" gives 200. A code that
            // does not parse counts as 0.
            const auto kod = satir.substr(bosluk + 1, 3);
            a.satir_durumu = sayi_oku<long>(kod).value_or(0);
        }
        // libcurl takes any count other than the full size as an error and aborts the transfer.
        return n;
    }
    if (satir.empty()) {
        const long d = a.satir_durumu;
        // A 302 with Location is intermediate while redirects are followed; a 304 without
        // Location, or any 3xx when following is off, is final.
        const bool ara = (d >= 100 && d < 200) || (a.takip && d >= 300 && d < 400 && a.konum_var);
        if (!ara) {
            a.son_basladi = true;
            a.yanit.durum = d;
        }
        return n;
    }
    // Split at the first colon, so a value with colons of its own stays whole.
    const auto iki_nokta = satir.find(':');
    if (iki_nokta == std::string_view::npos) return n;
    std::string ad(ascii_kirp(satir.substr(0, iki_nokta)));
    std::string deger(ascii_kirp(satir.substr(iki_nokta + 1)));
    if (ascii_esit(ad, "location")) a.konum_var = true;
    a.yanit.basliklar.emplace_back(std::move(ad), std::move(deger));
    return n;
}

// Returning short makes libcurl stop with CURLE_WRITE_ERROR; `kesildi` tells
// that apart from a real failure. libcurl's own size limit does not stop a
// chunked body, hence the cap here.
std::size_t govde_geldi(char* veri, std::size_t boy, std::size_t adet, void* kullanici) {
    auto& a = *static_cast<Aktarim*>(kullanici);
    const std::size_t n = boy * adet;
    // The min keeps the unsigned subtraction from wrapping. With a limit of 10 and 8 bytes held, a
    // piece of 5 has room for 2: those are kept and the body is marked cut. A body that ends
    // exactly at the limit is not.
    const std::size_t kalan = a.sinir - std::min(a.sinir, a.yanit.govde.size());
    if (n > kalan) {
        a.yanit.govde.append(veri, kalan);
        a.yanit.kesildi = true;
        return 0;
    }
    a.yanit.govde.append(veri, n);
    return n;
}

// Failures worth a second attempt by http_getir; others, such as a bad certificate, end the
// request at once.
bool gecici_mi(CURLcode k) {
    switch (k) {
        case CURLE_COULDNT_CONNECT:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_GOT_NOTHING:
        case CURLE_HTTP2:         // framing broke mid-exchange
        case CURLE_HTTP2_STREAM:  // stream reset by the server
            return true;
        default:
            return false;
    }
}

long milisaniye(Sure s) {
    // Rounded up and never below 1, because libcurl reads 0 as "use the default" or "no limit":
    // 200 microseconds become 1 ms, 1.5 ms become 2.
    return static_cast<long>(std::max<std::int64_t>(1, std::chrono::ceil<std::chrono::milliseconds>(s).count()));
}

bool tekrar_edilir(long durum) {
    switch (durum) {
        case 408: case 425: case 429: case 500: case 502: case 503: case 504:
        case 520: case 521: case 522: case 523: case 524:
            return true;
        default:
            return false;
    }
}

AktarimHatasi aktarim_hatasi(CURLcode k) { return {gecici_mi(k), aktarim_nedeni(k)}; }

}  // namespace

std::string aktarim_nedeni(int curl_kodu, long os_hatasi, std::string_view kutuphane_metni) {
    switch (static_cast<CURLcode>(curl_kodu)) {
    case CURLE_COULDNT_RESOLVE_HOST: return "sunucunun adı çözülemedi";
    case CURLE_COULDNT_RESOLVE_PROXY: return "vekil sunucunun adı çözülemedi";
    case CURLE_COULDNT_CONNECT:
        switch (os_hatasi) {
        case ECONNREFUSED: return "bağlantı reddedildi";
        case ENETUNREACH: return "ağa ulaşılamıyor";
        case EHOSTUNREACH: return "sunucuya ulaşılamıyor";
        default: return "sunucuya bağlanılamadı";
        }
    case CURLE_OPERATION_TIMEDOUT: return "zaman aşımı";
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_ISSUER_ERROR: return "sertifika doğrulanamadı";
    case CURLE_SSL_CACERT_BADFILE: return "sertifika deposu okunamadı";
    case CURLE_SSL_CONNECT_ERROR: return "güvenli bağlantı kurulamadı";
    case CURLE_TOO_MANY_REDIRECTS: return "çok fazla yönlendirme";
    case CURLE_UNSUPPORTED_PROTOCOL: return "bu protokole izin verilmiyor";
    case CURLE_URL_MALFORMAT: return "adres biçimi bozuk";
    case CURLE_PARTIAL_FILE: return "aktarım yarıda kesildi";
    case CURLE_SEND_ERROR: return "veri gönderilemedi";
    case CURLE_RECV_ERROR: return "veri alınamadı";
    case CURLE_GOT_NOTHING: return "sunucu yanıt vermedi";
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM: return "HTTP/2 akışı bozuldu";
    case CURLE_WEIRD_SERVER_REPLY: return "sunucunun yanıtı anlaşılamadı";
    case CURLE_BAD_CONTENT_ENCODING: return "yanıtın sıkıştırması çözülemedi";
    case CURLE_HTTP_RETURNED_ERROR: return "sunucu hata durumu döndü";
    case CURLE_OUT_OF_MEMORY: return "bellek yetmedi";
    case CURLE_FAILED_INIT: return "bağlantı hazırlanamadı";
    default: break;
    }
    if (!kutuphane_metni.empty()) return utf8::onar(ascii_kirp(kutuphane_metni));
    return curl_easy_strerror(static_cast<CURLcode>(curl_kodu));
}

Zamanlayici gercek_zamanlayici() {
    // The steady clock does not jump when the system time is changed, so reserved start times stay
    // meaningful.
    return {[] { return std::chrono::steady_clock::now(); },
            [](Sure s) { std::this_thread::sleep_for(s); }};
}

std::expected<HttpYaniti, AktarimHatasi> ajan_getir(const HttpAjani& ajan, const HttpIstegi& istek) {
    if (!curl_hazirla()) return std::unexpected(aktarim_hatasi(CURLE_FAILED_INIT));
    // libcurl reads the address up to the first NUL; such an address is not the one asked for.
    if (istek.adres.find('\0') != std::string::npos)
        return std::unexpected(aktarim_hatasi(CURLE_URL_MALFORMAT));
    std::unique_ptr<CURL, KolaySil> kolay(curl_easy_init());
    if (!kolay) return std::unexpected(aktarim_hatasi(CURLE_FAILED_INIT));
    CURL* c = kolay.get();

    Aktarim a;
    a.sinir = istek.govde_siniri;
    a.takip = ajan.en_cok_yonlendirme != 0;

    Liste basliklar;
    for (const auto& [ad, deger] : istek.basliklar)
        if (!listeye_ekle(basliklar, ad + ": " + deger))
            return std::unexpected(aktarim_hatasi(CURLE_OUT_OF_MEMORY));
    Liste baglan;
    for (const auto& oge : ajan.baglan)
        if (!listeye_ekle(baglan, oge))
            return std::unexpected(aktarim_hatasi(CURLE_OUT_OF_MEMORY));

    char hata_tamponu[CURL_ERROR_SIZE] = {};
    CURLcode kur = CURLE_OK;
    auto ayarla = [&](CURLoption o, auto deger) {
        if (kur == CURLE_OK) kur = curl_easy_setopt(c, o, deger);
    };
    ayarla(CURLOPT_ERRORBUFFER, hata_tamponu);
    ayarla(CURLOPT_URL, istek.adres.c_str());
    ayarla(CURLOPT_NOSIGNAL, 1L);
    ayarla(CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect never leaves TLS: what was asked for over https does not
    // end in plain text.
    const bool tls = istek.adres.size() >= 8 && ascii_esit(std::string_view(istek.adres).substr(0, 8), "https://");
    ayarla(CURLOPT_REDIR_PROTOCOLS_STR, tls ? "https" : "http,https");
    ayarla(CURLOPT_FOLLOWLOCATION, a.takip ? 1L : 0L);
    ayarla(CURLOPT_MAXREDIRS, ajan.en_cok_yonlendirme);
    ayarla(CURLOPT_CONNECTTIMEOUT_MS, milisaniye(ajan.baglanti_zaman_asimi));
    ayarla(CURLOPT_TIMEOUT_MS, ajan.toplam_zaman_asimi > Sure::zero() ? milisaniye(ajan.toplam_zaman_asimi) : 0L);
    if (ajan.durgunluk_siniri > Sure::zero()) {
        ayarla(CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(std::max<std::size_t>(1, ajan.en_dusuk_hiz)));
        ayarla(CURLOPT_LOW_SPEED_TIME,
               static_cast<long>(std::max<std::int64_t>(
                   1, std::chrono::ceil<std::chrono::seconds>(ajan.durgunluk_siniri).count())));
    }
    ayarla(CURLOPT_ACCEPT_ENCODING, "gzip");
    ayarla(CURLOPT_SSL_VERIFYPEER, 1L);
    ayarla(CURLOPT_SSL_VERIFYHOST, 2L);
    if (ajan.ca_dosyasi) {
        ayarla(CURLOPT_CAINFO, ajan.ca_dosyasi->c_str());
        ayarla(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    }
    if (baglan) {
        ayarla(CURLOPT_CONNECT_TO, baglan.get());
        // A proxy would take the connection and the entries would mean nothing.
        ayarla(CURLOPT_NOPROXY, "*");
    }
    ayarla(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    if (basliklar) ayarla(CURLOPT_HTTPHEADER, basliklar.get());
    ayarla(CURLOPT_HEADERFUNCTION, &baslik_geldi);
    ayarla(CURLOPT_HEADERDATA, &a);
    ayarla(CURLOPT_WRITEFUNCTION, &govde_geldi);
    ayarla(CURLOPT_WRITEDATA, &a);
    if (kur != CURLE_OK) return std::unexpected(aktarim_hatasi(kur));

    const CURLcode sonuc = curl_easy_perform(c);
    if (sonuc == CURLE_OK || (sonuc == CURLE_WRITE_ERROR && a.yanit.kesildi)) {
        long durum = 0;
        if (curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &durum) == CURLE_OK && durum != 0) a.yanit.durum = durum;
        return std::move(a.yanit);
    }
    long os_hatasi = 0;
    if (curl_easy_getinfo(c, CURLINFO_OS_ERRNO, &os_hatasi) != CURLE_OK) os_hatasi = 0;
    std::string mesaj = aktarim_nedeni(sonuc, os_hatasi, hata_tamponu);
    const bool zaman_asimi = sonuc == CURLE_OPERATION_TIMEDOUT;
    if (a.son_basladi) {
        a.yanit.okuma_hatasi = std::move(mesaj);
        a.yanit.zaman_asimi = zaman_asimi;
        return std::move(a.yanit);
    }
    return std::unexpected(AktarimHatasi{gecici_mi(sonuc), std::move(mesaj), zaman_asimi});
}

std::optional<std::string_view> baslik_degeri(const Basliklar& basliklar, std::string_view ad) {
    // The first match wins; the returned view is valid only while `basliklar` is unchanged.
    for (const auto& [a, d] : basliklar)
        if (ascii_esit(a, ad)) return std::string_view(d);
    return std::nullopt;
}

HttpIstemci http_istemci_yeni(Sure aralik) { return http_istemci_yeni(aralik, HttpAjani{}); }

HttpIstemci http_istemci_yeni(Sure aralik, HttpAjani ajan, Zamanlayici zamanlayici) {
    // Copies of the client share this queue through the pointer, so the spacing holds across them.
    return {std::string(KULLANICI_AJANI), aralik, std::move(ajan), std::make_shared<SunucuSirasi>(),
            std::move(zamanlayici)};
}

HttpIstemci http_istemci_varsayilan() {
    HttpAjani ajan;
    if (auto ca = ortam_degiskeni("NORVIKA_CA_DOSYASI"); ca && !ca->empty()) ajan.ca_dosyasi = std::move(*ca);
    if (auto baglan = ortam_degiskeni("NORVIKA_BAGLAN")) {
        std::string_view kalan = *baglan;
        while (true) {
            // Without a comma the whole remainder is the last entry. Blank entries are skipped:
            // "a, ,b" gives "a" and "b".
            const auto virgul = kalan.find(',');
            const auto oge = ascii_kirp(kalan.substr(0, virgul));
            if (!oge.empty()) ajan.baglan.emplace_back(oge);
            if (virgul == std::string_view::npos) break;
            kalan.remove_prefix(virgul + 1);
        }
    }
    return http_istemci_yeni(std::chrono::seconds(1), std::move(ajan));
}

std::string sunucu_anahtari(std::string_view adres) {
    const auto ayrac = adres.find("://");
    if (ayrac != std::string_view::npos) adres.remove_prefix(ayrac + 3);
    // "Host:8080/a?b" gives "Host:8080": the port is part of the key, the scheme is not, and
    // letter case is left to the caller.
    return std::string(adres.substr(0, adres.find_first_of("/?#")));
}

Sure yeniden_deneme_bekleme(std::optional<std::string_view> retry_after) {
    constexpr std::uint64_t en_cok = 10;
    // Only a number of seconds is honoured, up to 10: 3 stays 3 and 120 becomes 10. A date or a
    // missing header gives 2 s.
    if (retry_after)
        if (auto saniye = sayi_oku<std::uint64_t>(ascii_kirp(*retry_after)))
            return std::chrono::seconds(std::min(*saniye, en_cok));
    return std::chrono::seconds(2);
}

Sonuc<Baytlar> http_getir(const HttpIstemci& istemci, std::string_view adres) {
    std::string anahtar = sunucu_anahtari(adres);
    std::ranges::transform(anahtar, anahtar.begin(), ascii_kucuk);

    const HttpIstegi istek{
        std::string(adres),
        {{"User-Agent", istemci.kullanici_ajani}, {"Accept", std::string(KABUL)}, {"Accept-Language", std::string(KABUL_DIL)}},
        GOVDE_SINIRI};
    const Zamanlayici& z = istemci.zamanlayici;

    int deneme = 0;
    std::string son;
    while (true) {
        MonotonAn simdi;
        MonotonAn baslangic;
        {
            // Only the reservation is made under the lock. With a spacing of 1 s, three callers
            // arriving together get starts at 0, 1 and 2 s.
            std::lock_guard kilit(istemci.sunucu_sirasi->kilit);
            simdi = z.simdi();
            auto [yer, yeni] = istemci.sunucu_sirasi->siradaki.try_emplace(anahtar, simdi);
            // A slot already past is replaced by the present, so idle time does not build up into
            // a burst.
            baslangic = std::max(simdi, yer->second);
            yer->second = baslangic + istemci.aralik;
        }
        // Sleeping after the lock is released lets requests to other hosts go ahead.
        if (baslangic > simdi) z.uyu(baslangic - simdi);

        auto sonuc = ajan_getir(istemci.ajan, istek);
        Sure bekleme{};
        bool tekrar = false;
        if (sonuc && sonuc->durum < 400) {
            if (sonuc->okuma_hatasi) return hata(Hata::Ag{fmt::format("{}: yanıt okunamadı: {}", adres, *sonuc->okuma_hatasi)});
            // An empty body is an error even with a good status, and is not retried.
            if (sonuc->govde.empty()) return hata(Hata::Ag{fmt::format("{}: boş yanıt", adres)});
            return std::move(sonuc->govde);
        }
        ++deneme;
        if (sonuc) {
            son = fmt::format("{}: HTTP {}", adres, sonuc->durum);
            tekrar = tekrar_edilir(sonuc->durum);
            bekleme = yeniden_deneme_bekleme(baslik_degeri(sonuc->basliklar, "Retry-After"));
        } else {
            son = fmt::format("{}: {}", adres, sonuc.error().mesaj);
            tekrar = sonuc.error().gecici;
            bekleme = std::chrono::seconds(2);
        }
        // Checked before the wait, so the last failure is reported without delay. A retry goes
        // through the host's queue again.
        if (!tekrar || deneme >= 2) break;
        if (bekleme > Sure::zero()) z.uyu(bekleme);
    }
    if (deneme >= 2) son += fmt::format(" ({} deneme)", deneme);
    return hata(Hata::Ag{std::move(son)});
}

}  // namespace norvika
