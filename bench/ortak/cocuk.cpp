/*
 * Runs a measured child under "env -i" with a new marks file, waits for it to end and reads back
 * what it reported. The old file has to go before the start, since marks left by an earlier run
 * would be taken for the new child's. The other functions place the X pointer and find executables
 * through /proc/self/exe.
 */
#include "ortak/cocuk.hpp"

#include <X11/Xlib.h>

#include <chrono>
#include <stdexcept>

#include <fmt/format.h>

#include "ortak/isaretler.hpp"
#include "surec.hpp"

namespace norvika::olcum {

namespace fs = std::filesystem;

std::map<std::string, long long> cocuk_calistir(const CocukOrtami& o, const std::vector<std::string>& komut,
                                                std::int64_t* exec_ns) {
    const fs::path dosya = o.ev / "olcum.txt";
    fs::remove(dosya);
    // A door left by an earlier run would hand the start over.
    fs::remove(o.ev / ".config" / "Norvika" / "masaustu.kapi");
    SurecIstegi istek;
    istek.argumanlar = {"env", "-i", "HOME=" + o.ev.string(), "DISPLAY=" + o.ekran, "LP_NUM_THREADS=2",
                        "NORVIKA_BAGLAN=::" + o.baglan, "NORVIKA_OLCUM_DOSYASI=" + dosya.string()};
    // komut must not be empty: the error paths read its front() and back().
    istek.argumanlar.insert(istek.argumanlar.end(), komut.begin(), komut.end());
    istek.sure_siniri = std::chrono::minutes(3);
    // Taken before env itself starts, so env's own start counts in the child's time.
    if (exec_ns) *exec_ns = simdi_ns();
    const auto s = surec_calistir(istek);
    if (!s) throw std::runtime_error(surec_hata_metni(komut.front(), s.error()));
    auto isaretler = isaretleri_oku(dosya);
    if (isaretler.empty())
        throw std::runtime_error(fmt::format("{}: ölçüm yok (çıkış {}) {}", komut.back(), s->cikis_kodu, s->hata_ciktisi));
    return isaretler;
}

void fareyi_koy(const std::string& ekran, int x, int y) {
    if (Display* d = XOpenDisplay(ekran.c_str())) {
        // XWarpPointer only queues the request; XCloseDisplay sends it out.
        XWarpPointer(d, 0, DefaultRootWindow(d), 0, 0, 0, 0, x, y);
        XCloseDisplay(d);
    }
}

std::string bu_program() { return fs::read_symlink("/proc/self/exe").string(); }

std::string en_kucuk_pencere() {
    return (fs::read_symlink("/proc/self/exe").parent_path() / "olcum_en_kucuk_pencere").string();
}

}  // namespace norvika::olcum
