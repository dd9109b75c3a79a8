/*
 * Plays bombs, boosters and the shake on a real stage by sending JSON commands to the control
 * interface and reading the state it returns. The fixture starts the stage with a fixed seed and a
 * stock of items, and its helpers find pieces, touch them and let time pass. A test reads the
 * state, acts at the coordinates found there, steps the game and reads again, following a piece by
 * its id because pieces move and get refilled. Boosters and shakes are pressed by their buttons'
 * node names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/PlayerInfoManager.h"
#include "scene/ControlInterface.h"
#include "support/HeadlessGame.h"
#include "support/StepHost.h"

using nlohmann::json;

namespace {

// Tells the plain colours from other piece types such as Bomb and Link.
bool IsColour(const json& piece) {
    const std::string type = piece["type"];
    return type == "Yellow" || type == "Green" || type == "Blue" || type == "Purple" || type == "White";
}

// Bombs, boosters and the shake played through the control interface on a shipped stage, as a bot
// would: by the buttons' names and touches at the pieces' places.
class BombControlTest : public ::testing::Test {
protected:
    // Stage 20: a turn stage past the free shakes, with colour balls only.
    static constexpr int stage = 20;

    BombControlTest() {
        if (auto* player = game.GetScene().Managers().Find<PlayerInfoManager>()) {
            // Three of each of the five items, so a booster used once leaves two, which is the
            // count the booster test expects.
            for (int i = 0; i < 5; ++i) player->SetItemCount(static_cast<DataMaster::ItemType>(i), 3);
        }
        EXPECT_TRUE(Send({{"cmd", "start"}, {"stage", stage}, {"seed", 12}})["ok"]);
        // Lets the stage open and the pieces settle before a test looks for any.
        Send({{"cmd", "step"}, {"seconds", 4.0}});
    }

    // Commands and answers pass through text both ways, as they would for an outside caller; an
    // answer that is not JSON makes the parse throw.
    json Send(const json& command) { return json::parse(control.Handle(command.dump())); }
    json State() { return Send({{"cmd", "state"}}); }
    void Step(double seconds) { Send({{"cmd", "step"}, {"seconds", seconds}}); }
    // Steps a little after the touch, so that the game has taken it in before the state is read.
    // Up does not step, which leaves the wait after a release to the caller.
    void Down(const json& piece) {
        Send({{"cmd", "touch"}, {"phase", "down"}, {"x", piece["x"]}, {"y", piece["y"]}});
        Step(0.1);
    }
    void Up(const json& piece) {
        Send({{"cmd", "touch"}, {"phase", "up"}, {"x", piece["x"]}, {"y", piece["y"]}});
    }
    // Returns a copy, or nothing when the piece has left the board. A piece just destroyed may
    // still be listed as dead, so callers accept either sign that it is gone.
    static std::optional<json> ById(const json& pieces, std::uint64_t id) {
        for (const json& piece : pieces) {
            if (piece["id"] == id) return piece;
        }
        return std::nullopt;
    }
    static std::vector<json> Bombs(const json& pieces) {
        std::vector<json> bombs;
        for (const json& piece : pieces) {
            if (piece["type"] == "Bomb" && !piece["dead"].get<bool>()) bombs.push_back(piece);
        }
        return bombs;
    }
    static std::size_t Dead(const json& pieces) {
        return static_cast<std::size_t>(
            std::count_if(pieces.begin(), pieces.end(), [](const json& p) { return p["dead"].get<bool>(); }));
    }

    // The plain balls of a piece's colour within touching reach of it, transitively.
    static std::size_t GroupSize(const json& pieces, std::size_t first) {
        // The list is both result and work queue: it grows while the outer loop walks it. If A
        // reaches B and B reaches C, starting from A adds B, then C on B's turn, and the size is 3
        // even when A and C are far apart.
        std::vector<std::size_t> group{first};
        for (std::size_t g = 0; g < group.size(); ++g) {
            const json& a = pieces[group[g]];
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                const json& b = pieces[i];
                // Pieces with hit points left and dead ones do not link, so they neither count nor
                // carry the group further.
                if (b["type"] != a["type"] || b["hp"] != 0 || b["dead"].get<bool>()) continue;
                if (std::find(group.begin(), group.end(), i) != group.end()) continue;
                const double distance = std::hypot(a["x"].get<double>() - b["x"].get<double>(),
                                                   a["y"].get<double>() - b["y"].get<double>());
                if (distance < 0.98) group.push_back(i);
            }
        }
        return group.size();
    }

    // Releases a link of six or more, popping the board's largest link until one comes up. The
    // touched piece and the link's length.
    std::optional<std::pair<json, std::size_t>> PopALongLink() {
        for (int tries = 0; tries < 40; ++tries) {
            const json pieces = State()["pieces"];
            std::size_t best = 0;
            std::size_t bestSize = 0;
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                // Only a plain live ball can start a link, by the same conditions that GroupSize
                // applies to the rest.
                if (!IsColour(pieces[i]) || pieces[i]["dead"].get<bool>() || pieces[i]["hp"] != 0) continue;
                const std::size_t size = GroupSize(pieces, i);
                if (size > bestSize) {
                    best = i;
                    bestSize = size;
                }
            }
            // No two balls of a colour are in reach of each other, so there is nothing to pop and
            // trying again would not change the board.
            if (bestSize < 2) return std::nullopt;
            const json& piece = pieces[best];
            Down(piece);
            // GroupSize is only an estimate for choosing where to touch. The real length is what
            // the game has selected, and it must be read before the release ends the selection.
            const std::size_t length = State()["game"]["selected"].size();
            Up(piece);
            if (length >= 6) {
                // Returns soon after the release, so the caller sees the new bomb still close to
                // the touched place. A shorter link gets a full second instead, for the refill to
                // settle before the next search.
                Step(0.05);
                return std::pair{piece, length};
            }
            Step(1.0);
        }
        return std::nullopt;
    }

    // The host is built on the game and the control on both, so these three must stay in this
    // order.
    testing_support::HeadlessGame game;
    testing_support::StepHost host{game};
    ControlInterface control{game.Main(), host};
};

TEST_F(BombControlTest, ALongLinkLeavesItsBombAndTouchingTheBombBlastsItsArea) {
    const auto link = PopALongLink();
    ASSERT_TRUE(link) << "no link of six came up";
    const auto& [touched, length] = *link;
    const json after = State();
    const std::vector<json> bombs = Bombs(after["pieces"]);
    ASSERT_EQ(bombs.size(), 1u);
    const json& bomb = bombs[0];
    const std::string kind = bomb["bomb"];
    // Ten or more give BombL, eight or nine one of the two line bombs, and six or seven BombS.
    if (length >= 10) {
        EXPECT_EQ(kind, "BombL");
    } else if (length >= 8) {
        EXPECT_TRUE(kind == "BombMHor" || kind == "BombMVer") << kind;
    } else {
        EXPECT_EQ(kind, "BombS");
    }
    EXPECT_LT(std::hypot(bomb["x"].get<double>() - touched["x"].get<double>(),
                         bomb["y"].get<double>() - touched["y"].get<double>()),
              0.5)
        << "the bomb stands where the touched ball was";

    Step(1.0);
    const json ready = State();
    const std::vector<json> waiting = Bombs(ready["pieces"]);
    ASSERT_EQ(waiting.size(), 1u);
    // Read again after the second's wait, because the touch must land where the bomb is now and
    // not where it appeared.
    const json placed = waiting[0];
    const int scoreBefore = ready["game"]["score"];
    Down(placed);
    EXPECT_EQ(State()["game"]["selectBomb"], kind);
    Up(placed);
    // Short enough for the destroyed pieces to be still listed as dead, since they are counted
    // below.
    Step(0.15);
    const json blasted = State();
    EXPECT_EQ(blasted["game"]["selectBomb"], "End");
    const std::optional<json> gone = ById(blasted["pieces"], placed["id"]);
    EXPECT_TRUE(!gone || (*gone)["dead"].get<bool>());
    // Every dead piece but the bomb was a plain ball of its area: the kind's base and ten each.
    const std::size_t destroyed = Dead(blasted["pieces"]) - 1;
    EXPECT_GT(destroyed, 0u);
    // With 12 balls destroyed, BombL scores 130 + 120 = 250 and the other kinds 100 + 120 = 220.
    const int base = kind == "BombL" ? 130 : 100;
    EXPECT_EQ(blasted["game"]["score"].get<int>() - scoreBefore, base + 10 * static_cast<int>(destroyed));
    Step(1.0);
    EXPECT_EQ(State()["pieces"].size(), ready["pieces"].size()) << "every place was refilled";
}

TEST_F(BombControlTest, EachBoosterIsArmedByItsButtonAndChangesTheTouchedBall) {
    struct Case {
        const char* button;
        const char* armed;
        int item;
        // `after` is the touched piece once the booster has worked, or a null value if it has left
        // the board. Checks for boosters that destroy it therefore ask whether it is an object
        // first.
        std::function<void(const json& before, const json& after)> check;
    };
    const std::vector<Case> cases = {
        {"HammerButton", "Hammer", 0,
         [](const json&, const json& after) { EXPECT_TRUE(!after.is_object() || after["dead"].get<bool>()); }},
        {"RainbowButton", "Rainbow", 1, [](const json&, const json& after) { EXPECT_EQ(after["type"], "Link"); }},
        {"PalletteButton", "Pallette", 2,
         [](const json&, const json& after) { EXPECT_TRUE(!after.is_object() || after["dead"].get<bool>()); }},
        {"BombButton", "Bomb", 3,
         [](const json&, const json& after) {
             EXPECT_EQ(after["bomb"], "BombXL");
             EXPECT_NE(std::find(after["flags"].begin(), after["flags"].end(), "IsItemBomb"), after["flags"].end());
         }},
        {"BombMButton", "BombM", 4, [](const json&, const json& after) { EXPECT_EQ(after["bomb"], "BombM"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const json before = State();
        const json* target = nullptr;
        for (const json& piece : before["pieces"]) {
            // The loop does not stop at a match, so the last plain ball in the list is the target.
            // The pointer leads into `before`, which has to stay unchanged while it is used.
            if (IsColour(piece) && piece["hp"] == 0 && !piece["dead"].get<bool>()) target = &piece;
        }
        ASSERT_NE(target, nullptr);
        const std::string colour = (*target)["type"];
        ASSERT_TRUE(Send({{"cmd", "click"}, {"node", c.button}})["ok"]);
        if (std::string(c.armed) == "Rainbow") {
            // The first rainbow ever explains itself; the tap on its picture arms it.
            EXPECT_EQ(State()["game"]["itemType"], "End");
            ASSERT_TRUE(Send({{"cmd", "click"}, {"node", "TutoFrameButton"}})["ok"]);
        }
        EXPECT_EQ(State()["game"]["itemType"], c.armed);
        Down(*target);
        Up(*target);
        Step(0.1);
        const json after = State();
        // A booster that turns a ball into a link piece or a bomb keeps its id, so the same lookup
        // serves changed and destroyed pieces.
        const std::optional<json> piece = ById(after["pieces"], (*target)["id"]);
        c.check(before, piece ? *piece : json());
        EXPECT_EQ(after["player"]["items"][static_cast<std::size_t>(c.item)], 2);
        // End means that no booster is armed any more: one press is good for one touch.
        EXPECT_EQ(after["game"]["itemType"], "End");
        if (std::string(c.armed) == "Pallette") {
            // Every ball of the colour that was there goes; the refills come in after.
            for (const json& was : before["pieces"]) {
                if (was["type"] != colour || was["hp"] != 0) continue;
                // Looking up the old ids leaves the refills out, which may well be of the same
                // colour.
                const std::optional<json> now = ById(after["pieces"], was["id"]);
                EXPECT_TRUE(!now || (*now)["dead"].get<bool>()) << was["id"];
            }
        }
        // All cases play on one board, so it has to settle before the next one picks its ball.
        Step(1.5);
    }
}

TEST_F(BombControlTest, TheShakeTakesATurnAndTheExtraItemButtonLeavesABomb) {
    // Read before the press, because the opening moves of the stage are not this test's concern,
    // only the difference of one.
    const int turns = State()["game"]["leftTurn"];
    ASSERT_TRUE(Send({{"cmd", "click"}, {"node", "ForceButton"}})["ok"]);
    Step(0.2);
    EXPECT_EQ(State()["game"]["leftTurn"].get<int>(), turns - 1);
    Step(2.0);

    const json buttons = State()["buttons"];
    ASSERT_NE(std::find(buttons.begin(), buttons.end(), "ExtraAdItemBonus1Button"), buttons.end());
    // The first press finds no video ready and starts loading one; the second plays it, and its
    // completion pays.
    ASSERT_TRUE(Send({{"cmd", "click"}, {"node", "ExtraAdItemBonus1Button"}})["ok"]);
    Step(5.0);
    // Loading the video alone must not pay anything.
    EXPECT_TRUE(Bombs(State()["pieces"]).empty());
    ASSERT_TRUE(Send({{"cmd", "click"}, {"node", "ExtraAdItemBonus1Button"}})["ok"]);
    // Long enough for the video to play to its end and for the bonus bomb to appear.
    Step(4.0);
    const json after = State();
    ASSERT_EQ(Bombs(after["pieces"]).size(), 1u);
    const std::string kind = Bombs(after["pieces"])[0]["bomb"];
    // Which bomb is given is left open; any of these four will do.
    EXPECT_TRUE(kind == "BombSX" || kind == "BombM" || kind == "BombMHor" || kind == "BombXL") << kind;
    EXPECT_EQ(std::find(after["buttons"].begin(), after["buttons"].end(), "ExtraAdItemBonus1Button"),
              after["buttons"].end())
        << "the paid button goes away";
}

}  // namespace
