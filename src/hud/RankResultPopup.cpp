// UIManager's rank result popup: the score counting up, the best score, the new-record marks and
// the grade of the result.
#include <string>

#include "core/PlayerInfoManager.h"
#include "core/ResourceManager.h"
#include "hud/HudWidgets.h"
#include "hud/UIManager.h"

namespace {

using Language = DataMaster::LanguageType;

// Valid grades run from 0 to 9.
constexpr int gradeCount = 10;

}  // namespace

void UIManager::ShowRankStageClearUI(DataMaster::RankGameType type, bool isNewRecord, int score, int scoreMax) {
    SetActiveAllBlackFrame(true);
    SetActiveRankGameClearFrame(true);
    StartSequence(PlayScoreUpEffect(textRankModeClearScore, 0, score), "PlayScoreUpEffect");
    // A new record is itself the best score, so the popup does not depend on whether scoreMax
    // already includes it.
    hud::Write(textRankModeClearBestScore, isNewRecord ? score : scoreMax);
    hud::Show(objRankModeClearNew, isNewRecord);
    hud::Show(objRankModeClearEffect, isNewRecord);
    if (isNewRecord) {
        // Hidden at first; ShowRankRecordEffect brings it in later.
        hud::Show(objRankRecordEffect, false);
        hud::Replay(tweenAlphaNewRecord);
        hud::Replay(tweenScaleNewRecord);
        hud::Replay(tweenAlphaNewRecordGrade);
        hud::Replay(tweenScaleNewRecordGrade);
        hud::Replay(tweenScaleNewRecordEffect);
    } else if (imageRankModeClearMark != nullptr) {
        // Without a record none of the record tweens is replayed, so the mark is put at full
        // opacity and size directly, whatever an earlier popup left on it.
        imageRankModeClearMark->color = {1.0f, 1.0f, 1.0f, 1.0f};
        imageRankModeClearMark->GetNode().localScale = {1.0f, 1.0f, 1.0f};
    }

    const ResourceManager* r = ResourceManager::GetInstance();
    const int mode = ToInt(type);
    int grade = 0;
    // End is the bound of the modes, not a mode with a title.
    if (mode >= 0 && mode < ToInt(DataMaster::RankGameType::End)) {
        if (r != nullptr) {
            const PlayerInfoManager* player = PlayerInfoManager::GetInstance();
            const Language lang = player != nullptr ? player->LangType() : Language::English;
            // Bound by reference, so the registry is not copied. Languages other than Japanese and
            // Korean get the English titles.
            const RegistryArray<std::string>& titles = lang == Language::Japanese ? r->rankModeTitleJPSprites
                                                       : lang == Language::Korean ? r->rankModeTitleKRSprites
                                                                                  : r->rankModeTitleENSprites;
            hud::Picture(imageRankModeClearTitle, titles[mode]);
        }
        // The grading function is optional; if none is set, the result counts as ungraded and both
        // grade images are hidden.
        grade = rankGrade ? rankGrade(type, score) : -1;
    }
    // A negative grade (no record) shows no mark.
    const bool isGraded = grade >= 0 && grade < gradeCount;
    hud::Show(imageRankModeClearMark, isGraded);
    hud::Show(imageRankModeClearPer, isGraded);
    // Without a resource manager the images are still shown, with the pictures they had before.
    if (isGraded && r != nullptr) {
        hud::Picture(imageRankModeClearMark, r->rankModeMarkBigSprites[grade]);
        hud::Picture(imageRankModeClearPer, r->rankModePerSprites[grade]);
    }
    hud::Replay(tweenPositionPopupRankClear);
}

void UIManager::ShowRankRecordEffect() { hud::Show(objRankRecordEffect, true); }

// A separate tween from those ShowRankStageClearUI replays, which leaves it to the caller when
// this one starts.
void UIManager::StartTweenAlphaRankNewMark() { hud::Replay(tweenAlphaNewRecordAfter); }
