#pragma once

#include <cstdint>

#include "platform/Math.h"

// The board's container in the ball pool's space (which is world space: the pool's object sits at
// the origin). Eight spawn columns from x = -2.44 to 2.44 and balls of radius 0.36 fill the width;
// the bottom row rests at y = -3.6. Below the floor a closed bin keeps the pieces parked at (0, -6)
// until a dangle lets them fall back in from y = 2.35; the camera keeps the bin out of view.
struct BoardLayout {
    BoardLayout() = delete;

    static constexpr float innerHalfWidth = 2.88f;
    static constexpr float floorTop = -3.96f;
    static constexpr float binFloorTop = -6.36f;
    static constexpr float wallThickness = 0.4f;
    // High enough for the last spawn slot (y 14.1) and a board lifted 10 units at the next mission step.
    static constexpr float wallTop = 20.0f;
    static constexpr platform::Vec2 hidingPlace{0.0f, -6.0f};
    static constexpr platform::Vec2 cameraPosition{0.0f, 1.0f};

    // Physics layers: walls on the default layer, piece bodies on the ball layer, the blast areas
    // and the drop sensors on layers that see only the pieces, the touch targets on a layer of
    // their own that collides with nothing.
    static constexpr int wallLayer = 0;
    static constexpr int ballLayer = 8;
    static constexpr int bombAreaLayer = 9;
    static constexpr int touchLayer = 10;
    // The drop sensors along the floor and the lower corners: triggers that see only the pieces.
    static constexpr int dropSensorLayer = 11;
    static constexpr std::uint32_t ballLayerMask = 1u << ballLayer;
    static constexpr std::uint32_t touchLayerMask = 1u << touchLayer;
};
