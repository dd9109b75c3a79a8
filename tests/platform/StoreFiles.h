#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/Preferences.h"

// Files of a preferences store as a test looks at them.
namespace platform::fixtures {

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::vector<std::string> FileNames(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// What MakeFullStore saves: enough keys to fill several pages.
inline std::vector<std::pair<std::string, Preferences::Value>> FullStoreValues() {
    std::vector<std::pair<std::string, Preferences::Value>> values;
    for (int i = 0; i < 200; ++i) values.emplace_back("Stage_" + std::to_string(i) + "_Star", std::string(200, 'S'));
    std::sort(values.begin(), values.end());
    return values;
}

// A store holding FullStoreValues, closed so that everything is in prefs.db.
inline bool MakeFullStore(const std::filesystem::path& directory) {
    Preferences prefs(directory);
    for (auto& [key, value] : FullStoreValues()) prefs.SetString(key, std::get<std::string>(value));
    return prefs.Save();
}

// Runs body in a forked child and gives its exit status, or -1 when it did not exit by itself.
inline int StatusOfChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) _exit(body());
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace platform::fixtures
