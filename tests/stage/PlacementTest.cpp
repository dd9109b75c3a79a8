#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/Log.h"
#include "stage/StageFixture.h"

namespace {

using Kind = DataMaster::BallType;
using Info = DBManager::StageInfo;

constexpr int stage = 300;
// The start draws of the kinds: rand.Next(3, 18) for rocks and the colour kinds, rand.Next(3, 22)
// for the others.
constexpr int shortStartEnd = 18;
constexpr int longStartEnd = 22;

// Where a kind run's spread pass makes its first placement on a board of plain balls that all
// lie in its sectors: the (gap + 2)-th candidate from start.
std::size_t FirstPlacement(int start, int gap) { return static_cast<std::size_t>(start + gap + 1); }

class PlacementTest : public StageFixture {
protected:
    // A first fill of plain balls, numbered from 2 in list order, standing in their spawn slots.
    void Fill(int count, const std::vector<Kind>& colours = {Kind::Yellow}) {
        for (int i = 0; i < count; ++i) {
            Ball* ball = master->CreateTypeBall(colours[static_cast<std::size_t>(i) % colours.size()]);
            ASSERT_NE(ball, nullptr);
            master->ballList.push_back(ball->Handle());
        }
    }

    // Plays the record on mission step 0 with its sectors loaded, as the start sequence leaves it.
    void Play(Info info) {
        PlayStage(stage, info);
        master->missionStep = 0;
        master->SetConvertibleSector();
    }

    // Seeds the board's generator so that the first kind run draws this start and this gap.
    void SeedFirstRun(int startEnd, int start, int gap) {
        for (std::uint64_t seed = 1;; ++seed) {
            platform::Random draws(seed);
            const int drawnStart = draws.Next(3, startEnd);
            const int drawnGap = draws.Next(3, 10);
            if (drawnStart == start && (drawnGap == gap || (gap == 4 && drawnGap == 7))) {
                master->rand.Seed(seed);
                return;
            }
        }
    }

    // Every piece back in the pool, and the numbering from the start.
    void Clear() {
        while (!master->ballList.empty()) master->ReturnBall(master->ballList.back().Get());
        master->rockList.clear();
        master->ballCreateCount = 1;
    }

    Ball* At(std::size_t index) const { return master->ballList[index].Get(); }
    std::vector<std::size_t> IndexesWhere(bool (*test)(const Ball&)) const {
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i < master->ballList.size(); ++i) {
            if (const Ball* ball = At(i); ball != nullptr && test(*ball)) found.push_back(i);
        }
        return found;
    }
    // Pieces the run inserted, by where they stand: the index of the ball whose place each took.
    std::vector<std::size_t> PlacesOfInserted(std::size_t boardSize) const {
        std::vector<std::size_t> places;
        for (std::size_t i = boardSize; i < master->ballList.size(); ++i) {
            const platform::Vec2 at = At(i)->LocalPosition();
            for (std::size_t j = 0; j < boardSize; ++j) {
                const platform::Vec2 p = At(j)->LocalPosition();
                if (p.x == at.x && p.y == at.y) places.push_back(j);
            }
        }
        return places;
    }
    const GameMaster::PlacementCount& Count(std::string_view kind) const {
        const auto found = std::ranges::find(master->placementCounts, kind, &GameMaster::PlacementCount::kind);
        EXPECT_NE(found, master->placementCounts.end()) << kind;
        return *found;
    }

    static bool IsRock(const Ball& b) { return b.BallType() == Kind::Rock; }
    static bool IsFrog(const Ball& b) { return b.isCoverFrog; }
};

TEST_F(PlacementTest, TheGapIsNeverSevenAndFourComesTwiceAsOftenAsTheOthers) {
    std::map<int, int> gaps;
    constexpr int runs = 2100;
    // One board serves every run: each run places one rock and the rock goes back to a ball.
    Play({.rockCounts = {1, 0, 0}});
    Fill(40);
    for (int run = 0; run < runs; ++run) {
        master->rand.Seed(static_cast<std::uint64_t>(run) + 1);
        platform::Random draws(static_cast<std::uint64_t>(run) + 1);
        const int start = draws.Next(3, shortStartEnd);
        master->PlaceObstaclesBeforeTopUp();
        const std::vector<std::size_t> rocks = IndexesWhere(IsRock);
        ASSERT_EQ(rocks.size(), 1u);
        ++gaps[static_cast<int>(rocks[0]) - start - 1];
        At(rocks[0])->InitBall(Kind::Yellow, At(rocks[0])->BallNum);
        master->rockList.clear();
    }
    EXPECT_EQ(gaps.count(7), 0u);
    EXPECT_EQ(gaps.size(), 6u);
    for (const int gap : {3, 5, 6, 8, 9}) {
        EXPECT_NEAR(gaps[gap], runs / 7, runs / 25) << "gap " << gap;
    }
    EXPECT_NEAR(gaps[4], 2 * runs / 7, runs / 25);
}

TEST_F(PlacementTest, EachPlacementFallsOnTheGapPlusSecondCandidateAfterTheLast) {
    const struct {
        int start;
        int gap;
    } rows[] = {{5, 3}, {3, 9}, {17, 4}, {10, 6}};
    for (const auto row : rows) {
        SCOPED_TRACE(testing::Message() << "start " << row.start << " gap " << row.gap);
        Clear();
        Play({.rockCounts = {2, 0, 0}});
        Fill(50);
        SeedFirstRun(shortStartEnd, row.start, row.gap);
        master->PlaceObstaclesBeforeTopUp();
        const std::size_t first = FirstPlacement(row.start, row.gap);
        EXPECT_EQ(IndexesWhere(IsRock), (std::vector<std::size_t>{first, first + row.gap + 2}));
    }
}

TEST_F(PlacementTest, TheSkipCounterCarriesAcrossSweepsAndPlacedBallsAreNoCandidates) {
    // Sector 6 (bottom left) holds numbers 2-4, 10-12 and 18-20: indexes 0-2, 8-10 and 16-18.
    Play({.rockCounts = {3, 0, 0}, .blockSectorBox = 222222122});
    Fill(24);
    SeedFirstRun(shortStartEnd, 3, 3);
    master->PlaceObstaclesBeforeTopUp();
    // Sweep 1 from index 3 counts 8, 9, 10, 16 and places on 17; sweep 2 passes 17 over, counts
    // 18, 0, 1, 2 and places on 8; sweep 3 counts 9, 10, 16, 18 and places on 0.
    EXPECT_EQ(IndexesWhere(IsRock), (std::vector<std::size_t>{0, 8, 17}));
    EXPECT_EQ(Count("rocks").placed, 3);
}

TEST_F(PlacementTest, WhatTheSectorsCannotTakeGoesToTheFirstCandidatesOfTheList) {
    // Sector 2 (top right) holds only number 47, the last ball: the spread pass places one rock
    // there; the sector pass finds no candidate left in it; the anywhere pass takes indexes 0 and 1.
    Play({.rockCounts = {3, 0, 0}, .blockSectorBox = 221222222});
    Fill(46);
    SeedFirstRun(shortStartEnd, 5, 3);
    master->PlaceObstaclesBeforeTopUp();
    EXPECT_EQ(IndexesWhere(IsRock), (std::vector<std::size_t>{0, 1, 45}));
}

TEST_F(PlacementTest, TheSpreadPassEndsAfterItsThirtyThreeSweeps) {
    // A saucer leaves its ball a candidate, so the one ball of sector 2 takes one every gap + 2
    // sweeps: with gap 9, three in 33 sweeps; the sector pass adds one more there and the anywhere
    // pass puts the rest on the first balls of the list.
    Play({.ufoGoals = {10}, .ufoHps = {3, 0}, .ufoStart = 10, .blockSectorUFO = 221222222});
    Fill(46);
    master->ufoEntry.assign(10, 0);
    SeedFirstRun(longStartEnd, 3, 9);
    master->PlaceObstaclesAfterTopUp();
    EXPECT_EQ(PlacesOfInserted(46), (std::vector<std::size_t>{45, 45, 45, 45, 0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Count("saucers").placed, 10);
    EXPECT_TRUE(master->ufoEntry.empty());
}

TEST_F(PlacementTest, LevelledKindsPlaceDoubleCoveredFirstThenCoveredThenPlainByLevel) {
    Play({.rockCounts = {0, 0, 1}, .rockCoverCounts = {0, 2, 0}, .rockCover2Counts = {1, 0, 0}});
    Fill(64);
    master->PlaceObstaclesBeforeTopUp();
    const std::vector<std::size_t> rocks = IndexesWhere(IsRock);
    ASSERT_EQ(rocks.size(), 4u);
    const struct {
        int hp;
        bool cover;
        bool cover2;
    } expected[] = {{0, true, true}, {1, true, false}, {1, true, false}, {2, false, false}};
    for (std::size_t k = 0; k < rocks.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "placement " << k);
        const Ball& rock = *At(rocks[k]);
        EXPECT_EQ(rock.Hp(), expected[k].hp);
        EXPECT_EQ(rock.isCoverBox, expected[k].cover);
        EXPECT_EQ(rock.isCoverBox2, expected[k].cover2);
    }
    EXPECT_EQ(master->rockList.size(), 4u);
}

TEST_F(PlacementTest, ASaucerRunPlacesNoMoreSaucersThanItsEntryList) {
    Play({.ufoGoals = {5}, .ufoHps = {3, 3}, .ufoStart = 5});
    Fill(50);
    master->ufoEntry = {2, 7};
    master->PlaceObstaclesAfterTopUp();
    ASSERT_EQ(master->ballList.size(), 52u);
    EXPECT_EQ(At(50)->UFOType(), Kind::Blue);
    EXPECT_EQ(At(51)->UFOType(), Kind::Blue);
    EXPECT_EQ(Count("saucers").asked, 5);
    EXPECT_EQ(Count("saucers").placed, 2);
    // A saucer never stands at another saucer's place: its ball is still the plain ball it was.
    for (const std::size_t place : PlacesOfInserted(50)) EXPECT_TRUE(DataMaster::IsColor(At(place)->BallType()));
}

TEST_F(PlacementTest, ASaucerTakesItsEntryOffTheListOnlyWhenThePoolMadeIt) {
    Play({.ufoGoals = {3}, .ufoHps = {3, 0}, .ufoStart = 3});
    Fill(30);
    master->ufoEntry = {0, 1, 2};
    std::vector<platform::Node*> held;
    while (master->ballPool->stackPool.size() > 1) held.push_back(master->ballPool->Pop());
    platform::LogCapture log;
    master->PlaceObstaclesAfterTopUp();
    EXPECT_EQ(master->ballList.size(), 31u);
    EXPECT_EQ(master->ufoEntry, (std::vector<int>{1, 2})) << "the saucers not made still drop in later";
    EXPECT_TRUE(log.Contains("1 of 3 saucers placed: the ball pool has no more pieces for them"));
    for (platform::Node* node : held) master->ballPool->Push(node);
}

TEST_F(PlacementTest, FrogsWhoseSectorsHoldNoCandidateGoOnTheFirstBallsOfTheList) {
    // Type-2 frogs may go only into sector 2, which the 40 balls of this board do not reach.
    Play({.frogCounts = {0, 3, 0}, .blockSectorWater2 = 221222222});
    Fill(40);
    master->PlaceObstaclesAfterTopUp();
    EXPECT_EQ(IndexesWhere(IsFrog), (std::vector<std::size_t>{0, 1, 2}));
    for (const std::size_t i : IndexesWhere(IsFrog)) EXPECT_EQ(At(i)->frogType, 2);
    EXPECT_EQ(master->frogList.size(), 3u);
}

TEST_F(PlacementTest, StarCoversOfOneColourAreCountedByTheGapOverEveryColour) {
    // 32 yellow balls, then blue ones: counted over every colour the gap is spent within the
    // yellow ones (start + gap + 1 is at most 31), so the first cover goes on the first blue ball.
    Play({.starCover = {0, 0, 2, 0, 0}});
    Fill(32, {Kind::Yellow});
    Fill(20, {Kind::Blue});
    master->PlaceObstaclesAfterTopUp();
    const std::vector<std::size_t> covered = IndexesWhere([](const Ball& b) { return b.Hp() == 3; });
    ASSERT_EQ(covered.size(), 2u);
    EXPECT_EQ(covered[0], 32u);
    EXPECT_EQ(At(covered[1])->BallType(), Kind::Blue);
    EXPECT_EQ(Count("star covers").placed, 2);
}

TEST_F(PlacementTest, EveryKindDrawsItsStartAndGapAlsoWhenItPlacesNothing) {
    Play({});
    Fill(50);
    platform::Random expected = master->rand;
    // Saucers; jelly and snowballs (their start, gap and the snowballs' second start); frogs, ice,
    // time bombs, jails; fifteen colour kinds; the covered saucers and jails; key bubbles; two star
    // covers.
    std::vector<int> startEnds = {longStartEnd, longStartEnd, longStartEnd, longStartEnd, longStartEnd, longStartEnd};
    startEnds.insert(startEnds.end(), 15, shortStartEnd);
    startEnds.insert(startEnds.end(), 7, longStartEnd);
    for (std::size_t k = 0; k < startEnds.size(); ++k) {
        expected.Next(3, startEnds[k]);
        expected.Next(3, 10);
        if (k == 1) expected.Next(3, longStartEnd);
    }
    master->PlaceObstaclesAfterTopUp();
    EXPECT_EQ(master->rand.Next(0, 1 << 30), expected.Next(0, 1 << 30));
    EXPECT_EQ(master->ballList.size(), 50u);
}

TEST_F(PlacementTest, JailsTakeTheFirstColourStillCountedAndEndWhenNoneIs) {
    // Four jails to start but only a yellow and two blue ones counted: the fourth is never made.
    Play({.jailCounts = {1, 0, 2}, .jailHps = {4, 0}, .jailStart = 4});
    Fill(50);
    master->jailGoalCounts = {1, 0, 2};
    master->leftJailCountAll = 3;
    platform::LogCapture log;
    master->PlaceObstaclesAfterTopUp();
    const std::vector<std::size_t> jails = IndexesWhere([](const Ball& b) { return b.lockCount > 0; });
    ASSERT_EQ(jails.size(), 3u);
    EXPECT_EQ(At(jails[0])->UFOType(), Kind::Yellow);
    EXPECT_EQ(At(jails[1])->UFOType(), Kind::Blue);
    EXPECT_EQ(At(jails[2])->UFOType(), Kind::Blue);
    for (const std::size_t i : jails) EXPECT_EQ(At(i)->lockCount, 4);
    EXPECT_EQ(master->jailGoalCounts, (std::array<int, 10>{}));
    EXPECT_EQ(master->leftJailCountAll, 0);
    EXPECT_TRUE(log.Contains("3 of 4 jails placed: the record counts no more of them by colour"));
}

TEST_F(PlacementTest, ACoveredJailIsARockKindPieceOnTheRockList) {
    Play({.jailCover = {0, 1}, .jailCoverHps = {3, 0}, .jailCoverStart = 1});
    Fill(50);
    master->jailCoverGoalCounts = {0, 1};
    master->leftJailCoverCountAll = 1;
    master->PlaceObstaclesAfterTopUp();
    const std::vector<std::size_t> jails = IndexesWhere([](const Ball& b) { return b.isCoverJail; });
    ASSERT_EQ(jails.size(), 1u);
    EXPECT_EQ(At(jails[0])->BallType(), Kind::Rock);
    EXPECT_EQ(At(jails[0])->UFOType(), Kind::Green);
    EXPECT_EQ(master->rockList.size(), 1u);
}

TEST_F(PlacementTest, ATimeBombStandsInTheSectorsOfItsFrontEntrysGroup) {
    // Group 2 may stand only in sector 6 (indexes 0-2, 8-10, 16-18 of this board), group 1 only in
    // sector 2, which the board does not reach: the group-2 bomb takes sector 6, the group-1 bomb
    // then finds no place by sector and takes the first ball of the list.
    Play({.timeBombCounts = {1, 0, 0, 0, 0, 1}, .timeBombHps = {9, 12, 0}, .timeBombStart = 2,
          .blockSectorTimeBomb1 = 221222222, .blockSectorTimeBomb2 = 222222122});
    Fill(40);
    master->timeBombEntry = {5, 0};
    master->leftTimeBombCountAll = 2;
    master->PlaceObstaclesAfterTopUp();
    ASSERT_EQ(master->tBombList.size(), 2u);
    EXPECT_EQ(master->tBombList[0].Get()->timeCount, 12) << "the group-2 bomb came first";
    EXPECT_EQ(master->tBombList[1].Get()->timeCount, 9);
    const std::vector<std::size_t> places = PlacesOfInserted(40);
    ASSERT_EQ(places.size(), 2u);
    const std::vector<std::size_t> sectorSix = {0, 1, 2, 8, 9, 10, 16, 17, 18};
    EXPECT_NE(std::ranges::find(sectorSix, places[0]), sectorSix.end()) << "index " << places[0];
    EXPECT_EQ(places[1], 0u);
    EXPECT_TRUE(master->timeBombEntry.empty());
}

TEST_F(PlacementTest, ATimeBombEntryOutOfRangeStopsTheRunAndStaysInTheList) {
    Play({.timeBombCounts = {2}, .timeBombHps = {9, 0, 0}, .timeBombStart = 2});
    Fill(40);
    master->timeBombEntry = {15, 0};
    master->leftTimeBombCountAll = 2;
    platform::LogCapture log;
    master->PlaceObstaclesAfterTopUp();
    EXPECT_TRUE(master->tBombList.empty());
    EXPECT_EQ(master->timeBombEntry, (std::vector<int>{15, 0}));
    EXPECT_TRUE(log.Contains("time-bomb entry 15 is not one of 0 to 14"));
}

TEST_F(PlacementTest, WithBubblesOwedAndNoStartCountFiveKeyBubblesStandOnTheBoard) {
    const struct {
        std::vector<int> entries;
        std::size_t made;
    } rows[] = {{{0, 1, 2, 3, 4, 0, 1}, 5}, {{2, 2, 2}, 3}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.entries.size() << " bubbles owed");
        Clear();
        master->dangleKeyBubbleList.clear();
        Play({});
        Fill(40);
        master->dangleKeyBubbleEntry = row.entries;
        master->leftDangleKeyBubbleCountAll = static_cast<int>(row.entries.size());
        master->PlaceObstaclesAfterTopUp();
        EXPECT_EQ(master->dangleKeyBubbleList.size(), row.made);
        EXPECT_EQ(master->dangleKeyBubbleEntry.size(), row.entries.size() - row.made);
    }
}

TEST_F(PlacementTest, JellyWithoutSnowballsCoversTheFirstBallsOfItsSectorsWhoseColourIsCounted) {
    // Sector 6 holds indexes 0-2, 8-10 and 16-18; two yellow and one double green jelly.
    Play({.jellyCounts = {2, 0, 0, 0, 0, 0, 1}, .blockSectorJelly = 222222122});
    Fill(30, {Kind::Yellow, Kind::Green, Kind::Blue});
    master->PlaceObstaclesAfterTopUp();
    const std::vector<std::size_t> jelly = IndexesWhere([](const Ball& b) { return b.Hp() >= 1; });
    // Index 0 yellow, 1 green (double), 2 blue (not counted), 8 green (spent), 9 yellow.
    EXPECT_EQ(jelly, (std::vector<std::size_t>{0, 1, 9}));
    EXPECT_EQ(At(1)->Hp(), 2);
    EXPECT_EQ(master->jellyList.size(), 3u);
}

TEST_F(PlacementTest, ACountBeyondThePlainBallsOfTheBoardIsClampedWithALogLine) {
    Play({.rockCounts = {200, 0, 0}});
    Fill(40);
    platform::LogCapture log;
    master->PlaceObstaclesBeforeTopUp();
    EXPECT_EQ(IndexesWhere(IsRock).size(), 40u);
    EXPECT_EQ(Count("rocks").asked, 200);
    EXPECT_EQ(Count("rocks").placed, 40);
    EXPECT_TRUE(log.Contains("40 of 200 rocks placed: the board has no more plain balls for them"));
}

}  // namespace
