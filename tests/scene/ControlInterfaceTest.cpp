/*
 * Drives a headless game through the text protocol of the control interface: one JSON command per
 * line in, one JSON reply per line out. A fixture owns the game, a host that lends the interface
 * its clock and its screenshots, and the interface itself. Commands such as touch and key only
 * queue input, which the game sees when a frame is run, so the tests step the game between sending
 * and checking. Others, such as state, click and text, are checked straight from their reply.
 * Refused commands must answer with an error and leave the game as it was.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/Widgets.h"
#include "scene/ControlInterface.h"
#include "support/HeadlessGame.h"

using nlohmann::json;

namespace {

// Lets the interface run game time on the headless game and turns down each screenshot with a
// fixed message. The path is noted before the refusal, so a test can tell a request that got as
// far as the host from one the interface stopped itself.
class SteppingHost : public ControlHost {
public:
    explicit SteppingHost(testing_support::HeadlessGame& game) : game(game) {}
    void StepSeconds(double seconds) override { game.StepSeconds(seconds); }
    bool SaveScreenshot(const std::string& path, std::string& error) override {
        screenshots.push_back(path);
        error = "no renderer in this test";
        return false;
    }
    testing_support::HeadlessGame& game;
    std::vector<std::string> screenshots;
};

class ControlInterfaceTest : public ::testing::Test {
protected:
    // The newline check guards the framing: a client reading line by line would take a reply with
    // a line break for two. A reply that is not JSON makes the parse throw, which fails the test.
    json Send(const std::string& line) {
        std::string reply = control.Handle(line);
        EXPECT_EQ(reply.find('\n'), std::string::npos) << "a reply is one line";
        return json::parse(reply);
    }

    // The order of these members matters: the host and the interface are built from the game, so
    // it must be constructed before them and destroyed after them.
    testing_support::HeadlessGame game;
    SteppingHost host{game};
    ControlInterface control{game.Main(), host};
};

TEST_F(ControlInterfaceTest, BadLinesGetAnErrorAndTheGameGoesOn) {
    const char* lines[] = {
        "not json",
        "{\"cmd\":",
        "[1,2]",
        "{}",
        "{\"cmd\":7}",
        "{\"cmd\":\"fly\"}",
        "{\"cmd\":\"step\"}",
        "{\"cmd\":\"step\",\"seconds\":-1}",
        "{\"cmd\":\"step\",\"seconds\":\"1\"}",
        "{\"cmd\":\"step\",\"seconds\":1e300}",
        "{\"cmd\":\"touch\",\"phase\":\"press\",\"x\":0,\"y\":0}",
        "{\"cmd\":\"touch\",\"phase\":\"down\",\"x\":0}",
        "{\"cmd\":\"touch\",\"phase\":\"down\",\"x\":0,\"y\":0,\"space\":\"moon\"}",
        "{\"cmd\":\"key\",\"key\":\"home\"}",
        "{\"cmd\":\"click\",\"node\":\"Nothing\"}",
        "{\"cmd\":\"screenshot\",\"path\":\"\"}",
        "{\"cmd\":\"state\"}\u00ff",
    };
    // The cases go from text that does not parse, through JSON of the wrong shape, to known
    // commands with a missing, mistyped or out-of-range argument. The last is a good command with
    // a stray character behind it, so a parser that stops at the closing brace would wrongly
    // accept it.
    for (const char* line : lines) {
        json reply = Send(line);
        EXPECT_EQ(reply["ok"], false) << line;
        EXPECT_TRUE(reply["error"].is_string() && !reply["error"].get<std::string>().empty()) << line;
    }
    // The same interface must still serve a good command after all those refusals, and none of
    // them may have counted as a quit.
    EXPECT_EQ(Send("{\"cmd\":\"state\"}")["ok"], true);
    EXPECT_FALSE(control.QuitRequested());
}

TEST_F(ControlInterfaceTest, StepAdvancesGameTimeFrameByFrame) {
    json reply = Send("{\"cmd\":\"step\",\"seconds\":0.5}");
    EXPECT_EQ(reply["ok"], true);
    EXPECT_FLOAT_EQ(reply["time"].get<float>(), 0.5f);
    // Half a second is 30 frames, so the game runs at 60 frames a second. A step of zero is
    // accepted and runs no frame, unlike the negative one refused above.
    EXPECT_EQ(game.Frame(), 30);
    EXPECT_EQ(Send("{\"cmd\":\"step\",\"seconds\":0}")["ok"], true);
    EXPECT_EQ(game.Frame(), 30);
}

TEST_F(ControlInterfaceTest, StateNamesTheSceneAndTheButtons) {
    // Over everything: the title covers the lobby's own buttons, and its buttons come later.
    auto& overlay = game.Root().AddChild("Overlay");
    overlay.AddComponent<platform::Canvas>().sortingOrder = 1;
    auto& node = overlay.AddChild("PlayButton");
    node.AddComponent<platform::Image>().SetSize({100.0f, 100.0f});
    int clicks = 0;
    node.AddComponent<platform::Button>().onClick = [&] { ++clicks; };
    json state = Send("{\"cmd\":\"state\"}");
    EXPECT_EQ(state["scene"], "title");
    EXPECT_FLOAT_EQ(state["time"].get<float>(), 0.0f);
    // The comparison is with the whole list, so it also proves that buttons covered by the title
    // are left out.
    EXPECT_EQ(state["buttons"], json::array({"PlayButton"}));

    EXPECT_EQ(Send("{\"cmd\":\"click\",\"node\":\"PlayButton\"}")["ok"], true);
    EXPECT_EQ(clicks, 1);
    // An inactive node can be neither clicked nor listed, so a client cannot press what the player
    // does not see.
    node.SetActive(false);
    EXPECT_EQ(Send("{\"cmd\":\"click\",\"node\":\"PlayButton\"}")["ok"], false);
    EXPECT_EQ(Send("{\"cmd\":\"state\"}")["buttons"], json::array());
}

TEST_F(ControlInterfaceTest, TouchStaysDownUntilUpAndArrivesAtTheNextStep) {
    auto& input = game.GetScene().GetInput();
    EXPECT_EQ(Send("{\"cmd\":\"touch\",\"phase\":\"down\",\"x\":1.0,\"y\":-2.0}")["ok"], true);
    EXPECT_EQ(input.TouchCount(), 0) << "delivered by the next frame, not at once";
    game.StepFrames(1);
    ASSERT_EQ(input.TouchCount(), 1);
    // Without a space argument the point is in world units, while the input holds screen pixels.
    // Going back through the camera undoes the conversion, with a small tolerance for rounding.
    platform::Vec2 world = game.GetScene().MainCamera().ScreenToWorldPoint(input.FirstTouchPosition());
    EXPECT_NEAR(world.x, 1.0f, 1e-4f);
    EXPECT_NEAR(world.y, -2.0f, 1e-4f);
    // No further touch command is sent here: the finger must stay down over frames until an up
    // arrives.
    game.StepFrames(5);
    EXPECT_EQ(input.TouchCount(), 1);

    // Canvas space: 720x1280 reference pixels from the top left; the screen's origin is the bottom left.
    Send("{\"cmd\":\"touch\",\"phase\":\"move\",\"x\":100,\"y\":200,\"space\":\"canvas\"}");
    game.StepFrames(1);
    EXPECT_EQ(input.FirstTouchPhase(), platform::TouchPhase::Moved);
    EXPECT_FLOAT_EQ(input.FirstTouchPosition().x, 100.0f);
    // The y axis is flipped between the two spaces: 1280 - 200 = 1080.
    EXPECT_FLOAT_EQ(input.FirstTouchPosition().y, 1080.0f);

    Send("{\"cmd\":\"touch\",\"phase\":\"up\",\"x\":100,\"y\":200,\"space\":\"canvas\"}");
    game.StepFrames(1);
    // The frame that delivers the up already counts no touches, so the release flag is what tells
    // the game that a finger was lifted.
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_TRUE(input.TouchReleasedThisFrame());
}

TEST_F(ControlInterfaceTest, ATouchOffTheScreenIsRefusedAndChangesNothing) {
    auto& input = game.GetScene().GetInput();
    const char* points[] = {
        R"("x":1e300,"y":0)",                       // no float can hold it
        R"("x":0,"y":1e39)",
        R"("x":0,"y":7.5)",                         // above the top of the screen, where balls fall in
        R"("x":-3.7,"y":0)",
        R"("x":-1,"y":100,"space":"canvas")",
        R"("x":721,"y":100,"space":"canvas")",
        R"("x":100,"y":-0.5,"space":"canvas")",
        R"("x":100,"y":1281,"space":"canvas")",
    };
    // No finger is down in this loop, and both phases must be refused for the point itself, which
    // the error text confirms.
    for (const char* phase : {"down", "move"}) {
        for (const char* point : points) {
            const json reply = Send(std::string(R"({"cmd":"touch","phase":")") + phase + "\"," + point + "}");
            EXPECT_EQ(reply["ok"], false) << phase << " " << point;
            EXPECT_NE(reply.value("error", "").find("off the screen"), std::string::npos) << reply;
            // Touches arrive with the next frame, so without this step the count would be zero
            // even for a touch that had been accepted.
            game.StepFrames(1);
            EXPECT_EQ(input.TouchCount(), 0) << phase << " " << point;
        }
    }

    // The corners are on it; a finger that is down stays where it was when a move is refused, and
    // an up ends it wherever its point is.
    EXPECT_EQ(Send(R"({"cmd":"touch","phase":"down","x":0,"y":0,"space":"canvas"})")["ok"], true);
    EXPECT_EQ(Send(R"({"cmd":"touch","phase":"move","x":720,"y":1280,"space":"canvas"})")["ok"], true);
    EXPECT_EQ(Send(R"({"cmd":"touch","phase":"move","x":800,"y":50,"space":"canvas"})")["ok"], false);
    // The down and the accepted move come in the same frame, as one touch at the later point.
    // Canvas (720, 1280) is the bottom right corner, which is (720, 0) on the screen; the refused
    // move to 800 must not replace it.
    game.StepFrames(1);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_FLOAT_EQ(input.FirstTouchPosition().x, 720.0f);
    EXPECT_FLOAT_EQ(input.FirstTouchPosition().y, 0.0f);
    EXPECT_EQ(Send(R"({"cmd":"touch","phase":"up","x":9000,"y":-9000,"space":"canvas"})")["ok"], true);
    game.StepFrames(1);
    EXPECT_EQ(input.TouchCount(), 0);
    // The up is accepted although its point is far outside, but that point is not taken over: the
    // last position on the screen remains.
    EXPECT_FLOAT_EQ(input.FirstTouchPosition().x, 720.0f);
}

TEST_F(ControlInterfaceTest, APathWithANulIsRefusedBeforeAnythingIsWritten) {
    // In the raw string the escape reaches the JSON parser untouched, and the parsed path then
    // holds a real NUL. Code that takes the path as a C string would end it there and write
    // /tmp/shot.png instead of the name that was asked for.
    const json reply = Send(R"({"cmd":"screenshot","path":"/tmp/shot.png\u0000.txt"})");
    EXPECT_EQ(reply["ok"], false);
    EXPECT_EQ(reply["error"], "'path' must not hold a NUL character");
    EXPECT_TRUE(host.screenshots.empty());
}

TEST_F(ControlInterfaceTest, StateAlwaysListsPopupsAndButtons) {
    const json state = Send(R"({"cmd":"state"})");
    // With nothing open the list is empty but present, so clients need not test for a missing
    // field.
    EXPECT_EQ(state["popups"], json::array());
    EXPECT_TRUE(state["buttons"].is_array());
}

TEST_F(ControlInterfaceTest, PlayerSectionShowsTheLoadedState) {
    json player = Send("{\"cmd\":\"state\"}")["player"];
    EXPECT_EQ(player["gold"], 0);
    EXPECT_EQ(player["items"], json::array({0, 0, 0, 0, 0}));
    EXPECT_EQ(player["starReward"], 0);
    EXPECT_TRUE(player["language"].is_string());
    EXPECT_EQ(player["musicOn"], true);
    EXPECT_EQ(player["seOn"], true);
}

TEST_F(ControlInterfaceTest, TextLooksUpAKeyInALanguageByName) {
    json reply = Send("{\"cmd\":\"text\",\"key\":\"NowLoading\",\"lang\":\"English\"}");
    EXPECT_EQ(reply["ok"], true);
    EXPECT_EQ(reply["text"], "Loading");
    // Hindi has its own entry for this key, so the differing text shows that the language is
    // really used. An unknown key, an unknown language and a missing language are errors, not a
    // fallback to some default.
    EXPECT_EQ(Send("{\"cmd\":\"text\",\"key\":\"NowLoading\",\"lang\":\"Hindi\"}")["text"], "Now loading");
    EXPECT_EQ(Send("{\"cmd\":\"text\",\"key\":\"Nope\",\"lang\":\"English\"}")["ok"], false);
    EXPECT_EQ(Send("{\"cmd\":\"text\",\"key\":\"NowLoading\",\"lang\":\"Klingon\"}")["ok"], false);
    EXPECT_EQ(Send("{\"cmd\":\"text\",\"key\":\"NowLoading\"}")["ok"], false);
}

TEST_F(ControlInterfaceTest, BackKeyLastsOneFrame) {
    auto& input = game.GetScene().GetInput();
    EXPECT_EQ(Send("{\"cmd\":\"key\",\"key\":\"back\"}")["ok"], true);
    game.StepFrames(1);
    // Unlike a touch, the key needs no release command: it is down for the one frame after it is
    // sent and gone in the next.
    EXPECT_TRUE(input.BackKeyDown());
    game.StepFrames(1);
    EXPECT_FALSE(input.BackKeyDown());
}

TEST_F(ControlInterfaceTest, PrefsListsEveryStoredKeyWithItsType) {
    auto& prefs = game.GetScene().Prefs();
    // The reply is compared as a whole, so keys stored while the game started must go first.
    prefs.DeleteAll();
    prefs.SetInt("Gold", 500);
    prefs.SetFloat("DisplayRatio", 0.5f);
    prefs.SetString("HasCollection", "1222");
    json reply = Send("{\"cmd\":\"prefs\"}");
    // The string of digits must come back as a string, not as a number. The float can be compared
    // exactly because 0.5 has an exact binary form.
    EXPECT_EQ(reply["prefs"], (json{{"DisplayRatio", 0.5}, {"Gold", 500}, {"HasCollection", "1222"}}));
}

TEST_F(ControlInterfaceTest, ScreenshotFailureIsReportedAndQuitIsAcknowledged) {
    json reply = Send("{\"cmd\":\"screenshot\",\"path\":\"/tmp/x.png\"}");
    EXPECT_EQ(reply["ok"], false);
    // The host's own message must reach the client unchanged.
    EXPECT_EQ(reply["error"], "no renderer in this test");
    EXPECT_EQ(host.screenshots, std::vector<std::string>{"/tmp/x.png"});
    EXPECT_EQ(Send("{\"cmd\":\"quit\"}")["ok"], true);
    EXPECT_TRUE(control.QuitRequested());
}

}  // namespace
