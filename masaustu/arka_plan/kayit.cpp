/*
 * Registers the running executable with the user's desktop by writing files: an icon, a desktop
 * entry for the URL scheme, a default-handler line and an autostart entry. The functions find the
 * target path, have the text made for the executable's path, write it and turn a failure into a
 * prefixed message. Nothing is remembered between calls, so a run works from what is on disk.
 */
#include "arka_plan/kayit.hpp"

#include <system_error>

#include "arka_plan/bildirim_simgesi.hpp"
#include "arka_plan/yazim.hpp"
#include "depo.hpp"
#include "gunluk.hpp"
#include "platform/masaustu_girdisi.hpp"
#include "platform/uygulama_yolu.hpp"

namespace norvika {
namespace {

namespace fs = std::filesystem;

std::unexpected<std::string> protokol_hatasi(std::string_view neden) {
    return std::unexpected("protokol yazılamadı: " + std::string(neden));
}

std::unexpected<std::string> baslangic_hatasi(std::string_view neden) {
    return std::unexpected("başlangıç ayarı yazılamadı: " + std::string(neden));
}

// The file's bytes, empty when it does not exist; an error text when it
// exists and cannot be read, so that it is never replaced unread.
std::expected<std::string, std::string> varsa_oku(const fs::path& p) {
    std::error_code ec;
    const auto d = fs::status(p, ec);
    // A missing file can show up as an error code or just as a not-found status, so both forms
    // give the empty text.
    if (ec == std::errc::no_such_file_or_directory || (!ec && !fs::exists(d))) return std::string();
    if (ec) return std::unexpected(dosya_hatasi_metni(dosya_hatasi(p, ec)));
    auto b = dosya_baytlari_oku(p);
    if (!b) return std::unexpected(yol_metni(p) + ": okunamadı");
    return std::move(*b);
}

// The list holds other programs' defaults too, so the old text goes through the edit whole, and a
// result equal to it leaves the file untouched.
Sonuc<void> mimeapps_guncelle() {
    const auto yol = mimeapps_yolu();
    if (!yol) return hata(Hata::Mesaj{"kullanıcı ayar klasörü bulunamadı"});
    auto eski = varsa_oku(*yol);
    if (!eski) return hata(Hata::Mesaj{eski.error()});
    const std::string yeni = mimeapps_varsayilani_yaz(*eski, URL_SEMASI_TURU, MASAUSTU_GIRDISI);
    if (yeni == *eski) return {};
    return dosya_yaz(*yol, yeni, kayit_yazma_kurali());
}

}  // namespace

std::optional<fs::path> bildirim_simgesi_yaz() {
    const auto yol = ayar_dosyasi_yolu(BILDIRIM_SIMGESI);
    if (!yol) return std::nullopt;
    const auto simge = bildirim_simgesi_png();
    std::error_code ec;
    // ec is tested last because a failed file_size also reports through it; the icon is then
    // written anew.
    if (fs::is_regular_file(*yol, ec) && fs::file_size(*yol, ec) == simge.size() && !ec) return yol;
    const std::string_view baytlar(reinterpret_cast<const char*>(simge.data()), simge.size());
    if (!dosya_yaz(*yol, baytlar)) return std::nullopt;
    return yol;
}

// The entry is written before the default handler that names it, so a failed entry leaves
// mimeapps.list as it was.
std::expected<void, std::string> protokol_kaydi_yaz() {
    const auto uygulama = uygulama_yolu();
    if (!uygulama) return std::unexpected(uygulama.error());
    const auto girdi = protokol_girdisi_yolu();
    if (!girdi) return protokol_hatasi("kullanıcı veri klasörü bulunamadı");

    std::optional<std::string> simge;
    if (const auto dosya = bildirim_simgesi_yaz()) {
        simge = simge_yolu_degeri(*dosya);
    } else if (auto eski = metin_dosyasi_oku(*girdi)) {
        // The old entry has to be read here, before the write below replaces it; if it cannot be
        // read either, simge stays empty.
        simge = simge_degeri(*eski);
    }
    const auto metin = protokol_girdisi_metni(*uygulama, simge);
    if (!metin) return protokol_hatasi(metin.error());
    if (auto y = dosya_yaz(*girdi, *metin, kayit_yazma_kurali()); !y) return protokol_hatasi(dosya_hatasi_metni(y.error()));
    if (auto m = mimeapps_guncelle(); !m) return protokol_hatasi(dosya_hatasi_metni(m.error()));
    return {};
}

std::expected<void, std::string> baslangic_ayari_yaz(bool etkin) {
    const auto girdi = baslangic_girdisi_yolu();
    // Switching off comes before the executable's path is looked up, so it works even when that
    // path cannot be found.
    if (!etkin) {
        // Without a configuration folder there is no entry to delete.
        if (!girdi) return {};
        std::error_code ec;
        fs::remove(*girdi, ec);
        // A parent that is not a directory cannot hold an entry, so this too counts as deleted.
        if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
            return std::unexpected("başlangıç ayarı silinemedi: " + dosya_hatasi_metni(dosya_hatasi(*girdi, ec)));
        return {};
    }
    if (!girdi) return baslangic_hatasi("kullanıcı ayar klasörü bulunamadı");
    const auto uygulama = uygulama_yolu();
    if (!uygulama) return std::unexpected(uygulama.error());
    const auto metin = baslangic_girdisi_metni(*uygulama);
    if (!metin) return baslangic_hatasi(metin.error());
    if (auto y = dosya_yaz(*girdi, *metin, kayit_yazma_kurali()); !y) return baslangic_hatasi(dosya_hatasi_metni(y.error()));
    return {};
}

// The steps are independent: a failed scheme registration still lets autostart be written or
// deleted.
void windows_kaydi_is_parcacigi(bool otomatik_baslat) {
    if (auto s = protokol_kaydi_yaz(); !s) gunluk_yaz("kayıt", s.error());
    if (auto s = baslangic_ayari_yaz(otomatik_baslat); !s) gunluk_yaz("kayıt", s.error());
}

}  // namespace norvika
