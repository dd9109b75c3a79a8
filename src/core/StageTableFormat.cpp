#include "core/StageTableFormat.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <type_traits>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/GoalRules.h"

namespace stagetable {

namespace {

using StageInfo = DBManager::StageInfo;
using LimitType = DataMaster::LimitType;

static_assert(std::is_standard_layout_v<StageInfo> && std::is_trivially_copyable_v<StageInfo>,
              "fields are read and written by their offset in the record");

template <typename T>
struct Storage;
template <>
struct Storage<int> {
    static constexpr FieldKind kind = FieldKind::Int;
    static constexpr int length = 1;
    static constexpr bool isArray = false;
};
template <std::size_t N>
struct Storage<std::array<int, N>> {
    static_assert(sizeof(std::array<int, N>) == N * sizeof(int));
    static constexpr FieldKind kind = FieldKind::Int;
    static constexpr int length = static_cast<int>(N);
    static constexpr bool isArray = true;
};
template <>
struct Storage<char16_t> {
    static constexpr FieldKind kind = FieldKind::Letter;
    static constexpr int length = 1;
    static constexpr bool isArray = false;
};
template <>
struct Storage<LimitType> {
    static constexpr FieldKind kind = FieldKind::Limit;
    static constexpr int length = 1;
    static constexpr bool isArray = false;
};
template <>
struct Storage<GoalTypeSet> {
    static constexpr FieldKind kind = FieldKind::Goals;
    static constexpr int length = 0;
    static constexpr bool isArray = false;
};

template <typename T>
constexpr Field MakeField(std::string_view name, std::size_t offset, std::initializer_list<CellRun> runs,
                          bool trimmed = false) {
    Field field;
    field.name = name;
    field.kind = trimmed ? FieldKind::TrimmedInt : Storage<T>::kind;
    field.offset = static_cast<std::uint16_t>(offset);
    field.size = static_cast<std::uint16_t>(sizeof(T));
    field.length = static_cast<std::uint8_t>(Storage<T>::length);
    field.isArray = Storage<T>::isArray;
    for (const CellRun& run : runs) field.runs[field.runCount++] = run;
    return field;
}

// count cells from firstCell, holding elements firstElement onwards.
constexpr CellRun Cells(int firstCell, int count = 1, int firstElement = 0) {
    return {static_cast<std::uint16_t>(firstCell), static_cast<std::uint8_t>(count),
            static_cast<std::uint8_t>(firstElement)};
}

// The member is named once: the field's name, place, size and kind all come from it.
#define STAGE_FIELD(member, ...) \
    MakeField<decltype(StageInfo::member)>(#member, offsetof(StageInfo, member), {__VA_ARGS__})
#define TRIMMED_STAGE_FIELD(member, ...) \
    MakeField<decltype(StageInfo::member)>(#member, offsetof(StageInfo, member), {__VA_ARGS__}, true)

constexpr Field fields[] = {
    STAGE_FIELD(limitType, Cells(1)),
    STAGE_FIELD(goalTypes),
    STAGE_FIELD(stageNum, Cells(0)),
    STAGE_FIELD(limit, Cells(2)),
    STAGE_FIELD(mapType, Cells(134)),
    TRIMMED_STAGE_FIELD(ballCount, Cells(135)),
    STAGE_FIELD(starPers, Cells(3, 5)),
    STAGE_FIELD(starGoals, Cells(8, 5)),
    STAGE_FIELD(starCover, Cells(310, 5)),
    STAGE_FIELD(starCover2, Cells(315, 5)),
    STAGE_FIELD(specialGoals, Cells(13, 1), Cells(253, 3, 1), Cells(14, 3, 4)),
    STAGE_FIELD(rockCounts, Cells(17, 3)),
    STAGE_FIELD(batCounts, Cells(20, 3)),
    STAGE_FIELD(ghostCounts, Cells(23, 3)),
    STAGE_FIELD(rockGoal, Cells(26)),
    STAGE_FIELD(batGoal, Cells(27)),
    STAGE_FIELD(ghostGoal, Cells(28)),
    STAGE_FIELD(rockCoverCounts, Cells(256, 3)),
    STAGE_FIELD(batCoverCounts, Cells(259, 3)),
    STAGE_FIELD(ghostCoverCounts, Cells(262, 3)),
    STAGE_FIELD(rockCover2Counts, Cells(320, 3)),
    STAGE_FIELD(batCover2Counts, Cells(323, 3)),
    STAGE_FIELD(ghostCover2Counts, Cells(326, 3)),
    STAGE_FIELD(jellyCounts, Cells(29, 10)),
    STAGE_FIELD(jellyGoal, Cells(39)),
    STAGE_FIELD(dropGoal, Cells(40)),
    STAGE_FIELD(dropStart, Cells(41)),
    STAGE_FIELD(dropType, Cells(42)),
    STAGE_FIELD(scoreGoal, Cells(43)),
    STAGE_FIELD(bossCount, Cells(44)),
    STAGE_FIELD(bossType, Cells(45)),
    STAGE_FIELD(bossHp, Cells(46)),
    STAGE_FIELD(bossSpecialType, Cells(47)),
    STAGE_FIELD(bossSpecialHp),
    STAGE_FIELD(ufoWall, Cells(49)),
    STAGE_FIELD(ufoGoals, Cells(50, 5), Cells(229, 5, 5)),
    STAGE_FIELD(ufoHps, Cells(55), Cells(234, 1, 1)),
    STAGE_FIELD(ufoStart, Cells(56)),
    STAGE_FIELD(overCount, Cells(57)),
    STAGE_FIELD(overGoal, Cells(58)),
    STAGE_FIELD(clearStarGoals, Cells(59, 5)),
    STAGE_FIELD(comboGoal, Cells(64)),
    STAGE_FIELD(frogCounts, Cells(65, 3)),
    STAGE_FIELD(frogGoal, Cells(68)),
    STAGE_FIELD(iceCounts, Cells(69, 3)),
    STAGE_FIELD(snowBallCount, Cells(72)),
    STAGE_FIELD(iceGoal, Cells(73)),
    STAGE_FIELD(webCounts, Cells(74, 2)),
    STAGE_FIELD(webGoal, Cells(76)),
    STAGE_FIELD(jailCounts, Cells(77, 5), Cells(235, 5, 5)),
    STAGE_FIELD(jailHps, Cells(82), Cells(240, 1, 1)),
    STAGE_FIELD(jailStart, Cells(83)),
    STAGE_FIELD(reaperCount, Cells(84)),
    STAGE_FIELD(reaperLockCounts, Cells(85, 5)),
    STAGE_FIELD(reaperTypes, Cells(90, 5)),
    STAGE_FIELD(reaperGoal, Cells(95)),
    STAGE_FIELD(timeBombCounts, Cells(96, 15)),
    STAGE_FIELD(timeBombHps, Cells(111, 3)),
    STAGE_FIELD(timeBombStart, Cells(114)),
    STAGE_FIELD(timeBombGoal, Cells(48)),
    STAGE_FIELD(scoreMax, Cells(115)),
    STAGE_FIELD(ufoCover, Cells(136, 5), Cells(241, 5, 5)),
    STAGE_FIELD(ufoCoverHps, Cells(141), Cells(246, 1, 1)),
    STAGE_FIELD(ufoCoverStart, Cells(142)),
    STAGE_FIELD(ufoCover2, Cells(329, 10)),
    STAGE_FIELD(ufoCover2Hps, Cells(339, 2)),
    STAGE_FIELD(ufoCover2Start, Cells(341)),
    STAGE_FIELD(jailCover, Cells(143, 5), Cells(247, 5, 5)),
    STAGE_FIELD(jailCoverHps, Cells(148), Cells(252, 1, 1)),
    STAGE_FIELD(jailCoverStart, Cells(422)),
    STAGE_FIELD(jailCover2, Cells(342, 10)),
    STAGE_FIELD(jailCover2Hps, Cells(352, 2)),
    STAGE_FIELD(jailCover2Start, Cells(423)),
    STAGE_FIELD(goldKeyGoal, Cells(149)),
    STAGE_FIELD(goldKeyPos, Cells(150, 5)),
    STAGE_FIELD(goldKeyType, Cells(155, 5)),
    STAGE_FIELD(colorBoxY, Cells(160, 3)),
    STAGE_FIELD(colorBoxG, Cells(163, 3)),
    STAGE_FIELD(colorBoxB, Cells(166, 3)),
    STAGE_FIELD(colorBoxP, Cells(169, 3)),
    STAGE_FIELD(colorBoxR, Cells(172, 3)),
    STAGE_FIELD(colorBatY, Cells(175, 3)),
    STAGE_FIELD(colorBatG, Cells(178, 3)),
    STAGE_FIELD(colorBatB, Cells(181, 3)),
    STAGE_FIELD(colorBatP, Cells(184, 3)),
    STAGE_FIELD(colorBatR, Cells(187, 3)),
    STAGE_FIELD(colorGhostY, Cells(190, 3)),
    STAGE_FIELD(colorGhostG, Cells(193, 3)),
    STAGE_FIELD(colorGhostB, Cells(196, 3)),
    STAGE_FIELD(colorGhostP, Cells(199, 3)),
    STAGE_FIELD(colorGhostR, Cells(202, 3)),
    STAGE_FIELD(colorBoxGoalY, Cells(205)),
    STAGE_FIELD(colorBoxGoalG, Cells(206)),
    STAGE_FIELD(colorBoxGoalB, Cells(207)),
    STAGE_FIELD(colorBoxGoalP, Cells(208)),
    STAGE_FIELD(colorBoxGoalR, Cells(209)),
    STAGE_FIELD(colorBoxYCover, Cells(265, 3)),
    STAGE_FIELD(colorBoxGCover, Cells(268, 3)),
    STAGE_FIELD(colorBoxBCover, Cells(271, 3)),
    STAGE_FIELD(colorBoxPCover, Cells(274, 3)),
    STAGE_FIELD(colorBoxRCover, Cells(277, 3)),
    STAGE_FIELD(colorBatYCover, Cells(280, 3)),
    STAGE_FIELD(colorBatGCover, Cells(283, 3)),
    STAGE_FIELD(colorBatBCover, Cells(286, 3)),
    STAGE_FIELD(colorBatPCover, Cells(289, 3)),
    STAGE_FIELD(colorBatRCover, Cells(292, 3)),
    STAGE_FIELD(colorGhostYCover, Cells(295, 3)),
    STAGE_FIELD(colorGhostGCover, Cells(298, 3)),
    STAGE_FIELD(colorGhostBCover, Cells(301, 3)),
    STAGE_FIELD(colorGhostPCover, Cells(304, 3)),
    STAGE_FIELD(colorGhostRCover, Cells(307, 3)),
    STAGE_FIELD(colorBoxYCover2, Cells(354, 3)),
    STAGE_FIELD(colorBoxGCover2, Cells(357, 3)),
    STAGE_FIELD(colorBoxBCover2, Cells(360, 3)),
    STAGE_FIELD(colorBoxPCover2, Cells(363, 3)),
    STAGE_FIELD(colorBoxRCover2, Cells(366, 3)),
    STAGE_FIELD(colorBatYCover2, Cells(369, 3)),
    STAGE_FIELD(colorBatGCover2, Cells(372, 3)),
    STAGE_FIELD(colorBatBCover2, Cells(375, 3)),
    STAGE_FIELD(colorBatPCover2, Cells(378, 3)),
    STAGE_FIELD(colorBatRCover2, Cells(381, 3)),
    STAGE_FIELD(colorGhostYCover2, Cells(384, 3)),
    STAGE_FIELD(colorGhostGCover2, Cells(387, 3)),
    STAGE_FIELD(colorGhostBCover2, Cells(390, 3)),
    STAGE_FIELD(colorGhostPCover2, Cells(393, 3)),
    STAGE_FIELD(colorGhostRCover2, Cells(396, 3)),
    STAGE_FIELD(breakBlockPos, Cells(210, 5)),
    STAGE_FIELD(breakBlockType, Cells(215, 5)),
    STAGE_FIELD(dropCoverGoal, Cells(220)),
    STAGE_FIELD(dropCoverStart, Cells(221)),
    STAGE_FIELD(dropCover2Goal, Cells(399)),
    STAGE_FIELD(dropCover2Start, Cells(400)),
    STAGE_FIELD(cloudPos, Cells(404)),
    STAGE_FIELD(cloudGoal, Cells(405)),
    STAGE_FIELD(dangleKeyStart, Cells(406)),
    STAGE_FIELD(dangleColor, Cells(407, 5)),
    STAGE_FIELD(dangleType, Cells(412, 5)),
    STAGE_FIELD(dangleHps, Cells(417, 5)),
    STAGE_FIELD(dangleCover, Cells(424)),
    STAGE_FIELD(blockSectorJelly, Cells(116)),
    STAGE_FIELD(blockSectorBox, Cells(117)),
    STAGE_FIELD(blockSectorBat, Cells(118)),
    STAGE_FIELD(blockSectorGhost, Cells(119)),
    STAGE_FIELD(blockSectorBoss, Cells(120)),
    STAGE_FIELD(blockSectorUFO, Cells(121)),
    STAGE_FIELD(blockSectorWater1, Cells(122)),
    STAGE_FIELD(blockSectorWater2, Cells(123)),
    STAGE_FIELD(blockSectorWater3, Cells(124)),
    STAGE_FIELD(blockSectorWeb, Cells(125)),
    STAGE_FIELD(blockSectorJail, Cells(126)),
    STAGE_FIELD(blockSectorSnow, Cells(127)),
    STAGE_FIELD(blockSectorIce1, Cells(128)),
    STAGE_FIELD(blockSectorIce2, Cells(129)),
    STAGE_FIELD(blockSectorIce3, Cells(130)),
    STAGE_FIELD(blockSectorTimeBomb1, Cells(131)),
    STAGE_FIELD(blockSectorTimeBomb2, Cells(132)),
    STAGE_FIELD(blockSectorTimeBomb3, Cells(133)),
    STAGE_FIELD(blockSectorUFOCover, Cells(222)),
    STAGE_FIELD(blockSectorUFOCover2, Cells(401)),
    STAGE_FIELD(blockSectorJailCover, Cells(223)),
    STAGE_FIELD(blockSectorJailCover2, Cells(402)),
    STAGE_FIELD(blockSectorColorBox, Cells(224)),
    STAGE_FIELD(blockSectorColorBat, Cells(225)),
    STAGE_FIELD(blockSectorColorGhost, Cells(226)),
    STAGE_FIELD(blockSectorJelly2, Cells(227)),
    STAGE_FIELD(blockSectorWeb2, Cells(228)),
};

#undef STAGE_FIELD
#undef TRIMMED_STAGE_FIELD

constexpr int unreadCell = 403;  // carries nothing; written empty

// The table against the record: every member once, in declaration order. A member missing
// from the table leaves a gap of at least an int between two listed ones.
constexpr bool ListsEveryMemberInOrder() {
    std::size_t next = 0;
    for (const Field& field : fields) {
        if (field.offset < next || field.offset - next >= sizeof(int)) return false;
        next = std::size_t{field.offset} + field.size;
    }
    return sizeof(StageInfo) >= next && sizeof(StageInfo) - next < sizeof(int);
}

// The table against the line: every cell but the unread one feeds exactly one element, every
// element of a field with cells comes from exactly one cell, and only the goal set and
// bossSpecialHp have no cell.
constexpr bool MapsEveryCellOnce() {
    std::array<int, cellCount> uses{};
    for (const Field& field : fields) {
        std::array<int, 16> elementUses{};
        for (int r = 0; r < field.runCount; ++r) {
            const CellRun& run = field.runs[r];
            if (run.firstCell + run.count > cellCount || run.firstElement + run.count > field.length) return false;
            for (int i = 0; i < run.count; ++i) {
                ++uses[run.firstCell + i];
                ++elementUses[run.firstElement + i];
            }
        }
        if (field.runCount == 0) {
            if (field.name != "goalTypes" && field.name != "bossSpecialHp") return false;
            continue;
        }
        for (int e = 0; e < field.length; ++e) {
            if (elementUses[e] != 1) return false;
        }
    }
    for (int cell = 0; cell < cellCount; ++cell) {
        if (uses[cell] != (cell == unreadCell ? 0 : 1)) return false;
    }
    return true;
}

constexpr int CountArrays() {
    int arrays = 0;
    for (const Field& field : fields) arrays += field.isArray ? 1 : 0;
    return arrays;
}

static_assert(std::size(fields) == 166, "a stage record has 166 fields");
static_assert(CountArrays() == 87, "a stage record has 87 arrays");
static_assert(ListsEveryMemberInOrder(), "the field table must list every StageInfo member in declaration order");
static_assert(MapsEveryCellOnce(), "the field table must map every cell but 403 to exactly one element");

// The goal rules against the field table: each rule's run is whole int fields with cells, so
// the rules can be noted as those cells are read, and a line of lone zeros holds none.
constexpr bool GoalRulesCoverIntFieldsWithCells() {
    for (const goalrules::GoalRule& rule : goalrules::rules) {
        std::size_t next = rule.offset;
        for (const Field& field : fields) {
            if (field.offset + field.size <= rule.offset || field.offset >= rule.offset + rule.bytes) continue;
            if (field.offset != next || field.kind != FieldKind::Int || field.runCount == 0) return false;
            next += field.size;
        }
        if (rule.bytes == 0 || next != std::size_t{rule.offset} + rule.bytes) return false;
    }
    return true;
}
static_assert(GoalRulesCoverIntFieldsWithCells(), "a goal rule must span whole int fields that have cells");

// The integer kinds come last: the reader tells them at one comparison.
enum class CellKind : std::uint8_t { Unread, Limit, Letter, Int, TrimmedInt };

// Sixteen bytes, so that finding a cell's slot is one step.
struct alignas(16) CellSlot {
    goalrules::HeldRules goalBit = 0;  // of the rule the cell's value counts for; none for most
    std::uint16_t offset = 0;  // of the element in a StageInfo
    CellKind kind = CellKind::Unread;
    std::uint8_t field = 0;
    std::uint8_t element = 0;
};

constexpr goalrules::HeldRules GoalBitAt(std::size_t offset) {
    for (std::size_t rule = 0; rule < std::size(goalrules::rules); ++rule) {
        const goalrules::GoalRule& run = goalrules::rules[rule];
        if (offset >= run.offset && offset < std::size_t{run.offset} + run.bytes) return goalrules::HeldRules{1} << rule;
    }
    return 0;
}

constexpr CellKind KindOfCell(FieldKind kind) {
    switch (kind) {
        case FieldKind::Limit: return CellKind::Limit;
        case FieldKind::Letter: return CellKind::Letter;
        case FieldKind::Int: return CellKind::Int;
        case FieldKind::TrimmedInt: return CellKind::TrimmedInt;
        case FieldKind::Goals: break;
    }
    return CellKind::Unread;
}

constexpr std::array<CellSlot, cellCount> BuildCellSlots() {
    std::array<CellSlot, cellCount> slots{};
    for (std::size_t f = 0; f < std::size(fields); ++f) {
        const Field& field = fields[f];
        for (int r = 0; r < field.runCount; ++r) {
            const CellRun& run = field.runs[r];
            for (int i = 0; i < run.count; ++i) {
                const int element = run.firstElement + i;
                const auto offset = static_cast<std::uint16_t>(field.offset + element * static_cast<int>(sizeof(int)));
                slots[run.firstCell + i] = CellSlot{GoalBitAt(offset), offset, KindOfCell(field.kind),
                                                    static_cast<std::uint8_t>(f), static_cast<std::uint8_t>(element)};
            }
        }
    }
    return slots;
}

constexpr std::array<CellSlot, cellCount> cellSlots = BuildCellSlots();

// For each cell, the last of the integer cells that follow it without a break.
constexpr std::array<std::uint16_t, cellCount> BuildIntRunEnds() {
    std::array<std::uint16_t, cellCount> ends{};
    for (std::size_t cell = cellCount; cell-- > 0;) {
        const bool nextIsInt = cell + 1 < cellCount && cellSlots[cell + 1].kind >= CellKind::Int;
        ends[cell] = static_cast<std::uint16_t>(nextIsInt ? ends[cell + 1] : cell);
    }
    return ends;
}

constexpr std::array<std::uint16_t, cellCount> intRunEnds = BuildIntRunEnds();

// The integer rule's white space: space, tab, line feed, vertical tab, form feed, carriage return.
constexpr bool IsTableSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

const char* const notInteger = "is not an integer";
const char* const outOfRange = "is outside the 32-bit range";

constexpr std::uint64_t ones = 0x0101010101010101;
constexpr std::uint64_t negativeLimit = std::uint64_t{1} << 31;

// How many of the eight bytes, first byte lowest, are digits before the first byte that is not.
inline unsigned LeadingDigits(std::uint64_t word) {
    // A digit byte less '0' is below ten: no borrow, and its top bit stays clear once 0x76 is
    // added. Any other byte sets its top bit in one of the two; what it borrows or carries only
    // reaches bytes after it, which do not count.
    const std::uint64_t less = word - '0' * ones;
    const std::uint64_t notDigits = (less | (less + (0x80 - 10) * ones)) & (0x80 * ones);
    return static_cast<unsigned>(std::countr_zero(notDigits)) / 8;
}

// The value of the first count (1 to 8) bytes of word, all digits.
inline std::uint64_t DigitsValue(std::uint64_t word, std::size_t count) {
    // Move the digits to the top so the bytes below them read as leading zeros.
    std::uint64_t value = (word & (0x0F * ones)) << (8 * (8 - count));
    value = (value * 10 + (value >> 8)) & 0x00FF00FF00FF00FF;
    value = (value * 100 + (value >> 16)) & 0x0000FFFF0000FFFF;
    value = (value * 10000 + (value >> 32)) & 0x00000000FFFFFFFF;
    return value;
}

struct PlainInt {
    const char* end = nullptr;  // where the cell ends; null when it is not plain
    int value = 0;
};

// Sector and drop cells mostly hold the default code: seen whole, it needs no reading.
constexpr std::string_view defaultCodeCell = "222222222,";

constexpr bool SpellsDefaultCode(std::string_view cell) {
    std::int64_t value = 0;
    for (char c : cell.substr(0, cell.size() - 1)) value = value * 10 + (c - '0');
    return cell.back() == ',' && value == StageInfo::defaultCode;
}
static_assert(SpellsDefaultCode(defaultCodeCell));

// The bytes of text, first byte lowest, as two words load them.
constexpr std::uint64_t WordOf(std::string_view text) {
    std::uint64_t word = 0;
    for (std::size_t i = text.size(); i-- > 0;) word = word << 8 | static_cast<unsigned char>(text[i]);
    return word;
}
constexpr std::uint64_t defaultCodeWord = WordOf(defaultCodeCell.substr(0, 8));
constexpr std::uint64_t defaultCodeRest = WordOf(defaultCodeCell.substr(8));
static_assert(defaultCodeCell.size() == 10);

// A minus sign and two words of digits.
constexpr std::ptrdiff_t plainLookahead = 17;

// A value of eight to ten digits, digits pointing at the first of them; the rest of the
// plain reading ahead.
[[gnu::noinline]] PlainInt ReadLongPlainInt(const char* digits, bool negative) {
    std::uint64_t word = 0;
    std::uint64_t more = 0;
    std::memcpy(&word, digits, sizeof word);
    std::memcpy(&more, digits + 8, sizeof more);
    const unsigned second = LeadingDigits(more);
    if (second > 2) return {};
    static constexpr std::uint64_t scale[] = {1, 10, 100};
    const std::uint64_t ninth = more & 0x0F;
    const std::uint64_t tenth = (more >> 8) & 0x0F;
    const std::uint64_t rest = second == 2 ? ninth * 10 + tenth : second == 1 ? ninth : 0;
    const std::uint64_t magnitude = DigitsValue(word, 8) * scale[second] + rest;
    const char* const end = digits + 8 + second;
    // Beyond ten digits the sum could wrap; such cells take the careful way.
    if (*end != ',') return {};
    if (second == 2 && magnitude > (negative ? negativeLimit : negativeLimit - 1)) return {};
    return {end, negative ? static_cast<int>(-static_cast<std::int64_t>(magnitude)) : static_cast<int>(magnitude)};
}

// The common integer cell, one to ten plain digits with at most a minus sign, read a word at a
// time from a cell with plainLookahead bytes of the line ahead. Anything else is left to
// ParseInt, which judges it by the whole rule. The result comes back by value so that the
// position stays in a register.
[[gnu::always_inline]] inline PlainInt ReadPlainIntAhead(const char* p) {
    std::uint64_t word = 0;
    std::uint64_t more = 0;
    std::memcpy(&word, p, sizeof word);
    std::memcpy(&more, p + 8, sizeof more);
    // Of the other cells, most are the default code or one digit.
    if (word == defaultCodeWord && (more & 0xFFFF) == defaultCodeRest) {
        return {p + defaultCodeCell.size() - 1, StageInfo::defaultCode};
    }
    // One digit and a comma: the two bytes, less those of "0,", are the digit's value.
    constexpr unsigned zeroCell = '0' | unsigned{','} << 8;
    if (const unsigned digit = static_cast<unsigned>(word & 0xFFFF) - zeroCell; digit < 10) {
        return {p + 1, static_cast<int>(digit)};
    }
    const bool negative = (word & 0xFF) == '-';
    if (negative) {
        ++p;
        std::memcpy(&word, p, sizeof word);
    }
    // Up to seven digits, and what follows them, are in the first word.
    const unsigned count = LeadingDigits(word);
    if (count == 8) [[unlikely]] return ReadLongPlainInt(p, negative);
    if (count == 0 || ((word >> (8 * count)) & 0xFF) != ',') return {};
    const auto magnitude = static_cast<int>(DigitsValue(word, count));
    return {p + count, negative ? -magnitude : magnitude};
}

constexpr std::ptrdiff_t wordBytes = sizeof(std::uint64_t);

inline std::uint64_t LoadWord(const char* p) {
    std::uint64_t word = 0;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// Whether the default code's cell starts at p, with plainLookahead bytes of the line ahead.
[[gnu::always_inline]] inline bool IsDefaultCodeCell(const char* p) {
    std::uint64_t word = 0;
    std::uint16_t rest = 0;
    std::memcpy(&word, p, sizeof word);
    std::memcpy(&rest, p + sizeof word, sizeof rest);
    return word == defaultCodeWord && rest == defaultCodeRest;
}

// Near the line's end, whose bytes from lineStart may be read. A cell that ends the line in
// its last word is read from that word; any other one digit at a time, up to nine digits so that
// no value can leave the range.
[[gnu::noinline]] PlainInt ReadPlainIntNearEnd(const char* p, const char* end, const char* lineStart) {
    if (const std::ptrdiff_t left = end - p; left > 0 && left <= wordBytes && end - lineStart >= wordBytes) {
        std::uint64_t word = 0;
        std::memcpy(&word, end - wordBytes, sizeof word);
        // The cell's bytes come lowest; those shifted in are no digits.
        word >>= 8 * (wordBytes - left);
        const unsigned count = LeadingDigits(word);
        if (count != 0 && (count == left || ((word >> (8 * count)) & 0xFF) == ',')) {
            return {p + count, static_cast<int>(DigitsValue(word, count))};
        }
    }
    constexpr std::ptrdiff_t mostDigits = 9;
    const bool negative = p != end && *p == '-';
    const char* const digits = p + (negative ? 1 : 0);
    const char* const stop = end - digits > mostDigits ? digits + mostDigits : end;
    int magnitude = 0;
    const char* q = digits;
    for (; q != stop && static_cast<unsigned char>(*q - '0') < 10; ++q) magnitude = magnitude * 10 + (*q - '0');
    if (q == digits || (q != end && *q != ',')) return {};
    return {q, negative ? -magnitude : magnitude};
}

// The same anywhere in a line.
[[gnu::always_inline]] inline PlainInt ReadPlainInt(const char* p, const char* end) {
    return end - p >= plainLookahead ? ReadPlainIntAhead(p) : ReadPlainIntNearEnd(p, end, p);
}

// An integer cell by the whole rule: white space, an optional sign, digits, white space, within
// 32 bits. Null when it reads, else what is wrong.
const char* ParseInt(std::string_view text, int& value) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && IsTableSpace(*p)) ++p;
    bool negative = false;
    if (p != end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    const char* const digits = p;
    std::uint64_t magnitude = 0;
    while (p != end && static_cast<unsigned char>(*p - '0') < 10) {
        // Capped just past the range, so a long run of digits cannot wrap around into it.
        magnitude = std::min<std::uint64_t>(magnitude * 10 + static_cast<unsigned>(*p - '0'), negativeLimit + 1);
        ++p;
    }
    const bool anyDigit = p != digits;
    while (p != end && IsTableSpace(*p)) ++p;
    if (p != end || !anyDigit) return notInteger;
    if (magnitude > (negative ? negativeLimit : negativeLimit - 1)) return outOfRange;
    value = negative ? static_cast<int>(-static_cast<std::int64_t>(magnitude)) : static_cast<int>(magnitude);
    return nullptr;
}

const char* CellEnd(const char* p, const char* end) {
    // Cells are short: a few bytes are looked at before handing the rest to memchr.
    constexpr std::ptrdiff_t lookedAt = 8;
    for (const char* const stop = end - p > lookedAt ? p + lookedAt : end; p != stop; ++p) {
        if (*p == ',') return p;
    }
    if (p == end) return end;
    const void* comma = std::memchr(p, ',', static_cast<std::size_t>(end - p));
    return comma == nullptr ? end : static_cast<const char*>(comma);
}

// The first character of text as UTF-8; 0 bytes when the bytes are no valid UTF-8.
struct Decoded {
    char32_t codePoint = 0;
    int bytes = 0;
};

Decoded DecodeUtf8(std::string_view text) {
    if (text.empty()) return {};
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return {lead, 1};
    int length = 0;
    char32_t codePoint = 0;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
        minimum = 0x10000;
    } else {
        return {};
    }
    if (text.size() < static_cast<std::size_t>(length)) return {};
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
        if ((next & 0xC0u) != 0x80u) return {};
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return {};
    return {codePoint, length};
}

// White space as a trim of any Unicode text knows it.
constexpr bool IsUnicodeSpace(char32_t c) {
    return c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string_view TrimUnicodeSpace(std::string_view text) {
    while (!text.empty()) {
        const Decoded first = DecodeUtf8(text);
        if (first.bytes == 0 || !IsUnicodeSpace(first.codePoint)) break;
        text.remove_prefix(static_cast<std::size_t>(first.bytes));
    }
    while (!text.empty()) {
        std::size_t start = text.size() - 1;
        while (start > 0 && text.size() - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0u) == 0x80u) {
            --start;
        }
        const Decoded last = DecodeUtf8(text.substr(start));
        if (last.bytes == 0 || start + static_cast<std::size_t>(last.bytes) != text.size() ||
            !IsUnicodeSpace(last.codePoint)) {
            break;
        }
        text.remove_suffix(text.size() - start);
    }
    return text;
}

const char* ReadLetterCell(std::string_view text, char16_t& letter) {
    if (text.empty()) return "is empty";
    const Decoded first = DecodeUtf8(text);
    if (first.bytes == 0) return "is not valid UTF-8";
    if (first.codePoint > 0xFFFF) return "starts with a character outside the Basic Multilingual Plane";
    letter = static_cast<char16_t>(first.codePoint);
    return nullptr;
}

void AppendUtf8(char16_t letter, std::string& out) {
    const unsigned c = letter;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The cell's text for a message: quoted, at most 40 bytes, anything unprintable as \xNN.
std::string Quoted(std::string_view text) {
    constexpr std::size_t shown = 40;
    std::string quoted = "\"";
    for (std::size_t i = 0; i < text.size() && i < shown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') {
            constexpr char hex[] = "0123456789ABCDEF";
            quoted += "\\x";
            quoted += hex[c >> 4];
            quoted += hex[c & 0xF];
        } else {
            quoted += static_cast<char>(c);
        }
    }
    quoted += text.size() > shown ? "\"..." : "\"";
    return quoted;
}

std::string CellReason(int cell, std::string_view text, const char* problem) {
    const CellSlot& slot = cellSlots[static_cast<std::size_t>(cell)];
    const Field& field = fields[slot.field];
    std::string reason = "cell " + std::to_string(cell) + " (" + std::string(field.name);
    if (field.isArray) reason += "[" + std::to_string(slot.element) + "]";
    reason += ") " + Quoted(text) + " " + problem;
    return reason;
}

// Any cell the plain reading did not take, by its kind. Null when it reads, else what is wrong.
const char* ReadCell(const CellSlot& slot, std::string_view text, char* base) {
    const char* problem = nullptr;
    switch (slot.kind) {
        case CellKind::Int:
        case CellKind::TrimmedInt: {
            int value = 0;
            problem = ParseInt(slot.kind == CellKind::TrimmedInt ? TrimUnicodeSpace(text) : text, value);
            if (problem == nullptr) std::memcpy(base + slot.offset, &value, sizeof value);
            break;
        }
        case CellKind::Limit: {
            const LimitType limitType = text == "M" ? LimitType::Turn : LimitType::Time;
            std::memcpy(base + slot.offset, &limitType, sizeof limitType);
            break;
        }
        case CellKind::Letter: {
            char16_t letter = 0;
            problem = ReadLetterCell(text, letter);
            if (problem == nullptr) std::memcpy(base + slot.offset, &letter, sizeof letter);
            break;
        }
        case CellKind::Unread: break;
    }
    return problem;
}

StageInfo ReadZeroLine() {
    StageInfo record;
    for (const CellSlot& slot : cellSlots) {
        [[maybe_unused]] const char* const problem = ReadCell(slot, "0", reinterpret_cast<char*>(&record));
        assert(problem == nullptr && "a lone zero reads in every cell");
    }
    return record;
}

constexpr std::uint64_t LowBits(std::size_t count) {
    return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
}

// A line is scanned a block at a time for the cells that must be read: those that start after
// a comma (or the line's start) and are not a lone zero, a '0' before a comma (or the line's
// end).
constexpr std::size_t blockBytes = 64;

// Where a block stands in the line: a block that starts the line has a comma before it, one
// that ends it a comma after it, neither of them in memory.
enum class BlockEdge : std::uint8_t { None, LineStart, LineEnd };

// Bit i: a cell to read starts at byte i of the block. The byte before the block and the one
// after it are looked at too, but for those the edge stands for.
template <BlockEdge edge = BlockEdge::None>
[[gnu::always_inline]] inline std::uint64_t ScanBlock(const char* block) {
#if defined(__SSE2__)
    static_assert(blockBytes == 4 * 16);
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i zero = _mm_set1_epi8('0');
    const auto part = [&](std::size_t first) {
        const auto load = [](const char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
        const char* const bytes = block + first;
        const __m128i here = load(bytes);
        const __m128i before = edge == BlockEdge::LineStart && first == 0
                                   ? _mm_or_si128(_mm_slli_si128(here, 1), _mm_cvtsi32_si128(','))
                                   : load(bytes - 1);
        const __m128i after = edge == BlockEdge::LineEnd && first == blockBytes - 16
                                  ? _mm_or_si128(_mm_srli_si128(here, 1), _mm_slli_si128(_mm_cvtsi32_si128(','), 15))
                                  : load(bytes + 1);
        const __m128i starts = _mm_cmpeq_epi8(before, comma);
        const __m128i loneZeros = _mm_and_si128(_mm_cmpeq_epi8(here, zero), _mm_cmpeq_epi8(after, comma));
        return std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_andnot_si128(loneZeros, starts)))} << first;
    };
    // Written out: the compiler would keep the loop.
    return part(0) | part(16) | part(32) | part(48);
#else
    static_assert(edge == BlockEdge::None, "the edges are scanned from a copy");
    std::uint64_t toRead = 0;
    for (std::size_t i = 0; i < blockBytes; ++i) {
        const bool loneZero = block[i] == '0' && block[i + 1] == ',';
        toRead |= std::uint64_t{block[i - 1] == ',' && !loneZero} << i;
    }
    return toRead;
#endif
}

// A short line's first and last blocks are scanned from a copy, with a comma before the line's
// first byte and one after its last; past that, bytes match nothing.
std::uint64_t ScanEdgeBlock(std::string_view line, std::size_t offset) {
    char padded[1 + blockBytes + 1] = {};
    padded[0] = offset == 0 ? ',' : line[offset - 1];
    const std::size_t left = std::min(line.size() - offset, blockBytes + 1);
    if (left != 0) std::memcpy(padded + 1, line.data() + offset, left);
    if (left <= blockBytes) padded[1 + left] = ',';
    return ScanBlock(padded + 1) & LowBits(line.size() - offset + 1);
}

// A longer line's edges in place: its first block, and its last bytes as one block that the
// last one or two blocks take their bits from.
class LineEdges {
public:
    explicit LineEdges(std::string_view line) : line(line) {
#if defined(__SSE2__)
        inPlace = line.size() > blockBytes;
        if (inPlace) lastBytes = ScanBlock<BlockEdge::LineEnd>(line.data() + line.size() - blockBytes);
#endif
    }

    // The line's first block, or one that holds any of its last blockBytes bytes.
    std::uint64_t Scan(std::size_t block) const {
        const std::size_t offset = block * blockBytes;
        if (!inPlace) return ScanEdgeBlock(line, offset);
#if defined(__SSE2__)
        if (block == 0) return ScanBlock<BlockEdge::LineStart>(line.data());
#endif
        const std::size_t left = line.size() - offset;
        if (left >= blockBytes) return lastBytes;
        // A cell may start just past a comma that ends the line.
        const std::uint64_t pastEnd = std::uint64_t{line.back() == ','} << left;
        return (left == 0 ? 0 : lastBytes >> (blockBytes - left)) | pastEnd;
    }

private:
    std::string_view line;
    bool inPlace = false;
    std::uint64_t lastBytes = 0;
};

// The blocks between, count of them from first on, each with the bytes just before and after
// it in the line: one mask each.
void ScanInnerBlocks(const char* first, std::size_t count, std::uint64_t* masks) {
    for (std::size_t i = 0; i < count; ++i) masks[i] = ScanBlock(first + i * blockBytes);
}

#if defined(__x86_64__)
// The same in half the steps, where the processor has AVX2.
[[gnu::target("avx2")]] void ScanInnerBlocksAvx2(const char* first, std::size_t count, std::uint64_t* masks) {
    static_assert(blockBytes == 2 * 32);
    const __m256i comma = _mm256_set1_epi8(',');
    const __m256i zero = _mm256_set1_epi8('0');
    for (std::size_t i = 0; i < count; ++i) {
        const char* const block = first + i * blockBytes;
        std::uint64_t toRead = 0;
        for (std::size_t half = 0; half < blockBytes; half += 32) {
            const auto* const bytes = reinterpret_cast<const __m256i*>(block + half);
            const __m256i before = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + half - 1));
            const __m256i after = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + half + 1));
            const __m256i starts = _mm256_cmpeq_epi8(before, comma);
            const __m256i loneZeros = _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_loadu_si256(bytes), zero),
                                                       _mm256_cmpeq_epi8(after, comma));
            toRead |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_andnot_si256(loneZeros, starts)))}
                      << half;
        }
        masks[i] = toRead;
    }
}
#endif

using InnerBlockScan = void (*)(const char* first, std::size_t count, std::uint64_t* masks);

InnerBlockScan InnerScanOf(LineScan scan) {
#if defined(__x86_64__)
    if (scan == LineScan::Avx2) return ScanInnerBlocksAvx2;
#endif
    assert(scan == LineScan::Baseline);
    return ScanInnerBlocks;
}

// An integer or a letter cell holds at least one byte; the limit and the unread cell may be empty.
constexpr std::size_t CountShortestRecordLine() {
    std::size_t bytes = cellCount - 1;
    for (const CellSlot& slot : cellSlots) bytes += slot.kind == CellKind::Limit || slot.kind == CellKind::Unread ? 0 : 1;
    return bytes;
}

}  // namespace

std::span<const Field> Fields() { return fields; }

const StageInfo& ZeroLine() {
    static const StageInfo line = ReadZeroLine();
    return line;
}

int ReadInt(const StageInfo& info, const Field& field, int element) {
    int value = 0;
    std::memcpy(&value, reinterpret_cast<const char*>(&info) + field.offset + element * sizeof(int), sizeof value);
    return value;
}

char16_t ReadLetter(const StageInfo& info, const Field& field) {
    char16_t letter = 0;
    std::memcpy(&letter, reinterpret_cast<const char*>(&info) + field.offset, sizeof letter);
    return letter;
}

namespace {

// A line's first cell that cannot be read, and which colour weights cannot.
struct BadCells {
    int cell = -1;
    std::string_view text;
    const char* problem = nullptr;
    unsigned weights = 0;  // bit k: cell 3 + k cannot be read
};

struct OtherCell {
    const char* end = nullptr;
    goalrules::HeldRules goalRules = 0;  // the bit of the rule its value holds, if any
};

// Each line has its limit letter and its empty unread cell: seen at a glance. Null when the
// cell is neither, or not plainly.
[[gnu::always_inline]] inline const char* ReadGlancedCell(const CellSlot& slot, const char* p, const char* end,
                                                          char* base) {
    if (slot.kind == CellKind::Limit && end - p >= 2 && p[0] != ',' && p[1] == ',') {
        const LimitType limitType = p[0] == 'M' ? LimitType::Turn : LimitType::Time;
        std::memcpy(base + slot.offset, &limitType, sizeof limitType);
        return p + 1;
    }
    if (slot.kind == CellKind::Unread && p != end && *p == ',') return p;
    return nullptr;
}

// Any other cell the plain reading ahead did not take: near the line's end, not an integer, or
// not plainly one.
[[gnu::noinline]] OtherCell ReadOtherCell(const char* p, const char* end, int cell, char* base, BadCells& bad) {
    const CellSlot& slot = cellSlots[static_cast<std::size_t>(cell)];
    const bool isInt = slot.kind == CellKind::Int || slot.kind == CellKind::TrimmedInt;
    // Plain digits read the same trimmed or not.
    if (const PlainInt plain = isInt ? ReadPlainInt(p, end) : PlainInt{}; plain.end != nullptr) {
        std::memcpy(base + slot.offset, &plain.value, sizeof plain.value);
        return {plain.end, plain.value != 0 ? slot.goalBit : 0};
    }
    const char* const cellEnd = CellEnd(p, end);
    const std::string_view text(p, static_cast<std::size_t>(cellEnd - p));
    const char* const problem = ReadCell(slot, text, base);
    if (problem != nullptr) {
        if (bad.cell < 0) {
            bad.cell = cell;
            bad.text = text;
            bad.problem = problem;
        }
        if (cell >= 3 && cell <= 7) bad.weights |= 1u << (cell - 3);
    } else if (isInt) {
        int value = 0;
        std::memcpy(&value, base + slot.offset, sizeof value);
        return {cellEnd, value != 0 ? slot.goalBit : 0};
    }
    return {cellEnd, 0};
}

}  // namespace

bool CanScan(LineScan scan) {
    switch (scan) {
        case LineScan::Baseline: return true;
        case LineScan::Avx2:
#if defined(__x86_64__)
            return __builtin_cpu_supports("avx2");
#else
            return false;
#endif
    }
    return false;
}

LineOutcome ReadLine(std::string_view line, StageInfo& record, std::string& reason) {
    static const LineScan best = CanScan(LineScan::Avx2) ? LineScan::Avx2 : LineScan::Baseline;
    return ReadLine(line, record, reason, best);
}

LineOutcome ReadLine(std::string_view line, StageInfo& record, std::string& reason, LineScan scan) {
    assert(CanScan(scan));
    assert(record == ZeroLine() && "only the cells that are not a lone zero are written");
    char* const base = reinterpret_cast<char*>(&record);
    const char* const data = line.data();
    const char* const end = data + line.size();

    // One pass reads every cell; the line rules are then applied in their order, so a line that
    // is skipped is skipped whatever its bad cells.
    BadCells bad;
    goalrules::HeldRules goalRules = 0;  // by the values read; a lone zero holds no rule
    // Every cell between two that are read is a lone zero: two bytes with its comma. So a cell's
    // number follows from its place and from where the last cell read ended, and no comma needs
    // counting.
    std::size_t nextCell = 0;
    std::size_t nextStart = 0;  // of cell nextCell
    std::size_t offset = 0;
    // A run of default codes goes on while the next cell, just past cellEnd, has the bytes the
    // plain reading looks ahead at.
    const char* const runRoomEnd = line.size() > plainLookahead ? end - plainLookahead : data;
    // Written twice over: in a block this far from the line's end, every cell has the bytes
    // the plain reading looks ahead at.
    const auto readCells = [&](auto roomAhead, std::uint64_t others) __attribute__((always_inline)) {
        while (others != 0) {
            const std::size_t start = offset + static_cast<std::size_t>(std::countr_zero(others));
            others &= others - 1;
            assert((start - nextStart) % 2 == 0);
            const std::size_t cell = nextCell + (start - nextStart) / 2;
            if (cell >= cellCount) return false;
            const CellSlot& slot = cellSlots[cell];
            const char* const p = data + start;
            const char* cellEnd = nullptr;
            std::size_t lastCell = cell;
            if (slot.kind >= CellKind::Int) [[likely]] {
                const PlainInt plain = roomAhead || end - p >= plainLookahead ? ReadPlainIntAhead(p)
                                                                              : ReadPlainIntNearEnd(p, end, data);
                std::memcpy(base + slot.offset, &plain.value, sizeof plain.value);
                goalRules |= plain.value != 0 ? slot.goalBit : 0;
                cellEnd = plain.end;
                // Sector cells come in runs of the default code: each after the first is
                // seen at a glance, and the scan's bits for them are passed over.
                if (plain.value == StageInfo::defaultCode) {
                    const std::size_t runEnd = intRunEnds[cell];
                    while (lastCell < runEnd && cellEnd < runRoomEnd && IsDefaultCodeCell(cellEnd + 1)) {
                        const CellSlot& next = cellSlots[++lastCell];
                        constexpr int code = StageInfo::defaultCode;
                        std::memcpy(base + next.offset, &code, sizeof code);
                        goalRules |= next.goalBit;
                        cellEnd += defaultCodeCell.size();
                    }
                } else if (cellEnd != nullptr && cellEnd - p > 1 && cellEnd - p < wordBytes && end - cellEnd > wordBytes) {
                    // Weights and hit points come in runs of one value too: a cell of two bytes
                    // or more that spells the one before it, comma and all, holds its value.
                    const std::ptrdiff_t cellBytes = cellEnd - p + 1;
                    const std::uint64_t cellMask = ~std::uint64_t{0} >> (8 * (wordBytes - cellBytes));
                    const std::uint64_t spelling = LoadWord(p) & cellMask;
                    const goalrules::HeldRules held = plain.value != 0 ? ~goalrules::HeldRules{0} : 0;
                    const std::size_t runEnd = intRunEnds[cell];
                    while (lastCell < runEnd && end - cellEnd > wordBytes && (LoadWord(cellEnd + 1) & cellMask) == spelling) {
                        const CellSlot& next = cellSlots[++lastCell];
                        std::memcpy(base + next.offset, &plain.value, sizeof plain.value);
                        goalRules |= next.goalBit & held;
                        cellEnd += cellBytes;
                    }
                }
            }
            if (cellEnd == nullptr) cellEnd = ReadGlancedCell(slot, p, end, base);
            if (cellEnd == nullptr) [[unlikely]] {
                const OtherCell other = ReadOtherCell(p, end, static_cast<int>(cell), base, bad);
                cellEnd = other.end;
                goalRules |= other.goalRules;
            }
            nextCell = lastCell + 1;
            nextStart = static_cast<std::size_t>(cellEnd - data) + 1;
            if (lastCell != cell) others &= ~LowBits(nextStart - offset);
        }
        return true;
    };
    // The blocks are scanned some at a time, then read; all those of a shipped line at once.
    constexpr std::size_t chunkBlocks = 32;
    std::uint64_t masks[chunkBlocks];
    const InnerBlockScan scanInner = InnerScanOf(scan);
    const std::size_t blocks = line.size() / blockBytes + 1;  // a cell may start just past the last byte
    const std::size_t innerEnd = line.empty() ? 0 : (line.size() - 1) / blockBytes;  // inner: 1 .. innerEnd - 1
    // In these first blocks every cell has the bytes the plain reading looks ahead at.
    constexpr std::size_t roomedBlock = blockBytes + plainLookahead;
    const std::size_t roomBlocks = line.size() >= roomedBlock ? (line.size() - roomedBlock) / blockBytes + 1 : 0;
    const LineEdges edges(line);
    for (std::size_t chunk = 0; chunk < blocks; chunk += chunkBlocks) {
        const std::size_t chunkEnd = std::min(blocks, chunk + chunkBlocks);
        const std::size_t innerFirst = std::max<std::size_t>(chunk, 1);
        const std::size_t innerLast = std::min(chunkEnd, innerEnd);
        if (innerFirst < innerLast) {
            scanInner(data + innerFirst * blockBytes, innerLast - innerFirst, masks + (innerFirst - chunk));
        }
        // The line's first and last blocks.
        if (chunk == 0) masks[0] = edges.Scan(0);
        for (std::size_t block = std::max(innerEnd, std::max<std::size_t>(chunk, 1)); block < chunkEnd; ++block) {
            masks[block - chunk] = edges.Scan(block);
        }
        const auto readBlocks = [&](auto roomAhead, std::size_t first, std::size_t stop) __attribute__((always_inline)) {
            for (std::size_t block = first; block < stop; ++block) {
                offset = block * blockBytes;
                std::uint64_t others = masks[block - chunk];
                // Less the cells a run of default codes from the block before took.
                if (nextStart > offset) others &= ~LowBits(nextStart - offset);
                if (!readCells(roomAhead, others)) return false;
            }
            return true;
        };
        const std::size_t roomEnd = std::clamp(roomBlocks, chunk, chunkEnd);
        if (!readBlocks(std::true_type{}, chunk, roomEnd) || !readBlocks(std::false_type{}, roomEnd, chunkEnd)) {
            return LineOutcome::WrongCellCount;
        }
    }
    // The lone zeros after the last cell read, the line's last one ending where it does.
    const std::size_t cells = nextCell + (line.size() + 1 - nextStart) / 2;

    if (cells != cellCount) return LineOutcome::WrongCellCount;
    // A stage number that reads is neither empty nor a space.
    if (bad.cell == 0) {
        const std::string_view stageCell(data, static_cast<std::size_t>(CellEnd(data, end) - data));
        if (stageCell.empty() || stageCell == " ") return LineOutcome::Skipped;
    }
    // The weights are read in order up to the first non-zero one: five zeros mean no record.
    std::size_t weight = 0;
    while (weight < 5 && (bad.weights & (1u << weight)) == 0 && record.starPers[weight] == 0) ++weight;
    if (weight == 5) return LineOutcome::Skipped;
    if (bad.cell >= 0) {
        reason = CellReason(bad.cell, bad.text, bad.problem);
        return bad.cell == 0 ? LineOutcome::RejectedNoStage : LineOutcome::Rejected;
    }
    record.bossSpecialHp = 0;
    // The record came in with the zero line's empty goal set.
    goalrules::AddGoalsOf(goalRules, record.goalTypes);
    assert(record.goalTypes == DBManager::DeriveGoalTypes(record));
    return LineOutcome::Read;
}

std::optional<int> StageNumber(std::string_view line) {
    const char* const end = line.data() + line.size();
    if (const PlainInt plain = ReadPlainInt(line.data(), end); plain.end != nullptr) return plain.value;
    const char* const cellEnd = CellEnd(line.data(), end);
    int stageNum = 0;
    if (ParseInt(std::string_view(line.data(), static_cast<std::size_t>(cellEnd - line.data())), stageNum) != nullptr) {
        return std::nullopt;
    }
    return stageNum;
}

std::size_t ShortestRecordLine() { return CountShortestRecordLine(); }

std::string LetterText(char16_t letter) {
    std::string text;
    AppendUtf8(letter, text);
    return text;
}

void AppendLine(const StageInfo& info, std::string& out) {
    const char* const base = reinterpret_cast<const char*>(&info);
    for (int cell = 0; cell < cellCount; ++cell) {
        if (cell != 0) out += ',';
        const CellSlot& slot = cellSlots[static_cast<std::size_t>(cell)];
        switch (slot.kind) {
            case CellKind::Int:
            case CellKind::TrimmedInt: {
                int value = 0;
                std::memcpy(&value, base + slot.offset, sizeof value);
                char digits[12];
                const auto result = std::to_chars(digits, digits + sizeof digits, value);
                out.append(digits, result.ptr);
                break;
            }
            case CellKind::Limit: out += info.limitType == LimitType::Turn ? 'M' : 'T'; break;
            case CellKind::Letter: {
                char16_t letter = 0;
                std::memcpy(&letter, base + slot.offset, sizeof letter);
                AppendUtf8(letter, out);
                break;
            }
            case CellKind::Unread: break;
        }
    }
}

}  // namespace stagetable
