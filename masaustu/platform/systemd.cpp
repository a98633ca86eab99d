/*
 * Produces the texts of a service unit and a timer unit, names the folder that user units belong
 * in, and runs systemctl against a deadline. The texts are returned and not written to disk here.
 * The pairs from gorev_ortami have the shape hizmet_birimi_metni takes for its Environment lines.
 * Failures come back as finished error texts.
 */
#include "platform/systemd.hpp"

#include <fmt/format.h>

#include "metin.hpp"
#include "metin/utf8.hpp"
#include "ortam.hpp"
#include "platform/xdg.hpp"
#include "surec.hpp"

namespace norvika {
namespace {

constexpr std::string_view ARAC = "systemctl";

bool denetim_karakteri_var(std::string_view s) {
    for (const char c : s) {
        // char may be signed: the first byte of "ç", 0xC3, would then be -61 and count as a
        // control character.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) return true;
    }
    return false;
}

// Specifiers start with '%' in every value of a unit.
void yuzdeleri_ikile(std::string& hedef, std::string_view s) {
    // "100%n" becomes "100%%n", which systemd reads back as the original text.
    for (const char c : s) {
        if (c == '%') hedef.push_back('%');
        hedef.push_back(c);
    }
}

}  // namespace

std::optional<std::filesystem::path> kullanici_birim_dizini() {
    auto d = xdg_ayar_dizini();
    if (!d) return std::nullopt;
    return *d / "systemd" / "user";
}

std::vector<std::pair<std::string, std::string>> gorev_ortami() {
    std::vector<std::pair<std::string, std::string>> r;
    for (std::string_view ad : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "APPDATA"})
        if (auto d = ortam_degiskeni(ad)) r.emplace_back(std::string(ad), std::move(*d));
    return r;
}

std::expected<std::string, std::string> hizmet_birimi_metni(const std::filesystem::path& uygulama,
                                                           const std::vector<std::pair<std::string, std::string>>& ortam) {
    const std::string& yol = uygulama.native();
    // With quotes and backslashes refused, the path needs no escaping below except for '%'. The
    // message repairs the path first, since it may be refused for not being UTF-8.
    if (!utf8::gecerli(yol) || denetim_karakteri_var(yol) || yol.find_first_of("'\"\\") != std::string::npos)
        return std::unexpected(fmt::format("uygulama yolu zamanlanmış görevde kullanılamaz: {}", utf8::onar(yol)));

    // The quotes keep a path with spaces in one piece: ExecStart="/opt/a b/x" --arka-plan.
    std::string m = "[Unit]\nDescription=Norvika arka plan bildirimi\n\n[Service]\nType=oneshot\nExecStart=\"";
    yuzdeleri_ikile(m, yol);
    m += "\" --arka-plan\n";
    for (const auto& [ad, deger] : ortam) {
        // A line break in a value would end the Environment line and start a new one in the unit.
        if (!utf8::gecerli(deger) || denetim_karakteri_var(deger))
            return std::unexpected(fmt::format("ortam değişkeni zamanlanmış görevde kullanılamaz: {}", ad));
        m += "Environment=\"";
        m += ad;
        m += '=';
        for (const char c : deger) {
            // Values may hold quotes and backslashes, so they are escaped here: a"b%c is written
            // as a\"b%%c.
            if (c == '\\' || c == '"') m.push_back('\\');
            if (c == '%') m.push_back('%');
            m.push_back(c);
        }
        m += "\"\n";
    }
    return m;
}

std::string zamanlayici_birimi_metni() {
    // "*:0/30" fires at minute 0 and minute 30 of every hour.
    return "[Unit]\nDescription=Norvika arka plan bildirimi, 30 dakikada bir\n\n"
           "[Timer]\nOnCalendar=*:0/30\n\n"
           "[Install]\nWantedBy=timers.target\n";
}

std::expected<void, std::string> systemctl_calistir(const std::vector<std::string>& argumanlar,
                                                    std::chrono::steady_clock::time_point bitis) {
    using namespace std::chrono;
    const auto kalan = duration_cast<milliseconds>(bitis - steady_clock::now());
    // Less than one millisecond is cut to zero and counts as expired, so no process is started.
    if (kalan <= milliseconds::zero())
        return std::unexpected(surec_hata_metni(ARAC, SurecHatasi{SurecHatasi::Tur::ZamanAsimi, {}}));
    SurecIstegi istek{.argumanlar = {std::string(ARAC)}, .cikti_yakala = false, .sure_siniri = kalan};
    // The arguments are passed on as given; "--user" has to come from the caller.
    istek.argumanlar.insert(istek.argumanlar.end(), argumanlar.begin(), argumanlar.end());
    auto s = surec_calistir(istek);
    // This is a run that gave no result; one that ended with a failure is handled below with its
    // own output.
    if (!s) return std::unexpected(surec_hata_metni(ARAC, s.error()));
    if (s->basarili()) return {};
    std::string neden(kirp(utf8::onar(s->hata_ciktisi)));
    // Nothing on standard error would leave the text ending in ": ".
    if (neden.empty())
        neden = s->sinyal ? fmt::format("sinyal {}", *s->sinyal) : fmt::format("çıkış kodu {}", s->cikis_kodu);
    return std::unexpected(fmt::format("{}: {}", ARAC, neden));
}

}  // namespace norvika
