/*
 * Writes messages to standard error and copies them to the calling thread's innermost capture.
 * Captures form a stack linked through previous, with currentCapture as its top.
 */
#include "platform/Log.h"

#include <cstdio>

namespace platform {

namespace {
thread_local LogCapture* currentCapture = nullptr;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Log(LogLevel level, std::string_view message) {
    // The precision bounds the read, since a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    if (currentCapture != nullptr) {
        // Both vectors grow together, because Complaints pairs them by index.
        currentCapture->lines.emplace_back(message);
        currentCapture->levels.push_back(level);
    }
}

// A nested capture hides the outer one until it ends, so captures must end in reverse order on the
// thread that made them.
LogCapture::LogCapture() : previous(currentCapture) { currentCapture = this; }

LogCapture::~LogCapture() { currentCapture = previous; }

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& line : lines) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

std::vector<std::string> LogCapture::Complaints() const {
    std::vector<std::string> complaints;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (levels[i] != LogLevel::Info) complaints.push_back(lines[i]);
    }
    return complaints;
}

}  // namespace platform
