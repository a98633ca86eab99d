#include "depo.hpp"

#include <cerrno>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include "gunluk.hpp"
#include "metin/utf8.hpp"
#include "ortam.hpp"

namespace norvika {

namespace fs = std::filesystem;

std::optional<fs::path> ayar_dizini() {
    if (auto d = ortam_degiskeni("APPDATA")) return fs::path(*d) / "Norvika";
    // An empty value counts as unset here: it would name the working directory.
    if (auto d = ortam_degiskeni("XDG_CONFIG_HOME"); d && !d->empty()) return fs::path(*d) / "Norvika";
    if (auto d = ortam_degiskeni("HOME"); d && !d->empty()) return fs::path(*d) / ".config" / "Norvika";
    return std::nullopt;
}

std::optional<fs::path> ayar_dosyasi_yolu(std::string_view dosya_adi) {
    auto d = ayar_dizini();
    if (!d) return std::nullopt;
    // An absolute dosya_adi would replace the folder under path joining, so names are passed bare.
    return *d / fs::path(dosya_adi);
}

std::optional<fs::path> ayarlar_yolu() { return ayar_dosyasi_yolu("ayarlar.json"); }
std::optional<fs::path> uyarilar_yolu() { return ayar_dosyasi_yolu("uyarilar.json"); }
std::optional<fs::path> uyari_gorulenleri_yolu() { return ayar_dosyasi_yolu("uyarilar-gorulen.json"); }
std::optional<fs::path> takvim_yolu() { return ayar_dosyasi_yolu("takvim.json"); }
std::optional<fs::path> takvim_gorulenleri_yolu() { return ayar_dosyasi_yolu("takvim-gorulen.json"); }
std::optional<fs::path> gunluk_ozet_yolu() { return ayar_dosyasi_yolu("gunluk-ozet.json"); }

std::optional<std::string> dosya_baytlari_oku(const fs::path& yol) {
    std::error_code ec;
    // Directories and devices are refused here; a symlink to a regular file is followed and
    // accepted.
    if (!fs::is_regular_file(yol, ec)) return std::nullopt;
    std::ifstream f(yol, std::ios::binary);
    if (!f) return std::nullopt;
    std::ostringstream s;
    // An empty file sets the fail bit of s, not of f, so it still comes back as an empty string
    // rather than as none.
    s << f.rdbuf();
    if (f.bad()) return std::nullopt;
    return std::move(s).str();
}

namespace {

bool depo_icin_buyuk(const fs::path& yol) {
    std::error_code ec;
    const auto boy = fs::file_size(yol, ec);
    // A failed size query answers false, so a missing file goes on to the reader, which then
    // reports none. A file of exactly 16777216 bytes is still accepted.
    return !ec && boy > DEPO_BOYUT_SINIRI;
}

}  // namespace

std::expected<std::string, std::string> depo_metni_oku(const fs::path& yol) {
    std::error_code ec;
    const auto durum = fs::status(yol, ec);
    if (!fs::exists(durum)) return std::unexpected(std::string());
    if (!fs::is_regular_file(durum)) return std::unexpected(std::string("düzenli bir dosya değil"));
    if (depo_icin_buyuk(yol))
        return std::unexpected(fmt::format("dosya {} MiB sınırından büyük", DEPO_BOYUT_SINIRI >> 20));
    auto b = dosya_baytlari_oku(yol);
    if (!b) return std::unexpected(std::string("dosya okunamadı"));
    if (!utf8::gecerli(*b)) return std::unexpected(std::string("metin geçerli UTF-8 değil"));
    return std::move(*b);
}

std::optional<std::string> metin_dosyasi_oku(const fs::path& yol) {
    auto m = depo_metni_oku(yol);
    if (!m) return std::nullopt;
    return std::move(*m);
}

// Both forms stay in the target's own folder, so the later rename does not cross file systems. For
// takvim.json they give takvim.gecici and takvim.json.gecici.
fs::path gecici_yolu(const fs::path& hedef, YazmaKurali::Gecici kural) {
    fs::path p = hedef;
    if (kural == YazmaKurali::Gecici::UzantiDegisir)
        p.replace_extension("gecici");
    else
        p += ".gecici";
    return p;
}

Sonuc<void> ust_dizini_olustur(const fs::path& hedef) {
    const fs::path ust = hedef.parent_path();
    if (ust.empty()) return {};
    // The folders hold a person's marks and alert words: those made here are
    // the user's alone, whatever the umask.
    std::vector<fs::path> eksikler;
    std::error_code ec;
    for (fs::path p = ust; !p.empty() && !fs::exists(fs::symlink_status(p, ec)); p = p.parent_path()) {
        eksikler.push_back(p);
        if (p == p.root_path()) break;
    }
    for (auto it = eksikler.rbegin(); it != eksikler.rend(); ++it) {
        if (::mkdir(it->c_str(), 0700) == 0) {
            if (::chmod(it->c_str(), 0700) != 0) return hata(dosya_yazma_hatasi(*it, std::error_code(errno, std::generic_category())));
        } else if (errno != EEXIST) {
            return hata(dosya_yazma_hatasi(*it, std::error_code(errno, std::generic_category())));
        }
    }
    if (!fs::is_directory(ust, ec))
        return hata(dosya_yazma_hatasi(ust, ec ? ec : std::make_error_code(std::errc::not_a_directory)));
    return {};
}

namespace {

// One mutex per target path, held only while some save of that path runs.
class YolKilitleri {
    // The count covers holders and waiters alike; the entry leaves the map only when it reaches
    // zero, so a waiting thread's pointer stays valid.
    struct Girdi {
        std::recursive_mutex m;  // a store's own lock may already hold it
        std::size_t kullanan = 0;
    };

public:
    // Registers for a path, then waits for its mutex, and undoes both on destruction. It must be
    // destroyed on the thread that built it, because a recursive mutex belongs to its locking
    // thread.
    class Tutucu {
    public:
        Tutucu(YolKilitleri& k, std::string anahtar) : kilitler_(k), anahtar_(std::move(anahtar)) {
            {
                std::lock_guard g(kilitler_.m_);
                auto& g2 = kilitler_.girdiler_[anahtar_];
                if (!g2) g2 = std::make_unique<Girdi>();
                // Counted before the wait: otherwise the current holder could see zero and erase
                // the entry this thread is about to lock.
                ++g2->kullanan;
                girdi_ = g2.get();
            }
            // Waited for outside m_, so a slow save of one path does not hold up saves of other
            // paths.
            girdi_->m.lock();
        }
        ~Tutucu() {
            // Unlocked while this holder is still counted, so the entry cannot be erased between
            // here and the decrement. With a DepoKilidi around a save the count goes 1, 2, 1, 0,
            // and only the last step erases.
            girdi_->m.unlock();
            std::lock_guard g(kilitler_.m_);
            if (--girdi_->kullanan == 0) kilitler_.girdiler_.erase(anahtar_);
        }
        Tutucu(const Tutucu&) = delete;
        Tutucu& operator=(const Tutucu&) = delete;

    private:
        YolKilitleri& kilitler_;
        std::string anahtar_;
        Girdi* girdi_;
    };

private:
    std::mutex m_;
    std::map<std::string, std::unique_ptr<Girdi>> girdiler_;
};

YolKilitleri& yol_kilitleri() {
    static YolKilitleri k;
    return k;
}

std::string kilit_anahtari(const fs::path& hedef) {
    std::error_code ec;
    fs::path p = fs::absolute(hedef, ec);
    if (ec) p = hedef;
    return p.lexically_normal().string();
}

std::error_code son_hata() { return std::error_code(errno, std::generic_category()); }

// A temporary file of this call alone: a fresh name beside `taban`'s
// ("ayarlar.gecici" becomes "ayarlar.k3J9aZ.gecici"), created new and never
// through a link, so nothing planted at a temporary name is written through
// and no two saves share one. It has `kip` before any byte is written.
struct GeciciDosya {
    int fd = -1;
    fs::path yol;

    GeciciDosya() = default;
    GeciciDosya(const GeciciDosya&) = delete;
    GeciciDosya& operator=(const GeciciDosya&) = delete;
    // Not kept: closed and removed.
    ~GeciciDosya() {
        if (fd >= 0) ::close(fd);
        if (!yol.empty()) ::unlink(yol.c_str());
    }
    // Closed with its error checked; it stays for the rename.
    Sonuc<void> kapat() {
        const int f = std::exchange(fd, -1);
        if (::close(f) != 0) return hata(dosya_yazma_hatasi(yol, son_hata()));
        return {};
    }
    // Renamed over `hedef`: nothing left to remove.
    Sonuc<void> tasi(const fs::path& hedef) {
        if (::rename(yol.c_str(), hedef.c_str()) != 0) return hata(dosya_yazma_hatasi(hedef, son_hata()));
        yol.clear();
        return {};
    }
};

Sonuc<void> gecici_olustur(GeciciDosya& g, const fs::path& taban, mode_t kip) {
    static constexpr std::string_view HARFLER = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 uretec{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> secim(0, HARFLER.size() - 1);
    const std::string kok = taban.stem().native();
    const std::string uzanti = taban.extension().native();
    for (int deneme = 0; deneme < 100; ++deneme) {
        std::string ek(6, ' ');
        for (char& c : ek) c = HARFLER[secim(uretec)];
        fs::path yol = taban;
        yol.replace_filename(kok + "." + ek + uzanti);
        const int fd = ::open(yol.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kip);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return hata(dosya_yazma_hatasi(yol, son_hata()));
        }
        g.fd = fd;
        g.yol = std::move(yol);
        // open's mode counts only under the umask.
        if (::fchmod(fd, kip) != 0) return hata(dosya_yazma_hatasi(g.yol, son_hata()));
        return {};
    }
    return hata(dosya_yazma_hatasi(taban, std::make_error_code(std::errc::file_exists)));
}

Sonuc<void> hepsini_yaz(const GeciciDosya& g, std::string_view icerik) {
    std::size_t yazilan = 0;
    while (yazilan < icerik.size()) {
        const std::size_t parca = std::min<std::size_t>(icerik.size() - yazilan, 1u << 20);
        const auto n = ::write(g.fd, icerik.data() + yazilan, parca);
        if (n < 0) {
            if (errno == EINTR) continue;
            return hata(dosya_yazma_hatasi(g.yol, son_hata()));
        }
        yazilan += static_cast<std::size_t>(n);
    }
    return {};
}

// Flushed to the disk (unless `diske_yaz` is false), closed and renamed over
// the target; every step is checked, so a full disk is never reported as a save.
Sonuc<void> yerine_koy(GeciciDosya& g, const fs::path& hedef, bool diske_yaz = true) {
    if (diske_yaz && ::fsync(g.fd) != 0) return hata(dosya_yazma_hatasi(g.yol, son_hata()));
    if (auto k = g.kapat(); !k) return k;
    return g.tasi(hedef);
}

// Makes the rename itself durable; a failure here leaves a completed save.
void dizini_diske_yaz(const fs::path& hedef) {
    fs::path ust = hedef.parent_path();
    // A bare file name has an empty parent, which open would refuse; it lies in the working
    // directory.
    if (ust.empty()) ust = ".";
    int fd = ::open(ust.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A copy of a file too large to hold in memory, made as the writer makes
// its files.
Sonuc<void> buyuk_kopyala(const fs::path& kaynak, const fs::path& hedef, mode_t kip) {
    YolKilitleri::Tutucu kilit(yol_kilitleri(), kilit_anahtari(hedef));
    const int giren = ::open(kaynak.c_str(), O_RDONLY | O_CLOEXEC);
    if (giren < 0) return hata(dosya_yazma_hatasi(kaynak, son_hata()));
    struct Kapat {
        int fd;
        ~Kapat() { ::close(fd); }
    } giren_kapat{giren};
    GeciciDosya g;
    if (auto o = gecici_olustur(g, gecici_yolu(hedef, YazmaKurali::Gecici::SonunaEklenir), kip); !o) return o;
    std::vector<char> tampon(1u << 20);
    while (true) {
        const auto n = ::read(giren, tampon.data(), tampon.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return hata(dosya_yazma_hatasi(kaynak, son_hata()));
        }
        if (n == 0) break;
        if (auto y = hepsini_yaz(g, std::string_view(tampon.data(), static_cast<std::size_t>(n))); !y) return y;
    }
    if (auto y = yerine_koy(g, hedef); !y) return y;
    dizini_diske_yaz(hedef);
    return {};
}

// A target that the store's reader would reject is kept beside itself before
// it is replaced, so a hand-edited or damaged file is never lost.
Sonuc<void> bozuksa_sakla(const fs::path& hedef, const YazmaKurali& kural) {
    if (!kural.gecerli_mi) return {};
    std::error_code ec;
    const auto durum = fs::status(hedef, ec);
    if (ec || !fs::is_regular_file(durum)) return {};
    fs::path kopya = hedef;
    kopya += ".bozuk";
    if (depo_icin_buyuk(hedef)) {
        // Never read whole: its size alone makes it unreadable.
        if (auto s = buyuk_kopyala(hedef, kopya, kural.dosya_kipi); !s) return s;
    } else {
        auto baytlar = dosya_baytlari_oku(hedef);
        if (!baytlar) return hata(dosya_yazma_hatasi(hedef, "var olan dosya okunamadı; üzerine yazılmadı"));
        if (utf8::gecerli(*baytlar) && kural.gecerli_mi(*baytlar)) return {};
        YazmaKurali kopya_kurali;
        kopya_kurali.gecici = YazmaKurali::Gecici::SonunaEklenir;
        kopya_kurali.dosya_kipi = kural.dosya_kipi;  // the copy holds what the file held
        if (auto s = dosya_yaz(kopya, *baytlar, kopya_kurali); !s) return s;
    }
    gunluk_yaz("kayıt", fmt::format("{} okunamadı; kopyası {} olarak saklandı", yol_metni(hedef), yol_metni(kopya)));
    return {};
}

}  // namespace

// Wraps the file-local lock type, so the header can declare DepoKilidi without knowing it.
struct DepoKilidi::Tutucu {
    explicit Tutucu(const fs::path& hedef) : kilit(yol_kilitleri(), kilit_anahtari(hedef)) {}
    YolKilitleri::Tutucu kilit;
};

DepoKilidi::DepoKilidi(const fs::path& hedef) : tutucu_(std::make_unique<Tutucu>(hedef)) {}

// Defined here because unique_ptr needs the complete Tutucu to destroy it.
DepoKilidi::~DepoKilidi() = default;

Sonuc<void> dosya_yaz(const fs::path& hedef, std::string_view icerik, const YazmaKurali& kural) {
    if (auto d = ust_dizini_olustur(hedef); !d) return d;
    YolKilitleri::Tutucu kilit(yol_kilitleri(), kilit_anahtari(hedef));
    if (auto b = bozuksa_sakla(hedef, kural); !b) return b;
    GeciciDosya g;
    if (auto o = gecici_olustur(g, gecici_yolu(hedef, kural.gecici), kural.dosya_kipi); !o) return o;
    if (auto y = hepsini_yaz(g, icerik); !y) return y;
    if (auto y = yerine_koy(g, hedef, kural.diske_yaz); !y) return y;
    if (kural.diske_yaz) dizini_diske_yaz(hedef);
    return {};
}

}  // namespace norvika
