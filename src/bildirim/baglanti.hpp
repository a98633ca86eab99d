#pragma once
// The program's own addresses ("norvika:ac", "norvika:madde/<hex of the item's
// link>"), as they arrive on the command line, through the door from a second
// start, or from a clicked notice.

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace norvika {

namespace baglanti_sonuclari {

// Not an address of the program.
struct Yabanci {
    bool operator==(const Yabanci&) const = default;
};
// The program's address, naming no item: the window is to be shown.
struct Maddesiz {
    bool operator==(const Maddesiz&) const = default;
};
// The item's link, as it was encoded.
struct Madde {
    std::string baglanti;
    bool operator==(const Madde&) const = default;
};

}  // namespace baglanti_sonuclari

class BaglantiSonucu {
public:
    using Yabanci = baglanti_sonuclari::Yabanci;
    using Maddesiz = baglanti_sonuclari::Maddesiz;
    using Madde = baglanti_sonuclari::Madde;
    using Deger = std::variant<Yabanci, Maddesiz, Madde>;

    BaglantiSonucu() = default;
    template <class T>
        requires std::is_constructible_v<Deger, T&&> && (!std::is_same_v<std::remove_cvref_t<T>, BaglantiSonucu>)
    BaglantiSonucu(T&& t) : deger(std::forward<T>(t)) {}

    bool operator==(const BaglantiSonucu&) const = default;

    Deger deger;
};

// Never fails: any text is one of the three.
BaglantiSonucu baglanti_coz(std::string_view metin);

}  // namespace norvika
