#include "hata.hpp"

#include <fmt/format.h>

#include "metin/utf8.hpp"

namespace norvika {

const std::string& Hata::mesaj() const {
    return std::visit(
        [](const auto& d) -> const std::string& {
            if constexpr (std::is_same_v<std::decay_t<decltype(d)>, DosyaOkunamadi>)
                return d.neden;
            else
                return d.mesaj;
        },
        deger);
}

std::string hata_goster(const Hata& h) {
    struct Gosterici {
        std::string operator()(const Hata::SayfaMetni& d) const { return fmt::format("sayfa metne çevrilemedi: {}", d.mesaj); }
        std::string operator()(const Hata::Ayristirma& d) const { return fmt::format("ayrıştırma hatası: {}", d.mesaj); }
        std::string operator()(const Hata::MaddeYok& d) const {
            return fmt::format("sayfada madde bulunamadı (yapı değişmiş olabilir): {}", d.mesaj);
        }
        std::string operator()(const Hata::GecersizArguman& d) const { return fmt::format("geçersiz argüman: {}", d.mesaj); }
        std::string operator()(const Hata::DosyaOkunamadi& d) const {
            if (d.yazma) return fmt::format("dosya yazılamadı: {}: {}", d.yol, d.neden);
            return fmt::format("dosya okunamadı: {}: {}", d.yol, d.neden);
        }
        std::string operator()(const Hata::Ag& d) const { return fmt::format("ağ hatası: {}", d.mesaj); }
        std::string operator()(const Hata::Bildirim& d) const { return fmt::format("bildirim gönderilemedi: {}", d.mesaj); }
        std::string operator()(const Hata::Mesaj& d) const { return d.mesaj; }
    };
    return std::visit(Gosterici{}, h.deger);
}

std::string yol_metni(const std::filesystem::path& yol) {
    return utf8::onar(yol.native());
}

Hata dosya_hatasi(const std::filesystem::path& yol, const std::error_code& neden) {
    return Hata::DosyaOkunamadi{yol_metni(yol), utf8::onar(neden.message())};
}

Hata dosya_hatasi(const std::filesystem::path& yol, std::string neden) {
    return Hata::DosyaOkunamadi{yol_metni(yol), std::move(neden)};
}

namespace {

Hata yazmada(Hata h) {
    std::get<Hata::DosyaOkunamadi>(h.deger).yazma = true;
    return h;
}

}  // namespace

// The cause is made as for a read, so both read the same way.
Hata dosya_yazma_hatasi(const std::filesystem::path& yol, const std::error_code& neden) {
    return yazmada(dosya_hatasi(yol, neden));
}

Hata dosya_yazma_hatasi(const std::filesystem::path& yol, std::string neden) {
    return yazmada(dosya_hatasi(yol, std::move(neden)));
}

}  // namespace norvika
