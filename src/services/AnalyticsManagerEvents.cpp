#include <string>

#include "platform/Scene.h"
#include "scene/CallLog.h"
#include "services/AnalyticsManager.h"

AnalyticsManager* AnalyticsManager::GetInstance() {
    return platform::Scene::Current().Managers().Find<AnalyticsManager>();
}

void AnalyticsManager::SendAnalyticsEvent(AnalyticsType type, int option1, int option2, int option3, int option4) {
    CallLog::Record("AnalyticsManager::SendAnalyticsEvent(" + std::string(AnalyticsTypeName(type)) + ", " +
                    std::to_string(option1) + ", " + std::to_string(option2) + ", " + std::to_string(option3) +
                    ", " + std::to_string(option4) + ")");
}
