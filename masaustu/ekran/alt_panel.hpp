#pragma once
// The two thin bars around the list: the summary line under the top bar
// (market strip and the day's counts) and the status bar at the bottom
// (load state, healthy sources, the status message, data age, key hints).

#include <string>
#include <string_view>

#include "gorunus/tema.hpp"

namespace norvika {

class Baglam;
class Uygulama;

namespace alt_cubuk_renkleri {
inline constexpr RenkCifti YUKLEME{rgb(0x3F4A58), rgb(0xAAB4C2)};  // the load-state text
inline constexpr RenkCifti IYI{rgb(0x256A4D), rgb(0x6FBF95)};
inline constexpr RenkCifti DIKKAT{rgb(0x7A4B05), rgb(0xF2B44E)};   // also the status message
inline constexpr RenkCifti HATA{rgb(0x9E2B25), rgb(0xE87A6C)};
inline constexpr RenkCifti BOSTA{rgb(0x68707C), rgb(0x808C9C)};    // also the right-hand text
}  // namespace alt_cubuk_renkleri

inline constexpr std::string_view KISAYOL_IPUCLARI = "j/k gez · o aç · r yenile · / ara · t takvim · c kopyala";
// The key hints show only on a row wider than this.
inline constexpr float ALT_CUBUK_IPUCU_SINIRI = 980;

// The day's size for the summary line's right side on a row this wide:
// "{} madde · {} kaynak", or only "{} madde" when that would take more than
// 55 % of it; empty without items.
std::string ozet_sayilari_metni(const Uygulama& u, float genislik);

void ozet_satiri(Uygulama& u, Baglam& b);
void alt_cubuk(Uygulama& u, Baglam& b);

}  // namespace norvika
