/*
 * Draws the rows of a toggle page and passes input on a button line to the button under its
 * cursor. Setup takes a slice of a group's buttons, lays them out and sets the height of the row;
 * after that SetSelect and MoveCursor decide which button has focus, and presses go back through
 * the group so that its selection rule also reaches buttons on other lines. The title header is a
 * separate, unselectable element that wraps a small tree of icon, text and underline. Both
 * elements push depth and draw mode to their widgets at draw time, just before drawing them.
 */
#include "TZSrc/UI/Toggle/game_ToggleButtonLineElement.h"

#include <algorithm>

#include "TZSrc/UI/Toggle/game_ToggleButton.h"
#include "TZSrc/UI/Toggle/game_ToggleButtonGroup.h"
#include "TZSrc/UI/game_DesignButton.h"
#include "platform/Math.h"

namespace Scene::Common::UI {

game_ToggleButtonLineElement::game_ToggleButtonLineElement() { selectable = 1; }

void game_ToggleButtonLineElement::Update()
{
    for (game_ToggleButton* b : m_buttons)
        b->UpdateTree();
}

void game_ToggleButtonLineElement::Draw(float x, float y, float depth, int32_t layer)
{
    const plat::math::Vec2 position{x + m_xOffset, y + m_topOffset};
    const plat::math::Vec2 scaling{scale, scale};
    // The buttons share one origin; the row layout made in Setup is what spaces them. Depth is
    // pushed down the tree only when it differs, while the draw mode is set on each draw because
    // maskValue may have changed.
    for (game_ToggleButton* b : m_buttons) {
        if (b->GetDepth() != depth || b->GetLayer() != layer)
            b->SetDepth(depth, layer, true);
        b->SetDrawMode(0x10200u + maskValue);
        b->DrawTreeAt(&position, &scaling, 0.0f, float(alpha) / 255.0f);
    }
}

void game_ToggleButtonLineElement::SetSelect(bool selected)
{
    m_selected = selected;
    // The cursor stays where it is when the line loses selection, so selecting the line again
    // focuses the same button.
    if (game_ToggleButton* b = GetFocusedButton())
        b->SetFocus(selected);
}

int32_t game_ToggleButtonLineElement::IsDecidable()
{
    const game_ToggleButton* b = GetFocusedButton();
    return b && b->IsPlayingOnce() ? 1 : 0;
}

int32_t game_ToggleButtonLineElement::GetValue() { return IsDecidable() ? 0 : 1; }

void game_ToggleButtonLineElement::Setup(game_ToggleButtonGroup* group, uint32_t first, uint32_t count,
                                          float topOffset)
{
    m_group = group;
    m_first = first;
    m_topOffset = topOffset;
    m_buttons.clear();
    // Widening first to size_t keeps the sum from wrapping in 32 bits. In a group of 5, first 3
    // and count 3 end at 5, so the line gets buttons 3 and 4; a null group or a first past the end
    // gives an empty line. The buttons in the range must not be null, since Update and Draw
    // dereference them.
    const size_t end = std::min<size_t>(size_t(first) + count, group ? group->GetButtonCount() : 0);
    UIObjectList row;
    for (size_t i = first; i < end; ++i) {
        m_buttons.push_back(group->GetButton(i));
        row.push_back(m_buttons.back());
    }
    LayoutUIObjectsInRow(row, 0.0f, {0.0f, 0.0f}, 0.5f, false);
    m_selected = false;
    m_cursor = 0;
    const UIPoint size = MeasureUIObjectsRow(row, 0.0f, false);
    m_rowWidth = size.x;
    m_rowHeight = size.y;
    // The top offset is part of the height because Draw shifts the row down by it: a row 50 high
    // with an offset of 10 takes 60.
    height = m_rowHeight + m_topOffset;
}

void game_ToggleButtonLineElement::MoveCursor(int32_t /*oldIndex*/, int32_t newIndex)
{
    // Without buttons there is nothing to focus and no count to wrap by.
    if (m_buttons.empty())
        return;
    const int32_t count = int32_t(m_buttons.size());
    // The remainder keeps the sign of newIndex, hence the correction below: with 3 buttons, -1
    // becomes 2 and 3 becomes 0.
    newIndex %= count;
    if (newIndex < 0)
        newIndex += count;
    // Clearing before setting matters when the cursor wraps back to the same button, as on a line
    // with one button, which would otherwise end up unfocused. On an unselected line the cursor
    // moves but no button gains focus.
    m_buttons[m_cursor]->SetFocus(false);
    m_cursor = uint32_t(newIndex);
    m_buttons[m_cursor]->SetFocus(m_selected);
}

// Gives the button under the cursor, even while the line is not selected and that button shows no
// focus.
game_ToggleButton* game_ToggleButtonLineElement::GetFocusedButton() const
{
    return m_cursor < m_buttons.size() ? m_buttons[m_cursor] : nullptr;
}

bool game_ToggleButtonLineElement::IsFocusedOn() const
{
    const game_ToggleButton* b = GetFocusedButton();
    return b && b->IsOn();
}

bool game_ToggleButtonLineElement::IsFocusedPlaying() const
{
    const game_ToggleButton* b = GetFocusedButton();
    return b && b->IsPlaying();
}

bool game_ToggleButtonLineElement::IsFocusedEnabled() const
{
    const game_ToggleButton* b = GetFocusedButton();
    return b && m_group && m_group->IsEnabled(b);
}

const char* game_ToggleButtonLineElement::GetFocusedDescription() const
{
    const game_ToggleButton* b = GetFocusedButton();
    return b && m_group ? m_group->GetDescription(b) : nullptr;
}

// The id is the index in the group, not in the line: on a line that starts at button 3, cursor 1
// gives 4.
int32_t game_ToggleButtonLineElement::GetFocusedIndex() const
{
    const game_ToggleButton* b = GetFocusedButton();
    return b ? b->GetId() : -1;
}

bool game_ToggleButtonLineElement::PressFocused()
{
    game_ToggleButton* b = GetFocusedButton();
    return b && m_group && m_group->Press(b, m_animate);
}

void game_ToggleButtonLineElement::TogglePlayingFocused()
{
    // The preview switches without animation whatever m_animate says; that flag applies to
    // presses.
    if (game_ToggleButton* b = GetFocusedButton(); b && m_group)
        m_group->TogglePlaying(b, false);
}

// Reaches the whole group, including buttons that sit on other lines.
void game_ToggleButtonLineElement::SetAllPlaying(bool playing)
{
    if (m_group)
        m_group->SetAllPlaying(playing);
}

// ---- Group header -------------------------------------------------------------------------

namespace {
constexpr float k = kUIScale;
// Vertical shift of the title by language index, scaled by k when used; index 4 gives -6 * k, and
// an index outside 0 to 8 gives no shift.
constexpr float kHeaderTextShift[9] = {-3, 3, -3, 0, -6, 3, 3, 3, 3};
} // namespace

// The language is read once here, so an existing header keeps its title shift if the language
// changes later.
game_GroupHeader::game_GroupHeader() : m_language(CurrentTextLanguageIndex()) {}

void game_GroupHeader::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    m_icon.Initialize(true);
    m_icon.SetName("icon", 0);
    m_text.Initialize(true);
    m_text.SetName("text", 0);
    m_line.Initialize(true);
    m_line.SetName("line", 0);
    AddChild(&m_icon);
    AddChild(&m_text);
    AddChild(&m_line);
}

// The order matters: the icon must be sized before the text borrows its height, the line before
// its height is used in offsets, and the icon placed before the text reads its position.
void game_GroupHeader::SetWidth(float w)
{
    m_icon.SetImage("Common_CheckIcon.hip");
    m_icon.SetMargins(10, 10, 10, 10);
    m_icon.ApplyMarginsToUV();
    m_icon.FitToImage(false);
    m_icon.SetColour(kColour);

    m_text.SetSize(m_text.GetWidth(), m_icon.GetHeight());
    m_text.SetAlignment(0, 2);
    m_text.SetLineHeight(30.0f);
    m_text.SetColour(kColour);

    m_line.SetImage("Common_CheckLine.hip");
    m_line.SetMargins(0, 0, 12, 12);
    m_line.ApplyMarginsToUV();
    m_line.SetDrawMode(game_Sprite::kDrawModeNormal);
    m_line.SetColour(kColour);
    m_line.SetSize(w, 8 * k);
    m_line.SetAnchor(0.5f, 1.0f);
    const float linePivotY = m_line.GetPropertyValue(kPropPivotY);
    // Lifts the line by the part of it below its pivot share, so that with a pivot of 0.5 its
    // lower edge rests on the bottom of the header.
    m_line.SetPosition(0, -m_line.GetHeight() * linePivotY);

    SetSize(w, m_line.GetHeight() + m_icon.GetHeight());
    const float iconPivotX = m_icon.GetPropertyValue(kPropPivotX);
    m_icon.SetAnchor(0, 0.5f);
    m_icon.SetPosition(m_icon.GetWidth() * iconPivotX + 8.000004f, -(m_line.GetHeight() * linePivotY));
    m_text.SetAnchor(0, 0.5f);
    // Leaves about 8 units free on both sides. For a width of 600 and an icon 40 wide, the text is
    // 544 wide and runs from 48, the icon's right edge, to 592. The width must be set first, as
    // the position below depends on it.
    m_text.SetSize(w - 16.000008f - m_icon.GetWidth(), m_text.GetHeight());
    const float shift = m_language >= 0 && m_language < 9 ? kHeaderTextShift[m_language] : 0.0f;
    m_text.SetPosition(m_icon.GetWidth() * (1 - iconPivotX) + m_icon.GetPropertyValue(kPropPositionX) +
                           m_text.GetWidth() * m_text.GetPropertyValue(kPropPivotX),
                       m_icon.GetPropertyValue(kPropPositionY) + shift * k);
    SaveState(true);
}

void game_GroupHeader::SetText(const char* textId) { m_text.SetTextID(textId, false); }

void game_GroupHeader::SetDrawMode(uint32_t word)
{
    m_icon.SetDrawModeWord(word);
    m_text.SetDrawModeWord(word);
    m_line.SetDrawModeWord(word);
}

game_GroupHeaderElement::game_GroupHeaderElement()
{
    selectable = 0;
    m_header.Initialize(true);
}

void game_GroupHeaderElement::Update() { m_header.UpdateTree(); }

void game_GroupHeaderElement::Setup(float width, const char* titleTextId, float topMargin, float bottomMargin)
{
    m_header.SetWidth(width);
    m_header.SetText(titleTextId);
    // With the pivot at the top left corner, the position passed in Draw is where that corner
    // goes.
    m_header.SetPivot(0, 0);
    m_header.SaveState(true);
    m_topMargin = topMargin;
    m_bottomMargin = bottomMargin;
    // Draw applies only the top margin; the bottom one just reserves space below, so a header 50
    // high with margins 10 and 5 takes 65.
    height = m_header.GetHeight() + topMargin + bottomMargin;
}

void game_GroupHeaderElement::Draw(float x, float y, float depth, int32_t layer)
{
    if (m_header.GetDepth() != depth || m_header.GetLayer() != layer)
        m_header.SetDepth(depth, layer, true);
    m_header.SetDrawMode(0x10200u + maskValue);
    const plat::math::Vec2 position{x, y + m_topMargin};
    const plat::math::Vec2 scaling{scale, scale};
    m_header.DrawTreeAt(&position, &scaling, 0.0f, float(alpha) / 255.0f);
}

} // namespace Scene::Common::UI
