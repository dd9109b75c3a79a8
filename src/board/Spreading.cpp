// GameMaster's spreading step, run once after every resolved link: ice freezes a neighbouring
// ball, the boss spreads its own kind, and frogs jump onto neighbours at their level's pace.

#include "board/Ball.h"
#include "board/GameMaster.h"
#include "hud/UIManager.h"

namespace {

// Level-1 frogs spread on every third step, level-2 frogs on every second, level-3 on each.
constexpr int levelOneWait = 2;
constexpr int levelTwoWait = 1;
// The countdown picture a fresh frog of each level shows.
constexpr int freshLevelTwoTurn = 1;
constexpr int freshFrogTurn = 2;

// A neighbour that ice or a frog can take: a live, unmarked, plain colour ball.
bool IsSpreadTarget(const Ball& ball) {
    return !ball.IsDead() && !ball.IsMarked() && DataMaster::IsColor(ball.BallType()) && ball.Hp() <= 0;
}

// Moves a level's pace counter on by one step; true on the step the level spreads. A level with
// no frog starts from 0 again.
bool PaceSpreads(bool hasLevel, int& counter, int wait) {
    if (!hasLevel) {
        counter = 0;
        return false;
    }
    if (counter < wait) {
        ++counter;
        return false;
    }
    counter = 0;
    return true;
}

}  // namespace

void GameMaster::CheckDiffuceBlock() {
    if (frogList.empty()) frogCounter1 = frogCounter2 = 0;
    if (!iceList.empty()) DiffuseIce();
    if (const Ball* boss = bossBall.Get(); boss != nullptr && !boss->IsDead()) DiffuseBlockFromBoss();
    if (!frogList.empty()) {
        AddAllFrogTurn();
        DiffuseFrog();
    }
}

Ball* GameMaster::FindSpreadTarget(const Ball& source) const {
    for (Ball* near : PiecesWithin(source.Position(), DataMaster::connectDistance)) {
        if (near != &source && IsSpreadTarget(*near)) return near;
    }
    return nullptr;
}

void GameMaster::DiffuseIce() {
    if (iceList.empty() || isStageClear) return;
    for (const BallHandle& handle : iceList) {
        Ball* ice = handle.Get();
        if (ice == nullptr) continue;
        if (Ball* target = FindSpreadTarget(*ice)) {
            // Freezing appends to the list walked here, so stop walking first.
            FreezeBall(ice, target);
            return;
        }
    }
}

void GameMaster::AddAllFrogTurn() {
    for (const BallHandle& handle : frogList) {
        Ball* frog = handle.Get();
        if (frog == nullptr || frog->IsDead()) continue;
        frog->SetFrogTurn(frog->frogType == 2 ? frogCounter2 : frogCounter1);
    }
}

void GameMaster::DiffuseFrog() {
    if (isStageClear) return;
    bool hasLevel[4] = {};
    for (const BallHandle& handle : frogList) {
        const Ball* frog = handle.Get();
        if (frog != nullptr && frog->frogType >= 1 && frog->frogType <= 3) hasLevel[frog->frogType] = true;
        if (hasLevel[1] && hasLevel[2] && hasLevel[3]) break;
    }

    // One walk over the board serves all three levels: a level that spreads leaves the walk where
    // its frog stood, and the next level goes on from there.
    std::size_t cursor = 0;
    const auto spread = [this, &cursor](int level) {
        while (cursor < ballList.size()) {
            Ball* frog = ballList[cursor++].Get();
            if (frog == nullptr || !DataMaster::IsColor(frog->BallType()) || frog->Hp() < 1 || frog->frogType != level)
                continue;
            Ball* target = FindSpreadTarget(*frog);
            if (target == nullptr) continue;
            SpreadFrog(frog, target, level);
            return;
        }
    };

    if (PaceSpreads(hasLevel[1], frogCounter1, levelOneWait)) spread(1);
    if (PaceSpreads(hasLevel[2], frogCounter2, levelTwoWait)) spread(2);
    if (hasLevel[3]) spread(3);
}

void GameMaster::SpreadFrog(Ball* frog, Ball* target, int level) {
    target->AddFrog(level, true);
    target->SetFrogTurn(level == 2 ? freshLevelTwoTurn : freshFrogTurn);
    frogList.push_back(target->Handle());
    UIManager* ui = UIManager::GetInstance();
    // A met goal's counter never moves again, and a new frog does not reopen it.
    if (!isClearFrogGoal) {
        ++leftFrogCount;
        if (ui != nullptr) ui->ChangeFrogGoalCount(leftFrogCount, true);
    }
    if (ui != nullptr) ui->ShowReleaseEffect(frog, target, false, true, DataMaster::BombType::End, "", false);
}
