#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// Finds the entries whose boxes may touch a box without looking at every entry: square cells of a
// fixed size over a fixed area, each entry filed in the one cell its centre is in, and a query
// looking as much further as the largest entry reaches. An entry outside the area is filed in the
// border cell nearest to it, where queries out there look too. Entries much bigger than a cell
// (walls, floors, sensor strips) are kept apart and offered to every query.
//
// Entries are filed and moved one by one, each in a few steps, so keeping the grid up to date
// costs what changes, not what there is. Queries offer each entry once, in no set order, and
// allocate nothing.
class QueryGrid {
public:
    struct Box {
        float minX = 0.0f;
        float minY = 0.0f;
        float maxX = 0.0f;
        float maxY = 0.0f;
    };

    QueryGrid();

    // Files the entry by its box, or refiles it where its box is now.
    void Place(std::uint32_t id, const Box& box);
    // Takes the entry out; queries find it no more. Nothing happens for an entry not filed.
    void Remove(std::uint32_t id);

    template <typename Visit>
    void Query(const Box& box, Visit visit) const {
        const int firstColumn = Column(box.minX - reach);
        const int lastColumn = Column(box.maxX + reach);
        const int firstRow = Row(box.minY - reach);
        const int lastRow = Row(box.maxY + reach);
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int column = firstColumn; column <= lastColumn; ++column) {
                for (std::int32_t id = heads[static_cast<std::size_t>(row * columns + column)]; id != none;
                     id = entries[static_cast<std::size_t>(id)].next) {
                    visit(static_cast<std::uint32_t>(id));
                }
            }
        }
        for (std::uint32_t id : wide) visit(id);
    }

private:
    static constexpr std::int32_t none = -1;
    static constexpr int columns = 32;
    static constexpr int rows = 64;

    // Where an entry is filed: in a cell's list, in the wide list, or nowhere.
    struct Entry {
        std::int32_t cell = none;
        std::int32_t wideAt = none;
        std::int32_t previous = none;
        std::int32_t next = none;
    };

    static int Column(float x);
    static int Row(float y);
    void Unlink(std::uint32_t id);

    std::vector<Entry> entries;
    std::vector<std::int32_t> heads;
    std::vector<std::uint32_t> wide;
    // How far past its centre the largest entry filed in a cell has reached.
    float reach = 0.0f;
};

}  // namespace platform
