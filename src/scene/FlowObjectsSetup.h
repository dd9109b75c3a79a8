#pragma once

class GameMaster;

namespace platform {
class Node;
class Scene;
}  // namespace platform

// The board objects the stage flow plays and switches: the camera's states "Main_Cam0" and
// "Main_Cam1", the background's "Main_Bg0" to "Main_Bg2", the ground that breaks between mission
// steps, the physics frame and the clear-all block with its light. Called by the board's set-up
// once the background and the walls exist.
void BuildFlowObjects(platform::Scene& scene, platform::Node& board, GameMaster& master);
