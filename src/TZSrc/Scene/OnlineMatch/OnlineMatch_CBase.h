#pragma once
// The online match menu's scene body (scene 9). Its objects come from the scene script of
// "onlinematch_obj.pac"; objects the script makes menu elements (ResetScriptSlots, role by
// SetWorkValues) follow the menu's page, mode and cursors by starting their own script
// entries, and objects of some kinds draw a part of the menu.
//
// Roles: 0, 3, 6, 11 page frames; 1-2 the match items; 4-5 the event items; 7-10 the game
// items; 12-14 the room items (14 the room-id item); 15 the window backdrop.
// Kinds (state word): 1 menu background, 2 header, 3 footer, 7 tutorial, 10 the match
// item's picture, 20 the game's preview movie, 30 shown for all events, 35 shown for one
// event, 200 with variable 201 the open room window.
// Class commands: 10293 nothing, 10294 and 10295 move the object by the language's operand.
#include <cstdint>

#include "TZSrc/Scene/GAME_CETCObjectBase.h"

class OnlineMatchMenu;

class OnlineMatch_CBase : public GAME_CETCObjectBase {
public:
    enum Kind : int32_t {
        kKindBackground = 1,
        kKindHeader = 2,
        kKindFooter = 3,
        kKindTutorial = 7,
        kKindMatchPicture = 10,
        kKindMovie = 20,
        kKindAllEvents = 30,
        kKindOneEvent = 35,
        kKindWindow = 200,
    };
    static constexpr int32_t kWindowVariable = 201;
    enum Role : int32_t {
        kRoleTopFrame = 0,
        kRoleMatchFirst = 1,
        kRoleMatchLast = 2,
        kRoleEventFrame = 3,
        kRoleEventFirst = 4,
        kRoleEventLast = 5,
        kRoleGameFrame = 6,
        kRoleGameFirst = 7,
        kRoleGameLast = 10,
        kRoleRoomFrame = 11,
        kRoleRoomFirst = 12,
        kRoleRoomLast = 14,
        kRoleWindowBackdrop = 15,
    };
    // Script entries the body starts (the object's script slots).
    enum Script : int32_t { kScriptFocusIn = 0, kScriptFocusOut = 1, kScriptAppear = 2, kScriptDecided = 3 };

    OnlineMatch_CBase();

    void UpdateState() override;
    void DrawObject() override;

protected:
    int32_t ExecClassCommand(int32_t slot, const int32_t* operands) override;

private:
    void UpdateElement(OnlineMatchMenu& menu);
    void UpdateChoiceA(OnlineMatchMenu& menu, int32_t item, int32_t cursor);
    void UpdateChoiceB(OnlineMatchMenu& menu, int32_t item, int32_t cursor);
};
