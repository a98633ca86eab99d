#pragma once
// The small helpers the panels and windows share: a separator, a section
// heading, the framed button, the emblem, the side panel's row, a title with
// its search matches highlighted, text measuring and cutting, a width split,
// and the two shell helpers (a link in the browser, a file in the file
// manager). Sizes are logical points; every colour is a pair chosen by
// KOYU_MOD as it draws.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bilesen/araclar.hpp"
#include "gorunus/tema.hpp"
#include "hata.hpp"

namespace norvika {

namespace bilesen_renkleri {
inline constexpr RenkCifti AYIRICI{rgb(0xE2E0D8), rgb(0x2A3646)};
inline constexpr RenkCifti BOLUM_BASLIGI{rgb(0x68707C), rgb(0x808C9C)};  // also a side row's count
inline constexpr RenkCifti DUGME_METNI{rgb(0x3F4A58), rgb(0xAAB4C2)};
inline constexpr RenkCifti SATIR_SECILI_ZEMIN{rgb(0xE7ECF4), rgb(0x1E2E48)};
inline constexpr RenkCifti SATIR_UZERINDE_ZEMIN{rgb(0xFAF9F6), rgb(0x1A2330)};
inline constexpr RenkCifti SATIR_METNI{rgb(0x15202B), rgb(0xE8ECF2)};   // also a title's normal text
inline constexpr RenkCifti SATIR_SECILI_METIN{rgb(0x13294B), rgb(0x96B6E4)};  // also a search match's background
inline constexpr ImU32 ESLESME_METNI = rgb(0xFFFFFF);
// The emblem, the same in both themes.
inline constexpr ImU32 AMBLEM_KARE = rgb(0x13294B);
inline constexpr ImU32 AMBLEM_HALKA = rgb(0x2E4A75);
inline constexpr ImU32 AMBLEM_DILIM = rgb(0xE09A2B);
inline constexpr ImU32 AMBLEM_ISARET = rgb(0xFFFFFF);
}  // namespace bilesen_renkleri

// 8 points of space, a 1-point strip across the available width, 4 points.
void ayirici();
// 12 points of space, the text strong at size 10 in the heading colour, 4 points.
void bolum_basligi(std::string_view metin);
// A framed button with its text at the given size in the button-text colour,
// at least 24 × 22.
Yanit renkli_dugme(std::string_view metin, float boyut);
// The program's emblem in a square of the given side.
Yanit amblem(float kenar);
// A clickable row of the side panel: the available width × 27. Call with the
// row's index pushed as an id.
Yanit secim_satiri(bool secili, std::optional<ImU32> nokta, std::string_view etiket, std::string_view sayi);

// The title as runs for `zengin_etiket`, every match of the search text
// highlighted ("baslik" at the given size).
MetinDuzeni vurgulu_baslik(std::string_view baslik, std::string_view aranan, float boyut);
// The same with the given character ranges highlighted.
MetinDuzeni vurgulu_baslik(std::string_view baslik, const std::vector<std::pair<std::size_t, std::size_t>>& araliklar,
                           float boyut);

// The width of the text on one line in "govde" at the given size.
float metin_genisligi(std::string_view metin, float boyut);
// The longest form of the text that fits the width at size 12, cut with "…";
// the empty text when not even "…" fits.
std::string metni_sigdir(std::string_view metin, float genislik);
// At most n characters; a longer text is cut to n, its trailing white space
// dropped and "…" appended.
std::string kisalt(std::string_view metin, std::size_t n);

struct Aralik {
    float bas = 0;
    float son = 0;
    bool operator==(const Aralik&) const = default;
};
// Splits a row into a left span and a right span of the given natural width,
// with the gap between them; both measured from the row's left edge.
std::pair<Aralik, Aralik> genislik_bol(float toplam, float bosluk, float sag_genislik);

// Opens an http or https address in the default browser (xdg-open, the
// address one argument, never a shell). Tells the caller whether the browser
// could be started, so it can say so; the failure is also logged.
Sonuc<void> baglanti_ac(std::string_view adres);

// Shows the file selected in the file manager (FileManager1.ShowItems on the
// session bus), else opens its folder with xdg-open. Returns at once: the
// request runs on a short thread of its own. A failure is logged.
void dosyayi_goster(const std::filesystem::path& yol);

// Replaces the file manager request (tests: one on a private bus); true when
// the file was shown. nullptr restores the session bus.
using DosyaGosterici = std::function<bool(const std::filesystem::path&)>;
void dosya_gosterici_kur(DosyaGosterici gosterici);

}  // namespace norvika
