// Containers on large blocks: they move between heap memory and mapped blocks as they grow and
// shrink, and what they hold comes through every move.
#include "platform/LargeBlocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// 8 + 1788 bytes, padded to 1800 for the 8-byte alignment, so records do not line up with
// 4096-byte pages and some straddle a boundary.
struct Record {
    std::uint64_t number = 0;
    char filler[1788] = {};
};

TEST(LargeBlocksTest, AVectorKeepsItsRecordsAsItGrowsIntoALargeBlockAndShrinksOutOfIt) {
    std::vector<Record, platform::LargeBlockAllocator<Record>> records;
    // Three times the large-block size in records, rounded down, so growth passes the threshold on
    // the way.
    constexpr std::uint64_t count = 3 * platform::largeBlockBytes / sizeof(Record);
    for (std::uint64_t i = 0; i < count; ++i) {
        records.push_back(Record{i});
        // Marks the far end of each record with the low byte of its number, so that a move that
        // copies too little shows up.
        records.back().filler[sizeof(Record::filler) - 1] = static_cast<char>(i);
    }
    ASSERT_GE(records.capacity() * sizeof(Record), platform::largeBlockBytes);
    for (std::uint64_t i = 0; i < count; ++i) {
        ASSERT_EQ(records[i].number, i);
        ASSERT_EQ(records[i].filler[sizeof(Record::filler) - 1], static_cast<char>(i));
    }
    records.resize(3);
    // The resize alone keeps the capacity; this request is what moves the three records to a
    // smaller block.
    records.shrink_to_fit();
    ASSERT_LT(records.capacity() * sizeof(Record), platform::largeBlockBytes);
    EXPECT_EQ(records[2].number, 2u);
}

TEST(LargeBlocksTest, ALargeBlockIsZeroFilledPageAlignedAndWritableToItsLastByte) {
    // The threshold itself, one byte over 2 MiB, and a round 5 MiB: the middle size does not fill
    // its last page.
    for (const std::size_t bytes : {platform::largeBlockBytes, (std::size_t{2} << 20) + 1, std::size_t{5} << 20}) {
        auto* block = static_cast<unsigned char*>(platform::AllocateLargeBlock(bytes));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 4096, 0u) << bytes;
        EXPECT_EQ(block[0], 0);
        EXPECT_EQ(block[bytes - 1], 0);
        block[bytes - 1] = 7;
        platform::FreeLargeBlock(block, bytes);
    }
}

TEST(LargeBlocksTest, FileTextComparesAndCopiesLikeAString) {
    // Ten characters over the threshold, so the text starts out in a large block.
    platform::FileText text(platform::largeBlockBytes + 10, 'x');
    text.replace(0, 3, "1,M");
    const platform::FileText copy = text;
    EXPECT_EQ(copy, text);
    EXPECT_EQ(std::string_view(copy).substr(0, 4), "1,Mx");
}

}  // namespace
