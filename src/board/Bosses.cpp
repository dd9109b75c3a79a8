// GameMaster's slice for the bosses: the link that targets the boss, hits from links and by bomb
// kind, the shield that only its own bomb kind breaks, death with its points and the next boss,
// the two hit effects, and the water and ice bosses' spreading.

#include <array>

#include "board/Ball.h"
#include "board/BoardServices.h"
#include "board/GameMaster.h"
#include "core/DBManager.h"
#include "platform/FrameAnimator.h"
#include "platform/Node.h"

namespace {

using Kind = DataMaster::BallType;
using BombKind = DataMaster::BombType;
using BossKind = DataMaster::BossType;

constexpr std::size_t targetingLinkLength = 3;
constexpr float blastHitDelay = 0.4f;
constexpr float hitEffectSeconds = 0.3f;
constexpr float hitBombEffectSeconds = 0.5f;
// A blast takes hit points by the bomb's kind, in BombType order; End (an item bomb) as much as XL.
constexpr std::array<int, 8> blastDamage = {3, 9, 5, 5, 15, 7, 21, 21};
// The water and ice bosses spread on every second resolved link.
constexpr int spreadPace = 2;
constexpr int spreadFrogLevel = 1;
constexpr int frogTurnsWhenFresh = 2;

Ball* LiveBoss(const BallHandle& handle) {
    Ball* boss = handle.Get();
    return boss != nullptr && !boss->IsDead() ? boss : nullptr;
}

int BlastDamage(int bombType) {
    const bool known = bombType >= 0 && bombType < static_cast<int>(blastDamage.size());
    return blastDamage[known ? static_cast<std::size_t>(bombType) : blastDamage.size() - 1];
}

}  // namespace

void GameMaster::CheckAllAttackBoss() {
    CancelAttackBoss();
    if (checkList.size() < targetingLinkLength) return;
    const std::vector<BallHandle> members = checkList;
    for (const BallHandle& handle : members) CheckAttackBoss(handle.Get());
}

void GameMaster::CheckAttackBoss(Ball* member) {
    Ball* boss = LiveBoss(bossBall);
    if (member == nullptr || boss == nullptr || isTargetBoss) return;
    for (const Ball* piece : NeighboursOf(*member)) {
        if (piece != boss) continue;
        isTargetBoss = true;
        boss->ShowGlowEffect(false);
        return;
    }
}

void GameMaster::CancelAttackBoss() {
    isTargetBoss = false;
    if (Ball* boss = bossBall.Get()) boss->HideGlowEffect(false);
}

void GameMaster::PlayHitBossBomb(int bombType) {
    if (bossBall.Get() == nullptr) return;
    StartSequence(HitBossBombSequence(bossBall, bombType), "PlayHitBossBomb");
}

// The blast lands 0.4 s later, on the boss it was aimed at: a boss that died meanwhile takes it
// with it, and the next one to fall in is not hit by it.
platform::Sequence GameMaster::HitBossBombSequence(BallHandle aimed, int bombType) {
    co_await platform::WaitSeconds{blastHitDelay};
    if (aimed.Get() != nullptr && aimed == bossBall) HitBossBomb(bombType);
}

void GameMaster::HitBossBomb(int bombType) {
    Ball* boss = LiveBoss(bossBall);
    if (boss == nullptr) return;
    if (boss->Hp() > 0) {
        // The shield falls and the hit points show; none are lost.
        board::Audio([](AudioManager& audio) { audio.PlayIceShiledSE(); });
        boss->Damage(1);
        PlayBossHitBombEffect(boss);
        SetBossHpTarget(boss);
        boss->SetBombType(BombKind::End);
        return;
    }
    HitBoss(BlastDamage(bombType));
}

void GameMaster::HitBoss(int damage) {
    Ball* boss = LiveBoss(bossBall);
    if (boss == nullptr) return;
    bossHp -= damage;
    const bool isLight = damage < 2;
    if (isLight) {
        PlayBossHitEffect(boss);
    } else {
        PlayBossHitBombEffect(boss);
    }
    board::Audio([](AudioManager& audio) { audio.PlayBossHitSE(); });
    board::Ui([&](UIManager& ui) { ui.ShowBossDamage(boss, damage); });
    boss->ShowBossDamageEffect();
    if (bossHp <= 0) {
        if (isLight) PlayBossHitBombEffect(boss);
        PlayDestroyBossBall();
    }
    ChangeBossHpUI(bossHp);
    board::Ui([&](UIManager& ui) { ui.SetBosssGoalUI(leftBoss, bossHp); });
}

void GameMaster::PlayDestroyBossBall() { StartSequence(DestroyBossBallSequence(), "PlayDestroyBossBall"); }

platform::Sequence GameMaster::DestroyBossBallSequence() {
    const BallHandle handle = bossBall;
    Ball* boss = handle.Get();
    if (boss == nullptr) co_return;
    KillBall(boss);
    AddScore(DataMaster::bossScore);
    board::Ui([&](UIManager& ui) {
        ui.ShowScoreUpUI(boss->Position(), DataMaster::bossScore, 0);
        ui.ShowGoalChangeEffect(boss, BombKind::End);
    });
    co_await platform::WaitFrame{};

    DestroyBall(handle.Get());
    bossBall = BallHandle();
    board::Ui([&](UIManager& ui) { ui.SetTargetBossCount(leftBoss); });
    if (IsTutorialMission) co_return;
    if (leftBoss <= 0) {
        isClearBossGoal = true;
        ResetBossHpUI();
        CheckCompleteAllGoal();
        co_return;
    }
    if (const DBManager* db = DBManager::GetInstance()) bossHp = db->GetBossHp(CurrentStageNum(), missionStep);
    ChangeBossHpUI(bossHp);
    CreateBossBall();
}

void GameMaster::PlayBossHitEffect(Ball* ball) {
    if (ball != nullptr) PlayHitEffect(aniHitBoss, "Hit Boss", hitEffectSeconds, ball->Position());
}

void GameMaster::PlayBossHitBombEffect(Ball* ball) {
    if (ball != nullptr) PlayHitEffect(aniHitBossBomb, "Hit Boss Bomb", hitBombEffectSeconds, ball->Position());
}

// Every hit restarts the same effect object where the boss stands.
void GameMaster::PlayHitEffect(platform::FrameAnimator* effect, std::string_view state, float seconds,
                               platform::Vec2 position) {
    if (effect == nullptr) return;
    platform::Node& node = effect->GetNode();
    node.SetWorldPosition(position);
    node.SetActive(true);
    effect->Play(state, 0, 0.0f);
    const std::string name(state);
    StopSequence(name);
    StartSequence(HideHitEffectSequence(effect, seconds), name);
}

platform::Sequence GameMaster::HideHitEffectSequence(platform::FrameAnimator* effect, float seconds) {
    co_await platform::WaitSeconds{seconds};
    effect->GetNode().SetActive(false);
}

void GameMaster::DiffuseBlockFromBoss() {
    Ball* boss = LiveBoss(bossBall);
    if (boss == nullptr || isStageClear || boss->bossType == BossKind::Normal) return;
    ++bossCounter;
    if (bossCounter < spreadPace) {
        boss->ChangeBossFace(true, boss->bossType);
        return;
    }
    bossCounter = 0;
    boss->ChangeBossFace(false, boss->bossType);

    Ball* target = nullptr;
    for (Ball* piece : PiecesWithin(boss->Position(), DataMaster::connectDistanceCol)) {
        if (!piece->IsDead() && !piece->IsMarked() && DataMaster::IsColor(piece->BallType()) && piece->Hp() <= 0) {
            target = piece;
            break;
        }
    }
    if (target == nullptr) return;
    if (boss->bossType == BossKind::Ice) {
        FreezeBall(boss, target);
        return;
    }
    target->AddFrog(spreadFrogLevel, true);
    target->SetFrogTurn(frogCounter1 == 0 ? frogTurnsWhenFresh : frogCounter1 - 1);
    frogList.push_back(target->Handle());
    // A met goal's counter never moves again, and a new frog does not reopen it.
    if (!isClearFrogGoal) {
        ++leftFrogCount;
        board::Ui([&](UIManager& ui) { ui.ChangeFrogGoalCount(leftFrogCount, true); });
    }
    board::Ui([&](UIManager& ui) { ui.ShowReleaseEffect(boss, target, false, true, BombKind::End, "", false); });
}
