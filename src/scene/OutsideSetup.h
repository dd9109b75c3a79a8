#pragma once

namespace platform {
class Scene;
}

// Adds what the game needs to reach outside services: the settings read from assets/, the local
// clients that stand in for the services on a desktop, and the advertising, analytics and
// game-service wrappers over them, started as the scene starts them.
void BuildOutside(platform::Scene& scene);
