#pragma once

#include "platform/Sequence.h"
#include "platform/SequenceOwner.h"

namespace platform {
class Device;
class Node;
class Preferences;
}  // namespace platform

// The title and lobby controller. So far it holds what the stage flow asks of it, moves the
// stage records between the local preferences and GameProgress and gives the daily login reward;
// the lobby's screens come with the lobby.
class MenuManager : public platform::SequenceOwner {
public:
    MenuManager(platform::Scheduler& scheduler, platform::Preferences& prefs, const platform::Device& device);

    // The current scene's lobby controller; null when the scene has none.
    static MenuManager* GetInstance();

    // Starts every stage with the start sequence alone, skipping its tutorials.
    bool debugMode = false;

    // The pause popup's music and effect switches show the current settings; the switches come
    // with the lobby's options.
    void SetOptionMusicButtonSprite() {}
    void SetOptionSEButtonSprite() {}

    // What a stage's result asks of the lobby. Until the lobby comes (issue 19) the black cover
    // does not fade, the way back from a stage leads to the title, and the review step starts the
    // next stage at once.
    void StartFadeIn() {}
    void StartFadeOut() {}
    void ShowReviewPopup();
    void AddReviewCounter() {}
    void OnClickStageEndButton();
    // The game view and the title, switched by the way back from a stage.
    platform::Node* objMainGameUI = nullptr;
    platform::Node* objMenuTitleUI = nullptr;

    // The notices of the purchases and the star box come with the lobby's popups (issue 22).
    void ShowBuyResultPopup() {}
    void ShowStarRewardFailPopup() {}
    void OnClickedHideAdRemoveRecommandButton() {}
    void OnClickedHideCouponResultPopupButton() {}

    // Stage records of every stage from the preferences into GameProgress; nothing is saved.
    void LoadLocalData();
    // Stage records of every stage from GameProgress into the preferences, in one save.
    void CommitLocalData();

    // The login reward of the day, at most once a local day (run by the title tap).
    void OpenDailyReward();
    // One login reward: the present of the cycle's day, and on the very first one a booster of
    // four kinds as well. A video repeat gives the day just given again and does not move the
    // cycle on.
    void GiveDailyReward(bool isAdBonus);
    static constexpr int loginCycleDays = 7;

    platform::Node* objDailyBonusAdButton = nullptr;

private:
    platform::Sequence PlayShowDailyRewardResult(int rewardIndex, bool isAdBonus);
    platform::Sequence PlayStartNextGame();

    platform::Preferences& prefs;
    const platform::Device& device;
};
