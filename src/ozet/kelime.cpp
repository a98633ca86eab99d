/*
 * Turns Turkish text into index terms by cutting it into runs of letters and digits, dropping stop
 * words and stripping suffixes by byte comparison against fixed tables. Those tables are lower
 * case, so a word has to be lower-cased before it is looked up or stemmed; only the full splitter
 * does that itself, while the entry points for a single word take it as given. The suffix index
 * and the stop-word set are built on first use and only read afterwards. Stems are prefixes of the
 * word passed in and are copied when they enter a list.
 */
#include "ozet/kelime.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

#include "metin.hpp"

namespace norvika {
namespace {

// Maximal runs of letters and digits, as views into `s`.
template <class F>
void alfasayisal_kosular(std::string_view s, F&& f) {
    // `bas` is npos outside a run. "3,5 milyon" gives "3", "5" and "milyon".
    std::size_t i = 0, bas = std::string_view::npos;
    while (i < s.size()) {
        const std::size_t k = i;
        const char32_t c = utf8::sonraki(s, i);
        if (alfasayisal_mi(c)) {
            if (bas == std::string_view::npos) bas = k;
        } else if (bas != std::string_view::npos) {
            f(s.substr(bas, k - bas));
            bas = std::string_view::npos;
        }
    }
    // A run that reaches the end of the text meets no separator, so it is handed over here.
    if (bas != std::string_view::npos) f(s.substr(bas));
}

// Order matters: the first suffix that fits is removed.
constexpr std::array<std::string_view, 108> EKLER{
    "lerimizden", "larımızdan", "lerimizde", "larımızda", "lerimizin", "larımızın", "lerimizi", "larımızı",
    "lerinden", "larından", "lerindeki", "larındaki", "lerimiz", "larımız", "lerinin", "larının",
    "lerine", "larına", "lerini", "larını", "lerdeki", "lardaki", "lerden", "lardan", "lerin", "ların",
    "lerde", "larda", "lere", "lara", "leri", "ları", "ler", "lar", "mektedir", "maktadır", "mekte",
    "makta", "mıştır", "miştir", "muştur", "müştür", "acaktır", "ecektir", "acağı", "eceği", "dığı",
    "diği", "duğu", "düğü", "tığı", "tiği", "ndaki", "ndeki", "daki", "deki", "taki", "teki", "ndan",
    "nden", "mış", "miş", "muş", "müş", "dır", "dir", "dur", "dür", "tır", "tir", "tur", "tür", "dan",
    "den", "tan", "ten", "nin", "nın", "nun", "nün", "sı", "si", "su", "sü", "ya", "ye", "yı", "yi",
    "yu", "yü", "da", "de", "ta", "te", "la", "le", "ca", "ce", "ın", "in", "un", "ün", "ı", "i", "u",
    "ü", "a", "e",
};

constexpr std::array<std::string_view, 124> DURAK_LISTESI{
    "acaba", "ama", "ancak", "artık", "aslında", "az", "bazı", "belki", "bile", "bir", "biraz", "birçok",
    "biri", "birkaç", "böyle", "bu", "buna", "bunda", "bundan", "bunu", "bunun", "burada", "çok", "çünkü",
    "da", "daha", "de", "değil", "diğer", "diye", "eğer", "elbette", "en", "fakat", "gibi", "göre", "hangi",
    "hâlâ", "halâ", "hem", "her", "hiç", "için", "içinde", "ile", "ise", "kadar", "karşın", "kendi", "ki",
    "kim", "madem", "mi", "mu", "mü", "mı", "nasıl", "ne", "neden", "nerde", "nerede", "nereye", "niçin",
    "niye", "o", "olarak", "oldu", "olduğu", "olmak", "olup", "onun", "öyle", "sanki", "şayet", "şey", "şu",
    "şöyle", "tüm", "üzere", "var", "ve", "veya", "veyahut", "ya", "yani", "yine", "yoksa", "zaten",
    "bütün", "birlikte", "sonra", "önce", "arasında", "içerisinde", "üzerinde", "tarafından", "ilişkin",
    "yönelik", "göre", "dolayı", "ötürü", "hususunda", "hakkında", "ilgili", "açısından", "bakımından",
    "itibaren", "üzere", "hâlinde", "halinde", "durumunda", "takdirde", "suretiyle", "şekilde", "olarak",
    "olması", "edilmesi", "edilen", "eden", "yapılan", "yapılması", "yapılacak", "alınan", "alınması",
};

// A suffix with its last (up to) eight bytes packed the way `kuyruk` loads
// the end of a word, so that one masked comparison settles most candidates.
struct Ek {
    std::string_view metin;
    std::size_t karakter;
    // The suffix sits at the high end with zeros below: "ler" fills bits 40 to 63, and `maske`
    // covers just those bits.
    std::uint64_t son8;
    std::uint64_t maske;
};

// The last eight bytes of `w` (at least 8 long), the last byte highest.
std::uint64_t kuyruk(std::string_view w) {
    std::uint64_t x = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&x, w.data() + w.size() - 8, 8);
        return x;
    }
    // Builds the same value byte by byte where a plain load would put the last byte lowest.
    for (std::size_t k = 0; k < 8; ++k) x |= static_cast<std::uint64_t>(static_cast<unsigned char>(w[w.size() - 8 + k])) << (8 * k);
    return x;
}

Ek ek_yap(std::string_view e) {
    Ek r{e, utf8::uzunluk(e), 0, 0};
    const std::size_t m = std::min<std::size_t>(e.size(), 8);
    for (std::size_t k = 0; k < m; ++k) {
        const std::size_t kaydir = 8 * (8 - m + k);
        r.son8 |= static_cast<std::uint64_t>(static_cast<unsigned char>(e[e.size() - m + k])) << kaydir;
        r.maske |= std::uint64_t{0xFF} << kaydir;
    }
    return r;
}

// The suffixes grouped by the last two bytes of a word, each group in table
// order: only those can apply. One-byte suffixes join every group of their
// byte, and stand alone for pairs no longer suffix ends with.
struct EkDizini {
    // For each last byte: (the byte before it, its group), few of them.
    std::array<std::vector<std::pair<unsigned char, std::vector<Ek>>>, 256> iki_bayta_gore;
    std::array<std::vector<Ek>, 256> tek_bayt;
    EkDizini() {
        for (auto e : EKLER)
            if (e.size() == 1) tek_bayt[static_cast<unsigned char>(e[0])].push_back(ek_yap(e));
        for (auto e : EKLER) {
            if (e.size() < 2) continue;
            const auto son = static_cast<unsigned char>(e.back());
            const auto once = static_cast<unsigned char>(e[e.size() - 2]);
            auto& liste = iki_bayta_gore[son];
            if (std::none_of(liste.begin(), liste.end(), [&](const auto& g) { return g.first == once; }))
                liste.emplace_back(once, std::vector<Ek>{});
        }
        // Fills the groups only once every byte pair is known, walking the whole table again so
        // that one-byte suffixes land in their proper place. The group for "da" holds "larımızda",
        // "larda", "da" and "a", in that order.
        for (std::size_t son = 0; son < 256; ++son)
            for (auto& [once, grup] : iki_bayta_gore[son])
                for (auto e : EKLER)
                    if (static_cast<unsigned char>(e.back()) == son &&
                        (e.size() == 1 || static_cast<unsigned char>(e[e.size() - 2]) == once))
                        grup.push_back(ek_yap(e));
    }
    // Needs at least two bytes in `w`. "marka" ends in "ka", which no longer suffix does, so it
    // gets the list for 'a' alone and can lose only that letter.
    const std::vector<Ek>& grup(std::string_view w) const {
        const auto son = static_cast<unsigned char>(w.back());
        const auto once = static_cast<unsigned char>(w[w.size() - 2]);
        for (const auto& [b, g] : iki_bayta_gore[son])
            if (b == once) return g;
        return tek_bayt[son];
    }
};

const EkDizini& ek_dizini() {
    static const EkDizini d;
    return d;
}

// Stop words in an open-addressing table: most words meet an empty slot.
struct DurakKumesi {
    // Must stay a power of two, since `BOY - 1` serves as the mask, and larger than the number of
    // words, since a failed lookup stops only at an empty slot.
    static constexpr std::size_t BOY = 512;
    std::array<std::string_view, BOY> yuva{};
    // The length and the first four bytes are enough to spread 121 words.
    static std::size_t ozet(std::string_view k) {
        std::uint64_t h = 14695981039346656037ull ^ k.size();
        const std::size_t m = std::min<std::size_t>(k.size(), 4);
        for (std::size_t i = 0; i < m; ++i) h = (h ^ static_cast<unsigned char>(k[i])) * 1099511628211ull;
        // Folds higher bits into the nine that the mask keeps.
        return static_cast<std::size_t>(h ^ (h >> 29)) & (BOY - 1);
    }
    DurakKumesi() {
        for (auto w : DURAK_LISTESI) {
            // Words alike in length and first four bytes, such as "nerede" and "nereye", start at
            // the same slot, and the later one moves on to the next free slot. A word listed
            // twice, such as "göre", finds itself and takes no second slot.
            std::size_t i = ozet(w);
            while (!yuva[i].empty() && yuva[i] != w) i = (i + 1) & (BOY - 1);
            yuva[i] = w;
        }
    }
    bool icinde(std::string_view k) const {
        if (k.empty()) return false;
        for (std::size_t i = ozet(k);; i = (i + 1) & (BOY - 1)) {
            if (yuva[i].empty()) return false;
            if (yuva[i].size() == k.size() && yuva[i][0] == k[0] && yuva[i] == k) return true;
        }
    }
};

const DurakKumesi& duraklar() {
    static const DurakKumesi d;
    return d;
}

// `w` must be at least as long as the suffix, which `kok` checks first. For "lerimizden" the
// masked comparison settles "rimizden", and the two bytes "le" are left for memcmp.
bool sonu_esit(std::string_view w, const Ek& ek, std::uint64_t son8) {
    if ((son8 & ek.maske) != ek.son8) return false;
    if (ek.metin.size() <= 8) return true;
    const std::size_t fazla = ek.metin.size() - 8;
    return std::memcmp(w.data() + w.size() - ek.metin.size(), ek.metin.data(), fazla) == 0;
}

// The stem of `w` as a prefix of it; `karakter` is its length in characters.
std::string_view kok(std::string_view w, std::size_t& karakter) {
    const auto& dizin = ek_dizini();
    // A suffix applies only to a word at least three bytes longer, so a word
    // shorter than four bytes keeps all of itself.
    while (w.size() >= 4) {
        // Words of four to seven bytes are moved to the end of a zeroed buffer, because `kuyruk`
        // reads eight bytes back from the end.
        char tampon[8] = {};
        std::string_view son = w;
        if (w.size() < 8) {
            std::memcpy(tampon + 8 - w.size(), w.data(), w.size());
            son = std::string_view(tampon, 8);
        }
        const std::uint64_t son8 = kuyruk(son);
        bool kesildi = false;
        // Suffixes come off one after another. "evlerinden" is too short for "lerinden", so it
        // loses "nden", then "i", and stops at "evler", where removing "ler" would leave two
        // characters.
        for (const auto& ek : dizin.grup(w)) {
            // At least three characters must remain. The byte test is the cheaper one and also
            // keeps the comparison inside the word; the character test is stricter when Turkish
            // letters take two bytes.
            if (w.size() < ek.metin.size() + 3 || karakter < ek.karakter + 3 || !sonu_esit(w, ek, son8)) continue;
            // Every suffix begins with the first byte of a character, so the cut never splits one.
            w.remove_suffix(ek.metin.size());
            karakter -= ek.karakter;
            kesildi = true;
            break;
        }
        if (!kesildi) break;
    }
    return w;
}

}  // namespace

// The result is a view into `kelime` and lives no longer than its bytes. Numbers are returned
// whole, even a single digit, while other words need two characters.
std::optional<std::string_view> ozet_ic::terim(std::string_view kelime) {
    bool hep_rakam = !kelime.empty();
    std::size_t karakter = 0;
    std::size_t i = 0;
    while (i < kelime.size()) {
        if (!sayisal_mi(utf8::sonraki(kelime, i))) hep_rakam = false;
        ++karakter;
    }
    if (hep_rakam) return kelime;
    if (karakter < 2) return std::nullopt;
    const auto& d = duraklar();
    if (d.icinde(kelime)) return std::nullopt;
    const std::string_view k = kok(kelime, karakter);
    // Inflected stop words show up only after stemming: "şeyler" becomes "şey" and is dropped.
    if (karakter < 2 || d.icinde(k)) return std::nullopt;
    return k;
}

// Applies no stop-word or length filter, unlike `terim`, so a stop word comes back as its stem.
std::string kok_bul(std::string_view kelime) {
    std::size_t karakter = utf8::uzunluk(kelime);
    return std::string(kok(kelime, karakter));
}

void kelime_ekle(std::vector<std::string>& terimler, std::string_view kelime) {
    if (const auto t = ozet_ic::terim(kelime)) terimler.emplace_back(*t);
}

std::vector<std::string> kelimelere_ayir(std::string_view metin) {
    std::vector<std::string> r;
    // `k` owns the bytes that the runs and stems point into, so it must outlive the walk.
    // "Ankara'da 5" gives "ankar" and "5", since "da" is a stop word.
    const std::string k = turkce_kucuk(metin);
    alfasayisal_kosular(k, [&](std::string_view w) { kelime_ekle(r, w); });
    return r;
}

// Keeps the alphabetic characters in order and in their original case; digits, blanks and marks
// vanish, so neighbouring words run together.
std::u32string harfler(std::string_view metin) {
    std::u32string r;
    std::size_t i = 0;
    while (i < metin.size()) {
        const char32_t c = utf8::sonraki(metin, i);
        if (alfabetik_mi(c)) r.push_back(c);
    }
    return r;
}

// Keeps case, stop words, suffixes and repeats.
std::vector<std::string> kelimeler(std::string_view metin) {
    std::vector<std::string> r;
    alfasayisal_kosular(metin, [&](std::string_view w) { r.emplace_back(w); });
    return r;
}

// Like `kelimeler`, but each run is lower-cased after the split; nothing is filtered or stemmed.
std::vector<std::string> kucuk_kelimeler(std::string_view metin) {
    std::vector<std::string> r;
    alfasayisal_kosular(metin, [&](std::string_view w) { r.push_back(turkce_kucuk(w)); });
    return r;
}

}  // namespace norvika
