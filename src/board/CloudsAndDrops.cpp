// GameMaster's slice for the clouds and the drops: the clouds a link marks and their hits, and
// the drop sensor's rule: a drop without a cover that reaches a sensor wall is collected, a
// covered one rests there until a blast takes its last cover.

#include <algorithm>
#include <vector>

#include "board/Ball.h"
#include "board/BoardServices.h"
#include "board/GameMaster.h"
#include "core/ResourceManager.h"

namespace {

using Kind = DataMaster::BallType;

constexpr std::size_t markingLinkLength = 3;

}  // namespace

// The marks are rebuilt from nothing for the current link, so clouds marked for an earlier shape
// of it drop out. A link of one or two pieces ends with an empty list.
void GameMaster::CheckAllAttackCloud() {
    CancelAttackCloud();
    if (checkList.size() < markingLinkLength) return;
    const std::vector<BallHandle> members = checkList;
    for (const BallHandle& handle : members) CheckAttackCloud(handle.Get());
}

void GameMaster::CheckAttackCloud(Ball* member) {
    if (member == nullptr || cloudList.empty()) return;
    for (Ball* piece : NeighboursOf(*member)) {
        // A cloud that touches two members of the link is met twice; the list check keeps it to
        // one entry.
        if (piece->BallType() != Kind::Cloud || piece->IsDead() || Contains(cloudCheckList, piece)) continue;
        cloudCheckList.push_back(piece->Handle());
    }
}

void GameMaster::CancelAttackCloud() { cloudCheckList.clear(); }

void GameMaster::DamageToCloud(Ball* cloud) {
    if (cloud != nullptr && !cloud->IsDead()) cloud->Damage(1);
}

// Keeps one entry per touching drop, so a drop in a corner counts both walls: entering gives 1,
// then 2, leaving one gives 1, leaving the other gives 0 and removes the entry. An exit without a
// recorded enter stays at 0.
int GameMaster::ChangeDropContacts(const Ball& drop, int change) {
    // Entries whose drop no longer exists are purged on every change.
    std::erase_if(dropSensorContacts, [](const DropContacts& entry) { return !entry.drop; });
    const BallHandle handle = drop.Handle();
    auto entry = std::ranges::find(dropSensorContacts, handle, &DropContacts::drop);
    if (entry == dropSensorContacts.end()) entry = dropSensorContacts.insert(dropSensorContacts.end(), {handle, 0});
    entry->walls = std::max(entry->walls + change, 0);
    // Copied out first, because erasing the entry invalidates the iterator.
    const int walls = entry->walls;
    if (walls == 0) dropSensorContacts.erase(entry);
    return walls;
}

void GameMaster::OnColEnterDropBall(Ball* drop) {
    if (drop == nullptr || drop->IsDead()) return;
    // Counted before the cover is looked at, so that a covered drop's later exits balance its
    // enters.
    ChangeDropContacts(*drop, 1);
    if (drop->isCoverDrop) {
        if (!Contains(seedDropList, drop)) seedDropList.push_back(drop->Handle());
        return;
    }
    CollectDrop(*drop);
}

// A dead drop still has its count lowered, but its place in seedDropList is left alone. A covered
// drop stops resting only when its last wall is left.
void GameMaster::OnColExitDropBall(Ball* drop) {
    if (drop == nullptr) return;
    if (ChangeDropContacts(*drop, -1) > 0) return;
    if (!drop->IsDead() && drop->isCoverDrop) std::erase(seedDropList, drop->Handle());
}

// The drop leaves the three lists before it is killed and destroyed, so nothing that runs later
// finds it resting or waiting there.
void GameMaster::CollectDrop(Ball& drop) {
    const BallHandle handle = drop.Handle();
    std::erase(seedBallList, handle);
    std::erase(seedDropList, handle);
    std::erase_if(dropSensorContacts, [&](const DropContacts& entry) { return entry.drop == handle; });
    KillBall(&drop);
    board::Audio([](AudioManager& audio) { audio.PlaySeedSE(); });
    AddScore(DataMaster::dropScore);
    board::Ui([&](UIManager& ui) { ui.ShowScoreUpUI(drop.Position(), DataMaster::dropScore, 0); });
    DestroyBall(&drop);
    const int kind = drop.DropTypeIndex();
    // Kinds 1 to 3 have their own picture; any other index falls back to picture 0.
    const std::string& picture = Ball::Resources().seedBallSprites[kind >= 1 && kind <= 3 ? kind : 0];
    board::Ui([&](UIManager& ui) { ui.ShowReleaseEffect(&drop, nullptr, false, false, DataMaster::BombType::End, picture, false); });
    ChangeDropGoalCount(1);
    CheckCompleteAll();
    // The next drop to come: double-covered first, then covered, then plain.
    if (dropCover2GoalCountAll > 0) {
        CreateDropBall(2);
    } else if (dropCoverGoalCountAll > 0) {
        CreateDropBall(1);
    } else if (dropGoalCountAll > 0) {
        CreateDropBall(0);
    }
}
