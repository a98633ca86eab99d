/*
 * Loads the tax calendar into its in-memory form, edits it there and turns it back into the record
 * that is saved. Text that is absent or cannot be parsed gives the built-in list, while single bad
 * entries only add to the warnings gathered in `uyari`. The editing methods change memory alone,
 * so a change lasts only once kaydet has been called. A save writes what is in memory, so holiday
 * and extension entries skipped on loading are not in the new file.
 */
#include <algorithm>
#include <system_error>

#include <fmt/format.h>

#include "depo.hpp"
#include "metin.hpp"
#include "takvim/bicim.hpp"
#include "takvim/gomulu.hpp"
#include "takvim/kayitlar.hpp"

namespace norvika {

namespace fs = std::filesystem;

namespace {

// Leaves `yol` and `uyari` alone; the caller sets those.
void gomulu_liste(TakvimDeposu& d) {
    d.yukumlulukler = gomulu_yukumlulukler();
    d.tatil_gunleri.clear();
    d.gomulu_tatiller = true;
    d.tatiller = gomulu_tatil_gunleri();
    d.uzatmalar.clear();
}

}  // namespace

TakvimDeposu TakvimDeposu::yukle() {
    const auto yol = takvim_yolu();
    if (!yol) {
        TakvimDeposu d;
        d.yol = "takvim.json";
        d.tatiller = gomulu_tatil_gunleri();
        return d;
    }
    return takvim_deposu_coz(*yol, metin_dosyasi_oku(*yol));
}

TakvimDeposu takvim_deposu_coz(std::filesystem::path yol, const std::optional<std::string>& metin) {
    TakvimDeposu d;
    d.yol = std::move(yol);
    // No text gives the built-in list silently, since a first start looks like this; text that
    // does not parse gives the same list with a warning.
    if (!metin) {
        gomulu_liste(d);
        return d;
    }
    auto okunan = kayit::coz<takvim::DepoBicimi>(*metin);
    if (!okunan) {
        gomulu_liste(d);
        d.uyari = fmt::format("takvim.json okunamadı ({}); varsayılan liste kullanılıyor", okunan.error().mesaj());
        return d;
    }
    auto& b = *okunan;
    std::vector<std::string> uyarilar;

    for (const auto& metin : b.tatil_gunleri) {
        if (auto t = tarih_coz(metin)) {
            d.tatil_gunleri.push_back(*t);
        } else {
            uyarilar.push_back(fmt::format("tatil_gunleri: geçersiz tarih yok sayıldı ({})", metin));
        }
    }
    // unique drops only neighbouring repeats, so the sort has to come first.
    std::sort(d.tatil_gunleri.begin(), d.tatil_gunleri.end());
    d.tatil_gunleri.erase(std::unique(d.tatil_gunleri.begin(), d.tatil_gunleri.end()), d.tatil_gunleri.end());

    d.yukumlulukler = std::move(b.yukumlulukler);
    // Invalid obligations are counted but kept, so the next save writes them back and the user can
    // still correct them.
    const auto gecersiz = std::count_if(d.yukumlulukler.begin(), d.yukumlulukler.end(),
                                        [](const Yukumluluk& y) { return !y.gecerli_mi(); });
    if (gecersiz > 0) {
        uyarilar.push_back(fmt::format(
            "takvim.json: {} satır geçersiz (ad boş ya da kural gün üretmiyor), listelenmiyor", gecersiz));
    }

    for (const auto& u : b.uzatmalar) {
        const auto eski = tarih_coz(kirp(u.eski));
        const auto yeni = tarih_coz(kirp(u.yeni));
        // The dates are tested before the name, so an entry lacking both gives one warning, not
        // two.
        if (!eski || !yeni) {
            uyarilar.push_back(fmt::format("uzatmalar: geçersiz tarih yok sayıldı ({} → {})", u.eski, u.yeni));
            continue;
        }
        const auto ad = kirp(u.yukumluluk);
        if (ad.empty()) {
            uyarilar.push_back(fmt::format("uzatmalar: yükümlülük adı boş yok sayıldı ({} → {})", tarih_iso_yaz(*eski),
                                           tarih_iso_yaz(*yeni)));
            continue;
        }
        // Fields are set by position: `kaynak` is second in Uzatma but last in UzatmaBicimi.
        d.uzatmalar.push_back({std::string(ad), std::string(kirp(u.kaynak)), *eski, *yeni});
    }
    // Stable, because son_tarihi_hesapla takes the first match: of two extensions with the same
    // name and old date, the one earlier in the file wins.
    std::stable_sort(d.uzatmalar.begin(), d.uzatmalar.end(),
                     [](const Uzatma& a, const Uzatma& b) { return a.eski < b.eski; });

    d.gomulu_tatiller = b.gomulu_tatiller;
    // Reads the two fields set before it, so it must follow them. The result is a copy that later
    // changes to those fields do not reach.
    d.tatiller = tatil_listesi(d.tatil_gunleri, d.gomulu_tatiller);
    if (!uyarilar.empty()) {
        std::string u;
        for (const auto& s : uyarilar) {
            if (!u.empty()) u += "; ";
            u += s;
        }
        d.uyari = std::move(u);
    }
    return d;
}

// The effective holidays and the warning are not stored, as loading works both out again.
takvim::DepoBicimi takvim_depo_bicimi(const TakvimDeposu& d) {
    takvim::DepoBicimi b;
    b.surum = 1;
    b.yukumlulukler = d.yukumlulukler;
    for (const auto& t : d.tatil_gunleri) b.tatil_gunleri.push_back(tarih_iso_yaz(t));
    b.gomulu_tatiller = d.gomulu_tatiller;
    for (const auto& u : d.uzatmalar) {
        b.uzatmalar.push_back({std::string(kirp(u.yukumluluk)), tarih_iso_yaz(u.eski), tarih_iso_yaz(u.yeni),
                               std::string(kirp(u.kaynak))});
    }
    return b;
}

Sonuc<void> TakvimDeposu::kaydet() const { return depo_yaz(yol, takvim_depo_bicimi(*this), "takvim.json"); }

bool TakvimDeposu::yoksa_yaz() const {
    // Only a file that is certainly absent is written: one that exists but
    // cannot be looked at or read is the user's and stays as it is.
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as present and is not
    // written through. The type is tested rather than `ec`, which may be set for a plain missing
    // file too.
    const auto durum = fs::symlink_status(yol, ec);
    if (durum.type() != fs::file_type::not_found) return false;
    return kaydet().has_value();
}

// Gives the first match or null. The pointer leads into the vector, so it must not be kept across
// ekle or sil.
Yukumluluk* TakvimDeposu::bul(std::string_view ad) {
    for (auto& y : yukumlulukler) {
        if (y.ad == ad) return &y;
    }
    return nullptr;
}

const Yukumluluk* TakvimDeposu::bul(std::string_view ad) const {
    return const_cast<TakvimDeposu*>(this)->bul(ad);
}

void TakvimDeposu::ac_kapa(std::string_view ad) {
    if (auto* y = bul(ad)) y->aktif = !y->aktif;
}

// A replacement takes over the whole record, `aktif` and `ornek` included, and keeps its place in
// the list.
bool TakvimDeposu::ekle(Yukumluluk y) {
    if (!y.gecerli_mi()) return false;
    if (auto* eski = bul(y.ad)) {
        *eski = std::move(y);
    } else {
        yukumlulukler.push_back(std::move(y));
    }
    return true;
}

// `ad` must not view a name inside yukumlulukler, because elements are moved while the comparison
// is still running.
bool TakvimDeposu::sil(std::string_view ad) {
    return std::erase_if(yukumlulukler, [&](const Yukumluluk& y) { return y.ad == ad; }) > 0;
}

}  // namespace norvika
