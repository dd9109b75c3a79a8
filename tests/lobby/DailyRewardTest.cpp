/*
 * Checks the login reward over a calendar the tests move by hand. OpenDailyReward gives a reward
 * only if today is later than the stored reward day, then stores today and raises DailyRewardNum,
 * which picks the next reward in the seven-day cycle. GiveDailyReward(true) is the repeat after a
 * video: it gives the last reward again and leaves that number alone. Gold and boosters are
 * compared together as one Purse, so an unexpected gift shows up as well.
 */
#include <gtest/gtest.h>

#include <array>
#include <chrono>

#include "core/PlayerInfoManager.h"
#include "lobby/LobbyFixture.h"

namespace {

using platform::LocalDateTime;

class DailyRewardTest : public testing_support::LobbyFixture {
protected:
    struct Purse {
        int gold;
        std::array<int, 5> boosters;
        bool operator==(const Purse&) const = default;
    };
    Purse Now() {
        return {Player().Gold(),
                {Player().Item1Count(), Player().Item2Count(), Player().Item3Count(), Player().Item4Count(),
                 Player().Item5Count()}};
    }
    // 8 o'clock on the day'th day after 25 February 2024.
    static LocalDateTime Day(int day) {
        using namespace std::chrono;
        // Adding days to sys_days carries over the end of a month. 2024 is a leap year, so Day(4)
        // is 29 February and Day(5) is 1 March.
        const year_month_day date{sys_days{2024y / February / 25} + days{day}};
        return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                static_cast<int>(static_cast<unsigned>(date.day())), 8, 0, 0};
    }
};

TEST_F(DailyRewardTest, ALoginADayGoesRoundTheSevenDayCycle) {
    // Gold, then Hammer, Rainbow, Pallette, Bomb, BombM, after each day's login (28 February to
    // 6 March: the cycle crosses a month's end).
    const std::array<Purse, 8> after = {{
        {0, {2, 0, 1, 1, 1}},
        {200, {2, 0, 1, 1, 1}},
        {200, {2, 0, 2, 1, 1}},
        {500, {2, 0, 2, 1, 1}},
        {500, {2, 0, 2, 1, 2}},
        {900, {2, 0, 2, 1, 2}},
        {1400, {2, 0, 2, 1, 2}},
        {1400, {3, 0, 2, 1, 2}},
    }};
    // The first login gives one Hammer as its reward plus one each of Hammer, Pallette, Bomb and
    // BombM, which come only once. That is why day 8, the first of the second round, adds a single
    // Hammer.
    Build({}, Day(3));
    for (int day = 0; day < 8; ++day) {
        SetNow(Day(3 + day));
        Menu().OpenDailyReward();
        EXPECT_EQ(Now(), after[static_cast<std::size_t>(day)]) << "login day " << day + 1;
        Menu().OpenDailyReward();
        EXPECT_EQ(Now(), after[static_cast<std::size_t>(day)]) << "a second login on day " << day + 1;
        // The number keeps counting past 7 and is not set back at the end of a round.
        EXPECT_EQ(Prefs().GetInt("DailyRewardNum"), day + 1);
        EXPECT_EQ(Prefs().GetInt("DailyRewardTime"), PreferenceKeys::DateNumber(Day(3 + day)));
    }
}

TEST_F(DailyRewardTest, AVideoRepeatGivesTheSameDayAgainWithoutMovingTheCycle) {
    // One reward is already taken, the day before, so this login gives the second one, 200 gold:
    // 10, then 210, then 410 after the repeat.
    Build({{"DailyRewardNum", 1}, {"DailyRewardTime", 20240227}, {"Gold", 10}}, Day(3));
    Menu().OpenDailyReward();
    EXPECT_EQ(Player().Gold(), 210);
    Menu().GiveDailyReward(true);
    EXPECT_EQ(Player().Gold(), 410) << "400 in all for the day";
    EXPECT_EQ(Prefs().GetInt("DailyRewardNum"), 2);
}

TEST_F(DailyRewardTest, ARepeatBeforeAnyRewardGivesOnlyTheFirstDayBoosters) {
    Build({}, Day(3));
    // No reward has been stored yet, so there is none to repeat. The Hammer count is 1 and not the
    // 2 of a real first login.
    Menu().GiveDailyReward(true);
    EXPECT_EQ(Now(), (Purse{0, {1, 0, 1, 1, 1}}));
    EXPECT_EQ(Prefs().GetInt("DailyRewardNum", -1), -1) << "a repeat never moves the cycle";
}

TEST_F(DailyRewardTest, AClockSetBackGivesNothingUntilItPassesTheLastRewardDay) {
    Build({{"DailyRewardNum", 3}, {"DailyRewardTime", 20240301}}, Day(2));
    Menu().OpenDailyReward();
    SetNow(Day(5));
    // 1 March is the stored day itself; an equal day is refused just like an earlier one. The next
    // day gives the fourth reward, 300 gold.
    Menu().OpenDailyReward();
    EXPECT_EQ(Now(), (Purse{0, {0, 0, 0, 0, 0}})) << "27 February and 1 March are not past the stored day";
    SetNow(Day(6));
    Menu().OpenDailyReward();
    EXPECT_EQ(Player().Gold(), 300);
    EXPECT_EQ(Prefs().GetInt("DailyRewardTime"), 20240302);
}

}  // namespace
