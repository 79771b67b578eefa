#pragma once
// The popup the scout state opens once a character was scouted: the screen darkens, a pop
// window zooms in with "KIV_ScoutedConfirm" (the character's name as its argument) and the
// character itself, which plays its action "005A" once the window is open; an OK design
// button closes it. The window runs the menu's popup animation (PopupAnimation) with its
// screen shade. The owner writes `character`, opens it, and polls `opened` and `closed`
// after each update.
#include <cstdint>

#include "TZSrc/CharaMenu/PopupAnimation.h"

class TeamCharacterSet;

namespace Scene::Common::Object::Character {
class UICharacterCosplayable;
}
namespace Scene::Common::UI {
class game_DesignButton;
}

namespace Scene::CharaMenu {

class game_FerroluneMenuScoutResultPopup {
public:
    static constexpr uint32_t kTextColour = 0x794016u;
    // The figure is the set's character of team 1, member 2.
    static constexpr int32_t kFigureTeam = 1;
    static constexpr int32_t kFigureMember = 2;

    game_FerroluneMenuScoutResultPopup() = default;
    ~game_FerroluneMenuScoutResultPopup();
    game_FerroluneMenuScoutResultPopup(const game_FerroluneMenuScoutResultPopup&) = delete;
    game_FerroluneMenuScoutResultPopup& operator=(const game_FerroluneMenuScoutResultPopup&) = delete;

    // Character 0, the OK button made (shown at once), no set, the animation idle.
    void Setup();
    // Keeps the set and takes its figure (null: none).
    void SetCharacterSet(TeamCharacterSet* set);
    void Open();
    // The OK press: its animation plays, and the close starts when it has ended.
    void Decide();
    void Update();
    // (x, y): the popup's origin in 2D units.
    void Draw(float x, float y, float depth, int32_t layer) const;
    void Release();

    int32_t character = 0;
    Common::UI::game_DesignButton* okButton = nullptr;
    int32_t closing = 0;
    TeamCharacterSet* characterSet = nullptr;
    Common::Object::Character::UICharacterCosplayable* figure = nullptr;
    PopupAnimation anim;
    // Mirrors of anim's flags, polled by the owner.
    int32_t opened = 0;
    int32_t closed = 0;
};

} // namespace Scene::CharaMenu
