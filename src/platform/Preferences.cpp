/*
 * Keeps typed values in memory by key, along with the keys changed since the last successful save.
 * Reads look only at the values in memory. The setters go through Store, which marks a key only
 * when its value really differs, and deletions mark their keys too. Save passes the changed keys
 * and the current values to the file and forgets the changes once that has succeeded.
 */
#include "platform/Preferences.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/Log.h"

namespace platform {

namespace {

// Bit for bit, so that 0.0 over -0.0 still reaches the store.
bool SameValue(const PreferenceValue& held, const PreferenceValue& value) {
    // A change of type counts as a change: an int 1 is replaced by a float 1.0.
    if (held.index() != value.index()) return false;
    if (const float* number = std::get_if<float>(&held)) {
        return std::bit_cast<std::uint32_t>(*number) == std::bit_cast<std::uint32_t>(std::get<float>(value));
    }
    return held == value;
}

}  // namespace

Preferences::Preferences() = default;

// Open is handed values while the members are being initialised, so values has to be declared
// before file.
Preferences::Preferences(const std::filesystem::path& directory)
    : onDisk(true), file(PreferencesFile::Open(directory, values)) {}

Preferences::~Preferences() = default;

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    const auto found = values.find(key);
    if (found == values.end()) return defaultValue;
    // There is no conversion between types: a key that holds a float gives the default here.
    const int* value = std::get_if<int>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    const auto found = values.find(key);
    if (found == values.end()) return defaultValue;
    const float* value = std::get_if<float>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto found = values.find(key);
    if (found == values.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&found->second);
    return value != nullptr ? *value : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int value) { Store(key, value); }

void Preferences::SetFloat(std::string_view key, float value) {
    // The key keeps whatever value it had before.
    if (std::isnan(value)) {
        LogWarning("Preferences: \"" + std::string(key) + "\" not set: NaN is not a storable number");
        return;
    }
    Store(key, value);
}

void Preferences::SetString(std::string_view key, std::string value) { Store(key, std::move(value)); }

void Preferences::Store(std::string_view key, Value value) {
    const auto found = values.find(key);
    if (found != values.end()) {
        // Setting what is held already is no change: the store has it, or it waits for the next
        // Save. The game sets some keys at every start, and a save costs a write to the disk.
        if (SameValue(found->second, value)) return;
        found->second = std::move(value);
    } else {
        values.emplace(std::string(key), std::move(value));
    }
    changed.emplace(key);
}

bool Preferences::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

const Preferences::Value* Preferences::Find(std::string_view key) const {
    const auto found = values.find(key);
    return found != values.end() ? &found->second : nullptr;
}

void Preferences::DeleteKey(std::string_view key) {
    const auto found = values.find(key);
    if (found == values.end()) return;
    values.erase(found);
    // The key is now in changed but not in values, which is how a deletion reaches Commit.
    changed.emplace(key);
}

void Preferences::DeleteAll() {
    // The keys are noted before the clear, as their names go with the entries.
    for (const auto& entry : values) changed.insert(entry.first);
    values.clear();
}

bool Preferences::Save() {
    if (changed.empty()) return true;
    if (onDisk) {
        // Opening said once that this session is not saved; the game saves at every change.
        if (!file) return false;
        // A failed commit leaves changed as it is, so the next Save offers the same keys again.
        if (!file->Commit(changed, values)) return false;
    }
    changed.clear();
    return true;
}

std::vector<std::pair<std::string, Preferences::Value>> Preferences::All() const {
    return {values.begin(), values.end()};
}

}  // namespace platform
