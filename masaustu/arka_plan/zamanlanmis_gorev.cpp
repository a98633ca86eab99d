/*
 * Installs and removes a systemd user timer by combining two unit files with systemctl runs.
 * Creation writes the files first, because the manager must read them before it can enable the
 * timer; deletion disables the timer while its file still exists. The first failure ends the call
 * and leaves the earlier steps in place.
 */
#include "arka_plan/zamanlanmis_gorev.hpp"

#include <filesystem>
#include <system_error>

#include "arka_plan/yazim.hpp"
#include "depo.hpp"
#include "gunluk.hpp"
#include "platform/systemd.hpp"
#include "platform/uygulama_yolu.hpp"

namespace norvika {
namespace {

namespace fs = std::filesystem;
using Saat = std::chrono::steady_clock;

std::unexpected<std::string> yazilamadi(std::string neden) {
    return std::unexpected("zamanlanmış görev yazılamadı: " + neden);
}

// A file that cannot be looked at counts as present: deleting it then says why.
bool var_mi(const fs::path& p) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link still counts as present.
    const auto d = fs::symlink_status(p, ec);
    if (ec) return ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory;
    return fs::exists(d);
}

}  // namespace

std::expected<void, std::string> zamanlanmis_gorev_kur(std::chrono::milliseconds sinir) {
    // The runs share a point in time, not a duration: of 15000 ms, a reload that took 4000 leaves
    // about 11000 for enabling.
    const auto bitis = Saat::now() + sinir;
    auto yol = uygulama_yolu();
    if (!yol) return std::unexpected(yol.error());
    const auto dizin = kullanici_birim_dizini();
    if (!dizin) return yazilamadi("kullanıcı ayar klasörü bulunamadı");
    auto hizmet = hizmet_birimi_metni(*yol, gorev_ortami());
    if (!hizmet) return std::unexpected(hizmet.error());

    if (auto y = dosya_yaz(*dizin / GOREV_HIZMETI, *hizmet, kayit_yazma_kurali()); !y)
        return yazilamadi(dosya_hatasi_metni(y.error()));
    if (auto y = dosya_yaz(*dizin / GOREV_ZAMANLAYICISI, zamanlayici_birimi_metni(), kayit_yazma_kurali()); !y)
        return yazilamadi(dosya_hatasi_metni(y.error()));

    // Without the reload the manager could go on using unit files it loaded earlier.
    if (auto s = systemctl_calistir({"--user", "daemon-reload"}, bitis); !s) return s;
    return systemctl_calistir({"--user", "enable", "--now", std::string(GOREV_ZAMANLAYICISI)}, bitis);
}

std::expected<void, std::string> zamanlanmis_gorev_sil(std::chrono::milliseconds sinir) {
    const auto bitis = Saat::now() + sinir;
    const auto dizin = kullanici_birim_dizini();
    if (!dizin) return {};
    const fs::path hizmet = *dizin / GOREV_HIZMETI;
    const fs::path zamanlayici = *dizin / GOREV_ZAMANLAYICISI;
    // Decided by the files alone: systemctl's messages are translated.
    if (!var_mi(hizmet) && !var_mi(zamanlayici)) return {};

    // disable reads the unit file to find its links, so it must precede the removal. If it fails,
    // both files stay and a later call finds the task again.
    if (auto s = systemctl_calistir({"--user", "disable", "--now", std::string(GOREV_ZAMANLAYICISI)}, bitis); !s)
        return s;
    for (const fs::path& p : {zamanlayici, hizmet}) {
        std::error_code ec;
        // remove leaves ec clear for a file already gone, so a timer without its service file is
        // still cleared.
        fs::remove(p, ec);
        if (ec) return std::unexpected("zamanlanmış görev silinemedi: " + dosya_hatasi_metni(dosya_hatasi(p, ec)));
    }
    return systemctl_calistir({"--user", "daemon-reload"}, bitis);
}

void zamanlayici_tazeleme_is_parcacigi() {
    if (auto s = zamanlanmis_gorev_kur(); !s) gunluk_yaz("arka plan", "zamanlayıcı tazelenemedi: " + s.error());
}

}  // namespace norvika
