#pragma once
// A wide button that names one skill of one character: the skill's icon and name, the name
// scrolling sideways inside a stencil mask when it is longer than the button, the select
// frame with the highlight family's pop, pulse and decide (skill-button numbers), and a
// "KIV_Blank" face for an empty slot or a character that is still hidden (neither scouted
// nor scoutable now). The owner writes the kind, character, set and flags and calls
// LayoutName after changing character or kind; Update refreshes the kind's bytes from the
// character's status record.
#include <cstdint>

#include "TZSrc/CharaMenu/ButtonHighlight.h"
#include "TZSrc/CharaMenu/CharaSkillRef.h"

class TeamCharacterSet;

namespace Scene::CharaMenu {

class game_FerroluneMenuSkillButton {
public:
    static constexpr uint32_t kNameColour = 0xFF794016u;
    static constexpr uint32_t kBlankTextColour = 0xFFBFA89Bu;
    static constexpr uint32_t kBlankSquareColour = 0xFFB9B5CAu;
    // The name's mask numbers start here; each button of a panel has its own.
    static constexpr int32_t kMaskNumberBase = 32;
    static constexpr uint32_t kMaskClear = 0x30700u;
    static constexpr uint32_t kMaskTest = 0x10200u;
    static constexpr int32_t kRestUpdates = 120;
    static constexpr int32_t kMarqueeCycle = 240;
    // Each space of a name measures this much wider than the text layer says.
    static constexpr float kSpaceWidth = 1.4f;

    // The skill, flags, animation and name cache reset (the widths and the scroll are
    // kept); maskId = maskBase + 32.
    void Setup(int32_t maskBase);
    // Measures the name when character or kind changed since the last layout.
    void LayoutName();
    void Update();
    // (x, y): the button's origin in 2D units.
    void Draw(float x, float y, float depth, int32_t layer) const;

    // The name shown and its argument (empty ids when the skill is none).
    bool GetNameTextId(char id[32], char argument[32]) const;
    bool ShowsBlankFace() const { return blank || hidden; }

    CharaSkillRef skill;
    int32_t selected = 0;
    int32_t frameHidden = 0;
    int32_t blank = 0;
    int32_t hidden = 0;
    int32_t character = 0;
    const TeamCharacterSet* characterSet = nullptr;
    ButtonHighlight highlight;
    int32_t marqueeCounter = 0;
    int32_t marqueeLimit = 0;
    float visibleWidth = 505.0f;
    float scrollWidth = 478.0f;
    float scrollSpeed = 1.0f;
    float scrollOffset = 0.0f;
    float maxScroll = 0.0f;
    int32_t cachedCharacter = 127;
    int32_t cachedKind = 0;
    int32_t maskId = 0;

private:
    // The kind's bytes of the character's status record (the default reference for a
    // blank slot) and the hidden flag.
    void RefreshSkill();
};

} // namespace Scene::CharaMenu
