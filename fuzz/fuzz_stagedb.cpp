// Any bytes as a stage table. Beyond surviving them, the reader and the writer must agree:
// whatever the reader keeps, the writer writes as lines the reader takes back whole, and a
// second pass through both changes nothing.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/DBManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DBManager input;
    input.InputDBData(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::optional<std::string> written = input.GetExportText();
    if (!written) std::abort();

    DBManager once;
    if (!once.InputDBData(*written).rejectedLines.empty()) std::abort();
    const std::optional<std::string> rewritten = once.GetExportText();
    if (!rewritten) std::abort();

    DBManager twice;
    twice.InputDBData(*rewritten);
    if (twice.GetExportText() != rewritten) std::abort();
    return 0;
}
