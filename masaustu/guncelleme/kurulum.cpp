/*
 * Checks a downloaded update, puts it in the program's place and starts it. guncellemeyi_yerlestir
 * writes the new file beside the executable and swaps the two by renaming; when access is denied
 * there, it leaves the file in a private temporary folder and returns YonetimGerekli instead.
 * yeni_surumu_baslat then either starts the program directly or launches a script that waits for
 * this process to end and has the copy made through pkexec. The digest travels with the result so
 * that the root step can test its own copy. Until that script runs, failures here remove the
 * folder; afterwards the script does.
 */
#include "guncelleme/kurulum.hpp"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "gunluk.hpp"
#include "hata.hpp"
#include "metin.hpp"
#include "metin/utf8.hpp"
#include "ortam.hpp"
#include "surec.hpp"

namespace norvika {

namespace fs = std::filesystem;

namespace {

// Appends to the name as it stands: "/opt/norvika" becomes "/opt/norvika.yeni". The result stays
// in the same folder, as the renames need, since they cannot cross file systems.
fs::path sonuna_ekle(const fs::path& yol, std::string_view ek) {
    fs::path p = yol;
    p += std::string(ek);
    return p;
}

// Only these two errors lead to the elevated route; others, such as a full disk, are reported as
// they are.
bool erisim_reddi(int hata_no) { return hata_no == EACCES || hata_no == EPERM; }

// Creates `yol` (it must not exist) with permission bits `kip`, writes every
// byte and flushes it to disk. The errno of the failed step, 0 on success; a
// file left half written is removed.
int yeni_dosya_yaz(const fs::path& yol, std::string_view baytlar, mode_t kip) {
    // O_EXCL refuses any existing name, a symbolic link included. Group and others get no access
    // until the final bits are set: for 0755 the file starts as 0700.
    const int fd = ::open(yol.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kip & 0700);
    if (fd < 0) return errno;
    // The errno comes in by value, so close and unlink cannot overwrite it before it is returned.
    auto vazgec = [&](int hata_no) {
        ::close(fd);
        ::unlink(yol.c_str());
        return hata_no;
    };
    // The umask must not take the execute bits off the new program.
    if (::fchmod(fd, kip) != 0) return vazgec(errno);
    std::size_t yazilan = 0;
    // Writes at most 1 MiB at a time and advances by what was really taken, so a short write goes
    // on from where it stopped. An interrupted call wrote nothing and is repeated from the same
    // offset.
    while (yazilan < baytlar.size()) {
        const std::size_t parca = std::min<std::size_t>(baytlar.size() - yazilan, std::size_t{1} << 20);
        const auto n = ::write(fd, baytlar.data() + yazilan, parca);
        if (n < 0) {
            if (errno == EINTR) continue;
            return vazgec(errno);
        }
        yazilan += static_cast<std::size_t>(n);
    }
    // The contents must be on disk before the caller renames the file; otherwise a crash could
    // leave the program's name on an incomplete file.
    if (::fsync(fd) != 0) return vazgec(errno);
    // close can still report a failed write. `vazgec` is not used here because it would close the
    // descriptor a second time.
    if (::close(fd) != 0) {
        const int hata_no = errno;
        ::unlink(yol.c_str());
        return hata_no;
    }
    return 0;
}

// Makes the renames in a folder durable.
void dizini_diske_yaz(const fs::path& dizin) {
    // A bare file name has an empty parent path, which stands for the current folder.
    const int fd = ::open(dizin.empty() ? "." : dizin.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the renames are already done, so a failure here does not undo the update.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The error_code overload does not throw, and a missing file is no error, so callers need not know
// how far an earlier step came.
void sessizce_sil(const fs::path& yol) {
    std::error_code yok_say;
    fs::remove(yol, yok_say);
}

// The elevated route's folder and its contents, by their known names only.
void ozel_klasoru_sil(const fs::path& klasor) {
    // The folder itself goes last, since rmdir removes only an empty one; with any other file
    // inside it stays.
    sessizce_sil(klasor / std::string(GECICI_GUNCELLEME_DOSYASI));
    sessizce_sil(klasor / std::string(KOPYALAMA_BETIGI));
    sessizce_sil(klasor / std::string(GUNCELLEME_BETIGI));
    ::rmdir(klasor.c_str());
}

GuncellemeSonucu<Kurulum> gecici_klasore_yaz(const fs::path& exe, std::string_view baytlar,
                                             const fs::path& gecici_dizin) {
    // mkdtemp replaces the six X in place and creates the folder with access for the user alone.
    // It needs a writable buffer, and the real name can be read only after the call.
    std::string sablon = (gecici_dizin / (std::string(GUNCELLEME_KLASORU_ONEKI) + "XXXXXX")).string();
    if (::mkdtemp(sablon.data()) == nullptr)
        return std::unexpected(fmt::format("geçici dosya yazılamadı: {}", sistem_nedeni(errno)));
    const fs::path klasor = sablon;
    const fs::path yeni = klasor / std::string(GECICI_GUNCELLEME_DOSYASI);
    if (const int h = yeni_dosya_yaz(yeni, baytlar, 0700); h != 0) {
        ozel_klasoru_sil(klasor);
        return std::unexpected(fmt::format("geçici dosya yazılamadı: {}", sistem_nedeni(h)));
    }
    // The digest is taken from the verified bytes in memory, not from the file, so a later change
    // to the file shows up in the root step.
    return Kurulum::YonetimGerekli{yeni, exe, sha256_onaltilik(baytlar)};
}

// The temporary name lies beside the target so that `mv` is a plain rename. mktemp creates it
// readable by its owner only, hence the chmod. sha256sum prints the digest, blanks and a name;
// `${toplam%% *}` keeps the part before the first blank. The comparison is exact, so the argument
// must be in lower case. After a successful `mv` the trap finds nothing left to remove.
constexpr std::string_view KOPYALAMA_BETIGI_METNI = R"(#!/bin/sh
# Norvika: copies a verified update over the installed program. Run as root
# through pkexec by norvika-guncelle.sh; every path comes as an argument.
#   norvika-kopyala.sh NEW-FILE TARGET SHA256
set -u
PATH=/usr/sbin:/usr/bin:/sbin:/bin
export PATH
yeni=$1
hedef=$2
ozet=$3
# A fresh name beside the target, renamed over it in one step: writing into
# a running program's file can fail, and a reader never sees half a file.
gecici=$(mktemp "$hedef.XXXXXX") || exit 1
trap 'rm -f -- "$gecici"' EXIT
cp -- "$yeni" "$gecici" || exit 1
# The digest of the copy itself, which only root can change from here on.
toplam=$(sha256sum < "$gecici") || exit 1
[ "${toplam%% *}" = "$ozet" ] || exit 1
chmod 0755 -- "$gecici" || exit 1
sync -- "$gecici" || exit 1
mv -f -- "$gecici" "$hedef" || exit 1
)";

// `kill -0` sends no signal and only tests whether the process still exists. The folder is cleared
// before `exec`, because nothing after that line would run. The file names are written out here
// and must agree with the constants used when the files are created.
constexpr std::string_view GUNCELLEME_BETIGI_METNI = R"(#!/bin/sh
# Norvika: finishes an update of a program installed where the user cannot
# write. Started by the program just before it exits.
#   norvika-guncelle.sh PID FOLDER TARGET SHA256
pid=$1
klasor=$2
hedef=$3
ozet=$4
while kill -0 "$pid" 2>/dev/null; do
    sleep 0.1
done
pkexec /bin/sh "$klasor/norvika-kopyala.sh" "$klasor/norvika-guncelleme" "$hedef" "$ozet"
rm -f -- "$klasor/norvika-guncelleme" "$klasor/norvika-kopyala.sh" "$klasor/norvika-guncelle.sh"
rmdir -- "$klasor"
# Started again as the user whether or not the copy went through; the root
# step has neither the user's display nor home.
exec "$hedef"
)";

}  // namespace

GuncellemeSonucu<void> indirileni_dogrula(const GuncellemeBilgisi& bilgi, std::string_view baytlar) {
    // The length comes first: it costs nothing and gives a clearer message than a digest that
    // differs.
    if (baytlar.size() != bilgi.boyut)
        return std::unexpected(
            fmt::format("indirilen dosyanın boyutu tutmuyor ({} / {} bayt)", baytlar.size(), bilgi.boyut));
    const std::string gercek = sha256_onaltilik(baytlar);
    const std::string_view beklenen = kirp(bilgi.sha256);
    // Folds only A to Z, whatever the locale, so a manifest digest in upper case matches as well.
    // The computed one is compared unchanged.
    const auto kucuk = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // Different lengths also count as unequal, so a shortened digest cannot match by its
    // beginning.
    if (!std::ranges::equal(gercek, beklenen, {}, {}, kucuk))
        return std::unexpected("indirilen dosyanın özeti (SHA-256) tutmuyor");
    return {};
}

std::string sha256_onaltilik(std::string_view baytlar) {
    unsigned char ozet[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(ozet, reinterpret_cast<const unsigned char*>(baytlar.data()), baytlar.size());
    // The length is passed explicitly because a digest may contain zero bytes. 32 bytes give 64
    // characters.
    return onaltilik(std::string_view(reinterpret_cast<const char*>(ozet), sizeof ozet));
}

fs::path sistem_gecici_dizini() {
    // A relative TMPDIR is passed over, since its meaning would change with the current folder.
    if (auto d = ortam_degiskeni("TMPDIR"); d && fs::path(*d).is_absolute()) return *d;
    return "/tmp";
}

GuncellemeSonucu<Kurulum> guncellemeyi_yerlestir(const fs::path& exe, std::string_view baytlar,
                                                 const fs::path& gecici_dizin) {
    struct stat durum;
    if (::stat(exe.c_str(), &durum) != 0)
        return std::unexpected(fmt::format("yeni sürüm yazılamadı: {}", sistem_nedeni(errno)));
    // Keeps the old program's permissions without the set-user, set-group and sticky bits: a mode
    // of 0100755 gives 0755.
    const mode_t kip = durum.st_mode & 0777;

    const fs::path yeni = sonuna_ekle(exe, ".yeni");
    // A stale ".yeni" (or anything else under that name) goes first, so the
    // new file is always one we created.
    int h = ::unlink(yeni.c_str()) == 0 || errno == ENOENT ? 0 : errno;
    if (h == 0) h = yeni_dosya_yaz(yeni, baytlar, kip);
    // A denial from removing the stale file or from creating the new one ends up here. Nothing has
    // been renamed yet, so the installed program is untouched.
    if (erisim_reddi(h)) return gecici_klasore_yaz(exe, baytlar, gecici_dizin);
    if (h != 0) return std::unexpected(fmt::format("yeni sürüm yazılamadı: {}", sistem_nedeni(h)));

    const fs::path eski = sonuna_ekle(exe, ".eski");
    sessizce_sil(eski);
    // The running program is renamed, not overwritten: the process keeps its file under the new
    // name, while writing into it could be refused.
    if (::rename(exe.c_str(), eski.c_str()) != 0) {
        // Saved first, because the cleanup may change errno.
        const int r = errno;
        sessizce_sil(yeni);
        return std::unexpected(fmt::format("eski sürüm kenara alınamadı: {}", sistem_nedeni(r)));
    }
    // If this rename fails, the old program gets its name back, so that the path still leads to
    // something that starts.
    if (::rename(yeni.c_str(), exe.c_str()) != 0) {
        const int r = errno;
        ::rename(eski.c_str(), exe.c_str());
        return std::unexpected(fmt::format("yeni sürüm yerine konamadı: {}", sistem_nedeni(r)));
    }
    // After both renames, so that one flush covers the two.
    dizini_diske_yaz(exe.parent_path());
    return Kurulum::Yerinde{exe};
}

GuncellemeSonucu<Kurulum> guncellemeyi_yerlestir(const fs::path& exe, std::string_view baytlar) {
    return guncellemeyi_yerlestir(exe, baytlar, sistem_gecici_dizini());
}

// The ".eski" file belongs to the program that was still running during the swap, so it is left to
// the next start, when Guncelleme::yeni calls this.
void guncelleme_artiklarini_sil(const fs::path& exe) {
    sessizce_sil(sonuna_ekle(exe, ".eski"));
    sessizce_sil(sonuna_ekle(exe, ".yeni"));
}

std::string sh_tirnakla(std::string_view metin) {
    std::string s = "'";
    for (char c : metin) {
        // A single quote cannot be escaped inside single quotes, so the text is closed, an escaped
        // quote added and the text opened again: it's becomes 'it'\''s'. Empty text gives ''.
        if (c == '\'')
            s += "'\\''";
        else
            s += c;
    }
    s += '\'';
    return s;
}

GuncellemeSonucu<void> guncelleme_betigi_calistir(const Kurulum::YonetimGerekli& kurulum, int beklenen) {
    const fs::path klasor = kurulum.yeni.parent_path();
    // Looked up while the program still runs and can show the error; the script would discover it
    // only after the program had gone.
    if (!programi_bul("pkexec")) {
        ozel_klasoru_sil(klasor);
        return std::unexpected("güncelleme betiği başlatılamadı: pkexec bulunamadı (pkexec paketi kurulu olmalı)");
    }
    const fs::path kopyala = klasor / std::string(KOPYALAMA_BETIGI);
    const fs::path guncelle = klasor / std::string(GUNCELLEME_BETIGI);
    // Both scripts must exist before the first is started, since it calls the second. Existing
    // files under these names make the step fail.
    for (const auto& [yol, metin] : {std::pair{kopyala, KOPYALAMA_BETIGI_METNI}, std::pair{guncelle, GUNCELLEME_BETIGI_METNI}}) {
        if (const int h = yeni_dosya_yaz(yol, metin, 0700); h != 0) {
            ozel_klasoru_sil(klasor);
            return std::unexpected(fmt::format("betik yazılamadı: {}", sistem_nedeni(h)));
        }
    }
    // After the shell and the script's path, the order must match the script's $1 to $4: process,
    // folder, target, digest.
    const std::vector<std::string> argumanlar{"/bin/sh", guncelle.string(), std::to_string(beklenen),
                                              klasor.string(), kurulum.hedef.string(), kurulum.ozet};
    if (auto b = surec_baslat(argumanlar); !b) {
        ozel_klasoru_sil(klasor);
        return std::unexpected(fmt::format("güncelleme betiği başlatılamadı: {}", b.error().neden));
    }
    // The quoted line is for the log alone. The process above received the arguments as a list, so
    // no shell had to split them.
    std::string komut;
    for (const auto& a : argumanlar) {
        if (!komut.empty()) komut += ' ';
        komut += sh_tirnakla(utf8::onar(a));
    }
    gunluk_yaz("güncelleme", fmt::format("yönetici kopyası bekliyor: {}", komut));
    return {};
}

GuncellemeSonucu<void> guncelleme_betigi_calistir(const Kurulum::YonetimGerekli& kurulum) {
    // The script waits for this very process, so the copy begins only once the caller has exited.
    return guncelleme_betigi_calistir(kurulum, static_cast<int>(::getpid()));
}

GuncellemeSonucu<void> yeni_surumu_baslat(const Kurulum& kurulum) {
    if (const auto* y = std::get_if<Kurulum::Yerinde>(&kurulum.deger)) {
        // Success means that the new process was started, not that it is already running properly.
        if (auto b = surec_baslat({y->exe.string()}); !b)
            return std::unexpected(fmt::format("yeni sürüm başlatılamadı: {}", b.error().neden));
        return {};
    }
    // std::get throws for any other alternative, so a new kind of Kurulum needs its own branch
    // above.
    return guncelleme_betigi_calistir(std::get<Kurulum::YonetimGerekli>(kurulum.deger));
}

}  // namespace norvika
