/*
 * Fills a board with plain and special pieces, lets the physics settle them, and checks that they
 * lie inside the container before a picture of the scene is saved. The first test goes through the
 * fixture: pieces are popped, dressed by an Init call, placed, and then moved by stepping time.
 * The second builds its own MainScene and writes the master's ball list by hand, so that
 * PiecesSection can be checked against a known order and known states. Both work on the
 * GameMaster's ballList, whose handles can be empty.
 */
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "board/BoardFixture.h"
#include "board/BoardLayout.h"
#include "platform/Display.h"
#include "platform/OffscreenCanvas.h"
#include "platform/Random.h"
#include "scene/MainScene.h"
#include "scene/PiecesSection.h"

namespace {

using Kind = DataMaster::BallType;
using Bomb = DataMaster::BombType;

class BoardScreenshotTest : public BoardFixture {
protected:
    // Spawn slot n (1 to 100), as the first fill places its balls.
    static platform::Vec2 Slot(int n) {
        // Eight columns 0.697 apart, each ball an eighth of a row higher than the one before. Slot
        // 1 is (-2.44, 5.5), slot 8 is about (2.44, 6.11), and slot 9 is back at x = -2.44 with y
        // = 6.197.
        return {static_cast<float>((n - 1) % 8) * 0.697f - 2.44f, static_cast<float>(n - 1) * 0.125f * 0.697f + 5.5f};
    }
};

TEST_F(BoardScreenshotTest, NinetyEightMixedPiecesSettleInTheContainer) {
    const std::vector<std::function<void(Ball&)>> specials = {
        [](Ball& b) { b.InitBall(Kind::Blue, 0); b.AddCover(1); },
        [](Ball& b) { b.InitBomb(Bomb::BombS); },
        [](Ball& b) { b.InitRock(2); },
        [](Ball& b) { b.InitBall(Kind::Green, 0); b.AddFrog(2, false); },
        [](Ball& b) { b.InitUFO(3, 2, 0); },
        [](Ball& b) { b.InitSnowBall(); },
        [](Ball& b) { b.InitBall(Kind::Purple, 0); b.ChangeIceBlock(1); },
        [](Ball& b) { b.InitColorBoxBall(1, 0); },
        [](Ball& b) { b.InitBomb(Bomb::BombXL); },
        [](Ball& b) { b.InitDrop(1, false); },
        [](Ball& b) { b.InitUFO(1, 0, 0); b.InitJailBall(3); },
        [](Ball& b) { b.InitBall(Kind::White, 0); b.AddCover(3); },
        [](Ball& b) { b.InitBatBoxBall(1, 1); b.AddBatBoxCover(false); },
        [](Ball& b) { b.InitUFO(4, 0, 0); b.InitTimeBombBall(4, 6); },
        [](Ball& b) { b.InitBomb(Bomb::BombMHor); },
        [](Ball& b) { b.InitDangleKeyBubble(3); },
        [](Ball& b) { b.InitColorBatBoxBall(0, 0, 2); },
    };
    // Held pieces stand at their cells before the fill falls around them.
    Ball& keyBox = Pop();
    keyBox.InitColorKeyBoxBall(9);
    keyBox.SetLocalPosition({-1.75f, -1.0f});
    Ball& wall = Pop();
    wall.InitBreakableWallBall(2, 0);
    wall.SetLocalPosition({2.5f, -3.4f});
    Ball& boss = Pop();
    boss.InitBoss(DataMaster::BossType::Normal, Bomb::BombL);
    boss.SetLocalPosition({0.0f, 16.0f});

    platform::Random random(7);
    std::size_t special = 0;
    // Three fewer than the total, because the key box, the wall and the boss were popped already;
    // the size check further down relies on this sum.
    for (int n = 1; n <= DataMaster::totalBallCount - 3; ++n) {
        Ball& ball = Pop();
        // Each slot becomes a coloured ball first, even where a special then replaces it, so one
        // draw is used per slot and the fixed seed gives the same colours on each run.
        ball.InitBall(static_cast<Kind>(random.Next(0, 5)), n + 1);
        // Slot 5 takes the first special, slot 10 the second, and the seventeenth and last falls
        // to slot 85; later multiples of five keep their plain ball.
        if (n % 5 == 0 && special < specials.size()) specials[special++](ball);
        ball.SetLocalPosition(Slot(n));
    }
    StepSeconds(8.0f);
    // A web holds a ball where it lies; a reaper is held where it was made.
    master->ballList[20].Get()->AddWeb(1);
    Ball& reaper = *master->ballList[33].Get();
    reaper.InitLink();
    reaper.InitReaperBall(std::array<bool, 5>{true, false, true, false, false}, 2, 0, 0, 0);
    master->ballList[41].Get()->ShowGlowEffect(false);
    StepSeconds(1.0f);
    ASSERT_EQ(master->ballList.size(), static_cast<std::size_t>(DataMaster::totalBallCount));

    for (const BallHandle& handle : master->ballList) {
        const Ball* ball = handle.Get();
        ASSERT_NE(ball, nullptr);
        const platform::Vec2 p = ball->LocalPosition();
        // The bounds hold for the boss too, which was put at y = 16 and so must have come down
        // below 6.
        EXPECT_GT(p.y, BoardLayout::floorTop);
        EXPECT_LT(p.y, 6.0f);
        EXPECT_LT(std::abs(p.x), BoardLayout::innerHalfWidth);
    }

    auto display = platform::OffscreenCanvas::Create();
    ASSERT_TRUE(display);
    const std::filesystem::path directory = WISPWHIRL_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(directory);
    const std::filesystem::path file = directory / "board.png";
    std::string error;
    ASSERT_TRUE(platform::SaveScreenshot(*display, scene, file.string(), error)) << error;
    // A picture of one flat colour packs into far fewer bytes, so the size tells a drawn board
    // from a blank one.
    EXPECT_GT(std::filesystem::file_size(file), 10000u);
}

TEST(PiecesSectionTest, ListsTheBoardPiecesInOrderWithTheirState) {
    MainScene game;
    platform::Scene& scene = game.GetScene();
    // The managers are built just where the scene has none yet, resources before the board.
    if (scene.Managers().Find<ResourceManager>() == nullptr) BuildResources(scene);
    if (scene.Managers().Find<GameMaster>() == nullptr) BuildBoard(scene, game.World());
    GameMaster& master = *GameMaster::GetInstance();

    Ball& rock = *master.ballPool->Pop()->GetComponent<Ball>();
    rock.InitRock(1);
    rock.AddRockCover(false);
    rock.SetLocalPosition({1.0f, -2.0f});
    Ball& bomb = *master.ballPool->Pop()->GetComponent<Ball>();
    bomb.InitBomb(Bomb::BombMVer);
    bomb.Dead();
    Ball& gone = *master.ballPool->Pop()->GetComponent<Ball>();
    // Two entries must not be listed: gone, which returns to the pool after its handle is stored,
    // and the empty handle added last. The dead bomb does stay, marked dead, which makes two
    // pieces.
    master.ballList = {rock.Handle(), gone.Handle(), bomb.Handle()};
    master.ReturnBall(&gone);
    master.ballList.push_back(BallHandle());

    const auto pieces = PiecesSection(game);
    ASSERT_TRUE(pieces);
    ASSERT_EQ(pieces->size(), 2u);
    const auto& first = (*pieces)[0];
    EXPECT_EQ(first["id"], rock.Handle().Id());
    EXPECT_EQ(first["type"], "Rock");
    EXPECT_EQ(first["bomb"], "End");
    EXPECT_FLOAT_EQ(first["x"].get<float>(), 1.0f);
    EXPECT_FLOAT_EQ(first["y"].get<float>(), -2.0f);
    EXPECT_EQ(first["hp"], 1);
    EXPECT_EQ(first["dead"], false);
    // Arrays compare element by element, so the order of the flags counts and an extra flag fails.
    EXPECT_EQ(first["flags"], (nlohmann::json{"isCoverBox", "isEnableSE"}));
    const auto& second = (*pieces)[1];
    EXPECT_EQ(second["type"], "Bomb");
    EXPECT_EQ(second["bomb"], "BombMVer");
    EXPECT_EQ(second["dead"], true);
}

}  // namespace
