/*
 * Paints the coloured balls with their covers, webs, frogs, jails, keys, glows and particles, and
 * files the resulting picture names in the resource lists. The small painters work in layers, so a
 * later shape hides an earlier one. MakeBalls hands the kit a name and a drawing function for each
 * picture, collects the names it gets back and assigns them once its loops are done. The position
 * in a list carries meaning: it is the ball colour, for frogs colour plus five times the look, for
 * particles the kind. A change of loop order or of colour order therefore changes which picture
 * the game shows.
 */
#include <string>
#include <vector>

#include "core/ResourceManager.h"
#include "art/ArtKit.h"
#include "art/ArtPieces.h"

namespace art {

namespace {

// The painters mix offsets from this centre with plain pixel positions on a 128 px square. The two
// agree while the centre is 64: the corner stars at 24 and 104 are then both 40 px from it.
constexpr float c0 = pieceCentre;

// The colour is used as an index without a check, so it must be a valid position in colourNames.
// The result is kind, hyphen, colour name, and that is the name the picture is registered under.
std::string Named(std::string_view kind, int colour) { return std::string(kind) + "-" + std::string(colourNames[static_cast<std::size_t>(colour)]); }

// Tints whatever is already in the image, so the ball has to be there first. The doubled form is a
// stronger tint with a second ring inside the first.
void Jelly(PixelImage& image, bool doubled) {
    // Clear enough that the ball's colour still reads through.
    const Colour body = doubled ? Hex(0xFF7AC0, 0.4f) : Hex(0xFFC0E0, 0.3f);
    FillEllipse(image, c0, c0 + 1.0f, 62.0f, 60.0f, body);
    Ring(image, c0, c0 + 1.0f, 61.0f, 3.0f, Hex(0xE0408F, 0.85f));
    if (doubled) Ring(image, c0, c0 + 3.0f, 50.0f, 3.0f, Hex(0xE0408F, 0.7f));
    Arc(image, c0, c0, 50.0f, 200.0f, 250.0f, 6.0f, Hex(0xFFFFFF, 0.75f));
    FillCircle(image, c0 + 34.0f, c0 - 30.0f, 5.0f, Hex(0xFFFFFF, 0.7f));
}

// The shell is translucent and goes over a ball that is already drawn. The heavy form is gold,
// with a thicker rim and four extra stars.
void StarShell(PixelImage& image, bool heavy) {
    const Colour shell = heavy ? Hex(0xFFD36B, 0.35f) : Hex(0xDCE3FF, 0.32f);
    FillCircle(image, c0, c0, 61.0f, shell);
    Ring(image, c0, c0, 59.0f, heavy ? 7.0f : 4.0f, heavy ? Hex(0xC98A10) : Hex(0x8D9BC8));
    // Two stars on one centre make an outlined star: the darker one reaches 40 px, the lighter one
    // over it 35, and the difference stays visible as the edge.
    Star(image, c0, c0 + 2.0f, 40.0f, 18.0f, 5, 0.0f, heavy ? Hex(0xB87400) : Hex(0x6E7BAA));
    Star(image, c0, c0 + 2.0f, 35.0f, 15.0f, 5, 0.0f, heavy ? Hex(0xFFE680) : Hex(0xFFFFFF));
    if (heavy) {
        // Each small star sits 40 px across and 36 px up or down from the centre, about 54 px out.
        // With its 9 px reach it stays clear of the middle star.
        for (Point p : {Point{24.0f, 28.0f}, Point{104.0f, 28.0f}, Point{24.0f, 100.0f}, Point{104.0f, 100.0f}}) {
            Star(image, p.x, p.y, 9.0f, 4.0f, 5, 0.0f, Hex(0xFFF3B0));
        }
    }
}

// The thread width is in pixels of the full piece canvas, and the spokes have a fixed 62 px
// length. A smaller web is therefore made by scaling the finished picture, as the web icon does.
void Web(PixelImage& image, float width, bool heavy) {
    const Colour thread = heavy ? Hex(0xE8EBF2, 0.95f) : Hex(0xFFFFFF, 0.92f);
    constexpr int spokes = 8;
    std::vector<Point> tips;
    for (int i = 0; i < spokes; ++i) {
        // Starting at 22.5 degrees puts the tips at 22.5, 67.5, 112.5 and so on, so no spoke is
        // exactly level or upright and the web has flat sides there.
        const float angle = (22.5f + 45.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
        tips.push_back({c0 + 62.0f * std::cos(angle), c0 + 62.0f * std::sin(angle)});
    }
    // Ring radii have to stay below the 62 px of the spokes, or the rings would hang outside the
    // tips.
    const std::vector<float> rings = heavy ? std::vector<float>{14.0f, 27.0f, 40.0f, 53.0f} : std::vector<float>{20.0f, 38.0f, 55.0f};
    // A dark edge under the silk keeps it visible on the white ball too.
    for (const auto& [grow, colour] : {std::pair{1.6f, Hex(0x4A5066, 0.55f)}, std::pair{0.0f, thread}}) {
        // The whole web is drawn dark before any of it is drawn light. Doing both passes thread by
        // thread would let a later dark edge cut across finished silk. At width 2.4 the dark spoke
        // is 4.0 wide, which leaves 0.8 px showing on each side.
        for (const Point& tip : tips) Line(image, {c0, c0}, tip, width + grow, colour);
        for (float r : rings) {
            for (int i = 0; i < spokes; ++i) {
                const Point& a = tips[static_cast<std::size_t>(i)];
                // The remainder closes the ring: after tip 7 comes tip 0.
                const Point& b = tips[static_cast<std::size_t>((i + 1) % spokes)];
                // Shrinks the tip positions towards the centre so that the corners of the ring lie
                // on the spokes. For r = 20, k is about 0.32.
                const float k = r / 62.0f;
                Line(image, {c0 + (a.x - c0) * k, c0 + (a.y - c0) * k}, {c0 + (b.x - c0) * k, c0 + (b.y - c0) * k}, width * 0.8f + grow, colour);
            }
        }
    }
    if (heavy) {
        // The spider keeping watch.
        for (int leg = -2; leg <= 2; ++leg) {
            // Skipping the middle value leaves four legs a side, starting at heights 22, 26, 34
            // and 38. The factor 1.6 fans the outer ends wider than the starts.
            if (leg == 0) continue;
            const float dy = static_cast<float>(leg) * 4.0f;
            Line(image, {98.0f, 30.0f + dy}, {86.0f, 24.0f + dy * 1.6f}, 2.0f, Hex(0x2A2030));
            Line(image, {98.0f, 30.0f + dy}, {110.0f, 24.0f + dy * 1.6f}, 2.0f, Hex(0x2A2030));
        }
        // The body comes after the legs to hide where they meet.
        FillCircle(image, 98.0f, 31.0f, 7.5f, Hex(0x2A2030));
        FillCircle(image, 95.5f, 29.0f, 1.8f, Hex(0xFF4060));
        FillCircle(image, 100.5f, 29.0f, 1.8f, Hex(0xFF4060));
    }
}

// Indexed by frog level, which counts from 0 here although the picture names count from 1.
constexpr std::array<Colour, 3> frogColours = {Hex(0x62C23A), Hex(0xF2922A), Hex(0xD9443A)};

// Calm is the plain look. Alert has small pupils and an exclamation mark, Ready has brows, red
// cheeks and an open mouth.
enum class FrogMood { Calm, Alert, Ready };

// Every offset is multiplied by s and taken from (cx, cy), so the frog can be placed and sized
// freely. At s = 1 it needs 42 px to each side and 30 below. Above, the crown reaches 39 px and
// the alert mark 52.
void Frog(PixelImage& image, float cx, float cy, float s, int level, FrogMood mood) {
    // The clamp protects the colour lookup alone. The crown loop at the end uses the level as
    // given.
    const Colour skin = frogColours[static_cast<std::size_t>(std::clamp(level, 0, 2))];
    const Colour dark = Darker(skin, 0.45f);
    // A dark ellipse 3 px larger than the skin leaves an outline; the eye sockets use the same
    // trick.
    FillEllipse(image, cx, cy, 42.0f * s, 30.0f * s, dark);
    FillEllipse(image, cx, cy, 39.0f * s, 27.0f * s, skin);
    FillEllipse(image, cx, cy + 9.0f * s, 24.0f * s, 13.0f * s, Lighter(skin, 0.45f));
    // The side is -1 and then +1, and multiplying by it mirrors the eye, brow and cheek about the
    // middle line.
    for (int side = -1; side <= 1; side += 2) {
        const float ex = cx + static_cast<float>(side) * 20.0f * s;
        const float ey = cy - 24.0f * s;
        FillCircle(image, ex, ey, 15.0f * s, dark);
        FillCircle(image, ex, ey, 13.0f * s, skin);
        FillCircle(image, ex, ey, 9.5f * s, Hex(0xFFFFFF));
        const float pupil = mood == FrogMood::Alert ? 3.5f : 5.5f;
        FillCircle(image, ex, ey + 1.0f * s, pupil * s, ink);
        if (mood == FrogMood::Ready) {
            Line(image, {ex - static_cast<float>(side) * 12.0f * s, ey - 14.0f * s}, {ex + static_cast<float>(side) * 6.0f * s, ey - 8.0f * s},
                 3.5f * s, ink);
            FillEllipse(image, cx + static_cast<float>(side) * 28.0f * s, cy + 2.0f * s, 6.0f * s, 4.0f * s, Hex(0xFF3050, 0.6f));
        }
    }
    if (mood == FrogMood::Ready) {
        FillEllipse(image, cx, cy + 2.0f * s, 13.0f * s, 8.0f * s, Hex(0x7A2030));
    } else {
        Arc(image, cx, cy - 6.0f * s, 18.0f * s, 30.0f, 150.0f, 3.0f * s, ink);
    }
    if (mood == FrogMood::Alert) {
        FillRoundRect(image, cx + 38.0f * s, cy - 52.0f * s, cx + 45.0f * s, cy - 34.0f * s, 3.0f * s, Hex(0xFF3B30));
        FillCircle(image, cx + 41.5f * s, cy - 28.0f * s, 3.6f * s, Hex(0xFF3B30));
    }
    // One crown point a level, between the eyes.
    for (int pip = 0; pip <= level; ++pip) {
        // Centres the row whatever its length: level 0 has one point at offset 0, level 2 has
        // three at -8, 0 and 8.
        const float px = cx + (static_cast<float>(pip) - static_cast<float>(level) * 0.5f) * 8.0f * s;
        Star(image, px, cy - 34.0f * s, 5.0f * s, 2.2f * s, 5, 0.0f, Hex(0xFFE066));
    }
}

// The bars get a layer of their own because they run the full height and width and must be cut to
// the ball. Clipping the target itself would cut what is already painted there.
void Bars(PixelImage& image) {
    PixelImage bars(pieceSize, pieceSize);
    const Colour steel = Hex(0x7E8898);
    // Whole-number steps are exact in float, so the loop surely reaches 100 and gives five bars,
    // at 28, 46, 64, 82 and 100.
    for (float x = 28.0f; x <= 100.0f; x += 18.0f) {
        FillRoundRect(bars, x - 4.5f, 0.0f, x + 4.5f, 128.0f, 3.0f, Darker(steel, 0.4f));
        FillRoundRect(bars, x - 3.0f, 0.0f, x + 2.0f, 128.0f, 2.0f, Lighter(steel, 0.35f));
    }
    for (float y : {36.0f, 92.0f}) {
        FillRoundRect(bars, 0.0f, y - 5.0f, 128.0f, y + 5.0f, 2.0f, Darker(steel, 0.4f));
        FillRoundRect(bars, 0.0f, y - 3.5f, 128.0f, y + 2.0f, 2.0f, steel);
    }
    ClipToCircle(bars, c0, c0, ballRadius);
    Blit(image, bars, 0.0f, 0.0f, 1.0f);
    // The rim goes on last and covers the cut ends of the bars.
    Ring(image, c0, c0, ballRadius - 1.0f, 5.0f, Hex(0x596273));
}

// Laid out on a 64 px square and scaled by s, so any size gives the same key.
PixelImage Key(Colour colour, int size) {
    PixelImage image(size, size);
    const float s = static_cast<float>(size) / 64.0f;
    const Colour dark = Darker(colour, 0.5f);
    Ring(image, 20.0f * s, 32.0f * s, 11.0f * s, 9.0f * s, dark);
    Ring(image, 20.0f * s, 32.0f * s, 11.0f * s, 5.5f * s, colour);
    FillRoundRect(image, 28.0f * s, 28.0f * s, 58.0f * s, 36.0f * s, 2.0f * s, dark);
    FillRoundRect(image, 29.5f * s, 29.5f * s, 56.5f * s, 34.5f * s, 1.5f * s, colour);
    // The teeth start at 34, inside the shaft that ends at 36. Their coloured part paints over the
    // shaft's dark lower edge, so tooth and shaft join without a line between them.
    for (float tx : {44.0f, 52.0f}) {
        FillRoundRect(image, tx * s, 34.0f * s, (tx + 5.0f) * s, 44.0f * s, 1.5f * s, dark);
        FillRoundRect(image, (tx + 1.2f) * s, 34.0f * s, (tx + 3.8f) * s, 42.5f * s, 1.0f * s, colour);
    }
    FillCircle(image, 16.0f * s, 28.0f * s, 2.5f * s, Hex(0xFFFFFF, 0.7f));
    return image;
}

}  // namespace

// The colour must be a valid index into ballColours; it is not checked.
PixelImage BallBody(int colour) {
    PixelImage image = PieceCanvas();
    Sphere(image, c0, c0, ballRadius, ballColours[static_cast<std::size_t>(colour)]);
    return image;
}

PixelImage BallWithFace(int colour, Eyes eyes, Mouth mouth) {
    PixelImage image = BallBody(colour);
    Face(image, c0, c0, ballRadius, eyes, mouth);
    return image;
}

// The square is larger than the ball so that the halo shows around it. The outermost radius, 79,
// stays just inside the 80 px half-width, so the glow is not cut off at the edges.
PixelImage GlowPicture(Colour colour) {
    PixelImage image(160, 160);
    Glow(image, 80.0f, 80.0f, 44.0f, 62.0f, 79.0f, colour);
    return image;
}

PixelImage KeyIcon(Colour colour, int size) { return Key(colour, size); }

// The drawing functions capture their values by copy, so none of them depends on a loop variable
// or a local of this function that has since changed or gone.
void MakeBalls(const Kit& kit, ResourceManager& resources) {
    const float ppu = piecePixelsPerUnit;
    // The frog lists are sized in advance because they are filled by index and not in order: five
    // colours times three, two and one looks.
    std::vector<std::string> balls, fronts, glows, coversA, coversB, coversC, coversD, websA, websB, jails, jailCovers,
        jailCovers2, keys, frogA(15), frogB(10), frogC(5);
    for (int c = 0; c < 5; ++c) {
        const Colour colour = ballColours[static_cast<std::size_t>(c)];
        balls.push_back(kit.Add(Named("ball", c), [c] { return BallWithFace(c, Eyes::Open, Mouth::Smile); }, ppu));
        fronts.push_back(kit.Add(Named("ball-blink", c), [c] { return BallWithFace(c, Eyes::Closed, Mouth::Smile); }, ppu));
        glows.push_back(kit.Add(Named("glow", c), [colour] { return GlowPicture(Lighter(colour, 0.35f)); }, ppu));
        // The jelly goes over the picture named by balls.back(), so the ball of this colour must
        // have been added before this line. The jail chains rely on jails.back() in the same way.
        coversA.push_back(kit.Add(Named("jelly1", c), Over(kit, balls.back(), [](PixelImage& image) { Jelly(image, false); }), ppu));
        coversB.push_back(kit.Add(Named("jelly2", c), Over(kit, balls.back(), [](PixelImage& image) { Jelly(image, true); }), ppu));
        // Starts from a faceless body, as the star takes the place of the face.
        coversC.push_back(kit.Add(Named("starcover1", c), [c] {
            PixelImage image = BallBody(c);
            StarShell(image, false);
            return image;
        }, ppu));
        coversD.push_back(kit.Add(Named("starcover2", c), [c] {
            PixelImage image = BallBody(c);
            StarShell(image, true);
            return image;
        }, ppu));
        // Webbed balls are painted afresh and not laid over the plain ball, because their face is
        // a different one: wide-eyed and worried.
        websA.push_back(kit.Add(Named("web1", c), [c] {
            PixelImage image = BallWithFace(c, Eyes::Wide, Mouth::Worried);
            Web(image, 2.4f, false);
            return image;
        }, ppu));
        websB.push_back(kit.Add(Named("web2", c), [c] {
            PixelImage image = BallWithFace(c, Eyes::Wide, Mouth::Worried);
            Web(image, 3.4f, true);
            return image;
        }, ppu));
        for (int level = 0; level < 3; ++level) {
            const int moods = 3 - level;  // level 1 has three looks, level 2 two, level 3 one
            for (int m = 0; m < moods; ++m) {
                // Entry colour + 5m: m = 0 calm, m = 1 about to jump, m = 2 one turn before that.
                const FrogMood mood = m == 0 ? FrogMood::Calm : (m == 1 ? FrogMood::Ready : FrogMood::Alert);
                const std::string name = Named("frog" + std::to_string(level + 1) + (m == 0 ? "" : (m == 1 ? "-ready" : "-alert")), c);
                // For colour 2 about to jump, the index is 2 + 5 = 7. The highest index is 4 + 10
                // = 14 at the first level and 4 + 5 = 9 at the second, the last places of their
                // lists.
                const std::size_t index = static_cast<std::size_t>(c + 5 * m);
                (level == 0 ? frogA : level == 1 ? frogB : frogC)[index] = kit.Add(name, [c, level, mood] {
                    PixelImage image = BallBody(c);
                    // The frog stands below the centre, at 80, which leaves room above for eyes,
                    // crown and alert mark; the mark then starts at 28.
                    Frog(image, c0, 80.0f, 1.0f, level, mood);
                    return image;
                }, ppu);
            }
        }
        jails.push_back(kit.Add(Named("jail", c), [c] {
            PixelImage image = BallWithFace(c, Eyes::Wide, Mouth::Worried);
            Bars(image);
            return image;
        }, ppu));
        jailCovers.push_back(kit.Add(Named("jail-chain1", c), Over(kit, jails.back(), [](PixelImage& image) { ChainCover(image, false); }), ppu));
        jailCovers2.push_back(kit.Add(Named("jail-chain2", c), Over(kit, jails.back(), [](PixelImage& image) { ChainCover(image, true); }), ppu));
        keys.push_back(kit.Add(Named("key", c), [colour] { return Key(colour, 64); }));
    }
    resources.ballSprites.Assign(balls);
    resources.ballFrontSprites.Assign(fronts);
    resources.ballGlowSprites.Assign(glows);
    // Shares the names of the plain balls, so no second set of pictures is made.
    resources.ballReleaseSprites.Assign(balls);
    resources.ballCoversA.Assign(coversA);
    resources.ballCoversB.Assign(coversB);
    resources.ballCoversC.Assign(coversC);
    resources.ballCoversD.Assign(coversD);
    resources.ballWebASprites.Assign(websA);
    resources.ballWebBSprites.Assign(websB);
    resources.ballFrogASprites.Assign(frogA);
    resources.ballFrogBSprites.Assign(frogB);
    resources.ballFrogCSprites.Assign(frogC);
    resources.ballLockBallSprites.Assign(jails);
    resources.keyiconLockSprites.Assign(jailCovers);
    resources.keyiconLock2Sprites.Assign(jailCovers2);
    resources.reaperBallKeySprites.Assign(keys);

    // Drawn directly at icon size with its own measures, since Jelly works in pixels of the full
    // canvas. Both icon functions below hold a copy of this lambda.
    auto jellyIcon = [](bool doubled) {
        PixelImage image(64, 64);
        FillEllipse(image, 32.0f, 34.0f, 28.0f, 25.0f, Hex(0xFF9ACB, 0.85f));
        Ring(image, 32.0f, 34.0f, 27.0f, 3.0f, Hex(0xE0408F));
        Arc(image, 32.0f, 34.0f, 20.0f, 200.0f, 250.0f, 4.0f, Hex(0xFFFFFF, 0.8f));
        if (doubled) {
            FillEllipse(image, 32.0f, 36.0f, 19.0f, 16.0f, Hex(0xFF5FAE, 0.8f));
            Ring(image, 32.0f, 36.0f, 18.0f, 2.5f, Hex(0xC02878));
        }
        return image;
    };
    resources.ballCoverA = kit.Add("jelly-icon", [jellyIcon] { return jellyIcon(false); });
    resources.ballCoverB = kit.Add("jelly2-icon", [jellyIcon] { return jellyIcon(true); });
    resources.webSprite = kit.Add("web-icon", [] {
        PixelImage big = PieceCanvas();
        Web(big, 3.0f, false);
        return Scaled(big, 0.75f);
    });
    // At this place the frog covers 6 to 90 across and 19 to 88 down, which fits the 96 px square.
    resources.ballFrogIcon = kit.Add("frog-icon", [] {
        PixelImage image(96, 96);
        Frog(image, 48.0f, 58.0f, 1.0f, 0, FrogMood::Calm);
        return image;
    });
    resources.ballLockIconSprite = kit.Add("jail-icon", [] {
        PixelImage image(64, 64);
        FillCircle(image, 32.0f, 32.0f, 28.0f, Hex(0xC9D2E0));
        // The outer bars stick out past the disc, so the clip has to follow them, and the rim
        // after it covers the cut.
        for (float x : {18.0f, 28.0f, 38.0f, 48.0f}) FillRoundRect(image, x - 3.0f, 6.0f, x + 3.0f, 58.0f, 2.0f, Hex(0x4E5768));
        ClipToCircle(image, 32.0f, 32.0f, 28.0f);
        Ring(image, 32.0f, 32.0f, 27.0f, 4.0f, Hex(0x4E5768));
        return image;
    });
    resources.keyiconLockSprite = kit.Add("padlock-icon", [] {
        PixelImage image(64, 64);
        // The half circle ends at x = 19 and x = 45, where the two straight legs take over. The
        // legs run to 34 while the body starts at 30, so the body, drawn later, hides their ends.
        Arc(image, 32.0f, 28.0f, 13.0f, 180.0f, 360.0f, 6.0f, Hex(0x6B6F7A));
        Line(image, {19.0f, 28.0f}, {19.0f, 34.0f}, 6.0f, Hex(0x6B6F7A));
        Line(image, {45.0f, 28.0f}, {45.0f, 34.0f}, 6.0f, Hex(0x6B6F7A));
        GradientRoundRect(image, 12.0f, 30.0f, 52.0f, 60.0f, 7.0f, Hex(0xFFD65A), Hex(0xD99A1E));
        StrokeRoundRect(image, 12.0f, 30.0f, 52.0f, 60.0f, 7.0f, 2.5f, Hex(0x7A4A10));
        FillCircle(image, 32.0f, 42.0f, 4.5f, Hex(0x5A3210));
        Line(image, {32.0f, 42.0f}, {32.0f, 52.0f}, 3.5f, Hex(0x5A3210));
        return image;
    });
    resources.ballFrogGlowSprite = kit.Add("glow-light", [] { return GlowPicture(Hex(0xFFF6C0)); }, ppu);
    resources.ballJailGlowSprite = kit.Add("glow-jail", [] { return GlowPicture(Hex(0xB8C6E0)); }, ppu);
    resources.ballJellyGlowSprite = kit.Add("glow-jelly", [] { return GlowPicture(Hex(0xFF8CC6)); }, ppu);

    std::vector<std::string> dots, sparks;
    for (int kind = 0; kind < 6; ++kind) {
        // Kinds 0 to 4 are the ball colours and 5 is rock. Rock has its own colour and name here,
        // so the colour tables are not read at index 5.
        const Colour colour = kind < 5 ? ballColours[static_cast<std::size_t>(kind)] : Hex(0x9A8F86);
        const std::string suffix(kind < 5 ? colourNames[static_cast<std::size_t>(kind)] : "rock");
        dots.push_back(kit.Add("particle-dot-" + suffix, [colour] {
            PixelImage image(32, 32);
            Glow(image, 16.0f, 16.0f, 0.0f, 4.0f, 15.0f, Lighter(colour, 0.3f));
            FillCircle(image, 16.0f, 16.0f, 5.0f, Lighter(colour, 0.6f));
            return image;
        }));
        sparks.push_back(kit.Add("particle-star-" + suffix, [colour] {
            PixelImage image(32, 32);
            Star(image, 16.0f, 16.0f, 15.0f, 5.0f, 4, 0.0f, Lighter(colour, 0.2f));
            Star(image, 16.0f, 16.0f, 8.0f, 3.0f, 4, 0.0f, Hex(0xFFFFFF));
            return image;
        }));
    }
    resources.ballParticleMaterials.Assign(dots);
    resources.ballParticle2Materials.Assign(sparks);
}

}  // namespace art
