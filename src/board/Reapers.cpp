// GameMaster's slice for the reapers: a lock opened by a link of a locked colour or by a blast,
// and the reaper's leaving once all five are open.

#include <vector>

#include "board/Ball.h"
#include "board/BoardServices.h"
#include "board/GameMaster.h"
#include "platform/Widgets.h"

namespace {

using Kind = DataMaster::BallType;

constexpr float helpMarkStepSeconds = 0.05f;
constexpr int helpMarkSteps = 20;
constexpr int helpMarkPicture = 1;
constexpr int reaperPopUpScore = 10;

}  // namespace

// A link passes its own colour and opens that lock; Kind::End stands for a blast, which picks a
// lock itself. Pieces that are not reapers are ignored.
void GameMaster::PlayDamageToReaper(Ball* reaper, DataMaster::BallType matchType) {
    if (reaper == nullptr || reaper->BallType() != Kind::Link || !reaper->isReaperBall) return;
    int colour = ToInt(matchType);
    if (matchType == Kind::End) {
        // A blast opens one of the locks still closed (their marks show on the reaper's marker).
        std::vector<int> locked;
        for (int c = 0; c < colourCount; ++c) {
            if (!reaper->isJailComp[static_cast<std::size_t>(c)]) locked.push_back(c);
        }
        // With no closed lock left there is nothing to open, so neither the sound nor another
        // leaving is started from here.
        if (locked.empty()) {
            CheckCompleteAll();
            return;
        }
        // The draw is an index into the closed locks, not a colour: with locks 1 and 3 open the
        // list is {0, 2, 4}, and a draw of 1 opens colour 2.
        colour = locked[static_cast<std::size_t>(rand.Next(0, static_cast<int>(locked.size())))];
    }
    reaper->RemoveReaperLock(colour);
    board::Audio([](AudioManager& audio) { audio.PlayReaperSE(); });
    if (reaper->jailIndex >= 0 && reaper->jailIndex < jailMarkerCount) {
        const std::array<platform::SpriteRenderer*, jailMarkerCount>* marks[] = {
            &spriteJailBallA, &spriteJailBallB, &spriteJailBallC, &spriteJailBallD, &spriteJailBallE};
        // marks is indexed by colour number, so its order must follow the colours and colourCount
        // must not pass its five entries.
        if (colour >= 0 && colour < colourCount) {
            if (platform::SpriteRenderer* mark = (*marks[colour])[static_cast<std::size_t>(reaper->jailIndex)])
                mark->GetNode().SetActive(false);
        }
        const bool toLeft = rand.Next(0, 2) == 1;
        board::Ui([&](UIManager& ui) { ui.ShowReleaseEffect(static_cast<Kind>(colour), reaper->Position(), toLeft); });
    }
    if (!reaper->IsAllCompJail()) return;
    KillBall(reaper);
    StartSequence(ReaperLeaveSequence(reaper->Handle()), "ReaperLeave");
}

// The help mark follows the leaving reaper for a second, unless another reaper already shows it.
platform::Sequence GameMaster::ReaperLeaveSequence(BallHandle handle) {
    UIManager* ui = UIManager::GetInstance();
    if (ui != nullptr && ui->IsActiveHelpMark()) {
        // Another reaper has the mark, so this one leaves after a single step without touching it.
        co_await platform::WaitSeconds{helpMarkStepSeconds};
    } else {
        if (ui != nullptr) ui->SetActiveHelpMark(true, helpMarkPicture);
        for (int i = 0; i < helpMarkSteps; ++i) {
            // The handle is asked again after each wait, since the piece may have gone meanwhile
            // and a pointer kept across the wait could dangle.
            const Ball* reaper = handle.Get();
            if (reaper == nullptr) break;
            if (ui != nullptr) ui->SetTargetHelpMark(reaper->Position().x, reaper->Position().y);
            co_await platform::WaitSeconds{helpMarkStepSeconds};
        }
        if (ui != nullptr) ui->SetActiveHelpMark(false, 0);
    }
    if (Ball* reaper = handle.Get()) ReaperLeaves(*reaper);
}

// The reaper is off reaperList and its goal counted before CheckCompleteAll runs last, so that
// check sees the board without it. In the tutorial mission the pop-up and flying icon are left
// out, but the goal still counts.
void GameMaster::ReaperLeaves(Ball& reaper) {
    std::erase(reaperList, reaper.Handle());
    if (!IsTutorialMission) {
        board::Ui([&](UIManager& ui) {
            ui.ShowScoreUpUI(reaper.Position(), reaperPopUpScore, 0);
            ui.ShowReleaseEffect(&reaper, nullptr, true, false, DataMaster::BombType::End, "", false);
        });
    }
    ShowSparkEffect(reaper.Position(), reaper.BallType());
    ChangeReaperGoalCount(1);
    DestroyBall(&reaper);
    ResetJailBallUI(reaper.jailIndex);
    ReleaseHpMarker(reaper);
    CheckCompleteAll();
}
