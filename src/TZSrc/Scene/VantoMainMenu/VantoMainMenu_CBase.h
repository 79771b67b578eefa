#pragma once
// The main menu's scene body (scene 7): the common commands, four class commands and the
// hand-over of the widget objects. By its draw-kind word an object updates and draws one
// widget of the menu's view: 1 the tab bar, 2 the entry buttons, 3 the resource bar, 4 the
// news button, 5 the image display; 20000 to 20005 go to the registration popup. Without a
// view (before the menu's Setup) the objects draw as any object does.
//
// Class commands: 10293 and 10295 run common command 280 with the operand as a float and a
// zero second operand; 10294 and 10296 do nothing.
#include <cstdint>

#include "TZSrc/Scene/GAME_CETCObjectBase.h"

class VantoMainMenu_CBase : public GAME_CETCObjectBase {
public:
    enum DrawKind : int32_t {
        kDrawTabBar = 1,
        kDrawButtons = 2,
        kDrawResourceBar = 3,
        kDrawNewsButton = 4,
        kDrawImageDisplay = 5,
        kDrawRegistrationFirst = 20000,
        kDrawRegistrationLast = 20005,
    };

    VantoMainMenu_CBase();

    void UpdateState() override;
    void DrawObject() override;

protected:
    int32_t ExecClassCommand(int32_t slot, const int32_t* operands) override;
};
