#pragma once
// The two views inside the skill detail popup: the movie view plays the demonstration movie
// of one character's skill ("data/movie/" + the kind's prefix + the character's upper-case
// code + ".wmv"; a movie that does not exist leaves the view empty), and the description
// window shows the skill's icon, name, game and kind with its scrolling description
// ("<name id>_Detail"). Each runs the popup animation on its own counters, without the
// shade, so both zoom in and fade out with the popup.
#include <cstdint>

#include "TZSrc/CharaMenu/CharaSkillRef.h"
#include "TZSrc/CharaMenu/PopupAnimation.h"

namespace Scene::Common::UI {
class game_MovieBackground;
class game_ScrollTextBox;
}

namespace Scene::CharaMenu {

class game_FerroluneMenuSkillMovieView {
public:
    // The movie's size in design px, like every size and position the popup lays out.
    static constexpr float kWidth = 640.0f, kHeight = 360.0f;

    game_FerroluneMenuSkillMovieView() = default;
    ~game_FerroluneMenuSkillMovieView();
    game_FerroluneMenuSkillMovieView(const game_FerroluneMenuSkillMovieView&) = delete;
    game_FerroluneMenuSkillMovieView& operator=(const game_FerroluneMenuSkillMovieView&) = delete;

    // The default skill, inactive, no name; the movie widget made (640 x 360 design px,
    // looping).
    void Setup();
    void Open();
    void Close();
    // The phase's values; once open (no counter running) the skill's movie is asked for
    // once (until the owner clears `started`) and the movie runs.
    void Update();
    void Draw(float x, float y, float depth, int32_t layer) const;
    // Deletes the movie widget; Release closes it first.
    void Destroy();
    void Release();

    // The movie's name for a skill: the kind's prefix + the character's upper-case code, at
    // most 31 characters; empty for a kind outside 0..6.
    static void MakeMovieName(const CharaSkillRef& skill, char out[32]);

    CharaSkillRef skill;
    int32_t active = 0;
    int32_t started = 0;
    Common::UI::game_MovieBackground* movie = nullptr;
    char movieName[32] = {};
    PopupAnimation anim;
};

class game_FerroluneMenuSkillDescriptionWindow {
public:
    static constexpr uint32_t kBrown = 0x794016u;
    static constexpr uint32_t kTitleGreen = 0x6BC10Bu;

    game_FerroluneMenuSkillDescriptionWindow() = default;
    ~game_FerroluneMenuSkillDescriptionWindow();
    game_FerroluneMenuSkillDescriptionWindow(const game_FerroluneMenuSkillDescriptionWindow&) = delete;
    game_FerroluneMenuSkillDescriptionWindow& operator=(const game_FerroluneMenuSkillDescriptionWindow&) = delete;

    // The default skill, the animation idle; the description box made.
    void Setup();
    // Keeps the reference and gives the box the skill's "<name id>_Detail" (at most 31
    // characters); a reference that names no skill leaves the box empty.
    void SetSkill(const CharaSkillRef& ref);
    void Open() { anim.Open(); }
    void Close() { anim.Close(); }
    // The phase's values, the box's colours with the phase's alpha, the box's scrolling.
    void Update();
    void Draw(float x, float y, float depth, int32_t layer) const;
    void Release();

    const Common::UI::game_ScrollTextBox* GetTextBox() const { return textBox; }

    CharaSkillRef skill;
    PopupAnimation anim;
    Common::UI::game_ScrollTextBox* textBox = nullptr;
};

} // namespace Scene::CharaMenu
