/*
 * Exercises a channel whose two ends come as a pair from kanal<T>(): a sender that can be copied
 * and a receiver that can only learn of the senders through what it reads. The cases follow the
 * lifetime of the ends, since destroying one is what tells the other to stop. Received states tell
 * an empty queue (Bos) from one with no sender left (Koptu), and messages still queued come before
 * Koptu.
 */
#include "kanal.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace norvika {
namespace {

TEST(Kanal, GondericilerGidinceAliciKopukGorur) {
    auto [g, a] = kanal<int>();
    auto g2 = g;
    EXPECT_TRUE(g.gonder(1));
    { auto gecici = std::move(g); }
    EXPECT_EQ(a.dene().durum, AlimDurumu::Geldi);
    EXPECT_EQ(a.dene().durum, AlimDurumu::Bos);  // one sender is left
    EXPECT_TRUE(g2.gonder(2));
    { auto gecici = std::move(g2); }
    // What was queued before the last sender left still arrives, then nothing.
    auto al = a.dene();
    ASSERT_EQ(al.durum, AlimDurumu::Geldi);
    EXPECT_EQ(*al.deger, 2);
    EXPECT_EQ(a.dene().durum, AlimDurumu::Koptu);
    EXPECT_EQ(a.al(), std::nullopt);
    EXPECT_EQ(a.bekle(std::chrono::milliseconds(1)).durum, AlimDurumu::Koptu);
}

TEST(Kanal, AliciGidinceGonderimBasarisiz) {
    auto [g, a] = kanal<std::string>();
    EXPECT_TRUE(g.alici_var_mi());
    { auto gecici = std::move(a); }
    EXPECT_FALSE(g.alici_var_mi());
    EXPECT_FALSE(g.gonder("kayıp"));
}

TEST(Kanal, BeklemeZamanAsimindaBos) {
    auto [g, a] = kanal<int>();
    EXPECT_EQ(a.bekle(std::chrono::milliseconds(5)).durum, AlimDurumu::Bos);
}

TEST(Kanal, SekizGondericiHicbirMesajiKaybetmezVeCiftlemez) {
    auto [g, a] = kanal<int>();
    constexpr int kGonderici = 8, kHer = 5000;
    std::vector<std::thread> iplikler;
    // Thread i sends i * 5000 to i * 5000 + 4999, so the ranges do not overlap and the sorted
    // result must equal its own indexes.
    for (int i = 0; i < kGonderici; ++i)
        iplikler.emplace_back([g = g, i] {
            for (int j = 0; j < kHer; ++j) ASSERT_TRUE(g.gonder(i * kHer + j));
        });
    { auto gecici = std::move(g); }
    std::vector<int> gelen;
    // The blocking receive ends by itself once every thread's copy is gone.
    while (auto d = a.al()) gelen.push_back(*d);
    for (auto& t : iplikler) t.join();
    ASSERT_EQ(gelen.size(), std::size_t{kGonderici * kHer});
    std::sort(gelen.begin(), gelen.end());
    for (int i = 0; i < kGonderici * kHer; ++i) ASSERT_EQ(gelen[i], i);
}

TEST(Kanal, BloklayanAlimGelenMesajlaUyanir) {
    auto [g, a] = kanal<int>();
    std::thread t([g = std::move(g)] { g.gonder(7); });
    // The message may be queued before or after this call starts to wait; both orders must give 7.
    EXPECT_EQ(a.al(), 7);
    t.join();
}

}  // namespace
}  // namespace norvika
