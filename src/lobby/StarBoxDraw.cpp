// The star box's draw tables.

#include "lobby/StarBoxDraw.h"

#include <algorithm>

namespace StarBoxDraw {

namespace {

// Card i is the first whose bound exceeds the roll.
constexpr std::array<int, cardCount> cardBounds{
    100,  200,  300,  400,  500,  600,                     // 0-5: 100 each
    680,  760,  840,  920,  1000, 1080,                    // 6-11: 80 each
    1140, 1200, 1260, 1320, 1380, 1440,                    // 12-17: 60 each
    1480, 1520, 1560, 1600, 1640, 1680,                    // 18-23: 40 each
    1705, 1730, 1755, 1780,                                // 24-27: 25 each
    2005,                                                  // 28: 225
    2030,                                                  // 29: 25
    2045, 2060, 2075, 2090,                                // 30-33: 15 each
    3005,                                                  // 34: 915
    3020,                                                  // 35: 15
    3030, 3040, 3050, 3060, 3070, 3080,                    // 36-41: 10 each
    3087, 3094, 3101, 3108, 3115, cardRollRange,           // 42-47: 7 each
};

// Booster kind i is the first whose bound exceeds the roll (weights 20, 50, 100, 200).
constexpr std::array<int, 4> boosterBounds{20, 70, 170, boosterRollRange};

constexpr std::array<int, setCount> setRewards{1000, 1000, 1500, 1500, 2000, 2000, 2500, 2500,
                                               3000, 3000, 3500, 3500, 4000, 4500, 5000, 10000};

// The first cards a new player is steered to, and the chance in a hundred of a turn to one.
constexpr int firstCard = 0;
constexpr int secondCard = 1;
constexpr int thirdCard = 2;
constexpr int turnChanceRange = 100;
constexpr int turnChance = 25;

template <std::size_t N>
int FirstAbove(const std::array<int, N>& bounds, int roll) {
    const auto found = std::ranges::upper_bound(bounds, roll);
    // A roll at or past the last bound is no roll the range gives; it reads as the last entry.
    return static_cast<int>(std::min<std::ptrdiff_t>(found - bounds.begin(), N - 1));
}

}  // namespace

int CardForRoll(int roll) { return FirstAbove(cardBounds, roll); }

int BoosterKindForRoll(int roll) { return FirstAbove(boosterBounds, roll); }

DataMaster::ItemType BoosterOfKind(int kind) {
    switch (kind) {
        case 0: return DataMaster::ItemType::Bomb;
        case 1: return DataMaster::ItemType::BombM;
        case 2: return DataMaster::ItemType::Pallette;
        default: return DataMaster::ItemType::Hammer;
    }
}

int ChooseCard(const std::array<bool, 60>& owned, const std::function<int(int)>& draw) {
    int card = CardForRoll(draw(cardRollRange));
    if (!owned[firstCard]) card = firstCard;
    if (owned[secondCard]) {
        if (!owned[thirdCard] && card != thirdCard && draw(turnChanceRange) < turnChance) card = thirdCard;
    } else if (card != secondCard && draw(turnChanceRange) < turnChance) {
        card = secondCard;
    }
    return card;
}

bool IsSetComplete(const std::array<bool, 60>& owned, int set) {
    if (set < 0 || set >= setCount) return false;
    for (int card = set * cardsPerSet; card < (set + 1) * cardsPerSet; ++card) {
        if (!owned[static_cast<std::size_t>(card)]) return false;
    }
    return true;
}

int SetReward(int set) { return set >= 0 && set < setCount ? setRewards[static_cast<std::size_t>(set)] : 0; }

}  // namespace StarBoxDraw
