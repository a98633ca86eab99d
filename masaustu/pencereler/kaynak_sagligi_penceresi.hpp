#pragma once
// The source health window: the check of every source and its report.

namespace norvika {

class Baglam;
class Uygulama;

// Checks the window's condition, draws it over the main view and carries out
// what its controls asked for.
void kaynak_sagligi_penceresi(Uygulama& u, Baglam& b);

}  // namespace norvika
