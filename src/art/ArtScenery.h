#pragma once

#include <string>

#include "art/ArtKit.h"

namespace platform {
class SpriteLibrary;
}

// Pictures of the board's own scene objects, which the scene names directly rather than through
// the sprite registry: the three fixed-wall kinds, the rock-hit burst and the map frames.
namespace art::scenery {

inline constexpr const char* wallBall = "fixed-wall-ball";
inline constexpr const char* wallSkull = "fixed-wall-skull";
inline constexpr const char* wallGear = "fixed-wall-gear";
inline constexpr const char* rockHit = "rock-hit";
// The frames of map types 1 to mapFrameCount, drawn over the whole view like the background.
inline constexpr int mapFrameCount = 46;
std::string MapFrame(int mapType);
// Pixels per unit of the scenery pictures that stand for a piece.
inline constexpr float piecePixelsPerUnit = art::piecePixelsPerUnit;
// The frames are drawn small and stretched, as the backgrounds are.
inline constexpr float framePixelsPerUnit = 25.0f;

// Names every scenery picture in the library; each is drawn when first shown.
void MakeScenery(platform::SpriteLibrary& library);

}  // namespace art::scenery
