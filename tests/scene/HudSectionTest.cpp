/*
 * Checks the hud section of the control interface's state reply, first through a stage's opening
 * and then at the level of a single label. The first test steps from the mission popup to the
 * start of play and reads the section at both moments; the second calls LabelValue directly on a
 * text widget.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "hud/UIManager.h"
#include "platform/Widgets.h"
#include "scene/ControlInterface.h"
#include "scene/HudSection.h"
#include "support/HeadlessGame.h"
#include "support/StepHost.h"

using nlohmann::json;

namespace {

class HudSectionTest : public ::testing::Test {
protected:
    json Send(const json& command) { return json::parse(control.Handle(command.dump())); }

    testing_support::HeadlessGame game;
    testing_support::StepHost host{game};
    ControlInterface control{game.Main(), host};
};

TEST_F(HudSectionTest, TheStateTellsWhatTheInterfaceShowsThroughTheStart) {
    EXPECT_FALSE(Send({{"cmd", "state"}}).contains("hud")) << "only while the game is shown";
    ASSERT_TRUE(Send({{"cmd", "start"}, {"stage", 17}})["ok"]);
    Send({{"cmd", "step"}, {"seconds", 0.5}});
    json state = Send({{"cmd", "state"}});
    EXPECT_EQ(state["popups"], json::array({"missionInfo"}));
    // This reference points into state and must not be used once state is assigned again below.
    const json& hud = state["hud"];
    EXPECT_EQ(hud["score"], 0);
    // The limit on screen must agree with the turns the game itself counts.
    EXPECT_EQ(hud["limit"], state["game"]["leftTurn"]);
    EXPECT_EQ(hud["goals"]["Special"][0], 2) << "two small bombs";
    EXPECT_EQ(hud["goals"]["Special"][1], nullptr) << "hidden slots read null";

    Send({{"cmd", "step"}, {"seconds", 3.0}});
    state = Send({{"cmd", "state"}});
    EXPECT_EQ(state["popups"], json::array());
    EXPECT_EQ(state["hud"]["banners"], json::array({"go"}));
    EXPECT_EQ(state["hud"]["flights"], 0);
}

TEST(HudLabelValueTest, ANumberIsReadAsOneAndAnyOtherTextAsItStands) {
    testing_support::HeadlessGame game;
    platform::Text& label = game.Root().AddChild("Label").AddComponent<platform::Text>();
    // JSON tells 42 from "42", so the comparison checks the type as well as the content. A leading
    // plus, trailing letters or a value beyond 32 bits, such as 99999999999, keep the label as
    // text.
    for (const auto& [text, value] : std::vector<std::pair<std::string, json>>{
             {"42", 42}, {"0", 0}, {"-3", -3}, {"", ""}, {"Rank", "Rank"}, {"+30", "+30"}, {"12a", "12a"}, {"99999999999", "99999999999"}}) {
        label.text = text;
        EXPECT_EQ(LabelValue(&label), value) << text;
    }
    // A label on an inactive node reads null whatever its text, as does a missing label.
    label.GetNode().SetActive(false);
    EXPECT_EQ(LabelValue(&label), nullptr);
    EXPECT_EQ(LabelValue(nullptr), nullptr);
}

}  // namespace
