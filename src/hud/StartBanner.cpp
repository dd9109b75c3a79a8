// The slice of UIManager that shows a stage beginning: the Ready and Go banner with its sounds,
// the limit kind of the HUD, and the mission-info popup listing the step's goals.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/AudioManager.h"
#include "core/DBManager.h"
#include "core/HardStageList.h"
#include "core/PlayerInfoManager.h"
#include "core/ResourceManager.h"
#include "hud/HudWidgets.h"
#include "hud/UIManager.h"

namespace {

using Goal = DataMaster::GoalType;
using Language = DataMaster::LanguageType;

constexpr float goBannerSeconds = 1.0f;
// This delay and the next three run in a row when the popup is not a tutorial's: 0.1 + 1.2 + 0.8 +
// 0.6 = 2.7 seconds from opening to hiding.
constexpr float infoSlideInDelay = 0.1f;
constexpr float infoShownSeconds = 1.2f;
constexpr float moreTurnShownSeconds = 0.8f;
constexpr float infoSlideOutSeconds = 0.6f;
// Belongs to the separate closing in PlayHideMissionInfoPopup: the time the out tween gets before
// both frames vanish.
constexpr float infoCloseSeconds = 0.4f;
// The floor itself is still an ordinary stage: 9000 lists its goals, 9001 shows the rank goal
// instead.
constexpr int rankStageFloor = 9000;
// The x is added to the x of the covered entry; the y is used as it stands, because the entries
// are placed at y 0.
constexpr platform::Vec2 infoCoverOffset{70.0f, -55.0f};

// The x of each of b placed entries; with more than five they all stand in the middle.
std::vector<float> EntryXs(std::size_t b) {
    // Each list runs from left to right around 0, so the order in which entries were collected is
    // their order on screen. The result has exactly b elements, which lets the caller index it
    // alongside its entries. Zero entries reach the default and give an empty list.
    switch (b) {
        case 1: return {0.0f};
        case 2: return {-75.0f, 75.0f};
        case 3: return {-150.0f, 0.0f, 150.0f};
        case 4: return {-180.0f, -60.0f, 60.0f, 180.0f};
        case 5: return {-180.0f, -90.0f, 0.0f, 90.0f, 180.0f};
        default: return std::vector<float>(b, 0.0f);
    }
}


// Without a player the texts and pictures fall back to English.
Language PlayerLanguage() {
    const PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    return player != nullptr ? player->LangType() : Language::English;
}

// Without a player the stage is 0, which the frame picture treats as a one-step stage and the goal
// list as an ordinary one below the rank floor.
int StageNum() {
    const PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    return player != nullptr ? player->StageNum() : 0;
}

// Passes null through, so an image that is not set becomes a null entry, which FillInfoEntries
// drops before the places are counted.
platform::Node* NodeOf(platform::Image* image) { return image != nullptr ? &image->GetNode() : nullptr; }

}  // namespace

void UIManager::ShowStartUI(float delayTime) { StartSequence(ShowStageStartEffect(delayTime), "ShowStageStartEffect"); }

// A positive delayTime gives the full opening: Ready with its sound for that long, then Go. With
// zero or less the Ready banner is hidden at once and Go appears without the Ready and Go sounds.
platform::Sequence UIManager::ShowStageStartEffect(float delayTime) {
    AudioManager* audio = AudioManager::GetInstance();
    const bool isReady = delayTime > 0.0f;
    hud::Show(objStageReadyEffect, isReady);
    if (isReady && audio != nullptr) audio->PlayReadySE();
    co_await platform::WaitSeconds{delayTime};

    // The stage-start sound belongs to both openings; the Go sound below is added when a Ready
    // came before it.
    if (audio != nullptr) audio->PlayStageStartSE();
    hud::Show(objStageReadyEffect, false);
    hud::Show(objStageGoEffect, true);
    if (isReady && audio != nullptr) audio->PlayGoSE();
    co_await platform::WaitSeconds{goBannerSeconds};

    hud::Show(objStageGoEffect, false);
}

// The two comparisons are independent, so a limit type that is neither Time nor Turn hides both
// counters.
void UIManager::SetGameLimitUI(DataMaster::LimitType limitType) {
    hud::Show(objLimitTime, limitType == DataMaster::LimitType::Time);
    hud::Show(objLimitTurn, limitType == DataMaster::LimitType::Turn);
}

void UIManager::ShowMissionPlayInfo(int missionStep, bool isTutorial) {
    StartSequence(PlayMissionInfoUI(missionStep, isTutorial), "PlayMissionInfoUI");
}

void UIManager::HideMissionInfoPopup() { StartSequence(PlayHideMissionInfoPopup(), "PlayHideMissionInfoPopup"); }

// Cuts the popup short or ends one that a tutorial left open. The frames are hidden after the
// wait, since hiding them together with the start of the tween would leave nothing to see sliding.
platform::Sequence UIManager::PlayHideMissionInfoPopup() {
    hud::Replay(tweenPosInfoOut);
    co_await platform::WaitSeconds{infoCloseSeconds};
    hud::Show(objMoreTurnFrame, false);
    hud::Show(objGameMissionInfoFrame, false);
}

// Fills the popup first and moves it afterwards: limit, frame picture, entries, their places, then
// the covers that depend on those places. After that the steps are purely timed.
platform::Sequence UIManager::PlayMissionInfoUI(int missionStep, bool isTutorial) {
    const int stage = StageNum();
    SetActiveBlackFrame(true);
    hud::Show(objGameMissionInfoFrame, true);
    hud::Show(objMoreTurnFrame, true);
    // Both tweens go back to their start before the contents are filled in; they are replayed once
    // infoSlideInDelay has passed.
    hud::Reset(tweenPosInfoIn);
    hud::Reset(tweenPosMoreTurnFrameIn);

    ShowInfoLimit(stage, missionStep);
    SetInfoFramePicture(stage, missionStep);

    // The number of entries decides the spacing, so all of them have to be collected before the
    // first is placed. The same xs then go to the covers, which keeps each cover aligned with its
    // entry.
    const std::vector<platform::Node*> entries = FillInfoEntries(stage, missionStep);
    const std::vector<float> xs = EntryXs(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) hud::Place(entries[i], {xs[i], 0.0f});
    PlaceInfoDangleCovers(stage, missionStep, xs);

    co_await platform::WaitSeconds{infoSlideInDelay};
    hud::Replay(tweenPosInfoIn);
    hud::Replay(tweenPosMoreTurnFrameIn);
    // In a tutorial the popup stays open after sliding in, until something like
    // HideMissionInfoPopup closes it.
    if (isTutorial) co_return;

    co_await platform::WaitSeconds{infoShownSeconds};
    hud::Replay(tweenPosInfoOut);
    // The two frames leave one after the other. The mission frame starts first and has 0.8 + 0.6 =
    // 1.4 seconds before it is hidden, the more-turn frame 0.6.
    co_await platform::WaitSeconds{moreTurnShownSeconds};
    hud::Replay(tweenPosMoreTurnFrameOut);
    co_await platform::WaitSeconds{infoSlideOutSeconds};
    hud::Show(objMoreTurnFrame, false);
    hud::Show(objGameMissionInfoFrame, false);
}

// Sets the HUD counter, the popup's flag and the more-turn picture from one value, so the three
// agree on the kind of limit.
void UIManager::ShowInfoLimit(int stage, int missionStep) {
    const DBManager* db = DBManager::GetInstance();
    // Whatever is not Time counts as a turn limit here, and so does a missing database. This
    // differs from SetGameLimitUI, which can hide both counters.
    const bool isTime = db != nullptr && db->GetLimitType(stage, missionStep) == DataMaster::LimitType::Time;
    hud::Show(objLimitTime, isTime);
    hud::Show(objLimitTurn, !isTime);
    // The popup shows the flag of the stage's own limit.
    hud::Show(imageInfoLimitTime, isTime);
    hud::Show(imageInfoLimitTurn, !isTime);

    const ResourceManager* r = ResourceManager::GetInstance();
    // The right flag is already visible by now; without resources it keeps the picture it had.
    if (r == nullptr) return;
    const Language lang = PlayerLanguage();
    // The flags come in three languages, with English for any language but Japanese and Korean.
    // The written return type matters: without it the lambda would return a copy of the string.
    const auto byLanguage = [lang](const std::string& en, const std::string& jp, const std::string& kr) -> const std::string& {
        return lang == Language::Japanese ? jp : lang == Language::Korean ? kr : en;
    };
    hud::Picture(imageInfoLimitTime, byLanguage(r->missionInfoTimeFlagEn, r->missionInfoTimeFlagJp, r->missionInfoTimeFlagKr));
    hud::Picture(imageInfoLimitTurn, byLanguage(r->missionInfoTurnFlagEn, r->missionInfoTurnFlagJp, r->missionInfoTurnFlagKr));
    const bool isJapanese = lang == Language::Japanese;
    // This picture has a Japanese version and one for all other languages, so Korean shares the
    // general one here although it has its own flag.
    const std::string& more = isTime ? (isJapanese ? r->moreTimeSpriteJp : r->moreTimeSprite)
                                     : (isJapanese ? r->moreTurnSpriteJp : r->moreTurnSprite);
    hud::Picture(imageAdMoreTurn, more);
}

// Picks one picture by three questions in order: one step or several, time or turn limit, hard or
// normal. Language is the last choice, and the one-step turn pictures have no Japanese version.
void UIManager::SetInfoFramePicture(int stage, int missionStep) {
    const ResourceManager* r = ResourceManager::GetInstance();
    const DBManager* db = DBManager::GetInstance();
    if (r == nullptr || db == nullptr) return;
    const bool isHard = IsEarlyHardStage(stage);
    // Stages below 2 count as one-step without their step count being read. From stage 2 on, a
    // count of 0 means one step and a count of 1 already selects the multi-step pictures.
    const bool isOneStep = stage < 2 || db->GetStepCount(stage) < 1;
    const bool isTime = db->GetLimitType(stage, missionStep) == DataMaster::LimitType::Time;
    const bool isJapanese = PlayerLanguage() == Language::Japanese;
    // Each branch below sets the pointer, so the null never reaches the dereference at the end. A
    // new branch has to keep to that.
    const std::string* picture = nullptr;
    if (isOneStep && !isTime) {
        picture = isHard ? &r->ingameMissionHardSprite : &r->ingameMissionSprite;
    } else if (isOneStep) {
        picture = isHard ? (isJapanese ? &r->ingameMissionTimeHardSpriteJp : &r->ingameMissionTimeHardSprite)
                         : (isJapanese ? &r->ingameMissionTimeSpriteJp : &r->ingameMissionTimeSprite);
    } else {
        picture = isHard ? (isJapanese ? &r->ingameMissionMultiHardSpriteJp : &r->ingameMissionMultiHardSprite)
                         : (isJapanese ? &r->ingameMissionMultiSpriteJp : &r->ingameMissionMultiSprite);
    }
    hud::Picture(imageMissionInfoFrame, *picture);
}

// Shows or hides each goal group and returns the nodes that need a place in the row, from left to
// right. Goals shown without being returned keep their own position, and the caller spaces the
// rest by their number.
std::vector<platform::Node*> UIManager::FillInfoEntries(int stage, int missionStep) {
    platform::Node* groups[] = {objInfoGoalStars, objInfoGoalSpecials, objInfoGoalScore, objInfoGoalBoss, objInfoGoalRock,
                                objInfoGoalBat, objInfoGoalGhost, objInfoGoalJelly, objInfoGoalFrog, objInfoGoalIce,
                                objInfoGoalWeb, objInfoGoalJail, objInfoGoalReaper, objInfoGoalTimeBomb, objInfoGoalDrop,
                                objInfoGoalUFO, objInfoGoalOver, objInfoGoalGoldKey, objInfoGoalCloud,
                                objInfoGoalColorBoxes, objInfoGoalCombo};
    const DBManager* db = DBManager::GetInstance();
    // A rank stage, or a missing database, replaces the whole list with the rank goal. The empty
    // result also means that no dangle cover is placed later.
    if (stage > rankStageFloor || db == nullptr) {
        for (platform::Node* group : groups) hud::Show(group, false);
        hud::Show(objInfoGoalRank, true);
        return {};
    }
    hud::Show(objAllClearMarkInfo, true);
    hud::Show(targetGoalInfoAllClearCount, false);
    hud::Show(objInfoGoalRank, false);

    const GoalTypeSet goals = db->GetGoalType(stage, missionStep);
    const ResourceManager* r = ResourceManager::GetInstance();
    std::vector<platform::Node*> placed;

    // Colours: one entry a colour that counts or must be cleared, or the one all-colours entry.
    const bool hasStars = goals.Contains(Goal::Star) || goals.Contains(Goal::ClearAllStar);
    hud::Show(objInfoGoalStars, hasStars);
    if (hasStars) {
        const std::array<int, colourCount> stars = db->GetStarGoalList(stage, missionStep);
        const std::array<int, colourCount> clears = db->GetClearStarList(stage, missionStep);
        // All colours are merged into one entry when no colour has a clear value of 0. Clears of
        // 1, 1, 1, 1, 1 give the single entry; one 0 among them gives separate entries.
        const bool allClear = std::ranges::none_of(clears, [](int clear) { return clear == 0; });
        for (std::size_t k = 0; k < colourCount; ++k) {
            // A colour may count, be cleared, or both. Stars 10 and clear 0 show the number alone,
            // stars 0 and clear 1 the mark alone. In the all-colours case every separate colour is
            // hidden, and its star count is not shown.
            const bool shown = !allClear && (stars[k] > 0 || clears[k] > 0);
            hud::Show(imageGoalInfoStars[k], shown);
            if (!shown) continue;
            hud::Show(textGoalInfoStarsCount[k], stars[k] > 0);
            hud::Write(textGoalInfoStarsCount[k], stars[k]);
            hud::Show(objStarAllClearMarkInfo[k], clears[k] > 0);
            placed.push_back(NodeOf(imageGoalInfoStars[k]));
        }
        // The image array holds one element more than there are colours; the extra one at index
        // colourCount is the all-colours entry.
        hud::Show(imageGoalInfoStars[colourCount], allClear);
        if (allClear) placed.push_back(NodeOf(imageGoalInfoStars[colourCount]));
    }

    hud::Show(objInfoGoalSpecials, goals.Contains(Goal::Special));
    // Each bomb kind with a positive count takes a place of its own, so the image is returned and
    // not the group around it.
    if (goals.Contains(Goal::Special)) {
        const std::array<int, bombKindCount> bombs = db->GetSpecialGoalList(stage, missionStep);
        for (std::size_t k = 0; k < bombKindCount; ++k) {
            hud::Show(imageGoalInfoSpecials[k], bombs[k] > 0);
            if (bombs[k] <= 0) continue;
            hud::Write(textGoalInfoSpecialsCount[k], bombs[k]);
            placed.push_back(NodeOf(imageGoalInfoSpecials[k]));
        }
    }

    hud::Show(objInfoGoalScore, goals.Contains(Goal::Score));
    // Score and combo are not added to placed and take no slot. A step with a score goal and two
    // single goals spaces just the two, at -75 and 75.
    if (goals.Contains(Goal::Score)) hud::Write(textGoalInfoScoreCount, db->GetGoalScore(stage, missionStep));

    hud::Show(objInfoGoalCombo, goals.Contains(Goal::Combo));
    if (goals.Contains(Goal::Combo)) ShowDigits(imageGoalComboInfoTexts, db->GetComboGoalCount(stage, missionStep));

    // The single entries, in the popup's order, each with its count.
    struct Entry {
        Goal kind;
        platform::Node* group;
        platform::Image* image;
        platform::Text* count;
        int value;
    };
    const int s = stage;
    const int m = missionStep;
    // The order of the rows is the order on screen. Kinds with covered or coloured variants show
    // one sum: 3 jails, 2 of the first cover and 1 of the second read as 6. The counts are fetched
    // for all rows, but a row is shown by its goal type, not by its count.
    const Entry singles[] = {
        {Goal::Boss, objInfoGoalBoss, imageGoalInfoBoss, textGoalInfoBossCount, db->GetBossCount(s, m)},
        {Goal::Rock, objInfoGoalRock, imageGoalInfoRock, textGoalInfoRockCount, db->GetRockGoalCount(s, m)},
        {Goal::Bat, objInfoGoalBat, imageGoalInfoBat, textGoalInfoBatCount, db->GetBatGoalCount(s, m) + db->GetColorBatGoalCount(s, m)},
        {Goal::Ghost, objInfoGoalGhost, imageGoalInfoGhost, textGoalInfoGhostCount,
         db->GetGhostGoalCount(s, m) + db->GetColorGhostGoalCount(s, m)},
        {Goal::Jelly, objInfoGoalJelly, imageGoalInfoJelly, textGoalInfoJellyCount, db->GetJellyGoalCount(s, m)},
        {Goal::Frog, objInfoGoalFrog, imageGoalInfoFrog, textGoalInfoFrogCount, db->GetFrogGoalCount(s, m)},
        {Goal::Ice, objInfoGoalIce, imageGoalInfoIce, textGoalInfoIceCount, db->GetIceGoalCount(s, m)},
        {Goal::SpiderWeb, objInfoGoalWeb, imageGoalInfoWeb, textGoalInfoWebCount, db->GetWebGoalCount(s, m)},
        {Goal::Jail, objInfoGoalJail, imageGoalInfoJail, textGoalInfoJailCount,
         db->GetJailGoalCount(s, m) + db->GetJailCoverGoalCount(s, m) + db->GetJailCover2GoalCount(s, m)},
        {Goal::Reaper, objInfoGoalReaper, imageGoalInfoReaper, textGoalInfoReaperCount, db->GetReaperGoalCount(s, m)},
        {Goal::TimeBomb, objInfoGoalTimeBomb, imageGoalInfoTimeBomb, textGoalInfoTimeBombCount, db->GetTimeBombGoalCount(s, m)},
        {Goal::Drop, objInfoGoalDrop, imageGoalInfoDrop, textGoalInfoDropCount,
         db->GetDropGoalCount(s, m) + db->GetDropCoverGoalCount(s, m) + db->GetDropCover2GoalCount(s, m)},
        {Goal::UFO, objInfoGoalUFO, imageGoalInfoUFO, textGoalInfoUFOCount,
         db->GetUFOGoalCount(s, m) + db->GetUFOCoverGoalCount(s, m) + db->GetUFOCover2GoalCount(s, m)},
        {Goal::Over, objInfoGoalOver, imageOverGoalInfo, textGoalInfoOverCount, db->GetOverGoal(s, m)},
        {Goal::GoldKey, objInfoGoalGoldKey, imageGoalInfoGoldKey, textGoalInfoGoldKeyCount, db->GetGoldKeyGoalCount(s, m)},
    };
    // Here the whole group is the placed node, unlike the colours and bombs, where one group holds
    // several entries.
    for (const Entry& entry : singles) {
        const bool shown = goals.Contains(entry.kind);
        hud::Show(entry.group, shown);
        if (!shown) continue;
        hud::Write(entry.count, entry.value);
        placed.push_back(entry.group);
    }
    if (r != nullptr && goals.Contains(Goal::Boss)) {
        const char16_t letter = db->GetBossType(s, m);
        // B selects icon 1 and C icon 2; any other letter falls back to icon 0.
        hud::Picture(imageGoalInfoBoss, r->goalInfoBossIconSprites[letter == u'B' ? 1 : letter == u'C' ? 2 : 0]);
    }
    if (r != nullptr && goals.Contains(Goal::Over)) {
        hud::Picture(imageOverGoalInfo, r->overGoalSprite[hud::OverIconIndex(db->GetOverCount(s, m))]);
    }

    hud::Show(objInfoGoalColorBoxes, goals.Contains(Goal::ColorBox));
    if (goals.Contains(Goal::ColorBox)) {
        // Position k in this list also selects image k and text k, so the order Y, G, B, P, R has
        // to match the order of those arrays.
        const int boxes[colourCount] = {db->GetColorBoxYGoalCount(s, m), db->GetColorBoxGGoalCount(s, m),
                                        db->GetColorBoxBGoalCount(s, m), db->GetColorBoxPGoalCount(s, m),
                                        db->GetColorBoxRGoalCount(s, m)};
        for (std::size_t k = 0; k < colourCount; ++k) {
            hud::Show(imageGoalInfoColorBoxes[k], boxes[k] > 0);
            if (boxes[k] <= 0) continue;
            hud::Write(textGoalInfoColorBoxesCount[k], boxes[k]);
            placed.push_back(NodeOf(imageGoalInfoColorBoxes[k]));
        }
    }

    hud::Show(objInfoGoalCloud, goals.Contains(Goal::Cloud));
    if (goals.Contains(Goal::Cloud)) {
        hud::Write(textGoalInfoCloudCount, db->GetCloudGoalCount(s, m));
        placed.push_back(objInfoGoalCloud);
    }
    // Null nodes go before the caller counts the entries, otherwise they would leave a gap. Four
    // collected with one null become three, at -150, 0 and 150.
    std::erase(placed, nullptr);
    return placed;
}

// Puts a cover over each entry that a covered dangle points at. The xs must be the ones the
// entries were placed with, because a dangle's type is used as an index into them.
void UIManager::PlaceInfoDangleCovers(int stage, int missionStep, const std::vector<float>& xs) {
    // Hiding all covers first clears the last popup's, and the check for an already shown cover
    // below depends on it.
    for (platform::Node* cover : transSlotInfoDangleCoversInfos) hud::Show(cover, false);
    const DBManager* db = DBManager::GetInstance();
    if (db == nullptr) return;
    const std::array<int, dangleCount> hps = db->GetDangleHps(stage, missionStep);
    const std::array<int, dangleCount> types = db->GetDangleType(stage, missionStep);
    const std::string covers = db->GetDangleCover(stage, missionStep);
    for (std::size_t d = 0; d < hps.size(); ++d) {
        // A dangle counts when it has hit points and its character in covers is '1'. A string
        // shorter than the dangle list leaves the remaining dangles uncovered.
        if (hps[d] <= 0 || d >= covers.size() || covers[d] != '1') continue;
        // A dangle of a negative type stands over no entry.
        if (types[d] < 0) continue;
        // Types count from 1, and 0 is treated like 1. Type 3 gives j = 2; with four entries that
        // is x 60, so the cover stands at 130, -55.
        const int j = types[d] > 0 ? types[d] - 1 : 0;
        if (j >= topDangleCoverCount || static_cast<std::size_t>(j) >= xs.size()) continue;
        platform::Node* cover = transSlotInfoDangleCoversInfos[static_cast<std::size_t>(j)];
        // Several dangles may point at the same entry; the first one shows the cover and the
        // others change nothing.
        if (hud::IsShown(cover)) continue;
        hud::Show(cover, true);
        hud::Place(cover, {xs[static_cast<std::size_t>(j)] + infoCoverOffset.x, infoCoverOffset.y});
    }
}
