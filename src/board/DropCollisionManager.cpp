/*
 * Filters the contacts of a wall's trigger strip down to drops and passes their enters and exits
 * to the board controller, which counts them per drop.
 */
#include "board/DropCollisionManager.h"

#include "board/Ball.h"
#include "board/BoardLayout.h"
#include "board/GameMaster.h"

Ball* DropCollisionManager::DropOf(const platform::PhysicsContact& contact) {
    if (contact.other.layer != BoardLayout::ballLayer) return nullptr;
    // The layer test must come first, as the cast relies on it. Any ball-layer piece is stored
    // here, drop or not.
    ball = static_cast<Ball*>(contact.other.user);
    if (ball == nullptr || ball->BallType() != DataMaster::BallType::Drop || isTopWall) return nullptr;
    return ball;
}

void DropCollisionManager::OnTriggerEnter2D(const platform::PhysicsContact& contact) {
    Ball* drop = DropOf(contact);
    GameMaster* master = GameMaster::GetInstance();
    if (drop != nullptr && master != nullptr) master->OnColEnterDropBall(drop);
}

void DropCollisionManager::OnTriggerExit2D(const platform::PhysicsContact& contact) {
    Ball* drop = DropOf(contact);
    GameMaster* master = GameMaster::GetInstance();
    if (drop != nullptr && master != nullptr) master->OnColExitDropBall(drop);
}
