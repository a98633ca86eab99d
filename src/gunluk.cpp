/*
 * Passes each log line to the installed writer, or to standard error when there is none; one mutex
 * guards both the writer and the output, so lines from several threads do not mix.
 */
#include "gunluk.hpp"

#include <cstdio>
#include <mutex>
#include <string>

namespace norvika {
namespace {

std::mutex& kilit() {
    static std::mutex m;
    return m;
}

GunlukYazici& yazici() {
    static GunlukYazici y;
    return y;
}

}  // namespace

void gunluk_yaz(std::string_view alan, std::string_view mesaj) {
    std::lock_guard g(kilit());
    if (yazici()) {
        // The lock is still held here, so a writer must not log itself: std::mutex is not
        // recursive.
        yazici()(alan, mesaj);
        return;
    }
    std::string satir;
    satir.reserve(alan.size() + mesaj.size() + 6);
    if (!alan.empty()) satir.append(alan).append(" \xC2\xB7 ");
    satir.append(mesaj).push_back('\n');
    std::fwrite(satir.data(), 1, satir.size(), stderr);
    std::fflush(stderr);
}

void gunluk_satiri_yaz(std::string_view satir) { gunluk_yaz({}, satir); }

GunlukSahtesi::GunlukSahtesi(GunlukYazici y) {
    std::lock_guard g(kilit());
    onceki_ = std::move(yazici());
    yazici() = std::move(y);
}

GunlukSahtesi::~GunlukSahtesi() {
    std::lock_guard g(kilit());
    yazici() = std::move(onceki_);
}

}  // namespace norvika
