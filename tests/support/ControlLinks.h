#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_support {

// Links as a bot finds them in the control interface's `pieces`: same-coloured pieces of two hit
// points or fewer whose centres lie closer than 0.9, directly or through each other. The game's own
// rule also takes saucers, link balls and reapers in; these groups leave them out, so a group is
// always part of the link its first piece selects.
bool IsLinkable(const nlohmann::json& piece);
std::vector<std::size_t> Group(const nlohmann::json& pieces, std::size_t first);
// Whether releasing the group pops it: three members or more that count (a covered ball counts, a
// saucer or a jail does not), or two plain balls.
bool Pops(const nlohmann::json& pieces, const std::vector<std::size_t>& group);
// The link a bot picks: one of `colours` before any other (any colour when `colours` has none on
// the board), then the largest of them, or the smallest when `isLargest` is false; empty when no
// link pops.
std::vector<std::size_t> PickLink(const nlohmann::json& pieces, const std::set<std::string>& colours, bool isLargest);

}  // namespace testing_support
