// The lobby's rank-mode popups: the selection of the five modes with the grade of each stored
// record, and the information of one mode, which arms its stage for the start button.

#include <string>

#include "core/PlayerInfoManager.h"
#include "core/PreferenceKeys.h"
#include "core/ResourceManager.h"
#include "core/TextMaster.h"
#include "hud/HudWidgets.h"
#include "lobby/MenuManager.h"
#include "platform/Preferences.h"

namespace {

using hud::Show;
using Language = DataMaster::LanguageType;

// End closes the enum, so its value is the number of modes. It bounds the loop over the marks as
// well as the index check in OnClickedInfoRankButton.
constexpr int rankModeCount = ToInt(DataMaster::RankGameType::End);
// Rank stages are numbered upwards from here by mode: mode 0 is stage 9901, mode 3 is 9904. These
// numbers lie above the limit of the ordinary stage-info popup, which refuses them.
constexpr int firstRankStage = 9901;
constexpr int noGrade = -1;
// Asks GetRankGrade for the grade of the stored record.
constexpr int storedRecord = -1;

// A grade mark and its share picture, hidden when the mode has no record.
void ShowGrade(platform::Image* mark, platform::Image* share, int grade, const RegistryArray<std::string>& marks,
               const ResourceManager& r) {
    // The return below must come before the lookups, because the missing grade is -1 and is no
    // index into the sprite lists.
    const bool isGraded = grade != noGrade;
    Show(mark, isGraded);
    Show(share, isGraded);
    if (!isGraded) return;
    hud::Picture(mark, marks[grade]);
    hud::Picture(share, r.rankModePerSprites[grade]);
}

}  // namespace

void MenuManager::OnClickedRankGameSelectButton() {
    OnClickClosePopupButton();
    Show(objRankSelectPopup, true);
    const PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    const ResourceManager* r = ResourceManager::GetInstance();
    if (player != nullptr && r != nullptr) {
        // One mode number picks the mark, the share picture and the stored grade, so the image
        // arrays have to be in the order of RankGameType.
        for (int mode = 0; mode < rankModeCount; ++mode) {
            const auto i = static_cast<std::size_t>(mode);
            ShowGrade(imageRankSelectMarks[i], imageRankSelectPers[i], player->GetRankGrade(mode, storedRecord),
                      r->rankModeMarkSmallSprites, *r);
        }
    }
    // The flag is written and saved on the first opening only; later openings find 1 and leave the
    // preferences alone.
    if (prefs.GetInt(PreferenceKeys::RankModeFirstNoti.name, 0) == 0) {
        prefs.SetInt(PreferenceKeys::RankModeFirstNoti.name, 1);
        prefs.Save();
    }
}

// An index outside the modes, or a missing player, returns before the stage is changed. After that
// the stage stays set even if the popup is closed without a start.
void MenuManager::OnClickedInfoRankButton(int modeType) {
    if (modeType < 0 || modeType >= rankModeCount) return;
    PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    if (player == nullptr) return;
    player->InitStageInfo(firstRankStage + modeType);

    const Language lang = player->LangType();
    if (const TextMaster* texts = TextMaster::GetInstance()) {
        // The description codes must stand in the enum one after another in mode order, as mode 2
        // reads the code two after RankModeDesc1.
        const auto code = static_cast<TextMaster::TextCode>(ToInt(TextMaster::TextCode::RankModeDesc1) + modeType);
        const std::string desc(texts->GetText(code, lang));
        hud::Write(textRankModeInfoDesc, desc);
        hud::Write(textRankModeDesc, desc);
    }
    const auto mode = static_cast<DataMaster::RankGameType>(modeType);
    hud::Write(textRankModeScore, player->RankRecord(mode));

    if (const ResourceManager* r = ResourceManager::GetInstance()) {
        ShowGrade(imageRankModeReadyMark, imageRankModeReadyPer, player->GetRankGrade(modeType, storedRecord),
                  r->rankModeMarkBigSprites, *r);
        // Titles are pictures, not text, so each language needs its own list. Languages other than
        // Japanese and Korean get the English one.
        const RegistryArray<std::string>& titles = lang == Language::Japanese ? r->rankModeTitleJPSprites
                                                   : lang == Language::Korean ? r->rankModeTitleKRSprites
                                                                              : r->rankModeTitleENSprites;
        hud::Picture(imageRankModeTitle, titles[modeType]);
    }
    Show(objInfoRankPopup, true);
}
