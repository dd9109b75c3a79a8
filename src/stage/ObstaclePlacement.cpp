// GameMaster's obstacle placement: every obstacle kind of the mission step's record spread over
// the board list, first through its sectors with a random gap between the chosen balls, then into
// its sectors without a gap, then anywhere. The construction sequence runs the kinds in their order
// in one frame and the spider webs after its pause. A kind either turns chosen plain balls into
// itself in place, or inserts a new piece at a chosen ball's place.

#include <algorithm>
#include <array>
#include <cassert>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "board/Ball.h"
#include "board/GameMaster.h"
#include "core/DBManager.h"
#include "platform/Log.h"

namespace {

using Kind = DataMaster::BallType;
using Levels = std::array<int, 3>;
using SectorTest = bool (GameMaster::*)(const Ball*) const;

// The start index of the first sweep: rand.Next(3, 18) or rand.Next(3, 22) by kind.
constexpr int startFloor = 3;
constexpr int shortStartEnd = 18;
constexpr int longStartEnd = 22;
// The gap: rand.Next(3, 10), a 7 read as 4, so 4 comes twice as often as any other value.
constexpr int gapFloor = 3;
constexpr int gapEnd = 10;
constexpr int gapNever = 7;
constexpr int gapInstead = 4;
constexpr int sweepBudget = 33;
constexpr int spreadingSweepBudget = 100;
// Entries 0-4, 5-9 and 10-14 are the hit-point classes (time bombs: the groups) 0, 1 and 2.
constexpr int entryClassSize = 5;
constexpr int timeBombEntryEnd = 15;
constexpr int jellyKinds = 10;
constexpr int singleJelly = 1;
constexpr int doubleJelly = 2;
constexpr int starCoverLayers = 3;
constexpr int doubleStarCoverLayers = 4;
constexpr int oneHitWeb = 1;
constexpr int twoHitWeb = 2;

enum class Counting {
    SectorFirst,  // only candidates in the kind's sectors count toward the gap
    GapFirst,     // every candidate counts; a due one that does not fit is passed over
};
enum class Pass { Spread, Sector, Anywhere };
enum class Placing { Placed, PassedOver, EndSweep, EndRun };

// One kind's run over the board list.
struct Run {
    int n = 0;
    int start = 0;
    int gap = 0;
    int skip = 0;
    int sweeps = sweepBudget;
    Counting counting = Counting::SectorFirst;
    // The kinds without sectors take every fitting candidate in their second pass and have no third.
    bool anywherePass = true;
    int placed = 0;
    // Why the run stopped short, when it did for a reason of its own.
    std::string_view stopped;
};

int DrawGap(platform::Random& rand) {
    const int gap = rand.Next(gapFloor, gapEnd);
    return gap == gapNever ? gapInstead : gap;
}

// A plain ball: a live colour ball without jelly, star, web or frog cover.
bool IsPlainCandidate(const Ball* ball) {
    return ball != nullptr && !ball->IsDead() && DataMaster::IsColor(ball->BallType()) && ball->Hp() <= 0;
}

bool IsLivePiece(const Ball* ball) { return ball != nullptr && !ball->IsDead(); }

// One sweep over the board list from `from`; the list may grow under it (insertions are appended,
// where the sweep still reaches them). `visit` answers whether the sweep goes on.
template <typename IsCandidate, typename Visit>
void Sweep(std::vector<BallHandle>& ballList, std::size_t from, const Run& run, IsCandidate isCandidate, Visit visit) {
    for (std::size_t i = from; i < ballList.size() && run.n >= 1; ++i) {
        Ball* ball = ballList[i].Get();
        if (!isCandidate(ball)) continue;
        if (!visit(*ball)) return;
    }
}

// Applies a placement's outcome to the run; false when the sweep or pass ends here.
bool Settle(Run& run, Placing outcome, bool& isRunOver) {
    switch (outcome) {
        case Placing::Placed:
            run.skip = 0;
            --run.n;
            ++run.placed;
            return true;
        case Placing::PassedOver: return true;
        case Placing::EndSweep: return false;
        case Placing::EndRun: isRunOver = true; return false;
    }
    return true;
}

// The three passes of one kind: the spread pass (up to the sweep budget, the first sweep from
// start, the gap kept across sweeps), the sector pass and the anywhere pass. `inSectors` says
// whether a sector-first kind counts a candidate; `place` makes the obstacle and says how it went
// (a gap-first kind also decides there whether the candidate fits).
template <typename IsCandidate, typename InSectors, typename Place>
void Spread(std::vector<BallHandle>& ballList, Run& run, IsCandidate isCandidate, InSectors inSectors, Place place) {
    bool isRunOver = false;
    for (int sweep = 0; sweep < run.sweeps && run.n >= 1 && !isRunOver; ++sweep) {
        const std::size_t from = sweep == 0 ? static_cast<std::size_t>(run.start) : 0;
        Sweep(ballList, from, run, isCandidate, [&](Ball& ball) {
            if (run.counting == Counting::SectorFirst && !inSectors(ball)) return true;
            if (run.skip <= run.gap) {
                ++run.skip;
                return true;
            }
            return Settle(run, place(ball, Pass::Spread), isRunOver);
        });
    }
    if (run.n < 1 || isRunOver) return;

    Sweep(ballList, 0, run, isCandidate, [&](Ball& ball) {
        if (run.counting == Counting::SectorFirst && !inSectors(ball)) return true;
        return Settle(run, place(ball, Pass::Sector), isRunOver);
    });
    if (run.n < 1 || isRunOver || !run.anywherePass) return;

    Sweep(ballList, 0, run, isCandidate,
          [&](Ball& ball) { return Settle(run, place(ball, Pass::Anywhere), isRunOver); });
}

template <std::size_t N>
int PositiveSum(const std::array<int, N>& counts) {
    return std::accumulate(counts.begin(), counts.end(), 0, [](int sum, int count) { return sum + std::max(count, 0); });
}

// The nine counts of a kind with levels, in the order they are placed: double-covered level 0 to
// 2, covered level 0 to 2, plain level 0 to 2.
struct LevelCounts {
    std::array<int, 9> counts{};
    LevelCounts(const Levels& plain, const Levels& cover, const Levels& cover2) {
        for (std::size_t level = 0; level < 3; ++level) {
            counts[level] = cover2[level];
            counts[3 + level] = cover[level];
            counts[6 + level] = plain[level];
        }
    }
    int Total() const { return PositiveSum(counts); }
};

// Set-ups of the kinds with levels: the kind at a level, then its cover.
struct LevelKind {
    std::string_view name;
    void (*setUp)(Ball& ball, int level, int colour);
    void (*cover)(Ball& ball, bool isDouble);
    SectorTest inSectors;
    int startEnd;
};

constexpr LevelKind rockKind{
    "rocks", [](Ball& b, int level, int) { b.InitRock(level); }, [](Ball& b, bool d) { b.AddRockCover(d); },
    &GameMaster::IsInConvertibleSectorBatBox, shortStartEnd};
constexpr LevelKind batKind{
    "bats", [](Ball& b, int level, int) { b.InitBatBoxBall(level, 0); }, [](Ball& b, bool d) { b.AddBatBoxCover(d); },
    &GameMaster::IsInConvertibleSectorBat, longStartEnd};
constexpr LevelKind ghostKind{
    "ghosts", [](Ball& b, int level, int) { b.InitBatBoxBall(level, 1); }, [](Ball& b, bool d) { b.AddBatBoxCover(d); },
    &GameMaster::IsInConvertibleSectorGhost, longStartEnd};
constexpr LevelKind colourBoxKind{
    "colour boxes", [](Ball& b, int level, int c) { b.InitColorBoxBall(level, c); },
    [](Ball& b, bool d) { b.AddColorBoxCover(d); }, &GameMaster::IsInConvertibleSectorColorBox, shortStartEnd};
constexpr LevelKind colourBatKind{
    "colour bats", [](Ball& b, int level, int c) { b.InitColorBatBoxBall(level, 0, c); },
    [](Ball& b, bool d) { b.AddColorBatBoxCover(d); }, &GameMaster::IsInConvertibleSectorColorBat, shortStartEnd};
constexpr LevelKind colourGhostKind{
    "colour ghosts", [](Ball& b, int level, int c) { b.InitColorBatBoxBall(level, 1, c); },
    [](Ball& b, bool d) { b.AddColorBatBoxCover(d); }, &GameMaster::IsInConvertibleSectorColorGhost, shortStartEnd};

using LevelQuery = Levels (DBManager::*)(int, int) const;
struct ColourQueries {
    LevelQuery plain;
    LevelQuery cover;
    LevelQuery cover2;
};
constexpr ColourQueries colourBoxQueries[] = {
    {&DBManager::GetColorBoxYCounts, &DBManager::GetColorBoxYCoverCounts, &DBManager::GetColorBoxYCover2Counts},
    {&DBManager::GetColorBoxGCounts, &DBManager::GetColorBoxGCoverCounts, &DBManager::GetColorBoxGCover2Counts},
    {&DBManager::GetColorBoxBCounts, &DBManager::GetColorBoxBCoverCounts, &DBManager::GetColorBoxBCover2Counts},
    {&DBManager::GetColorBoxPCounts, &DBManager::GetColorBoxPCoverCounts, &DBManager::GetColorBoxPCover2Counts},
    {&DBManager::GetColorBoxRCounts, &DBManager::GetColorBoxRCoverCounts, &DBManager::GetColorBoxRCover2Counts},
};
constexpr ColourQueries colourBatQueries[] = {
    {&DBManager::GetColorBatYCounts, &DBManager::GetColorBatYCoverCounts, &DBManager::GetColorBatYCover2Counts},
    {&DBManager::GetColorBatGCounts, &DBManager::GetColorBatGCoverCounts, &DBManager::GetColorBatGCover2Counts},
    {&DBManager::GetColorBatBCounts, &DBManager::GetColorBatBCoverCounts, &DBManager::GetColorBatBCover2Counts},
    {&DBManager::GetColorBatPCounts, &DBManager::GetColorBatPCoverCounts, &DBManager::GetColorBatPCover2Counts},
    {&DBManager::GetColorBatRCounts, &DBManager::GetColorBatRCoverCounts, &DBManager::GetColorBatRCover2Counts},
};
constexpr ColourQueries colourGhostQueries[] = {
    {&DBManager::GetColorGhostYCounts, &DBManager::GetColorGhostYCoverCounts, &DBManager::GetColorGhostYCover2Counts},
    {&DBManager::GetColorGhostGCounts, &DBManager::GetColorGhostGCoverCounts, &DBManager::GetColorGhostGCover2Counts},
    {&DBManager::GetColorGhostBCounts, &DBManager::GetColorGhostBCoverCounts, &DBManager::GetColorGhostBCover2Counts},
    {&DBManager::GetColorGhostPCounts, &DBManager::GetColorGhostPCoverCounts, &DBManager::GetColorGhostPCover2Counts},
    {&DBManager::GetColorGhostRCounts, &DBManager::GetColorGhostRCoverCounts, &DBManager::GetColorGhostRCover2Counts},
};
constexpr std::string_view colourNames[] = {"yellow", "green", "blue", "purple", "white"};

// The three saucer kinds and the dangle key bubbles, inserted by entry.
struct EntryKind {
    std::string_view name;
    std::vector<int> GameMaster::*entries;
    Ball* (*create)(GameMaster& master, int entry);
    SectorTest inSectors;  // null: no sectors, every live piece a place
};

constexpr EntryKind saucerKind{"saucers", &GameMaster::ufoEntry,
                               [](GameMaster& m, int e) { return m.CreateUFOBall(e); },
                               &GameMaster::IsInConvertibleSectorUFO};
constexpr EntryKind coveredSaucerKind{"covered saucers", &GameMaster::ufoCoverEntry,
                                      [](GameMaster& m, int e) { return m.CreateUFOCoverBall(e, false); },
                                      &GameMaster::IsInConvertibleSectorUFOCover};
constexpr EntryKind doubleCoveredSaucerKind{"double-covered saucers", &GameMaster::ufoCover2Entry,
                                            [](GameMaster& m, int e) { return m.CreateUFOCoverBall(e, true); },
                                            &GameMaster::IsInConvertibleSectorUFOCover2};
constexpr EntryKind keyBubbleKind{"dangle key bubbles", &GameMaster::dangleKeyBubbleEntry,
                                  [](GameMaster& m, int e) { return m.CreateDangleKeyBubbleBall(e); }, nullptr};

// The three jail kinds, made of balls in place.
struct JailKind {
    std::string_view name;
    std::array<int, 10> GameMaster::*counts;
    int GameMaster::*left;
    std::array<int, 2> (DBManager::*hps)(int, int) const;
    int (DBManager::*startCount)(int, int) const;
    SectorTest inSectors;
    int coverLayers;  // 0 plain, 1 covered, 2 double-covered
};

constexpr JailKind jailKind{"jails", &GameMaster::jailGoalCounts, &GameMaster::leftJailCountAll,
                            &DBManager::GetJailHpCounts, &DBManager::GetJailStartCount,
                            &GameMaster::IsInConvertibleSectorJail, 0};
constexpr JailKind coveredJailKind{"covered jails", &GameMaster::jailCoverGoalCounts,
                                   &GameMaster::leftJailCoverCountAll, &DBManager::GetJailCoverHps,
                                   &DBManager::GetJailCoverStartCount, &GameMaster::IsInConvertibleSectorJailCover, 1};
constexpr JailKind doubleCoveredJailKind{"double-covered jails", &GameMaster::jailCover2GoalCounts,
                                         &GameMaster::leftJailCover2CountAll, &DBManager::GetJailCover2Hps,
                                         &DBManager::GetJailCover2StartCount,
                                         &GameMaster::IsInConvertibleSectorJailCover2, 2};

constexpr SectorTest timeBombSectors[] = {&GameMaster::IsInConvertibleSectorTimeBomb1,
                                          &GameMaster::IsInConvertibleSectorTimeBomb2,
                                          &GameMaster::IsInConvertibleSectorTimeBomb3};

// One mission step's placement: the kinds' runs, and what each asked for and placed.
struct Placer {
    // In-place kinds need a plain ball each; inserted pieces come from the ball pool.
    enum class Room { PlainBalls, Pool };

    Run Begin(int startEnd, int asked, Room room);
    void Record(std::string_view name, int asked, const Run& run);
    int RoomFor(Room room) const;
    bool InSectors(SectorTest test, const Ball& ball) const { return (m.*test)(&ball); }
    void Warn(const std::string& message) const {
        platform::LogWarning("Stage " + std::to_string(stage) + " step " + std::to_string(step) + ": " + message);
    }
    // An inserted piece takes the chosen ball's place; the physics pushes the two apart.
    static void MoveTo(Ball& piece, const Ball& place) { piece.SetLocalPosition(place.LocalPosition()); }
    Placing PlaceByEntry(const EntryKind& kind, Ball& place, Run& run);

    void Levelled(const LevelKind& kind, const LevelCounts& record, int colour, std::string_view name);
    void Entries(const EntryKind& kind, int asked, Counting counting);
    void Jails(const JailKind& kind);
    template <typename Make>
    void Typed(std::array<int, 3> counts, const SectorTest (&sectors)[3], std::string_view name, Make make);
    void TimeBombs();
    void JellyAndSnowballs();
    void StarCovers(bool isDouble);
    void SpiderWebs(int webACount, int webBCount, int spiderWebDist);

    GameMaster& m;
    const DBManager& db;
    const int stage = GameMaster::CurrentStageNum();
    const int step = m.missionStep;
};

int Placer::RoomFor(Room room) const {
    if (room == Room::Pool) return m.ballPool != nullptr ? static_cast<int>(m.ballPool->stackPool.size()) : 0;
    return static_cast<int>(
        std::ranges::count_if(m.ballList, [](const BallHandle& handle) { return IsPlainCandidate(handle.Get()); }));
}

// Draws start and gap, also for a kind that places nothing, and holds the count to what the board
// can take: a plain ball for each piece made in place, a pool piece for each one inserted.
Run Placer::Begin(int startEnd, int asked, Room room) {
    Run run;
    run.start = m.rand.Next(startFloor, startEnd);
    run.gap = DrawGap(m.rand);
    run.n = std::max(asked, 0);
    if (run.n >= 1 && run.n > RoomFor(room)) {
        run.n = RoomFor(room);
        run.stopped = room == Room::Pool ? "the ball pool has no more pieces for them"
                                         : "the board has no more plain balls for them";
    }
    return run;
}

void Placer::Record(std::string_view name, int asked, const Run& run) {
    asked = std::max(asked, 0);
    m.placementCounts.push_back({std::string(name), asked, run.placed});
    if (run.placed >= asked) return;
    const std::string_view why = !run.stopped.empty() ? run.stopped : "too few plain balls fit them";
    Warn(std::to_string(run.placed) + " of " + std::to_string(asked) + " " + std::string(name) + " placed: " +
         std::string(why));
}

void Placer::Levelled(const LevelKind& kind, const LevelCounts& record, int colour, std::string_view name) {
    LevelCounts counts = record;
    const int asked = counts.Total();
    Run run = Begin(kind.startEnd, asked, Room::PlainBalls);
    Spread(m.ballList, run, IsPlainCandidate, [&](const Ball& ball) { return InSectors(kind.inSectors, ball); },
           [&](Ball& ball, Pass) {
               // The run's count is what the nine counts hold, so one of them always has a piece left.
               const auto next = std::ranges::find_if(counts.counts, [](int count) { return count >= 1; });
               assert(next != counts.counts.end());
               const auto index = static_cast<int>(next - counts.counts.begin());
               --*next;
               kind.setUp(ball, index % 3, colour);
               if (index < 6) kind.cover(ball, index < 3);
               m.rockList.push_back(ball.Handle());
               return Placing::Placed;
           });
    Record(name, asked, run);
}

// The entry rule: the front entry names the piece; an entry leaves its list only with its piece
// made, so an empty pool keeps it for the pieces that drop in later.
Placing Placer::PlaceByEntry(const EntryKind& kind, Ball& place, Run& run) {
    std::vector<int>& entries = m.*kind.entries;
    if (entries.empty()) {
        run.stopped = "their entry list ran out";
        return Placing::EndSweep;
    }
    const int entry = entries.front();
    if (entry < 0) {
        Warn("entry " + std::to_string(entry) + " of the " + std::string(kind.name) + " is passed over");
        entries.erase(entries.begin());
        return Placing::EndSweep;
    }
    Ball* piece = kind.create(m, entry);
    if (piece == nullptr) {
        run.stopped = "the ball pool is empty";
        return Placing::EndRun;
    }
    entries.erase(entries.begin());
    MoveTo(*piece, place);
    return Placing::Placed;
}

void Placer::Entries(const EntryKind& kind, int asked, Counting counting) {
    Run run = Begin(longStartEnd, asked, Room::Pool);
    run.counting = counting;
    const auto place = [&](Ball& ball, Pass) { return PlaceByEntry(kind, ball, run); };
    if (kind.inSectors == nullptr) {
        // Key bubbles stand beside any live piece, earlier obstacles and their own kind included.
        run.anywherePass = false;
        Spread(m.ballList, run, IsLivePiece, [](const Ball&) { return true; }, place);
    } else {
        Spread(m.ballList, run, IsPlainCandidate, [&](const Ball& ball) { return InSectors(kind.inSectors, ball); },
               place);
    }
    Record(kind.name, asked, run);
}

// A jail is a ball turned in place into a saucer of the first colour still counted, with its locks.
void Placer::Jails(const JailKind& kind) {
    const int asked = (db.*kind.startCount)(stage, step);
    const std::array<int, 2> hps = (db.*kind.hps)(stage, step);
    std::array<int, 10>& counts = m.*kind.counts;
    Run run = Begin(longStartEnd, asked, Room::PlainBalls);
    Spread(m.ballList, run, IsPlainCandidate, [&](const Ball& ball) { return InSectors(kind.inSectors, ball); },
           [&](Ball& ball, Pass) {
               const auto next = std::ranges::find_if(counts, [](int count) { return count >= 1; });
               if (next == counts.end()) {
                   run.stopped = "the record counts no more of them by colour";
                   return Placing::EndRun;
               }
               const auto entry = static_cast<int>(next - counts.begin());
               ball.InitUFO(entry % GameMaster::colourCount, 1, m.GetUfoIndex());
               ball.InitJailBall(hps[entry < entryClassSize ? 0 : 1]);
               if (kind.coverLayers == 0) {
                   m.SetUFOHpTarget(&ball);
                   m.ChangeUFOHpUI(&ball, ball.lockCount);
               } else {
                   ball.AddJailCover(kind.coverLayers == 2);
                   m.rockList.push_back(ball.Handle());
               }
               --(m.*kind.left);
               --*next;
               return Placing::Placed;
           });
    Record(kind.name, asked, run);
}

// Frogs and ice give each ball the first of their three types still counted whose sectors hold
// it; in the anywhere pass, the first still counted.
template <typename Make>
void Placer::Typed(std::array<int, 3> counts, const SectorTest (&sectors)[3], std::string_view name, Make make) {
    const int asked = PositiveSum(counts);
    Run run = Begin(longStartEnd, asked, Room::PlainBalls);
    run.counting = Counting::GapFirst;
    run.sweeps = spreadingSweepBudget;
    Spread(m.ballList, run, IsPlainCandidate, [](const Ball&) { return true; }, [&](Ball& ball, Pass pass) {
        for (std::size_t type = 0; type < counts.size(); ++type) {
            if (counts[type] < 1 || (pass != Pass::Anywhere && !InSectors(sectors[type], ball))) continue;
            --counts[type];
            make(ball, static_cast<int>(type) + 1);
            return Placing::Placed;
        }
        return Placing::PassedOver;
    });
    Record(name, asked, run);
}

// A time bomb takes the front entry's colour and the countdown of its group, and only a ball in
// that group's sectors (any ball in the anywhere pass); the entry stays until its bomb is made.
void Placer::TimeBombs() {
    const int entries = static_cast<int>(m.timeBombEntry.size());
    const int start = db.GetTimeBombStartCount(stage, step);
    int asked = std::min(start, entries);
    if (asked == 0) asked = entries;
    Run run = Begin(longStartEnd, asked, Room::Pool);
    run.counting = Counting::GapFirst;
    Spread(m.ballList, run, IsPlainCandidate, [](const Ball&) { return true; }, [&](Ball& ball, Pass pass) {
        if (m.leftTimeBombCountAll < 1 || m.timeBombEntry.empty()) {
            run.stopped = "no time bomb is left to place";
            return Placing::EndSweep;
        }
        const int entry = m.timeBombEntry.front();
        if (entry < 0 || entry >= timeBombEntryEnd) {
            Warn("time-bomb entry " + std::to_string(entry) + " is not one of 0 to 14; no more time bombs are placed");
            run.stopped = "a time-bomb entry is out of range";
            return Placing::EndRun;
        }
        const int group = entry / entryClassSize;
        if (pass != Pass::Anywhere && !InSectors(timeBombSectors[group], ball)) return Placing::PassedOver;
        Ball* bomb = m.CreateTBombBall(entry, m.bombCountDown[static_cast<std::size_t>(group)]);
        if (bomb == nullptr) {
            run.stopped = "the ball pool is empty";
            return Placing::EndRun;
        }
        m.tBombList.push_back(bomb->Handle());
        MoveTo(*bomb, ball);
        m.timeBombEntry.erase(m.timeBombEntry.begin());
        return Placing::Placed;
    });
    Record("time bombs", asked, run);
}

// Jelly and snowballs share one start, one gap and their first pass, so neither crowds the other
// out of the sectors they share; each then fills its own sectors and, last, any ball.
void Placer::JellyAndSnowballs() {
    std::array<int, jellyKinds> jelly = db.GetJellyStarList(stage, step);
    for (int& count : jelly) count = std::max(count, 0);
    const int askedJelly = PositiveSum(jelly);
    const int askedSnow = std::max(db.GetSnowBallCount(stage, step), 0);
    Run jellyRun = Begin(longStartEnd, askedJelly, Room::PlainBalls);
    Run snowRun = jellyRun;
    snowRun.n = std::min(askedSnow, RoomFor(Room::Pool));
    snowRun.stopped = snowRun.n < askedSnow ? "the ball pool has no more pieces for them" : "";

    // The first jelly kind still counted for the ball's colour, single before double.
    const auto coverWithJelly = [&](Ball& ball) {
        for (int k = ToInt(ball.BallType()); k < jellyKinds; k += GameMaster::colourCount) {
            if (jelly[static_cast<std::size_t>(k)] < 1) continue;
            --jelly[static_cast<std::size_t>(k)];
            ball.AddCover(k < GameMaster::colourCount ? singleJelly : doubleJelly);
            m.jellyList.push_back(ball.Handle());
            --jellyRun.n;
            ++jellyRun.placed;
            jellyRun.skip = 0;
            return true;
        }
        return false;
    };
    const auto addSnowball = [&](const Ball& ball) {
        Ball* snowball = m.CreateSnowBall();
        if (snowball == nullptr) {
            snowRun.stopped = "the ball pool is empty";
            snowRun.n = 0;
            return false;
        }
        MoveTo(*snowball, ball);
        --snowRun.n;
        ++snowRun.placed;
        snowRun.skip = 0;
        return true;
    };
    // The shared pass looks at the ball number, as the other kinds do on the first step; a sweep
    // goes on while either kind has pieces left, a new one only while both have.
    for (int sweep = 0; sweep < sweepBudget && jellyRun.n >= 1 && snowRun.n >= 1; ++sweep) {
        const std::size_t from = sweep == 0 ? static_cast<std::size_t>(jellyRun.start) : 0;
        for (std::size_t i = from; i < m.ballList.size() && (jellyRun.n >= 1 || snowRun.n >= 1); ++i) {
            Ball* ball = m.ballList[i].Get();
            if (!IsPlainCandidate(ball)) continue;
            if (jellyRun.n >= 1 && m.IsInConvertibleSectorJelly(ball->BallNum)) {
                if (jellyRun.skip <= jellyRun.gap) {
                    ++jellyRun.skip;
                } else if (coverWithJelly(*ball)) {
                    continue;
                }
            }
            if (snowRun.n >= 1 && m.IsInConvertibleSectorSnowBall(ball->BallNum)) {
                if (snowRun.skip <= snowRun.gap) {
                    ++snowRun.skip;
                } else {
                    addSnowball(*ball);
                }
            }
        }
    }

    const auto jellyPass = [&](bool inSectors) {
        if (jellyRun.n < 1) return;
        Sweep(m.ballList, 0, jellyRun, IsPlainCandidate, [&](Ball& ball) {
            if (!inSectors || m.IsInConvertibleSectorJelly(&ball)) coverWithJelly(ball);
            return true;
        });
    };
    jellyPass(true);
    jellyPass(false);

    const auto snowPass = [&](std::size_t from, bool inSectors) {
        if (snowRun.n < 1) return;
        Sweep(m.ballList, from, snowRun, IsPlainCandidate, [&](const Ball& ball) {
            return (inSectors && !m.IsInConvertibleSectorSnowBall(&ball)) || addSnowball(ball);
        });
    };
    const int secondStart = m.rand.Next(startFloor, longStartEnd);
    snowPass(static_cast<std::size_t>(secondStart), true);
    snowPass(0, false);

    Record("jelly", askedJelly, jellyRun);
    Record("snowballs", askedSnow, snowRun);
}

void Placer::StarCovers(bool isDouble) {
    std::array<int, GameMaster::colourCount> counts =
        isDouble ? db.GetStarCover2Count(stage, step) : db.GetStarCoverCount(stage, step);
    const std::string_view name = isDouble ? "double star covers" : "star covers";
    const int asked = PositiveSum(counts);
    Run run = Begin(longStartEnd, asked, Room::PlainBalls);
    run.counting = Counting::GapFirst;
    run.anywherePass = false;
    Spread(m.ballList, run, IsPlainCandidate, [](const Ball&) { return true; }, [&](Ball& ball, Pass) {
        int& count = counts[static_cast<std::size_t>(ToInt(ball.BallType()))];
        if (count < 1) return Placing::PassedOver;
        --count;
        ball.AddCover(isDouble ? doubleStarCoverLayers : starCoverLayers);
        return Placing::Placed;
    });
    if (run.placed < asked) run.stopped = "too few plain balls of their colours";
    Record(name, asked, run);
}

void Placer::SpiderWebs(int webACount, int webBCount, int spiderWebDist) {
    webACount = std::max(webACount, 0);
    webBCount = std::max(webBCount, 0);
    const int asked = webACount + webBCount;
    Run run = Begin(longStartEnd, asked, Room::PlainBalls);
    run.skip = spiderWebDist;
    Spread(m.ballList, run, IsPlainCandidate,
           [&](const Ball& ball) { return m.IsInConvertibleSectorSpiderWeb(&ball); }, [&](Ball& ball, Pass) {
               if (webACount >= 1) {
                   --webACount;
                   ball.AddWeb(oneHitWeb);
               } else {
                   --webBCount;
                   ball.AddWeb(twoHitWeb);
               }
               m.webList.push_back(ball.Handle());
               return Placing::Placed;
           });
    Record("spider webs", asked, run);
}

// A saucer kind starts with the smaller of its start count and its goal count on the board, or
// with all of them when that is 0.
int StartingSaucers(int start, int goal) {
    const int count = std::min(start, goal);
    return count == 0 && goal >= 1 ? goal : count;
}

const DBManager* StageDb() {
    const DBManager* db = DBManager::GetInstance();
    if (db == nullptr) platform::LogError("GameMaster: the scene has no stage database; no obstacle is placed");
    return db;
}

}  // namespace

void GameMaster::PlaceObstaclesBeforeTopUp() {
    placementCounts.clear();
    const DBManager* db = StageDb();
    if (db == nullptr) return;
    Placer placer{*this, *db};
    const int s = placer.stage;
    const int m = missionStep;
    placer.Levelled(rockKind, {db->GetRockCounts(s, m), db->GetRockCoverCounts(s, m), db->GetRockCover2Counts(s, m)},
                    0, rockKind.name);
    placer.Levelled(batKind, {db->GetBatCounts(s, m), db->GetBatCoverCounts(s, m), db->GetBatCover2Counts(s, m)}, 0,
                    batKind.name);
    placer.Levelled(ghostKind,
                    {db->GetGhostCounts(s, m), db->GetGhostCoverCounts(s, m), db->GetGhostCover2Counts(s, m)}, 0,
                    ghostKind.name);
}

void GameMaster::PlaceObstaclesAfterTopUp() {
    const DBManager* db = StageDb();
    if (db == nullptr) return;
    Placer placer{*this, *db};
    const int s = placer.stage;
    const int m = missionStep;

    ufoHpMaxs = db->GetUFOHps(s, m);
    placer.Entries(saucerKind, StartingSaucers(db->GetUFOStart(s, m), db->GetUFOGoalCount(s, m)), Counting::SectorFirst);
    placer.JellyAndSnowballs();
    placer.Typed(db->GetFrogCount(s, m),
                 {&GameMaster::IsInConvertibleSectorFrog1, &GameMaster::IsInConvertibleSectorFrog2,
                  &GameMaster::IsInConvertibleSectorFrog3},
                 "frogs", [this](Ball& ball, int type) {
                     ball.AddFrog(type, false);
                     frogList.push_back(ball.Handle());
                 });
    placer.Typed(db->GetIceCount(s, m),
                 {&GameMaster::IsInConvertibleSectorIce1, &GameMaster::IsInConvertibleSectorIce2,
                  &GameMaster::IsInConvertibleSectorIce3},
                 "ice blocks", [this](Ball& ball, int level) {
                     ball.ChangeIceBlock(level - 1);
                     rockList.push_back(ball.Handle());
                     iceList.push_back(ball.Handle());
                 });
    bombCountDown = db->GetTimeBombHpCounts(s, m);
    placer.TimeBombs();
    placer.Jails(jailKind);

    const struct {
        const LevelKind& kind;
        const ColourQueries (&queries)[colourCount];
    } colourKinds[] = {{colourBoxKind, colourBoxQueries}, {colourBatKind, colourBatQueries},
                       {colourGhostKind, colourGhostQueries}};
    for (const auto& [kind, queries] : colourKinds) {
        for (int c = 0; c < colourCount; ++c) {
            const ColourQueries& q = queries[c];
            placer.Levelled(kind, {(db->*q.plain)(s, m), (db->*q.cover)(s, m), (db->*q.cover2)(s, m)}, c,
                            std::string(colourNames[c]) + " " + std::string(kind.name));
        }
    }

    ufoCoverHpMaxs = db->GetUFOCoverHps(s, m);
    placer.Entries(coveredSaucerKind,
                   StartingSaucers(db->GetUFOCoverStartCount(s, m), db->GetUFOCoverGoalCount(s, m)),
                   Counting::SectorFirst);
    ufoCover2HpMaxs = db->GetUFOCover2Hps(s, m);
    placer.Entries(doubleCoveredSaucerKind,
                   StartingSaucers(db->GetUFOCover2StartCount(s, m), db->GetUFOCover2GoalCount(s, m)),
                   Counting::SectorFirst);
    placer.Jails(coveredJailKind);
    placer.Jails(doubleCoveredJailKind);

    int keyBubbles = db->GetDangleKeyStart(s, m);
    if (keyBubbles == 0 && leftDangleKeyBubbleCountAll >= 1) keyBubbles = dangleSlotCount;
    placer.Entries(keyBubbleKind, keyBubbles, Counting::GapFirst);
    placer.StarCovers(false);
    placer.StarCovers(true);
}

void GameMaster::PlaceSpiderWebs(int webACount, int webBCount, int spiderWebDist) {
    const DBManager* db = StageDb();
    if (db == nullptr) return;
    Placer placer{*this, *db};
    placer.SpiderWebs(webACount, webBCount, spiderWebDist);
}
