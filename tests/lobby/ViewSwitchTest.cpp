/*
 * Drives the switches between lobby and board and checks the view, the cover, the touch block and
 * the back key on both sides of each change. Every test begins in a lobby that is already open,
 * picks a stage through its popup and then starts it. Frames are counted from the tap at sixty a
 * second, so 29 frames are the last before the half second and the 30th makes the switch.
 */
#include <gtest/gtest.h>

#include "board/GameMaster.h"
#include "lobby/LobbyGame.h"
#include "lobby/SlotStage.h"
#include "platform/DrawList.h"
#include "platform/Widgets.h"

namespace {

using testing_support::LobbyGame;

class ViewSwitchTest : public ::testing::Test {
protected:
    bool Shown(const platform::Node* node) { return node->ActiveSelf(); }
    MenuManager& Menu() { return lobby.Menu(); }
    PlayerInfoManager& Player() { return lobby.Player(); }
    void Frames(int count) { lobby.game.StepFrames(count); }

    // The screen point at the middle of the first page's button of a stage.
    platform::Vec2 ScreenPointOf(int stage) {
        // Stages count from 1 and slots from 0. A stage below 1 would wrap to a huge index in the
        // cast.
        const platform::Node& node = Menu().slotStage[static_cast<std::size_t>(stage - 1)]->GetNode();
        const platform::Vec2 canvas = platform::CanvasTransform(node, *lobby.game.Root().Find("Canvas")).Apply({});
        // Canvas positions are measured from the middle of a 720 by 1280 screen, so half of each
        // side is added: a node at the canvas origin lands on (360, 640).
        return {canvas.x + 360.0f, canvas.y + 640.0f};
    }

    LobbyGame lobby;
};

TEST_F(ViewSwitchTest, TheStageStartsBehindTheCoverHalfASecondAfterTheTapWithTheBackKeyResting) {
    ASSERT_EQ(lobby.game.Main().CurrentView(), "lobby");
    // The start button takes no stage number. It starts the stage whose popup was opened, so the
    // popup has to come first.
    Menu().slotStage[0]->OnClickedOpenPopupInfoButton();
    Player().OnClickedStageStartButton();
    EXPECT_EQ(Player().StageNum(), 1);
    EXPECT_TRUE(Player().IsBackKeyBlock());
    EXPECT_TRUE(Shown(Menu().objTouchBlockInvisible));
    // A second tap in the half second falls on the invisible wait frame.
    const platform::Button* under = platform::ButtonAt(lobby.game.Root(), ScreenPointOf(1));
    EXPECT_EQ(under, nullptr);

    Frames(1);
    EXPECT_TRUE(Shown(Menu().objAllBlackFrame)) << "the cover fades in at once";
    Frames(28);
    EXPECT_EQ(lobby.game.Main().CurrentView(), "lobby");
    EXPECT_FALSE(Player().IsGaming());
    Frames(1);
    EXPECT_EQ(lobby.game.Main().CurrentView(), "game") << "0.5 s after the tap";
    EXPECT_TRUE(Player().IsGaming());
    EXPECT_FALSE(Player().IsBackKeyBlock()) << "the board's start lets the key go";
    EXPECT_FALSE(Shown(Menu().objTouchBlockInvisible));
    EXPECT_FALSE(Shown(Menu().objMainMenuUI));
    EXPECT_TRUE(Shown(Menu().objMainGame));
    EXPECT_FALSE(Player().IsHeartUIShown());
    // 30 + 15 + 30 is frame 75, or 1.25 s, where the fade begun at 0.75 s has just run its half
    // second. The cover is switched off one frame later.
    Frames(15 + 30);
    EXPECT_TRUE(Shown(Menu().objAllBlackFrame)) << "uncovering from 0.75 s for half a second";
    Frames(1);
    EXPECT_FALSE(Shown(Menu().objAllBlackFrame));
}

TEST_F(ViewSwitchTest, TheReturnEndsTheStageHalfASecondInAndFreesTheBackKeyAtItsEnd) {
    Menu().slotStage[0]->OnClickedOpenPopupInfoButton();
    Player().OnClickedStageStartButton();
    // Long enough for the start to finish, so that its own cover and key block cannot be mistaken
    // for those of the return.
    lobby.game.StepSeconds(4.0);
    ASSERT_TRUE(Player().IsGaming());

    Menu().OnClickStageEndButton();
    EXPECT_TRUE(Shown(Menu().objTouchBlockInvisible));
    Frames(29);
    EXPECT_TRUE(Player().IsGaming());
    Frames(1);
    EXPECT_FALSE(Player().IsGaming()) << "the stage ends 0.5 s in";
    EXPECT_TRUE(Player().IsBackKeyBlock());
    EXPECT_EQ(lobby.game.Main().CurrentView(), "lobby");
    EXPECT_TRUE(Player().IsHeartUIShown());
    EXPECT_TRUE(Shown(Menu().objAllBlackFrame));
    // The cover lifts from 0.7 s; the key rests until 1.2 s.
    Frames(41);
    // 30 + 41 is frame 71; the next one is 72, which is 1.2 s. The fade begun at 0.7 s also ends
    // there, and the cover goes at frame 73.
    EXPECT_TRUE(Player().IsBackKeyBlock()) << "still resting just before 1.2 s";
    Frames(1);
    EXPECT_FALSE(Player().IsBackKeyBlock());
    EXPECT_FALSE(Shown(Menu().objTouchBlockInvisible));
    Frames(1);
    EXPECT_FALSE(Shown(Menu().objAllBlackFrame));
}

TEST_F(ViewSwitchTest, TheNextStageAfterAClearStartsHalfASecondLaterUnderTheCover) {
    Menu().slotStage[0]->OnClickedOpenPopupInfoButton();
    Player().OnClickedStageStartButton();
    lobby.game.StepSeconds(4.0);
    // The reference is kept across the switch, which relies on the next stage being played by the
    // same GameMaster.
    GameMaster& master = *GameMaster::GetInstance();
    ASSERT_TRUE(master.isPlayable);
    // StartNextGame takes no stage, so the next one is chosen beforehand. The running stage stays
    // playable until the 30th frame.
    Player().InitStageInfo(2);
    Menu().StartNextGame();
    Frames(29);
    EXPECT_TRUE(master.isPlayable);
    Frames(1);
    EXPECT_FALSE(master.isPlayable) << "the next stage starts on the board at once, input closed";
    EXPECT_EQ(lobby.game.Main().CurrentView(), "game");
    EXPECT_TRUE(Shown(Menu().objAllBlackFrame));
}

}  // namespace
