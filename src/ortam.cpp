/*
 * Looks up environment variables, letting an installed function answer in place of the process
 * environment. The function slot is shared by the whole process and guarded by one mutex.
 */
#include "ortam.hpp"

#include <cstdlib>
#include <mutex>

#include "metin/utf8.hpp"

namespace norvika {
namespace {

std::mutex& kilit() {
    static std::mutex m;
    return m;
}

OrtamOkuyucu& okuyucu() {
    static OrtamOkuyucu o;
    return o;
}

}  // namespace

std::optional<std::string> ortam_degiskeni(std::string_view ad) {
    {
        std::lock_guard g(kilit());
        // Runs with the lock held, so the installed function must not call `ortam_degiskeni`
        // itself: the mutex is not recursive.
        if (okuyucu()) return okuyucu()(ad);
    }
    const char* d = std::getenv(std::string(ad).c_str());
    if (!d) return std::nullopt;
    std::string s(d);
    if (!utf8::gecerli(s)) return std::nullopt;
    return s;
}

OrtamSahtesi::OrtamSahtesi(OrtamOkuyucu o) {
    std::lock_guard g(kilit());
    onceki_ = std::move(okuyucu());
    okuyucu() = std::move(o);
}

// Puts back what the constructor displaced, so nested objects must end in reverse order.
OrtamSahtesi::~OrtamSahtesi() {
    std::lock_guard g(kilit());
    okuyucu() = std::move(onceki_);
}

}  // namespace norvika
