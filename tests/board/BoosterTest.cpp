/*
 * Checks the five boosters, the shake button and the extra item from the button press to the piece
 * they change. A press arms a booster in the master, and the next touch on a piece either uses it,
 * leaves it armed or drops it; what was spent is read from the player's counts and the stored
 * preferences. The tests dress a locked piece, arm, touch and release, and then look at the piece,
 * the counts and the master's armed state. The shake and the extra item act on the board at once,
 * so their tests call the master directly and follow velocities or random draws instead.
 */
#include <functional>
#include <string>
#include <vector>

#include "board/LinkFixture.h"
#include "core/PreferenceKeys.h"
#include "hud/UIManager.h"
#include "platform/Node.h"
#include "platform/PhysicsBody.h"
#include "support/BoardPieces.h"

namespace {

using Kind = DataMaster::BallType;
using Item = DataMaster::ItemType;
using BombKind = DataMaster::BombType;

// The enum's value is the index, so the type must be one of the five boosters; the End value would
// read past the array.
int Owned(const PlayerInfoManager& player, Item type) {
    const int counts[] = {player.Item1Count(), player.Item2Count(), player.Item3Count(), player.Item4Count(),
                          player.Item5Count()};
    return counts[ToInt(type)];
}

// A white ball under that many layers.
std::function<void(Ball&)> Covered(int layers) {
    // The number is captured by value because the returned function runs long after this call has
    // ended.
    return [layers](Ball& b) {
        b.InitBall(Kind::White, 1);
        b.AddCover(layers);
    };
}

class BoosterTest : public LinkFixture {
protected:
    // Three of each booster, so a single use shows as 2 and a refused one as 3, and no press runs
    // into the empty-stock popup by accident.
    BoosterTest() {
        for (int i = 0; i < 5; ++i) player->SetItemCount(static_cast<Item>(i), 3);
        // The first Rainbow's explanation is a tutorial's; these boards have seen it.
        master->isFirstTutoRainbow = false;
    }

    // The piece is dressed first, then locked so that it does not fall, and then opened to
    // touches, which a new piece would otherwise ignore for a moment.
    Ball& Put(platform::Vec2 place, const std::function<void(Ball&)>& dress) {
        Ball& piece = testing_support::PlacePiece(*master, place, dress);
        piece.SetLockPosition(true);
        piece.EnableCheckCol();
        return piece;
    }
    Ball& Plain(Kind colour, platform::Vec2 place) {
        return Put(place, [colour](Ball& b) { b.InitBall(colour, 1); });
    }
    // Arms a booster and touches the piece with it, then lifts the finger.
    void UseOn(Item type, const Ball& piece) {
        master->OnClickedUseItemButton(ToInt(type));
        // A failed check leaves this helper but not the test that called it, so the caller's own
        // checks still run.
        ASSERT_EQ(master->itemType, type);
        Touch(piece);
        Release();
    }
    // Both parts are needed: the mode says that a booster waits for a touch, the type says which
    // one.
    bool Armed(Item type) const { return master->isUseItemMode && master->itemType == type; }
};

TEST_F(BoosterTest, AButtonArmsItsBoosterAndASecondPressOrAnotherButtonMovesIt) {
    master->OnClickedUseItemButton(ToInt(Item::Hammer));
    EXPECT_TRUE(Armed(Item::Hammer));
    // The same button again takes the booster back, while a different button switches straight to
    // its own booster with no press in between.
    master->OnClickedUseItemButton(ToInt(Item::Hammer));
    EXPECT_FALSE(master->isUseItemMode);
    EXPECT_EQ(master->itemType, Item::End);

    master->OnClickedUseItemButton(ToInt(Item::Rainbow));
    master->OnClickedUseItemButton(ToInt(Item::BombM));
    EXPECT_TRUE(Armed(Item::BombM));
    master->OnClickedUseItemButton(7);
    EXPECT_FALSE(master->isUseItemMode) << "an index outside the boosters only disarms";
    EXPECT_EQ(Owned(*player, Item::BombM), 3) << "arming spends nothing";
}

TEST_F(BoosterTest, AButtonDoesNothingWhileTheBoardIsClosedALinkIsHeldOrTheStageIsCleared) {
    const std::vector<std::function<void()>> closers = {
        [this] { master->isPlayable = false; },
        [this] { master->IsGameMode = false; },
        [this] { master->isStageClear = true; },
        [this] { master->checkList.push_back(Place(Kind::Green, {0.0f, -3.6f}).Handle()); },
    };
    for (std::size_t i = 0; i < closers.size(); ++i) {
        SCOPED_TRACE(i);
        // Everything is opened again before each round, so exactly one condition closes the board
        // and a failure points to it.
        master->isPlayable = master->IsGameMode = true;
        master->isStageClear = false;
        master->checkList.clear();
        closers[i]();
        master->OnClickedUseItemButton(ToInt(Item::Pallette));
        EXPECT_FALSE(master->isUseItemMode);
    }
}

TEST_F(BoosterTest, ABoosterWithNoneLeftOpensTheRefillPopupAndArmsNothing) {
    player->SetItemCount(Item::Pallette, 0);
    platform::Node& popup = scene.Root().AddChild("ItemAddPopup");
    // Hidden to begin with, so that the press is what brings it up.
    popup.SetActive(false);
    player->objItemAddPopup = &popup;
    player->SetIsGaming(true);
    master->OnClickedUseItemButton(ToInt(Item::Pallette));
    EXPECT_FALSE(master->isUseItemMode);
    EXPECT_EQ(player->selectedItem, Item::Pallette);
    EXPECT_TRUE(player->IsActivedItemAddPopup());
    EXPECT_FALSE(master->isPlayable) << "the board waits behind the popup";
    player->HideItemAddPopup();
    EXPECT_FALSE(player->IsActivedItemAddPopup());
    EXPECT_TRUE(master->isPlayable);

    // With no popup there is nothing whose closing would reopen the board, so the press must not
    // stop play in this case.
    player->objItemAddPopup = nullptr;
    master->OnClickedUseItemButton(ToInt(Item::Pallette));
    EXPECT_FALSE(master->isUseItemMode);
    EXPECT_TRUE(master->isPlayable) << "without the popup in the scene play goes on";
}

TEST_F(BoosterTest, TheFirstRainbowIsExplainedBeforeItArms) {
    platform::Node& frameButton = scene.Root().AddChild("TutoFrameButton");
    frameButton.SetActive(false);
    master->objTutoFrameButton = &frameButton;
    master->isFirstTutoRainbow = true;
    // The first press is spent on the explanation: it stores that it was shown, moves the tutorial
    // to step 101 and arms nothing. The flag is then down, so the same press arms the Rainbow.
    master->OnClickedUseItemButton(ToInt(Item::Rainbow));
    EXPECT_FALSE(master->isUseItemMode);
    EXPECT_EQ(master->tutorialStep, 101);
    EXPECT_TRUE(frameButton.ActiveSelf());
    EXPECT_EQ(scene.Prefs().GetInt(PreferenceKeys::TutoRainbowCount.name, 0), 1);
    master->OnClickedUseItemButton(ToInt(Item::Rainbow));
    EXPECT_TRUE(Armed(Item::Rainbow)) << "the explanation shows once";
}

TEST_F(BoosterTest, EachBoosterChangesTheTouchedPieceAndSpendsOne) {
    struct Case {
        std::string name;
        Item item;
        std::function<void(Ball&)> dress;
        // The check gets the piece and its handle. For a piece that survives the reference is
        // enough; one that breaks may already be in the pool, which only the handle can tell.
        std::function<void(const Ball&, const BallHandle&)> check;
        bool spent;
    };
    const std::vector<Case> cases = {
        {"the hammer breaks a plain ball", Item::Hammer, [](Ball& b) { b.InitBall(Kind::Green, 1); },
         [](const Ball&, const BallHandle& h) { EXPECT_TRUE(!h || h.Get()->IsDead()); }, true},
        {"the hammer takes a jelly layer", Item::Hammer,
         [](Ball& b) {
             b.InitBall(Kind::Green, 1);
             b.AddCover(2);
         },
         [](const Ball& b, const BallHandle&) {
             EXPECT_FALSE(b.IsDead());
             EXPECT_EQ(b.Hp(), 1);
         },
         true},
        {"the hammer eases a saucer's lock", Item::Hammer,
         [](Ball& b) {
             b.InitUFO(0, 5, 0);
             b.InitJailBall(5);
         },
         [](const Ball& b, const BallHandle&) { EXPECT_EQ(b.lockCount, 4); }, true},
        {"the hammer breaks a rock", Item::Hammer, [](Ball& b) { b.InitRock(0); },
         [](const Ball&, const BallHandle& h) { EXPECT_TRUE(!h || h.Get()->IsDead()); }, true},
        {"the hammer leaves a rock in a saucer cover", Item::Hammer,
         [](Ball& b) {
             // The cover keeps the hammer off the rock. The booster is disarmed all the same, but
             // none is spent, which sets this case apart from those that stay armed.
             b.InitUFO(0, 1, 0);
             b.AddUfoCover(false);
         },
         [](const Ball& b, const BallHandle&) {
             EXPECT_TRUE(b.isCoverUfo);
             EXPECT_FALSE(b.IsDead());
         },
         false},
        {"the rainbow makes a link ball", Item::Rainbow, [](Ball& b) { b.InitBall(Kind::Blue, 1); },
         [](const Ball& b, const BallHandle&) { EXPECT_EQ(b.BallType(), Kind::Link); }, true},
        {"the bomb booster makes an item bomb", Item::Bomb, [](Ball& b) { b.InitBall(Kind::Blue, 1); },
         [](const Ball& b, const BallHandle&) {
             EXPECT_EQ(b.BombType(), BombKind::BombXL);
             EXPECT_TRUE(b.IsItemBomb());
         },
         true},
        {"the cross bomb booster makes a cross bomb", Item::BombM, [](Ball& b) { b.InitBall(Kind::Blue, 1); },
         [](const Ball& b, const BallHandle&) { EXPECT_EQ(b.BombType(), BombKind::BombM); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        master->ClearAllBall();
        player->SetItemCount(c.item, 3);
        Ball& piece = Put({0.0f, -3.6f}, c.dress);
        const BallHandle handle = piece.Handle();
        UseOn(c.item, piece);
        c.check(piece, handle);
        EXPECT_EQ(Owned(*player, c.item), c.spent ? 2 : 3);
        // The stored count must follow the one in memory. The default of -1 is no possible count,
        // so a value that was never saved fails too.
        EXPECT_EQ(scene.Prefs().GetInt(PreferenceKeys::Items[static_cast<std::size_t>(ToInt(c.item))].name, -1),
                  c.spent ? 2 : 3);
        EXPECT_FALSE(master->isUseItemMode) << "a used booster is disarmed";
        StepSeconds(0.6f);
    }
    // The use counts run on over the whole loop. Four of the five hammer touches spend a hammer,
    // but the one on the rock is not entered here, which leaves three.
    EXPECT_EQ(master->item1UseCount, 3) << "the plain ball, the jelly and the saucer; rocks are not counted";
    EXPECT_EQ(master->item2UseCount, 1);
    EXPECT_EQ(master->item4UseCount, 1);
    EXPECT_EQ(master->item5UseCount, 1);
}

TEST_F(BoosterTest, TheHammerBreaksAPlainBallForItsScoreAndGoal) {
    Ball& ball = Plain(Kind::Purple, {0.0f, -3.6f});
    const int score = player->Score();
    const int goal = master->starGoalCounts[ToInt(Kind::Purple)];
    // The hammer pays what a single ball is worth: ten points and one off its colour's goal.
    UseOn(Item::Hammer, ball);
    EXPECT_EQ(player->Score() - score, 10);
    EXPECT_EQ(master->starGoalCounts[ToInt(Kind::Purple)], goal - 1);
}

TEST_F(BoosterTest, TheHammerTakesABombWithoutItsBlast) {
    Ball& bomb = Put({0.0f, -3.6f}, [](Ball& b) { b.InitBomb(BombKind::BombXL); });
    // At 0.85 it would be well inside the cross bomb's area, so it is the witness that no blast
    // took place.
    Ball& neighbour = Plain(Kind::Yellow, {0.85f, -3.6f});
    const int score = player->Score();
    UseOn(Item::Hammer, bomb);
    // Long enough for a blast to have run, had one been started.
    StepSeconds(0.3f);
    EXPECT_TRUE(!bomb.Handle() || bomb.IsDead());
    EXPECT_FALSE(neighbour.IsDead());
    EXPECT_EQ(player->Score(), score);
    EXPECT_EQ(Owned(*player, Item::Hammer), 2);
    EXPECT_FALSE(master->lastCheckBall);
}

TEST_F(BoosterTest, ThePalletteBreaksEveryBallOfTheColourAndPeelsStarCovers) {
    // Three blue pieces that must fare differently: two jelly layers go together with the ball,
    // the plain one breaks, and the one under four layers is peeled to 3 and stays. The green ball
    // shows that other colours are left alone. Two of the blues are gone, so the goal falls by
    // two.
    Ball& touched = Put({-2.1f, -3.6f}, [](Ball& b) {
        b.InitBall(Kind::Blue, 1);
        b.AddCover(2);
    });
    const BallHandle plain = Plain(Kind::Blue, {0.0f, -3.6f}).Handle();
    Ball& starred = Put({2.1f, -3.6f}, [](Ball& b) {
        b.InitBall(Kind::Blue, 1);
        b.AddCover(4);
    });
    Ball& other = Plain(Kind::Green, {-0.7f, -2.9f});
    const int goal = master->starGoalCounts[ToInt(Kind::Blue)];
    const BallHandle jelly = touched.Handle();
    UseOn(Item::Pallette, touched);
    EXPECT_TRUE(!jelly || jelly.Get()->IsDead()) << "the double jelly loses both layers and breaks";
    EXPECT_TRUE(!plain || plain.Get()->IsDead());
    EXPECT_FALSE(starred.IsDead());
    EXPECT_EQ(starred.Hp(), 3);
    EXPECT_FALSE(other.IsDead());
    EXPECT_EQ(master->starGoalCounts[ToInt(Kind::Blue)], goal - 2);
    EXPECT_EQ(Owned(*player, Item::Pallette), 2);
}

TEST_F(BoosterTest, ABoosterWithoutAValidTargetStaysArmedAndSpendsNothing) {
    struct Case {
        Item item;
        std::function<void(Ball&)> dress;
    };
    const std::vector<Case> cases = {
        {Item::Rainbow, Covered(1)},      {Item::Bomb, Covered(2)}, {Item::BombM, [](Ball& b) { b.InitUFO(1, 1, 0); }},
        {Item::Pallette, Covered(3)},     {Item::Pallette, [](Ball& b) { b.InitUFO(2, 1, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToInt(c.item));
        master->ClearAllBall();
        // The case before leaves its booster armed, and pressing the same button again would
        // disarm it. The last two cases both use the Pallette, so without this the second would
        // never be armed.
        master->CancelUseItem();
        Ball& piece = Put({0.0f, -3.6f}, c.dress);
        const int hp = piece.Hp();
        UseOn(c.item, piece);
        // These pieces have a colour or could take the booster without their cover or lid, and a
        // miss on them is forgiven: the player may go on to touch another piece. The health is
        // compared to show that the touch did not wear the cover down either.
        EXPECT_TRUE(Armed(c.item));
        EXPECT_EQ(piece.Hp(), hp);
        EXPECT_EQ(Owned(*player, c.item), 3);
    }
}

// The other kind of miss: on a bomb, a rock, a link ball or a drop the booster is put away, still
// unspent, and has to be armed again. The kind is kept from before the touch to show that the
// piece was not changed.
TEST_F(BoosterTest, ABoosterTouchedOnAPieceItCannotTakeIsDropped) {
    struct Case {
        Item item;
        std::function<void(Ball&)> dress;
    };
    const std::vector<Case> cases = {
        {Item::Rainbow, [](Ball& b) { b.InitBomb(BombKind::BombS); }},
        {Item::Pallette, [](Ball& b) { b.InitRock(1); }},
        {Item::Bomb, [](Ball& b) { b.InitLink(); }},
        {Item::Hammer, [](Ball& b) { b.InitLink(); }},
        {Item::Hammer, [](Ball& b) { b.InitDrop(0, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToInt(c.item));
        master->ClearAllBall();
        // Off the floor, where a drop would be collected.
        Ball& piece = Put({0.0f, 0.0f}, c.dress);
        const Kind kind = piece.BallType();
        UseOn(c.item, piece);
        EXPECT_FALSE(master->isUseItemMode);
        EXPECT_EQ(piece.BallType(), kind);
        EXPECT_FALSE(piece.IsDead());
        EXPECT_EQ(Owned(*player, c.item), 3);
        EXPECT_TRUE(master->bombList.empty()) << "a booster's touch on a bomb does not select it";
    }
}

TEST_F(BoosterTest, TheRestOfATouchThatUsedABoosterDoesNothing) {
    Ball& first = Plain(Kind::Yellow, {-2.1f, -3.6f});
    std::vector<Ball*> link;
    for (int i = 0; i < 3; ++i) link.push_back(&Plain(Kind::Green, {-0.7f + 0.7f * static_cast<float>(i), -2.2f}));
    master->OnClickedUseItemButton(ToInt(Item::Rainbow));
    // Touch leaves the finger down. The delay flag it sets holds until the release, so dragging on
    // over the green balls must not start a link with what is left of the booster's touch.
    Touch(first);
    EXPECT_TRUE(master->isUsedItemDelay);
    TouchAt(link[0]->Position());
    TouchAt(link[1]->Position());
    EXPECT_TRUE(master->checkList.empty());
    Release();
    EXPECT_FALSE(master->isUsedItemDelay);
    // The same three balls link at once after the release, so it was the flag that kept them out
    // of the list and not their placing.
    Touch(*link[0]);
    EXPECT_EQ(master->checkList.size(), 3u) << "the next touch is a touch again";
    Release();
}

TEST_F(BoosterTest, InATutorialOnlyItsStepUsesABoosterAndNothingIsSpent) {
    master->IsTutorialMission = true;
    Ball& ball = Plain(Kind::Green, {0.0f, -3.6f});
    master->tutorialStep = 21;
    master->OnClickedUseItemButton(ToInt(Item::Hammer));
    EXPECT_EQ(master->tutorialStep, 22) << "the tutorial's press moves it on and arms nothing";
    EXPECT_FALSE(master->isUseItemMode);
    // Armed by hand, since the tutorial's press has just moved the step and left the booster idle.
    // The touch breaks the ball and moves the step to 23, and the stock stays at three.
    master->isUseItemMode = true;
    master->itemType = Item::Hammer;
    Touch(ball);
    Release();
    EXPECT_TRUE(!ball.Handle() || ball.IsDead());
    EXPECT_EQ(master->tutorialStep, 23);
    EXPECT_EQ(Owned(*player, Item::Hammer), 3);

    master->tutorialStep = 31;
    master->OnClickedUseItemButton(ToInt(Item::Pallette));
    EXPECT_TRUE(Armed(Item::Rainbow)) << "step 31 arms the Rainbow whatever was pressed";
    EXPECT_EQ(master->tutorialStep, 32);
    Ball& yellow = Plain(Kind::Yellow, {-1.4f, -3.6f});
    Ball& white = Plain(Kind::White, {1.4f, -3.6f});
    // A refused touch leaves the Rainbow armed and the step at 32, so the white ball can be tried
    // next without another press.
    Touch(yellow);
    Release();
    EXPECT_EQ(yellow.BallType(), Kind::Yellow) << "the tutorial's Rainbow takes only a white ball";
    Touch(white);
    Release();
    EXPECT_EQ(white.BallType(), Kind::Link);
    EXPECT_EQ(master->tutorialStep, 33);
}

TEST_F(BoosterTest, TheShakeCostsATurnFromStageSixteenUnlessItIsLit) {
    struct Case {
        int stage;
        DataMaster::LimitType limit;
        bool lit;
        int turns;
    };
    // Stage 15 lies just below the limit and 16 on it. From there a turn is taken if the stage
    // counts turns and the button is not lit: 20 becomes 19 for stages 16 and 40, and stays 20 for
    // the lit button and for the timed stage.
    for (const Case c : {Case{15, DataMaster::LimitType::Turn, false, 0}, Case{16, DataMaster::LimitType::Turn, false, 1},
                         Case{16, DataMaster::LimitType::Turn, true, 0}, Case{40, DataMaster::LimitType::Turn, false, 1},
                         Case{40, DataMaster::LimitType::Time, false, 0}}) {
        SCOPED_TRACE(std::to_string(c.stage) + (c.lit ? " lit" : ""));
        master->ClearAllBall();
        PlayStage(c.stage, {.starGoals = {99, 99, 99, 99, 99}});
        master->limitType = c.limit;
        master->leftTurn = 20;
        UIManager* ui = UIManager::GetInstance();
        // The glow needs a node to be switched on; it is made once and used again by the later
        // cases.
        if (ui->objForceButtonEffect == nullptr) ui->objForceButtonEffect = &scene.Root().AddChild("ForceGlow");
        ui->SetActiveForceButtonEffect(c.lit);
        Ball& line = Put({0.0f, -3.6f}, [](Ball& b) { b.InitBomb(BombKind::BombMHor); });
        master->OnClickedAddForceButton();
        EXPECT_EQ(master->leftTurn, 20 - c.turns);
        // The line bomb turns exactly in the cases where a turn was paid, and a free shake leaves
        // it as it was.
        EXPECT_EQ(line.BombType(), c.turns == 1 ? BombKind::BombMVer : BombKind::BombMHor);
        EXPECT_FALSE(UIManager::GetInstance()->IsActivedForceButtonEffect());
    }
}

TEST_F(BoosterTest, TheShakePushesLowPiecesUpAndHighOnesDown) {
    // Placed without a lock, unlike the pieces of the other tests, because locked ones could not
    // take up the push.
    Ball& low = Place(Kind::Blue, {-1.0f, -3.6f});
    Ball& high = Place(Kind::Blue, {1.0f, 6.0f});
    StepSeconds(0.1f);
    const auto velocity = [this](const Ball& b) { return physics->Velocity(Body(b)); };
    // The high ball is already falling, so its speed is compared with the one just before the
    // shake and not with zero.
    const float highBefore = velocity(high).y;
    master->OnClickedAddForceButton();
    scene.AdvanceFrame();
    scene.AdvanceFrame();
    EXPECT_GT(velocity(low).y, 5.0f);
    EXPECT_GT(velocity(low).x, 2.0f);
    EXPECT_LT(velocity(high).y, highBefore - 1.0f);
    EXPECT_LT(velocity(high).x, 0.0f);

    // A single held ball is enough to count as a link. Stage 40 is one where a shake can cost a
    // turn, so the unchanged 20 shows that the press was turned down.
    master->checkList.push_back(low.Handle());
    master->leftTurn = 20;
    PlayStage(40, {.starGoals = {99, 99, 99, 99, 99}});
    master->OnClickedAddForceButton();
    EXPECT_EQ(master->leftTurn, 20) << "no shake while a link is held";
}

TEST_F(BoosterTest, TheExtraItemTurnsAPlainBallIntoAStrongBomb) {
    // The walk starts at a drawn index and wraps to the start once; the band of a second draw picks
    // the bomb, a wrapped walk giving the line bomb where a straight one gives the cross.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        master->ClearAllBall();
        // A plain ball first, four rocks, a plain ball at index 5 and two rocks after it.
        Ball& first = Plain(Kind::Yellow, {-2.1f, -3.6f});
        for (int i = 0; i < 4; ++i) Put({-1.4f + 0.7f * static_cast<float>(i), -3.6f}, [](Ball& b) { b.InitRock(0); });
        Ball& late = Plain(Kind::Green, {1.4f, -2.9f});
        for (int i = 0; i < 2; ++i) Put({0.0f + 0.7f * static_cast<float>(i), -2.9f}, [](Ball& b) { b.InitRock(0); });
        master->rand.Seed(seed);
        // Copied after the seeding, so these two draws repeat the ones the master will make, in
        // the same order: first the start, then the band.
        platform::Random draws = master->rand;
        const int start = draws.Next(0, static_cast<int>(master->ballList.size()) - 1);
        const int r = draws.Next(1, 101);
        // Start 0 finds the yellow ball at once, 1 to 5 walk on to the green one, and anything
        // above 5 meets only rocks and wraps round to the yellow. With r = 70 a start of 3 gives
        // the cross at index 5, while a start of 6 gives a line bomb at index 0.
        const bool wrapped = start > 5;
        const BombKind expected = r <= 55 ? BombKind::BombSX : r <= 85 ? (wrapped ? BombKind::BombMHor : BombKind::BombM)
                                                                       : BombKind::BombXL;
        master->AddExtraAdItem();
        Ball& chosen = start == 0 || wrapped ? first : late;
        EXPECT_EQ(chosen.BallType(), Kind::Bomb);
        EXPECT_EQ(chosen.BombType(), expected);
        // One piece is changed and no more: the plain ball that was not chosen keeps its colour.
        EXPECT_EQ((start == 0 || wrapped ? late : first).BallType(), start == 0 || wrapped ? Kind::Green : Kind::Yellow);
    }

    // Neither a rock nor a covered ball will do, so the walk has to end after its one wrap and
    // leave the board without a bomb.
    master->ClearAllBall();
    Put({0.0f, -3.6f}, [](Ball& b) { b.InitRock(0); });
    Put({0.7f, -3.6f}, [](Ball& b) {
        b.InitBall(Kind::Blue, 1);
        b.AddCover(1);
    });
    master->AddExtraAdItem();
    for (const BallHandle& handle : master->ballList) EXPECT_NE(handle.Get()->BallType(), Kind::Bomb);
}

TEST_F(BoosterTest, AnExtraItemButtonPaysItsBombThroughTheVideo) {
    const std::vector<Ball*> balls = Line(8, Kind::White);
    // Counts afresh at each call, and expects a piece behind each handle, which holds here because
    // nothing is removed from the board.
    const auto bombs = [&] {
        int count = 0;
        for (const BallHandle& handle : master->ballList) count += handle.Get()->BallType() == Kind::Bomb ? 1 : 0;
        return count;
    };
    // No video is ready at the first press: it loads one; the second press plays it to the end.
    master->OnClickedExtraAdItem1Button();
    StepSeconds(1.5f);
    EXPECT_EQ(bombs(), 0);
    master->OnClickedExtraAdItem1Button();
    StepSeconds(4.0f);
    EXPECT_EQ(bombs(), 1);

    master->IsTutorialMission = true;
    master->OnClickedExtraAdItem2Button();
    // Longer than the waits for loading and playing above taken together, 1.5 + 4 seconds, so a
    // bomb paid late would still be seen.
    StepSeconds(6.0f);
    EXPECT_EQ(bombs(), 1) << "no extra item in a tutorial";
}

}  // namespace
