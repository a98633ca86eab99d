#pragma once
// Feed descriptions (HTML fragments) to plain text for the summariser: one
// text block per line.

#include <string>
#include <string_view>

namespace norvika {

// The plain text of an HTML fragment: no empty lines, every line trimmed,
// lines joined by one line feed, none at the end. Never fails.
std::string html_metne(std::string_view html);

// Removes what is left of doubly encoded or '&'-less entities ("&nbsp;", "nbsp;", ...).
std::string artik_varliklari_temizle(std::string_view metin);

// Each line collapsed with `bosluk_sadele`, empty lines dropped, joined by line feeds.
std::string satirlari_sadele(std::string_view metin);

}  // namespace norvika
