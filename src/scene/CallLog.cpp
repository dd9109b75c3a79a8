/*
 * Finds the scene's log among its managers and appends to it; a full log of 65536 sheds 32768 at
 * once, so the erase's shifting stays rare.
 */
#include "scene/CallLog.h"

#include <cstddef>
#include <utility>

#include "platform/Scene.h"

CallLog* CallLog::GetInstance() { return platform::Scene::Current().Managers().Find<CallLog>(); }

void CallLog::Record(std::string call) {
    if (CallLog* log = GetInstance()) log->Add(std::move(call));
}

void CallLog::Add(std::string call) {
    if (calls.size() >= maxCalls) {
        calls.erase(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(maxCalls / 2));
    }
    calls.push_back(std::move(call));
}
