// Sending analytics events: the readiness check, and the kinds that become an event with their
// names and parameter formats.
#include <cstdlib>
#include <string>

#include "platform/Scene.h"
#include "services/AnalyticsManager.h"

namespace {

using Type = AnalyticsManager::AnalyticsType;

// A number written with at least `width` digits, zeros in front; a minus sign comes before them.
std::string Padded(int value, int width) {
    const long long magnitude = std::llabs(static_cast<long long>(value));
    std::string digits = std::to_string(magnitude);
    if (digits.size() < static_cast<std::size_t>(width)) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

// Events whose value is "{0:D4}" of option1 followed by a fixed text.
struct StageEvent {
    Type type;
    const char* name;
    const char* parameter;
    const char* suffix;
};

constexpr StageEvent stageEvents[] = {
    {Type::stage_Start, "stage_Event", "stage_Start_Event", "stage_Start"},
    {Type::stage_Clear_Event, "stage_Event", "stage_Clear_Event", "stage_Clear_Event"},
    {Type::stage_Gameover, "stage_Event", "stage_Gameover_Event", "stage_Gameover"},
    {Type::Stage_item_01Hammer, "Stage_item", "Stage_item_01Hammer", "Stage_item_01Hammer"},
    {Type::Stage_item_02Rainbow, "Stage_item", "Stage_item_02Rainbow", "Stage_item_02Rainbow"},
    {Type::Stage_item_03Thunder, "Stage_item", "Stage_item_03Thunder", "Stage_item_03Thunder"},
    {Type::Stage_item_04Bomb, "Stage_item", "Stage_item_04Bomb", "Stage_item_04Bomb"},
    {Type::Stage_item_05Bomb2, "Stage_item", "Stage_item_05Bomb2", "Stage_item_05Bomb2"},
    {Type::Stage_item_06Shuffle, "Stage_item", "Stage_item_06Shuffle", "Stage_item_06Shuffle"},
    {Type::Collect_StarBox, "Stage_Collect", "Collect_StarBox", "Stage_Collect_StarBox"},
};

// Events whose value is the integer 1.
struct CountEvent {
    Type type;
    const char* parameter;
};

constexpr CountEvent countEvents[] = {
    {Type::Collect_StoreBox, "Collect_StoreBox"},
    {Type::Collect_AdBox, "Collect_AdBox"},
    {Type::Collect_GoldBox, "Collect_GoldBox"},
};

constexpr const char* collectEventName = "Stage_Collect";

}  // namespace

AnalyticsManager* AnalyticsManager::GetInstance() {
    return platform::Scene::Current().Managers().Find<AnalyticsManager>();
}

std::optional<AnalyticsManager::Event> AnalyticsManager::EventFor(AnalyticsType type, int option1) {
    for (const StageEvent& event : stageEvents) {
        if (event.type == type) return Event{event.name, event.parameter, Padded(option1, 4) + event.suffix};
    }
    for (const CountEvent& event : countEvents) {
        if (event.type == type) return Event{collectEventName, event.parameter, std::int64_t{1}};
    }
    if (type == Type::Collect_CompleteSet) {
        return Event{collectEventName, "Collect_CompleteSet_" + Padded(option1, 2), std::int64_t{1}};
    }
    return std::nullopt;
}

void AnalyticsManager::Start() {
    IsEnableFirebase.store(false);
    Init();
}

void AnalyticsManager::Init() {
    // Runs on the client's thread; the destructor cancels it before `this` goes.
    client.CheckAndFixDependencies([this](int status) {
        if (status == platform::AnalyticsClient::statusAvailable) IsEnableFirebase.store(true);
    });
}

void AnalyticsManager::SendAnalyticsEvent(AnalyticsType type, int option1, int /*option2*/, int /*option3*/,
                                          int /*option4*/) {
    if (!IsEnableFirebase.load()) return;
    if (auto event = EventFor(type, option1)) client.LogEvent(event->name, event->parameter, event->value);
}
