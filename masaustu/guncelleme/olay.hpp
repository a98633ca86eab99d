#pragma once
// What the update's threads send back to the window, and what a finished
// installation leaves for the restart.

#include <filesystem>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "guncelleme/bildiri.hpp"

namespace norvika {

namespace kurulumlar {

// The new file has replaced the executable at `exe`; restarting means
// starting `exe` (after the rename /proc/self/exe names the ".eski" file).
struct Yerinde {
    std::filesystem::path exe;
    bool operator==(const Yerinde&) const = default;
};
// The executable's folder is not writable: the verified file lies at `yeni`
// in a private temporary folder and is copied over `hedef` with
// administrator rights once the program has exited. `ozet` is its SHA-256,
// checked again by the elevated copy.
struct YonetimGerekli {
    std::filesystem::path yeni;
    std::filesystem::path hedef;
    std::string ozet;
    bool operator==(const YonetimGerekli&) const = default;
};

}  // namespace kurulumlar

class Kurulum {
public:
    using Yerinde = kurulumlar::Yerinde;
    using YonetimGerekli = kurulumlar::YonetimGerekli;
    using Deger = std::variant<Yerinde, YonetimGerekli>;

    template <class T>
        requires std::is_constructible_v<Deger, T&&> && (!std::is_same_v<std::remove_cvref_t<T>, Kurulum>)
    Kurulum(T&& t) : deger(std::forward<T>(t)) {}

    bool operator==(const Kurulum&) const = default;

    Deger deger;
};

namespace guncelleme_olaylari {

struct Bulundu {
    GuncellemeBilgisi bilgi;
    bool operator==(const Bulundu&) const = default;
};
struct Guncel {
    bool operator==(const Guncel&) const = default;
};
struct DenetimHatasi {
    std::string hata;
    bool operator==(const DenetimHatasi&) const = default;
};
// The download thread's outcome: the installation, or why there is none.
struct Indirildi {
    GuncellemeSonucu<Kurulum> sonuc;
    bool operator==(const Indirildi&) const = default;
};

}  // namespace guncelleme_olaylari

// The one event type of the update channel; the check thread sends the first
// three, the download thread the last.
class GuncellemeOlayi {
public:
    using Bulundu = guncelleme_olaylari::Bulundu;
    using Guncel = guncelleme_olaylari::Guncel;
    using DenetimHatasi = guncelleme_olaylari::DenetimHatasi;
    using Indirildi = guncelleme_olaylari::Indirildi;
    using Deger = std::variant<Bulundu, Guncel, DenetimHatasi, Indirildi>;

    template <class T>
        requires std::is_constructible_v<Deger, T&&> && (!std::is_same_v<std::remove_cvref_t<T>, GuncellemeOlayi>)
    GuncellemeOlayi(T&& t) : deger(std::forward<T>(t)) {}

    bool operator==(const GuncellemeOlayi&) const = default;

    Deger deger;
};

}  // namespace norvika
