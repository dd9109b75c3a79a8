/*
 * Checks the text form of LocalDateTime, the WallClock that gives either the system's time or a
 * fixed moment, and the number a day is stored as. A new clock follows the system, Set makes it
 * stand still and UseSystemClock releases it. A Device holds such a clock, and a copy of the
 * device keeps the moment that was set.
 */
#include "platform/WallClock.h"

#include <gtest/gtest.h>

#include <string>

#include "core/PreferenceKeys.h"
#include "platform/Device.h"

namespace {

using platform::LocalDateTime;

TEST(WallClockTest, ReadsExactlyTheDateAndTimeFormOfARealDay) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The valid rows sit at the edges: 2024 is a leap year and years run from 1 to 9999. The
    // refused rows first break a range, such as 29 February in 2023, 31 April, hour 24 or second
    // 60, and then the form, such as a space for the T, a one-digit month or a trailing Z.
    const Case cases[] = {
        {"2024-03-10T09:30:00", true},
        {"2024-02-29T23:59:59", true},
        {"0001-01-01T00:00:00", true},
        {"9999-12-31T23:59:59", true},
        {"2023-02-29T12:00:00", false},
        {"2024-04-31T12:00:00", false},
        {"2024-13-01T12:00:00", false},
        {"2024-00-10T12:00:00", false},
        {"0000-01-01T00:00:00", false},
        {"2024-03-10T24:00:00", false},
        {"2024-03-10T09:60:00", false},
        {"2024-03-10T09:30:60", false},
        {"2024-03-10 09:30:00", false},
        {"2024-03-10T09:30", false},
        {"2024-3-10T09:30:00", false},
        {"2024-03-10T09:30:00Z", false},
        {"20x4-03-10T09:30:00", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // The string is new for each row, so a message from one row cannot count for the next. It
        // must be filled exactly when no moment comes back.
        std::string error;
        const auto moment = LocalDateTime::Parse(c.text, error);
        EXPECT_EQ(moment.has_value(), c.valid) << c.text;
        EXPECT_EQ(error.empty(), c.valid) << c.text << ": " << error;
        if (moment) {
            EXPECT_EQ(moment->ToString(), c.text);
        }
    }
}

TEST(WallClockTest, ASetClockReadsItsMomentUntilItGoesBackToTheSystem) {
    platform::WallClock clock;
    EXPECT_FALSE(clock.IsSet());
    EXPECT_TRUE(clock.Now().IsValid());

    const LocalDateTime moment{2031, 7, 4, 23, 59, 58};
    clock.Set(moment);
    EXPECT_TRUE(clock.IsSet());
    EXPECT_EQ(clock.Now(), moment);
    EXPECT_EQ(clock.Now(), moment) << "a set clock stands still";

    clock.UseSystemClock();
    EXPECT_FALSE(clock.IsSet());
    // The real year is not known to the test, so there is only a lower bound, which relies on the
    // machine's clock being roughly right.
    EXPECT_GE(clock.Now().year, 2024);
}

TEST(WallClockTest, TheDeviceCarriesTheClockAndDaysAreStoredAsYyyymmdd) {
    platform::Device device;
    device.GetWallClock().Set({2024, 1, 5, 8, 0, 0});
    const platform::Device copy = device;
    // The number is year * 10000 + month * 100 + day, here 20240000 + 100 + 5. With the year in
    // the highest digits, later days give larger numbers even across New Year: 20241231 is below
    // 20250101.
    EXPECT_EQ(PreferenceKeys::DateNumber(copy.GetWallClock().Now()), 20240105);
    EXPECT_LT(PreferenceKeys::DateNumber({2024, 12, 31, 23, 59, 59}), PreferenceKeys::DateNumber({2025, 1, 1, 0, 0, 0}));
}

}  // namespace
