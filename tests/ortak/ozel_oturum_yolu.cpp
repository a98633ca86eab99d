/*
 * Runs a private dbus-daemon for a test. The constructor writes a configuration into the temporary
 * folder and starts the daemon; baslat() waits until it listens, and durdur() ends it and collects
 * its exit. pid_ tells whether it runs, so repeated calls to either do nothing. The socket path is
 * fixed, so adres_ stays the same across a stop and a new start.
 */
#include "ortak/ozel_oturum_yolu.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace norvika::test {

namespace {

constexpr const char* YAPILANDIRMA = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path={YOL}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

}  // namespace

OzelOturumYolu::OzelOturumYolu() {
    const std::string soket = (dizin_.yol() / "yol").string();
    adres_ = "unix:path=" + soket;
    std::string y = YAPILANDIRMA;
    y.replace(y.find("{YOL}"), 5, soket);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // daemon reads it.
    std::ofstream(dizin_.yol() / "yol.conf") << y;
    baslat();
}

OzelOturumYolu::~OzelOturumYolu() { durdur(); }

void OzelOturumYolu::baslat() {
    if (pid_ > 0) return;
    const std::string yapilandirma = "--config-file=" + (dizin_.yol() / "yol.conf").string();
    const std::string hata_dosyasi = (dizin_.yol() / "yol.err").string();
    int boru[2];
    // Close-on-exec keeps the pipe out of other programs started meanwhile; the dup2 copy in the
    // child does not carry the flag.
    if (::pipe2(boru, O_CLOEXEC) != 0) throw std::runtime_error("boru açılamadı");
    const pid_t ebeveyn = ::getpid();

    // fork rather than posix_spawn: the child asks to die with us before it
    // becomes the daemon. Only async-signal-safe calls until exec.
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(boru[0]);
        ::close(boru[1]);
        throw std::runtime_error("fork başarısız");
    }
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, no death signal would come, so the child
        // compares parents and quits.
        if (::getppid() != ebeveyn) ::_exit(127);
        // A blocked signal stays blocked across exec, and with SIGTERM blocked durdur() would wait
        // forever.
        sigset_t bos;
        sigemptyset(&bos);
        ::pthread_sigmask(SIG_SETMASK, &bos, nullptr);
        int giris = ::open("/dev/null", O_RDONLY);
        int hata = ::open(hata_dosyasi.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(giris, 0);
        ::dup2(boru[1], 1);
        ::dup2(hata, 2);
        ::closefrom(3);
        // --nofork keeps the daemon under the pid that fork returned, which durdur() signals and
        // waits for. The address goes to descriptor 1, the pipe.
        const char* argv[] = {"dbus-daemon", yapilandirma.c_str(), "--nofork", "--nopidfile", "--print-address=1",
                              nullptr};
        ::execvp("dbus-daemon", const_cast<char* const*>(argv));
        ::_exit(127);
    }
    ::close(boru[1]);

    // The address is printed once the bus listens: that line is the sign it is ready.
    std::string satir;
    const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool hazir = false;
    while (std::chrono::steady_clock::now() < son) {
        pollfd p{boru[0], POLLIN, 0};
        // Wakes at least every 100 ms so that the overall limit of 20 seconds is checked.
        int r = ::poll(&p, 1, 100);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) continue;
        char tampon[512];
        ssize_t n = ::read(boru[0], tampon, sizeof tampon);
        if (n < 0 && errno == EINTR) continue;
        // Zero means the daemon closed its end, normally by exiting, so there is no point in
        // waiting out the limit.
        if (n <= 0) break;
        satir.append(tampon, static_cast<std::size_t>(n));
        if (satir.find('\n') != std::string::npos) {
            hazir = true;
            break;
        }
    }
    ::close(boru[0]);
    if (!hazir) {
        ::kill(pid, SIGKILL);
        // Reaped before the error file is read, so no zombie is left and the file is no longer
        // being written by the daemon.
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        std::ifstream f(hata_dosyasi);
        std::string hata((std::istreambuf_iterator<char>(f)), {});
        throw std::runtime_error("dbus-daemon başlamadı: " + hata);
    }
    pid_ = pid;
}

void OzelOturumYolu::durdur() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
}

bool bekle_ki(const std::function<bool()>& kosul, std::chrono::milliseconds sinir) {
    const auto son = std::chrono::steady_clock::now() + sinir;
    for (;;) {
        // Tested before the deadline, so the condition is checked at least once even with a limit
        // of zero.
        if (kosul()) return true;
        if (std::chrono::steady_clock::now() >= son) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace norvika::test
