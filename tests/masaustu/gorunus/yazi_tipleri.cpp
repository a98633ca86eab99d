/*
 * Checks how fonts are found, built into an ImGui atlas and picked for a requested family, size
 * and weight. Font files are copied into a temporary folder or taken from the system's DejaVu
 * folder, which must exist on the machine. An atlas is built from them, and its fonts are asked
 * glyph by glyph whether they can draw a text. That text is a fixed Turkish sample or the
 * characters gathered by scanning the program's own string literals. Atlas tests need no window,
 * but the nearest-font test runs inside a frame because it reads ImGui's current font size.
 */
#include "gorunus/yazi_tipleri.hpp"

#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "masaustu/ortak/arayuz_kosumu.hpp"
#include "metin/utf8.hpp"
#include "ortak/gecici_dizin.hpp"

namespace norvika {
namespace {

namespace fs = std::filesystem;

// Turkish letters outside ASCII in both cases, followed by the circumflexed vowels in lower case.
const std::u32string TURKCE = U"çğıöşüÇĞİÖŞÜâîû";

// Each file name in a folder of its own, missing unless written.
YaziDosyalari yollar_icinde(const fs::path& d) {
    // Two candidates per role, "a" before "b". A test that writes a file just under "b" shows that
    // the search goes on past a missing first choice.
    return {
        .sans = {d / "a" / "sans.ttf", d / "b" / "sans.ttf"},
        .serif = {d / "a" / "serif.ttf", d / "b" / "serif.ttf"},
        .sans_kalin = {d / "a" / "sans-kalin.ttf", d / "b" / "sans-kalin.ttf"},
        .serif_kalin = {d / "a" / "serif-kalin.ttf", d / "b" / "serif-kalin.ttf"},
        .es_aralikli = {d / "a" / "mono.ttf", d / "b" / "mono.ttf"},
    };
}

void kopyala(const fs::path& kaynak, const fs::path& hedef) {
    // copy_file does not create folders, and the family test deletes them before each row.
    fs::create_directories(hedef.parent_path());
    fs::copy_file(kaynak, hedef, fs::copy_options::overwrite_existing);
}

// Every font of the atlas draws every character itself (no fallback glyph).
void hepsi_cizilir(const ImFontAtlas& atlas, std::u32string_view karakterler) {
    // EXPECT instead of ASSERT below lets one run list every missing glyph with its font and code
    // point.
    for (const ImFont* f : atlas.Fonts) {
        for (char32_t c : karakterler) {
            EXPECT_NE(f->FindGlyphNoFallback(static_cast<ImWchar>(c)), nullptr)
                << f->GetDebugName() << " U+" << std::hex << static_cast<unsigned>(c);
        }
    }
}

TEST(YaziTipleri, SistemDosyasiIlkOkunabilenYoldan) {
    test::GeciciDizin d;
    const fs::path dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    YaziVerileri v;
    EXPECT_FALSE(sistem_yazi_tipi_yukle(v, "ui-sans", d.yol() / "yok1.ttf", d.yol() / "yok2.ttf"));
    // A failed load must not leave an empty entry under the key.
    EXPECT_TRUE(v.empty());

    ASSERT_TRUE(sistem_yazi_tipi_yukle(v, "ui-sans", d.yol() / "yok.ttf", dejavu));
    // The size in bytes tells which of the two paths was loaded.
    EXPECT_EQ(v.at("ui-sans")->size(), fs::file_size(dejavu));

    // A file that is no font counts as unreadable: the next path is taken.
    test::dosya_yaz_test(d.yol() / "bozuk.ttf", "bu bir yazı tipi değil");
    // A second font under the same key, so a changed size proves that the entry was replaced.
    const fs::path serif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
    ASSERT_TRUE(sistem_yazi_tipi_yukle(v, "ui-sans", d.yol() / "bozuk.ttf", serif));
    EXPECT_EQ(v.at("ui-sans")->size(), fs::file_size(serif));  // replaced
    // With a broken first file and a missing second one, the load fails and must keep the font
    // loaded before.
    EXPECT_FALSE(sistem_yazi_tipi_yukle(v, "ui-sans", d.yol() / "bozuk.ttf", d.yol() / "yok.ttf"));
    EXPECT_EQ(v.at("ui-sans")->size(), fs::file_size(serif));  // unchanged
}

TEST(YaziTipleri, GomuluYedekDejaVuSans) {
    const auto y = yedek_yazi_tipi();
    // ASSERT, because the lines below index the first four bytes and would read past the end of an
    // empty result.
    ASSERT_GT(y.size(), 100000u);
    EXPECT_EQ(y[0], 0x00);
    EXPECT_EQ(y[1], 0x01);
    EXPECT_EQ(y[2], 0x00);
    EXPECT_EQ(y[3], 0x00);
}

TEST(YaziTipleri, AilelerHangiDosyalarVarsaOndan) {
    test::GeciciDizin d;
    const fs::path dv = "/usr/share/fonts/truetype/dejavu";
    // One combination of present files and the family lists it must give. The second list prefers
    // the serif font and falls back to sans, while the fourth stays at "yedek" because no row
    // writes a bold or monospaced file.
    struct Durum {
        const char* ad;
        bool sans, serif;
        YaziAileleri beklenen;
    };
    const std::vector<std::string> yedek{"yedek"};
    const std::vector<std::string> sans{"ui-sans", "yedek"};
    const std::vector<std::string> serif{"ui-serif", "yedek"};
    const Durum durumlar[] = {
        {"ikisi de var", true, true, {sans, serif, sans, yedek}},
        {"yalnız sans", true, false, {sans, sans, sans, yedek}},
        {"yalnız serif", false, true, {yedek, serif, yedek, yedek}},
        {"hiçbiri", false, false, {yedek, yedek, yedek, yedek}},
    };
    for (const Durum& du : durumlar) {
        SCOPED_TRACE(du.ad);
        // Files of the previous row must go, or "yalnız serif" would still find the sans file of
        // the row before it. remove_all accepts a missing folder, so the first pass works too.
        fs::remove_all(d.yol() / "a");
        fs::remove_all(d.yol() / "b");
        // The second path: the second choice must be found too.
        if (du.sans) kopyala(dv / "DejaVuSans.ttf", d.yol() / "b" / "sans.ttf");
        if (du.serif) kopyala(dv / "DejaVuSerif.ttf", d.yol() / "b" / "serif.ttf");
        ImFontAtlas atlas;
        EXPECT_EQ(yazi_atlasi_kur(atlas, 1.0f, yollar_icinde(d.yol())), du.beklenen);
        // One font per entry of YAZI_BICIMLERI is expected even when no file was found.
        ASSERT_EQ(atlas.Fonts.Size, static_cast<int>(YAZI_BICIMLERI.size()));
        EXPECT_TRUE(atlas.IsBuilt());
        // Turkish text is drawn whatever was found.
        hepsi_cizilir(atlas, TURKCE);
    }
}

TEST(YaziTipleri, BoylarVeStiller) {
    ImFontAtlas atlas;
    yazi_atlasi_kur(atlas);
    // Fonts stand in the atlas in the order of YAZI_BICIMLERI, so the same index pairs a font with
    // its entry.
    for (int i = 0; i < atlas.Fonts.Size; ++i) EXPECT_EQ(atlas.Fonts[i]->FontSize, YAZI_BICIMLERI[i].boyut);
    // Twice the points at twice the pixels.
    ImFontAtlas iki_kat;
    yazi_atlasi_kur(iki_kat, 2.0f);
    EXPECT_EQ(iki_kat.Fonts[0]->FontSize, YAZI_BICIMLERI[0].boyut * 2);

    struct Stil {
        MetinStili s;
        YaziSecimi y;
    };
    for (const Stil& s : {Stil{MetinStili::Kucuk, {Aile::Govde, 11.5f}}, Stil{MetinStili::Govde, {Aile::Govde, 13}},
                          Stil{MetinStili::EsAralikli, {Aile::EsAralikli, 11.5f}},
                          Stil{MetinStili::Dugme, {Aile::Govde, 12}}, Stil{MetinStili::Baslik, {Aile::Baslik, 19}}}) {
        // Compares family, size and weight together, so a style that moves to another font must be
        // changed here too.
        EXPECT_EQ(metin_stili(s.s), s.y);
        // Every style is built exactly.
        EXPECT_NE(std::find(YAZI_BICIMLERI.begin(), YAZI_BICIMLERI.end(), s.y), YAZI_BICIMLERI.end());
    }
}

TEST(YaziTipleri, SecimeEnYakinYazi) {
    test::ArayuzKosumu k;
    // The callback runs inside a frame, which Begin and the font size queries need.
    k.kare([] {
        ImGui::Begin("y");
        const BulunanYazi tam = yazi_bul({Aile::Govde, 12.5f, true});
        EXPECT_EQ(tam.boyut, 12.5f);
        EXPECT_EQ(tam.yazi->FontSize, 12.5f);
        // 30 is above the built body sizes, so the nearest is the largest one, 15.
        const BulunanYazi yakin = yazi_bul({Aile::Govde, 30});
        EXPECT_EQ(yakin.boyut, 15.0f);  // the largest body size
        // Weight comes before size: a regular 15 exists, as the check above shows, yet a bold
        // request for 15 gets the bold 16.
        const BulunanYazi kalin = yazi_bul({Aile::Govde, 15, true});
        EXPECT_EQ(kalin.boyut, 16.0f);
        {
            // A size that was not built is drawn from the nearest, scaled to it.
            YaziKapsami y({Aile::Govde, 30});
            // The font of 15 is scaled by 2 to reach the requested 30 while y is alive.
            EXPECT_FLOAT_EQ(ImGui::GetFontSize(), 30.0f);
        }
        // Leaving the block must undo both the font and its scale, which brings back the default
        // of 13.
        EXPECT_FLOAT_EQ(ImGui::GetFontSize(), 13.0f);
        {
            YaziKapsami y({Aile::Baslik, 19});
            EXPECT_FLOAT_EQ(ImGui::GetFontSize(), 19.0f);
        }
        ImGui::End();
    });
}

// Every character of every text the program holds, in its sources.
std::set<char32_t> program_metinleri_karakterleri() {
    // A set, since the same letters recur in many files and one glyph lookup per character is
    // enough.
    std::set<char32_t> hepsi;
    for (const char* kok : {"src", "masaustu"}) {
        for (const auto& g : fs::recursive_directory_iterator(fs::path(NORVIKA_KAYNAK_DIZIN) / kok)) {
            const auto uz = g.path().extension();
            if (uz != ".cpp" && uz != ".hpp") continue;
            std::ifstream f(g.path(), std::ios::binary);
            const std::string s((std::istreambuf_iterator<char>(f)), {});
            // A small lexer: comments and character literals skipped, escapes decoded.
            for (std::size_t i = 0; i < s.size(); ++i) {
                // Comments are tested before quotes, so an apostrophe inside a comment does not
                // open a literal. The raw string prefix is tested at its R, one step before the
                // quote that the plain string branch would take.
                if (s.compare(i, 2, "//") == 0) {
                    i = s.find('\n', i);
                    if (i == std::string::npos) break;
                } else if (s.compare(i, 2, "/*") == 0) {
                    i = s.find("*/", i + 2);
                    if (i == std::string::npos) break;
                    i += 1;
                } else if (s[i] == '\'') {
                    // Skipped so that a quote held in a character literal does not open a string.
                    // A backslash takes the next character with it, so an escaped apostrophe does
                    // not end the literal.
                    for (++i; i < s.size() && s[i] != '\''; ++i) {
                        if (s[i] == '\\') ++i;
                    }
                } else if (s.compare(i, 3, "R\"(") == 0) {
                    // For R"(ab)" at i = 0, son is 5, the content is the 2 bytes from index 3, and
                    // i ends at 6 on the closing quote.
                    const std::size_t son = s.find(")\"", i + 3);
                    const std::string icerik = s.substr(i + 3, son - i - 3);
                    if (utf8::gecerli(icerik)) {
                        for (char32_t c : utf8::coz(icerik)) hepsi.insert(c);
                    }
                    i = son + 1;
                } else if (s[i] == '"') {
                    std::string b;
                    // Ends with i on the closing quote; the outer loop then steps past it, so it
                    // is not taken for a new opening quote.
                    for (++i; i < s.size() && s[i] != '"'; ++i) {
                        if (s[i] != '\\') {
                            b += s[i];
                            continue;
                        }
                        const char e = s[++i];
                        if (e == 'x') {
                            // Two hexadecimal digits give one raw byte, so \xE2\x80\xA6 grows into
                            // the three UTF-8 bytes of "…" and is decoded only once the string is
                            // whole.
                            b += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
                            i += 2;
                        } else if (e == 'u' || e == 'U') {
                            const int n = e == 'u' ? 4 : 8;
                            utf8::ekle(b, static_cast<char32_t>(std::stoul(s.substr(i + 1, n), nullptr, 16)));
                            i += n;
                        } else if (e == '"' || e == '\\') {
                            // Other escapes, such as \n, add nothing, as they have no glyph to
                            // look for.
                            b += e;
                        }
                    }
                    // Byte strings (marks, partial sequences) are not text.
                    if (!utf8::gecerli(b)) continue;
                    for (char32_t c : utf8::coz(b)) hepsi.insert(c);
                }
            }
        }
    }
    // Control characters, DEL and the byte order mark are not drawn, so looking for their glyphs
    // would fail for no reason.
    std::erase_if(hepsi, [](char32_t c) { return c < 0x20 || c == 0x7F || c == 0xFEFF; });
    return hepsi;
}

TEST(YaziTipleri, ProgramMetinlerininHerKarakteriAtlasta) {
    const std::set<char32_t> k = program_metinleri_karakterleri();
    // An empty set would let the glyph check below pass without testing anything.
    ASSERT_TRUE(k.contains(U'ş'));  // the scan did read the sources
    ASSERT_TRUE(k.contains(U'…'));  // escapes too
    const std::u32string hepsi(k.begin(), k.end());
    ImFontAtlas atlas;
    yazi_atlasi_kur(atlas);
    hepsi_cizilir(atlas, hepsi);
    // And the symbols the window draws, whether or not a text holds them yet.
    hepsi_cizilir(atlas, U"⟳◐◑★☆✕↷‹›−…●○▲▼≥↗→₺€§·–");
}

}  // namespace
}  // namespace norvika
