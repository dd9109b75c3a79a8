/*
 * Gives HUD tests a stage scene with text and audio added and the interface initialised, plus
 * helpers that step frames, drain recorded sounds and read what is shown and where. The helpers
 * look at the live widgets, so a test steps the frames first and asks afterwards.
 */
#pragma once

#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/GameObjectPool.h"
#include "core/TextMaster.h"
#include "platform/RecordingAudioOutput.h"
#include "scene/AudioSetup.h"
#include "platform/Tween.h"
#include "stage/StageFixture.h"

// The board and the in-game interface with sound, freshly reset as a stage start leaves it.
class HudFixture : public StageFixture {
protected:
    HudFixture() {
        // Both managers join the scene before ui->Init, so Init runs with them already there.
        scene.Managers().Add(std::make_unique<TextMaster>());
        BuildAudio(scene);
        ui->Init();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene.AdvanceFrame();
    }

    // The one-shot sounds started since the last call, by clip name.
    std::vector<std::string> TakeSounds() {
        // The cast to a reference throws std::bad_cast unless the output is the recording one.
        auto& output = dynamic_cast<platform::RecordingAudioOutput&>(AudioManager::GetInstance()->bgmSource->Output());
        std::vector<std::string> clips;
        for (const platform::AudioEvent& event : output.Plays()) clips.push_back(event.clip);
        output.ClearEvents();
        return clips;
    }

    static bool Shown(const platform::Node* node) { return node != nullptr && node->ActiveSelf(); }
    static bool Shown(const platform::Component* widget) { return widget != nullptr && widget->GetNode().ActiveSelf(); }
    static platform::Vec2 At(const platform::Node* node) { return node->localPosition.XY(); }
    static platform::Vec2 At(const platform::Component* widget) { return widget->GetNode().localPosition.XY(); }

    std::size_t IconsInPool() const { return ui->starPool->stackPool.size(); }
};
