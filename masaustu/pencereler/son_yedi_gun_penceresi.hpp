#pragma once
// The last-7-days window.

namespace norvika {

class Baglam;
class Uygulama;

// Checks the window's condition, draws it over the main view and carries out
// what its controls asked for.
void son_yedi_gun_penceresi(Uygulama& u, Baglam& b);

}  // namespace norvika
