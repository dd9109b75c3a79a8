/*
 * Builds the tutorial, tip and intro pictures from the game's own sprites and hands lists of their
 * names to the resource manager. A step or tip number maps to a topic, a topic to one picture for
 * a given panel size, and that picture to a drawing function registered with the kit under a
 * readable name. When such a function runs, it copies a shared background panel and lays sprites,
 * lines and arrows over it. Sprite names are read from the resource manager at that moment, so it
 * must live for as long as a drawing may still run.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ResourceManager.h"
#include "art/ArtPieces.h"
#include "flow/TutorialTables.h"

namespace art {

namespace {

// What a tutorial picture shows.
enum class Topic {
    // The order matters: TopicName uses the value as an index into its table of names. A new topic
    // needs a name at the same position there and a case in Scene.
    Link, BombS, BombM, BombL, BombXL, Obstacles, PopMore, Jail, Boss, IceBoss, PushDown, Combo, Saucer, Chests, Web,
    IceSpread, Capsule, WaterBoss, TimeBomb, Reaper, Snowball, Bombs, ColourChest, Rescue, Chains, Cloud, Dangle,
    Boosters, Rainbow, Frog, Jelly, Shake,
};

// Gives the part of the picture name that identifies the topic. The view points at a string
// literal, so it stays valid for the whole run.
std::string_view TopicName(Topic topic) {
    // One entry for each Topic, in the same order. The lookup below has no range check, so a topic
    // without an entry would read past the end.
    static constexpr std::string_view names[] = {
        "link", "bomb-s", "bomb-m", "bomb-l", "bomb-xl", "obstacles", "pop-more", "jail", "boss", "ice-boss", "push-down",
        "combo", "saucer", "chests", "web", "ice-spread", "capsule", "water-boss", "time-bomb", "reaper", "snowball", "bombs",
        "colour-chest", "rescue", "chains", "cloud", "dangle", "boosters", "rainbow", "frog", "jelly", "shake"};
    return names[static_cast<std::size_t>(topic)];
}

// Draws a sprite centred on (cx, cy) with its longer edge equal to side and its proportions kept.
// A 120 by 60 picture with side 96 gets scale 0.8 and covers 96 by 48, starting at cx - 48, cy -
// 24.
void Place(const Kit& kit, PixelImage& panel, const std::string& sprite, float cx, float cy, float side) {
    const PixelImage& picture = kit.Picture(sprite);
    // An empty picture draws nothing, which also keeps the division below away from zero.
    if (picture.Width() == 0) return;
    const float scale = side / static_cast<float>(std::max(picture.Width(), picture.Height()));
    Blit(panel, picture, cx - static_cast<float>(picture.Width()) * scale * 0.5f, cy - static_cast<float>(picture.Height()) * scale * 0.5f, scale);
}

// Draws count balls of one colour joined by a pale line. x0 is the centre of the first ball, not
// the left edge of the row, and the last centre lies at x0 + (count - 1) * step.
void LinkedRow(const Kit& kit, const ResourceManager& r, PixelImage& panel, int colour, int count, float x0, float y, float step, float side) {
    // The links go down in a pass of their own before the balls; in a single loop each new link
    // would be painted across the ball before it.
    for (int i = 0; i < count; ++i) {
        const float x = x0 + static_cast<float>(i) * step;
        if (i > 0) Line(panel, {x - step, y}, {x, y}, side * 0.16f, Hex(0xFFFFFF, 0.9f));
    }
    for (int i = 0; i < count; ++i) Place(kit, panel, r.ballSprites[colour], x0 + static_cast<float>(i) * step, y, side);
}

void Ring4(const Kit& kit, const ResourceManager& r, PixelImage& panel, const std::string& centre, float cx, float cy, float side) {
    Place(kit, panel, centre, cx, cy, side * 1.1f);
    const float d = side * 0.95f;
    const Point around[] = {{cx - d, cy}, {cx + d, cy}, {cx, cy - d}, {cx, cy + d}};
    for (const Point& p : around) Place(kit, panel, r.ballSprites[1], p.x, p.y, side * 0.8f);
}

// An arrow pointing right, 44 pixels long and centred on (x, y). Its size is in fixed pixels, so
// unlike the pieces it does not shrink on the small panel.
void Becomes(PixelImage& panel, float x, float y) { Arrow(panel, {x - 22.0f, y}, {x + 22.0f, y}, 9.0f, 18.0f, Hex(0xFF8A1F)); }

// Draws an empty background: a dark rounded plate, a gradient plate inset by 6 pixels so that the
// dark one shows as a border, and a scatter of faint glows.
PixelImage Panel(int width, int height) {
    PixelImage panel(width, height);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    FillRoundRect(panel, 0.0f, 0.0f, w, h, 26.0f, Hex(0x4A2E7A));
    GradientRoundRect(panel, 6.0f, 6.0f, w - 6.0f, h - 6.0f, 22.0f, Hex(0x2E3A78), Hex(0x5A4AA0));
    // Multiples of 97 and 61 wrapped at the panel's size spread the glows without a random source,
    // so the same size gives the same pattern. On a 440 by 300 panel, i = 5 lands at 485 - 440 =
    // 45 and 305 - 300 = 5.
    for (int i = 0; i < 9; ++i) {
        Glow(panel, std::fmod(static_cast<float>(i) * 97.0f, w), std::fmod(static_cast<float>(i) * 61.0f, h), 0.0f, 2.0f, 14.0f, Hex(0xFFFFFF, 0.18f));
    }
    return panel;
}

// Lays one topic's sprites over a copy of the background. Positions are mostly fractions of the
// width and height, so one layout serves both panel sizes although their proportions differ.
PixelImage Scene(const Kit& kit, const ResourceManager& r, Topic topic, const PixelImage& background) {
    // A copy, because the background is shared with the other pictures and must stay empty.
    PixelImage panel = background;
    const float w = static_cast<float>(panel.Width());
    const float h = static_cast<float>(panel.Height());
    // The layouts are written for a height of 300. The large panel gives 1 and pieces of 96
    // pixels, the small one of 200 gives about 0.67 and pieces of 64.
    const float s = h / 300.0f;  // pieces scale with the panel
    const float mid = h * 0.5f;
    const float piece = 96.0f * s;
    // Shows a chain of count balls turning into a bomb. count must be at least 2, since the
    // spacing divides by count - 1.
    auto bombFrom = [&](int count, int bomb, int colour) {
        // The chain keeps to the span from 0.12 to 0.5 of the width whatever its length. On the
        // large panel that is 167.2 pixels, so 6 balls stand 33.4 apart and 10 balls 18.6.
        const float step = (w * 0.5f - w * 0.12f) / static_cast<float>(count - 1);
        // Long chains need smaller balls: 1.25 times the spacing keeps neighbours slightly
        // overlapping, and 0.7 of a piece is the upper limit. Six balls on the large panel come
        // out 41.8 wide and ten 23.2.
        LinkedRow(kit, r, panel, colour, count, w * 0.12f, mid, step, std::min(piece * 0.7f, step * 1.25f));
        Becomes(panel, w * 0.64f, mid);
        Place(kit, panel, r.bombSprites[bomb], w * 0.83f, mid, piece * 1.5f);
    };
    // There is no default case, so a topic without one would give the bare panel.
    switch (topic) {
        case Topic::Link:
            LinkedRow(kit, r, panel, 0, 4, w * 0.2f, mid - 20.0f * s, w * 0.2f, piece);
            // Drawn after the row so that the hand lies over the last ball, which shares its x of
            // 0.8 of the width.
            Place(kit, panel, r.handClickBigSprite, w * 0.8f, mid + 50.0f * s, piece);
            break;
        case Topic::BombS: bombFrom(6, 0, 2); break;
        case Topic::BombM: bombFrom(8, 4, 3); break;
        case Topic::BombL: bombFrom(10, 5, 0); break;
        case Topic::BombXL: bombFrom(10, 6, 1); break;
        case Topic::Obstacles: Ring4(kit, r, panel, r.rockSprites[2], w * 0.5f, mid, piece); break;
        case Topic::PopMore:
            Place(kit, panel, r.overGoalSprite[5], w * 0.22f, mid, piece * 1.2f);
            LinkedRow(kit, r, panel, 4, 5, w * 0.42f, mid, w * 0.11f, piece * 0.8f);
            break;
        case Topic::Jail: Ring4(kit, r, panel, r.ballLockBallSprites[1], w * 0.5f, mid, piece); break;
        case Topic::Boss:
            Place(kit, panel, r.goalInfoBossIconSprites[0], w * 0.5f, mid - 24.0f * s, piece * 1.8f);
            LinkedRow(kit, r, panel, 2, 3, w * 0.15f, h * 0.82f, w * 0.1f, piece * 0.6f);
            Place(kit, panel, r.bombSprites[5], w * 0.82f, h * 0.78f, piece * 0.9f);
            break;
        case Topic::IceBoss:
            Place(kit, panel, r.goalInfoBossIconSprites[2], w * 0.32f, mid, piece * 2.0f);
            Place(kit, panel, r.iceSprites[6], w * 0.72f, mid, piece * 1.2f);
            break;
        case Topic::PushDown:
            Place(kit, panel, r.seedBallSprites[0], w * 0.5f, h * 0.3f, piece);
            Arrow(panel, {w * 0.5f, h * 0.45f}, {w * 0.5f, h * 0.7f}, 10.0f * s, 20.0f * s, Hex(0xFFD75E));
            Place(kit, panel, r.seedGroundSprite, w * 0.5f, h * 0.82f, piece * 1.3f);
            break;
        case Topic::Combo:
            // Three short rows in colours 0, 1 and 2, at a quarter, half and three quarters of the
            // height.
            for (int i = 0; i < 3; ++i) LinkedRow(kit, r, panel, i, 3, w * 0.1f, h * (0.25f + 0.25f * static_cast<float>(i)), w * 0.1f, piece * 0.55f);
            Place(kit, panel, r.comboCountSprites[3], w * 0.72f, mid, piece * 1.3f);
            break;
        case Topic::Saucer:
            Place(kit, panel, r.ballUFOSprites[0], w * 0.3f, mid, piece * 1.4f);
            Place(kit, panel, r.ufoHitMark, w * 0.55f, mid - 30.0f * s, piece);
            Place(kit, panel, r.bombSprites[0], w * 0.78f, mid, piece * 1.1f);
            break;
        case Topic::Chests: Ring4(kit, r, panel, r.rockCover2Sprite, w * 0.5f, mid, piece); break;
        case Topic::Web: Ring4(kit, r, panel, r.ballWebBSprites[1], w * 0.5f, mid, piece); break;
        case Topic::IceSpread:
            Place(kit, panel, r.iceSprites[0], w * 0.3f, mid, piece * 1.2f);
            Becomes(panel, w * 0.5f, mid);
            // The remainder of i by 2 moves the middle sprite 0.9 of a piece to the right, while
            // the rows run from 0.8 of a piece above the middle to 0.8 below, so the three form a
            // triangle.
            for (int i = 0; i < 3; ++i) Place(kit, panel, r.iceSprites[i], w * 0.68f + static_cast<float>(i % 2) * piece * 0.9f, mid + (static_cast<float>(i) - 1.0f) * piece * 0.8f, piece);
            break;
        case Topic::Capsule:
            Place(kit, panel, r.bottleLock2Sprites[2], w * 0.3f, mid, piece * 1.3f);
            Becomes(panel, w * 0.5f, mid);
            Place(kit, panel, r.ballUFOSprites[2], w * 0.72f, mid, piece * 1.3f);
            break;
        case Topic::WaterBoss:
            Place(kit, panel, r.goalInfoBossIconSprites[1], w * 0.3f, mid, piece * 2.0f);
            Becomes(panel, w * 0.55f, mid);
            Place(kit, panel, r.bossBSprites[3], w * 0.78f, mid, piece * 1.6f);
            break;
        case Topic::TimeBomb:
            Place(kit, panel, r.timeBombSprites[3], w * 0.38f, mid, piece * 1.5f);
            // The number goes on after the bomb at the same x, so it ends up on top. The glow and
            // the icon below depend on their order in the same way.
            Place(kit, panel, r.countSprites[0], w * 0.38f, mid + 8.0f * s, piece * 0.5f);
            Place(kit, panel, r.timeBombGlowSprite, w * 0.7f, mid, piece * 1.5f);
            Place(kit, panel, r.timeBombIconSprite, w * 0.7f, mid, piece);
            break;
        case Topic::Reaper:
            Place(kit, panel, r.reaperBallSprite, w * 0.32f, mid, piece * 1.5f);
            for (int i = 0; i < 3; ++i) Place(kit, panel, r.reaperBallKeySprites[i], w * (0.6f + 0.12f * static_cast<float>(i)), mid, piece * 0.8f);
            break;
        case Topic::Snowball:
            Place(kit, panel, r.snowSprites[2], w * 0.3f, mid, piece * 1.3f);
            Becomes(panel, w * 0.5f, mid);
            Place(kit, panel, r.iceSprites[2], w * 0.72f, mid, piece * 1.2f);
            break;
        case Topic::Bombs:
            // Takes every second bomb sprite, indices 0, 2, 4 and 6, so the list must hold at
            // least seven.
            for (int i = 0; i < 4; ++i) Place(kit, panel, r.bombSprites[i * 2], w * (0.17f + 0.22f * static_cast<float>(i)), mid, piece * 1.1f);
            break;
        case Topic::ColourChest: Ring4(kit, r, panel, r.colorBox3Sprites[1], w * 0.5f, mid, piece); break;
        case Topic::Rescue: Ring4(kit, r, panel, r.keyiconLockSprites[1], w * 0.5f, mid, piece); break;
        case Topic::Chains:
            Place(kit, panel, r.bombSprites[4], w * 0.25f, mid, piece * 1.2f);
            Becomes(panel, w * 0.45f, mid);
            Place(kit, panel, r.seedBallLock2Sprites[0], w * 0.7f, mid, piece * 1.3f);
            break;
        case Topic::Cloud: Ring4(kit, r, panel, r.cloudSprites[0], w * 0.5f, mid, piece); break;
        case Topic::Dangle:
            Place(kit, panel, r.ballKeyBubbleSprites[2], w * 0.3f, mid, piece * 1.3f);
            Becomes(panel, w * 0.5f, mid);
            Place(kit, panel, r.keyiconLockSprite, w * 0.72f, mid, piece * 1.1f);
            break;
        case Topic::Boosters:
            for (int i = 0; i < 5; ++i) Place(kit, panel, r.itemIcons[i], w * (0.12f + 0.19f * static_cast<float>(i)), mid, piece * 1.0f);
            break;
        case Topic::Rainbow:
            Place(kit, panel, r.itemIcons[1], w * 0.3f, mid, piece * 1.4f);
            Place(kit, panel, r.ballSprites[0], w * 0.62f, mid, piece);
            Place(kit, panel, r.ballSprites[3], w * 0.8f, mid, piece);
            break;
        case Topic::Frog: Ring4(kit, r, panel, r.ballFrogASprites[5], w * 0.5f, mid, piece); break;
        case Topic::Jelly: Ring4(kit, r, panel, r.ballCoversB[0], w * 0.5f, mid, piece); break;
        case Topic::Shake:
            // The force button, and the balls it sends jumping.
            Place(kit, panel, r.buttonJumpSpriteYellow, w * 0.2f, mid, piece * 1.4f);
            Becomes(panel, w * 0.42f, mid);
            for (int i = 0; i < 4; ++i) {
                // Even balls rise and odd ones drop, since y grows downwards. The two distances
                // differ a little, which keeps the zigzag from looking even.
                const float lift = (i % 2 == 0 ? -34.0f : 30.0f) * s;
                Place(kit, panel, r.ballSprites[i], w * (0.56f + 0.1f * static_cast<float>(i)), mid + lift, piece * 0.7f);
            }
            break;
    }
    return panel;
}

// The topic of each tutorial step, from what its description teaches.
Topic StepTopic(int step) {
    // Several steps may share a topic and so share a picture: 4, 44 and 59 all show Obstacles.
    switch (step) {
        case 0: case 38: return Topic::Link;
        case 1: case 61: return Topic::BombS;
        case 2: case 62: return Topic::BombM;
        case 3: return Topic::BombL;
        case 4: case 44: case 59: return Topic::Obstacles;
        case 5: case 6: case 33: case 34: case 37: return Topic::PopMore;
        case 7: return Topic::Jail;
        case 8: case 9: return Topic::Boss;
        case 10: case 11: case 12: return Topic::IceBoss;
        case 13: return Topic::PushDown;
        case 14: case 36: return Topic::Combo;
        case 15: case 16: case 17: return Topic::Saucer;
        case 18: case 56: case 58: case 60: return Topic::Chests;
        case 19: return Topic::Web;
        case 20: return Topic::IceSpread;
        case 22: case 23: return Topic::Capsule;
        case 24: case 25: case 26: return Topic::WaterBoss;
        case 27: return Topic::TimeBomb;
        case 28: return Topic::Reaper;
        case 29: return Topic::Snowball;
        case 32: return Topic::BombXL;
        case 35: return Topic::Shake;
        case 39: return Topic::Rainbow;
        case 40: return Topic::Bombs;
        case 41: case 48: return Topic::ColourChest;
        case 42: case 46: return Topic::Rescue;
        case 45: case 49: case 50: case 51: return Topic::Chains;
        case 52: return Topic::Cloud;
        case 53: case 54: return Topic::Dangle;
        default: break;
    }
    // Steps without a description of their own show the pieces in turn.
    static constexpr Topic others[] = {Topic::Frog, Topic::Jelly, Topic::Link, Topic::Combo};
    // Of the steps 0 to 62, those that get here are 21, 30, 31, 43, 47, 55 and 57. Step 21 leaves
    // remainder 1 and shows Jelly, 30 leaves 2 and shows Link. Adding an entry changes the divisor
    // and so reshuffles these pictures.
    return others[static_cast<std::size_t>(step) % std::size(others)];
}

// The number of large step pictures and also the range TipTopic searches. The highest step
// StepTopic names is 62, the last one inside it.
constexpr int pictureCount = 63;
// The number of small tips. TipTopic names 47 and 48 outright, the last two of the range.
constexpr int smallTipCount = 49;

// A small tip that follows a picture shows what that picture taught; the tips that stages show
// by themselves show their stage's lesson, and the rest the pieces in turn.
Topic TipTopic(int tip) {
    // SmallTipAfter maps a step to its tip, so the reverse needs a search. The first matching step
    // wins if several lead to the same tip, and a match takes precedence over the cases below.
    for (int step = 0; step < pictureCount; ++step) {
        if (tutorials::SmallTipAfter(step) == tip) return StepTopic(step);
    }
    switch (tip) {
        case 0: return Topic::Link;
        case 47: return Topic::BombS;
        case 48: return Topic::BombM;
        default: break;
    }
    static constexpr Topic others[] = {Topic::Link, Topic::Obstacles, Topic::Web, Topic::Frog, Topic::Jelly, Topic::Snowball};
    // The number of entries sets the cycle: tip 8, if no step leads to it, leaves remainder 2 of 6
    // and shows Web.
    return others[static_cast<std::size_t>(tip) % std::size(others)];
}

}  // namespace

// Registers the pictures and fills the tutorial, tip and intro lists. The position in a list is
// the step, tip or page number, so the order of the push_back calls and of the entries below is
// part of the result.
void MakeTutorialPictures(const Kit& kit, ResourceManager& resources) {
    // Steps that teach the same share a picture, and every picture starts from one of two panels,
    // each drawn once when the first picture needs it.
    struct Panels {
        // A width of 0 means the panel has not been drawn yet; Get fills it on first use.
        PixelImage large, small;
        // Returns a reference into this object, which Scene and the intro pages copy before
        // drawing on it.
        const PixelImage& Get(bool isSmall) {
            PixelImage& panel = isSmall ? small : large;
            if (panel.Width() == 0) panel = isSmall ? Panel(330, 200) : Panel(440, 300);
            return panel;
        }
    };
    // Shared ownership, because the drawing functions hold on to the panels after this function
    // has returned. The panels are freed with the last of those functions.
    const auto panels = std::make_shared<Panels>();
    // The names already registered, kept apart by size so that one topic can have a large and a
    // small picture.
    std::map<Topic, std::string> largeScenes;
    std::map<Topic, std::string> smallScenes;
    // Captured as a plain pointer, so the drawing functions refer to the caller's resource manager
    // rather than to a copy of it.
    const ResourceManager* registry = &resources;
    // Returns the name of the topic's picture in the wanted size and registers it on the first
    // request. Later requests return the stored name without adding it again.
    auto picture = [&](Topic topic, bool isSmall) {
        auto& made = isSmall ? smallScenes : largeScenes;
        if (auto found = made.find(topic); found != made.end()) return found->second;
        // The prefix keeps the two sizes apart in the library: BombS becomes "tutorial-bomb-s" or
        // "tip-bomb-s".
        const std::string name = std::string(isSmall ? "tip-" : "tutorial-") + std::string(TopicName(topic));
        // The captures are by value, since topic and isSmall are gone once this call ends. The kit
        // is copied for the same reason.
        return made.emplace(topic, kit.Add(name, [kit, registry, panels, topic, isSmall] {
            return Scene(kit, *registry, topic, panels->Get(isSmall));
        })).first->second;
    };

    std::vector<std::string> steps;
    for (int step = 0; step < pictureCount; ++step) steps.push_back(picture(StepTopic(step), false));
    resources.tutotialImage.Assign(steps);

    std::vector<std::string> smallTips;
    for (int tip = 0; tip < smallTipCount; ++tip) smallTips.push_back(picture(TipTopic(tip), true));
    resources.tutotialImageSmall.Assign(smallTips);

    // The step loop has already met these five topics, at steps 0, 1, 2, 3 and 32, so this reuses
    // names and adds no pictures.
    resources.tutotialImageFirst.Assign({picture(Topic::Link, false), picture(Topic::BombS, false), picture(Topic::BombM, false),
                                         picture(Topic::BombL, false), picture(Topic::BombXL, false)});

    // The five intro pages: the friends, linking, magic marbles, two missions, the journey.
    const std::string friends = kit.Add("intro-friends", [kit, registry, panels] {
        PixelImage panel = panels->Get(false);
        // The intro pages are laid out in fixed pixels for the 440 by 300 panel. These centres run
        // from 60 to 380 in steps of 80, symmetric about 220, and alternate between two heights so
        // that sprites up to 96 wide do not crowd each other.
        for (int c = 0; c < 5; ++c) {
            Place(kit, panel, registry->chainEffectCharSprites[c], 60.0f + static_cast<float>(c) * 80.0f, c % 2 == 0 ? 130.0f : 170.0f, 96.0f);
        }
        return panel;
    });
    const std::string missions = kit.Add("intro-missions", [kit, registry, panels] {
        PixelImage panel = panels->Get(false);
        Place(kit, panel, registry->ingameMissionMultiSprite, 150.0f, 150.0f, 220.0f);
        Place(kit, panel, registry->RewardContinueTimeSprite, 340.0f, 150.0f, 120.0f);
        return panel;
    });
    const std::string journey = kit.Add("intro-journey", [kit, registry, panels] {
        PixelImage panel = panels->Get(false);
        const Point path[] = {{70, 230}, {160, 170}, {260, 210}, {360, 120}, {290, 60}};
        // Four lines join the five points. They are drawn before the stages so that the stage
        // pictures cover their ends.
        for (int i = 0; i + 1 < 5; ++i) Line(panel, path[i], path[i + 1], 10.0f, Hex(0xF2E6C8, 0.7f));
        for (int i = 0; i < 5; ++i) {
            // The first three stops use stages with a character, the fourth one without, and the
            // last the locked stage, so the path reads as progress.
            const std::string& stage = i < 3 ? registry->stageUnlockCharSprites[i] : (i == 3 ? registry->stageUnlockSprites[1] : registry->stageLockSprite);
            Place(kit, panel, stage, path[i].x, path[i].y, 76.0f);
        }
        return panel;
    });
    // The order here is the page order. The linking and bomb pages reuse pictures from the step
    // loop.
    resources.tutoInfoSprites.Assign({friends, picture(Topic::Link, false), picture(Topic::Bombs, false), missions, journey});

    // No step or tip maps to Boosters, and no step from 0 to 62 reaches Frog, so the large
    // pictures of these two are first registered here.
    const Topic pages[9] = {Topic::Link, Topic::Bombs, Topic::Boosters, Topic::Obstacles, Topic::Jelly, Topic::Frog, Topic::IceSpread, Topic::Boss, Topic::Combo};
    std::vector<std::string> tipPages;
    for (const Topic topic : pages) tipPages.push_back(picture(topic, false));
    resources.tipSprites.Assign(tipPages);
}

}  // namespace art
