#pragma once

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/DBManager.h"
#include "core/StageTableFormat.h"

// Shows a record as its table line and goal names when a comparison fails.
inline void PrintTo(const DBManager::StageInfo& info, std::ostream* out) {
    *out << "{goals:";
    for (DataMaster::GoalType kind : info.goalTypes) *out << ' ' << GoalTypeName(kind);
    *out << ", bossSpecialHp " << info.bossSpecialHp << ", line " << DBManager::GetDBText(info) << '}';
}

namespace stage_lines {

using StageInfo = DBManager::StageInfo;

// A record as the reader would build it: its goal set derived.
inline StageInfo Derived(StageInfo info) {
    info.goalTypes = DBManager::DeriveGoalTypes(info);
    return info;
}

// The line of a default record with this stage number and limit (the limit tells lines apart).
inline std::string Line(int stage, int limit) {
    return DBManager::GetDBText(StageInfo{.stageNum = stage, .limit = limit});
}

inline std::vector<std::string> SplitCells(std::string_view line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        cells.emplace_back(line.substr(start, comma - start));
        if (comma == std::string_view::npos) return cells;
        start = comma + 1;
    }
}

inline std::string JoinCells(const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i != 0) line += ',';
        line += cells[i];
    }
    return line;
}

inline std::string WithCell(std::string_view line, int cell, std::string_view text) {
    std::vector<std::string> cells = SplitCells(line);
    cells.at(static_cast<std::size_t>(cell)) = text;
    return JoinCells(cells);
}

inline std::string WithWeights(std::string_view line, std::initializer_list<std::string_view> weights) {
    std::string result(line);
    int cell = 3;
    for (std::string_view weight : weights) result = WithCell(result, cell++, weight);
    return result;
}

// The lines, each with its terminator.
inline std::string Table(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    return text;
}

// The value a cell fed into the record, found through the field table.
inline int CellValue(const StageInfo& info, int cell) {
    for (const stagetable::Field& field : stagetable::Fields()) {
        for (int r = 0; r < field.runCount; ++r) {
            const stagetable::CellRun& run = field.runs[static_cast<std::size_t>(r)];
            if (cell < run.firstCell || cell >= run.firstCell + run.count) continue;
            switch (field.kind) {
                case stagetable::FieldKind::Limit: return ToInt(info.limitType);
                case stagetable::FieldKind::Letter: return stagetable::ReadLetter(info, field);
                default: return stagetable::ReadInt(info, field, run.firstElement + cell - run.firstCell);
            }
        }
    }
    return 0;
}

}  // namespace stage_lines
