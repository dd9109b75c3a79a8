#pragma once

namespace platform {
class Scene;
}

// Adds the player-data manager to the scene, with the interface, advertising and analytics
// managers it calls and the CallLog that records those calls, then wakes and starts it: the
// language is settled before the player state loads.
void BuildPlayerInfo(platform::Scene& scene);
