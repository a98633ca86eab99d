/*
 * Checks the splitting of Turkish text into sentences, where a full stop is the hard case because
 * it also ends abbreviations, initials and ordinals. `cumle_bol` weighs the word before the stop
 * and the first meaningful character after it, and a line break separates sentences whatever
 * surrounds it. The two helpers, one looking ahead past blanks and quotation marks and one
 * appending a trimmed sentence, are also tested on their own.
 */
#include "ozet/cumle.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "metin/utf8.hpp"

namespace norvika {
namespace {

using Liste = std::vector<std::string>;

TEST(CumleBol, Durumlar) {
    struct Durum {
        const char* girdi;
        Liste beklenen;
    };
    // A full stop splits only if the word before it is not a number, a known abbreviation or a
    // single letter, and an upper-case letter or a digit follows. So "açıklandı. 2025" splits,
    // while "2024. Sonra" and "TL. Son" do not. Three typed dots follow this same rule, unlike the
    // single ellipsis character. The cut falls right after the punctuation, which leaves a closing
    // quotation mark at the head of the next sentence.
    const Durum durumlar[] = {
        {"Vergi oranı %18 oldu. Yeni düzenleme yarın başlıyor.",
         {"Vergi oranı %18 oldu.", "Yeni düzenleme yarın başlıyor."}},
        // Decimals, dates, ordinals and numbers.
        {"Oran 3.5 puan arttı.", {"Oran 3.5 puan arttı."}},
        {"Karar 15.03.2024 tarihinde yayımlandı.", {"Karar 15.03.2024 tarihinde yayımlandı."}},
        {"Kanunun 3. maddesi değişti.", {"Kanunun 3. maddesi değişti."}},
        {"Yıl 2024. Sonra geldi.", {"Yıl 2024. Sonra geldi."}},
        {"Madde 1.2. Bent değişti.", {"Madde 1.2. Bent değişti."}},
        // Abbreviations, in any case, and initials.
        {"Bkz. Ek-1 listesi.", {"Bkz. Ek-1 listesi."}},
        {"Prof. Dr. Ayşe Kaya konuştu.", {"Prof. Dr. Ayşe Kaya konuştu."}},
        {"DOÇ. Dr. Kaya geldi.", {"DOÇ. Dr. Kaya geldi."}},
        {"T.C. Resmî Gazete yayımlandı.", {"T.C. Resmî Gazete yayımlandı."}},
        {"A. Yılmaz açıkladı.", {"A. Yılmaz açıkladı."}},
        {"Ş. Öz geldi.", {"Ş. Öz geldi."}},
        {"Ödeme 500 TL. Son gün yarın.", {"Ödeme 500 TL. Son gün yarın."}},
        // What follows decides.
        {"Toplantı yapıldı. ardından karar çıktı.", {"Toplantı yapıldı. ardından karar çıktı."}},
        {"Toplantı yapıldı. Ardından karar çıktı.", {"Toplantı yapıldı.", "Ardından karar çıktı."}},
        {"Toplantı yapıldı. İkinci karar çıktı.", {"Toplantı yapıldı.", "İkinci karar çıktı."}},
        {"Toplantı yapıldı. Çarşamba karar çıktı.", {"Toplantı yapıldı.", "Çarşamba karar çıktı."}},
        {"Liste açıklandı. 2025 yılı için geçerli.", {"Liste açıklandı.", "2025 yılı için geçerli."}},
        {"Liste açıklandı. - devamı", {"Liste açıklandı. - devamı"}},
        {"Son söz.  ", {"Son söz."}},
        // '!', '?' and the ellipsis always end a sentence; runs stay together.
        {"Ne oldu? Bilinmiyor!", {"Ne oldu?", "Bilinmiyor!"}},
        {"Bekleniyor… sonra", {"Bekleniyor…", "sonra"}},
        {"Gerçekten mi?! evet", {"Gerçekten mi?!", "evet"}},
        {"Bekle... Geldi.", {"Bekle...", "Geldi."}},
        {"Bekle... geldi.", {"Bekle... geldi."}},
        // The "(" rule: only a parenthesis right after the run looks further.
        {"Açıklandı.(Ankara) Yeni", {"Açıklandı.", "(Ankara) Yeni"}},
        {"Açıklandı. (Ankara) Yeni", {"Açıklandı. (Ankara) Yeni"}},
        {"Açıklandı.(ankara) Yeni", {"Açıklandı.(ankara) Yeni"}},
        {"Açıklandı.(2025) Yeni", {"Açıklandı.(2025) Yeni"}},
        {"Açıklandı.(", {"Açıklandı.", "("}},
        // Quotation marks are skipped when looking ahead.
        {"Dedi ki: \u201CTamam.\u201D Sonra gitti.", {"Dedi ki: \u201CTamam.", "\u201D Sonra gitti."}},
        {"Dedi ki: 'tamam.' sonra gitti.", {"Dedi ki: 'tamam.' sonra gitti."}},
        // Lines.
        {"Birinci satır\nİkinci satır", {"Birinci satır", "İkinci satır"}},
        {"a\n\n \nb", {"a", "b"}},
        {".", {"."}},
        {"", {}},
        {" \t\n ", {}},
    };
    for (const auto& d : durumlar) EXPECT_EQ(cumle_bol(d.girdi), d.beklenen) << "girdi: " << d.girdi;
}

// The text has no blanks, so it is one word of 300000 characters. Rescanning it from the start at
// each of the 100000 dots would take about 15 billion steps, which would show as a test that
// hardly ends.
TEST(CumleBol, NoktaDizisiDogrusal) {
    // A look-back to the start of the word at every dot would be quadratic.
    std::string s;
    for (int i = 0; i < 100000; ++i) s += "ab.";
    // Each inner dot is followed by a lower-case "a", so nothing splits and the whole text comes
    // back as one sentence.
    const auto r = cumle_bol(s);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0], s);
}

TEST(SonrakiAnlamliKarakter, TirnakVeBosluklariAtlar) {
    // Seven characters: the "x" is at index 6, behind blanks and both straight and curly quotation
    // marks.
    const std::u32string t = U" \u2018\u201D' \"x";
    EXPECT_EQ(sonraki_anlamli_karakter(t, 0), U'x');
    // Index 7 is the length of the text, so a search from the very end must give nullopt instead
    // of reading past it.
    EXPECT_EQ(sonraki_anlamli_karakter(t, 7), std::nullopt);
    EXPECT_EQ(sonraki_anlamli_karakter(U" ' ", 0), std::nullopt);
}

// A no-break space counts as a blank, so the first call adds nothing and the list holds one
// sentence after both.
TEST(CumleEkle, KirparBosuAtar) {
    Liste l;
    cumle_ekle(l, "  \u00A0 ");
    cumle_ekle(l, " Cümle. ");
    EXPECT_EQ(l, Liste{"Cümle."});
}

}  // namespace
}  // namespace norvika
