// simgeler/tepsi-simgesi.png: the same picture as the notification icon, for the tray.
#include "tepsi/tepsi_simgesi.hpp"

#include "platform/gomulu_dosya.hpp"

namespace norvika {

NORVIKA_GOMULU_DOSYA(tepsi_simgesi_png)

}  // namespace norvika
