#pragma once
// The hosts the program talks to. Paths and queries stay with the code that
// builds the addresses; only the hosts are configuration, kept here in one place.

#include <string_view>

namespace norvika::sunucular {

inline constexpr std::string_view RESMI_GAZETE = "www.resmigazete.gov.tr";
inline constexpr std::string_view SGK = "www.sgk.gov.tr";

// Publishers' own feeds (and their site searches).
inline constexpr std::string_view AA = "www.aa.com.tr";
inline constexpr std::string_view BLOOMBERGHT = "www.bloomberght.com";
inline constexpr std::string_view DUNYA = "www.dunya.com";
inline constexpr std::string_view EKONOMIM = "www.ekonomim.com";
inline constexpr std::string_view HABERTURK = "www.haberturk.com";
inline constexpr std::string_view CNNTURK = "www.cnnturk.com";
inline constexpr std::string_view EKONOMIST = "www.ekonomist.com.tr";
inline constexpr std::string_view SOZCU = "www.sozcu.com.tr";
inline constexpr std::string_view TRT_HABER = "www.trthaber.com";
inline constexpr std::string_view MUHASEBETR = "www.muhasebetr.com";
inline constexpr std::string_view MUHASEBENEWS = "www.muhasebenews.com";
inline constexpr std::string_view BBC = "www.bbc.com";
inline constexpr std::string_view EURONEWS_TR = "tr.euronews.com";
inline constexpr std::string_view CUMHURIYET = "www.cumhuriyet.com.tr";
inline constexpr std::string_view MYNET = "www.mynet.com";
inline constexpr std::string_view MILLIYET = "www.milliyet.com.tr";

// The central bank; its feed also answers on the bare domain (the host
// without its first label), which the catalogue derives from this one.
inline constexpr std::string_view TCMB = "www.tcmb.gov.tr";

// The news aggregator: searches and topic headlines.
inline constexpr std::string_view GOOGLE_HABERLER = "news.google.com";

// Public bodies named by the site terms of the official searches.
inline constexpr std::string_view GIB = "www.gib.gov.tr";
inline constexpr std::string_view HAZINE_MALIYE = "www.hmb.gov.tr";
inline constexpr std::string_view KGK = "www.kgk.gov.tr";
inline constexpr std::string_view TURMOB = "www.turmob.org.tr";
inline constexpr std::string_view CALISMA = "www.csgb.gov.tr";
inline constexpr std::string_view TICARET = "www.ticaret.gov.tr";

// Market prices: the currency and gold rates in lira, and the stock-index chart.
inline constexpr std::string_view PIYASA_KURLARI = "finans.truncgil.com";
inline constexpr std::string_view PIYASA_GRAFIGI = "query1.finance.yahoo.com";

}  // namespace norvika::sunucular
