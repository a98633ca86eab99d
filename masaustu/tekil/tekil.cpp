#include "tekil/tekil.hpp"

#include <poll.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "depo.hpp"
#include "gunluk.hpp"
#include "metin.hpp"
#include "metin/utf8.hpp"
#include "ortam.hpp"

namespace norvika {

namespace {

namespace fs = std::filesystem;
using Saat = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr std::string_view ALAN = "tek örnek";
constexpr std::string_view KAPI_DOSYASI = "masaustu.kapi";
constexpr std::size_t YANIT_SINIRI = 8 * 1024;
// For the whole connection, so a client that never finishes its line cannot hold a place.
constexpr auto BAGLANTI_SURESI = 3s;
constexpr auto YENIDEN_DENEME_ARASI = 50ms;

std::string sistem_hatasi(int no) { return sistem_nedeni(no); }

// Owns one descriptor, with -1 for none. The declared moves remove copying, so a descriptor has
// one owner and is closed once.
struct Soket {
    int no = -1;
    explicit Soket(int n = -1) : no(n) {}
    Soket(Soket&& o) noexcept : no(std::exchange(o.no, -1)) {}
    // The swap hands the old descriptor to the source, whose destructor then closes it.
    Soket& operator=(Soket&& o) noexcept {
        std::swap(no, o.no);
        return *this;
    }
    ~Soket() {
        if (no >= 0) ::close(no);
    }
};

int kalan_ms(Saat::time_point son) {
    const auto k = std::chrono::ceil<std::chrono::milliseconds>(son - Saat::now()).count();
    return k <= 0 ? 0 : static_cast<int>(std::min<long long>(k, 60'000));
}

enum class SatirDurumu { Eksik, Tamam, Asti };

// Adds what arrived to the line, up to the line feed (not kept).
SatirDurumu satira_ekle(std::string& satir, std::string_view parca, std::size_t sinir) {
    const auto lf = parca.find('\n');
    satir.append(parca.substr(0, lf));
    if (satir.size() > sinir) return SatirDurumu::Asti;
    return lf == std::string_view::npos ? SatirDurumu::Eksik : SatirDurumu::Tamam;
}

// One line, up to the line feed or the end of the stream; none when it is
// longer than `sinir`, the time runs out, or reading fails.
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
        switch (satira_ekle(satir, {tampon.data(), static_cast<std::size_t>(n)}, sinir)) {
            case SatirDurumu::Eksik: break;
            case SatirDurumu::Tamam: return satir;
            case SatirDurumu::Asti: return std::nullopt;
        }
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
        // send may accept part of the text; the next pass continues with the rest.
        s.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Compares without stopping at the first difference, so the time taken says
// nothing about how much of a guess was right.
bool belirtec_esit(std::string_view a, std::string_view b) {
    // Settles unequal lengths first, which keeps b[i] in range in the loop below.
    if (a.size() != b.size()) return false;
    unsigned char fark = 0;
    for (std::size_t i = 0; i < a.size(); ++i) fark |= static_cast<unsigned char>(a[i] ^ b[i]);
    return fark == 0;
}

// Sixteen random bytes become 32 lowercase hex digits. The token has no spaces, so it can be split
// off as a word in both the door file and the request line. On failure errno is left as getrandom
// set it, for the caller's log line.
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

// The user the other end of a connection runs as.
std::optional<uid_t> karsi_kullanici(int fd) {
    ucred c{};
    socklen_t uz = sizeof c;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &c, &uz) != 0) return std::nullopt;
    return c.uid;
}

bool bizden(int fd) {
    const auto uid = karsi_kullanici(fd);
    return uid && *uid == ::geteuid();
}

std::string karsi_kullanici_metni(int fd) {
    const auto uid = karsi_kullanici(fd);
    return uid ? fmt::format("uid {}", *uid) : std::string("bilinmiyor");
}

std::optional<sockaddr_un> soket_adresi(const fs::path& yol) {
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const std::string& s = yol.native();
    if (s.empty() || s.size() >= sizeof a.sun_path || s.find('\0') != std::string::npos) return std::nullopt;
    std::memcpy(a.sun_path, s.data(), s.size());
    return a;
}

// Named after the settings folder, so runs with different settings folders
// under one runtime folder each keep their own door.
std::string soket_adi(const fs::path& ayar) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : ayar.native()) h = (h ^ c) * 1099511628211ull;
    return fmt::format("kapi-{:016x}", h);
}

// Where the socket may live, best first.
std::vector<fs::path> kapi_klasorleri(const fs::path& ayar) {
    std::vector<fs::path> v;
    if (auto d = ortam_degiskeni("XDG_RUNTIME_DIR"); d && fs::path(*d).is_absolute()) v.push_back(fs::path(*d) / "norvika");
    v.push_back(ayar / "kapi");
    return v;
}

// A folder only this user can enter: a real folder (not a link), ours, with
// nothing for group or others.
bool yalniz_bizim(const struct stat& st) {
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// Makes the folder, or takes it when it is already ours; why not otherwise.
std::optional<std::string> kapi_klasorunu_hazirla(const fs::path& k) {
    if (::mkdir(k.c_str(), 0700) != 0 && errno != EEXIST) return sistem_hatasi(errno);
    struct stat st {};
    if (::lstat(k.c_str(), &st) != 0) return sistem_hatasi(errno);
    if (!S_ISDIR(st.st_mode)) return std::string("klasör değil");
    if (st.st_uid != ::geteuid()) return fmt::format("başka bir kullanıcının (uid {})", st.st_uid);
    if ((st.st_mode & 077) != 0 && ::chmod(k.c_str(), 0700) != 0) return sistem_hatasi(errno);
    return std::nullopt;
}

// The door file: the socket's path (spaces and all), one space, the token.
struct KapiBilgisi {
    fs::path soket;
    std::string belirtec;
};

std::optional<KapiBilgisi> kapi_satiri_coz(std::string_view metin) {
    const std::string_view satir = metin.substr(0, metin.find('\n'));
    const auto bosluk = satir.rfind(' ');
    if (bosluk == std::string_view::npos || bosluk + 1 == satir.size()) return std::nullopt;
    KapiBilgisi k{fs::path(std::string(satir.substr(0, bosluk))), std::string(satir.substr(bosluk + 1))};
    if (!k.soket.is_absolute()) return std::nullopt;
    return k;
}

struct AcikKapi {
    fs::path dosya;
    fs::path soket;
    std::string satir;
};

std::mutex& acik_kapi_kilidi() {
    static std::mutex m;
    return m;
}

std::optional<AcikKapi>& acik_kapi() {
    static std::optional<AcikKapi> k;
    return k;
}

struct Kapi {
    std::string belirtec;
    KanalGonderici<std::string> gonderici;
    BaglamPtr baglam;
};

void istegi_karsila(int fd, const std::string& satir, const Kapi& kapi) {
    if (!utf8::gecerli(satir)) return;
    const std::string_view s = kirp(satir);
    const auto bosluk = s.find(' ');
    const std::string_view sunulan = s.substr(0, bosluk);
    if (!belirtec_esit(sunulan, kapi.belirtec)) return;
    const std::string komut = bosluk == std::string_view::npos ? "goster" : std::string(kirp(s.substr(bosluk + 1)));
    // Six bytes into a socket nothing has been written to: one try, errors ignored.
    (void)::send(fd, "tamam\n", 6, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (komut == "yokla") return;
    kapi.gonderici.gonder(komut);
    if (kapi.baglam) kapi.baglam->yeniden_ciz();
}

struct Bekleyen {
    Soket soket;
    Saat::time_point son;
    std::string satir;
};

// Takes what has arrived; true once the connection is done with (served or dropped).
bool bekleyeni_oku(Bekleyen& b, const Kapi& kapi) {
    std::array<char, 8192> tampon;
    for (;;) {
        const ssize_t n = ::recv(b.soket.no, tampon.data(), tampon.size(), MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno != EAGAIN && errno != EWOULDBLOCK;
        }
        if (n == 0) {  // the end of the stream ends the line
            istegi_karsila(b.soket.no, b.satir, kapi);
            return true;
        }
        switch (satira_ekle(b.satir, {tampon.data(), static_cast<std::size_t>(n)}, KAPI_SATIR_SINIRI)) {
            case SatirDurumu::Eksik: break;
            case SatirDurumu::Tamam: istegi_karsila(b.soket.no, b.satir, kapi); return true;
            case SatirDurumu::Asti: return true;
        }
    }
}

void yeni_baglantilari_al(int dinleyen, std::vector<Bekleyen>& bekleyenler) {
    for (;;) {
        Soket b(::accept4(dinleyen, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (b.no < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            // Out of descriptors and the like: do not spin while it lasts.
            if (errno != EAGAIN && errno != EWOULDBLOCK) std::this_thread::sleep_for(100ms);
            return;
        }
        if (!bizden(b.no)) {
            gunluk_yaz(ALAN, fmt::format("başka bir kullanıcının bağlantısı geri çevrildi ({})", karsi_kullanici_metni(b.no)));
            continue;
        }
        if (bekleyenler.size() >= KAPI_BAGLANTI_SINIRI) continue;
        bekleyenler.push_back({std::move(b), Saat::now() + BAGLANTI_SURESI, {}});
    }
}

// Every connection at once, each with its own deadline, for the life of the process.
void tekil_dinleyici(Soket dinleyen, Kapi kapi) {
    std::vector<Bekleyen> bekleyenler;
    std::vector<pollfd> izlenen;
    for (;;) {
        izlenen.assign(1, pollfd{dinleyen.no, POLLIN, 0});
        int bekleme = -1;
        for (const Bekleyen& b : bekleyenler) {
            izlenen.push_back({b.soket.no, POLLIN, 0});
            const int k = kalan_ms(b.son);
            bekleme = bekleme < 0 ? k : std::min(bekleme, k);
        }
        if (::poll(izlenen.data(), izlenen.size(), bekleme) < 0) {
            if (errno != EINTR) std::this_thread::sleep_for(100ms);
            continue;
        }
        std::vector<Bekleyen> kalan;
        kalan.reserve(bekleyenler.size());
        for (std::size_t i = 0; i < bekleyenler.size(); ++i) {
            Bekleyen& b = bekleyenler[i];
            const bool bitti = izlenen[i + 1].revents != 0 && bekleyeni_oku(b, kapi);
            if (!bitti && Saat::now() < b.son) kalan.push_back(std::move(b));
        }
        bekleyenler = std::move(kalan);
        if (izlenen[0].revents != 0) yeni_baglantilari_al(dinleyen.no, bekleyenler);
    }
}

// One connection, one request, one reply.
KapiSonucu bir_kez_dene(const sockaddr_un& adres, std::string_view istek, Saat::time_point son) {
    Soket s(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (s.no < 0) return KapiSonucu::DinleyenYok;
    if (::connect(s.no, reinterpret_cast<const sockaddr*>(&adres), sizeof adres) != 0) {
        // A full queue: something listens but does not take connections.
        return errno == EAGAIN ? KapiSonucu::Yanitsiz : KapiSonucu::DinleyenYok;
    }
    // Not ours: it gets neither the token nor the address, and this start opens its own door.
    if (!bizden(s.no)) {
        gunluk_yaz(ALAN, fmt::format("kapıdaki dinleyici başka bir kullanıcının ({}), yok sayıldı",
                                     karsi_kullanici_metni(s.no)));
        return KapiSonucu::DinleyenYok;
    }
    if (!hepsini_yaz(s.no, istek, son)) return KapiSonucu::Yanitsiz;
    auto yanit = satir_oku(s.no, son, YANIT_SINIRI);
    return yanit && kirp(*yanit) == "tamam" ? KapiSonucu::Devredildi : KapiSonucu::Yanitsiz;
}

}  // namespace

void tekil_kapiyi_ac(BaglamPtr baglam, KanalGonderici<std::string> gonderici) {
    auto dizin = ayar_dizini();
    if (!dizin) return;
    // The fallback door folder goes under it; made as the stores make theirs.
    (void)ust_dizini_olustur(*dizin / KAPI_DOSYASI);

    std::optional<fs::path> soket;
    std::string nedenler;
    for (const fs::path& k : kapi_klasorleri(*dizin)) {
        fs::path y = k / soket_adi(*dizin);
        std::optional<std::string> neden;
        if (!soket_adresi(y) || y.native().find('\n') != std::string::npos)
            neden = "soket yolu kullanılamıyor (çok uzun ya da satır sonu içeriyor)";
        else
            neden = kapi_klasorunu_hazirla(k);
        if (!neden) {
            soket = std::move(y);
            break;
        }
        nedenler += fmt::format("{}{}: {}", nedenler.empty() ? "" : "; ", k.string(), *neden);
    }
    if (!soket) {
        gunluk_yaz(ALAN, fmt::format("kapı açılamadı: {}", nedenler));
        return;
    }

    Soket dinleyen(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (dinleyen.no < 0) {
        gunluk_yaz(ALAN, fmt::format("dinlenemedi: {}", sistem_hatasi(errno)));
        return;
    }
    const sockaddr_un adres = *soket_adresi(*soket);
    // Left by an instance that ended without clearing it.
    ::unlink(soket->c_str());
    if (::bind(dinleyen.no, reinterpret_cast<const sockaddr*>(&adres), sizeof adres) != 0 ||
        ::listen(dinleyen.no, SOMAXCONN) != 0) {
        gunluk_yaz(ALAN, fmt::format("dinlenemedi: {}", sistem_hatasi(errno)));
        return;
    }

    auto belirtec = belirtec_uret();
    if (!belirtec) {
        gunluk_yaz(ALAN, fmt::format("belirteç üretilemedi: {}", sistem_hatasi(errno)));
        ::unlink(soket->c_str());
        return;
    }

    const fs::path dosya = *dizin / KAPI_DOSYASI;
    const std::string satir = fmt::format("{} {}\n", soket->string(), *belirtec);
    YazmaKurali kural;
    kural.gecici = YazmaKurali::Gecici::SonunaEklenir;
    kural.dosya_kipi = 0600;  // the token is what keeps the user's other programs out
    if (auto y = dosya_yaz(dosya, satir, kural); !y) {
        gunluk_yaz(ALAN, fmt::format("kapı dosyası yazılamadı: {}", hata_goster(y.error())));
        ::unlink(soket->c_str());
        return;
    }
    {
        std::lock_guard g(acik_kapi_kilidi());
        acik_kapi() = AcikKapi{dosya, *soket, satir};
    }
    std::thread(tekil_dinleyici, std::move(dinleyen), Kapi{std::move(*belirtec), std::move(gonderici), std::move(baglam)})
        .detach();
}

KapiSonucu tekil_kapiya_gonder(std::string_view mesaj, std::chrono::milliseconds deneme_suresi) {
    auto yol = ayar_dosyasi_yolu(KAPI_DOSYASI);
    if (!yol) return KapiSonucu::DinleyenYok;
    auto metin = metin_dosyasi_oku(*yol);
    if (!metin) return KapiSonucu::DinleyenYok;
    auto kapi = kapi_satiri_coz(*metin);
    if (!kapi) return KapiSonucu::DinleyenYok;
    const auto adres = soket_adresi(kapi->soket);
    if (!adres) return KapiSonucu::DinleyenYok;

    // Only a socket in a folder of this user's alone is trusted with the token.
    struct stat soket_durumu {};
    if (::lstat(kapi->soket.c_str(), &soket_durumu) != 0) return KapiSonucu::DinleyenYok;  // an ended instance's
    struct stat klasor_durumu {};
    if (!S_ISSOCK(soket_durumu.st_mode) || soket_durumu.st_uid != ::geteuid() ||
        ::lstat(kapi->soket.parent_path().c_str(), &klasor_durumu) != 0 || !yalniz_bizim(klasor_durumu)) {
        gunluk_yaz(ALAN, fmt::format("kapı dosyasındaki soket güvenilir değil, yok sayıldı: {}", kapi->soket.string()));
        return KapiSonucu::DinleyenYok;
    }

    std::string komut(mesaj);
    for (char& c : komut)
        if (c == '\r' || c == '\n') c = ' ';
    // The door would drop the line unanswered; the window is still shown.
    if (!utf8::gecerli(komut)) {
        gunluk_yaz(ALAN, "etkinleştirme adresi geçerli UTF-8 değil, geri çevrildi; pencere yalnızca öne getirilecek");
        komut = "goster";
    } else if (kapi->belirtec.size() + 1 + komut.size() > KAPI_SATIR_SINIRI) {
        gunluk_yaz(ALAN, fmt::format("etkinleştirme adresi çok uzun ({} bayt), geri çevrildi; pencere yalnızca öne "
                                     "getirilecek",
                                     komut.size()));
        komut = "goster";
    }
    const std::string istek = fmt::format("{} {}\n", kapi->belirtec, komut);

    const auto son = Saat::now() + deneme_suresi;
    for (;;) {
        const KapiSonucu s = bir_kez_dene(*adres, istek, std::min(Saat::now() + BAGLANTI_SURESI, son));
        if (s != KapiSonucu::Yanitsiz || Saat::now() + YENIDEN_DENEME_ARASI >= son) return s;
        std::this_thread::sleep_for(YENIDEN_DENEME_ARASI);
    }
}

void tekil_kapi_dosyasini_sil() {
    std::lock_guard g(acik_kapi_kilidi());
    std::optional<AcikKapi>& k = acik_kapi();
    if (!k) return;
    if (metin_dosyasi_oku(k->dosya) == k->satir) {
        std::error_code yok_say;
        fs::remove(k->dosya, yok_say);
        ::unlink(k->soket.c_str());
    }
    k.reset();
}

// The stored handler owns its own channel end and context. Unlike the socket path, it asks for a
// repaint only when the send reports success.
void bildirim_tiklamalarini_bagla(BildirimServisi& servis, KanalGonderici<std::string> gonderici, BaglamPtr baglam) {
    servis.eylem_alicisi_ayarla([gonderici = std::move(gonderici), baglam = std::move(baglam)](std::string adres) {
        if (gonderici.gonder(std::move(adres)) && baglam) baglam->yeniden_ciz();
    });
}

}  // namespace norvika
