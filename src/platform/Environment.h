#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// One environment variable, or nothing when it is not set. Taken as a parameter so tests never
// have to change the process's own environment.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

std::optional<std::string> SystemEnvironment(std::string_view name);

}  // namespace platform
