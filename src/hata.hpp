#pragma once
// The library's one error type and the result type built on it.

#include <fmt/format.h>

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

namespace norvika {

class Hata {
public:
    struct SayfaMetni { std::string mesaj; };
    struct Ayristirma { std::string mesaj; };
    struct MaddeYok { std::string mesaj; };
    struct GecersizArguman { std::string mesaj; };
    struct DosyaOkunamadi { std::string yol; std::string neden; };
    struct Ag { std::string mesaj; };
    struct Bildirim { std::string mesaj; };
    struct Mesaj { std::string mesaj; };

    using Deger = std::variant<SayfaMetni, Ayristirma, MaddeYok, GecersizArguman,
                               DosyaOkunamadi, Ag, Bildirim, Mesaj>;

    template <class T>
        requires std::is_constructible_v<Deger, T&&>
    Hata(T&& t) : deger(std::forward<T>(t)) {}

    template <class T>
    bool tur_mu() const { return std::holds_alternative<T>(deger); }
    template <class T>
    const T* al() const { return std::get_if<T>(&deger); }

    // The message of the variant (for the file variant: its cause).
    const std::string& mesaj() const;

    bool operator==(const Hata&) const = default;

    Deger deger;
};

template <class T>
using Sonuc = std::expected<T, Hata>;

// `return hata(Hata::Ayristirma{"..."});` inside a function returning Sonuc<T>.
inline std::unexpected<Hata> hata(Hata h) { return std::unexpected<Hata>(std::move(h)); }

// The Turkish display text: the variant's prefix with its message.
std::string hata_goster(const Hata& h);

// File failures, reading or writing alike.
Hata dosya_hatasi(const std::filesystem::path& yol, const std::error_code& neden);
Hata dosya_hatasi(const std::filesystem::path& yol, std::string neden);

// A path as display text; bytes that are not UTF-8 become U+FFFD.
std::string yol_metni(const std::filesystem::path& yol);

}  // namespace norvika

// fmt::format("{}", hata) gives the display text.
template <>
struct fmt::formatter<norvika::Hata> : fmt::formatter<std::string_view> {
    auto format(const norvika::Hata& h, fmt::format_context& ctx) const {
        return fmt::formatter<std::string_view>::format(norvika::hata_goster(h), ctx);
    }
};
