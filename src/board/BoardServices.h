#pragma once

// The managers the obstacle rules call, each reached only when the scene has it: a board without
// an interface or sound (a test's) still plays by its rules.

#include "core/AudioManager.h"
#include "hud/UIManager.h"

namespace board {

template <typename Call>
void Ui(Call call) {
    if (UIManager* ui = UIManager::GetInstance()) call(*ui);
}

template <typename Call>
void Audio(Call call) {
    if (AudioManager* audio = AudioManager::GetInstance()) call(*audio);
}

}  // namespace board
