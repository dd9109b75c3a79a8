#pragma once

// The stages that wear the hard-stage pictures in the lobby map, the stage-info popup and the
// in-game top frame.
bool IsHardStage(int stageNum);
// The in-game mission-info popup knows only the hard stages up to 492, the first 37 of the list.
bool IsEarlyHardStage(int stageNum);
