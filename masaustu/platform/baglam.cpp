#include "platform/baglam.hpp"

namespace norvika {

void KayitBaglam::yeniden_ciz() {
    std::lock_guard k(kilit_);
    ++hemen_;
}

void KayitBaglam::sonra_ciz(std::chrono::milliseconds sure) {
    std::lock_guard k(kilit_);
    gecikmeler_.push_back(sure);
}

int KayitBaglam::hemen_sayisi() const {
    std::lock_guard k(kilit_);
    return hemen_;
}

std::vector<std::chrono::milliseconds> KayitBaglam::gecikmeler() const {
    std::lock_guard k(kilit_);
    return gecikmeler_;
}

}  // namespace norvika
