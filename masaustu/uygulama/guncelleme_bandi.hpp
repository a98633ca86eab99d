#pragma once
// The banner that offers a found update, and the restart once it is installed.

namespace norvika {

class Baglam;
class Uygulama;

// Drawn inside the banner panel, which the UI step lays out only while the
// driver has something to show and the user has not hidden it.
void guncelleme_bandi(Uygulama& u, Baglam& b);

}  // namespace norvika
