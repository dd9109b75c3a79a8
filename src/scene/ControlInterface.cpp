/*
 * Turns one line of JSON into one action on the running game and one JSON reply. Handle parses the
 * line, Dispatch picks a method by "cmd", and the method checks its arguments before it acts,
 * answering with "ok" and either results or an error text. Touches and the back key are only
 * reported to the scene's input, while game time is advanced through the host by Step. State
 * collects its reply from sections the constructor registers. The "buttons" section and Click
 * share one search, so the names listed are those a click can find.
 */
#include "scene/ControlInterface.h"

#include <cmath>
#include <limits>
#include <variant>

#include "core/LanguageNames.h"
#include "core/TextMaster.h"
#include "hud/UIManager.h"
#include "lobby/MenuManager.h"
#include "platform/DrawList.h"
#include "platform/ScrollView.h"
#include "platform/Widgets.h"
#include "scene/AudioSection.h"
#include "scene/GameSection.h"
#include "scene/HudSection.h"
#include "scene/LobbySection.h"
#include "scene/StageInfoSection.h"
#include "scene/OutsideControl.h"
#include "scene/TypeControl.h"
#include "scene/PiecesSection.h"
#include "scene/PlayerSnapshot.h"
#include "scene/PopupList.h"

using nlohmann::json;

namespace {

// One step may run at most an hour of game time, so a typo cannot hang the game for days.
constexpr double maxStepSeconds = 3600.0;

// The start of a successful reply; commands with results add their fields to it.
json Ok() { return json{{"ok", true}}; }

json Error(std::string message) { return json{{"ok", false}, {"error", std::move(message)}}; }

// A number argument, or the reason it is not one.
std::optional<double> NumberArgument(const json& command, const char* name, std::string& error) {
    // The error text is written only on failure, so a caller can use one string for several
    // arguments and return at the first that is empty.
    auto it = command.find(name);
    if (it == command.end()) {
        error = std::string("missing argument '") + name + "'";
        return std::nullopt;
    }
    // Nothing is converted: true or "5" is refused, while 5 and 5.0 both pass.
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        error = std::string("argument '") + name + "' must be a finite number";
        return std::nullopt;
    }
    return it->get<double>();
}

// Gives the same message for a missing argument and for one of another type.
std::optional<std::string> StringArgument(const json& command, const char* name, std::string& error) {
    auto it = command.find(name);
    if (it == command.end() || !it->is_string()) {
        error = std::string("argument '") + name + "' must be a string";
        return std::nullopt;
    }
    return it->get<std::string>();
}

// A file path: a NUL would cut it short, so the file would land elsewhere than asked.
std::optional<std::string> PathArgument(const json& command, const char* name, std::string& error) {
    auto path = StringArgument(command, name, error);
    if (!path) return std::nullopt;
    if (path->empty()) {
        error = std::string("'") + name + "' must not be empty";
        return std::nullopt;
    }
    // JSON can carry a NUL as an escape and std::string keeps it, so it has to be looked for here,
    // before the path is used as a file name.
    if (path->find('\0') != std::string::npos) {
        error = std::string("'") + name + "' must not hold a NUL character";
        return std::nullopt;
    }
    return path;
}

// Whether a finger on the button's middle would press it: it is on the screen, not scrolled out
// of its view, and nothing lies over it there.
bool IsReachable(const platform::DrawList& drawn, const platform::Node& node, const platform::Button& button) {
    if (!platform::IsInView(node)) return false;
    // Climbs from the node to the nearest canvas, starting with the node itself, and ends at the
    // root when there is none.
    const platform::Node* layer = &node;
    while (layer->Parent() != nullptr && layer->GetComponent<platform::Canvas>() == nullptr) layer = layer->Parent();
    // Applying the transform to the zero point gives where the node's own origin lies on the
    // canvas.
    const platform::Vec2 canvasPoint = platform::CanvasTransform(node, *layer).Apply({});
    // Canvas points count from the middle and screen points from the bottom left corner, so half
    // the screen is added: canvas (0, 0) becomes the centre of the screen.
    const platform::Vec2 screen{canvasPoint.x + platform::Input::screenWidth * 0.5f,
                                canvasPoint.y + platform::Input::screenHeight * 0.5f};
    if (screen.x < 0.0f || screen.y < 0.0f || screen.x > platform::Input::screenWidth ||
        screen.y > platform::Input::screenHeight) {
        return false;
    }
    const platform::Node* hit = platform::RaycastAt(drawn, screen);
    // The thing hit may be a picture or label inside the button, so the search goes upward to the
    // button that owns it. Another button, or a cover that belongs to none, fails the comparison.
    // Hitting nothing counts as reachable, since nothing lies in the way.
    return hit == nullptr || hit->GetComponentInParent<platform::Button>() == &button;
}

// An inactive node ends the search for its whole subtree. A button that is disabled or covered is
// left out, but its children are still visited.
void CollectButtons(const platform::DrawList& drawn, const platform::Node& node, std::vector<const platform::Node*>& out) {
    if (!node.ActiveInHierarchy()) return;
    if (const auto* button = node.GetComponent<platform::Button>();
        button != nullptr && button->interactable && IsReachable(drawn, node, *button)) {
        out.push_back(&node);
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectButtons(drawn, node.Child(i), out);
}

// The buttons a click can press now, in tree order.
std::vector<const platform::Node*> PressableButtons(const platform::Node& root) {
    // The draw list is collected once and shared by all the hit tests. It and the returned node
    // pointers describe the tree at this moment, so they should be used before the tree changes.
    const platform::DrawList drawn = platform::CollectDrawList(root);
    std::vector<const platform::Node*> buttons;
    CollectButtons(drawn, root, buttons);
    return buttons;
}

}  // namespace

// The sections capture this and are run later by State, so the object must stay at its address
// while they are in use. They write this->mainScene because the constructor's parameter has the
// same name.
ControlInterface::ControlInterface(MainScene& mainScene, ControlHost& host) : mainScene(mainScene), host(host) {
    AddStateSection("player", [this]() -> std::optional<json> {
        auto player = TakePlayerSnapshot(this->mainScene.GetScene());
        // An empty result makes State leave the key out, so a reply without "player" means there
        // was no snapshot to take.
        if (!player) return std::nullopt;
        const PlayerSnapshot::Daily& daily = player->daily;
        return json{{"gold", player->gold},
                    {"items", player->items},
                    {"starReward", player->starReward},
                    {"starRewardNum", player->starRewardNum},
                    {"starRewardGoal", player->starRewardGoal},
                    {"language", std::string(LanguageTypeName(player->language))},
                    {"musicOn", player->musicOn},
                    {"seOn", player->seOn},
                    {"packages", player->packages},
                    {"removeAds", player->removeAds},
                    {"collection", {{"cards", player->cards}, {"sets", player->sets}}},
                    {"rankRecords",
                     {{"TurnScore", player->rankRecords[0]},
                      {"TurnLink", player->rankRecords[1]},
                      {"TimeScore", player->rankRecords[2]},
                      {"TimeLink", player->rankRecords[3]},
                      {"Combo", player->rankRecords[4]}}},
                    {"readyItems", player->readyItems},
                    {"daily",
                     {{"today", daily.today},
                      {"missionType", daily.missionType},
                      {"dailyCount", daily.dailyCount},
                      {"dailyCountDone", daily.dailyCountDone},
                      {"dailyCountTemp", daily.dailyCountTemp},
                      {"dailyDatetime", daily.dailyDatetime},
                      {"loginDateTime", daily.loginDateTime},
                      {"dailyRewardNum", daily.dailyRewardNum},
                      {"dailyRewardTime", daily.dailyRewardTime}}}};
    });
    AddStateSection("game", [this]() { return GameSection(this->mainScene); });
    AddStateSection("pieces", [this]() { return PiecesSection(this->mainScene); });
    AddStateSection("audio", [this]() { return AudioSection(this->mainScene); });
    AddStateSection("hud", [this]() { return HudSection(this->mainScene); });
    AddStateSection("lobby", [this]() { return LobbySection(this->mainScene); });
    AddStateSection("stageInfo", [this]() { return StageInfoSection(this->mainScene); });
    // Always a list, as `buttons` is: the in-game interface's popups, then the lobby's.
    AddStateSection("popups", [this]() -> std::optional<json> {
        // Created as an array so that no popups gives [] and not null. Either source may be absent
        // and then adds nothing.
        json names = json::array();
        if (const UIManager* ui = this->mainScene.GetScene().Managers().Find<UIManager>()) {
            for (const std::string& name : ui->ShownPopups()) names.push_back(name);
        }
        if (const PopupList* list = PopupList::GetInstance()) {
            for (const std::string& name : list->Shown()) names.push_back(name);
        }
        return names;
    });
    AddStateSection("buttons", [this]() -> std::optional<json> {
        const std::vector<const platform::Node*> buttons = PressableButtons(this->mainScene.GetScene().Root());
        json names = json::array();
        // Names need not be unique: two pressable buttons with the same name appear twice.
        for (const auto* node : buttons) names.push_back(node->Name());
        return names;
    });
    AddStateSection("outside", [this]() -> std::optional<json> { return OutsideSection(this->mainScene.GetScene()); });
}

// Sections are run in the order they were added. Their names become keys beside "ok", "time" and
// "scene", so reusing a name would overwrite the earlier value.
void ControlInterface::AddStateSection(std::string name, Section section) {
    sections.emplace_back(std::move(name), std::move(section));
}

// The reply is dumped without indentation and line breaks inside texts come out escaped, so it
// always fits on one line.
std::string ControlInterface::Handle(std::string_view line) {
    json reply;
    // With exceptions turned off, bad input comes back as a discarded value, which is tested
    // before anything else.
    json command = json::parse(line, nullptr, false);
    if (command.is_discarded()) {
        reply = Error("malformed JSON");
    } else if (!command.is_object()) {
        reply = Error("a command must be a JSON object");
    } else {
        reply = Dispatch(command);
    }
    // Replacement characters stand in for any invalid UTF-8 that reached a text.
    return reply.dump(-1, ' ', false, json::error_handler_t::replace);
}

json ControlInterface::Dispatch(const json& command) {
    auto cmd = command.find("cmd");
    // Covers both a missing "cmd" and one that is not a string; the string reference taken next
    // relies on this.
    if (cmd == command.end() || !cmd->is_string()) return Error("missing 'cmd'");
    const std::string& name = cmd->get_ref<const std::string&>();
    if (name == "step") return Step(command);
    if (name == "state") return State();
    if (name == "touch") return Touch(command);
    if (name == "click") return Click(command);
    if (name == "key") return Key(command);
    if (name == "screenshot") return Screenshot(command);
    if (name == "prefs") return Prefs();
    if (name == "text") return Text(command);
    if (name == "start") return Start(command);
    if (name == "clock") return Clock(command);
    if (name == "scroll") return Scroll(command);
    // This command and "type" are handled by free functions that get the scene and the whole
    // command and build the reply themselves.
    if (name == "fake") return FakeOutsideClient(mainScene.GetScene(), command);
    if (name == "type") return TypeText(mainScene.GetScene(), command);
    if (name == "quit") {
        // Only notes the wish to quit, so this command still gets its reply.
        quitRequested = true;
        return Ok();
    }
    return Error("unknown command '" + name + "'");
}

json ControlInterface::Step(const json& command) {
    std::string error;
    auto seconds = NumberArgument(command, "seconds", error);
    if (!seconds) return Error(error);
    // Both limits are inclusive: 0 and 3600 are accepted.
    if (*seconds < 0.0) return Error("'seconds' must not be negative");
    if (*seconds > maxStepSeconds) return Error("'seconds' may be at most 3600 in one step");
    host.StepSeconds(*seconds);
    json reply = Ok();
    // Read after the step, so the caller sees the time the game has reached.
    reply["time"] = mainScene.GetScene().GetClock().Time();
    return reply;
}

json ControlInterface::State() {
    json reply = Ok();
    reply["time"] = mainScene.GetScene().GetClock().Time();
    reply["scene"] = std::string(mainScene.CurrentView());
    for (const auto& [sectionName, section] : sections) {
        // A section with nothing to show returns an empty optional, and its key is then missing
        // from the reply, not null.
        if (auto value = section()) reply[sectionName] = std::move(*value);
    }
    return reply;
}

// All three phases need x and y, even an up, whose point may lie off the screen. Without "space"
// the point is taken as a world point.
json ControlInterface::Touch(const json& command) {
    std::string error;
    auto phase = StringArgument(command, "phase", error);
    if (!phase) return Error(error);
    if (*phase != "down" && *phase != "move" && *phase != "up") {
        return Error("'phase' must be down, move or up");
    }
    auto x = NumberArgument(command, "x", error);
    if (!x) return Error(error);
    auto y = NumberArgument(command, "y", error);
    if (!y) return Error(error);
    std::string space = "world";
    if (command.contains("space")) {
        auto given = StringArgument(command, "space", error);
        if (!given) return Error(error);
        space = *given;
    }
    platform::Vec2 point{static_cast<float>(*x), static_cast<float>(*y)};
    platform::Vec2 screen;
    if (space == "world") {
        // Goes through the main camera, so the same world point can land elsewhere on the screen
        // when the camera changes.
        screen = mainScene.GetScene().MainCamera().WorldToScreenPoint(point);
    } else if (space == "canvas") {
        // Canvas points have their origin at the top left; the screen's is at the bottom left.
        screen = {point.x, static_cast<float>(platform::Input::screenHeight) - point.y};
    } else {
        return Error("'space' must be world or canvas");
    }
    // A finger can only be on the screen. An up ends the touch where it last was, so its point
    // may lie anywhere.
    const bool onScreen = std::isfinite(screen.x) && std::isfinite(screen.y) && screen.x >= 0.0f &&
                          screen.x <= static_cast<float>(platform::Input::screenWidth) && screen.y >= 0.0f &&
                          screen.y <= static_cast<float>(platform::Input::screenHeight);
    if (!onScreen && *phase != "up") {
        // Quotes the numbers as they were given, before any conversion. Both keys are known to
        // exist here because NumberArgument found them.
        return Error("the point (" + command["x"].dump() + ", " + command["y"].dump() + ") in " + space +
                     " space is off the screen");
    }
    // Down and move are reported alike, as a finger on the screen at this point; only up reports
    // it lifted.
    mainScene.GetScene().GetInput().ReportTouch(*phase != "up", screen);
    return Ok();
}

json ControlInterface::Click(const json& command) {
    std::string error;
    auto nodeName = StringArgument(command, "node", error);
    if (!nodeName) return Error(error);
    // Searches afresh on each call, because what is pressable may have changed since the last
    // state reply.
    for (const auto* node : PressableButtons(mainScene.GetScene().Root())) {
        // If a button of this name does not accept the click, the next one with the same name is
        // tried. The loop ends at the first success, so at most one button is pressed.
        if (node->Name() == *nodeName && node->GetComponent<platform::Button>()->Click()) return Ok();
    }
    // A button that exists but is disabled, covered or scrolled out of view gets this answer too.
    return Error("no active button named '" + *nodeName + "'");
}

json ControlInterface::Key(const json& command) {
    std::string error;
    auto key = StringArgument(command, "key", error);
    if (!key) return Error(error);
    if (*key != "back") return Error("unknown key '" + *key + "'");
    mainScene.GetScene().GetInput().ReportBackKey();
    return Ok();
}

json ControlInterface::Screenshot(const json& command) {
    std::string error;
    auto path = PathArgument(command, "path", error);
    if (!path) return Error(error);
    // The host puts its reason for a failed save into the same error string.
    if (!host.SaveScreenshot(*path, error)) return Error(error);
    return Ok();
}

json ControlInterface::Prefs() {
    // Starts as an object so that empty preferences give {} and not null.
    json prefs = json::object();
    for (const auto& [key, value] : mainScene.GetScene().Prefs().All()) {
        // The visit passes each value on in its own type, so a number stays a number in the reply
        // and a string a string. The key is renamed in the capture because lambdas could not
        // capture a structured binding directly before C++20.
        std::visit([&, &k = key](const auto& v) { prefs[k] = v; }, value);
    }
    json reply = Ok();
    reply["prefs"] = std::move(prefs);
    return reply;
}

json ControlInterface::Start(const json& command) {
    std::string error;
    auto stage = NumberArgument(command, "stage", error);
    if (!stage) return Error(error);
    // JSON has no separate integer type for the caller to respect, so 3.0 passes as stage 3 while
    // 3.5 is refused.
    if (*stage != std::floor(*stage)) return Error("'stage' must be a whole number");
    // Has to come before the cast below, since converting a double outside the range of int is
    // undefined. A number this large is answered like any stage that does not exist.
    if (*stage < std::numeric_limits<int>::min() || *stage > std::numeric_limits<int>::max()) {
        return Error(mainScene.NoSuchStage(command["stage"].dump()));
    }
    const int number = static_cast<int>(*stage);
    // Stays empty when no seed is given, and StartStage is told so by the empty optional.
    std::optional<std::uint64_t> seed;
    if (auto it = command.find("seed"); it != command.end()) {
        // Whole numbers only; past 2^53 a JSON number no longer holds every whole number.
        if (!it->is_number_unsigned() && !(it->is_number_integer() && it->get<std::int64_t>() >= 0)) {
            return Error("'seed' must be a whole number of 0 or more");
        }
        // Unlike the stage, a seed written as 5.0 is refused, because the test above accepts only
        // JSON integers. Reading it as an integer keeps large seeds exact, which a double would
        // not.
        seed = it->get<std::uint64_t>();
    }
    // Asked before anything starts, so a refused stage leaves the current one running.
    if (const std::optional<std::string> problem = mainScene.StageProblem(number)) return Error(*problem);
    mainScene.StartStage(number, seed);
    return Ok();
}

json ControlInterface::Scroll(const json& command) {
    MenuManager* menu = MenuManager::GetInstance();
    if (menu == nullptr || menu->scrollRect == nullptr) return Error("this scene has no stage map");
    const bool hasPosition = command.contains("position");
    const bool hasStage = command.contains("stage");
    // The two flags are equal when both or neither are given, so this one test refuses both cases.
    if (hasPosition == hasStage) return Error("give either 'position' (0 at the bottom to 1 at the top) or 'stage'");
    std::string error;
    if (hasPosition) {
        auto position = NumberArgument(command, "position", error);
        if (!position) return Error(error);
        if (*position < 0.0 || *position > 1.0) return Error("'position' must be from 0 to 1");
        menu->scrollRect->SetVerticalNormalizedPosition(static_cast<float>(*position));
    } else {
        auto stage = NumberArgument(command, "stage", error);
        if (!stage) return Error(error);
        // The whole-number and range tests protect the cast to int below; 1 and stageCount
        // themselves are allowed.
        if (*stage != std::floor(*stage) || *stage < 1.0 || *stage > DataMaster::stageCount) {
            return Error("'stage' must be a whole number from 1 to " + std::to_string(DataMaster::stageCount));
        }
        menu->scrollRect->SetVerticalNormalizedPosition(MenuManager::ScrollPositionOfStage(static_cast<int>(*stage)));
    }
    json reply = Ok();
    // Read back from the scroll view, not copied from the request, so a scroll by stage also tells
    // which position it led to.
    reply["position"] = menu->scrollRect->VerticalNormalizedPosition();
    return reply;
}

json ControlInterface::Clock(const json& command) {
    platform::WallClock& clock = mainScene.GetScene().GetDevice().GetWallClock();
    const bool hasSet = command.contains("set");
    const bool hasReal = command.contains("real");
    // As in Scroll, equal flags mean both or neither were given.
    if (hasSet == hasReal) return Error("give either 'set' (a local YYYY-MM-DDTHH:MM:SS) or 'real': true");
    if (hasSet) {
        std::string error;
        auto text = StringArgument(command, "set", error);
        if (!text) return Error(error);
        // Parse writes its reason into the error string when the text is not a valid moment.
        auto moment = platform::LocalDateTime::Parse(*text, error);
        if (!moment) return Error(error);
        clock.Set(*moment);
    } else {
        // Reading a missing key from a const object is undefined, but the test above leaves "real"
        // present whenever "set" is absent.
        const json& real = command["real"];
        if (!real.is_boolean() || !real.get<bool>()) return Error("'real' must be true");
        clock.UseSystemClock();
    }
    json reply = Ok();
    // Taken from the clock after the change, so it shows the time now in force for either form.
    reply["now"] = clock.Now().ToString();
    return reply;
}

json ControlInterface::Text(const json& command) {
    std::string error;
    auto key = StringArgument(command, "key", error);
    if (!key) return Error(error);
    auto langName = StringArgument(command, "lang", error);
    if (!langName) return Error(error);
    // Both names are resolved before the table is fetched, so a misspelt key or language is
    // reported even when no table is loaded.
    auto code = TextCodeFromName(*key);
    if (!code) return Error("unknown text key '" + *key + "'");
    auto lang = LanguageTypeFromName(*langName);
    if (!lang) return Error("unknown language '" + *langName + "'");
    const TextMaster* texts = TextMaster::GetInstance();
    if (texts == nullptr) return Error("the text table is not loaded");
    json reply = Ok();
    // The language comes from the command, so a text can be read in any known language without
    // changing the player's setting.
    reply["text"] = std::string(texts->GetText(*code, *lang));
    return reply;
}
