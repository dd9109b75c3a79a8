#include "scene/CallLog.h"

#include "platform/Scene.h"

CallLog* CallLog::GetInstance() { return platform::Scene::Current().Managers().Find<CallLog>(); }

void CallLog::Record(std::string call) {
    if (CallLog* log = GetInstance()) log->calls.push_back(std::move(call));
}
