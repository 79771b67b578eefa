#pragma once
// One row of the room rule popup: a custom rule of one game's group, its name on the left,
// its value on the right and, for the room's host while the row is selected, two arrows
// between which Left and Right step the value through the rule's list.
//
// The rules, their value lists, the numbers some values show, their defaults and texts are
// the local match's own (GameState/MatchRuleTable.h, MatchSetup/CustomRuleCatalogue.h): one
// table serves both screens. The popup's four groups are ordered Run, Basket, Redorore,
// Didaz, which are game types 1, 3, 2 and 4; any other group number is taken for Run.
//
// A row is built from the room's rule words, which the host's game sends: a value that is
// not in its rule's list is taken for the rule's default.
#include <cstdint>

#include "TZSrc/Scene/Roommatch/RoomRowParts.h"
#include "TZSrc/UI/SelectFocusAnim.h"
#include "TZSrc/UI/game_ElementList.h"
#include "TZSrc/UI/game_Sprite.h"
#include "TZSrc/UI/game_TextWidgets.h"

namespace Scene::RoomRule::UI {

constexpr int32_t kRuleGroups = 4;
// The game type of a group (Run 1, Basket 3, Redorore 2, Didaz 4).
int32_t GroupGameType(int32_t group);
// The group's number of rows (5, 6, 6, 5).
int32_t GroupRuleCount(int32_t group);
// The rule's default value.
int32_t GroupRuleDefault(int32_t group, int32_t rule);
// Whether the rule's values show a number (the rows with a number list).
bool GroupRuleShowsNumber(int32_t group, int32_t rule);
// The value, or the rule's default when the value is not in the rule's list.
int32_t GroupRuleValueOrDefault(int32_t group, int32_t rule, int32_t value);

class RoomRuleElement : public Common::UI::game_ElementBase {
public:
    enum ArrowMode : int32_t { kArrowNone = Roommatch::UI::ChoiceArrows::kNone,
                               kArrowIdle = Roommatch::UI::ChoiceArrows::kIdle,
                               kArrowStep = Roommatch::UI::ChoiceArrows::kPush };
    static constexpr float kRowHeight = 68.0f;
    static constexpr uint32_t kValueColour = 0xFF794016u;

    RoomRuleElement(int32_t group, int32_t rule, int32_t numberShown, int32_t value);
    ~RoomRuleElement() override = default;

    void Initialize() override;
    void Update() override;
    void Draw(float x, float y, float depth, int32_t layer) override;
    void Release() override {}
    void SetSelect(bool selected) override;
    // The popup's button row has the focus: the row is drawn as not in use.
    void SetEnabled(bool inactive) override { m_inactive = inactive ? 1 : 0; }

    // Right (true) or left one entry through the rule's list, wrapping; a value not in the
    // list stays (only the cursor sound plays).
    void StepValue(bool right);
    bool IsChangedFromDefault();
    void ResetToDefault();
    // Whether the arrows are drawn: the room's host.
    void SetHost(bool host) { m_host = host ? 1 : 0; }

    int32_t GetCurrentValue() const { return m_value; }
    int32_t GetGroup() const { return m_group; }
    int32_t GetRule() const { return m_rule; }
    bool IsSelected() const { return m_selected != 0; }
    bool IsInactive() const { return m_inactive != 0; }
    const char* GetLabelId() const { return m_labelId; }
    // The number the value shows; -1 for a rule without numbers.
    int32_t GetShownNumber() const;
    const char* GetValueTextId() const;
    // Whether Draw puts the arrows and the focus frame up this frame.
    bool DrawsArrows() const { return m_selected != 0 && m_host != 0; }
    bool DrawsFocusFrame() const { return m_selected != 0; }
    // The arrows' outward offsets this frame (left, right).
    void ArrowOffsets(float* left, float* right) const { m_arrows.Offsets(left, right); }
    int32_t GetArrowMode() const { return m_arrows.mode; }
    int32_t GetArrowFrame() const { return m_arrows.frame; }
    int32_t GetArrowDirection() const { return m_arrows.direction; }

private:
    void DrawPart(Common::UI::game_UIObject& part, float x, float y, float depth, int32_t layer) const;

    const char* m_labelId = "";
    int32_t m_selected = 0;
    int32_t m_inactive = 0;
    int32_t m_rule = 0;
    int32_t m_value = 0;
    int32_t m_numberShown = 0;
    int32_t m_group = 0;
    int32_t m_host = 0;
    SelectFocusAnim m_focus;
    Roommatch::UI::ChoiceArrows m_arrows;
    Common::UI::game_SliceSprite m_backgroundSelected, m_background, m_patternSelected, m_pattern, m_frame;
    Common::UI::game_LocalizedText m_labelText, m_valueText;
    Common::UI::game_Sprite m_leftArrow, m_rightArrow;
};

} // namespace Scene::RoomRule::UI
