#pragma once
// The cache files: one file per Official Gazette day page and the last good
// body of each news feed. Readers never fail (a problem reads as absent);
// writers replace a file whole through the store writer (a temporary file and
// a rename), so a crash leaves the old file or the new one. Nothing here
// deletes a cache file.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "hata.hpp"
#include "http.hpp"
#include "tarih.hpp"

namespace norvika {

using Zaman = std::chrono::system_clock::time_point;

inline constexpr std::string_view BOS_ICERIK_YAZILMAZ = "boş içerik önbelleğe yazılmaz";

// Empty, or only space, tab, line feed, form feed and carriage return.
bool bos_icerik_mi(std::string_view baytlar);

// The day page file: folder/YYYYMMDD.htm.
std::filesystem::path gun_sayfasi_yolu(const std::filesystem::path& klasor, Tarih gun);

// The page bytes as fetched; none when missing, unreadable or blank.
std::optional<Baytlar> onbellekten_sayfa_oku(const std::filesystem::path& klasor, Tarih gun);
bool onbellekte_var_mi(const std::filesystem::path& klasor, Tarih gun);

// Refuses only empty bytes; creates the folder with its parents first.
Sonuc<void> sayfayi_onbellege_yaz(const std::filesystem::path& klasor, Tarih gun, std::string_view baytlar);

// The day file's last modification time; none when its metadata cannot be read.
std::optional<Zaman> sayfa_zamani(const std::filesystem::path& klasor, Tarih gun);

// True only when the file's time is known, not later than `simdi`, and older
// than `omur` by strictly more; a time in the future is never stale.
bool onbellek_bayat_mi(const std::filesystem::path& klasor, Tarih gun, std::chrono::nanoseconds omur, Zaman simdi);

// The days that have a day page file, ascending.
std::vector<Tarih> onbellek_gunleri(const std::filesystem::path& klasor);

// folder/beslemeler/<id made safe for a file name>.xml
std::filesystem::path besleme_onbellek_yolu(const std::filesystem::path& klasor, std::string_view kimlik);

// The feed body as fetched; none when missing, unreadable or blank.
std::optional<Baytlar> onbellekten_besleme_oku(const std::filesystem::path& klasor, std::string_view kimlik);

// Refuses blank bytes; creates the "beslemeler" folder with its parents first.
Sonuc<void> beslemeyi_onbellege_yaz(const std::filesystem::path& klasor, std::string_view kimlik, std::string_view baytlar);

}  // namespace norvika
