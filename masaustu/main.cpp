// The program's entry: a run started by the scheduled task ("--arka-plan")
// is the background pass and nothing else.

#include <exception>
#include <string>
#include <string_view>

#include "arka_plan/arka_plan.hpp"
#include "bildirim/os_bildirici.hpp"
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
    return 0;
}
