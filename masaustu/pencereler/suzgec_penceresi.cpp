/*
 * Edits the filter, the followed topics and the notification settings in one window. Unlike a
 * window that only collects requests, its body writes to u.ayarlar and u.suzgec while drawing, so
 * a change holds at once. Changed settings are reported through ayarlar_degisti, whereas filter
 * changes do not set it. Topic changes also need a new feed list, so konu_kutulari notes their
 * outcome in Sonuclar and the entry function acts on it after the window's scope has ended.
 */
#include "pencereler/suzgec_penceresi.hpp"

#include <imgui.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "arka_plan/kayit.hpp"
#include "arka_plan/zamanlanmis_gorev.hpp"
#include "bilesen/bilesen.hpp"
#include "madde.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {

using namespace std::chrono_literals;

namespace {

constexpr RenkCifti UYARI{rgb(0x9E2B25), rgb(0xE87A6C)};
constexpr RenkCifti SOLUK{rgb(0x68707C), rgb(0x808C9C)};
constexpr RenkCifti NORMAL{rgb(0x3F4A58), rgb(0xAAB4C2)};
constexpr RenkCifti SECILI_MOD_METNI{rgb(0x13294B), rgb(0x96B6E4)};
constexpr RenkCifti SECILI_MOD_DOLGU{rgb(0xFFFFFF), rgb(0x2C3A50)};
constexpr RenkCifti SECILI_MOD_CERCEVE{rgb(0xE2E0D8), rgb(0x2A3646)};

// Minutes between checks, as the button texts show; 0 stands for no notification and also disables
// the desktop notification switch.
constexpr std::array<std::uint32_t, 4> BILDIRIM_SIKLIKLARI = {0, 5, 15, 30};

struct HaberModuSatiri {
    HaberModu mod;
    std::string_view metin;
    std::string_view ipucu;
};
constexpr std::array<HaberModuSatiri, 3> HABER_MODLARI = {{
    {HaberModu::Gizli, "Gizli", "Haber akışını hiç gösterme (yalnız Resmî Gazete + SGK)"},
    {HaberModu::Ilgili, "İlgili", "Yalnız eşiği geçen haberleri göster"},
    {HaberModu::Tumu, "Tümü", "Bütün haberleri göster (puan süzgeci yine geçerli)"},
}};

// The two results the body hands back to the action block.
struct Sonuclar {
    // Set only when the topic set really differs afterwards; a refused untick sets the other flag
    // instead.
    bool konular_degisti = false;
    bool konu_reddedildi = false;
};

void konu_kutulari(Uygulama& u, Sonuclar& s) {
    for (std::size_t i = 0; i < KONU_SECENEKLERI.size(); ++i) {
        const KonuSecenegi& k = KONU_SECENEKLERI[i];
        const std::string slug(k.slug);
        bool secili = u.ayarlar.konular.contains(slug);
        ImGui::PushID(static_cast<int>(i));
        const bool degisti =
            onay_kutusu(fmt::format("{} · {} kaynak", k.etiket, grup_kaynak_sayisi(k.grup)), secili).ipucu(k.ipucu).degisti;
        ImGui::PopID();
        if (!degisti) continue;
        if (secili) {
            u.ayarlar.konular.insert(slug);
            s.konular_degisti = true;
        } else {
            // The topic is removed first and the set tested after. Unticking one of two leaves one
            // and counts as a change; unticking the only one empties the set, so it is put back
            // and the box is ticked again on the next frame.
            u.ayarlar.konular.erase(slug);
            if (u.ayarlar.konular.empty()) {
                // The last topic stays: with none, only the Gazette and SGK would be fetched.
                u.ayarlar.konular.insert(slug);
                s.konu_reddedildi = true;
            } else {
                s.konular_degisti = true;
            }
        }
    }
}

void bildirim_sikligi_secici(Uygulama& u) {
    // Narrows only the horizontal gap and keeps the vertical one. The pop at the end has to match
    // it, or the tighter spacing would carry over to what is drawn next.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(4, ImGui::GetStyle().ItemSpacing.y));
    ImGui::AlignTextToFramePadding();
    etiket("Denetim", {.yazi = {Aile::Govde, 11}, .renk = NORMAL.sec()});
    for (std::size_t i = 0; i < BILDIRIM_SIKLIKLARI.size(); ++i) {
        const std::uint32_t v = BILDIRIM_SIKLIKLARI[i];
        ImGui::SameLine();
        // All the buttons share the same kimlik, so the index on the ID stack is what tells them
        // apart.
        ImGui::PushID(static_cast<int>(i));
        const std::string metin = v == 0 ? std::string("bildirim yok") : fmt::format("{} dk", v);
        const Yanit y = dugme(metin, {.yazi = {Aile::Govde, 11},
                                      .secilebilir = true,
                                      .secili = u.ayarlar.bildirim_sikligi == v,
                                      .kimlik = "##siklik"});
        ImGui::PopID();
        y.ipucu(v == 0 ? "İşletim sistemi bildirimi kapalı; bülten yine 30 dakikada bir tazelenir"
                       : "Yeni Resmî Gazete/haber çıkınca rozet ve bildirim");
        if (y.tiklandi) {
            u.ayarlar.bildirim_sikligi = v;
            u.ayarlar_degisti = true;
        }
    }
    ImGui::PopStyleVar();
}

// The texts of a switch and whether it can be used; etkin greys the box out without touching the
// stored value.
struct Anahtar {
    std::string_view metin;
    std::string_view ipucu;
    bool etkin = true;
};

// Carries a switch's change into the system; the error text when it did not take.
using SistemAdimi = std::function<std::optional<std::string>(bool acik)>;

// A switch over one setting. With a system step the setting is stored only
// once the system has taken the change, so the box always shows what holds.
void ayar_anahtari(Uygulama& u, bool Ayarlar::*alan, const Anahtar& a, const SistemAdimi& sistem = {}) {
    // The box flips this copy, not the setting. If the system step fails, the early return leaves
    // the setting as it was, and the next frame draws the old state again: a tick on an unset
    // switch whose step fails falls back to unticked, with the error in the status for 10 seconds.
    bool acik = u.ayarlar.*alan;
    if (!onay_kutusu(a.metin, acik, a.etkin).ipucu(a.ipucu).degisti) return;
    if (sistem) {
        if (const std::optional<std::string> hata = sistem(acik)) {
            u.durum(*hata, 10s);
            return;
        }
    }
    u.ayarlar.*alan = acik;
    u.ayarlar_degisti = true;
}

void sistem_anahtarlari(Uygulama& u) {
    // The frequency row is drawn before this one, so choosing 0 there disables this switch in the
    // same frame.
    ayar_anahtari(u, &Ayarlar::os_bildirimi,
                  {.metin = "Masaüstü bildirimi göster",
                   .ipucu = "Kapalıysa yalnız üst çubuktaki rozet görünür",
                   .etkin = u.ayarlar.bildirim_sikligi != 0});
    ayar_anahtari(
        u, &Ayarlar::arka_plan_bildirimi,
        {.metin = "Tamamen kapalıyken de bildir",
         .ipucu = "İşletim sistemi 30 dakikada bir sessizce denetler: yeni yayın, uyarılar ve beyanname son günleri"},
        [](bool acik) -> std::optional<std::string> {
            // Ticking installs the scheduled task and unticking removes it, and either may fail;
            // the error text then keeps the setting from being stored.
            const std::expected<void, std::string> s = acik ? zamanlanmis_gorev_kur() : zamanlanmis_gorev_sil();
            if (s) return std::nullopt;
            return fmt::format("arka plan bildirimi ayarlanamadı: {}", s.error());
        });
    ayar_anahtari(u, &Ayarlar::tepside_kal,
                  {.metin = "Kapatınca sistem tepsisinde çalışmaya devam et",
                   .ipucu = "Pencereyi kapatınca uygulama sistem tepsisindeki simgede kalır, haberleri denetleyip "
                            "bildirir. Tamamen kapatmak için simgeye sağ tıklayıp Çıkış'ı seçin."});
    ayar_anahtari(
        u, &Ayarlar::otomatik_baslat,
        {.metin = "Bilgisayar açılınca başlat",
         .ipucu = "Oturum açılınca pencere açmadan sistem tepsisinde başlar ve haberleri denetlemeye başlar."},
        [](bool acik) -> std::optional<std::string> {
            // One call serves both directions, given the new state. Its error is passed on as it
            // is, without a prefix.
            const std::expected<void, std::string> s = baslangic_ayari_yaz(acik);
            if (s) return std::nullopt;
            return s.error();
        });
}

// Returns the clicked mode instead of storing it, as u is const here; the caller decides whether
// it is a change. The result is empty in a frame without a click.
std::optional<HaberModu> haber_akisi_secici(const Uygulama& u) {
    std::optional<HaberModu> secilen;
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(4, ImGui::GetStyle().ItemSpacing.y));
    // Three equal buttons with two gaps of 4 between them: in a width of 398 each gets (398 - 8) /
    // 3 = 130. Below 60 they stop shrinking.
    const float w = std::max((ImGui::GetContentRegionAvail().x - 8) / 3, 60.0f);
    for (std::size_t i = 0; i < HABER_MODLARI.size(); ++i) {
        const HaberModuSatiri& m = HABER_MODLARI[i];
        if (i > 0) ImGui::SameLine();
        DugmeAyari a{.yazi = {Aile::Govde, 11.5f}, .en_kucuk = ImVec2(w, 24)};
        // The active mode gets its own text, fill and outline colours.
        if (m.mod == u.suzgec.haberler) {
            a.metin_rengi = SECILI_MOD_METNI.sec();
            a.dolgu = SECILI_MOD_DOLGU.sec();
            a.cerceve_rengi = SECILI_MOD_CERCEVE.sec();
        } else {
            // No fill and no outline at rest.
            a.metin_rengi = NORMAL.sec();
            a.secilebilir = true;
        }
        ImGui::PushID(static_cast<int>(i));
        a.kimlik = "##haber_modu";
        if (dugme(m.metin, a).ipucu(m.ipucu).tiklandi) secilen = m.mod;
        ImGui::PopID();
    }
    ImGui::PopStyleVar();
    return secilen;
}

void puan_kaydirici(std::string_view kimlik, std::uint8_t& deger, std::string_view ipucu) {
    // The slider works on an int, so the score is widened, edited and written back. The clamp
    // keeps the value within 0 to 100, which fits the eight bits.
    int v = deger;
    tamsayi_kaydirici(kimlik, v, 0, 100).ipucu(ipucu);
    deger = static_cast<std::uint8_t>(std::clamp(v, 0, 100));
}

// Counts over the whole loaded day, whatever the filter hides. The two counts are independent, so
// a starred item that is unread adds to both; with no day loaded both are 0.
void sayilar_satiri(const Uygulama& u) {
    std::size_t yildizli = 0, okunmamis = 0;
    if (u.gun_maddeleri) {
        for (const Madde& m : u.gun_maddeleri->maddeler) {
            const std::string k = madde_baglanti_anahtari(m);
            if (u.ayarlar.yildizlar.contains(k)) ++yildizli;
            if (!u.ayarlar.okunanlar.contains(k)) ++okunmamis;
        }
    }
    etiket(fmt::format("{} yıldızlı · {} okunmamış", yildizli, okunmamis),
           {.yazi = {Aile::Govde, 10.5f}, .renk = SOLUK.sec()});
}

void suzgec_eylemleri(Uygulama& u) {
    if (renkli_dugme("Kaynakları dene", 11.5f).ipucu("Kaynakların yapısı bozulmamış mı?").tiklandi)
        u.kaynak_denetimi_baslat();
    // The clear button appears only when the filter differs from its default. Clearing leaves
    // topics and notification settings alone, since they are kept in u.ayarlar.
    if (u.suzgec != Suzgec{}) {
        ImGui::SameLine();
        if (renkli_dugme("Süzgeçleri temizle", 11.5f).tiklandi) {
            u.suzgec = Suzgec{};
            u.secili_satir = 0;
        }
    }
}

void govde(Uygulama& u, Sonuclar& s) {
    bolum_basligi("HABER KONULARI");
    konu_kutulari(u, s);
    // Must follow konu_kutulari, which sets the flag in this same frame.
    if (s.konu_reddedildi) {
        bosluk(4);
        etiket("En az bir konu seçili kalmalı.", {.yazi = {Aile::Govde, 10.5f}, .renk = UYARI.sec()});
    }
    ayirici();
    bolum_basligi("YENİ YAYIN");
    bildirim_sikligi_secici(u);
    sistem_anahtarlari(u);
    etiket("Haberlerde eşik: Süzgeç'teki \"en az puan\".", {.yazi = {Aile::Govde, 10}, .renk = SOLUK.sec()});

    ayirici();
    bolum_basligi("HABER AKIŞI");
    // A click on the mode already active is ignored, so the selected row keeps its place; a real
    // change sends it back to 0.
    if (const std::optional<HaberModu> m = haber_akisi_secici(u); m && *m != u.suzgec.haberler) {
        u.suzgec.haberler = *m;
        u.secili_satir = 0;
    }
    // Tested after the new mode is stored, so the threshold slider shows up in the frame of the
    // click.
    if (u.suzgec.haberler == HaberModu::Ilgili) {
        bosluk(6);
        etiket("Haber eşiği", {.yazi = {Aile::Govde, 10.5f}, .renk = SOLUK.sec()});
        puan_kaydirici("haber_esigi", u.suzgec.haber_esigi, "Haberler bu puanın altındaysa gizlenir");
    }

    ayirici();
    bolum_basligi("İŞARETLER");
    // These boxes write directly into the filter, so no flag or later step is needed here.
    onay_kutusu("Yalnız yıldızlı", u.suzgec.sadece_yildizli);
    onay_kutusu("Yalnız okunmamış", u.suzgec.sadece_okunmamis);
    sayilar_satiri(u);

    ayirici();
    bolum_basligi("PUAN");
    puan_kaydirici("en_az_puan", u.suzgec.en_az_puan, "Bu puanın altındaki maddeler gizlenir");
    onay_kutusu("İlân bölümünü göster", u.suzgec.ilan_goster);

    ayirici();
    suzgec_eylemleri(u);
    bosluk(4);
}

}  // namespace

void suzgec_penceresi(Uygulama& u, Baglam&) {
    if (!u.suzgec_acik) return;
    // Made anew each frame, so both flags speak only of clicks in this frame and the steps below
    // run once per click.
    Sonuclar s;
    bool acik = true;
    {
        YuzenPencere p({.baslik = "Süzgeç", .genislik = 430}, &acik);
        if (p.icerik()) govde(u, s);
    }
    u.suzgec_acik = acik;
    // The status text stays for 3 seconds, outlasting the warning that the body draws in the frame
    // of the click.
    if (s.konu_reddedildi) u.durum("En az bir konu seçili kalmalı.", 3s);
    // Every accepted tick or untick hands over a freshly built feed list with the present time, so
    // the latest choice is the one passed on.
    if (s.konular_degisti) {
        u.bekleyen_konular.ayarla(u.besleme_listesi_kur(), u.simdi());
        u.ayarlar_degisti = true;
    }
}

}  // namespace norvika
