/*
 * Turns the input of one frame into a set of flags and acts on none of them; what a press does is
 * up to the caller.
 */
#include "uygulama/kisayollar.hpp"

#include <GLFW/glfw3.h>

#include "platform/baglam.hpp"

namespace norvika {

KisayolTuslari kisayol_tuslarini_oku(const Baglam& baglam) {
    const KareGirdisi& g = baglam.girdi();
    // Works for a to z only: U'j' is also looked up as U'J', by its distance from U'a'.
    const auto harf = [&](char32_t k) { return g.yazildi(k) || g.yazildi(k - U'a' + U'A'); };
    KisayolTuslari t;
    t.asagi = harf(U'j') || g.basildi(GLFW_KEY_DOWN);
    t.yukari = harf(U'k') || g.basildi(GLFW_KEY_UP);
    t.ac = harf(U'o');
    t.yenile = harf(U'r');
    t.ara = g.yazildi(U'/');
    t.kacis = g.basildi(GLFW_KEY_ESCAPE);
    t.sonraki_gun = g.yazildi(U']');
    t.onceki_gun = g.yazildi(U'[');
    t.kopyala = harf(U'c');
    t.yardim = g.yazildi(U'?');
    t.takvim = harf(U't');
    t.yildiz = harf(U'y');
    t.okundu = harf(U'm');
    t.arsiv = harf(U'a');
    t.ozet = harf(U'g');
    return t;
}

}  // namespace norvika
