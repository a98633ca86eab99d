#pragma once
// Test helpers for the file system: a fresh folder that is removed with the
// object, and a working directory changed for as long as the object lives.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace norvika::test {

class GeciciDizin {
public:
    GeciciDizin() {
        static std::atomic<unsigned> sayac{0};
        yol_ = std::filesystem::temp_directory_path() /
               ("norvika-test-" + std::to_string(::getpid()) + "-" + std::to_string(sayac++));
        std::filesystem::remove_all(yol_);
        std::filesystem::create_directories(yol_);
    }
    ~GeciciDizin() {
        std::error_code e;
        std::filesystem::remove_all(yol_, e);
    }
    GeciciDizin(const GeciciDizin&) = delete;
    GeciciDizin& operator=(const GeciciDizin&) = delete;

    const std::filesystem::path& yol() const { return yol_; }

private:
    std::filesystem::path yol_;
};

// Tests that change the working directory must not run in parallel threads;
// CTest runs each test in a process of its own.
class CalismaDiziniDegistir {
public:
    explicit CalismaDiziniDegistir(const std::filesystem::path& yeni) : onceki_(std::filesystem::current_path()) {
        std::filesystem::current_path(yeni);
    }
    ~CalismaDiziniDegistir() {
        std::error_code e;
        std::filesystem::current_path(onceki_, e);
    }
    CalismaDiziniDegistir(const CalismaDiziniDegistir&) = delete;
    CalismaDiziniDegistir& operator=(const CalismaDiziniDegistir&) = delete;

private:
    std::filesystem::path onceki_;
};

inline std::string dosya_oku(const std::filesystem::path& yol) {
    std::ifstream f(yol, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

inline void dosya_yaz_test(const std::filesystem::path& yol, std::string_view icerik) {
    std::filesystem::create_directories(yol.parent_path());
    std::ofstream(yol, std::ios::binary) << icerik;
}

}  // namespace norvika::test
