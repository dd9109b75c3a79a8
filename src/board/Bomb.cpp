// The blast area component: what its trigger gathers, and the glow of what it holds.
#include "board/Bomb.h"

#include <algorithm>

#include "board/Ball.h"
#include "board/BoardLayout.h"
#include "platform/Node.h"
#include "platform/Physics.h"
#include "platform/PhysicsBody.h"

namespace {

bool KeepsOwnLooks(const Ball& piece) {
    return piece.BallType() == DataMaster::BallType::Bomb || piece.BallType() == DataMaster::BallType::Cloud;
}

}  // namespace

void Bomb::InitBomb(Ball* bomb) {
    bombAreaBalls.clear();
    syncBomb = bomb != nullptr ? bomb->Handle() : BallHandle();
    // An area moved while placed would keep its old contacts without reporting them again, and the
    // list was just emptied: taking it off first makes every touching piece enter afresh.
    platform::Node& node = GetNode();
    if (node.ActiveSelf()) node.SetActive(false);
    if (bomb != nullptr) {
        if (rigid != nullptr) {
            rigid->World().SetPosition(rigid->Id(), bomb->Position());
        } else {
            node.SetWorldPosition(bomb->Position());
        }
    }
    node.SetActive(true);
    isShowBombArea = false;
}

void Bomb::AddBombArea(Ball* piece) {
    if (piece == nullptr || Contains(piece)) return;
    bombAreaBalls.push_back(piece->Handle());
    if (!KeepsOwnLooks(*piece)) piece->ShowGlowEffect(false);
}

void Bomb::ShowBombArea() {
    if (!bombAreaBalls.empty()) isShowBombArea = true;
    for (const BallHandle& handle : bombAreaBalls) {
        Ball* piece = handle.Get();
        if (piece != nullptr && !KeepsOwnLooks(*piece)) piece->ShowGlowEffect(false);
    }
}

void Bomb::HideBombArea() {
    for (const BallHandle& handle : bombAreaBalls) {
        if (Ball* piece = handle.Get()) piece->HideGlowEffect(false);
    }
    isShowBombArea = false;
}

void Bomb::ClearBallList() {
    HideBombArea();
    bombAreaBalls.clear();
    GetNode().SetActive(false);
}

std::vector<Ball*> Bomb::GetBombAreaBalls() const {
    std::vector<Ball*> pieces;
    pieces.reserve(bombAreaBalls.size());
    for (const BallHandle& handle : bombAreaBalls) pieces.push_back(handle.Get());
    return pieces;
}

int Bomb::GetBombAreaBallsCount() const { return static_cast<int>(bombAreaBalls.size()); }

bool Bomb::Contains(const Ball* piece) const {
    return std::ranges::any_of(bombAreaBalls, [piece](const BallHandle& handle) { return handle.Get() == piece; });
}

// A report may name a piece whose object is already gone (a broken cloud): its body is then no
// longer valid, and its pointer is never followed.
void Bomb::OnTriggerEnter(const platform::PhysicsContact& contact) {
    if (contact.other.layer != BoardLayout::ballLayer || rigid == nullptr) return;
    if (!rigid->World().IsValid(contact.other.body)) return;
    Ball* piece = static_cast<Ball*>(contact.other.user);
    ball = piece != nullptr ? piece->Handle() : BallHandle();
    if (piece == nullptr || piece->IsDead() || Contains(piece)) return;
    bombAreaBalls.push_back(piece->Handle());
}

void Bomb::OnTriggerExit(const platform::PhysicsContact& contact) {
    if (contact.other.layer != BoardLayout::ballLayer || rigid == nullptr) return;
    std::erase_if(bombAreaBalls, [](const BallHandle& handle) { return !handle; });
    if (!rigid->World().IsValid(contact.other.body)) return;
    Ball* piece = static_cast<Ball*>(contact.other.user);
    const auto listed =
        std::ranges::find_if(bombAreaBalls, [piece](const BallHandle& handle) { return handle.Get() == piece; });
    if (listed == bombAreaBalls.end()) return;
    piece->HideGlowEffect(false);
    bombAreaBalls.erase(listed);
}
