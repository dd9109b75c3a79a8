#include "platform/Widgets.h"

#include "platform/Node.h"

namespace platform {

bool Button::Click() {
    if (!interactable || !GetNode().ActiveInHierarchy() || !onClick) return false;
    // A handler may hide or destroy this very button: call a copy.
    auto handler = onClick;
    handler();
    return true;
}

}  // namespace platform
