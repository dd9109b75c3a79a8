#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/GameMaster.h"

class MainScene;

// Builds the stages of a table on the game's own scene, headless, one after another, and reports
// each mission step's board as its construction left it: what the obstacle placement was asked for
// and placed, pieces outside the walls, goals the board cannot meet, and every warning and error the
// game logged while building it.
namespace stagebuild {

struct StepReport {
    int stage = 0;
    int step = 0;
    // The kinds the step asked for at least one piece of, in placement order.
    std::vector<GameMaster::PlacementCount> placements;
    std::vector<std::string> problems;
};

class StageBuilder {
public:
    // A scene playing the table at tablePath (the shipped table when the path is empty). Every
    // stage is dealt from a seed of its own number, so a run over the same stages reports the same.
    explicit StageBuilder(const std::filesystem::path& tablePath = {});
    ~StageBuilder();
    StageBuilder(const StageBuilder&) = delete;
    StageBuilder& operator=(const StageBuilder&) = delete;

    // False, with the reason logged, when the table could not be read.
    bool IsReady() const { return isReady; }
    // The stages of the table, in order.
    std::vector<int> Stages() const;
    // Builds the stage's mission steps in turn, each on the board the one before left, as a player
    // who meets every goal would see them.
    std::vector<StepReport> Build(int stage);

private:
    StepReport BuildStep(int stage, int step);

    std::unique_ptr<MainScene> mainScene;
    bool isReady = false;
};

}  // namespace stagebuild
