// The key block of the UI step: what the frame's shortcut presses do.

#include "uygulama/uygulama.hpp"

namespace norvika {

void Uygulama::kisayollari_uygula(Baglam&, const KisayolTuslari&, std::size_t) {}

}  // namespace norvika
