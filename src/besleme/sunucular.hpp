#pragma once
// The hosts the program talks to. Paths and queries stay with the code that
// builds the addresses; only the hosts are configuration, kept here in one place.

#include <string_view>

namespace norvika::sunucular {

inline constexpr std::string_view RESMI_GAZETE = "www.resmigazete.gov.tr";
inline constexpr std::string_view SGK = "www.sgk.gov.tr";

}  // namespace norvika::sunucular
