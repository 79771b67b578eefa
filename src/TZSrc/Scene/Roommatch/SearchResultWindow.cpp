/*
 * Shows the rooms of a finished search as a list of two-room rows, or a not-found message. Setup
 * drops the previous list, reads the results and builds one row per pair; result index 2r is row
 * r's left room and 2r + 1 its right one. The list moves between rows, while the column is kept in
 * each row and toggled in all of them together. GetSelectedIndex turns current row and column back
 * into a result index. A null m_list means there is nothing to choose, and the methods that use it
 * check for that.
 */
#include "TZSrc/Scene/Roommatch/SearchResultWindow.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "QXLib/Online/GAME_CNetworkServer.h"
#include "QXLib/Text/ImmediateText.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/Roommatch/RoomWindowScheme.h"
#include "TZSrc/Scene/Roommatch/RoomWindowValues.h"
#include "TZSrc/UI/UIWidgetParts.h"
#include "TZSrc/UI/game_DesignButton.h"
#include "platform/Math.h"

namespace Scene::SearchRoom::UI {

// Unity builds merge the folder's files: helpers keep a namespace of their own.
namespace searchresult_detail {

using namespace Common::UI;
using Roommatch::UI::PlaceWindowSlice;
namespace m = plat::math;

// Turns layout numbers kept at one and a half times the drawn size into drawn units: a column step
// of 832 becomes 554.67, which is kRightRoomX.
constexpr float kResultScale = 2.0f / 3.0f;
constexpr uint32_t kResultBrown = 0xFF794016u;
constexpr uint32_t kResultDrawWord = 0x10205u;
constexpr float kScreenCentreX = 640.0f, kScreenCentreY = 360.0f;
constexpr float kWindowWidth = 1133.3334f, kWindowHeight = 466.66669f;
constexpr float kSubWindowX = 8.0f, kSubWindowY = -15.333334f;

constexpr const char* kResultPurposes[] = {"Online_Anything", "Online_Anyone",   "Online_Gachi",
                                           "Online_Free",     "Online_Practice", "Online_WithFriend"};

// A vertical correction per text language, added before kResultScale is applied: language 0 puts
// the purpose text at (104 - 3) * 2/3 = 67.33, language 4 at 70.
float PurposeNudge(int32_t language)
{
    if (language == 0)
        return -3.0f;
    if (language == 1 || language == 3 || (language >= 5 && language <= 8))
        return -1.0f;
    return language == 4 ? 1.0f : 0.0f;
}

void PlaceResultText(game_LocalizedText& text, const char* id, float x, float y, float w, float h)
{
    text.Initialize(true);
    text.SetPosition(x, y);
    text.SetSize(w, h);
    text.SetTextColour(kResultBrown);
    text.SetLineHeight(30.0f);
    text.SetTextID(id, false);
    text.SetAlignment(1, 1);
}

} // namespace searchresult_detail
using namespace searchresult_detail;

const char* SearchResultPurposeText(int32_t index)
{
    // An index outside the table shows entry 0, so the result can be used without a check.
    return kResultPurposes[index >= 0 && index < int32_t(std::size(kResultPurposes)) ? index : 0];
}

// ---- Row -----------------------------------------------------------------------------------

Online_SearchResultElement::Online_SearchResultElement(int32_t row, int32_t leftIndex, int32_t rightIndex)
    : m_rowNumber(row), m_leftIndex(leftIndex), m_rightIndex(rightIndex), m_language(CurrentTextLanguageIndex())
{
    height = kRowHeight;
    maskValue = 5;
    selectable = 1;
    alpha = 255;
    scale = 1.0f;
    m_focus.Init();
    // Named with its class because a virtual call in a constructor does not reach a further
    // override anyway; it runs after m_focus.Init, since it configures m_focus.
    Online_SearchResultElement::Initialize();
}

void Online_SearchResultElement::Initialize()
{
    m_focus.Configure(16.0f);
    // With a count of 0 HasRightRoom is false for every row, so the real count has to be set after
    // construction, as SearchResultWindow::Setup does.
    resultCount = 0;
    for (char16_t* name : {m_leftName, m_leftNeutralName, m_rightName, m_rightNeutralName})
        std::fill(name, name + 32, u'\0');
    m_leftPurpose = m_rightPurpose = 0;
    m_leftMembers = m_rightMembers = 0;
    static constexpr float kBackgroundInsets[4] = {26.0f, 60.0f, 22.0f, 38.0f};
    PlaceWindowSlice(m_backgroundFocused, "Online_RoomListBg_01.hip", 276.66669f, 53.333336f, kBackgroundInsets,
                     540.0f, kRowHeight);
    PlaceWindowSlice(m_background, "Online_RoomListBg_00.hip", 276.66669f, 54.666668f, kBackgroundInsets, 540.0f,
                     kRowHeight);
    PlaceWindowSlice(m_memberPlate, "Online_RoomListNumber.hip", 482.0f, 69.333336f, {30, 30, 4, 4}, 106.66667f,
                     48.0f);
    m_playerIcon.Initialize(true);
    SetImageOrBlank(m_playerIcon, "Common_PlayerIcon.hip");
    m_playerIcon.SetPosition(454.0f, 69.333336f);
    m_playerIcon.SetSize(42.666668f, 42.666668f);
    m_playerIcon.SetScale(0.7f, 0.7f);
    m_playerIcon.SetColour(0xFF78CC1Fu);
    // A placeholder: DrawRoom puts the drawn side's own text in before each draw. The string is
    // shown as it stands, not looked up as a text id.
    PlaceResultText(m_membersText, "0/4", 495.33334f, 69.333336f, 66.666672f, 33.333336f);
    m_membersText.SetIsTextId(false);
    PlaceResultText(m_purposeText, SearchResultPurposeText(m_leftPurpose), 219.33334f,
                    (PurposeNudge(m_language) + 104.0f) * kResultScale, 417.33334f, 33.333336f);
    m_frame.Initialize(true);
    SetImageOrBlank(m_frame, "Common_SelectFrame.hip");
    m_frame.SetStretchRegion(42.0f, 46.0f, 44.0f, 36.0f);
    m_frame.SetPivot(0.0f, 0.0f);
}

void Online_SearchResultElement::SetSelect(bool selected)
{
    // The flag decides three things elsewhere: whether Update advances the focus animation,
    // whether DrawRoom uses the focused background, and whether Draw adds the select frame.
    m_selected = selected ? 1 : 0;
    m_focus.SetFocused(selected);
}

void Online_SearchResultElement::Update()
{
    if (m_selected)
        m_focus.Update();
}

bool Online_SearchResultElement::ToggleColumn()
{
    // A row without a right room refuses to leave the left column, so its column never points past
    // the results.
    if (!HasRightRoom())
        return false;
    m_column = m_column == kLeft ? kRight : kLeft;
    return true;
}

void Online_SearchResultElement::SetLeftMembers(int32_t count)
{
    // The raw count is kept while the text is clamped: 6 members store 6 and read "4/4".
    m_leftMembers = count;
    Roommatch::FormatMemberCount(m_leftMembersText, count);
}

void Online_SearchResultElement::SetRightMembers(int32_t count)
{
    m_rightMembers = count;
    Roommatch::FormatMemberCount(m_rightMembersText, count);
}

void Online_SearchResultElement::SetRoom(int32_t side, const GAME_SearchResultNode& room)
{
    char16_t* name = side == kRight ? m_rightName : m_leftName;
    char16_t* neutral = side == kRight ? m_rightNeutralName : m_leftNeutralName;
    Roommatch::CopyShownRoomName(name, room.GetLobbyName());
    std::fill(neutral, neutral + 32, u'\0');
    // The name shown instead when the platform does not allow user content. It is written only
    // here, so a row side that never got a room has both names empty.
    neutral[0] = u'-';
    (side == kRight ? m_rightPurpose : m_leftPurpose) = Roommatch::SearchResultPurposeIndex(room.GetSessionFlags());
    if (side == kRight)
        SetRightMembers(room.GetMemberCount());
    else
        SetLeftMembers(room.GetMemberCount());
}

// One set of widgets serves both rooms of a row: their own positions are relative to the room's
// corner, and x and y say which room is being drawn.
void Online_SearchResultElement::DrawPart(game_UIObject& part, float x, float y, float depth, int32_t layer)
{
    part.SetDepth(depth, layer, true);
    const m::Vec2 position{x, y};
    const m::Vec2 scaling{scale, scale};
    part.DrawTreeAt(&position, &scaling, 0.0f, float(alpha) / 255.0f);
}

void Online_SearchResultElement::DrawRoom(int32_t side, float x, float y, float depth, int32_t layer)
{
    // The row's alpha replaces the top byte of the brown: alpha 128 gives 0x80794016.
    const uint32_t colour = (uint32_t(alpha) << 24) | (kResultBrown & 0x00FFFFFFu);
    m_backgroundFocused.SetDrawModeWord(kResultDrawWord);
    m_background.SetDrawModeWord(kResultDrawWord);
    // Only the room under the cursor gets the focused background; the other room of a selected row
    // keeps the plain one.
    DrawPart(m_selected && m_column == side ? m_backgroundFocused : m_background, x, y, depth, layer);
    // Asked on each draw, so both names are stored and a changed permission needs no new Setup.
    const char16_t* name = Roommatch::UI::NetworkerAllowsUserContent() ? GetName(side)
                                                                       : (side == kRight ? m_rightNeutralName
                                                                                         : m_leftNeutralName);
    if (name[0] != u'\0')
        DrawFontTextEx(name, x + 26.666668f * scale, y + 19.333334f * scale, layer, 0x100u, depth, colour, scale, 0,
                       int32_t(kResultDrawWord), nullptr, 1, QX_TEXT_NO_LIMIT);
    DrawPart(m_memberPlate, x, y, depth, layer);
    DrawPart(m_playerIcon, x, y, depth, layer);
    // The widget is shared by both sides, so the text has to be set before this draw; otherwise
    // the right room would show the left one's count. The purpose text below follows the same
    // rule.
    m_membersText.SetTextID(GetMembersText(side), false);
    DrawPart(m_membersText, x, y, depth, layer);
    m_purposeText.SetTextID(SearchResultPurposeText(GetPurpose(side)), false);
    DrawPart(m_purposeText, x, y, depth, layer);
}

void Online_SearchResultElement::Draw(float x, float y, float depth, int32_t layer)
{
    DrawRoom(kLeft, x, y, depth, layer);
    // The offset grows with the row's scale, as the parts inside the room do, so the two rooms
    // keep their spacing when the row is scaled.
    if (HasRightRoom())
        DrawRoom(kRight, x + kRightRoomX * scale, y, depth, layer);
    // A negative handle means the frame has no image to draw.
    if (!m_selected || m_frame.GetImageHandle() < 0)
        return;
    float position[2], size[2];
    // The frame's x is (0 + 5) * 2/3 = 3.33 for the left column and (832 + 5) * 2/3 = 558 for the
    // right one.
    m_focus.Draw((float(m_column) * 832.0f + 5.0f) * kResultScale, 0.0f, 545.33334f, 113.33334f, position, size);
    const float press = m_focus.GetPressScale();
    m_frame.SetSize(size[0], size[1]);
    m_frame.SetDrawModeWord(kResultDrawWord);
    m_frame.SetDepth(depth, layer, true);
    // The press scale goes into the frame's size only, not into its position, so a press leaves
    // the point it is drawn at unchanged.
    const m::Vec2 at{x + position[0] * scale, y + position[1] * scale};
    const m::Vec2 scaling{scale * press, scale * press};
    m_frame.DrawTreeAt(&at, &scaling, 0.0f, float(alpha) / 255.0f);
}

// ---- Window --------------------------------------------------------------------------------

SearchResultWindow::SearchResultWindow()
{
    game_UIObject::Initialize(true);
    m_guide.Initialize(true);
    m_subWindow.Initialize(true);
    m_notFound.Initialize(true);
    m_textBackground.Initialize(true);
    m_subWindowMask.Initialize(true);
}

SearchResultWindow::~SearchResultWindow() { Release(); }

void SearchResultWindow::Release()
{
    // The list owns the rows: clearing it deletes them.
    if (m_list) {
        m_list->Clear();
        m_list->Destroy();
        delete m_list;
        m_list = nullptr;
    }
    // These are the same pointers the list has just deleted, so they must go as well, or GetRow
    // would hand out a dead row.
    m_rows.clear();
    m_shown = false;
}

bool SearchResultWindow::Setup()
{
    // A list left from an earlier search goes first: nothing of it may outlive the new one.
    Release();
    // Forgets the earlier search's row. Zero never equals an odd count, so the column reset in
    // Update cannot fire on its first run.
    m_lastRightIndex = 0;
    m_rowCount = 0;
    // A negative count is treated as no results.
    m_resultCount = std::max(0, Roommatch::UI::GetRoomSearchResultCount());
    // The list exists only when there are results; without it Draw shows the message and
    // GetCurrentRow returns null.
    if (m_resultCount > 0) {
        m_layout = ScrollViewParam();
        // The list is placed in screen coordinates, here (80, 123.33), not relative to the window.
        m_layout.originX = kScreenCentreX - 560.0f;
        m_layout.originY = kScreenCentreY - 236.66667f;
        m_layout.viewWidth = kWindowWidth;
        m_layout.viewHeight = kWindowHeight;
        m_layout.mode = kModeCursor;
        m_layout.spacing = 5.0f;
        m_layout.cursorSound = 1;
        m_layout.maskValue = 5;
        m_layout.wrap = 1;
        m_list = new game_ElementList;
        m_list->Create();
        m_list->Setup(m_layout);
    }
    m_guide.Initialize(true);
    m_guide.SetPosition(584.0f, 254.66667f);
    m_guide.SetAnchor(1.0f, 1.0f);
    m_guide.SetPivot(1.0f, 0.5f);
    m_guide.SetColors(kResultBrown, 0xFFECE7E4u, 0);
    m_guide.SetGuide("Online_Join_Button_4", 12, 3, 0.0f);
    // A lower limit: a short translation still gets a frame of this width, a longer one keeps its
    // own.
    if (m_guide.GetWidth() < 156.66667f)
        m_guide.SetFrameWidth(156.66667f);
    PlaceWindowSlice(m_subWindow, "Common_SubWindow.hip", kSubWindowX, kSubWindowY, {56, 56, 16, 16}, 1200.0f, 540.0f);
    PlaceWindowSlice(m_subWindowMask, "Common_SubWindowMask.hip", kSubWindowX, kSubWindowY, {22, 22, 20, 20},
                     1157.3334f, 497.33334f);
    PlaceWindowSlice(m_textBackground, "Common_TextBg_01.hip", kSubWindowX, kSubWindowY, {12, 12, 8, 8}, 360.0f,
                     66.666672f);
    // Doubled, the plate covers 720 by 133.33, a little more than the 666.67 by 106.67 text box
    // placed on it.
    m_textBackground.SetScale(2.0f, 2.0f);
    m_notFound.Initialize(true);
    m_notFound.SetPosition(kSubWindowX, kSubWindowY);
    m_notFound.SetSize(666.66669f, 106.66667f);
    m_notFound.SetTextColour(0xFFFFFFFFu);
    m_notFound.SetStyle(1);
    m_notFound.SetLineHeight(30.0f);
    m_notFound.SetTextID("Online_Room_notfound", true);
    m_notFound.SetAlignment(1, 1);
    if (m_resultCount > 0) {
        // Rounded up so that an odd last room gets a row of its own: 5 results make 3 rows, with
        // indices 0 and 1, 2 and 3, 4 and 5.
        m_rowCount = (m_resultCount + 1) / 2;
        m_rows.assign(size_t(m_rowCount), nullptr);
        for (int32_t r = 0; r < m_rowCount; ++r) {
            auto* row = new Online_SearchResultElement(r, 2 * r, 2 * r + 1);
            // Set after the constructor, whose Initialize clears it. With 5 results the third row
            // has right index 5, so HasRightRoom is false there.
            row->resultCount = m_resultCount;
            m_rows[size_t(r)] = row;
            for (int32_t side = 0; side < 2; ++side) {
                const int32_t index = 2 * r + side;
                if (index >= m_resultCount)
                    break;
                // A room that can no longer be fetched leaves its side blank but keeps its place,
                // so the indices of the rooms after it still match the results.
                if (const GAME_SearchResultNode* room = Roommatch::UI::GetRoomSearchResult(index))
                    row->SetRoom(side, *room);
            }
        }
        for (Online_SearchResultElement* row : m_rows)
            m_list->AddElement(row);
        m_list->SetCursor(0, false);
        m_list->SetCurrentSelected(true);
    }
    SetSize(kWindowWidth, kWindowHeight);
    SaveState(true);
    m_shown = true;
    return m_resultCount != 0;
}

Online_SearchResultElement* SearchResultWindow::GetRow(int32_t index) const
{
    return index >= 0 && index < int32_t(m_rows.size()) ? m_rows[size_t(index)] : nullptr;
}

Online_SearchResultElement* SearchResultWindow::GetCurrentRow() const
{
    // The cast holds because Setup adds nothing but Online_SearchResultElement rows to the list.
    return m_list ? static_cast<Online_SearchResultElement*>(m_list->GetCurrentElement()) : nullptr;
}

bool SearchResultWindow::UpdateList() { return m_resultCount > 0 && m_list ? m_list->Update(-100) : false; }

void SearchResultWindow::ToggleEveryColumn()
{
    // All rows flip together so that moving up or down stays in the same column; a last row with a
    // single room stays on the left.
    for (Online_SearchResultElement* row : m_rows)
        row->ToggleColumn();
}

void SearchResultWindow::HandleLeftRight(Roommatch::UI::IRoomWindowMenu& menu)
{
    const Online_SearchResultElement* row = GetCurrentRow();
    if (m_resultCount <= 0 || !row || !menu.IsInputAllowed())
        return;
    // The key does not test the current column: Right on the right room flips back to the left
    // one, so the two columns wrap around.
    if (Roommatch::UI::RoomWindowMainKeyTrigger(Roommatch::UI::kRoomKeyRight)) {
        if (row->GetRightIndex() < m_resultCount) {
            ToggleEveryColumn();
            PlaySeCursor();
        }
    } else if (Roommatch::UI::RoomWindowMainKeyTrigger(Roommatch::UI::kRoomKeyLeft)) {
        ToggleEveryColumn();
        if (row->GetLeftIndex() + 1 < m_resultCount)
            PlaySeCursor();
    }
}

int32_t SearchResultWindow::GetSelectedIndex() const
{
    const Online_SearchResultElement* row = GetCurrentRow();
    if (m_resultCount <= 0 || !row)
        return 0;
    // With the cursor on the second row, the left column gives 2 and the right one 3.
    return row->GetColumn() == Online_SearchResultElement::kRight ? row->GetRightIndex() : row->GetLeftIndex();
}

void SearchResultWindow::Update()
{
    const Online_SearchResultElement* row = GetCurrentRow();
    if (m_resultCount <= 0 || !row)
        return;
    // Onto the last row, which holds one room, from the right column: every row goes back
    // to the left one.
    if (m_resultCount % 2 == 1 && m_lastRightIndex == m_resultCount && row->GetColumn() == 1)
        ToggleEveryColumn();
    // Stored after the test, so the test sees the row of the previous update. With 5 results it
    // fires once the cursor has left the single-room row, whose right index is 5, for a row still
    // in the right column.
    m_lastRightIndex = row->GetRightIndex();
}

void SearchResultWindow::Draw(const m::Matrix& world, uint32_t colour)
{
    // Only the alpha byte of the colour is used; the parts keep their own colours.
    const float alpha = float(colour >> 24) / 255.0f;
    // The parts are positioned around the window's anchor point, so that offset is applied before
    // the world matrix.
    const m::Matrix parts = m::Translation(GetWidth() * GetPropertyValue(kPropAnchorX),
                                           GetHeight() * GetPropertyValue(kPropAnchorY), 0.0f) *
                            world;
    for (game_UIObject* part : std::initializer_list<game_UIObject*>{&m_subWindow, &m_guide}) {
        part->SetDepth(GetDepth(), GetLayer(), true);
        part->DrawTree(&parts, alpha);
    }
    // Nothing found: the mask, the text plate and the message go over the sub-window in that
    // order, and the list is skipped.
    if (m_resultCount <= 0 || !m_list) {
        for (game_UIObject* part : std::initializer_list<game_UIObject*>{&m_subWindowMask, &m_textBackground,
                                                                          &m_notFound}) {
            part->SetDepth(GetDepth(), GetLayer(), true);
            part->DrawTree(&parts, alpha);
        }
        return;
    }
    // The list gets alpha, depth and layer but not the matrix: it stays at the origin given in
    // Setup even if the window is drawn elsewhere.
    m_list->SetAlpha(uint8_t(alpha * 255.0f));
    m_list->DrawAt(GetDepth(), GetLayer());
}

void SearchResultWindow::DrawAt(float depth, int32_t layer)
{
    // Has to come before the draw, because Draw passes the window's own depth and layer on to each
    // part and to the list.
    SetDepth(depth, layer, true);
    const m::Vec2 centre{kScreenCentreX, kScreenCentreY};
    const m::Vec2 unit{1.0f, 1.0f};
    DrawTreeAt(&centre, &unit, 0.0f, 1.0f);
}

} // namespace Scene::SearchRoom::UI
