#pragma once
// The one process runner: a program and its arguments as a vector, never a
// shell, so no argument is ever read again as a command.

#include <chrono>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvika {

struct SurecIstegi {
    // [0] is the program: looked up on PATH unless it holds a "/".
    std::vector<std::string> argumanlar = {};
    // Standard output is captured when set, discarded otherwise.
    bool cikti_yakala = false;
    // The child is killed (SIGKILL) once this has passed; none waits for ever.
    std::optional<std::chrono::milliseconds> sure_siniri = std::nullopt;
};

struct SurecSonucu {
    int cikis_kodu = 0;          // meaningful when `sinyal` is absent
    std::optional<int> sinyal;   // the signal that ended the child
    std::string cikti;           // standard output, as bytes (empty unless captured)
    std::string hata_ciktisi;    // standard error, as bytes

    bool basarili() const { return !sinyal && cikis_kodu == 0; }
};

struct SurecHatasi {
    enum class Tur {
        Baslatilamadi,  // the program is missing or could not be started
        ZamanAsimi,     // killed at the time limit
        Bekleme,        // waiting for the child failed
    };
    Tur tur;
    std::string neden;  // the system's error text (empty for ZamanAsimi)
    bool operator==(const SurecHatasi&) const = default;
};

template <class T>
using SurecSonuc = std::expected<T, SurecHatasi>;

// Runs the program and waits for it: standard input from /dev/null, no
// descriptor of ours inherited, default signal dispositions and an empty mask
// in the child, standard error drained while waiting so a chatty child never
// blocks on a full pipe. What is left in the pipes after the child has been
// reaped is read without blocking (a grandchild holding them open cannot
// hold us).
SurecSonuc<SurecSonucu> surec_calistir(const SurecIstegi& istek);

// Starts the program without waiting for it (browser, file manager, the new
// executable). Its output goes to /dev/null; it is reaped by a thread of its
// own, so it never lingers as a zombie.
SurecSonuc<void> surec_baslat(const std::vector<std::string>& argumanlar);

// "{program} çalıştırılamadı: {neden}" for a start failure; "{program}: zaman
// aşımı" for a time-out; "{program} beklenemedi: {neden}" for a wait failure.
std::string surec_hata_metni(std::string_view program, const SurecHatasi& h);

// Whether `program` would be found on PATH (or, holding a "/", exists and is
// executable).
bool programi_bul(std::string_view program);

}  // namespace norvika
