/*
 * Gives a 3D background's events their command set: the constructor registers each name under its
 * number, and the base class resolves program records to those numbers. While a program loads, the
 * base asks StringOperands which operands to check as string indices. While an event runs, it
 * passes each record to Execute, which acts on event end, wait, loop, event creation and
 * environment volume and lets the remaining commands pass as no-ops.
 */
#include "TZSrc/Scene/Event/GAME_CBGObjScript.h"

#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/Sound/SoundSlotTable.h"

namespace {
constexpr int32_t kEnvironmentSoundSlot = 20;
}

GAME_CBGObjScript::GAME_CBGObjScript()
{
    // The position in this table is the command number, so the order must match the header's enum:
    // "Evt_req_se" sits at 48, as kReqSe says.
    static const char* const kNames[kCommandCount] = {
        "Evt_EventHead",     "Evt_EventEnd",      "Evt_Label",         "Evt_set_evt",       "Evt_wait",
        "Evt_loop",          "Evt_create",        "Evt_set_model",     "Evt_set_sprite",    "Evt_particle",
        "Evt_fixscreen",     "Evt_frontobject",   "Evt_camfixalphax",  "Evt_camfixalphay",  "Evt_camfixalphax5",
        "Evt_camfixalphay5", "Evt_setpos",        "Evt_setposx",       "Evt_setposy",       "Evt_setposz",
        "Evt_setvel",        "Evt_setvelx",       "Evt_setvely",       "Evt_setvelz",       "Evt_setacc",
        "Evt_setaccx",       "Evt_setaccy",       "Evt_setaccz",       "Evt_setrot",        "Evt_setrotx",
        "Evt_setroty",       "Evt_setrotz",       "Evt_setrotvel",     "Evt_setrotvelx",    "Evt_setrotvely",
        "Evt_setrotvelz",    "Evt_setrotacc",     "Evt_setrotaccx",    "Evt_setrotaccy",    "Evt_setrotaccz",
        "Evt_setscale",      "Evt_setscalex",     "Evt_setscaley",     "Evt_blendoff",      "Evt_blendnormal",
        "Evt_blendadd",      "Evt_lensflare",     "Evt_lensflare_map", "Evt_req_se",        "Evt_set_envse_vol",
    };
    for (int32_t n = 0; n < kCommandCount; ++n)
        RegisterCommand(n, kNames[n]);
}

uint32_t GAME_CBGObjScript::StringOperands(int32_t number) const
{
    switch (number) {
    case kEventHead:
    case kLabel:
    case kCreate:
    case kSetModel:
    case kSetSprite:
    case kParticle:
    case kFixScreen:
    case kFrontObject:
        return 1u << 1;
    case kSetEvt:
        return 1u << 2;
    default:
        return 0;
    }
}

int32_t GAME_CBGObjScript::Execute(int32_t number, GAME_EventInstance& instance, const Record& record)
{
    switch (number) {
    case kEventEnd:
        return CmdEventEnd(instance, record);
    case kWait:
        return CmdWait(instance, record);
    case kLoop:
        // Stays on this command every frame from now on; only a reset or a managing parent
        // ends the instance.
        instance.waiting = 1;
        return 0;
    case kCreate:
        // The new event is not entered in managedEvents, so it outlives its creator. With an
        // unknown name or no free slot nothing starts, and this event carries on.
        StartEvent(Operand(record, 1), 0);
        return 0;
    case kSetEnvSeVol: {
        int32_t bank = 0;
        // Without a handle for the slot the volume change is dropped and the event goes on.
        if (GetSoundSlotTable().GetHandle(&bank, kEnvironmentSoundSlot))
            SetCueVolumeByHandle(bank, int32_t(record.words[1]), int32_t(record.words[2]), int32_t(record.words[3]));
        return 0;
    }
    default:   // labels, and the commands that only name what they would do
        return 0;
    }
}
