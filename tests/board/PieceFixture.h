#pragma once

#include <array>
#include <string>
#include <vector>

#include "board/LinkFixture.h"
#include "platform/Node.h"
#include "platform/Widgets.h"

// A board in play whose stage record the test writes, with the pieces of the second half of the
// obstacle kinds put at places: saucers, jails, time bombs, reapers, drops and the boss.
class PieceFixture : public LinkFixture {
protected:
    static constexpr int stage = 9;

    // Plays the record as mission step 0 with the goals it calls for; a record without colour goals
    // gets one no test meets, so the stage never clears under a test.
    void Play(DBManager::StageInfo info) {
        if (info.starGoals == std::array<int, 5>{}) info.starGoals = {99, 99, 99, 99, 99};
        info.goalTypes = DBManager::DeriveGoalTypes(info);
        PlayStage(stage, info);
        master->missionStep = 0;
        master->SetGoalFlags(info.goalTypes);
        master->ResetAllGoalCounts();
        master->SetBallTypePercent();
    }

    // A line of n plain balls of a colour on the floor from the left, and the piece right after it,
    // selected as one link from the first ball.
    std::vector<Ball*> LinkWith(Kind colour, int n, Ball& piece) {
        std::vector<Ball*> balls = Line(n, colour);
        piece.SetLocalPosition({-2.45f + 0.7f * static_cast<float>(n % 8), -3.6f + 0.7f * static_cast<float>(n / 8)});
        master->FindClickMatchBalls(balls.front());
        return balls;
    }

    Ball& At(Ball* ball, platform::Vec2 position) {
        EXPECT_NE(ball, nullptr);
        ball->SetLocalPosition(position);
        return *ball;
    }

    // A plain saucer of a colour and hit points.
    Ball& Saucer(Kind colour, int hp, platform::Vec2 position) {
        master->ufoHpMaxs = {hp, hp};
        return At(master->CreateUFOBall(ToInt(colour)), position);
    }
    Ball& TimeBomb(Kind colour, int count, platform::Vec2 position) {
        Ball& bomb = At(master->CreateTBombBall(ToInt(colour), count), position);
        master->tBombList.push_back(bomb.Handle());
        return bomb;
    }
    // A plain jail of a colour and lock count, made the way construction turns a ball into one.
    Ball& Jail(Kind colour, int locks, platform::Vec2 position) {
        Ball& jail = Pop();
        jail.InitUFO(ToInt(colour), 1, master->GetUfoIndex());
        jail.InitJailBall(locks);
        master->SetUFOHpTarget(&jail);
        master->ChangeUFOHpUI(&jail, jail.lockCount);
        return At(&jail, position);
    }
    Ball& Reaper(std::array<bool, 5> locked, int lockCount, platform::Vec2 position) {
        Ball& reaper = At(master->CreateReaperBall(locked, lockCount, 0), position);
        master->reaperList.push_back(reaper.Handle());
        return reaper;
    }

    // A drop of a cover class (0 none, 1, 2) put at a place.
    Ball& Drop(int cover, platform::Vec2 position) { return At(master->CreateDropBall(cover), position); }
    // A cloud piece of 2 hit points hanging at a place.
    Ball& Cloud(platform::Vec2 position) {
        Ball& cloud = *master->objCloud(master->ballPool->GetNode()).GetComponent<Ball>();
        cloud.InitCloud(2);
        master->cloudList.push_back(cloud.Handle());
        return At(&cloud, position);
    }
    // A bomb held where it is put, touched at once.
    Ball& PlaceBomb(DataMaster::BombType kind, platform::Vec2 position) {
        Ball& bomb = Pop();
        bomb.InitBomb(kind);
        bomb.SetLocalPosition(position);
        bomb.SetLockPosition(true);
        bomb.EnableCheckCol();
        return bomb;
    }
    // Presses the bomb until its area has gathered, then lets go and waits out the blast.
    void SetOff(const Ball& bomb) {
        StepSeconds(0.3f);
        Touch(bomb);
        scene.AdvanceFrame();
        scene.AdvanceFrame();
        Release();
        StepSeconds(0.3f);
    }

    // What a piece's hit-point marker shows: "" without one, else its digits.
    std::string Number(const Ball& ball) const {
        const int i = ball.ufoIndex;
        if (i < 0 || i >= static_cast<int>(master->objImageUFOHps.size())) return "";
        const platform::Node* marker = master->objImageUFOHps[static_cast<std::size_t>(i)];
        if (!marker->ActiveSelf() || marker->Parent() != &ball.GetNode()) return "";
        return Digits(*master->spriteUFOHPTens[static_cast<std::size_t>(i)]) +
               Digits(*master->spriteUFOHPOnes[static_cast<std::size_t>(i)]);
    }
    // A shown digit picture as its digit.
    std::string Digits(const platform::SpriteRenderer& digit) const {
        if (!digit.GetNode().ActiveSelf()) return "";
        for (int d = 0; d < 10; ++d) {
            if (digit.sprite == R().countSprites[d]) return std::to_string(d);
        }
        return "?";
    }
};
