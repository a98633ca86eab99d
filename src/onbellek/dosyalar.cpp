#include "onbellek/dosyalar.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "metin.hpp"

namespace norvika {

namespace fs = std::filesystem;

namespace {

std::error_code son_hata() { return std::error_code(errno != 0 ? errno : EIO, std::generic_category()); }

std::optional<Baytlar> butun_oku(const fs::path& yol) {
    std::FILE* f = std::fopen(yol.c_str(), "rb");
    if (f == nullptr) return std::nullopt;
    Baytlar b;
    char tampon[65536];
    bool hata_var = false;
    for (;;) {
        const std::size_t n = std::fread(tampon, 1, sizeof tampon, f);
        b.append(tampon, n);
        if (n < sizeof tampon) {
            hata_var = std::ferror(f) != 0;
            break;
        }
    }
    std::fclose(f);
    if (hata_var) return std::nullopt;
    return b;
}

std::optional<Baytlar> dolu_oku(const fs::path& yol) {
    auto b = butun_oku(yol);
    if (!b || bos_icerik_mi(*b)) return std::nullopt;
    return b;
}

// A name no other writer uses at the same time, in this process or another,
// so two writers of one target never write into one temporary file.
fs::path gecici_ad(const fs::path& hedef) {
    static const std::uint64_t tohum = [] {
        std::random_device r;
        return (static_cast<std::uint64_t>(r()) << 32) ^ r();
    }();
    static std::atomic<std::uint64_t> sayac{0};
    fs::path p = hedef;
    p += fmt::format(".{:016x}-{}.gecici", tohum, sayac.fetch_add(1));
    return p;
}

// The folder with its parents, then the file whole: a temporary file beside
// it, written, checked and closed, then renamed over the target.
Sonuc<void> butun_yaz(const fs::path& hedef, std::string_view icerik) {
    const fs::path klasor = hedef.parent_path();
    std::error_code ec;
    if (!klasor.empty()) {
        fs::create_directories(klasor, ec);
        if (ec) return hata(dosya_hatasi(klasor, ec));
    }
    const fs::path gecici = gecici_ad(hedef);
    errno = 0;
    std::FILE* f = std::fopen(gecici.c_str(), "wb");
    if (f == nullptr) return hata(dosya_hatasi(hedef, son_hata()));
    errno = 0;
    const bool yazildi = std::fwrite(icerik.data(), 1, icerik.size(), f) == icerik.size() && std::fflush(f) == 0;
    const std::error_code yazma_hatasi = yazildi ? std::error_code{} : son_hata();
    errno = 0;
    const bool kapandi = std::fclose(f) == 0;
    const std::error_code kapama_hatasi = kapandi ? std::error_code{} : son_hata();
    if (!yazildi || !kapandi) {
        fs::remove(gecici, ec);
        return hata(dosya_hatasi(hedef, !yazildi ? yazma_hatasi : kapama_hatasi));
    }
    fs::rename(gecici, hedef, ec);
    if (ec) {
        std::error_code yok_say;
        fs::remove(gecici, yok_say);
        return hata(dosya_hatasi(hedef, ec));
    }
    return {};
}

bool ascii_rakam(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool bos_icerik_mi(std::string_view b) {
    return std::all_of(b.begin(), b.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; });
}

fs::path gun_sayfasi_yolu(const fs::path& klasor, Tarih gun) { return klasor / gun_dosya_adi(gun, "htm"); }

std::optional<Baytlar> onbellekten_sayfa_oku(const fs::path& klasor, Tarih gun) {
    return dolu_oku(gun_sayfasi_yolu(klasor, gun));
}

bool onbellekte_var_mi(const fs::path& klasor, Tarih gun) { return onbellekten_sayfa_oku(klasor, gun).has_value(); }

Sonuc<void> sayfayi_onbellege_yaz(const fs::path& klasor, Tarih gun, std::string_view baytlar) {
    const fs::path yol = gun_sayfasi_yolu(klasor, gun);
    if (baytlar.empty()) return hata(dosya_hatasi(yol, std::string(BOS_ICERIK_YAZILMAZ)));
    return butun_yaz(yol, baytlar);
}

std::optional<Zaman> sayfa_zamani(const fs::path& klasor, Tarih gun) {
    std::error_code ec;
    const auto t = fs::last_write_time(gun_sayfasi_yolu(klasor, gun), ec);
    if (ec) return std::nullopt;
    return std::chrono::time_point_cast<Zaman::duration>(std::chrono::file_clock::to_sys(t));
}

bool onbellek_bayat_mi(const fs::path& klasor, Tarih gun, std::chrono::nanoseconds omur, Zaman simdi) {
    const auto t = sayfa_zamani(klasor, gun);
    if (!t || *t > simdi) return false;
    return simdi - *t > omur;
}

std::vector<Tarih> onbellek_gunleri(const fs::path& klasor) {
    std::vector<Tarih> gunler;
    std::error_code ec;
    fs::directory_iterator it(klasor, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // File names are bytes here; a name that is not UTF-8 fails the digit test anyway.
        const std::string ad = it->path().filename().string();
        if (ad.size() != 12 || !ad.ends_with(".htm") || !std::all_of(ad.begin(), ad.begin() + 8, ascii_rakam))
            continue;
        const auto sayi = [&](std::size_t bas, std::size_t n) {
            int d = 0;
            for (std::size_t i = bas; i < bas + n; ++i) d = d * 10 + (ad[i] - '0');
            return d;
        };
        auto t = tarih_olustur(sayi(0, 4), static_cast<std::uint8_t>(sayi(4, 2)), static_cast<std::uint8_t>(sayi(6, 2)));
        if (t) gunler.push_back(*t);
    }
    std::sort(gunler.begin(), gunler.end());
    return gunler;
}

fs::path besleme_onbellek_yolu(const fs::path& klasor, std::string_view kimlik) {
    return klasor / "beslemeler" / (dosya_adina_uygun(kimlik) + ".xml");
}

std::optional<Baytlar> onbellekten_besleme_oku(const fs::path& klasor, std::string_view kimlik) {
    return dolu_oku(besleme_onbellek_yolu(klasor, kimlik));
}

Sonuc<void> beslemeyi_onbellege_yaz(const fs::path& klasor, std::string_view kimlik, std::string_view baytlar) {
    const fs::path yol = besleme_onbellek_yolu(klasor, kimlik);
    if (bos_icerik_mi(baytlar)) return hata(dosya_hatasi(yol, std::string(BOS_ICERIK_YAZILMAZ)));
    return butun_yaz(yol, baytlar);
}

}  // namespace norvika
