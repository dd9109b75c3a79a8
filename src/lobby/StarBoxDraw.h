#pragma once

#include <array>
#include <functional>

#include "core/DataMaster.h"

// The star box's draws: which card a box holds, which booster comes with it, and the gold a
// complete set of cards pays. Kept apart from the manager so that the tables can be checked
// draw by draw.
namespace StarBoxDraw {

inline constexpr int cardCount = 48;
inline constexpr int setCount = 16;
inline constexpr int cardsPerSet = 3;
inline constexpr int cardRollRange = 3122;
inline constexpr int boosterRollRange = 370;

// The card of a roll in [0, cardRollRange): the rarer cards have narrower bands.
int CardForRoll(int roll);

// The booster kind of a roll in [0, boosterRollRange): 0 Bomb, 1 BombM, 2 Pallette, 3 Hammer.
int BoosterKindForRoll(int roll);
// The booster a kind stands for; any kind beyond 2 is a Hammer.
DataMaster::ItemType BoosterOfKind(int kind);

// The card a box gives a player who owns `owned`: a drawn card, turned to card 0 while the
// player lacks it, and with a one-in-four chance to card 1 (or card 2 once card 1 is owned)
// while that one is missing, so a new player's first cards come quickly. `draw(n)` gives a
// number in [0, n); it is asked a second time only when a turn to card 1 or 2 is possible.
int ChooseCard(const std::array<bool, 60>& owned, const std::function<int(int)>& draw);

// Whether the player owns all three cards of set `set` (0-15); false for any other number.
bool IsSetComplete(const std::array<bool, 60>& owned, int set);

// The gold the reward of set `set` (0-15) pays; 0 for any other number.
int SetReward(int set);

}  // namespace StarBoxDraw
