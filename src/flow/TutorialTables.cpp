// The tables that tie tutorials to stages and tips to pictures.
#include "flow/TutorialTables.h"

#include <algorithm>
#include <iterator>

namespace tutorials {

namespace {

// One stage and how its tutorial starts. The second value in a Start, where given, is the number
// of the tip or picture.
struct StageRow {
    int stage;
    Start start;
};

// Row order doesn't matter to the search, but a stage should have one row only: the first match
// wins and a later one would never be found.
constexpr StageRow stageRows[] = {
    {1, {Starter::First}},         {2, {Starter::Second}},      {4, {Starter::Third}},
    {5, {Starter::Drop}},          {16, {Starter::ForceButton}}, {129, {Starter::ForceButton}},
    {26, {Starter::Boss}},         {52, {Starter::UFO}},        {125, {Starter::Focus}},
    {72, {Starter::Small, 3}},     {150, {Starter::Small, 3}},  {88, {Starter::Small, 32}},
    {94, {Starter::Small, 47}},    {106, {Starter::Small, 48}}, {148, {Starter::Small, 1}},
    {149, {Starter::Small, 2}},
    {7, {Starter::Picture, 59}},   {11, {Starter::Picture, 60}}, {21, {Starter::Picture, 58}},
    {23, {Starter::Picture, 41}},  {31, {Starter::Picture, 53}}, {36, {Starter::Picture, 46}},
    {49, {Starter::Picture, 54}},  {51, {Starter::Picture, 51}}, {57, {Starter::Picture, 20}},
    {59, {Starter::Picture, 50}},  {61, {Starter::Picture, 22}}, {66, {Starter::Picture, 52}},
    {68, {Starter::Picture, 27}},  {71, {Starter::Picture, 3}},  {74, {Starter::Picture, 28}},
    {80, {Starter::Picture, 10}},  {83, {Starter::Picture, 7}},  {93, {Starter::Picture, 33}},
    {98, {Starter::Picture, 12}},  {101, {Starter::Picture, 24}}, {116, {Starter::Picture, 12}},
    {133, {Starter::Picture, 31}}, {143, {Starter::Picture, 30}},
};

// Searched apart from the table above, so a stage can be in both: stage 11 gives picture 60 there
// and 56 here.
constexpr StageRow stepOneRows[] = {
    {6, {Starter::Picture, 7}},
    {11, {Starter::Picture, 56}},
    {72, {Starter::Small, 3}},
    {95, {Starter::Small, 7}},
};

struct TipRow {
    int picture;
    int tip;
};
constexpr TipRow tipRows[] = {
    {1, 1},   {2, 2},   {3, 3},   {6, 19},  {7, 5},   {9, 6},   {10, 7},  {15, 16}, {16, 17}, {17, 18}, {18, 38},
    {19, 10}, {20, 11}, {22, 25}, {24, 26}, {27, 12}, {28, 32}, {32, 9},  {33, 13}, {34, 14}, {37, 15}, {38, 24},
    {40, 29}, {42, 33}, {45, 31}, {46, 34}, {47, 20}, {49, 35}, {50, 36}, {51, 37}, {52, 43}, {56, 41}, {58, 46},
};

// Taking the array by reference keeps its length, so one search serves tables of different sizes.
// A stage without a row gets a default Start.
template <std::size_t N>
Start Find(const StageRow (&rows)[N], int stage) {
    const auto* row = std::ranges::find(rows, stage, &StageRow::stage);
    return row != std::end(rows) ? row->start : Start{};
}

}  // namespace

Start ForStage(int stage) { return Find(stageRows, stage); }

Start ForStepOne(int stage) { return Find(stepOneRows, stage); }

// These are the starters whose boards reset the stage and place their own pieces.
bool BuildsBoard(Starter starter) { return starter == Starter::Drop || starter == Starter::Boss || starter == Starter::UFO; }

// Drop is left out because its stage is played on the tutorial board itself, while the boss and
// saucer boards end by calling StartProcess.
bool SendsStageStart(Starter starter) { return starter == Starter::Boss || starter == Starter::UFO; }

// Picture 6 gives tip 19; picture 4 has no row and gives -1, which callers must take as no tip.
int SmallTipAfter(int pictureIndex) {
    const auto* row = std::ranges::find(tipRows, pictureIndex, &TipRow::picture);
    return row != std::end(tipRows) ? row->tip : -1;
}

}  // namespace tutorials
