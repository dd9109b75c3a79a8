/*
 * Checks the daily mission from stored preferences and a clock that the tests set: which mission a
 * day brings, what counts towards it and when it pays. A day check, run when the lobby is built
 * and by RefreshDailyDateTime, compares the stored login day with today and moves to the next
 * mission if they differ. During a stage the steps gather in a temporary count, which reaches the
 * stored count only when the stage is cleared. A full count then pays 500 gold once, and the paid
 * day is stored to stop a second payment.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/PlayerInfoManager.h"
#include "lobby/LobbyFixture.h"
#include "platform/Node.h"

namespace {

using platform::LocalDateTime;
using testing_support::Stored;

// The store keeps a day as one number, year, month and day in a row, so this one is 20240310. The
// time of day is not part of it.
constexpr LocalDateTime day1{2024, 3, 10, 9, 30, 0};
// One second after midnight, the earliest moments of a day, which must already count as the next
// one.
constexpr LocalDateTime day2{2024, 3, 11, 0, 0, 1};
constexpr LocalDateTime day4{2024, 3, 13, 23, 59, 59};

// Bomb kinds' mission types.
constexpr int clears = 0;
// Missions and counted steps share one numbering, so the same constant serves as a stored
// DailyMissionNum and as the type passed to AddDailyCountTemp.
constexpr int smallBombs = 1;
constexpr int lineBombs = 2;

class DailyMissionTest : public testing_support::LobbyFixture {
protected:
    // A player past stage 2, in a stage that counts.
    void BuildPlaying(Stored stored, LocalDateTime now = day1) {
        // A star on stage 2 unlocks counting, and a login day equal to day1 keeps the day check
        // from starting a new mission, which would wipe the mission and count a test has stored.
        stored.emplace_back("Stage_2_Star", 1);
        stored.emplace_back("LoginDateTime", 20240310);
        Build(stored, now);
        Player().InitStageInfo(5);
    }

    // One stage played: `steps` steps of a type counted, then cleared or not.
    void PlayStage(int type, int steps, bool cleared) {
        // Starting a stage empties the temporary count, and this is what drops the steps of a
        // stage that failed before.
        Player().InitDailyCountTemp();
        for (int i = 0; i < steps; ++i) Player().AddDailyCountTemp(type);
        // Despite its name, this call is the commit: it moves the temporary steps of a cleared
        // stage into the stored daily count.
        if (cleared) Player().ClearDailyCountTemp();
    }
};

TEST_F(DailyMissionTest, TheFirstLaunchStoresTheDayAndStartsOnTheFirstMission) {
    Build({}, day1);
    EXPECT_EQ(Prefs().GetInt("LoginDateTime"), 20240310);
    // The default of -1 tells a stored 0 from a missing key. The mission number, by contrast, is
    // not stored yet, and its absence reads as mission 0, whose target is 10.
    EXPECT_EQ(Prefs().GetInt("DailyCount", -1), 0);
    EXPECT_FALSE(Prefs().HasKey("DailyMissionNum"));
    EXPECT_EQ(Player().GetMissionType(), 0);
    EXPECT_EQ(Player().GetDailyCountDone(), 10);
}

TEST_F(DailyMissionTest, EachNewDayStartsTheNextMissionOnce) {
    struct Case {
        const char* what;
        int lastDay;
        int storedMission;
        int storedCount;
        int mission;
        int count;
    };
    // There are seven missions, 0 to 6, so the one after 6 is 0. A different day moves on by
    // exactly one mission however many days lie between, in either direction, and sets the count
    // to 0; the same day leaves both alone.
    const Case cases[] = {
        {"the same day", 20240310, 1, 7, 1, 7},
        {"the next day", 20240309, 0, 7, 1, 0},
        {"days later, still one step", 20240301, 3, 4, 4, 0},
        {"the last mission comes round to the first", 20240309, 6, 2, 0, 0},
        {"a clock set back starts a day as well", 20240311, 2, 9, 3, 0},
    };
    for (const Case& c : cases) {
        Build({{"LoginDateTime", c.lastDay}, {"DailyMissionNum", c.storedMission}, {"DailyCount", c.storedCount}}, day1);
        EXPECT_EQ(Player().GetMissionType(), c.mission) << c.what;
        EXPECT_EQ(Player().GetDailyCount(), c.count) << c.what;
        EXPECT_EQ(Prefs().GetInt("DailyMissionNum"), c.mission) << c.what;
        EXPECT_EQ(Prefs().GetInt("DailyCount"), c.count) << c.what;
        EXPECT_EQ(Prefs().GetInt("LoginDateTime"), 20240310) << c.what;
    }
}

TEST_F(DailyMissionTest, ADayChangeDuringPlayIsNoticedAtTheNextCheck) {
    BuildPlaying({{"DailyMissionNum", 0}});
    PlayStage(clears, 1, true);
    EXPECT_EQ(Player().GetDailyCount(), 1);
    // Moving the clock changes nothing by itself. A stage that runs past midnight keeps its
    // mission until RefreshDailyDateTime compares the days.
    SetNow(day2);
    EXPECT_EQ(Player().GetMissionType(), 0) << "nothing happens until the day check runs";
    Player().RefreshDailyDateTime();
    EXPECT_EQ(Player().GetMissionType(), 1);
    EXPECT_EQ(Player().GetDailyCount(), 0);
    EXPECT_EQ(Prefs().GetInt("LoginDateTime"), 20240311);
}

TEST_F(DailyMissionTest, AStageCountsOnlyWhenItIsCleared) {
    BuildPlaying({{"DailyMissionNum", smallBombs}});
    ASSERT_EQ(Player().GetMissionType(), smallBombs);
    PlayStage(smallBombs, 4, false);
    // The second stage is cleared without any step, so a count above 0 could only come from the
    // four steps of the failed stage.
    PlayStage(smallBombs, 0, true);
    EXPECT_EQ(Player().GetDailyCount(), 0) << "a failed stage's blasts are dropped at the next start";
    EXPECT_FALSE(Player().IsClearDailyMission());

    PlayStage(smallBombs, 4, true);
    EXPECT_EQ(Player().GetDailyCount(), 4);
    EXPECT_EQ(Prefs().GetInt("DailyCount"), 4);
    // True with 4 small bombs of the 25 needed, so it does not say that the mission is full;
    // IsFullDailyCount does.
    EXPECT_TRUE(Player().IsClearDailyMission());

    PlayStage(lineBombs, 3, true);
    EXPECT_EQ(Player().GetDailyCount(), 4) << "another kind of bomb does not count";
}

TEST_F(DailyMissionTest, ReachingTheTargetStoresOneMore) {
    BuildPlaying({{"DailyMissionNum", smallBombs}, {"DailyCount", 23}});
    // 23 and 5 make 28, but the stored count stops at 26, one above the target of 25.
    PlayStage(smallBombs, 5, true);
    EXPECT_EQ(Player().GetDailyCount(), 26);
    EXPECT_EQ(Prefs().GetInt("DailyCount"), 26);
    EXPECT_TRUE(Player().IsFullDailyCount());

    // A target met exactly is stored one higher too: 4 and 1 make 5, and 6 is stored. The login
    // day must match the day Build uses by default, or the day check would move mission 6 on to 0.
    Build({{"Stage_2_Star", 1}, {"LoginDateTime", 20240310}, {"DailyMissionNum", 6}, {"DailyCount", 4}});
    Player().InitStageInfo(30);
    PlayStage(6, 1, true);
    EXPECT_EQ(Player().GetDailyCount(), 6) << "BombXL: 5 to reach, 6 stored";
}

TEST_F(DailyMissionTest, NothingCountsBeforeStageTwoIsClearedNorOnTheFirstTwoStages) {
    struct Case {
        const char* what;
        int stage2Star;
        int stage;
    };
    const Case cases[] = {{"stage 2 not cleared", 0, 7}, {"stage 1", 1, 1}, {"stage 2", 1, 2}};
    for (const Case& c : cases) {
        Build({{"Stage_2_Star", c.stage2Star}, {"LoginDateTime", 20240310}});
        Player().InitStageInfo(c.stage);
        PlayStage(clears, 1, true);
        // Tries the direct way as well as the one through a stage, since both must respect the
        // lock and the first two stages.
        Player().AddDailyCount(clears);
        EXPECT_EQ(Player().GetDailyCount(), 0) << c.what;
    }
    BuildPlaying({});
    Player().AddDailyCount(clears);
    EXPECT_EQ(Prefs().GetInt("DailyCount"), 1) << "a step committed at once";
}

TEST_F(DailyMissionTest, AFullMissionPaysItsGoldOnceADay) {
    // 11 is the stored form of a full first mission, its target of 10 plus one.
    BuildPlaying({{"DailyCount", 11}, {"Gold", 40}});
    // Plain nodes take the place of the two buttons, so that RefreshDailyButtons has something to
    // switch on and off.
    platform::Node& menuButton = Scene().Root().AddChild("DailyMenuButton");
    platform::Node& gameButton = Scene().Root().AddChild("DailyGameButton");
    Player().objDailyMenuButton = &menuButton;
    Player().objDailyGameButton = &gameButton;
    Player().RefreshDailyButtons();
    EXPECT_TRUE(menuButton.ActiveSelf());

    Player().ShowDailyMission();
    // The second call finds today's date in DailyDatetime and pays nothing, so the gold is 40 plus
    // 500 and not 1040.
    Player().ShowDailyMission();
    EXPECT_EQ(Player().Gold(), 540);
    EXPECT_EQ(Prefs().GetInt("DailyDatetime"), 20240310);
    EXPECT_FALSE(menuButton.ActiveSelf());
    EXPECT_FALSE(gameButton.ActiveSelf());

    // The next day starts over: a new mission, unpaid.
    SetNow(day2);
    // The day check comes before the buttons are refreshed, because they depend on the mission and
    // paid day it leaves behind.
    Player().RefreshDailyDateTime();
    Player().RefreshDailyButtons();
    EXPECT_TRUE(menuButton.ActiveSelf());
    EXPECT_FALSE(Player().IsFullDailyCount());
    Player().ShowDailyMission();
    EXPECT_EQ(Player().Gold(), 540) << "an unfinished mission pays nothing";
}

TEST_F(DailyMissionTest, NoGoldIsPaidWhileLockedOrForADayAlreadyPaid) {
    // The count is full but no star is stored for stage 2, so the lock alone holds the gold back.
    Build({{"LoginDateTime", 20240310}, {"DailyCount", 11}, {"Gold", 40}});
    Player().ShowDailyMission();
    EXPECT_EQ(Player().Gold(), 40) << "locked until stage 2 is cleared";

    // Payment needs a day later than the paid one, whereas the mission moves on at any different
    // day. On 10 March the paid day of 12 March still lies ahead; 13 March is past it.
    BuildPlaying({{"DailyCount", 11}, {"Gold", 40}, {"DailyDatetime", 20240312}});
    Player().ShowDailyDone();
    EXPECT_EQ(Player().Gold(), 40) << "a clock set back pays nothing until it passes the paid day";
    SetNow(day4);
    // No day check has run since the clock moved, so the full count of 11 still stands and is
    // paid.
    Player().ShowDailyDone();
    EXPECT_EQ(Player().Gold(), 540);
}

}  // namespace
