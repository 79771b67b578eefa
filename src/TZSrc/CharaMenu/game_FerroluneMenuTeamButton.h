#pragma once
// One of the five team buttons of the team-customise screen (teams 0..4): the team's title
// ("KIV_TeamButton" + the team number), a battle-button plate that turns bright while the
// button has the cursor, a lock while the team is placed in the club room, an update icon
// while the team has unsaved changes and a mask while the button cannot be used. It pops,
// pulses and squashes with ButtonHighlight (team-button numbers). The menu controller sets
// selected, frameHidden, dimmed and changed before each update, reads decided after it and
// starts the decide animation (highlight.StartDecide).
#include <cstdint>

#include "TZSrc/CharaMenu/ButtonHighlight.h"

namespace Scene::CharaMenu {

class game_FerroluneMenuTeamButton {
public:
    static constexpr uint32_t kTitleColour = 0xFF794016u;
    static constexpr uint32_t kDimColour = 0x4B48404Du;

    game_FerroluneMenuTeamButton() = default;
    // Everything 0, the animation idle, then the team stored.
    void Initialize(int32_t teamNumber);
    // The animation, then inClubRoom from the saved club-room byte of the team.
    void Update();
    void Draw(float x, float y, float depth, int32_t layer) const;

    int32_t selected = 0;
    int32_t frameHidden = 0;
    int32_t dimmed = 0;
    int32_t team = 0;
    int32_t inClubRoom = 0;
    int32_t changed = 0;
    ButtonHighlight highlight;
};

// The saved club-room byte of team 0..4 (non-zero while the team is placed in the club
// room); 0 for any other team number.
int32_t IsTeamInClubRoom(int32_t team);

} // namespace Scene::CharaMenu
