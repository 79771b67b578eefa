/*
 * Answers the first class slot by putting the running object on draw layer 14, and any other slot
 * with 0.
 */
#include "TZSrc/Scene/Gallery/Gallery_CBase.h"

#include "TZSrc/Scene/CETCSceneBodySet.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"

namespace {

constexpr int32_t kSlotSetDrawLayer = GAME_CETCObjectBase::kFirstClassSlot;

} // namespace

Gallery_CBase::Gallery_CBase() : GAME_CETCObjectBase(*FindBodyNumbering("Gallery_CBase")) {}

int32_t Gallery_CBase::ExecClassCommand(int32_t slot, const int32_t* operands)
{
    return slot == kSlotSetDrawLayer ? Cmd_SetDrawLayer(operands) : 0;
}

int32_t Gallery_CBase::Cmd_SetDrawLayer(const int32_t*)
{
    // With no running object nothing changes, yet the command still answers 1.
    if (current)
        current->renderLayer = kDrawLayer;
    return 1;
}

Gallery_CBase& GetGalleryBody()
{
    static Gallery_CBase body;
    return body;
}
