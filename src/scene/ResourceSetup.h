#pragma once

namespace platform {
class Scene;
}

// Adds the sprite registry to the scene and draws the game's art into the scene's sprite library.
void BuildResources(platform::Scene& scene);
