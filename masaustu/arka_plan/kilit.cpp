#include "arka_plan/kilit.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "depo.hpp"

namespace norvika {

KilitDosyasi& KilitDosyasi::operator=(KilitDosyasi&& o) noexcept {
    if (this != &o) {
        if (tanitici_ >= 0) ::close(tanitici_);
        tanitici_ = o.tanitici_;
        o.tanitici_ = -1;
    }
    return *this;
}

KilitDosyasi::~KilitDosyasi() {
    if (tanitici_ >= 0) ::close(tanitici_);
}

std::optional<KilitDosyasi> kilit_dosyasi_ac(const std::filesystem::path& yol) {
    (void)ust_dizini_olustur(yol);
    int t;
    do t = ::open(yol.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    while (t < 0 && errno == EINTR);
    if (t < 0) return std::nullopt;
    // flock belongs to the open file, so a second open in this same process
    // is refused as well, and a child never inherits it (O_CLOEXEC).
    int r;
    do r = ::flock(t, LOCK_EX | LOCK_NB);
    while (r < 0 && errno == EINTR);
    if (r < 0) {
        ::close(t);
        return std::nullopt;
    }
    return KilitDosyasi(t);
}

std::optional<KilitDosyasi> masaustu_kilidi_al() {
    const auto yol = ayar_dosyasi_yolu(MASAUSTU_KILIDI);
    if (!yol) return std::nullopt;
    return kilit_dosyasi_ac(*yol);
}

}  // namespace norvika
