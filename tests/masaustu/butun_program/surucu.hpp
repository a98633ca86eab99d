#pragma once
// What the whole-program test drives the real executable with: a private X
// server, a private session bus with a notification server and a tray host,
// the fixture web, a fresh home with every XDG folder in it, stand-in
// xdg-open, systemctl and pkexec first on PATH, and the program itself as a
// child process. Input goes in through xdotool (XTEST) after the window has
// the focus; the test waits for what the window shows, read from the dump of
// the widget recording layer that the program writes when
// NORVIKA_ARAYUZ_DOKUMU names a file. Every step can be kept as a screenshot.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "masaustu/ortak/sahte_program.hpp"
#include "masaustu/ortak/sanal_ekran.hpp"
#include "masaustu/ortak/tepsi_sunucusu.hpp"
#include "ortak/bildirim_sunucusu.hpp"
#include "ortak/gecici_dizin.hpp"
#include "ortak/ozel_oturum_yolu.hpp"
#include "servis/sahte_web.hpp"

namespace norvika::test {

// One widget of a dumped frame; coordinates are the window's own pixels.
struct DokumOgesi {
    std::string tur;
    std::string etiket;
    std::string deger;
    std::string pencere;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool etkin = true;
    bool secili = false;
    std::uint32_t renk = 0;

    float orta_x() const { return (x0 + x1) / 2; }
    float orta_y() const { return (y0 + y1) / 2; }
};

struct Dokum {
    unsigned long long kare = 0;
    bool gizli = false;
    bool koyu = false;
    bool odakli = false;
    float fare_x = -1, fare_y = -1;
    bool fare_basili = false;
    std::vector<DokumOgesi> ogeler;

    // The first widget of that kind with exactly that label.
    const DokumOgesi* bul(std::string_view tur, std::string_view etiket) const;
    // The first widget of that kind whose label holds the text.
    const DokumOgesi* iceren(std::string_view tur, std::string_view parca) const;
    bool var(std::string_view tur, std::string_view etiket) const { return bul(tur, etiket) != nullptr; }
    std::vector<const DokumOgesi*> hepsi(std::string_view tur) const;
    // The same, among what the named ImGui window holds.
    const DokumOgesi* pencerede(std::string_view pencere, std::string_view tur, std::string_view etiket) const;
    // False for what a floating window holds in the frame it first appears
    // in (laid out unseen, not yet in its place).
    bool gorunur(const DokumOgesi& o) const;
};

// The dump as the program last wrote it; none while there is none or it
// cannot be read.
std::optional<Dokum> dokum_oku(const std::filesystem::path& yol);

using Kosul = std::function<bool(const Dokum&)>;

class ButunProgram {
public:
    ButunProgram();
    ~ButunProgram();
    ButunProgram(const ButunProgram&) = delete;
    ButunProgram& operator=(const ButunProgram&) = delete;

    // Starts the program (once it is gone, again) and waits for its window's
    // first frame.
    void baslat(const std::vector<std::string>& argumanlar = {});
    // A second process with the same environment, run to its end: its exit code.
    int ikinci_kez_calistir(const std::vector<std::string>& argumanlar = {});
    // Waits for the running program to end; its exit code, or none after the limit.
    std::optional<int> cikisi_bekle(std::chrono::milliseconds sinir = std::chrono::seconds(20));
    bool calisiyor() const { return pid_ > 0; }

    // Waits until a dumped frame newer than the last one read satisfies the
    // condition; the test fails (with a screenshot and the program's log)
    // when none does within the limit.
    Dokum bekle(std::string_view aciklama, const Kosul& kosul,
                std::chrono::milliseconds sinir = std::chrono::seconds(30));
    Dokum bekle_var(std::string_view tur, std::string_view etiket,
                    std::chrono::milliseconds sinir = std::chrono::seconds(30));
    Dokum bekle_yok(std::string_view tur, std::string_view etiket,
                    std::chrono::milliseconds sinir = std::chrono::seconds(30));
    const Dokum& son() const { return son_; }

    // Real input: the window takes the focus first.
    void tikla(const DokumOgesi& o);
    // Clicks the widget of that label in the newest frame; fails the test
    // when it is not there.
    void tikla(std::string_view tur, std::string_view etiket);
    // The wheel turned down over the point, by one notch.
    void tekerlek(float x, float y);
    void yaz(std::string_view metin);
    void tus(std::string_view tus_adi);  // an X keysym name: "Escape", "Return"
    // What a window manager sends for the title bar's close button.
    void kapat_dugmesi();

    // A PNG of the whole screen, numbered in the order taken.
    void ekran_goruntusu(std::string_view ad);

    // The running program's standard error so far.
    std::string gunluk() const;

    const std::filesystem::path& ev() const { return ev_.yol(); }
    std::filesystem::path ayar_dizini() const { return ev() / ".config" / "Norvika"; }
    std::filesystem::path onbellek_dizini() const { return ev() / ".cache" / "Norvika"; }

    SanalEkran ekran;
    OzelOturumYolu bus;
    BildirimSunucusu bildirimler;
    TepsiSunucusu tepsi;
    SahteWeb web;
    SahteProgram xdg_open{"xdg-open"};
    SahteProgram systemctl{"systemctl"};
    SahteProgram pkexec{"pkexec"};

private:
    std::vector<std::string> ortam() const;
    std::string pencere();
    void odakla();
    void xdotool(std::vector<std::string> argumanlar);
    // The pointer moved to a point of the window, and a frame drawn with it there.
    void imlec(float x, float y);

    GeciciDizin ev_;
    std::filesystem::path dokum_yolu_;
    std::filesystem::path gunluk_yolu_;
    std::filesystem::path goruntu_dizini_;
    int goruntu_no_ = 0;
    pid_t pid_ = -1;
    std::string pencere_;
    Dokum son_;
};

}  // namespace norvika::test
