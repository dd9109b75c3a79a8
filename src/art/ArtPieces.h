#pragma once

#include "art/ArtKit.h"

// Pictures shared between the art files.
namespace art {

PixelImage BallBody(int colour);
PixelImage BallWithFace(int colour, Eyes eyes, Mouth mouth);
// A soft ring around a piece, wider than the piece itself.
PixelImage GlowPicture(Colour colour);
PixelImage KeyIcon(Colour colour, int size);
// A ball character of the interface, `size` pixels square.
PixelImage Mascot(int colour, Eyes eyes, Mouth mouth, bool arms, int size);

// A glossy coloured disc, the ground of round badges and buttons.
void Disc(PixelImage& image, float cx, float cy, float r, Colour colour);
// A clock face, and two curved arrows chasing each other: the signs of a time and a turn limit.
void ClockGlyph(PixelImage& image, float cx, float cy, float r, Colour c);
void TurnGlyph(PixelImage& image, float cx, float cy, float r, Colour c);

// The seven bomb kinds, in the order of DataMaster::BombType.
constexpr int bombKinds = 7;
PixelImage BombPicture(int kind, int size);
// The white sign of a bomb kind on its coloured disc, for shields and icons.
void BombEmblem(PixelImage& image, float cx, float cy, float r, int kind);

// The bomb's own marks around its body, on the pieces' scale: the ring of the small bombs, the
// pair of arrows of a line (pointing sideways; turned for the vertical line), and the crosses of
// the large bombs.
PixelImage BombMarkRing();
PixelImage BombMarkArrows();
PixelImage BombMarkCross(bool large);
// Blast and fusion effects, 100 px a unit: a round burst, a beam along x and a sparkling ring.
PixelImage BlastBurst(Colour core, Colour rim);
PixelImage BlastBeam(Colour rim);
PixelImage FusionRing(Colour colour);

}  // namespace art
