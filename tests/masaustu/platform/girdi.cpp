/*
 * Checks two helpers without opening a window: the questions a frame's collected keys and
 * characters can answer, and the decoding of a PNG image into icon pixels, with an empty icon for
 * unusable input.
 */
#include "platform/girdi.hpp"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "platform/pencere.hpp"

namespace norvika {
namespace {

TEST(Girdi, KaredekiBasislarVeKarakterler) {
    KareGirdisi g;
    // Escape is pressed with Shift held and still counts, so modifiers do not affect the answer.
    g.tuslar = {{GLFW_KEY_J, TusEylemi::Birakildi, 0},
                {GLFW_KEY_DOWN, TusEylemi::Tekrar, 0},
                {GLFW_KEY_ESCAPE, TusEylemi::Basildi, GLFW_MOD_SHIFT}};
    g.karakterler = U"ı/";
    EXPECT_FALSE(g.basildi(GLFW_KEY_J));  // only released in this frame
    EXPECT_TRUE(g.basildi(GLFW_KEY_DOWN));  // auto-repeat counts
    EXPECT_TRUE(g.basildi(GLFW_KEY_ESCAPE));
    EXPECT_TRUE(g.yazildi(U'/'));
    EXPECT_TRUE(g.yazildi(U'ı'));
    EXPECT_FALSE(g.yazildi(U'i'));
    EXPECT_FALSE(g.bos());
    EXPECT_TRUE(KareGirdisi{}.bos());
}

TEST(Girdi, PngSimgesi) {
    // Six pixels of four bytes. The partly transparent ones must come back unchanged, so decoding
    // may not multiply colour by alpha.
    const unsigned char pikseller[] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0,
                                       1,   2, 3, 4,   5, 6,   7, 8,   9, 10, 11, 12};
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(stbi_write_png_to_func(
        [](void* hedef, void* veri, int boy) {
            // The encoder may deliver its output in several pieces, so each is appended.
            auto* v = static_cast<std::vector<std::uint8_t>*>(hedef);
            v->insert(v->end(), static_cast<std::uint8_t*>(veri), static_cast<std::uint8_t*>(veri) + boy);
        },
        &png, 3, 2, 4, pikseller, 3 * 4));
    const PencereSimgesi s = png_simgesi(png);
    EXPECT_EQ(s.genislik, 3);
    EXPECT_EQ(s.yukseklik, 2);
    EXPECT_EQ(s.rgba, std::vector<std::uint8_t>(std::begin(pikseller), std::end(pikseller)));

    // Begins like a PNG but breaks off inside the signature.
    const std::uint8_t bozuk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_TRUE(png_simgesi(bozuk).rgba.empty());
    EXPECT_EQ(png_simgesi({}).genislik, 0);
}

}  // namespace
}  // namespace norvika
