/*
 * Draws the help window: a two-column table of keys and what they do, then a note on the sources
 * and the program's version. The table is fixed text, while the number of feeds is worked out from
 * the chosen topics. Nothing in the application changes here except the window's own open flag.
 */
#include "pencereler/kisayollar_penceresi.hpp"

#include <imgui.h>

#include <array>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "besleme/katalog.hpp"
#include "bilesen/bilesen.hpp"
#include "guncelleme/bildiri.hpp"
#include "uygulama/uygulama.hpp"

namespace norvika {

namespace {

constexpr RenkCifti TUS{rgb(0x15202B), rgb(0xE8ECF2)};
constexpr RenkCifti ACIKLAMA{rgb(0x3F4A58), rgb(0xAAB4C2)};

// Only the help text: the keys themselves are read by the shortcut block.
constexpr std::array<std::pair<std::string_view, std::string_view>, 15> YARDIM_SATIRLARI{{
    {"j / k", "listede aşağı / yukarı"},
    {"o", "belgeyi tarayıcıda aç (okundu sayılır)"},
    {"r", "bütün kaynakları yenile"},
    {"c", "görünen listeyi panoya kopyala (Markdown)"},
    {"/", "aramaya odaklan"},
    {"[ / ]", "önceki / sonraki gün"},
    {"t", "takvim (indirilmiş günler yeşil)"},
    {"y", "seçili maddeyi yıldızla / yıldızı kaldır"},
    {"Son 7 gün", "haftalık özet penceresi (gün gün)"},
    {"a / Arşiv", "indirilmiş Resmî Gazete günlerinde sözcük ara"},
    {"g / Özet", "günün özeti ve günlük bildirim saati"},
    {"m", "seçili maddeyi okundu / okunmadı yap"},
    {"gg.aa.yyyy", "tarih kutusuna yazıp Enter"},
    {"?", "bu pencere"},
    {"Esc", "süzgeçleri temizle / pencereyi kapat"},
}};

void kisayollar_izgarasi() {
    // Each entry fills two cells, the key and its description, which has to agree with the column
    // count of 2 given here.
    Izgara izgara("##kisayollar", 2, 16, 5);
    // The table's size is written out as 15, so a new entry needs that number raised as well: one
    // entry too many does not compile, and a number too high gives blank rows at the end.
    for (const auto& [tus, aciklama] : YARDIM_SATIRLARI) {
        izgara.hucre();
        etiket(tus, {.yazi = {Aile::Govde, 12, true}, .renk = TUS.sec()});
        izgara.hucre();
        etiket(aciklama, {.yazi = {Aile::Govde, 11.5f}, .renk = ACIKLAMA.sec()});
    }
}

void govde(std::size_t besleme_sayisi) {
    kisayollar_izgarasi();
    bosluk(10);
    ImGui::Separator();
    bosluk(6);
    // The feeds are those of the topics chosen in the filter window.
    etiket(fmt::format("Kaynaklar: Resmî Gazete, SGK duyuruları ve seçili haber konularının {} beslemesi (Süzgeç'ten "
                       "değiştirilir). Veri uydurulmaz: kaynak alınamazsa durum çubuğunda yazar.",
                       besleme_sayisi),
           {.yazi = {Aile::Govde, 11}, .renk = ACIKLAMA.sec(), .sar = true});
    bosluk(6);
    etiket(fmt::format("Norvika {}", CALISAN_SURUM), {.yazi = {Aile::Govde, 10.5f}, .renk = ACIKLAMA.sec()});
}

}  // namespace

void kisayollar_penceresi(Uygulama& u, Baglam&) {
    if (!u.yardim_acik) return;
    bool acik = true;
    {
        YuzenPencere p({.baslik = "Kısayollar ve kaynaklar", .genislik = 400}, &acik);
        // The feeds are counted anew on each frame that draws the content, so a change of topics
        // shows at once, and a frame without content skips the work.
        if (p.icerik()) govde(konulardan_kaynaklar(u.ayarlar.konular).size());
    }
    u.yardim_acik = acik;
}

}  // namespace norvika
