#pragma once
// The local match menu's scene body (scene 8). Its objects come from the menu's scene
// script; the body switches their scripts to follow the menu (objects whose menu mode word
// is set, by their menu role) and draws extra items under some of them by their draw kind.
//
// Menu roles (work word 1): 0, 4, 9 page-level objects that play their page-opening script;
// 1-3 the event items; 5-8 the game items; 10 the marker and 11 the arrows of the focused
// custom slot's game selector; 12-15 the custom slots' panels.
// Draw kinds (state word): 1 menu background, 2 header, 3 footer, 4 tutorial (the object
// itself is not drawn), 10 event-item highlight, 11 plain, 20 the game page's movie, 30-37
// the custom page's parts (parameter words 0 slot, 1 part, 2 mode).
// Class commands: 293 and 10294 move the object by the operand of the game language.
#include <cstdint>

#include "TZSrc/Scene/GAME_CETCObjectBase.h"

class LocalMatchMenuWork;

class LocalMatchMenu_CBase : public GAME_CETCObjectBase {
public:
    enum DrawKind : int32_t {
        kDrawBackground = 1,
        kDrawHeader = 2,
        kDrawFooter = 3,
        kDrawTutorial = 4,
        kDrawEventHighlight = 10,
        kDrawPlain = 11,
        kDrawMovie = 20,
        kDrawSlotPart = 30,
        kDrawGuideRow = 31,
        kDrawEditMarks = 32,
        kDrawSelectorGame = 33,
        kDrawRuleList = 34,
        kDrawDefaultGuide = 35,
        kDrawFixButton = 36,
        kDrawEditOnly = 37,
    };
    enum Role : int32_t {
        kRolePageFirst = 0,
        kRoleEventFirst = 1,
        kRoleEventLast = 3,
        kRolePageSecond = 4,
        kRoleGameFirst = 5,
        kRoleGameLast = 8,
        kRolePageThird = 9,
        kRoleSelectorMarker = 10,
        kRoleSelectorArrows = 11,
        kRoleSlotFirst = 12,
        kRoleSlotLast = 15,
    };
    // Script entries the body starts (the object's script slots).
    enum Script : int32_t { kScriptFocusIn = 0, kScriptFocusOut = 1, kScriptAppear = 2, kScriptDecided = 3 };

    LocalMatchMenu_CBase();

    void UpdateState() override;
    void DrawObject() override;

    // The operand of the language: 0 a; 1, 5, 6, 7, 8 b; 2 c; 4 d; 3 e. False above 8.
    static bool PickLanguageOperand(int32_t language, const int32_t operands[5], int32_t* chosen);
    int32_t Cmd_OffsetXByLanguage(const int32_t* operands);
    int32_t Cmd_OffsetYByLanguage(const int32_t* operands);

protected:
    int32_t ExecClassCommand(int32_t slot, const int32_t* operands) override;

private:
    void UpdateItem(LocalMatchMenuWork& work, int32_t item, int32_t cursor);
    void UpdateSelectorParts(LocalMatchMenuWork& work, int32_t role);
    void UpdateSlotPanel(LocalMatchMenuWork& work, int32_t slot);
    void DrawCustomPart(LocalMatchMenuWork& work, int32_t kind);
};
