#pragma once
// The window benchmarks' measured processes: the program (the benchmark
// itself started again with "--cocuk") or the minimal window, each a fresh
// process under the benchmark's X server with a home folder of its own and
// the day's requests sent to a local address, so nothing reaches the
// internet. What the child reports comes back from its marks file.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace norvika::olcum {

struct CocukOrtami {
    std::filesystem::path ev;  // HOME
    std::string ekran;         // DISPLAY
    // Where every request goes ("127.0.0.1:1", closed: each fails at once).
    std::string baglan = "127.0.0.1:1";
};

// Runs `komut` with only the variables above (and LP_NUM_THREADS=2, as the
// window tests run the software renderer) and gives its marks; `exec_ns`, when
// given, gets the CLOCK_MONOTONIC time just before the start. Throws when the
// child ends without reporting.
std::map<std::string, long long> cocuk_calistir(const CocukOrtami& o, const std::vector<std::string>& komut,
                                                std::int64_t* exec_ns = nullptr);

// Moves the pointer of the X server to the point of its screen, where it rests.
void fareyi_koy(const std::string& ekran, int x, int y);

// This executable, and the minimal window built beside it.
std::string bu_program();
std::string en_kucuk_pencere();

}  // namespace norvika::olcum
