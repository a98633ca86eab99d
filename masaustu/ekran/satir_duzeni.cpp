/*
 * Turns a list of measured items into a row and draws it in two steps. `satir_yerlestir` works
 * from the stored sizes alone and gives offsets from the row's start; `yerlesimi_ciz` then moves
 * the cursor to each offset and calls the item's `ciz`. `satir_ciz` runs both at once, while
 * `satir_ogesi` keeps the placement in a closure so that a whole row can be an item of another
 * row. Sizes are taken when an item is built, so the font and frame padding must be the same when
 * it is drawn.
 */
#include "ekran/satir_duzeni.hpp"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace norvika {

ImVec2 etiket_olcusu(std::string_view metin, const YaziSecimi& yazi) {
    // `CalcTextSize` measures in the current font, so the chosen one has to be in force until the
    // return.
    YaziKapsami yk(yazi);
    return ImGui::CalcTextSize(metin.data(), metin.data() + metin.size(), false);
}

ImVec2 dugme_olcusu(std::string_view etiket, const DugmeAyari& ayar) {
    const ImVec2 yazi = etiket_olcusu(etiket, ayar.yazi);
    const ImVec2 dolgu = ImGui::GetStyle().FramePadding;
    return {std::max(yazi.x + dolgu.x * 2, ayar.en_kucuk.x), std::max(yazi.y + dolgu.y * 2, ayar.en_kucuk.y)};
}

// No items gives no positions and a 0 × 0 block. The first item of a line stays there even when it
// is wider than `genislik`.
SatirYerlesimi satir_yerlestir(std::span<const SatirOgesi> ogeler, const SatirAyari& ayar, float genislik) {
    SatirYerlesimi y;
    y.konumlar.resize(ogeler.size());
    // Lines first (which items, how high), then each item centred on its line.
    struct Satir {
        std::size_t bas, son;
        float yukseklik;
    };
    std::vector<Satir> satirlar;
    float x = 0;
    float onceki_ek = 0;
    for (std::size_t i = 0; i < ogeler.size(); ++i) {
        const ImVec2 b = ogeler[i].boyut;
        if (satirlar.empty()) {
            satirlar.push_back({i, i + 1, std::max(b.y, ayar.en_az_yukseklik)});
        } else {
            const float bas_x = x + ayar.bosluk + onceki_ek;
            // With a width of 100 and a gap of 7, an item of 40 followed by one of 50 ends at 97
            // and stays; one of 60 would end at 107 and wraps. The half pixel absorbs rounding in
            // the sums.
            if (ayar.sar && bas_x + b.x > genislik + 0.5f) {
                satirlar.push_back({i, i + 1, std::max(b.y, ayar.en_az_yukseklik)});
                x = 0;
            } else {
                x = bas_x;
                satirlar.back().son = i + 1;
                satirlar.back().yukseklik = std::max(satirlar.back().yukseklik, b.y);
            }
        }
        y.konumlar[i].x = x;
        x += b.x;
        onceki_ek = ogeler[i].ek_bosluk;
        y.boyut.x = std::max(y.boyut.x, x);
    }
    float ust = 0;
    for (const Satir& s : satirlar) {
        if (&s != &satirlar.front()) ust += ayar.satir_araligi;
        for (std::size_t i = s.bas; i < s.son; ++i)
            y.konumlar[i].y = ust + std::floor((s.yukseklik - ogeler[i].boyut.y) * 0.5f);
        ust += s.yukseklik;
    }
    y.boyut.y = ust;
    return y;
}

namespace {

void yerlesimi_ciz(std::span<const SatirOgesi> ogeler, const SatirYerlesimi& y) {
    const ImVec2 bas = ImGui::GetCursorScreenPos();
    for (std::size_t i = 0; i < ogeler.size(); ++i) {
        ImGui::SetCursorScreenPos(ImVec2(bas.x + y.konumlar[i].x, bas.y + y.konumlar[i].y));
        if (ogeler[i].ciz) ogeler[i].ciz();
    }
    // The block is one item: what follows goes below it, or beside it.
    ImGui::SetCursorScreenPos(bas);
    ImGui::Dummy(y.boyut);
}

}  // namespace

ImVec2 satir_ciz(std::span<const SatirOgesi> ogeler, const SatirAyari& ayar) {
    const float genislik = ayar.genislik < 0 ? ImGui::GetContentRegionAvail().x : ayar.genislik;
    const SatirYerlesimi y = satir_yerlestir(ogeler, ayar, genislik);
    yerlesimi_ciz(ogeler, y);
    return y.boyut;
}

float satir_genisligi(std::span<const SatirOgesi> ogeler, float bosluk) {
    float g = 0;
    for (std::size_t i = 0; i < ogeler.size(); ++i) {
        // The last item's extra space is left out, as in `satir_yerlestir`.
        if (i > 0) g += bosluk + ogeler[i - 1].ek_bosluk;
        g += ogeler[i].boyut.x;
    }
    return g;
}

SatirOgesi satir_ogesi(std::vector<SatirOgesi> ogeler, SatirAyari ayar) {
    // The available width is read here, when the item is built, not when the enclosing row draws
    // it.
    const float genislik = ayar.genislik < 0 ? ImGui::GetContentRegionAvail().x : ayar.genislik;
    SatirYerlesimi y = satir_yerlestir(ogeler, ayar, genislik);
    const ImVec2 boyut = y.boyut;
    return {boyut, [ogeler = std::move(ogeler), y = std::move(y)] { yerlesimi_ciz(ogeler, y); }};
}

SatirOgesi etiket_ogesi(std::string metin, EtiketAyari ayar, std::function<void(const Yanit&)> sonra) {
    const ImVec2 boyut = etiket_olcusu(metin, ayar.yazi);
    return {boyut, [metin = std::move(metin), ayar, sonra = std::move(sonra)] {
                const Yanit y = etiket(metin, ayar);
                if (sonra) sonra(y);
            }};
}

SatirOgesi dugme_ogesi(std::string etiket, DugmeAyari ayar, std::function<void(const Yanit&)> sonra) {
    const ImVec2 boyut = dugme_olcusu(etiket, ayar);
    return {boyut, [etiket = std::move(etiket), ayar, sonra = std::move(sonra)] {
                const Yanit y = dugme(etiket, ayar);
                if (sonra) sonra(y);
            }};
}

SatirOgesi bosluk_ogesi(float genislik) {
    return {ImVec2(std::max(genislik, 0.0f), 0), [g = std::max(genislik, 0.0f)] { ImGui::Dummy(ImVec2(g, 0)); }};
}

}  // namespace norvika
