#pragma once

#include <array>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/BallHandle.h"
#include "board/LinkSummary.h"
#include "board/PieceCentres.h"
#include "core/DataMaster.h"
#include "core/GoalTypeSet.h"
#include "core/GameObjectPool.h"
#include "platform/Math.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Sequence.h"
#include "platform/SequenceOwner.h"

class Ball;
class Bomb;

namespace platform {
class FrameAnimator;
class Node;
class SpriteRenderer;
}

// The board and game controller.
class GameMaster final : public platform::SequenceOwner {
public:
    static constexpr int colourCount = ToInt(DataMaster::BallType::End);
    static constexpr int spawnSlotCount = 100;
    static constexpr int bombKindCount = ToInt(DataMaster::BombType::End);
    static constexpr int dangleSlotCount = 5;
    static constexpr int sectorCount = 9;
    static constexpr int ufoMarkerCount = 20;
    static constexpr int jailMarkerCount = 5;
    // Plain, single-covered and double-covered drops.
    static constexpr int dropCoverKinds = 3;

    explicit GameMaster(platform::Scheduler& scheduler) : SequenceOwner(scheduler) {}

    // The current scene's controller; null when the scene has none.
    static GameMaster* GetInstance();

    // Every board piece but the clouds; its object is the parent of every piece.
    GameObjectPool* ballPool = nullptr;
    // The spark burst of a popped colour ball.
    GameObjectPool* sparkPool = nullptr;
    // The cloud piece template: builds one fresh cloud under the parent it is given.
    GameObjectPool::Builder objCloud;
    // The effect pools: the touch, each bomb kind's blast, each fused kind's fusion, and the hits
    // on rock-kind pieces and on drops.
    GameObjectPool* touchPool = nullptr;
    GameObjectPool* bombSPool = nullptr;
    GameObjectPool* bombSXPool = nullptr;
    GameObjectPool* bombMPool = nullptr;
    GameObjectPool* bombMHorPool = nullptr;
    GameObjectPool* bombMVerPool = nullptr;
    GameObjectPool* bombLPool = nullptr;
    GameObjectPool* bombXLPool = nullptr;
    GameObjectPool* fusionSXPool = nullptr;
    GameObjectPool* fusionMPool = nullptr;
    GameObjectPool* fusionXLPool = nullptr;
    GameObjectPool* rockHitEffectPool = nullptr;
    GameObjectPool* seedHitEffectPool = nullptr;

    // Scene objects the board shows, hides and parks; set by the scene, null until it has them.
    platform::Node* objectsParent = nullptr;
    platform::Node* bombSAreaPrefab = nullptr;
    platform::Node* bombSXAreaPrefab = nullptr;
    platform::Node* bombMAreaPrefab = nullptr;
    platform::Node* bombMVerAreaPrefab = nullptr;
    platform::Node* bombMHorAreaPrefab = nullptr;
    platform::Node* bombLAreaPrefab = nullptr;
    platform::Node* bombXLAreaPrefab = nullptr;
    platform::Node* objPhysicFrames = nullptr;
    std::vector<platform::Node*> objBGFrames;
    std::vector<platform::Node*> objBGDummyFrames;
    platform::Node* objMissionStepTutoArrow = nullptr;
    platform::Node* objShuffleGauge = nullptr;
    // The wall decoration template: builds one fresh wall under the parent it is given.
    GameObjectPool::Builder objWall;
    platform::Node* objMissionClearEffect = nullptr;
    platform::Node* objTouchBlockInvisibleFrame = nullptr;
    platform::Node* objTouchBlockBlackFrame = nullptr;
    platform::Node* objTutoboxButton = nullptr;
    std::array<platform::Node*, ufoMarkerCount> objImageUFOHps{};
    std::array<platform::Node*, jailMarkerCount> objImageJailBalls{};
    platform::Node* objImageBossHp = nullptr;
    platform::Node* objAllClearBlockTop = nullptr;
    platform::Node* objGroundLong = nullptr;
    std::array<platform::SpriteRenderer*, ufoMarkerCount> spriteUFOHPTens{};
    std::array<platform::SpriteRenderer*, ufoMarkerCount> spriteUFOHPOnes{};
    std::array<platform::SpriteRenderer*, jailMarkerCount> spriteJailBallA{};
    std::array<platform::SpriteRenderer*, jailMarkerCount> spriteJailBallB{};
    std::array<platform::SpriteRenderer*, jailMarkerCount> spriteJailBallC{};
    std::array<platform::SpriteRenderer*, jailMarkerCount> spriteJailBallD{};
    std::array<platform::SpriteRenderer*, jailMarkerCount> spriteJailBallE{};
    platform::SpriteRenderer* spriteBossHPTen = nullptr;
    platform::SpriteRenderer* spriteBossHPOne = nullptr;
    platform::SpriteRenderer* spriteBG = nullptr;
    platform::SpriteRenderer* spriteGround = nullptr;
    platform::FrameAnimator* aniHitBoss = nullptr;
    platform::FrameAnimator* aniTumbitTime = nullptr;
    platform::FrameAnimator* aniBombDestroy = nullptr;
    platform::FrameAnimator* aniHitBossBomb = nullptr;
    // The camera's states "Main_Cam0" (step 0) and "Main_Cam1" (the next step), the background's
    // "Main_Bg0" to "Main_Bg2".
    platform::FrameAnimator* aniMainCam = nullptr;
    platform::FrameAnimator* aniMainBg = nullptr;
    // Shown while the board moves on to the next mission step.
    platform::Node* objGroundBrake = nullptr;
    platform::Node* objBombHand = nullptr;

    // Pieces the board keeps apart: drops, ice, covered balls; walls and the seed objects are
    // plain scene objects, destroyed when cleared.
    std::vector<BallHandle> seedBallList;
    std::vector<BallHandle> seedCheckList;
    std::vector<BallHandle> seedDropList;
    std::vector<BallHandle> iceList;
    std::vector<BallHandle> jellyList;
    std::vector<BallHandle> frogList;
    std::vector<BallHandle> webList;
    std::vector<platform::Node*> wallList;
    std::vector<platform::Node*> seedList;

    // The live effects taken from the pools above, given back by the effect clean-up.
    std::vector<platform::Node*> destroyEffectList;
    std::vector<platform::Node*> touchEffectList;
    std::vector<platform::Node*> bombSEffectList;
    std::vector<platform::Node*> bombSXEffectList;
    std::vector<platform::Node*> bombMEffectList;
    std::vector<platform::Node*> bombMHorEffectList;
    std::vector<platform::Node*> bombMVerEffectList;
    std::vector<platform::Node*> bombLEffectList;
    std::vector<platform::Node*> bombXLEffectList;
    std::vector<platform::Node*> fusionSXEffectList;
    std::vector<platform::Node*> fusionMEffectList;
    std::vector<platform::Node*> fusionXLEffectList;
    std::vector<platform::Node*> rockHitEffectList;
    std::vector<platform::Node*> seedHitEffectList;

    std::vector<BallHandle> ballList;

    platform::Random rand;
    bool isDebugMode = false;
    DataMaster::RankGameType rankGameType = DataMaster::RankGameType::End;
    int failCount = 0;
    int missionStep = 0;
    bool isEnableRebornBall = true;

    // The stage in play: its limit, goals and steps.
    int missionStepMax = 0;
    DataMaster::LimitType limitType = DataMaster::LimitType::Turn;
    GoalTypeSet goalTypes;
    int leftTurn = 0;
    int leftTime = 0;
    int retryCount = 0;
    int maxLinkCount = 0;
    bool IsGameMode = false;
    bool IsTutorialMission = false;
    int tutorialStep = 0;
    // The step of the rainbow booster's first-use explanation.
    static constexpr int tutoRainbowTipStep = 101;
    bool isTutoBomb = false;
    bool isFirstTutoRainbow = false;
    bool isComboMode = false;
    int comboTimeMax = 0;
    int comboCountTemp = 0;
    int comboTimeCounter = 0;
    int findMatchDelay = 0;
    int rescueStarCount = 0;
    // Stage-level state, set by the stage start and kept by the step reset.
    bool IsNewStageClear = false;
    int totalFailCount = 0;
    bool isBonusRetry = false;
    // Per-step state of the flow.
    bool isOpenNextStage = false;
    bool isHitFrog = false;
    bool isHitIce = false;
    // Fever play and the tutorial's clear-all path are never entered; the flags stay false.
    bool isFeverTime = false;
    bool isTutoAllClear = false;
    bool isFirstTutoBomb = false;
    int tutoBombCount = 0;
    BallHandle ballTutoHand;
    int finishTime = 0;
    int getCoin = 0;
    int frogCounter1 = 0;
    int frogCounter2 = 0;
    int bossCounter = 0;
    // The survive mode's level and threshold; no play path moves them.
    int rushLevel = 1;
    int rushScore = 250;
    float shuffleGaugeValue = DataMaster::shuffleValueMax;
    // Boosters used in the stage (the sixth is the shuffle, never counted).
    int item1UseCount = 0;
    int item2UseCount = 0;
    int item3UseCount = 0;
    int item4UseCount = 0;
    int item5UseCount = 0;
    int item6UseCount = 0;
    // Set by the clear bookkeeping as the rescue total and the cleared stages pass their steps;
    // never cleared during a run.
    bool isSendTotalRescue1 = false, isSendTotalRescue2 = false, isSendTotalRescue3 = false,
         isSendTotalRescue4 = false, isSendTotalRescue5 = false;
    bool isSendStageClear1 = false, isSendStageClear2 = false, isSendStageClear3 = false,
         isSendStageClear4 = false, isSendStageClear5 = false, isSendStageClear6 = false,
         isSendStageClear7 = false, isSendStageClear8 = false, isSendStageClear9 = false,
         isSendStageClear10 = false, isSendStageClear11 = false;

    // The touch gate: input runs in the fixed step only while the board is playable and no
    // end-of-play wait or clear runs.
    bool isPlayable = false;
    bool isWaitGameOver = false;
    bool isWaitTurnDelay = false;
    bool isBombPlaying = false;
    bool isDestroyPlaying = false;
    bool isUseItemMode = false;
    DataMaster::ItemType itemType = DataMaster::ItemType::End;
    DataMaster::BombType selectBomb = DataMaster::BombType::End;

    // The selection.
    std::vector<BallHandle> checkList;
    std::vector<BallHandle> recommandList;
    std::vector<BallHandle> recommandListTemp;
    std::vector<BallHandle> bombList;
    std::vector<BallHandle> rockList;
    std::vector<BallHandle> rockCheckList;
    std::vector<BallHandle> cloudList;
    std::vector<BallHandle> cloudCheckList;
    std::vector<BallHandle> dangleKeyBubbleList;
    std::vector<BallHandle> dangleKeyBubbleCheckList;
    std::deque<BallHandle> deadList;
    BallHandle touchBall;
    BallHandle lastCheckBall;
    BallHandle bossBall;
    bool isTouched = false;
    bool isUsedItemDelay = false;
    bool isTargetBoss = false;
    bool isTargetUFO = false;
    bool isSelectBlack = false;
    // The dim overlay behind a selected link, with its states "SelectBlack" and "SelectBlack_Re".
    platform::FrameAnimator* aniSelectBlack = nullptr;
    struct AnimatorStateInfo {
        std::string name;
        float normalizedTime = 0.0f;
    };
    AnimatorStateInfo aniStateInfo;
    platform::Vec2 clickPos;
    int matchCheckCount = 0;
    int matchDamageCount = 0;
    int matchSuccessCount = DataMaster::matchSuccessCount;
    int autoFindTime = 0;
    int autoFindTimeMax = 0;

    // Colour tables of the mission step.
    int totalBallCount = 0;
    std::array<int, colourCount> ballTypePerList{};
    int ballTypePerSum = 0;
    std::array<int, colourCount> ballTypeNumList{};
    DataMaster::BallType lastBallType = DataMaster::BallType::Yellow;
    int ballCreateCount = 1;

    // Convertible sectors: for each obstacle kind, the board sectors (0 top left to 8 bottom right,
    // row by row) it may be placed in. A load overwrites a table; nothing else clears one.
    using SectorTable = std::array<bool, sectorCount>;
    SectorTable convertibleSectorBatBox{};
    SectorTable convertibleSectorBat{};
    SectorTable convertibleSectorGhost{};
    SectorTable convertibleSectorJelly{};
    SectorTable convertibleSectorJelly2{};
    SectorTable convertibleSectorBoss{};
    SectorTable convertibleSectorUFO{};
    SectorTable convertibleSectorFrog1{};
    SectorTable convertibleSectorFrog2{};
    SectorTable convertibleSectorFrog3{};
    SectorTable convertibleSectorIce1{};
    SectorTable convertibleSectorIce2{};
    SectorTable convertibleSectorIce3{};
    SectorTable convertibleSectorSpiderWeb{};
    SectorTable convertibleSectorSpiderWeb2{};
    SectorTable convertibleSectorJail{};
    // Never loaded: no stage-record field feeds it.
    SectorTable convertibleSectorJail2{};
    SectorTable convertibleSectorTimeBomb1{};
    SectorTable convertibleSectorTimeBomb2{};
    SectorTable convertibleSectorTimeBomb3{};
    SectorTable convertibleSectorSnowBall{};
    SectorTable convertibleSectorUFOCover{};
    SectorTable convertibleSectorUFOCover2{};
    SectorTable convertibleSectorJailCover{};
    SectorTable convertibleSectorJailCover2{};
    SectorTable convertibleSectorColorBox{};
    SectorTable convertibleSectorColorBat{};
    SectorTable convertibleSectorColorGhost{};
    // A first-fill ball by its creation number (2 to 65; any other number is in no sector), or a
    // piece by its local position (every position is in at least one sector).
    static bool IsInConvertibleSector(int ballNum, const SectorTable& sector);
    static bool IsInConvertibleSector(const Ball* ball, const SectorTable& sector);
    // On mission step 0 by the ball's number, where the first fill will bring it to rest; later by
    // where it lies.
    bool IsInConvertibleSectorBatBox(const Ball* ball) const;
    bool IsInConvertibleSectorBat(const Ball* ball) const;
    bool IsInConvertibleSectorGhost(const Ball* ball) const;
    bool IsInConvertibleSectorJelly(const Ball* ball) const;
    bool IsInConvertibleSectorJelly(int ballNum) const;
    bool IsInConvertibleSectorJelly2(const Ball* ball) const;
    bool IsInConvertibleSectorUFO(const Ball* ball) const;
    bool IsInConvertibleSectorFrog1(const Ball* ball) const;
    bool IsInConvertibleSectorFrog2(const Ball* ball) const;
    bool IsInConvertibleSectorFrog3(const Ball* ball) const;
    bool IsInConvertibleSectorIce1(const Ball* ball) const;
    bool IsInConvertibleSectorIce2(const Ball* ball) const;
    bool IsInConvertibleSectorIce3(const Ball* ball) const;
    bool IsInConvertibleSectorSpiderWeb(const Ball* ball) const;
    bool IsInConvertibleSectorSpiderWeb2(const Ball* ball) const;
    bool IsInConvertibleSectorJail(const Ball* ball) const;
    bool IsInConvertibleSectorTimeBomb1(const Ball* ball) const;
    bool IsInConvertibleSectorTimeBomb2(const Ball* ball) const;
    bool IsInConvertibleSectorTimeBomb3(const Ball* ball) const;
    bool IsInConvertibleSectorSnowBall(const Ball* ball) const;
    bool IsInConvertibleSectorSnowBall(int ballNum) const;
    bool IsInConvertibleSectorUFOCover(const Ball* ball) const;
    bool IsInConvertibleSectorUFOCover2(const Ball* ball) const;
    bool IsInConvertibleSectorJailCover(const Ball* ball) const;
    bool IsInConvertibleSectorJailCover2(const Ball* ball) const;
    bool IsInConvertibleSectorColorBox(const Ball* ball) const;
    bool IsInConvertibleSectorColorBat(const Ball* ball) const;
    bool IsInConvertibleSectorColorGhost(const Ball* ball) const;

    // Goals of the mission step: a done flag per goal kind, on from the start for kinds the step lacks.
    bool isClearStarGoal = false;
    bool isClearSpecialGoal = false;
    bool isClearScoreGoal = false;
    bool isClearBossGoal = false;
    bool isClearRockGoal = false;
    bool isClearBatGoal = false;
    bool isClearGhostGoal = false;
    bool isClearJellyGoal = false;
    bool isClearDropGoal = false;
    bool isClearUFOGoal = false;
    bool isClearOverGoal = false;
    bool isClearGoldKeyGoal = false;
    bool isClearCloudGoal = false;
    bool isClearColorBoxGoal = false;
    bool isClearComboGoal = false;
    bool isClearAllStarGoal = false;
    bool isClearFrogGoal = false;
    bool isClearIceGoal = false;
    bool isClearWebGoal = false;
    bool isClearJailGoal = false;
    bool isClearReaperGoal = false;
    bool isClearTimeBombGoal = false;
    // What is still to do.
    int bossHp = 0;
    int leftBoss = 0;
    int leftUFOMax = 0;
    int leftUFOCountAll = 0;
    int leftUFO = 0;
    int leftUFOCoverCountAll = 0;
    int leftUFOCover2CountAll = 0;
    int leftDangleKeyBubbleCountAll = 0;
    int overCountLine = 0;
    int leftOver = 0;
    int rockGoalCount = 0;
    int batGoalCount = 0;
    int ghostGoalCount = 0;
    int jellyGoalCount = 0;
    int dropGoalCount = 0;
    int dropGoalCountAll = 0;
    int dropCoverGoalCountAll = 0;
    int dropCover2GoalCountAll = 0;
    int dropGoalCountMax = 0;
    int comboGoalCountMax = 0;
    int scoreGoal = 0;
    int scoreMax = 0;
    int leftFrogCount = 0;
    int leftIceCount = 0;
    int leftWebCount = 0;
    int leftJailCount = 0;
    int leftJailCountAll = 0;
    int leftJailCoverCountAll = 0;
    int leftJailCover2CountAll = 0;
    int leftReaperCount = 0;
    int leftTimeBombCount = 0;
    int leftTimeBombCountAll = 0;
    int leftGoldKeyCount = 0;
    int leftCloudCount = 0;
    std::array<int, 2> ufoHpMaxs{};
    std::array<int, 2> ufoCoverHpMaxs{};
    std::array<int, 2> ufoCover2HpMaxs{};
    std::array<int, bombKindCount> bombGoalCounts{};
    std::array<int, bombKindCount> bombGoalCountsMax{};
    std::array<int, colourCount> starGoalCounts{};
    std::array<int, colourCount> starGoalCountsMax{};
    std::array<int, 10> ufoGoalCounts{};
    std::array<int, 10> ufoCoverGoalCounts{};
    std::array<int, 10> ufoCover2GoalCounts{};
    std::array<int, 10> jailGoalCounts{};
    std::array<int, 10> jailCoverGoalCounts{};
    std::array<int, 10> jailCover2GoalCounts{};
    std::array<int, 15> timeBombGoalCounts{};
    // Above 0: every piece of the colour must leave the board.
    std::array<int, colourCount> clearStarGoalCounts{};
    std::array<int, colourCount> colorBoxGoalCounts{};
    std::array<int, colourCount> colorBoxGoalCountsMax{};
    std::array<int, dangleSlotCount> dangleColors{};
    std::array<int, dangleSlotCount> dangleBallType{};
    std::array<int, dangleSlotCount> dangleHps{};
    std::array<int, dangleSlotCount> dangleTimers{-1, -1, -1, -1, -1};
    std::array<BallHandle, dangleSlotCount> ballDangles{};
    // The step's mission type codes, in goal-panel order; the dangles hide pieces of these kinds.
    std::array<int, 4> missionArrayTemp{};
    // Time bombs on the board, counted down once per turn.
    std::vector<BallHandle> tBombList;
    // The low-limit warning is showing.
    bool isWarning = false;
    // Pieces still to bring in, in the order they come.
    std::vector<int> ufoEntry;
    std::vector<int> ufoCoverEntry;
    std::vector<int> ufoCover2Entry;
    std::vector<int> timeBombEntry;
    std::vector<int> dangleKeyBubbleEntry;
    std::string dropEntry;
    // Shown on clear-all stages until every listed colour has left the board.
    platform::Node* objAllClearBlock = nullptr;
    bool isStageClear = false;
    int comboCount = 0;

    // Takes a destroyed piece off the board and back into the pool; nothing for a missing piece.
    void ReturnBall(Ball* ball);

    // Colour draw, spawn slots and refill.
    void SetBallTypePercent();
    DataMaster::BallType GetRandomBallType(bool isFirstSet, DataMaster::BallType denyType);
    void SetBallCreatePos(Ball* ball);
    Ball* CreateTypeBall(DataMaster::BallType ballType);
    void CreateNormalBalls(int ballCount);
    Ball* CreateRandomBall(platform::Vec2 preBalPos);
    void RebornBall(Ball* ball);
    void DestroyBall(Ball* ball);
    void KillBall(Ball* ball);
    static std::vector<DataMaster::BallType> GetTutorialBallList(std::span<const int> list);
    void CheckChangeBall();
    // Fisher-Yates from the end: one draw per position from the last down to the second.
    template <typename List>
    void Shuffle(List& list) {
        for (auto k = static_cast<int>(list.size()); k > 1;) {
            const int j = rand.Next(k);
            --k;
            std::swap(list[static_cast<std::size_t>(j)], list[static_cast<std::size_t>(k)]);
        }
    }

    // Goal counters. A met goal's counter never moves again; no counter goes below 0.
    void ChangeRockGoalCount(int value);
    void ChangeBatGoalCount(int value);
    void ChangeGhostGoalCount(int value);
    void ChangeJellyGoalCount(int value);
    void ChangeFrogGoalCount(int value);
    void ChangeIceGoalCount(int value);
    void ChangeWebGoalCount(int value);
    void ChangeGoldKeyGoalCount(int value);
    void ChangeCloudGoalCount(int value);
    void ChangeUFOGoalCount(int value);
    void ChangeJailGoalCount(int value);
    void ChangeReaperGoalCount(int value);
    void ChangeTimeBombGoalCount(int value);
    void ChangeDropGoalCount(int value);
    void ChangeOverGoalCount(int value);
    void ChangeGoalCount(DataMaster::BallType ballType, int value);
    void ChangeColorBoxGoalCount(DataMaster::BallType ballType, int value);
    void ChangeBombGoalCount(DataMaster::BombType bombType, int value);
    void CheckCompleteGoal();
    void CheckCompleteBombGoal();
    void CheckCompleteScoreGoal();
    void CheckCompleteRockGoal();
    void CheckCompleteBatGoal();
    void CheckCompleteGhostGoal();
    void CheckCompleteJellyGoal();
    void CheckCompleteDropGoal();
    void CheckCompleteUFOGoal();
    void CheckCompleteOverGoal();
    void CheckCompleteClearStarGoal();
    void CheckCompleteComboGoal();
    void CheckCompleteFrogGoal();
    void CheckCompleteIceGoal();
    void CheckCompleteWebGoal();
    void CheckCompleteJailGoal();
    void CheckCompleteReaperGoal();
    void CheckCompleteTimeBombGoal();
    void CheckCompleteGoldKeyGoal();
    void CheckCompleteCloudGoal();
    void CheckCompleteColorBoxGoal();
    // Each flag on exactly when the goal set lacks its kind.
    void SetGoalFlags(const GoalTypeSet& goals);
    void CheckCompleteAll();
    void CheckCompleteAllGoal();
    // The mission step's goal resets, in the order the step reset runs them.
    void ResetAllGoalCounts();
    void ResetTargetCount();
    void ResetBombTargetCount();
    void ResetBossCount();
    void ResetUFOCount();
    void ResetOverCount();
    void ResetGoldKeyTargetCount();
    void ResetCloudTargetCount();
    void ResetColorBoxesTargetCount();
    void ResetDangles();
    void ResetDangleKeyBubbleCount();
    void ResetRockTargetCount();
    void ResetBatTargetCount();
    void ResetGhostTargetCount();
    void ResetJellyTargetCount();
    void ResetFrogTargetCount();
    void ResetIceTargetCount();
    void ResetWebTargetCount();
    void ResetJailTargetCount();
    void ResetReaperTargetCount();
    void ResetTimeBombTargetCount();
    void ResetDropTargetCount();
    void RefreshMaxScoreUI();
    void RefreshTargetScoreUI();
    void ResetTargetCombo();
    bool AllGoalsDone() const;

    // Construction of a mission step's board: the colour list, the first fill, the obstacles, the
    // top-up, and after a pause the reapers, the webs and the pre-stage booster bombs.
    platform::Sequence CreateBalls();
    std::vector<BallHandle> reaperList;
    std::array<int, 3> bombCountDown{};
    // The obstacle placement over the board list: rocks, bats and ghosts before the top-up, every
    // other kind after it, and the webs after the pause, each kind in its sectors by a random gap,
    // then in its sectors, then anywhere.
    void PlaceObstaclesBeforeTopUp();
    void PlaceObstaclesAfterTopUp();
    void PlaceSpiderWebs(int webACount, int webBCount, int spiderWebDist);
    // What the step's placement was asked for and placed, kind by kind in its order; a kind that
    // placed fewer than it was asked for also says so in the log.
    struct PlacementCount {
        std::string kind;
        int asked = 0;
        int placed = 0;
    };
    std::vector<PlacementCount> placementCounts;

    // Stage flow: the start, each mission step's start sequence, the next step, pause and the end.
    void StartGame();
    void StartNextStage();
    void Retry();
    void StartProcess();
    void NextMission();
    void ResetMissionStepUI();
    // How many drops of each cover kind the start sequence lets in.
    std::array<int, dropCoverKinds> StartDropCounts() const;
    void PlayGameMusic();
    void Pause();
    void Resume();
    void EndStage();
    void OnClickedPauseButton();
    // The pause popup's resume button; only while the stage is live.
    void OnClickedResumeButton();
    // The application going to the background (pauseState true) or coming back.
    void OnApplicationPause(bool pauseState);

    // Tutorials: the guided links of stages 1, 2 and 4, the force button tour, the focus box, the
    // tutorial boards of stages 5, 26 and 52, the picture tutorials and the small tips. Each
    // builds its sequence for the caller to start on the board; the player's actions reach them
    // through tutorialStep.
    platform::Sequence PlayTutorialFirst();
    platform::Sequence PlayTutorial2();
    platform::Sequence PlayTutorial3();
    platform::Sequence PlayTutorialForceButton();
    platform::Sequence PlayTutorialFocus();
    platform::Sequence PlayTutorialDrop();
    platform::Sequence PlayTutorialBoss();
    platform::Sequence PlayTutorialUFO();
    platform::Sequence PlayTutorial(int index);
    platform::Sequence PlayTutorialSmall(int index);
    // The tutorial boards' rows, one piece a frame from above the board.
    platform::Sequence CreateTutorialBalls(int count);
    platform::Sequence CreateTutorialUFONBalls(int count);
    void OnClickedFocusBoxButton();
    void OnClickCloseTutorialButton();
    void OnClickedStarRewardTutoButton();

    // The controller's state: the per-step reset and its defaults.
    void Init();
    void InitVariable();
    void InitInfoUI();
    void SetGamePlayable(bool isOn) { isPlayable = isOn; }
    void AddTutorialStep() { ++tutorialStep; }
    DataMaster::LimitType GetLimitType() const { return limitType; }
    void SetGameLimitType();
    void SetGameGoalTypeMode();

    // Limits and clocks.
    void ResetGameLimiter();
    void ResetTurn();
    void ResetTimer();
    void AddGameLimiter();
    void FinishTurn();
    void CountDownDangles();
    // Counts every time bomb down; true when one went off.
    bool CountDownTimeBombs();
    void ShowWarningEffect();
    void HideWarningEffect();
    // Each starter ends a clock of the same name that still runs, so one of each ever runs.
    void TimeCounter();
    void ScoreCounter();
    // One combo step and its window; started by the name "ComboCounter".
    platform::Sequence ComboCounter();
    // The step by which the shown score catches up with a gap of `gap` points.
    static int ScoreStep(int gap);

    // The end of a step: the clear and the game-over wait. What follows them is the end of play.
    void PlayStageClear();
    void PlayWaitCheckGameOver();
    // The rank modes: the finish when the limit runs out (one continue, then the result), the
    // result with its record, the goal panel's target and best displays and the leaderboard.
    void FinishRankGame();
    void PlayRankGameResultEffect();
    void RefreshTargetRankScoreUI();
    void RefreshTargetRankLinkUI();
    void RefreshTargetRankComboUI();
    void OnClickedShowMyRankButton();
    DataMaster::RankGameType GetRankGameType() const { return rankGameType; }
    // What the running rank mode measures: the score, the longest link or the best combo; 0 on
    // a numbered stage.
    int RankMetric() const;

    // The stage's result: the end of play, the bombs left on the board and the clear's records,
    // or the fail with its continue offer.
    void GameSetReady();
    void GameOver();
    void ClearAllBombPlay();
    void GameClear();
    void SaveGameData();
    void GetCoin(int count);
    // The continue of a failed stage: 5 turns or 15 s and play again; isDelay lets a video close first.
    void Continue(bool isDelay);
    void CheckTotalCheckRecommand();
    void SetBonusRetry() { isBonusRetry = true; }
    void TestWin();
    // The line bombs a cleared stage gets for the turns or seconds it has left: 0 to 4.
    static int LimitBonusBombCount(DataMaster::LimitType type, int leftTurns, int leftSeconds);
    // What a continue costs: more in a rank stage.
    int ContinuePrice() const;
    // The result popups' buttons.
    void OnClickedContinueButton();
    void OnClickedGiveUpButton();
    void OnClickedRetryButton();
    void OnClickedNextStageButton();
    void OnClickedCloseWelcome();
    void OnClickedCloseClearUIButton() {}
    void OnClickedCloseFailUIButton() {}

    // The teardown family: each empties its list, giving pieces back and destroying copies.
    void ClearAllBall();
    void ClearAllWall();
    void ClearAllCloud();
    void ClearAllSeed();
    void ClearAllJail();
    void ClearAllSeedBall();
    void ClearBossBall();
    void ClearAllDestroyEffect();
    void ClearAllBombEffect();
    void ResetRankScoreCountUI();
    void SetMapType();
    void SetMapTypeDummy();
    void HideMapTypeDummy();
    void SetGroundType(bool isEndMission);
    void AddScore(int score);
    // Parts of the stage start that come with the fixed pieces, sectors, bosses and drops.
    void CreateWall(int index);
    void CreateCloud();
    // One cloud piece at piece column xNum and piece row yNum (row 0 lowest) of the cloud grid.
    void CreateCloudBall(int xNum, int yNum);
    void CreateGoldKeyBlock();
    void CreateBreakWall();
    void SetConvertibleSector();
    // An XL blast effect from its pool, kept on its stack; null when the pool has none.
    platform::Node* TakeBombXLEffect();
    // The idle hint and the no-move search, started by the game clock; a touch makes them stale
    // and they stop.
    void PlayAutoFindMatchBall();
    void PlayFindNotAbleConnect();
    // No move in the hint list and no bomb, link ball or cloud on the board.
    bool IsNotAbleToConnect() const;
    // The clear-all goal can no longer be met.
    bool IsEndAllClearMission() const;
    // The hint link lit now, until the next HideAllGlowBall; empty when none is.
    const std::vector<BallHandle>& ShownHint() const { return shownHint; }
    // Raises the idle-hint countdown back to its start and removes the hint's glow; isLong has no effect.
    void ResetFindMatchWaitTime(bool isLong);
    void ResetShuffleGauge();

    // Touch selection.
    void FixedUpdate();
    void CheckTouchInput();
    void FindClickMatchBalls(Ball* ball);
    void CallFindClickMatchBalls(Ball* ball);
    void FindMatchBalls(Ball* ball, bool isGlow);
    void StartFindMatchBalls(Ball* ball, bool isGlow);
    bool IsMatchedBalls(Ball* ball);
    bool StartIsMatchedBalls(Ball* ball);
    void UnMarkAll();
    void UnMarkBall(Ball* ball);
    void UnFocusAllCheckedBall();
    void UnFocusBall(Ball* ball);
    void FocusBall(Ball* ball);
    void HideGlowBall(Ball* ball);
    void HideAllUnCheckedGlowBall();
    void EnableCheckCol();
    // The tutorial frame's button; wired by the tutorial interface. The back key asks whether it shows.
    platform::Node* objTutoFrameButton = nullptr;
    bool IsActiveTutoFrameButton() const;
    void OnClickedTutoFrameButton();
    // The link rule: whether n joins the link through x.
    bool CanJoin(const Ball& x, const Ball& n) const;

    // Link resolution.
    void MatchCheck();
    platform::Sequence DestroyBallPlay(std::deque<BallHandle> balls, bool isFastAni, bool isCreateBomb);
    int GetBallScore(int matchIndex) const;
    int GetBallsScore(int matchBallCount) const;
    void HideAllGlowBall();

    void CheckAllAttackRock();
    void AttackJelly(Ball* ball, bool isPlaySE);
    void CheckDiffuceBlock();
    // The link hit on one marked rock-kind piece.
    void AttackRockByLink(Ball* piece);
    void ShowSparkEffect(platform::Vec2 position, DataMaster::BallType type);
    void ShowRockHitEffect(Ball* piece);

    // Rock-kind pieces: rocks, colour boxes, bat and ghost boxes, snowballs, ice blocks, gold-key
    // boxes and breakable walls. A blast or the hammer hits a colour box (coloured key boxes
    // included) through AttackColorRock and every other rock-kind piece through AttackRock.
    void CheckAttackRock(Ball* ball);
    void CancelAttackRock();
    void AttackRock(Ball* piece, bool isBomb);
    void AttackColorRock(Ball* piece, bool isBomb);
    // Whether any rock-kind piece, live or not, lies within reach of the ball.
    bool IsAttackRock(Ball* ball);
    // A hit ghost box lands on a random piece's place and is out of play for a moment.
    void ChangeGhostPosition(Ball* ghost);
    // A broken snowball freezes up to count plain balls, nearest first, a moment later.
    void ChangeRandomStarToIce(Ball* pivot, int count);
    // Turns a plain colour ball into an ice block of 0 hit points that counts for the ice goal; the
    // spreading icon flies from source.
    void FreezeBall(Ball* source, Ball* ball);
    // Every piece whose body overlaps the circle, in the physics engine's order, dead ones too.
    std::vector<Ball*> PiecesWithin(platform::Vec2 centre, float radius) const;

    // Covered colour balls and the spreading step.
    void BreakBall(Ball* ball, bool isShowScore);
    void DiffuseIce();
    void DiffuseFrog();
    void AddAllFrogTurn();

    // Boosters: the five booster buttons, what an armed booster does to the touched piece, the
    // shake button and the extra-item buttons.
    void OnClickedUseItemButton(int index);
    void CancelUseItem();
    void OnUsedItem(DataMaster::ItemType type);
    void ChangeToLinkBall(Ball* ball, bool isEffectOn);
    void ChangeToItemBomb(Ball* ball);
    void ChangeToItemBombM(Ball* ball);
    void OnClickedAddForceButton();
    void OnClickedExtraAdItem1Button();
    void OnClickedExtraAdItem2Button();
    // The payout of the extra-item video and of a video-paid retry: a random plain ball becomes a strong bomb.
    void AddExtraAdItem();
    void ResetItemCountText();

    // Bombs: making them, their blast areas, the blast, fusion, the flip of line bombs, the
    // tutorial bomb hand and the effects.
    void CreateBomb(Ball* targetBall, DataMaster::BombType bombType, bool isReadyItem);
    void CreateBomb(platform::Vec2 pos, DataMaster::BombType bombType);
    void SetBombArea(Ball* bomb);
    void ShowBombArea();
    void DisableBombArea(Ball* bomb);
    // The blast area of a kind (the component on its area object); null outside the seven kinds.
    ::Bomb* GetBombModel(DataMaster::BombType bombType) const;
    void BombPlay();
    void Bomb(::Bomb* area);
    void CheckBombFusion();
    void ChangeBombMType();
    void CheckTutoBomb(Ball* ball, DataMaster::BombType bombType, bool isReadyItem);
    void ShowTutorialBomb(Ball* ball);
    void HideTutorialBomb();
    void PlayBombEffect(platform::Node* effect, DataMaster::BombType bombType);
    void PlayBombFusionEffect(platform::Node* effect, DataMaster::BombType bombType);
    // One blast effect of a kind at a world position, shown for its second; nothing when its pool is empty.
    void ShowBombEffect(DataMaster::BombType bombType, platform::Vec2 position);

    // Saucers, jails, time bombs and reapers, clouds and drops, bosses, dangles and key bubbles,
    // the pieces that drop in during play and the markers that ride on pieces.

    // Markers.
    int GetUfoIndex();
    void SetUFOHpTarget(Ball* ball);
    void ChangeUFOHpUI(Ball* ufoBall, int hp);
    void ChangeUFOHpUI(Ball* ufoBall);
    int GetReaperIndex();
    // isMarked: one flag per colour, true where the colour's lock is closed.
    void SetJailBallTarget(Ball* ball, std::span<const bool> isMarked);
    void SetBossHpTarget(Ball* ball);
    void ChangeBossHpUI(int hp);
    void ResetUFOHpUI(int index);
    void ResetJailBallUI(int index);
    void ResetAllUFOHpUI();
    void ResetAllJailBallUI();
    void ResetBossHpUI();
    void CheckAllUFOHpUI();
    void CheckAllJailBallUI();
    void CheckBossHpUI();

    // Pieces that drop in, and the pieces that construction places itself.
    Ball* CreateUFOBall(int typeIndex);
    void CreateUFOBall();
    Ball* CreateUFOCoverBall(int typeIndex, bool isDoubleCover);
    void CreateUFOBallCover();
    void CreateUFOBallCover2();
    void CreateJailBall(int coverType);
    Ball* CreateTBombBall(int typeIndex, int timeCount);
    Ball* CreateSnowBall();
    Ball* CreateRockBall(int hp);
    Ball* CreateDangleKeyBubbleBall(int typeIndex);
    void CreateDangleKeyBubbleBall();
    Ball* CreateBossBall();
    Ball* CreateDropBall(int coverIndex);
    Ball* CreateReaperBall(const std::array<bool, colourCount>& isMarked, int reaperLockCount, int reaperTypeNum);
    Ball* CreateLinkBall();

    // Saucers, jails and time bombs: the timed damage sequence and what enters next.
    void DamageToUFO(Ball* piece, int damage);
    void PlayDamageUFO(Ball* piece, int damageCount);
    void PlayCreateLeftTBombBall();
    // Reapers: one lock opens per hit; End opens a locked colour drawn at random.
    void PlayDamageToReaper(Ball* reaper, DataMaster::BallType matchType);

    // Clouds and drops.
    void CheckAllAttackCloud();
    void CheckAttackCloud(Ball* member);
    void CancelAttackCloud();
    void DamageToCloud(Ball* cloud);
    void OnColEnterDropBall(Ball* drop);
    void OnColExitDropBall(Ball* drop);

    // Bosses.
    void CheckAllAttackBoss();
    void CheckAttackBoss(Ball* member);
    void CancelAttackBoss();
    void PlayHitBossBomb(int bombType);
    void HitBossBomb(int bombType);
    void HitBoss(int damage);
    void PlayDestroyBossBall();
    void PlayBossHitEffect(Ball* ball);
    void PlayBossHitBombEffect(Ball* ball);
    void DiffuseBlockFromBoss();

    // Dangles and key bubbles.
    void CreateDangleBlock();
    void SetDangleHiddenBalls();
    void SelectDangleHiddenBall(Ball* piece, int slot);
    void CheckAllAttackDangleKeyBubble();
    void CheckAttackDangleKeyBubble(Ball* member);
    void CancelAttackDangleKeyBubble();
    void AttackDangleKeyBubble(Ball* bubble, bool isBomb);
    void DamageToDangle(int damage, DataMaster::BallType ballType);
    void PlayBreakDangle(int slot);
    void BreakDangle(int slot);
    // A mission step ending frees what is mid-action: dangle pieces, a ghost box mid-jump, a leaving
    // reaper, a dying boss.
    void ReleaseHeldPieces();

    // Where spawn slot n (1 to 100) lies in the ball pool's space.
    static platform::Vec2 SpawnSlotPosition(int n);
    // The stage in play; 0, logged, when the scene has no player state.
    static int CurrentStageNum();

private:
    // Phases of the rock-kind hits.
    void RevealLinkedGoldKey(const Ball& wall);
    void HitWallAtLastPoint(Ball& wall, bool isPlaySE);
    void CountOpenGoldKey(const Ball& box);
    void LowerBrokenRockGoal(const Ball& piece);
    void TakeOffBrokenRock(Ball& piece);
    void ReplaceBrokenPiece(Ball* piece);
    platform::Sequence PlayRockHitEffect(BallHandle piece);
    platform::Sequence PlayChangeGhostPosition(BallHandle ghost);
    platform::Sequence PlayChangeRandomStarToIce(BallHandle pivot, platform::Vec2 where, int count);
    Ball* FindSpreadTarget(const Ball& source) const;
    void SpreadFrog(Ball* frog, Ball* target, int level);
    bool IsInSectorOfStep(const Ball* ball, const SectorTable& sector) const;
    // Phases of the hint and no-move searches.
    platform::Sequence AutoFindMatchBallSequence();
    platform::Sequence FindNotAbleConnectSequence();
    // The ball's link into recommandList; its size as a move counts it (saucers, reapers and
    // locked pieces left out).
    int ExamineLink(Ball* ball);
    // The same, with what the hint reads of its members: kept on the piece with its link, or
    // worked out into examinedLink when the link is not kept.
    LinkSummary& ExamineLinkSummary(Ball* ball);
    LinkSummary SummariseLink() const;
    int CountedLinkSize() const;
    LinkSummary examinedLink;
    void ShowHint();
    void AbortHint();
    void LightShakeButton();
    bool CanEndClearAllStage() const;
    void EndClearAllStage();
    std::vector<BallHandle> shownHint;
    // The lit pieces' handles while HideAllGlowBall walks its lists.
    std::vector<BallHandle> litScratch;
    // HideAllGlowBall, leaving the pieces `staying` lit as they are.
    void HideGlowBut(const std::vector<BallHandle>& staying);
    // The pieces of the last hint that the one being shown keeps lit.
    std::vector<BallHandle> hintStaying;
    // What an armed booster made of a touch: used up, dropped (disarmed unused), or kept armed
    // for the next piece.
    enum class ItemOutcome { Used, Dropped, Kept };
    ItemOutcome UseItem(Ball* piece);
    ItemOutcome UseHammer(Ball& piece);
    void PaintOutColour(DataMaster::BallType colour);
    // One booster off the player's count, and its button redrawn.
    void SpendItem(DataMaster::ItemType type);
    // The end of a booster use that counts: spent (outside tutorials), counted and disarmed.
    void CompleteItemUse();
    void ShakeBoard();
    void AskForExtraItem();
    platform::Sequence BombPlaySequence();
    platform::Sequence EffectReturnSequence(platform::Node* effect, GameObjectPool* pool);
    // The pool and stack of a kind's blast or fusion effect; null for a kind without one.
    GameObjectPool* BlastPool(DataMaster::BombType bombType) const;
    std::vector<platform::Node*>* BlastEffectList(DataMaster::BombType bombType);
    GameObjectPool* FusionPool(DataMaster::BombType bombType) const;
    std::vector<platform::Node*>* FusionEffectList(DataMaster::BombType bombType);
    platform::Node* TakeEffect(GameObjectPool* pool, std::vector<platform::Node*>* lent);
    void ReplaceBall(Ball* ball);
    // One listed piece's share of a blast; true when it was a plain ball, now destroyed and tallied.
    bool BlastPiece(Ball& piece, DataMaster::BombType bombKind, bool goLeft,
                    std::vector<std::pair<DataMaster::BallType, int>>& killed);
    void BlastBoss(Ball& bomb, DataMaster::BombType bombKind, bool goLeft);
    // A cloud whose last hit point went: it leaves the board for good and counts for its goal.
    void RemoveBrokenCloud(Ball& cloud);
    void FuseBombs(Ball& bomb, Ball& partner, DataMaster::BombType fused);
    // A bomb waiting in the blast list, under the finger or under its placed area: fusion leaves it alone.
    bool IsBombInPlay(const Ball& bomb) const;
    DataMaster::BallType DrawWeighted(DataMaster::BallType denyType);
    Ball* PopPoolBall();
    void TopUpBoard(const std::vector<DataMaster::BallType>& ballListTemp);
    void PlaceReapers(int reaperCount, const std::array<int, 5>& reaperLockCounts,
                      const std::array<int, 5>& reaperTypes);
    void PlaceReadyItemBombs();
    // The tutorials' shared steps: the start tables, the wait for a step, the guided link's shape,
    // the tutorial boards' reset and their bomb waits.
    // Starts the stage's tutorial; false when the tutorial builds the board itself and no start
    // sequence may run beside it.
    bool StartStageTutorial();
    void StartStepOneTutorial();
    // What a step wait looks after on each of its tests while it waits. The pieces it follows are
    // kept here, not passed in: a callback may not be a sequence's argument (see platform::Sequence).
    enum class TutorialWatch { Nothing, GuidedLink, Bomb };
    std::vector<BallHandle> tutorialLink;
    BallHandle tutorialBomb;
    platform::Sequence WaitTutorialStep(int target, bool isTapWait, TutorialWatch watch);
    void ShowTutoFrameButton(bool isOn);
    struct GuidedLink;
    platform::Sequence PlayGuidedLink(GuidedLink link);
    void PointAtGuidedLink();
    void ResetTutorialStage();
    void OpenTutorialBoard();
    void FollowTutorialBomb();
    platform::Sequence WaitBombBlast(int target, bool isLookingForBomb, bool isRestartingHand);
    Ball* FirstLiveBomb() const;
    void PointHandAt(const Ball& ball, bool isRestartingHand);
    void DropTutorialBombs(const std::array<DataMaster::BombType, 3>& kinds);
    platform::Sequence FinishTutorialUFO();
    // The stage flow's phases.
    void StartStageRoad();
    void DropReadyItems();
    platform::Sequence StartProcessSequence();
    void PrepareStep();
    void PlayFirstStepScenery();
    void DropStartDrops();
    void OpenPlay();
    void LiftCarriedBoard();
    void ClearBoardForStage();
    void EmptyStepLists();
    void ResetStepObjects(bool wasDimmed);
    void LoseByTimeBomb();
    // Shows the warning while the limit is low and the step is not cleared; hides it otherwise.
    void ApplyWarningRule(bool isLow);
    platform::Sequence TimeCounterSequence();
    void TickIdleHint();
    void RecheckHint();
    void BlinkOnTick();
    // One second off a time stage; true when the clock ends with it.
    bool TickSeconds(bool& isTimeBombOut);
    platform::Sequence ScoreCounterSequence();
    platform::Sequence StageClearSequence();
    platform::Sequence WaitCheckGameOverSequence();
    // The stage's result.
    platform::Sequence PlayLimitBonus();
    platform::Sequence PlaceBonusBombs(int bombCount);
    // Where the next bonus bomb goes: an index of ballList, or its size when every piece is a bomb.
    std::size_t BonusBombTarget();
    platform::Sequence PlayGameSetReady();
    platform::Sequence ClearAllBombSequence();
    platform::Sequence PlayGameOver();
    platform::Sequence PlayContinue(bool isDelay);
    platform::Sequence PlayShowDailyPopup();
    platform::Sequence PlayShowWelcomePopup();
    platform::Sequence PlayOpenNextStageInfo();
    platform::Sequence PlayFinishRankGame();
    platform::Sequence RankGameResultSequence();
    void ClearNormalStage();
    void SendItemUseEvents();
    void DimIn();
    void DimOut();
    void PlayDim(std::string_view state, std::string_view reverse);
    void PressTouch();
    void HoldTouch();
    void ReleaseTouch();
    template <typename Visit>
    void ForEachNeighbour(Ball& ball, Visit visit);
    // The pieces whose body overlaps the link reach around the piece (the piece itself and dead
    // ones too), in the world's order. Asked once per piece until the world or the piece moves,
    // so a search that meets a piece again, or the next one on a board at rest, asks nothing.
    const std::vector<Ball*>& NeighboursOf(Ball& ball);
    bool AreNeighboursKept(const Ball& ball, platform::Vec2 centre, std::uint64_t revision) const;
    // A link search from a piece with no selection in hand reads nothing but the world and the
    // pieces' link inputs, so its link is kept on the piece and taken again while neither moved.
    // A link that meets a reaper is not kept: its locks are no link input.
    bool TakeKeptLink(Ball& ball);
    void KeepLink(Ball& ball);
#ifndef NDEBUG
    bool IsKeptLinkSearchedAgain(Ball& ball);
    bool IsKeptSummaryRight(const LinkSummary& kept) const;
#endif
    // A link search marks what it has reached instead of looking it up in its lists: a new mark
    // per search, given first to the members of the lists the search must not reach again.
    void BeginLinkSearch(const std::vector<BallHandle>& list);
    void Reach(Ball& ball, std::vector<BallHandle>& list);
    bool IsReached(const Ball& ball) const;
    // Shared by every board, so a piece never holds a mark another board's search gives again.
    static inline std::uint64_t linkSearchMark = 0;
    // How deep the running search is; 0 between searches.
    std::size_t neighbourDepth = 0;
    std::vector<platform::ColliderInfo> neighbourScratch;
    PieceCentres pieceCentres;
    static bool Contains(const std::vector<BallHandle>& list, const Ball* ball);
    static bool IsPlainColour(const Ball& ball);
    // Lowers a single counter of an open goal; false when the goal is met and nothing moved.
    static bool Lower(bool isDone, int& counter, int value);
    // Turns a single-counter goal's flag on once its counter is spent.
    void CompleteWhenSpent(bool& isDone, int counter);

    // A piece going back to the pool leaves its markers behind, parked.
    void ParkMarkersOf(const Ball& ball);
    // Parks the hit-point marker that rides on the piece, if one does.
    void ReleaseHpMarker(const Ball& ball);
    platform::Sequence DamageUFOSequence(BallHandle piece, int damageCount);
    void OpenJail(Ball& jail);
    void SaucerLeaves(Ball& saucer);
    void TimeBombLeaves(Ball& bomb);
    platform::Sequence CreateLeftTBombBallSequence();
    platform::Sequence ReaperLeaveSequence(BallHandle reaper);
    void ReaperLeaves(Ball& reaper);
    // How many sensor walls each drop touches now: a covered drop rests on a wall while it touches
    // any, so leaving one of two keeps it resting.
    struct DropContacts {
        BallHandle drop;
        int walls = 0;
    };
    std::vector<DropContacts> dropSensorContacts;
    // The drop's wall count after the change, never below 0.
    int ChangeDropContacts(const Ball& drop, int change);
    void CollectDrop(Ball& drop);
    platform::Sequence HitBossBombSequence(BallHandle aimed, int bombType);
    platform::Sequence DestroyBossBallSequence();
    void PlayHitEffect(platform::FrameAnimator* effect, std::string_view state, float seconds, platform::Vec2 position);
    platform::Sequence HideHitEffectSequence(platform::FrameAnimator* effect, float seconds);
    platform::Sequence BreakDangleSequence(int slot);
    // The slot's piece, if it holds one, falls back onto the board from above the slot.
    void DropBackHeldPiece(int slot);
};
