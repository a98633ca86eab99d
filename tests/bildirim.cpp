/*
 * Checks that the in-memory notifier holds one notice at a time: a newer one replaces it, and
 * reading it empties the slot.
 */
#include "bildirim.hpp"

#include <gtest/gtest.h>

namespace norvika {
namespace {

TEST(BellekBildirici, SonBildirimiTutar) {
    BellekBildirici b;
    EXPECT_FALSE(b.son_bildirimi_al().has_value());
    ASSERT_TRUE(b.bildir("Norvika", "ilk").has_value());
    ASSERT_TRUE(b.bildir_baglantili("Norvika", "ikinci", "norvika:ac").has_value());
    EXPECT_EQ(b.son_bildirimi_al(), (KayitliBildirim{"ikinci", "norvika:ac"}));
    EXPECT_FALSE(b.son_bildirimi_al().has_value());
    ASSERT_TRUE(b.bildir_baglantili("Norvika", "x", "norvika:ac").has_value());
    // The address of the previous notice must not survive into one sent without any.
    ASSERT_TRUE(b.bildir("başka başlık", "adressiz").has_value());
    EXPECT_EQ(b.son_bildirimi_al(), (KayitliBildirim{"adressiz", std::nullopt}));
}

}  // namespace
}  // namespace norvika
