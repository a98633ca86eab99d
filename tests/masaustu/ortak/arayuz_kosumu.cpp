/*
 * Runs interface code frame by frame in an ImGui context that no window or renderer backs. Input
 * calls only change the pointer state or add to a pending batch; kare() hands both over, draws,
 * and leaves the drawn items in the recorder. The lookups read that recording, so they answer for
 * the last frame alone, and tikla() joins the two: a lookup, then three more frames. The dark-mode
 * flag, the current context and the recorder hook are global, so harnesses alive at once would
 * share them.
 */
#include "masaustu/ortak/arayuz_kosumu.hpp"

#include <GLFW/glfw3.h>

#include <utility>

#include "gorunus/tema.hpp"
#include "gorunus/yazi_tipleri.hpp"
#include "metin/utf8.hpp"

namespace norvika::test {
namespace {

// Building the atlas takes a while; every harness of a test program shares one.
ImFontAtlas* paylasilan_atlas() {
    static ImFontAtlas* atlas = [] {
        auto* a = IM_NEW(ImFontAtlas)();
        yazi_atlasi_kur(*a);
        unsigned char* pikseller = nullptr;
        int g = 0, y = 0;
        a->GetTexDataAsAlpha8(&pikseller, &g, &y);
        return a;
    }();
    return atlas;
}

}  // namespace

ArayuzKosumu::ArayuzKosumu() : ArayuzKosumu(Ayar{}) {}

ArayuzKosumu::ArayuzKosumu(Ayar ayar)
    : baglam_(std::make_shared<KayitBaglam>()), baglam_ptr_(baglam_), onceki_koyu_(KOYU_MOD) {
    // A context created with an outside atlas does not own it, so destroying this one leaves the
    // atlas to the next harness.
    baglam_imgui_ = ImGui::CreateContext(paylasilan_atlas());
    ImGui::SetCurrentContext(baglam_imgui_);
    ImGuiIO& io = ImGui::GetIO();
    imgui_girdi_ayarla(io);
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    io.DisplaySize = ayar.boyut;
    io.DeltaTime = 1.0f / 60.0f;
    varsayilan_yaziyi_sec(io);
    KOYU_MOD = ayar.koyu;
    gorunumu_kur(tema_renkleri());
    stil_kur();
}

ArayuzKosumu::~ArayuzKosumu() {
    oge_kaydedici_kur(nullptr);
    ImGui::DestroyContext(baglam_imgui_);
    KOYU_MOD = onceki_koyu_;
}

void ArayuzKosumu::kare(const Cizim& ciz) {
    ImGui::SetCurrentContext(baglam_imgui_);
    ImGuiIO& io = ImGui::GetIO();
    io.DeltaTime = 1.0f / 60.0f;
    io.MousePos = fare_;
    for (int i = 0; i < 5; ++i) io.MouseDown[i] = fare_basili_[i];
    KareGirdisi g = std::exchange(bekleyen_, {});
    tuslar_.uygula(io, g);
    baglam_->girdi_ver(std::move(g));
    // Empties the list that bul() and hepsi() point into, so their results must not be kept across
    // a frame.
    kaydedici_.temizle();
    oge_kaydedici_kur(&kaydedici_);
    ImGui::NewFrame();
    ciz();
    ImGui::Render();
    oge_kaydedici_kur(nullptr);
    ++kare_sayisi_;
}

void ArayuzKosumu::kareler(int n, const Cizim& ciz) {
    for (int i = 0; i < n; ++i) kare(ciz);
}

void ArayuzKosumu::fareyi_gotur(ImVec2 konum) { fare_ = konum; }
void ArayuzKosumu::fare_bas(int dugme) { fare_basili_[dugme] = true; }
void ArayuzKosumu::fare_birak(int dugme) { fare_basili_[dugme] = false; }

void ArayuzKosumu::tus_bas(int tus, int mods) { bekleyen_.tuslar.push_back({tus, TusEylemi::Basildi, mods}); }
void ArayuzKosumu::tus_birak(int tus) { bekleyen_.tuslar.push_back({tus, TusEylemi::Birakildi, 0}); }

void ArayuzKosumu::tusa_dokun(int tus, int mods) {
    tus_bas(tus, mods);
    tus_birak(tus);
}

void ArayuzKosumu::yaz(std::string_view s) {
    // sonraki() moves i past the character it decodes, so the loop has no step of its own.
    for (std::size_t i = 0; i < s.size();) bekleyen_.karakterler.push_back(utf8::sonraki(s, i));
}

const KayitliOge* ArayuzKosumu::bul(std::string_view etiket) const {
    for (const KayitliOge& o : kaydedici_.ogeler) {
        if (o.etiket == etiket) return &o;
    }
    return nullptr;
}

const KayitliOge* ArayuzKosumu::bul(OgeTuru tur, std::string_view etiket) const {
    for (const KayitliOge& o : kaydedici_.ogeler) {
        if (o.tur == tur && o.etiket == etiket) return &o;
    }
    return nullptr;
}

std::vector<const KayitliOge*> ArayuzKosumu::hepsi(OgeTuru tur) const {
    std::vector<const KayitliOge*> v;
    for (const KayitliOge& o : kaydedici_.ogeler) {
        if (o.tur == tur) v.push_back(&o);
    }
    return v;
}

void ArayuzKosumu::konuma_tikla(ImVec2 konum, const Cizim& ciz) {
    fareyi_gotur(konum);
    // ImGui finds the hovered window from what the frame before laid out, and a button normally
    // fires on release, so hover, down and up need a frame each.
    kare(ciz);
    fare_bas();
    kare(ciz);
    fare_birak();
    kare(ciz);
}

bool ArayuzKosumu::tikla(std::string_view etiket, const Cizim& ciz) {
    const KayitliOge* o = bul(etiket);
    if (!o) return false;
    // The centre is copied out before the first frame clears the recording o points into.
    konuma_tikla(o->orta(), ciz);
    return true;
}

bool ArayuzKosumu::tikla(OgeTuru tur, std::string_view etiket, const Cizim& ciz) {
    const KayitliOge* o = bul(tur, etiket);
    if (!o) return false;
    konuma_tikla(o->orta(), ciz);
    return true;
}

}  // namespace norvika::test
