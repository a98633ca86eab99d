#include "uygulama/liste_bellegi.hpp"

#include <string_view>

namespace norvika {

void ListeBellegi::maddeler_degisti(const std::vector<Madde>* maddeler) {
    ++kusak_;
    const std::size_t n = maddeler ? maddeler->size() : 0;
    // The heights and texts belong to the old day's cards.
    yukseklikler_.assign(n, 0.0f);
    toplam_ = 0;
    olculen_ = 0;
    kartlar_.assign(n, {});
    katli_basliklar_.clear();
    std::set<std::string_view> kaynaklar;
    if (maddeler) {
        katli_basliklar_.reserve(n);
        for (const Madde& m : *maddeler) {
            katli_basliklar_.push_back(arama_hazirla(m.baslik));
            kaynaklar.insert(m.kaynak);
        }
    }
    kaynak_sayisi_ = kaynaklar.size();
}

std::shared_ptr<const GorunenSira> ListeBellegi::sira(const std::vector<Madde>* maddeler,
                                                      HaberGruplariOnbellegi& gruplar, const Suzgec& suzgec,
                                                      const std::set<std::string>& yildizlar,
                                                      const std::set<std::string>& okunanlar, const Uyari* uyari) {
    const bool madde_var = maddeler != nullptr;
    const Madde* veri = maddeler ? maddeler->data() : nullptr;
    const std::size_t sayi = maddeler ? maddeler->size() : 0;
    // The address and the size as well as the generation: items replaced
    // without a word never have the old positions read into them.
    const bool ayni_gun = anahtar_ && anahtar_->madde_var == madde_var && anahtar_->kusak == kusak_ &&
                          anahtar_->veri == veri && anahtar_->sayi == sayi;
    // The sets count only while the filter reads them: marking an item read
    // does not remake the list unless only unread items are listed.
    const bool ayni = ayni_gun && anahtar_->suzgec == suzgec &&
                      (uyari ? anahtar_->uyari == *uyari : !anahtar_->uyari) &&
                      (!suzgec.sadece_yildizli || (anahtar_->yildizlar && *anahtar_->yildizlar == yildizlar)) &&
                      (!suzgec.sadece_okunmamis || (anahtar_->okunanlar && *anahtar_->okunanlar == okunanlar));
    if (ayni && sira_) return sira_;

    if (!ayni_gun && ((anahtar_ && anahtar_->kusak == kusak_) || katli_basliklar_.size() != sayi)) {
        // Items put in place without `maddeler_degisti`: taken as a new day.
        maddeler_degisti(maddeler);
    }
    Anahtar a;
    a.madde_var = madde_var;
    a.kusak = kusak_;
    a.veri = veri;
    a.sayi = sayi;
    a.suzgec = suzgec;
    if (uyari) a.uyari = *uyari;
    if (suzgec.sadece_yildizli) a.yildizlar = yildizlar;
    if (suzgec.sadece_okunmamis) a.okunanlar = okunanlar;
    anahtar_ = std::move(a);
    sira_ = std::make_shared<const GorunenSira>(
        gorunen_sira_kur(maddeler, gruplar, suzgec, yildizlar, okunanlar, uyari, &katli_basliklar_));
    kategoriler_ = maddeler ? kategori_sayimlari(*maddeler, sira_->sira) : decltype(kategoriler_){};
    ++kurulma_;
    return sira_;
}

float ListeBellegi::yukseklik(std::size_t madde) const {
    if (madde < yukseklikler_.size() && yukseklikler_[madde] > 0) return yukseklikler_[madde];
    // With measured heights 100 and 140, an unmeasured card counts as 120.
    return olculen_ > 0 ? static_cast<float>(toplam_ / static_cast<double>(olculen_)) : KART_TAHMINI;
}

bool ListeBellegi::olculdu(std::size_t madde) const {
    return madde < yukseklikler_.size() && yukseklikler_[madde] > 0;
}

void ListeBellegi::yukseklik_yaz(std::size_t madde, float yukseklik) {
    // Written as a negated comparison so that NaN is refused too.
    if (madde >= yukseklikler_.size() || !(yukseklik > 0)) return;
    float& y = yukseklikler_[madde];
    // A new measurement replaces the old one in the sum: 100 and 140 with the first redrawn at 130
    // gives 240 - 100 + 130 = 270, still over two cards.
    if (y > 0) {
        toplam_ -= y;
    } else {
        ++olculen_;
    }
    y = yukseklik;
    toplam_ += y;
}

ListeBellegi::KartMetinleri& ListeBellegi::kart_metinleri(std::size_t madde) {
    if (madde >= kartlar_.size()) kartlar_.resize(madde + 1);
    return kartlar_[madde];
}

const std::vector<std::size_t>& uyari_sayilari(UyariSayimlari& o, const std::vector<Madde>* maddeler,
                                               std::uint64_t kusak, const std::vector<Uyari>& uyarilar) {
    const std::optional<std::uint64_t> k = maddeler ? std::optional<std::uint64_t>(kusak) : std::nullopt;
    if (o.hazir && o.kusak == k && o.uyarilar == uyarilar) return o.sayilar;
    o.sayilar.assign(uyarilar.size(), 0);
    if (maddeler) {
        for (std::size_t i = 0; i < uyarilar.size(); ++i) {
            for (const Madde& m : *maddeler)
                if (uyari_eslesir(uyarilar[i], m)) ++o.sayilar[i];
        }
    }
    o.kusak = k;
    o.uyarilar = uyarilar;
    o.hazir = true;
    ++o.sayim;
    return o.sayilar;
}

const std::vector<SonTarihSatiri>& yaklasan_satirlari(YaklasanBellegi& o, const TakvimDeposu& takvim, Tarih bugun,
                                                      std::size_t n) {
    if (o.bugun == bugun && o.n == n && o.takvim.ayni_mi(takvim)) return o.satirlar;
    o.satirlar = yaklasan_son_tarihler(takvim, bugun, n);
    o.bugun = bugun;
    o.n = n;
    o.takvim.al(takvim);
    ++o.hesap;
    return o.satirlar;
}

}  // namespace norvika
