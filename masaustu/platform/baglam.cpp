/*
 * Supplies the empty input of a handle without a window, and the recorder that stores requests
 * under one mutex. Its getters return copies made under the lock, so a caller can read them while
 * other threads go on recording.
 */
#include "platform/baglam.hpp"

namespace norvika {

const KareGirdisi& Baglam::girdi() const {
    // Static, because the caller receives a reference that must stay valid after the return.
    static const KareGirdisi bos;
    return bos;
}

void KayitBaglam::yeniden_ciz() {
    std::lock_guard k(kilit_);
    ++hemen_;
}

void KayitBaglam::sonra_ciz(std::chrono::milliseconds sure) {
    std::lock_guard k(kilit_);
    gecikmeler_.push_back(sure);
}

void KayitBaglam::komut(PencereKomutu komut) {
    std::lock_guard k(kilit_);
    komutlar_.push_back(komut);
}

void KayitBaglam::panoya_yaz(std::string metin) {
    std::lock_guard k(kilit_);
    pano_.push_back(std::move(metin));
}

int KayitBaglam::hemen_sayisi() const {
    std::lock_guard k(kilit_);
    return hemen_;
}

std::vector<std::chrono::milliseconds> KayitBaglam::gecikmeler() const {
    std::lock_guard k(kilit_);
    return gecikmeler_;
}

std::vector<PencereKomutu> KayitBaglam::komutlar() const {
    std::lock_guard k(kilit_);
    return komutlar_;
}

std::vector<std::string> KayitBaglam::pano() const {
    std::lock_guard k(kilit_);
    return pano_;
}

// One lock covers all four records, so no thread sees them half cleared.
void KayitBaglam::temizle() {
    std::lock_guard k(kilit_);
    hemen_ = 0;
    gecikmeler_.clear();
    komutlar_.clear();
    pano_.clear();
}

}  // namespace norvika
