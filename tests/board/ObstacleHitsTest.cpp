/*
 * Runs a table of single hits against single obstacles and compares what is left of the piece, how
 * far its goal fell and what was scored. Link, Blast and Hammer each build a Hit, a stored action
 * with its expected score, which is applied only once the board for that case exists. For each
 * case the test starts a stage, empties it, places one piece with Make, notes goal and score,
 * applies the hit and lets a second pass. Left and Goal then translate the different counters of
 * the piece kinds into comparable numbers.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "board/PieceFixture.h"

namespace {

using Kind = DataMaster::BallType;
using BombKind = DataMaster::BombType;
using Item = DataMaster::ItemType;

// Every way a saucer-kind piece or a reaper is hit: a link of n plain balls of its colour, a blast
// of each bomb kind, and the hammer, with what each leaves of the piece, its goal and the score.
class ObstacleHitsTest : public PieceFixture {
protected:
    enum class Piece { Saucer, LockedJail, Jail, TimeBomb, Reaper };
    struct Hit {
        std::string name;
        // The fixture comes in as an argument because the static factories have no board to hold
        // on to; the lambdas reach the helpers through it.
        std::function<void(ObstacleHitsTest&, Ball&)> apply;
        int score;
    };
    struct Outcome {
        // The saucer's hit points, the jail's locks, the reaper's locks still closed; -1 once it left.
        int left;
        // How far the goal count of the piece's kind fell: 1 when the piece was finished off, 0
        // when it survived.
        int goalDrop;
    };

    static Hit Link(int n) {
        return {"a link of " + std::to_string(n), [n](ObstacleHitsTest& t, Ball& piece) {
                    t.LinkWith(Kind::Green, n, piece);
                    t.master->MatchCheck();
                }, GetBallsScoreOf(n)};
    }
    static Hit Blast(BombKind kind) {
        // The score expected of the blast itself: 130 for BombL, 150 for BombXL and 100 for the
        // other kinds.
        const int base = kind == BombKind::BombL ? 130 : kind == BombKind::BombXL ? 150 : 100;
        return {"a blast of kind " + std::to_string(ToInt(kind)), [kind](ObstacleHitsTest& t, Ball& piece) {
                    // Beside the piece, or above it for the column bomb.
                    const platform::Vec2 p = piece.LocalPosition();
                    const bool column = kind == BombKind::BombMVer;
                    // One touching distance of 0.7 puts the piece in reach. A column bomb shares
                    // the piece's x instead, because its blast runs up and down.
                    t.SetOff(t.PlaceBomb(kind, {column ? p.x : p.x + 0.7f, column ? p.y + 0.7f : p.y}));
                }, base};
    }
    static Hit Hammer() {
        return {"the hammer", [](ObstacleHitsTest& t, Ball& piece) {
                    t.player->SetItemCount(Item::Hammer, 1);
                    // The hammer must be in stock and chosen before the finger comes down, or the
                    // touch would be an ordinary one. Release then ends the touch.
                    t.master->OnClickedUseItemButton(ToInt(Item::Hammer));
                    t.Touch(piece);
                    t.Release();
                }, 0};
    }
    // The link score worked out apart from the game's own GetBallsScore, so the two check each
    // other: n = 6 gives 10 + 5 * 6 * 5 = 160.
    static int GetBallsScoreOf(int n) { return 10 + 5 * n * (n - 1); }

    Ball& Make(Piece piece) {
        const platform::Vec2 at{0.0f, -3.6f};
        switch (piece) {
            case Piece::Saucer: return Saucer(Kind::Green, 5, at);
            case Piece::LockedJail: return Jail(Kind::Green, 5, at);
            case Piece::Jail: return Jail(Kind::Green, 3, at);
            case Piece::TimeBomb: return TimeBomb(Kind::Green, 9, at);
            case Piece::Reaper: break;
        }
        return Reaper({true, true, false, false, false}, 2, at);
    }
    int Left(Piece piece, const BallHandle& handle) const {
        const Ball* ball = handle.Get();
        // The handle may be empty after the hit, or still lead to a piece that is already dead;
        // both count as gone.
        if (ball == nullptr || ball->IsDead()) return -1;
        // A false entry is a lock still closed, so a reaper made with two closed locks reads 2
        // until one opens.
        if (piece == Piece::Reaper) return static_cast<int>(std::ranges::count(ball->isJailComp, false));
        return piece == Piece::Saucer || piece == Piece::TimeBomb ? ball->Hp() : static_cast<int>(ball->lockCount);
    }
    int Goal(Piece piece) const {
        switch (piece) {
            case Piece::Saucer: return master->leftUFO;
            case Piece::LockedJail:
            case Piece::Jail: return master->leftJailCount;
            case Piece::TimeBomb: return master->leftTimeBombCount;
            case Piece::Reaper: return master->leftReaperCount;
        }
        return 0;
    }
};

TEST_F(ObstacleHitsTest, EachHitLeavesThePieceItsGoalAndTheScoreAsTheRulesSay) {
    struct Case {
        Piece piece;
        Hit hit;
        Outcome outcome;
    };
    // A link takes one hit point per ball from a saucer: 5 - 3 leaves 2, and six balls finish it.
    // A jail with five locks ignores a link of four and goes at five, while a blast or the hammer
    // takes a single lock. The hammer leaves the reaper's two locks closed.
    std::vector<Case> cases = {
        {Piece::Saucer, Link(6), {-1, 1}},       {Piece::Saucer, Link(3), {2, 0}},
        {Piece::Saucer, Hammer(), {4, 0}},       {Piece::LockedJail, Link(4), {5, 0}},
        {Piece::LockedJail, Link(5), {-1, 1}},   {Piece::LockedJail, Blast(BombKind::BombS), {4, 0}},
        {Piece::LockedJail, Hammer(), {4, 0}},   {Piece::Jail, Link(3), {-1, 1}},
        {Piece::Jail, Blast(BombKind::BombS), {-1, 1}}, {Piece::Jail, Hammer(), {-1, 1}},
        {Piece::TimeBomb, Link(3), {-1, 1}},     {Piece::TimeBomb, Blast(BombKind::BombMHor), {-1, 1}},
        {Piece::TimeBomb, Hammer(), {-1, 1}},    {Piece::Reaper, Link(3), {1, 0}},
        {Piece::Reaper, Blast(BombKind::BombS), {1, 0}}, {Piece::Reaper, Hammer(), {2, 0}},
    };
    // Runs through every bomb kind below End, so a kind added before End is tested too. Each must
    // take three of the saucer's five hit points.
    for (int kind = 0; kind < ToInt(BombKind::End); ++kind) {
        cases.push_back({Piece::Saucer, Blast(static_cast<BombKind>(kind)), {2, 0}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.piece)) + ": " + c.hit.name);
        // Goals of three leave two after a single drop, so finishing one piece does not complete
        // the goal.
        Play({.ufoGoals = {0, 3}, .ufoHps = {5, 5}, .jailCounts = {0, 3}, .reaperGoal = 3, .timeBombGoal = 3});
        master->ClearAllBall();
        master->ClearAllJail();
        master->leftUFOCountAll = master->leftUFOCoverCountAll = master->leftUFOCover2CountAll = 0;
        master->leftJailCountAll = master->leftTimeBombCountAll = 0;
        Ball& piece = Make(c.piece);
        // Taken before the hit, since the piece may leave the board and its reference must not be
        // used to find out.
        const BallHandle handle = piece.Handle();
        const int goal = Goal(c.piece);
        const int score = player->Score();
        c.hit.apply(*this, piece);
        StepSeconds(1.0f);
        EXPECT_EQ(Left(c.piece, handle), c.outcome.left);
        EXPECT_EQ(goal - Goal(c.piece), c.outcome.goalDrop);
        EXPECT_EQ(player->Score() - score, c.hit.score) << "these pieces score nothing of their own";
    }
}

}  // namespace
