#pragma once
// The feed list waiting to be sent to the worker: a burst of topic changes
// sends only the last list, once it has stood for half a second.

#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "besleme/katalog.hpp"
#include "http.hpp"

namespace norvika {

inline constexpr std::chrono::milliseconds KONU_BEKLEMESI{500};

struct BekleyenKaynaklar {
    std::optional<std::vector<Kaynak>> kaynaklar;
    std::optional<MonotonAn> ayarlandi;
    std::uint64_t sayac = 0;  // lists released so far

    // The list waits from `simdi`; an earlier waiting list is dropped.
    void ayarla(std::vector<Kaynak> yeni, MonotonAn simdi);
    // Once the list has waited 500 ms: its release number and the list.
    std::optional<std::pair<std::uint64_t, std::vector<Kaynak>>> hazirsa_al(MonotonAn simdi);
    // Until the list may be released (0 once it may); none when nothing waits.
    std::optional<std::chrono::milliseconds> kalan_sure(MonotonAn simdi) const;

    bool operator==(const BekleyenKaynaklar&) const = default;
};

}  // namespace norvika
