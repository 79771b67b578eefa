/*
 * Runs a cursor list of character rows with a sort popup over it. Init creates the view, then the
 * popup's buttons, then the rows; after that a tab change or an accepted popup goes through
 * Rebuild, which clears the rows and makes new ones. Row pointers therefore last only until the
 * next Rebuild or Release, while the favourite survives as an id in m_favourite. Rows share the
 * window's m_keySets by pointer and advance their own animation as they are drawn.
 */
#include "TZSrc/Profile/Screen/CharacterListWindow.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "TZSrc/CharaMenu/CharaMenuRoster.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/TeamNameTable.h"
#include "TZSrc/Profile/Title/TitleCanvas.h"
#include "TZSrc/UI/Popup/CmnTogglePopups.h"

namespace Scene::Profile {

namespace {

namespace ui = Scene::Common::UI;
using ui::UIAnimKey;

constexpr int32_t kListPad = -100;
constexpr float kListShiftX = 960.0f;
constexpr float kListShiftY = 298.0f;
constexpr float kRowOriginX = 197.333f;
constexpr float kRowOriginY = 34.6667f;
constexpr float kTwoThirds = 0.666667f;
constexpr uint32_t kRowDrawMode = 0x10200u;
constexpr float kButtonSlices[4] = {48, 48, 32, 32};
constexpr float kMaskSlices[4] = {22, 22, 20, 20};
constexpr float kFrameSlices[4] = {42, 46, 46, 36};
constexpr uint32_t kNameRgb = 0x794016u;

uint32_t Over(uint32_t a, uint32_t rgb) { return (a << 24) | (rgb & 0xFFFFFFu); }

ui::ScrollViewParam CharacterListLayout()
{
    ui::ScrollViewParam p;
    p.originX = 441.33356f;
    p.originY = 206.66676f;
    p.viewWidth = 397.33353f;
    p.viewHeight = 394.66687f;
    p.mode = ui::kModeCursor;
    p.barAllowed = 1;
    p.barStyle = 1;
    p.barOffsetX = 0.0f;
    p.barOffsetY = 0.0f;
    p.rightStick = 0;
    p.unused = 0;
    p.scrollStep = 10.0f;
    p.cursorSound = 1;
    p.maskValue = game_FerroluneListElement::kMaskValue;
    p.wrap = 1;
    p.spacing = 10.0f;
    p.topMargin = 0.0f;
    p.bottomMargin = -8.0f;
    p.trackExtra = 0.0f;
    p.clamp = 0;
    p.paging = 1;
    return p;
}

const char* const kOrderItems[2] = {"KIV_OrderDefault", "KIV_OrderName"};
const char* const kDirectionItems[2] = {"KIV_OrderUp", "KIV_OrderDown"};

} // namespace

// A key reads as start and end pair for the row, start and end pair for the frame, start and end
// opacity, then its length. Within a sequence each key starts on the values the one before it
// ended on, so an edit to one end needs the same edit on its neighbour or the row jumps.
void BuildRowKeySets(ui::UIAnimSequenceSet& set, float fx, float fy, float dip, float low, float px, float py)
{
    set.Sequence0() = {UIAnimKey(1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)};
    set.Sequence3() = {UIAnimKey(1, 1, 1, 1, 1, 1, fx, fy, 1, 1, 20), UIAnimKey(1, 1, 1, 1, fx, fy, fx, fy, 1, 1, 2),
                       UIAnimKey(1, 1, 1, 1, fx, fy, 1, 1, 1, 1, 18), UIAnimKey(1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 10)};
    // With the character list's values the row goes 1, 0.976, 0.85, holds there and returns to 1,
    // while the frame turns invisible in the last key.
    set.Sequence4() = {UIAnimKey(1, 1, 1, 1, 1, 1, fx, fy, 1, 1, 1), UIAnimKey(1, 1, dip, dip, fx, fy, px, py, 1, 1, 1),
                       UIAnimKey(dip, dip, low, low, px, py, px, py, 1, 1, 3),
                       UIAnimKey(low, low, low, low, px, py, px, py, 1, 1, 2),
                       UIAnimKey(low, low, 1, 1, px, py, 1, 1, 1, 0, 3)};
    set.Sequence5() = {UIAnimKey(1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 3)};
}

// ---- The row ---------------------------------------------------------------------------

game_FerroluneListElement::game_FerroluneListElement(const ui::UIAnimSequenceSet* sequences, int32_t chara,
                                                     int32_t avail)
    : character(chara), availability(avail), m_anim(sequences)
{
    height = kHeight;
    maskValue = kMaskValue;
    selectable = 1;
    alpha = 255;
    scale = 1.0f;
    m_anim.Select(0);
}

void game_FerroluneListElement::SetSelect(bool selected)
{
    m_selected = selected ? 1 : 0;
    m_anim.Select(selected ? 3 : 0);
}

void game_FerroluneListElement::Draw(float x, float y, float z, int32_t layer)
{
    // Drawing is what moves the animation on, and only for a selected row. FadeOut and OnCancel
    // leave m_selected set, which is why their sequences still play.
    if (m_selected)
        m_anim.Advance();
    ITitleCanvas& canvas = GetTitleCanvas();
    const UIAnimKey* key = m_anim.CurrentKey();
    const int32_t f = m_anim.Frame();
    const float sx = key ? key->XAt(f) : 1.0f;
    const float sy = key ? key->YAt(f) : 1.0f;
    // Sizes and offsets below take two thirds and the row's current scale, so the parts keep their
    // places as the row dips: the 504 wide button is 336 at rest and about 286 at scale 0.85.
    const float hs = sx * kTwoThirds, vs = sy * kTwoThirds;
    const float cx = x + kRowOriginX, cy = y + kRowOriginY;
    const uint32_t a = alpha;
    const uint32_t white = Over(a, 0xFFFFFFu);
    const uint32_t mode = kRowDrawMode | maskValue;
    const bool available = availability != 0;
    {
        const float dest[4] = {cx, cy, 504.0f * hs, 104.0f * vs};
        canvas.Sprite(m_selected ? "Common_BattleButton_01.hip" : "Common_BattleButton_00.hip", dest, kButtonSlices, z,
                      layer, white, mode);
    }
    canvas.Image(m_selected ? "Common_BattlePattern_01.hip" : "Common_BattlePattern_00.hip", cx + 120.0f * hs, cy - vs,
                 z, white, layer, sx, 0.75f * sy, 0, mode);
    if (available) {
        char icon[48];
        GetCharaDataTable()->FormatWithCharaCode("cmn_icon_a_%s.hip", character, icon, sizeof icon);
        canvas.Image(icon, cx - 198.0f * hs, cy, z, white, layer, 0.5625f * sx, 0.5625f * sy, 0, mode);
    } else {
        canvas.Image("Common_LockIcon.hip", cx - 198.0f * hs, cy, z, white, layer, 0.78125f * sx, 0.78125f * sy, 0,
                     mode);
    }
    {
        TitleText name;
        if (available) {
            const CharaRecord* record = GetCharaDataTable()->GetRecord(character);
            name.textId = std::string("CharaSelect_Name") + (record ? record->upperCode : "");
        } else {
            name.textId = "KIV_Unknown";
        }
        name.x = cx - 153.0f * hs;
        name.y = cy + 4.0f * vs;
        name.scaleX = sx;
        name.scaleY = sy;
        name.colour = Over(a, kNameRgb);
        name.depth = z;
        name.layer = layer;
        name.size = 30.0f;
        name.drawMode = mode;
        name.alignment = 0;
        canvas.Text(name);
    }
    canvas.Image("Common_SelectIcon_00.hip", cx + 218.0f * hs, cy - 16.0f * vs, z, white, layer, 0.9f * sx, 0.9f * sy, 0,
                 mode);
    if (isFavourite)
        canvas.Image("Common_SelectIcon_01.hip", cx + 217.0f * hs, cy - 16.0f * vs, z, white, layer, 0.9f * sx,
                     0.9f * sy, 0, mode);
    if (!available) {
        const float dest[4] = {cx, cy, 490.0f * hs, 86.0f * vs};
        // The mask follows the row's alpha: 255 gives 100, 128 gives 50. Multiplying first
        // matters, as 100 / 255 alone is 0 in integers.
        canvas.Sprite("Common_SubWindowMask.hip", dest, kMaskSlices, z, layer, Over(a * 100 / 255, 0xFFFFFFu), mode);
    }
    if (m_selected && key) {
        const float v = key->AlphaAt(f);
        // The frame is never more opaque than its row: an opacity of 0.5 gives 127, but 100 on a
        // row whose alpha is 100.
        const uint32_t frameAlpha = std::min<uint32_t>(uint32_t(uint8_t(int32_t(v * 255.0f))), a);
        const float dest[4] = {cx, cy, key->AAt(f) * sx * 506.0f * kTwoThirds, key->BAt(f) * sy * 104.0f * kTwoThirds};
        canvas.Sprite("Common_SelectFrame.hip", dest, kFrameSlices, z, layer, Over(frameAlpha, 0xFFFFFFu), 0);
    }
}

// ---- The window ------------------------------------------------------------------------

const std::vector<int32_t>& CharacterListWindow::AllCharacters()
{
    // Rebuild uses the place in this vector as the default order, so moving an id moves its row.
    static const std::vector<int32_t> all = {0,  1,  2,  5,  6,  7,  8,  12, 10, 13, 16, 17, 20,
                                             43, 55, 56, 58, 60, 66, 67, 72, 73, 82, 89, 125};
    return all;
}

const std::vector<int32_t>& CharacterListWindow::FurtherCharacters()
{
    static const std::vector<int32_t> further = {5, 56, 66, 67, 125};
    return further;
}

// The pulse factors differ per axis but add nearly the same length: the frame's 506 and 104 at two
// thirds are about 337 and 69, which grow by about 10.5 and 10.6.
CharacterListWindow::CharacterListWindow() { BuildRowKeySets(m_keySets, 1.031f, 1.153f, 0.976f, 0.85f, 0.992f, 0.961f); }

// m_keySets is declared after m_view and so is destroyed before it; releasing the view here comes
// while the key sets its rows point to still exist.
CharacterListWindow::~CharacterListWindow() { Release(); }

void CharacterListWindow::Init(int32_t favourite)
{
    m_view.Create(CharacterListLayout());
    SetupSortPopup();
    // The favourite must be set before Rebuild, which ticks rows by it, and the team count too,
    // since Members finds the last tab from it. Tab and order are not reset, so a second Init
    // opens with those last used.
    m_favourite = favourite;
    TeamNameTable* teams = TeamNameTable::GetInstance();
    teams->Build();
    m_teamCount = teams->GetBuiltinCount();
    Rebuild(m_tab, m_sortByName != 0, m_ascending != 0, true);
}

void CharacterListWindow::SetupSortPopup()
{
    ui::ToggleButtonPopupController* popup = m_view.Popup();
    if (!popup)
        return;
    popup->SetText("KIV_Rearrange", "", "GB_OK", "GB_Close");
    ui::ToggleTabDesc tab;
    const char* const groupNames[2] = {"KIV_Order", "KIV_UpDown"};
    const char* const* items[2] = {kOrderItems, kDirectionItems};
    // Index of the lit button in each group. Ascending is the first button, so its flag is
    // inverted: by name and descending gives {1, 1}.
    const int32_t on[2] = {m_sortByName ? 1 : 0, m_ascending ? 0 : 1};
    for (int32_t g = 0; g < 2; ++g) {
        ui::ToggleGroupDesc group;
        std::snprintf(group.title, sizeof group.title, "%s", groupNames[g]);
        group.kind = ui::kToggleRadio;
        group.m_LineButtonNum = 2;
        for (int32_t i = 0; i < 2; ++i) {
            ui::ToggleButtonDesc button;
            std::snprintf(button.label, sizeof button.label, "%s", items[g][i]);
            std::snprintf(button.description, sizeof button.description, "%s_Info", items[g][i]);
            button.initialOn = i == on[g];
            button.defaultOn = i == 0;
            group.buttons.push_back(button);
        }
        tab.groups.push_back(group);
    }
    popup->ClearGroups();
    popup->SetupGroups({tab}, 1, 10);
}

std::vector<int32_t> CharacterListWindow::Members(uint8_t tab) const
{
    if (tab == 0)
        return AllCharacters();
    // With three teams, tabs 1 to 3 read teams 0 to 2 and tab 4 the further characters. A higher
    // tab asks the table for a team, and a null answer leaves the result empty.
    if (int32_t(tab) == m_teamCount + 1)
        return FurtherCharacters();
    std::vector<int32_t> members;
    if (const TeamNameRecord* team = TeamNameTable::GetInstance()->GetBuiltinTeam(int32_t(tab) - 1))
        members.assign(std::begin(team->members), std::end(team->members));
    return members;
}

void CharacterListWindow::Rebuild(uint8_t tab, bool byName, bool ascending, bool focus)
{
    ui::game_ElementList* list = m_view.List();
    if (!list)
        return;
    m_view.ClearRows();
    // The old pointer would dangle once the rows are cleared; it stays null if the favourite is
    // not on this tab.
    m_favouriteRow = nullptr;
    const std::vector<int32_t> members = Members(tab);
    std::vector<std::pair<int32_t, int32_t>> order;
    for (size_t i = 0; i < members.size(); ++i) {
        const int32_t key = byName ? GetCharaDataTable()->GetNameOrderRank(members[i]) : int32_t(i);
        // The index is the tie-break: ranks 7, 3, 7 sort to indexes 1, 0, 2. Descending reverses
        // the whole result, ties included, to 2, 0, 1.
        order.emplace_back(key, int32_t(i));
    }
    std::sort(order.begin(), order.end());
    if (!ascending)
        std::reverse(order.begin(), order.end());
    uint32_t favouritePosition = 0;
    uint32_t position = 0;
    for (const auto& [key, i] : order) {
        const int32_t c = members[size_t(i)];
        // 0 until the scout condition is met, then 1 while not yet scouted and 2 otherwise; the
        // code here only tests for 0.
        const int32_t availability = !IsScoutConditionMet(c) ? 0 : IsNotYetScouted(c) ? 1 : 2;
        auto* row = new game_FerroluneListElement(&m_keySets, c, availability);
        if (c == m_favourite) {
            row->isFavourite = 1;
            m_favouriteRow = row;
            favouritePosition = position;
        }
        list->AddElement(row);
        ++position;
    }
    // The cursor visits a row up to two below the favourite, then settles on it. Among 25 rows a
    // favourite at 6 gives 8 then 6, and one at 24 gives 24 twice. With no rows, position - 1
    // would wrap to a huge index. A favourite not on the tab leaves the cursor on row 0.
    if (focus && position > 0) {
        list->SetCursor(std::min(favouritePosition + 2, position - 1), false);
        list->SetCursor(favouritePosition, false);
    }
}

bool CharacterListWindow::ChangeTab(int32_t direction, bool newlyPressed)
{
    const int32_t last = TabCount() - 1;
    if (!newlyPressed && ((m_tab == 0 && direction < 0) || (m_tab >= last && direction > 0)))
        return false;
    // Counted in int32_t so that a step left of tab 0 is -1, not 255. With five tabs, 0 goes left
    // to 4 and 4 goes right to 0; a direction of 0 counts as right.
    int32_t tab = int32_t(m_tab) + (direction < 0 ? -1 : 1);
    if (tab < 0)
        tab = last;
    else if (tab > last)
        tab = 0;
    m_tab = uint8_t(tab);
    Rebuild(m_tab, m_sortByName != 0, m_ascending != 0, false);
    return true;
}

void CharacterListWindow::OpenSortPopup()
{
    m_view.Open();
    // The row stays current under the popup with its frame faded; Update selects it again on
    // closing.
    if (game_FerroluneListElement* row = CurrentRow())
        row->FadeOut();
}

bool CharacterListWindow::Update(bool paused)
{
    const ListWithPopup::Step step = m_view.Update(paused, kListPad);
    if (step == ListWithPopup::Step::kNone)
        return false;
    const bool result = step == ListWithPopup::Step::kAccepted;
    if (result) {
        // A group with no button on reads as its first button.
        const ui::ToggleButtonPopupController& popup = *m_view.Popup();
        m_sortByName = FirstOnInGroup(popup, 0) == 1 ? 1 : 0;
        m_ascending = FirstOnInGroup(popup, 1) <= 0 ? 1 : 0;
        Rebuild(m_tab, m_sortByName != 0, m_ascending != 0, false);
    }
    // The popup shows the order in use when it opens again.
    SetupSortPopup();
    m_view.Close();
    // Last, because an accepted order has made new rows, and a cancelled popup leaves the current
    // one faded.
    SelectCurrentRow();
    return result;
}

void CharacterListWindow::DrawList(float x, float y, float depth, float alpha, int32_t layer)
{
    m_view.Draw(x, y, kListShiftX, kListShiftY, depth, alpha, layer);
}

game_FerroluneListElement* CharacterListWindow::CurrentRow() const
{
    return m_view.Current<game_FerroluneListElement>();
}

std::vector<game_FerroluneListElement*> CharacterListWindow::Rows() const
{
    std::vector<game_FerroluneListElement*> rows;
    if (const std::vector<ui::game_ElementBase*>* elements = m_view.List() ? m_view.List()->GetElements() : nullptr)
        for (ui::game_ElementBase* e : *elements)
            rows.push_back(static_cast<game_FerroluneListElement*>(e));
    return rows;
}

bool CharacterListWindow::IsCurrentAvailable()
{
    // This moves m_favouriteRow to the row under the cursor, null on an empty list, without
    // touching the tick or m_favourite.
    m_favouriteRow = CurrentRow();
    return m_favouriteRow != nullptr && m_favouriteRow->availability != 0;
}

bool CharacterListWindow::ChooseCurrent()
{
    m_favouriteRow = CurrentRow();
    if (m_favouriteRow == nullptr || m_favouriteRow->availability == 0)
        return false;
    MarkFavourite(m_favouriteRow->character);
    return true;
}

void CharacterListWindow::MarkFavourite(int32_t character)
{
    for (game_FerroluneListElement* row : Rows()) {
        // Clearing comes before setting, so choosing the present favourite again keeps its tick.
        if (row->character == m_favourite)
            row->isFavourite = 0;
        if (row->character == character) {
            row->isFavourite = 1;
            m_favouriteRow = row;
        }
    }
    // Set after the loop, which still needs the old id. A character not on this tab gets its tick
    // at the next Rebuild that includes it.
    m_favourite = character;
}

void CharacterListWindow::FocusFavourite(int32_t character)
{
    MarkFavourite(character);
    // Only the row's own state changes; the list's cursor is not moved here.
    if (m_favouriteRow)
        m_favouriteRow->SetSelect(true);
}

void CharacterListWindow::SelectCurrentRow() { m_view.SelectCurrentRow(); }

void CharacterListWindow::ReleasePopupWindow() { m_view.ReleasePopupWindow(); }

void CharacterListWindow::Release()
{
    m_view.Release();
    // The row belonged to the view, so the pointer must not outlive it. Tab and order remain for a
    // later Init.
    m_favouriteRow = nullptr;
}

} // namespace Scene::Profile
