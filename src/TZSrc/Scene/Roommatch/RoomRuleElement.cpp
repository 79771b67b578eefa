/*
 * Shows one rule of a game type as a list row whose value the player steps through. The group and
 * rule select a key list in the match rule table, and m_value holds the chosen key itself, not its
 * index. The constructor validates the value and builds the parts. SetSelect then starts the arrow
 * and focus animations, Update advances them while the row is selected, and Draw looks up the
 * value's text anew each time, so a step needs no other refresh.
 */
#include "TZSrc/Scene/Roommatch/RoomRuleElement.h"

#include <span>

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/GameState/MatchRuleTable.h"
#include "TZSrc/MatchSetup/CustomRuleCatalogue.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"

namespace Scene::RoomRule::UI {

namespace {

using namespace Common::UI;

// Match game types in the order of room game types 1-4, so group 1 is Basket (3) and group 2 is
// Redorore (2).
constexpr int32_t kGroupTypes[kRuleGroups] = {1, 3, 2, 4};
constexpr float kMiddleY = 33.333332f;
constexpr float kPartScale = 0.8f;
constexpr float kArrowY = 32.666668f;
constexpr float kArrowScale = 0.6f;
constexpr float kLeftArrowX = 348.0f, kRightArrowX = 828.0f;
constexpr uint32_t kPartDrawWord = 0x10205u;

// An unknown group is treated as group 0, which keeps the table index in range.
int32_t ValidGroup(int32_t group) { return group >= 0 && group < kRuleGroups ? group : 0; }

void PlaceSlice(game_SliceSprite& part, const char* image, float x, float y, float width, float height,
                const float (&insets)[4])
{
    Roommatch::UI::PlaceRowSlice(part, image, x, y, width, height, insets);
    // Sizes passed in are those before this scale: the 1070 wide background ends up 856 wide, and
    // centred on 431.33 it starts at 3.33.
    part.SetScale(kPartScale, kPartScale);
}

void PlaceArrow(game_Sprite& arrow, float x, float scaleX)
{
    Roommatch::UI::PlaceRowSprite(arrow, "Common_Arrow_00.hip", x, kArrowY);
    // A negative scaleX mirrors the image, so one arrow picture serves both sides.
    arrow.SetScale(scaleX, kArrowScale);
}

} // namespace

int32_t GroupGameType(int32_t group) { return kGroupTypes[ValidGroup(group)]; }

int32_t GroupRuleCount(int32_t group) { return GameState::GetRuleCount(GroupGameType(group)); }

int32_t GroupRuleDefault(int32_t group, int32_t rule) { return GameState::GetDefaultMatchRule(GroupGameType(group), rule); }

bool GroupRuleShowsNumber(int32_t group, int32_t rule)
{
    return !GetMatchRuleValues(GroupGameType(group), rule).numbers.empty();
}

int32_t GroupRuleValueOrDefault(int32_t group, int32_t rule, int32_t value)
{
    return FindMatchRuleKey(GroupGameType(group), rule, value) >= 0 ? value : GroupRuleDefault(group, rule);
}

RoomRuleElement::RoomRuleElement(int32_t group, int32_t rule, int32_t numberShown, int32_t value)
    : m_rule(rule), m_numberShown(numberShown), m_group(group)
{
    // The value is checked here so that the row starts on a key of its rule or on the rule's
    // default, whatever the caller passes.
    m_value = GroupRuleValueOrDefault(group, rule, value);
    const char* label = MatchSetup::GetCustomRuleName(GroupGameType(group), rule);
    m_labelId = label ? label : "";
    height = kRowHeight;
    maskValue = 5;
    selectable = 1;
    alpha = 255;
    scale = 1.0f;
    m_focus.Init();
    // The qualified name calls this class's own Initialize, without virtual dispatch.
    RoomRuleElement::Initialize();
}

void RoomRuleElement::Initialize()
{
    m_focus.Configure(16.0f);
    static constexpr float kBackgroundInsets[4] = {26.0f, 48.0f, 12.0f, 32.0f};
    static constexpr float kPatternInsets[4] = {28.0f, 0.0f, 10.0f, 128.0f};
    // The background covers what the focus frame surrounds: 856 x 61.33 from (3.33, 5.33).
    PlaceSlice(m_backgroundSelected, "Common_ListButtonBg_01.hip", 431.33334f, 36.0f, 1070.0f, 76.666664f,
               kBackgroundInsets);
    PlaceSlice(m_background, "Common_ListButtonBg_00.hip", 431.33334f, 36.0f, 1070.0f, 76.666664f, kBackgroundInsets);
    PlaceSlice(m_patternSelected, "Common_ListButtonPattern_01.hip", 164.66667f, kMiddleY, 388.66667f, 85.333336f,
               kPatternInsets);
    PlaceSlice(m_pattern, "Common_ListButtonPattern_00.hip", 164.66667f, kMiddleY, 388.66667f, 85.333336f,
               kPatternInsets);
    // The frame does not get the 0.8 scale, since its final size is set from the focus rectangle
    // when it is drawn.
    Roommatch::UI::PlaceRowFrame(m_frame);
    Roommatch::UI::PlaceRowText(m_labelText, 156.66667f, kMiddleY, 0xFFFFFFFFu);
    // The label is set once because the rule of a row stays the same; the value's text is set in
    // Draw.
    m_labelText.SetTextID(m_labelId, false);
    Roommatch::UI::PlaceRowText(m_valueText, 582.66669f, kMiddleY, kValueColour);
    PlaceArrow(m_leftArrow, kLeftArrowX, kArrowScale);
    PlaceArrow(m_rightArrow, kRightArrowX, -kArrowScale);
}

int32_t RoomRuleElement::GetShownNumber() const
{
    // -1 stands for no number, and it is passed on as such to the text lookup and the format
    // arguments.
    return m_numberShown ? MatchSetup::GetCustomRuleNumber(GroupGameType(m_group), m_rule, m_value) : -1;
}

const char* RoomRuleElement::GetValueTextId() const
{
    const char* text = MatchSetup::GetCustomRuleValueText(GroupGameType(m_group), m_rule, m_value, GetShownNumber());
    return text ? text : "";
}

void RoomRuleElement::SetSelect(bool selected)
{
    m_arrows.Select(selected);
    m_selected = selected ? 1 : 0;
    m_focus.SetFocused(selected);
}

void RoomRuleElement::Update()
{
    if (!m_selected)
        return;
    m_arrows.Tick();
    m_focus.Update();
}

void RoomRuleElement::StepValue(bool right)
{
    // The push and the sound do not depend on the lookup below, so the row reacts even when the
    // value is not among the keys and stays unchanged.
    m_arrows.Push(right ? 1 : 0);
    const std::span<const int32_t> keys = GetMatchRuleValues(GroupGameType(m_group), m_rule).keys;
    const int32_t at = FindMatchRuleKey(GroupGameType(m_group), m_rule, m_value);
    if (at >= 0) {
        const int32_t count = int32_t(keys.size());
        // The step wraps at both ends. With 4 keys, right from index 3 gives 4 % 4 = 0, and left
        // from 0 gives (0 + 4 - 1) % 4 = 3; adding the count keeps the left step from going
        // negative. A found key means the count is at least 1, so the modulo never divides by
        // zero.
        m_value = keys[size_t(right ? (at + 1) % count : (at + count - 1) % count)];
    }
    PlaySeCursor();
}

bool RoomRuleElement::IsChangedFromDefault()
{
    // With a group out of range this query also writes: the value becomes group 0's default, and
    // the row reports no change.
    if (m_group < 0 || m_group >= kRuleGroups) {
        m_value = GroupRuleDefault(0, m_rule);
        return false;
    }
    return GroupRuleDefault(m_group, m_rule) != m_value;
}

void RoomRuleElement::ResetToDefault() { m_value = GroupRuleDefault(m_group, m_rule); }

void RoomRuleElement::DrawPart(game_UIObject& part, float x, float y, float depth, int32_t layer) const
{
    Roommatch::UI::DrawRowPart(part, x, y, depth, layer, scale, alpha);
}

void RoomRuleElement::Draw(float x, float y, float depth, int32_t layer)
{
    for (game_SliceSprite* part : {&m_backgroundSelected, &m_background, &m_patternSelected, &m_pattern})
        part->SetDrawModeWord(kPartDrawWord);
    m_labelText.SetDrawModeWord(kPartDrawWord);
    m_valueText.SetDrawModeWord(kPartDrawWord);
    DrawPart(m_selected ? m_backgroundSelected : m_background, x, y, depth, layer);
    DrawPart(m_selected ? m_patternSelected : m_pattern, x, y, depth, layer);
    DrawPart(m_labelText, x, y, depth, layer);
    const int32_t number = GetShownNumber();
    const int32_t args[5] = {number, 0, 0, 0, 0};
    m_valueText.SetFormatArgs(args);
    m_valueText.SetTextID(GetValueTextId(), false);
    // The row's alpha replaces the top byte of the colour, so alpha 128 gives 0x80 followed by the
    // colour's own lower 24 bits. It is set at each draw because the alpha can change between
    // draws.
    m_valueText.SetTextColour((uint32_t(alpha) << 24) | (kValueColour & 0x00FFFFFFu));
    DrawPart(m_valueText, x, y, depth, layer);
    if (!m_selected)
        return;
    if (DrawsArrows()) {
        float left = 0.0f, right = 0.0f;
        ArrowOffsets(&left, &right);
        // The positions are worked out from the fixed base each time, so offsets never add up. At
        // the bob's peak of 4 the arrows stand at 344 and 832.
        m_leftArrow.SetPosition(kLeftArrowX - left, kArrowY);
        m_rightArrow.SetPosition(kRightArrowX + right, kArrowY);
        m_leftArrow.SetDrawModeWord(kPartDrawWord);
        m_rightArrow.SetDrawModeWord(kPartDrawWord);
        DrawPart(m_leftArrow, x, y, depth, layer);
        DrawPart(m_rightArrow, x, y, depth, layer);
    }
    // The same area the background covers after its 0.8 scale, so the frame fits around it.
    static constexpr float kFrameRect[4] = {3.333333f, 5.333333f, 856.0f, 61.333332f};
    Roommatch::UI::DrawRowFocusFrame(m_frame, m_focus, kFrameRect, kPartDrawWord, x, y, depth, layer, scale, alpha);
}

} // namespace Scene::RoomRule::UI
