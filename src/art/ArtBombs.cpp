/*
 * Paints the bombs, their emblems, the bosses with their shields, and the marks and blasts of an
 * explosion. One bomb kind number, 0 to 6, runs through the code: it selects name, colour, emblem
 * and size, and it is the position in the main bomb lists. Emblems are drawn by one function for
 * bombs and boss shields alike, so the two match. MakeBombsAndBosses registers a drawing function
 * per picture with the kit and assigns the returned names to the resource lists, some of them in
 * an order of their own. The mark and blast functions at the end just return a picture.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/ResourceManager.h"
#include "art/ArtPieces.h"

namespace art {

namespace {

// The position is the bomb kind, and the switch in BombEmblem, the size choice in BombPicture and
// the shield order below use the same numbers. A reordering here has to be carried through all of
// them.
constexpr std::array<std::string_view, bombKinds> bombNames = {"s", "sx", "line-h", "line-v", "m", "l", "xl"};

// Blue for the small family, orange for lines and crosses, purple for L; XL is the rainbow marble.
Colour FamilyColour(int kind) {
    // The tests build on each other: 0 and 1 end here, 2 to 4 at the next line, 5 at the one
    // after, and the rest fall through to pink.
    if (kind <= 1) return Hex(0x3D8BFF);
    if (kind <= 4) return Hex(0xFF8A1F);
    if (kind == 5) return Hex(0xA34DF0);
    return Hex(0xFF4FA0);
}

// Takes any t and repeats every whole turn. For t = -0.25 the wrapped value is 0.75, scaled 4.5,
// so the result is halfway between hues 4 and 5.
Colour Rainbow(float t) {
    static constexpr std::array<Colour, 6> hues = {Hex(0xFF4B4B), Hex(0xFFB13B), Hex(0xFFE84A), Hex(0x4FD873), Hex(0x47A6FF), Hex(0xB05CFF)};
    t = t - std::floor(t);
    const float scaled = t * static_cast<float>(hues.size());
    // A tiny negative t can round to exactly 1 when wrapped, which would give index 6. The
    // remainder brings it back to 0.
    const auto i = static_cast<std::size_t>(scaled) % hues.size();
    return Mix(hues[i], hues[(i + 1) % hues.size()], scaled - std::floor(scaled));
}

// Measured on the 128 px bomb picture and scaled by s. The tip ends near (79, 3.5), next to the
// point (80, 6) where the separate spark picture is centred.
void Fuse(PixelImage& image, float s) {
    FillRoundRect(image, 53.0f * s, 16.0f * s, 75.0f * s, 30.0f * s, 4.0f * s, Hex(0x5C6275));
    FillRoundRect(image, 55.0f * s, 18.0f * s, 73.0f * s, 22.0f * s, 2.0f * s, Hex(0x9AA2B8));
    Arc(image, 78.0f * s, 16.0f * s, 13.0f * s, 180.0f, 270.0f, 4.0f * s, Hex(0xC8A070));
    FillCircle(image, 79.0f * s, 3.5f * s, 3.5f * s, Hex(0xFFB02E));
}

// Fill gets a box, a distance that gives the shape, and a colour for each point. The box is just
// the square around the circle.
void MarbleBody(PixelImage& image, float cx, float cy, float r) {
    Fill(image, cx - r, cy - r, cx + r, cy + r, [&](float x, float y) { return CircleDistance(x, y, cx, cy, r); },
         [&](float x, float y) {
             // The angle is in turns, from -0.5 to 0.5. Both ends meet at the left side, and since
             // Rainbow repeats every turn they get the same hue and show no seam.
             const float angle = std::atan2(y - cy, x - cx) / 6.2831853f;
             const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / r;
             // Adding 0.35 of a turn from centre to rim twists the colour sectors into a swirl.
             // Squaring d keeps the middle light and leaves the darkening for the rim.
             Colour c = Rainbow(angle + d * 0.35f);
             return Mix(Lighter(c, 0.25f), Darker(c, 0.3f), d * d);
         });
    Ring(image, cx, cy, r - 1.5f, 3.0f, Hex(0x5A2A6A, 0.6f));
    FillEllipse(image, cx - r * 0.35f, cy - r * 0.45f, r * 0.3f, r * 0.18f, Hex(0xFFFFFF, 0.6f));
}

}  // namespace

// All measures are fractions of r, so the emblem fits a small icon as well as a boss shield.
void BombEmblem(PixelImage& image, float cx, float cy, float r, int kind) {
    const Colour family = FamilyColour(kind);
    const Colour white = Hex(0xFFFFFF);
    const float w = r * 0.22f;
    // XL has no family disc or sign: it is the marble with a star, so it leaves before the shared
    // background is drawn.
    if (kind == 6) {
        MarbleBody(image, cx, cy, r);
        Star(image, cx, cy + r * 0.04f, r * 0.62f, r * 0.27f, 5, 0.0f, Hex(0x7A2A8A));
        Star(image, cx, cy + r * 0.04f, r * 0.5f, r * 0.21f, 5, 0.0f, white);
        return;
    }
    FillCircle(image, cx, cy, r, Darker(family, 0.35f));
    FillCircle(image, cx, cy, r * 0.9f, family);
    FillEllipse(image, cx, cy - r * 0.35f, r * 0.6f, r * 0.35f, Lighter(family, 0.3f));
    switch (kind) {
        case 0: Ring(image, cx, cy, r * 0.42f, w, white); break;
        case 1:
            Line(image, {cx - r * 0.45f, cy - r * 0.45f}, {cx + r * 0.45f, cy + r * 0.45f}, w, white);
            Line(image, {cx - r * 0.45f, cy + r * 0.45f}, {cx + r * 0.45f, cy - r * 0.45f}, w, white);
            break;
        // Two arrows from the centre, one each way, show the direction of the line; the next case
        // is the same turned upright.
        case 2:
            Arrow(image, {cx, cy}, {cx + r * 0.72f, cy}, w, r * 0.3f, white);
            Arrow(image, {cx, cy}, {cx - r * 0.72f, cy}, w, r * 0.3f, white);
            break;
        case 3:
            Arrow(image, {cx, cy}, {cx, cy + r * 0.72f}, w, r * 0.3f, white);
            Arrow(image, {cx, cy}, {cx, cy - r * 0.72f}, w, r * 0.3f, white);
            break;
        case 4:
            // The points have length r along each axis and are cut to 0.72 of it below. Strokes
            // and heads are slimmer than in the line bombs, as four arrows meet in the middle.
            for (Point tip : {Point{r, 0}, Point{-r, 0}, Point{0, r}, Point{0, -r}}) {
                Arrow(image, {cx, cy}, {cx + tip.x * 0.72f, cy + tip.y * 0.72f}, w * 0.85f, r * 0.26f, white);
            }
            break;
        // With 0 to 4 handled above and 6 already gone, this is kind 5: a thick cross with a ring.
        default:
            FillRoundRect(image, cx - r * 0.7f, cy - r * 0.16f, cx + r * 0.7f, cy + r * 0.16f, r * 0.08f, white);
            FillRoundRect(image, cx - r * 0.16f, cy - r * 0.7f, cx + r * 0.16f, cy + r * 0.7f, r * 0.08f, white);
            Ring(image, cx, cy, r * 0.55f, w * 0.6f, white);
            break;
    }
}

// Laid out for 128 px. A 64 px icon has s = 0.5 and is the same drawing at half size.
PixelImage BombPicture(int kind, int size) {
    PixelImage image(size, size);
    const float s = static_cast<float>(size) / 128.0f;
    if (kind == 6) {
        MarbleBody(image, 64.0f * s, 66.0f * s, 58.0f * s);
        Star(image, 64.0f * s, 68.0f * s, 30.0f * s, 13.0f * s, 5, 0.0f, Hex(0x7A2A8A));
        Star(image, 64.0f * s, 68.0f * s, 25.0f * s, 10.5f * s, 5, 0.0f, Hex(0xFFFFFF));
        return image;
    }
    // The larger kinds stand a little bigger.
    const float r = (kind == 5 ? 54.0f : (kind == 4 || kind == 1 ? 52.0f : 49.0f)) * s;
    // The largest radius, 54, ends at 126 and so stays within the 128 px. Fuse and emblem must
    // come after the sphere, which would cover them.
    Sphere(image, 64.0f * s, 72.0f * s, r, Hex(0x30364F));
    Fuse(image, s);
    BombEmblem(image, 64.0f * s, 74.0f * s, r * 0.56f, kind);
    return image;
}

namespace {

// Bosses: 200 px at 90 px a unit, so the 0.7 body scale covers their 0.7 radius.
constexpr float bossPixelsPerUnit = 90.0f;
constexpr platform::PixelSize bossSize{200, 200};
// The goal panel fits the boss's icon to its slot before it shows.
constexpr float bossIconScale = 0.36f;
// The body reaches from 16 to 196 down the 200 px picture. The space above it is for horns, drop
// tip or ice spikes.
constexpr float bx = 100.0f, by = 106.0f, br = 90.0f;

enum class BossKind { Normal, Water, Ice };

// What stands on the head is drawn before the sphere, which then hides its base. Streaks and
// cracks lie on the surface and so are drawn after it. Anger changes the colour alone; the
// expression is added by the caller.
PixelImage BossBody(BossKind kind, Colour body, bool angry) {
    PixelImage image(bossSize.width, bossSize.height);
    const Colour tone = angry ? Mix(body, Hex(0xE03A3A), 0.45f) : body;
    if (kind == BossKind::Normal) {
        for (int side = -1; side <= 1; side += 2) {
            const float x = bx + static_cast<float>(side) * 48.0f;
            // The side factor moves the tip 10 px outwards, so the two horns lean apart.
            const Point horn[] = {{x - 16.0f, 40.0f}, {x + static_cast<float>(side) * 10.0f, 2.0f}, {x + 16.0f, 36.0f}};
            FillPolygon(image, horn, Hex(0xF4E3C3));
        }
    }
    if (kind == BossKind::Water) {
        // A water drop: the sphere with a point on top.
        const Point tip[] = {{bx - 40.0f, 40.0f}, {bx, 0.0f}, {bx + 40.0f, 40.0f}};
        // The base of the triangle, at height 40, lies inside the sphere, so just the point
        // remains visible.
        FillPolygon(image, tip, Darker(tone, 0.2f));
    }
    if (kind == BossKind::Ice) {
        for (int i = -2; i <= 2; ++i) {
            const float x = bx + static_cast<float>(i) * 30.0f;
            // The middle spike is the tallest, with its tip at 4; the next ones end at 16 and the
            // outer ones at 28, following the curve of the head.
            const Point spike[] = {{x - 14.0f, 44.0f}, {x, 4.0f + std::abs(static_cast<float>(i)) * 12.0f}, {x + 14.0f, 44.0f}};
            FillPolygon(image, spike, Lighter(tone, 0.3f));
        }
    }
    Sphere(image, bx, by, br, tone);
    if (kind == BossKind::Water) {
        Arc(image, bx, by + 20.0f, 60.0f, 20.0f, 70.0f, 6.0f, Hex(0xFFFFFF, 0.5f));
        Arc(image, bx, by + 30.0f, 70.0f, 110.0f, 150.0f, 5.0f, Hex(0xFFFFFF, 0.4f));
    }
    if (kind == BossKind::Ice) {
        Line(image, {bx - 50.0f, by + 40.0f}, {bx - 20.0f, by + 70.0f}, 3.0f, Hex(0xFFFFFF, 0.7f));
        Line(image, {bx + 55.0f, by + 10.0f}, {bx + 30.0f, by + 60.0f}, 3.0f, Hex(0xFFFFFF, 0.7f));
    }
    return image;
}

void BossFace(PixelImage& image, Eyes eyes, Mouth mouth) { Face(image, bx, by + 6.0f, br * 0.9f, eyes, mouth, false, Hex(0x1E1020)); }

// The white flash of a hit goes on last, so it brightens the face as well as the body.
PixelImage WholeBoss(BossKind kind, Colour body, bool angry, Eyes eyes, Mouth mouth, bool hurt) {
    PixelImage image = BossBody(kind, body, angry);
    BossFace(image, eyes, mouth);
    if (hurt) Glow(image, bx, by, 0.0f, 20.0f, br, Hex(0xFFFFFF, 0.45f));
    return image;
}

}  // namespace

// Bombs come first, then bosses and shields. Each drawing function copies the kind or colour it
// needs, so it does not depend on the loop that made it.
void MakeBombsAndBosses(const Kit& kit, ResourceManager& resources) {
    const float ppu = piecePixelsPerUnit;
    std::vector<std::string> bodies, fronts, icons;
    for (int kind = 0; kind < bombKinds; ++kind) {
        const std::string name = "bomb-" + std::string(bombNames[static_cast<std::size_t>(kind)]);
        bodies.push_back(kit.Add(name, [kind] { return BombPicture(kind, pieceSize); }, ppu));
        fronts.push_back(kit.Add(name + "-spark", [kind] {
            PixelImage front = PieceCanvas();
            // The lit fuse: a spark that grows with the bomb's power.
            const float spark = 12.0f + 2.0f * static_cast<float>(kind);
            Glow(front, 80.0f, 6.0f, 0.0f, 4.0f, spark + 8.0f, Hex(0xFFE08A));
            Star(front, 80.0f, 6.0f, spark, spark * 0.4f, 8, 0.0f, Hex(0xFFB02E));
            // Eight points are 45 degrees apart, so a turn of 22.5 sets the white points between
            // the orange ones.
            Star(front, 80.0f, 6.0f, spark * 0.55f, spark * 0.22f, 8, 22.5f, Hex(0xFFFFFF));
            FillEllipse(front, 42.0f, 46.0f, 12.0f, 7.0f, Hex(0xFFFFFF, 0.55f));
            return front;
        }, ppu));
        icons.push_back(kit.Add(name + "-icon", [kind] { return BombPicture(kind, 64); }));
    }
    // These lists are indexed by bomb kind. The icons must be complete at this point, because the
    // hint list below picks them by number up to 6.
    resources.bombSprites.Assign(bodies);
    resources.bombFrontSprites.Assign(fronts);
    resources.bombIconSprites.Assign(icons);
    resources.ufoHitBallSprites.Assign(icons);
    // The link-length hint: S at 6-7, M at 8-9, L at 10 and more, XL beyond; then the other kinds.
    resources.iconBombBornSprite.Assign({icons[0], icons[4], icons[5], icons[6], icons[1], icons[2], icons[3]});
    resources.bombGlowSprite = kit.Add("glow-bomb", [] { return GlowPicture(Hex(0xFFB347)); }, ppu);
    resources.itemBombSprite = kit.Add("item-bomb-icon", [] {
        PixelImage image = BombPicture(6, 64);
        // At 64 px the marble's centre is (32, 33) with radius 29, and the gold ring has the same
        // centre and radius, so it frames the marble exactly.
        Ring(image, 32.0f, 33.0f, 29.0f, 3.0f, Hex(0xFFE066));
        return image;
    });

    struct BossLook {
        std::string name;
        Colour body;
        BossKind kind;
    };
    // This order is also the order of the goal icons: normal, water, ice.
    const BossLook looks[] = {{"boss", Hex(0x8A46B8), BossKind::Normal}, {"boss-water", Hex(0x2F9BE8), BossKind::Water},
                              {"boss-ice", Hex(0x9FE3F5), BossKind::Ice}};
    std::vector<std::string> bossIcons;
    for (const BossLook& look : looks) {
        const BossKind kind = look.kind;
        const Colour body = look.body;
        // The body carries its face; the front over it is the same boss blinking.
        const std::string base = kit.Add(look.name, [kind, body] { return WholeBoss(kind, body, false, Eyes::Angry, Mouth::Grin, false); }, bossPixelsPerUnit);
        // A complete boss and not just a pair of eyelids, so it can cover the base picture fully.
        const std::string normal = kit.Add(look.name + "-face", [kind, body] { return WholeBoss(kind, body, false, Eyes::Closed, Mouth::Grin, false); }, bossPixelsPerUnit);
        const std::string hit = kit.Add(look.name + "-hit", [kind, body] { return WholeBoss(kind, body, false, Eyes::Dizzy, Mouth::Open, true); }, bossPixelsPerUnit);
        // The normal boss has three pictures. Water and ice have two more at positions 3 and 4,
        // the reddened ready look and its hit, so a reader of these lists must not ask the normal
        // boss for those.
        if (kind == BossKind::Normal) {
            resources.bossASprites.Assign({base, normal, hit});
        } else {
            const std::string ready = kit.Add(look.name + "-ready", [kind, body] { return WholeBoss(kind, body, true, Eyes::Angry, Mouth::Open, false); }, bossPixelsPerUnit);
            const std::string readyHit = kit.Add(look.name + "-ready-hit", [kind, body] { return WholeBoss(kind, body, true, Eyes::Dizzy, Mouth::Worried, true); }, bossPixelsPerUnit);
            (kind == BossKind::Water ? resources.bossBSprites : resources.bossCSprites).Assign({base, normal, hit, ready, readyHit});
        }
        // The size passed at the end is worked out from the same boss size and scale as the
        // drawing, about 72 px a side. Change the scale in the constant, so that both follow.
        bossIcons.push_back(kit.Add(look.name + "-icon", [kind, body] { return Scaled(WholeBoss(kind, body, false, Eyes::Angry, Mouth::Grin, false), bossIconScale); },
                                    interfacePixelsPerUnit, ScaledSize(bossSize, bossIconScale)));
    }
    resources.goalInfoBossIconSprites.Assign(bossIcons);

    // Shields by the bomb kind that breaks them: S, line, L, SX, M, and the rest.
    constexpr int shieldKinds[6] = {0, 2, 5, 1, 4, 6};
    std::vector<std::string> shields;
    // Positions follow shieldKinds and not the bomb kind: position 2, for example, holds kind 5,
    // the L shield. Kind 2 is the one line bomb in the table, so there is no picture for the
    // upright line.
    for (const int kind : shieldKinds) {
        shields.push_back(kit.Add("boss-shield-" + std::string(bombNames[static_cast<std::size_t>(kind)]), [kind] {
            PixelImage shield(200, 200);
            // The shield is 4 px larger in radius than the boss, so its edge shows all round; its
            // lowest point just touches the bottom of the picture.
            FillCircle(shield, bx, by, br + 4.0f, Hex(0x9FE8FF, 0.35f));
            Ring(shield, bx, by, br + 2.0f, 6.0f, Hex(0x6FD0F0, 0.9f));
            Arc(shield, bx, by, br - 12.0f, 200.0f, 250.0f, 8.0f, Hex(0xFFFFFF, 0.7f));
            BombEmblem(shield, bx, by + 4.0f, 48.0f, kind);
            return shield;
        }, bossPixelsPerUnit));
    }
    resources.bossShieldSprites.Assign(shields);
    resources.bossGlowSprite = kit.Add("glow-boss", [] {
        // Larger than the 200 px boss at the same scale, so the glow extends past the body. The
        // outer radius, 119, stays inside the half-width of 120.
        PixelImage glow(240, 240);
        Glow(glow, 120.0f, 120.0f, 70.0f, 98.0f, 119.0f, Hex(0xFF5A5A));
        return glow;
    }, bossPixelsPerUnit);
}

}  // namespace art

namespace art {

PixelImage BombMarkRing() {
    PixelImage image(176, 176);
    Ring(image, 88.0f, 88.0f, 78.0f, 5.0f, Hex(0xFFFFFF, 0.55f));
    Ring(image, 88.0f, 88.0f, 84.0f, 2.0f, Hex(0x8FD0FF, 0.5f));
    return image;
}

// Two arrowheads pointing away from each other with nothing between them. On the right the head
// runs from 172 to 196, on the left from 28 to 4.
PixelImage BombMarkArrows() {
    PixelImage image(200, 80);
    for (int side = -1; side <= 1; side += 2) {
        const float tip = 100.0f + static_cast<float>(side) * 96.0f;
        const float back = 100.0f + static_cast<float>(side) * 72.0f;
        const Point head[] = {{back, 16.0f}, {tip, 40.0f}, {back, 64.0f}};
        FillPolygon(image, head, Hex(0xFF8A1F, 0.9f));
        // The light inset starts 4 px in front of the back edge and stops 8 px short of the tip,
        // which leaves an orange border.
        const Point inner[] = {{back + static_cast<float>(side) * 4.0f, 28.0f}, {tip - static_cast<float>(side) * 8.0f, 40.0f},
                               {back + static_cast<float>(side) * 4.0f, 52.0f}};
        FillPolygon(image, inner, Hex(0xFFF1C8, 0.95f));
    }
    return image;
}

// The picture's size follows from half: 220 px for the large cross, 184 px for the other.
// Everything else is measured from the centre, which is also half.
PixelImage BombMarkCross(bool large) {
    const float half = large ? 110.0f : 92.0f;
    const int size = static_cast<int>(half * 2.0f);
    PixelImage image(size, size);
    const Colour colour = large ? Hex(0xFF4FA0, 0.75f) : Hex(0xA34DF0, 0.75f);
    const float w = large ? 9.0f : 7.0f;
    for (const Point tip : {Point{1, 0}, Point{-1, 0}, Point{0, 1}, Point{0, -1}}) {
        // Each arrow starts at 62 percent of the way out and stops 4 px before the edge, from
        // about 68 to 106 on the large one, so the middle stays free.
        Arrow(image, {half + tip.x * half * 0.62f, half + tip.y * half * 0.62f},
              {half + tip.x * (half - 4.0f), half + tip.y * (half - 4.0f)}, w, w * 2.2f, colour);
    }
    return image;
}

PixelImage BlastBurst(Colour core, Colour rim) {
    PixelImage image(256, 256);
    Glow(image, 128.0f, 128.0f, 0.0f, 40.0f, 126.0f, rim);
    Star(image, 128.0f, 128.0f, 110.0f, 46.0f, 12, 0.0f, WithAlpha(rim, 0.8f));
    // Twelve points are 30 degrees apart; the turn of 15 puts the inner points into the gaps of
    // the outer star.
    Star(image, 128.0f, 128.0f, 84.0f, 34.0f, 12, 15.0f, WithAlpha(core, 0.9f));
    Glow(image, 128.0f, 128.0f, 0.0f, 0.0f, 56.0f, Hex(0xFFFFFF));
    return image;
}

PixelImage BlastBeam(Colour rim) {
    PixelImage image(512, 96);
    // The distance is -1 everywhere, so the whole rectangle counts as inside and the colour
    // function alone shapes the beam through its alpha.
    Fill(image, 0.0f, 0.0f, 512.0f, 96.0f, [](float, float) { return -1.0f; },
         [rim](float x, float y) {
             const float across = std::abs(y - 48.0f) / 48.0f;
             // Measures from the nearer end and reaches 1 after 64 px: at x = 32 the beam is half
             // faded in, and between 64 and 448 it has full strength.
             const float along = std::min(x, 512.0f - x) / 64.0f;
             const float fade = std::clamp(along, 0.0f, 1.0f) * std::clamp(1.0f - across, 0.0f, 1.0f);
             // The middle row is white and turns to the rim colour by half of the way to the edge.
             // A quarter of the way out, it is an even mix.
             const Colour c = Mix(rim, Hex(0xFFFFFF), std::clamp(1.0f - across * 2.0f, 0.0f, 1.0f));
             // Multiplying by the colour's own alpha keeps a translucent rim translucent.
             return WithAlpha(c, fade * c.a);
         });
    return image;
}

// The sparkles sit 96 px out, the same as the middle radius given to the glow. With their 16 px
// points they end at 112, inside the 128 px half-width.
PixelImage FusionRing(Colour colour) {
    PixelImage image(256, 256);
    Glow(image, 128.0f, 128.0f, 70.0f, 96.0f, 124.0f, WithAlpha(colour, 0.8f));
    for (int i = 0; i < 8; ++i) {
        const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 4.0f;
        Star(image, 128.0f + std::cos(angle) * 96.0f, 128.0f + std::sin(angle) * 96.0f, 16.0f, 5.0f, 4, 0.0f, Hex(0xFFFFFF));
    }
    return image;
}

}  // namespace art
