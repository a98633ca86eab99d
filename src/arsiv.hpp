#pragma once
// The archive search: words among the item titles of the cached Gazette
// days, newest day first. It reads only the disk.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tarih.hpp"

namespace norvika {

struct ArsivIsabeti {
    std::string baslik;
    std::string baglanti;
    std::string kaynak;  // the source's display label
    Tarih gun;           // the cached day the item stands on
    std::uint8_t puan = 0;
    bool operator==(const ArsivIsabeti&) const = default;
};

// Unicode lower case with İ as a plain i, then ı ş ğ ü ö ç to i s g u o c.
// Circumflexed letters stay: the archive's own fold, not `katla`.
std::string arama_katla(std::string_view s);

// A quick test on a page's text before it is parsed: false only when no
// item title of the page can hold `katli_sorgu` (already folded), because
// some run of ASCII letters and digits of it occurs nowhere in the text of
// the page's links once tags and comments are dropped and references
// decoded. Markup
// that could reorder or hide text (an unknown named reference, a table
// opened inside a link, a template, SVG or MathML, CDATA, frames, a list of
// choices) answers true.
bool basliklarda_gecebilir(std::string_view sayfa_metni, std::string_view katli_sorgu);

// The titles that hold every word of `sorgu` (each folded, in any order):
// at most `limit` hits, newest day first and in the day order within a day;
// the announcements section is never searched. Never fails: a day that
// cannot be read or parsed is skipped. `bugun` is Türkiye's today, for the score.
std::vector<ArsivIsabeti> arsivde_ara(const std::filesystem::path& klasor, std::string_view sorgu, std::size_t limit,
                                      std::optional<Tarih> ilk, std::optional<Tarih> son, Tarih bugun);

}  // namespace norvika
