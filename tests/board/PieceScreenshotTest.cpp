#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "board/BoardLayout.h"
#include "board/PieceFixture.h"
#include "platform/Display.h"
#include "platform/OffscreenCanvas.h"

namespace {

using Kind = DataMaster::BallType;
using BombKind = DataMaster::BombType;
using BossKind = DataMaster::BossType;

class PieceScreenshotTest : public PieceFixture {
protected:
    void Save(const std::string& name) {
        auto display = platform::OffscreenCanvas::Create();
        ASSERT_TRUE(display);
        const std::filesystem::path directory = WISPWHIRL_TEST_OUTPUT_DIR;
        std::filesystem::create_directories(directory);
        const std::filesystem::path file = directory / name;
        std::string error;
        ASSERT_TRUE(platform::SaveScreenshot(*display, scene, file.string(), error)) << error;
        EXPECT_GT(std::filesystem::file_size(file), 10000u);
    }
};

// Saucers, jails and time bombs with their covers and numbers, a reaper with its colour marks,
// clouds worn to each stage, drops of every kind and cover, key bubbles and the boss with its
// number, settled among plain balls: the picture a player sees of them.
TEST_F(PieceScreenshotTest, EverySaucerJailTimeBombReaperCloudDropKeyBubbleAndTheBossIsDrawn) {
    Play({.dropGoal = 20, .bossCount = 1, .bossHp = 12, .ufoGoals = {9, 9}, .ufoHps = {3, 14}});
    master->ufoCoverHpMaxs = master->ufoCover2HpMaxs = {2, 2};
    // A cloud block in the upper left, each piece worn a little further.
    for (int i = 0; i < 4; ++i) {
        Ball& cloud = Cloud({-2.2f + 0.65f * static_cast<float>(i % 2), 1.9f + 0.65f * static_cast<float>(i / 2)});
        for (int hit = 0; hit < i && hit < 2; ++hit) master->DamageToCloud(&cloud);
    }
    Ball& boss = At(master->CreateBossBall(), {0.6f, 7.0f});
    Reaper({true, false, true, false, true}, 3, {2.0f, -0.5f});

    using Make = std::function<void(int slot)>;
    const auto at = [](int slot) { return GameMaster::SpawnSlotPosition(slot); };
    std::vector<Make> specials = {
        [&](int s) { At(master->CreateUFOBall(0), at(s)); },
        [&](int s) { At(master->CreateUFOBall(7), at(s)); },
        [&](int s) { At(master->CreateUFOCoverBall(3, false), at(s)); },
        [&](int s) { At(master->CreateUFOCoverBall(4, true), at(s)); },
        [&](int s) { Jail(Kind::Green, 5, at(s)); },
        [&](int s) { Jail(Kind::Purple, 12, at(s)); },
        [&](int s) {
            Ball& jail = Jail(Kind::Blue, 4, at(s));
            master->ResetUFOHpUI(jail.ufoIndex);
            jail.AddJailCover(false);
        },
        [&](int s) {
            Ball& jail = Jail(Kind::White, 4, at(s));
            master->ResetUFOHpUI(jail.ufoIndex);
            jail.AddJailCover(true);
        },
        [&](int s) { TimeBomb(Kind::Yellow, 7, at(s)); },
        [&](int s) {
            Ball& bomb = TimeBomb(Kind::Blue, 3, at(s));
            bomb.BombTimeDiscount();
            master->ChangeUFOHpUI(&bomb, bomb.timeCount);
        },
        [&](int s) { TimeBomb(Kind::Purple, 15, at(s)); },
        [&](int s) { At(master->CreateDropBall(0), at(s)); },
        [&](int s) { At(master->CreateDropBall(1), at(s)); },
        [&](int s) { At(master->CreateDropBall(2), at(s)); },
        [&](int s) { At(master->CreateDropBall(0), at(s)); },
    };
    for (int code : {1, 2, 3, 4, 5, 6}) specials.push_back([this, code, at](int s) { At(master->CreateDangleKeyBubbleBall(code), at(s)); });
    // The fifth drop of the step is big.
    master->dropEntry = "00001";
    specials.push_back([&](int s) { At(master->CreateDropBall(0), at(s)); });
    specials.push_back([&](int s) { At(master->CreateDropBall(1), at(s)); });

    platform::Random random(5);
    constexpr int total = 70;
    const auto specialsUpTo = [&](int n) { return n * static_cast<int>(specials.size()) / total; };
    for (int n = 1; n <= total; ++n) {
        if (specialsUpTo(n) > specialsUpTo(n - 1)) {
            specials[static_cast<std::size_t>(specialsUpTo(n) - 1)](n);
        } else {
            Place(static_cast<Kind>(random.Next(0, 5)), at(n));
        }
    }
    StepSeconds(8.0f);

    // A hit on the boss as the picture is taken, and a saucer glowing in a selection.
    master->HitBoss(1);
    for (const BallHandle& handle : master->ballList) {
        Ball* ball = handle.Get();
        if (ball != nullptr && ball->BallType() == Kind::UFO && ball->lockCount == 0 && ball->timeCount == 0) {
            ball->ShowGlowEffect(false);
            break;
        }
    }
    StepSeconds(0.1f);
    EXPECT_FALSE(boss.IsDead());
    EXPECT_EQ(master->bossHp, 11);
    Save("obstacles-second-half.png");
}

// The three bosses side by side: a normal one behind its shield, a water boss about to spread and
// an ice boss with its number.
TEST_F(PieceScreenshotTest, TheBossesAndTheirShieldsAreDrawn) {
    Play({.bossCount = 3, .bossType = u'B', .bossHp = 40});
    const float floor = BoardLayout::floorTop + DataMaster::bossSize;
    Ball& water = At(master->CreateBossBall(), {0.0f, floor});
    water.ChangeBossFace(true, BossKind::Water);
    Ball& shielded = Pop();
    shielded.InitBoss(BossKind::Normal, BombKind::BombL);
    shielded.SetLocalPosition({-1.95f, floor});
    Ball& ice = Pop();
    ice.InitBoss(BossKind::Ice, BombKind::End);
    ice.SetLocalPosition({1.95f, floor});
    for (int n = 1; n <= 24; ++n) Place(static_cast<Kind>(n % 5), GameMaster::SpawnSlotPosition(n));
    StepSeconds(6.0f);
    Save("bosses.png");
}

}  // namespace
