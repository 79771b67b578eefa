#pragma once
// The skill icons of a team panel's member pages: one button per skill of the character
// (Run, Basket, the two dodgeball special shots and the ultimate shot, the eating race's
// server and eater skill), grouped by game type, with a cursor the panel's owner walks over
// them while the group has the focus.
//
//   root (game_SkillButton)  64 x 64, pivot and anchor (0, 0)
//     off     game_SliceSprite "Race_SkillBg_00.hip" (58.67 x 80 at 0.8)
//     on      game_SliceSprite "Race_SkillBg_01.hip", alpha 0 until "in"
//     icon    game_Sprite, the skill's icon (56 x 56, left-middle)
//     frame   game_SliceSprite, the team's small select frame, alpha 0 until "in"
#include <cstdint>
#include <memory>

#include "TZSrc/UI/game_Sprite.h"

struct CharaStatusRecord;

namespace Scene::TeamSelect::UI {

class game_SkillButton : public Common::UI::game_UIObject {
public:
    enum Clip : int32_t { kClipIn = 0, kClipOut = 1, kClipPick = 2 };
    static constexpr const char* kUnknownIcon = "Skill_Unknown.hip";

    game_SkillButton();
    void Initialize(bool clearName) override;

    // The tree laid out, the frame image of team 0..3, saved as the rest state.
    void Setup(int32_t team);
    // The icon "<name>.hip" (31 characters at most), or "Skill_Unknown.hip" when the scene
    // holds no image of that name (or no name is given).
    void SetIcon(const char* name);
    void SetTextId(const char* id);
    void SetSubTextId(const char* id);
    const char* GetTextId() const { return m_textId; }
    const char* GetSubTextId() const { return m_subTextId; }
    // Clip 0..2 (others ignored); with `toEnd` its last frame at once.
    void PlayClip(int32_t index, bool toEnd);

    Common::UI::game_SliceSprite& Off() { return m_off; }
    Common::UI::game_SliceSprite& On() { return m_on; }
    Common::UI::game_Sprite& Icon() { return m_icon; }
    Common::UI::game_SliceSprite& Frame() { return m_frame; }

private:
    Common::UI::game_SliceSprite m_off;
    Common::UI::game_SliceSprite m_on;
    Common::UI::game_Sprite m_icon;
    Common::UI::game_SliceSprite m_frame;
    char m_textId[32] = {};
    char m_subTextId[32] = {};
};

class game_SkillButtonGroup {
public:
    // Rows are game types; buttons are stored Run, Basket, shot 1, shot 2, ultimate,
    // server, eater.
    enum Row : int32_t { kRowRun = 1, kRowDodge = 2, kRowBasket = 3, kRowDidaz = 4 };
    enum Button : int32_t {
        kRun = 0,
        kBasket = 1,
        kShot1 = 2,
        kShot2 = 3,
        kUltimate = 4,
        kServer = 5,
        kEater = 6,
        kButtonCount = 7,
    };

    game_SkillButtonGroup();
    virtual ~game_SkillButtonGroup();
    game_SkillButtonGroup(const game_SkillButtonGroup&) = delete;
    game_SkillButtonGroup& operator=(const game_SkillButtonGroup&) = delete;

    // Every button set up for the team; the cursor on Run, without focus.
    void Setup(int32_t team);
    // The seven buttons from the character's status record: icons by the record's skill
    // and shot numbers (a number past its table shows the unknown icon), text ids from the
    // character and the shots, the shot levels as "SpShootPatternNumber_<level + 1>".
    void Fill(const CharaStatusRecord& status, int32_t characterId);
    // Along Run, Basket, shot 1, shot 2, ultimate, server, eater and round; no clip, no sound.
    void Next();
    void Previous();
    void SetCursor(int32_t row, int32_t column);
    // The button under the cursor plays "in" with the focus, "out" without.
    void SetFocus(bool focus);
    void SetPad(int32_t pad);
    // With the focus, the grid moves from the pad (several directions combine); then every
    // button's clips.
    void Update();
    void Draw(float x, float y, float depth, int32_t layer);

    int32_t GetRow() const;
    int32_t GetColumn() const;
    bool HasFocus() const;
    // The button under the cursor; null for a column outside the row.
    game_SkillButton* GetCurrent();
    game_SkillButton* GetButton(int32_t button);
    // The label of the cursor's button: "KIV_Skill" (Run, Basket), the dodgeball shots'
    // and the eating race's own labels; null otherwise.
    const char* GetLabelTextId() const;

private:
    struct Block;
    std::unique_ptr<Block> m_block;
};

} // namespace Scene::TeamSelect::UI
