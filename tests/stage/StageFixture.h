#pragma once

#include <memory>

#include "board/BoardFixture.h"
#include "core/DBManager.h"
#include "core/PlayerInfoManager.h"
#include "hud/UIManager.h"
#include "scene/HudSetup.h"
#include "scene/PlayerInfoSetup.h"

// The board with the player state, the in-game interface and an empty stage database, whose
// records the test writes.
class StageFixture : public BoardFixture {
protected:
    StageFixture() {
        BuildPlayerInfo(scene);
        db = &scene.Managers().Add(std::make_unique<DBManager>());
        player = PlayerInfoManager::GetInstance();
        platform::Node& canvas = scene.Root().AddChild("Canvas");
        canvas.AddComponent<platform::Canvas>();
        BuildHud(scene, canvas, canvas.AddChild("Game"));
        ui = UIManager::GetInstance();
    }

    void PlayStage(int stage, DBManager::StageInfo info) {
        db->SetTestMissionInfo(stage, 0, info);
        player->SetStageNum(stage);
    }

    // Whether a counter change still waits to reach the goal panel.
    bool IsCounterChangePending() const { return ui->IsRunning("PlayChangeGoalCount"); }

    DBManager* db = nullptr;
    PlayerInfoManager* player = nullptr;
    UIManager* ui = nullptr;
};
