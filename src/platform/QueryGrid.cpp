// The physics world's query grid: its build and its cell arithmetic.
#include "platform/QueryGrid.h"

#include <algorithm>

namespace platform {

namespace {

// About a ball's reach: a neighbour query looks at a few cells.
constexpr float preferredCellSize = 1.0f;
// Boxes longer than this are offered to every query instead of filling a row of cells.
constexpr float wideSize = 2.5f;
constexpr int maxCellsPerSide = 96;
// Past this many loosened entries a build is cheaper than checking them in every query.
constexpr std::size_t maxLoosened = 48;

}  // namespace

void QueryGrid::Clear() {
    pending.clear();
    wide.clear();
}

void QueryGrid::Reserve(std::uint32_t id) {
    if (id < loose.size()) return;
    loose.resize(id + 1, 0);
    stamps.resize(id + 1, 0);
}

void QueryGrid::Add(std::uint32_t id, const Box& box) {
    Reserve(id);
    if (box.maxX - box.minX > wideSize || box.maxY - box.minY > wideSize) {
        wide.push_back(id);
    } else {
        pending.push_back({id, box});
    }
}

void QueryGrid::Build() {
    for (std::uint32_t id : loosened) loose[id] = 0;
    loosened.clear();
    stale = false;
    columns = rows = 0;
    cellStarts.clear();
    cellEntries.clear();
    if (pending.empty()) return;

    Box bounds = pending.front().box;
    for (const Pending& entry : pending) {
        bounds.minX = std::min(bounds.minX, entry.box.minX);
        bounds.minY = std::min(bounds.minY, entry.box.minY);
        bounds.maxX = std::max(bounds.maxX, entry.box.maxX);
        bounds.maxY = std::max(bounds.maxY, entry.box.maxY);
    }
    const float extent = std::max(bounds.maxX - bounds.minX, bounds.maxY - bounds.minY);
    const float cellSize = std::max(preferredCellSize, extent / static_cast<float>(maxCellsPerSide));
    inverseCellSize = 1.0f / cellSize;
    originX = bounds.minX;
    originY = bounds.minY;
    columns = static_cast<int>((bounds.maxX - bounds.minX) * inverseCellSize) + 1;
    rows = static_cast<int>((bounds.maxY - bounds.minY) * inverseCellSize) + 1;

    // Counted, then filed: two passes over the entries and one array of cells.
    cellStarts.assign(static_cast<std::size_t>(columns * rows) + 1, 0);
    for (Pending& entry : pending) {
        entry.firstColumn = Column(entry.box.minX);
        entry.lastColumn = Column(entry.box.maxX);
        entry.firstRow = Row(entry.box.minY);
        entry.lastRow = Row(entry.box.maxY);
        for (int row = entry.firstRow; row <= entry.lastRow; ++row) {
            for (int column = entry.firstColumn; column <= entry.lastColumn; ++column) {
                ++cellStarts[static_cast<std::size_t>(row * columns + column) + 1];
            }
        }
    }
    for (std::size_t cell = 1; cell < cellStarts.size(); ++cell) cellStarts[cell] += cellStarts[cell - 1];
    cellEntries.resize(cellStarts.back());
    for (const Pending& entry : pending) {
        for (int row = entry.firstRow; row <= entry.lastRow; ++row) {
            for (int column = entry.firstColumn; column <= entry.lastColumn; ++column) {
                cellEntries[cellStarts[static_cast<std::size_t>(row * columns + column)]++] = entry.id;
            }
        }
    }
    // Filing moved each start to the next cell's; step them back.
    for (std::size_t cell = cellStarts.size() - 1; cell > 0; --cell) cellStarts[cell] = cellStarts[cell - 1];
    cellStarts[0] = 0;
}

void QueryGrid::Loosen(std::uint32_t id) {
    if (stale) return;
    Reserve(id);
    if (loose[id] != 0) return;
    if (loosened.size() == maxLoosened) {
        stale = true;
        return;
    }
    loose[id] = 1;
    loosened.push_back(id);
}

void QueryGrid::NextStamp() {
    if (++queryStamp != 0) return;
    std::fill(stamps.begin(), stamps.end(), 0);
    queryStamp = 1;
}

}  // namespace platform
