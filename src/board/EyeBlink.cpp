/*
 * Runs a loop that redraws an eye's visibility at a fixed interval for as long as the eye stays
 * below this object.
 */
#include "board/EyeBlink.h"

#include "platform/Node.h"

namespace {

constexpr float blinkInterval = 0.75f;

// Compares addresses only, so an eye that is gone is never touched.
bool InSubtree(const platform::Node& root, const platform::Node* target) {
    // The root itself is not compared, only what lies below it.
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        const platform::Node& child = root.Child(i);
        if (&child == target || InSubtree(child, target)) return true;
    }
    return false;
}

}  // namespace

void EyeBlink::StartBlink() { GetNode().StartSequence(BlinkLoop(), "BlinkEye"); }

bool EyeBlink::EyeExists() const { return objEye != nullptr && InSubtree(GetNode(), objEye); }

platform::Sequence EyeBlink::BlinkLoop() {
    // Tested again after every wait, because the eye may have been destroyed meanwhile.
    while (EyeExists()) {
        objEye->SetActive(random.Range(1, 10) == 1);
        co_await platform::WaitSeconds{blinkInterval};
    }
}
