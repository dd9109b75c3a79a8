/*
 * Finds links in a board given as JSON. PickLink tries each linkable piece as a start, Group
 * gathers what connects to it, and Pops rejects links too short to count. Results are indexes into
 * the given array, so they hold only for that array. Fields are read with [] on const JSON, which
 * needs the key to exist.
 */
#include "support/ControlLinks.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace testing_support {

namespace {

constexpr double touchingCentres = 0.9;
constexpr int linkedHpLimit = 3;
constexpr std::size_t poppingCount = 3;
constexpr std::size_t plainPair = 2;

bool IsColour(const nlohmann::json& piece) {
    const std::string type = piece["type"];
    return type == "Yellow" || type == "Green" || type == "Blue" || type == "Purple" || type == "White";
}

bool HasFlag(const nlohmann::json& piece, const char* flag) {
    return std::ranges::find(piece["flags"], flag) != piece["flags"].end();
}

bool IsPlain(const nlohmann::json& piece) {
    return piece["hp"] == 0 && !HasFlag(piece, "isCoverWeb") && !HasFlag(piece, "isCoverFrog");
}

double Distance(const nlohmann::json& a, const nlohmann::json& b) {
    return std::hypot(a["x"].get<double>() - b["x"].get<double>(), a["y"].get<double>() - b["y"].get<double>());
}

}  // namespace

bool IsLinkable(const nlohmann::json& piece) {
    return IsColour(piece) && !piece["dead"].get<bool>() && piece["hp"].get<int>() < linkedHpLimit;
}

std::vector<std::size_t> Group(const nlohmann::json& pieces, std::size_t first) {
    std::vector<std::size_t> group{first};
    // The group grows while it is walked, so links chain: pieces in a row at x 0, 0.8 and 1.6 form
    // one group although the ends are 1.6 apart. Skipping indexes already in the group is what
    // ends the loop.
    for (std::size_t g = 0; g < group.size(); ++g) {
        const nlohmann::json& a = pieces[group[g]];
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const nlohmann::json& b = pieces[i];
            if (b["type"] != a["type"] || !IsLinkable(b) || std::ranges::find(group, i) != group.end()) continue;
            if (Distance(a, b) < touchingCentres) group.push_back(i);
        }
    }
    return group;
}

bool Pops(const nlohmann::json& pieces, const std::vector<std::size_t>& group) {
    if (group.size() >= poppingCount) return true;
    return group.size() == plainPair &&
           std::ranges::all_of(group, [&](std::size_t i) { return IsPlain(pieces[i]); });
}

// A wanted colour beats any size, size decides between equals, and a tie keeps the earlier group.
// The result is empty when nothing pops.
std::vector<std::size_t> PickLink(const nlohmann::json& pieces, const std::set<std::string>& colours, bool isLargest) {
    std::vector<std::size_t> best;
    bool bestWanted = false;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (!IsLinkable(pieces[i])) continue;
        const std::vector<std::size_t> group = Group(pieces, i);
        if (!Pops(pieces, group)) continue;
        const bool wanted = colours.contains(pieces[i]["type"].get<std::string>());
        const bool better = isLargest ? group.size() > best.size() : group.size() < best.size();
        // The empty case needs its own test: when the smallest is asked for, no group is smaller
        // than size 0.
        if (best.empty() || (wanted && !bestWanted) || (wanted == bestWanted && better)) {
            best = group;
            bestWanted = wanted;
        }
    }
    return best;
}

}  // namespace testing_support
