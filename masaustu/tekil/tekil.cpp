#include "tekil/tekil.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "depo.hpp"
#include "gunluk.hpp"
#include "metin.hpp"
#include "metin/utf8.hpp"

namespace norvika {

namespace {

using Saat = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr std::string_view ALAN = "tek örnek";
constexpr std::string_view KAPI_DOSYASI = "masaustu.kapi";
// An activation address carries a whole link, hex-encoded: room for long ones.
constexpr std::size_t ISTEK_SINIRI = 64 * 1024;
constexpr std::size_t YANIT_SINIRI = 8 * 1024;
// For the whole connection, so a client that never finishes its line cannot hold the door.
constexpr auto BAGLANTI_SURESI = 3s;
constexpr auto BAGLANMA_SURESI = 800ms;

std::string sistem_hatasi(int no) { return std::generic_category().message(no); }

struct Soket {
    int no = -1;
    explicit Soket(int n = -1) : no(n) {}
    Soket(Soket&& o) noexcept : no(std::exchange(o.no, -1)) {}
    Soket& operator=(Soket&& o) noexcept {
        std::swap(no, o.no);
        return *this;
    }
    ~Soket() {
        if (no >= 0) ::close(no);
    }
};

sockaddr_in geri_donus(std::uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

int kalan_ms(Saat::time_point son) {
    const auto k = std::chrono::duration_cast<std::chrono::milliseconds>(son - Saat::now()).count();
    return k <= 0 ? 0 : static_cast<int>(std::min<long long>(k, 60'000));
}

// One line, up to the line feed (not kept) or the end of the stream; none
// when it is longer than `sinir`, the time runs out, or reading fails.
std::optional<std::string> satir_oku(int fd, Saat::time_point son, std::size_t sinir) {
    std::string satir;
    std::array<char, 8192> tampon;
    for (;;) {
        const int ms = kalan_ms(son);
        if (ms == 0) return std::nullopt;
        pollfd p{fd, POLLIN, 0};
        const int r = ::poll(&p, 1, ms);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return std::nullopt;
        const ssize_t n = ::recv(fd, tampon.data(), tampon.size(), MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
            return std::nullopt;
        }
        if (n == 0) return satir;
        const std::string_view parca(tampon.data(), static_cast<std::size_t>(n));
        const auto lf = parca.find('\n');
        satir.append(parca.substr(0, lf));
        if (satir.size() > sinir) return std::nullopt;
        if (lf != std::string_view::npos) return satir;
    }
}

// The whole text within the time; never a SIGPIPE when the peer has gone.
bool hepsini_yaz(int fd, std::string_view s, Saat::time_point son) {
    while (!s.empty()) {
        const int ms = kalan_ms(son);
        if (ms == 0) return false;
        pollfd p{fd, POLLOUT, 0};
        const int r = ::poll(&p, 1, ms);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        const ssize_t n = ::send(fd, s.data(), s.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
            return false;
        }
        s.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Compares without stopping at the first difference, so the time taken says
// nothing about how much of a guess was right.
bool belirtec_esit(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char fark = 0;
    for (std::size_t i = 0; i < a.size(); ++i) fark |= static_cast<unsigned char>(a[i] ^ b[i]);
    return fark == 0;
}

std::optional<std::string> belirtec_uret() {
    std::array<unsigned char, 16> baytlar;
    std::size_t alinan = 0;
    while (alinan < baytlar.size()) {
        const ssize_t n = ::getrandom(baytlar.data() + alinan, baytlar.size() - alinan, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        alinan += static_cast<std::size_t>(n);
    }
    std::string s;
    for (unsigned char b : baytlar) s += fmt::format("{:02x}", b);
    return s;
}

void baglantiyi_karsila(int fd, const std::string& belirtec, const KanalGonderici<std::string>& gonderici,
                        const BaglamPtr& baglam) {
    const auto son = Saat::now() + BAGLANTI_SURESI;
    auto satir = satir_oku(fd, son, ISTEK_SINIRI);
    if (!satir || !utf8::gecerli(*satir)) return;
    const std::string_view s = kirp(*satir);
    const auto bosluk = s.find(' ');
    const std::string_view sunulan = s.substr(0, bosluk);
    if (!belirtec_esit(sunulan, belirtec)) return;
    const std::string komut = bosluk == std::string_view::npos ? "goster" : std::string(kirp(s.substr(bosluk + 1)));
    hepsini_yaz(fd, "tamam\n", son);
    if (komut == "yokla") return;
    gonderici.gonder(komut);
    if (baglam) baglam->yeniden_ciz();
}

// One connection at a time, in arrival order, for the life of the process.
void tekil_dinleyici(Soket dinleyen, std::string belirtec, KanalGonderici<std::string> gonderici, BaglamPtr baglam) {
    for (;;) {
        Soket b(::accept4(dinleyen.no, nullptr, nullptr, SOCK_CLOEXEC));
        if (b.no < 0) {
            // Out of descriptors and the like: do not spin while it lasts.
            if (errno != EINTR && errno != ECONNABORTED) std::this_thread::sleep_for(100ms);
            continue;
        }
        baglantiyi_karsila(b.no, belirtec, gonderici, baglam);
    }
}

std::optional<std::uint16_t> port_coz(std::string_view s) {
    if (s.starts_with('+')) s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    std::uint16_t p = 0;
    auto [son, hata] = std::from_chars(s.data(), s.data() + s.size(), p);
    if (hata != std::errc() || son != s.data() + s.size()) return std::nullopt;
    return p;
}

// A connection to the loopback port, or none within the time.
std::optional<Soket> baglan(std::uint16_t port) {
    Soket s(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (s.no < 0) return std::nullopt;
    const auto a = geri_donus(port);
    if (::connect(s.no, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0) return s;
    if (errno != EINPROGRESS) return std::nullopt;
    const auto son = Saat::now() + BAGLANMA_SURESI;
    for (;;) {
        pollfd p{s.no, POLLOUT, 0};
        const int r = ::poll(&p, 1, kalan_ms(son));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return std::nullopt;
        int hata = 0;
        socklen_t uz = sizeof hata;
        if (::getsockopt(s.no, SOL_SOCKET, SO_ERROR, &hata, &uz) != 0 || hata != 0) return std::nullopt;
        return s;
    }
}

}  // namespace

void tekil_kapiyi_ac(BaglamPtr baglam, KanalGonderici<std::string> gonderici) {
    auto dizin = ayar_dizini();
    if (!dizin) return;

    Soket dinleyen(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (dinleyen.no < 0) {
        gunluk_yaz(ALAN, fmt::format("dinlenemedi: {}", sistem_hatasi(errno)));
        return;
    }
    const auto a = geri_donus(0);
    if (::bind(dinleyen.no, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 || ::listen(dinleyen.no, 16) != 0) {
        gunluk_yaz(ALAN, fmt::format("dinlenemedi: {}", sistem_hatasi(errno)));
        return;
    }
    sockaddr_in yerel{};
    socklen_t uz = sizeof yerel;
    if (::getsockname(dinleyen.no, reinterpret_cast<sockaddr*>(&yerel), &uz) != 0) return;
    const std::uint16_t port = ntohs(yerel.sin_port);

    auto belirtec = belirtec_uret();
    if (!belirtec) {
        gunluk_yaz(ALAN, fmt::format("belirteç üretilemedi: {}", sistem_hatasi(errno)));
        return;
    }

    std::error_code yok_say;
    std::filesystem::create_directories(*dizin, yok_say);
    YazmaKurali kural;
    kural.gecici = YazmaKurali::Gecici::SonunaEklenir;
    kural.dosya_kipi = 0600;  // the token is what keeps other programs out
    if (auto y = dosya_yaz(*dizin / KAPI_DOSYASI, fmt::format("{} {}\n", port, *belirtec), kural); !y) {
        gunluk_yaz(ALAN, fmt::format("kapı dosyası yazılamadı: {}", hata_goster(y.error())));
        return;
    }
    std::thread(tekil_dinleyici, std::move(dinleyen), std::move(*belirtec), std::move(gonderici), std::move(baglam))
        .detach();
}

bool tekil_kapiya_gonder(std::string_view mesaj) {
    auto yol = ayar_dosyasi_yolu(KAPI_DOSYASI);
    if (!yol) return false;
    auto metin = metin_dosyasi_oku(*yol);
    if (!metin) return false;
    auto parcalar = bosluklarla_bol(*metin);
    if (parcalar.size() < 2) return false;
    auto port = port_coz(parcalar[0]);
    if (!port) return false;
    const std::string belirtec(parcalar[1]);

    auto s = baglan(*port);
    if (!s) return false;
    std::string komut(mesaj);
    for (char& c : komut)
        if (c == '\r' || c == '\n') c = ' ';
    const auto son_yazma = Saat::now() + BAGLANTI_SURESI;
    if (!hepsini_yaz(s->no, fmt::format("{} {}\n", belirtec, komut), son_yazma)) return false;
    auto yanit = satir_oku(s->no, Saat::now() + BAGLANTI_SURESI, YANIT_SINIRI);
    return yanit && kirp(*yanit) == "tamam";
}

void tekil_kapi_dosyasini_sil() {
    auto yol = ayar_dosyasi_yolu(KAPI_DOSYASI);
    if (!yol) return;
    std::error_code yok_say;
    std::filesystem::remove(*yol, yok_say);
}

void bildirim_tiklamalarini_bagla(BildirimServisi& servis, KanalGonderici<std::string> gonderici, BaglamPtr baglam) {
    servis.eylem_alicisi_ayarla([gonderici = std::move(gonderici), baglam = std::move(baglam)](std::string adres) {
        if (gonderici.gonder(std::move(adres)) && baglam) baglam->yeniden_ciz();
    });
}

}  // namespace norvika
