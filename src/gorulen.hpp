#pragma once
// The seen lists: what the user was already told about, so that every notice
// reports only what is new. Three stores share one core: an ordered list of
// keys, oldest first, with a lookup set, capped by dropping the oldest.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hata.hpp"
#include "kayit.hpp"
#include "madde.hpp"

namespace norvika {

inline constexpr std::size_t GORULEN_SINIRI = 5000;

class GorulenCekirdek {
public:
    GorulenCekirdek() = default;
    // The keys as stored, repeats included (a hand-edited file may repeat one).
    explicit GorulenCekirdek(std::vector<std::string> kimlikler);

    bool iceriyor(std::string_view anahtar) const;
    // Appends a key that is not held yet, then caps the list; false when held.
    bool anahtar_ekle(std::string_view anahtar);
    // Drops the oldest keys until at most n remain.
    void sinirla(std::size_t n);

    std::size_t uzunluk() const { return kimlikler_.size(); }  // length of the list
    std::size_t farkli_sayisi() const { return kume_.size(); }  // size of the lookup set
    bool bos() const { return kimlikler_.empty(); }
    std::vector<std::string> kimlikler() const { return {kimlikler_.begin(), kimlikler_.end()}; }

private:
    std::deque<std::string> kimlikler_;
    // Key → its copies in the list: a key read twice from a file stays
    // seen until its last copy is dropped.
    std::map<std::string, std::size_t, std::less<>> kume_;
};

namespace gorulen {
// The file record of "gorulenler.json".
struct Depo {
    std::uint32_t surum = 1;
    std::vector<std::string> kimlikler;
    static auto kayit_tanimi() {
        return kayit::tanim("Depo", kayit::alan("surum", &Depo::surum), kayit::alan("kimlikler", &Depo::kimlikler));
    }
};
}  // namespace gorulen

// The file record of the two seeded lists, "uyarilar-gorulen.json" and
// "takvim-gorulen.json": the same three keys in both.
struct TohumluGorulenBicimi {
    std::uint32_t surum = 1;
    std::vector<std::string> kimlikler;
    bool tohumlandi = false;
    static auto kayit_tanimi() {
        return kayit::tanim("GorulenBicimi", kayit::alan("surum", &TohumluGorulenBicimi::surum),
                            kayit::alan("kimlikler", &TohumluGorulenBicimi::kimlikler),
                            kayit::alan("tohumlandi", &TohumluGorulenBicimi::tohumlandi));
    }
};

namespace uyari {
using GorulenBicimi = TohumluGorulenBicimi;
}  // namespace uyari

namespace takvim {
using GorulenBicimi = TohumluGorulenBicimi;
}  // namespace takvim

// The seen items of today's list, in the cache folder. Seeded as soon as it
// holds a key. Loaded de-duplicated and capped; written with its own rule
// (temporary files named "gorulenler.json.<…>.gecici").
struct GorulenMaddeler {
    std::filesystem::path yol = "gorulenler.json";
    std::uint32_t surum = 1;
    GorulenCekirdek cekirdek;

    static GorulenMaddeler yukle();
    static GorulenMaddeler yukle(std::filesystem::path yol);
    // Marks the link key of every item; returns how many were new.
    std::size_t isaretle(std::span<const Madde> maddeler);
    Sonuc<void> kaydet() const;

    bool iceriyor(std::string_view anahtar) const { return cekirdek.iceriyor(anahtar); }
    bool anahtar_ekle(std::string_view anahtar) { return cekirdek.anahtar_ekle(anahtar); }
    std::size_t sayi() const { return cekirdek.farkli_sayisi(); }
};

// The alert hits already notified, in the settings folder. Loaded as stored
// (no de-duplication, no cap until the first add); `surum` is written back as read.
struct UyariGorulenleri {
    std::filesystem::path yol = "uyarilar-gorulen.json";
    std::uint32_t surum = 1;
    bool tohumlandi = false;
    GorulenCekirdek cekirdek;

    static UyariGorulenleri yukle();
    static UyariGorulenleri yukle(std::filesystem::path yol);
    Sonuc<void> kaydet() const;

    bool iceriyor(std::string_view anahtar) const { return cekirdek.iceriyor(anahtar); }
    bool anahtar_ekle(std::string_view anahtar) { return cekirdek.anahtar_ekle(anahtar); }
    std::size_t sayi() const { return cekirdek.uzunluk(); }
};

// The deadline notices already sent, in the settings folder; always written
// with `surum` 1.
struct TakvimGorulenleri {
    std::filesystem::path yol = "takvim-gorulen.json";
    bool tohumlandi = false;
    GorulenCekirdek cekirdek;

    static TakvimGorulenleri yukle();
    static TakvimGorulenleri yukle(std::filesystem::path yol);
    Sonuc<void> kaydet() const;

    bool iceriyor(std::string_view anahtar) const { return cekirdek.iceriyor(anahtar); }
    bool anahtar_ekle(std::string_view anahtar) { return cekirdek.anahtar_ekle(anahtar); }
    std::size_t sayi() const { return cekirdek.uzunluk(); }
};

}  // namespace norvika
