/*
 * Copies the root window of an X display into packed 8-bit RGB and saves such a picture as a PNG.
 * ekrani_oku opens a connection of its own for one read and closes it again, whether or not the
 * image could be had. The two functions share only the layout of rgb: rows from the top, three
 * bytes a pixel, no padding.
 */
#include "masaustu/butun_program/ekran_goruntusu.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stb_image_write.h>

#include <cstdint>
#include <vector>

namespace norvika::test {

namespace {

// The shift that brings the mask's lowest bit to bit 0.
int kayma(unsigned long maske) {
    // A red mask of 0xFF0000 gives 16. The test for zero ends the loop on an empty mask, which
    // gives 0.
    int k = 0;
    while (maske && !(maske & 1)) {
        maske >>= 1;
        ++k;
    }
    return k;
}

}  // namespace

std::optional<EkranResmi> ekrani_oku(const std::string& ekran) {
    Display* d = XOpenDisplay(ekran.c_str());
    if (!d) return std::nullopt;
    const Window kok = DefaultRootWindow(d);
    XWindowAttributes a{};
    XGetWindowAttributes(d, kok, &a);
    XImage* resim =
        XGetImage(d, kok, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
    std::optional<EkranResmi> sonuc;
    if (resim) {
        EkranResmi r{a.width, a.height, {}};
        const int kr = kayma(resim->red_mask), kg = kayma(resim->green_mask), kb = kayma(resim->blue_mask);
        r.rgb.resize(static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.height) * 3);
        for (int y = 0; y < a.height; ++y) {
            for (int x = 0; x < a.width; ++x) {
                const unsigned long p = XGetPixel(resim, x, y);
                // With a width of 100, pixel (2, 1) starts at byte (1 * 100 + 2) * 3 = 306.
                std::uint8_t* o = &r.rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) +
                                          static_cast<std::size_t>(x)) * 3];
                o[0] = static_cast<std::uint8_t>((p & resim->red_mask) >> kr);
                o[1] = static_cast<std::uint8_t>((p & resim->green_mask) >> kg);
                o[2] = static_cast<std::uint8_t>((p & resim->blue_mask) >> kb);
            }
        }
        XDestroyImage(resim);
        sonuc = std::move(r);
    }
    XCloseDisplay(d);
    return sonuc;
}

bool png_yaz(const EkranResmi& r, const std::filesystem::path& dosya) {
    // The stride is exactly three bytes a pixel, as ekrani_oku packs the rows; stb returns 0 on
    // failure.
    return stbi_write_png(dosya.c_str(), r.genislik, r.yukseklik, 3, r.rgb.data(), r.genislik * 3) != 0;
}

}  // namespace norvika::test
