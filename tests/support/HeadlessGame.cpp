#include "support/HeadlessGame.h"

namespace testing_support {

HeadlessGame::HeadlessGame() : scene(std::make_unique<platform::Scene>()) {}

void HeadlessGame::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) scene->AdvanceFrame(platform::ticksPerFrame);
}

void HeadlessGame::StepSeconds(double seconds) {
    const platform::Ticks end = scene->GetClock().GameTicks() + platform::SecondsToTicks(seconds);
    while (scene->GetClock().GameTicks() < end) scene->AdvanceFrame(platform::ticksPerFrame);
}

}  // namespace testing_support
