#pragma once
// The market prices for the window's strip, fetched on a short-lived thread
// of their own: the currency and gold rates first (their failure is the
// whole fetch's), then the stock-index chart (its failure only leaves the
// index row out). Each fetch makes its own client and keeps nothing.

#include <optional>
#include <string>
#include <vector>

#include "hata.hpp"
#include "http.hpp"
#include "isci/mesajlar.hpp"
#include "kanal.hpp"
#include "piyasa.hpp"
#include "platform/baglam.hpp"

namespace norvika {

// The rates document and the index chart of the last five days.
std::string piyasa_kur_adresi();
std::string piyasa_grafik_adresi();

struct PiyasaVerisi {
    std::vector<PiyasaFiyati> fiyatlar;        // dollar, euro, gram gold (those given), then the index
    std::optional<std::string> kaynak_tarihi;  // the rates' own update time
    bool operator==(const PiyasaVerisi&) const = default;
};

Sonuc<PiyasaVerisi> piyasa_verisi_getir(const HttpIstemci& istemci);

// With a fresh default client; writes the log line.
IsciSonucu::Piyasa piyasa_getir();

// The thread's body: fetch, send, ask for a repaint when the send went through.
void piyasa_is_parcacigi(KanalGonderici<IsciSonucu> gonderici, BaglamPtr baglam);

// Starts the body on a detached thread; a thread that cannot start stops the program.
void piyasa_baslat(KanalGonderici<IsciSonucu> gonderici, BaglamPtr baglam);

}  // namespace norvika
