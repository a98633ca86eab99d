/*
 * Writes log entries as single lines, to stderr or to a replacement writer. Both texts are escaped
 * first, then one mutex covers the choice of writer and the output, so entries from several
 * threads do not mix. GunlukSahtesi swaps the writer under the same mutex and puts the former one
 * back when destroyed.
 */
#include "gunluk.hpp"

#include <cstdio>
#include <mutex>
#include <string>

#include <fmt/format.h>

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

std::string gunluk_kacir(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    // Gives 0 past the end, so a sequence cut short matches no case below and its bytes are copied
    // as they are.
    const auto b = [&](std::size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u; };
    for (std::size_t i = 0; i < s.size(); ++i) {
        const unsigned c = b(i);
        if (c == '\n') r += "\\n";
        else if (c == '\r') r += "\\r";
        else if (c == '\t') r += "\\t";
        else if (c < 0x20 || c == 0x7F) r += fmt::format("\\x{:02x}", c);
        // C1 controls and the Unicode line and paragraph separators: some
        // readers end a line at them too.
        else if (c == 0xC2 && b(i + 1) >= 0x80 && b(i + 1) < 0xA0) r += fmt::format("\\u{:04x}", b(++i));
        else if (c == 0xE2 && b(i + 1) == 0x80 && (b(i + 2) == 0xA8 || b(i + 2) == 0xA9)) {
            r += fmt::format("\\u20{:02x}", b(i + 2) - 0x80);
            i += 2;
        } else r.push_back(s[i]);
    }
    return r;
}

void gunluk_yaz(std::string_view alan, std::string_view mesaj) {
    // Texts from outside (an activation address, a feed's title) must not
    // write lines of their own.
    const std::string a = gunluk_kacir(alan), m = gunluk_kacir(mesaj);
    // Held while the replacement writer runs; the mutex is not recursive, so that writer must not
    // log.
    std::lock_guard g(kilit());
    if (yazici()) {
        yazici()(a, m);
        return;
    }
    std::string satir;
    satir.reserve(a.size() + m.size() + 6);
    if (!a.empty()) satir.append(a).append(" \xC2\xB7 ");
    satir.append(m).push_back('\n');
    std::fwrite(satir.data(), 1, satir.size(), stderr);
    std::fflush(stderr);
}

void gunluk_satiri_yaz(std::string_view satir) { gunluk_yaz({}, satir); }

// Nested replacements must end in reverse order, since each restores the writer it found.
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
