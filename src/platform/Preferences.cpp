#include "platform/Preferences.h"

#include <cmath>

#include "platform/Log.h"

namespace platform {

Preferences::Preferences() = default;

Preferences::Preferences(const std::filesystem::path& directory)
    : onDisk(true), file(PreferencesFile::Open(directory, values)) {}

Preferences::~Preferences() = default;

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    const auto found = values.find(key);
    if (found == values.end()) return defaultValue;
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
    changed.emplace(key);
}

void Preferences::DeleteAll() {
    for (const auto& entry : values) changed.insert(entry.first);
    values.clear();
}

bool Preferences::Save() {
    if (changed.empty()) return true;
    if (onDisk) {
        // Opening said once that this session is not saved; the game saves at every change.
        if (!file) return false;
        if (!file->Commit(changed, values)) return false;
    }
    changed.clear();
    return true;
}

std::vector<std::pair<std::string, Preferences::Value>> Preferences::All() const {
    return {values.begin(), values.end()};
}

}  // namespace platform
