#pragma once
// What the window and the worker say to each other: the commands the window
// sends the worker, and the results the worker, the market thread and the
// source health check send back. Messages are moved through the channels,
// never shared; only the health check's cancel flag has two owners.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "besleme/katalog.hpp"
#include "bildirim.hpp"
#include "piyasa.hpp"
#include "servis.hpp"
#include "tarih.hpp"

namespace norvika {

// Set by the window when the user cancels; the check reads it between feeds.
using IptalBayragi = std::shared_ptr<std::atomic<bool>>;

namespace isci_komutlari {

// Refresh one day; the reply echoes `istek_no`. `zorla` goes to the network.
struct Gun {
    Tarih gun;
    std::uint64_t istek_no = 0;
    bool zorla = false;
    bool operator==(const Gun&) const = default;
};
// What the disk caches hold for a day, without the network.
struct Onizleme {
    Tarih gun;
    std::uint64_t istek_no = 0;
    bool operator==(const Onizleme&) const = default;
};
// Several days at once (the week window).
struct Hafta {
    std::vector<Tarih> gunler;
    bool zorla = false;
    bool operator==(const Hafta&) const = default;
};
// The chosen feeds replace the service's feed list.
struct Konular {
    std::vector<Kaynak> kaynaklar;
    bool operator==(const Konular&) const = default;
};
// The source health check of a day over these feeds.
struct SaglikDenetimi {
    std::vector<Kaynak> kaynaklar;
    IptalBayragi iptal;
    Tarih gun;
    bool operator==(const SaglikDenetimi&) const = default;
};

}  // namespace isci_komutlari

class IsciKomutu {
public:
    using Gun = isci_komutlari::Gun;
    using Onizleme = isci_komutlari::Onizleme;
    using Hafta = isci_komutlari::Hafta;
    using Konular = isci_komutlari::Konular;
    using SaglikDenetimi = isci_komutlari::SaglikDenetimi;

    using Deger = std::variant<Gun, Onizleme, Hafta, Konular, SaglikDenetimi>;

    template <class T>
        requires std::is_constructible_v<Deger, T&&> && (!std::is_same_v<std::remove_cvref_t<T>, IsciKomutu>)
    IsciKomutu(T&& t) : deger(std::forward<T>(t)) {}

    template <class T>
    const T* al() const { return std::get_if<T>(&deger); }
    template <class T>
    T* al() { return std::get_if<T>(&deger); }

    bool operator==(const IsciKomutu&) const = default;

    Deger deger;
};

// A day for the window: the outcome, an optional note for the status line
// (the fallback to a cached day, the disk preview), the request id of the
// command, and whether it is the disk preview.
struct GunYaniti {
    GunSonucu sonuc;
    std::optional<std::string> notu;
    std::uint64_t istek_no = 0;
    bool diskten = false;
    bool operator==(const GunYaniti&) const = default;
};

namespace isci_sonuclari {

// One pair per day that had data, in the requested order.
struct Hafta {
    std::vector<std::pair<Tarih, GunSonucu>> gunler;
    bool operator==(const Hafta&) const = default;
};
// Sent before each feed of a health check: feeds done, feeds in all.
struct SaglikIlerlemesi {
    std::size_t biten = 0;
    std::size_t toplam = 0;
    bool operator==(const SaglikIlerlemesi&) const = default;
};
// The market prices; on failure no rows, no update time and the error text.
struct Piyasa {
    std::vector<PiyasaFiyati> fiyatlar;
    std::optional<std::string> kaynak_tarihi;
    std::optional<std::string> hata;
    bool operator==(const Piyasa&) const = default;
};
// A day that could not be delivered: the text, the day asked for, the id.
struct Hata {
    std::string mesaj;
    Tarih gun;
    std::uint64_t istek_no = 0;
    bool operator==(const Hata&) const = default;
};

}  // namespace isci_sonuclari

class IsciSonucu {
public:
    using Gun = GunYaniti;
    using Hafta = isci_sonuclari::Hafta;
    using SaglikRaporu = norvika::SaglikRaporu;
    using SaglikIlerlemesi = isci_sonuclari::SaglikIlerlemesi;
    using Piyasa = isci_sonuclari::Piyasa;
    using Hata = isci_sonuclari::Hata;

    using Deger = std::variant<Gun, Hafta, SaglikRaporu, SaglikIlerlemesi, Piyasa, Hata>;

    template <class T>
        requires std::is_constructible_v<Deger, T&&> && (!std::is_same_v<std::remove_cvref_t<T>, IsciSonucu>)
    IsciSonucu(T&& t) : deger(std::forward<T>(t)) {}

    template <class T>
    const T* al() const { return std::get_if<T>(&deger); }
    template <class T>
    T* al() { return std::get_if<T>(&deger); }

    bool operator==(const IsciSonucu&) const = default;

    Deger deger;
};

}  // namespace norvika
