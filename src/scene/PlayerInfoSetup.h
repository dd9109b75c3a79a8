#pragma once

namespace platform {
class Scene;
}

// Adds the player-data manager to the scene, with the interface manager and the outside services
// it calls and the CallLog, then wakes and starts it: the language is settled before the player
// state loads.
void BuildPlayerInfo(platform::Scene& scene);
