#pragma once
// The process environment, read through one accessor that tests can replace.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace norvika {

// The value of an environment variable; absent when unset or not valid UTF-8.
std::optional<std::string> ortam_degiskeni(std::string_view ad);

using OrtamOkuyucu = std::function<std::optional<std::string>(std::string_view)>;

// Replaces the accessor for as long as the object lives (tests only).
class OrtamSahtesi {
public:
    explicit OrtamSahtesi(OrtamOkuyucu okuyucu);
    ~OrtamSahtesi();
    OrtamSahtesi(const OrtamSahtesi&) = delete;
    OrtamSahtesi& operator=(const OrtamSahtesi&) = delete;

private:
    OrtamOkuyucu onceki_;
};

}  // namespace norvika
