#include "kayit.hpp"

#include <gtest/gtest.h>

#include <array>

namespace norvika {
namespace {

// The numbers and the text have defaults other than zero and empty, so a field that was left alone
// can be told from one that was cleared.
struct Kucuk {
    std::uint32_t surum = 1;
    std::uint8_t sayi = 5;
    std::string ad = "a";
    bool acik = false;
    static auto kayit_tanimi() {
        // The order of these entries is part of the format: an array is read by position, so "[7,
        // 9]" gives surum 7 and sayi 9, and the writer puts the keys out in the same order.
        return kayit::tanim("Kucuk", kayit::alan("surum", &Kucuk::surum), kayit::alan("sayi", &Kucuk::sayi),
                            kayit::alan("ad", &Kucuk::ad), kayit::alan("acik", &Kucuk::acik));
    }
    bool operator==(const Kucuk&) const = default;
};

// Yesil has no entry in the table below, which makes it the value that cannot be written. There is
// no kayit_bilinmeyen for this type, so an unknown text such as "mor" is a reading error.
enum class Renk { Kirmizi, Mavi, Yesil };

std::span<const kayit::Secenek<Renk>> kayit_metinleri(kayit::Tur<Renk>) {
    // The array is static because the returned span only points at it and must stay valid after
    // the function returns.
    static constexpr std::array<kayit::Secenek<Renk>, 2> s{{{Renk::Kirmizi, "kirmizi"}, {Renk::Mavi, "mavi"}}};
    return s;
}

enum class Mod { Gizli, Ilgili };

std::span<const kayit::Secenek<Mod>> kayit_metinleri(kayit::Tur<Mod>) {
    static constexpr std::array<kayit::Secenek<Mod>, 2> s{{{Mod::Gizli, "gizli"}, {Mod::Ilgili, "ilgili"}}};
    return s;
}
// Having this overload is what turns an unknown text into a value instead of an error: "başka"
// reads as Ilgili. The result is a valid enum value, so the text that was read is not kept.
Mod kayit_bilinmeyen(kayit::Tur<Mod>) { return Mod::Ilgili; }

struct Ic {
    std::uint8_t a = 3;
    std::string b = "x";
    bool operator==(const Ic&) const = default;
};

// Declared outside the struct, as a record of another module would be.
auto kayit_tanimi(kayit::Tur<Ic>) {
    return kayit::tanim("Ic", kayit::alan("a", &Ic::a), kayit::alan("b", &Ic::b));
}

// Mixes a signed number, a double, an optional, containers, a nested record and both kinds of
// enum. The defaulted comparison lets the round trip check the whole struct at once, so a new
// member also needs an entry in the description and in the golden text.
struct Ornek {
    std::uint32_t surum = 1;
    std::int16_t fark = -2;
    double oran = 0.5;
    std::string metin = "çağ";
    std::optional<std::string> secimli;
    std::vector<std::string> liste;
    std::set<std::string> kume;
    std::pair<std::uint8_t, std::uint8_t> cift{1, 2};
    Ic ic;
    std::vector<Ic> icler;
    Renk renk = Renk::Mavi;
    Mod mod = Mod::Gizli;
    std::map<std::string, std::uint32_t> harita;
    std::uint8_t zorunlu_sayi = 0;
    // Two defaults meet here: the member starts at 0, but the description gives 9 for a missing
    // key. A struct built in code therefore writes 0, while text without the key reads as 9.
    std::uint8_t kendi_varsayilani = 0;
    static auto kayit_tanimi() {
        // An entry without a third argument may be missing and keeps the member's default.
        // kayit::zorunlu makes a missing key an error, and a plain value such as the 9 below
        // replaces the member's default.
        return kayit::tanim("Ornek", kayit::alan("surum", &Ornek::surum), kayit::alan("fark", &Ornek::fark),
                            kayit::alan("oran", &Ornek::oran), kayit::alan("metin", &Ornek::metin),
                            kayit::alan("secimli", &Ornek::secimli), kayit::alan("liste", &Ornek::liste),
                            kayit::alan("kume", &Ornek::kume), kayit::alan("cift", &Ornek::cift),
                            kayit::alan("ic", &Ornek::ic), kayit::alan("icler", &Ornek::icler),
                            kayit::alan("renk", &Ornek::renk), kayit::alan("mod", &Ornek::mod),
                            kayit::alan("harita", &Ornek::harita),
                            kayit::alan("zorunlu_sayi", &Ornek::zorunlu_sayi, kayit::zorunlu),
                            kayit::alan("kendi_varsayilani", &Ornek::kendi_varsayilani, 9));
    }
    bool operator==(const Ornek&) const = default;
};

TEST(Kayit, OkumaKurallari) {
    struct Durum {
        const char* ad;
        std::string metin;
        std::optional<Kucuk> beklenen;  // none: an error
    };
    const Kucuk v;
    auto ile = [&](auto f) {
        Kucuk k = v;
        f(k);
        return k;
    };
    const Durum durumlar[] = {
        {"boş nesne", "{}", v},
        {"u8 üst sınır", R"({"sayi": 255})", ile([](Kucuk& k) { k.sayi = 255; })},
        {"u8 256", R"({"sayi": 256})", std::nullopt},
        {"u8 eksi", R"({"sayi": -1})", std::nullopt},
        {"u8 kesir", R"({"sayi": 1.5})", std::nullopt},
        {"u8 kesir biçimli tam", R"({"sayi": 1.0})", std::nullopt},
        {"u8 üslü", R"({"sayi": 1e2})", std::nullopt},
        {"u32 taşma", R"({"surum": 4294967296})", std::nullopt},
        {"u32 üst sınır", R"({"surum": 4294967295})", ile([](Kucuk& k) { k.surum = 4294967295u; })},
        {"metin sayı yerine", R"({"sayi": "5"})", std::nullopt},
        {"null zorunlu değil ama seçimli de değil", R"({"sayi": null})", std::nullopt},
        {"sayı mantıksal yerine", R"({"acik": 1})", std::nullopt},
        {"tekrarlı anahtar", R"({"sayi": 3, "sayi": 4})", std::nullopt},
        {"bilinmeyen alanda tekrarlı anahtar", R"({"x": {"a": 1, "a": 2}})", std::nullopt},
        {"ayrı nesnelerde aynı anahtar", R"({"x": {"sayi": 1}, "sayi": 2})", ile([](Kucuk& k) { k.sayi = 2; })},
        {"BOM", "\xEF\xBB\xBF{}", std::nullopt},
        {"geçersiz UTF-8", "{\"ad\": \"\xFF\"}", std::nullopt},
        {"sıralı dizi", "[7, 9]", ile([](Kucuk& k) { k.surum = 7; k.sayi = 9; })},
        {"boş dizi", "[]", v},
        {"fazla öğeli dizi", R"([1, 2, "b", true, 5])", std::nullopt},
        {"dizide yanlış tür", R"([1, "iki"])", std::nullopt},
        {"bilinmeyen anahtar", R"({"bilinmeyen": [1, {"a": null}], "sayi": 2})", ile([](Kucuk& k) { k.sayi = 2; })},
        {"büyük harfli anahtar bilinmez", R"({"Sayi": 2})", v},
        {"sonda boşluk", "{}\r\n\t ", v},
        {"sonda metin", "{} x", std::nullopt},
        {"iki değer", "{}{}", std::nullopt},
        {"yarım", R"({"sayi": 2)", std::nullopt},
        {"sayı kayıt yerine", "5", std::nullopt},
        {"null kayıt yerine", "null", std::nullopt},
        {"boş metin", "", std::nullopt},
        {"Türkçe metin", R"({"ad": "çğİı"})", ile([](Kucuk& k) { k.ad = "çğİı"; })},
        {"yorum", "{} // x", std::nullopt},
        // The JSON library ends its input at a NUL byte.
        {"sonda NUL ve artık", std::string("{}\0junk", 7), std::nullopt},
        {"sonda NUL", std::string("{}\0", 3), std::nullopt},
        {"metinde NUL", std::string("{\"ad\": \"a\0b\"}", 13), std::nullopt},
        {"kaçışlı NUL", R"({"ad": "a\u0000b"})", ile([](Kucuk& k) { k.ad = std::string("a\0b", 3); })},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        auto k = kayit::coz<Kucuk>(d.metin);
        if (d.beklenen) {
            ASSERT_TRUE(k.has_value()) << k.error().mesaj();
            EXPECT_EQ(*k, *d.beklenen);
        } else {
            ASSERT_FALSE(k.has_value());
            EXPECT_TRUE(k.error().tur_mu<Hata::Ayristirma>());
            EXPECT_TRUE(k.error().mesaj().starts_with("struct Kucuk")) << k.error().mesaj();
        }
    }
}

TEST(Kayit, HataMetniYeriGosterir) {
    auto k = kayit::coz<Ornek>(R"({"zorunlu_sayi": 1, "icler": [{"a": 1}, {"a": 300}]})");
    ASSERT_FALSE(k.has_value());
    EXPECT_EQ(k.error().mesaj(), "struct Ornek, \"icler[1].a\": 8 bitlik işaretsiz tamsayı aralığı dışında: 300");
    auto t = kayit::coz<Kucuk>(R"({"sayi": 1, "sayi": 2})");
    ASSERT_FALSE(t.has_value());
    EXPECT_EQ(t.error().mesaj(), "struct Kucuk: \"sayi\" anahtarı iki kez verilmiş");
    auto s = kayit::coz<Kucuk>("{\n  \"sayi\": ]");
    ASSERT_FALSE(s.has_value());
    EXPECT_EQ(s.error().mesaj(), "struct Kucuk: JSON sözdizimi hatası, satır 2, sütun 11");
    auto n = kayit::coz<Kucuk>(std::string("{\n  \"ad\": \"ğ\"}\0x", 17));
    ASSERT_FALSE(n.has_value());
    EXPECT_EQ(n.error().mesaj(), "struct Kucuk: JSON sözdizimi hatası, satır 2, sütun 13");
}

// The JSON reader's own English text ("number overflow parsing '1e400'")
// used to stand inside the Turkish error.
TEST(Kayit, OkuyucuHatasiTurkce) {
    struct Durum { std::string_view metin, mesaj; };
    // An exponent too large for a double is reported with the number as it was written, including
    // the capital E. In the last row a high surrogate stands without its partner, and the column
    // is that of the closing quote, 17, where the pair should have gone on.
    const Durum durumlar[] = {
        {R"({"sayi": 1e400})", "struct Kucuk: sayı okunabilecek sınırın dışında: 1e400"},
        {R"({"sayi": -1E999})", "struct Kucuk: sayı okunabilecek sınırın dışında: -1E999"},
        {R"({"sayi": "\ud800"})", "struct Kucuk: JSON sözdizimi hatası, satır 1, sütun 17"},
    };
    for (const Durum& d : durumlar) {
        auto k = kayit::coz<Kucuk>(d.metin);
        ASSERT_FALSE(k.has_value()) << d.metin;
        EXPECT_EQ(k.error().mesaj(), d.mesaj);
    }
    // The number has 105 characters, a 1, a hundred zeros and e999. The message keeps the first 40
    // of them, the 1 and 39 zeros, and marks the cut with an ellipsis.
    const std::string uzun = "[1" + std::string(100, '0') + "e999]";
    // json_coz reads plain JSON with no record type, so the message has no "struct" prefix.
    auto j = kayit::json_coz(uzun);
    ASSERT_FALSE(j.has_value());
    EXPECT_EQ(j.error().mesaj(), "sayı okunabilecek sınırın dışında: 1" + std::string(39, '0') + "…");
}

TEST(Kayit, IcIceKayitlarVeKaplar) {
    // Missing keys of a nested record keep the defaults; a set merges repeats;
    // an unknown text of an enum with a fallback reads as the fallback.
    auto k = kayit::coz<Ornek>(R"({
        "zorunlu_sayi": 4,
        "secimli": "var",
        "kume": ["b", "a", "b"],
        "cift": [3, 4],
        "ic": {"b": "y"},
        "icler": [[5], {"b": "z"}],
        "renk": "kirmizi",
        "mod": "başka",
        "harita": {"x": 1, "y": 2}
    })");
    ASSERT_TRUE(k.has_value()) << k.error().mesaj();
    EXPECT_EQ(k->secimli, "var");
    EXPECT_EQ(k->kume, (std::set<std::string>{"a", "b"}));
    EXPECT_EQ(k->cift, (std::pair<std::uint8_t, std::uint8_t>{3, 4}));
    EXPECT_EQ(k->ic, (Ic{3, "y"}));
    // The elements mix both forms: [5] fills a by position and leaves b at "x", while the object
    // sets b and leaves a at 3.
    EXPECT_EQ(k->icler, (std::vector<Ic>{{5, "x"}, {3, "z"}}));
    EXPECT_EQ(k->renk, Renk::Kirmizi);
    EXPECT_EQ(k->mod, Mod::Ilgili);
    // The key was not in the text, so the description's 9 wins over the member's own 0.
    EXPECT_EQ(k->kendi_varsayilani, 9);
    EXPECT_EQ(k->harita.at("y"), 2u);

    struct Durum { const char* ad; const char* metin; };
    // Apart from the first two rows, the required field is present, so the named fault is the one
    // that makes the reading fail.
    const Durum hatalilar[] = {
        {"zorunlu alan eksik", "{}"},
        {"dizide zorunlu alan eksik", "[1]"},
        {"bilinmeyen seçenek", R"({"zorunlu_sayi": 1, "renk": "mor"})"},
        {"üç öğeli çift", R"({"zorunlu_sayi": 1, "cift": [1, 2, 3]})"},
        {"tek öğeli çift", R"({"zorunlu_sayi": 1, "cift": [1]})"},
        {"i16 alt sınır altı", R"({"zorunlu_sayi": 1, "fark": -32769})"},
        {"null iç kayıt", R"({"zorunlu_sayi": 1, "ic": null})"},
    };
    for (const auto& d : hatalilar) {
        SCOPED_TRACE(d.ad);
        EXPECT_FALSE(kayit::coz<Ornek>(d.metin).has_value());
    }
    // The counterpart of the failures above: -32768 is the lowest value that fits, null stands for
    // an absent optional, and a double accepts a number written as an integer.
    auto alt = kayit::coz<Ornek>(R"({"zorunlu_sayi": 1, "fark": -32768, "secimli": null, "oran": 2})");
    ASSERT_TRUE(alt.has_value()) << alt.error().mesaj();
    EXPECT_EQ(alt->fark, -32768);
    EXPECT_EQ(alt->oran, 2.0);
    EXPECT_FALSE(alt->secimli.has_value());
}

TEST(Kayit, AltinBaytlar) {
    Ornek o;
    o.liste = {"b", "a"};
    o.kume = {"z", "y"};
    o.icler = {Ic{}};
    o.harita = {{"k", 7}};
    o.zorunlu_sayi = 200;
    auto m = kayit::yaz(o);
    ASSERT_TRUE(m.has_value());
    // The text is compared byte for byte: fields in the order of the description, two spaces for
    // each level, non-ASCII letters unescaped and no newline at the end. The vector keeps its
    // order, b before a, whereas the set comes out sorted, y before z. The empty optional is
    // written as null instead of being left out.
    EXPECT_EQ(*m,
              "{\n"
              "  \"surum\": 1,\n"
              "  \"fark\": -2,\n"
              "  \"oran\": 0.5,\n"
              "  \"metin\": \"çağ\",\n"
              "  \"secimli\": null,\n"
              "  \"liste\": [\n"
              "    \"b\",\n"
              "    \"a\"\n"
              "  ],\n"
              "  \"kume\": [\n"
              "    \"y\",\n"
              "    \"z\"\n"
              "  ],\n"
              "  \"cift\": [\n"
              "    1,\n"
              "    2\n"
              "  ],\n"
              "  \"ic\": {\n"
              "    \"a\": 3,\n"
              "    \"b\": \"x\"\n"
              "  },\n"
              "  \"icler\": [\n"
              "    {\n"
              "      \"a\": 3,\n"
              "      \"b\": \"x\"\n"
              "    }\n"
              "  ],\n"
              "  \"renk\": \"mavi\",\n"
              "  \"mod\": \"gizli\",\n"
              "  \"harita\": {\n"
              "    \"k\": 7\n"
              "  },\n"
              "  \"zorunlu_sayi\": 200,\n"
              "  \"kendi_varsayilani\": 0\n"
              "}");
    // The round trip relies on default values being written too: had the 0 of kendi_varsayilani
    // been left out, it would come back as 9.
    auto geri = kayit::coz<Ornek>(*m);
    ASSERT_TRUE(geri.has_value()) << geri.error().mesaj();
    EXPECT_EQ(*geri, o);

    Kucuk bos_listeli;
    EXPECT_EQ(*kayit::yaz(bos_listeli), "{\n  \"surum\": 1,\n  \"sayi\": 5,\n  \"ad\": \"a\",\n  \"acik\": false\n}");
}

// Three values without a JSON form: text that is not UTF-8, a number that is not finite, and an
// enum value missing from its text table. Each makes the write return an error.
TEST(Kayit, YazilamayanDegerler) {
    Kucuk k;
    k.ad = "a\xFF";
    auto m = kayit::yaz(k);
    ASSERT_FALSE(m.has_value());
    EXPECT_TRUE(m.error().tur_mu<Hata::Ayristirma>());

    Ornek o;
    o.oran = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(kayit::yaz(o).has_value());
    // Back to a number that can be written, otherwise the NaN would fail again and hide what the
    // enum does.
    o.oran = 1;
    o.renk = Renk::Yesil;  // no text for it
    EXPECT_FALSE(kayit::yaz(o).has_value());
}

}  // namespace
}  // namespace norvika
