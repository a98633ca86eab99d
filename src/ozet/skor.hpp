#pragma once
// Sentence scoring for the rule engine: candidates, TF-IDF weight, TextRank
// centrality, signal-word bonus, and the choice by maximal marginal relevance.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ozet/ayar.hpp"
#include "ozet/analiz.hpp"

namespace norvika {

using TerimFrekansi = std::map<std::string, double>;

struct CumleSkorlari {
    std::vector<std::pair<std::size_t, double>> skorlar;  // (candidate index, score), in order
    std::vector<std::vector<double>> benzerlik;           // symmetric, 1.0 on the diagonal
};

// The sentences that pass the length limit and every noise test, in order.
std::vector<std::string> aday_cumleler(const std::vector<std::string>& cumleler, const OzetAyar& ayar,
                                       std::string_view sade_baslik);

// Those candidates without a single glued word.
std::vector<std::string> temiz_adaylar(const std::vector<std::string>& adaylar);

TerimFrekansi terim_frekansi(std::string_view cumle);
std::vector<TerimFrekansi> terim_frekanslari(const std::vector<std::string>& cumleler);

// In [0, 1]; 0 when either map is empty.
double kosinus_benzerligi(const TerimFrekansi& a, const TerimFrekansi& b);

// Legislative signal words, dates, amounts and article references: a multiple of 0.125 in [0, 1].
double anahtar_bonusu(std::string_view cumle);

CumleSkorlari cumle_skorla(const std::vector<std::string>& adaylar);

// Up to `k` candidate indices, ascending.
std::vector<std::size_t> mmr_sec(const CumleSkorlari& skorlar, std::size_t k);

namespace ozet_ic {
// One sentence of `karakter` characters through the candidate tests, in
// their order; its analysis when it passes.
std::optional<CumleAnalizi> aday_analizi(std::string_view cumle, std::size_t karakter, const OzetAyar& ayar,
                                         const CumleAnalizi& baslik);

// `cumle_skorla` over sentences already analysed.
CumleSkorlari skorla(const std::vector<CumleAnalizi>& adaylar);
}  // namespace ozet_ic

}  // namespace norvika
