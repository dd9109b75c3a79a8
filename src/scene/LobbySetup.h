#pragma once

namespace platform {
class Scene;
}

// Adds the stage-record store and the lobby controller to the scene (after the player-data
// manager, which both read) and loads the stage records, as the lobby's start-up does.
void BuildLobby(platform::Scene& scene);
