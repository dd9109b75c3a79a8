#pragma once

#include <vector>

#include "platform/Math.h"

namespace platform {

class Button;
class Node;

// One interface layer: a Canvas object and the objects below it, in tree order. A Canvas deeper
// down starts a layer of its own.
struct CanvasLayer {
    const Node* root = nullptr;
    std::vector<const Node*> nodes;
};

// What one frame draws, in order: the world's sprites (by sorting order, then tree order), then
// the canvas layers (by the Canvas's sorting order, then tree order). Inactive objects and
// everything below them are left out.
struct DrawList {
    std::vector<const Node*> world;
    std::vector<CanvasLayer> layers;
};

DrawList CollectDrawList(const Node& root);

// From an object's own pixels to its layer's: origin at the canvas centre, y up. The layer's root
// is the origin whatever its own transform.
Affine2 CanvasTransform(const Node& node, const Node& layerRoot);

// The object of the topmost enabled raycast-target Image under a screen position (bottom-left
// origin), as drawn; nothing when no image lies there.
const Node* RaycastAt(const Node& root, Vec2 screenPosition);
// The same over a draw list already collected.
const Node* RaycastAt(const DrawList& list, Vec2 screenPosition);

// The topmost enabled raycast-target Image under a screen position (bottom-left origin), as drawn, decides:
// its object's Button, or the nearest one above it, when that button is interactable. An Image
// without a button over it blocks what lies below.
Button* ButtonAt(const Node& root, Vec2 screenPosition);

}  // namespace platform
