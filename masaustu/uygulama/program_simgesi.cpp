// simgeler/program-simgesi.png, drawn for the program: its emblem (the dark
// blue rounded square with two rings, the orange slice and the white section sign).
#include "uygulama/program_simgesi.hpp"

#include "platform/gomulu_dosya.hpp"

namespace norvika {

NORVIKA_GOMULU_DOSYA(program_simgesi_png)

}  // namespace norvika
