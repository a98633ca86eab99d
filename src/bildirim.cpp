/*
 * Keeps the last notice in memory for its caller to fetch: both notice operations overwrite the
 * same slot, and taking the notice out empties it. A guard on the shared busy flag spans each of
 * these calls.
 */
#include "bildirim.hpp"

#include <cstdio>
#include <cstdlib>

namespace norvika {

class BellekBildirici::Giris {
public:
    explicit Giris(bool& mesgul) : mesgul_(mesgul) {
        if (mesgul_) {
            std::fputs("BellekBildirici: çağrı sürerken yeniden girildi\n", stderr);
            std::abort();
        }
        mesgul_ = true;
    }
    ~Giris() { mesgul_ = false; }
    Giris(const Giris&) = delete;
    Giris& operator=(const Giris&) = delete;

private:
    bool& mesgul_;
};

Sonuc<void> BellekBildirici::bildir(std::string_view, std::string_view govde) {
    Giris g(mesgul_);
    kayit_ = KayitliBildirim{std::string(govde), std::nullopt};
    return {};
}

Sonuc<void> BellekBildirici::bildir_baglantili(std::string_view, std::string_view govde, std::string_view adres) {
    Giris g(mesgul_);
    kayit_ = KayitliBildirim{std::string(govde), std::string(adres)};
    return {};
}

std::optional<KayitliBildirim> BellekBildirici::son_bildirimi_al() {
    Giris g(mesgul_);
    auto k = std::move(kayit_);
    // A moved-from optional still holds a value, so without the reset the next take would return
    // an emptied notice.
    kayit_.reset();
    return k;
}

}  // namespace norvika
