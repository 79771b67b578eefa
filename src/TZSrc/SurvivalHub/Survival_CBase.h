#pragma once
// The survival hub's scene body (scene 16): the common commands plus one class command,
// 293 SetScriptText (the text of a script string's text id into the object's text slot 0),
// and a draw step that draws the whole hub through the survival context onto each drawn
// object before the object's own draw.
#include <cstdint>

#include "TZSrc/Scene/GAME_CETCObjectBase.h"

class Survival_CBase : public GAME_CETCObjectBase {
public:
    Survival_CBase();

    void DrawObject() override;
    // Operands: script string s, an ignored operand, size, line width w, vertical and
    // horizontal alignment, height h (read as a floating value).
    int32_t Cmd_SetScriptText(const int32_t* operands);

protected:
    int32_t ExecClassCommand(int32_t slot, const int32_t* operands) override;
};

// The body registered with scene 16.
Survival_CBase& GetSurvivalBody();
