/*
 * Runs the two-pane window that sets how the equipment is sorted and which rarities and abilities
 * are picked as a filter. SortWindowHost keeps the accepted type, order and marks between
 * openings; Open builds both panes from them, and one pane at a time gets input. The rows and
 * buttons of a pane share one column flag: 1 is the left cell or Cancel, 0 the right cell or OK. A
 * pane answers through a callback, and on 0 (OK) the host copies the choices back. It then plays
 * the closing script and sends out the result.
 */
#include "TZSrc/SurvivalHub/SurvivalSortWindow.h"

#include <cstdio>
#include <cstring>

#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/SurvivalHub/HudText.h"
#include "TZSrc/SurvivalHub/SurvivalKeyGuide.h"
#include "TZSrc/SurvivalHub/SurvivalListRows.h"
#include "TZSrc/SurvivalHub/UIAnimationPlayer.h"

namespace {

constexpr float kSortRowHeight = 66.6667f;
constexpr uint8_t kSortRowLayer = 5;
// Combined with a row's mask value of 5 this gives 0x10205, the flags the rows inside the lists
// are drawn with; the order row outside the list passes 0 instead.
constexpr uint32_t kSortListFlags = 0x10200u;
constexpr float kSortRightCellX = 460.0002f, kFilterLeftCellX = 8.000004f, kFilterRightCellX = 468.0002f;

uint32_t SortWindowColour(uint8_t alpha, uint32_t rgb) { return (uint32_t(alpha) << 24) | (rgb & 0xFFFFFFu); }

// The object's draw alpha as a 0-255 number.
uint8_t SortWindowAlphaOf(const GAME_CETCObjParam& o)
{
    // The number is clamped before it is cut to a byte, so a draw alpha of 1.2 (306) gives 255
    // instead of wrapping to 50.
    const int32_t a = int32_t(o.GetDrawAlpha() * 255.0f);
    return uint8_t(a < 0 ? 0 : a > 255 ? 255 : a);
}

void DrawSortWindowCaption(const char* id, float x, float y, float depth, int32_t layer, uint32_t colour, int32_t horizontal)
{
    HudTextParam p;
    p.x = x, p.y = y;
    p.depth = depth;
    p.layer = layer;
    p.textId = id;
    p.size = 40.0f;
    p.colour = colour;
    p.verticalAlign = 1;
    p.horizontalAlign = horizontal;
    GetSurvivalListPainter().Text(p);
}

const char* SortCaptionOf(int32_t key)
{
    // The index is the sort key that SortCell::For passes on. Four rows of two cells ask for keys
    // 0 to 7; 7 falls outside the table and gets an empty caption.
    static constexpr const char* kCaptions[7] = {"DUNEX_Sort_Get",  "DUNEX_Sort_Rarity", "DUNEX_Sort_Stats",
                                                 "DUNEX_Stats_005", "DUNEX_Stats_003",   "DUNEX_Stats_002",
                                                 "DUNEX_Stats_004"};
    return key >= 0 && key < 7 ? kCaptions[key] : "";
}

using SortWindowFinish = EquipSortPopup::OnFinish;

// A pane's OK and Cancel: the one of `column` (0 OK, 1 Cancel) highlighted, the other normal.
void SortWindowHighlightButtons(UIAnimationPlayer& animations, int32_t ok, int32_t cancel, int32_t column)
{
    animations.Start(ok, column != 0 ? SortWindowObjects::kButtonNormal : SortWindowObjects::kButtonHighlighted);
    animations.Start(cancel, column != 0 ? SortWindowObjects::kButtonHighlighted : SortWindowObjects::kButtonNormal);
}

// Used when the focus moves from the buttons into the rows, so that neither button still looks
// focused.
void SortWindowResetButtons(UIAnimationPlayer& animations, int32_t ok, int32_t cancel)
{
    animations.Start(ok, SortWindowObjects::kButtonNormal);
    animations.Start(cancel, SortWindowObjects::kButtonNormal);
}

// The pressed button highlights (5 frames) and is pressed (25), then the pane answers.
void SortWindowPressButton(UIAnimationPlayer& animations, int32_t button, int32_t other,
                           const SortWindowFinish& finish, int32_t outcome)
{
    // The second script starts in the first one's callback, so the answer comes after both. The
    // callbacks capture by value and do not refer to the pane, which the answer may end up
    // destroying.
    animations.Start(other, SortWindowObjects::kButtonNormal);
    UIAnimationPlayer* player = &animations;
    animations.Play(button, SortWindowObjects::kButtonHighlighted, [player, button, finish, outcome] {
        player->Play(button, SortWindowObjects::kButtonPressed, [finish, outcome] {
            if (finish)
                finish(outcome);
        });
    });
}

// Decide on the buttons: the one of `column` is pressed, then the pane answers with the column.
void SortWindowDecideButton(UIAnimationPlayer& animations, int32_t ok, int32_t cancel, int32_t column,
                            const SortWindowFinish& finish)
{
    // The button already has the focus here, so the highlight step of SortWindowPressButton is
    // left out.
    PlaySurvivalSe("se400.wav");
    const int32_t outcome = column;
    animations.Play(column != 0 ? cancel : ok, SortWindowObjects::kButtonPressed, [finish, outcome] {
        if (finish)
            finish(outcome);
    });
}

// Up into the list from below it: from the first of several rows the cursor wraps to the last.
void SortWindowEnterListFromBelow(SurvivalScrollView& view)
{
    // In a list of 23 rows the cursor goes to 22, on the lowest visible line. A cursor left
    // further down the list stays where it is, and its row is marked again.
    if (view.cursor == 0 && view.count > 1)
        view.RestorePosition({view.count - 1, view.visibleRows - 1});
    else if (Scene::Common::UI::game_ElementBase* row = view.GetCurrentElement())
        row->SetSelect(true);
}

// Down into the list from above it: from the last row the cursor wraps to the top.
void SortWindowEnterListFromAbove(SurvivalScrollView& view)
{
    // A lone row is both first and last, so it is marked here rather than sent round.
    if (!view.IsAtEnd() || view.cursor == 0) {
        if (Scene::Common::UI::game_ElementBase* row = view.GetCurrentElement())
            row->SetSelect(true);
    } else {
        // The down press that moved the focus is still current, and the view reads the pad itself,
        // so it makes the wrap.
        view.UpdateInput(SurvivalScrollView::kMainPad);
    }
}

// Left and right take the frame while held; left from the left cell and right from the right
// one wrap only on a fresh press.
template <class Toggle>
bool SortWindowColumnKeys(Survival_KeyManager& keys, int32_t column, Toggle toggle)
{
    // Column 1 is the left cell, so left moves from 0 to 1 on a repeat, while leaving 1 by the
    // same key is the wrap. True is returned even when nothing toggles, so that a held key does
    // not fall through to the caller's other keys.
    if (keys.IsRepeat(SortWindowKey::kLeft)) {
        if (column != 1 || IsSurvivalKeyTrigger(SortWindowKey::kLeft))
            toggle();
        return true;
    }
    if (keys.IsRepeat(SortWindowKey::kRight)) {
        if (column != 0 || IsSurvivalKeyTrigger(SortWindowKey::kRight))
            toggle();
        return true;
    }
    return false;
}

} // namespace

// The parts line up around one middle line: at scale 1 the bar runs from 10 to about 56.67, the
// box from 11.33 to 55.33, and the caption stands at 33.33. A marked cell gets an orange caption
// and the check; the cursor icon does not depend on the mark.
void DrawSortWindowCell(const SortWindowCellLook& cell, float x, float y, float s, float depth, int32_t layer,
                        uint8_t alpha, uint32_t flags)
{
    SurvivalListPainter& painter = GetSurvivalListPainter();
    painter.Stretched("cmn_white.hip", x + 78.6667f * s, y + 10.000005f, 366.6668f * s, 46.66669f * s, depth, layer,
                      SortWindowColour(alpha, 0x464646u), flags);
    const float box[4] = {x + 28.0f * s, y + 11.33333f * s, 44.0f, 44.0f};
    const float centre[4] = {12.0f, 12.0f, 8.0f, 8.0f};
    painter.NineSlice("Survival_TextBase.hip", box, centre, depth, layer, SortWindowColour(alpha, 0xFFFFFFu), flags);
    DrawSortWindowCaption(cell.caption, x + 85.333374f * s, y + 33.33335f * s, depth, layer,
                SortWindowColour(alpha, cell.marked ? 0xFFBA00u : 0xFFFFFFu), 0);
    if (cell.marked)
        painter.Image("Survival_Check.hip", x - 4.66667f * s, y - 21.33333f * s, depth, layer,
                      SortWindowColour(alpha, 0xFFFFFFu), 5.0f, 5.0f, flags, false);
    if (cell.cursor)
        painter.Image("Survival_MoveIcon.hip", x + 4.66667f * s, y + 12.000006f * s, depth, layer,
                      SortWindowColour(alpha, 0xFFFFFFu), s, s, flags, false);
}

// ---- The sort pane's rows --------------------------------------------------------------------

SortCell SortCell::For(int32_t key, int32_t currentType)
{
    // The mark follows the sort type in force, so at most one key cell of the pane starts marked.
    // The cell of kSortFavouritesFirst keeps its place in the row but is neither drawn nor chosen
    // with the cursor.
    SortCell c;
    c.marked = key == currentType ? 1 : 0;
    c.exists = key != kSortFavouritesFirst ? 1 : 0;
    c.key = uint8_t(key);
    c.caption = SortCaptionOf(key);
    return c;
}

// columnFlag points at the pane's own column, shared by its rows, so the pane must outlive the
// element.
EquipSortTwinElement::EquipSortTwinElement(SortCell leftCell, SortCell rightCell, int32_t* columnFlag)
    : left(std::move(leftCell)), right(std::move(rightCell)), column(columnFlag)
{
    height = kSortRowHeight;
    maskValue = kSortRowLayer;
    alpha = 255;
    scale = 1.0f;
}

// A row with no right cell pulls the shared column over to the left, so the cursor cannot rest on
// a cell that is not there. This happens on deselecting too, and the column stays left when the
// focus moves on.
void EquipSortTwinElement::SetSelect(bool on)
{
    selected = on ? 1 : 0;
    if (right.exists == 0 && column != nullptr && *column == 0)
        *column = 1;
}

// Marks the cell under the cursor and unmarks its neighbour, like a radio button; a cell already
// marked stays so. It looks at this row alone, so the key list clears the marks of its rows first.
void EquipSortTwinElement::MarkCursorCell()
{
    const int32_t c = column != nullptr ? *column : 0;
    if (c == 1 && left.marked == 0)
        left.marked = 1, right.marked = 0;
    else if (c == 0 && right.marked == 0 && right.exists != 0)
        right.marked = 1, left.marked = 0;
}

// Draw passes the list's flags, while the pane calls this directly for the order row with none.
// The cursor shows on a cell if the row is selected and the column points at that cell.
void EquipSortTwinElement::DrawCells(float x, float y, float depth, int32_t layer, uint32_t flags) const
{
    const int32_t c = column != nullptr ? *column : 0;
    if (left.exists != 0)
        DrawSortWindowCell({left.marked != 0, selected != 0 && c == 1, left.caption.c_str()}, x, y, scale, depth,
                           layer, alpha, flags);
    if (right.exists != 0)
        DrawSortWindowCell({right.marked != 0, selected != 0 && c == 0, right.caption.c_str()},
                           x + kSortRightCellX * scale, y, scale, depth, layer, alpha, flags);
}

void EquipSortTwinElement::Draw(float x, float y, float depth, int32_t layer)
{
    DrawCells(x, y, depth, layer, kSortListFlags | maskValue);
}

// ---- The sort pane ---------------------------------------------------------------------------

EquipSortPopup::EquipSortPopup(UIAnimationPlayer& animations, Survival_KeyManager& keys, SortType type,
                               SortOrder order, OnFinish onFinish, std::function<void()> onSwitch)
    : m_animations(animations), m_onFinish(std::move(onFinish)), m_onSwitch(std::move(onSwitch)), m_keys(&keys)
{
    // Four rows never scroll: the rebind has nothing to do.
    view.Setup(ElementListLayout::Make(183.33342f, 157.3334f, 1040.0005f, 266.6668f, 1, -110.00005f, 0, 10, 0), kRows,
               [](SurvivalScrollView::Element*, int32_t) {}, SurvivalScrollView::kCursorMode);
    view.SetItems(
        [this, type](int32_t i) {
            // Row i holds keys 2i and 2i + 1, so row 2 pairs keys 4 and 5. ReadSortSelection turns
            // a marked cell back into its key by the same rule.
            auto* row = new EquipSortTwinElement(SortCell::For(2 * i, type), SortCell::For(2 * i + 1, type), &column);
            row->Initialize();
            return row;
        },
        kRows);
    // The order row uses the same element for its two choices, ascending on the left and
    // descending on the right, but stays outside the view as a focus stop of its own.
    SortCell ascend{order == kSortAscending ? 1 : 0, 1, 0, "DUNEX_Sort_Ascend"};
    SortCell descend{order == kSortDescending ? 1 : 0, 1, 1, "DUNEX_Sort_Descend"};
    orderRow = std::make_unique<EquipSortTwinElement>(std::move(ascend), std::move(descend), &column);
    active = true;
    column = 0;
    // The buttons have the focus at the start, with column 0 meaning OK, so the cursor row must
    // not show the cursor.
    if (EquipSortTwinElement* row = CursorRow())
        row->SetSelect(false);
    focus = kButtons;
}

// Clear deletes the rows before Destroy drops the pool that lists them. The rows point at column,
// so they go while the pane still exists.
EquipSortPopup::~EquipSortPopup()
{
    view.Clear();
    if (orderRow)
        orderRow->Release();
    orderRow.reset();
    m_keys = nullptr;
    view.Destroy();
}

// The result can be null when the view has no element for the index, so callers test it. The four
// rows fit the pool, so a data index keeps its own element and the marks can live in the elements.
EquipSortTwinElement* EquipSortPopup::Row(int32_t i) const
{
    return static_cast<EquipSortTwinElement*>(view.FindElement(i));
}

EquipSortTwinElement* EquipSortPopup::CursorRow() const { return Row(view.cursor); }

void EquipSortPopup::HighlightButtons()
{
    SortWindowHighlightButtons(m_animations, SortWindowObjects::kSortOk, SortWindowObjects::kSortCancel, column);
}

// The rows read the column when they draw, so a flip shows by itself; the buttons are animated
// objects and need their scripts started again.
void EquipSortPopup::ToggleColumn()
{
    column = column != 0 ? 0 : 1;
    PlaySurvivalSe("se401.wav");
    if (focus == kButtons)
        HighlightButtons();
}

// Serves the OK and Cancel keys, which work whatever has the focus, so the cursor is taken off
// both the key list and the order row before the button is played.
void EquipSortPopup::Press(int32_t button, int32_t other, int32_t outcome)
{
    PlaySurvivalSe("se400.wav");
    if (EquipSortTwinElement* row = CursorRow())
        row->SetSelect(false);
    orderRow->SetSelect(false);
    SortWindowPressButton(m_animations, button, other, m_onFinish, outcome);
}

// Keys are tried in a fixed order and the first match ends the frame: cancel, OK, defaults, pane
// switch, column, then those of the focused part. Going down, the focus runs from the key list to
// the order row, the buttons and back to the list; going up reverses this.
void EquipSortPopup::Update()
{
    Survival_KeyManager& keys = *m_keys;
    auto pressed = [&keys](int32_t key) { return keys.IsTrigger(key, SurvivalKey::kLockFrames); };
    auto held = [&keys](int32_t key) { return keys.IsRepeat(key); };
    if (pressed(SortWindowKey::kCancel)) {
        Press(SortWindowObjects::kSortCancel, SortWindowObjects::kSortOk, 1);
        return;
    }
    if (pressed(SortWindowKey::kOk)) {
        Press(SortWindowObjects::kSortOk, SortWindowObjects::kSortCancel, 0);
        return;
    }
    if (pressed(SortWindowKey::kDefaults)) {
        PlaySurvivalSe("se400.wav");
        // The defaults are the first key (row 0, left) and ascending. They change the marks in the
        // pane alone; the host reads those when the pane answers OK, so Cancel still discards
        // them.
        for (int32_t i = 0; i < kRows; ++i)
            if (EquipSortTwinElement* row = Row(i))
                row->left.marked = row->right.marked = 0;
        if (EquipSortTwinElement* first = Row(0))
            first->left.marked = 1;
        orderRow->left.marked = 1;
        orderRow->right.marked = 0;
        return;
    }
    if (pressed(SortWindowKey::kShoulderL) || pressed(SortWindowKey::kShoulderR)) {
        PlaySurvivalSe("se400.wav");
        if (m_onSwitch)
            m_onSwitch();
        return;
    }
    // On a key-list row with no right cell, left and right are not taken here, so the column stays
    // on the left.
    const EquipSortTwinElement* cursorRow = CursorRow();
    if (focus != kKeyList || (cursorRow != nullptr && cursorRow->right.exists != 0))
        if (SortWindowColumnKeys(keys, column, [this] { ToggleColumn(); }))
            return;
    if (focus == kKeyList) {
        if (pressed(SortWindowKey::kDecide)) {
            // The sort key must be unique over the four rows, so their marks are cleared before
            // the cursor's cell is marked. SetSelect has already moved the column left on a row
            // with no right cell, so a mark is set there too.
            for (int32_t i = 0; i < kRows; ++i)
                if (EquipSortTwinElement* row = Row(i))
                    row->left.marked = row->right.marked = 0;
            if (EquipSortTwinElement* row = CursorRow())
                row->MarkCursorCell();
            PlaySurvivalSe("se400.wav");
        } else if (view.cursor == 0 && pressed(SortWindowKey::kUp)) {
            // Leaving at the top needs a trigger, while a held down key runs on through the order
            // row to the buttons.
            PlaySurvivalSe("se401.wav");
            focus = kButtons;
            if (EquipSortTwinElement* row = CursorRow())
                row->SetSelect(false);
            HighlightButtons();
        } else if (view.IsAtEnd() && held(SortWindowKey::kDown)) {
            PlaySurvivalSe("se401.wav");
            focus = kOrderRow;
            if (EquipSortTwinElement* row = CursorRow())
                row->SetSelect(false);
            orderRow->SetSelect(true);
        } else {
            view.UpdateInput(SurvivalScrollView::kMainPad);
        }
    } else if (focus == kOrderRow) {
        if (pressed(SortWindowKey::kDecide)) {
            orderRow->MarkCursorCell();
            PlaySurvivalSe("se400.wav");
        } else if (held(SortWindowKey::kUp)) {
            PlaySurvivalSe("se401.wav");
            focus = kKeyList;
            orderRow->SetSelect(false);
            // The view kept its cursor while the focus was elsewhere, so the row entered depends
            // on where the cursor was left.
            SortWindowEnterListFromBelow(view);
        } else if (held(SortWindowKey::kDown)) {
            PlaySurvivalSe("se401.wav");
            focus = kButtons;
            orderRow->SetSelect(false);
            HighlightButtons();
        }
    } else {
        if (held(SortWindowKey::kUp)) {
            PlaySurvivalSe("se401.wav");
            focus = kOrderRow;
            orderRow->SetSelect(true);
            SortWindowResetButtons(m_animations, SortWindowObjects::kSortOk, SortWindowObjects::kSortCancel);
        } else if (pressed(SortWindowKey::kDown)) {
            // Down from the buttons needs a trigger, so a held key that came through the order row
            // stops here instead of going round.
            PlaySurvivalSe("se401.wav");
            focus = kKeyList;
            SortWindowEnterListFromAbove(view);
            SortWindowResetButtons(m_animations, SortWindowObjects::kSortOk, SortWindowObjects::kSortCancel);
        } else if (pressed(SortWindowKey::kDecide)) {
            SortWindowDecideButton(m_animations, SortWindowObjects::kSortOk, SortWindowObjects::kSortCancel, column,
                                   m_onFinish);
        }
    }
}

// The host offers an object to both panes; the hook word and the user value pick the part, and an
// object for the other pane's list matches nothing here. The tab caption is drawn while the pane
// is inactive too, but in grey.
void EquipSortPopup::Draw(GAME_CETCObjParam* object)
{
    if (object == nullptr)
        return;
    const GAME_CETCObjParam& o = *object;
    const int32_t word = o.paramWords[kSurvivalDrawHookWord], value = o.paramWords[kSurvivalUserValueWord];
    const float depth = o.GetDepth();
    const int32_t layer = o.renderLayer;
    const uint8_t a = SortWindowAlphaOf(o);
    if (word == SortWindowObjects::kListWord && value == SortWindowObjects::kKeyListValue) {
        if (a != 0) {
            view.SetAlpha(float(a));
            view.Draw(depth, layer);
        }
    } else if (word == SortWindowObjects::kListWord && value == SortWindowObjects::kOrderRowValue) {
        // The order row is not in the view, so view.SetAlpha does not reach it and its alpha is
        // set here on each draw.
        orderRow->alpha = a;
        const float s = orderRow->scale;
        orderRow->DrawCells(183.33342f * s, 492.00024f * s, depth, layer, 0);
    } else if (word == SortWindowObjects::kTabWord) {
        DrawSortWindowCaption("DUNEX_Sort_Header", 462.6669f, 63.00003f, depth, layer, SortWindowColour(a, active ? 0xFFFFFFu : 0x7F7F7Fu),
                    1);
    } else if (word == SortWindowObjects::kGroupWord) {
        if (value == 0)
            DrawSortWindowCaption("DUNEX_Checkbox_Group_02", 193.33342f, 116.00005f, depth, layer, SortWindowColour(a, 0xFFFFFFu), 0);
        else if (value == 1)
            DrawSortWindowCaption("DUNEX_Checkbox_Group_01", 193.33342f, 455.33356f, depth, layer, SortWindowColour(a, 0xFFFFFFu), 0);
    }
}

// ---- The filter pane's rows ------------------------------------------------------------------

EquipNarrowingTwinElement::EquipNarrowingTwinElement(int32_t index, int32_t* columnFlag, std::vector<FilterRow*> records)
    : rowIndex(index), rows(std::move(records)), column(columnFlag)
{
    height = kSortRowHeight;
    maskValue = kSortRowLayer;
    alpha = 255;
    scale = 1.0f;
}

// Changes the pane's shared record rather than the element, so the mark survives when scrolling
// rebinds this element to another row. The boxes are independent: marking one leaves its neighbour
// alone.
void EquipNarrowingTwinElement::ToggleCursorBox()
{
    if (rowIndex < 0 || size_t(rowIndex) >= rows.size())
        return;
    // Column 1 is the left box; 0, or a missing column pointer, means the right one.
    FilterCell& box = column != nullptr && *column == 1 ? rows[size_t(rowIndex)]->left : rows[size_t(rowIndex)]->right;
    box.marked = box.marked != 0 ? 0 : 1;
}

void EquipNarrowingTwinElement::Draw(float x, float y, float depth, int32_t layer)
{
    if (rowIndex < 0 || size_t(rowIndex) >= rows.size())
        return;
    const FilterRow& r = *rows[size_t(rowIndex)];
    const int32_t c = column != nullptr ? *column : 0;
    const uint32_t flags = kSortListFlags | maskValue;
    // The right box starts 460 units after the left one (468 - 8), the same spacing as in the sort
    // pane.
    DrawSortWindowCell({r.left.marked != 0, selected != 0 && c == 1, r.left.caption.c_str()},
                       x + kFilterLeftCellX * scale, y, scale, depth, layer, alpha, flags);
    DrawSortWindowCell({r.right.marked != 0, selected != 0 && c == 0, r.right.caption.c_str()},
                       x + kFilterRightCellX * scale, y, scale, depth, layer, alpha, flags);
}

// ---- The filter pane -------------------------------------------------------------------------

std::string EquipNarrowingPopup::CaptionOf(int32_t slot)
{
    static constexpr const char* kRarities[4] = {"DUNEX_Filter_Common", "DUNEX_Filter_Rare", "DUNEX_Filter_SuperRare",
                                                 "DUNEX_Filter_Legendary"};
    if (slot >= 0 && slot < 4)
        return kRarities[slot];
    // Slots from 4 on are abilities, numbered from 1: slot 4 gives DUNEX_TECHNIQUE_001 and slot 45
    // gives DUNEX_TECHNIQUE_042. SortWindowHost::RebuildLists splits the slots at the same place,
    // so the two must change together.
    char id[32];
    std::snprintf(id, sizeof id, "DUNEX_TECHNIQUE_0%02d", slot - 3);
    return id;
}

EquipNarrowingPopup::EquipNarrowingPopup(UIAnimationPlayer& animations, Survival_KeyManager& keys, const Marks& marks,
                                         OnFinish onFinish, std::function<void()> onSwitch)
    : m_animations(animations), m_onFinish(std::move(onFinish)), m_onSwitch(std::move(onSwitch)), m_keys(&keys)
{
    focus = kButtons;
    view.Setup(ElementListLayout::Make(173.33342f, 104.00005f, 1106.6672f, 453.33356f, 1, -168.00008f, 0, 10, 0),
               kVisibleRows,
               [](SurvivalScrollView::Element* element, int32_t index) {
                   // The marks live in the records, so a rebind has nothing to move but the index.
                   static_cast<EquipNarrowingTwinElement*>(element)->rowIndex = index;
               },
               SurvivalScrollView::kCursorMode);
    std::vector<FilterRow*> records;
    for (int32_t r = 0; r < kRows; ++r) {
        // Each row is allocated on its own, so the pointers in records stay valid while m_rows
        // grows.
        auto row = std::make_unique<FilterRow>();
        row->row = r;
        // Row r covers slots 2r and 2r + 1 and starts with the marks handed in by the host. Row 2,
        // for example, holds slots 4 and 5, the first two abilities.
        row->left = {marks[size_t(r)].first != 0 ? 1 : 0, uint8_t(2 * r), CaptionOf(2 * r)};
        row->right = {marks[size_t(r)].second != 0 ? 1 : 0, uint8_t(2 * r + 1), CaptionOf(2 * r + 1)};
        records.push_back(row.get());
        m_rows.push_back(std::move(row));
    }
    view.SetItems([this, records](int32_t i) { return new EquipNarrowingTwinElement(i, &column, records); }, kRows);
    // The host opens on the sort pane, so this one starts with its tab in grey; SwitchPane
    // activates it.
    active = false;
    column = 0;
    if (EquipNarrowingTwinElement* row = CursorRow())
        row->SetSelect(false);
}

// The elements hold pointers to the records, so they are deleted before m_rows is cleared.
EquipNarrowingPopup::~EquipNarrowingPopup()
{
    view.Clear();
    m_rows.clear();
    m_keys = nullptr;
    view.Destroy();
}

EquipNarrowingTwinElement* EquipNarrowingPopup::CursorRow() const
{
    return static_cast<EquipNarrowingTwinElement*>(view.GetCurrentElement());
}

void EquipNarrowingPopup::ToggleColumn()
{
    column = column != 0 ? 0 : 1;
    PlaySurvivalSe("se401.wav");
    if (focus == kButtons)
        SortWindowHighlightButtons(m_animations, SortWindowObjects::kFilterOk, SortWindowObjects::kFilterCancel, column);
}

// Follows the sort pane's Update but has no order row: list and buttons are the two focus stops,
// and both ends of the list lead to the buttons. A row has both of its boxes, so the column keys
// need no check for a missing cell.
void EquipNarrowingPopup::Update()
{
    Survival_KeyManager& keys = *m_keys;
    auto pressed = [&keys](int32_t key) { return keys.IsTrigger(key, SurvivalKey::kLockFrames); };
    auto held = [&keys](int32_t key) { return keys.IsRepeat(key); };
    UIAnimationPlayer& animations = m_animations;
    auto press = [&](int32_t button, int32_t other, int32_t outcome) {
        PlaySurvivalSe("se400.wav");
        if (EquipNarrowingTwinElement* row = CursorRow())
            row->SetSelect(false);
        SortWindowPressButton(animations, button, other, m_onFinish, outcome);
    };
    if (pressed(SortWindowKey::kCancel)) {
        press(SortWindowObjects::kFilterCancel, SortWindowObjects::kFilterOk, 1);
        return;
    }
    if (pressed(SortWindowKey::kOk)) {
        press(SortWindowObjects::kFilterOk, SortWindowObjects::kFilterCancel, 0);
        return;
    }
    if (pressed(SortWindowKey::kDefaults)) {
        PlaySurvivalSe("se400.wav");
        // Works on the records, so rows scrolled out of view are cleared as well. If this is
        // accepted, both result lists come out empty.
        for (const auto& row : m_rows)
            row->left.marked = row->right.marked = 0;
        return;
    }
    if (SortWindowColumnKeys(keys, column, [this] { ToggleColumn(); }))
        return;
    if (pressed(SortWindowKey::kShoulderL) || pressed(SortWindowKey::kShoulderR)) {
        PlaySurvivalSe("se400.wav");
        if (m_onSwitch)
            m_onSwitch();
        return;
    }
    if (focus == kButtons) {
        if (held(SortWindowKey::kUp)) {
            PlaySurvivalSe("se401.wav");
            focus = kList;
            SortWindowEnterListFromBelow(view);
            SortWindowResetButtons(animations, SortWindowObjects::kFilterOk, SortWindowObjects::kFilterCancel);
        } else if (pressed(SortWindowKey::kDown)) {
            PlaySurvivalSe("se401.wav");
            focus = kList;
            SortWindowEnterListFromAbove(view);
            SortWindowResetButtons(animations, SortWindowObjects::kFilterOk, SortWindowObjects::kFilterCancel);
        } else if (pressed(SortWindowKey::kDecide)) {
            SortWindowDecideButton(animations, SortWindowObjects::kFilterOk, SortWindowObjects::kFilterCancel, column,
                                   m_onFinish);
        }
        return;
    }
    if (pressed(SortWindowKey::kDecide)) {
        if (EquipNarrowingTwinElement* row = CursorRow())
            row->ToggleCursorBox();
        PlaySurvivalSe("se400.wav");
    } else if ((view.IsAtEnd() && held(SortWindowKey::kDown)) || (view.cursor == 0 && pressed(SortWindowKey::kUp))) {
        PlaySurvivalSe("se401.wav");
        focus = kButtons;
        if (EquipNarrowingTwinElement* row = CursorRow())
            row->SetSelect(false);
        // One script is enough here: both buttons were set to normal when the focus went into the
        // list.
        animations.Start(column != 0 ? SortWindowObjects::kFilterCancel : SortWindowObjects::kFilterOk, SortWindowObjects::kButtonHighlighted);
    } else {
        view.UpdateInput(SurvivalScrollView::kMainPad);
    }
}

void EquipNarrowingPopup::Draw(GAME_CETCObjParam* object)
{
    if (object == nullptr)
        return;
    const GAME_CETCObjParam& o = *object;
    const int32_t word = o.paramWords[kSurvivalDrawHookWord];
    const uint8_t a = SortWindowAlphaOf(o);
    if (word == SortWindowObjects::kTabWord) {
        DrawSortWindowCaption("DUNEX_Filter_Header", 817.33374f, 63.00003f, o.GetDepth(), o.renderLayer,
                    SortWindowColour(a, active ? 0xFFFFFFu : 0x7F7F7Fu), 1);
    } else if (word == SortWindowObjects::kListWord && o.paramWords[kSurvivalUserValueWord] == SortWindowObjects::kFilterListValue && o.GetDrawAlpha() != 0.0f) {
        view.SetAlpha(float(a));
        view.Draw(o.GetDepth(), o.renderLayer);
    }
}

// ---- The host --------------------------------------------------------------------------------

SortWindowHost::SortWindowHost(UIAnimationPlayer& animations, SurvivalFooterGuide& footer, Survival_KeyManager& keys,
                               SortType type, SortOrder order)
    : m_animations(animations), m_footer(footer), m_keys(keys), m_type(type), m_order(order)
{
}

SortWindowHost::~SortWindowHost()
{
    m_rarities.clear();
    m_abilities.clear();
    m_marks = {};
    m_onResult = nullptr;
    m_sort.reset();
    m_filter.reset();
    m_objects.clear();
}

// Builds both panes afresh from the accepted type, order and marks, so edits dropped by Cancel do
// not come back. Both panes live until Close, so changes made in one survive a switch to the
// other.
void SortWindowHost::Open(OnResult onResult)
{
    m_onResult = std::move(onResult);
    m_state = kSortPane;
    m_sort = std::make_unique<EquipSortPopup>(
        m_animations, m_keys, m_type, m_order, [this](int32_t outcome) { Finish(outcome); }, [this] { SwitchPane(); });
    m_filter = std::make_unique<EquipNarrowingPopup>(
        m_animations, m_keys, m_marks, [this](int32_t outcome) { Finish(outcome); }, [this] { SwitchPane(); });
    m_open = true;
    PlaySurvivalSe("se402.wav");
    // Pushed once here and popped once in Finish, whatever the outcome.
    m_footer.Push({{6, "GB_OK"}, {2, "GB_Default"}, {1, "GB_Cancel"}, {0, "GB_Decide"}});
    if (GAME_CETCObjParam* layout = GAME_CETCManager::GetInstance().CreateObjectByName(SortWindowObjects::kLayoutObject, 0, 0))
        m_objects.emplace_back(SortWindowObjects::kLayoutObject, layout->id);
    m_animations.Play(SortWindowObjects::kWindow, SortWindowObjects::kOpen, [] {});
}

void SortWindowHost::Update()
{
    if (!m_open || m_animations.IsPlaying())
        return;
    if (m_state == kSortPane && m_sort)
        m_sort->Update();
    else if (m_state == kFilterPane && m_filter)
        m_filter->Update();
}

// The state is kSwitching until the animation ends, so a further call then does nothing and Update
// feeds neither pane. The callback names the new pane and swaps the active flags, which colour the
// tabs.
void SortWindowHost::SwitchPane()
{
    if (m_state == kSortPane) {
        m_state = kSwitching;
        m_animations.Play(SortWindowObjects::kWindow, SortWindowObjects::kToFilter, [this] {
            m_state = kFilterPane;
            if (m_sort && m_filter)
                m_sort->Deactivate(), m_filter->Activate();
        });
    } else if (m_state == kFilterPane) {
        m_state = kSwitching;
        m_animations.Play(SortWindowObjects::kWindow, SortWindowObjects::kToSort, [this] {
            m_state = kSortPane;
            if (m_sort && m_filter)
                m_sort->Activate(), m_filter->Deactivate();
        });
    }
}

// Both panes answer here, and OK accepts the choices of both, whichever is on show. Another
// outcome skips the copy, so the result that Close sends carries the values in force before the
// window opened.
void SortWindowHost::Finish(int32_t outcome)
{
    if (outcome == 0 && m_filter && m_sort) {
        const auto& rows = m_filter->GetRows();
        for (size_t r = 0; r < m_marks.size() && r < rows.size(); ++r)
            m_marks[r] = {rows[r]->left.marked != 0 ? 1 : 0, rows[r]->right.marked != 0 ? 1 : 0};
        // Must follow the copy above, because RebuildLists reads m_marks and not the pane's rows.
        RebuildLists();
        ReadSortSelection();
    }
    m_footer.Pop();
    m_animations.Play(SortWindowObjects::kWindow, m_state == kSortPane ? SortWindowObjects::kCloseFromSort : SortWindowObjects::kCloseFromFilter, [this] { Close(); });
}

// Splits 46 slots, two to a pair of marks, into two lists, so m_marks must hold at least 23 pairs.
// Slots 0 to 3 become rarities 1 to 4, and slots 4 to 45 become abilities 1 to 42. Slot 5 is the
// second mark of pair 2 and gives ability 2.
void SortWindowHost::RebuildLists()
{
    m_rarities.clear();
    m_abilities.clear();
    for (int32_t k = 0; k < 46; ++k) {
        const auto& pair = m_marks[size_t(k / 2)];
        if ((k % 2 == 0 ? pair.first : pair.second) == 0)
            continue;
        if (k < 4)
            m_rarities.push_back(EQ_RARITY(k + 1));
        else
            m_abilities.push_back(EQ_ABILITY(k - 3));
    }
}

// The first marked cell wins, and its place gives the type: the right cell of row 2 is 2 * 2 + 1 =
// 5. With no mark the earlier type stays.
void SortWindowHost::ReadSortSelection()
{
    for (int32_t r = 0; r < EquipSortPopup::kRows; ++r) {
        const EquipSortTwinElement* row = m_sort->Row(r);
        if (row == nullptr)
            continue;
        if (row->left.marked != 0) {
            m_type = SortType(2 * r);
            break;
        }
        if (row->right.marked != 0 && row->right.exists != 0) {
            m_type = SortType(2 * r + 1);
            break;
        }
    }
    // Marking one cell of the order row unmarks the other, so testing the left one is enough.
    m_order = m_sort->GetOrderRow().left.marked != 0 ? kSortAscending : kSortDescending;
}

void SortWindowHost::Close()
{
    // The answer goes out last, once the window is gone, so that it may open the window again.
    OnResult result = std::move(m_onResult);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    m_onResult = nullptr;
    m_open = false;
    // The closing callback that leads here captures the host and not a pane, so it does not depend
    // on the panes destroyed now.
    m_sort.reset();
    m_filter.reset();
    for (auto it = m_objects.begin(); it != m_objects.end();) {
        // Names are compared by content and not by address. erase returns the entry after the
        // removed one, so the loop steps on by itself just when it keeps an entry.
        if (std::strcmp(it->first, SortWindowObjects::kLayoutObject) == 0) {
            GAME_CETCManager::GetInstance().DeleteObjectByID(it->second);
            it = m_objects.erase(it);
        } else {
            ++it;
        }
    }
    if (result)
        result(m_type, m_order, m_rarities, m_abilities);
}

// Forgets the accepted filter but keeps the sort type and order. Panes already built are not
// touched; the cleared marks show from the next Open.
void SortWindowHost::ResetFilter()
{
    m_state = kSortPane;
    m_rarities.clear();
    m_abilities.clear();
    m_marks = {};
}

// Both panes see the object and draw the parts they know. The L1 and R1 glyphs belong to neither,
// so the host adds them on the tab object, one on each side of the two captions.
void SortWindowHost::Draw(GAME_CETCObjParam* object)
{
    if (!m_open || object == nullptr)
        return;
    if (m_sort)
        m_sort->Draw(object);
    if (m_filter)
        m_filter->Draw(object);
    const GAME_CETCObjParam& o = *object;
    if (o.paramWords[kSurvivalDrawHookWord] != SortWindowObjects::kTabWord)
        return;
    const uint32_t colour = SortWindowColour(SortWindowAlphaOf(o), 0xFFFFFFu);
    GetSurvivalListPainter().Glyph("L1", 248.00012f, 46.666687f, o.GetDepth(), o.renderLayer, colour);
    GetSurvivalListPainter().Glyph("R1", 997.3338f, 46.666687f, o.GetDepth(), o.renderLayer, colour);
}
