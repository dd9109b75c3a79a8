#pragma once

namespace platform {
class Node;
class Scene;
}  // namespace platform

// The in-game interface as the editor would lay it out, under the game group of the canvas: the
// top frame with the limit, the goal panel and the score, the bottom frame with the boosters and
// the force button, the labels that follow the board, the banners, the mission-info popup, the
// dimming frames and the star pool of flying icons. Every object is wired into UIManager, which
// must be in the scene with the sprite registry.
void BuildHud(platform::Scene& scene, platform::Node& canvas, platform::Node& game);
