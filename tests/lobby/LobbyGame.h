#pragma once

#include <memory>
#include <string>

#include "core/PlayerInfoManager.h"
#include "lobby/MenuManager.h"
#include "platform/Preferences.h"
#include "support/HeadlessGame.h"
#include "support/StoredPreferences.h"

namespace testing_support {

// The whole game brought through its title into the lobby, as a player's tap does, with stages
// 1 to `cleared` recorded as cleared.
class LobbyGame {
public:
    explicit LobbyGame(int cleared = 0, Stored stored = {}) : game(Store(cleared, std::move(stored))) {
        game.StepSeconds(titleReadySeconds);
        MenuManager::GetInstance()->OnClickTitleButton();
        game.StepSeconds(lobbyOpenSeconds);
        // The day's login reward is closed as a player closes it.
        if (Menu().IsActivedRewardPopup()) Menu().OnClickedCloseRewardButton();
        if (Menu().IsActivedTutoInfoPopup()) Menu().OnClickedCloseTutoInfoPopup();
    }

    static constexpr double titleReadySeconds = 1.2;
    // The tap's rows end 3 s after it.
    static constexpr double lobbyOpenSeconds = 3.1;

    HeadlessGame game;
    MenuManager& Menu() { return *MenuManager::GetInstance(); }
    PlayerInfoManager& Player() { return *PlayerInfoManager::GetInstance(); }

private:
    static std::unique_ptr<platform::Preferences> Store(int cleared, Stored stored) {
        for (int stage = 1; stage <= cleared; ++stage) stored.emplace_back(StageKey(stage), 1);
        return Holding(stored);
    }
    static std::string StageKey(int stage) { return "Stage_" + std::to_string(stage) + "_Star"; }
};

}  // namespace testing_support
