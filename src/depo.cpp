#include "depo.hpp"

#include <cerrno>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <system_error>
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
    if (!fs::is_regular_file(yol, ec)) return std::nullopt;
    std::ifstream f(yol, std::ios::binary);
    if (!f) return std::nullopt;
    std::ostringstream s;
    s << f.rdbuf();
    if (f.bad()) return std::nullopt;
    return std::move(s).str();
}

namespace {

bool depo_icin_buyuk(const fs::path& yol) {
    std::error_code ec;
    const auto boy = fs::file_size(yol, ec);
    return !ec && boy > DEPO_BOYUT_SINIRI;
}

}  // namespace

std::optional<std::string> metin_dosyasi_oku(const fs::path& yol) {
    if (depo_icin_buyuk(yol)) return std::nullopt;
    auto b = dosya_baytlari_oku(yol);
    if (!b || !utf8::gecerli(*b)) return std::nullopt;
    return b;
}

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
    std::error_code ec;
    fs::create_directories(ust, ec);
    if (ec) return hata(dosya_hatasi(ust, ec));
    return {};
}

namespace {

// One mutex per target path, held only while some save of that path runs.
class YolKilitleri {
    struct Girdi {
        std::recursive_mutex m;  // a store's own lock may already hold it
        std::size_t kullanan = 0;
    };

public:
    class Tutucu {
    public:
        Tutucu(YolKilitleri& k, std::string anahtar) : kilitler_(k), anahtar_(std::move(anahtar)) {
            {
                std::lock_guard g(kilitler_.m_);
                auto& g2 = kilitler_.girdiler_[anahtar_];
                if (!g2) g2 = std::make_unique<Girdi>();
                ++g2->kullanan;
                girdi_ = g2.get();
            }
            girdi_->m.lock();
        }
        ~Tutucu() {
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

// Writes the whole text, flushes it to the disk and closes the file; every
// step is checked, so a full disk is never reported as a save.
Sonuc<void> tam_yaz(const fs::path& yol, std::string_view icerik, std::optional<mode_t> kip, bool diske_yaz = true) {
    int fd = ::open(yol.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kip.value_or(0666));
    if (fd < 0) return hata(dosya_hatasi(yol, son_hata()));
    // open's mode counts only for a file it creates, and only under the umask.
    if (kip && ::fchmod(fd, *kip) != 0) {
        const auto ec = son_hata();
        ::close(fd);
        return hata(dosya_hatasi(yol, ec));
    }
    std::size_t yazilan = 0;
    while (yazilan < icerik.size()) {
        const std::size_t parca = std::min<std::size_t>(icerik.size() - yazilan, 1u << 20);
        const auto n = ::write(fd, icerik.data() + yazilan, parca);
        if (n < 0) {
            if (errno == EINTR) continue;
            const auto ec = son_hata();
            ::close(fd);
            return hata(dosya_hatasi(yol, ec));
        }
        yazilan += static_cast<std::size_t>(n);
    }
    if (diske_yaz && ::fsync(fd) != 0) {
        const auto ec = son_hata();
        ::close(fd);
        return hata(dosya_hatasi(yol, ec));
    }
    if (::close(fd) != 0) return hata(dosya_hatasi(yol, son_hata()));
    return {};
}

// Makes the rename itself durable; a failure here leaves a completed save.
void dizini_diske_yaz(const fs::path& hedef) {
    fs::path ust = hedef.parent_path();
    if (ust.empty()) ust = ".";
    int fd = ::open(ust.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A copy of a file too large to hold in memory, made as the writer makes
// its files: a temporary beside the target (with the mode when one is set,
// before any byte is written), flushed, renamed over it.
Sonuc<void> buyuk_kopyala(const fs::path& kaynak, const fs::path& hedef, std::optional<mode_t> kip) {
    YolKilitleri::Tutucu kilit(yol_kilitleri(), kilit_anahtari(hedef));
    const fs::path gecici = gecici_yolu(hedef, YazmaKurali::Gecici::SonunaEklenir);
    const int giren = ::open(kaynak.c_str(), O_RDONLY | O_CLOEXEC);
    if (giren < 0) return hata(dosya_hatasi(kaynak, son_hata()));
    const int cikan = ::open(gecici.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kip.value_or(0666));
    const auto vazgec = [&](const fs::path& yol, std::error_code ec) {
        ::close(giren);
        if (cikan >= 0) ::close(cikan);
        std::error_code yok_say;
        fs::remove(gecici, yok_say);
        return hata(dosya_hatasi(yol, ec));
    };
    if (cikan < 0) return vazgec(gecici, son_hata());
    if (kip && ::fchmod(cikan, *kip) != 0) return vazgec(gecici, son_hata());
    std::vector<char> tampon(1u << 20);
    while (true) {
        const auto n = ::read(giren, tampon.data(), tampon.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return vazgec(kaynak, son_hata());
        }
        if (n == 0) break;
        std::size_t yazilan = 0;
        while (yazilan < static_cast<std::size_t>(n)) {
            const auto w = ::write(cikan, tampon.data() + yazilan, static_cast<std::size_t>(n) - yazilan);
            if (w < 0) {
                if (errno == EINTR) continue;
                return vazgec(gecici, son_hata());
            }
            yazilan += static_cast<std::size_t>(w);
        }
    }
    if (::fsync(cikan) != 0) return vazgec(gecici, son_hata());
    ::close(giren);
    if (::close(cikan) != 0) {
        const auto ec = son_hata();
        std::error_code yok_say;
        fs::remove(gecici, yok_say);
        return hata(dosya_hatasi(gecici, ec));
    }
    std::error_code ec;
    fs::rename(gecici, hedef, ec);
    if (ec) {
        std::error_code yok_say;
        fs::remove(gecici, yok_say);
        return hata(dosya_hatasi(hedef, ec));
    }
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
        if (!baytlar) return hata(dosya_hatasi(hedef, "var olan dosya okunamadı; üzerine yazılmadı"));
        if (utf8::gecerli(*baytlar) && kural.gecerli_mi(*baytlar)) return {};
        YazmaKurali kopya_kurali;
        kopya_kurali.gecici = YazmaKurali::Gecici::SonunaEklenir;
        kopya_kurali.tasinamazsa_geciciyi_sil = true;
        kopya_kurali.dosya_kipi = kural.dosya_kipi;  // the copy holds what the file held
        if (auto s = dosya_yaz(kopya, *baytlar, kopya_kurali); !s) return s;
    }
    gunluk_yaz("kayıt", fmt::format("{} okunamadı; kopyası {} olarak saklandı", yol_metni(hedef), yol_metni(kopya)));
    return {};
}

}  // namespace

struct DepoKilidi::Tutucu {
    explicit Tutucu(const fs::path& hedef) : kilit(yol_kilitleri(), kilit_anahtari(hedef)) {}
    YolKilitleri::Tutucu kilit;
};

DepoKilidi::DepoKilidi(const fs::path& hedef) : tutucu_(std::make_unique<Tutucu>(hedef)) {}

DepoKilidi::~DepoKilidi() = default;

Sonuc<void> dosya_yaz(const fs::path& hedef, std::string_view icerik, const YazmaKurali& kural) {
    if (auto d = ust_dizini_olustur(hedef); !d) return d;
    YolKilitleri::Tutucu kilit(yol_kilitleri(), kilit_anahtari(hedef));
    if (auto b = bozuksa_sakla(hedef, kural); !b) return b;
    const fs::path gecici = gecici_yolu(hedef, kural.gecici);
    if (auto y = tam_yaz(gecici, icerik, kural.dosya_kipi, kural.diske_yaz); !y) return y;
    std::error_code ec;
    fs::rename(gecici, hedef, ec);
    if (ec) {
        if (kural.tasinamazsa_geciciyi_sil) {
            std::error_code yok_say;
            fs::remove(gecici, yok_say);
        }
        return hata(dosya_hatasi(hedef, ec));
    }
    if (kural.diske_yaz) dizini_diske_yaz(hedef);
    return {};
}

}  // namespace norvika
