#pragma once
// The member selection's scene body (scene 17). Its objects come from the screen's scene
// script and draw the screen's widgets under themselves by their draw kind (state word), at
// their depth and layer, then their own drawing: 1 menu header, 2 menu footer with the guide
// character, 3 a member panel (parameter word 0: the player, 0..3; the object stands at the
// panel's centre), 4 the menu background, 5 the event's logo, 6 the selection timer, 10 the
// tutorial. Any other kind draws only the object.
//
// Class commands: 10292 (no operands) and 10293 (three) do nothing.
#include <cstdint>

#include "TZSrc/Scene/GAME_CETCObjectBase.h"

namespace Scene::Common::UI {
class CharSelectFlow;
}

class VantoCharSelect_CBase : public GAME_CETCObjectBase {
public:
    enum DrawKind : int32_t {
        kDrawHeader = 1,
        kDrawFooter = 2,
        kDrawPanel = 3,
        kDrawBackground = 4,
        kDrawLogo = 5,
        kDrawTimer = 6,
        kDrawTutorial = 10,
    };
    // The panel's origin lies this far left of and above the object (screen units).
    static constexpr float kPanelOffsetX = 300.0f;
    static constexpr float kPanelOffsetY = 130.0f;
    // The logo's and the timer's origins from their objects.
    static constexpr float kLogoOffsetX = 85.33338f;
    static constexpr float kTimerOffsetX = 86.66671f;
    static constexpr float kBadgeOffsetY = 42.66669f;
    static constexpr int32_t kTutorialLayer = 141;

    VantoCharSelect_CBase();
    void DrawObject() override;
    // The event logo's image name of a game type ("Race_Logo_01.hip" .. ; "Race_Logo" for
    // any other type).
    static const char* LogoName(int32_t gameType);

protected:
    int32_t ExecClassCommand(int32_t slot, const int32_t* operands) override;
};

// The body registered with scene 17.
VantoCharSelect_CBase& GetVantoCharSelectBody();
// The running screen's flow while scene 17 lives (null otherwise); the body draws from it.
Scene::Common::UI::CharSelectFlow* GetCharSelectScreen();
void SetCharSelectScreen(Scene::Common::UI::CharSelectFlow* flow);
