// The wall clock: the system's local time, or a moment fixed by a test or the control interface.

#include "platform/WallClock.h"

#include <cassert>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace platform {

namespace {

// Reads, writes and checks local dates and times, and tells the current one. Parse tests length,
// separators, digits and finally the calendar, stopping at the first failure with its reason. Now
// returns the moment held in fixed when there is one and otherwise converts the system time, so
// Set takes effect from the next reading.
constexpr std::string_view form = "YYYY-MM-DDTHH:MM:SS";

// The digits of text[start, start + count), or none when any is not a digit.
std::optional<int> Digits(std::string_view text, std::size_t start, std::size_t count) {
    // The caller must make sure the range lies inside text; Parse does so by checking the length
    // first.
    int value = 0;
    for (std::size_t i = start; i < start + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text, std::string& error) {
    const auto refuse = [&error](std::string reason) -> std::optional<LocalDateTime> {
        error = std::move(reason);
        return std::nullopt;
    };
    if (text.size() != form.size()) return refuse("a date and time must have the form " + std::string(form));
    for (std::size_t i = 0; i < form.size(); ++i) {
        // The letters of the form other than T stand for digits and pass here unchecked; Digits
        // tests those positions.
        const bool separator = form[i] == '-' || form[i] == 'T' || form[i] == ':';
        if (separator && text[i] != form[i]) return refuse("a date and time must have the form " + std::string(form));
    }
    const auto year = Digits(text, 0, 4);
    const auto month = Digits(text, 5, 2);
    const auto day = Digits(text, 8, 2);
    const auto hour = Digits(text, 11, 2);
    const auto minute = Digits(text, 14, 2);
    const auto second = Digits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) {
        return refuse("a date and time must have the form " + std::string(form) + " in digits");
    }
    const LocalDateTime moment{*year, *month, *day, *hour, *minute, *second};
    // Well-formed text can still fail here: 2023-02-29T10:00:00 has digits in every place, but
    // that February has 28 days.
    if (!moment.IsValid()) return refuse("'" + std::string(text) + "' is no real date and time");
    return moment;
}

std::string LocalDateTime::ToString() const {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return text;
}

bool LocalDateTime::IsValid() const {
    if (year < 1 || year > 9999 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59) {
        return false;
    }
    // Month and day have no range test above because ok() covers both, including month lengths and
    // leap years.
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    return date.ok();
}

LocalDateTime WallClock::Now() const {
    if (fixed) return *fixed;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C library counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
            // A leap second reads as the last second of its minute.
            local.tm_sec > 59 ? 59 : local.tm_sec};
}

void WallClock::Set(const LocalDateTime& moment) {
    assert(moment.IsValid() && "the wall clock is set to a moment that is no real date and time");
    fixed = moment;
}

}  // namespace platform
