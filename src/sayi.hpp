#pragma once
// The one reader of decimal numbers in files, dates and user input: an
// optional '+', then ASCII digits only, within the range of the type. No
// minus sign, no blanks, no exceptions.

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>

namespace norvika {

template <class T>
    requires std::is_integral_v<T>
std::optional<T> sayi_oku(std::string_view s) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    std::uint64_t d = 0;
    constexpr auto ust = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto r = static_cast<std::uint64_t>(c - '0');
        if (d > (ust - r) / 10) return std::nullopt;
        d = d * 10 + r;
    }
    return static_cast<T>(d);
}

// A signed number of pages and feeds: an optional '+' or '-', then ASCII
// digits only, within the range of the type.
template <class T>
    requires std::is_integral_v<T> && std::is_signed_v<T>
std::optional<T> isaretli_sayi_oku(std::string_view s) {
    bool eksi = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        eksi = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty() || s.front() == '+') return std::nullopt;
    const auto d = sayi_oku<std::uint64_t>(s);
    if (!d) return std::nullopt;
    const auto ust = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    if (*d > ust + (eksi ? 1 : 0)) return std::nullopt;
    if (!eksi) return static_cast<T>(*d);
    return static_cast<T>(-static_cast<std::int64_t>(*d - 1) - 1);
}

}  // namespace norvika
