#include "uygulama/piyasa_seridi.hpp"

#include "uygulama/uygulama.hpp"

namespace norvika {

void piyasa_seridi(Uygulama&, Baglam&) {}

}  // namespace norvika
