#pragma once
// The archive search over the cached Gazette days.

namespace norvika {

class Baglam;
class Uygulama;

// Checks the window's condition, draws it over the main view and carries out
// what its controls asked for.
void arsiv_arama_penceresi(Uygulama& u, Baglam& b);

}  // namespace norvika
