// The program's entry: a run started by the scheduled task ("--arka-plan")
// is the background pass and nothing else; every other run is the desktop.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "arka_plan/arka_plan.hpp"
#include "bildirim/os_bildirici.hpp"
#include "ekran/calistir.hpp"
#include "gunluk.hpp"
#include "platform/uygulama_yolu.hpp"

int main(int argc, char** argv) {
    // Before anything can rename the running file.
    (void)norvika::uygulama_yolu();

    for (int i = 0; i < argc; ++i) {
        if (std::string_view(argv[i]) != "--arka-plan") continue;
        try {
            norvika::OsBildirici bildirici;
            norvika::arka_plan_turu(bildirici);
        } catch (const std::exception& e) {
            norvika::gunluk_yaz("arka plan", std::string("beklenmeyen hata: ") + e.what());
        } catch (...) {
            norvika::gunluk_yaz("arka plan", "beklenmeyen hata");
        }
        return 0;
    }

    const int kod = norvika::masaustu_calistir(std::vector<std::string>(argv + 1, argv + argc));
    // Detached threads (registration, timer, toasts, market) may still be at
    // work: no static destructor may run under them.
    std::fflush(nullptr);
    std::_Exit(kod);
}
