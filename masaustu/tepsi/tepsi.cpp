/*
 * Turns tray clicks and menu choices into booleans on a channel. tepsi_kur decodes the picture,
 * describes the icon with its menu and two handlers, and hands that to sni_simgesi_kur. Events
 * come back through the handlers, are mapped to an optional message, and end in one shared helper
 * that sends it and asks for a repaint. The mapping functions have no side effects, so the choice
 * of message is separate from its delivery.
 */
#include "tepsi/tepsi.hpp"

#include <stb_image.h>

#include "gunluk.hpp"
#include "tepsi/tepsi_simgesi.hpp"

namespace norvika {
namespace {

// The same two identifiers are used in the menu table and in the lookup of a chosen item, which is
// what ties an entry to its message.
constexpr std::string_view AC = "norvika-ac";
constexpr std::string_view CIKIS = "norvika-cikis";

constexpr TepsiMenuOgesi MENU[] = {
    {AC, "Norvika'yı aç"},
    {"", ""},
    {CIKIS, "Çıkış"},
};

// Keeps the icon object alive behind the public interface; destroying this destroys the icon with
// it.
class SniTepsi final : public Tepsi {
public:
    explicit SniTepsi(std::unique_ptr<SniSimgesi> simge) : simge_(std::move(simge)) {}

private:
    std::unique_ptr<SniSimgesi> simge_;
};

void gonder_ve_ciz(std::optional<bool> mesaj, const KanalGonderici<bool>& gonderici, const BaglamPtr& baglam) {
    if (!mesaj) return;
    // With the window gone the receiver is too; the repaint is then ignored as well.
    (void)gonderici.gonder(*mesaj);
    if (baglam) baglam->yeniden_ciz();
}

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const TepsiMenuOgesi> tepsi_menusu() { return MENU; }

std::optional<bool> tepsi_tiklama_mesaji(TepsiTiklamasi olay) {
    if (olay == TepsiTiklamasi::Etkinlestir) return false;
    return std::nullopt;
}

std::optional<bool> tepsi_menu_mesaji(std::string_view kimlik) {
    if (kimlik == AC) return false;
    if (kimlik == CIKIS) return true;
    return std::nullopt;
}

void tepsi_tiklama(TepsiTiklamasi olay, const KanalGonderici<bool>& gonderici, const BaglamPtr& baglam) {
    gonder_ve_ciz(tepsi_tiklama_mesaji(olay), gonderici, baglam);
}

void tepsi_menu_olayi(std::string_view kimlik, const KanalGonderici<bool>& gonderici, const BaglamPtr& baglam) {
    gonder_ve_ciz(tepsi_menu_mesaji(kimlik), gonderici, baglam);
}

// The final argument 4 makes the decoder deliver four channels whatever the file holds, so the
// size is width × height × 4: 32 × 32 gives 4096 bytes. The pixels are copied into the vector
// before the decoder's buffer is freed.
std::optional<SimgeGoruntusu> tepsi_simgesini_coz() {
    const auto png = tepsi_simgesi_png();
    int g = 0, y = 0, kanal = 0;
    stbi_uc* p = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &g, &y, &kanal, 4);
    if (!p) return std::nullopt;
    SimgeGoruntusu r{g, y, std::vector<std::uint8_t>(p, p + static_cast<std::size_t>(g) * static_cast<std::size_t>(y) * 4)};
    stbi_image_free(p);
    return r;
}

std::unique_ptr<Tepsi> tepsi_kur(BaglamPtr baglam, KanalGonderici<bool> gonderici) {
    return tepsi_kur(std::move(baglam), std::move(gonderici), OturumYolu::ortak());
}

// A null result means there is no tray icon, and callers have to allow for it. An undecodable
// picture returns null without a log line.
std::unique_ptr<Tepsi> tepsi_kur(BaglamPtr baglam, KanalGonderici<bool> gonderici, std::shared_ptr<OturumYolu> yol) {
    auto resim = tepsi_simgesini_coz();
    if (!resim) return nullptr;
    SniTanimi tanim{
        .genislik = resim->genislik,
        .yukseklik = resim->yukseklik,
        .rgba = std::move(resim->rgba),
        .ipucu = std::string(TEPSI_IPUCU),
        .menu = {std::begin(MENU), std::end(MENU)},
        .tiklama = [gonderici, baglam](TepsiTiklamasi olay) { tepsi_tiklama(olay, gonderici, baglam); },
        .menu_secimi = [gonderici, baglam](std::string_view kimlik) { tepsi_menu_olayi(kimlik, gonderici, baglam); },
    };
    // The handlers hold copies of the channel end and the context, so they stay usable after this
    // function has returned.
    auto simge = sni_simgesi_kur(std::move(yol), std::move(tanim));
    if (!simge) {
        gunluk_yaz("tepsi", "simge kurulamadı: " + simge.error());
        return nullptr;
    }
    return std::make_unique<SniTepsi>(std::move(*simge));
}

}  // namespace norvika
