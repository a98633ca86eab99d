#include "uygulama/liste_bellegi.hpp"

namespace norvika {

std::uint64_t liste_parmak_izi(const std::vector<Madde>& maddeler) {
    // The grouping's own fingerprint covers the link, title, source,
    // publisher and score; the filter also reads the section and categories.
    std::uint64_t h = gruplama_parmak_izi(maddeler);
    const auto kelime = [&](std::uint64_t w) {
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    };
    for (const Madde& m : maddeler) {
        std::uint64_t w = m.bolum | (std::uint64_t{m.kategoriler.size()} << 8);
        for (std::size_t i = 0; i < m.kategoriler.size(); ++i) {
            w = w * 0x100000001B3ull + m.kategoriler[i];
        }
        kelime(w);
    }
    return h;
}

std::shared_ptr<const GorunenSira> ListeBellegi::sira(const std::vector<Madde>* maddeler,
                                                      HaberGruplariOnbellegi& gruplar, const Suzgec& suzgec,
                                                      const std::set<std::string>& yildizlar,
                                                      const std::set<std::string>& okunanlar, const Uyari* uyari) {
    Anahtar a;
    a.madde_var = maddeler != nullptr;
    if (maddeler) {
        a.iz = liste_parmak_izi(*maddeler);
        a.sayi = maddeler->size();
    }
    a.suzgec = suzgec;
    if (uyari) a.uyari = *uyari;
    // The sets count only while the filter reads them: marking an item read
    // does not remake the list unless only unread items are listed.
    const bool ayni = anahtar_ && anahtar_->madde_var == a.madde_var && anahtar_->iz == a.iz &&
                      anahtar_->sayi == a.sayi && anahtar_->suzgec == a.suzgec && anahtar_->uyari == a.uyari &&
                      (!suzgec.sadece_yildizli || (anahtar_->yildizlar && *anahtar_->yildizlar == yildizlar)) &&
                      (!suzgec.sadece_okunmamis || (anahtar_->okunanlar && *anahtar_->okunanlar == okunanlar));
    if (ayni && sira_) return sira_;

    if (!anahtar_ || anahtar_->iz != a.iz || anahtar_->sayi != a.sayi || anahtar_->madde_var != a.madde_var) {
        // Another day's items: the heights belong to other cards.
        yukseklikler_.assign(a.sayi, 0.0f);
        toplam_ = 0;
        olculen_ = 0;
    }
    if (suzgec.sadece_yildizli) a.yildizlar = yildizlar;
    if (suzgec.sadece_okunmamis) a.okunanlar = okunanlar;
    anahtar_ = std::move(a);
    sira_ = std::make_shared<const GorunenSira>(gorunen_sira_kur(maddeler, gruplar, suzgec, yildizlar, okunanlar, uyari));
    ++kurulma_;
    return sira_;
}

float ListeBellegi::yukseklik(std::size_t madde) const {
    if (madde < yukseklikler_.size() && yukseklikler_[madde] > 0) return yukseklikler_[madde];
    return olculen_ > 0 ? static_cast<float>(toplam_ / static_cast<double>(olculen_)) : KART_TAHMINI;
}

bool ListeBellegi::olculdu(std::size_t madde) const {
    return madde < yukseklikler_.size() && yukseklikler_[madde] > 0;
}

void ListeBellegi::yukseklik_yaz(std::size_t madde, float yukseklik) {
    if (madde >= yukseklikler_.size() || !(yukseklik > 0)) return;
    float& y = yukseklikler_[madde];
    if (y > 0) {
        toplam_ -= y;
    } else {
        ++olculen_;
    }
    y = yukseklik;
    toplam_ += y;
}

const std::vector<std::size_t>& uyari_sayilari(UyariSayimlari& o, const std::vector<Madde>* maddeler,
                                               const std::vector<Uyari>& uyarilar) {
    const std::optional<std::uint64_t> iz =
        maddeler ? std::optional<std::uint64_t>(gruplama_parmak_izi(*maddeler)) : std::nullopt;
    if (o.hazir && o.parmak_izi == iz && o.uyarilar == uyarilar) return o.sayilar;
    o.sayilar.assign(uyarilar.size(), 0);
    if (maddeler) {
        for (std::size_t i = 0; i < uyarilar.size(); ++i) {
            for (const Madde& m : *maddeler)
                if (uyari_eslesir(uyarilar[i], m)) ++o.sayilar[i];
        }
    }
    o.parmak_izi = iz;
    o.uyarilar = uyarilar;
    o.hazir = true;
    ++o.sayim;
    return o.sayilar;
}

}  // namespace norvika
