// The control interface's `type` command.
#include "scene/TypeControl.h"

#include <string>

#include "lobby/MenuManager.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"

namespace {

// More than any field takes: a longer line is a mistake, not typing.
constexpr std::size_t maxTypedLength = 200;

// Builds a reply object with ok false and the message, so a refused command is reported to the
// caller as data.
nlohmann::json ErrorReply(const std::string& message) { return {{"ok", false}, {"error", message}}; }

}  // namespace

nlohmann::json TypeText(platform::Scene& scene, const nlohmann::json& command) {
    const auto text = command.find("text");
    if (text == command.end() || !text->is_string()) return ErrorReply("'text' must be a string");
    // The reference avoids a copy, and the string check above must come first because get_ref
    // throws on another JSON type.
    const std::string& typed = text->get_ref<const std::string&>();
    // The size counts bytes, so with three-byte UTF-8 characters 66 pass (198) and 67 are refused
    // (201).
    if (typed.size() > maxTypedLength) return ErrorReply("'text' is longer than " + std::to_string(maxTypedLength) + " bytes");
    MenuManager* menu = scene.Managers().Find<MenuManager>();
    if (menu == nullptr || !menu->IsActivedCouponPopup() || menu->inputCouponNum == nullptr) {
        return ErrorReply("no text field is open");
    }
    menu->OnCouponInput(typed);
    return {{"ok", true}, {"field", menu->inputCouponNum->text}};
}
