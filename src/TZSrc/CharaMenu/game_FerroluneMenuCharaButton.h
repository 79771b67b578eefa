#pragma once
// One row of the character menu's character lists: a wide button showing one character
// (its icon, or a lock while it is not yet scouted; its name, or "KIV_Unknown" while it is
// locked and cannot be scouted yet), the marks that say whether the character is in the
// team being edited and whether it leads it, a dark mask, and the highlight frame with its
// pop, pulse and decide animation (ButtonHighlight, character-button numbers).
//
// game_FerroluneMenuCharaButtonScrollWrap makes the button an item of a scroll list
// (game_ElementList), so that the list holds, steps through, updates and draws it; the
// character list makes one wrapper per row and writes the button's options after
// Initialize.
#include <cstdint>

#include "TZSrc/CharaMenu/ButtonHighlight.h"
#include "TZSrc/UI/game_ElementList.h"

namespace Scene::CharaMenu {

// The team table the marks read: five character ids per team (team t, slot s; slot 0 leads
// the team, 127 is an empty slot). The character menu's working copy answers it; until the
// menu is built its owner hands the buttons one (tests fill their own).
class ICharaMenuTeams {
public:
    virtual ~ICharaMenuTeams() = default;
    virtual int32_t GetMember(int32_t team, int32_t slot) const = 0;
};

class game_FerroluneMenuCharaButton {
public:
    static constexpr int32_t kTeamSlots = 5;
    // Every image and text of a button inside a list carries this draw-flags word.
    static constexpr uint32_t kListDrawFlags = 0x10205u;
    static constexpr uint32_t kNameColour = 0xFF794016u;
    static constexpr uint32_t kDimColour = 0x4C48404Du;

    // The flags and indices 0, the animation idle (the team table is kept).
    void Reset();
    void Update();
    // (x, y) is the button's origin in 2D units (the wrapper's point plus (32, 20) design px).
    void Draw(float x, float y, float depth, int32_t layer) const;

    // The name shown: "CharaSelect_Name" + the character's upper-case code, or "KIV_Unknown"
    // while it is locked and not scoutable.
    void GetNameTextId(char out[32]) const;

    int32_t character = 0;
    int32_t team = 0;
    int32_t selected = 0;
    int32_t frameHidden = 0;
    int32_t isLeader = 0;
    int32_t showLeader = 0;
    int32_t isInTeam = 0;
    int32_t showTeamMarks = 0;
    int32_t scoutable = 0;
    int32_t scoutableCopy = 0;
    int32_t checkScoutable = 0;
    int32_t locked = 0;
    int32_t checkLocked = 0;
    int32_t dimmed = 0;
    int32_t listFlags = 0;
    ButtonHighlight highlight;
    const ICharaMenuTeams* teams = nullptr;   // null: no marks
};

class game_FerroluneMenuCharaButtonScrollWrap : public Common::UI::game_ElementBase {
public:
    static constexpr float kItemHeight = 140.0f * kDesignScale;
    static constexpr uint8_t kLayoutByte = 5;

    game_FerroluneMenuCharaButtonScrollWrap();
    ~game_FerroluneMenuCharaButtonScrollWrap() override;
    game_FerroluneMenuCharaButtonScrollWrap(const game_FerroluneMenuCharaButtonScrollWrap&) = delete;
    game_FerroluneMenuCharaButtonScrollWrap& operator=(const game_FerroluneMenuCharaButtonScrollWrap&) = delete;

    // Makes the button, resets it and marks it as a list's (listFlags 1).
    void Initialize() override;
    void Update() override;
    // The button at (x + 32, y + 20) design px.
    void Draw(float x, float y, float depth, int32_t layer) override;
    void Release() override;
    void SetSelect(bool selected) override;
    // The list's "owner" call on its current row: hides the highlight frame.
    void SetEnabled(bool frameHidden) override;
    // The list's call on its other rows: dims them.
    void SetValue(int32_t dimmed) override;
    // The decide flash runs.
    int32_t IsDecidable() override;
    // The decide flash ended on this update.
    int32_t GetValue() override;
    // Starts the decide flash.
    void OnCancel() override;

    game_FerroluneMenuCharaButton* GetButton() const { return m_button; }

private:
    game_FerroluneMenuCharaButton* m_button = nullptr;
};

} // namespace Scene::CharaMenu
