#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/DBManager.h"

// The layout of a stage table line: which cells hold which field of a stage record. It is
// written down once, in StageTableFormat.cpp; the reader, the writer and the tools all follow it,
// and compile-time checks hold it to the record's declaration.
namespace stagetable {

inline constexpr int cellCount = 425;

enum class FieldKind : std::uint8_t {
    Limit,       // the limit letter: exactly "M" is Turn, anything else Time
    Goals,       // not in the table: derived from the other fields
    Letter,      // the first character of the cell, which must not be empty
    Int,         // a decimal integer
    TrimmedInt,  // a decimal integer once any Unicode white space around it is trimmed
};

// Cells firstCell .. firstCell + count - 1 hold elements firstElement .. of the field, in order.
struct CellRun {
    std::uint16_t firstCell = 0;
    std::uint8_t count = 0;
    std::uint8_t firstElement = 0;
};

struct Field {
    std::string_view name;
    FieldKind kind = FieldKind::Int;
    std::uint16_t offset = 0;  // of the member in a StageInfo
    std::uint16_t size = 0;    // of the member
    std::uint8_t length = 0;   // elements of an int field, 1 for any other scalar, 0 for the goal set
    bool isArray = false;
    std::array<CellRun, 3> runs{};
    std::uint8_t runCount = 0;  // 0: the field has no cell
};

// Every field of a stage record, in declaration order.
std::span<const Field> Fields();
// Element of an int field (Int or TrimmedInt).
int ReadInt(const DBManager::StageInfo& info, const Field& field, int element);
// The character of a Letter field.
char16_t ReadLetter(const DBManager::StageInfo& info, const Field& field);

enum class LineOutcome {
    Read,            // record holds the line's values and their goal set
    WrongCellCount,  // not a record line: more or fewer cells than a record has
    Skipped,         // not a record line: blank stage number or five zero weights
    Rejected,        // a cell cannot be read; reason names it, record's stageNum is the line's
    RejectedNoStage, // the stage number itself cannot be read; reason names it
};

// What a line of lone zeros reads as. Nine cells in ten of the shipped table are a lone zero, so
// a record starts as this one and only the other cells are read.
const DBManager::StageInfo& ZeroLine();

// Reads one line, without its terminator, into record, which must hold ZeroLine() on entry. On
// any outcome but Read, record holds no meaningful values, but for the stage number of a
// Rejected line.
LineOutcome ReadLine(std::string_view line, DBManager::StageInfo& record, std::string& reason);

// How a line's bytes are searched for the cells to read: the way every x86-64 processor can,
// or with AVX2 where the processor has it. Both find the same cells; ReadLine takes the best one
// there is.
enum class LineScan : std::uint8_t { Baseline, Avx2 };
bool CanScan(LineScan scan);
// ReadLine with the scan given, which the processor must have.
LineOutcome ReadLine(std::string_view line, DBManager::StageInfo& record, std::string& reason, LineScan scan);

// The line's first cell read as a stage number; none when it cannot be. A line that reads as a
// record holds this stage number.
std::optional<int> StageNumber(std::string_view line);

// The fewest bytes of a line that reads as a record, without its terminator.
std::size_t ShortestRecordLine();

// Appends the record's line, without a terminator.
void AppendLine(const DBManager::StageInfo& info, std::string& out);

// A letter as its cell holds it: the character in UTF-8.
std::string LetterText(char16_t letter);

// Whether a letter can stand in a cell and read back unchanged: a comma or a line feed would
// split the line, and half a surrogate pair is no character.
constexpr bool CanWriteLetter(char16_t letter) {
    return letter != u',' && letter != u'\n' && (letter < 0xD800 || letter > 0xDFFF);
}

}  // namespace stagetable
