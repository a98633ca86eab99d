/*
 * Maps a day or a feed id to a file path under the given folder, and reads, writes, dates and
 * lists those files. Readers and writers build the path through the same function, so they meet at
 * the same file. Content reads treat a blank file as absent, while the listing goes by file name
 * alone and the age test by modification time alone. No state is kept between calls: each answer
 * comes from the disk.
 */
#include "onbellek/dosyalar.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <string>
#include <system_error>

#include "depo.hpp"
#include "metin.hpp"

namespace norvika {

namespace fs = std::filesystem;

namespace {

std::optional<Baytlar> dolu_oku(const fs::path& yol) {
    // A failed read and a blank file both come back as none, so callers cannot tell them apart.
    auto b = dosya_baytlari_oku(yol);
    if (!b || bos_icerik_mi(*b)) return std::nullopt;
    return b;
}

// Through the one file writer: a temporary file beside the target, flushed
// and renamed over it. A cache keeps no half-written temporary behind.
Sonuc<void> butun_yaz(const fs::path& hedef, std::string_view icerik) {
    YazmaKurali kural;
    kural.gecici = YazmaKurali::Gecici::SonunaEklenir;
    return dosya_yaz(hedef, icerik, kural);
}

bool ascii_rakam(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool bos_icerik_mi(std::string_view b) {
    // An empty range satisfies all_of, so zero bytes count as blank. The test is on single bytes:
    // a no-break space or a byte order mark makes the content non-blank.
    return std::all_of(b.begin(), b.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; });
}

fs::path gun_sayfasi_yolu(const fs::path& klasor, Tarih gun) { return klasor / gun_dosya_adi(gun, "htm"); }

std::optional<Baytlar> onbellekten_sayfa_oku(const fs::path& klasor, Tarih gun) {
    return dolu_oku(gun_sayfasi_yolu(klasor, gun));
}

// As `onbellekten_sayfa_oku` decides, without reading the whole page: the
// calendar asks this for every day of a month on every frame it draws.
bool onbellekte_var_mi(const fs::path& klasor, Tarih gun) {
    std::ifstream f(gun_sayfasi_yolu(klasor, gun), std::ios::binary);
    if (!f) return false;
    std::array<char, 4096> tampon;
    // The last block is usually short: read then fails but gcount still tells how many bytes
    // arrived. A blank file of 5000 bytes gives 4096, then 904 with the stream failed; those 904
    // are tested before the loop ends.
    while (f.read(tampon.data(), tampon.size()) || f.gcount() > 0) {
        if (!bos_icerik_mi(std::string_view(tampon.data(), static_cast<std::size_t>(f.gcount())))) return true;
        if (!f) break;
    }
    return false;
}

Sonuc<void> sayfayi_onbellege_yaz(const fs::path& klasor, Tarih gun, std::string_view baytlar) {
    const fs::path yol = gun_sayfasi_yolu(klasor, gun);
    if (baytlar.empty()) return hata(dosya_yazma_hatasi(yol, std::string(BOS_ICERIK_YAZILMAZ)));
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
    // An unknown time counts as not stale, so a missing page must be noticed by reading it, not
    // here.
    if (!t || *t > simdi) return false;
    return simdi - *t > omur;
}

std::vector<Tarih> onbellek_gunleri(const fs::path& klasor) {
    std::vector<Tarih> gunler;
    std::error_code ec;
    fs::directory_iterator it(klasor, ec);
    // An error ends the walk and keeps the days found so far; a folder that cannot be opened gives
    // an empty list.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // File names are bytes here; a name that is not UTF-8 fails the digit test anyway.
        const std::string ad = it->path().filename().string();
        // Eight digits and ".htm" make 12 bytes; the size is tested first, so begin() + 8 stays
        // inside the name.
        if (ad.size() != 12 || !ad.ends_with(".htm") || !std::all_of(ad.begin(), ad.begin() + 8, ascii_rakam))
            continue;
        const auto sayi = [&](std::size_t bas, std::size_t n) {
            int d = 0;
            for (std::size_t i = bas; i < bas + n; ++i) d = d * 10 + (ad[i] - '0');
            return d;
        };
        // "20240315.htm" gives 2024, 3 and 15. Two digits reach at most 99, so the casts lose
        // nothing; digits that make no date are skipped.
        auto t = tarih_olustur(sayi(0, 4), static_cast<std::uint8_t>(sayi(4, 2)), static_cast<std::uint8_t>(sayi(6, 2)));
        if (t) gunler.push_back(*t);
    }
    // Directory order is unspecified, so the ascending order comes from here.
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
    if (bos_icerik_mi(baytlar)) return hata(dosya_yazma_hatasi(yol, std::string(BOS_ICERIK_YAZILMAZ)));
    return butun_yaz(yol, baytlar);
}

}  // namespace norvika
