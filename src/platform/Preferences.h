#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/PreferencesFile.h"

namespace platform {

// The key-value store all player state lives in. Set changes memory only; Save writes every
// change since the last Save in one go, so a crash loses at most those changes. Reading a key
// stored with another type gives the default.
class Preferences {
public:
    using Value = PreferenceValue;

    // Kept in memory only: nothing is read, and Save always succeeds.
    Preferences();
    // Kept in directory/prefs.db. A bad store is moved aside and the game starts from defaults;
    // when there is no store to write to (PreferencesFile::Open says why, once), Save fails.
    explicit Preferences(const std::filesystem::path& directory);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    void SetInt(std::string_view key, int value);
    // NaN is refused (logged): it cannot be stored as a number.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);

    bool HasKey(std::string_view key) const;
    // The stored value of key, whatever its type; null when there is none.
    const Value* Find(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // False, and logged, when the changes could not be written; they stay pending for the next Save.
    bool Save();

    // Every key with its value, sorted by key.
    std::vector<std::pair<std::string, Value>> All() const;

private:
    void Store(std::string_view key, Value value);

    PreferenceValues values;
    std::set<std::string, std::less<>> changed;
    bool onDisk = false;
    std::unique_ptr<PreferencesFile> file;
};

}  // namespace platform
