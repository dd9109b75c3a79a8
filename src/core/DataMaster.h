#pragma once

#include <cstdint>

static_assert(sizeof(int) == 4, "the game's integers are 32-bit");

// The game's fixed numbers and the enumerations every subsystem shares. No state, no instance:
// a value here is changed only by changing this table.
struct DataMaster {
    DataMaster() = delete;

    static constexpr int timeCountDown = 10;
    static constexpr int turnCountDown = 5;
    static constexpr int totalBallCount = 98;
    static constexpr int bombSChain = 6;
    static constexpr int bombMChain = 8;
    static constexpr int bombLChain = 10;
    static constexpr int bombXLChain = 999;
    static constexpr int ballPoolCount = 100;
    static constexpr int bounsGoalCount = 50;
    static constexpr int matchSuccessCount = 2;
    static constexpr int maxStarCount = 1;
    static constexpr int maxHeartCount = 10;
    static constexpr int heartRechargeTime = 1200;
    static constexpr int heartRechargeTimeBoost = 300;
    static constexpr int findMatchWaitTime = 7;
    static constexpr int stageCount = 2000;
    static constexpr int stageOpenCount = 1200;
    static constexpr int rockAScore = 20;
    static constexpr int rockBScore = 20;
    static constexpr int jellyScore = 20;
    static constexpr int dropScore = 200;
    static constexpr int bossScore = 500;
    static constexpr int shildAScore = 100;
    static constexpr int shildBScore = 200;
    static constexpr int shildCScore = 300;
    static constexpr int item1CountMax = 5;
    static constexpr int item2CountMax = 4;
    static constexpr int item3CountMax = 4;
    static constexpr int item4CountMax = 5;
    static constexpr int item5CountMax = 5;
    static constexpr int item6CountMax = 5;
    static constexpr int item1Value = 1000;
    static constexpr int item2Value = 1000;
    static constexpr int item3Value = 1500;
    static constexpr int item4Value = 4000;
    static constexpr int item5Value = 2000;
    static constexpr int item6Value = 3000;
    static constexpr int itemReady1Value = 200;
    static constexpr int itemReady2Value = 200;
    static constexpr int itemReady3Value = 300;
    static constexpr int buyGold1Value = 1000;
    static constexpr int buyGold2Value = 5500;
    static constexpr int buyGold3Value = 12000;
    static constexpr int buyGold4Value = 39000;
    static constexpr int buyGold5Value = 200000;
    static constexpr int continueValue = 500;
    static constexpr float shuffleValueMax = 2.0f;
    static constexpr float ballDropDelay = 1.0f;
    static constexpr float connectDistance = 0.625f;
    static constexpr float connectDistanceCol = 0.9375f;
    static constexpr float bossSize = 0.7f;
    static constexpr float ballSize = 0.7f;
    static constexpr float bombSize = 0.8f;
    static constexpr float bombBigSize = 0.85f;
    static constexpr float ballSeedSize = 0.7f;
    static constexpr float ballBigSize = 0.7f;
    static constexpr float ballBigColSize = 0.5f;
    static constexpr float ballBigCheckColSize = 0.5f;
    static constexpr float ballColSize = 0.36f;
    static constexpr float ballCheckColSize = 0.39f;
    static constexpr float ballBombColSize = 0.475f;
    static constexpr float ballBombBigColSize = 0.5f;
    static constexpr int ballScore = 10;
    static constexpr int ballScoreBonus = 5;
    static constexpr int levelUpScoreBase = 1500;
    static constexpr int levelUPScorePerLevel = 1500;

    // A kind is a colour exactly when its value is below End; End is also the colour count.
    enum class BallType : std::int32_t {
        Yellow = 0, Green = 1, Blue = 2, Purple = 3, White = 4,
        End = 5,
        Bomb = 6, Boss = 7, Rock = 8, Drop = 9, Link = 10, UFO = 11, Over = 12, Cloud = 13,
        DangleKeyBubble = 14,
    };

    enum class BombType : std::int32_t {
        BombS = 0, BombSX = 1, BombMHor = 2, BombMVer = 3, BombM = 4, BombL = 5, BombXL = 6, End = 7,
    };

    enum class ItemType : std::int32_t { Hammer = 0, Rainbow = 1, Pallette = 2, Bomb = 3, BombM = 4, End = 5 };

    enum class KillEffectType : std::int32_t { Good = 0, Excellent = 1, Perfect = 2, Amazing = 3, End = 4 };

    enum class LimitType : std::int32_t { Time = 0, Turn = 1, End = 2 };

    enum class GoalType : std::int32_t {
        Star = 0, Special = 1, Score = 2, Boss = 3, Rock = 4, Jelly = 5, Drop = 6, UFO = 7, Over = 8,
        ClearAllStar = 9, Combo = 10, Frog = 11, Ice = 12, SpiderWeb = 13, Jail = 14, Reaper = 15,
        TimeBomb = 16, Bat = 17, Ghost = 18, GoldKey = 19, Cloud = 20, ColorBox = 21, End = 22,
    };

    enum class AdRequestType : std::int32_t {
        HeartCharge = 0, ContinueGame = 1, StarReward = 2,
        BuyReadyItem1 = 3, BuyReadyItem2 = 4, BuyReadyItem3 = 5,
        BuyItem1 = 6, BuyItem2 = 7, BuyItem3 = 8, BuyItem4 = 9, BuyItem5 = 10,
        DailyBonusDouble = 11, MoreTurn = 12, ExtraAdItem1 = 13, ExtraAdItem2 = 14, ExtraAdRetry = 15,
        CollectFailDouble = 16, CollectCompDouble = 17, End = 18,
    };

    // Rank mode m is played as stage number rankStageBase + m.
    enum class RankGameType : std::int32_t { TurnScore = 0, TurnLink = 1, TimeScore = 2, TimeLink = 3, Combo = 4, End = 5 };

    // The only enumeration without an End member.
    enum class LanguageType : std::int32_t {
        English = 0, Korean = 1, ChineseSm = 2, ChineseTr = 3, Japanese = 4, Spanish = 5, Portuguese = 6,
        Russian = 7, Italian = 8, German = 9, French = 10, Indonesian = 11, Thai = 12, Arabic = 13,
        Vietnamese = 14, Hindi = 15,
    };
    static constexpr int languageCount = 16;

    // A stage record names the boss by a letter: 'B' Water, 'C' Ice, anything else Normal.
    enum class BossType : std::int32_t { Normal = 0, Water = 1, Ice = 2, End = 3 };

    enum class MapType : std::int32_t {
        Normal = 0, Special1 = 1, Special2 = 2, Special3 = 3, Special4 = 4, Special5 = 5, Special6 = 6, End = 7,
    };

    // Reserved stage numbers beyond the normal range.
    static constexpr int rankStageBase = 9901;
    static constexpr int rankStageThreshold = 8999;  // above it, running out of limit ends through the rank result
    static constexpr int defaultStageNum = 9999;     // answered with the default record, never read from the table

    static constexpr bool IsColor(BallType type) {
        return static_cast<std::int32_t>(type) >= 0 && type < BallType::End;
    }
};

// Enumerations are stored and compared as 32-bit integers; per-colour and per-kind tables index by them.
template <typename E>
constexpr std::int32_t ToInt(E value) {
    return static_cast<std::int32_t>(value);
}
