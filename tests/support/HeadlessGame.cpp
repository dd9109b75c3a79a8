/*
 * Drives the game scene without a screen: time moves only by whole frames the test asks for, and
 * touches go in through the scene's input. Release reports the finger up at the point the last
 * TouchWorld stored.
 */
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include "lobby/MenuManager.h"

namespace testing_support {

HeadlessGame::HeadlessGame(std::unique_ptr<platform::Preferences> preferences,
                           std::optional<std::uint64_t> boardSeed)
    : mainScene(std::make_unique<MainScene>(std::move(preferences), platform::Device{}, nullptr, boardSeed)) {}

void HeadlessGame::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) GetScene().AdvanceFrame(platform::ticksPerFrame);
}

void HeadlessGame::StepSeconds(double seconds) {
    // The end is fixed once in ticks, so a span that is no whole number of frames runs over by
    // less than a frame, and zero seconds runs none.
    const platform::Ticks end = GetScene().GetClock().GameTicks() + platform::SecondsToTicks(seconds);
    while (GetScene().GetClock().GameTicks() < end) GetScene().AdvanceFrame(platform::ticksPerFrame);
}

void HeadlessGame::TouchWorld(platform::Vec2 world) {
    lastTouch = GetScene().MainCamera().WorldToScreenPoint(world);
    GetScene().GetInput().ReportTouch(true, lastTouch);
}

void HeadlessGame::Release() { GetScene().GetInput().ReportTouch(false, lastTouch); }

void HeadlessGame::HoldTitle() {
    if (MenuManager* menu = MenuManager::GetInstance()) menu->StopAllSequences();
}

platform::Node& HeadlessGame::NodeAt(const std::string& path) {
    platform::Node* node = Root().Find(path);
    if (node == nullptr) {
        ADD_FAILURE() << "no object at " << path;
        // ADD_FAILURE does not end the test, so a valid node must still come back.
        return Root();
    }
    return *node;
}

}  // namespace testing_support
