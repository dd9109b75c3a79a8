#pragma once

#include <cstddef>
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

    // The log keeps the newest calls only, so a long session in the window cannot grow it
    // without bound: past maxCalls the older half is dropped.
    static constexpr std::size_t maxCalls = 1 << 16;

    const std::vector<std::string>& Calls() const { return calls; }
    void Clear() { calls.clear(); }
    void Add(std::string call);

private:
    std::vector<std::string> calls;
};
