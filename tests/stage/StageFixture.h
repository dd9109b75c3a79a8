#pragma once

#include <memory>

#include "board/BoardFixture.h"
#include "core/DBManager.h"
#include "core/PlayerInfoManager.h"
#include "scene/PlayerInfoSetup.h"

// The board with the player state and an empty stage database, whose records the test writes.
class StageFixture : public BoardFixture {
protected:
    StageFixture() {
        BuildPlayerInfo(scene);
        db = &scene.Managers().Add(std::make_unique<DBManager>());
        player = PlayerInfoManager::GetInstance();
    }

    void PlayStage(int stage, DBManager::StageInfo info) {
        db->SetTestMissionInfo(stage, 0, info);
        player->SetStageNum(stage);
    }

    DBManager* db = nullptr;
    PlayerInfoManager* player = nullptr;
};
