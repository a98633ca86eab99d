/*
 * Runs a TLS server inside the test process, with a certificate signed by an authority made on the
 * spot. A request arrives on a server thread in `cevapla`, which logs it, picks a handler by host
 * and path, and passes the handler's answer to `gonder` to be sent. Registrations and queries come
 * from the test's side, so the handler map, the request log and the stop flag share one mutex.
 * Construction must finish binding before the loop thread starts; destruction raises the stop flag
 * first, so that delayed answers wake up and the thread can be joined.
 */
#include "ortak/https_sunucu.hpp"

#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace norvika::test {
namespace {

[[noreturn]] void dur(const std::string& neden) { throw std::runtime_error("https_sunucu: " + neden); }

// Owning pointers free the OpenSSL objects even when `dur` throws halfway through building a
// certificate.
struct AnahtarSil {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct SertifikaSil {
    void operator()(X509* x) const { X509_free(x); }
};
using Anahtar = std::unique_ptr<EVP_PKEY, AnahtarSil>;
using Sertifika = std::unique_ptr<X509, SertifikaSil>;

Anahtar anahtar_yap() {
    Anahtar k(EVP_EC_gen("P-256"));
    if (!k) dur("anahtar üretilemedi");
    return k;
}

// The context names issuer and subject because values such as "hash" and "keyid:always" are
// computed from their keys. The subject's public key must therefore be set before this is called.
void uzanti_ekle(X509* x, X509* veren, int nid, const std::string& deger) {
    X509V3_CTX baglam;
    X509V3_set_ctx_nodb(&baglam);
    X509V3_set_ctx(&baglam, veren, x, nullptr, nullptr, 0);
    X509_EXTENSION* u = X509V3_EXT_conf_nid(nullptr, &baglam, nid, deger.c_str());
    if (u == nullptr) dur("uzantı yapılamadı: " + deger);
    const int tamam = X509_add_ext(x, u, -1);
    // X509_add_ext stores a copy, so the extension is freed here whether or not adding it worked.
    X509_EXTENSION_free(u);
    if (tamam != 1) dur("uzantı eklenemedi: " + deger);
}

// `veren` null: self-signed.
Sertifika sertifika_yap(EVP_PKEY* anahtar, const std::string& ad, X509* veren, EVP_PKEY* veren_anahtari,
                        const std::vector<std::pair<int, std::string>>& uzantilar) {
    Sertifika x(X509_new());
    if (!x) dur("sertifika ayrılamadı");
    unsigned char seri[16];
    if (RAND_bytes(seri, sizeof seri) != 1) dur("seri üretilemedi");
    // With the top bit clear, the serial's DER form needs no leading zero byte and stays within 16
    // bytes: 0x9A becomes 0x1A.
    seri[0] &= 0x7F;
    BIGNUM* bn = BN_bin2bn(seri, sizeof seri, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(x.get()));
    BN_free(bn);
    // The version field counts from zero, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(x.get(), 2);
    // Starting an hour in the past keeps the certificate valid for a clock that runs slightly
    // behind.
    X509_gmtime_adj(X509_getm_notBefore(x.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x.get()), 7 * 24 * 3600);
    X509_set_pubkey(x.get(), anahtar);
    X509_NAME* konu = X509_get_subject_name(x.get());
    X509_NAME_add_entry_by_txt(konu, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Norvika deneme"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(konu, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(ad.c_str()), -1, -1, 0);
    // A self-signed certificate is its own issuer, so its subject name must be complete before it
    // is copied as the issuer name. Extensions are added before signing because the signature
    // covers them.
    X509* imzalayan = veren != nullptr ? veren : x.get();
    X509_set_issuer_name(x.get(), X509_get_subject_name(imzalayan));
    for (const auto& [nid, deger] : uzantilar) uzanti_ekle(x.get(), imzalayan, nid, deger);
    if (X509_sign(x.get(), veren_anahtari != nullptr ? veren_anahtari : anahtar, EVP_sha256()) == 0)
        dur("sertifika imzalanamadı");
    return x;
}

std::string gzip_yap(std::string_view girdi) {
    z_stream z{};
    // 15 asks for the largest window, and adding 16 makes zlib write a gzip header and trailer
    // instead of its own format.
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) dur("gzip başlatılamadı");
    // The buffer is sized from zlib's upper bound, so one deflate call with Z_FINISH can take the
    // whole input. Any result but Z_STREAM_END is treated as failure, after the stream has been
    // released.
    std::string cikti(deflateBound(&z, girdi.size()) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(girdi.data()));
    z.avail_in = static_cast<uInt>(girdi.size());
    z.next_out = reinterpret_cast<Bytef*>(cikti.data());
    z.avail_out = static_cast<uInt>(cikti.size());
    const int r = deflate(&z, Z_FINISH);
    deflateEnd(&z);
    if (r != Z_STREAM_END) dur("gzip yazılamadı");
    cikti.resize(z.total_out);
    return cikti;
}

// Changes ASCII letters only, so the result does not depend on the locale; other bytes pass
// through.
std::string kucuk(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string port_siz(std::string sunucu) {
    if (!sunucu.empty() && sunucu.front() == '[') {
        const auto kapa = sunucu.find(']');
        return kapa == std::string::npos ? sunucu : sunucu.substr(0, kapa + 1);
    }
    return sunucu.substr(0, sunucu.find(':'));
}

}  // namespace

SunucuYaniti yonlendirme(std::string hedef, int durum) {
    SunucuYaniti y;
    y.durum = durum;
    y.basliklar.emplace_back("Location", std::move(hedef));
    return y;
}

struct HttpsSunucu::Ic {
    std::filesystem::path dizin;
    std::string ca_yolu;
    std::unique_ptr<httplib::SSLServer> sunucu;
    std::thread is_parcacigi;
    int port = 0;

    // Guards `durdu`, `isleyiciler` and `gelenler`. The port and the paths are set before the loop
    // thread starts and do not change afterwards, so they are read without it.
    mutable std::mutex kilit;
    std::condition_variable durdu_sinyali;
    bool durdu = false;
    std::map<std::string, Isleyici> isleyiciler;  // "host" + target
    std::vector<GelenIstek> gelenler;

    void cevapla(const httplib::Request& istek, httplib::Response& cevap);
    void gonder(const SunucuYaniti& y, httplib::Response& cevap);
};

void HttpsSunucu::Ic::cevapla(const httplib::Request& istek, httplib::Response& cevap) {
    GelenIstek g;
    g.an = std::chrono::steady_clock::now();
    g.sunucu = kucuk(port_siz(istek.get_header_value("Host")));
    // The target still carries the query: "/Duyuru/Index?page=2" splits into `yol` "/Duyuru/Index"
    // and `sorgu` "page=2". Without a '?', the whole target becomes `yol`.
    const std::string hedef = istek.target.empty() ? istek.path : istek.target;
    const auto soru = hedef.find('?');
    g.yol = hedef.substr(0, soru);
    if (soru != std::string::npos) g.sorgu = hedef.substr(soru + 1);
    for (const auto& [ad, deger] : istek.headers) g.basliklar.emplace_back(ad, deger);

    Isleyici isleyici;
    {
        // The handler is copied out under the lock and called after its release. A handler may
        // therefore query or register on this server without deadlock, and a slow one does not
        // hold up other requests.
        std::lock_guard k(kilit);
        gelenler.push_back(g);
        auto bul = [&](const std::string& anahtar) {
            auto yer = isleyiciler.find(anahtar);
            return yer == isleyiciler.end() ? Isleyici{} : yer->second;
        };
        // An empty function stands for "not found", so a missing query entry falls through to the
        // plain path.
        if (!g.sorgu.empty()) isleyici = bul(g.sunucu + g.yol + "?" + g.sorgu);
        if (!isleyici) isleyici = bul(g.sunucu + g.yol);
    }
    SunucuYaniti y;
    if (isleyici) {
        y = isleyici(g);
    } else {
        y.durum = 404;
        y.govde = "bulunamadı";
    }
    if (y.gecikme > std::chrono::milliseconds::zero()) {
        // Waiting on the condition variable instead of sleeping lets the destructor end the delay;
        // the predicate also catches a stop raised before the wait began.
        std::unique_lock k(kilit);
        durdu_sinyali.wait_for(k, y.gecikme, [&] { return durdu; });
    }
    gonder(y, cevap);
}

void HttpsSunucu::Ic::gonder(const SunucuYaniti& y, httplib::Response& cevap) {
    cevap.status = y.durum;
    std::string tur = "application/octet-stream";
    for (const auto& [ad, deger] : y.basliklar) {
        // The type is handed over together with the body below, so it is kept out of the plain
        // headers. If it is given twice, the last one wins.
        if (kucuk(ad) == "content-type")
            tur = deger;
        else
            cevap.set_header(ad, deger);
    }
    // The providers run after this function has returned and `y` is gone, so each shares ownership
    // of the body.
    auto govde = std::make_shared<std::string>(y.gzip ? gzip_yap(y.govde) : y.govde);
    if (y.gzip) cevap.set_header("Content-Encoding", "gzip");

    // Content providers keep cpp-httplib from compressing the body on its own.
    if (y.parcali) {
        // A chunk size of zero would never move the position forward, so at least one byte is sent
        // per call.
        const std::size_t parca = std::max<std::size_t>(1, y.parca_boyu);
        const auto aralik = y.parca_araligi;
        // Called again with the bytes sent so far until it reports done. A body of 40000 bytes in
        // chunks of 16384 is written at 0, 16384 and 32768, the last with 7232 bytes, and the call
        // at 40000 ends it.
        cevap.set_chunked_content_provider(tur, [this, govde, parca, aralik](std::size_t konum,
                                                                            httplib::DataSink& hedef) {
            if (konum >= govde->size()) {
                hedef.done();
                return true;
            }
            if (konum > 0 && aralik > std::chrono::milliseconds::zero()) {
                std::unique_lock k(kilit);
                // True means the server is stopping, and returning false breaks off the transfer.
                if (durdu_sinyali.wait_for(k, aralik, [&] { return durdu; })) return false;
            }
            const std::size_t n = std::min(parca, govde->size() - konum);
            return hedef.write(govde->data() + konum, n);
        });
    } else if (y.govdeyi_kes) {
        const std::size_t kesik = y.kesik_govde;
        // The announced length must exceed what is sent, or the client would see a complete body.
        // With a cut at 10, a body of 100 bytes announces 100 and sends 10; a body of 5 announces
        // 11 and sends 5. With gzip the cut counts compressed bytes.
        cevap.set_content_provider(std::max(govde->size(), kesik + 1), tur,
                                   [govde, kesik](std::size_t konum, std::size_t, httplib::DataSink& hedef) {
                                       if (konum < kesik && konum < govde->size())
                                           return hedef.write(govde->data() + konum, std::min(kesik, govde->size()) - konum);
                                       return false;
                                   });
    } else if (govde->empty()) {
        cevap.set_content("", tur);
    } else {
        cevap.set_content_provider(govde->size(), tur,
                                   [govde](std::size_t konum, std::size_t uzunluk, httplib::DataSink& hedef) {
                                       return hedef.write(govde->data() + konum, std::min(uzunluk, govde->size() - konum));
                                   });
    }
}

HttpsSunucu::HttpsSunucu(std::vector<std::string> sunucu_adlari) : ic_(std::make_unique<Ic>()) {
    if (sunucu_adlari.empty()) dur("en az bir sunucu adı gerekir");
    std::string sablon = (std::filesystem::temp_directory_path() / "norvika-https-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer.
    if (mkdtemp(sablon.data()) == nullptr) dur("geçici dizin açılamadı");
    ic_->dizin = sablon;
    ic_->ca_yolu = (ic_->dizin / "ca.pem").string();

    // The authority comes first: its key signs the server certificate, and its subject key
    // identifier supplies the authority key identifier there.
    const Anahtar ca_anahtari = anahtar_yap();
    const Sertifika ca = sertifika_yap(ca_anahtari.get(), "Norvika deneme CA", nullptr, nullptr,
                                       {{NID_basic_constraints, "critical,CA:TRUE"},
                                        {NID_key_usage, "critical,keyCertSign,cRLSign"},
                                        {NID_subject_key_identifier, "hash"}});
    std::string adlar;
    for (const auto& ad : sunucu_adlari) adlar += (adlar.empty() ? "DNS:" : ",DNS:") + ad;
    const Anahtar anahtar = anahtar_yap();
    const Sertifika sertifika = sertifika_yap(anahtar.get(), sunucu_adlari.front(), ca.get(), ca_anahtari.get(),
                                              {{NID_basic_constraints, "critical,CA:FALSE"},
                                               {NID_key_usage, "critical,digitalSignature"},
                                               {NID_ext_key_usage, "serverAuth"},
                                               {NID_subject_key_identifier, "hash"},
                                               {NID_authority_key_identifier, "keyid:always"},
                                               {NID_subject_alt_name, adlar}});
    {
        std::FILE* f = std::fopen(ic_->ca_yolu.c_str(), "wb");
        if (f == nullptr) dur("CA dosyası açılamadı");
        const bool tamam = PEM_write_X509(f, ca.get()) == 1;
        // The file is closed even after a failed write, and a failing fclose counts too, because
        // buffered data may only reach the disk then.
        if (std::fclose(f) != 0 || !tamam) dur("CA dosyası yazılamadı");
    }

    ic_->sunucu = std::make_unique<httplib::SSLServer>(sertifika.get(), anahtar.get());
    if (!ic_->sunucu->is_valid()) dur("TLS bağlamı kurulamadı");
    // The threads hold this raw pointer; it stays valid because `Ic` lives on the heap and the
    // destructor joins before freeing it.
    Ic* ic = ic_.get();
    // One pattern catches every path, since choosing by host is left to `cevapla`.
    ic_->sunucu->Get(".*", [ic](const httplib::Request& i, httplib::Response& c) { ic->cevapla(i, c); });
    ic_->port = ic_->sunucu->bind_to_any_port("127.0.0.1");
    if (ic_->port <= 0) dur("port bağlanamadı");
    // The socket already listens; connections wait in its queue until the loop runs.
    ic_->is_parcacigi = std::thread([ic] { ic->sunucu->listen_after_bind(); });
    // cpp-httplib's stop() does nothing until the loop runs, so a server
    // stopped right after it was made would leave the loop waiting forever.
    const auto sinir = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ic_->sunucu->is_running()) {
        if (std::chrono::steady_clock::now() > sinir) {
            // The thread cannot be joined from here; nothing sound is left to do.
            std::fputs("https_sunucu: sunucu döngüsü başlamadı\n", stderr);
            // Throwing here would destroy a joinable std::thread, which terminates the process
            // anyway, but without the message.
            std::abort();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

HttpsSunucu::~HttpsSunucu() {
    {
        // Setting the flag under the lock keeps a waiter from missing the signal between checking
        // the flag and going to sleep.
        std::lock_guard k(ic_->kilit);
        ic_->durdu = true;
    }
    ic_->durdu_sinyali.notify_all();
    ic_->sunucu->stop();
    // Once the loop has ended, no request can touch `Ic`, so the server and the folder can go.
    if (ic_->is_parcacigi.joinable()) ic_->is_parcacigi.join();
    ic_->sunucu.reset();
    std::error_code yok_say;
    std::filesystem::remove_all(ic_->dizin, yok_say);
}

void HttpsSunucu::yanitla(std::string_view sunucu, std::string_view yol, SunucuYaniti yanit) {
    yanitla(sunucu, yol, Isleyici([yanit = std::move(yanit)](const GelenIstek&) { return yanit; }));
}

void HttpsSunucu::sirayla_yanitla(std::string_view sunucu, std::string_view yol, std::vector<SunucuYaniti> sirayla) {
    // An empty list would make `size() - 1` below wrap around and index past the end.
    if (sirayla.empty()) dur("yanıt listesi boş");
    struct Sira {
        std::mutex kilit;
        std::vector<SunucuYaniti> yanitlar;
        std::size_t siradaki = 0;
    };
    // `cevapla` copies the handler for each request, so the position is shared between copies;
    // held by value it would restart at the first answer. It has its own mutex because handlers
    // run outside `kilit`.
    auto sira = std::make_shared<Sira>();
    sira->yanitlar = std::move(sirayla);
    yanitla(sunucu, yol, Isleyici([sira](const GelenIstek&) {
                std::lock_guard k(sira->kilit);
                // With two answers, successive requests get index 0, 1, 1 and so on.
                const std::size_t i = std::min(sira->siradaki, sira->yanitlar.size() - 1);
                ++sira->siradaki;
                return sira->yanitlar[i];
            }));
}

void HttpsSunucu::yanitla(std::string_view sunucu, std::string_view yol, Isleyici isleyici) {
    std::lock_guard k(ic_->kilit);
    ic_->isleyiciler[kucuk(std::string(sunucu)) + std::string(yol)] = std::move(isleyici);
}

std::size_t HttpsSunucu::istek_sayisi(std::string_view sunucu) const {
    const std::string aranan = kucuk(std::string(sunucu));
    std::lock_guard k(ic_->kilit);
    std::size_t n = 0;
    // The comparison adds 0 or 1. Logged hosts carry no port, so a name passed with one matches
    // nothing.
    for (const auto& g : ic_->gelenler) n += g.sunucu == aranan;
    return n;
}

std::vector<GelenIstek> HttpsSunucu::istekler() const {
    // Returns a copy, so the caller can walk through it while further requests are logged.
    std::lock_guard k(ic_->kilit);
    return ic_->gelenler;
}

int HttpsSunucu::port() const { return ic_->port; }

std::string HttpsSunucu::adres(std::string_view sunucu, std::string_view yol) const {
    return "https://" + std::string(sunucu) + std::string(yol);
}

const std::string& HttpsSunucu::ca_dosyasi() const { return ic_->ca_yolu; }

std::vector<std::string> HttpsSunucu::baglan() const { return {"::127.0.0.1:" + std::to_string(ic_->port)}; }

HttpAjani HttpsSunucu::ajan() const {
    HttpAjani a;
    a.ca_dosyasi = ic_->ca_yolu;
    a.baglan = baglan();
    return a;
}

HttpIstemci HttpsSunucu::istemci(Sure aralik, Zamanlayici zamanlayici) const {
    return http_istemci_yeni(aralik, ajan(), std::move(zamanlayici));
}

OrtamOkuyucu HttpsSunucu::ortam() const {
    // Both values are captured by copy, so the reader does not refer back to this object.
    return [ca = ic_->ca_yolu, baglan = baglan().front()](std::string_view ad) -> std::optional<std::string> {
        if (ad == "NORVIKA_CA_DOSYASI") return ca;
        if (ad == "NORVIKA_BAGLAN") return baglan;
        return std::nullopt;
    };
}

KapaliPort::KapaliPort() {
    soket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (soket_ < 0) dur("soket açılamadı");
    // The zeroed port asks the system for a free one, and getsockname then reads back which it
    // chose.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t boy = sizeof a;
    if (::bind(soket_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::getsockname(soket_, reinterpret_cast<sockaddr*>(&a), &boy) != 0) {
        ::close(soket_);
        // The destructor does not run when a constructor throws, so the socket has been closed by
        // hand before this.
        dur("boş port bulunamadı");
    }
    port_ = ntohs(a.sin_port);
}

KapaliPort::~KapaliPort() { ::close(soket_); }

}  // namespace norvika::test
