#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

struct sqlite3;

namespace platform {

using PreferenceValue = std::variant<int, float, std::string>;
using PreferenceValues = std::map<std::string, PreferenceValue, std::less<>>;

// prefs.db, the SQLite file behind Preferences: one table prefs (key TEXT PRIMARY KEY, value)
// holding INTEGER, REAL or TEXT by the key's type, in WAL mode with synchronous FULL.
class PreferencesFile {
public:
    static constexpr const char* fileName = "prefs.db";

    // Reads directory/prefs.db into values. A store that is itself bad (corrupt, not a database,
    // or failing the schema and value checks) is first moved aside (kept, never deleted) and a
    // fresh one made. Null when there is nothing to save to, said once in the log: values hold a
    // store that can be read but not written, and are empty when it cannot be used at all (also
    // for an empty directory); such a store is left exactly as it is.
    static std::unique_ptr<PreferencesFile> Open(const std::filesystem::path& directory, PreferenceValues& values);

    ~PreferencesFile();
    PreferencesFile(const PreferencesFile&) = delete;
    PreferencesFile& operator=(const PreferencesFile&) = delete;

    // Writes each of keys as values holds it, deleting those values lacks, in one transaction:
    // all of them or (on failure, logged) none.
    bool Commit(const std::set<std::string, std::less<>>& keys, const PreferenceValues& values);

private:
    PreferencesFile(sqlite3* db, std::filesystem::path path);

    sqlite3* db;
    std::filesystem::path path;
};

}  // namespace platform
