/*
 * Starts Xvfb as a child process, reads the display number it chose from a pipe and points DISPLAY
 * at it; the two free functions are short-lived X clients of whatever DISPLAY names at that
 * moment. Start-up failures are not thrown but left as text in `hata_`, with `ekran_` empty, so
 * `hazir()` must be asked first. DISPLAY belongs to the whole process and is put back after the
 * child has ended.
 */
#include "masaustu/ortak/sanal_ekran.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace norvika::test {

SanalEkran::SanalEkran() {
    // Stays without a value when DISPLAY was unset, so the destructor can tell that from an empty
    // one and unset it again.
    if (const char* d = std::getenv("DISPLAY")) onceki_ = d;
    // Mesa's software renderer starts a thread per core otherwise.
    setenv("LP_NUM_THREADS", "2", 0);

    int boru[2];
    if (pipe2(boru, O_CLOEXEC) != 0) {
        hata_ = std::strerror(errno);
        return;
    }
    // The child gets the write end as descriptor 3 and tells its display there;
    // moved above 3 first, so the dup really happens and drops close-on-exec.
    const int yazma = fcntl(boru[1], F_DUPFD_CLOEXEC, 10);
    close(boru[1]);
    boru[1] = yazma;
    posix_spawn_file_actions_t eylemler;
    posix_spawn_file_actions_init(&eylemler);
    posix_spawn_file_actions_adddup2(&eylemler, boru[1], 3);
    posix_spawn_file_actions_addopen(&eylemler, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&eylemler, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&eylemler, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> arg = {"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                                    "-noreset"};
    std::vector<char*> argv;
    for (auto& a : arg) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Returns the error number itself rather than setting `errno`, hence `strerror(r)` below.
    const int r = posix_spawnp(&pid_, "Xvfb", &eylemler, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&eylemler);
    // With the parent's copy closed, a child that dies early ends the pipe and `read` returns 0;
    // otherwise the loop would sit out its 30 seconds.
    close(boru[1]);
    if (r != 0) {
        hata_ = std::string("Xvfb başlatılamadı: ") + std::strerror(r);
        // A failed spawn leaves the id unspecified; -1 keeps the destructor from signalling a
        // stranger.
        pid_ = -1;
        close(boru[0]);
        return;
    }
    std::string okunan;
    const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The number may arrive in pieces: "9" and then "9\n" become ":99". The time left is worked
    // out anew on each round, so partial reads and interrupted polls do not stretch the deadline.
    while (okunan.find('\n') == std::string::npos) {
        const auto kalan = std::chrono::duration_cast<std::chrono::milliseconds>(son - std::chrono::steady_clock::now());
        if (kalan.count() <= 0) break;
        pollfd p{boru[0], POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(kalan.count())) <= 0) continue;
        char tampon[64];
        const ssize_t n = read(boru[0], tampon, sizeof tampon);
        if (n <= 0) break;
        okunan.append(tampon, static_cast<std::size_t>(n));
    }
    close(boru[0]);
    const auto satir = okunan.substr(0, okunan.find('\n'));
    if (satir.empty()) {
        hata_ = "Xvfb ekran numarası vermedi";
        return;
    }
    ekran_ = ":" + satir;
    setenv("DISPLAY", ekran_.c_str(), 1);
}

SanalEkran::~SanalEkran() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int durum = 0;
        // Reaps the child so that no zombie remains; a signal that interrupts the wait just
        // repeats it.
        while (waitpid(pid_, &durum, 0) < 0 && errno == EINTR) {
        }
    }
    if (onceki_) setenv("DISPLAY", onceki_->c_str(), 1);
    else unsetenv("DISPLAY");
}

bool kapatma_istegi_gonder(const std::string& pencere) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    const Window w = std::stoul(pencere);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    // Format 32 selects the `data.l` members, which Xlib keeps as `long` even where that has 64
    // bits.
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // An empty event mask sends the event to the client that created the window. Success says that
    // the request could be encoded, not that the window reacted.
    const bool gitti = XSendEvent(d, w, False, NoEventMask, &e) != 0;
    XFlush(d);
    XCloseDisplay(d);
    return gitti;
}

std::vector<std::uint8_t> ekran_goruntusu_al(int& g, int& y) {
    std::vector<std::uint8_t> rgba;
    Display* d = XOpenDisplay(nullptr);
    if (!d) return rgba;
    const Window kok = DefaultRootWindow(d);
    XWindowAttributes n{};
    XGetWindowAttributes(d, kok, &n);
    g = n.width;
    y = n.height;
    if (XImage* r = XGetImage(d, kok, 0, 0, n.width, n.height, AllPlanes, ZPixmap)) {
        rgba.resize(static_cast<std::size_t>(g) * y * 4);
        for (int j = 0; j < y; ++j) {
            for (int i = 0; i < g; ++i) {
                // Takes the pixel as 0xRRGGBB, the usual layout of a 24-bit screen: 0x336699 gives
                // 0x33, 0x66, 0x99. Alpha is set to opaque because the pixel carries none.
                const unsigned long p = XGetPixel(r, i, j);
                std::uint8_t* o = &rgba[(static_cast<std::size_t>(j) * g + i) * 4];
                o[0] = static_cast<std::uint8_t>((p >> 16) & 0xFF);
                o[1] = static_cast<std::uint8_t>((p >> 8) & 0xFF);
                o[2] = static_cast<std::uint8_t>(p & 0xFF);
                o[3] = 0xFF;
            }
        }
        XDestroyImage(r);
    }
    XCloseDisplay(d);
    return rgba;
}

}  // namespace norvika::test
