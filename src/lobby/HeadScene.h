#pragma once

#include "platform/Behaviour.h"
#include "platform/Sequence.h"

// The first scene's one component: it loads the title scene in the background and lets it in
// half a second after it is ready.
class HeadScene : public platform::Behaviour {
public:
    // The first scene's start: NextScene is called by name, 0 s later.
    void Start();
    void NextScene();

private:
    platform::Sequence PlayNextScene();
};
