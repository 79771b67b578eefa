#pragma once
// The popup that shows one skill of a character in detail: under "KIV_SkillDetail" the
// skill's demonstration movie (game_FerroluneMenuSkillMovieView) above its description
// window, and a "GB_Close" button. It opens and closes as the scout result popup does
// (PopupAnimation, with the screen shade); the two views run the same animation on their own
// counters, opened and closed with the popup. The owner copies the chosen skill into
// `skill` and into the movie view (clearing its started flag) and gives it to the
// description window before Open.
#include <cstdint>

#include "TZSrc/CharaMenu/CharaSkillRef.h"
#include "TZSrc/CharaMenu/PopupAnimation.h"

namespace Scene::Common::UI {
class game_DesignButton;
}

namespace Scene::CharaMenu {

class game_FerroluneMenuSkillMovieView;
class game_FerroluneMenuSkillDescriptionWindow;

class game_FerroluneMenuSkillDetailPopup {
public:
    game_FerroluneMenuSkillDetailPopup() = default;
    ~game_FerroluneMenuSkillDetailPopup();
    game_FerroluneMenuSkillDetailPopup(const game_FerroluneMenuSkillDetailPopup&) = delete;
    game_FerroluneMenuSkillDetailPopup& operator=(const game_FerroluneMenuSkillDetailPopup&) = delete;

    // The default skill; the movie view, the description window and the close button made;
    // the animation idle.
    void Setup();
    // The owner's hand-over: the skill into the popup and the movie view (which asks for the
    // new skill's movie once open) and into the description window.
    void SetSkill(const CharaSkillRef& ref);
    // The popup and both views start opening; the movie view becomes active.
    void Open();
    // The close press: its animation plays, and the close starts when it has ended.
    void Decide();
    void Update();
    // (x, y): the popup's origin in 2D units.
    void Draw(float x, float y, float depth, int32_t layer) const;
    // The views and the button deleted (Release lets the movie go first).
    void Destroy();
    void Release();

    // The popup waits for its keys while this holds: an open or close running, in the popup
    // or in its movie view.
    bool IsAnimating() const;

    CharaSkillRef skill;
    game_FerroluneMenuSkillMovieView* movieView = nullptr;
    game_FerroluneMenuSkillDescriptionWindow* descriptionWindow = nullptr;
    Common::UI::game_DesignButton* closeButton = nullptr;
    int32_t closing = 0;
    PopupAnimation anim;
    // Mirrors of anim's flags, polled by the owner.
    int32_t opened = 0;
    int32_t closed = 0;
};

} // namespace Scene::CharaMenu
