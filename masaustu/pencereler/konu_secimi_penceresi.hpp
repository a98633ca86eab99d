#pragma once
// The topic choice window: the topics to follow, on the first run.

namespace norvika {

class Baglam;
class Uygulama;

// Checks the window's condition, draws it over the main view and carries out
// what its controls asked for.
void konu_secimi_penceresi(Uygulama& u, Baglam& b);

}  // namespace norvika
