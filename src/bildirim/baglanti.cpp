/*
 * Sorts a text into foreign, the program's address without an item, or an item's link decoded from
 * hex. The text is trimmed and unquoted, the scheme compared without regard to ASCII case, the
 * slashes around the rest stripped and the item part decoded pair by pair. Once the scheme has
 * matched, whatever fails gives Maddesiz, not Yabanci.
 */
#include "bildirim/baglanti.hpp"

#include <optional>

#include "metin.hpp"
#include "metin/utf8.hpp"

namespace norvika {

namespace {

constexpr std::string_view ONEK = "norvika:";
constexpr std::string_view MADDE = "madde/";

std::optional<unsigned> hane(char c) {
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
    return std::nullopt;
}

char ascii_kucuk(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

BaglantiSonucu baglanti_coz(std::string_view metin) {
    std::string_view s = kirp(metin);
    while (!s.empty() && s.front() == '"') s.remove_prefix(1);
    while (!s.empty() && s.back() == '"') s.remove_suffix(1);

    if (s.size() < ONEK.size()) return BaglantiSonucu::Yabanci{};
    for (std::size_t i = 0; i < ONEK.size(); ++i)
        if (ascii_kucuk(s[i]) != ONEK[i]) return BaglantiSonucu::Yabanci{};

    std::string_view kalan = s.substr(ONEK.size());
    while (!kalan.empty() && kalan.front() == '/') kalan.remove_prefix(1);
    while (!kalan.empty() && kalan.back() == '/') kalan.remove_suffix(1);
    // Case counts here, unlike in the scheme: "NORVIKA:madde/6e" names an item, "norvika:Madde/6e"
    // does not.
    if (!kalan.starts_with(MADDE)) return BaglantiSonucu::Maddesiz{};

    // Byte pairs: a character outside ASCII is never a digit, so such an
    // item part is always Maddesiz.
    const std::string_view parca = kalan.substr(MADDE.size());
    if (parca.empty() || parca.size() % 2 != 0) return BaglantiSonucu::Maddesiz{};
    std::string baytlar;
    baytlar.reserve(parca.size() / 2);
    for (std::size_t i = 0; i < parca.size(); i += 2) {
        // "+" and one digit is also read as a number, as a plain number parser would.
        const auto ilk = parca[i] == '+' ? std::optional<unsigned>(0) : hane(parca[i]);
        const auto ikinci = hane(parca[i + 1]);
        if (!ilk || !ikinci) return BaglantiSonucu::Maddesiz{};
        // For "6E" the digits are 6 and 14, so the byte is 6 * 16 + 14 = 110, the letter n.
        baytlar.push_back(static_cast<char>(*ilk * 16 + *ikinci));
    }
    if (!utf8::gecerli(baytlar)) return BaglantiSonucu::Maddesiz{};
    return BaglantiSonucu::Madde{std::move(baytlar)};
}

}  // namespace norvika
