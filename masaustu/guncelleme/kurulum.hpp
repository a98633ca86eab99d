#pragma once
// Putting a downloaded update in place: the file's check, the install beside
// the running executable, the elevated route for a folder the user cannot
// write, the restart's start of the new program, and the leftovers.

#include <filesystem>
#include <string>
#include <string_view>

#include "guncelleme/bildiri.hpp"
#include "guncelleme/olay.hpp"

namespace norvika {

// The private folder of the elevated route is made in the temporary folder
// under this name with six random characters appended; it holds the new file
// and the two scripts.
inline constexpr std::string_view GUNCELLEME_KLASORU_ONEKI = "norvika-guncelleme.";
inline constexpr std::string_view GECICI_GUNCELLEME_DOSYASI = "norvika-guncelleme";
inline constexpr std::string_view KOPYALAMA_BETIGI = "norvika-kopyala.sh";
inline constexpr std::string_view GUNCELLEME_BETIGI = "norvika-guncelle.sh";

// The received bytes against the chosen build: the length first ("indirilen
// dosyanın boyutu tutmuyor ({} / {} bayt)", received / expected), then the
// SHA-256 ("indirilen dosyanın özeti (SHA-256) tutmuyor"; the expected text
// trimmed, either letter case).
GuncellemeSonucu<void> indirileni_dogrula(const GuncellemeBilgisi& bilgi, std::string_view baytlar);

// SHA-256 as 64 lower-case hexadecimal characters.
std::string sha256_onaltilik(std::string_view baytlar);

// TMPDIR when it names an absolute folder, else /tmp.
std::filesystem::path sistem_gecici_dizini();

// Installs verified bytes over the executable `exe`: `exe`.yeni written with
// the running file's permission bits and flushed to disk, `exe` renamed to
// `exe`.eski, `exe`.yeni renamed to `exe` (Yerinde). When access to the
// folder is denied, nothing is written beside `exe`: the bytes go to a fresh
// private folder (0700) in `gecici_dizin` instead (YonetimGerekli).
GuncellemeSonucu<Kurulum> guncellemeyi_yerlestir(const std::filesystem::path& exe, std::string_view baytlar,
                                                 const std::filesystem::path& gecici_dizin);
GuncellemeSonucu<Kurulum> guncellemeyi_yerlestir(const std::filesystem::path& exe, std::string_view baytlar);

// Removes `exe`.eski and `exe`.yeni; every failure is ignored.
void guncelleme_artiklarini_sil(const std::filesystem::path& exe);

// Writes the two scripts into the folder of `kurulum.yeni` and starts the
// unelevated one, which waits for process `beklenen` to end, copies the new
// file over the target through pkexec, removes the folder and starts the
// target again. Paths reach the scripts only as arguments. Fails with "betik
// yazılamadı: {}" or "güncelleme betiği başlatılamadı: {}" (also when pkexec
// is not on PATH: once the program has exited nothing could say so), and then
// removes what it wrote.
GuncellemeSonucu<void> guncelleme_betigi_calistir(const Kurulum::YonetimGerekli& kurulum, int beklenen);
// Waiting for this process.
GuncellemeSonucu<void> guncelleme_betigi_calistir(const Kurulum::YonetimGerekli& kurulum);

// The restart's last step before the process ends: Yerinde starts `exe`
// without arguments ("yeni sürüm başlatılamadı: {}"), YonetimGerekli starts
// the scripts.
GuncellemeSonucu<void> yeni_surumu_baslat(const Kurulum& kurulum);

// A text as one word for sh: in single quotes, every ' written as '\''.
std::string sh_tirnakla(std::string_view metin);

}  // namespace norvika
