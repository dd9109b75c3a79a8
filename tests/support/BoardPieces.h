#pragma once

#include <functional>

#include "platform/Math.h"

class Ball;
class GameMaster;

namespace testing_support {

// Puts a piece from the ball pool on the board at a place, dressed by `dress` (one of Ball's kind
// set-ups, with any covers), and files it in the board lists its kind belongs to, as the stage's
// placement would: every piece in ballList; rock-kind pieces in rockList; ice blocks in iceList;
// balls under one or two layers of jelly, frogs and webs in jellyList, frogList and webList.
// Throws, failing the test, when the pool is empty.
Ball& PlacePiece(GameMaster& master, platform::Vec2 place, const std::function<void(Ball&)>& dress);

}  // namespace testing_support
