#pragma once
// The older main menu's scene body: the common commands 0..292 and eight class commands.
//
//   293 / 10296            render layer 142 / 141
//   10294 entry            the entry's name into the object's text (entries 0..4)
//   10295 entry            draws the object's text, bright when the menu's cursor is on it
//   10297 player           draws the character list of the player's area
//   10298                  draws the seven stage names
//   10299 entry first n    a child of that entry with parameter words first..first+n-1 and
//                          the position copied
//   10300 layer area       image layer `layer` shows the area's picture ("Area1P.hip" ...)
//
// An entry, player or area operand of -1 is the object's variable word. The three drawing
// commands install the object's painter, which draws every frame from then on; the painter
// keeps the resolved operand in the object's player byte.
#include <cstdint>

#include "TZSrc/Scene/GAME_CETCObjectBase.h"

class MainMenu_CBase : public GAME_CETCObjectBase {
public:
    static constexpr int32_t kEntryCount = 5;
    static constexpr const char* kEntryNames[kEntryCount] = {"Action Check", "Run Mode", "System Options",
                                                             "Sound and Language Options", "Key Config"};
    static constexpr const char* kAreaImages[4] = {"Area1P.hip", "Area2P.hip", "Area3P.hip", "Area4P.hip"};
    static constexpr int32_t kStageLines = 7;

    MainMenu_CBase();

    void UpdateState() override {}
    // The object's own parts, then its painter.
    void DrawObject() override;

protected:
    int32_t ExecClassCommand(int32_t slot, const int32_t* operands) override;
};

// The body, made once.
MainMenu_CBase& GetMainMenuBody();
