#pragma once
// The record mechanism behind every JSON file the program keeps: a record
// declares its fields once, and the same table reads it leniently and writes
// it in a fixed, pretty-printed form.
//
// Declaring a record (inside the struct, or as a free function
// `kayit_tanimi(kayit::Tur<Ad>)` in the record's namespace when the struct
// cannot be touched):
//
//     struct Depo {
//         std::uint32_t surum = 1;
//         std::vector<std::string> kimlikler;
//         static auto kayit_tanimi() {
//             return kayit::tanim("Depo",
//                                 kayit::alan("surum", &Depo::surum),
//                                 kayit::alan("kimlikler", &Depo::kimlikler));
//         }
//     };
//
// A field is `alan(key, member)`, `alan(key, member, default)` or
// `alan(key, member, kayit::zorunlu)`. A missing key keeps the member's value
// in the default record the read starts from (the record's own initialisers,
// or the record given to `coz`), unless the field names a default of its own;
// a `zorunlu` field must be present.
//
// Value types understood: bool, every integer type (range-checked, fractions
// refused), double/float, std::string, std::optional (null when absent),
// std::vector and std::set (arrays; a set merges repeats and is written in
// ascending order), std::pair (an array of two), std::map<std::string, X>
// (an object), declared records (nested objects), enums stored as texts, and
// any type with a `Kodlayici<X>` specialisation.
//
// Enums stored as texts declare, in their namespace,
//     std::span<const kayit::Secenek<E>> kayit_metinleri(kayit::Tur<E>);
// and, when an unknown text should read as some value instead of failing,
//     E kayit_bilinmeyen(kayit::Tur<E>);
//
// Reading rules (`coz`, `json_coz`, `jsondan`): a leading byte-order mark, text
// that is not UTF-8, a key given twice in one object, anything but blanks,
// tabs, CR and LF after the value, a value of the wrong type, an integer out
// of its field's range (never wrapped) and a fraction for an integer field are
// errors. Unknown keys are skipped whatever their value. An array in place of a
// record holds its fields in field order; missing trailing elements take their
// defaults, surplus elements are an error. Errors are `Hata::Ayristirma` whose
// text names the record ("struct Ad") and the place of the fault.
//
// Writing (`yaz`): the fields in declaration order, two-space indent, empty
// arrays as "[]", no newline after the closing brace. A text that is not
// UTF-8 or a number that is not finite fails with `Hata::Ayristirma`.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "hata.hpp"

namespace norvika::kayit {

using Json = nlohmann::ordered_json;

template <class T>
struct Tur {};

struct Zorunlu {};
inline constexpr Zorunlu zorunlu{};

template <class T, class M>
struct Alan {
    std::string_view ad;
    M T::*uye;
    std::optional<M> varsayilan;
    bool zorunlu = false;
};

template <class T, class M>
Alan<T, M> alan(std::string_view ad, M T::*uye) {
    return {ad, uye, std::nullopt, false};
}
template <class T, class M>
Alan<T, M> alan(std::string_view ad, M T::*uye, std::type_identity_t<M> varsayilan) {
    return {ad, uye, std::move(varsayilan), false};
}
template <class T, class M>
Alan<T, M> alan(std::string_view ad, M T::*uye, Zorunlu) {
    return {ad, uye, std::nullopt, true};
}

template <class T, class... A>
struct Tanim {
    std::string_view ad;
    std::tuple<A...> alanlar;
};

template <class T, class... M>
Tanim<T, Alan<T, M>...> tanim(std::string_view ad, Alan<T, M>... alanlar) {
    return {ad, std::tuple<Alan<T, M>...>(std::move(alanlar)...)};
}

template <class E>
struct Secenek {
    E deger;
    std::string_view metin;
};

// Thrown inside the mechanism only; the public functions turn it into a Hata.
// A custom `Kodlayici` reports a bad value by throwing it.
class OkumaIstisnasi : public std::runtime_error {
public:
    explicit OkumaIstisnasi(std::string sorun) : std::runtime_error(sorun), sorun_(std::move(sorun)) {}
    void yol_ekle(std::string parca) { yol_.push_back(std::move(parca)); }
    const std::string& sorun() const { return sorun_; }
    std::string yol() const;  // outermost first: "suzgec.kelimeler[2]"

private:
    std::string sorun_;
    std::vector<std::string> yol_;  // innermost first
};

class YazmaIstisnasi : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Extension point for types the mechanism does not know:
//     template <> struct kayit::Kodlayici<X> {
//         static void oku(const Json& j, X& x);   // throws OkumaIstisnasi
//         static Json yaz(const X& x);            // throws YazmaIstisnasi
//     };
template <class V>
struct Kodlayici;

// Name of a JSON value's type, for error texts ("metin", "sayı", ...).
std::string json_turu(const Json& j);

namespace ic {

template <class T>
concept UyeTanimli = requires { T::kayit_tanimi(); };
template <class T>
concept AdlTanimli = requires { kayit_tanimi(Tur<T>{}); };
template <class E>
concept MetinEnum = std::is_enum_v<E> && requires { kayit_metinleri(Tur<E>{}); };
template <class E>
concept BilinmeyenliEnum = MetinEnum<E> && requires { { kayit_bilinmeyen(Tur<E>{}) } -> std::same_as<E>; };
template <class V>
concept OzelKodlu = requires(const Json& j, V& v, const V& cv) {
    Kodlayici<V>::oku(j, v);
    { Kodlayici<V>::yaz(cv) } -> std::same_as<Json>;
};

template <class V> struct OptionalMi : std::false_type {};
template <class V> struct OptionalMi<std::optional<V>> : std::true_type {};
template <class V> struct VektorMu : std::false_type {};
template <class V, class A> struct VektorMu<std::vector<V, A>> : std::true_type {};
template <class V> struct KumeMi : std::false_type {};
template <class V, class K, class A> struct KumeMi<std::set<V, K, A>> : std::true_type {};
template <class V> struct CiftMi : std::false_type {};
template <class A, class B> struct CiftMi<std::pair<A, B>> : std::true_type {};
template <class V> struct HaritaMi : std::false_type {};
template <class V, class K, class A> struct HaritaMi<std::map<std::string, V, K, A>> : std::true_type {};

[[noreturn]] void tur_hatasi(std::string_view beklenen, const Json& j);
[[noreturn]] void tamsayi_hatasi(std::string_view tur_adi, const Json& j);
std::string tamsayi_adi(bool isaretli, int bit);
std::string metin_listesi(std::span<const std::string_view> metinler);
std::string eksik_alan(std::string_view ad);
[[noreturn]] void kayit_turu_hatasi(std::string_view kayit_adi, const Json& j);
[[noreturn]] void fazla_oge_hatasi(std::string_view kayit_adi, std::size_t alan_sayisi, std::size_t oge_sayisi);

}  // namespace ic

template <class T>
concept KayitTuru = ic::UyeTanimli<T> || ic::AdlTanimli<T>;

template <KayitTuru T>
auto tanim_al() {
    if constexpr (ic::UyeTanimli<T>)
        return T::kayit_tanimi();
    else
        return kayit_tanimi(Tur<T>{});
}

template <class V>
void deger_oku(const Json& j, V& v);
template <class V>
Json deger_yaz(const V& v);

namespace ic {

template <class T, class M>
void alan_oku(const Json* j, T& kayit, const Alan<T, M>& a) {
    if (!j) {
        if (a.zorunlu) throw OkumaIstisnasi(eksik_alan(a.ad));
        if (a.varsayilan) kayit.*a.uye = *a.varsayilan;
        return;
    }
    try {
        deger_oku(*j, kayit.*a.uye);
    } catch (OkumaIstisnasi& e) {
        e.yol_ekle(std::string(a.ad));
        throw;
    }
}

template <KayitTuru T>
void kayit_oku(const Json& j, T& kayit) {
    const auto t = tanim_al<T>();
    constexpr std::size_t n = std::tuple_size_v<decltype(t.alanlar)>;
    if (j.is_object()) {
        std::apply(
            [&](const auto&... a) {
                (([&] {
                     auto it = j.find(std::string(a.ad));
                     alan_oku(it == j.end() ? nullptr : &*it, kayit, a);
                 }()),
                 ...);
            },
            t.alanlar);
    } else if (j.is_array()) {
        if (j.size() > n) fazla_oge_hatasi(t.ad, n, j.size());
        std::size_t i = 0;
        std::apply(
            [&](const auto&... a) {
                (([&] {
                     alan_oku(i < j.size() ? &j[i] : nullptr, kayit, a);
                     ++i;
                 }()),
                 ...);
            },
            t.alanlar);
    } else {
        kayit_turu_hatasi(t.ad, j);
    }
}

template <KayitTuru T>
Json kayit_yaz(const T& kayit) {
    Json j = Json::object();
    const auto t = tanim_al<T>();
    std::apply([&](const auto&... a) { ((j[std::string(a.ad)] = deger_yaz(kayit.*a.uye)), ...); }, t.alanlar);
    return j;
}

template <class Kap>
void oge_oku(const Json& j, std::size_t i, Kap& hedef) {
    try {
        deger_oku(j, hedef);
    } catch (OkumaIstisnasi& e) {
        e.yol_ekle("[" + std::to_string(i) + "]");
        throw;
    }
}

}  // namespace ic

template <class V>
void deger_oku(const Json& j, V& v) {
    if constexpr (ic::OzelKodlu<V>) {
        Kodlayici<V>::oku(j, v);
    } else if constexpr (std::is_same_v<V, bool>) {
        if (!j.is_boolean()) ic::tur_hatasi("mantıksal değer", j);
        v = j.get<bool>();
    } else if constexpr (std::is_integral_v<V>) {
        const std::string ad = ic::tamsayi_adi(std::is_signed_v<V>, int(sizeof(V) * 8));
        if (j.is_number_unsigned()) {
            const auto u = j.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<V>::max())) ic::tamsayi_hatasi(ad, j);
            v = static_cast<V>(u);
        } else if (j.is_number_integer()) {
            const auto s = j.get<std::int64_t>();
            if constexpr (std::is_unsigned_v<V>) {
                ic::tamsayi_hatasi(ad, j);  // every negative number
            } else {
                if (s < static_cast<std::int64_t>(std::numeric_limits<V>::min()) ||
                    s > static_cast<std::int64_t>(std::numeric_limits<V>::max()))
                    ic::tamsayi_hatasi(ad, j);
                v = static_cast<V>(s);
            }
        } else {
            ic::tamsayi_hatasi(ad, j);
        }
    } else if constexpr (std::is_floating_point_v<V>) {
        if (!j.is_number()) ic::tur_hatasi("sayı", j);
        v = j.get<V>();
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (!j.is_string()) ic::tur_hatasi("metin", j);
        v = j.get_ref<const std::string&>();
    } else if constexpr (ic::OptionalMi<V>::value) {
        if (j.is_null()) {
            v.reset();
        } else {
            typename V::value_type ic_deger{};
            if (v) ic_deger = *v;
            deger_oku(j, ic_deger);
            v = std::move(ic_deger);
        }
    } else if constexpr (ic::VektorMu<V>::value) {
        if (!j.is_array()) ic::tur_hatasi("dizi", j);
        V yeni;
        yeni.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            typename V::value_type e{};
            ic::oge_oku(j[i], i, e);
            yeni.push_back(std::move(e));
        }
        v = std::move(yeni);
    } else if constexpr (ic::KumeMi<V>::value) {
        if (!j.is_array()) ic::tur_hatasi("dizi", j);
        V yeni;
        for (std::size_t i = 0; i < j.size(); ++i) {
            typename V::value_type e{};
            ic::oge_oku(j[i], i, e);
            yeni.insert(std::move(e));
        }
        v = std::move(yeni);
    } else if constexpr (ic::CiftMi<V>::value) {
        if (!j.is_array() || j.size() != 2) ic::tur_hatasi("iki öğeli dizi", j);
        V yeni{};
        ic::oge_oku(j[0], 0, yeni.first);
        ic::oge_oku(j[1], 1, yeni.second);
        v = std::move(yeni);
    } else if constexpr (ic::HaritaMi<V>::value) {
        if (!j.is_object()) ic::tur_hatasi("nesne", j);
        V yeni;
        for (auto it = j.begin(); it != j.end(); ++it) {
            typename V::mapped_type e{};
            try {
                deger_oku(it.value(), e);
            } catch (OkumaIstisnasi& h) {
                h.yol_ekle(it.key());
                throw;
            }
            yeni.emplace(it.key(), std::move(e));
        }
        v = std::move(yeni);
    } else if constexpr (ic::MetinEnum<V>) {
        const auto secenekler = kayit_metinleri(Tur<V>{});
        if (!j.is_string()) ic::tur_hatasi("metin", j);
        const auto& m = j.get_ref<const std::string&>();
        for (const auto& s : secenekler) {
            if (s.metin == m) {
                v = s.deger;
                return;
            }
        }
        if constexpr (ic::BilinmeyenliEnum<V>) {
            v = kayit_bilinmeyen(Tur<V>{});
        } else {
            std::vector<std::string_view> adlar;
            for (const auto& s : secenekler) adlar.push_back(s.metin);
            throw OkumaIstisnasi("bilinmeyen değer \"" + m + "\"; beklenen: " + ic::metin_listesi(adlar));
        }
    } else if constexpr (KayitTuru<V>) {
        ic::kayit_oku(j, v);
    } else {
        static_assert(sizeof(V) == 0, "kayit: bu tür için okuma tanımı yok");
    }
}

template <class V>
Json deger_yaz(const V& v) {
    if constexpr (ic::OzelKodlu<V>) {
        return Kodlayici<V>::yaz(v);
    } else if constexpr (std::is_same_v<V, bool>) {
        return Json(v);
    } else if constexpr (std::is_integral_v<V>) {
        if constexpr (std::is_signed_v<V>)
            return Json(static_cast<std::int64_t>(v));
        else
            return Json(static_cast<std::uint64_t>(v));
    } else if constexpr (std::is_floating_point_v<V>) {
        if (!std::isfinite(v)) throw YazmaIstisnasi("sonlu olmayan sayı yazılamaz");
        return Json(static_cast<double>(v));
    } else if constexpr (std::is_same_v<V, std::string>) {
        return Json(v);
    } else if constexpr (ic::OptionalMi<V>::value) {
        return v ? deger_yaz(*v) : Json(nullptr);
    } else if constexpr (ic::VektorMu<V>::value || ic::KumeMi<V>::value) {
        Json j = Json::array();
        for (const auto& e : v) j.push_back(deger_yaz(e));
        return j;
    } else if constexpr (ic::CiftMi<V>::value) {
        Json j = Json::array();
        j.push_back(deger_yaz(v.first));
        j.push_back(deger_yaz(v.second));
        return j;
    } else if constexpr (ic::HaritaMi<V>::value) {
        Json j = Json::object();
        for (const auto& [k, e] : v) j[k] = deger_yaz(e);
        return j;
    } else if constexpr (ic::MetinEnum<V>) {
        for (const auto& s : kayit_metinleri(Tur<V>{}))
            if (s.deger == v) return Json(std::string(s.metin));
        throw YazmaIstisnasi("metni olmayan seçenek değeri " +
                             std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<V>>(v))));
    } else if constexpr (KayitTuru<V>) {
        return ic::kayit_yaz(v);
    } else {
        static_assert(sizeof(V) == 0, "kayit: bu tür için yazma tanımı yok");
    }
}

// JSON text to a value tree, with the strict rules above (BOM, UTF-8,
// duplicate keys, trailing text). Errors are `Hata::Ayristirma`.
Sonuc<Json> json_coz(std::string_view metin);

// The Turkish text of the JSON reader's failure on `metin`: the line and
// column where the syntax broke, or the number that does not fit.
std::string json_okuma_hatasi(const Json::exception& e, std::string_view metin);

// The pretty-printed text of a value tree; `Hata::Ayristirma` for text that
// is not UTF-8.
Sonuc<std::string> json_yaz(const Json& j);

// "struct Ad" prefixed error text of a failed decode.
Hata okuma_hatasi(std::string_view kayit_adi, const OkumaIstisnasi& e);

template <class T>
std::string_view kayit_adi() {
    if constexpr (KayitTuru<T>)
        return tanim_al<T>().ad;
    else
        return "değer";
}

// A value tree as a record, starting from `varsayilan`.
template <class T>
Sonuc<T> jsondan(const Json& j, T varsayilan = T{}) {
    try {
        deger_oku(j, varsayilan);
    } catch (const OkumaIstisnasi& e) {
        return hata(okuma_hatasi(kayit_adi<T>(), e));
    }
    return varsayilan;
}

// JSON text as a record, starting from `varsayilan`.
template <class T>
Sonuc<T> coz(std::string_view metin, T varsayilan = T{}) {
    auto j = json_coz(metin);
    if (!j) return hata(Hata::Ayristirma{"struct " + std::string(kayit_adi<T>()) + ": " + j.error().mesaj()});
    return jsondan<T>(*j, std::move(varsayilan));
}

// A record as a value tree; the error text says what could not be written.
template <class T>
Sonuc<Json> jsona(const T& kayit) {
    try {
        return deger_yaz(kayit);
    } catch (const YazmaIstisnasi& e) {
        return hata(Hata::Ayristirma{e.what()});
    }
}

// A record as its file text.
template <class T>
Sonuc<std::string> yaz(const T& kayit) {
    auto j = jsona(kayit);
    if (!j) return hata(j.error());
    return json_yaz(*j);
}

}  // namespace norvika::kayit
