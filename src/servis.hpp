#pragma once
// The refresh service and the records every refresh returns.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "besleme/katalog.hpp"
#include "http.hpp"
#include "madde.hpp"
#include "resmi_gazete.hpp"
#include "tarih.hpp"

namespace norvika {

// Where a source's data came from; the texts are what the status line shows.
enum class Koken : std::uint8_t {
    Onbellek = 0,
    Ag = 1,
    Bellek = 2,
    YedekAdres = 3,
    SonIyiKopya = 4,
};

constexpr std::string_view koken_metni(Koken k) {
    switch (k) {
        case Koken::Onbellek: return "önbellek";
        case Koken::Ag: return "ağ";
        case Koken::Bellek: return "bellek";
        case Koken::YedekAdres: return "yedek adres";
        case Koken::SonIyiKopya: return "son iyi kopya";
    }
    return "";
}

// One source's outcome in a refresh. A failed row has `hata` and no `koken`.
struct KaynakDurumu {
    std::string kimlik;
    std::string ad;
    std::optional<std::string> hata;
    std::size_t madde_sayisi = 0;  // before the day-wide de-duplication
    std::optional<Koken> koken;
    bool operator==(const KaynakDurumu&) const = default;
};

// The outcome of one day. In a day refresh `durumlar` holds the Gazette row,
// the SGK row, then one row per feed in the service's order.
struct GunSonucu {
    std::vector<Madde> maddeler;
    std::optional<std::uint32_t> rg_sayi;
    std::optional<Tarih> gun;
    std::vector<KaynakDurumu> durumlar;
    bool operator==(const GunSonucu&) const = default;
};

// Items already fetched, by (source id, day), ordered by id bytes then day.
using BellekAnahtari = std::pair<std::string, Tarih>;
using BellekHaritasi = std::map<BellekAnahtari, std::vector<Madde>>;

// The service's in-memory result map behind access rules: any number of
// overlapping look-ups, or one store or removal alone. Breaking the rule is a
// programming error and stops the program. The map belongs to one thread, so
// the rules only catch misuse within it; they are no lock.
class SonucBellegi {
public:
    class Okuma {
    public:
        explicit Okuma(const SonucBellegi& b);
        ~Okuma();
        Okuma(const Okuma&) = delete;
        Okuma& operator=(const Okuma&) = delete;
        const BellekHaritasi& operator*() const { return b_.harita_; }
        const BellekHaritasi* operator->() const { return &b_.harita_; }

    private:
        const SonucBellegi& b_;
    };

    class Yazma {
    public:
        explicit Yazma(SonucBellegi& b);
        ~Yazma();
        Yazma(const Yazma&) = delete;
        Yazma& operator=(const Yazma&) = delete;
        BellekHaritasi& operator*() const { return b_.harita_; }
        BellekHaritasi* operator->() const { return &b_.harita_; }

    private:
        SonucBellegi& b_;
    };

    SonucBellegi() = default;
    SonucBellegi(SonucBellegi&& o) noexcept;
    SonucBellegi& operator=(SonucBellegi&&) = delete;

    Okuma oku() const { return Okuma(*this); }  // shared access
    Yazma yaz() { return Yazma(*this); }        // exclusive access

private:
    BellekHaritasi harita_;
    mutable std::size_t okuyan_ = 0;
    bool yaziliyor_ = false;
};

// Through this object the program gets a day's items. It belongs to one
// thread; only its HTTP client and cache folder are lent to the feed fetch
// threads of a refresh.
struct Servis {
    HttpIstemci http;
    std::vector<Kaynak> kaynaklar;  // the feeds a day refresh fetches, in this order
    std::optional<std::filesystem::path> onbellek_dizini;  // none: no cache file is read or written
    RgAyar rg;
    std::chrono::seconds bugun_omru{1800};  // how long today's cached Gazette page stays fresh
    std::uint64_t sgk_sayfa_sayisi = 2;
    SonucBellegi bellek;

    // The default client, the whole catalogue, the found cache folder and
    // the values above: the same for the window's worker and the background pass.
    static Servis yeni();

    // Takes a copy of the list and forgets every remembered feed ("rss:")
    // entry, so a feed brought back is fetched again; "sgk" entries stay.
    void kaynaklari_ayarla(const std::vector<Kaynak>& yeni_kaynaklar);
};

}  // namespace norvika
