/*
 * Looks up process variables with getenv, keeping one set to empty apart from one not set.
 */
#include "platform/Environment.h"

#include <cstdlib>

namespace platform {

std::optional<std::string> SystemEnvironment(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

}  // namespace platform
