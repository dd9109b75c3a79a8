/*
 * Tracks how far the player is with each goal of a stage and starts the stage-clear sequence once
 * all of them are met. The Reset methods load counts for the current stage and mission step from
 * the stage database and show them, and SetGoalFlags marks goals the stage does not have as
 * already cleared. During play the Change methods lower the counters and refresh the UI, while the
 * separate CheckComplete methods turn a spent counter into a cleared flag and then test the whole
 * set. Counts and flags must both be set before any check runs, because an open goal whose counter
 * is 0 reads as met.
 */
#include <algorithm>
#include <functional>
#include <numeric>
#include <string>

#include "board/Ball.h"
#include "board/GameMaster.h"
#include "core/DBManager.h"
#include "core/PlayerInfoManager.h"
#include "hud/UIManager.h"
#include "platform/Log.h"
#include "platform/Node.h"

namespace {

using Kind = DataMaster::BallType;

// Runs the call at once, before returning, so the lambdas passed in can capture locals and members
// by reference. With no UI manager the call is skipped, and the counters still change because
// callers update them outside the lambda.
void Ui(const std::function<void(UIManager&)>& call) {
    if (UIManager* ui = UIManager::GetInstance()) call(*ui);
}

// Gives callers a record to read in every case, so none of them tests for null. The fallback is a
// function-local static, which keeps the returned reference valid after the call. The error is
// logged on each call made without a database, so one full reset logs it many times.
const DBManager& Db() {
    if (const DBManager* db = DBManager::GetInstance()) return *db;
    static const DBManager none;
    platform::LogError("GameMaster: the scene has no stage database; the default record is used");
    return none;
}

template <std::size_t N>
int Sum(const std::array<int, N>& values) {
    return std::accumulate(values.begin(), values.end(), 0);
}

// An array goal is met when no kind with a maximum above 0 has anything left.
template <std::size_t N>
bool ArraySpent(const std::array<int, N>& counts, const std::array<int, N>& maxima) {
    // Kinds with a maximum of 0 are ignored, so counts {0, 2} against maxima {3, 0} are spent,
    // while {1, 0} against {3, 0} are not. If every maximum is 0 the result is true.
    for (std::size_t i = 0; i < N; ++i) {
        if (maxima[i] > 0 && counts[i] > 0) return false;
    }
    return true;
}

}  // namespace

// Takes value off an open goal's counter and stops at 0: 3 lowered by 5 gives 0, not -2. The
// result says whether the goal is still open, not whether the counter moved, so a counter already
// at 0 still returns true and the caller redraws it. A cleared goal, including one the stage
// lacks, is left untouched and returns false.
bool GameMaster::Lower(bool isDone, int& counter, int value) {
    if (isDone) return false;
    if (counter > 0) counter = std::max(counter - value, 0);
    return true;
}

// The flag is passed by reference so one routine serves all the single-counter goals. It has to be
// set before CheckCompleteAllGoal, which reads the same flag through AllGoalsDone; in the other
// order the last goal would not end the stage. The early return keeps a goal from being completed
// twice.
void GameMaster::CompleteWhenSpent(bool& isDone, int counter) {
    if (isDone || counter > 0) return;
    isDone = true;
    CheckCompleteAllGoal();
}

// Lowers and shows the counter but does not close the goal, even at 0; CheckCompleteRockGoal does
// that. The other single-counter goals below are split in the same way, so a caller that lowers a
// count must also see that the matching check runs.
void GameMaster::ChangeRockGoalCount(int value) {
    if (Lower(isClearRockGoal, rockGoalCount, value))
        Ui([&](UIManager& ui) { ui.ChangeRockGoalCount(rockGoalCount, true); });
}

void GameMaster::ChangeBatGoalCount(int value) {
    if (Lower(isClearBatGoal, batGoalCount, value))
        Ui([&](UIManager& ui) { ui.ChangeBatGoalCount(batGoalCount, true); });
}

void GameMaster::ChangeGhostGoalCount(int value) {
    if (Lower(isClearGhostGoal, ghostGoalCount, value))
        Ui([&](UIManager& ui) { ui.ChangeGhostGoalCount(ghostGoalCount, true); });
}

void GameMaster::ChangeJellyGoalCount(int value) {
    if (Lower(isClearJellyGoal, jellyGoalCount, value))
        Ui([&](UIManager& ui) { ui.ChangeJellyGoalCount(jellyGoalCount, true); });
}

// The counter lowered here is the number of frogs left as worked out by ResetFrogTargetCount, not
// the goal figure in the database.
void GameMaster::ChangeFrogGoalCount(int value) {
    if (Lower(isClearFrogGoal, leftFrogCount, value))
        Ui([&](UIManager& ui) { ui.ChangeFrogGoalCount(leftFrogCount, true); });
}

void GameMaster::ChangeIceGoalCount(int value) {
    if (Lower(isClearIceGoal, leftIceCount, value))
        Ui([&](UIManager& ui) { ui.ChangeIceGoalCount(leftIceCount, true); });
}

void GameMaster::ChangeWebGoalCount(int value) {
    if (Lower(isClearWebGoal, leftWebCount, value))
        Ui([&](UIManager& ui) { ui.ChangeWebGoalCount(leftWebCount, true); });
}

void GameMaster::ChangeGoldKeyGoalCount(int value) {
    if (Lower(isClearGoldKeyGoal, leftGoldKeyCount, value))
        Ui([&](UIManager& ui) { ui.ChangeGoldKeyGoalCount(leftGoldKeyCount, true); });
}

void GameMaster::ChangeCloudGoalCount(int value) {
    if (Lower(isClearCloudGoal, leftCloudCount, value))
        Ui([&](UIManager& ui) { ui.ChangeCloudGoalCount(leftCloudCount, true); });
}

void GameMaster::ChangeUFOGoalCount(int value) {
    if (Lower(isClearUFOGoal, leftUFO, value)) Ui([&](UIManager& ui) { ui.ChangeUFOGoalCount(leftUFO, true); });
}

void GameMaster::ChangeJailGoalCount(int value) {
    if (Lower(isClearJailGoal, leftJailCount, value))
        Ui([&](UIManager& ui) { ui.ChangeJailGoalCount(leftJailCount, true); });
}

void GameMaster::ChangeReaperGoalCount(int value) {
    if (Lower(isClearReaperGoal, leftReaperCount, value))
        Ui([&](UIManager& ui) { ui.ChangeReaperGoalCount(leftReaperCount, true); });
}

void GameMaster::ChangeTimeBombGoalCount(int value) {
    if (Lower(isClearTimeBombGoal, leftTimeBombCount, value))
        Ui([&](UIManager& ui) { ui.ChangeTimeBombGoalCount(leftTimeBombCount, true); });
}

void GameMaster::ChangeDropGoalCount(int value) {
    if (Lower(isClearDropGoal, dropGoalCount, value))
        Ui([&](UIManager& ui) { ui.ChangeDropGoalCount(dropGoalCount, true); });
}

void GameMaster::ChangeOverGoalCount(int value) {
    if (Lower(isClearOverGoal, leftOver, value)) Ui([&](UIManager& ui) { ui.ChangeOverGoalCount(leftOver, true); });
}

// These one-line checks pair each flag with its own counter. A mismatched pair would compile and
// close the wrong goal, so keep the two names in step when adding one.
void GameMaster::CheckCompleteRockGoal() { CompleteWhenSpent(isClearRockGoal, rockGoalCount); }

void GameMaster::CheckCompleteBatGoal() { CompleteWhenSpent(isClearBatGoal, batGoalCount); }

void GameMaster::CheckCompleteGhostGoal() { CompleteWhenSpent(isClearGhostGoal, ghostGoalCount); }

void GameMaster::CheckCompleteJellyGoal() { CompleteWhenSpent(isClearJellyGoal, jellyGoalCount); }

void GameMaster::CheckCompleteFrogGoal() { CompleteWhenSpent(isClearFrogGoal, leftFrogCount); }

void GameMaster::CheckCompleteIceGoal() { CompleteWhenSpent(isClearIceGoal, leftIceCount); }

void GameMaster::CheckCompleteWebGoal() { CompleteWhenSpent(isClearWebGoal, leftWebCount); }

void GameMaster::CheckCompleteGoldKeyGoal() { CompleteWhenSpent(isClearGoldKeyGoal, leftGoldKeyCount); }

void GameMaster::CheckCompleteCloudGoal() { CompleteWhenSpent(isClearCloudGoal, leftCloudCount); }

void GameMaster::CheckCompleteUFOGoal() { CompleteWhenSpent(isClearUFOGoal, leftUFO); }

void GameMaster::CheckCompleteJailGoal() { CompleteWhenSpent(isClearJailGoal, leftJailCount); }

void GameMaster::CheckCompleteReaperGoal() { CompleteWhenSpent(isClearReaperGoal, leftReaperCount); }

void GameMaster::CheckCompleteTimeBombGoal() { CompleteWhenSpent(isClearTimeBombGoal, leftTimeBombCount); }

void GameMaster::CheckCompleteDropGoal() { CompleteWhenSpent(isClearDropGoal, dropGoalCount); }

void GameMaster::CheckCompleteOverGoal() { CompleteWhenSpent(isClearOverGoal, leftOver); }

// Non-colour kinds are turned away before the array is indexed, since the counters have one entry
// per colour. While the clear-all goal is open nothing is subtracted and the UI is not called, so
// balls removed in that time do not count towards the colour goals.
void GameMaster::ChangeGoalCount(DataMaster::BallType ballType, int value) {
    // On a clear-all stage the colour counters wait until every listed colour has left the board.
    if (isClearStarGoal || !isClearAllStarGoal || !DataMaster::IsColor(ballType)) return;
    // A reference into the array, so the UI lambda below sees the lowered value.
    int& count = starGoalCounts[ToInt(ballType)];
    // The goal flag was tested above, so false is passed to get just the subtraction with its
    // floor at 0.
    Lower(false, count, value);
    Ui([&](UIManager& ui) { ui.ChangeStarGoalCount(ballType, count, true); });
}

void GameMaster::ChangeColorBoxGoalCount(DataMaster::BallType ballType, int value) {
    if (isClearColorBoxGoal || !DataMaster::IsColor(ballType)) return;
    int& count = colorBoxGoalCounts[ToInt(ballType)];
    Lower(false, count, value);
    Ui([&](UIManager& ui) { ui.ChangeColorBoxGoalCount(ballType, count, true); });
}

// The range test comes first because the bomb type is used as an array index; negative values and
// End or beyond are dropped. A vertical line bomb is counted and shown in the horizontal slot, so
// clearing one of each lowers the same counter by the sum of the two values.
void GameMaster::ChangeBombGoalCount(DataMaster::BombType bombType, int value) {
    if (isClearSpecialGoal || ToInt(bombType) < 0 || bombType >= DataMaster::BombType::End) return;
    // The line-bomb goal lives in the horizontal entry.
    const DataMaster::BombType slot =
        bombType == DataMaster::BombType::BombMVer ? DataMaster::BombType::BombMHor : bombType;
    int& count = bombGoalCounts[ToInt(slot)];
    Lower(false, count, value);
    Ui([&](UIManager& ui) { ui.ChangeBombCount(slot, count); });
}

// Judged against the maxima saved at reset, so colours the stage never asked for cannot hold the
// goal open. The clear-all flag is not consulted here.
void GameMaster::CheckCompleteGoal() {
    if (isClearStarGoal || !ArraySpent(starGoalCounts, starGoalCountsMax)) return;
    isClearStarGoal = true;
    CheckCompleteAllGoal();
}

void GameMaster::CheckCompleteBombGoal() {
    if (isClearSpecialGoal || !ArraySpent(bombGoalCounts, bombGoalCountsMax)) return;
    isClearSpecialGoal = true;
    CheckCompleteAllGoal();
}

void GameMaster::CheckCompleteColorBoxGoal() {
    if (isClearColorBoxGoal || !ArraySpent(colorBoxGoalCounts, colorBoxGoalCountsMax)) return;
    isClearColorBoxGoal = true;
    CheckCompleteAllGoal();
}

// Reaching the target exactly is enough: with a goal of 5000, a score of 5000 clears it and 4999
// does not. Without a player manager the goal stays open.
void GameMaster::CheckCompleteScoreGoal() {
    const PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    if (isClearScoreGoal || player == nullptr || player->Score() < scoreGoal) return;
    isClearScoreGoal = true;
    Ui([](UIManager& ui) { ui.SetClearScoreGoalUI(); });
    CheckCompleteAllGoal();
}

// The goal is met at the moment comboCount reaches the target. The flag then holds, so a combo
// that later falls back does not reopen it.
void GameMaster::CheckCompleteComboGoal() {
    if (isClearComboGoal || comboCount < comboGoalCountMax) return;
    isClearComboGoal = true;
    Ui([](UIManager& ui) { ui.ChangeComboGoalClear(); });
    CheckCompleteAllGoal();
}

// Clear-all goal: no live ball of a listed colour may remain in ballList. Unlike the counter goals
// it keeps no running total and scans the board afresh on each call. If no colour is listed, an
// open goal is met straight away.
void GameMaster::CheckCompleteClearStarGoal() {
    if (isClearAllStarGoal) return;
    bool anyLeft = false;
    for (int c = 0; c < colourCount; ++c) {
        // Here the stored number works as a switch: any value above 0 lists the colour, and its
        // size is not compared with anything.
        if (clearStarGoalCounts[c] <= 0) continue;
        const auto colour = static_cast<Kind>(c);
        const bool left = std::ranges::any_of(ballList, [colour](const BallHandle& handle) {
            // A handle can yield null, and a dead ball can still be in the list; neither counts as
            // left on the board.
            const Ball* ball = handle.Get();
            return ball != nullptr && !ball->IsDead() && ball->BallType() == colour;
        });
        // The loop goes on after finding a colour that is left, so the UI mark of every listed
        // colour is brought up to date, both for colours gone and for colours still present.
        anyLeft = anyLeft || left;
        Ui([&](UIManager& ui) { ui.ChangeAllClearGoalCount(colour, !left); });
    }
    if (anyLeft) return;
    // Setting this flag also opens ChangeGoalCount, which holds back the colour counters until
    // now.
    isClearAllStarGoal = true;
    if (objAllClearBlock != nullptr) objAllClearBlock->SetActive(false);
    CheckCompleteAllGoal();
}

// Safe to repeat for goals already met, since each check returns early on its own flag. The boss
// goal has no check in this list, so its flag must be set elsewhere before a stage with a boss can
// end.
void GameMaster::CheckCompleteAll() {
    CheckCompleteGoal();
    CheckCompleteBatGoal();
    CheckCompleteGhostGoal();
    CheckCompleteIceGoal();
    CheckCompleteUFOGoal();
    CheckCompleteWebGoal();
    CheckCompleteBombGoal();
    CheckCompleteFrogGoal();
    CheckCompleteJailGoal();
    CheckCompleteOverGoal();
    CheckCompleteGoldKeyGoal();
    CheckCompleteCloudGoal();
    CheckCompleteColorBoxGoal();
    CheckCompleteRockGoal();
    CheckCompleteComboGoal();
    CheckCompleteJellyGoal();
    CheckCompleteScoreGoal();
    CheckCompleteReaperGoal();
    CheckCompleteTimeBombGoal();
    CheckCompleteClearStarGoal();
    // Covers the stage whose flags were all set beforehand: the checks above then return early and
    // would not reach this test themselves. The drop check that follows makes its own call when it
    // closes the drop goal.
    CheckCompleteAllGoal();
    CheckCompleteDropGoal();
}

// Goals the stage lacks were preset to true by SetGoalFlags, so a plain conjunction is enough. A
// new goal kind needs its flag both here and there; left out here, the stage could end with that
// goal unmet.
bool GameMaster::AllGoalsDone() const {
    return isClearStarGoal && isClearSpecialGoal && isClearScoreGoal && isClearBossGoal && isClearRockGoal &&
           isClearBatGoal && isClearGhostGoal && isClearJellyGoal && isClearDropGoal && isClearUFOGoal &&
           isClearOverGoal && isClearGoldKeyGoal && isClearCloudGoal && isClearColorBoxGoal && isClearComboGoal &&
           isClearAllStarGoal && isClearFrogGoal && isClearIceGoal && isClearWebGoal && isClearJailGoal &&
           isClearReaperGoal && isClearTimeBombGoal;
}

void GameMaster::CheckCompleteAllGoal() {
    // Debug mode keeps a stage from ending through its goals, and isStageClear stops a second
    // clear once it is set. This method runs after each goal closes, so it has to tolerate many
    // calls.
    if (isDebugMode || isStageClear || !AllGoalsDone()) return;
    // Rank stages end by their limit.
    if (rankGameType != DataMaster::RankGameType::End) return;
    PlayStageClear();
}

// Loads counts but leaves the cleared flags alone; those come from SetGoalFlags. Most steps are
// independent, but ResetDangles must come before ResetDangleKeyBubbleCount, which reads the
// dangleHps it loads.
void GameMaster::ResetAllGoalCounts() {
    ResetTargetCount();
    ResetBombTargetCount();
    ResetBossCount();
    ResetUFOCount();
    ResetOverCount();
    ResetGoldKeyTargetCount();
    ResetCloudTargetCount();
    ResetColorBoxesTargetCount();
    ResetDangles();
    ResetDangleKeyBubbleCount();
    ResetRockTargetCount();
    ResetBatTargetCount();
    ResetGhostTargetCount();
    ResetJellyTargetCount();
    ResetFrogTargetCount();
    ResetIceTargetCount();
    ResetWebTargetCount();
    ResetJailTargetCount();
    ResetReaperTargetCount();
    ResetTimeBombTargetCount();
    ResetDropTargetCount();
    RefreshMaxScoreUI();
    RefreshTargetScoreUI();
    ResetTargetCombo();
}

void GameMaster::ResetTargetCount() {
    const int s = CurrentStageNum();
    // The working counts and the maxima start equal. Only the working copy is lowered later; the
    // maxima keep telling which colours belong to the goal.
    starGoalCounts = starGoalCountsMax = Db().GetStarGoalList(s, missionStep);
    clearStarGoalCounts = Db().GetClearStarList(s, missionStep);
    Ui([&](UIManager& ui) {
        ui.InitBallCountSlots(starGoalCounts, clearStarGoalCounts);
        for (int c = 0; c < colourCount; ++c) ui.SetBallCount(static_cast<Kind>(c), starGoalCountsMax[c]);
        ui.ChangeAllStarGoalCount(0, false);
    });
}

void GameMaster::ResetBombTargetCount() {
    bombGoalCounts = bombGoalCountsMax = Db().GetSpecialGoalList(CurrentStageNum(), missionStep);
    Ui([&](UIManager& ui) {
        ui.InitBombCountSlots(bombGoalCounts);
        for (int b = 0; b < bombKindCount; ++b)
            ui.ChangeBombCount(static_cast<DataMaster::BombType>(b), bombGoalCounts[b]);
    });
}

void GameMaster::ResetBossCount() {
    const int s = CurrentStageNum();
    bossHp = Db().GetBossHp(s, missionStep);
    leftBoss = Db().GetBossCount(s, missionStep);
    const char16_t type = Db().GetBossType(s, missionStep);
    // Type C selects picture '2', B selects '1', and any other letter falls back to '0'. These are
    // characters, not numbers.
    const char picture = type == u'C' ? '2' : type == u'B' ? '1' : '0';
    Ui([&](UIManager& ui) {
        ui.InitBossHpSlots(leftBoss, picture);
        ui.SetBosssGoalUI(leftBoss, bossHp);
    });
    ChangeBossHpUI(bossHp);
}

// Builds three shuffled lists, for plain, covered and double-covered UFOs, and one goal counter
// for them together: 4 plain, 3 covered and 2 double-covered give leftUFO 9.
void GameMaster::ResetUFOCount() {
    const int s = CurrentStageNum();
    const DBManager& db = Db();
    ufoHpMaxs = db.GetUFOHps(s, missionStep);
    ufoGoalCounts = db.GetUFOGoalList(s, missionStep);
    ufoCoverHpMaxs = db.GetUFOCoverHps(s, missionStep);
    ufoCoverGoalCounts = db.GetUFOCoverCounts(s, missionStep);
    ufoCover2HpMaxs = db.GetUFOCover2Hps(s, missionStep);
    ufoCover2GoalCounts = db.GetUFOCover2Counts(s, missionStep);
    const auto fill = [this](std::vector<int>& entry, const std::array<int, 10>& counts) {
        entry.clear();
        // Writes index i as many times as its count, so counts of 2, 0, 1 become 0, 0, 2 before
        // shuffling. The clamp matters because a negative count cast to size_t would ask for an
        // enormous insertion.
        for (int i = 0; i < 10; ++i) entry.insert(entry.end(), static_cast<std::size_t>(std::max(counts[i], 0)), i);
        if (entry.empty()) return;
        Shuffle(entry);
        Shuffle(entry);
    };
    fill(ufoEntry, ufoGoalCounts);
    fill(ufoCoverEntry, ufoCoverGoalCounts);
    fill(ufoCover2Entry, ufoCover2GoalCounts);
    leftUFOCountAll = Sum(ufoGoalCounts);
    leftUFOCoverCountAll = Sum(ufoCoverGoalCounts);
    leftUFOCover2CountAll = Sum(ufoCover2GoalCounts);
    leftUFOMax = leftUFOCountAll + leftUFOCoverCountAll + leftUFOCover2CountAll;
    leftUFO = leftUFOMax;
    Ui([&](UIManager& ui) {
        ui.InitUFOCountSlots(leftUFO);
        ui.ChangeUFOGoalCount(leftUFO, false);
    });
}

void GameMaster::ResetOverCount() {
    const int s = CurrentStageNum();
    leftOver = Db().GetOverGoal(s, missionStep);
    overCountLine = Db().GetOverCount(s, missionStep);
    // The UI must be given the line value before the step below turns 0 into 99, or the gauge of a
    // stage without the goal would be set up for 99.
    Ui([&](UIManager& ui) {
        ui.InitOverCountSlots(leftOver, overCountLine);
        ui.ChangeOverGoalCount(leftOver, false);
        ui.SetActiveOverLinkGauge(leftOver > 0);
        ui.SetOverLinkGauge(0, overCountLine);
    });
    // No link is that long: a stage without the goal never counts one.
    if (overCountLine == 0) overCountLine = 99;
}

void GameMaster::ResetGoldKeyTargetCount() {
    leftGoldKeyCount = Db().GetGoldKeyGoalCount(CurrentStageNum(), missionStep);
    Ui([&](UIManager& ui) {
        ui.InitGoldKeyCountSlots(leftGoldKeyCount);
        ui.ChangeGoldKeyGoalCount(leftGoldKeyCount, false);
    });
}

void GameMaster::ResetCloudTargetCount() {
    leftCloudCount = Db().GetCloudGoalCount(CurrentStageNum(), missionStep);
    Ui([&](UIManager& ui) {
        ui.InitCloudCountSlots(leftCloudCount);
        ui.ChangeCloudGoalCount(leftCloudCount, false);
    });
}

void GameMaster::ResetColorBoxesTargetCount() {
    const int s = CurrentStageNum();
    const DBManager& db = Db();
    // The order of these five entries must match the integer values of the colour kinds, because
    // ChangeColorBoxGoalCount indexes the array with ToInt(ballType) and the loop below casts the
    // index back to a kind.
    const std::array<int, colourCount> goals{
        db.GetColorBoxYGoalCount(s, missionStep), db.GetColorBoxGGoalCount(s, missionStep),
        db.GetColorBoxBGoalCount(s, missionStep), db.GetColorBoxPGoalCount(s, missionStep),
        db.GetColorBoxRGoalCount(s, missionStep)};
    colorBoxGoalCounts = colorBoxGoalCountsMax = goals;
    Ui([&](UIManager& ui) {
        ui.InitColorBoxCountSlots(goals);
        for (int c = 0; c < colourCount; ++c) ui.ChangeColorBoxGoalCount(static_cast<Kind>(c), goals[c], false);
    });
}

// Empties every slot by giving it a blank handle and a timer of -1, then loads the key points and
// ball types for the step.
void GameMaster::ResetDangles() {
    Ui([](UIManager& ui) { ui.ResetDangleSlots(); });
    for (int slot = 0; slot < dangleSlotCount; ++slot) {
        ballDangles[slot] = BallHandle();
        dangleTimers[slot] = -1;
        Ui([slot](UIManager& ui) { ui.SetDangleTimerText(slot, -1); });
    }
    dangleHps = Db().GetDangleHps(CurrentStageNum(), missionStep);
    dangleBallType = Db().GetDangleType(CurrentStageNum(), missionStep);
}

// Turns key points into a shuffled list of colour codes, one entry per point: a slot with 2 points
// of colour 3 adds 3, 3. It relies on dangleHps as just loaded by ResetDangles, and corrects it in
// place.
void GameMaster::ResetDangleKeyBubbleCount() {
    dangleColors = Db().GetDangleColor(CurrentStageNum(), missionStep);
    Ui([&](UIManager& ui) { ui.ResetDangleColors(dangleColors); });
    dangleKeyBubbleEntry.clear();
    for (int slot = 0; slot < dangleSlotCount; ++slot) {
        // A colour code below 0 is accepted when the slot has 0 points, since nothing is inserted
        // for it. Negative points are refused because the cast to size_t below would make them
        // huge.
        if (dangleHps[slot] < 0 || (dangleHps[slot] > 0 && dangleColors[slot] < 0)) {
            platform::LogWarning("Stage " + std::to_string(CurrentStageNum()) + " gives dangle " + std::to_string(slot + 1) +
                                 " key points " + std::to_string(dangleHps[slot]) + " of colour code " +
                                 std::to_string(dangleColors[slot]) + "; the dangle is passed over");
            // Zeroing the points keeps the member in agreement with the list, which gets no
            // entries for this slot.
            dangleHps[slot] = 0;
            continue;
        }
        dangleKeyBubbleEntry.insert(dangleKeyBubbleEntry.end(), static_cast<std::size_t>(dangleHps[slot]),
                                    dangleColors[slot]);
    }
    // Taken from the finished list, so slots that were passed over are not in the total.
    leftDangleKeyBubbleCountAll = static_cast<int>(dangleKeyBubbleEntry.size());
    if (dangleKeyBubbleEntry.empty()) return;
    Shuffle(dangleKeyBubbleEntry);
    Shuffle(dangleKeyBubbleEntry);
}

void GameMaster::ResetRockTargetCount() {
    rockGoalCount = Db().GetRockGoalCount(CurrentStageNum(), missionStep);
    Ui([&](UIManager& ui) {
        ui.InitRockCountSlots(rockGoalCount);
        ui.ChangeRockGoalCount(rockGoalCount, false);
    });
}

void GameMaster::ResetBatTargetCount() {
    const int s = CurrentStageNum();
    // Plain and coloured bats share one counter, so either kind lowers the same goal. Ghosts are
    // added up in the same way below.
    batGoalCount = Db().GetBatGoalCount(s, missionStep) + Db().GetColorBatGoalCount(s, missionStep);
    Ui([&](UIManager& ui) {
        ui.InitBatCountSlots(batGoalCount);
        ui.ChangeBatGoalCount(batGoalCount, false);
    });
}

void GameMaster::ResetGhostTargetCount() {
    const int s = CurrentStageNum();
    ghostGoalCount = Db().GetGhostGoalCount(s, missionStep) + Db().GetColorGhostGoalCount(s, missionStep);
    Ui([&](UIManager& ui) {
        ui.InitGhostCountSlots(ghostGoalCount);
        ui.ChangeGhostGoalCount(ghostGoalCount, false);
    });
}

void GameMaster::ResetJellyTargetCount() {
    jellyGoalCount = Db().GetJellyGoalCount(CurrentStageNum(), missionStep);
    Ui([&](UIManager& ui) {
        ui.InitJellyCountSlots(jellyGoalCount);
        ui.ChangeJellyGoalCount(jellyGoalCount, false);
    });
}

// Counts the frogs the step brings in and, after the first step, those still alive on the board
// from before. With 4 in the table and 2 live covered balls in ballList, a later step starts at 6.
// The result depends on what ballList holds at the time of the call.
void GameMaster::ResetFrogTargetCount() {
    const int s = CurrentStageNum();
    leftFrogCount = Sum(Db().GetFrogCount(s, missionStep));
    if (missionStep > 0) {
        leftFrogCount += static_cast<int>(std::ranges::count_if(ballList, [](const BallHandle& handle) {
            const Ball* ball = handle.Get();
            return ball != nullptr && !ball->IsDead() && ball->isCoverFrog;
        }));
    }
    const int goal = Db().GetFrogGoalCount(s, missionStep);
    // The database goal acts as a switch for the display: at 0 or below it is shown as it is,
    // otherwise the real number of frogs is shown. A goal of 3 with 6 frogs shows 6. leftFrogCount
    // keeps the full number in both cases.
    const int shown = goal <= 0 ? goal : leftFrogCount;
    Ui([shown](UIManager& ui) {
        ui.InitFrogCountSlots(shown);
        ui.ChangeFrogGoalCount(shown, false);
    });
}

// Follows the frog reset, with ice balls as the thing carried over from earlier steps and the same
// rule for what is shown.
void GameMaster::ResetIceTargetCount() {
    const int s = CurrentStageNum();
    leftIceCount = Sum(Db().GetIceCount(s, missionStep));
    if (missionStep > 0) {
        leftIceCount += static_cast<int>(std::ranges::count_if(ballList, [](const BallHandle& handle) {
            const Ball* ball = handle.Get();
            return ball != nullptr && !ball->IsDead() && ball->isIceBall;
        }));
    }
    const int goal = Db().GetIceGoalCount(s, missionStep);
    const int shown = goal <= 0 ? goal : leftIceCount;
    Ui([shown](UIManager& ui) {
        ui.InitIceCountSlots(shown);
        ui.ChangeIceGoalCount(shown, false);
    });
}

void GameMaster::ResetWebTargetCount() {
    leftWebCount = Db().GetWebGoalCount(CurrentStageNum(), missionStep);
    Ui([&](UIManager& ui) {
        ui.InitWebCountSlots(leftWebCount);
        ui.ChangeWebGoalCount(leftWebCount, false);
    });
}

void GameMaster::ResetJailTargetCount() {
    const int s = CurrentStageNum();
    const DBManager& db = Db();
    leftJailCountAll = db.GetJailGoalCount(s, missionStep);
    leftJailCoverCountAll = db.GetJailCoverGoalCount(s, missionStep);
    leftJailCover2CountAll = db.GetJailCover2GoalCount(s, missionStep);
    // One counter covers all three jail layers, while the separate totals and the per-entry lists
    // are kept beside it.
    leftJailCount = leftJailCountAll + leftJailCoverCountAll + leftJailCover2CountAll;
    jailGoalCounts = db.GetJailCounts(s, missionStep);
    jailCoverGoalCounts = db.GetJailCoverCounts(s, missionStep);
    jailCover2GoalCounts = db.GetJailCover2Counts(s, missionStep);
    Ui([&](UIManager& ui) {
        ui.InitJailCountSlots(leftJailCount);
        ui.ChangeJailGoalCount(leftJailCount, false);
    });
}

void GameMaster::ResetReaperTargetCount() {
    leftReaperCount = Db().GetReaperGoalCount(CurrentStageNum(), missionStep);
    Ui([&](UIManager& ui) {
        ui.InitReaperCountSlots(leftReaperCount);
        ui.ChangeReaperGoalCount(leftReaperCount, false);
    });
}

// Keeps two figures apart: leftTimeBombCount is the goal that play lowers, and
// leftTimeBombCountAll is the length of the list built here. They come from different database
// fields and need not be equal.
void GameMaster::ResetTimeBombTargetCount() {
    const int s = CurrentStageNum();
    leftTimeBombCount = Db().GetTimeBombGoalCount(s, missionStep);
    timeBombGoalCounts = Db().GetTimeBombCounts(s, missionStep);
    timeBombEntry.clear();
    // One group per sector group, each shuffled on its own so the groups keep their order.
    for (int group = 0; group < 3; ++group) {
        std::vector<int> entries;
        // Group 0 covers entries 0 to 4, group 1 covers 5 to 9 and group 2 covers 10 to 14. Each
        // index is repeated by its count, so entries of group 1 always follow those of group 0 in
        // the final list.
        for (int i = group * 5; i < group * 5 + 5; ++i) {
            if (timeBombGoalCounts[i] < 0) {
                platform::LogWarning("Stage " + std::to_string(s) + " gives time-bomb entry " + std::to_string(i) +
                                     " a count of " + std::to_string(timeBombGoalCounts[i]) + "; it is passed over");
                continue;
            }
            entries.insert(entries.end(), static_cast<std::size_t>(timeBombGoalCounts[i]), i);
        }
        if (!entries.empty()) {
            Shuffle(entries);
            Shuffle(entries);
        }
        timeBombEntry.insert(timeBombEntry.end(), entries.begin(), entries.end());
    }
    leftTimeBombCountAll = static_cast<int>(timeBombEntry.size());
    Ui([&](UIManager& ui) {
        ui.InitTimeBombCountSlots(leftTimeBombCount);
        ui.ChangeTimeBombGoalCount(leftTimeBombCount, false);
    });
}

void GameMaster::ResetDropTargetCount() {
    const int s = CurrentStageNum();
    const DBManager& db = Db();
    dropGoalCountAll = db.GetDropGoalCount(s, missionStep);
    dropCoverGoalCountAll = db.GetDropCoverGoalCount(s, missionStep);
    dropCover2GoalCountAll = db.GetDropCover2GoalCount(s, missionStep);
    // The counter and its maximum both start at the sum of the three drop layers; the Change
    // method lowers just the counter.
    dropGoalCount = dropGoalCountMax = dropGoalCountAll + dropCoverGoalCountAll + dropCover2GoalCountAll;
    dropEntry = db.GetDropType(s, missionStep);
    Ui([&](UIManager& ui) {
        ui.InitDropCountSlots(dropGoalCount);
        ui.ChangeDropGoalCount(dropGoalCount, false);
    });
}

void GameMaster::RefreshMaxScoreUI() {
    scoreMax = Db().GetMaxScore(CurrentStageNum(), missionStep);
    Ui([&](UIManager& ui) {
        ui.ShowScoreBarStar(false);
        ui.SetMaxScore(scoreMax);
    });
}

void GameMaster::RefreshTargetScoreUI() {
    scoreGoal = Db().GetGoalScore(CurrentStageNum(), missionStep);
    Ui([&](UIManager& ui) { ui.SetTargetScore(scoreGoal); });
}

void GameMaster::ResetTargetCombo() {
    comboGoalCountMax = Db().GetComboGoalCount(CurrentStageNum(), missionStep);
    Ui([&](UIManager& ui) { ui.SetTargetComboCount(comboGoalCountMax); });
}

// Gives each flag its starting value: true for a goal the stage lacks, false for one it has. A
// true flag makes the matching Change and CheckComplete methods return early. Calling this again
// reopens goals already met, and an empty set leaves every flag true, so the next overall check
// finds nothing left to do.
void GameMaster::SetGoalFlags(const GoalTypeSet& goals) {
    using Goal = DataMaster::GoalType;
    const auto lacks = [&goals](Goal kind) { return !goals.Contains(kind); };
    isClearStarGoal = lacks(Goal::Star);
    isClearSpecialGoal = lacks(Goal::Special);
    isClearScoreGoal = lacks(Goal::Score);
    isClearBossGoal = lacks(Goal::Boss);
    isClearRockGoal = lacks(Goal::Rock);
    isClearBatGoal = lacks(Goal::Bat);
    isClearGhostGoal = lacks(Goal::Ghost);
    isClearJellyGoal = lacks(Goal::Jelly);
    isClearDropGoal = lacks(Goal::Drop);
    isClearUFOGoal = lacks(Goal::UFO);
    isClearOverGoal = lacks(Goal::Over);
    isClearGoldKeyGoal = lacks(Goal::GoldKey);
    isClearCloudGoal = lacks(Goal::Cloud);
    isClearColorBoxGoal = lacks(Goal::ColorBox);
    isClearComboGoal = lacks(Goal::Combo);
    // Being true when the goal is absent is also what lets ChangeGoalCount lower the colour
    // counters from the start on ordinary stages.
    isClearAllStarGoal = lacks(Goal::ClearAllStar);
    isClearFrogGoal = lacks(Goal::Frog);
    isClearIceGoal = lacks(Goal::Ice);
    isClearWebGoal = lacks(Goal::SpiderWeb);
    isClearJailGoal = lacks(Goal::Jail);
    isClearReaperGoal = lacks(Goal::Reaper);
    isClearTimeBombGoal = lacks(Goal::TimeBomb);
}
