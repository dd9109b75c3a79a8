/*
 * Resolves the bidi levels of a paragraph with FriBidi and cuts lines of it into runs of one
 * direction, listed from left to right. The constructor computes types and levels once; each line
 * is then reordered from a copy of them, so lines can be asked for in any order. When FriBidi
 * fails, the text falls back to logical order in one direction.
 */
#include "platform/TextBidi.h"

#include <fribidi.h>

#include <numeric>

#include "platform/Log.h"

namespace platform {

namespace {

FriBidiParType ParType(TextDirection direction) {
    return direction == TextDirection::RightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
}

}  // namespace

BidiParagraph::BidiParagraph(std::u32string_view text, TextDirection base)
    : text(text), types(text.size()), levels(text.size()), direction(base) {
    if (text.empty()) return;
    const auto length = static_cast<FriBidiStrIndex>(text.size());
    const auto* chars = reinterpret_cast<const FriBidiChar*>(this->text.data());
    // The casts above and below hand these vectors to FriBidi as its own types, which holds only
    // while the element sizes agree.
    static_assert(sizeof(FriBidiChar) == sizeof(char32_t) && sizeof(FriBidiCharType) == sizeof(std::uint32_t) &&
                  sizeof(FriBidiLevel) == sizeof(signed char));
    auto* bidiTypes = reinterpret_cast<FriBidiCharType*>(types.data());
    fribidi_get_bidi_types(chars, length, bidiTypes);
    std::vector<FriBidiBracketType> brackets(text.size());
    fribidi_get_bracket_types(chars, length, bidiTypes, brackets.data());
    // Passed in as the wanted base direction and written back by FriBidi as the resolved one.
    FriBidiParType resolved = ParType(base);
    if (fribidi_get_par_embedding_levels_ex(bidiTypes, brackets.data(), length, &resolved,
                                            reinterpret_cast<FriBidiLevel*>(levels.data())) == 0) {
        // Without levels the text keeps its logical order in the asked direction.
        LogWarning("the bidirectional levels of a text could not be resolved; it is laid out unreordered");
        std::fill(levels.begin(), levels.end(), static_cast<signed char>(base == TextDirection::RightToLeft ? 1 : 0));
        return;
    }
    direction = FRIBIDI_IS_RTL(resolved) ? TextDirection::RightToLeft : TextDirection::LeftToRight;
}

TextDirection BidiParagraph::DirectionAt(std::size_t index) const {
    if (index >= levels.size()) return direction;
    // Odd embedding levels read right to left and even ones left to right, so a number at level 2
    // inside Arabic text reads left to right.
    return (levels[index] & 1) != 0 ? TextDirection::RightToLeft : TextDirection::LeftToRight;
}

std::vector<DirectionRun> BidiParagraph::VisualRuns(std::size_t start, std::size_t end) const {
    std::vector<DirectionRun> runs;
    end = std::min(end, text.size());
    if (start >= end) return runs;
    // Reordering changes the levels of trailing white space, so it works on a copy.
    std::vector<signed char> lineLevels = levels;
    std::vector<FriBidiStrIndex> map(text.size());
    // Starting from the identity, the map holds paragraph indexes, not line offsets, after FriBidi
    // has permuted the part that belongs to the line.
    std::iota(map.begin(), map.end(), 0);
    const auto offset = static_cast<FriBidiStrIndex>(start);
    const auto length = static_cast<FriBidiStrIndex>(end - start);
    // No mark reordering: each run goes to the shaper in logical order and the shaper places marks.
    if (fribidi_reorder_line(0, reinterpret_cast<const FriBidiCharType*>(types.data()), length, offset, ParType(direction),
                             reinterpret_cast<FriBidiLevel*>(lineLevels.data()), nullptr, map.data()) == 0) {
        LogWarning("a line could not be put in visual order; it is laid out unreordered");
        runs.push_back({start, end - start, direction});
        return runs;
    }
    // Walks the line from left to right and joins neighbours that continue a run. Three Latin
    // letters followed by three Hebrew ones in a left-to-right paragraph map to 0 1 2 5 4 3: the
    // first three grow one run forwards, then 5 opens a run that 4 and 3 extend down to start 3,
    // length 3.
    for (std::size_t visual = start; visual < end; ++visual) {
        const auto logical = static_cast<std::size_t>(map[visual]);
        const TextDirection runDirection =
            (lineLevels[logical] & 1) != 0 ? TextDirection::RightToLeft : TextDirection::LeftToRight;
        if (!runs.empty() && runs.back().direction == runDirection) {
            DirectionRun& run = runs.back();
            // A right-to-left run is met from its logical end backwards.
            if (runDirection == TextDirection::LeftToRight && logical == run.start + run.length) {
                ++run.length;
                continue;
            }
            if (runDirection == TextDirection::RightToLeft && logical + 1 == run.start) {
                --run.start;
                ++run.length;
                continue;
            }
        }
        runs.push_back({logical, 1, runDirection});
    }
    return runs;
}

std::vector<DirectionRun> SplitDirectionRuns(std::u32string_view line, TextDirection base) {
    return BidiParagraph(line, base).VisualRuns(0, line.size());
}

}  // namespace platform
