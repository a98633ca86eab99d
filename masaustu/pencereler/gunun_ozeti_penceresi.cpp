/*
 * Shows the daily digest with a notification hour and a send button, and acts on them once the
 * window is drawn. Each frame hazirla turns the application's state into an OzetGorunumu, and
 * govde draws that while the controls note what was asked in an OzetIstekleri. The entry function
 * then sends the toast, marks today as sent and stores the hour. Drawing therefore changes nothing
 * in Uygulama; the writes sit together after the window's scope has ended.
 */
#include "pencereler/gunun_ozeti_penceresi.hpp"

#include <imgui.h>

#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "bilesen/bilesen.hpp"
#include "gunluk.hpp"
#include "gunluk_ozet.hpp"
#include "metin/utf8.hpp"
#include "takvim/son_tarihler.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {

using namespace std::chrono_literals;

namespace {

constexpr RenkCifti GUCLU{rgb(0x15202B), rgb(0xE8ECF2)};
constexpr RenkCifti GOVDE{rgb(0x3F4A58), rgb(0xAAB4C2)};
constexpr RenkCifti SOLUK{rgb(0x68707C), rgb(0x808C9C)};

constexpr std::string_view OZET_BILDIRIM_BASLIGI = "Norvika · günlük özet";

// What the window shows, prepared before it is drawn.
struct OzetGorunumu {
    Tarih veri_gunu;
    std::optional<std::string> notu;
    std::optional<std::string> satir;  // the digest line
    std::optional<Tarih> son_gun;
};

struct OzetIstekleri {
    int saat = 0;  // the hour being edited
    bool saat_degisti = false;
    bool gonder = false;
};

OzetGorunumu hazirla(const Uygulama& u, Tarih bugun) {
    OzetGorunumu g;
    // The loaded data's own day wins, and the shown day is used when no data or no day is there.
    // With data of 3 May loaded on 4 May, veri_gunu is 3 May and the note below names 4 May as the
    // missing day.
    g.veri_gunu = u.gun_maddeleri && u.gun_maddeleri->gun ? *u.gun_maddeleri->gun : u.gosterilen_gun;
    if (g.veri_gunu != bugun)
        g.notu = fmt::format("Bugüne ({}) ait veri yüklü değil; satır görünen günün verisinden.", tarih_gunlu_yaz(bugun));
    std::optional<OzetSonTarihi> son_tarih;
    // The deadline is counted from today, not from veri_gunu. The empty test guards front(), and
    // without a deadline son_tarih stays unset.
    if (const auto satirlar = yaklasan_son_tarihler(u.takvim, bugun, 1); !satirlar.empty())
        son_tarih = OzetSonTarihi{satirlar.front().ad, satirlar.front().kalan_gun};
    // Stands in for the item list when no day is loaded, so the digest call then gets no items and
    // at most a deadline.
    static const std::vector<Madde> bos;
    g.satir = kisa_ozet_metni(u.gun_maddeleri ? u.gun_maddeleri->maddeler : bos, son_tarih);
    g.son_gun = u.gunluk_ozet.son_gun;
    return g;
}

void bildirim_saati_secici(OzetIstekleri& istek) {
    etiket("Bildirim saati", {.yazi = {Aile::Govde, 11.5f}, .renk = GOVDE.sec()});
    ImGui::SameLine();
    // Typed values are clamped as well, so the hour never leaves 0-23.
    if (tamsayi_surukle("bildirim_saati", istek.saat, 0.1f, 0, 23, 72, "%d:00")
            .ipucu("Günlük bildirim bu saatten sonra, günde bir kez gider")
            .degisti)
        istek.saat_degisti = true;
}

// Without a digest line the button is disabled and the reason stands beside it, so a request
// normally comes with a line to send.
void simdi_gonder_dugmesi(const OzetGorunumu& g, OzetIstekleri& istek) {
    const bool var = g.satir.has_value();
    if (dugme("Şimdi gönder", {.yazi = {Aile::Govde, 11.5f}, .etkin = var})
            .ipucu("Günlük özeti beklemeden, şimdi bildirim olarak gönderir; bugünün otomatik bildirimi tekrarlanmaz")
            .tiklandi)
        istek.gonder = true;
    if (!var) {
        ImGui::SameLine();
        etiket("Gönderilecek veri yok.", {.yazi = {Aile::Govde, 10.5f}, .renk = GOVDE.sec()});
    }
}

void govde(const OzetGorunumu& g, OzetIstekleri& istek) {
    etiket(tarih_gunlu_yaz(g.veri_gunu), {.yazi = {Aile::Govde, 12.5f, true}, .renk = GUCLU.sec()});
    if (g.notu) etiket(*g.notu, {.yazi = {Aile::Govde, 10.5f}, .renk = SOLUK.sec(), .sar = true});
    bosluk(4);
    if (g.satir) {
        etiket(*g.satir, {.yazi = {Aile::Govde, 12}, .renk = GUCLU.sec(), .sar = true});
    } else {
        etiket("Bugün için elde veri yok. Liste dolduğunda buradaki satır madde sayısı, ilk başlık ve en yakın "
               "vadeden oluşur.",
               {.yazi = {Aile::Govde, 11.5f}, .renk = GOVDE.sec(), .sar = true});
    }
    bosluk(8);
    ImGui::Separator();
    bosluk(6);
    bildirim_saati_secici(istek);
    bosluk(6);
    simdi_gonder_dugmesi(g, istek);
    bosluk(4);
    etiket(g.son_gun ? fmt::format("Son bildirim: {}", tarih_iso_yaz(*g.son_gun))
                     : std::string("Henüz günlük bildirim gönderilmedi."),
           {.yazi = {Aile::Govde, 10.5f}, .renk = SOLUK.sec()});
    etiket("Bildirim yalnız bu saatten sonra, günde en çok bir kez gider; pencere kapalıyken de çalışır.",
           {.yazi = {Aile::Govde, 10.5f}, .renk = SOLUK.sec(), .sar = true});
}

}  // namespace

void gunun_ozeti_penceresi(Uygulama& u, Baglam&) {
    if (!u.ozet_acik) return;
    const Tarih bugun = u.bugunku_gun();
    const OzetGorunumu g = hazirla(u, bugun);
    // The edit starts from the stored hour each frame and works on an int copy, which the drag
    // control needs.
    OzetIstekleri istek{.saat = u.gunluk_ozet.saat};
    bool acik = true;
    {
        YuzenPencere p({.baslik = "Günün özeti", .genislik = 440}, &acik);
        if (p.icerik()) govde(g, istek);
    }

    // The line is tested again because it is dereferenced below. The day marked as sent is today,
    // even when the line came from another day's data.
    if (istek.gonder && g.satir) {
        // The toast's outcome is read by the logic step; the window does not wait.
        u.bildirim_alici = u.araclar.bildirim_goster(std::string(OZET_BILDIRIM_BASLIGI), {*g.satir, std::nullopt});
        gunluk_yaz("günlük özet", fmt::format("elle gönderildi ({} karakter)", utf8::uzunluk(*g.satir)));
        // Re-read under the file's lock: whatever the worker wrote meanwhile stays.
        if (auto s = u.gunluk_ozet.gonderildi(bugun); !s)
            u.durum(fmt::format("günlük özet işaretlenemedi: {}", s.error()), 10s);
    }
    // Comes after the send, which re-reads the file, so an hour edited in the same frame is put
    // back from istek before saving. The range test makes the narrowing to eight bits lossless.
    if (istek.saat_degisti && istek.saat >= 0 && istek.saat <= 23) {
        u.gunluk_ozet.saat = static_cast<std::uint8_t>(istek.saat);
        if (auto s = u.gunluk_ozet.kaydet(); !s) u.durum(fmt::format("bildirim saati yazılamadı: {}", s.error()), 10s);
    }
    if (!acik) u.ozet_acik = false;
}

}  // namespace norvika
