/*
 * Checks the scenery and pieces a stage record puts in fixed places: walls, cloud blocks, key
 * boxes, breakable walls, background, ground and shuffle gauge. The helpers turn master's live
 * lists into plain values, which the tests compare with tables of expected rows. Creation adds to
 * those lists, so table tests for walls and clouds clear them before each row. Order counts in the
 * comparisons, because pieces are expected in the order they were made.
 */
#include <cmath>
#include <string>
#include <vector>

#include "art/ArtScenery.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/SpriteLibrary.h"
#include "stage/StageFixture.h"
#include "stage/Wall.h"

namespace {

using Kind = DataMaster::BallType;

class FixedPiecesTest : public StageFixture {
protected:
    // One wall as the tests compare it. The defaulted comparison lets whole vectors be checked
    // with a single EXPECT_EQ.
    struct Placed {
        platform::Vec2 at;
        std::string shows;
        bool operator==(const Placed&) const = default;
    };
    std::vector<Placed> Walls() const {
        std::vector<Placed> walls;
        for (platform::Node* node : master->wallList) {
            const Wall* wall = node->GetComponent<Wall>();
            std::string shows;
            // Names of all active pictures are joined, so a wall showing two at once, or none,
            // cannot match an expected single name.
            for (const platform::Node* picture : {wall->objWallBall, wall->objWallSkull, wall->objWallGear}) {
                if (picture->ActiveSelf()) shows += picture->Name();
            }
            walls.push_back({Round(node->WorldPosition()), shows});
        }
        return walls;
    }
    std::vector<platform::Vec2> Clouds() const {
        std::vector<platform::Vec2> clouds;
        for (const BallHandle& handle : master->cloudList) clouds.push_back(Round(handle.Get()->LocalPosition()));
        return clouds;
    }
    // Rounds to thousandths so that small errors from adding offsets do not matter. Dividing a
    // whole number by 1000 gives the same float as the literal in the tables: -0.32500002 becomes
    // -325 / 1000, equal to -0.325f.
    static platform::Vec2 Round(platform::Vec2 p) {
        return {std::round(p.x * 1000.0f) / 1000.0f, std::round(p.y * 1000.0f) / 1000.0f};
    }
    static std::vector<int> ShownFrames(const std::vector<platform::Node*>& frames) {
        std::vector<int> shown;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            if (frames[i]->ActiveSelf()) shown.push_back(static_cast<int>(i));
        }
        return shown;
    }
};

TEST_F(FixedPiecesTest, AWallCodeOfSevenDigitsPlacesUpToThreeWallsOfItsKinds) {
    // After the leading 1 come three cell digits, then three kind digits in the same order.
    // 1150230 reads as cells 1, 5, 0 and kinds 2, 3, 0: a skull in cell 1, a gear in cell 5, and
    // nothing for cell 0. Cells count 1 to 9 by rows from the top left. Kind 0 in a used cell
    // shows the ball picture, as kind 1 does. Codes of six or eight digits place nothing.
    const struct {
        int code;
        std::vector<Placed> walls;
    } rows[] = {
        {1000000, {}},
        {1150230, {{{-2.5f, 1.4f}, "WallSkull"}, {{0.0f, -1.0f}, "WallGear"}}},
        {1900000, {{{2.5f, -3.4f}, "WallBall"}}},
        {1463111, {{{-2.5f, -1.0f}, "WallBall"}, {{2.5f, -1.0f}, "WallBall"}, {{2.5f, 1.4f}, "WallBall"}}},
        {115023, {}},
        {11502300, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        master->ClearAllWall();
        master->CreateWall(row.code);
        EXPECT_EQ(Walls(), row.walls);
    }
    master->ClearAllWall();
    EXPECT_TRUE(master->wallList.empty());
    // Clearing must take the wall nodes out from under the pool's node too, not just empty the
    // list.
    EXPECT_EQ(master->ballPool->GetNode().FindDescendant("Wall"), nullptr);
}

TEST_F(FixedPiecesTest, BallsSettleAroundAWall) {
    // Without the wall in cell 8 the ball would come to rest on the floor right where it stands.
    master->CreateWall(1800000);
    Ball& ball = Pop();
    ball.InitBall(Kind::Blue, 1);
    ball.SetLocalPosition({0.0f, 0.0f});
    StepSeconds(2.0f);
    // Adding 3.4 measures from the wall's centre at (0, -3.4). The distance is used because the
    // ball may end up on either side.
    EXPECT_GT(std::hypot(ball.LocalPosition().x, ball.LocalPosition().y + 3.4f), 0.7f);
}

TEST_F(FixedPiecesTest, CloudBlocksAreFourPiecesEachOnTheSixBySixGrid) {
    // Digits are read from the left, one per block, row by row in a 3 by 3 layout; 1 fills a
    // block, while 0 and 2 leave it empty. In 221212222 the ones stand at places 2 and 4, so the
    // block centres are (1.3, 0) and (0, -1.3). Each block's four pieces lie 0.325 from its centre
    // both ways, the lower pair first.
    const struct {
        int code;
        std::vector<platform::Vec2> pieces;
    } rows[] = {
        {100000001,
         {{-1.625f, -0.325f}, {-0.975f, -0.325f}, {-1.625f, 0.325f}, {-0.975f, 0.325f},
          {0.975f, -2.925f}, {1.625f, -2.925f}, {0.975f, -2.275f}, {1.625f, -2.275f}}},
        {222222222, {}},
        // Fewer digits still count from block 0.
        {1, {{-1.625f, -0.325f}, {-0.975f, -0.325f}, {-1.625f, 0.325f}, {-0.975f, 0.325f}}},
        {221212222, {{0.975f, -0.325f}, {1.625f, -0.325f}, {0.975f, 0.325f}, {1.625f, 0.325f},
                     {-0.325f, -1.625f}, {0.325f, -1.625f}, {-0.325f, -0.975f}, {0.325f, -0.975f}}},
        // A tenth digit is not read.
        {1222222221, {{-1.625f, -0.325f}, {-0.975f, -0.325f}, {-1.625f, 0.325f}, {-0.975f, 0.325f}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        PlayStage(9, {.cloudPos = row.code});
        master->ClearAllCloud();
        master->CreateCloud();
        EXPECT_EQ(Clouds(), row.pieces);
        for (const BallHandle& handle : master->cloudList) {
            EXPECT_EQ(handle.Get()->BallType(), Kind::Cloud);
            EXPECT_EQ(handle.Get()->Hp(), 2);
        }
    }
    master->ClearAllCloud();
    // Called directly, it adds a single piece, here at the centre of the layout, and not a block
    // of four.
    master->CreateCloudBall(6, -1);
    EXPECT_EQ(Clouds(), (std::vector<platform::Vec2>{{0.0f, -1.3f}}));
}

TEST_F(FixedPiecesTest, ABreakableWallHidesTheKeyBoxOfItsCell) {
    // Position and type arrays run in parallel, and a position of 0 means an unused place: ten
    // places yield just three pieces.
    PlayStage(9, {.goldKeyPos = {5, 2, 0, 0, 0},
                  .goldKeyType = {12, 3, 0, 0, 0},
                  .breakBlockPos = {5, 0, 0, 0, 0},
                  .breakBlockType = {3, 0, 0, 0, 0}});
    // Boxes are made before the wall, which fixes the list indexes read below: 0 and 1 are the
    // boxes, 2 is the wall.
    master->CreateGoldKeyBlock();
    master->CreateBreakWall();
    ASSERT_EQ(master->ballList.size(), 3u);
    ASSERT_EQ(master->rockList.size(), 3u);
    const Ball& hidden = *master->ballList[0].Get();
    const Ball& open = *master->ballList[1].Get();
    const Ball& wall = *master->ballList[2].Get();

    EXPECT_TRUE(hidden.isKeyColorBox);
    EXPECT_FALSE(hidden.isColorBox);
    EXPECT_EQ(hidden.Hp(), 2);
    // Box and wall carry the same number, their shared cell 5, which links the wall to the box it
    // hides.
    EXPECT_EQ(hidden.linkedGoldKeyNum, 5);
    EXPECT_EQ(Round(hidden.LocalPosition()), (platform::Vec2{0.0f, -1.0f}));
    EXPECT_FALSE(hidden.GetNode().ActiveSelf());

    EXPECT_TRUE(open.isColorBox);
    EXPECT_EQ(open.colorBoxType, 2);
    EXPECT_EQ(open.Hp(), 1);
    EXPECT_EQ(Round(open.LocalPosition()), (platform::Vec2{0.0f, 1.4f}));
    EXPECT_TRUE(open.GetNode().ActiveSelf());

    EXPECT_TRUE(wall.isBreakableWall);
    EXPECT_EQ(wall.Hp(), 3);
    EXPECT_EQ(wall.linkedGoldKeyNum, 5);
    EXPECT_EQ(Round(wall.LocalPosition()), (platform::Vec2{0.0f, -1.0f}));
}

TEST_F(FixedPiecesTest, ACellOutsideTheGridIsPassedOverWithALogLine) {
    // The bad cell comes first in both arrays, so the good second entry shows that the loop goes
    // on after it. The log counts entries from 1.
    PlayStage(9, {.goldKeyPos = {12, 3, 0, 0, 0},
                  .goldKeyType = {6, 6, 0, 0, 0},
                  .breakBlockPos = {-1, 7, 0, 0, 0},
                  .breakBlockType = {2, 4, 0, 0, 0}});
    platform::LogCapture log;
    master->CreateGoldKeyBlock();
    master->CreateBreakWall();
    ASSERT_EQ(master->ballList.size(), 2u);
    // A box in cell 3 stands at x 1.75, nearer the middle than a fixed wall there, which stands at
    // 2.5.
    EXPECT_EQ(Round(master->ballList[0].Get()->LocalPosition()), (platform::Vec2{1.75f, 1.4f}));
    EXPECT_EQ(Round(master->ballList[1].Get()->LocalPosition()), (platform::Vec2{-2.5f, -3.4f}));
    EXPECT_EQ(master->ballList[1].Get()->Hp(), 4);
    EXPECT_TRUE(log.Contains("gold-key box 1 stands in cell 12"));
    EXPECT_TRUE(log.Contains("breakable wall 1 stands in cell -1"));
}

TEST_F(FixedPiecesTest, TheBackgroundChangesEveryFiveStagesFromStageThirtyOne) {
    // From stage 31 on the rows fit (stage - 1) / 5 % 4: stage 31 gives 6 % 4 = 2, and stage 1200
    // gives 239 % 4 = 3. Up to stage 30 the picture stays 0.
    const std::pair<int, int> rows[] = {{1, 0}, {30, 0}, {31, 2}, {35, 2}, {36, 3}, {41, 0}, {46, 1}, {51, 2}, {1200, 3}};
    for (const auto& [stage, picture] : rows) {
        SCOPED_TRACE(stage);
        PlayStage(stage, {});
        master->SetMapType();
        EXPECT_EQ(master->spriteBG->sprite, R().mainBGSprites[picture]);
    }
}

TEST_F(FixedPiecesTest, AMapTypeShowsItsOwnFrameAndPlaceholder) {
    ASSERT_EQ(master->objBGFrames.size(), 46u);
    ASSERT_EQ(master->objBGDummyFrames.size(), 36u);
    // Map type n shows index n - 1. Types 37 to 46 have a frame but no placeholder, and types
    // outside 1 to 46 show neither. All rows share one scene, so each also proves that the frame
    // of the row before was hidden.
    const struct {
        int mapType;
        std::vector<int> frame;
        std::vector<int> dummy;
    } rows[] = {
        {0, {}, {}}, {1, {0}, {0}}, {36, {35}, {35}}, {37, {36}, {}}, {46, {45}, {}}, {47, {}, {}}, {-2, {}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mapType);
        PlayStage(9, {.mapType = row.mapType});
        master->SetMapType();
        master->SetMapTypeDummy();
        EXPECT_EQ(ShownFrames(master->objBGFrames), row.frame);
        EXPECT_EQ(ShownFrames(master->objBGDummyFrames), row.dummy);
        master->HideMapTypeDummy();
        EXPECT_TRUE(ShownFrames(master->objBGDummyFrames).empty());
    }
}

TEST_F(FixedPiecesTest, TheLastStepStandsOnTheLongGround) {
    master->SetGroundType(false);
    EXPECT_EQ(master->spriteGround->sprite, R().groundBreakableSprite);
    EXPECT_FALSE(master->objGroundLong->ActiveSelf());
    master->SetGroundType(true);
    EXPECT_EQ(master->spriteGround->sprite, R().groundSprite);
    EXPECT_TRUE(master->objGroundLong->ActiveSelf());
}

TEST_F(FixedPiecesTest, TheShuffleGaugeShowsOnTurnStagesOnly) {
    // The test supplies its own gauge node, so that there is something to switch. The time stage
    // comes first and hides it, which makes the turn stage show it again.
    platform::Node& gauge = scene.Root().AddChild("ShuffleGauge");
    master->objShuffleGauge = &gauge;
    PlayStage(9, {.limitType = DataMaster::LimitType::Time});
    master->SetGameLimitType();
    EXPECT_EQ(master->limitType, DataMaster::LimitType::Time);
    EXPECT_FALSE(gauge.ActiveSelf());
    PlayStage(9, {.limitType = DataMaster::LimitType::Turn});
    master->SetGameLimitType();
    EXPECT_TRUE(gauge.ActiveSelf());
}

TEST_F(FixedPiecesTest, EverySceneryPictureDraws) {
    std::vector<std::string> names = {art::scenery::wallBall, art::scenery::wallSkull, art::scenery::wallGear,
                                      art::scenery::rockHit};
    for (int mapType = 1; mapType <= art::scenery::mapFrameCount; ++mapType) names.push_back(art::scenery::MapFrame(mapType));
    for (const std::string& name : names) {
        const platform::Sprite* sprite = scene.Sprites().Find(name);
        // Stops at a name that is not found, since the next check reads through the pointer.
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_GT(sprite->image.Width(), 0) << name;
    }
}

}  // namespace
