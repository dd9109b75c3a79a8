#pragma once

class GameMaster;

namespace platform {
class Node;
class PhysicsWorld;
class Scene;
}  // namespace platform

// The bombs' objects as the editor would lay them out: the seven blast areas with their trigger
// shapes, the blast and fusion effect pools, the shared blast flash and the tutorial bomb hand,
// all under the board's object. Needs the sprite registry and the board's controller.
void BuildBombs(platform::Scene& scene, platform::Node& board, platform::PhysicsWorld& physics, GameMaster& master);

// Names the pictures of the marks a bomb piece shows around its body, for the piece template.
void AddBombMarkPictures(platform::Scene& scene);
