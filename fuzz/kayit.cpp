// The store reader on arbitrary bytes: it must answer with a record or an
// error, and whatever it accepts must write back and read again the same.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kayit.hpp"

namespace {

using namespace norvika;

// Used as the element type of Deneme::icler, so the reader also meets an optional and a pair
// inside a nested record.
struct Ic {
    std::uint8_t a = 0;
    std::optional<std::string> b;
    std::pair<std::uint8_t, std::uint8_t> c{0, 0};
    static auto kayit_tanimi() {
        return kayit::tanim("Ic", kayit::alan("a", &Ic::a), kayit::alan("b", &Ic::b), kayit::alan("c", &Ic::c));
    }
    bool operator==(const Ic&) const = default;
};

// Gives each field a different type, so one input can reach many readers. A new field is tested
// only once kayit_tanimi lists it too.
struct Deneme {
    std::uint32_t surum = 1;
    std::int16_t i = 0;
    bool t = false;
    double d = 0;
    std::vector<std::string> v;
    std::set<std::string> s;
    std::vector<Ic> icler;
    std::map<std::string, std::uint64_t> h;
    static auto kayit_tanimi() {
        return kayit::tanim("Deneme", kayit::alan("surum", &Deneme::surum), kayit::alan("i", &Deneme::i),
                            kayit::alan("t", &Deneme::t), kayit::alan("d", &Deneme::d),
                            kayit::alan("v", &Deneme::v), kayit::alan("s", &Deneme::s),
                            kayit::alan("icler", &Deneme::icler), kayit::alan("h", &Deneme::h));
    }
    bool operator==(const Deneme&) const = default;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boyut) {
    const std::string_view metin(reinterpret_cast<const char*>(veri), boyut);
    auto k = kayit::coz<Deneme>(metin);
    if (!k) return 0;
    // Whatever the reader let in must also be writable, so a failed write traps instead of ending
    // the run quietly.
    auto yazi = kayit::yaz(*k);
    if (!yazi) __builtin_trap();
    auto geri = kayit::coz<Deneme>(*yazi);
    // Records are compared, not texts, because the input may be spelled differently from what yaz
    // produces. A NaN in d is unequal even to itself, so it would trap here if the reader accepted
    // one.
    if (!geri || !(*geri == *k)) __builtin_trap();
    return 0;
}
