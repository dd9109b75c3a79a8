#pragma once

#include <cstddef>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

// Stars won per stage record, kept in the order the records were first filed: the progress
// string is written in that order, and an overwritten record keeps its place.
class StageRecords {
public:
    using Entry = std::pair<int, int>;  // record key, stars

    void Set(int key, int stars) {
        const auto [found, added] = index.try_emplace(key, entries.size());
        if (added) {
            entries.emplace_back(key, stars);
        } else {
            entries[found->second].second = stars;
        }
    }

    std::optional<int> Get(int key) const {
        const auto found = index.find(key);
        if (found == index.end()) return std::nullopt;
        return entries[found->second].second;
    }

    void Clear() {
        entries.clear();
        index.clear();
    }

    std::size_t Size() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }
    const std::vector<Entry>& Entries() const { return entries; }

    bool operator==(const StageRecords& other) const { return entries == other.entries; }

private:
    std::vector<Entry> entries;
    std::unordered_map<int, std::size_t> index;
};
