#include "TZSrc/Scene/GAME_CETCObjParam.h"

// The parts, entries and texts of an object go to the renderer with the scene-object
// drawing; until it is built an object moves, fades and runs its script unseen.
void GAME_CETCObjParam::Draw(float) {}
