#pragma once

#include <string>

namespace platform {
class Button;
class Scene;
}  // namespace platform

// Adds what the game needs to reach outside services: the settings read from assets/, the local
// clients that stand in for the services on a desktop, and the advertising, analytics and
// game-service wrappers over them, started as the scene starts them.
void BuildOutside(platform::Scene& scene);

// Makes a store button buy one product: the wait frame shows and the purchase client is asked.
// Its answer reaches the player's goods through the handlers BuildOutside connects.
void BindPurchaseButton(platform::Scene& scene, platform::Button& button, std::string productId);
