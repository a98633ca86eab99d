/*
 * Defines the side panel's entry point, which draws nothing and touches neither argument.
 */
#include "uygulama/yan_panel.hpp"

#include "uygulama/uygulama.hpp"

namespace norvika {

void yan_panel(Uygulama&, Baglam&) {}

}  // namespace norvika
