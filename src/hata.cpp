#include "hata.hpp"

#include <fmt/format.h>

#include <cerrno>

#include "metin/utf8.hpp"

namespace norvika {

const std::string& Hata::mesaj() const {
    return std::visit(
        [](const auto& d) -> const std::string& {
            // DosyaOkunamadi is the one alternative without a `mesaj` field, so its cause stands
            // in; the reference returned points into this Hata and ends with it.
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

std::string sistem_nedeni(int hata_no) {
    switch (hata_no) {
    case ENOENT: return "dosya ya da klasör yok";
    case EACCES:
    case EPERM: return "erişim izni yok";
    case EROFS: return "salt okunur dosya sistemi";
    case ENOSPC: return "diskte yer kalmadı";
    case EDQUOT: return "disk kotası doldu";
    case EISDIR: return "bu bir klasör";
    case ENOTDIR: return "klasör değil";
    case EMFILE:
    case ENFILE: return "çok fazla açık dosya";
    case EEXIST: return "zaten var";
    case ENOTEMPTY: return "klasör boş değil";
    case EXDEV: return "başka bir dosya sistemine taşınamaz";
    case ENAMETOOLONG: return "ad çok uzun";
    case ELOOP: return "çok fazla sembolik bağ";
    case ETXTBSY: return "dosya çalışırken değiştirilemez";
    case ENOEXEC: return "çalıştırılabilir bir dosya değil";
    case EIO: return "giriş/çıkış hatası";
    case ENOMEM: return "bellek yetmedi";
    case EAGAIN: return "kaynak şu an kullanılamıyor";
    case EBUSY: return "kaynak meşgul";
    default: return utf8::onar(std::generic_category().message(hata_no));
    }
}

std::string sistem_nedeni(const std::error_code& neden) {
    // On POSIX the system category's values are errno values.
    if (neden.category() == std::generic_category() || neden.category() == std::system_category())
        return sistem_nedeni(neden.value());
    return utf8::onar(neden.message());
}

Hata dosya_hatasi(const std::filesystem::path& yol, const std::error_code& neden) {
    return Hata::DosyaOkunamadi{yol_metni(yol), sistem_nedeni(neden)};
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
