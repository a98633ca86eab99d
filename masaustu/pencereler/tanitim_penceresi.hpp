#pragma once
// The welcome window of the first run.

namespace norvika {

class Baglam;
class Uygulama;

// Checks the window's condition, draws it over the main view and carries out
// what its controls asked for.
void tanitim_penceresi(Uygulama& u, Baglam& b);

}  // namespace norvika
