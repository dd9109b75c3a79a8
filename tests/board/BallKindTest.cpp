/*
 * Checks the state a board piece is left in by its set-up and change calls: collider sizes, mass,
 * rotation, drawing order, picture, hit points and the effect objects shown. Most tests walk a
 * table whose rows pair a call or a code with the expected state. Each row pops another piece from
 * the pool and gives none back, so no row sees what an earlier one left behind. The asserts read
 * the piece itself, the physics world and the sprite registry, all built anew by the fixture for
 * each test. Frames run only where a test steps them, so the other checks see the state right
 * after the call.
 */
#include <functional>
#include <string>

#include "board/BoardFixture.h"
#include "platform/FrameAnimator.h"

namespace {

using Kind = DataMaster::BallType;
using Bomb = DataMaster::BombType;
using Boss = DataMaster::BossType;

// Joins two physics flags into one expected value. Held means the body is held in place and its
// rotation is fixed too, Frozen means only the rotation is fixed, and Free means neither.
enum class Rotation { Frozen, Free, Held };

// The rows are filled by position, so a field added or moved here has to be added or moved in
// every row of the table below.
struct KindRow {
    const char* name;
    // May chain several calls, because some set-ups work on top of an earlier one, such as
    // InitJailBall after InitUFO.
    std::function<void(Ball&)> setUp;
    Kind kind;
    // Radius of col, the solid circle, which differs between kinds: 0.36 for a colour ball, 0.5
    // for a big drop.
    float radius;
    // Radius of checkCol, the touch circle. It does not follow the solid one: a bomb has 0.5 solid
    // but 0.39 for touch.
    float checkRadius;
    float mass;
    Rotation rotation;
    // Scale of the picture's own node, not of the piece's root node.
    float scale;
    // The lowest of three neighbouring sorting orders. A depth of 210 puts the glow at 210, the
    // ball at 211 and the front picture at 212.
    int depth;
    // Takes the registry as an argument, so a row names a list and an index and the picture is
    // looked up only when the row is checked.
    std::function<std::string(const ResourceManager&)> sprite;
};

class BallKindTest : public BoardFixture {};

// Covers indexes outside the lists too: InitRock(-1) shows rock picture 0 and InitRock(5) picture
// 2. In the UFO rows the depth grows by 5 for each index, giving 313 for 1, 318 for 2 and 323 for
// 3; index 99 is held to 4 and gives 328. The jail and time bomb rows keep the depth that InitUFO
// gave them. InitLink changes the kind but keeps the picture of the green ball it started from.
TEST_F(BallKindTest, EveryKindSetUpGivesItsPhysicsDepthAndPicture) {
    const KindRow rows[] = {
        {"InitBall", [](Ball& b) { b.InitBall(Kind::Blue, 7); }, Kind::Blue, 0.36f, 0.39f, 0.01f, Rotation::Frozen, 0.7f, 210,
         [](const ResourceManager& r) { return r.ballSprites[2]; }},
        {"InitBomb BombSX", [](Ball& b) { b.InitBomb(Bomb::BombSX); }, Kind::Bomb, 0.5f, 0.39f, 0.01f, Rotation::Frozen, 0.85f, 703,
         [](const ResourceManager& r) { return r.bombSprites[1]; }},
        {"InitBomb BombM", [](Ball& b) { b.InitBomb(Bomb::BombM); }, Kind::Bomb, 0.5f, 0.39f, 0.01f, Rotation::Frozen, 0.85f, 703,
         [](const ResourceManager& r) { return r.bombSprites[4]; }},
        {"InitBomb BombXL", [](Ball& b) { b.InitBomb(Bomb::BombXL); }, Kind::Bomb, 0.5f, 0.39f, 0.01f, Rotation::Frozen, 0.85f, 703,
         [](const ResourceManager& r) { return r.bombSprites[6]; }},
        {"InitBomb BombS", [](Ball& b) { b.InitBomb(Bomb::BombS); }, Kind::Bomb, 0.475f, 0.39f, 0.01f, Rotation::Frozen, 0.8f, 703,
         [](const ResourceManager& r) { return r.bombSprites[0]; }},
        {"InitBomb BombMVer", [](Ball& b) { b.InitBomb(Bomb::BombMVer); }, Kind::Bomb, 0.475f, 0.39f, 0.01f, Rotation::Frozen, 0.8f, 703,
         [](const ResourceManager& r) { return r.bombSprites[3]; }},
        {"InitBombMItem", [](Ball& b) { b.InitBombMItem(); }, Kind::Bomb, 0.5f, 0.39f, 0.01f, Rotation::Frozen, 0.85f, 703,
         [](const ResourceManager& r) { return r.bombSprites[4]; }},
        {"InitBoss Normal", [](Ball& b) { b.InitBoss(Boss::Normal, Bomb::End); }, Kind::Boss, 0.7f, 0.7f, 0.01f, Rotation::Frozen, 0.7f, 303,
         [](const ResourceManager& r) { return r.bossASprites[0]; }},
        {"InitBoss Ice", [](Ball& b) { b.InitBoss(Boss::Ice, Bomb::End); }, Kind::Boss, 0.7f, 0.7f, 0.01f, Rotation::Frozen, 0.7f, 303,
         [](const ResourceManager& r) { return r.bossCSprites[0]; }},
        {"InitRock 5", [](Ball& b) { b.InitRock(5); }, Kind::Rock, 0.36f, 0.39f, 0.01f, Rotation::Free, 0.7f, 303,
         [](const ResourceManager& r) { return r.rockSprites[2]; }},
        {"InitRock -1", [](Ball& b) { b.InitRock(-1); }, Kind::Rock, 0.36f, 0.39f, 0.01f, Rotation::Free, 0.7f, 303,
         [](const ResourceManager& r) { return r.rockSprites[0]; }},
        {"InitSnowBall", [](Ball& b) { b.InitSnowBall(); }, Kind::Rock, 0.36f, 0.39f, 0.01f, Rotation::Free, 0.7f, 303,
         [](const ResourceManager& r) { return r.snowSprites[2]; }},
        {"InitBatBoxBall bat 0", [](Ball& b) { b.InitBatBoxBall(0, 0); }, Kind::Rock, 0.36f, 0.39f, 0.01f, Rotation::Free, 0.7f, 303,
         [](const ResourceManager& r) { return r.rockSprites[3]; }},
        {"InitBatBoxBall ghost 2", [](Ball& b) { b.InitBatBoxBall(2, 1); }, Kind::Rock, 0.36f, 0.39f, 0.01f, Rotation::Free, 0.7f, 303,
         [](const ResourceManager& r) { return r.rock2Sprites[2]; }},
        {"InitColorBoxBall", [](Ball& b) { b.InitColorBoxBall(1, 3); }, Kind::Rock, 0.36f, 0.39f, 0.01f, Rotation::Free, 0.7f, 303,
         [](const ResourceManager& r) { return r.colorBox2Sprites[3]; }},
        {"InitColorBatBoxBall bat", [](Ball& b) { b.InitColorBatBoxBall(0, 0, 2); }, Kind::Rock, 0.36f, 0.39f, 0.01f, Rotation::Free, 0.7f,
         303, [](const ResourceManager& r) { return r.colorBoxTrueSprites[2]; }},
        {"InitColorBatBoxBall ghost", [](Ball& b) { b.InitColorBatBoxBall(9, 1, 4); }, Kind::Rock, 0.36f, 0.39f, 0.01f, Rotation::Free,
         0.7f, 303, [](const ResourceManager& r) { return r.rock2ColorBox3Sprites[4]; }},
        {"InitColorKeyBoxBall 13", [](Ball& b) { b.InitColorKeyBoxBall(13); }, Kind::Rock, 0.36f, 0.39f, 0.01f, Rotation::Held, 0.7f, 303,
         [](const ResourceManager& r) { return r.colorKeyBoxCover2Sprites[0]; }},
        {"InitColorKeyBoxBall 6", [](Ball& b) { b.InitColorKeyBoxBall(6); }, Kind::Rock, 0.36f, 0.39f, 0.01f, Rotation::Held, 0.7f, 303,
         [](const ResourceManager& r) { return r.keyBoxSprite; }},
        {"InitBreakableWallBall", [](Ball& b) { b.InitBreakableWallBall(3, 2); }, Kind::Rock, 0.36f, 0.39f, 0.01f, Rotation::Held, 0.7f,
         336, [](const ResourceManager& r) { return r.BreakableWallSprite; }},
        {"InitDangleKeyBubble", [](Ball& b) { b.InitDangleKeyBubble(2); }, Kind::DangleKeyBubble, 0.36f, 0.39f, 0.01f, Rotation::Frozen,
         0.7f, 303, [](const ResourceManager& r) { return r.ballKeyBubbleSprites[2]; }},
        {"InitDrop normal", [](Ball& b) { b.InitDrop(2, false); }, Kind::Drop, 0.36f, 0.39f, 0.03f, Rotation::Frozen, 0.7f, 303,
         [](const ResourceManager& r) { return r.seedBallSprites[2]; }},
        {"InitDrop big", [](Ball& b) { b.InitDrop(5, true); }, Kind::Drop, 0.5f, 0.5f, 0.03f, Rotation::Frozen, 0.7f, 303,
         [](const ResourceManager& r) { return r.seedBallBigSprites[0]; }},
        {"InitLink", [](Ball& b) { b.InitBall(Kind::Green, 1); b.InitLink(); }, Kind::Link, 0.36f, 0.39f, 0.01f, Rotation::Frozen, 0.7f,
         303, [](const ResourceManager& r) { return r.ballSprites[1]; }},
        {"InitReaperBall", [](Ball& b) { b.InitLink(); b.InitReaperBall(std::array<bool, 5>{}, 2, 1, 3, 0); }, Kind::Link, 0.36f, 0.39f,
         0.01f, Rotation::Held, 0.7f, 303, [](const ResourceManager& r) { return r.reaperBallSprite; }},
        {"InitUFO", [](Ball& b) { b.InitUFO(3, 2, 1); }, Kind::UFO, 0.36f, 0.39f, 0.01f, Rotation::Frozen, 0.7f, 323,
         [](const ResourceManager& r) { return r.ballUFOSprites[3]; }},
        {"InitUFO clamped", [](Ball& b) { b.InitUFO(99, 2, 1); }, Kind::UFO, 0.36f, 0.39f, 0.01f, Rotation::Frozen, 0.7f, 328,
         [](const ResourceManager& r) { return r.ballUFOSprites[4]; }},
        {"InitJailBall", [](Ball& b) { b.InitUFO(1, 0, 0); b.InitJailBall(0); }, Kind::UFO, 0.36f, 0.39f, 0.01f, Rotation::Frozen, 0.7f,
         313, [](const ResourceManager& r) { return r.ballLockBallSprites[1]; }},
        {"InitTimeBombBall", [](Ball& b) { b.InitUFO(2, 0, 0); b.InitTimeBombBall(2, 5); }, Kind::UFO, 0.36f, 0.39f, 0.01f,
         Rotation::Frozen, 0.7f, 318, [](const ResourceManager& r) { return r.timeBombSprites[2]; }},
        {"ChangeIceBlock", [](Ball& b) { b.InitBall(Kind::Green, 4); b.ChangeIceBlock(1); }, Kind::Rock, 0.36f, 0.39f, 0.01f,
         Rotation::Frozen, 0.7f, 303, [](const ResourceManager& r) { return r.iceSprites[5]; }},
    };
    for (const KindRow& row : rows) {
        // Names the row in a failure message, since all rows share the same asserts.
        SCOPED_TRACE(row.name);
        Ball& ball = Pop();
        row.setUp(ball);
        const platform::BodyId body = Body(ball);
        EXPECT_EQ(ball.BallType(), row.kind);
        EXPECT_FLOAT_EQ(physics->Radius(ball.col), row.radius);
        EXPECT_FLOAT_EQ(physics->Radius(ball.checkCol), row.checkRadius);
        // The solid circle has to block other pieces, so it must not be a mere trigger for any
        // kind.
        EXPECT_FALSE(physics->IsTrigger(ball.col));
        EXPECT_FLOAT_EQ(physics->Mass(body), row.mass);
        // The same for every row, so it is not a column of the table. Held pieces have it too;
        // they stay up because they are held, not because gravity is off.
        EXPECT_FLOAT_EQ(physics->GravityScale(body), 2.4f);
        EXPECT_EQ(physics->Held(body), row.rotation == Rotation::Held);
        // Held rows expect a fixed rotation as well, so only Free expects false here.
        EXPECT_EQ(physics->FixedRotation(body), row.rotation != Rotation::Free);
        EXPECT_FLOAT_EQ(ball.spriteBall->GetNode().localScale.x, row.scale);
        EXPECT_FLOAT_EQ(ball.spriteBall->GetNode().localScale.y, row.scale);
        EXPECT_EQ(ball.depthTemp, row.depth);
        EXPECT_EQ(ball.spriteGlow->sortingOrder, row.depth);
        EXPECT_EQ(ball.spriteBall->sortingOrder, row.depth + 1);
        EXPECT_EQ(ball.spriteBallFront->sortingOrder, row.depth + 2);
        EXPECT_EQ(ball.GetBallSprite(), row.sprite(R()));
        // Two missing pictures would compare equal above, so this makes sure a real name was
        // found.
        EXPECT_FALSE(ball.GetBallSprite().empty());
    }
}

// Soils as much state as it can, then runs one ordinary set-up call. Pieces are lent out again by
// the pool, so anything a set-up failed to clear would show up on the next piece using the same
// object.
TEST_F(BallKindTest, TheResetClearsEveryStateButTheBallNumber) {
    Ball& ball = Pop();
    ball.InitBall(Kind::Purple, 12);
    ball.AddWeb(2);
    ball.MarkBall(0);
    ball.Dead();
    ball.ShowBombFireMark();
    ball.RemoveReaperLock(0);
    // One false entry is enough to tell whether the reset fills the whole array with true again.
    ball.isJailComp[3] = false;
    // Velocity lives in the physics world and scale on the node, outside the fields of the ball,
    // so the reset has to reach those as well.
    physics->SetVelocity(Body(ball), {1.0f, 2.0f});
    ball.GetNode().localScale = {2.0f, 2.0f, 1.0f};

    // The argument picks a rock picture and is not a ball number, which is why 12 is still
    // expected below.
    ball.InitRock(1);

    EXPECT_EQ(ball.BallNum, 12);
    // One hit point belongs to the rock itself and is not a rest of the two web layers.
    EXPECT_EQ(ball.Hp(), 1);
    EXPECT_FALSE(ball.isCoverWeb);
    EXPECT_FALSE(ball.IsMarked());
    EXPECT_FALSE(ball.IsDead());
    EXPECT_TRUE(ball.isEnableSE);
    EXPECT_TRUE(ball.IsAllCompJail());
    EXPECT_FALSE(ball.IsGlowShown());
    EXPECT_FALSE(ball.spriteMarkBack->ActiveSelf());
    EXPECT_EQ(ball.preBallType, Kind::End);
    EXPECT_EQ(ball.UFOType(), Kind::End);
    EXPECT_EQ(ball.BombType(), Bomb::End);
    EXPECT_EQ(ball.bossType, Boss::End);
    EXPECT_FALSE(physics->Held(Body(ball)));
    EXPECT_EQ(physics->Velocity(Body(ball)), (platform::Vec2{}));
    EXPECT_EQ(ball.GetNode().localScale, (platform::Vec3{1.0f, 1.0f, 1.0f}));
    // The touch circle has to be on after a reset, because a bomb set-up turns it off for a while.
    EXPECT_TRUE(physics->ColliderEnabled(ball.checkCol));
    EXPECT_FALSE(ball.aniHitBall->IsEnabled());
    EXPECT_FALSE(ball.aniFocusBall->IsEnabled());
    // White with zero alpha: the focus glow is made invisible through its colour.
    EXPECT_EQ(ball.spriteGlowFocus->color, (platform::Color{1.0f, 1.0f, 1.0f, 0.0f}));
}

// With two layers the ball comes out with one, shown by one hit point and the blue cover picture.
// Without layers it stays at zero and shows the plain blue ball. Index 2 stands for blue in both
// lists.
TEST_F(BallKindTest, ChangeBallTypeKeepsOneCoverLayerOfACoveredBall) {
    struct Row {
        int layers;
        int hpAfter;
        std::function<std::string(const ResourceManager&)> sprite;
    };
    const Row rows[] = {
        {2, 1, [](const ResourceManager& r) { return r.ballCoversA[2]; }},
        {0, 0, [](const ResourceManager& r) { return r.ballSprites[2]; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.layers);
        Ball& ball = Pop();
        ball.InitBall(Kind::Yellow, 30);
        ball.AddCover(row.layers);
        ball.ChangeBallType(Kind::Blue, 0);
        EXPECT_EQ(ball.BallType(), Kind::Blue);
        EXPECT_EQ(ball.Hp(), row.hpAfter);
        // The second argument of ChangeBallType was 0, yet the number 30 from InitBall stays.
        EXPECT_EQ(ball.BallNum, 30);
        EXPECT_EQ(ball.GetBallSprite(), row.sprite(R()));
    }
}

// The argument type picks one of three overloads: a ball kind with a second number, a booster item
// or a bomb type. Kind::End, the Hammer booster and Bomb::End leave the green ball as it was. Both
// the Bomb kind and the Bomb booster make a BombXL, but only the booster marks it as an item bomb,
// and the BombM booster does not.
TEST_F(BallKindTest, ChangeBallTypeByKindBoosterAndBomb) {
    struct Row {
        const char* name;
        std::function<void(Ball&)> change;
        Kind kind;
        Bomb bomb;
        bool itemBomb;
    };
    const Row rows[] = {
        {"Bomb kind", [](Ball& b) { b.ChangeBallType(Kind::Bomb, 0); }, Kind::Bomb, Bomb::BombXL, false},
        {"Boss kind", [](Ball& b) { b.ChangeBallType(Kind::Boss, 0); }, Kind::Boss, Bomb::End, false},
        {"Cloud kind", [](Ball& b) { b.ChangeBallType(Kind::Cloud, 0); }, Kind::Cloud, Bomb::End, false},
        {"End kind", [](Ball& b) { b.ChangeBallType(Kind::End, 0); }, Kind::Green, Bomb::End, false},
        {"Bomb booster", [](Ball& b) { b.ChangeBallType(DataMaster::ItemType::Bomb); }, Kind::Bomb, Bomb::BombXL, true},
        {"BombM booster", [](Ball& b) { b.ChangeBallType(DataMaster::ItemType::BombM); }, Kind::Bomb, Bomb::BombM, false},
        {"Hammer booster", [](Ball& b) { b.ChangeBallType(DataMaster::ItemType::Hammer); }, Kind::Green, Bomb::End, false},
        {"BombL", [](Ball& b) { b.ChangeBallType(Bomb::BombL); }, Kind::Bomb, Bomb::BombL, false},
        {"no bomb", [](Ball& b) { b.ChangeBallType(Bomb::End); }, Kind::Green, Bomb::End, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Ball& ball = Pop();
        // Starts every row as green, so a call that changes nothing can be told from one that
        // does.
        ball.InitBall(Kind::Green, 3);
        row.change(ball);
        EXPECT_EQ(ball.BallType(), row.kind);
        EXPECT_EQ(ball.BombType(), row.bomb);
        EXPECT_EQ(ball.IsItemBomb(), row.itemBomb);
    }
}

// The arrows add up: BombM shows the horizontal and vertical ones together, and BombXL shows those
// two plus the large cross. BombL shows only the small cross. Each row expects exactly one of the
// two glow objects.
TEST_F(BallKindTest, BombsShowTheEffectsOfTheirKind) {
    struct Row {
        Bomb kind;
        // Filled by position, in the same order as the asserts in the loop.
        bool round, hor, ver, crossS, crossL, glow, glowL;
    };
    const Row rows[] = {
        {Bomb::BombS, true, false, false, false, false, true, false},
        {Bomb::BombSX, true, false, false, false, false, false, true},
        {Bomb::BombMHor, false, true, false, false, false, true, false},
        {Bomb::BombMVer, false, false, true, false, false, true, false},
        {Bomb::BombM, false, true, true, false, false, false, true},
        {Bomb::BombL, false, false, false, true, false, true, false},
        {Bomb::BombXL, false, true, true, false, true, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(ToInt(row.kind));
        Ball& ball = Pop();
        ball.InitBomb(row.kind);
        EXPECT_EQ(ball.objBombEffectRound->ActiveSelf(), row.round);
        EXPECT_EQ(ball.objBombEffectArrowHor->ActiveSelf(), row.hor);
        EXPECT_EQ(ball.objBombEffectArrowVer->ActiveSelf(), row.ver);
        EXPECT_EQ(ball.objBombEffectArrowCrossS->ActiveSelf(), row.crossS);
        EXPECT_EQ(ball.objBombEffectArrowCrossL->ActiveSelf(), row.crossL);
        EXPECT_EQ(ball.objBombGlow->ActiveSelf(), row.glow);
        EXPECT_EQ(ball.objBombGlowL->ActiveSelf(), row.glowL);
        // The glow picture is the same for every bomb; only the glow objects differ.
        EXPECT_EQ(ball.spriteGlow->sprite, R().ballFrogGlowSprite);
    }
}

// At 60 frames a second, 0.2 seconds are 12 frames and fall short of the quarter second, while 6
// more make 0.3 seconds and pass it. The limit is thus tested from both sides without relying on
// the exact frame.
TEST_F(BallKindTest, AFreshBombCannotBeTouchedForAQuarterSecond) {
    Ball& ball = Pop();
    ball.InitBomb(Bomb::BombS);
    EXPECT_FALSE(physics->ColliderEnabled(ball.checkCol));
    StepSeconds(0.2f);
    EXPECT_FALSE(physics->ColliderEnabled(ball.checkCol));
    StepSeconds(0.1f);
    EXPECT_TRUE(physics->ColliderEnabled(ball.checkCol));
}

// The board gives every blocked piece its touch circle back when a finger lifts, whichever of the
// blocks have ended by themselves.
TEST_F(BallKindTest, ALiftedFingerGivesEveryFreshBombItsTouchAtOnce) {
    // Early has lived 18 frames, or 0.3 seconds, when it is checked, so its block has run out.
    // Late has lived 9 frames, or 0.15 seconds, and is still blocked.
    Ball& early = Pop();
    early.InitBomb(Bomb::BombS);
    StepSeconds(0.15f);
    Ball& late = Pop();
    late.InitBomb(Bomb::BombMHor);
    StepSeconds(0.15f);
    EXPECT_TRUE(physics->ColliderEnabled(early.checkCol));
    EXPECT_FALSE(physics->ColliderEnabled(late.checkCol));
    // At this point one block has ended and the other has not, so the call must cope with both.
    master->EnableCheckCol();
    EXPECT_TRUE(physics->ColliderEnabled(late.checkCol));

    // No frame passes between these set-ups and the call, so both blocks are still running, and
    // the call must free two pieces at once. It must also work a second time.
    Ball& third = Pop();
    third.InitBomb(Bomb::BombL);
    Ball& fourth = Pop();
    fourth.InitBomb(Bomb::BombS);
    master->EnableCheckCol();
    EXPECT_TRUE(physics->ColliderEnabled(third.checkCol));
    EXPECT_TRUE(physics->ColliderEnabled(fourth.checkCol));

    // A blocked piece off the board keeps its block.
    Ball& away = Pop();
    away.InitBomb(Bomb::BombS);
    // Only the list entry goes; the piece stays active. EnableCheckCol therefore no longer reaches
    // it, and as no frame is stepped the block cannot end by itself either.
    std::erase(master->ballList, away.Handle());
    master->EnableCheckCol();
    EXPECT_FALSE(physics->ColliderEnabled(away.checkCol));
}

TEST_F(BallKindTest, BossShieldsPickTheirPicture) {
    // The second number is an index into bossShieldSprites. BombMVer and BombXL share picture 5.
    const std::pair<Bomb, int> rows[] = {{Bomb::BombS, 0}, {Bomb::BombMHor, 1}, {Bomb::BombL, 2}, {Bomb::BombSX, 3},
                                         {Bomb::BombM, 4}, {Bomb::BombMVer, 5}, {Bomb::BombXL, 5}};
    for (const auto& [shield, picture] : rows) {
        SCOPED_TRACE(ToInt(shield));
        Ball& ball = Pop();
        ball.InitBoss(Boss::Normal, shield);
        // A shielded boss has one hit point whatever the shield, and keeps its eyes closed.
        EXPECT_EQ(ball.Hp(), 1);
        EXPECT_EQ(ball.BombType(), shield);
        EXPECT_EQ(ball.spriteBallFront->sprite, R().bossShieldSprites[picture]);
        EXPECT_TRUE(ball.IsClosedEye());
    }
}

// The stored type is the code less one, so code 7 gives 6. In these rows 6, 12 and 18 are without
// colour, and 7 to 18 have two hit points. Codes 0 and -4 come out just like 6, with type 5. Code
// 25 keeps its own type, 24, but has no colour and one hit point.
TEST_F(BallKindTest, KeyBoxCodesGiveColourHitPointsAndCode) {
    struct Row {
        int code;
        bool colour;
        int hp;
        int type;
    };
    const Row rows[] = {{1, true, 1, 0}, {5, true, 1, 4}, {6, false, 1, 5}, {7, true, 2, 6}, {12, false, 2, 11},
                        {17, true, 2, 16}, {18, false, 2, 17}, {0, false, 1, 5}, {-4, false, 1, 5}, {25, false, 1, 24}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        Ball& ball = Pop();
        ball.InitColorKeyBoxBall(row.code);
        EXPECT_TRUE(ball.isKeyColorBox);
        EXPECT_EQ(ball.isColorBox, row.colour);
        EXPECT_EQ(ball.Hp(), row.hp);
        EXPECT_EQ(ball.colorBoxType, row.type);
        EXPECT_EQ(ball.spriteGlow->sprite, R().keyBoxGlowSprite);
    }
}

TEST_F(BallKindTest, ReaperJailAndKeyBubbleCounters) {
    Ball& reaper = Pop();
    reaper.InitLink();
    // The flags come back inverted: true at places 0 and 2 turns into false in isJailComp, and the
    // other three into true.
    reaper.InitReaperBall(std::array<bool, 5>{true, false, true, false, false}, 3, 2, 7, 1);
    EXPECT_TRUE(reaper.isReaperBall);
    EXPECT_EQ(reaper.isJailComp, (std::array<bool, 5>{false, true, false, true, true}));
    EXPECT_EQ(reaper.reaperLockCount, 3);
    EXPECT_EQ(reaper.jailIndex, 2);
    EXPECT_EQ(reaper.ufoIndex, 7);
    EXPECT_EQ(reaper.ReaperTypeIndex(), 1);

    Ball& bubble = Pop();
    // The order of the three calls matters. Code 9 leaves a fresh piece at End, 3 stores Blue, and
    // -1 then keeps that Blue, so a bad code does not wipe the stored kind.
    bubble.InitDangleKeyBubble(9);
    EXPECT_EQ(bubble.preBallType, Kind::End);
    bubble.InitDangleKeyBubble(3);
    EXPECT_EQ(bubble.preBallType, Kind::Blue);
    bubble.InitDangleKeyBubble(-1);
    EXPECT_EQ(bubble.BallType(), Kind::DangleKeyBubble);
    EXPECT_EQ(bubble.preBallType, Kind::Blue);

    Ball& drop = Pop();
    // Index 9 is too high: the type index is held at 6, while the picture falls back to the first
    // one.
    drop.InitDrop(9, false);
    EXPECT_EQ(drop.DropTypeIndex(), 6);
    EXPECT_EQ(drop.GetBallSprite(), R().seedBallSprites[0]);
}

}  // namespace
