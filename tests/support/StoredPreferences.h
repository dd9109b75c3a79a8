#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Preferences.h"

namespace testing_support {

// Keys and values a test puts in the store before the game starts.
using Stored = std::vector<std::pair<std::string, platform::PreferenceValue>>;

// Writes every stored value into `prefs` with its own type, and returns it.
std::unique_ptr<platform::Preferences> Holding(const Stored& stored,
                                               std::unique_ptr<platform::Preferences> prefs = nullptr);

}  // namespace testing_support
