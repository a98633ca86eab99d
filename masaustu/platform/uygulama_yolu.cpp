#include "platform/uygulama_yolu.hpp"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <optional>

#include "hata.hpp"

namespace norvika {
namespace {

std::expected<std::filesystem::path, std::string> bul() {
    std::string tampon(256, '\0');
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", tampon.data(), tampon.size());
        if (n < 0)
            return std::unexpected(fmt::format("uygulama yolu bulunamadı: {}", sistem_nedeni(errno)));
        if (static_cast<std::size_t>(n) < tampon.size()) {
            tampon.resize(static_cast<std::size_t>(n));
            return std::filesystem::path(tampon);
        }
        tampon.resize(tampon.size() * 2);
    }
}

std::mutex& kilit() {
    static std::mutex m;
    return m;
}

// The outer optional tells whether an answer is replaced; the inner expected lets the replacement
// be an error.
std::optional<std::expected<std::filesystem::path, std::string>>& sahte() {
    static std::optional<std::expected<std::filesystem::path, std::string>> s;
    return s;
}

}  // namespace

std::expected<std::filesystem::path, std::string> uygulama_yolu() {
    {
        std::lock_guard g(kilit());
        if (sahte()) return *sahte();
    }
    // Initialised once even with several threads, and a failure is kept as well.
    static const std::expected<std::filesystem::path, std::string> bulunan = bul();
    return bulunan;
}

UygulamaYoluSahtesi::UygulamaYoluSahtesi(std::expected<std::filesystem::path, std::string> yol) {
    std::lock_guard g(kilit());
    // Saving the previous replacement allows nesting, provided the objects are destroyed in
    // reverse order.
    onceki_ = std::move(sahte());
    sahte() = std::move(yol);
}

UygulamaYoluSahtesi::~UygulamaYoluSahtesi() {
    std::lock_guard g(kilit());
    sahte() = std::move(onceki_);
}

}  // namespace norvika
