// The tutorial tables: which stage starts which tutorial, what stage 6, 11, 72 and 95 start on
// their second step, the small tip after each picture, and that every stage a tutorial teaches on
// holds what it teaches.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/StageLint.h"
#include "flow/TutorialTables.h"

namespace {

using tutorials::Start;
using tutorials::Starter;

TEST(TutorialTablesTest, EachStageStartsItsTutorial) {
    struct Row {
        int stage;
        Start start;
    };
    const Row rows[] = {
        {1, {Starter::First}},          {2, {Starter::Second}},        {3, {}},
        {4, {Starter::Third}},          {5, {Starter::Drop}},          {6, {}},
        {16, {Starter::ForceButton}},   {129, {Starter::ForceButton}}, {26, {Starter::Boss}},
        {52, {Starter::UFO}},           {125, {Starter::Focus}},       {72, {Starter::Small, 3}},
        {150, {Starter::Small, 3}},     {88, {Starter::Small, 32}},    {94, {Starter::Small, 47}},
        {106, {Starter::Small, 48}},    {148, {Starter::Small, 1}},    {149, {Starter::Small, 2}},
        {7, {Starter::Picture, 59}},    {11, {Starter::Picture, 60}},  {21, {Starter::Picture, 58}},
        {23, {Starter::Picture, 41}},   {31, {Starter::Picture, 53}},  {36, {Starter::Picture, 46}},
        {49, {Starter::Picture, 54}},   {51, {Starter::Picture, 51}},  {57, {Starter::Picture, 20}},
        {59, {Starter::Picture, 50}},   {61, {Starter::Picture, 22}},  {66, {Starter::Picture, 52}},
        {68, {Starter::Picture, 27}},   {71, {Starter::Picture, 3}},   {74, {Starter::Picture, 28}},
        {80, {Starter::Picture, 10}},   {83, {Starter::Picture, 7}},   {93, {Starter::Picture, 33}},
        {98, {Starter::Picture, 12}},   {101, {Starter::Picture, 24}}, {116, {Starter::Picture, 12}},
        {133, {Starter::Picture, 31}},  {143, {Starter::Picture, 30}}, {200, {}},
        {9901, {}},                     {9905, {}},
    };
    for (const Row& row : rows) EXPECT_EQ(tutorials::ForStage(row.stage), row.start) << "stage " << row.stage;

    EXPECT_EQ(tutorials::ForStepOne(6), (Start{Starter::Picture, 7}));
    EXPECT_EQ(tutorials::ForStepOne(11), (Start{Starter::Picture, 56}));
    EXPECT_EQ(tutorials::ForStepOne(72), (Start{Starter::Small, 3}));
    EXPECT_EQ(tutorials::ForStepOne(95), (Start{Starter::Small, 7}));
    EXPECT_EQ(tutorials::ForStepOne(7), Start{});

    EXPECT_TRUE(tutorials::BuildsBoard(Starter::Drop));
    EXPECT_FALSE(tutorials::BuildsBoard(Starter::First));
    EXPECT_TRUE(tutorials::SendsStageStart(Starter::UFO));
    EXPECT_FALSE(tutorials::SendsStageStart(Starter::Drop));
}

TEST(TutorialTablesTest, EachPictureIsFollowedByItsSmallTip) {
    const std::pair<int, int> tips[] = {
        {1, 1},   {2, 2},   {3, 3},   {6, 19},  {7, 5},   {9, 6},   {10, 7},  {15, 16}, {16, 17}, {17, 18}, {18, 38},
        {19, 10}, {20, 11}, {22, 25}, {24, 26}, {27, 12}, {28, 32}, {32, 9},  {33, 13}, {34, 14}, {37, 15}, {38, 24},
        {40, 29}, {42, 33}, {45, 31}, {46, 34}, {47, 20}, {49, 35}, {50, 36}, {51, 37}, {52, 43}, {56, 41}, {58, 46},
    };
    for (const auto& [picture, tip] : tips) EXPECT_EQ(tutorials::SmallTipAfter(picture), tip) << "picture " << picture;
    for (int picture : {0, 4, 5, 8, 12, 14, 30, 31, 53, 59, 60, 61, 62, 80}) {
        EXPECT_EQ(tutorials::SmallTipAfter(picture), -1) << "picture " << picture;
    }
}

// The stage table's checker knows what each tutorial teaches and fails a step that lacks it
// (the shipped table passes it): every stage step a tutorial starts on must be one it checks,
// except those that teach the interface rather than a piece.
TEST(TutorialTablesTest, EveryTutorialStageIsOneTheStageCheckHoldsToItsLesson) {
    const auto taught = [](int stage, int step) {
        return std::ranges::any_of(stagelint::Lessons(),
                                   [&](const stagelint::Lesson& l) { return l.stage == stage && l.step == step; });
    };
    // Stage 1 plays its fixed ball list and the force button tour a turn stage, both checked apart.
    const int interfaceStages[] = {1, 16, 129};
    for (int stage = 1; stage <= 1200; ++stage) {
        const bool isInterface = std::ranges::find(interfaceStages, stage) != std::end(interfaceStages);
        if (tutorials::ForStage(stage).starter != Starter::None && !isInterface) {
            EXPECT_TRUE(taught(stage, 0)) << "stage " << stage;
        }
        if (tutorials::ForStepOne(stage).starter != Starter::None) {
            EXPECT_TRUE(taught(stage, 1)) << "stage " << stage << " step 1";
        }
    }
}

}  // namespace
