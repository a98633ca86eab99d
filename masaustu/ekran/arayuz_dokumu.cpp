/*
 * Wraps the application so that each drawn frame ends up in a JSON file. The wrapper forwards the
 * window loop's calls to the Uygulama it owns and installs its recorder only around the UI step,
 * where the widget helpers fill it. Afterwards it samples the pointer and focus, and yaz turns
 * state and widgets into text and writes the file. A hidden window has no UI step, so the logic
 * step writes that change instead.
 */
#include "ekran/arayuz_dokumu.hpp"

#include <imgui.h>

#include <cfloat>
#include <utility>

#include <fmt/format.h>

#include "depo.hpp"
#include "gorunus/tema.hpp"
#include "gunluk.hpp"
#include "kayit.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {

// These names are part of the dump's format, so renaming one affects whoever reads it. There is no
// default case, which lets a compiler warn about a kind left out; a value outside the enum gives
// "?".
std::string_view oge_turu_adi(OgeTuru t) {
    switch (t) {
        case OgeTuru::Dugme: return "Dugme";
        case OgeTuru::Etiket: return "Etiket";
        case OgeTuru::MetinKutusu: return "MetinKutusu";
        case OgeTuru::OnayKutusu: return "OnayKutusu";
        case OgeTuru::Kaydirici: return "Kaydirici";
        case OgeTuru::Surukleme: return "Surukleme";
        case OgeTuru::AcilirKutu: return "AcilirKutu";
        case OgeTuru::Secilebilir: return "Secilebilir";
        case OgeTuru::SecimSatiri: return "SecimSatiri";
        case OgeTuru::Amblem: return "Amblem";
        case OgeTuru::Ayirici: return "Ayirici";
        case OgeTuru::Ipucu: return "Ipucu";
        case OgeTuru::DonenSimge: return "DonenSimge";
        case OgeTuru::KatlanirBolum: return "KatlanirBolum";
        case OgeTuru::Pencere: return "Pencere";
        case OgeTuru::Panel: return "Panel";
        case OgeTuru::Kart: return "Kart";
    }
    return "?";
}

std::string arayuz_dokumu_metni(const KareDurumu& k, const std::vector<KayitliOge>& ogeler) {
    using kayit::Json;
    Json d = Json::object();
    d["kare"] = k.kare;
    d["gizli"] = k.gizli;
    d["koyu"] = k.koyu;
    d["odakli"] = k.odakli;
    d["fare"] = Json::array({k.fare_x, k.fare_y});
    d["fare_basili"] = k.fare_basili;
    Json liste = Json::array();
    for (const KayitliOge& o : ogeler) {
        Json j = Json::object();
        j["tur"] = oge_turu_adi(o.tur);
        // Feed text may hold broken bytes; the dump must stay valid JSON.
        j["etiket"] = o.etiket;
        // Left out when empty, so a reader must take a missing key as an empty value.
        if (!o.deger.empty()) j["deger"] = o.deger;
        j["x0"] = o.sol_ust.x;
        j["y0"] = o.sol_ust.y;
        j["x1"] = o.sag_alt.x;
        j["y1"] = o.sag_alt.y;
        j["etkin"] = o.etkin;
        j["secili"] = o.secili;
        j["renk"] = o.renk;
        j["pencere"] = o.pencere;
        liste.push_back(std::move(j));
    }
    d["ogeler"] = std::move(liste);
    // The library's default handler throws on invalid UTF-8; this one puts a replacement character
    // in its place. Valid non-ASCII text is written as it is, not escaped.
    return d.dump(1, ' ', false, Json::error_handler_t::replace);
}

namespace {

class DokumluUygulama final : public PencereUygulamasi {
public:
    DokumluUygulama(std::unique_ptr<Uygulama> u, std::filesystem::path yol) : u_(std::move(u)), yol_(std::move(yol)) {}

    void mantik(Baglam& b) override {
        u_->mantik(b);
        // Hidden: no UI step follows, so the hiding itself is written here.
        if (u_->gizli && !yazilan_gizli_) yaz();
    }

    void arayuz(Baglam& b) override {
        // Without this the list would keep the widgets of earlier frames and grow with each one.
        kaydedici_.temizle();
        oge_kaydedici_kur(&kaydedici_);
        u_->arayuz(b);
        oge_kaydedici_kur(nullptr);
        ++durum_.kare;
        const ImGuiIO& io = ImGui::GetIO();
        // ImGui marks an absent pointer with -FLT_MAX coordinates. Anything that far out is
        // reported as -1, while ordinary positions pass unchanged.
        const bool icerde = io.MousePos.x > -FLT_MAX / 2;
        durum_.fare_x = icerde ? io.MousePos.x : -1;
        durum_.fare_y = icerde ? io.MousePos.y : -1;
        durum_.fare_basili = io.MouseDown[0];
        durum_.odakli = b.odakli_mi().value_or(true);
        yaz();
    }

    void cizildi() override { u_->cizildi(); }

private:
    void yaz() {
        // Remembering the written state limits hiding to one dump: the next logic step finds both
        // flags true and skips. The first visible frame sets it back to false. The dump for hiding
        // still lists the widgets of the last drawn frame, because only arayuz clears them.
        yazilan_gizli_ = u_->gizli;
        durum_.gizli = u_->gizli;
        durum_.koyu = KOYU_MOD;
        // Its reader needs whole frames, not a dump that outlives a crash.
        YazmaKurali kural;
        kural.diske_yaz = false;
        // Writing is tried again every time, but only the first failure is logged; otherwise a bad
        // path would add a log line per frame.
        if (auto s = dosya_yaz(yol_, arayuz_dokumu_metni(durum_, kaydedici_.ogeler), kural); !s && !hata_) {
            hata_ = true;
            gunluk_yaz("arayüz dökümü", fmt::format("yazılamadı: {}", s.error()));
        }
    }

    std::unique_ptr<Uygulama> u_;
    std::filesystem::path yol_;
    OgeKaydedici kaydedici_;
    KareDurumu durum_;
    bool yazilan_gizli_ = false;
    bool hata_ = false;
};

}  // namespace

std::unique_ptr<PencereUygulamasi> dokumlu_uygulama(std::unique_ptr<Uygulama> u, std::filesystem::path yol) {
    return std::make_unique<DokumluUygulama>(std::move(u), std::move(yol));
}

}  // namespace norvika
