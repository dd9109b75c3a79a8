/*
 * Activates one of three picture nodes by character and deactivates the others; null nodes are
 * skipped.
 */
#include "stage/Wall.h"

#include "platform/Node.h"

void Wall::SetWallType(char index) {
    platform::Node* shown = index == '2' ? objWallSkull : index == '3' ? objWallGear : objWallBall;
    for (platform::Node* picture : {objWallBall, objWallSkull, objWallGear}) {
        if (picture != nullptr) picture->SetActive(picture == shown);
    }
}
