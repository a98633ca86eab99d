#pragma once
// The status bar's transient message: one text with its expiry. A newer
// message always replaces the older one, whatever their durations.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "http.hpp"

namespace norvika {

struct DurumMesaji {
    std::optional<std::string> metin;
    std::optional<MonotonAn> bitis;

    // The text to show now; an expired message is cleared.
    std::optional<std::string> gecerli_metin(MonotonAn simdi);
    // Until the text expires (0 once it has); none without a message.
    std::optional<std::chrono::milliseconds> kalan_sure(MonotonAn simdi) const;

    bool operator==(const DurumMesaji&) const = default;
};

// Shows `metin` until `simdi` + `sure`.
void durum_mesaji_ver(DurumMesaji& mesaj, std::string_view metin, MonotonAn simdi, std::chrono::milliseconds sure);

}  // namespace norvika
