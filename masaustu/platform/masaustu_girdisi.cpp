/*
 * Builds and reads the text of desktop entries and edits mimeapps.list, working on strings in
 * memory and leaving reading and writing files to the caller. An executable path passes through
 * two layers of escaping on its way into an Exec line, first as a quoted argument and then as a
 * string value. The mimeapps.list edit splits the old text into lines, copies them while tracking
 * the current section, and places the default line in the first matching section or in a new one
 * at the end.
 */
#include "platform/masaustu_girdisi.hpp"

#include <fmt/format.h>

#include <vector>

#include "metin/utf8.hpp"
#include "platform/xdg.hpp"

namespace norvika {
namespace {

constexpr std::string_view VARSAYILANLAR = "[Default Applications]";

std::string_view bosluklari_kirp(std::string_view s) {
    constexpr std::string_view B = " \t\r";
    const auto bas = s.find_first_not_of(B);
    if (bas == std::string_view::npos) return {};
    return s.substr(bas, s.find_last_not_of(B) - bas + 1);
}

// The key of a "key=value" line, without the blanks around it; none for
// anything else.
std::optional<std::string_view> anahtar(std::string_view satir) {
    // Comments and section headers are turned away before the search for '=', so a commented-out
    // "#Icon=x" yields no key.
    const std::string_view k = bosluklari_kirp(satir);
    if (k.empty() || k.front() == '#' || k.front() == '[') return std::nullopt;
    const auto esit = k.find('=');
    if (esit == std::string_view::npos) return std::nullopt;
    return bosluklari_kirp(k.substr(0, esit));
}

std::expected<std::string, std::string> exec_satiri(const std::filesystem::path& uygulama, std::string_view ek) {
    const std::string& yol = uygulama.native();
    if (!utf8::gecerli(yol)) return std::unexpected(fmt::format("uygulama yolu UTF-8 değil: {}", utf8::onar(yol)));
    // The order of escaping matters because a reader undoes the value layer first and the quoting
    // second. A '$' in the path becomes \$ as an argument and \\$ in the file; a single backslash
    // ends up as four. `ek` is appended raw, since quoting would double the '%' of "%u" and make
    // it literal text.
    return "Exec=" + girdi_degeri(exec_argumani(yol)) + " " + std::string(ek) + "\n";
}

}  // namespace

std::optional<std::filesystem::path> protokol_girdisi_yolu() {
    auto d = xdg_veri_dizini();
    if (!d) return std::nullopt;
    return *d / "applications" / MASAUSTU_GIRDISI;
}

std::optional<std::filesystem::path> mimeapps_yolu() {
    auto d = xdg_ayar_dizini();
    if (!d) return std::nullopt;
    return *d / "mimeapps.list";
}

std::optional<std::filesystem::path> baslangic_girdisi_yolu() {
    auto d = xdg_ayar_dizini();
    if (!d) return std::nullopt;
    return *d / "autostart" / MASAUSTU_GIRDISI;
}

std::string exec_argumani(std::string_view arguman) {
    std::string r = "\"";
    for (const char c : arguman) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') r.push_back('\\');
        if (c == '%') r.push_back('%');
        r.push_back(c);
    }
    r.push_back('"');
    return r;
}

std::string girdi_degeri(std::string_view deger) {
    std::string r;
    r.reserve(deger.size());
    for (const char c : deger) {
        switch (c) {
            case '\\': r += "\\\\"; break;
            case '\n': r += "\\n"; break;
            case '\t': r += "\\t"; break;
            case '\r': r += "\\r"; break;
            default: r.push_back(c);
        }
    }
    return r;
}

std::expected<std::string, std::string> protokol_girdisi_metni(const std::filesystem::path& uygulama,
                                                              const std::optional<std::string>& simge) {
    auto exec = exec_satiri(uygulama, "%u");
    if (!exec) return exec;
    std::string m = "[Desktop Entry]\nType=Application\nName=Norvika\n" + *exec;
    if (simge) m += "Icon=" + *simge + "\n";
    m += "MimeType=" + std::string(URL_SEMASI_TURU) + ";\n";
    return m;
}

std::expected<std::string, std::string> baslangic_girdisi_metni(const std::filesystem::path& uygulama) {
    auto exec = exec_satiri(uygulama, "--tepside");
    if (!exec) return exec;
    return "[Desktop Entry]\nType=Application\nName=Norvika\n" + *exec;
}

std::optional<std::string> simge_degeri(std::string_view girdi) {
    std::string_view bolum;
    std::size_t bas = 0;
    // With <=, a text without a final newline still has its last line read, and an empty text
    // gives one empty line.
    while (bas <= girdi.size()) {
        auto son = girdi.find('\n', bas);
        if (son == std::string_view::npos) son = girdi.size();
        const std::string_view satir = girdi.substr(bas, son - bas);
        bas = son + 1;
        const std::string_view k = bosluklari_kirp(satir);
        if (!k.empty() && k.front() == '[') {
            // Other groups of an entry, such as actions, may hold an Icon of their own, so the
            // section is tracked and the key counts only in the main one.
            bolum = k;
        } else if (bolum == "[Desktop Entry]" && anahtar(satir) == "Icon") {
            // The value is returned still escaped, so it can go back into protokol_girdisi_metni
            // unchanged.
            return std::string(bosluklari_kirp(k.substr(k.find('=') + 1)));
        }
    }
    return std::nullopt;
}

// Unlike the Exec path, an icon path that is not UTF-8 is not rejected but goes through
// utf8::onar.
std::string simge_yolu_degeri(const std::filesystem::path& simge) { return girdi_degeri(utf8::onar(simge.native())); }

std::string mimeapps_varsayilani_yaz(std::string_view eski, std::string_view tur, std::string_view girdi) {
    std::vector<std::string_view> satirlar;
    // With <, a final newline adds no empty line: "a\nb\n" gives two lines, and so does "a\nb".
    for (std::size_t bas = 0; bas < eski.size();) {
        auto son = eski.find('\n', bas);
        if (son == std::string_view::npos) son = eski.size();
        satirlar.push_back(eski.substr(bas, son - bas));
        bas = son + 1;
    }
    const std::string yeni = std::string(tur) + "=" + std::string(girdi);

    // These views point into `eski` and `yeni`, which both outlive the final join.
    std::vector<std::string_view> cikan;
    bool varsayilanlarda = false, ilk_bolum_gecti = false, yazildi = false;
    // Where the first section's keys end: the line goes there when the
    // section has none for the type.
    std::optional<std::size_t> ilk_bolum_sonu;
    for (const std::string_view satir : satirlar) {
        const std::string_view k = bosluklari_kirp(satir);
        if (!k.empty() && k.front() == '[') {
            // varsayilanlarda still describes the section being left here, so this has to come
            // before the update below.
            if (varsayilanlarda) ilk_bolum_gecti = true;
            varsayilanlarda = k == VARSAYILANLAR;
            // The header is not in `cikan` yet, hence the + 1: a section without keys takes the
            // new line right below its header.
            if (varsayilanlarda && !ilk_bolum_gecti) ilk_bolum_sonu = cikan.size() + 1;
            cikan.push_back(satir);
            continue;
        }
        if (varsayilanlarda && anahtar(satir) == tur) {
            // The first match in the first section is replaced in place. Matches after it, or in
            // later sections with the same header, are dropped by the continue below.
            if (!ilk_bolum_gecti && !yazildi) {
                cikan.push_back(yeni);
                yazildi = true;
            }
            continue;
        }
        cikan.push_back(satir);
        // Blank lines do not move the mark. For a header, "a=b", a blank line and another header
        // it stays at 2, so the new line lands under "a=b" and the blank still separates the
        // sections.
        if (varsayilanlarda && !ilk_bolum_gecti && !k.empty()) ilk_bolum_sonu = cikan.size();
    }
    if (!yazildi) {
        // Also reached when only a later section named the type: that line was dropped above, and
        // the first section gets the new one.
        if (ilk_bolum_sonu) {
            cikan.insert(cikan.begin() + static_cast<std::ptrdiff_t>(*ilk_bolum_sonu), yeni);
        } else {
            // One blank line sets the new section apart, unless the text is empty or already ends
            // in one.
            if (!cikan.empty() && !bosluklari_kirp(cikan.back()).empty()) cikan.push_back("");
            cikan.push_back(VARSAYILANLAR);
            cikan.push_back(yeni);
        }
    }
    std::string r;
    for (const std::string_view s : cikan) r.append(s).push_back('\n');
    return r;
}

}  // namespace norvika
