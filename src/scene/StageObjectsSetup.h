#pragma once

class GameMaster;

namespace platform {
class Node;
class PhysicsWorld;
class Scene;
}  // namespace platform

// The board objects a mission step's dressing and fixed pieces use, as the editor would lay them
// out: the map frames and their placeholders, the long ground, the wall template and the rock-hit
// effects. Called by the board's set-up once the controller and the ball pool exist.
void BuildStageObjects(platform::Scene& scene, platform::Node& board, GameMaster& master, platform::PhysicsWorld& physics);
