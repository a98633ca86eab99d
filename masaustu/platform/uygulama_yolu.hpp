#pragma once
// The running executable's path, as everything registered with the desktop
// (timer, desktop entries, self-update) names it.

#include <expected>
#include <filesystem>
#include <optional>
#include <string>

namespace norvika {

// Found once, at the first call (start-up makes that call first): after an
// in-place update the running file has been renamed to ".eski", and what is
// registered afterwards must still name the path the program lives at.
// Error: "uygulama yolu bulunamadı: {}" with the system's error text.
std::expected<std::filesystem::path, std::string> uygulama_yolu();

// Replaces the answer for as long as the object lives (tests only).
class UygulamaYoluSahtesi {
public:
    explicit UygulamaYoluSahtesi(std::expected<std::filesystem::path, std::string> yol);
    ~UygulamaYoluSahtesi();
    UygulamaYoluSahtesi(const UygulamaYoluSahtesi&) = delete;
    UygulamaYoluSahtesi& operator=(const UygulamaYoluSahtesi&) = delete;

private:
    std::optional<std::expected<std::filesystem::path, std::string>> onceki_;
};

}  // namespace norvika
