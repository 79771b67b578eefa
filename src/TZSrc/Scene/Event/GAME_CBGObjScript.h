#pragma once
// The interpreter of a 3D background's events. Its command set names movement, rotation,
// scale, blending, lens-flare, particle and sound operations, but only the flow commands,
// event creation and the environment-sound volume act; every other command is accepted and
// does nothing. The 3D background object runs its instances from its own update.
#include "TZSrc/Scene/Event/GAME_CEventScriptBase.h"

class GAME_CBGObjScript : public GAME_CEventScriptBase {
public:
    enum Command : int32_t {
        kEventHead = 0,
        kEventEnd = 1,
        kLabel = 2,
        kSetEvt = 3,
        kWait = 4,
        kLoop = 5,
        kCreate = 6,
        kSetModel = 7,
        kSetSprite = 8,
        kParticle = 9,
        kFixScreen = 10,
        kFrontObject = 11,
        kReqSe = 48,
        kSetEnvSeVol = 49,   // cue, volume percent, fade frames; sound slot 20 (environment sounds)
        kCommandCount = 50,
    };

    GAME_CBGObjScript();

protected:
    int32_t Execute(int32_t number, GAME_EventInstance& instance, const Record& record) override;
    uint32_t StringOperands(int32_t number) const override;
};
