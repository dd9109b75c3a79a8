#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

// Logs go to standard error; standard output belongs to the control interface.
void Log(LogLevel level, std::string_view message);
inline void LogInfo(std::string_view message) { Log(LogLevel::Info, message); }
inline void LogWarning(std::string_view message) { Log(LogLevel::Warning, message); }
inline void LogError(std::string_view message) { Log(LogLevel::Error, message); }

// While one lives on this thread, log lines are also kept here, so tests can read what was said.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines; }
    bool Contains(std::string_view text) const;
    // The warnings and errors among them.
    std::vector<std::string> Complaints() const;

private:
    friend void Log(LogLevel, std::string_view);
    std::vector<std::string> lines;
    std::vector<LogLevel> levels;
    LogCapture* previous;
};

}  // namespace platform
