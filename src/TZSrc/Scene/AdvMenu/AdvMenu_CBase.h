#pragma once
// The story menu's scene body. The menu's scene script drives nothing through it: it has
// no class commands and no per-state update. Its objects draw themselves; the footer
// object (state word 3) draws the story menu's footer first, at the object's depth.
#include <cstdint>

#include "TZSrc/Scene/GAME_CETCObjectBase.h"

class AdvMenu_CBase : public GAME_CETCObjectBase {
public:
    static constexpr int32_t kDrawFooter = 3;

    AdvMenu_CBase();

    void DrawObject() override;

protected:
    int32_t ExecClassCommand(int32_t slot, const int32_t* operands) override;
};
