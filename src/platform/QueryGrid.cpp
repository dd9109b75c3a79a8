// The physics world's query grid: filing entries and the cell arithmetic.
#include "platform/QueryGrid.h"

#include <algorithm>

namespace platform {

namespace {

// About a ball's reach: a neighbour query looks at three cells by three.
constexpr float cellSize = 1.0f;
constexpr float inverseCellSize = 1.0f / cellSize;
// The area the cells cover: the board, the pieces dropping in above it and the bin below it,
// with room to spare.
constexpr float originX = -16.0f;
constexpr float originY = -16.0f;
// Boxes longer than this are offered to every query instead of being filed in a cell.
constexpr float wideSize = 2.5f;

// Not a number clamps to 0 too.
int Clamped(float at, int count) {
    return at > 0.0f ? (at < static_cast<float>(count - 1) ? static_cast<int>(at) : count - 1) : 0;
}

}  // namespace

QueryGrid::QueryGrid() : heads(static_cast<std::size_t>(columns * rows), none) {}

int QueryGrid::Column(float x) { return Clamped((x - originX) * inverseCellSize, columns); }

int QueryGrid::Row(float y) { return Clamped((y - originY) * inverseCellSize, rows); }

void QueryGrid::Place(std::uint32_t id, const Box& box) {
    if (id >= entries.size()) entries.resize(id + 1);
    const float width = box.maxX - box.minX;
    const float height = box.maxY - box.minY;
    Entry& entry = entries[id];
    if (width > wideSize || height > wideSize) {
        if (entry.wideAt != none) return;
        Unlink(id);
        entry.wideAt = static_cast<std::int32_t>(wide.size());
        wide.push_back(id);
        return;
    }
    reach = std::max(reach, std::max(width, height) * 0.5f);
    const std::int32_t cell = Row((box.minY + box.maxY) * 0.5f) * columns + Column((box.minX + box.maxX) * 0.5f);
    if (entry.cell == cell) return;
    Unlink(id);
    std::int32_t& head = heads[static_cast<std::size_t>(cell)];
    entry.cell = cell;
    entry.previous = none;
    entry.next = head;
    if (head != none) entries[static_cast<std::size_t>(head)].previous = static_cast<std::int32_t>(id);
    head = static_cast<std::int32_t>(id);
}

void QueryGrid::Remove(std::uint32_t id) {
    if (id < entries.size()) Unlink(id);
}

void QueryGrid::Unlink(std::uint32_t id) {
    Entry& entry = entries[id];
    if (entry.wideAt != none) {
        // The last wide entry takes the place of this one.
        const std::uint32_t last = wide.back();
        wide[static_cast<std::size_t>(entry.wideAt)] = last;
        entries[last].wideAt = entry.wideAt;
        wide.pop_back();
        entry.wideAt = none;
    }
    if (entry.cell == none) return;
    if (entry.previous != none) {
        entries[static_cast<std::size_t>(entry.previous)].next = entry.next;
    } else {
        heads[static_cast<std::size_t>(entry.cell)] = entry.next;
    }
    if (entry.next != none) entries[static_cast<std::size_t>(entry.next)].previous = entry.previous;
    entry.cell = entry.previous = entry.next = none;
}

}  // namespace platform
