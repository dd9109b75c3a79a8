#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// Finds the entries whose boxes may touch a box, without looking at every entry: square cells over
// the area the entries cover, each entry filed in every cell its box touches. Entries much bigger
// than a cell (walls, floors, sensor strips) are kept apart and offered to every query.
//
// It is built whole from the entries of one moment. An entry that changes afterwards is loosened:
// its filed places are passed over and it is offered to every query until the next build, so a few
// moves between builds cost a few checks, not a build. Queries offer each entry once, in no set
// order, and allocate nothing once the grid has seen its largest board.
class QueryGrid {
public:
    struct Box {
        float minX = 0.0f;
        float minY = 0.0f;
        float maxX = 0.0f;
        float maxY = 0.0f;
    };

    // Whether the next query needs a build first: nothing built yet, everything moved, or too many
    // entries loosened.
    bool Stale() const { return stale; }

    // A build: Clear, Add every entry that queries may find, then Build.
    void Clear();
    void Add(std::uint32_t id, const Box& box);
    void Build();

    // The entry changed since the build (moved, resized, switched on or off, or gone).
    void Loosen(std::uint32_t id);

    template <typename Visit>
    void Query(const Box& box, Visit visit) {
        NextStamp();
        const auto offer = [&](std::uint32_t id) {
            if (stamps[id] == queryStamp) return;
            stamps[id] = queryStamp;
            visit(id);
        };
        if (columns > 0) {
            const int firstColumn = Column(box.minX);
            const int lastColumn = Column(box.maxX);
            const int firstRow = Row(box.minY);
            const int lastRow = Row(box.maxY);
            for (int row = firstRow; row <= lastRow; ++row) {
                for (int column = firstColumn; column <= lastColumn; ++column) {
                    const std::size_t cell = static_cast<std::size_t>(row * columns + column);
                    for (std::uint32_t at = cellStarts[cell]; at < cellStarts[cell + 1]; ++at) {
                        const std::uint32_t id = cellEntries[at];
                        if (loose[id] == 0) offer(id);
                    }
                }
            }
        }
        for (std::uint32_t id : wide) {
            if (loose[id] == 0) offer(id);
        }
        for (std::uint32_t id : loosened) offer(id);
    }

private:
    struct Pending {
        std::uint32_t id;
        Box box;
        int firstColumn = 0;
        int lastColumn = 0;
        int firstRow = 0;
        int lastRow = 0;
    };

    void NextStamp();
    // The cell a coordinate falls in, clamped to the grid: what lies outside it is in no cell.
    int Column(float x) const { return Clamped((x - originX) * inverseCellSize, columns); }
    int Row(float y) const { return Clamped((y - originY) * inverseCellSize, rows); }
    static int Clamped(float at, int count) {
        return at <= 0.0f ? 0 : (at >= static_cast<float>(count - 1) ? count - 1 : static_cast<int>(at));
    }
    void Reserve(std::uint32_t id);

    bool stale = true;
    std::vector<Pending> pending;
    std::vector<std::uint32_t> wide;
    std::vector<std::uint32_t> loosened;
    std::vector<std::uint8_t> loose;
    std::vector<std::uint32_t> stamps;
    std::uint32_t queryStamp = 0;
    std::vector<std::uint32_t> cellStarts;
    std::vector<std::uint32_t> cellEntries;
    float originX = 0.0f;
    float originY = 0.0f;
    float inverseCellSize = 1.0f;
    int columns = 0;
    int rows = 0;
};

}  // namespace platform
