#pragma once
// The log lines caught while the object lives, as standard error would show
// them ("alan · mesaj").

#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "gunluk.hpp"

namespace norvika::test {

class GunlukKaydi {
public:
    GunlukKaydi()
        : sahte_([this](std::string_view alan, std::string_view mesaj) {
              std::lock_guard k(kilit_);
              satirlar_.push_back(alan.empty() ? std::string(mesaj) : fmt::format("{} · {}", alan, mesaj));
          }) {}
    std::vector<std::string> satirlar() const {
        std::lock_guard k(kilit_);
        return satirlar_;
    }
    // The lines of one area.
    std::vector<std::string> alan(std::string_view ad) const {
        std::vector<std::string> v;
        for (std::string& s : satirlar())
            if (s.starts_with(fmt::format("{} · ", ad))) v.push_back(std::move(s));
        return v;
    }

private:
    mutable std::mutex kilit_;
    std::vector<std::string> satirlar_;
    GunlukSahtesi sahte_;
};

}  // namespace norvika::test
