/*
 * Checks how a stage's sector masks open or shut nine sectors for several kinds of piece, and how
 * a ball is matched to them by number or by place. Helpers turn the answers into lists of sector
 * indexes, which each test compares with its expected rows. LoadMasks must run before a test reads
 * the master's own tables. Sectors count left to right from the top: 0 to 2, 3 to 5, 6 to 8.
 */
#include <vector>

#include "stage/StageFixture.h"

namespace {

using Table = GameMaster::SectorTable;

class SectorTest : public StageFixture {
protected:
    static Table Only(int sector) {
        Table table{};
        table[static_cast<std::size_t>(sector)] = true;
        return table;
    }
    static std::vector<int> On(const Table& table) {
        std::vector<int> on;
        for (int i = 0; i < 9; ++i) {
            if (table[static_cast<std::size_t>(i)]) on.push_back(i);
        }
        return on;
    }
    // The sectors a ball number lies in, asked one sector at a time.
    static std::vector<int> SectorsOfNumber(int ballNum) {
        std::vector<int> sectors;
        for (int i = 0; i < 9; ++i) {
            if (GameMaster::IsInConvertibleSector(ballNum, Only(i))) sectors.push_back(i);
        }
        return sectors;
    }
    // Number 1 lies in no sector, so whatever is reported must come from the place, which is set
    // last so that InitBall cannot override it. Each call takes another ball from the pool.
    std::vector<int> SectorsOfPlace(platform::Vec2 place) {
        Ball& ball = Pop();
        ball.InitBall(DataMaster::BallType::Blue, 1);
        ball.SetLocalPosition(place);
        std::vector<int> sectors;
        for (int i = 0; i < 9; ++i) {
            if (GameMaster::IsInConvertibleSector(&ball, Only(i))) sectors.push_back(i);
        }
        return sectors;
    }
    // Loads the sectors of a stage whose every mask is `mask`.
    void LoadMasks(int stage, int mask) {
        DBManager::StageInfo info;
        for (int* field : {&info.blockSectorBox, &info.blockSectorJelly, &info.blockSectorSnow, &info.blockSectorColorGhost,
                           &info.blockSectorWater2, &info.blockSectorTimeBomb3}) {
            *field = mask;
        }
        PlayStage(stage, info);
        // Must follow PlayStage, which makes the new record's stage the current one.
        master->SetConvertibleSector();
    }
};

TEST_F(SectorTest, MasksReadTheirFirstNineDigitsAndShortOnesArePaddedWithZeros) {
    // Digit 1 opens its sector and 2 leaves it shut, but nine 2s open them all. 1222222221 has ten
    // digits, so its last 1 is ignored and only sector 0 opens.
    const struct {
        int mask;
        std::vector<int> on;
    } rows[] = {
        {222222222, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {122222222, {0}},
        {211111111, {1, 2, 3, 4, 5, 6, 7, 8}},
        {1222222221, {0}},
        {121121121, {0, 2, 3, 5, 6, 8}},
        // Lost leading zeros: 000012345 and 000000000.
        {12345, {4}},
        {0, {}},
        {111, {6, 7, 8}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mask);
        // With all nine sectors open first, an entry the second load fails to close would show in
        // the row.
        LoadMasks(9, 222222222);
        LoadMasks(10, row.mask);
        for (const Table* table : {&master->convertibleSectorBatBox, &master->convertibleSectorJelly,
                                   &master->convertibleSectorSnowBall, &master->convertibleSectorColorGhost,
                                   &master->convertibleSectorFrog2, &master->convertibleSectorTimeBomb3}) {
            EXPECT_EQ(On(*table), row.on);
        }
        // Kinds the record leaves at their default open every sector.
        EXPECT_EQ(On(master->convertibleSectorUFO).size(), 9u);
        EXPECT_TRUE(On(master->convertibleSectorJail2).empty());
    }
}

TEST_F(SectorTest, AFirstFillNumberLiesInTheSectorsOfItsColumnAndRow) {
    // The rows fit eight columns counted from number 2: 44 - 2 = 5 * 8 + 2, so column 2, row 5
    // from the bottom. That column is in the left and middle bands and that row in the middle and
    // top, giving 0, 1, 3 and 4.
    const struct {
        int ballNum;
        std::vector<int> sectors;
    } rows[] = {
        {44, {0, 1, 3, 4}}, {1, {}}, {66, {}}, {2, {6}}, {4, {6, 7}}, {65, {2}},
        {58, {0}},          {20, {3, 4, 6, 7}}, {31, {4, 5}}, {9, {8}}, {-3, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.ballNum);
        EXPECT_EQ(SectorsOfNumber(row.ballNum), row.sectors);
    }
}

TEST_F(SectorTest, APlaceLiesInTheSectorsOfItsBandsWithTheEdgesInBoth) {
    // Heights -0.75 and -1.0 both count as top and middle, so these bands overlap rather than meet
    // at a line.
    const struct {
        platform::Vec2 place;
        std::vector<int> sectors;
    } rows[] = {
        {{1.2f, -0.75f}, {1, 2, 4, 5}},
        {{0.0f, -1.5f}, {4}},
        {{0.0f, 5.0f}, {1}},
        {{-2.0f, -1.0f}, {0, 3}},
        {{2.4f, -2.25f}, {5, 8}},
        {{-1.2f, -3.5f}, {6, 7}},
        {{0.5f, -2.5f}, {4, 7}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.place.x << ", " << row.place.y);
        EXPECT_EQ(SectorsOfPlace(row.place), row.sectors);
    }
}

TEST_F(SectorTest, TheFirstStepAsksByNumberAndLaterStepsByPlace) {
    LoadMasks(9, 222222221);  // bottom right only
    Ball& ball = Pop();
    ball.InitBall(DataMaster::BallType::Green, 9);  // spawn column 7, row 0: bottom right
    ball.SetLocalPosition({-2.0f, 1.0f});           // but resting top left
    EXPECT_TRUE(master->IsInConvertibleSectorBatBox(&ball));
    EXPECT_TRUE(master->IsInConvertibleSectorSnowBall(&ball));
    // Only the step changes, so the answer moves from number 9 in sector 8 to the place in sector
    // 0, which is shut.
    master->missionStep = 1;
    EXPECT_FALSE(master->IsInConvertibleSectorBatBox(&ball));
    EXPECT_FALSE(master->IsInConvertibleSectorSnowBall(&ball));
    // The number forms ask the numbers on every step.
    EXPECT_TRUE(master->IsInConvertibleSectorJelly(9));
    EXPECT_TRUE(master->IsInConvertibleSectorSnowBall(9));
    EXPECT_FALSE(master->IsInConvertibleSectorJelly(2));
    ball.SetLocalPosition({2.0f, -3.0f});
    EXPECT_TRUE(master->IsInConvertibleSectorBatBox(&ball));
    EXPECT_FALSE(master->IsInConvertibleSectorBatBox(nullptr));
}

}  // namespace
