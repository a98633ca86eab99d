#pragma once
// The notifier the notice evaluations talk to, and the source health report
// that the desktop part's health check fills.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hata.hpp"
#include "tarih.hpp"

namespace norvika {

// Both operations return once the notice has been shown, recorded or refused.
class Bildirici {
public:
    virtual ~Bildirici() = default;
    // A notice without an activation address.
    virtual Sonuc<void> bildir(std::string_view baslik, std::string_view govde) = 0;
    // A notice that opens `adres` when the user activates it.
    virtual Sonuc<void> bildir_baglantili(std::string_view baslik, std::string_view govde, std::string_view adres) = 0;
};

// (body, activation address)
using KayitliBildirim = std::pair<std::string, std::optional<std::string>>;

// Records the last notice instead of showing it; the caller shows it itself.
// Single-threaded; the title is not kept; both operations always succeed.
class BellekBildirici final : public Bildirici {
public:
    Sonuc<void> bildir(std::string_view baslik, std::string_view govde) override;
    Sonuc<void> bildir_baglantili(std::string_view baslik, std::string_view govde, std::string_view adres) override;
    // Takes the recorded notice out, leaving the notifier empty.
    std::optional<KayitliBildirim> son_bildirimi_al();

private:
    class Giris;  // aborts on re-entry while a call runs
    std::optional<KayitliBildirim> kayit_;
    bool mesgul_ = false;
};

// One tested source of the health check.
struct KaynakSagligi {
    std::string kimlik;                 // "resmigazete", "sgk" or "rss:…"
    std::string ad;                     // `kaynak_etiketi` of the id
    std::string ozet_satiri;            // what was found, or "alınamadı"
    std::vector<std::string> sorunlar;  // any problem makes the source unhealthy
    std::vector<std::string> uyarilar;  // warnings do not
    bool operator==(const KaynakSagligi&) const = default;
};

struct SaglikRaporu {
    std::vector<KaynakSagligi> satirlar;  // Gazette, SGK, then each feed, in the order checked
    Tarih gun;
    bool yarida_kesildi = false;          // the user's cancel stopped the check early
    bool operator==(const SaglikRaporu&) const = default;
};

}  // namespace norvika
