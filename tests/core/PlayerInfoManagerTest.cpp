/*
 * Tests the player's data from the stored preferences up to what the screen shows. Build makes a
 * scene around a given store, clock and locale and starts the player in it; a test then acts on
 * the player and reads the result from its getters, the store, the log or the nodes it has hooked
 * up. The first tests cover loading and the repair of stored values, the later ones gold,
 * boosters, the store popup, rank records, star boxes, removed ads, language and the snapshot. The
 * player and its helpers are reached through GetInstance, so a test must call Build before using
 * them.
 */
#include "core/PlayerInfoManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/PreferenceKeys.h"
#include "hud/UIManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Preferences.h"
#include "platform/Scene.h"
#include "platform/ScrollView.h"
#include "platform/Tween.h"
#include "platform/WallClock.h"
#include "platform/Widgets.h"
#include "scene/CallLog.h"
#include "scene/PlayerInfoSetup.h"
#include "scene/PlayerSnapshot.h"
#include "services/AdManager.h"
#include "support/StoredPreferences.h"

namespace {

using Item = DataMaster::ItemType;
using Language = DataMaster::LanguageType;
using Rank = DataMaster::RankGameType;
using testing_support::Stored;

constexpr int intMax = std::numeric_limits<int>::max();
constexpr int intMin = std::numeric_limits<int>::min();

class PlayerInfoManagerTest : public ::testing::Test {
protected:
    // A fixed day keeps the day check repeatable; it is stored as 20240310, that is year * 10000 +
    // month * 100 + day.
    static constexpr platform::LocalDateTime today{2024, 3, 10, 12, 0, 0};

    // A fresh scene whose store holds `stored`, on a device whose locale is `locale`; the player
    // data is woken and started as the game does it.
    PlayerInfoManager& Build(const Stored& stored = {}, std::string locale = "en_US.UTF-8") {
        // The old scene goes before the new one is made. Tests that call Build in a loop must take
        // the player and their nodes anew each time and not use references from an earlier round.
        scene.reset();
        auto prefs = testing_support::Holding(stored);
        // Only LANG is answered and every other name is reported as unset, so the settings of the
        // machine running the tests cannot choose the language. The locale is captured by value
        // because the device keeps this function after Build has returned.
        platform::Device device({}, [locale](std::string_view name) -> std::optional<std::string> {
            if (name == "LANG") return locale;
            return std::nullopt;
        });
        // The clock has to be set before the player is built, since the day check runs during the
        // load.
        device.GetWallClock().Set(today);
        scene = std::make_unique<platform::Scene>(std::move(prefs), std::move(device));
        BuildPlayerInfo(*scene);
        PlayerInfoManager& player = *PlayerInfoManager::GetInstance();
        // The top bar starts away, the native-ad frame in its place, as a stage leaves them.
        player.objHeartUI = &AddNode("HeartUI");
        player.objHeartUI->localPosition = {0.0f, 2500.0f, 0.0f};
        player.objNativeAdsFrame = &AddNode("NativeAdsFrame");
        player.objNativeAdsFrame->localPosition = {0.0f, 125.0f, 0.0f};
        return player;
    }

    platform::Preferences& Prefs() { return scene->Prefs(); }
    const std::vector<std::string>& Calls() { return CallLog::GetInstance()->Calls(); }
    bool Called(const std::string& call) { return std::ranges::find(Calls(), call) != Calls().end(); }

    // The node hangs under the root of the current scene, so the reference is good only until the
    // next Build.
    platform::Node& AddNode(const std::string& name) { return scene->Root().AddChild(name); }

    std::unique_ptr<platform::Scene> scene;
};

// The key table as the game stores it: every key, its type and the default its readers pass.
struct ExpectedKey {
    std::string name;
    PreferenceType type;
    // The alternative held here counts too: an int 0 and a float 0 are different defaults.
    platform::PreferenceValue defaultValue;
};

TEST_F(PlayerInfoManagerTest, KeyTableHoldsEveryKeyWithItsTypeAndDefault) {
    using enum PreferenceType;
    // Keys whose default is not 0 need the most care, because a changed default alters what
    // players without the key get. The two card texts default to 150 and 50 times '2', the mark
    // for a card not owned.
    const std::vector<ExpectedKey> expected = {
        {"Gold", Int, 0}, {"Item1", Int, 0}, {"Item2", Int, 0}, {"Item3", Int, 0}, {"Item4", Int, 0},
        {"Item5", Int, 0}, {"StarReward", Int, 0}, {"StarRewardNum", Int, 0}, {"RemoveAds", Int, 0},
        {"HasPackage1", Int, 0}, {"HasPackage2", Int, 0}, {"HasPackage3", Int, 0}, {"HasPackage4", Int, 0},
        {"HasCollection", Text, std::string(150, '2')}, {"HasCollectionSet", Text, std::string(50, '2')},
        {"FirstOpenDate", Text, std::string()}, {"DailyCount", Int, 0}, {"DailyDatetime", Int, 0},
        {"LoginDateTime", Int, 0}, {"DailyMissionNum", Int, 0}, {"RankRecordTurnScore", Int, 0},
        {"RankRecordTurnLink", Int, 0}, {"RankRecordTimeScore", Int, 0}, {"RankRecordTimeLink", Int, 0},
        {"RankRecordCombo", Int, 0}, {"Language", Int, -1}, {"MusicOn", Int, 1}, {"SEOn", Int, 1},
        {"Stage_{0}_Star", Int, 0}, {"FailCount", Int, 0}, {"TotalRescueStar", Int, 0},
        {"TutoRainbowCount", Int, 0}, {"DisplayRatio", Float, 1.78f}, {"Agreement", Int, 0},
        {"TitleAdCount", Int, 0}, {"LastSaveDay", Text, std::string()}, {"LastSaveTime", Text, std::string()},
        {"ReviewCounter", Int, 1}, {"ReviewCheckTotal", Int, 0}, {"EnablePush", Int, -1}, {"LoginLog", Int, 0},
        {"RankModeFirstNoti", Int, 0}, {"DailyRewardTime", Int, 0}, {"DailyRewardNum", Int, 0},
        {"MovieShareCount", Int, 0}, {"AdTimerLeft", Text, std::string()}, {"AdTimerTemp", Text, std::string()},
        {"AdRewardCount", Int, 0}, {"AdRewardDay", Int, 19700101}, {"GrantedPurchases", Text, std::string()},
    };
    const auto all = PreferenceKeys::All();
    // Equal sizes together with finding each name below rule out a key that was added to the game
    // but not to this list.
    ASSERT_EQ(all.size(), expected.size());
    for (const ExpectedKey& want : expected) {
        const auto found = std::ranges::find_if(all, [&](const PreferenceKey* key) { return key->name == want.name; });
        ASSERT_NE(found, all.end()) << want.name;
        const PreferenceKey& key = **found;
        EXPECT_EQ(key.type, want.type) << want.name;
        // Only the default that belongs to the key's type is compared. Wrapping it in a
        // PreferenceValue lets one comparison check the type and the value.
        switch (key.type) {
            case Int: EXPECT_EQ(platform::PreferenceValue(key.intDefault), want.defaultValue) << want.name; break;
            case Float: EXPECT_EQ(platform::PreferenceValue(key.floatDefault), want.defaultValue) << want.name; break;
            case Text:
                EXPECT_EQ(platform::PreferenceValue(std::string(key.textDefault)), want.defaultValue) << want.name;
                break;
        }
    }
    // The table holds the pattern "Stage_{0}_Star"; the stage number takes the place of {0}.
    EXPECT_EQ(PreferenceKeys::StageStarName(17), "Stage_17_Star");
}

TEST_F(PlayerInfoManagerTest, FirstRunStartsFromTheDefaultsAndStoresOnlyWhatTheLoadWrites) {
    PlayerInfoManager& player = Build();
    EXPECT_EQ(player.Gold(), 0);
    // The sixth count is read as well, although the table has no key for it.
    EXPECT_EQ(player.Item1Count() + player.Item2Count() + player.Item3Count() + player.Item4Count() +
                  player.Item5Count() + player.Item6Count(),
              0);
    EXPECT_EQ(player.StarRewardCount(), 0);
    EXPECT_EQ(player.StarRewardCountNum(), 0);
    EXPECT_FALSE(player.IsRemovedAds());
    EXPECT_EQ(player.RankRecordTurnScore() + player.RankRecordCombo(), 0);
    EXPECT_EQ(player.missionType, 0);
    EXPECT_EQ(std::ranges::count(player.hasCollect, true), 0);
    EXPECT_EQ(player.selectedItem, Item::End);

    // The whole store is compared, in key order, so a load that began to write another key would
    // fail here. Gold, for example, reads as 0 but stays absent. Language is 0 because the
    // device's locale is English.
    const Stored expected = {
        {"DailyCount", 0},
        {"HasCollection", std::string(150, '2')},
        {"HasCollectionSet", std::string(50, '2')},
        {"Language", 0},
        {"LoginDateTime", 20240310},
        {"StarReward", 0},
    };
    EXPECT_EQ(Prefs().All(), expected);
}

TEST_F(PlayerInfoManagerTest, LoadRunsTheDayCheckAndTellsTheAdvertisingOfTheFlag) {
    // The day before today is stored, so the load must see a new day: mission 2 becomes 3, the
    // count of 4 goes back to 0, and the date moves to 20240310. This holds with and without
    // removed ads.
    for (const int removeAds : {0, 1}) {
        PlayerInfoManager& player =
            Build({{"RemoveAds", removeAds}, {"LoginDateTime", 20240309}, {"DailyMissionNum", 2}, {"DailyCount", 4}});
        EXPECT_EQ(AdManager::GetInstance()->IsRemovedAds(), removeAds == 1) << "the stored flag reaches the ads";
        EXPECT_EQ(player.missionType, 3) << "a new day moves the mission on";
        EXPECT_EQ(player.dailyCount, 0);
        EXPECT_EQ(Prefs().GetInt("LoginDateTime"), 20240310);
    }
}

TEST_F(PlayerInfoManagerTest, ReloadReplacesEveryLoadedValue) {
    PlayerInfoManager& player = Build({{"Gold", 10}, {"Item4", 2}, {"HasCollection", std::string(60, '1')},
                                       {"HasCollectionSet", std::string(50, '1')}, {"HasPackage2", 1}});
    ASSERT_EQ(std::ranges::count(player.hasCollect, true), 60);
    auto& label = AddNode("Gold").AddComponent<platform::Text>();
    player.textGoldCount = &label;

    // What a cloud load leaves in the store.
    Prefs().SetInt("Gold", 999);
    // Writing to the store directly leaves the player's own copies as they were, so until Init
    // runs the two differ. The new values are all smaller or empty except the gold, which shows up
    // anything Init merely adds to the old state.
    Prefs().SetInt("Item4", 0);
    Prefs().SetString("HasCollection", "");
    // Each character stands for one card and '1' means owned, so "21" owns only index 1. The rest
    // of the array must be cleared although the text says nothing about it.
    Prefs().SetString("HasCollectionSet", "21");
    Prefs().SetInt("HasPackage2", 0);
    player.Init();

    EXPECT_EQ(player.Gold(), 999);
    EXPECT_EQ(label.text, "999");
    EXPECT_EQ(player.Item4Count(), 0);
    EXPECT_EQ(std::ranges::count(player.hasCollect, true), 0) << "no card of the old state is kept";
    EXPECT_EQ(std::ranges::count(player.hasCollectSet, true), 1);
    EXPECT_TRUE(player.hasCollectSet[1]);
    // The array counts from 0 and the keys from 1: HasPackage2 is index 1.
    EXPECT_FALSE(player.isPurchasedPackages[1]);
}

TEST_F(PlayerInfoManagerTest, CollectionTextsArePaddedAndReadUpToTheirArrays) {
    struct Case {
        std::string stored;
        std::string storedAfter;
        int owned;
    };
    // A short text is filled up with '2' to 150 characters, so "1212" gains 146 and still owns two
    // cards. An empty text is left empty and owns none. A text of 200 is kept whole in the store,
    // but only the first collectCount characters are read.
    const Case cases[] = {
        {std::string(10, '1'), std::string(10, '1') + std::string(140, '2'), 10},
        {"", "", 0},
        {"1212", "1212" + std::string(146, '2'), 2},
        {std::string(200, '1'), std::string(200, '1'), PlayerInfoManager::collectCount},
    };
    for (const Case& c : cases) {
        PlayerInfoManager& player = Build({{"HasCollection", c.stored}});
        EXPECT_EQ(Prefs().GetString("HasCollection"), c.storedAfter) << c.stored;
        EXPECT_EQ(std::ranges::count(player.hasCollect, true), c.owned) << c.stored;
    }
    // The sets follow the same rule with 50 characters, so a single '1' gains 49.
    PlayerInfoManager& player = Build({{"HasCollectionSet", std::string("1")}});
    EXPECT_EQ(Prefs().GetString("HasCollectionSet"), "1" + std::string(49, '2'));
    EXPECT_TRUE(player.hasCollectSet[0]);
    EXPECT_FALSE(player.hasCollectSet[1]);
}

TEST_F(PlayerInfoManagerTest, StoredValuesOutOfRangeAreNormalisedAndLogged) {
    struct Case {
        const char* key;
        int stored;
        std::function<int(PlayerInfoManager&)> read;
        int expected;
    };
    const auto gold = [](PlayerInfoManager& p) { return p.Gold(); };
    const auto missionType = [](PlayerInfoManager& p) { return p.missionType; };
    const auto language = [](PlayerInfoManager& p) { return ToInt(p.LangType()); };
    // The two sound switches are read from the scene's snapshot and turned into 1 or 0, so that
    // they fit the int column of the table.
    const auto musicOn = [this](PlayerInfoManager&) { return TakePlayerSnapshot(*scene)->musicOn ? 1 : 0; };
    const auto seOn = [this](PlayerInfoManager&) { return TakePlayerSnapshot(*scene)->seOn ? 1 : 0; };
    // Gold above its cap is cut to 2000000000, while negative counts become 0. A mission number of
    // 13 or -3 also becomes 0. The sound switches fall back to their default of 1, and a language
    // outside 0 to 15 gives way to that of the device, here 0.
    const Case cases[] = {
        {"Gold", -5, gold, 0},
        {"Gold", 2000000001, gold, 2000000000},
        {"Gold", intMax, gold, 2000000000},
        {"Item1", -1, [](PlayerInfoManager& p) { return p.Item1Count(); }, 0},
        {"Item5", intMin, [](PlayerInfoManager& p) { return p.Item5Count(); }, 0},
        {"StarReward", -2, [](PlayerInfoManager& p) { return p.StarRewardCount(); }, 0},
        {"StarRewardNum", -1, [](PlayerInfoManager& p) { return p.StarRewardCountNum(); }, 0},
        {"DailyMissionNum", -3, missionType, 0},
        {"DailyMissionNum", 13, missionType, 0},
        {"Language", 16, language, 0},
        {"Language", -2, language, 0},
        {"MusicOn", 5, musicOn, 1},
        {"SEOn", -1, seOn, 1},
    };
    for (const Case& c : cases) {
        // The capture has to start before Build, because the messages are written during the load.
        platform::LogCapture log;
        PlayerInfoManager& player = Build({{c.key, c.stored}});
        EXPECT_EQ(c.read(player), c.expected) << c.key << " " << c.stored;
        // The store must hold the repaired value too, or the same message would return at each
        // start.
        EXPECT_EQ(Prefs().GetInt(c.key), c.expected) << c.key << " " << c.stored << " is replaced in the store";
        EXPECT_TRUE(log.Contains(c.key)) << c.key << " " << c.stored;
    }
}

// Whoever reads the key later, and whatever its type: each is said once, the same way, at start.
TEST_F(PlayerInfoManagerTest, StoredValuesOfAnotherTypeAreReplacedAndLoggedLikeValuesOutOfRange) {
    struct Case {
        const char* key;
        platform::PreferenceValue stored;
        platform::PreferenceValue expected;
        const char* logged;
    };
    // The type check comes before the range check, so a real number under an integer key is
    // refused even where its value would fit, as 2.5 is for Language. The message gives the
    // default that is put in place; for Language that is -1, and the later choice of a language
    // then stores 0. Stage keys are checked by their pattern, since each stage has a key of its
    // own.
    const Case cases[] = {
        {"Gold", std::string("lots"), 0, "Preference \"Gold\" holds \"lots\", not an integer; using 0"},
        {"Gold", 1e20f, 0, "Preference \"Gold\" holds 1e+20, not an integer; using 0"},
        {"Gold", -5, 0, "Preference \"Gold\" holds -5, outside 0 to 2000000000; using 0"},
        // No language chosen, so the device's is taken and stored.
        {"Language", 2.5f, 0, "Preference \"Language\" holds 2.5, not an integer; using -1"},
        {"FailCount", std::string("3"), 0, "Preference \"FailCount\" holds \"3\", not an integer; using 0"},
        {"Stage_12_Star", std::string("1"), 0, "Preference \"Stage_12_Star\" holds \"1\", not an integer; using 0"},
        {"HasCollection", 7, std::string(150, '2'), "Preference \"HasCollection\" holds 7, not a text; using the default text"},
        {"DisplayRatio", std::string("tall"), 1.78f, "Preference \"DisplayRatio\" holds \"tall\", not a real number; using 1.78"},
    };
    for (const Case& c : cases) {
        platform::LogCapture log;
        Build({{c.key, c.stored}});
        const platform::PreferenceValue* now = Prefs().Find(c.key);
        // Find returns null for an absent key, and the value is dereferenced next.
        ASSERT_NE(now, nullptr) << c.key;
        EXPECT_EQ(*now, c.expected) << c.key;
        // Exactly one line may name the key, so a value is not reported again by a later reader.
        EXPECT_EQ(std::ranges::count_if(log.Lines(), [&](const std::string& line) { return line.find(c.key) != std::string::npos; }),
                  1)
            << c.key;
        EXPECT_TRUE(log.Contains(c.logged)) << ::testing::PrintToString(log.Lines());
    }

    platform::LogCapture log;
    // Keys the game does not know are kept untouched and without a message. "Stage_x_Star" has no
    // number in its place and so counts as unknown, not as a stage key of the wrong type.
    Build({{"SomeLaterVersionsKey", std::string("kept")}, {"Stage_x_Star", std::string("kept")}});
    EXPECT_EQ(Prefs().GetString("SomeLaterVersionsKey"), "kept");
    EXPECT_EQ(Prefs().GetString("Stage_x_Star"), "kept");
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
}

TEST_F(PlayerInfoManagerTest, StoredValuesInRangeAreReadAsTheyAre) {
    platform::LogCapture log;
    // The highest accepted values are among these: 2000000000 gold and language 15. One more of
    // either is changed in the range test above.
    PlayerInfoManager& player = Build({{"Gold", 2000000000}, {"Item3", 7}, {"DailyMissionNum", 6}, {"Language", 15},
                                       {"RankRecordTimeLink", 42}, {"StarRewardNum", 3}});
    EXPECT_EQ(player.Gold(), 2000000000);
    EXPECT_EQ(player.Item3Count(), 7);
    EXPECT_EQ(player.missionType, 6);
    EXPECT_EQ(player.LangType(), Language::Hindi);
    EXPECT_EQ(player.RankRecordTimeLink(), 42);
    EXPECT_EQ(player.StarRewardCountNum(), 3);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PlayerInfoManagerTest, ChangesStayInRangeAndNeverOverflow) {
    // One row is one call on a fresh player: what the store holds before, what is done, and what
    // must then be read, stored and logged.
    struct Case {
        const char* what;
        Stored before;
        std::function<void(PlayerInfoManager&)> act;
        std::function<int(PlayerInfoManager&)> read;
        int expected;
        const char* key;  // null for the score, which is never stored
        bool kept;        // whether the key then holds the value, or is still absent
        bool logged;
    };
    const auto gold = [](PlayerInfoManager& p) { return p.Gold(); };
    const auto score = [](PlayerInfoManager& p) { return p.Score(); };
    // Results below 0 are stored as 0 and logged. Gold and stars stop at their upper limit in
    // silence, but a booster count that would pass the int range is logged. Using more gold or
    // boosters than there are changes nothing and writes nothing, so an absent key stays absent. A
    // negative amount to UseGold is refused and logged, as it would otherwise add gold.
    const Case cases[] = {
        {"gold above the cap", {}, [](auto& p) { p.ChangeGoldCount(2000000001); }, gold, 2000000000, "Gold", true,
         false},
        {"gold below 0", {}, [](auto& p) { p.ChangeGold(-10); }, gold, 0, "Gold", true, true},
        {"gold added to a full purse", {{"Gold", 2000000000}}, [](auto& p) { p.AddGold(intMax); }, gold, 2000000000,
         "Gold", true, false},
        {"gold added below 0", {{"Gold", 50}}, [](auto& p) { p.AddGold(-100); }, gold, 0, "Gold", true, true},
        {"gold used beyond the purse", {{"Gold", 50}}, [](auto& p) { p.UseGold(100); }, gold, 50, "Gold", true, false},
        {"gold used from nothing", {}, [](auto& p) { p.UseGold(100); }, gold, 0, "Gold", false, false},
        {"gold used up", {{"Gold", 50}}, [](auto& p) { p.UseGold(50); }, gold, 0, "Gold", true, false},
        {"gold used in a negative amount", {{"Gold", 50}}, [](auto& p) { p.UseGold(-100); }, gold, 50, "Gold", true,
         true},
        {"boosters added past the int range", {{"Item1", intMax - 1}},
         [](auto& p) { p.AddItemCount(Item::Hammer, intMax); }, [](auto& p) { return p.Item1Count(); }, intMax,
         "Item1", true, true},
        {"boosters added below 0", {{"Item2", 3}}, [](auto& p) { p.AddItemCount(Item::Rainbow, -10); },
         [](auto& p) { return p.Item2Count(); }, 0, "Item2", true, true},
        {"boosters set below 0", {}, [](auto& p) { p.SetItemCount(Item::Bomb, -4); },
         [](auto& p) { return p.Item4Count(); }, 0, "Item4", true, true},
        {"a booster used", {{"Item5", 2}}, [](auto& p) { p.UseItem(Item::BombM); },
         [](auto& p) { return p.Item5Count(); }, 1, "Item5", true, false},
        {"an empty booster used", {}, [](auto& p) { p.UseItem(Item::Pallette); },
         [](auto& p) { return p.Item3Count(); }, 0, "Item3", false, false},
        {"stars added past the int range", {{"StarReward", 5}}, [](auto& p) { p.AddStarReward(intMax); },
         [](auto& p) { return p.StarRewardCount(); }, intMax, "StarReward", true, false},
        {"stars set below 0", {}, [](auto& p) { p.SetStarReward(-3); }, [](auto& p) { return p.StarRewardCount(); },
         0, "StarReward", true, true},
        {"score added past the int range", {},
         [](auto& p) {
             // The first call already reaches the largest int; the second would overflow and must
             // leave the score there.
             p.AddScore(intMax);
             p.AddScore(intMax);
         },
         score, intMax, nullptr, false, false},
        {"score taken past the int range", {}, [](auto& p) { p.MinusScore(intMin); }, score, intMax, nullptr, false,
         false},
        {"score taken below the int range", {},
         [](auto& p) {
             // -10 minus the largest int lies 9 below the smallest int, so the score stops at
             // intMin. The row before takes away intMin from 0, which is 1 above the largest int
             // and stops at intMax.
             p.SetScore(-10);
             p.MinusScore(intMax);
         },
         score, intMin, nullptr, false, false},
    };
    for (const Case& c : cases) {
        PlayerInfoManager& player = Build(c.before);
        // Starts after Build, unlike in the load tests, so that only messages from the action
        // itself are counted.
        platform::LogCapture log;
        c.act(player);
        EXPECT_EQ(c.read(player), c.expected) << c.what;
        if (c.key != nullptr && c.kept) {
            // The fallback of -1 keeps an absent key apart from a stored 0, which several rows
            // expect.
            EXPECT_EQ(Prefs().GetInt(c.key, -1), c.expected) << c.what;
        }
        if (c.key != nullptr && !c.kept) {
            EXPECT_FALSE(Prefs().HasKey(c.key)) << c.what;
        }
        EXPECT_EQ(!log.Lines().empty(), c.logged) << c.what;
    }
}

TEST_F(PlayerInfoManagerTest, GoldLabelShowsEveryChange) {
    PlayerInfoManager& player = Build({{"Gold", 1500}});
    auto& label = AddNode("Gold").AddComponent<platform::Text>();
    player.textGoldCount = &label;
    player.UseGold(1000);
    EXPECT_EQ(label.text, "500");
    // 500 and 2000000000 together pass the cap, so the label must show the capped amount and not
    // the sum.
    player.AddGold(2000000000);
    EXPECT_EQ(label.text, "2000000000");
}

// The count expected afterwards differs between boosters, as does the price, so each has a row of
// its own.
struct RefillCase {
    Item type;
    const char* key;
    int price;
    int countAfter;
};

constexpr RefillCase refillCases[] = {
    {Item::Hammer, "Item1", 1000, 5}, {Item::Rainbow, "Item2", 1000, 4}, {Item::Pallette, "Item3", 1500, 4},
    {Item::Bomb, "Item4", 4000, 5},   {Item::BombM, "Item5", 2000, 5},
};

// The order of the array must follow the values of ItemType, which index it. Only the five
// boosters listed may be passed; Item::End would read outside it.
int CountOf(const PlayerInfoManager& player, Item type) {
    const int counts[] = {player.Item1Count(), player.Item2Count(), player.Item3Count(), player.Item4Count(),
                          player.Item5Count()};
    return counts[ToInt(type)];
}

TEST_F(PlayerInfoManagerTest, RefillTakesThePriceAndFillsTheBoosterToItsCap) {
    for (const RefillCase& c : refillCases) {
        // The 7 left over shows that exactly the price was taken: 4007 gold less 4000 for
        // Item::Bomb, for example.
        PlayerInfoManager& player = Build({{"Gold", c.price + 7}});
        player.objItemAddPopup = &AddNode("ItemAddPopup");
        // Calls recorded while the scene was being built are dropped, so the empty list below
        // speaks for the refill alone.
        CallLog::GetInstance()->Clear();
        player.ReChargeItem(c.type);

        EXPECT_EQ(CountOf(player, c.type), c.countAfter) << c.key;
        EXPECT_EQ(player.Gold(), 7) << c.key;
        EXPECT_EQ(Prefs().GetInt(c.key), c.countAfter) << c.key;
        EXPECT_EQ(Prefs().GetInt("Gold"), 7) << c.key;
        EXPECT_FALSE(player.IsActivedItemAddPopup()) << c.key << ": the refill closes its popup";
        EXPECT_TRUE(Calls().empty()) << c.key << ": the refill's analytics kind sends nothing";
    }
}

TEST_F(PlayerInfoManagerTest, RefillWithTooLittleGoldOpensTheStoreAndGrantsNothing) {
    for (const RefillCase& c : refillCases) {
        // One gold short of the price is the nearest case that must fail; the test above covers a
        // purse that is large enough.
        PlayerInfoManager& player = Build({{"Gold", c.price - 1}});
        auto& popup = AddNode("ChargePopup");
        // Hidden first, so that finding it active afterwards proves the refill opened it.
        popup.SetActive(false);
        player.objChargePopup = &popup;
        CallLog::GetInstance()->Clear();
        player.ReChargeItem(c.type);

        EXPECT_EQ(CountOf(player, c.type), 0) << c.key;
        EXPECT_EQ(player.Gold(), c.price - 1) << c.key;
        // A refused refill must not even write a 0 under the booster's key.
        EXPECT_FALSE(Prefs().HasKey(c.key)) << c.key;
        EXPECT_TRUE(popup.ActiveSelf()) << c.key;
        EXPECT_TRUE(player.IsHeartUIShown()) << c.key << ": the store brings the top bar with it";
    }
}

TEST_F(PlayerInfoManagerTest, RefillOfABoosterStillOwnedDoesNothing) {
    for (const RefillCase& c : refillCases) {
        // There is gold enough for any refill, so the one booster still owned is the only reason
        // left to refuse. A refill is for an empty booster and does not top one up.
        PlayerInfoManager& player = Build({{"Gold", 100000}, {c.key, 1}});
        CallLog::GetInstance()->Clear();
        player.ReChargeItem(c.type);
        EXPECT_EQ(CountOf(player, c.type), 1) << c.key;
        EXPECT_EQ(player.Gold(), 100000) << c.key;
        EXPECT_TRUE(Calls().empty()) << c.key;
    }
    PlayerInfoManager& player = Build({{"Gold", 100000}});
    CallLog::GetInstance()->Clear();
    // End is no booster: it must neither cost gold nor reach a price or a count.
    player.ReChargeItem(Item::End);
    EXPECT_EQ(player.Gold(), 100000);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(PlayerInfoManagerTest, RefillButtonRefreshesTheSelectedBoosterDuringAStage) {
    PlayerInfoManager& player = Build({{"Gold", 1500}});
    player.InitStageInfo(37);
    player.SetIsGaming(true);
    // The button passes no booster itself; the refill goes by selectedItem, which has to be set
    // before the click.
    player.selectedItem = Item::Pallette;
    // The booster's button as the interface shows it.
    auto& count = AddNode("ItemCount").AddComponent<platform::Text>();
    platform::Node& buy = AddNode("ItemBuy");
    // Index 2 is the place of Item::Pallette, the third booster, in the interface's arrays. They
    // are filled after Build so that they point at nodes of the current scene.
    UIManager::GetInstance()->textItemCount[2] = &count;
    UIManager::GetInstance()->objItemChargeImage[2] = &buy;
    CallLog::GetInstance()->Clear();
    player.OnClickedReChargeButton();

    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(count.text, "4");
    EXPECT_FALSE(buy.ActiveSelf()) << "a refilled booster needs no buying";
    // The purse held 1500, exactly the price, so a refill that uses up all the gold is allowed.
    EXPECT_EQ(player.Gold(), 0);
}

TEST_F(PlayerInfoManagerTest, StoreOpensOverTheStageWhenOneIsPlayed) {
    for (const bool gaming : {false, true}) {
        PlayerInfoManager& player = Build();
        platform::Node* parts[] = {&AddNode("ChargePopup"), &AddNode("ChargeButtonBack"), &AddNode("StoreAdButton")};
        // All three start hidden; opening the store has to show each of them.
        for (platform::Node* part : parts) part->SetActive(false);
        player.objChargePopup = parts[0];
        player.objChargeButtonBack = parts[1];
        player.objStoreAdButton = parts[2];
        platform::Node& scrollNode = AddNode("StoreScroll");
        auto& scroll = scrollNode.AddComponent<platform::ScrollView>();
        scroll.content = &scrollNode.AddChild("Goods");
        // Content twice as high as the view gives the list something to scroll, and starting it at
        // 0.25 makes the return to 1 visible.
        scroll.contentHeight = 2.0f * scroll.viewportSize.y;
        scroll.SetVerticalNormalizedPosition(0.25f);
        player.scrollViewStore = &scroll;
        platform::Node& dimmer = AddNode("AllBlackFrame");
        dimmer.SetActive(false);
        UIManager::GetInstance()->objAllBlackFrame = &dimmer;
        player.SetIsGaming(gaming);
        CallLog::GetInstance()->Clear();
        player.ShowChargePopup();

        for (platform::Node* part : parts) EXPECT_TRUE(part->ActiveSelf()) << part->Name();
        EXPECT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);
        EXPECT_EQ(dimmer.ActiveSelf(), gaming) << "the stage is dimmed behind the store";
        EXPECT_TRUE(player.IsHeartUIShown()) << "gaming " << gaming;
        // Outside a stage the native-ad frame stays where Build put it. During one it has to
        // leave, which is the only difference besides the dimmer.
        EXPECT_EQ(player.IsNativeAdFrameShown(), !gaming) << "over a stage the store takes the native ad's place";
    }
}

TEST_F(PlayerInfoManagerTest, RankRecordsAreStoredAsGivenUnderTheirKeys) {
    const std::pair<Rank, const char*> modes[] = {
        {Rank::TurnScore, "RankRecordTurnScore"}, {Rank::TurnLink, "RankRecordTurnLink"},
        {Rank::TimeScore, "RankRecordTimeScore"}, {Rank::TimeLink, "RankRecordTimeLink"},
        {Rank::Combo, "RankRecordCombo"},
    };
    // Indexed by the value of RankGameType, so the order of the getters must follow that enum;
    // Rank::End is not allowed here.
    const auto record = [](const PlayerInfoManager& p, Rank mode) {
        const int records[] = {p.RankRecordTurnScore(), p.RankRecordTurnLink(), p.RankRecordTimeScore(),
                               p.RankRecordTimeLink(), p.RankRecordCombo()};
        return records[ToInt(mode)];
    };
    for (const auto& [mode, key] : modes) {
        PlayerInfoManager& player = Build();
        player.SetRankScore(mode, 500);
        // SetRankScore does not compare with the record it replaces, so a caller that wants to
        // keep the best value has to check before calling.
        player.SetRankScore(mode, 20);
        EXPECT_EQ(record(player, mode), 20) << key << ": a lower value still overwrites";
        EXPECT_EQ(Prefs().GetInt(key), 20) << key;
        // Each mode must write its own record only; a mixed-up key or field shows as a value other
        // than 0 in one of the others.
        for (const auto& [other, otherKey] : modes) {
            if (other != mode) {
                EXPECT_EQ(record(player, other), 0) << key << " left " << otherKey << " alone";
            }
        }
        // Changes the store behind the player's back, then reloads, which proves that the getter's
        // value is read from this key and not just remembered.
        Prefs().SetInt(key, 321);
        player.Init();
        EXPECT_EQ(record(player, mode), 321) << key;
    }
    Build();
    const Stored before = Prefs().All();
    // An unknown mode must write nothing at all, hence the comparison of the whole store before
    // and after.
    PlayerInfoManager::GetInstance()->SetRankScore(Rank::End, 99);
    EXPECT_EQ(Prefs().All(), before);
}

TEST_F(PlayerInfoManagerTest, StarBoxGoalGrowsWithTheBoxesOpened) {
    struct Case {
        int boxesOpened;
        const char* label;
        float fill;
        bool ready;
    };
    // The goal is 5 stars for the first box, 10 for the second and 20 from the third on, so nine
    // opened boxes ask for no more than two. The gauge shows stars over goal: 7 of 20 is 0.35, and
    // 7 of 5 is held at 1. The box is ready once the goal is reached.
    const Case cases[] = {
        {0, "7 /5", 1.0f, true},
        {1, "7 /10", 0.7f, false},
        {2, "7 /20", 0.35f, false},
        {9, "7 /20", 0.35f, false},
    };
    for (const Case& c : cases) {
        PlayerInfoManager& player = Build({{"StarRewardNum", c.boxesOpened}});
        auto& mainLabel = AddNode("StarRewardMain").AddComponent<platform::Text>();
        auto& gameLabel = AddNode("StarRewardGame").AddComponent<platform::Text>();
        auto& gauge = AddNode("ClearBoxGauge").AddComponent<platform::Image>();
        auto& mark = AddNode("StarRewardIconMark");
        auto& pulse = AddNode("StarRewardIcon").AddComponent<platform::TweenScale>();
        auto& battlePulse = AddNode("StarRewardBattleIcon").AddComponent<platform::TweenScale>();
        player.textstarRewardMain = &mainLabel;
        player.textstarRewardGame = &gameLabel;
        player.imageClearBoxGauge = &gauge;
        player.objStarRewardIconMark = &mark;
        player.tweenScaleStarRewardIconEffect = &pulse;
        player.tweenScaleStarRewardBattleIconEffect = &battlePulse;

        // No stars are stored, so adding 7 gives a total of 7 in each row and only the goal
        // differs.
        player.AddStarReward(7);
        EXPECT_EQ(mainLabel.text, c.label);
        EXPECT_EQ(gameLabel.text, c.label);
        EXPECT_FLOAT_EQ(gauge.fillAmount, c.fill) << c.label;
        EXPECT_EQ(mark.ActiveSelf(), c.ready) << c.label;
        // Both icons pulse together, in the menu and during battle, and only while a box can be
        // opened.
        for (const platform::Tween* tween : {&pulse, &battlePulse}) {
            EXPECT_EQ(tween->IsEnabled(), c.ready) << c.label;
        }
        EXPECT_EQ(player.starRewardTextGameValue, 7);
        EXPECT_EQ(Prefs().GetInt("StarReward"), 7);

        // With the stars gone, the mark and the pulses must go out even in the row where the box
        // was ready.
        player.SetStarReward(0);
        EXPECT_FALSE(mark.ActiveSelf());
        for (const platform::Tween* tween : {&pulse, &battlePulse}) {
            EXPECT_FALSE(tween->IsEnabled());
        }
    }
}

TEST_F(PlayerInfoManagerTest, RemoveAdsIsStoredOnlyWhenTurnedOn) {
    PlayerInfoManager& player = Build({{"RemoveAds", 2}});
    EXPECT_FALSE(player.IsRemovedAds()) << "only 1 reads as owned";
    auto& storeButton = AddNode("IAPButton");
    auto& menuButton = AddNode("IAPMenuButton");
    player.objiAPButton = &storeButton;
    player.objiAPMenuButton = &menuButton;
    AdManager& ads = *AdManager::GetInstance();
    ads.Init();
    ads.LoadBannerAD();
    // The banner is requested, given 120 frames, and requested again before it is expected on the
    // screen. The later check that it disappears means something only if it was there first.
    for (int frame = 0; frame < 120; ++frame) scene->AdvanceFrame();
    ads.LoadBannerAD();
    // Looks the node up anew on each call and takes a missing banner as not shown, so it works
    // whether the banner is hidden or removed.
    const auto bannerShown = [&] {
        const platform::Node* banner = scene->Root().Find("AdLayer/AdBanner");
        return banner != nullptr && banner->ActiveInHierarchy();
    };
    ASSERT_TRUE(bannerShown());

    player.SetRemoveAds(true);
    EXPECT_TRUE(player.IsRemovedAds());
    EXPECT_TRUE(ads.IsRemovedAds());
    EXPECT_FALSE(bannerShown()) << "turning it on takes the banner away";
    EXPECT_EQ(Prefs().GetInt("RemoveAds"), 1);
    // The two purchase buttons are hidden by a scale of zero, not by being deactivated, so their
    // active state says nothing about whether they can be seen.
    EXPECT_EQ(storeButton.localScale, platform::Vec3{});
    EXPECT_EQ(menuButton.localScale, platform::Vec3{});

    player.SetRemoveAds(false);
    EXPECT_FALSE(player.IsRemovedAds());
    EXPECT_FALSE(ads.IsRemovedAds());
    EXPECT_EQ(Prefs().GetInt("RemoveAds"), 1) << "turning it off stores nothing";
    EXPECT_EQ(storeButton.localScale, (platform::Vec3{1.0f, 1.0f, 1.0f}));
}

TEST_F(PlayerInfoManagerTest, LanguageIsChosenAtWakeUpAndKept) {
    struct Case {
        // Empty means that the key is absent, which must act the same as a stored -1.
        std::optional<int> stored;
        const char* locale;
        Language expected;
    };
    // A stored language in range wins over the locale, so 4 stays Japanese on a Korean device.
    // Without one, or with 99, the locale decides. Hindi is the exception: a Hindi device starts
    // in English, and the language is reached only through a stored 15.
    const Case cases[] = {
        {std::nullopt, "hi_IN.UTF-8", Language::English},
        {std::nullopt, "ko_KR.UTF-8", Language::Korean},
        {std::nullopt, "zh_TW.UTF-8", Language::ChineseTr},
        {-1, "fr_FR.UTF-8", Language::French},
        {4, "ko_KR.UTF-8", Language::Japanese},
        {15, "en_US.UTF-8", Language::Hindi},
        {99, "ru_RU.UTF-8", Language::Russian},
    };
    for (const Case& c : cases) {
        Stored stored;
        if (c.stored) stored.emplace_back("Language", *c.stored);
        PlayerInfoManager& player = Build(stored, c.locale);
        EXPECT_EQ(player.LangType(), c.expected) << c.locale;
        // The choice is written back at once, so a later change of the device's locale does not
        // change the game's language.
        EXPECT_EQ(Prefs().GetInt("Language"), ToInt(c.expected)) << c.locale;
    }
}

TEST_F(PlayerInfoManagerTest, UnknownLanguageIsRefused) {
    PlayerInfoManager& player = Build({{"Language", 1}});
    // These are the nearest numbers outside the valid 0 to 15. Both must leave the current
    // language and the stored 1 as they are and write a log line.
    for (const int index : {-1, 16}) {
        platform::LogCapture log;
        player.SetLanguage(index);
        EXPECT_EQ(player.LangType(), Language::Korean);
        EXPECT_EQ(Prefs().GetInt("Language"), 1);
        EXPECT_FALSE(log.Lines().empty());
    }
    player.SetLanguage(12);
    EXPECT_EQ(player.LangType(), Language::Thai);
    EXPECT_EQ(Prefs().GetInt("Language"), 12);
}

TEST_F(PlayerInfoManagerTest, SnapshotShowsThePlayer) {
    // The values differ from each other, so a mix-up of two fields in the snapshot would show.
    // MusicOn is left out on purpose of the list and must read as its default, on.
    Build({{"Gold", 321}, {"Item2", 4}, {"Item5", 9}, {"StarReward", 3}, {"Language", 4}, {"SEOn", 0}});
    const std::optional<PlayerSnapshot> snapshot = TakePlayerSnapshot(*scene);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->gold, 321);
    // Items are numbered from 1 in the keys and from 0 here, so Item2 is index 1 and Item5 index
    // 4.
    EXPECT_EQ(snapshot->items, (std::array<int, 5>{0, 4, 0, 0, 9}));
    EXPECT_EQ(snapshot->starReward, 3);
    EXPECT_EQ(snapshot->language, Language::Japanese);
    EXPECT_TRUE(snapshot->musicOn);
    EXPECT_FALSE(snapshot->seOn);

    platform::Scene empty;
    // A scene in which no player was built yields no snapshot, so callers have to check the
    // optional before using it.
    EXPECT_FALSE(TakePlayerSnapshot(empty));
}

}  // namespace
