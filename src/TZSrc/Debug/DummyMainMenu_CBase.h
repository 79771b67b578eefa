#pragma once
// The scene body of the dummy main menu, whose dispatcher and two class commands the UI
// test scene's body shares:
//
//   10293 Cmd_SetUILayer             the current object draws on render layer 141
//   10294 Cmd_CreateChildWithWork    (object id, first, count) a child of the current
//                                    object by script entry id; `count` work words from
//                                    index `first` and the x and y position copied to it
//
// Its own update and draw slots bring the dummy menu's buttons (DummyMainMenuWork) on
// screen through the objects in state 1 (the menu's canvas): they update the button tree
// and draw it at the object's depth, layer, matrix and alpha. Other objects draw as usual.
//
// The opcodes reach the class slots through the numbering "DummyMainMenu_CBase"; the
// common commands are the base's. Operands come from content: work words outside 0..7 are
// not copied (a negative count copies none), and when no child could be made nothing is.
#include <cstdint>

#include "TZSrc/Scene/GAME_CETCObjectBase.h"

class DummyMainMenu_CBase : public GAME_CETCObjectBase {
public:
    static constexpr int32_t kUILayer = 141;

    DummyMainMenu_CBase();

    void UpdateState() override;
    void DrawObject() override;

    virtual int32_t Cmd_SetUILayer(const int32_t* operands);
    virtual int32_t Cmd_CreateChildWithWork(const int32_t* operands);

    // The two commands on an object, for every body that shares them. 1 always (a missing
    // object does nothing).
    static int32_t SetUILayer(GAME_CETCObjParam* object);
    static int32_t CreateChildWithWork(GAME_CETCObjParam* object, const int32_t* operands);
    // Class command n (0: 10293, 1: 10294) on an object; 0 for another n.
    static int32_t RunSharedClassCommand(GAME_CETCObjParam* object, int32_t n, const int32_t* operands);

protected:
    int32_t ExecClassCommand(int32_t slot, const int32_t* operands) override;
};
