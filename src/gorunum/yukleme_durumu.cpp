/*
 * Builds the status bar text by trying the state's alternatives in turn; a loaded day with failed
 * sources gets their names appended to its counts, and the idle text is what remains when no other
 * state matches.
 */
#include "gorunum/yukleme_durumu.hpp"

#include <fmt/format.h>

namespace norvika {

std::string YuklemeDurumu::metin() const {
    if (const auto* y = al<Yukleniyor>()) return fmt::format("{} getiriliyor…", tarih_uzun_yaz(y->gun));
    if (const auto* y = al<Yuklendi>()) {
        const YuklenenGun& o = y->ozet;
        std::string t = fmt::format("{} · {} madde · kaynak: {}", tarih_uzun_yaz(o.gun), o.madde_sayisi,
                                    koken_metni(o.rg_koken));
        if (!o.hatali_kaynaklar.empty())
            t = fmt::format("{} · kaynak alınamadı: {}", t, fmt::join(o.hatali_kaynaklar, ", "));
        return t;
    }
    if (const auto* h = al<Hata>()) return fmt::format("{} · veri alınamadı: {}", tarih_uzun_yaz(h->gun), h->mesaj);
    return "Hazır — gün seçip yenileyin";
}

}  // namespace norvika
