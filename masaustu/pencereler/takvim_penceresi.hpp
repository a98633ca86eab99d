#pragma once
// The calendar window: a month with downloaded days and deadlines.

namespace norvika {

class Baglam;
class Uygulama;

// Checks the window's condition, draws it over the main view and carries out
// what its controls asked for.
void takvim_penceresi(Uygulama& u, Baglam& b);

}  // namespace norvika
