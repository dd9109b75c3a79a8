#pragma once

#include <string>
#include <vector>

// Calls into the parts of the game that do not exist yet (the interface, the lobby, advertising,
// analytics), in the order they were made, so that tests can see what was asked of them.
class CallLog {
public:
    // The current scene's log; null when the scene has none.
    static CallLog* GetInstance();
    // Into the current scene's log, when there is one.
    static void Record(std::string call);

    const std::vector<std::string>& Calls() const { return calls; }
    void Clear() { calls.clear(); }

private:
    std::vector<std::string> calls;
};
