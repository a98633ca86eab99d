// simgeler/bildirim-simgesi.png, drawn for the program: a dark blue (#13294B)
// rounded square, a white section sign and an orange (#E09A2B) dot.
#include "arka_plan/bildirim_simgesi.hpp"

#include "platform/gomulu_dosya.hpp"

namespace norvika {

NORVIKA_GOMULU_DOSYA(bildirim_simgesi_png)

}  // namespace norvika
