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

}  // namespace norvika
