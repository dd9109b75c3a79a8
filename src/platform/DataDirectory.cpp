/*
 * Picks one candidate directory from the override or the environment, then creates it and checks
 * that it really is a directory. Each failure is logged and ends in an empty path, which callers
 * have to test for.
 */
#include "platform/DataDirectory.h"

#include <string>
#include <system_error>

#include "platform/Log.h"

namespace platform {

namespace {

std::filesystem::path ChooseDirectory(const std::optional<std::filesystem::path>& overrideDirectory,
                                      const EnvironmentLookup& environment) {
    // An override wins even when it is empty; the environment is then not consulted, and the
    // caller reports the empty path.
    if (overrideDirectory) return *overrideDirectory;
    // A relative or empty XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say.
    if (auto xdg = environment("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute()) {
        return std::filesystem::path(*xdg) / "wispwhirl";
    }
    if (auto home = environment("HOME"); home && !home->empty()) {
        return std::filesystem::path(*home) / ".local" / "share" / "wispwhirl";
    }
    return {};
}

}  // namespace

std::filesystem::path UserDataDirectory(const std::optional<std::filesystem::path>& overrideDirectory,
                                        const EnvironmentLookup& environment) {
    std::filesystem::path directory = ChooseDirectory(overrideDirectory, environment);
    if (directory.empty()) {
        LogError(overrideDirectory ? "Data directory: the given directory is empty"
                                   : "Data directory: neither XDG_DATA_HOME nor HOME is set");
        return {};
    }
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    // The error from create_directories is tested first, because is_directory writes to the same
    // variable and would overwrite it.
    if (error || !std::filesystem::is_directory(directory, error)) {
        LogError("Data directory: cannot create " + directory.string() +
                 (error ? " (" + error.message() + ")" : std::string(" (not a directory)")));
        return {};
    }
    return directory;
}

}  // namespace platform
