/*
 * Turns a list of entries into a semicolon-separated CSV file or a Markdown summary, and works out
 * the folder such a file can go in. The folder lookup reads environment variables and the
 * desktop's own configuration, and falls back step by step to the home folder. The CSV text is
 * built whole in memory, then written to a numbered name that did not exist before, so an export
 * never replaces an existing file. The Markdown side only returns text. No state is shared between
 * calls.
 */
#include "disa_aktar.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "metin/utf8.hpp"
#include "ortam.hpp"

namespace norvika {
namespace fs = std::filesystem;

namespace {

// An empty value counts as unset: it would name the working directory.
std::optional<fs::path> ortam_yolu(std::string_view ad) {
    auto d = ortam_degiskeni(ad);
    if (!d || d->empty()) return std::nullopt;
    return fs::path(*d);
}

// An error while asking counts as no, so an unreachable folder is passed over like a missing one.
bool klasor_mu(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// user-dirs.dirs is a few lines; anything much larger is not that file.
constexpr std::uintmax_t AYAR_DOSYASI_SINIRI = 64 * 1024;

// The size is checked before the buffer is allocated, which bounds the memory used. If the file
// grows meanwhile, the extra bytes are not read.
std::optional<std::string> kucuk_dosya_oku(const fs::path& yol) {
    std::error_code ec;
    const auto boy = fs::file_size(yol, ec);
    if (ec || boy > AYAR_DOSYASI_SINIRI) return std::nullopt;
    std::ifstream f(yol, std::ios::binary);
    if (!f) return std::nullopt;
    std::string s(static_cast<std::size_t>(boy), '\0');
    f.read(s.data(), static_cast<std::streamsize>(s.size()));
    // A file that shrank after the size query gives fewer bytes; without this the text would end
    // in NULs.
    s.resize(static_cast<std::size_t>(f.gcount()));
    return s;
}

std::string_view bosluk_atla(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

// One line of user-dirs.dirs, shell style: XDG_DOWNLOAD_DIR="$HOME/İndirilenler"
// or an absolute path; backslash escapes one character. Anything else is
// not a download folder line.
std::optional<fs::path> indirme_satiri(std::string_view satir, const fs::path& ev) {
    constexpr std::string_view ANAHTAR = "XDG_DOWNLOAD_DIR";
    satir = bosluk_atla(satir);
    if (!satir.starts_with(ANAHTAR)) return std::nullopt;
    satir = bosluk_atla(satir.substr(ANAHTAR.size()));
    if (!satir.starts_with('=')) return std::nullopt;
    satir = bosluk_atla(satir.substr(1));
    if (!satir.starts_with('"')) return std::nullopt;
    satir.remove_prefix(1);

    bool goreli = false;
    // The name must end right after "$HOME": "$HOMEDIR/x" is another variable, fails this test
    // and, having no leading slash, is rejected below.
    if (satir.starts_with("$HOME") && (satir.size() == 5 || satir[5] == '/' || satir[5] == '"')) {
        goreli = true;
        satir.remove_prefix(5);
    } else if (!satir.starts_with('/')) {
        return std::nullopt;
    }

    std::string deger;
    bool kapandi = false;
    for (std::size_t i = 0; i < satir.size(); ++i) {
        const char c = satir[i];
        if (c == '"') {
            kapandi = true;
            break;
        }
        // The escaped character is taken as it is, so \" does not close the value. A backslash at
        // the very end of the line stays, but such a line has no closing quote and is refused
        // anyway.
        if (c == '\\' && i + 1 < satir.size()) ++i;
        deger += satir[i];
    }
    if (!kapandi || !utf8::gecerli(deger)) return std::nullopt;
    if (!goreli) return fs::path(deger);
    // Leading slashes must go, because appending an absolute path with `/` would discard `ev`:
    // "/İndirilenler" becomes "İndirilenler". For a value of slashes only, the search gives npos,
    // and the clamp to the size keeps substr from throwing.
    const auto kalan = std::string_view(deger).substr(std::min(deger.find_first_not_of('/'), deger.size()));
    // "$HOME/" is how the desktop says the folder is switched off.
    if (kalan.empty()) return ev;
    return ev / fs::path(std::string(kalan));
}

std::optional<fs::path> masaustu_indirilenler(const fs::path& ev) {
    fs::path ayar_dizini = ev / ".config";
    // A relative value is ignored and the default ".config" stays.
    if (auto d = ortam_yolu("XDG_CONFIG_HOME"); d && d->is_absolute()) ayar_dizini = *d;
    const auto icerik = kucuk_dosya_oku(ayar_dizini / "user-dirs.dirs");
    if (!icerik) return std::nullopt;
    // "$HOME" in the file is the variable, not our idea of the home folder.
    const fs::path ev_degiskeni = ortam_yolu("HOME").value_or(ev);
    std::optional<fs::path> sonuc;
    std::string_view kalan = *icerik;
    while (!kalan.empty()) {
        const auto son = kalan.find('\n');
        // On a last line without a newline `son` is npos, and substr then takes all that is left.
        const auto satir = kalan.substr(0, son);
        kalan = son == std::string_view::npos ? std::string_view{} : kalan.substr(son + 1);
        // Sourced by a shell, so the last assignment wins.
        if (auto d = indirme_satiri(satir, ev_degiskeni)) sonuc = std::move(d);
    }
    return sonuc;
}

// Candidate 1 is the name itself, then stem-2.ext, stem-3.ext, ...
fs::path aday(const fs::path& klasor, std::string_view ad, std::uint64_t n) {
    // For "a.csv", n = 1 gives "a.csv" and n = 2 gives "a-2.csv". Only the last dot splits the
    // name, and a name without one gets the number at its end.
    if (n <= 1) return klasor / fs::path(std::string(ad));
    const auto nokta = ad.rfind('.');
    const auto govde = nokta == std::string_view::npos ? ad : ad.substr(0, nokta);
    const auto uzanti = nokta == std::string_view::npos ? std::string_view{} : ad.substr(nokta);
    return klasor / fs::path(fmt::format("{}-{}{}", govde, n, uzanti));
}

// A failed query counts as free: creating the file then tells the real error.
bool bos_mu(const fs::path& yol) {
    std::error_code ec;
    // Looks at a link itself, not at its target, so a dangling link also counts as taken.
    return !fs::exists(fs::symlink_status(yol, ec));
}

// The answer holds only for the moment of the check; another process can take the name before it
// is used.
std::uint64_t ilk_bos(const fs::path& klasor, std::string_view ad, std::uint64_t n) {
    while (!bos_mu(aday(klasor, ad, n))) ++n;
    return n;
}

// Streams need not set errno, so callers clear it before the operation and `yedek` stands in when
// it is still 0.
std::error_code son_hata(std::errc yedek) {
    return errno != 0 ? std::error_code(errno, std::generic_category()) : std::make_error_code(yedek);
}

std::string puan_metni(const Madde& m) { return fmt::format("{}", static_cast<unsigned>(m.puan)); }

}  // namespace

std::optional<fs::path> indirilenler_dizini() {
    auto ev = ortam_yolu("USERPROFILE");
    if (!ev) ev = ortam_yolu("HOME");
    if (!ev) return std::nullopt;
    if (auto d = masaustu_indirilenler(*ev); d && klasor_mu(*d)) return d;
    if (auto d = *ev / "Downloads"; klasor_mu(d)) return d;
    // Last resort, returned without checking that it exists.
    return ev;
}

Sonuc<fs::path> csv_yaz(const std::vector<Madde>& maddeler, const fs::path& klasor, Tarih gun) {
    const std::string ad = fmt::format("norvika-{}.csv", tarih_iso_yaz(gun));
    const std::string icerik = "\xEF\xBB\xBF" + csv_metni(maddeler);

    std::uint64_t n = 1;
    for (;;) {
        // `n` carries over between rounds, so a name lost to another process is not tried again.
        n = ilk_bos(klasor, ad, n);
        const fs::path yol = aday(klasor, ad, n);
        errno = 0;
        // `noreplace` makes creation fail if the name exists; this, not the search above, is what
        // protects existing files.
        std::ofstream f(yol, std::ios::binary | std::ios::out | std::ios::noreplace);
        if (!f.is_open()) {
            const auto neden = son_hata(std::errc::io_error);
            // Someone took the name after it was found free: take the next one.
            if (neden == std::errc::file_exists || !bos_mu(yol)) {
                ++n;
                continue;
            }
            return hata(dosya_yazma_hatasi(yol, neden));
        }
        errno = 0;
        f.write(icerik.data(), static_cast<std::streamsize>(icerik.size()));
        // Buffered bytes may reach the file only here, so the failure check has to come after the
        // close.
        f.close();
        if (f.fail()) {
            const auto neden = son_hata(std::errc::io_error);
            // The file is ours alone; half a CSV would pass for an export.
            std::error_code yok;
            fs::remove(yol, yok);
            return hata(dosya_yazma_hatasi(yol, neden));
        }
        return yol;
    }
}

std::string csv_metni(const std::vector<Madde>& maddeler) {
    std::string s = "puan;kaynak;kategoriler;baslik;baglanti\n";
    for (const auto& m : maddeler) {
        std::string kategoriler;
        for (std::size_t i = 0; i < m.kategoriler.size(); ++i) {
            // A comma is not the column separator, so the list stays one cell without needing
            // quotes.
            if (i) kategoriler += ',';
            kategoriler += kategori_slug(m.kategoriler[i]);
        }
        s += fmt::format("{};{};{};{};{}\n", puan_metni(m), csv_hucresi(kaynak_etiketi(m.kaynak)),
                         csv_hucresi(kategoriler), csv_hucresi(m.baslik), csv_hucresi(m.baglanti));
    }
    return s;
}

// The order matters: line breaks become spaces so a record stays on one line, then the apostrophe
// keeps spreadsheets from reading the cell as a formula, then quoting wraps the result. Thus
// =1;"x" becomes "'=1;""x""".
std::string csv_hucresi(std::string_view metin) {
    std::string s(metin);
    std::replace(s.begin(), s.end(), '\r', ' ');
    std::replace(s.begin(), s.end(), '\n', ' ');
    if (!s.empty() && (s.front() == '\t' || s.front() == '+' || s.front() == '-' || s.front() == '=' || s.front() == '@'))
        s.insert(s.begin(), '\'');
    if (s.find_first_of(";\"") == std::string::npos) return s;
    std::string t = "\"";
    for (char c : s) {
        if (c == '"') t += '"';
        t += c;
    }
    t += '"';
    return t;
}

// Creates nothing, so the caller must still cope with the name being taken by the time it writes.
fs::path serbest_yol(const fs::path& klasor, std::string_view ad) {
    return aday(klasor, ad, ilk_bos(klasor, ad, 1));
}

std::string markdown_ozet(const std::vector<Madde>& maddeler, Tarih gun) {
    std::string s = fmt::format("# Norvika · {}\n\n", tarih_uzun_yaz(gun));
    if (maddeler.empty()) {
        s += "_Bu gün için süzgeçlere uyan madde yok._\n";
        return s;
    }

    // Labels in order of first appearance; the stable sort keeps that order
    // among equal counts.
    std::vector<std::pair<std::string, std::size_t>> sayimlar;
    for (const auto& m : maddeler) {
        auto etiket = kaynak_etiketi(m.kaynak);
        auto it = std::find_if(sayimlar.begin(), sayimlar.end(), [&](const auto& p) { return p.first == etiket; });
        if (it == sayimlar.end())
            sayimlar.emplace_back(std::move(etiket), 1);
        else
            ++it->second;
    }
    // Sources met as A, B, B, C are listed as "B 2, A 1, C 1".
    std::stable_sort(sayimlar.begin(), sayimlar.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string kaynaklar;
    for (std::size_t i = 0; i < sayimlar.size(); ++i) {
        if (i) kaynaklar += ", ";
        kaynaklar += fmt::format("{} {}", sayimlar[i].first, sayimlar[i].second);
    }
    s += fmt::format("{} madde · {}\n\n", maddeler.size(), kaynaklar);

    for (const auto& m : maddeler) {
        std::string kategoriler;
        for (std::size_t i = 0; i < m.kategoriler.size(); ++i) {
            if (i) kategoriler += ", ";
            kategoriler += kategori_etiketi(m.kategoriler[i]);
        }
        s += fmt::format("- **{}** · {}\n", puan_metni(m), markdown_kacis(m.baslik));
        // The two-space indent keeps this line inside the list item above.
        s += fmt::format("  {} · {} · {}\n", kaynak_etiketi(m.kaynak), markdown_kacis(kategoriler), m.baglanti);
    }
    return s;
}

// Works byte by byte, which is fine for UTF-8: the escaped characters are ASCII and never occur
// inside a multi-byte sequence. The backslash is in the set too, so one already in the text stays
// literal.
std::string markdown_kacis(std::string_view metin) {
    constexpr std::string_view OZEL = "#*<>[\\]_`|~";
    std::string s;
    s.reserve(metin.size());
    for (char c : metin) {
        if (OZEL.find(c) != std::string_view::npos) s += '\\';
        s += c;
    }
    return s;
}

}  // namespace norvika
