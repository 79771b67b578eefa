#pragma once
// Small helpers the ball games' actions share (basketball shots and actions, dodgeball
// throws and special shots): the ball in hand, the play phase and vector copies. Included
// only by those .cpp files, after CharacterReactionKit.h.
#include <cstdint>

#include "TZSrc/Character/detail/CharacterReactionKit.h"
#include "TZSrc/Scene/MainGame/BallGameServices.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"

namespace ball_kit {

// The ball the character holds (Holding set): its held item, else the sequence's ball.
inline gameItem* HeldBall(const CharacterLogic& logic)
{
    const CharacterWork* work = logic.Work();
    if (work == nullptr || !(work->status & kStatusHolding))
        return nullptr;
    if (gameItem* held = chara_kit::FindItem(work->heldItemHandle))
        return held;
    MainGameSequenceManager* sequence = chara_kit::Hub()->GetSequenceManager();
    return sequence != nullptr ? sequence->GetBasketBall() : nullptr;
}

// The match is in play (sub-phase 5), or has no sequence.
inline bool InPlay()
{
    const MainGameSequenceManager* sequence = chara_kit::Hub()->GetSequenceManager();
    return sequence == nullptr || sequence->CheckPhase(kSubPlay, -1);
}

inline void Copy3(const float in[3], float out[3]) { out[0] = in[0], out[1] = in[1], out[2] = in[2]; }

}  // namespace ball_kit
