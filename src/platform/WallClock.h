#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A local calendar date and time of day, as a wall clock shows it (no time zone).
struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const LocalDateTime&) const = default;

    // Reads "YYYY-MM-DDTHH:MM:SS" exactly (a real calendar day, years 1 to 9999); none, with the
    // reason in `error`, for anything else.
    static std::optional<LocalDateTime> Parse(std::string_view text, std::string& error);
    // The same form Parse reads.
    std::string ToString() const;
    bool IsValid() const;
};

// The time of day the game reads for everything dated: the daily mission, the login reward,
// save times. It follows the system's local time unless it was set to a fixed moment, which it
// then reads until it is set again or sent back to the system clock (tests, the control
// interface).
class WallClock {
public:
    LocalDateTime Now() const;

    // `moment` must be valid (LocalDateTime::IsValid).
    void Set(const LocalDateTime& moment);
    void UseSystemClock() { fixed.reset(); }
    bool IsSet() const { return fixed.has_value(); }

private:
    std::optional<LocalDateTime> fixed;
};

}  // namespace platform
