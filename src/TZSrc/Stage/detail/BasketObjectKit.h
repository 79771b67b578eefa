#pragma once
// What the ball-game stage objects (shoot tank, dunk area, push hand, hay roll and hole,
// UFO), the gimmick patterns and the weather ask of the running match, in one place. A
// missing manager answers as absent: no ball, no character, no camera edge.
#include <cstdint>

class MainGameSequenceManager;
class StageObjectSet;
class gameItem;

namespace basket_kit {

MainGameSequenceManager* Sequence();
// The attack-side flag of the ball game: the sequence's answer in Basket, 1 outside it
// (and 1 without a sequence).
bool SideFlag();
// The sequence's ball, or null.
gameItem* Ball();
// Where the ball is (the holder's place while held), false when no ball is known.
bool BallPosition(float out[3]);
// The play field's bounds (the rule's); wide open without a sequence.
struct Field {
    float minX, maxX, minZ, maxZ;
};
Field PlayField();
// The x of the screen's left or right edge at the point's depth; without a main camera
// there is no edge (minus or plus infinity).
float ViewEdgeX(const float point[3], bool left);
// The stage's object holder of the running match, or null.
StageObjectSet* Objects();

}  // namespace basket_kit
