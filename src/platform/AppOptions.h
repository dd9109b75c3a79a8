#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// How the program was asked to run, from its command line.
struct AppOptions {
    bool headless = false;
    bool control = false;
    bool help = false;
    // Write what a player sees after this much game time, then end.
    std::optional<std::string> screenshotPath;
    double screenshotAfterSeconds = 0.0;
    std::optional<std::filesystem::path> dataDirectory;
    // Go straight into this stage: a whole number as it was written, of any size; the stage
    // table decides whether there is such a stage.
    std::optional<std::string> stage;
    // The board generator's seed; without one every run deals its own boards.
    std::optional<std::uint64_t> seed;
};

// The options, or why the command line was refused.
struct AppOptionsResult {
    std::optional<AppOptions> options;
    std::string error;
};

// The arguments after the program's name.
AppOptionsResult ParseAppOptions(const std::vector<std::string>& arguments);

std::string AppUsage();

}  // namespace platform
