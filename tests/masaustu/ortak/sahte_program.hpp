/*
 * Writes a shell script under the tool's name into a temporary folder and puts that folder at the
 * front of PATH. Object and script talk through files there: the script appends its arguments to
 * `cagrilar`, and the presence of `bekle`, `asili` or `hata` selects its answer, so a test can
 * change it between calls. PATH belongs to the whole process, so overlapping objects must go in
 * reverse order of creation.
 */
#pragma once
// A stand-in for a system tool, first on PATH for as long as the object
// lives: it records every call's arguments and succeeds, fails with a given
// standard error, sleeps before answering, or hangs.

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ortak/gecici_dizin.hpp"

namespace norvika::test {

class SahteProgram {
public:
    explicit SahteProgram(std::string ad) {
        const char* p = std::getenv("PATH");
        if (p) onceki_yol_ = p;
        const std::filesystem::path betik = dizin_.yol() / ad;
        // The call is logged before any wait, so it can be read while the script still hangs.
        // `bekle` is tested first and therefore combines with a failure; `exec` lets the sleep
        // take over the script's process id, so killing that id ends it.
        dosya_yaz_test(betik,
                       "#!/bin/sh\n"
                       "d=$(dirname \"$0\")\n"
                       "for a in \"$@\"; do printf '%s\\037' \"$a\"; done >> \"$d/cagrilar\"\n"
                       "printf '\\n' >> \"$d/cagrilar\"\n"
                       "[ -f \"$d/bekle\" ] && sleep \"$(cat \"$d/bekle\")\"\n"
                       "[ -f \"$d/asili\" ] && exec sleep 60\n"
                       "[ -f \"$d/hata\" ] && { cat \"$d/hata\" >&2; exit 1; }\n"
                       "exit 0\n");
        ::chmod(betik.c_str(), 0755);
        // Without an earlier PATH no colon is added, as an empty entry would mean the current
        // directory.
        const std::string yeni = dizin_.yol().string() + (p ? ":" + onceki_yol_ : std::string());
        ::setenv("PATH", yeni.c_str(), 1);
    }
    ~SahteProgram() {
        ::setenv("PATH", onceki_yol_.c_str(), 1);
    }
    SahteProgram(const SahteProgram&) = delete;
    SahteProgram& operator=(const SahteProgram&) = delete;

    void basarisiz(std::string_view hata_ciktisi) { dosya_yaz_test(dizin_.yol() / "hata", hata_ciktisi); }
    void asili() { dosya_yaz_test(dizin_.yol() / "asili", ""); }
    void bekle(std::string_view saniye) { dosya_yaz_test(dizin_.yol() / "bekle", saniye); }

    // Splits on the separator that follows each argument, so empty ones survive: `-u\037\037`
    // gives {"-u", ""}, and a bare newline gives a call with no arguments.
    std::vector<std::vector<std::string>> cagrilar() const {
        std::vector<std::vector<std::string>> r;
        std::istringstream girdi(dosya_oku(dizin_.yol() / "cagrilar"));
        for (std::string satir; std::getline(girdi, satir);) {
            auto& c = r.emplace_back();
            std::size_t bas = 0;
            for (std::size_t i; (i = satir.find('\037', bas)) != std::string::npos; bas = i + 1)
                c.push_back(satir.substr(bas, i - bas));
        }
        return r;
    }

private:
    GeciciDizin dizin_;
    std::string onceki_yol_;
};

}  // namespace norvika::test
