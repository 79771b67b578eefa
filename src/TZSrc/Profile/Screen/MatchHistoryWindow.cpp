/*
 * Reads the match history through the online assist and shows it as a filtered cursor list. Init
 * makes the view and the popup, Reload starts the fetch, and Update polls it and adds the rows
 * once it is done. Accepting a filter walks the same fetched entries again from the start, with no
 * new fetch. Rows point into m_data and m_keySets, so both must outlive them.
 */
#include "TZSrc/Profile/Screen/MatchHistoryWindow.h"

#include <algorithm>
#include <cstdio>

#include "QXLib/Core/QX_UserID.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Profile/Screen/CharacterListWindow.h"
#include "TZSrc/Profile/Title/TitleCanvas.h"
#include "TZSrc/SurvivalHub/HudText.h"
#include "TZSrc/UI/Popup/CmnTogglePopups.h"

namespace Scene::Profile {

namespace {

namespace ui = Scene::Common::UI;
namespace online = Scene::Common::Online;
using ui::UIAnimKey;

constexpr int32_t kHistoryPad = -100;
constexpr float kHistoryShiftX = 960.0f;
constexpr float kHistoryShiftY = 619.0f;
constexpr float kHistoryOriginX = 580.667f;
constexpr float kHistoryOriginY = 42.6667f;
constexpr float kHistoryTwoThirds = 0.666667f;
constexpr uint32_t kHistoryDrawMode = 0x10200u;
constexpr float kHistoryRowSlices[4] = {102, 0, 4, 128};
constexpr float kHistoryFrameSlices[4] = {42, 46, 46, 36};
constexpr uint32_t kHistoryTextRgb = 0x794016u;
constexpr size_t kDateUnits = 32;
// Wide enough that a date never scrolls.
constexpr float kDateWidth = 4000.0f;
// The name and the date stand just in front of the row's images.
constexpr float kTextLift = 0.01f;

uint32_t HistoryOver(uint32_t a, uint32_t rgb) { return (a << 24) | (rgb & 0xFFFFFFu); }

ui::ScrollViewParam HistoryLayout()
{
    ui::ScrollViewParam p;
    p.originX = 53.33336f;
    p.originY = 195.33342f;
    p.viewWidth = 1173.3339f;
    p.viewHeight = 433.33353f;
    p.mode = ui::kModeCursor;
    p.barAllowed = 1;
    p.barStyle = 1;
    p.cursorSound = 1;
    p.maskValue = game_MatchHistoryElement::kMaskValue;
    p.wrap = 1;
    p.paging = 1;
    return p;
}

} // namespace

// ---- The row ---------------------------------------------------------------------------

std::u16string game_MatchHistoryElement::FormatDate(int64_t matchTime)
{
    std::u16string date;
    FormatMatchDate(date, &matchTime);
    // The size test matters: resize on a shorter date would pad it with null characters.
    if (date.size() > kDateUnits)
        date.resize(kDateUnits);
    return date;
}

// The entry is kept by pointer, not copied, so it must stay in place for as long as the row lives.
game_MatchHistoryElement::game_MatchHistoryElement(const ui::UIAnimSequenceSet* sequences,
                                                   const online::HistoryEntry& entry, bool useStoredName)
    : m_entry(&entry), m_useStoredName(useStoredName ? 1 : 0), m_anim(sequences), m_nameText(kNameWidth)
{
    height = kHeight;
    maskValue = kMaskValue;
    selectable = 1;
    alpha = 255;
    scale = 1.0f;
    m_anim.Select(0);
    m_nameText.SetPaused(true);
}

void game_MatchHistoryElement::SetSelect(bool selected)
{
    m_selected = selected ? 1 : 0;
    m_nameText.SetPaused(!selected);
    m_anim.Select(selected ? 3 : 0);
}

// m_selected stays set, so Draw goes on advancing and the bounce plays while the name stands
// still.
void game_MatchHistoryElement::OnCancel()
{
    m_nameText.SetPaused(true);
    m_anim.Select(4);
}

void game_MatchHistoryElement::Draw(float x, float y, float z, int32_t layer)
{
    if (m_selected)
        m_anim.Advance();
    ITitleCanvas& canvas = GetTitleCanvas();
    const UIAnimKey* key = m_anim.CurrentKey();
    const int32_t f = m_anim.Frame();
    const float sx = key ? key->XAt(f) : 1.0f;
    const float sy = key ? key->YAt(f) : 1.0f;
    // The 1700 wide row image comes out about 1133 at rest and 1077 at the bounce's lowest scale
    // of 0.95; the offsets shrink alike, so the parts stay together.
    const float hs = sx * kHistoryTwoThirds, vs = sy * kHistoryTwoThirds;
    const float cx = x + kHistoryOriginX, cy = y + kHistoryOriginY;
    const uint32_t a = alpha;
    const uint32_t white = HistoryOver(a, 0xFFFFFFu);
    const uint32_t text = HistoryOver(a, kHistoryTextRgb);
    const uint32_t mode = kHistoryDrawMode | maskValue;
    {
        const float dest[4] = {cx, cy, 1700.0f * hs, 128.0f * vs};
        canvas.Sprite(m_selected ? "Profile_MatchingDataButton_01.hip" : "Profile_MatchingDataButton_00.hip", dest,
                      kHistoryRowSlices, z, layer, white, mode);
    }
    char icon[48];
    GetCharaDataTable()->FormatWithCharaCode("cmn_icon_a_%s.hip", m_entry->character, icon, sizeof icon);
    canvas.Image(icon, cx - 796.0f * hs, cy - 3.0f * vs, z, white, layer, 0.7f * sx, 0.7f * sy, 0, mode);
    {
        // The stored name is the player's own text: drawn as it is, never looked up as an id.
        const char16_t* name = m_useStoredName ? m_entry->name : m_entry->userId.GetName();
        // The platform name is asked for again at each draw. Null becomes an empty string because
        // the pointer goes on to Prepare and Draw.
        if (name == nullptr)
            name = u"";
        m_nameText.Prepare(layer, ScrollingNameText::kLeft, name);
        const float nx = cx - 738.0f * hs + m_nameText.anchorOffset;
        // Inside the list's view only, as the row's images.
        m_nameText.Draw(name, nx, cy, z - kTextLift, sx, layer, text, kHistoryDrawMode | maskValue);
    }
    const uint32_t lineColour = HistoryOver(a, m_selected ? 0xEFC73Du : 0xCCCBD3u);
    canvas.Image("Plofile_DotLine_00.hip", cx + 123.0f * hs, cy, z, lineColour, layer, 3.0f * sx, sy, 0, mode);
    {
        TitleText kind;
        // These are the label ids of the filter popup's second and third buttons, so row and
        // filter read the same.
        kind.textId = m_entry->matchKind == 0 ? "Profile_Match_form_03" : "Profile_Match_form_05";
        kind.x = cx + 307.0f * hs;
        kind.y = cy - 2.0f * vs;
        kind.scaleX = sx;
        kind.scaleY = sy;
        kind.colour = text;
        kind.depth = z;
        kind.layer = layer;
        kind.size = 30.0f;
        kind.drawMode = mode;
        kind.alignment = 1;
        canvas.Text(kind);
    }
    canvas.Image("Plofile_DotLine_00.hip", cx + 492.0f * hs, cy, z, lineColour, layer, 3.0f * sx, sy, 0, mode);
    const std::u16string date = FormatDate(m_entry->matchTime);
    if (!date.empty()) {
        // Made anew for each draw, so no scrolling state is kept between frames.
        ScrollingNameText dateText(kDateWidth);
        dateText.alignment = ScrollingNameText::kRight;
        dateText.Draw(date.c_str(), cx + 670.0f * hs, cy, z - kTextLift, sx, layer, text, kHistoryDrawMode | maskValue);
    }
    if (m_selected && key) {
        const float v = key->AlphaAt(f);
        const uint32_t frameAlpha = std::min<uint32_t>(uint32_t(uint8_t(int32_t(v * 255.0f))), a);
        const float dest[4] = {cx, cy, key->AAt(f) * sx * 1716.0f * kHistoryTwoThirds,
                               key->BAt(f) * sy * 126.0f * kHistoryTwoThirds};
        // Mode 0 leaves out the mask value that the row's other parts are drawn with.
        canvas.Sprite("Common_SelectFrame.hip", dest, kHistoryFrameSlices, z, layer, HistoryOver(frameAlpha, 0xFFFFFFu),
                      0);
    }
}

// ---- The window ------------------------------------------------------------------------

MatchHistoryWindow::MatchHistoryWindow()
{
    // A wide row needs a far smaller factor across than down for an even pulse: the frame's 1144
    // by 84 grows by about 9 on each axis.
    BuildRowKeySets(m_keySets, 1.008f, 1.111f, 0.992f, 0.95f, 0.997f, 0.968f);
}

// The rows must go before what they point to: m_data and m_keySets are declared after m_view and
// so are destroyed ahead of it.
MatchHistoryWindow::~MatchHistoryWindow() { Release(); }

void MatchHistoryWindow::Init(bool useStoredName)
{
    // Each row takes this flag when it is made, so it has to be set before a fetch arrives. The
    // filter is not reset here.
    m_useStoredName = useStoredName ? 1 : 0;
    m_view.Create(HistoryLayout());
    SetupFilterPopup();
}

void MatchHistoryWindow::SetupFilterPopup()
{
    ui::ToggleButtonPopupController* popup = m_view.Popup();
    if (!popup)
        return;
    popup->SetText("Profile_Match_form_Header", "", "GB_OK", "GB_Close");
    ui::ToggleGroupDesc group;
    group.kind = ui::kToggleRadio;
    group.m_LineButtonNum = 3;
    // The order must match Filter, since the button's index is stored as the filter: index 1 is
    // kFilterQuick and carries number 3, giving Profile_Match_form_03 and
    // Profile_Match_formText_03.
    const int32_t numbers[3] = {1, 3, 5};
    for (int32_t i = 0; i < 3; ++i) {
        ui::ToggleButtonDesc button;
        std::snprintf(button.label, sizeof button.label, "Profile_Match_form_%02d", int(numbers[i]));
        std::snprintf(button.description, sizeof button.description, "Profile_Match_formText_%02d", int(numbers[i]));
        button.initialOn = i == m_filter;
        button.defaultOn = i == 0;
        group.buttons.push_back(button);
    }
    ui::ToggleTabDesc tab;
    tab.groups.push_back(group);
    popup->ClearGroups();
    popup->SetupGroups({tab}, 0, 10);
}

void MatchHistoryWindow::Reload()
{
    // Rows go first, as they point at the entries cleared below.
    m_view.ClearRows();
    m_data.Rewind();
    m_data.entries.clear();
    m_arrived = 0;
    m_assist.Attach(&m_data);
    m_data.counter = 0;
    m_assist.RequestFetch(nullptr);
}

void MatchHistoryWindow::AddEntry(uint8_t kindFilter)
{
    // Works on the entry that Next last moved to; without a current entry or a list it does
    // nothing.
    const online::HistoryEntry* entry = m_data.current;
    if (!m_view.List() || entry == nullptr)
        return;
    if (kindFilter == 255 || kindFilter == entry->matchKind)
        m_view.List()->AddElement(new game_MatchHistoryElement(&m_keySets, *entry, m_useStoredName != 0));
}

void MatchHistoryWindow::AppendAll()
{
    // Quick becomes kind 0, room 1, and all becomes 255, which AddEntry takes as any. The walk
    // starts from the read position, so the data must be rewound first to get every entry.
    const uint8_t kind = m_filter == kFilterQuick ? 0 : m_filter == kFilterRoom ? 1 : 255;
    while (m_data.Next())
        AddEntry(kind);
}

void MatchHistoryWindow::ShowFirstRows()
{
    AppendAll();
    if (m_view.List() && RowCount() > 0)
        m_view.List()->SetCursor(0, false);
}

bool MatchHistoryWindow::Update(bool paused)
{
    // Poll runs on every call, being first in the test. m_arrived makes the rows appear once per
    // Reload; a fetch that ends in another state adds none.
    if (m_assist.Poll() && m_assist.state == online::game_OnlineAssist::kDone && !m_arrived) {
        m_arrived = 1;
        ShowFirstRows();
    }
    const ListWithPopup::Step step = m_view.Update(paused, kHistoryPad);
    if (step == ListWithPopup::Step::kNone)
        return false;
    const bool result = step == ListWithPopup::Step::kAccepted;
    if (result) {
        // With no button on, the filter stays as it was; a cast -1 would become 255 and light no
        // button in the popup.
        if (const int32_t on = FirstOnInGroup(*m_view.Popup(), 0); on >= 0)
            m_filter = uint8_t(on);
        // The same filter again still rebuilds from the first entry.
        m_data.Rewind();
        m_view.ClearRows();
        ShowFirstRows();
    }
    // The popup shows the filter in use when it opens again.
    SetupFilterPopup();
    m_view.Close();
    // Comes after the rebuild so that a new row is the one selected; after a cancel it brings back
    // the row OpenFilter faded.
    m_view.SelectCurrentRow();
    return result;
}

void MatchHistoryWindow::DrawList(float x, float y, float depth, float alpha, int32_t layer)
{
    // The names are clipped by the list's own view, as the rows are.
    m_view.Draw(x, y, kHistoryShiftX, kHistoryShiftY, depth, alpha, layer);
}

int32_t MatchHistoryWindow::RowCount() const
{
    const std::vector<ui::game_ElementBase*>* elements = m_view.List() ? m_view.List()->GetElements() : nullptr;
    return elements ? int32_t(elements->size()) : 0;
}

void MatchHistoryWindow::MoveCursorBy(int32_t delta)
{
    const int32_t rows = RowCount();
    // Also covers a missing list, and keeps std::clamp from getting an upper bound of -1 below its
    // lower one.
    if (rows <= 0)
        return;
    // Signed, so a step past the top can go negative before the clamp: from row 2 by -5 is -3,
    // hence 0.
    const int32_t target = std::clamp(int32_t(m_view.List()->GetCursorIndex()) + delta, 0, rows - 1);
    m_view.List()->SetCursor(uint32_t(target), false);
}

void MatchHistoryWindow::OpenFilter()
{
    m_view.Open();
    if (game_MatchHistoryElement* row = CurrentRow())
        row->FadeOut();
}

game_MatchHistoryElement* MatchHistoryWindow::CurrentRow() const
{
    return m_view.Current<game_MatchHistoryElement>();
}

// Points into the fetched entry, not the row, so it outlasts a filter change but not a Reload.
const QX_UserID* MatchHistoryWindow::CurrentUserId() const
{
    const game_MatchHistoryElement* row = CurrentRow();
    return row ? &row->Entry().userId : nullptr;
}

void MatchHistoryWindow::ReleasePopupWindow() { m_view.ReleasePopupWindow(); }

void MatchHistoryWindow::Release()
{
    m_view.Release();
    // Drops the callback, so the assist has none left to call after the window is released.
    m_assist.onDone = nullptr;
}

} // namespace Scene::Profile
