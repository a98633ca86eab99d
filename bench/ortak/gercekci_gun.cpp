/*
 * Makes up a day of Turkish tax and economy news, writes it into a cache folder as a Gazette page
 * and RSS bodies, and reads it back through the service's disk preview. The text comes from
 * templates filled by a generator with a fixed seed, so an added or moved draw changes all the
 * text drawn after it. The Gazette is written first and counted; the feeds then make up the rest,
 * in at most four rounds, with the preview counting what survived each round. The same source list
 * serves writing and reading, because the bodies are cached under the sources' kimlik.
 */
#include "ortak/gercekci_gun.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string_view>

#include <fmt/format.h>

#include "ayarlar.hpp"
#include "metin/utf8.hpp"
#include "onbellek/dosyalar.hpp"
#include "ortam.hpp"
#include "ortak/gecici_dizin.hpp"
#include "ortak/rg_sayfasi.hpp"
#include "besleme/maddeler.hpp"
#include "ozet/ozetleyici.hpp"
#include "servis/tazele.hpp"

namespace norvika::olcum {
namespace {

namespace fs = std::filesystem;
using std::string_view;

// The same draws every time: xorshift64 from a fixed seed.
class Zar {
public:
    // The state never becomes zero: each shift-and-xor step is reversible and the start value is
    // not zero. From a zero state every later draw would be zero too.
    std::uint64_t at() {
        d_ ^= d_ << 13;
        d_ ^= d_ >> 7;
        d_ ^= d_ << 17;
        return d_;
    }
    // Gives 0 to n - 1, so callers add their lower bound: 1 + alt(28) is a day from 1 to 28. n
    // must not be zero, as it is the divisor.
    std::size_t alt(std::size_t n) { return static_cast<std::size_t>(at() % n); }
    // True in pay of payda draws on average: olasilik(1, 8) holds when the draw from 0 to 7 is 0.
    // It costs one draw whatever the answer.
    bool olasilik(std::size_t pay, std::size_t payda) { return alt(payda) < pay; }
    template <class T, std::size_t N>
    const T& sec(const std::array<T, N>& a) {
        return a[alt(N)];
    }

private:
    // Every Zar starts from this same state, so two of them give the same sequence. Functions that
    // make their own are not disturbed by draws made elsewhere.
    std::uint64_t d_ = 0x9E3779B97F4A7C15ull;
};

// Who acts in a story.
constexpr std::array<string_view, 22> OZNELER{
    "Gelir İdaresi Başkanlığı", "Hazine ve Maliye Bakanlığı", "Sosyal Güvenlik Kurumu", "Merkez Bankası",
    "TÜİK", "Ticaret Bakanlığı", "Çalışma ve Sosyal Güvenlik Bakanlığı", "TÜRMOB", "Kamu Gözetimi Kurumu",
    "İstanbul Sanayi Odası", "Türkiye İhracatçılar Meclisi", "BDDK", "Sermaye Piyasası Kurulu",
    "Borsa İstanbul", "Ankara Serbest Muhasebeci Mali Müşavirler Odası", "TOBB", "Danıştay",
    "Vergi Müfettişleri Derneği", "İstanbul Ticaret Odası", "Gümrük Müşavirleri Derneği", "Yargıtay",
    "Maliye Bakanı"};

// What a story is about: some of the scorer's subjects, some everyday economy.
constexpr std::array<string_view, 40> KONULAR{
    "katma değer vergisi iadesi", "KDV tevkifat oranları", "özel tüketim vergisi", "gelir vergisi dilimleri",
    "kurumlar vergisi beyannamesi", "damga vergisi tutarları", "harç tarifeleri", "gecikme zammı oranı",
    "amme alacaklarının yapılandırılması", "vergi affı tartışması", "muhtasar ve prim hizmet beyannamesi",
    "e-fatura geçiş takvimi", "e-defter berat yükleme süresi", "e-arşiv fatura sınırı",
    "sigorta primi teşviki", "SGK prim borçları", "emekli aylığı artışı", "asgari ücret desteği",
    "kıdem tazminatı tavanı", "ihracat bedellerinin yurda getirilmesi", "gümrük vergisi oranları",
    "ithalatta ek mali yükümlülük", "yatırım teşvik belgesi", "bağımsız denetim standartları",
    "TFRS uygulamaları", "tek düzen hesap planı", "idari para cezası tutarları", "vergi cezası indirimi",
    "stopaj oranları", "kira gelirlerinin beyanı", "politika faizi", "enflasyon verisi", "dolar kuru",
    "konut kredisi faizleri", "borsa endeksi", "altın fiyatları", "kredi kartı harcamaları",
    "sanayi üretimi", "işsizlik oranı", "akaryakıt fiyatları"};

// Whom or where a story concerns.
constexpr std::array<string_view, 24> BAGLAMLAR{
    "ihracatçılar için", "KOBİ'ler açısından", "inşaat sektöründe", "e-ticaret şirketlerinde",
    "serbest meslek erbabı için", "kamu iştiraklerinde", "tarım üreticilerine", "turizm işletmelerinde",
    "enerji sektöründe", "otomotiv bayilerinde", "kooperatiflerde", "yabancı yatırımcılara", "emeklilere",
    "gençlere yönelik", "kadın girişimcilere", "teknoparklarda", "serbest bölgelerde", "gayrimenkul satışlarında",
    "lojistik firmalarında", "perakende zincirlerinde", "hekimler için", "eczanelerde", "basit usulde",
    "kuyumcularda"};

// Said of the subject; the first and second of a pair are told alike.
constexpr std::array<std::array<string_view, 2>, 18> EYLEMLER{{
    {"hakkında yeni düzenleme yaptı", "hakkında düzenlemeye gitti"},
    {"için son tarihi uzattı", "için süreyi uzattı"},
    {"ile ilgili genelge yayımladı", "ile ilgili genelgeyi yayımladı"},
    {"konusunda açıklama yaptı", "konusunda açıklamada bulundu"},
    {"için taslak hazırladı", "için taslak metni hazırladı"},
    {"hakkında tebliğ yayımlandı", "hakkında yeni tebliğ yayımlandı"},
    {"kapsamını genişletti", "kapsamını yeniden genişletti"},
    {"için başvurular başladı", "için başvuru süreci başladı"},
    {"oranlarını değiştirdi", "oranlarında değişikliğe gitti"},
    {"ile ilgili uyarıda bulundu", "konusunda mükellefleri uyardı"},
    {"hakkında yargı kararı verildi", "hakkında emsal karar verildi"},
    {"için yeni dönem başlıyor", "için yeni dönem başladı"},
    {"ile ilgili sık sorulan sorular güncellendi", "ile ilgili sorular güncellendi"},
    {"konusunda rapor yayımladı", "konusunda kapsamlı rapor yayımladı"},
    {"için yeni sınırlar belirlendi", "için sınırlar yeniden belirlendi"},
    {"hakkında beklenti anketi sonuçlandı", "hakkında anket sonuçları açıklandı"},
    {"için uygulama rehberi hazırladı", "için rehber yayımladı"},
    {"hakkındaki kararını açıkladı", "hakkındaki kararı duyurdu"},
}};

// Tails are filled with an empty ozne and konu, so a blank for either of them would come out as
// nothing here. The blanks in use are numbers, months and the year.
constexpr std::array<string_view, 16> EKLER{
    "son gün {gun} {ay}", "yüzde {yuzde} artış", "{sayi} bin mükellefi ilgilendiriyor", "işte ayrıntılar",
    "uzmanlar ne diyor?", "yeni tutar {tutar} TL", "{yil} yılı için geçerli olacak", "ilk çeyrek verileri",
    "muhasebecilere kritik uyarı", "başvurular {gun} {ay} tarihine kadar", "oran yüzde {yuzde} oldu",
    "sektör temsilcileri değerlendirdi", "ödemeler {ay} ayında", "cezalar yeniden hesaplanacak",
    "küçük işletmelere kolaylık", "{sayi} milyon lira kaynak ayrıldı"};

// Sentences of the descriptions.
constexpr std::array<string_view, 26> CUMLELER{
    "{ozne} tarafından yapılan açıklamaya göre {konu} ile ilgili düzenleme {gun} {ay} {yil} tarihinden itibaren "
    "yürürlüğe girecek.",
    "Düzenleme ile birlikte yaklaşık {sayi} bin mükellefin {tutar} TL'ye kadar olan borçları yeni kapsama alınacak.",
    "Uzmanlar, {konu} konusundaki değişikliğin özellikle küçük ve orta ölçekli işletmeleri etkileyeceğini belirtiyor.",
    "Mali müşavirler, müşterilerinin beyanlarını son güne bırakmamaları gerektiğini hatırlatıyor.",
    "Açıklamada, başvuruların elektronik ortamda Dijital Vergi Dairesi üzerinden yapılabileceği belirtildi.",
    "{ozne} yetkilileri, uygulamanın ayrıntılarının önümüzdeki günlerde yayımlanacak bir tebliğle duyurulacağını "
    "ifade etti.",
    "Geçen yıl aynı dönemde oran yüzde {yuzde} seviyesinde gerçekleşmişti.",
    "Yeni uygulamada, süresinde ödenmeyen tutarlar için aylık yüzde {yuzde} oranında gecikme zammı hesaplanacak.",
    "İşverenlerin, çalışanlarına ait prim hizmet bildirgelerini her ayın {gun}'ına kadar vermesi gerekiyor.",
    "Konuyla ilgili değerlendirmede bulunan bir mali müşavir, düzenlemenin uygulamada bazı tereddütler "
    "doğurabileceğini söyledi.",
    "Piyasalarda gün boyunca dalgalı bir seyir izlenirken, yatırımcılar açıklanacak verilere odaklandı.",
    "Toplam tutarın {sayi} milyon lirayı aşması bekleniyor.",
    "Düzenlemeye göre e-fatura kullanma zorunluluğu, brüt satış hasılatı {tutar} TL'yi aşan mükellefleri kapsayacak.",
    "Kira gelirini beyan edecek olanların istisna tutarını aşıp aşmadıklarını dikkatle hesaplaması gerekiyor.",
    "Yapılan değişiklikle birlikte usulsüzlük cezalarının alt sınırı da yeniden belirlendi.",
    "{ozne} başkanı, sektörün taleplerinin karşılanması için çalışmaların sürdüğünü açıkladı.",
    "Öte yandan, geçiş sürecinde mükelleflere herhangi bir ceza uygulanmayacağı vurgulandı.",
    "Ekonomistler, {konu} konusunda yılın ikinci yarısında daha belirgin bir değişim beklediklerini belirtti.",
    "Bu kapsamda ihracatçıların döviz gelirlerinin en az yüzde {yuzde}'ini Türk lirasına çevirmesi isteniyor.",
    "Başvurular, kurumun internet sitesindeki form doldurularak ya da e-Devlet üzerinden yapılabilecek.",
    "Karar, {gun} {ay} tarihli Resmî Gazete'de yayımlanarak yürürlüğe girdi.",
    "Danıştay'ın verdiği kararla benzer durumdaki binlerce dosyanın da etkilenmesi bekleniyor.",
    "Sektör temsilcileri, maliyetlerdeki artışın fiyatlara yansıyacağı uyarısında bulundu.",
    "Veriler, bir önceki aya göre yüzde {yuzde} oranında değişim olduğunu gösteriyor.",
    "Mükellefler, beyannamelerini {gun} {ay} günü saat 23.59'a kadar verebilecek.",
    "Detaylar için kurumun yayımladığı duyuru metnine başvurulması öneriliyor."};

// Gazette entries: the executive section's shapes, its issuers and subjects,
// and the announcement headings.
constexpr std::array<string_view, 8> RG_KALIPLARI{
    "{kurum} {rg_konu} Yönetmeliğinde Değişiklik Yapılmasına Dair Yönetmelik",
    "{kurum} {rg_konu} Yönetmeliği",
    "{rg_konu} Hakkında Tebliğ (Sıra No: {yil}/{sayi})",
    "{kurum} {rg_konu} Usul ve Esaslarına İlişkin Tebliğ",
    "{rg_konu} Alanındaki Yatırımlara Dair {yil}/{sayi} Sayılı Cumhurbaşkanı Kararı",
    "{kurum} {rg_konu} Genelgesi ({yil}/{sayi})",
    "{rg_konu} Genel Tebliği (Seri No: {sayi})",
    "{kurum} ile İlgili {yil}/{sayi} Sayılı Atama Kararı"};
// An entry may hold blanks of its own, such as {ad}, because doldur fills the chosen issuer by
// calling itself. No entry may contain {kurum}, or that call could go on choosing issuers inside
// issuers.
constexpr std::array<string_view, 15> RG_KURUMLARI{
    "Hazine ve Maliye Bakanlığı", "Ticaret Bakanlığı", "Sosyal Güvenlik Kurumu",
    "Enerji Piyasası Düzenleme Kurumu", "Bankacılık Düzenleme ve Denetleme Kurumu", "Sermaye Piyasası Kurulu",
    "Gelir İdaresi Başkanlığı", "Kamu Gözetimi, Muhasebe ve Denetim Standartları Kurumu", "Rekabet Kurumu",
    "Tarım ve Orman Bakanlığı", "{ad} Üniversitesi", "Türk Standardları Enstitüsü",
    "Bilgi Teknolojileri ve İletişim Kurumu", "Çevre, Şehircilik ve İklim Değişikliği Bakanlığı",
    "{ad} Teknik Üniversitesi"};
constexpr std::array<string_view, 18> RG_KONULARI{
    "Elektronik Tebligat", "Lisansüstü Eğitim ve Öğretim", "Personel Disiplin Amirleri",
    "Ön Lisans ve Lisans Eğitim", "Taşınmaz Mal Satış", "Bağımsız Denetim", "Kayıt Dışı Ekonomiyle Mücadele",
    "Gümrük İşlemlerinin Kolaylaştırılması", "Yatırım Fonları", "Tüketici Kredisi Sözleşmeleri",
    "Elektrik Piyasası Tarifeleri", "Sigortalı İşe Giriş Bildirgesi", "Ticaret Sicili", "Kooperatif Denetimi",
    "Maden Ruhsatı İşlemleri", "Katma Değer Vergisi", "Gelir Vergisi", "Tahsilat"};
constexpr std::array<string_view, 8> RG_ILANLARI{
    "Yargı İlanları", "Artırma, Eksiltme ve İhale İlanları", "Çeşitli İlanlar",
    "Ankara Üniversitesi Öğretim Üyesi Alım İlanı", "İzmir Büyükşehir Belediye Başkanlığı İhale İlanı",
    "Türkiye Cumhuriyet Merkez Bankasınca Belirlenen Döviz Kurları", "Özelleştirme İdaresi Başkanlığı İlanı",
    "Tasfiye Halindeki Şirketlere Ait İlanlar"};
constexpr std::array<string_view, 10> YER_ADLARI{"Ankara", "İzmir", "Bursa", "Erzurum", "Muğla",
                                                 "Trabzon", "Eskişehir", "Gaziantep", "Kocaeli", "Çanakkale"};

// The empty first entry lets a month number from 1 to 12 be the index without a subtraction.
constexpr std::array<string_view, 13> AYLAR{"", "Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran",
                                            "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};

std::size_t uzunluk(string_view s) { return utf8::uzunluk(s); }

// A template's blanks filled with the story's words and fresh numbers.
std::string doldur(Zar& z, string_view kalip, string_view ozne, string_view konu, Tarih gun) {
    // Copies byte by byte up to a '{', which is enough for UTF-8 because no byte of a multi-byte
    // letter equals '{' or '}'. Every '{' in a template needs its '}': without one, son would be
    // npos, i would wrap to 0 and the scan would start over.
    std::string r;
    for (std::size_t i = 0; i < kalip.size();) {
        if (kalip[i] != '{') {
            r += kalip[i++];
            continue;
        }
        const std::size_t son = kalip.find('}', i);
        const string_view ad = kalip.substr(i + 1, son - i - 1);
        // Each blank makes its own draws, so two {gun} in one text may differ; only {yil} comes
        // from the day passed in. For example "son gün {gun} {ay}" with draws 4 and 2 becomes "son
        // gün 5 Mart". Days stop at 28 so that they exist in every month. A name not listed here
        // adds nothing.
        if (ad == "ozne") r += ozne;
        else if (ad == "konu") r += konu;
        else if (ad == "gun") r += std::to_string(1 + z.alt(28));
        else if (ad == "ay") r += AYLAR[1 + z.alt(12)];
        else if (ad == "yil") r += std::to_string(gun.yil);
        else if (ad == "yuzde") r += fmt::format("{},{}", 1 + z.alt(60), z.alt(10));
        else if (ad == "sayi") r += std::to_string(2 + z.alt(900));
        else if (ad == "tutar") r += fmt::format("{}.{:03}", 1 + z.alt(900), z.alt(1000));
        else if (ad == "ad") r += z.sec(YER_ADLARI);
        else if (ad == "kurum") r += doldur(z, z.sec(RG_KURUMLARI), ozne, konu, gun);
        else if (ad == "rg_konu") r += z.sec(RG_KONULARI);
        i = son + 1;
    }
    return r;
}

// One story as indexes into the word tables together with the text built from them. The indexes
// are kept so that ikinci_anlatim can tell the same story again in other words.
struct Hikaye {
    std::string baslik;
    std::string aciklama;  // as the feed carries it: HTML
    // Chooses a pair in EYLEMLER; which half of the pair is used is decided by the bicim given to
    // baslik_kur.
    std::size_t eylem = 0;
    std::size_t ozne = 0;
    std::size_t konu = 0;
    std::size_t baglam = 0;
    // The tail with its blanks already filled, so rebuilding the title draws nothing. Empty means
    // that the title has no tail.
    std::string ek;
};

// bicim is 0 for the first telling and 1 for the second. With ozne 4, baglam 0, konu 1, eylem 1
// and no tail, 0 gives "TÜİK, ihracatçılar için KDV tevkifat oranları için son tarihi uzattı", and
// 1 ends in "için süreyi uzattı" instead.
std::string baslik_kur(const Hikaye& h, std::size_t bicim) {
    std::string b = fmt::format("{}, {} {} {}", OZNELER[h.ozne], BAGLAMLAR[h.baglam], KONULAR[h.konu],
                                EYLEMLER[h.eylem][bicim]);
    if (!h.ek.empty()) b += ": " + h.ek;
    return b;
}

// A description of about `hedef` characters in paragraphs of 2-4 sentences.
std::string aciklama_kur(Zar& z, const Hikaye& h, std::size_t hedef, Tarih gun) {
    // duz holds the text without tags and serves only to measure the length, so the paragraph
    // marks do not count towards hedef. html is what is returned.
    std::string duz;
    std::string html;
    std::size_t paragrafta = 0;
    // Drawn once for each description, so all its paragraphs have the same number of sentences,
    // from 2 to 4, except that the last may be shorter.
    const std::size_t paragraf = 2 + z.alt(3);
    html += "<p>";
    while (uzunluk(duz) < hedef) {
        std::string c = doldur(z, z.sec(CUMLELER), OZNELER[h.ozne], KONULAR[h.konu], gun);
        // A sentence that would run more than 80 past the target ends the text, and its draws are
        // spent. With hedef 150 and 140 written, one of 100 makes 240, over 230, so the text stays
        // at 140. The first sentence is always taken, which keeps the description from being
        // empty.
        if (!duz.empty() && uzunluk(duz) + uzunluk(c) > hedef + 80) break;
        if (!duz.empty()) duz += ' ';
        duz += c;
        // The paragraph is closed only when another sentence is there to follow, so the text never
        // ends with an empty one.
        if (paragrafta == paragraf) {
            html += "</p><p>";
            paragrafta = 0;
        } else if (paragrafta > 0) {
            html += ' ';
        }
        html += c;
        ++paragrafta;
    }
    return html + "</p>";
}

// Lengths as the feeds give them: many short teasers, some full articles.
std::size_t aciklama_boyu(Zar& z) {
    // In 100 descriptions about 40 get a target of 150 to 399, 35 one of 400 to 1199, and 25 one
    // of 1200 to 2999.
    const std::size_t t = z.alt(100);
    if (t < 40) return 150 + z.alt(250);
    if (t < 75) return 400 + z.alt(800);
    return 1200 + z.alt(1800);
}

// Draws the indexes first, then fits the title, and writes the description last, because its
// sentences name the subject and the fitting may still change that.
Hikaye hikaye_kur(Zar& z, Tarih gun) {
    Hikaye h;
    h.ozne = z.alt(OZNELER.size());
    h.konu = z.alt(KONULAR.size());
    h.baglam = z.alt(BAGLAMLAR.size());
    h.eylem = z.alt(EYLEMLER.size());
    if (z.olasilik(1, 2)) h.ek = doldur(z, z.sec(EKLER), "", "", gun);
    h.baslik = baslik_kur(h, 0);
    // Into 45-130 characters: the tail goes first, then a shorter subject.
    if (uzunluk(h.baslik) > 130) {
        h.ek.clear();
        h.baslik = baslik_kur(h, 0);
    }
    // Steps to the next name in the table without a draw. The loop ends because the longest
    // context, topic and predicate together still leave room for a short name such as BDDK.
    while (uzunluk(h.baslik) > 130) {
        h.ozne = (h.ozne + 1) % OZNELER.size();
        h.baslik = baslik_kur(h, 0);
    }
    if (uzunluk(h.baslik) < 45) {
        h.ek = doldur(z, EKLER[0], "", "", gun);
        h.baslik = baslik_kur(h, 0);
    }
    h.aciklama = aciklama_kur(z, h, aciklama_boyu(z), gun);
    return h;
}

// What a story's second source writes: the predicate in other words, the
// tail dropped or another one.
Hikaye ikinci_anlatim(Zar& z, Hikaye h, Tarih gun) {
    h.ek = z.olasilik(1, 2) ? std::string() : doldur(z, z.sec(EKLER), "", "", gun);
    h.baslik = baslik_kur(h, 1);
    // Only the tail is changed to fit the length. Moving on to another actor, as hikaye_kur does,
    // would make this a different story.
    if (uzunluk(h.baslik) > 130 || uzunluk(h.baslik) < 45) {
        h.ek = uzunluk(h.baslik) > 130 ? std::string() : doldur(z, EKLER[0], "", "", gun);
        h.baslik = baslik_kur(h, 1);
    }
    h.aciklama = aciklama_kur(z, h, aciklama_boyu(z), gun);
    return h;
}

// Keeps ASCII letters and digits, turns spaces into single dashes and drops all other bytes,
// Turkish letters included. "TÜİK, emeklilere dolar kuru" with no 3 becomes
// "tk-emeklilere-dolar-kuru-100003". The number keeps links apart when two titles shorten to the
// same text.
std::string slug(string_view baslik, std::size_t no) {
    std::string r;
    for (char c : baslik) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) r += c;
        else if (c >= 'A' && c <= 'Z') r += static_cast<char>(c - 'A' + 'a');
        else if (c == ' ' && !r.empty() && r.back() != '-') r += '-';
        // Checked after each added byte, so the text part stops at 61 characters before the number
        // is put on.
        if (r.size() > 60) break;
    }
    return fmt::format("{}-{}", r, 100000 + no);
}

// Goes over the text once, so the ampersands it writes are not escaped again. Quotes are left as
// they are, which suits element text but not attribute values.
std::string xml_kacir(string_view s) {
    std::string r;
    for (char c : s) {
        if (c == '&') r += "&amp;";
        else if (c == '<') r += "&lt;";
        else if (c == '>') r += "&gt;";
        else r += c;
    }
    return r;
}

// One feed entry before it becomes XML: the title and the link are plain text that govde escapes,
// while the description is HTML and goes in unescaped.
struct Girdi {
    std::string baslik;
    std::string aciklama;
    std::string baglanti;
};

std::string govde(const Kaynak& k, const std::vector<Girdi>& girdiler, Tarih gun) {
    // English names, as RSS dates need them whatever the language of the feed. The table starts on
    // Monday, so haftanin_gunu has to give 0 for that day.
    static constexpr const char* GUNLER[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static constexpr const char* AY_KISA[] = {"", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const bool google = k.kimlik.starts_with("rss:google") || k.kimlik.starts_with("rss:resmi");
    std::string s = fmt::format(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel><title>{}</title>"
        "<link>{}</link><description>{}</description><language>tr</language>\n",
        xml_kacir(k.ad), xml_kacir(k.adres), xml_kacir(k.ad));
    std::size_t i = 0;
    for (const Girdi& g : girdiler) {
        // Spreads the entries over the day by their position: hours run from 07 to 22 and minutes
        // go up in steps of 7. Entry 10 gets 17:10, and entry 16 is back at 07 with 07:52. Nothing
        // is drawn, so the times depend on the order alone.
        const std::string tarih = fmt::format("{}, {:02} {} {} {:02}:{:02}:00 +0300", GUNLER[haftanin_gunu(gun)],
                                              gun.gun, AY_KISA[gun.ay], gun.yil, 7 + i % 16, (i * 7) % 60);
        // The description stands in CDATA to keep its tags, so no sentence template may contain
        // the closing mark of a CDATA section. The link doubles as the guid and therefore has to
        // be unique.
        s += fmt::format("<item><title>{}</title><link>{}</link><guid isPermaLink=\"true\">{}</guid>"
                         "<description><![CDATA[{}]]></description><pubDate>{}</pubDate>",
                         xml_kacir(g.baslik), xml_kacir(g.baglanti), xml_kacir(g.baglanti), g.aciklama, tarih);
        if (google) s += fmt::format("<source url=\"https://www.dunya.com\">{}</source>", i % 2 ? "Dünya" : "AA");
        s += "</item>\n";
        ++i;
    }
    return s + "</channel></rss>\n";
}

// The tax-office search keeps only titles on the Revenue Administration's subjects.
bool gib_konusu_mu(std::size_t konu) {
    // "e-fatura geçiş takvimi" passes by its start and "kurumlar vergisi beyannamesi" by the word
    // inside it, but "kira gelirlerinin beyanı" does not, as "beyanı" is not "beyanname". Five of
    // the 40 topics pass.
    const string_view k = KONULAR[konu];
    return k.find("beyanname") != string_view::npos || k.starts_with("e-");
}

std::string rg_sayfasi_kur(Tarih gun) {
    Zar z;
    std::vector<std::string> basliklar;
    while (basliklar.size() < 52) basliklar.push_back(doldur(z, z.sec(RG_KALIPLARI), "", "", gun));
    // Titles are not compared with each other, so the page may carry the same one twice. They
    // depend on the day only through its year, since the generator starts afresh here.
    return test::rg_sayfasi(gun, basliklar, {RG_ILANLARI.begin(), RG_ILANLARI.end()});
}

// Writes the feeds with `n` feed items in all.
void beslemeleri_yaz(const fs::path& onbellek, Tarih gun, const std::vector<Kaynak>& kaynaklar, std::size_t n) {
    // Starts from the seed on each call, so every round composes the whole set again instead of
    // adding to the round before. kaynaklar needs at least two sources, as the choice of a second
    // teller divides by their number less one.
    Zar z;
    // Uneven shares: the news searches and the big sites carry most.
    std::vector<std::size_t> agirlik;
    std::size_t toplam = 0;
    for (const Kaynak& k : kaynaklar) {
        const std::size_t a = k.kimlik.starts_with("rss:google") ? 6 : k.kimlik.starts_with("rss:resmi") ? 1 : 3;
        agirlik.push_back(a);
        toplam += a;
    }
    std::vector<std::vector<Girdi>> girdiler(kaynaklar.size());
    std::vector<std::size_t> pay(kaynaklar.size());
    // Rounded down, so the shares may fall short of n. Weights 6, 3 and 1 with n 25 give 15, 7 and
    // 2, which is 24.
    for (std::size_t i = 0; i < kaynaklar.size(); ++i) pay[i] = n * agirlik[i] / toplam;
    std::size_t dagitilan = 0;
    for (std::size_t p : pay) dagitilan += p;
    // Hands the remainder out one by one from the first source on, making 16, 7 and 2 in that
    // example. The shares then add up to exactly n, which the loop below relies on to end.
    for (std::size_t i = 0; dagitilan < n; i = (i + 1) % pay.size(), ++dagitilan) ++pay[i];

    const auto dolu = [&](std::size_t i) { return girdiler[i].size() >= pay[i]; };
    std::size_t yazilan = 0;
    std::size_t no = 0;
    // Goes round the sources and gives each that still has room one new story. While yazilan is
    // below n some share is unfilled, so a source with room is always found.
    for (std::size_t k = 0; yazilan < n; k = (k + 1) % kaynaklar.size()) {
        if (dolu(k)) continue;
        Hikaye h = hikaye_kur(z, gun);
        // An unfitting story is dropped with its draws spent, and the turn passes to the next
        // source; this one tries again on the next round. With five fitting topics in 40 it takes
        // about eight tries for each entry.
        if (kaynaklar[k].kimlik == "rss:google-gib" && !gib_konusu_mu(h.konu)) continue;
        const std::string kok(site_koku(kaynaklar[k].adres));
        girdiler[k].push_back({h.baslik, h.aciklama, fmt::format("{}/ekonomi/{}", kok, slug(h.baslik, no++))});
        ++yazilan;
        // One story in eight is told by a second source, one in forty by a third.
        const std::size_t anlatan = z.olasilik(1, 8) ? (z.olasilik(1, 5) ? 2 : 1) : 0;
        for (std::size_t a = 0, d = k; a < anlatan && yazilan < n; ++a) {
            // A step of 1 to size - 1 never lands on the source it left. With 10 sources, d at 9
            // and a draw of 3, the step is 4 and d becomes 3. The second step may come back to k,
            // which the next line checks.
            d = (d + 1 + z.alt(kaynaklar.size() - 1)) % kaynaklar.size();
            // A teller that cannot take the story is not replaced by another draw, so retellings
            // grow rarer as the shares fill up.
            if (dolu(d) || d == k || kaynaklar[d].kimlik == "rss:google-gib") continue;
            const Hikaye o = ikinci_anlatim(z, h, gun);
            const std::string dkok(site_koku(kaynaklar[d].adres));
            girdiler[d].push_back({o.baslik, o.aciklama, fmt::format("{}/haber/{}", dkok, slug(o.baslik, no++))});
            ++yazilan;
        }
    }
    // A source that got no entry is passed over instead of being written as an empty channel.
    for (std::size_t i = 0; i < kaynaklar.size(); ++i)
        if (!girdiler[i].empty())
            (void)beslemeyi_onbellege_yaz(onbellek, kaynaklar[i].kimlik, govde(kaynaklar[i], girdiler[i], gun));
}

// Noon of the day in Türkiye: the scores are the same whenever the day is made.
Zaman ogle(Tarih gun) {
    using namespace std::chrono;
    // Türkiye is at UTC+3 and sys_days counts from midnight UTC, so local noon is 09:00 here.
    return sys_days(year{gun.yil} / month{gun.ay} / day{gun.gun}) + hours{12 - 3};
}

// Uses gunun_beslemeleri, as the writer does, so the preview asks for the sources that were
// written. Its callers take an absent result as a day without items.
std::optional<GunSonucu> on_gorunum(const fs::path& onbellek, Tarih gun) {
    Servis servis = Servis::yeni();
    servis.onbellek_dizini = onbellek;
    servis.kaynaklari_ayarla(gunun_beslemeleri());
    return diskten_on_gorunum(servis, gun, ogle(gun));
}

}  // namespace

// The first of several sources with the same kimlik is kept, in the order of the topics. A
// repeated one would get a second share under a cache key already in use.
std::vector<Kaynak> gunun_beslemeleri() {
    std::vector<Kaynak> r;
    for (const Kaynak& k : konulardan_kaynaklar(Ayarlar::varsayilan().konular))
        if (std::none_of(r.begin(), r.end(), [&](const Kaynak& o) { return o.kimlik == k.kimlik; })) r.push_back(k);
    return r;
}

void gunu_onbellege_yaz(const fs::path& onbellek, Tarih gun) {
    (void)sayfayi_onbellege_yaz(onbellek, gun, rg_sayfasi_kur(gun));
    const std::vector<Kaynak> kaynaklar = gunun_beslemeleri();
    // What the Gazette gives is counted first; a feed item lost on the way
    // (a title the scorer's de-duplication folds) is made up for.
    std::size_t n = GUN_MADDE_SAYISI;
    // Runs before any feed is written, so in a new folder it counts the Gazette alone. The min
    // keeps the unsigned n from wrapping when the Gazette already gives more than the target.
    if (const auto yalniz_rg = on_gorunum(onbellek, gun)) n -= std::min(n, yalniz_rg->maddeler.size());
    // Each round raises n by what was missing. If the target were 300 and the Gazette gave 50, n
    // would start at 250; a preview of 290 would raise it to 260. After four rounds the last set
    // stays, even if it is short.
    for (int tur = 0; tur < 4; ++tur) {
        beslemeleri_yaz(onbellek, gun, kaynaklar, n);
        const auto g = on_gorunum(onbellek, gun);
        const std::size_t var = g ? g->maddeler.size() : 0;
        if (var >= GUN_MADDE_SAYISI) break;
        n += GUN_MADDE_SAYISI - var;
    }
}

// An absent preview becomes an empty day rather than an error. The summary cache is local to the
// call, so no summary is carried over from an earlier one.
GunSonucu onbellekten_gun(const fs::path& onbellek, Tarih gun) {
    GunSonucu g = on_gorunum(onbellek, gun).value_or(GunSonucu{});
    OzetOnbellegi ozetler = OzetOnbellegi::yeni();
    maddeleri_ozetle(g.maddeler, OzetAyar{}, ozetler);
    return g;
}

// d has to live through both calls, since the second reads the folder that the first has filled.
GunSonucu gercekci_gun(Tarih gun) {
    test::GeciciDizin d;
    gunu_onbellege_yaz(d.yol(), gun);
    return onbellekten_gun(d.yol(), gun);
}

// The second argument holds the alert's words in one string, parted by commas. Several of them,
// such as "gecikme zammı" and "asgari ücret", also stand in KONULAR, so stories of the day can
// contain them.
std::vector<Uyari> gunun_uyarilari() {
    return {Uyari::yeni("KDV iadesi", "kdv, iade"),
            Uyari::yeni("e-Fatura", "e-fatura, e-arşiv"),
            Uyari::yeni("Beyanname süreleri", "beyanname, süre uzatımı"),
            Uyari::yeni("SGK primleri", "sgk, prim"),
            Uyari::yeni("Asgari ücret", "asgari ücret"),
            Uyari::yeni("Yapılandırma", "yapılandırma, af"),
            Uyari::yeni("Gecikme zammı", "gecikme zammı, gecikme faizi"),
            Uyari::yeni("Teşvikler", "teşvik, istisna"),
            Uyari::yeni("Gümrük", "gümrük, ithalat, ihracat"),
            Uyari::yeni("Vergi cezaları", "vergi cezası, usulsüzlük")};
}

void ev_kur(const fs::path& ev, Tarih gun) {
    // Answers HOME with ev and every other name as unset, so lookups made through it do not find
    // the caller's own folders. It has to exist before the settings and alerts below are loaded or
    // saved, and last until they are.
    OrtamSahtesi ortam([&](std::string_view ad) -> std::optional<std::string> {
        if (ad == "HOME") return ev.string();
        return std::nullopt;
    });
    // konular keeps its default, which gunun_beslemeleri also starts from, so the saved settings
    // and the cached feeds speak of the same sources.
    Ayarlar a = Ayarlar::varsayilan();
    a.tanitim_gosterildi = true;
    a.konu_secimi_yapildi = true;
    a.otomatik_baslat = false;
    (void)a.kaydet();
    UyariDeposu uyarilar = UyariDeposu::yukle();
    // Replaces the whole list, so alerts already stored in this home are not kept and a second
    // call does not double them.
    uyarilar.uyarilar = gunun_uyarilari();
    (void)uyarilar.kaydet();
    // The cache path is built from ev itself and not looked up through ortam, so it has to be kept
    // in step with where the reader of this home looks.
    gunu_onbellege_yaz(ev / ".cache" / "Norvika", gun);
}

}  // namespace norvika::olcum
