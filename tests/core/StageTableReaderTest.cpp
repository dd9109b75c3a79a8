/*
 * Holds the stage table reader to its rules: which lines become records and at which step, what
 * the text of a cell turns into, and that its shortcuts for zeros, runs of equal cells and AVX2
 * give the plain result. Most tests load text with InputDBData, then compare the report and the
 * stored records, often by writing a record back with GetDBText. The scan test calls
 * stagetable::ReadLine directly, because there the scan can be chosen. A rejected line costs its
 * whole stage, so many cases put the bad line beside good ones of the same stage or another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/DBManager.h"
#include "core/StageLines.h"
#include "core/StageTableFormat.h"
#include "platform/Log.h"
#include "platform/TextFile.h"

namespace {

using stage_lines::Line;
using stage_lines::Table;
using stage_lines::WithCell;
using stage_lines::WithWeights;

// Where one input line is expected to end up. Every line of a case has its own limit, so the limit
// found at a stage and step tells which line was stored there.
struct Filed {
    int stage;
    int step;
    int limit;  // which line it came from
};

// One input text and everything it should leave behind. The length of filed is compared with the
// report's record count, so it has to list all records and not just the interesting ones.
struct ReaderCase {
    const char* name;
    std::string text;
    std::vector<Filed> filed;   // every record the table holds afterwards
    std::vector<int> rejected;  // line numbers
};

// Cuts from the last comma on, which turns a line of 425 cells into one of 424.
std::string WithoutLastCell(const std::string& line) { return line.substr(0, line.rfind(',')); }

std::vector<ReaderCase> ReaderCases() {
    std::vector<std::string> twentyLines;
    for (int n = 1; n <= 20; ++n) twentyLines.push_back(Line(n == 1 || n == 5 || n == 9 || n == 20 ? 12 : 100 + n, n));
    std::vector<std::string> twentyWithBadFourth = twentyLines;
    twentyWithBadFourth[19] = WithCell(twentyLines[19], 46, "x");
    std::vector<Filed> twentyFiled = {{12, 0, 1}, {12, 1, 5}, {12, 2, 9}};
    for (int n = 1; n <= 20; ++n) {
        if (n != 1 && n != 5 && n != 9 && n != 20) twentyFiled.push_back({100 + n, 0, n});
    }
    // The three records of stage 12 were put in first, so leaving out the first three leaves
    // exactly the other stages.
    std::vector<Filed> withoutTwelve(twentyFiled.begin() + 3, twentyFiled.end());

    // A line that gives no record is either skipped, and then shows in neither list, or rejected,
    // and then appears by number and takes the rest of its stage along. Five zero weights skip a
    // line before its other cells count, so bad text in cells 46 and 0 raises no rejection there.
    // An empty stage number or a single space skips as well, while two spaces are a bad integer
    // and reject.
    return {
        {"a line of 425 cells is a record", Table({Line(1, 11)}), {{1, 0, 11}}, {}},
        {"424 cells are skipped", Table({WithoutLastCell(Line(1, 11))}), {}, {}},
        {"426 cells, a trailing comma, are skipped", Table({Line(1, 11) + ","}), {}, {}},
        {"the last line needs no terminator", Line(1, 11), {{1, 0, 11}}, {}},
        {"empty lines and a lone carriage return are skipped", "\n\r\n" + Line(1, 11) + "\n\n", {{1, 0, 11}}, {}},
        {"carriage return + line feed endings", Line(1, 11) + "\r\n" + Line(2, 12) + "\r\n", {{1, 0, 11}, {2, 0, 12}}, {}},
        {"a leading byte-order mark is ignored", "\xEF\xBB\xBF" + Table({Line(1, 11)}), {{1, 0, 11}}, {}},
        {"a byte-order mark inside the table is part of its line", Table({Line(1, 11), "\xEF\xBB\xBF" + Line(2, 12)}),
         {{1, 0, 11}},
         {2}},
        {"an empty stage number is skipped", Table({WithCell(Line(1, 11), 0, "")}), {}, {}},
        {"a stage number of one space is skipped", Table({WithCell(Line(1, 11), 0, " ")}), {}, {}},
        {"a stage number of two spaces is rejected", Table({WithCell(Line(1, 11), 0, "  ")}), {}, {1}},
        {"a stage number with white space around it reads", Table({WithCell(Line(1, 11), 0, " 7\t")}), {{7, 0, 11}}, {}},
        {"five zero weights skip the line whatever its other cells",
         Table({WithCell(WithCell(WithWeights(Line(1, 11), {"0", "0", "0", "0", "0"}), 46, "x"), 0, "  ")}),
         {},
         {}},
        {"a negative weight counts as a weight", Table({WithWeights(Line(1, 11), {"0", "0", "0", "0", "-5"})}),
         {{1, 0, 11}},
         {}},
        {"a bad weight before the first non-zero one rejects the line",
         Table({WithWeights(Line(1, 11), {"0", "x", "200", "200", "200"})}),
         {},
         {1}},
        {"a bad weight after the first non-zero one rejects the line",
         Table({WithWeights(Line(1, 11), {"200", "x", "0", "0", "0"})}),
         {},
         {1}},
        {"steps in order of appearance, not adjacent; a fourth line is ignored", Table(twentyLines), twentyFiled, {}},
        {"a bad cell in a fourth line leaves its whole stage out", Table(twentyWithBadFourth), withoutTwelve, {20}},
        {"a skipped line takes no step",
         Table({Line(12, 1), WithWeights(Line(12, 2), {"0", "0", "0", "0", "0"}), Line(12, 3)}),
         {{12, 0, 1}, {12, 1, 3}},
         {}},
        {"a bad cell rejects its own line, never the rest",
         Table({Line(1, 11), WithCell(Line(2, 12), 46, "12x"), Line(3, 13)}),
         {{1, 0, 11}, {3, 0, 13}},
         {2}},
        {"a rejected line leaves its whole stage out, the steps before and after it too",
         Table({Line(4, 1), WithCell(Line(4, 2), 300, "?"), Line(5, 51), Line(4, 3)}),
         {{5, 0, 51}},
         {2}},
        {"an empty limit letter before an empty limit: the limit rejects the line",
         Table({WithCell(WithCell(Line(1, 11), 1, ""), 2, ""), Line(2, 12)}),
         {{2, 0, 12}},
         {1}},
        {"an empty boss letter rejects its line", Table({WithCell(Line(1, 11), 45, ""), Line(2, 12)}), {{2, 0, 12}}, {1}},
        {"an empty shield letter rejects its line", Table({Line(1, 11), WithCell(Line(2, 12), 47, "")}), {{1, 0, 11}}, {2}},
    };
}

TEST(StageTableReaderTest, LineRules) {
    for (const ReaderCase& c : ReaderCases()) {
        SCOPED_TRACE(c.name);
        // A new manager for each case keeps records of the previous text out of the result.
        DBManager db;
        const DBManager::LoadReport report = db.InputDBData(c.text);

        std::vector<int> rejected;
        for (const auto& line : report.rejectedLines) rejected.push_back(line.lineNumber);
        EXPECT_EQ(rejected, c.rejected);
        // The loop below looks up the expected records alone, so this count is what catches an
        // extra one.
        EXPECT_EQ(report.recordCount, static_cast<int>(c.filed.size()));

        // A stage not yet in the map starts at 0, and the maximum then finds its highest expected
        // step.
        std::map<int, int> lastStep;
        for (const Filed& filed : c.filed) {
            EXPECT_EQ(db.GetStageInfo(filed.stage, filed.step).limit, filed.limit)
                << "stage " << filed.stage << " step " << filed.step;
            lastStep[filed.stage] = std::max(lastStep[filed.stage], filed.step);
        }
        // GetStepCount gives the index of the last step and not the number of steps: stage 12 with
        // its three records gives 2.
        for (const auto& [stage, step] : lastStep) EXPECT_EQ(db.GetStepCount(stage), step) << "stage " << stage;
        EXPECT_EQ(report.stageCount, static_cast<int>(lastStep.size()));
    }
}

// Zeros are the table's common cell and the reader passes over them. One other value moved
// through every zero cell of a line comes back in its own place only, wherever it falls among
// the line's blocks; the longer values shift the cells after them to every alignment.
TEST(StageTableReaderTest, AValueAmongZerosComesBackInItsOwnPlaceWhereverItFalls) {
    // The first weight is 1 because a line with five zero weights would be skipped. The reader's
    // zero shortcut is then tried on nearly all the other cells.
    const std::string zeros = DBManager::GetDBText(stage_lines::Derived({.stageNum = 77, .starPers = {1, 0, 0, 0, 0}}));
    const std::vector<std::string> cells = stage_lines::SplitCells(zeros);
    struct Moved {
        const char* text;
        const char* written;  // as the record writes it back
    };
    // The texts are 1, 9, 11 and 3 characters long, so they shift the rest of the line by
    // different amounts. The last one also shows that white space and a leading zero are not kept:
    // it comes back as "7".
    const Moved values[] = {{"9", "9"}, {"222222222", "222222222"}, {"-2147483648", "-2147483648"}, {" 07", "7"}};
    for (const Moved& value : values) {
        int moved = 0;
        // Cell 0 is left alone, since it holds the stage number by which the record is looked up.
        for (int cell = 1; cell < static_cast<int>(cells.size()); ++cell) {
            // Passes over the cells that hold something else, among them the weight of 1 and cell
            // 403, which is written empty.
            if (cells[static_cast<std::size_t>(cell)] != "0") continue;
            // The boss and shield letters keep the first character only.
            const bool letter = cell == 45 || cell == 47;
            const std::string written = letter ? std::string(1, value.text[0]) : value.written;
            DBManager db;
            // One record must have been stored, or the lookup below would compare a default
            // record.
            ASSERT_EQ(db.InputDBData(WithCell(zeros, cell, value.text)).recordCount, 1)
                << "cell " << cell << " \"" << value.text << "\"";
            // The whole line is compared, so a value that also landed in a neighbouring cell fails
            // too.
            EXPECT_EQ(DBManager::GetDBText(db.GetStageInfo(77, 0)), WithCell(zeros, cell, written))
                << "cell " << cell << " \"" << value.text << "\"";
            ++moved;
        }
        // Without this the test could pass having tried hardly anything, if the written line ever
        // held few zeros.
        EXPECT_GT(moved, 300);
    }
}

// Sector cells come in runs of the default code, weights and hit points in runs of one value,
// which the reader takes as one. A run of any length anywhere comes back cell for cell, with the
// goals its values call for: stopping at a letter, at the line's end, and never passing the last
// cell a record has.
TEST(StageTableReaderTest, RunsOfOneValueComeBackCellForCell) {
    const std::string zeros = DBManager::GetDBText(stage_lines::Derived({.stageNum = 77, .starPers = {1, 0, 0, 0, 0}}));
    const std::vector<std::string> cells = stage_lines::SplitCells(zeros);
    const std::string code = std::to_string(DBManager::StageInfo::defaultCode);
    struct Run {
        std::string text;
        std::string written;  // as the record writes it back
    };
    // The last two values change on the way back: "00" becomes "0" and "007" becomes "7", so a run
    // has to be read as numbers and not copied as text.
    const Run values[] = {{code, code}, {"200", "200"}, {"-15", "-15"}, {"12345678", "12345678"}, {"00", "0"}, {"007", "7"}};
    for (const Run& value : values) {
        for (const int length : {2, 3, 7, 18, 40}) {
            // Cells 0 to 7 hold the stage, the limit and the weights and stay as they are, so the
            // line is never skipped. The last start lets the run end on the final cell: with
            // length 40 it covers cells 385 to 424.
            for (int first = 8; first + length <= stagetable::cellCount; ++first) {
                SCOPED_TRACE(value.text + " from " + std::to_string(first) + " + " + std::to_string(length));
                std::vector<std::string> line = cells;
                std::vector<std::string> written = cells;
                for (int cell = first; cell < first + length; ++cell) {
                    const auto at = static_cast<std::size_t>(cell);
                    if (cell == 403) continue;  // not read, written empty
                    line[at] = value.text;
                    // The two letter cells keep the first character of the text, so "-15" leaves
                    // "-" there while the cells around it hold -15.
                    written[at] = cell == 45 || cell == 47 ? value.text.substr(0, 1) : value.written;
                }
                DBManager db;
                ASSERT_EQ(db.InputDBData(stage_lines::JoinCells(line)).recordCount, 1);
                const DBManager::StageInfo& record = db.GetStageInfo(77, 0);
                EXPECT_EQ(DBManager::GetDBText(record), stage_lines::JoinCells(written));
                // The table line does not carry the goal types, so they need a comparison of their
                // own.
                EXPECT_EQ(record.goalTypes, DBManager::DeriveGoalTypes(record));
            }
        }
    }
    // Cells 416 to 424 get the code and one more copy follows, which makes a run of ten and a line
    // of 426 cells. A reader that ended the run at the last cell it knows would take this line for
    // a good one.
    std::vector<std::string> tooLong = cells;
    for (std::size_t cell = 416; cell < tooLong.size(); ++cell) tooLong[cell] = code;
    tooLong.push_back(code);
    DBManager db;
    const DBManager::LoadReport report = db.InputDBData(stage_lines::JoinCells(tooLong));
    EXPECT_EQ(report.recordCount, 0);
    EXPECT_EQ(report.wrongCellCountLines, 1);
}

// The processor's own scan, where it has one, finds what the plain scan finds: on every shipped
// line, each also cut short, given a byte more or less at many places (every alignment of what
// follows), and with cells made bad.
TEST(StageTableReaderTest, EveryScanReadsLinesAlike) {
    // The test would otherwise run instructions that the processor does not have.
    if (!stagetable::CanScan(stagetable::LineScan::Avx2)) GTEST_SKIP() << "this processor has no AVX2";
    const platform::TextFileResult table = platform::ReadTextFile(DBManager::StageTablePath(), DBManager::maxTableBytes);
    ASSERT_TRUE(table.text) << table.error;
    std::vector<std::string> lines;
    // The view points into table.text, so the table has to outlive the loop; the lines themselves
    // are copied out.
    for (std::string_view rest = *table.text; !rest.empty();) {
        const std::size_t end = rest.find('\n');
        lines.emplace_back(rest.substr(0, end));
        // A last line without a line feed needs the first branch: npos + 1 wraps to 0, which would
        // remove nothing and keep the loop going for ever.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    // Makes sure that there is something to compare, since an empty table would pass every check
    // below.
    ASSERT_GT(lines.size(), 1000u);
    const auto expectAlike = [](const std::string& line) {
        std::string reasons[2];
        // Both records start out equal, so a difference after reading comes from the scans.
        DBManager::StageInfo records[2] = {stagetable::ZeroLine(), stagetable::ZeroLine()};
        const stagetable::LineScan scans[2] = {stagetable::LineScan::Baseline, stagetable::LineScan::Avx2};
        stagetable::LineOutcome outcomes[2];
        for (int i = 0; i < 2; ++i) outcomes[i] = stagetable::ReadLine(line, records[i], reasons[i], scans[i]);
        // Stops this one comparison when the outcomes differ, because the checks below rely on a
        // common outcome. An ASSERT in a lambda leaves the lambda alone, so the loop goes on with
        // the next line.
        ASSERT_EQ(outcomes[0], outcomes[1]) << line;
        EXPECT_EQ(reasons[0], reasons[1]) << line;
        if (outcomes[0] == stagetable::LineOutcome::Read) {
            EXPECT_EQ(DBManager::GetDBText(records[0]), DBManager::GetDBText(records[1])) << line;
            EXPECT_TRUE(std::equal(records[0].goalTypes.begin(), records[0].goalTypes.end(),
                                   records[1].goalTypes.begin(), records[1].goalTypes.end()));
        } else if (outcomes[0] == stagetable::LineOutcome::Rejected) {
            // A rejected record may be filled in part, so just its stage number is compared, the
            // value by which the whole stage is left out.
            EXPECT_EQ(records[0].stageNum, records[1].stageNum) << line;
        }
    };
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        expectAlike(line);
        // Cuts the line at a length that grows with n, beginning with an empty text. The remainder
        // requires that no line of the table is empty.
        expectAlike(line.substr(0, n % line.size()));
        const std::size_t at = (n * 37) % line.size();
        // One byte less, then one more, moves all that follows to another alignment. The inserted
        // comma also adds a cell, so both scans have to agree on a wrong cell count.
        expectAlike(line.substr(0, at) + line.substr(at + 1));
        expectAlike(line.substr(0, at) + "0" + line.substr(at));
        expectAlike(line.substr(0, at) + "," + line.substr(at));
        // Walks through the cells as n grows. Even lines get "x", which is not an integer, and odd
        // ones " 0", which is a good zero but not written as the plain "0".
        expectAlike(WithCell(line, static_cast<int>(n % stagetable::cellCount), n % 2 == 0 ? "x" : " 0"));
    }
    // An AVX2 register holds 32 bytes, so these lengths fall below, on and just past several
    // multiples of it, with separators alone and with no separator at all.
    for (std::size_t length = 0; length < 300; ++length) {
        expectAlike(std::string(length, ','));
        expectAlike(std::string(length, '0'));
    }
}

TEST(StageTableReaderTest, LoadReplacesEveryRecord) {
    DBManager db;
    db.InputDBData(Table({Line(1, 11), Line(1, 12), Line(2, 21)}));
    db.InputDBData(Table({Line(2, 22)}));
    // A stage that is no longer held gives a default record with the requested stage number, so
    // the caller gets no sign of failure from it.
    EXPECT_EQ(db.GetStageInfo(1, 0), DBManager::StageInfo{.stageNum = 1});
    // 0 is also the answer for a stage with a single step, so it is the comparison above that
    // shows the old records are gone.
    EXPECT_EQ(db.GetStepCount(1), 0);
    EXPECT_EQ(db.GetLimitValue(2, 0), 22);
}

TEST(StageTableReaderTest, CarriageReturnEndingsReadLikeLineFeeds) {
    // Two lines of one stage become steps 0 and 1. They differ in their limit type and goals, so a
    // mix-up of steps would show.
    const std::string first = DBManager::GetDBText(stage_lines::Derived({.stageNum = 1, .starGoals = {1, 2, 3, 4, 5}}));
    const std::string second = DBManager::GetDBText(
        stage_lines::Derived({.limitType = DataMaster::LimitType::Time, .stageNum = 1, .dangleCover = 10101}));
    DBManager lf;
    DBManager crlf;
    lf.InputDBData(first + "\n" + second + "\n");
    crlf.InputDBData(first + "\r\n" + second + "\r\n");
    // Whole records are compared, the last cell included, which is the one that touches the
    // carriage return.
    for (int step : {0, 1}) EXPECT_EQ(crlf.GetStageInfo(1, step), lf.GetStageInfo(1, step));
}

// One text put into one cell of an otherwise good line. The expected value is an integer for every
// kind of cell: the number of the limit type, the integer itself, or the UTF-16 code of a letter.
struct CellCase {
    int cell;
    std::string text;
    std::optional<int> value;  // what the record holds from the cell; none: the line is rejected
};

TEST(StageTableReaderTest, CellRules) {
    using LimitType = DataMaster::LimitType;
    // "2222222220" starts with nine digits that fit, but as a whole exceeds 2147483647 and is
    // rejected. Some literals are split, as in "\xC2\xA0" "7", because a hex escape takes in every
    // hex digit that follows. A letter has to fit one UTF-16 unit: the three bytes E4 B8 AD give
    // 0x4E2D, while the four-byte F0 9F 98 80 would need two units and is rejected, as are broken
    // or surrogate sequences.
    const CellCase cases[] = {
        // The limit letter: exactly "M" is a turn stage.
        {1, "M", ToInt(LimitType::Turn)},
        {1, "m", ToInt(LimitType::Time)},
        {1, " M", ToInt(LimitType::Time)},
        {1, "M ", ToInt(LimitType::Time)},
        {1, "Turn", ToInt(LimitType::Time)},
        {1, "T", ToInt(LimitType::Time)},
        {1, "", ToInt(LimitType::Time)},
        {1, "0", ToInt(LimitType::Time)},
        {1, "222222222", ToInt(LimitType::Time)},
        // Integers: white space, an optional sign, digits, within 32 bits.
        {46, "7", 7},
        {46, " 7 ", 7},
        {46, "\t+7\r", 7},
        {46, "\v\f-7", -7},
        {46, "00012", 12},
        {46, "00", 0},
        {46, "0 ", 0},
        {46, "222222222", 222222222},
        {46, "2222222220", std::nullopt},
        {46, "2222222222", std::nullopt},
        {424, "222222222", 222222222},
        {424, "0", 0},
        {46, "-0", 0},
        {46, "2147483647", INT_MAX},
        {46, "-2147483648", INT_MIN},
        {46, "2147483648", std::nullopt},
        {46, "-2147483649", std::nullopt},
        {46, "99999999999999999999", std::nullopt},
        {46, "", std::nullopt},
        {46, " ", std::nullopt},
        {46, "-", std::nullopt},
        {46, "+-1", std::nullopt},
        {46, "1.5", std::nullopt},
        {46, "1e3", std::nullopt},
        {46, "0x10", std::nullopt},
        {46, "1 2", std::nullopt},
        {46, "7a", std::nullopt},
        {46, "\xC2\xA0" "7", std::nullopt},
        {424, "22222\r", 22222},
        // The last cell, which ends the line, at every length of a word and past it.
        {424, "7", 7},
        {424, "12", 12},
        {424, "1234567", 1234567},
        {424, "12345678", 12345678},
        {424, "123456789", 123456789},
        {424, "2147483647", INT_MAX},
        {424, "2147483648", std::nullopt},
        {424, "-7", -7},
        {424, "7 ", 7},
        {424, "7a", std::nullopt},
        {424, "1234567a", std::nullopt},
        {424, "", std::nullopt},
        {116, "012345678", 12345678},
        // The ball count alone is trimmed of any white space first.
        {135, "\xC2\xA0 48 \xE3\x80\x80", 48},
        {135, "\xE2\x80\x83" "48\r", 48},
        {135, "4 8", std::nullopt},
        {135, "\xC2\xA0", std::nullopt},
        // Letters: the first character, which must be there.
        {45, "B", u'B'},
        {45, "Bx", u'B'},
        {45, " ", u' '},
        {45, "0", u'0'},
        {47, "0", u'0'},
        {45, "222222222", u'2'},
        {45, "\xC3\xA9", 0xE9},
        {47, "\xE4\xB8\xAD" "A", 0x4E2D},
        {45, "", std::nullopt},
        {47, "", std::nullopt},
        {45, "\xF0\x9F\x98\x80", std::nullopt},
        {45, "\xFF", std::nullopt},
        {45, "\xC3", std::nullopt},
        {45, "\xED\xA0\x80", std::nullopt},
        // Cell 403 is not read.
        {403, "anything at all", std::nullopt},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE("cell " + std::to_string(c.cell) + " \"" + c.text + "\"");
        DBManager db;
        const auto report = db.InputDBData(WithCell(Line(5, 30), c.cell, c.text));
        // Tested first, because for this cell the missing value means that nothing is read from it
        // and not that the line is rejected.
        if (c.cell == 403) {
            EXPECT_TRUE(report.rejectedLines.empty());
            EXPECT_EQ(report.recordCount, 1);
        } else if (c.value) {
            EXPECT_TRUE(report.rejectedLines.empty());
            // CellValue finds the field through the field table, so this also ties the cell number
            // to the member it fills.
            EXPECT_EQ(stage_lines::CellValue(db.GetStageInfo(5, 0), c.cell), *c.value);
        } else {
            EXPECT_EQ(report.rejectedLines.size(), 1u);
            EXPECT_EQ(db.GetStepCount(5), 0);
            EXPECT_EQ(report.recordCount, 0);
        }
    }
}

TEST(StageTableReaderTest, RejectionNamesLineCellFieldAndText) {
    // Created before the load, so that it is in place when the messages are written.
    platform::LogCapture log;
    DBManager db;
    // Two kinds of bad integer: "12x" has a character that is no digit, while "9999999999" has
    // digits alone but lies beyond 32 bits. Each gets its own reason. The name in the second
    // reason counts inside the array: cell 14 is element 4, so specialGoals begins at cell 10.
    const auto report = db.InputDBData(
        Table({Line(1, 11), WithCell(Line(2, 12), 46, "12x"), WithCell(Line(3, 13), 14, "9999999999")}));
    ASSERT_EQ(report.rejectedLines.size(), 2u);
    EXPECT_EQ(report.rejectedLines[0].reason, "cell 46 (bossHp) \"12x\" is not an integer");
    EXPECT_EQ(report.rejectedLines[1].reason, "cell 14 (specialGoals[4]) \"9999999999\" is outside the 32-bit range");
    EXPECT_EQ(report.rejectedLines[0].stage, 2);
    // The log wraps the same reason between the line number and the stage that is lost with it.
    EXPECT_TRUE(
        log.Contains("Stage table line 2 left out: cell 46 (bossHp) \"12x\" is not an integer; stage 2 is left out whole"));
    EXPECT_TRUE(log.Contains("Stage table line 3 left out: cell 14 (specialGoals[4])"));
}

TEST(StageTableReaderTest, LoadedRecordHasNoShieldHitPoints) {
    DBManager::StageInfo info = stage_lines::Derived({.stageNum = 3, .bossHp = 4});
    // Set after the record is built and before it is written, so that a value is there to be lost:
    // the loaded record has 0. Code that wants shield hit points has to set them after loading.
    info.bossSpecialHp = 9;
    DBManager db;
    db.InputDBData(DBManager::GetDBText(info));
    EXPECT_EQ(db.GetStageInfo(3, 0).bossSpecialHp, 0);
}

}  // namespace
