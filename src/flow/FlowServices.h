#pragma once

// The managers the stage flow calls, each reached only when the scene has it: a scene without an
// interface or sound (a test's) still plays its stage.

#include "core/AudioManager.h"
#include "core/DBManager.h"
#include "hud/UIManager.h"
#include "platform/Log.h"

namespace flow {

template <typename Call>
void Ui(Call call) {
    if (UIManager* ui = UIManager::GetInstance()) call(*ui);
}

template <typename Call>
void Audio(Call call) {
    if (AudioManager* audio = AudioManager::GetInstance()) call(*audio);
}

// The stage database, or null with a log line: every query then falls back to its default.
inline const DBManager* Db() {
    const DBManager* db = DBManager::GetInstance();
    if (db == nullptr) platform::LogError("GameMaster: the scene has no stage database");
    return db;
}

}  // namespace flow
