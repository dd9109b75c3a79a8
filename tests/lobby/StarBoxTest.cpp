/*
 * Checks star boxes from the draw to the payment: the odds in StarBoxDraw, then the
 * PlayerInfoManager that opens boxes, stores cards and pays for complete sets. The draw functions
 * take a roll or a drawing function, so their tests run through fixed numbers and need no scene.
 * The box tests build a scene from stored preferences, present a box by stars, gold or a video,
 * open it, and compare the player's counts with what was stored. Presenting sets the price and
 * opening takes it, so the two calls have to come in that order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <vector>

#include "core/PlayerInfoManager.h"
#include "lobby/LobbyFixture.h"
#include "lobby/StarBoxDraw.h"
#include "platform/Node.h"
#include "platform/TempDirectory.h"
#include "platform/Widgets.h"

namespace {

using Item = DataMaster::ItemType;
using Owned = std::array<bool, PlayerInfoManager::collectCount>;

// The empty braces start every card as not owned, and the listed ones are then set.
Owned OwnedCards(std::initializer_list<int> cards) {
    Owned owned{};
    for (const int card : cards) owned[static_cast<std::size_t>(card)] = true;
    return owned;
}

TEST(StarBoxDrawTest, EachCardHasItsBandOfRolls) {
    const std::array<int, StarBoxDraw::cardCount> weights{
        100, 100, 100, 100, 100, 100, 80, 80, 80, 80, 80, 80, 60, 60, 60, 60, 60, 60, 40, 40, 40, 40, 40, 40,
        25,  25,  25,  25,  225, 25,  15, 15, 15, 15, 915, 15, 10, 10, 10, 10, 10, 10, 7,  7,  7,  7,  7,  7};
    std::array<int, StarBoxDraw::cardCount> counted{};
    // Tries every possible roll once, so the counts are the exact weights and not an estimate.
    for (int roll = 0; roll < StarBoxDraw::cardRollRange; ++roll) ++counted[static_cast<std::size_t>(StarBoxDraw::CardForRoll(roll))];
    EXPECT_EQ(counted, weights);
    // The weights fill the range without rest, 3122 rolls in all, so no roll is left without a
    // card.
    EXPECT_EQ(std::accumulate(weights.begin(), weights.end(), 0), StarBoxDraw::cardRollRange);

    // The counts would be right even with the bands out of order, so their borders are checked
    // too. Cards 0 to 27 take 1780 rolls, so card 28 starts at 1780 and its 225 rolls end at 2004.
    const std::pair<int, int> edges[] = {{0, 0},      {99, 0},     {100, 1},    {1779, 27}, {1780, 28},
                                         {2004, 28},  {2005, 29},  {2090, 34},  {3004, 34}, {3005, 35},
                                         {3121, 47}};
    for (const auto& [roll, card] : edges) EXPECT_EQ(StarBoxDraw::CardForRoll(roll), card) << "roll " << roll;
}

TEST(StarBoxDrawTest, TheBoosterKindsHaveTheirWeights) {
    std::array<int, 4> counted{};
    for (int roll = 0; roll < StarBoxDraw::boosterRollRange; ++roll) {
        ++counted[static_cast<std::size_t>(StarBoxDraw::BoosterKindForRoll(roll))];
    }
    // Of 370 rolls the Bomb has 20 and the Hammer 200. Rainbow is not among the four kinds, and a
    // kind past the last falls back to the Hammer.
    EXPECT_EQ(counted, (std::array<int, 4>{20, 50, 100, 200}));
    EXPECT_EQ(StarBoxDraw::BoosterOfKind(0), Item::Bomb);
    EXPECT_EQ(StarBoxDraw::BoosterOfKind(1), Item::BombM);
    EXPECT_EQ(StarBoxDraw::BoosterOfKind(2), Item::Pallette);
    EXPECT_EQ(StarBoxDraw::BoosterOfKind(3), Item::Hammer);
    EXPECT_EQ(StarBoxDraw::BoosterOfKind(9), Item::Hammer);
}

// While one of the first three cards is missing, a second draw below 25 of 100 can change the
// outcome: 24 turns to another card where 25 does not. With nothing owned, card 0 or 1 is given
// whatever was rolled first.
TEST(StarBoxDrawTest, ANewPlayerIsSteeredToTheFirstCards) {
    struct Case {
        const char* what;
        Owned owned;
        std::vector<int> draws;  // the card roll, then the second draw when it is asked
        int card;
    };
    // Cards 36 to 41 have 10 rolls each from 3020, so card 40 holds 3060 to 3069.
    constexpr int roll40 = 3065;  // card 40
    constexpr int roll1 = 150;    // card 1
    constexpr int roll2 = 250;    // card 2
    const Case cases[] = {
        {"nothing owned: card 0", {}, {roll40, 25}, 0},
        {"nothing owned: card 1 on a low second draw", {}, {roll40, 24}, 1},
        {"card 1 missing: the drawn card", OwnedCards({0}), {roll40, 25}, 40},
        {"card 1 missing: card 1 on a low second draw", OwnedCards({0}), {roll40, 0}, 1},
        {"card 1 drawn: no second draw", OwnedCards({0}), {roll1}, 1},
        {"card 2 missing: card 2 on a low second draw", OwnedCards({0, 1}), {roll40, 10}, 2},
        {"card 2 missing: the drawn card", OwnedCards({0, 1}), {roll40, 99}, 40},
        {"card 2 drawn: no second draw", OwnedCards({0, 1}), {roll2}, 2},
        {"the first three owned: no second draw", OwnedCards({0, 1, 2}), {roll40}, 40},
        {"card 0 missing, card 1 owned: card 2 on a low second draw", OwnedCards({1}), {roll40, 3}, 2},
        {"card 0 missing, card 1 owned: card 0", OwnedCards({1}), {roll40, 80}, 0},
    };
    for (const Case& c : cases) {
        std::size_t asked = 0;
        std::vector<int> ranges;
        // Hands out the case's draws in order and notes the range asked for each time. Past the
        // last one it answers 0, so the vector is never read beyond its end.
        const int card = StarBoxDraw::ChooseCard(c.owned, [&](int range) {
            ranges.push_back(range);
            return asked < c.draws.size() ? c.draws[asked++] : 0;
        });
        EXPECT_EQ(card, c.card) << c.what;
        // A second draw that was listed but not asked for leaves this count short.
        EXPECT_EQ(asked, c.draws.size()) << c.what;
        EXPECT_EQ(ranges.front(), StarBoxDraw::cardRollRange) << c.what;
        if (ranges.size() > 1) {
            EXPECT_EQ(ranges[1], 100) << c.what;
        }
    }
}

TEST(StarBoxDrawTest, EverySetPaysItsGold) {
    const std::array<int, 16> rewards{1000, 1000, 1500, 1500, 2000, 2000, 2500, 2500,
                                      3000, 3000, 3500, 3500, 4000, 4500, 5000, 10000};
    for (int set = 0; set < 16; ++set) EXPECT_EQ(StarBoxDraw::SetReward(set), rewards[static_cast<std::size_t>(set)]);
    // The sets are 0 to 15; the numbers on either side pay nothing.
    EXPECT_EQ(StarBoxDraw::SetReward(-1), 0);
    EXPECT_EQ(StarBoxDraw::SetReward(16), 0);
}

// Adds counts of boosters and cards to the lobby fixture. Build has to come before any of these
// helpers, as they read the player and the scene it sets up.
class StarBoxTest : public testing_support::LobbyFixture {
protected:
    int Boosters() {
        return Player().Item1Count() + Player().Item2Count() + Player().Item3Count() + Player().Item4Count() +
               Player().Item5Count();
    }
    int Cards() { return static_cast<int>(std::ranges::count(Player().hasCollect, true)); }
    int BoosterOf(Item type) {
        switch (type) {
            case Item::Hammer: return Player().Item1Count();
            case Item::Rainbow: return Player().Item2Count();
            case Item::Pallette: return Player().Item3Count();
            case Item::Bomb: return Player().Item4Count();
            default: return Player().Item5Count();
        }
    }
    // A hidden store for the player to open, so that a refusal for lack of gold can be seen.
    platform::Node& StorePopup() {
        platform::Node& store = Scene().Root().AddChild("ChargePopup");
        store.SetActive(false);
        Player().objChargePopup = &store;
        return store;
    }
};

TEST_F(StarBoxTest, AStarBoxTakesTheGoalsStarsAndTheLadderClimbs) {
    struct Case {
        int stars;
        int opened;
        int goal;
        int starsAfter;
        int goalAfter;
    };
    // The goal is 5 for the first box, 10 for the second and 20 from then on. With 12 stars and
    // one box opened, the box takes 10, leaves 2 and raises the goal to 20.
    const Case cases[] = {{5, 0, 5, 0, 10}, {12, 1, 10, 2, 20}, {23, 2, 20, 3, 20}, {40, 7, 20, 20, 20}};
    for (const Case& c : cases) {
        Build({{"StarReward", c.stars}, {"StarRewardNum", c.opened}});
        auto& label = Scene().Root().AddChild("StarLabel").AddComponent<platform::Text>();
        Player().textstarRewardMain = &label;
        EXPECT_EQ(Player().GetStarRewardGoal(), c.goal);
        // The first press presents the box and the second opens it.
        Player().OnClickedGetStarReward();
        Player().OnClickedOpenStarReward();
        EXPECT_EQ(Player().StarRewardCount(), c.starsAfter) << c.stars;
        // Read from the preferences as well, so that the new count is known to be stored and not
        // just held by the player.
        EXPECT_EQ(Prefs().GetInt("StarReward"), c.starsAfter) << c.stars;
        EXPECT_EQ(Prefs().GetInt("StarRewardNum"), c.opened + 1) << c.stars;
        EXPECT_EQ(label.text, std::to_string(c.starsAfter) + " /" + std::to_string(c.goalAfter)) << c.stars;
        EXPECT_EQ(Cards(), 1) << c.stars;
    }
}

TEST_F(StarBoxTest, TooFewStarsOpenNoBox) {
    Build({{"StarReward", 9}, {"StarRewardNum", 1}});
    Player().ShowStarRewardPopup();
    // False stands for a box paid with stars. 9 stars are one short of the second box's goal of
    // 10, so nothing may change.
    Player().UseStarReward(false);
    EXPECT_EQ(Player().StarRewardCount(), 9);
    EXPECT_EQ(Player().StarRewardCountNum(), 1);
    EXPECT_EQ(Cards(), 0);
    EXPECT_EQ(Boosters(), 0);
}

TEST_F(StarBoxTest, ANewCardIsSavedAtOnce) {
    platform::fixtures::TempDirectory directory;
    Build({{"StarReward", 5}}, firstDay, std::make_unique<platform::Preferences>(directory.Path()));
    Player().UseStarReward(false);
    ASSERT_EQ(Cards(), 1);
    // currentCollectNum counts cards from 1 and is 0 when the box gave no new card.
    const int card = Player().currentCollectNum - 1;
    EXPECT_TRUE(card == 0 || card == 1) << "a first box gives card 0, or card 1";
    EXPECT_EQ(Boosters(), 0) << "a new card gives no booster";

    // The scene is let go before a second Preferences reads the same directory, so what follows
    // comes from the stored values and not from the player.
    scene.reset();
    platform::Preferences reopened(directory.Path());
    const std::string cards = reopened.GetString("HasCollection");
    ASSERT_EQ(cards.size(), 150u);
    EXPECT_EQ(cards[static_cast<std::size_t>(card)], '1');
    EXPECT_EQ(std::ranges::count(cards, '1'), 1);
    // The default of -1 tells a stored 0 from a value that was never written.
    EXPECT_EQ(reopened.GetInt("StarReward", -1), 0);
}

TEST_F(StarBoxTest, ACardOwnedAlreadyBecomesOneBoosterAndAVideoDoublesIt) {
    // All 48 cards are owned, so every box must turn into a booster. The stored text may be
    // shorter than the 150 characters the game writes.
    Build({{"HasCollection", std::string(48, '1')}});
    for (int box = 0; box < 200; ++box) {
        const int before = Boosters();
        // True opens a box that is not paid with stars, which is why 200 of them can be opened
        // with none stored.
        Player().UseStarReward(true);
        ASSERT_EQ(Boosters(), before + 1) << "box " << box;
        EXPECT_EQ(Player().currentCollectNum, 0) << "no new card";
    }
    EXPECT_EQ(Cards(), 48);
    // Over 200 boxes about 108 Hammers and 11 Bombs are to be expected, far enough apart for a
    // random draw.
    EXPECT_GT(Player().Item1Count(), Player().Item4Count()) << "Hammers are ten times as likely as Bombs";

    // The player keeps the kind of the last box, and the video has to pay that same kind again.
    const Item last = StarBoxDraw::BoosterOfKind(Player().boxItemIndexTemp);
    const int count = BoosterOf(last);
    Player().OnRewadedCollectFailDoubleAd();
    EXPECT_EQ(BoosterOf(last), count + 1);
}

TEST_F(StarBoxTest, ABoughtBoxIsPaidWhenItIsOpened) {
    // One gold below the price of 500.
    Build({{"Gold", 499}});
    platform::Node& store = StorePopup();
    Player().OnClickedStarRewardGoldButton();
    EXPECT_TRUE(store.ActiveSelf()) << "too little gold opens the store";
    EXPECT_EQ(Player().starRewardValue, 0);

    Build({{"Gold", 600}, {"StarReward", 2}});
    Player().OnClickedStarRewardGoldButton();
    EXPECT_EQ(Player().Gold(), 600) << "presenting the box costs nothing";
    // The 500 go here and not at the press before, leaving 100 of the 600.
    Player().OnClickedOpenStarRewardGold();
    EXPECT_EQ(Player().Gold(), 100);
    EXPECT_EQ(Cards(), 1);
    EXPECT_EQ(Player().StarRewardCount(), 2) << "a bought box leaves the stars";
    EXPECT_EQ(Player().StarRewardCountNum(), 0) << "and the ladder";
}

TEST_F(StarBoxTest, ABoxFromTheCollectionCostsAThousandAndIsRefusedWhenTheGoldFellShort) {
    Build({{"Gold", 1200}});
    platform::Node& store = StorePopup();
    Player().OnClickedBuyStarReward();
    EXPECT_EQ(Player().starRewardValue, 1000);
    // Spent between presenting and opening: 700 no longer covers the 1000, so opening must look at
    // the gold again.
    Player().UseGold(500);
    Player().OnClickedOpenStarRewardGold();
    EXPECT_TRUE(store.ActiveSelf());
    EXPECT_EQ(Player().Gold(), 700);
    EXPECT_EQ(Cards(), 0);

    Player().AddGold(300);
    // Opened without being presented again, so the refusal must have kept the price. 700 + 300 is
    // exactly enough.
    Player().OnClickedOpenStarRewardGold();
    EXPECT_EQ(Player().Gold(), 0);
    EXPECT_EQ(Cards(), 1);
}

TEST_F(StarBoxTest, AVideosBoxIsFree) {
    Build({{"Gold", 50}});
    Player().OnClickedBuyStarReward();
    // The video sets the price to 0, so opening leaves the 50 gold alone.
    Player().OnRewardedStarRewardAd();
    EXPECT_EQ(Player().starRewardValue, 0);
    Player().OnClickedOpenStarRewardGold();
    EXPECT_EQ(Player().Gold(), 50);
    EXPECT_EQ(Cards(), 1);
}

TEST_F(StarBoxTest, TheStagesStarCounterCountsAgainstTheGoal) {
    Build({{"StarReward", 4}});
    auto& label = Scene().Root().AddChild("StarLabel").AddComponent<platform::Text>();
    auto& gauge = Scene().Root().AddChild("StarGauge").AddComponent<platform::Image>();
    Player().textstarRewardGame = &label;
    Player().imageClearBoxGauge = &gauge;
    // Stores the fifth star; the counter is then moved on its own, down to 4 and back to 5,
    // without touching the stored number.
    Player().AddStarReward(1);
    Player().ChangeStarRewardTextGame(-1);
    EXPECT_EQ(label.text, "4 /5");
    EXPECT_FLOAT_EQ(gauge.fillAmount, 0.8f);
    Player().ChangeStarRewardTextGame(1);
    EXPECT_EQ(label.text, "5 /5");
    Player().ChangeStarRewardTextGame(-3);
    // Throws away the moves made on the counter and shows the stored 5 again.
    Player().ResetStarRewardTextGame();
    EXPECT_EQ(label.text, "5 /5");
    EXPECT_FLOAT_EQ(gauge.fillAmount, 1.0f);
}

TEST_F(StarBoxTest, ACompleteSetsRewardIsPaidOnce) {
    // A 1 is an owned card and a 2 a missing one. Sets are three cards each, so set 0 is complete
    // and set 1 lacks card 4.
    Build({{"HasCollection", std::string("111") + "1" + "2" + "1"}, {"Gold", 0}});
    // Slots count from 101, so 102 asks for set 1.
    Player().ChangeCollectSetInfo(102);
    EXPECT_EQ(Player().Gold(), 0) << "card 4 is missing from set 1";

    Player().ChangeCollectSetInfo(101);
    EXPECT_EQ(Player().Gold(), 1000);
    EXPECT_TRUE(Player().hasCollectSet[0]);
    // Fifty characters are stored, one for each set slot, with 1 for a claimed set.
    EXPECT_EQ(Prefs().GetString("HasCollectionSet"), "1" + std::string(49, '2'));
    Player().ChangeCollectSetInfo(101);
    EXPECT_EQ(Player().Gold(), 1000) << "claimed once";

    Player().OnRewardedCollectCompDouble();
    EXPECT_EQ(Player().Gold(), 2000) << "a video doubles the reward";

    // Completes set 1, so its claim, refused above, now pays its own 1000.
    Player().hasCollect[4] = true;
    Player().ChangeCollectSetInfo(102);
    EXPECT_EQ(Player().Gold(), 3000);

    // 100 and 117 lie just outside the slots 101 to 116; none of these numbers may pay or mark a
    // set.
    for (const int slot : {100, 117, 150, 0, -5}) Player().ChangeCollectSetInfo(slot);
    EXPECT_EQ(Player().Gold(), 3000);
    EXPECT_EQ(std::ranges::count(Player().hasCollectSet, true), 2);

    // Cards 45 to 47 make up the last set, number 15, which is slot 116.
    Build({{"HasCollection", std::string(45, '2') + "111"}});
    Player().ChangeCollectSetInfo(116);
    EXPECT_EQ(Player().Gold(), 10000);
}

}  // namespace
