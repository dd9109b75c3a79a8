#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/LargeBlocks.h"

namespace platform {

struct TextFileResult {
    std::optional<FileText> text;
    std::string error;  // why there is no text
};

// The whole of a regular file of at most maxBytes. Anything else is refused with a reason
// rather than read: a directory, a device such as /dev/zero that never ends, a pipe that would
// wait for a writer, or a file too large.
TextFileResult ReadTextFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

}  // namespace platform
