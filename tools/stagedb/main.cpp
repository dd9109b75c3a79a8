// stagedb: looks at a stage table through the game's own reader and writer.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "StageBuild.h"
#include "core/DBManager.h"
#include "core/StageLint.h"
#include "core/StageTableFormat.h"

namespace {

using Arguments = std::span<const std::string_view>;

constexpr int exitOk = 0;
// The table was read, but something in it was found wanting: a line left out, a lint or build
// problem, a step short of a piece, or a stage or step it does not hold.
constexpr int exitLinesLeftOut = 1;
// The command line does not fit or the table could not be loaded, so nothing in the table was
// judged.
constexpr int exitUsage = 2;

struct Command {
    std::string_view name;
    std::string_view arguments;
    std::string_view summary;
    // Both bounds count the words after the command name, FILE included. main checks them before
    // run, which is why the functions index their required arguments without a test of their own.
    std::size_t minArguments;
    std::size_t maxArguments;
    int (*run)(Arguments arguments);
};

int Build(Arguments arguments);
int Check(Arguments arguments);
int Lint(Arguments arguments);
int Show(Arguments arguments);
int Write(Arguments arguments);

// A new command is one more row and its function.
constexpr Command commands[] = {
    {"check", "FILE", "load the table; list each line left out and why, count the lines passed over", 1, 1, Check},
    {"lint", "FILE", "check every stage can be played as the game means it; list each problem", 1, 1, Lint},
    {"build", "FILE [FIRST [LAST]]",
     "build each stage's boards headless; list each step's obstacles asked for and placed, and each problem", 1, 3,
     Build},
    {"show", "FILE STAGE [STEP]", "print the record of a stage and mission step as JSON", 2, 3, Show},
    {"write", "FILE", "write the table back, as the game's writer makes it, to standard output", 1, 1, Write},
};

// Prints to standard error, which keeps the text out of anything piped from standard output, and
// returns the exit code so that main can return the call itself.
int Usage() {
    std::cerr << "usage:\n";
    for (const Command& command : commands) {
        std::cerr << "  stagedb " << command.name << ' ' << command.arguments << "\n      " << command.summary << '\n';
    }
    std::cerr << "FILE is a regular file of at most " << DBManager::maxTableBytes << " bytes.\n";
    return exitUsage;
}

// The table of file, read by the game's reader; nothing when the file cannot be read (the
// reason is logged: also a file that is not a regular one, or larger than the reader takes).
std::optional<DBManager::LoadReport> Load(std::string_view file, DBManager& db) {
    if (!db.LoadTextAsset(std::filesystem::path(file))) return std::nullopt;
    return db.InitAdv();
}

// What the reader made of the lines: the stages and steps filed, and the lines it did not file.
void PrintCounts(const DBManager::LoadReport& report, std::string_view problemsName, std::size_t problems) {
    // The caller names its own count: check passes the rejected lines, lint adds its findings to
    // them. Lines of a wrong cell count are only shown here; by themselves they do not change the
    // exit code.
    std::cout << report.stageCount << " stages, " << report.recordCount << " steps; " << problemsName << ": "
              << problems << "; lines passed over, not of " << stagetable::cellCount
              << " cells: " << report.wrongCellCountLines << '\n';
}

// Each line the reader left out, why, and the stage that went with it.
void PrintRejectedLines(const DBManager::LoadReport& report) {
    for (const DBManager::RejectedLine& line : report.rejectedLines) {
        std::cout << "line " << line.lineNumber << ": " << line.reason;
        if (line.stage) std::cout << "; stage " << *line.stage << " is left out whole";
        std::cout << '\n';
    }
}

// Lines but no stage: not a stage table at all, whatever the reader's rules let it pass over.
bool HoldsNoStage(const DBManager::LoadReport& report) {
    // A file without a single line is not reported here; the message is for text that has lines
    // but yielded no stage.
    if (report.stageCount > 0 || report.lineCount == 0) return false;
    std::cout << "no stage in " << report.lineCount << " lines: this is not a stage table\n";
    return true;
}

// Takes the whole text as a decimal integer or gives nothing: "12" is 12 and "-3" is -3, while "",
// "+5", "12a" and a number too large for int are refused.
std::optional<int> ParseNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops without an error at the first character that does not fit. For "12a" it
    // reads 12 and leaves end at the "a", so only the second test refuses it.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// End, and any value that is no enumerator, leave the switch and come out as "End", so there is a
// name for every input.
std::string_view LimitTypeName(DataMaster::LimitType limitType) {
    switch (limitType) {
        case DataMaster::LimitType::Time: return "Time";
        case DataMaster::LimitType::Turn: return "Turn";
        case DataMaster::LimitType::End: break;
    }
    return "End";
}

// Walks the table format's own field list, so a field added there with an existing kind shows up
// without a change here. The ordered type keeps the keys in that list's order, where plain json
// would sort them by name.
nlohmann::ordered_json ToJson(const DBManager::StageInfo& info) {
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    for (const stagetable::Field& field : stagetable::Fields()) {
        const std::string name(field.name);
        switch (field.kind) {
            case stagetable::FieldKind::Limit: record[name] = LimitTypeName(info.limitType); break;
            case stagetable::FieldKind::Goals: {
                // Starting from array() makes a record without goals print [] instead of null.
                nlohmann::ordered_json goals = nlohmann::ordered_json::array();
                for (DataMaster::GoalType kind : info.goalTypes) goals.push_back(GoalTypeName(kind));
                record[name] = goals;
                break;
            }
            case stagetable::FieldKind::Letter:
                record[name] = stagetable::LetterText(stagetable::ReadLetter(info, field));
                break;
            case stagetable::FieldKind::Int:
            case stagetable::FieldKind::TrimmedInt:
                // The field's description decides the shape, not its length: an array field of one
                // element still prints as a list, and a single field is read as element 0.
                if (field.isArray) {
                    nlohmann::ordered_json values = nlohmann::ordered_json::array();
                    for (int element = 0; element < field.length; ++element) {
                        values.push_back(stagetable::ReadInt(info, field, element));
                    }
                    record[name] = values;
                } else {
                    record[name] = stagetable::ReadInt(info, field, 0);
                }
                break;
        }
    }
    return record;
}

int Check(Arguments arguments) {
    DBManager db;
    const auto report = Load(arguments[0], db);
    if (!report) return exitUsage;
    PrintRejectedLines(*report);
    PrintCounts(*report, "lines left out", report->rejectedLines.size());
    // Tested apart from the rejected lines, because a file whose lines were all passed over has
    // none rejected and would otherwise end in exitOk.
    if (HoldsNoStage(*report)) return exitLinesLeftOut;
    return report->rejectedLines.empty() ? exitOk : exitLinesLeftOut;
}

int Lint(Arguments arguments) {
    DBManager db;
    const auto report = Load(arguments[0], db);
    if (!report) return exitUsage;
    PrintRejectedLines(*report);
    // Lint looks at what the reader filed, so the rejected lines are printed first and counted in
    // below.
    const std::vector<stagelint::Problem> problems = stagelint::LintTable(db);
    for (const stagelint::Problem& problem : problems) {
        std::cout << "stage " << problem.stage;
        // Steps count from 0, so a negative step means the problem carries none and only the stage
        // is named.
        if (problem.step >= 0) std::cout << " step " << problem.step;
        std::cout << ": " << problem.message << '\n';
    }
    // With 2 rejected lines and 3 lint problems the count is 5, and either kind alone is enough
    // for a failing exit code.
    const std::size_t count = problems.size() + report->rejectedLines.size();
    PrintCounts(*report, "problems", count);
    if (HoldsNoStage(*report)) return exitLinesLeftOut;
    return count == 0 ? exitOk : exitLinesLeftOut;
}

// One step's line: each obstacle kind it asked for, placed of asked.
void PrintStep(const stagebuild::StepReport& report) {
    std::cout << "stage " << report.stage << " step " << report.step << ':';
    // Also what a stage that does not start prints, as its report has no placements; the reason
    // follows as a problem line.
    if (report.placements.empty()) std::cout << " no obstacles to place";
    for (std::size_t k = 0; k < report.placements.size(); ++k) {
        const GameMaster::PlacementCount& count = report.placements[k];
        std::cout << (k == 0 ? " " : ", ") << count.kind << ' ' << count.placed << '/' << count.asked;
    }
    std::cout << '\n';
    for (const std::string& problem : report.problems) {
        std::cout << "stage " << report.stage << " step " << report.step << ": " << problem << '\n';
    }
}

int Build(Arguments arguments) {
    const std::optional<int> first = arguments.size() > 1 ? ParseNumber(arguments[1]) : std::optional<int>(0);
    // With FIRST alone the range is that one stage: "5" builds stage 5, "5 8" builds 5 to 8
    // inclusive. With neither, the 0 is only a filler that the loop never compares against.
    const std::optional<int> last = arguments.size() > 2 ? ParseNumber(arguments[2]) : first;
    if (!first || !last) {
        std::cerr << "FIRST and LAST must be integers\n";
        return exitUsage;
    }
    stagebuild::StageBuilder builder{std::filesystem::path(arguments[0])};
    if (!builder.IsReady()) return exitUsage;
    int stages = 0;
    int steps = 0;
    int shortSteps = 0;
    int problems = 0;
    for (const int stage : builder.Stages()) {
        // The argument count decides whether to filter, since 0 could also be a stage the user
        // asked for.
        if (arguments.size() > 1 && (stage < *first || stage > *last)) continue;
        ++stages;
        for (const stagebuild::StepReport& report : builder.Build(stage)) {
            PrintStep(report);
            ++steps;
            // A step counts once however many of its kinds fell short: 3/4 and 1/2 in the same
            // step add 1.
            const bool isShort = std::ranges::any_of(report.placements, [](const GameMaster::PlacementCount& count) {
                return count.placed < count.asked;
            });
            shortSteps += isShort ? 1 : 0;
            problems += static_cast<int>(report.problems.size());
        }
    }
    std::cout << stages << " stages, " << steps << " steps built; steps short of a piece: " << shortSteps
              << "; problems: " << problems << '\n';
    // A shortfall in placement is not itself entered among the problems, so both totals must be
    // zero.
    return problems == 0 && shortSteps == 0 ? exitOk : exitLinesLeftOut;
}

int Show(Arguments arguments) {
    const std::optional<int> stage = ParseNumber(arguments[1]);
    // The step defaults to 0, the first one.
    const std::optional<int> step = arguments.size() > 2 ? ParseNumber(arguments[2]) : 0;
    if (!stage || !step) {
        std::cerr << "STAGE and STEP must be integers\n";
        return exitUsage;
    }
    DBManager db;
    if (!Load(arguments[0], db)) return exitUsage;
    // The game reads a missing stage or step as the default record; shown, that would pass for
    // one the file holds.
    if (!db.HasStage(*stage)) {
        std::cerr << "the table holds no stage " << *stage << '\n';
        return exitLinesLeftOut;
    }
    // GetStepCount is used as the number of the last step, so the upper bound is inclusive: a
    // result of 2 allows steps 0, 1 and 2.
    if (*step < 0 || *step > db.GetStepCount(*stage)) {
        std::cerr << "stage " << *stage << " has mission steps 0 to " << db.GetStepCount(*stage) << ", not " << *step
                  << '\n';
        return exitLinesLeftOut;
    }
    const auto json = ToJson(db.GetStageInfo(*stage, *step));
    // With the replace handler, bytes that are not valid UTF-8 print as the replacement character;
    // the default handler would throw.
    std::cout << json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    return exitOk;
}

int Write(Arguments arguments) {
    DBManager db;
    const auto report = Load(arguments[0], db);
    if (!report) return exitUsage;
    const std::optional<std::string> text = db.GetExportText();
    // Without an export text nothing reaches standard output, and the exit code alone tells the
    // caller.
    if (!text) return exitLinesLeftOut;
    std::fwrite(text->data(), 1, text->size(), stdout);
    // The text is written even when the reader left lines out, so a caller must check the exit
    // code before putting the output in place of the source file.
    return report->rejectedLines.empty() ? exitOk : exitLinesLeftOut;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (arguments.empty()) return Usage();
    for (const Command& command : commands) {
        if (command.name != arguments[0]) continue;
        // A view into the vector above, which lives until run returns. Dropping the command name
        // makes FILE argument 0 for every command.
        const Arguments rest = Arguments(arguments).subspan(1);
        if (rest.size() < command.minArguments || rest.size() > command.maxArguments) return Usage();
        return command.run(rest);
    }
    return Usage();
}
