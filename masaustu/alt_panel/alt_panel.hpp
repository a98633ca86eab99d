#pragma once
// The two thin bars around the list: the summary line under the top bar
// (market strip and the day's counts) and the status bar at the bottom
// (load state, healthy sources, the status message, data age, key hints).

namespace norvika {

class Baglam;
class Uygulama;

void ozet_satiri(Uygulama& u, Baglam& b);
void alt_cubuk(Uygulama& u, Baglam& b);

}  // namespace norvika
