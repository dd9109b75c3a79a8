#pragma once

// Which tutorial each stage starts, and the small tip that follows a picture tutorial.
namespace tutorials {

// The sequences a stage may start with; Picture and Small carry an index.
enum class Starter {
    None,
    First,        // guided link of three, stage 1
    Second,       // picture, then guided link of six, stage 2
    Third,        // picture, then guided link of eight, stage 4
    ForceButton,  // the force button tour
    Focus,        // the focus box with the time-mode note
    Drop,         // the drop tutorial board
    Boss,         // the boss tutorial board
    UFO,          // the saucer tutorial board
    Picture,      // a picture tutorial of the index
    Small,        // a small tip of the index
};

struct Start {
    Starter starter = Starter::None;
    int index = -1;
    friend bool operator==(const Start&, const Start&) = default;
};

// The tutorial a stage starts beside (or instead of) its start sequence.
Start ForStage(int stage);
// The tutorial a stage starts on entering mission step 1; nothing on step 2.
Start ForStepOne(int stage);
// The tutorial boards build the stage themselves, so no start sequence starts with them.
bool BuildsBoard(Starter starter);
// The boss and saucer boards start the stage proper later, so the stage start is sent first.
bool SendsStageStart(Starter starter);
// The small tip that follows a picture tutorial of the index, -1 for none.
int SmallTipAfter(int pictureIndex);

}  // namespace tutorials
