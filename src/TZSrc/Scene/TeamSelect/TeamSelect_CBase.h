#pragma once
// The team select's scene body (scene 10). It adds no commands of its own: its objects come
// from the screen's scene script and draw the screen's widgets under themselves by their
// draw kind (state word), at their depth and layer, then their own drawing.
//
// Draw kinds: 1 menu header, 2 menu footer, 3 team panel (parameter word 0: the panel,
// 0..3; the panel's origin 260.00012 left of and 143.3334 above the object), 4 the team
// buttons with their caption (parameter word 0 must be 0), 6 menu background; anything else
// draws only the object.
#include <cstdint>

#include "TZSrc/Scene/GAME_CETCObjectBase.h"

class TeamSelect_CBase : public GAME_CETCObjectBase {
public:
    enum DrawKind : int32_t {
        kDrawHeader = 1,
        kDrawFooter = 2,
        kDrawPanel = 3,
        kDrawButtons = 4,
        kDrawBackground = 6,
    };
    static constexpr float kPanelOffsetX = 260.00012f;
    static constexpr float kPanelOffsetY = 143.3334f;
    static constexpr float kCaptionX = 554.6669f;
    static constexpr float kCaptionAboveButton = 60.00003f;

    TeamSelect_CBase();
    void DrawObject() override;
};
