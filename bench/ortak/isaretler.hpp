#pragma once
// What a measured child process reports to the benchmark that started it:
// "name value" lines (a CLOCK_MONOTONIC time in nanoseconds, which parent
// and child share, or a count), written at its end into the file that
// NORVIKA_OLCUM_DOSYASI names. Header-only and free of the program's
// libraries, so the minimal window uses it too.

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace norvika::olcum {

inline std::int64_t simdi_ns() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Resident memory of this process, from /proc/self/status.
inline long rss_kb() {
    std::ifstream f("/proc/self/status");
    std::string satir;
    while (std::getline(f, satir))
        if (satir.starts_with("VmRSS:")) return std::strtol(satir.c_str() + 6, nullptr, 10);
    return 0;
}

// CPU time of the whole process, every thread (the GL rasteriser's too),
// user and system, in microseconds.
inline std::int64_t islemci_us() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return (static_cast<std::int64_t>(r.ru_utime.tv_sec) + r.ru_stime.tv_sec) * 1'000'000 + r.ru_utime.tv_usec +
           r.ru_stime.tv_usec;
}

// The middle value (the upper one of an even count); zero for none.
template <class T>
T ortanca(std::vector<T> v) {
    if (v.empty()) return T{};
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

class Isaretler {
public:
    static Isaretler& ortak() {
        static Isaretler i;
        return i;
    }
    void isaretle(std::string_view ad) { say(ad, simdi_ns()); }
    void say(std::string_view ad, long long n) {
        std::lock_guard k(kilit_);
        satirlar_ += fmt::format("{} {}\n", ad, n);
    }
    // Writes the lines and ends the process at once, from any thread.
    [[noreturn]] void bitir() {
        {
            std::lock_guard k(kilit_);
            if (const char* yol = std::getenv("NORVIKA_OLCUM_DOSYASI")) std::ofstream(yol) << satirlar_;
        }
        std::fflush(nullptr);
        std::_Exit(0);
    }

private:
    std::mutex kilit_;
    std::string satirlar_;
};

// The parent's side: the lines by name (the last of a name wins).
inline std::map<std::string, long long> isaretleri_oku(const std::filesystem::path& dosya) {
    std::map<std::string, long long> r;
    std::ifstream f(dosya);
    std::string ad;
    long long deger = 0;
    while (f >> ad >> deger) r[ad] = deger;
    return r;
}

}  // namespace norvika::olcum
