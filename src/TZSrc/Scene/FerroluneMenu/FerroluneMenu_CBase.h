#pragma once
// The character menu's scene body (scene 28). Its one class opcode (10293) is an empty
// command; everything else its objects run is common. Each object draws by its draw kind
// (state word) the menu's widget of that kind at the object's position and depth, then
// nothing more; objects of other kinds draw themselves.
//
// Draw kinds: 1, 2, 9, 100 nothing; 3 background; 4 header; 5 footer; 6 team showcase; 7 the
// team button of the object's variable word (0..4, another word draws nothing); 8 team
// view; 10 select list; 11 compare panel; 12 scout list; 13 detail panel; 16 user resource;
// 17 confirm button; 18 the top button of the variable word (0..1); 19 tutorial; 101 skill
// detail popup; 102 scout result popup; 200 a light of the scout result, which follows the
// popup's opening (its alpha and local y) and then draws itself. Positions are design pixels
// (1920 x 1080) brought to the 2D space.
#include <cstdint>

#include "TZSrc/Scene/GAME_CETCObjectBase.h"

class FerroluneMenu_CBase : public GAME_CETCObjectBase {
public:
    enum DrawKind : int32_t {
        kDrawNone1 = 1,
        kDrawNone2 = 2,
        kDrawBackground = 3,
        kDrawHeader = 4,
        kDrawFooter = 5,
        kDrawTeamPanel = 6,
        kDrawTeamButton = 7,
        kDrawTeamView = 8,
        kDrawNone9 = 9,
        kDrawSelectList = 10,
        kDrawComparePanel = 11,
        kDrawScoutList = 12,
        kDrawDetailPanel = 13,
        kDrawUserResource = 16,
        kDrawConfirm = 17,
        kDrawTopButton = 18,
        kDrawTutorial = 19,
        kDrawNone100 = 100,
        kDrawSkillDetailPopup = 101,
        kDrawScoutResultPopup = 102,
        kDrawScoutLight = 200,
    };

    FerroluneMenu_CBase();
    void DrawObject() override;
};
