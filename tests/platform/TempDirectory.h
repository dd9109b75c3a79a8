/*
 * Gives tests a private directory on disk and an environment lookup backed by a map. The directory
 * exists as long as its TempDirectory object, so nothing may use its files after that object is
 * gone. The lookup answers from its own map and does not read the real environment.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/Environment.h"

namespace platform::fixtures {

// A fresh directory under the system's temp directory, removed with everything in it.
class TempDirectory {
public:
    TempDirectory() {
        // mkdtemp replaces the six X characters in place, so the pattern must be a writable string
        // and path is taken from it only afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "wispwhirl-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temp directory");
        path = pattern;
    }
    ~TempDirectory() {
        // The overload with an error code reports a failed removal without throwing, since an
        // exception leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    // A copy would remove the same directory a second time, or while the other object still uses
    // it.
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

inline EnvironmentLookup FakeEnvironment(std::map<std::string, std::string, std::less<>> variables) {
    // The closure owns the map, so the lookup stays valid after this function returns. std::less<>
    // lets find take the string_view without building a string.
    return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        if (found == variables.end()) return std::nullopt;
        return found->second;
    };
}

}  // namespace platform::fixtures
