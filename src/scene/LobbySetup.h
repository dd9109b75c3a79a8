#pragma once

namespace platform {
class Node;
class Scene;
}  // namespace platform

// Adds the stage-record store and the lobby controller to the scene (after the player-data
// manager, which both read) and loads the stage records, as the lobby's start-up does.
void BuildLobby(platform::Scene& scene);

// The groups the lobby controller switches between, made by the main scene in drawing order.
struct LobbyGroups {
    platform::Node& canvas;
    platform::Node& lobby;
    platform::Node& game;
    platform::Node& title;
    // The board's objects in the world.
    platform::Node* board;
};

// Lays out the lobby, the title screen, the shared and lobby popups, the top bar and the covers
// as the editor would, wires them into the lobby controller and the player-data manager, and
// lists every popup for the control interface. Needs the lobby built first.
void BuildLobbyScreens(platform::Scene& scene, const LobbyGroups& groups);
