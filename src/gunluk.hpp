#pragma once
// The log: one line per event on standard error, "area · message", or a
// plain line for texts that stand alone (warnings quoted as they came).

#include <functional>
#include <string>
#include <string_view>

namespace norvika {

// Control characters are written escaped ("\n", "\x1b", "\u0085"), so a
// line is always one event.
void gunluk_yaz(std::string_view alan, std::string_view mesaj);
// The same with an empty area: the line as it is.
void gunluk_satiri_yaz(std::string_view satir);

// The text as a log line holds it.
std::string gunluk_kacir(std::string_view metin);

using GunlukYazici = std::function<void(std::string_view alan, std::string_view mesaj)>;

// Catches the log lines for as long as the object lives (tests only).
class GunlukSahtesi {
public:
    explicit GunlukSahtesi(GunlukYazici yazici);
    ~GunlukSahtesi();
    GunlukSahtesi(const GunlukSahtesi&) = delete;
    GunlukSahtesi& operator=(const GunlukSahtesi&) = delete;

private:
    GunlukYazici onceki_;
};

}  // namespace norvika
