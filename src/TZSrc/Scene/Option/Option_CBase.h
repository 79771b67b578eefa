#pragma once
// The options' scene body (scene 18). It adds no commands of its own: its objects come from
// the screen's scene script and draw the screen's parts under themselves by their draw kind
// (state word), at their depth and layer, then their own drawing.
//
// Draw kinds: 1 menu header, 2 footer, 3 background, 4 category list, 5 page window and
// page (the object stands at the window's centre), 6 nothing, 7 the action key popup, then
// the menu key popup (the object at the popups' top-left corner, drawn 0.2 in front), 8 the
// privacy policy, 9 the licence (both in front of everything); anything else draws only the
// object. Positions are screen units (1280 x 720, origin top left).
#include <cstdint>

#include "TZSrc/Scene/GAME_CETCObjectBase.h"

class Option_CBase : public GAME_CETCObjectBase {
public:
    enum DrawKind : int32_t {
        kDrawHeader = 1,
        kDrawFooter = 2,
        kDrawBackground = 3,
        kDrawCategories = 4,
        kDrawPage = 5,
        kDrawNothing = 6,
        kDrawKeyPopups = 7,
        kDrawPrivacy = 8,
        kDrawLicence = 9,
    };
    static constexpr float kPopupDepthShift = 0.2f;

    Option_CBase();
    void DrawObject() override;
};
