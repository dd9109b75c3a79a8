// GameMaster's slice for the time bombs: a defused bomb's leaving and the next time bomb, which
// falls in 0.2 s later. The countdown at each turn or second, and the loss at 0, are the stage
// flow's (Limits.cpp).

#include <optional>
#include <string>

#include "board/Ball.h"
#include "board/BoardServices.h"
#include "board/GameMaster.h"
#include "platform/Log.h"

namespace {

constexpr float nextBombDelay = 0.2f;
constexpr int entriesPerGroup = 5;
constexpr int entryCount = 15;
// The next bomb's column comes from the pooled piece's last creation number.
constexpr int columnCount = 7;
constexpr float columnStep = 0.5f;
constexpr float firstColumn = -1.15f;
constexpr float dropInHeight = 6.0f;

}  // namespace

void GameMaster::TimeBombLeaves(Ball& bomb) {
    KillBall(&bomb);
    board::Ui([&](UIManager& ui) { ui.ShowReleaseEffect(&bomb, nullptr, true, false, DataMaster::BombType::End, "", false); });
    std::erase(tBombList, bomb.Handle());
    ChangeTimeBombGoalCount(1);
    DestroyBall(&bomb);
    ReleaseHpMarker(bomb);
    if (leftTimeBombCountAll > 0) PlayCreateLeftTBombBall();
}

void GameMaster::PlayCreateLeftTBombBall() { StartSequence(CreateLeftTBombBallSequence(), "PlayCreateLeftTBombBall"); }

platform::Sequence GameMaster::CreateLeftTBombBallSequence() {
    if (leftTimeBombCountAll <= 0 || timeBombEntry.empty()) co_return;
    const int entry = timeBombEntry.front();
    timeBombEntry.erase(timeBombEntry.begin());
    co_await platform::WaitSeconds{nextBombDelay};
    if (entry < 0 || entry >= entryCount) co_return;
    const int countdown = bombCountDown[static_cast<std::size_t>(entry / entriesPerGroup)];
    // A bomb with nothing left to count would go off at the next turn end.
    if (countdown < 1) {
        platform::LogWarning("The stage gives time bombs of group " + std::to_string(entry / entriesPerGroup + 1) +
                             " a countdown of " + std::to_string(countdown) + "; the bomb is passed over");
        co_return;
    }
    Ball* bomb = CreateTBombBall(entry, countdown);
    if (bomb == nullptr) co_return;
    tBombList.push_back(bomb->Handle());
    const float x = static_cast<float>((bomb->BallNum - 1) % columnCount) * columnStep + firstColumn;
    bomb->SetLocalPosition({x, dropInHeight});
}
