#pragma once
// Export of the visible list: a CSV file for a spreadsheet, saved into the
// user's download folder, and a Markdown text for the clipboard. Every
// function keeps the items in the order given (the window's display order).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hata.hpp"
#include "madde.hpp"
#include "tarih.hpp"

namespace norvika {

// The folder an export is saved into. The home folder is USERPROFILE, else
// HOME. Inside it, the download folder the desktop names in
// user-dirs.dirs (XDG_DOWNLOAD_DIR, under XDG_CONFIG_HOME or home/.config),
// else "Downloads", else the home folder itself. None without a home folder.
std::optional<std::filesystem::path> indirilenler_dizini();

// Writes "norvika-YYYY-MM-DD.csv" (byte-order mark, then `csv_metni`) into
// the folder under the first free name. The file is created exclusively, so
// a file that appears meanwhile is never overwritten: the next number is
// tried instead. Gives the path written.
Sonuc<std::filesystem::path> csv_yaz(const std::vector<Madde>& maddeler, const std::filesystem::path& klasor, Tarih gun);

// The CSV text without the byte-order mark: a header line, one line per item.
std::string csv_metni(const std::vector<Madde>& maddeler);

// One cell: line breaks become blanks, a leading tab, '+', '-', '=' or '@'
// gets an apostrophe (so a spreadsheet never reads a formula), and a cell
// holding ';' or '"' is quoted with its quotes doubled.
std::string csv_hucresi(std::string_view metin);

// The folder joined with the name when nothing is there; else the first of
// "stem-2.ext", "stem-3.ext", ... that is free.
std::filesystem::path serbest_yol(const std::filesystem::path& klasor, std::string_view ad);

// The Markdown text of the list: heading with the day, a per-source count
// line, two lines per item.
std::string markdown_ozet(const std::vector<Madde>& maddeler, Tarih gun);

// A backslash before each of # * < > [ \ ] _ ` | ~.
std::string markdown_kacis(std::string_view metin);

}  // namespace norvika
