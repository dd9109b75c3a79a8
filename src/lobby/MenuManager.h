#pragma once

#include "platform/SequenceOwner.h"

namespace platform {
class Preferences;
}  // namespace platform

// The title and lobby controller. So far it holds what the stage flow asks of it and moves the
// stage records between the local preferences and GameProgress; the lobby's screens come with
// the lobby.
class MenuManager : public platform::SequenceOwner {
public:
    MenuManager(platform::Scheduler& scheduler, platform::Preferences& prefs);

    // The current scene's lobby controller; null when the scene has none.
    static MenuManager* GetInstance();

    // Starts every stage with the start sequence alone, skipping its tutorials.
    bool debugMode = false;

    // The pause popup's music and effect switches show the current settings; the switches come
    // with the lobby's options.
    void SetOptionMusicButtonSprite() {}
    void SetOptionSEButtonSprite() {}

    // The notices of the purchases and the star box come with the lobby's popups (issue 22).
    void ShowBuyResultPopup() {}
    void ShowStarRewardFailPopup() {}
    void OnClickedHideAdRemoveRecommandButton() {}

    // Stage records of every stage from the preferences into GameProgress; nothing is saved.
    void LoadLocalData();
    // Stage records of every stage from GameProgress into the preferences, in one save.
    void CommitLocalData();

private:
    platform::Preferences& prefs;
};
