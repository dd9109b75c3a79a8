// GameMaster's slice for the saucer-kind pieces (saucers, jails, time bombs): the timed damage
// sequence that links, blasts and the hammer start, and a saucer's leaving with the next saucer
// it brings in. The jail's opening and the time bomb's leaving are in Jails.cpp and TimeBombs.cpp.

#include "board/Ball.h"
#include "board/BoardServices.h"
#include "board/GameMaster.h"

namespace {

using Kind = DataMaster::BallType;

constexpr float damageStepSeconds = 0.125f;
// A jail opens on the hit that brings it to this many locks.
constexpr int jailOpenHp = 3;

}  // namespace

void GameMaster::DamageToUFO(Ball* piece, int damage) { PlayDamageUFO(piece, damage); }

void GameMaster::PlayDamageUFO(Ball* piece, int damageCount) {
    if (piece == nullptr) return;
    StartSequence(DamageUFOSequence(piece->Handle(), damageCount), "PlayDamageUFO");
}

// One hit point every 0.125 s until the damage is spent or the piece is. A piece that has left
// (killed, or gone from the board) takes no more: so a jail opens once, however many sequences
// run on it.
platform::Sequence GameMaster::DamageUFOSequence(BallHandle handle, int damageCount) {
    Ball* piece = handle.Get();
    if (piece == nullptr) co_return;
    const bool isTimeBomb = Contains(tBombList, piece);
    const bool isJail = piece->lockCount > 0;
    if (damageCount <= 0) damageCount = 1;
    if (!isTimeBomb && !isJail) board::Ui([&](UIManager& ui) { ui.ShowUFODamage(piece, damageCount); });

    while (damageCount > 0 && piece->Hp() > 0 && !piece->IsDead()) {
        --damageCount;
        piece->Damage(1);
        ChangeUFOHpUI(piece);
        if (isJail) {
            if (piece->Hp() <= jailOpenHp) {
                OpenJail(*piece);
                co_return;
            }
        } else if (piece->Hp() <= 0) {
            if (isTimeBomb) {
                TimeBombLeaves(*piece);
            } else {
                SaucerLeaves(*piece);
            }
        }
        if (piece->Hp() > 0) board::Audio([](AudioManager& audio) { audio.PlayUfoGetScoreSE(); });
        co_await platform::WaitSeconds{damageStepSeconds};
        piece = handle.Get();
        if (piece == nullptr) co_return;
    }
    CheckCompleteAll();
}

void GameMaster::SaucerLeaves(Ball& saucer) {
    KillBall(&saucer);
    board::Ui([&](UIManager& ui) { ui.ShowReleaseEffect(&saucer, nullptr, true, false, DataMaster::BombType::End, "", false); });
    ChangeUFOGoalCount(1);
    DestroyBall(&saucer);
    ReleaseHpMarker(saucer);
    if (IsTutorialMission) return;
    // The next saucer to come: double-covered first, then covered, then plain.
    if (leftUFOCover2CountAll > 0) {
        CreateUFOBallCover2();
    } else if (leftUFOCoverCountAll > 0) {
        CreateUFOBallCover();
    } else if (leftUFOCountAll > 0) {
        CreateUFOBall();
    }
}
