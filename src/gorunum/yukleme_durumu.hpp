#pragma once
// The load state of the day the window shows, and the text the status bar
// gives for it.

#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "servis/yuklenen_gun.hpp"
#include "tarih.hpp"

namespace norvika {

namespace yukleme_durumlari {

// Nothing asked for yet (only at start).
struct Bos {
    bool operator==(const Bos&) const = default;
};
// A request for the day is under way.
struct Yukleniyor {
    Tarih gun;
    bool operator==(const Yukleniyor&) const = default;
};
// The day's result has arrived; what the status bar keeps of it.
struct Yuklendi {
    YuklenenGun ozet;
    bool operator==(const Yuklendi&) const = default;
};
// The request failed with this text.
struct Hata {
    std::string mesaj;
    Tarih gun;
    bool operator==(const Hata&) const = default;
};

}  // namespace yukleme_durumlari

class YuklemeDurumu {
public:
    using Bos = yukleme_durumlari::Bos;
    using Yukleniyor = yukleme_durumlari::Yukleniyor;
    using Yuklendi = yukleme_durumlari::Yuklendi;
    using Hata = yukleme_durumlari::Hata;
    using Deger = std::variant<Bos, Yukleniyor, Yuklendi, Hata>;

    YuklemeDurumu() = default;
    template <class T>
        requires std::is_constructible_v<Deger, T&&> && (!std::is_same_v<std::remove_cvref_t<T>, YuklemeDurumu>)
    YuklemeDurumu(T&& t) : deger(std::forward<T>(t)) {}

    template <class T>
    const T* al() const { return std::get_if<T>(&deger); }
    template <class T>
    bool mi() const { return std::holds_alternative<T>(deger); }
    bool yukleniyor() const { return mi<Yukleniyor>(); }

    // "Hazır — gün seçip yenileyin", "{long date} getiriliyor…", the loaded
    // day's counts and the Gazette's origin (or the failed sources), or the
    // day with its error.
    std::string metin() const;

    bool operator==(const YuklemeDurumu&) const = default;

    Deger deger;
};

}  // namespace norvika
