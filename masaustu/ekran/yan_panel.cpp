/*
 * Draws the side panel as a scrolling column of sections that read and change the state in
 * `Uygulama` directly: sources, filter, categories, coming due dates and alerts, then a footer.
 * Clicks on list rows are noted during the loop and applied after it, so that all rows of a
 * section are drawn from the same state. Picking a source, category or alert narrows the item
 * list, and picking it again lifts that narrowing. Each such pick also sends the selection back to
 * the first row, because the old position belonged to another list.
 */
#include "ekran/yan_panel.hpp"

#include <imgui.h>

#include <string>

#include <fmt/format.h>

#include "besleme/sunucular.hpp"
#include "bilesen/bilesen.hpp"
#include "ekran/satir_duzeni.hpp"
#include "gruplama.hpp"
#include "servis/saglik_metni.hpp"
#include "takvim/gomulu.hpp"
#include "takvim/son_tarihler.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {

namespace {

namespace renk {
inline constexpr RenkCifti IYI{rgb(0x256A4D), rgb(0x6FBF95)};
inline constexpr RenkCifti DIKKAT{rgb(0x7A4B05), rgb(0xF2B44E)};
inline constexpr RenkCifti HATA{rgb(0x9E2B25), rgb(0xE87A6C)};
inline constexpr RenkCifti ETKISIZ{rgb(0xD8D5CC), rgb(0x3A4656)};
inline constexpr RenkCifti ACIKLAMA{rgb(0x68707C), rgb(0x808C9C)};
inline constexpr RenkCifti ETKIN{rgb(0x13294B), rgb(0x96B6E4)};
}  // namespace renk

// The toolkit's small button: the body text without vertical padding.
Yanit kucuk_dugme(std::string_view etiket) {
    // The push and the pop must stay paired around the button; a missing pop would leave the
    // padding changed for the widgets that follow.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(ImGui::GetStyle().FramePadding.x, 0));
    const Yanit y = dugme(etiket, {.yazi = metin_stili(MetinStili::Govde)});
    ImGui::PopStyleVar();
    return y;
}

// A wrapping label of the panel's small explanatory texts.
Yanit aciklama(std::string_view metin, float boyut, ImU32 renk) {
    return etiket(metin, {.yazi = {Aile::Govde, boyut}, .renk = renk, .sar = true});
}

void kaynaklar(Uygulama& u) {
    bosluk(2);
    bolum_basligi("KAYNAKLAR");
    ImGui::PushID("kaynaklar");
    if (u.kaynak_durumlari.empty()) {
        // Before the first day result: what the list will hold, inert.
        int i = 0;
        // The answers of these rows are not read, so a click on them does nothing.
        for (std::string_view ad : {"Resmî Gazete", "SGK Duyuruları", "AA", "BloombergHT"}) {
            ImGui::PushID(i++);
            secim_satiri(false, renk::ETKISIZ.sec(), ad, "");
            ImGui::PopID();
        }
        // The early return needs its own pop to balance the `PushID` above.
        ImGui::PopID();
        return;
    }
    // A source with an error counts as empty even when it reports items. Of six sources with one
    // failed and one at zero, four are full and two are empty.
    const auto dolu = [](const KaynakDurumu& d) { return !d.hata && d.madde_sayisi >= 1; };
    const std::size_t dolu_sayisi =
        static_cast<std::size_t>(std::count_if(u.kaynak_durumlari.begin(), u.kaynak_durumlari.end(), dolu));
    const std::size_t bos_sayisi = u.kaynak_durumlari.size() - dolu_sayisi;
    std::optional<std::string> tiklanan;
    for (std::size_t i = 0; i < u.kaynak_durumlari.size(); ++i) {
        const KaynakDurumu& d = u.kaynak_durumlari[i];
        if (!u.bos_kaynaklari_goster && !dolu(d)) continue;
        const bool secili = u.suzgec.kaynak == d.kimlik;
        const ImU32 nokta = d.hata ? renk::HATA.sec() : d.madde_sayisi > 0 ? renk::IYI.sec() : renk::DIKKAT.sec();
        // The id is the position in the whole list, not among the rows drawn, so a row keeps its
        // id when the empty sources are shown or hidden.
        ImGui::PushID(static_cast<int>(i));
        const Yanit y = secim_satiri(secili, nokta, d.ad, kaynak_durumu_metni(d));
        ImGui::PopID();
        // The error text comes first, so a failed source shows its reason even while it is the
        // selected one.
        if (d.hata) y.ipucu(*d.hata);
        else if (secili) y.ipucu("Kaynak süzgecini kaldır");
        else if (d.madde_sayisi > 0) y.ipucu("Tıklayınca yalnız bu kaynak");
        else y.ipucu("Bu güne ait öğe yok · tıklayınca yalnız bu kaynak");
        if (y.tiklandi) tiklanan = d.kimlik;
    }
    // The button also stays while the full list is on and no source is empty, as it is the way
    // back to the short list.
    if (bos_sayisi > 0 || u.bos_kaynaklari_goster) {
        // Two different texts share one fixed id, so the button remains the same one when its
        // label or the count changes.
        const std::string metin = u.bos_kaynaklari_goster ? std::string("Yalnız dolu kaynaklar")
                                                          : fmt::format("{} boş kaynak · göster", bos_sayisi);
        const Yanit y = dugme(metin, {.yazi = {Aile::Govde, 10.5f},
                                      .metin_rengi = renk::ACIKLAMA.sec(),
                                      .kimlik = "##bos_kaynaklar"});
        y.ipucu("Bugün öğe getirmeyen kaynakları da listele");
        if (y.tiklandi) u.bos_kaynaklari_goster = !u.bos_kaynaklari_goster;
    }
    if (tiklanan) {
        // Clicking the source already chosen lifts the filter. `tiklanan` is a copy of the id, so
        // it does not depend on the row it came from.
        if (u.suzgec.kaynak == *tiklanan) u.suzgec.kaynak.reset();
        else u.suzgec.kaynak = *tiklanan;
        u.secili_satir = 0;
    }
    ImGui::PopID();
}

void suzgec_satiri(Uygulama& u) {
    ayirici();
    std::vector<SatirOgesi> satir;
    satir.push_back(dugme_ogesi("Süzgeç", {.yazi = {Aile::Govde, 11.5f}}, [&u](const Yanit& y) {
        y.ipucu("Haber akışı, eşik, puan ve işaretler");
        // Opens the window and leaves an open one open, unlike the top bar's button of the same
        // name, which toggles it.
        if (y.tiklandi) u.suzgec_acik = true;
    }));
    // The mark appears as soon as the filter differs from a default one. The alert filter is held
    // apart in `uyari_suzgeci` and does not count here.
    if (u.suzgec != Suzgec{}) {
        satir.push_back(etiket_ogesi("etkin", {.yazi = {Aile::Govde, 10.5f}, .renk = renk::ETKIN.sec()}));
    }
    satir_ciz(satir);
    ayirici();
}

void kategoriler(Uygulama& u) {
    bolum_basligi("KATEGORİLER");
    ImGui::PushID("kategoriler");
    // Counted with the kept list, when it is made.
    const std::size_t toplam = u.gorunen_sira()->sira.size();
    // A click sets the category the list narrows to next (none for "Tümü").
    bool tiklandi = false;
    // `KATEGORI_YOK` stands for "no category" until the loop is over and becomes an empty optional
    // below. The separate `tiklandi` is needed because a click on "Tümü" leaves this value as it
    // is.
    Kategori yeni = KATEGORI_YOK;
    if (secim_satiri(!u.suzgec.kategori, std::nullopt, "Tümü", std::to_string(toplam)).tiklandi) tiklandi = true;
    int i = 0;
    // Read after `gorunen_sira()` above, so that the counts belong to the same list as the total.
    for (const auto& [k, n] : u.liste_bellegi.kategori_sayilari()) {
        ImGui::PushID(i++);
        if (secim_satiri(u.suzgec.kategori == k, std::nullopt, kategori_etiketi(k), std::to_string(n)).tiklandi) {
            tiklandi = true;
            yeni = u.suzgec.kategori == k ? KATEGORI_YOK : k;
        }
        ImGui::PopID();
    }
    if (tiklandi) {
        u.suzgec.kategori = yeni == KATEGORI_YOK ? std::nullopt : std::optional<Kategori>(yeni);
        u.secili_satir = 0;
    }
    ImGui::PopID();
    ayirici();
}

void yaklasanlar(Uygulama& u) {
    bolum_basligi("YAKLAŞAN");
    ImGui::PushID("yaklasan");
    const Tarih bugun = u.bugunku_gun();
    // The rows are a reference to what `yaklasan_satirlari` returns, so the day change a click
    // asks for waits until the loop has finished with them.
    const std::vector<SonTarihSatiri>& satirlar = yaklasan_satirlari(u.yaklasan_bellegi, u.takvim, bugun, 5);
    if (satirlar.empty()) aciklama("Yükümlülük yok · Yükümlülükler… ile ekle", 10.5f, renk::ACIKLAMA.sec());
    std::optional<Tarih> tiklanan;
    for (std::size_t i = 0; i < satirlar.size(); ++i) {
        const SonTarihSatiri& s = satirlar[i];
        const std::string sayi = kalan_gun_metni(s.kalan_gun);
        const auto [sol, _] = genislik_bol(ImGui::GetContentRegionAvail().x, 12, metin_genisligi(sayi, 11));
        // The name is cut to the left column less 22, so a column ending at 180 leaves 158. In a
        // very narrow panel the result stops at 0 and does not go negative.
        const std::string ad = metni_sigdir(s.ad, std::max(sol.son - 22, 0.0f));
        // The nearest limit wins: 1 day left or fewer gives the error colour, 2 or 3 the warning
        // colour. A sample entry is grey from 4 days on; closer than that it is coloured like the
        // others.
        const ImU32 nokta = s.kalan_gun < 2   ? renk::HATA.sec()
                            : s.kalan_gun < 4 ? renk::DIKKAT.sec()
                            : s.ornek         ? renk::ETKISIZ.sec()
                                              : renk::IYI.sec();
        ImGui::PushID(static_cast<int>(i));
        const Yanit y = secim_satiri(false, nokta, s.notu ? fmt::format("↷ {}", ad) : ad, sayi);
        ImGui::PopID();
        // The hover text carries the full name, since the one in the row may have been cut.
        std::string ipucu = fmt::format("{} · {} · {}", tarih_uzun_yaz(s.tarih), s.kategori, s.ad);
        if (s.notu) ipucu += fmt::format(" · idari uzatma: {}", *s.notu);
        y.ipucu(ipucu);
        if (y.tiklandi) tiklanan = s.tarih;
    }
    // A click on a due date opens that date as the day shown.
    if (tiklanan) u.gunu_iste(*tiklanan, false);
    if (const std::optional<std::string> not_metni = gomulu_tatil_notu(bugun)) {
        aciklama(*not_metni, 10, renk::DIKKAT.sec())
            .ipucu("Dinî bayram günleri takvim.json içindeki tatil_gunleri listesine elle eklenir");
    }
    const Yanit y = kucuk_dugme("Yükümlülükler…");
    y.ipucu("Beyanname/vergi takvimi: ekle, düzenle, sil, aç/kapat");
    if (y.tiklandi) u.yukumlulukler_acik = true;
    ImGui::PopID();
    ayirici();
}

void uyarilar(Uygulama& u) {
    bolum_basligi("UYARILAR");
    ImGui::PushID("uyarilar");
    const std::vector<Uyari>& liste = u.uyarilar.uyarilar;
    if (liste.empty()) {
        aciklama("Anahtar sözcüklerle kendi konularını kur; eşleşince masaüstü bildirimi gelir.", 10.5f,
                 renk::ACIKLAMA.sec());
    }
    // The counts are over all of the day's items, not the visible list.
    const std::vector<std::size_t>& sayilar =
        uyari_sayilari(u.uyari_sayimlari, u.gun_maddeleri ? &u.gun_maddeleri->maddeler : nullptr,
                       u.liste_bellegi.kusak(), liste);
    std::optional<std::string> tiklanan;
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const Uyari& a = liste[i];
        ImGui::PushID(static_cast<int>(i));
        // `sayilar` is read by the alert's position, so it must hold one count per alert in the
        // same order as `liste`. The dot tells whether the alert is on, and the highlight whether
        // it is the current filter; the two are independent.
        const Yanit y = secim_satiri(u.uyari_suzgeci == a.ad, a.acik ? renk::IYI.sec() : renk::ETKISIZ.sec(), a.ad,
                                     std::to_string(sayilar[i]));
        ImGui::PopID();
        if (a.acik) y.ipucu(fmt::format("{} anahtar sözcük · tıklayınca yalnız bu uyarı", a.anahtar_kelimeler.size()));
        else y.ipucu("Uyarı kapalı · pencereden aç");
        if (y.tiklandi) tiklanan = a.ad;
    }
    if (tiklanan) {
        // The filter is kept by the alert's name, not its position, so it does not shift when the
        // alerts are reordered.
        if (u.uyari_suzgeci == *tiklanan) u.uyari_suzgeci.reset();
        else u.uyari_suzgeci = *tiklanan;
        u.secili_satir = 0;
    }
    const Yanit ac = kucuk_dugme("Uyarılar…");
    ac.ipucu("Ekle, düzenle, sil; puan eşiği ve açık/kapalı");
    if (ac.tiklandi) u.uyarilar_acik = true;
    if (u.uyari_suzgeci) {
        ImGui::SameLine();
        // Offered only while an alert filter is set, as a second way to lift it besides clicking
        // the alert's row again.
        if (kucuk_dugme("Süzgeci kaldır").tiklandi) u.uyari_suzgeci.reset();
    }
    ImGui::PopID();
    ayirici();
}

void altbilgi() {
    bosluk(10);
    aciklama(fmt::format("Kaynak: {}", sunucular::RESMI_GAZETE), 10, renk::ACIKLAMA.sec());
    aciklama("Özet niteliğindedir; resmî metin esastır.", 10, renk::ACIKLAMA.sec());
    bosluk(12);
}

}  // namespace

void yan_panel(Uygulama& u, Baglam&) {
    // A size of 0 × 0 takes all the space that remains. `EndChild` must be called whatever
    // `BeginChild` returns, so the result is not tested.
    ImGui::BeginChild("##yan_kaydirma", ImVec2(0, 0), false);
    kaynaklar(u);
    // The sources come before this, so a source picked in this frame is already in the filter when
    // the "etkin" mark and the category list are built.
    suzgec_satiri(u);
    kategoriler(u);
    yaklasanlar(u);
    uyarilar(u);
    altbilgi();
    ImGui::EndChild();
}

}  // namespace norvika
