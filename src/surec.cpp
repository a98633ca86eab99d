/*
 * Starts other programs and reports how they ended. One path waits for the child, collecting its
 * output until it exits or runs out of time; another leaves it running and only reaps it. Both
 * launch through one helper that fixes the child's streams, signals and descriptors. The waiting
 * path is a single loop on the calling thread, which checks for the exit, then the time limit,
 * then the pipes. A separate look-up tells whether a program can be found without starting it.
 */
#include "surec.hpp"

#include "hata.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <thread>
#include <utility>

extern char** environ;

namespace norvika {

namespace {

// A descriptor closed when it goes out of scope.
struct Fd {
    // -1 means no descriptor. A move leaves -1 behind, so each number has one owner and is closed
    // once.
    int no = -1;
    Fd() = default;
    explicit Fd(int n) : no(n) {}
    Fd(Fd&& o) noexcept : no(std::exchange(o.no, -1)) {}
    Fd& operator=(Fd&& o) noexcept {
        if (this != &o) {
            kapat();
            no = std::exchange(o.no, -1);
        }
        return *this;
    }
    ~Fd() { kapat(); }
    void kapat() {
        if (no >= 0) ::close(no);
        // Without this reset the destructor would close the number again, and by then the system
        // may have given it to another open file.
        no = -1;
    }
};

// Both ends close-on-exec; the child gets its end through dup2, which clears
// the flag on the copy only. Our end never blocks.
bool boru_ac(Fd& okuma, Fd& yazma) {
    int fd[2];
    if (::pipe2(fd, O_CLOEXEC) != 0) return false;
    okuma = Fd(fd[0]);
    yazma = Fd(fd[1]);
    ::fcntl(fd[0], F_SETFL, ::fcntl(fd[0], F_GETFL) | O_NONBLOCK);
    return true;
}

// Reads what the pipe holds now; false once it has reached its end.
bool oku(Fd& fd, std::string& hedef) {
    std::array<char, 16384> tampon;
    for (;;) {
        ssize_t n = ::read(fd.no, tampon.data(), tampon.size());
        if (n > 0) {
            hedef.append(tampon.data(), static_cast<std::size_t>(n));
            continue;
        }
        // A read of zero bytes means that every write end is closed, those inherited by the
        // child's own children included.
        if (n == 0) return false;
        if (errno == EINTR) continue;
        // An empty pipe that is still open counts as true. Another error counts as the end, so the
        // caller stops watching the pipe.
        return errno == EAGAIN || errno == EWOULDBLOCK;
    }
}

// A started child and our read ends of its pipes; a stream without a pipe keeps -1. Destroying
// this closes the pipes but neither stops nor reaps the process, so whoever receives it must wait
// for the pid.
struct Cocuk {
    pid_t pid = -1;
    Fd cikti;
    Fd hata;
};

// Starts the child with its standard streams set up; `cikti_borusu` and
// `hata_borusu` say whether those streams go to a pipe or to /dev/null.
SurecSonuc<Cocuk> baslat(const std::vector<std::string>& argumanlar, bool cikti_borusu, bool hata_borusu) {
    if (argumanlar.empty() || argumanlar.front().empty())
        return std::unexpected(SurecHatasi{SurecHatasi::Tur::Baslatilamadi, sistem_nedeni(ENOENT)});

    Cocuk c;
    // Our copies of the write ends close when this function returns. If they stayed open, the read
    // ends would never report their end.
    Fd cikti_yazma, hata_yazma;
    if (cikti_borusu && !boru_ac(c.cikti, cikti_yazma))
        return std::unexpected(SurecHatasi{SurecHatasi::Tur::Baslatilamadi, sistem_nedeni(errno)});
    if (hata_borusu && !boru_ac(c.hata, hata_yazma))
        return std::unexpected(SurecHatasi{SurecHatasi::Tur::Baslatilamadi, sistem_nedeni(errno)});

    posix_spawn_file_actions_t islemler;
    posix_spawn_file_actions_init(&islemler);
    posix_spawn_file_actions_addopen(&islemler, 0, "/dev/null", O_RDONLY, 0);
    if (cikti_borusu)
        posix_spawn_file_actions_adddup2(&islemler, cikti_yazma.no, 1);
    else
        posix_spawn_file_actions_addopen(&islemler, 1, "/dev/null", O_WRONLY, 0);
    if (hata_borusu)
        posix_spawn_file_actions_adddup2(&islemler, hata_yazma.no, 2);
    else
        posix_spawn_file_actions_addopen(&islemler, 2, "/dev/null", O_WRONLY, 0);
    // Actions run in the order they were added, so this must follow the dup2 calls: it closes the
    // original pipe ends and whatever else the child inherited from 3 upwards.
    posix_spawn_file_actions_addclosefrom_np(&islemler, 3);

    posix_spawnattr_t oznitelik;
    posix_spawnattr_init(&oznitelik);
    sigset_t bos, hepsi;
    sigemptyset(&bos);
    sigfillset(&hepsi);
    // A child inherits the caller's blocked and ignored signals; the empty mask and the default
    // actions free it from both.
    posix_spawnattr_setsigmask(&oznitelik, &bos);
    posix_spawnattr_setsigdefault(&oznitelik, &hepsi);
    posix_spawnattr_setflags(&oznitelik, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // The pointers borrow from `argumanlar`, which must outlive the spawn call; the list has to
    // end with a null pointer.
    std::vector<char*> argv;
    argv.reserve(argumanlar.size() + 1);
    for (const auto& a : argumanlar) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    int r = ::posix_spawnp(&c.pid, argv[0], &islemler, &oznitelik, argv.data(), environ);
    posix_spawn_file_actions_destroy(&islemler);
    posix_spawnattr_destroy(&oznitelik);
    // posix_spawnp returns the error number itself, so `r` is used here and not errno.
    if (r != 0) return std::unexpected(SurecHatasi{SurecHatasi::Tur::Baslatilamadi, sistem_nedeni(r)});
    return c;
}

// An exit with code 3 gives `cikis_kodu` 3; a death by SIGKILL gives `sinyal` 9 and `cikis_kodu`
// -1.
SurecSonucu durumdan(int durum) {
    SurecSonucu s;
    if (WIFEXITED(durum))
        s.cikis_kodu = WEXITSTATUS(durum);
    else if (WIFSIGNALED(durum))
        s.sinyal = WTERMSIG(durum), s.cikis_kodu = -1;
    return s;
}

}  // namespace

SurecSonuc<SurecSonucu> surec_calistir(const SurecIstegi& istek) {
    auto c = baslat(istek.argumanlar, istek.cikti_yakala, true);
    if (!c) return std::unexpected(c.error());

    using Saat = std::chrono::steady_clock;
    // A steady clock, so a change of the system time neither shortens nor stretches the limit.
    const auto baslangic = Saat::now();
    std::string cikti, hata_ciktisi;
    bool cikti_acik = istek.cikti_yakala, hata_acik = true;

    for (;;) {
        int durum = 0;
        pid_t w = ::waitpid(c->pid, &durum, WNOHANG);
        if (w == c->pid) {
            // The child may have written between the last poll and its exit, so what the pipes
            // still hold is taken now. This does not wait for their end, which a surviving
            // grandchild could hold back.
            if (cikti_acik) oku(c->cikti, cikti);
            if (hata_acik) oku(c->hata, hata_ciktisi);
            auto s = durumdan(durum);
            s.cikti = std::move(cikti);
            s.hata_ciktisi = std::move(hata_ciktisi);
            return s;
        }
        if (w < 0 && errno != EINTR) {
            // Saved first, because the calls below may overwrite errno.
            int e = errno;
            ::kill(c->pid, SIGKILL);
            ::waitpid(c->pid, &durum, 0);
            return std::unexpected(SurecHatasi{SurecHatasi::Tur::Bekleme, sistem_nedeni(e)});
        }
        // Checked once per turn, so the limit can be overrun by about one 20 ms wait. Output
        // gathered so far is dropped.
        if (istek.sure_siniri && Saat::now() - baslangic >= *istek.sure_siniri) {
            ::kill(c->pid, SIGKILL);
            // The killed child must still be reaped or it stays a zombie; a signal that interrupts
            // the wait only repeats it.
            while (::waitpid(c->pid, &durum, 0) < 0 && errno == EINTR) {
            }
            return std::unexpected(SurecHatasi{SurecHatasi::Tur::ZamanAsimi, {}});
        }

        // Drain the pipes while waiting, 20 ms at a time, so the exit and the
        // limit are both noticed promptly.
        std::array<pollfd, 2> izle{};
        nfds_t n = 0;
        if (cikti_acik) izle[n++] = {c->cikti.no, POLLIN, 0};
        if (hata_acik) izle[n++] = {c->hata.no, POLLIN, 0};
        // The child can close its streams and run on. With nothing to poll, the sleep keeps the
        // loop from spinning.
        if (n == 0) {
            ::usleep(20'000);
            continue;
        }
        if (::poll(izle.data(), n, 20) > 0) {
            // Both pipes are tried whichever one woke the poll, since reading an empty one returns
            // at once. A pipe at its end has to leave the set, or poll would return immediately on
            // every turn.
            if (cikti_acik && !oku(c->cikti, cikti)) cikti_acik = false, c->cikti.kapat();
            if (hata_acik && !oku(c->hata, hata_ciktisi)) hata_acik = false, c->hata.kapat();
        }
    }
}

SurecSonuc<void> surec_baslat(const std::vector<std::string>& argumanlar) {
    auto c = baslat(argumanlar, false, false);
    if (!c) return std::unexpected(c.error());
    pid_t pid = c->pid;
    // The thread outlives this call, so it takes the pid by value. It exists to reap the child;
    // the exit status is discarded.
    std::thread([pid] {
        int durum;
        while (::waitpid(pid, &durum, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return {};
}

std::string surec_hata_metni(std::string_view program, const SurecHatasi& h) {
    switch (h.tur) {
    case SurecHatasi::Tur::Baslatilamadi: return fmt::format("{} çalıştırılamadı: {}", program, h.neden);
    case SurecHatasi::Tur::ZamanAsimi: return fmt::format("{}: zaman aşımı", program);
    case SurecHatasi::Tur::Bekleme: break;
    }
    return fmt::format("{} beklenemedi: {}", program, h.neden);
}

bool programi_bul(std::string_view program) {
    if (program.empty()) return false;
    auto calistirilabilir = [](const std::string& yol) {
        struct stat st;
        // Directories usually carry the execute permission too, so the regular file test is what
        // keeps them out.
        return ::stat(yol.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(yol.c_str(), X_OK) == 0;
    };
    // A name with a slash is a path already and PATH is not consulted, as in posix_spawnp.
    if (program.find('/') != std::string_view::npos) return calistirilabilir(std::string(program));
    const char* yol = std::getenv("PATH");
    std::string_view kalan = yol ? yol : "/usr/local/bin:/usr/bin:/bin";
    for (;;) {
        auto i = kalan.find(':');
        auto dizin = kalan.substr(0, i);
        // An empty element stands for the current directory: "/usr/bin::/bin" tries /usr/bin, then
        // ".", then /bin. For the last element `i` is npos and substr takes all that remains.
        std::string aday = fmt::format("{}/{}", dizin.empty() ? "." : dizin, program);
        if (calistirilabilir(aday)) return true;
        if (i == std::string_view::npos) return false;
        kalan.remove_prefix(i + 1);
    }
}

}  // namespace norvika
