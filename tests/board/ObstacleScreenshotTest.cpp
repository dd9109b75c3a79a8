#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "board/BoardFixture.h"
#include "platform/Display.h"
#include "platform/OffscreenCanvas.h"
#include "support/BoardPieces.h"

namespace {

using Kind = DataMaster::BallType;

class ObstacleScreenshotTest : public BoardFixture {};

// Every kind of rock-kind piece, covered ball and fixed piece, settled on one board, with a hit
// effect, a threatened rock's glow and a spark showing: the picture a player sees of them.
TEST_F(ObstacleScreenshotTest, EveryRockCoverAndFixedPieceKindIsDrawnOnTheBoard) {
    // Walls of the three kinds in cells 4, 6 and 2, a cloud block, and the fixed boxes of the
    // bottom row's cells: a key box, a breakable wall of 3 and a key box under two covers.
    master->CreateWall(1462123);
    for (int column = 0; column < 2; ++column) {
        for (int row = 2; row < 4; ++row) master->CreateCloudBall(column, row);
    }
    Ball& keyBox = testing_support::PlacePiece(*master, {-1.75f, -3.4f}, [](Ball& b) { b.InitColorKeyBoxBall(8); });
    Ball& wall = testing_support::PlacePiece(*master, {0.0f, -3.4f}, [this](Ball& b) { b.InitBreakableWallBall(3, master->GetUfoIndex()); });
    master->SetUFOHpTarget(&wall);
    master->ChangeUFOHpUI(&wall, wall.Hp());
    testing_support::PlacePiece(*master, {1.75f, -3.4f}, [](Ball& b) { b.InitColorKeyBoxBall(18); });

    using Dress = std::function<void(Ball&)>;
    const auto colour = [](int c) { return static_cast<Kind>(c % 5); };
    std::vector<Dress> dresses;
    for (int hp = 0; hp < 3; ++hp) dresses.push_back([hp](Ball& b) { b.InitRock(hp); });
    dresses.push_back([](Ball& b) { b.InitRock(1); b.AddRockCover(false); });
    dresses.push_back([](Ball& b) { b.InitRock(2); b.AddRockCover(true); });
    for (int hp = 0; hp < 3; ++hp) dresses.push_back([hp](Ball& b) { b.InitColorBoxBall(hp, hp + 1); });
    dresses.push_back([](Ball& b) { b.InitColorBoxBall(1, 0); b.AddColorBoxCover(false); });
    dresses.push_back([](Ball& b) { b.InitColorBoxBall(2, 4); b.AddColorBoxCover(true); });
    for (int kind = 0; kind < 2; ++kind) {
        for (int hp = 0; hp < 3; ++hp) dresses.push_back([hp, kind](Ball& b) { b.InitBatBoxBall(hp, kind); });
        dresses.push_back([kind](Ball& b) { b.InitBatBoxBall(1, kind); b.AddBatBoxCover(false); });
        dresses.push_back([kind](Ball& b) { b.InitBatBoxBall(2, kind); b.AddBatBoxCover(true); });
        for (int hp = 0; hp < 3; ++hp) dresses.push_back([hp, kind](Ball& b) { b.InitColorBatBoxBall(hp, kind, hp + 2); });
        dresses.push_back([kind](Ball& b) { b.InitColorBatBoxBall(1, kind, 3); b.AddColorBatBoxCover(kind == 1); });
    }
    dresses.push_back([](Ball& b) { b.InitSnowBall(); });
    dresses.push_back([](Ball& b) { b.InitSnowBall(); b.Damage(1); });
    dresses.push_back([](Ball& b) { b.InitSnowBall(); b.Damage(1); b.Damage(1); });
    for (int c = 0; c < 5; ++c) dresses.push_back([c](Ball& b) { b.InitBall(static_cast<Kind>(c), 1); b.ChangeIceBlock(0); });
    dresses.push_back([](Ball& b) { b.InitBall(Kind::Blue, 1); b.ChangeIceBlock(1); });
    dresses.push_back([](Ball& b) { b.InitBall(Kind::Blue, 1); b.ChangeIceBlock(2); });
    for (int code : {1, 3, 6, 10, 12, 15}) dresses.push_back([code](Ball& b) { b.InitColorKeyBoxBall(code); });
    for (int layers = 1; layers <= 4; ++layers) {
        dresses.push_back([layers, colour](Ball& b) { b.InitBall(colour(layers), 1); b.AddCover(layers); });
    }
    for (int level = 1; level <= 3; ++level) {
        for (int turn = 0; turn < 3; ++turn) {
            dresses.push_back([level, turn, colour](Ball& b) {
                b.InitBall(colour(level + turn), 1);
                b.AddFrog(level, false);
                b.SetFrogTurn(turn);
            });
        }
    }

    // The covered balls first, so that they lie low; fewer plain balls than a stage has, so that
    // nothing is piled out of view.
    std::rotate(dresses.begin(), dresses.end() - 13, dresses.end());
    platform::Random random(13);
    constexpr int total = 76;
    ASSERT_LT(static_cast<int>(dresses.size()), total);
    // The special pieces are spread evenly among the plain ones, in the order listed from the bottom.
    const auto specialsUpTo = [&](int n) { return n * static_cast<int>(dresses.size()) / total; };
    for (int n = 1; n <= total; ++n) {
        const Dress plainBall = [&random, n](Ball& b) { b.InitBall(static_cast<Kind>(random.Next(0, 5)), n + 1); };
        const bool special = specialsUpTo(n) > specialsUpTo(n - 1);
        testing_support::PlacePiece(*master, GameMaster::SpawnSlotPosition(n),
                                    special ? dresses[static_cast<std::size_t>(specialsUpTo(n) - 1)] : plainBall);
    }
    StepSeconds(8.0f);

    // Webs hold a ball where it lies, so they go on once the board has settled.
    int webs = 0;
    for (const BallHandle& handle : master->ballList) {
        Ball* ball = handle.Get();
        if (webs == 2 || ball == nullptr || !DataMaster::IsColor(ball->BallType()) || ball->Hp() != 0) continue;
        if (ball->LocalPosition().y < 0.0f) continue;
        ball->AddWeb(++webs);
        master->webList.push_back(handle);
    }
    ASSERT_EQ(webs, 2);
    // A rock threatened by a selection, a rock just hit and a ball just popped.
    master->rockList[5].Get()->ShowGlowEffect(false);
    master->ShowRockHitEffect(master->rockList[9].Get());
    master->ShowSparkEffect(master->ballList[60].Get()->Position(), Kind::Green);
    StepSeconds(0.15f);
    EXPECT_FALSE(keyBox.IsDead());

    auto display = platform::OffscreenCanvas::Create();
    ASSERT_TRUE(display);
    const std::filesystem::path directory = WISPWHIRL_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(directory);
    const std::filesystem::path file = directory / "obstacles-first-half.png";
    std::string error;
    ASSERT_TRUE(platform::SaveScreenshot(*display, scene, file.string(), error)) << error;
    EXPECT_GT(std::filesystem::file_size(file), 10000u);
}

}  // namespace
