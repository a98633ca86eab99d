#pragma once
// What the two list editors (alerts and obligations) share: the requests a
// click makes, the list row, the form's grid and buttons, the list-then-form
// body, the step that carries the requests out on the store, and the sentence
// on when notices come.

#include <imgui.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bilesen/araclar.hpp"

namespace norvika {

// What an editor's body hands back; one click yields one of them.
struct DuzenlemeIstekleri {
    std::optional<std::string> ac_kapa_adi;
    std::optional<std::string> silinecek_ad;
    std::optional<std::string> duzenlenecek_ad;
    bool kaydet_basildi = false;
    bool vazgec_basildi = false;
};

// One list row: the on/off box, the name in bold, the entry's description,
// a note after it when there is one, and "Düzenle" / "Sil" at the right end.
struct ListeSatiri {
    std::string_view ad;
    bool acik = true;
    std::string_view kutu_kimligi;
    std::string_view kutu_ipucu;
    std::string_view aciklama;
    std::string_view not_metni = {};  // empty: no note
    EtiketAyari not_ayari = {};
    std::string_view duzenle_ipucu;
    std::string_view sil_ipucu;
};
void liste_satiri(const ListeSatiri& s, DuzenlemeIstekleri& istek);

// An editor's form: two columns, the labels at 11.5 on the left.
class FormIzgarasi {
public:
    explicit FormIzgarasi(std::string_view kimlik);
    // Starts a row labelled `baslik`; what is drawn next stands right of it.
    void satir(std::string_view baslik);

private:
    Izgara izgara_;
};

struct DuzenlemeMetinleri {
    std::string_view bos_liste;       // stands for an empty list
    std::string_view yeni_basligi;    // the form's heading for a new entry
    std::string_view duzenle_basligi;  // ... and while one is edited
    std::string_view kaydet_ipucu;
};

namespace detay {
void bos_liste(std::string_view metin);
void form_basligi(std::string_view baslik);
void form_dugmeleri(std::string_view kaydet_ipucu, bool duzenleniyor, DuzenlemeIstekleri& istek);
}  // namespace detay

// The rows (`satir` draws one, under an id of its place in the list), then
// the form (`form` draws its grid) under its heading with "Kaydet", and
// "Vazgeç" while an entry is edited.
template <class Kayit, class SatirCizen, class FormCizen>
void liste_ve_form(const DuzenlemeMetinleri& m, const std::vector<Kayit>& liste, bool duzenleniyor,
                   DuzenlemeIstekleri& istek, SatirCizen&& satir, FormCizen&& form) {
    if (liste.empty()) detay::bos_liste(m.bos_liste);
    for (std::size_t i = 0; i < liste.size(); ++i) {
        ImGui::PushID(static_cast<int>(i));
        satir(liste[i]);
        ImGui::PopID();
    }
    detay::form_basligi(duzenleniyor ? m.duzenle_basligi : m.yeni_basligi);
    form();
    detay::form_dugmeleri(m.kaydet_ipucu, duzenleniyor, istek);
}

// Carries the body's requests out on the store and the form (a copy the
// caller writes back). `d` knows the editor:
//   depo()                     the store: ac_kapa, bul, sil, ekle
//   bos_form()                 the form emptied
//   doldur(form, kayit)        the form filled from a stored entry
//   donustur(form)             the entry the form makes, none when invalid
//   kaydet()                   writes the store's file
//   gecersiz()                 tells the user the form makes no valid entry
//   silindi(ad)                an entry of that name is gone
//   ad_degisti(eski, yeni)     the edited entry was saved under a new name
template <class Duzenleyici, class Form>
void istekleri_uygula(const DuzenlemeIstekleri& istek, Duzenleyici& d, Form& form) {
    if (istek.vazgec_basildi) form = d.bos_form();
    if (istek.ac_kapa_adi) {
        d.depo().ac_kapa(*istek.ac_kapa_adi);
        d.kaydet();
    }
    if (istek.duzenlenecek_ad) {
        if (const auto* k = d.depo().bul(*istek.duzenlenecek_ad)) d.doldur(form, *k);
    }
    if (istek.silinecek_ad && d.depo().sil(*istek.silinecek_ad)) {
        d.silindi(*istek.silinecek_ad);
        if (form.duzenlenen == istek.silinecek_ad) form = d.bos_form();
        d.kaydet();
    }
    if (istek.kaydet_basildi) {
        if (auto yeni = d.donustur(form)) {
            if (form.duzenlenen && *form.duzenlenen != yeni->ad) {
                (void)d.depo().sil(*form.duzenlenen);
                d.ad_degisti(*form.duzenlenen, yeni->ad);
            }
            if (d.depo().ekle(std::move(*yeni))) {
                d.kaydet();
                form = d.bos_form();
            }
        } else {
            d.gecersiz();
        }
    }
}

// While background notifications are off, notices come only with the window
// open; with them on, the timer brings them every 30 minutes as well.
std::string_view bildirim_cumlesi(bool arka_plan_bildirimi);

}  // namespace norvika
