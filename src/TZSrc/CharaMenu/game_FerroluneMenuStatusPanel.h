#pragma once
// Two small views of one character in the customise screens' detail and compare panels.
//
// The status panel: the five status rows SPEED, STAMINA, POWER, GUTS and WIT with a letter
// rank icon each, the leader bonus (+10 to every status, with a blinking background and its
// label), optional comparison arrows, and "KIV_StatusBlank" in every row for an empty slot
// or a character that is still hidden (neither scouted nor scoutable now).
//
// The portrait: a background with the character as a UI figure that plays a new idle action
// every 180 updates, a dark silhouette repeating "100" while hidden, a blank image for an
// empty slot, and the leader mark.
#include <cstdint>

class TeamCharacterSet;

namespace Scene::Common::Object::Character {
class UICharacterCosplayable;
}

namespace Scene::CharaMenu {

// The leader backdrop's fade, one frame: the counter moves on (back to 0 after 179) and the
// alpha follows it: 1 to frame 10, down to 0.5 by frame 80, held to 100, back up to 1 by
// 170, held to 179.
float StepLeaderBlink(int32_t* counter);

// A comparison arrow: 0 "Customize_Arrow_04.hip", 1 "Customize_Arrow_05.hip", any other
// value nothing.
class game_FerroluneMenuStatusArrow {
public:
    // (x, y): the arrow's point; the image's corner is 12 design px up and left of it.
    void Draw(float x, float y, float depth, int32_t layer) const;

    int32_t value = 0;
};

class game_FerroluneMenuStatusPanel {
public:
    static constexpr int32_t kRows = 5;
    static constexpr int32_t kLeaderBonus = 10;
    static constexpr int32_t kBlinkCycle = 180;
    static constexpr uint32_t kGreyColour = 0xFFB9B5CAu;
    static constexpr uint32_t kBlankTextColour = 0xFFBFA89Bu;

    game_FerroluneMenuStatusPanel() = default;
    ~game_FerroluneMenuStatusPanel();
    game_FerroluneMenuStatusPanel(const game_FerroluneMenuStatusPanel&) = delete;
    game_FerroluneMenuStatusPanel& operator=(const game_FerroluneMenuStatusPanel&) = delete;

    // The owner's words 0, showArrows kept, the five arrows made (value 0), no set, the blink
    // at its start.
    void Setup(bool showArrows);
    // The leader bonus's blink, and whether the character is available (scouted, or
    // scoutable now).
    void Update();
    void Draw(float x, float y, float depth, int32_t layer) const;
    void Release();

    // The value of row r (SPEED..WIT) with the leader bonus; 0 without a set.
    int32_t GetShownValue(int32_t row) const;

    int32_t leaderBonus = 0;
    int32_t blank = 0;
    int32_t available = 0;
    int32_t character = 0;
    int32_t showArrows = 0;
    game_FerroluneMenuStatusArrow* arrows[kRows] = {};
    const TeamCharacterSet* characterSet = nullptr;
    int32_t blinkCounter = 0;
    float blinkAlpha = 0.0f;
};

class game_FerroluneMenuPortrait {
public:
    static constexpr int32_t kActionPeriod = 180;
    static constexpr int32_t kFigureTeam = 1;
    static constexpr uint32_t kSilhouetteColour = 0xFF000000u;
    static constexpr uint32_t kSilhouetteColour2 = 0xFFB9B5CAu;

    // The owner's words and the action counter 0, no figure; `slot` is the member of the
    // set's team 1 whose figure is shown.
    void Setup(int32_t slot);
    void SetCharacterSet(TeamCharacterSet* set);
    // Dresses the figure as the character every update and starts its actions.
    void Update();
    void Draw(float x, float y, float depth, int32_t layer) const;

    // The idle action for a counter that is a multiple of 180.
    static const char* IdleAction(int32_t actionCounter);

    int32_t leader = 0;
    int32_t blank = 0;
    int32_t hidden = 0;
    int32_t character = 0;
    int32_t actionCounter = 0;
    Common::Object::Character::UICharacterCosplayable* figure = nullptr;
    int32_t slot = 0;
    TeamCharacterSet* characterSet = nullptr;
};

} // namespace Scene::CharaMenu
