#pragma once
// The shortcut help window.

namespace norvika {

class Baglam;
class Uygulama;

// Checks the window's condition, draws it over the main view and carries out
// what its controls asked for.
void kisayollar_penceresi(Uygulama& u, Baglam& b);

}  // namespace norvika
