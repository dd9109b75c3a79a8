/*
 * Flattens the scene tree into the order in which it is drawn, and finds what lies under a screen
 * point by walking the canvas layers of that list backwards. Drawing order and hit testing thus
 * rest on the same collection and sorting. ButtonAt builds on the raycast to find the button that
 * takes a touch.
 */
#include "platform/DrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/ScrollView.h"
#include "platform/Widgets.h"

namespace platform {

namespace {

void CollectLayer(const Node& node, std::vector<const Node*>& nodes, std::vector<CanvasLayer>& layers);

void AddLayer(const Node& canvasNode, std::vector<CanvasLayer>& layers) {
    // The index is kept instead of a reference because nested canvases push to the same vector and
    // may reallocate it. Pushing before the walk also puts a parent layer ahead of its nested
    // ones, so at equal sorting order the nested layer is drawn on top.
    const std::size_t index = layers.size();
    layers.push_back({&canvasNode, {}});
    std::vector<const Node*> nodes;
    CollectLayer(canvasNode, nodes, layers);
    layers[index].nodes = std::move(nodes);
}

void CollectLayer(const Node& node, std::vector<const Node*>& nodes, std::vector<CanvasLayer>& layers) {
    nodes.push_back(&node);
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        const Node& child = node.Child(i);
        if (!child.ActiveInHierarchy()) continue;
        if (child.GetComponent<Canvas>() != nullptr) {
            AddLayer(child, layers);
        } else {
            CollectLayer(child, nodes, layers);
        }
    }
}

// The walk stops at a Canvas, so sprites below one do not enter the world list.
void CollectWorld(const Node& node, std::vector<const Node*>& world, std::vector<CanvasLayer>& layers) {
    if (!node.ActiveInHierarchy()) return;
    if (node.GetComponent<Canvas>() != nullptr) {
        AddLayer(node, layers);
        return;
    }
    if (node.GetComponent<SpriteRenderer>() != nullptr) world.push_back(&node);
    for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectWorld(node.Child(i), world, layers);
}

}  // namespace

DrawList CollectDrawList(const Node& root) {
    DrawList list;
    CollectWorld(root, list.world, list.layers);
    // Stability keeps tree order among equals: sprites A, B and C with orders 2, 0 and 2 come out
    // as B, A, C.
    std::stable_sort(list.world.begin(), list.world.end(), [](const Node* a, const Node* b) {
        return a->GetComponent<SpriteRenderer>()->sortingOrder < b->GetComponent<SpriteRenderer>()->sortingOrder;
    });
    std::stable_sort(list.layers.begin(), list.layers.end(), [](const CanvasLayer& a, const CanvasLayer& b) {
        return a.root->GetComponent<Canvas>()->sortingOrder < b.root->GetComponent<Canvas>()->sortingOrder;
    });
    return list;
}

Affine2 CanvasTransform(const Node& node, const Node& layerRoot) {
    if (&node == &layerRoot || node.Parent() == nullptr) return {};
    // The parent's transform stands on the left, so a point goes through the node's own transform
    // first and then outwards to the layer root.
    return CanvasTransform(*node.Parent(), layerRoot) * node.LocalTransform();
}

const Node* RaycastAt(const Node& root, Vec2 screenPosition) { return RaycastAt(CollectDrawList(root), screenPosition); }

const Node* RaycastAt(const DrawList& list, Vec2 screenPosition) {
    // Moves the origin from the bottom-left corner to the canvas centre: on the 720x1280 canvas,
    // (360, 640) becomes (0, 0) and (0, 0) becomes (-360, -640).
    const Vec2 canvasPoint{screenPosition.x - Input::screenWidth * 0.5f, screenPosition.y - Input::screenHeight * 0.5f};
    for (auto layer = list.layers.rbegin(); layer != list.layers.rend(); ++layer) {
        for (auto it = layer->nodes.rbegin(); it != layer->nodes.rend(); ++it) {
            const Node& node = **it;
            const Image* image = node.GetComponent<Image>();
            if (image == nullptr || !image->enabled || !image->raycastTarget) continue;
            const Affine2 transform = CanvasTransform(node, *layer->root);
            // An object shrunk to nothing (a tween from scale 0) cannot be hit.
            if (transform.a * transform.d - transform.b * transform.c == 0.0f) continue;
            // Testing in the image's own space lets a plain box check cover rotated and scaled
            // images. The box is centred on the origin, so a width of 100 accepts x from -50 to
            // 50, edges included.
            const Vec2 local = transform.Inverse().Apply(canvasPoint);
            const Vec2 size = image->Size();
            if (std::abs(local.x) > std::abs(size.x) * 0.5f || std::abs(local.y) > std::abs(size.y) * 0.5f) {
                continue;
            }
            // What a scroll view hides past its edges cannot be touched there.
            if (const ScrollView* view = ClippingView(node); view != nullptr && !view->ViewportContains(canvasPoint)) continue;
            return &node;
        }
    }
    return nullptr;
}

Button* ButtonAt(const Node& root, Vec2 screenPosition) {
    const Node* hit = RaycastAt(root, screenPosition);
    if (hit == nullptr) return nullptr;
    Button* button = hit->GetComponentInParent<Button>();
    return button != nullptr && button->interactable ? button : nullptr;
}

}  // namespace platform
