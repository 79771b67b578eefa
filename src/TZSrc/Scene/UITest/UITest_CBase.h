#pragma once
// The body of the UI test scene (id 33): the common commands and the two class commands it
// shares with the dummy main menu's body (10293 Cmd_SetUILayer, 10294
// Cmd_CreateChildWithWork; DummyMainMenu_CBase.h runs them for both). Its per-object update clears the first
// work word unless the second is set; its draw is the object's common drawing.
#include <cstdint>

#include "TZSrc/Scene/GAME_CETCObjectBase.h"

class UITest_CBase : public GAME_CETCObjectBase {
public:
    UITest_CBase();

    void UpdateState() override;
    void DrawObject() override;

protected:
    int32_t ExecClassCommand(int32_t slot, const int32_t* operands) override;
};
