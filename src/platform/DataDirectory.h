#pragma once

#include <filesystem>
#include <optional>

#include "platform/Environment.h"

namespace platform {

// Where the player's files live: overrideDirectory when given (the --data-dir flag), else
// $XDG_DATA_HOME/wispwhirl/, else $HOME/.local/share/wispwhirl/. Created when missing.
// Empty, with the reason logged, when no such directory can be found or made.
std::filesystem::path UserDataDirectory(const std::optional<std::filesystem::path>& overrideDirectory = std::nullopt,
                                        const EnvironmentLookup& environment = SystemEnvironment);

}  // namespace platform
