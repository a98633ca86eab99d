// The maker's signing tool for update manifests.
//
//   norvika-imza anahtar-uret GIZLI-ANAHTAR
//       makes a key pair: the secret key file is created (mode 0600, never
//       over an existing file) and the public key is printed, the value of
//       the build setting NORVIKA_GUNCELLEME_ANAHTARI
//   norvika-imza acik-anahtar GIZLI-ANAHTAR
//       prints the public key of a secret key file
//   norvika-imza imzala GIZLI-ANAHTAR norvika-surum.json
//       checks that the manifest reads, then writes its signature beside it
//       as norvika-surum.json.imza

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "depo.hpp"
#include "guncelleme/bildiri.hpp"
#include "hata.hpp"
#include "guncelleme/imza.hpp"

namespace fs = std::filesystem;
using namespace norvika;

namespace {

int hata_ver(const std::string& metin) {
    std::fputs((metin + "\n").c_str(), stderr);
    return 1;
}

int kullanim() {
    std::fputs(
        "kullanım:\n"
        "  norvika-imza anahtar-uret GIZLI-ANAHTAR\n"
        "  norvika-imza acik-anahtar GIZLI-ANAHTAR\n"
        "  norvika-imza imzala GIZLI-ANAHTAR norvika-surum.json\n",
        stderr);
    return 2;
}

int anahtar_uret(const fs::path& yol) {
    const AnahtarCifti cift = anahtar_cifti_uret();
    const std::string metin = gizli_anahtar_metni(cift);
    const int fd = ::open(yol.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return hata_ver(fmt::format("{} yazılamadı: {}", yol.string(), sistem_nedeni(errno)));
    const bool tamam = ::fchmod(fd, 0600) == 0 &&
                       ::write(fd, metin.data(), metin.size()) == static_cast<ssize_t>(metin.size()) &&
                       ::fsync(fd) == 0;
    const int hata_no = errno;
    if (::close(fd) != 0 || !tamam) {
        ::unlink(yol.c_str());
        return hata_ver(fmt::format("{} yazılamadı: {}", yol.string(), sistem_nedeni(tamam ? errno : hata_no)));
    }
    std::fputs((acik_anahtar_metni(cift.acik) + "\n").c_str(), stdout);
    return 0;
}

std::optional<AnahtarCifti> anahtari_oku(const fs::path& yol) {
    const auto metin = dosya_baytlari_oku(yol);
    if (!metin) {
        hata_ver(fmt::format("{} okunamadı", yol.string()));
        return std::nullopt;
    }
    auto cift = gizli_anahtardan(*metin);
    if (!cift) hata_ver(fmt::format("{}: gizli anahtar 64 onaltılık karakter olmalı", yol.string()));
    return cift;
}

int imzala(const fs::path& anahtar_yolu, const fs::path& bildiri_yolu) {
    const auto cift = anahtari_oku(anahtar_yolu);
    if (!cift) return 1;
    const auto bildiri = dosya_baytlari_oku(bildiri_yolu);
    if (!bildiri) return hata_ver(fmt::format("{} okunamadı", bildiri_yolu.string()));
    const std::string imza = bildiriyi_imzala(*cift, *bildiri);
    // The program's own check: a manifest it could not read is never published.
    if (auto d = bildiriyi_dogrula(cift->acik, *bildiri, imza); !d) return hata_ver(d.error());
    fs::path imza_yolu = bildiri_yolu;
    imza_yolu += ".imza";
    YazmaKurali kural;
    kural.gecici = YazmaKurali::Gecici::SonunaEklenir;
    kural.dosya_kipi = 0644;  // published beside the manifest
    if (auto y = dosya_yaz(imza_yolu, imza, kural); !y) return hata_ver(hata_goster(y.error()));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> a(argv + 1, argv + argc);
    if (a.size() == 2 && a[0] == "anahtar-uret") return anahtar_uret(fs::path(a[1]));
    if (a.size() == 2 && a[0] == "acik-anahtar") {
        const auto cift = anahtari_oku(fs::path(a[1]));
        if (!cift) return 1;
        std::fputs((acik_anahtar_metni(cift->acik) + "\n").c_str(), stdout);
        return 0;
    }
    if (a.size() == 3 && a[0] == "imzala") return imzala(fs::path(a[1]), fs::path(a[2]));
    return kullanim();
}
