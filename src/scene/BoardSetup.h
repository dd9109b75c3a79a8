#pragma once

namespace platform {
class Node;
class PhysicsWorld;
class Scene;
}  // namespace platform

// The board as the editor would lay it out: the physics world, the container walls, the ball pool
// with its piece template, the spark pool, the cloud template, the board controller and the
// camera. Needs the sprite registry in the scene first.
void BuildBoard(platform::Scene& scene, platform::Node& world);

// One copy of the piece template, under parent, inactive pictures and effects as a fresh piece has.
platform::Node& BuildBallPiece(platform::Node& parent, platform::PhysicsWorld& world);
