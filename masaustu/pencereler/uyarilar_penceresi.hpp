#pragma once
// The alerts window: keyword alerts listed, edited and saved.

namespace norvika {

class Baglam;
class Uygulama;

// Checks the window's condition, draws it over the main view and carries out
// what its controls asked for.
void uyarilar_penceresi(Uygulama& u, Baglam& b);

}  // namespace norvika
