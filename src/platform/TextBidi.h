#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class TextDirection : std::uint8_t { LeftToRight, RightToLeft };

// A stretch of text in logical order that reads in one direction.
struct DirectionRun {
    std::size_t start = 0;
    std::size_t length = 0;
    TextDirection direction = TextDirection::LeftToRight;
    friend bool operator==(const DirectionRun&, const DirectionRun&) = default;
};

// One paragraph (no line breaks inside) with its embedding levels resolved by the Unicode
// bidirectional algorithm. Lines are cut from it in logical order, then each is put in visual order.
class BidiParagraph {
public:
    BidiParagraph(std::u32string_view text, TextDirection base);

    // The runs of the line [start, end) as they stand from left to right. Each keeps its logical
    // order: a right-to-left run is shaped from its first character and reads leftwards.
    std::vector<DirectionRun> VisualRuns(std::size_t start, std::size_t end) const;
    TextDirection Direction() const { return direction; }
    // The direction of one character within the paragraph, before any line is reordered.
    TextDirection DirectionAt(std::size_t index) const;

private:
    std::u32string text;
    std::vector<std::uint32_t> types;
    std::vector<signed char> levels;
    TextDirection direction;
};

// The runs of a text that is one line of one paragraph.
std::vector<DirectionRun> SplitDirectionRuns(std::u32string_view line, TextDirection base);

}  // namespace platform
