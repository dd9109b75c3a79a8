#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

using SystemTime = std::chrono::system_clock::time_point;

// "2024-05-01T13:45:00Z": whole seconds of UTC.
std::string FormatUtc(SystemTime time);
// The same form back; nothing for any other text or an impossible date.
std::optional<SystemTime> ParseUtc(std::string_view text);

// Local time minus UTC at that moment, from the machine's time zone.
std::chrono::seconds LocalOffsetAt(SystemTime time);

}  // namespace platform
