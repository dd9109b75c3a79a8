#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/PlayerInfoManager.h"
#include "lobby/GameProgress.h"
#include "lobby/MenuManager.h"
#include "platform/Preferences.h"
#include "platform/Scene.h"
#include "platform/WallClock.h"
#include "scene/LobbySetup.h"
#include "scene/PlayerInfoSetup.h"
#include "support/StoredPreferences.h"

namespace testing_support {

// The player data and the lobby's managers in a scene of their own, over a store that holds
// `stored`, with the wall clock fixed at `now`: built and started as the game builds them. The
// store is kept in memory unless one is given.
class LobbyFixture : public ::testing::Test {
protected:
    static constexpr platform::LocalDateTime firstDay{2024, 3, 10, 9, 30, 0};

    void Build(const Stored& stored = {}, platform::LocalDateTime now = firstDay,
               std::unique_ptr<platform::Preferences> prefs = nullptr) {
        scene.reset();
        platform::Device device;
        device.GetWallClock().Set(now);
        scene = std::make_unique<platform::Scene>(Holding(stored, std::move(prefs)), std::move(device));
        BuildPlayerInfo(*scene);
        BuildLobby(*scene);
    }

    void SetNow(platform::LocalDateTime now) { scene->GetDevice().GetWallClock().Set(now); }

    platform::Scene& Scene() { return *scene; }
    platform::Preferences& Prefs() { return scene->Prefs(); }
    PlayerInfoManager& Player() { return *PlayerInfoManager::GetInstance(); }
    GameProgress& Progress() { return *GameProgress::GetInstance(); }
    MenuManager& Menu() { return *MenuManager::GetInstance(); }

    std::unique_ptr<platform::Scene> scene;
};

}  // namespace testing_support
