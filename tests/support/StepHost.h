#pragma once

#include <string>

#include "scene/ControlInterface.h"
#include "support/HeadlessGame.h"

namespace testing_support {

// The control interface's host over the headless game: a step runs its frames, a screenshot fails
// (nothing is drawn).
class StepHost : public ControlHost {
public:
    explicit StepHost(HeadlessGame& game) : game(game) {}
    void StepSeconds(double seconds) override { game.StepSeconds(seconds); }
    bool SaveScreenshot(const std::string& /*path*/, std::string& error) override {
        error = "no renderer in this test";
        return false;
    }

private:
    HeadlessGame& game;
};

}  // namespace testing_support
