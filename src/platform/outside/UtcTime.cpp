// Timestamps of the outside clients in one fixed UTC form, and the machine's local offset.
#include "platform/outside/UtcTime.h"

#include <cstdio>
#include <ctime>

namespace platform {

namespace {

using namespace std::chrono;

// Reads exactly count decimal digits, so "07" gives 7 and a sign or a space fails. The caller must
// know that the range lies inside the text, as the index is not checked; on failure out may hold
// the digits read so far.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    out = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

std::string FormatUtc(SystemTime time) {
    // Rounding down, not toward zero, keeps times before 1970 right: half a second before the
    // epoch is 23:59:59 of 1969-12-31, and the time of day never comes out negative.
    const auto seconds = floor<std::chrono::seconds>(time);
    const auto day = floor<days>(seconds);
    const year_month_day date{day};
    const hh_mm_ss clock{seconds - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

std::optional<SystemTime> ParseUtc(std::string_view text) {
    // 0123456789...
    // YYYY-MM-DDTHH:MM:SSZ
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z') {
        return std::nullopt;
    }
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!ReadDigits(text, 0, 4, y) || !ReadDigits(text, 5, 2, mo) || !ReadDigits(text, 8, 2, d) ||
        !ReadDigits(text, 11, 2, h) || !ReadDigits(text, 14, 2, mi) || !ReadDigits(text, 17, 2, s)) {
        return std::nullopt;
    }
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // The date must be checked before it is converted, since sys_days would carry 2023-02-30 over
    // into March. A leap second, written as 60, is refused too.
    if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return sys_days{date} + hours{h} + minutes{mi} + std::chrono::seconds{s};
}

std::chrono::seconds LocalOffsetAt(SystemTime time) {
    const std::time_t when = system_clock::to_time_t(time);
    std::tm local{};
    // When the conversion fails the offset is zero, so local time reads as UTC. Otherwise it is in
    // seconds, positive east of Greenwich, with daylight saving as it held at that moment: two
    // hours ahead gives 7200.
    if (localtime_r(&when, &local) == nullptr) return std::chrono::seconds{0};
    return std::chrono::seconds{local.tm_gmtoff};
}

}  // namespace platform
