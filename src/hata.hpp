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
    struct SayfaMetni { std::string mesaj; bool operator==(const SayfaMetni&) const = default; };
    struct Ayristirma { std::string mesaj; bool operator==(const Ayristirma&) const = default; };
    struct MaddeYok { std::string mesaj; bool operator==(const MaddeYok&) const = default; };
    struct GecersizArguman { std::string mesaj; bool operator==(const GecersizArguman&) const = default; };
    struct DosyaOkunamadi {
        std::string yol;
        std::string neden;
        bool yazma = false;  // the file could not be written, not read
        bool operator==(const DosyaOkunamadi&) const = default;
    };
    struct Ag { std::string mesaj; bool operator==(const Ag&) const = default; };
    struct Bildirim { std::string mesaj; bool operator==(const Bildirim&) const = default; };
    struct Mesaj { std::string mesaj; bool operator==(const Mesaj&) const = default; };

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

// The Turkish cause of a failed system call: the errno values a user meets
// in file and process steps; any other keeps the C library's own text.
std::string sistem_nedeni(int hata_no);
// The same for an error code of the system (std::filesystem, std::thread);
// codes of other categories keep their own text.
std::string sistem_nedeni(const std::error_code& neden);

// File failures: reading, and writing (shown as "dosya yazılamadı").
Hata dosya_hatasi(const std::filesystem::path& yol, const std::error_code& neden);
Hata dosya_hatasi(const std::filesystem::path& yol, std::string neden);
Hata dosya_yazma_hatasi(const std::filesystem::path& yol, const std::error_code& neden);
Hata dosya_yazma_hatasi(const std::filesystem::path& yol, std::string neden);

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
