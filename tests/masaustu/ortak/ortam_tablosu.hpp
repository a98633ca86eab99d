#pragma once
// The program's environment as a table for the length of a test; what the
// table does not hold is asked of `geri_kalan` (a local server's variables).

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "ortam.hpp"

namespace norvika::test {

class OrtamTablosu {
public:
    explicit OrtamTablosu(std::map<std::string, std::string, std::less<>> degerler, OrtamOkuyucu geri_kalan = {})
        : degerler_(std::move(degerler)),
          geri_kalan_(std::move(geri_kalan)),
          sahte_([this](std::string_view ad) -> std::optional<std::string> {
              if (auto d = degerler_.find(ad); d != degerler_.end()) return d->second;
              if (geri_kalan_) return geri_kalan_(ad);
              return std::nullopt;
          }) {}

private:
    std::map<std::string, std::string, std::less<>> degerler_;
    OrtamOkuyucu geri_kalan_;
    OrtamSahtesi sahte_;
};

}  // namespace norvika::test
