#pragma once
// A private session bus for one test. CI has no session bus, and a test must
// never talk to the desktop's own: this starts dbus-daemon on a socket in a
// fresh folder, with a configuration of our own (everything allowed, no
// service is ever activated), and stops it by its process id with the object.
// The daemon also dies with the thread that started it, so a crashing test
// leaves none behind: start it from the test's own thread.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>

#include "ortak/gecici_dizin.hpp"

namespace norvika::test {

class OzelOturumYolu {
public:
    // Starts the bus; throws std::runtime_error when it cannot.
    OzelOturumYolu();
    ~OzelOturumYolu();
    OzelOturumYolu(const OzelOturumYolu&) = delete;
    OzelOturumYolu& operator=(const OzelOturumYolu&) = delete;

    // "unix:path=…", without the bus's guid, so the same address also reaches
    // the bus started again by `baslat`.
    const std::string& adres() const { return adres_; }

    // Stops the daemon (SIGTERM, then reaps it); its clients see the bus go.
    void durdur();
    // Starts it again at the same address; throws when it cannot.
    void baslat();
    bool calisiyor() const { return pid_ > 0; }

private:
    GeciciDizin dizin_;
    std::string adres_;
    pid_t pid_ = -1;
};

// Polls `kosul` every 10 ms until it holds or `sinir` has passed; whether it
// held. The limit only matters when it never holds: it is generous for a
// loaded machine.
bool bekle_ki(const std::function<bool()>& kosul, std::chrono::milliseconds sinir = std::chrono::seconds(60));

}  // namespace norvika::test
