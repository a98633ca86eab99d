/*
 * Turns text into a Json tree under stricter rules than the library's own, writes a tree back to
 * text, and words the failures of both. On a read, `coz` passes the text to `json_coz`, and
 * `jsondan` then walks the tree. The helpers in `ic` throw OkumaIstisnasi, `alan_oku` and
 * `oge_oku` add path parts while it unwinds, and `okuma_hatasi` makes the final Hata. A write ends
 * in `json_yaz`. No state is kept between calls.
 */
#include "kayit.hpp"

#include <fmt/format.h>

#include "metin/utf8.hpp"

namespace norvika::kayit {

// Parts were added while unwinding, so they are joined in reverse: "[2]", "kelimeler", "suzgec"
// gives "suzgec.kelimeler[2]". An index part takes no dot before it.
std::string OkumaIstisnasi::yol() const {
    std::string s;
    for (auto it = yol_.rbegin(); it != yol_.rend(); ++it) {
        if (!s.empty() && !it->starts_with("[")) s += '.';
        s += *it;
    }
    return s;
}

std::string json_turu(const Json& j) {
    switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return j.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "sayı " + j.dump();
    case Json::value_t::string: return "metin";
    case Json::value_t::array: return "dizi";
    case Json::value_t::object: return "nesne";
    default: return "değer";
    }
}

namespace ic {

void tur_hatasi(std::string_view beklenen, const Json& j) {
    throw OkumaIstisnasi(fmt::format("{} bekleniyordu, {} bulundu", beklenen, json_turu(j)));
}

void tamsayi_hatasi(std::string_view tur_adi, const Json& j) {
    // Floats must be tested first, because is_number() holds for them too and would report a range
    // error. The value 300 for an 8-bit unsigned field passes this test and gets the range text
    // below.
    if (j.is_number_float())
        throw OkumaIstisnasi(fmt::format("{} bekleniyordu, kesirli sayı {} bulundu", tur_adi, j.dump()));
    if (j.is_number())
        throw OkumaIstisnasi(fmt::format("{} aralığı dışında: {}", tur_adi, j.dump()));
    tur_hatasi(tur_adi, j);
}

std::string tamsayi_adi(bool isaretli, int bit) {
    return fmt::format("{} bitlik {} tamsayı", bit, isaretli ? "işaretli" : "işaretsiz");
}

std::string metin_listesi(std::span<const std::string_view> metinler) {
    std::string s;
    for (auto m : metinler) {
        if (!s.empty()) s += ", ";
        s += '"';
        s += m;
        s += '"';
    }
    return s;
}

// `alan_oku` throws this outside its try block, so the path stops at the enclosing record and the
// key has to stand in the message itself.
std::string eksik_alan(std::string_view ad) {
    return fmt::format("\"{}\" alanı eksik", ad);
}

void kayit_turu_hatasi(std::string_view kayit_adi, const Json& j) {
    throw OkumaIstisnasi(fmt::format("struct {} bekleniyordu, {} bulundu", kayit_adi, json_turu(j)));
}

void fazla_oge_hatasi(std::string_view kayit_adi, std::size_t alan_sayisi, std::size_t oge_sayisi) {
    throw OkumaIstisnasi(fmt::format("struct {} en çok {} öğeli dizi olabilir, {} öğe bulundu", kayit_adi,
                                     alan_sayisi, oge_sayisi));
}

}  // namespace ic

namespace {

// Line and column (in characters) of a byte offset, for parse errors.
std::pair<std::size_t, std::size_t> satir_sutun(std::string_view metin, std::size_t bayt) {
    // An offset past the end is pulled back to the end, which keeps both the loop and substr
    // within the text.
    bayt = std::min(bayt, metin.size());
    std::size_t satir = 1, bas = 0;
    for (std::size_t i = 0; i < bayt; ++i) {
        if (metin[i] == '\n') {
            ++satir;
            bas = i + 1;
        }
    }
    return {satir, utf8::uzunluk(metin.substr(bas, bayt - bas)) + 1};
}

struct TekrarliAnahtar {
    std::string anahtar;
};

}  // namespace

std::string json_okuma_hatasi(const Json::exception& e, std::string_view metin) {
    if (const auto* p = dynamic_cast<const Json::parse_error*>(&e)) {
        // The library counts bytes from 1 and uses 0 for an unknown position, while `satir_sutun`
        // wants an offset from 0.
        const auto [satir, sutun] = satir_sutun(metin, p->byte > 0 ? p->byte - 1 : 0);
        return fmt::format("JSON sözdizimi hatası, satır {}, sütun {}", satir, sutun);
    }
    if (e.id == 406) {
        // The reader's text quotes the number: "number overflow parsing '1e400'".
        const std::string_view m = e.what();
        const auto bas = m.find('\'');
        const auto son = m.rfind('\'');
        // Without two separate quotes `bas < son` is false, even when both are npos, and the
        // number is left empty.
        std::string sayi = bas < son ? utf8::onar(m.substr(bas + 1, son - bas - 1)) : std::string();
        if (utf8::uzunluk(sayi) > 40) sayi = std::string(utf8::bas(sayi, 40)) + "…";
        return fmt::format("sayı okunabilecek sınırın dışında: {}", sayi);
    }
    return fmt::format("JSON okunamadı (okuyucu hatası {})", e.id);
}

Sonuc<Json> json_coz(std::string_view metin) {
    // The library would skip a byte-order mark silently, so it has to be refused before parsing.
    if (metin.starts_with("\xEF\xBB\xBF"))
        return hata(Hata::Ayristirma{"metin bayt sırası işaretiyle (BOM) başlıyor"});
    if (!utf8::gecerli(metin)) return hata(Hata::Ayristirma{"metin geçerli UTF-8 değil"});
    // The JSON library takes a NUL byte for the end of its input, so "{}\0junk"
    // would pass; JSON has no place for one, escaped strings aside.
    if (const auto nul = metin.find('\0'); nul != std::string_view::npos) {
        const auto [satir, sutun] = satir_sutun(metin, nul);
        return hata(Hata::Ayristirma{fmt::format("JSON sözdizimi hatası, satır {}, sütun {}", satir, sutun)});
    }

    // One key set per open object: a repeated key must not silently replace
    // the first value.
    std::vector<std::set<std::string, std::less<>>> acik;
    std::optional<std::string> tekrar;
    auto geri_cagir = [&](int, Json::parse_event_t olay, Json& ayrisan) -> bool {
        switch (olay) {
        case Json::parse_event_t::object_start: acik.emplace_back(); break;
        case Json::parse_event_t::object_end:
            if (!acik.empty()) acik.pop_back();
            break;
        case Json::parse_event_t::key:
            // insert runs before `tekrar` is consulted, and only the first repeat is kept.
            // {"a":1,"b":{"a":2}} passes because the inner object has its own set.
            if (!acik.empty() && !acik.back().insert(ayrisan.get<std::string>()).second && !tekrar)
                tekrar = ayrisan.get<std::string>();
            break;
        default: break;
        }
        return true;
    };
    Json j;
    try {
        j = Json::parse(metin.begin(), metin.end(), geri_cagir, /*allow_exceptions=*/true,
                        /*ignore_comments=*/false);
    } catch (const Json::exception& e) {
        // A repeat noticed before the parser failed takes precedence over the syntax error.
        if (tekrar) return hata(Hata::Ayristirma{fmt::format("\"{}\" anahtarı iki kez verilmiş", *tekrar)});
        return hata(Hata::Ayristirma{json_okuma_hatasi(e, metin)});
    }
    if (tekrar) return hata(Hata::Ayristirma{fmt::format("\"{}\" anahtarı iki kez verilmiş", *tekrar)});
    return j;
}

Sonuc<std::string> json_yaz(const Json& j) {
    try {
        // The strict handler makes dump throw on invalid UTF-8 instead of replacing bytes.
        // Non-finite numbers would be written as null here, which is why `deger_yaz` refuses them
        // earlier.
        return j.dump(2, ' ', /*ensure_ascii=*/false, Json::error_handler_t::strict);
    } catch (const Json::type_error&) {
        return hata(Hata::Ayristirma{"metin geçerli UTF-8 değil"});
    } catch (const Json::exception& e) {
        return hata(Hata::Ayristirma{e.what()});
    }
}

Hata okuma_hatasi(std::string_view kayit_adi, const OkumaIstisnasi& e) {
    const std::string yol = e.yol();
    // The path is empty when the fault lies in the outermost value, such as a text in place of the
    // record.
    if (yol.empty()) return Hata::Ayristirma{fmt::format("struct {}: {}", kayit_adi, e.sorun())};
    return Hata::Ayristirma{fmt::format("struct {}, \"{}\": {}", kayit_adi, yol, e.sorun())};
}

}  // namespace norvika::kayit
