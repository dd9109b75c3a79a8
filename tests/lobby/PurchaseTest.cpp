/*
 * Drives PlayerInfoManager::BuyItem with product and purchase ids and checks both the live player
 * data and the stored values after each outcome. A purchase is granted only if the product is
 * known and the purchase id is usable and not yet remembered. Remembered ids live in the same
 * store as the goods, which is how a repeated delivery is recognised after a restart. Each test
 * calls Build before touching the player, because the player data and the store belong to the
 * scene that Build creates.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/PlayerInfoManager.h"
#include "lobby/LobbyFixture.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/TempDirectory.h"

namespace {

using Buy = PlayerInfoManager::BuyResult;

class PurchaseTest : public testing_support::LobbyFixture {
protected:
    // Reads the live counts in item order, the order used by the booster columns in the table
    // below.
    std::array<int, 5> Boosters() {
        return {Player().Item1Count(), Player().Item2Count(), Player().Item3Count(), Player().Item4Count(),
                Player().Item5Count()};
    }
};

TEST_F(PurchaseTest, EveryProductGrantsItsGoods) {
    struct Case {
        const char* product;
        int gold;
        std::array<int, 5> boosters;
        // A zero-based index into isPurchasedPackages. The stored keys count from 1, so index 0
        // belongs to HasPackage1.
        int package;  // -1 for none
    };
    const Case cases[] = {
        {"gold_01", 1000, {}, -1},
        {"gold_02", 5500, {}, -1},
        {"gold_03", 12000, {}, -1},
        {"gold_04", 39000, {}, -1},
        {"gold_05", 200000, {}, -1},
        {"package_01", 5000, {20, 20, 20, 20, 20}, -1},
        {"package_02", 10000, {60, 60, 60, 60, 60}, -1},
        {"package_03", 30000, {100, 100, 100, 150, 150}, -1},
        {"event_package_01", 0, {5, 5, 5, 5, 5}, 0},
        {"event_package_02", 0, {20, 20, 20, 20, 20}, 1},
        {"event_package_03", 0, {60, 60, 60, 80, 80}, 2},
        {"event_package_04", 0, {150, 150, 150, 300, 300}, 3},
    };
    for (const Case& c : cases) {
        // Starting amounts above zero show that goods are added and not set: package_01 must give
        // 5100 gold and 21 of each booster. Building anew for each case also empties the memory of
        // purchases, without which "order-1" would be granted only the first time.
        Build({{"Gold", 100}, {"Item1", 1}, {"Item2", 1}, {"Item3", 1}, {"Item4", 1}, {"Item5", 1}});
        EXPECT_EQ(Player().BuyItem(c.product, "order-1"), Buy::Granted) << c.product;
        EXPECT_EQ(Player().Gold(), 100 + c.gold) << c.product;
        EXPECT_EQ(Prefs().GetInt("Gold"), 100 + c.gold) << c.product;
        const std::array<int, 5> expected{1 + c.boosters[0], 1 + c.boosters[1], 1 + c.boosters[2],
                                          1 + c.boosters[3], 1 + c.boosters[4]};
        EXPECT_EQ(Boosters(), expected) << c.product;
        EXPECT_EQ(Prefs().GetInt("Item5"), expected[4]) << c.product;
        for (int p = 0; p < 4; ++p) {
            const std::string key = "HasPackage" + std::to_string(p + 1);
            // Checks all four flags, so a package must mark its own and leave the others alone.
            // With -1 none may be set.
            EXPECT_EQ(Player().isPurchasedPackages[static_cast<std::size_t>(p)], p == c.package) << c.product;
            EXPECT_EQ(Prefs().GetInt(key), p == c.package ? 1 : 0) << c.product << " " << key;
        }
        EXPECT_FALSE(Player().IsRemovedAds()) << c.product;
        EXPECT_FALSE(Player().isRequestBuy) << c.product << ": the result popup took the request";
    }
}

TEST_F(PurchaseTest, RemovingAdsStoresTheFlag) {
    Build({{"Gold", 100}});
    EXPECT_EQ(Player().BuyItem("remove_ads", "order-9"), Buy::Granted);
    EXPECT_TRUE(Player().IsRemovedAds());
    EXPECT_EQ(Prefs().GetInt("RemoveAds"), 1);
    EXPECT_EQ(Player().Gold(), 100);
    EXPECT_FALSE(Player().isRequestBuy);
}

TEST_F(PurchaseTest, GoldFromAPurchaseStopsAtTheCap) {
    // Adding 200000 would give 2000199000, which still fits an int but lies above the cap, so the
    // sum is cut to 2000000000.
    Build({{"Gold", 1999999000}});
    Player().BuyItem("gold_05", "order-1");
    EXPECT_EQ(Player().Gold(), 2000000000);
}

TEST_F(PurchaseTest, AnUnknownProductOrAPurchaseWithoutIdentityChangesNothingAndSaysSo) {
    struct Case {
        const char* product;
        std::string purchase;
        Buy result;
    };
    // Product ids are matched with their case. A purchase id must not be empty, hold a newline,
    // which separates the entries in the stored memory, or run to 201 characters.
    const Case cases[] = {
        {"gold_06", "order-1", Buy::UnknownProduct},
        {"Gold_01", "order-1", Buy::UnknownProduct},
        {"", "order-1", Buy::UnknownProduct},
        {"gold_01", "", Buy::NoPurchaseId},
        {"gold_01", "order\n1", Buy::NoPurchaseId},
        {"gold_01", std::string(201, 'x'), Buy::NoPurchaseId},
    };
    for (const Case& c : cases) {
        Build({{"Gold", 100}});
        // Taken after Build, since starting up may write values of its own. Comparing the whole
        // store catches any changed key, the memory of purchases included.
        const auto before = Prefs().All();
        platform::LogCapture log;
        EXPECT_EQ(Player().BuyItem(c.product, c.purchase), c.result) << c.product;
        EXPECT_EQ(Prefs().All(), before) << c.product;
        EXPECT_EQ(Player().Gold(), 100) << c.product;
        EXPECT_TRUE(log.Contains("not granted")) << c.product;
    }
}

TEST_F(PurchaseTest, APurchaseDeliveredAgainIsGrantedOnceEvenAfterARestart) {
    platform::fixtures::TempDirectory directory;
    // Uses a store in a directory in place of the one in memory, so that a second Build on the
    // same path can stand for a restart.
    Build({}, firstDay, std::make_unique<platform::Preferences>(directory.Path()));
    EXPECT_EQ(Player().BuyItem("package_01", "order-1"), Buy::Granted);
    {
        platform::LogCapture log;
        EXPECT_EQ(Player().BuyItem("package_01", "order-1"), Buy::AlreadyGranted);
        EXPECT_TRUE(log.Contains("order-1"));
    }
    EXPECT_EQ(Player().Gold(), 5000);
    EXPECT_EQ(Player().BuyItem("package_01", "order-2"), Buy::Granted) << "another purchase of the same product";
    EXPECT_EQ(Player().Gold(), 10000);

    // No starting values are passed, so the gold and the remembered purchases can come only from
    // the directory.
    Build({}, firstDay, std::make_unique<platform::Preferences>(directory.Path()));
    EXPECT_EQ(Player().Gold(), 10000);
    EXPECT_EQ(Player().BuyItem("package_01", "order-1"), Buy::AlreadyGranted);
    // Two granted purchases of 20 each make 40. The repeated deliveries add nothing.
    EXPECT_EQ(Player().Item3Count(), 40);
}

TEST_F(PurchaseTest, TheNewestPurchasesAreRemembered) {
    Build();
    // Each of the 150 ids is new, so all are granted at 1000 gold apiece, even after the memory is
    // full.
    for (int i = 0; i < 150; ++i) Player().BuyItem("gold_01", "order-" + std::to_string(i));
    EXPECT_EQ(Player().Gold(), 150000);
    const std::string memory = Prefs().GetString("GrantedPurchases");
    // One newline stands for each remembered purchase. With 100 kept, the memory runs from
    // order-50 to order-149, and the two checks below try both ends of it.
    EXPECT_EQ(std::count(memory.begin(), memory.end(), '\n'), 100);
    EXPECT_EQ(Player().BuyItem("gold_01", "order-149"), Buy::AlreadyGranted);
    EXPECT_EQ(Player().BuyItem("gold_01", "order-50"), Buy::AlreadyGranted);
}

TEST_F(PurchaseTest, ABoughtEventPackageShowsItsSoldOutCover) {
    Build({{"HasPackage1", 1}, {"HasPackage3", 7}});
    std::vector<platform::Node*> covers;
    for (int i = 0; i < 3; ++i) {
        platform::Node& cover = Scene().Root().AddChild("Cover" + std::to_string(i));
        // The covers start hidden, so one that shows later was switched on by the player data.
        cover.SetActive(false);
        covers.push_back(&cover);
    }
    // There are four packages but three covers, so both the check and the last purchase have to
    // cope with a list that is too short.
    Player().objPackageBlackSlots = covers;  // the fourth cover is missing

    Player().CheckHavePackages();
    EXPECT_TRUE(covers[0]->ActiveSelf());
    EXPECT_FALSE(covers[1]->ActiveSelf());
    EXPECT_FALSE(covers[2]->ActiveSelf()) << "only a stored 1 is bought";

    // The cover has to appear through the purchase itself, as CheckHavePackages is not called
    // again here.
    Player().BuyItem("event_package_02", "order-1");
    EXPECT_TRUE(covers[1]->ActiveSelf());
    Player().BuyItem("event_package_04", "order-2");
    EXPECT_TRUE(Player().isPurchasedPackages[3]);
}

}  // namespace
