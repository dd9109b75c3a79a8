// What the idle hint reads of a link's members, kept with the link on the piece it starts from.
#pragma once

// A link's size as a move counts it (saucers, reapers and locked pieces left out) and the goal
// pieces among its members. Whether a rock-kind piece is in reach is asked only while a rock goal
// is open, so it is worked out on the first ask.
struct LinkSummary {
    int countedSize = 0;
    bool hasCoveredBall = false;
    bool hasSaucerWithHp = false;
    bool hasLockedSaucer = false;
    bool hasTimedSaucer = false;
    bool isRockAsked = false;
    bool hasRockInReach = false;
    bool operator==(const LinkSummary&) const = default;
};
