/*
 * Builds and runs the popup that shows the current room: its member count, host, fans, four
 * settings and a close button. ReadRoomInfoRecord collects the lobby's data into a record, Prepare
 * lays the content out from it, and RoomInfoValues turns its settings into the indices the row
 * tables use. The popup's Build then sets up the window around that content, and UpdateListInput
 * moves the focus between the rows and the button. While the button has the focus, the list's
 * input is off and the rows are told through SetOwner, so these states have to change together.
 */
#include "TZSrc/Scene/Roommatch/RoomInfoWindow.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/Roommatch/RoomLobbyController.h"
#include "TZSrc/Scene/Roommatch/RoomRowParts.h"
#include "TZSrc/Scene/Roommatch/RoomWindowValues.h"
#include "TZSrc/UI/OutGameUtility.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"
#include "TZSrc/UI/UIWidgetParts.h"
#include "platform/Math.h"

namespace Scene::RoomInfo::UI {

namespace {

using namespace Common::UI;
using Roommatch::UI::SelectByLanguage;

// Layout numbers here are design pixels and the widgets take two thirds of them: 150 becomes 100.
constexpr float k23 = 2.0f / 3.0f;
constexpr float kDepth = 0.4f;
constexpr int32_t kLayer = 60;
constexpr uint32_t kBrown = 0xFF794016u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// Design pixels to UI units.
float U(float design) { return design * k23; }

// Position and size are converted, but the insets are passed on as they are.
void PlaceSlice(game_SliceSprite& part, const char* image, float x, float y, float w, float h,
                const float (&insets)[4])
{
    Roommatch::UI::PlaceRowSlice(part, image, U(x), U(y), U(w), U(h), insets);
}

void PlaceText(game_LocalizedText& text, const char* id, float x, float y, uint32_t colour)
{
    Roommatch::UI::PlaceRowText(text, U(x), U(y), colour);
    text.SetTextID(id, false);
}

void PlaceSprite(game_Sprite& sprite, const char* image, float x, float y)
{
    Roommatch::UI::PlaceRowSprite(sprite, image, U(x), U(y));
}

} // namespace

// Only the top four bits of the low 16 count. 0x2013 is masked to 0x2000 and gives 2, which is
// "Online_Free" in the purpose row. An unknown code gives 0, "Online_Anyone".
int32_t PurposeValue(uint32_t purposeWord)
{
    switch (purposeWord & 0xF000u) {
    case 0x1000u:
        return 4;
    case 0x2000u:
        return 2;
    case 0x3000u:
        return 1;
    case 0x4000u:
        return 3;
    default:
        return 0;
    }
}

// The order matches the row numbers of RoomInfoRowTables. The flags are turned round because the
// "on" text is entry 0: a set flag gives 0 and a cleared one 1. Any number of friend places above
// zero counts as with.
void RoomInfoValues(const RoomInfoRecord& room, int32_t values[4])
{
    values[0] = PurposeValue(room.purposeWord);
    values[1] = room.worldSearch ? 0 : 1;
    values[2] = room.customSearch ? 0 : 1;
    values[3] = room.friendSlots > 0 ? 0 : 1;
}

RoomInfoRecord ReadRoomInfoRecord()
{
    RoomInfoRecord record;
    record.purposeWord = RoomLobbyController::GetRoomPurpose();
    record.worldSearch = RoomLobbyController::GetWorldSearch() != 0;
    record.customSearch = RoomLobbyController::GetCustomSearch() != 0;
    record.friendSlots = RoomLobbyController::GetFriendSlots();
    record.members = RoomLobbyController::GetMemberCount();
    record.fans = RoomLobbyController::GetOwnerFanCount();
    record.hostCharacter = RoomLobbyController::GetOwnerCharacter();
    // Static, so the controller that supplied the name still exists after this function returns
    // the record.
    static RoomLobbyController names;
    record.hostName = names.GetOwnerName();
    return record;
}

} // namespace Scene::RoomInfo::UI

// Uses the room info table, whose last row reads with or without. The class adds no parts of its
// own, so Initialize builds a plain read-only row.
RoomMatch_RoomInfoElement::RoomMatch_RoomInfoElement(int32_t row, int32_t value)
    : Online_RoomRow(Scene::Roommatch::UI::RoomInfoRowTables(), row, value)
{
    RoomMatch_RoomInfoElement::Initialize();
}

namespace Scene::RoomInfo::UI {

// ---- The content ---------------------------------------------------------------------------

RoomInfoWindowUI::RoomInfoWindowUI() { game_UIObject::Initialize(true); }

RoomInfoWindowUI::~RoomInfoWindowUI() { ReleaseRows(); }

void RoomInfoWindowUI::ReleaseRows()
{
    // The list owns its rows.
    m_list.Clear();
    m_list.Destroy();
    // These are borrowed pointers to rows that went with the list, so they have to be dropped as
    // well.
    m_rows.clear();
}

// Can run again on the same object: the old rows are released first and the focus state is reset
// at the end. The first call also passes through ReleaseRows, before the list has been created.
void RoomInfoWindowUI::Build(const RoomInfoRecord& room, float width, float height)
{
    ReleaseRows();
    m_width = width;
    m_height = height;
    static constexpr float kBackgroundInsets[4] = {60.0f, 60.0f, 8.0f, 8.0f};
    PlaceSlice(m_background, "Common_PopBg_05.hip", 0.0f, 0.0f, width, height, kBackgroundInsets);
    m_background.SetName("ContentsBG", 0);
    PlaceText(m_title, "Online_Room_Guidebutton_3", 0.0f, float(SelectByLanguage(-1, -1, -1, -2, 0)) - 292.0f, kWhite);
    PlaceText(m_explanation, "", 0.0f, float(SelectByLanguage(-7, -8, -7, -8, -3)) + 622.0f, kBrown);

    static constexpr float kPlayerInsets[4] = {30.0f, 30.0f, 4.0f, 4.0f};
    PlaceSlice(m_memberPlate, "Common_PlayerBg.hip", 458.0f, 352.0f, 246.0f, 150.0f, kPlayerInsets);
    PlaceSprite(m_memberIcon, "Common_PlayerIcon.hip", 403.0f, 352.0f);
    m_memberIcon.SetSize(U(64.0f), U(64.0f));
    m_memberIcon.SetColour(0xFF78CC1Fu);
    Roommatch::FormatMemberCount(m_memberText, room.members);
    PlaceText(m_memberCount, m_memberText, 486.0f, 352.0f, kWhite);
    // The member text is finished text such as "2/4", not an id to look up. PlaceText has just set
    // it as an id, so this has to follow it.
    m_memberCount.SetIsTextId(false);

    static constexpr float kHostInsets[4] = {28.0f, 28.0f, 8.0f, 8.0f};
    PlaceSlice(m_hostPlate, "Common_PlayerBg.hip", -128.0f, 352.0f, 906.0f, 150.0f, kHostInsets);
    static constexpr float kBandInsets[4] = {148.0f, 0.0f, 60.0f, 256.0f};
    PlaceSlice(m_hostBand, "Common_PlayerColor.hip", -128.0f, 405.0f, 906.0f, 256.0f, kBandInsets);
    // The display-name option off: the lobby's host name; on: the owner's platform name. The
    // session keeps the owner's name only as its platform name, so both show that.
    std::memset(m_hostNameText, 0, sizeof m_hostNameText);
    // Copies one unit fewer than the array holds. The array was zeroed just before, so a long name
    // is cut but still terminated, and a null name shows as empty.
    if (room.hostName)
        for (size_t i = 0; i + 1 < std::size(m_hostNameText) && room.hostName[i] != u'\0'; ++i)
            m_hostNameText[i] = room.hostName[i];
    m_hostName.Initialize(true);
    m_hostName.mode = game_PlayerText::kModeLoose;
    // The widget is given this object's own copy, so the record may go away once Build has
    // returned.
    m_hostName.text = m_hostNameText;
    m_hostName.SetAnchor(0.0f, 0.0f);
    m_hostName.SetPivot(0.5f, 0.5f);
    m_hostName.SetSize(U(720.0f), U(60.0f));
    m_hostName.SetPosition(U(-64.0f), U(IsSaveOption22Off() ? 312.0f : 309.0f));
    m_hostName.argB = int32_t(U(480.0f));

    PlaceText(m_hostLabel, "Online_Room_Details_HOST", -550.0f, float(SelectByLanguage(0, -2, 0, -2, 2)) + 272.0f,
              kWhite);
    m_hostLabel.SetLineHeight(CurrentTextLanguageIndex() == 1 || CurrentTextLanguageIndex() >= 5 ? 27.0f : 30.0f);
    m_hostLabel.SetAlignment(0, 1);
    m_hostLabel.SetPivot(0.0f, 0.5f);
    m_hostLabel.SetSize(U(200.0f), U(50.0f));
    static constexpr float kLabelPlateInsets[4] = {56.0f, 0.0f, 44.0f, 64.0f};
    // Measured after the text and line height are set. Dividing by k23 turns the width back into
    // design pixels, as PlaceSlice will scale it again: 100 units measured become 150, plus 90
    // makes 240, and the plate ends up 160 units wide.
    const float labelWidth = m_hostLabel.Measure().x / k23;
    PlaceSlice(m_hostLabelPlate, "Common_HostBg.hip", -604.0f, 272.0f, labelWidth + 90.0f, 64.0f, kLabelPlateInsets);
    m_hostLabelPlate.SetPivot(0.0f, 0.5f);
    char icon[64] = "";
    // A character with bit 0x80 set is shown as character 0: 0x85 gives 0, while 0x05 stays 5.
    const int32_t character = (room.hostCharacter & 0x80) != 0 ? 0 : room.hostCharacter;
    // Without a character table the icon name stays empty.
    if (const CharaDataTable* table = GetCharaDataTable())
        table->FormatWithCharaCode("cmn_icon_a_%s.hip", character, icon, sizeof icon);
    // Puts the whole file name in lower case. The cast is needed because tolower is undefined for
    // negative char values.
    for (char* c = icon; *c != '\0'; ++c)
        *c = char(std::tolower(static_cast<unsigned char>(*c)));
    PlaceSprite(m_hostCharacter, icon, -509.0f, 350.0f);

    static constexpr float kCostInsets[4] = {56.0f, 0.0f, 16.0f, 64.0f};
    PlaceSlice(m_fanPlate, "Common_CostBg_00.hip", -58.0f, 384.0f, 784.0f, 64.0f, kCostInsets);
    PlaceSlice(m_fanLabelPlate, "Common_CostBg_01.hip", -268.0f, 384.0f, 348.0f, 64.0f, kCostInsets);
    PlaceSprite(m_fanIcon, "Common_FanIcon_01.hip", -383.0f, 384.0f);
    m_fanIcon.SetSize(U(64.0f), U(64.0f));
    PlaceText(m_fanLabel, "Common_Number_Of_Fans", -263.0f, float(SelectByLanguage(0, -1, -1, -2, 0)) + 384.0f, kBrown);
    m_fanCount.Initialize(true);
    m_fanCount.SetNumber(int64_t(room.fans));
    m_fanCount.SetAlignment(1, 1);
    m_fanCount.UpdateSize(false);
    m_fanCount.SetAnchor(0.0f, 0.0f);
    m_fanCount.SetPivot(0.5f, 0.5f);
    m_fanCount.SetSize(U(430.0f), U(60.0f));
    m_fanCount.SetPosition(U(76.0f), U(384.0f));
    m_fanCount.SetColour(kBrown);

    m_close.Setup("GB_Close", game_DesignButton::kTypeNormal, game_CommonIcon::kNoIcon, 0);
    m_close.SetFixedWidth(U(400.0f));
    m_close.UpdateLayout();
    m_close.SetAnchor(0.0f, 0.0f);
    m_close.SetPivot(0.5f, 0.5f);
    m_close.SetPosition(0.0f, U(520.0f));

    // The list covers the window's inside.
    UIPoint inset{0.0f, 0.0f};
    m_background.GetImageSize(&inset);
    // Starts from the defaults, so a second Build inherits nothing from the first layout.
    m_layout = ScrollViewParam{};
    // Takes off the whole inset, both sides together; DrawUI moves the list in by half of it to
    // match.
    m_layout.viewWidth = U(width) - inset.x - 21.333334f;
    m_layout.viewHeight = U(height) - inset.y;
    m_layout.mode = kModeCursor;
    m_layout.barAllowed = 1;
    m_layout.barStyle = 1;
    m_layout.scrollStep = 30.0f;
    m_layout.barOffsetY = -10.0f;
    // The same value the rows carry in the low byte of their draw word.
    m_layout.maskValue = 5;
    // The cursor must stop at the ends: UpdateListInput takes a press at the first or last row as
    // the way to the close button.
    m_layout.wrap = 0;
    m_list.Create();
    m_list.Setup(m_layout);
    int32_t values[4];
    RoomInfoValues(room, values);
    // The list takes ownership of each row, and m_rows keeps the same pointers so that
    // SetCloseFocused can reach them all.
    for (int32_t row = 0; row < 4; ++row) {
        auto* element = new RoomMatch_RoomInfoElement(row, values[row]);
        m_rows.push_back(element);
        m_list.AddElement(element);
    }
    m_list.SetCursor(0, false);
    SetSize(U(width), U(height));
    SaveState(true);
    listStarted = 0;
    m_closeFocused = false;
}

// Empty while the close button has the focus or the list has no current element. The cast holds
// because Build adds only rows of this type.
const char* RoomInfoWindowUI::ExplanationId()
{
    if (m_closeFocused)
        return "";
    const auto* row = static_cast<RoomMatch_RoomInfoElement*>(m_list.GetCurrentElement());
    return row ? row->GetDescriptionId() : "";
}

// The rows only check the pointer for null, so passing this just means that the button has the
// focus.
void RoomInfoWindowUI::SetCloseFocused(bool focused)
{
    m_closeFocused = focused;
    for (RoomMatch_RoomInfoElement* row : m_rows)
        row->SetOwner(focused ? this : nullptr);
}

void RoomInfoWindowUI::Update()
{
    m_close.UpdateTree();
    m_list.UpdateElements();
}

void RoomInfoWindowUI::DrawPart(game_UIObject& part, float x, float y, float alpha, int32_t layerOffset)
{
    part.SetDepth(kDepth, kLayer + layerOffset, true);
    const plat::math::Vec2 position{x, y};
    const plat::math::Vec2 scaling{1.0f, 1.0f};
    part.DrawTreeAt(&position, &scaling, 0.0f, alpha);
}

// The point x, y is the centre of the window, and the parts keep their own offsets from it.
void RoomInfoWindowUI::DrawUI(float x, float y, float alpha)
{
    DrawPart(m_background, x, y, alpha);
    DrawPart(m_title, x, y, alpha);
    if (!m_closeFocused) {
        // Looked up on every draw, so the text follows the list's cursor without a notification.
        m_explanation.SetTextID(ExplanationId(), false);
        DrawPart(m_explanation, x, y, alpha);
    }
    // All of these share one depth and layer, so the order is kept back to front: plates before
    // the text and icons that lie on them.
    for (game_UIObject* part :
         {static_cast<game_UIObject*>(&m_memberPlate), static_cast<game_UIObject*>(&m_memberIcon),
          static_cast<game_UIObject*>(&m_memberCount), static_cast<game_UIObject*>(&m_hostPlate),
          static_cast<game_UIObject*>(&m_hostBand), static_cast<game_UIObject*>(&m_hostName),
          static_cast<game_UIObject*>(&m_hostLabelPlate), static_cast<game_UIObject*>(&m_hostLabel),
          static_cast<game_UIObject*>(&m_hostCharacter), static_cast<game_UIObject*>(&m_fanPlate),
          static_cast<game_UIObject*>(&m_fanLabelPlate), static_cast<game_UIObject*>(&m_fanIcon),
          static_cast<game_UIObject*>(&m_fanLabel), static_cast<game_UIObject*>(&m_fanCount)})
        DrawPart(*part, x, y, alpha);
    DrawPart(m_close, x, y, alpha);
    // The list at the background's inner corner, on whole units.
    UIPoint inset{0.0f, 0.0f};
    m_background.GetImageSize(&inset);
    // With x at 640, a window 600 units wide and an inset of 40, the left edge is 640 - 300 + 20 =
    // 360.
    const float left = std::floor(x - U(m_width) / 2.0f + inset.x / 2.0f);
    const float top = std::floor(y - U(m_height) / 2.0f + inset.y / 2.0f);
    m_list.MoveTo(left, top);
    // Clamped before the conversion, since a float outside the byte's range has no defined result.
    // An alpha of 0.5 gives 127.
    m_list.SetAlpha(uint8_t(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
    m_list.DrawAt(kDepth, kLayer + 1);
}

// ---- The popup -----------------------------------------------------------------------------

gameRoomMatchRoomInfoWindow::gameRoomMatchRoomInfoWindow(const RoomInfoRecord* room) : m_room(room) {}

gameRoomMatchRoomInfoWindow::~gameRoomMatchRoomInfoWindow() { ReleaseContent(); }

// Has to come before Build, which reads m_title and the content. The constructor stored only a
// pointer to the record, so the record must live until this call; with a null pointer the window
// shows a default record.
void gameRoomMatchRoomInfoWindow::Prepare(const char* titleId)
{
    m_content.reset();
    ReleaseWindow();
    m_content = std::make_unique<RoomInfoWindowUI>();
    std::memset(m_title, 0, sizeof m_title);
    // Leaves the last byte alone, which the memset has zeroed, so an overlong id is cut and still
    // terminated.
    if (titleId)
        std::strncpy(m_title, titleId, sizeof m_title - 1);
    m_content->Build(m_room ? *m_room : RoomInfoRecord{}, RoomInfoWindowUI::kWindowWidth,
                     RoomInfoWindowUI::kWindowHeight);
    m_content->SetPivot(0.5f, 0.0f);
}

void gameRoomMatchRoomInfoWindow::ReleaseContent()
{
    m_content.reset();
    ReleaseWindow();
    m_decided = 0;
}

void gameRoomMatchRoomInfoWindow::Build()
{
    // The base goes first, as the lines below work on m_window.
    CmnPopupController::Build();
    m_window->SetLayout("", 9);
    m_window->SetName("RoomInfoPopup");
    m_window->SetTitle(m_title);
    // The first row stays unlit until UpdateListInput runs for the first time and selects it.
    if (m_content)
        m_content->List().SetCurrentSelected(false);
    m_decided = 0;
}

// Handles one press per call, with decide before cancel and cancel before the direction keys. The
// four rows and the close button form a ring: Down from row 3 or Up from row 0 goes to the button,
// Down from there leads to row 0 and Up to row 3.
void gameRoomMatchRoomInfoWindow::UpdateListInput()
{
    if (!m_content)
        return;
    RoomInfoWindowUI& ui = *m_content;
    game_ElementList& list = ui.List();
    game_DesignButton& close = ui.CloseButton();
    if (!ui.listStarted) {
        ui.listStarted = 1;
        list.SetCurrentSelected(true);
    }
    // The shared way out for decide and cancel. It stops the list's input, so no row moves while
    // the window goes away, and records the decision in m_decided, which Build and ReleaseContent
    // clear.
    const auto leave = [&](bool playPress) {
        if (playPress)
            close.PlayCommonAnimation(game_DesignButton::kClipSelect, false);
        list.SetCurrentSelected(false);
        list.SetInputEnabled(0);
        DecideCurrentItem();
        SetInputDelay(kInputDelay);
        PlaySeDecide();
        m_decided = 1;
    };
    // On a row, decide does nothing, as the rows are read-only; the press is still used up and
    // doesn't reach the list.
    if (IsTrigger(kButtonDecide)) {
        if (ui.IsCloseFocused())
            leave(true);
        return;
    }
    if (IsTrigger(kButtonCancel)) {
        // Cancel leaves from a row as well as from the button. The press clip is skipped if the
        // button is already playing one.
        leave(!close.IsAnimationPlaying());
        return;
    }
    const bool down = IsTrigger(kButtonDown);
    if (down || IsTrigger(kButtonUp)) {
        const uint32_t last = uint32_t(ui.Rows().size() - 1);
        if (ui.IsCloseFocused()) {
            // Back into the list at its far end; the list takes no key this frame, so the
            // press that brought the focus back does not move its cursor on.
            list.SetCursor(down ? 0 : last, false);
            ui.SetCloseFocused(false);
            list.SetCurrentSelected(true);
            list.SetInputEnabled(1);
            close.PlayCommonAnimation(game_DesignButton::kClipOut, false);
            SetInputDelay(kInputDelay);
            PlaySeCursor();
            return;
        }
        // Only a press that would run off the end is taken here: Down on the last row or Up on row
        // 0. Other moves go on to the list below.
        if (list.GetCursorIndex() == (down ? last : 0u)) {
            list.SetCurrentSelected(false);
            ui.SetCloseFocused(true);
            list.SetInputEnabled(0);
            if (!close.IsAnimationPlaying())
                close.PlayCommonAnimation(game_DesignButton::kClipIn, false);
            SetInputDelay(kInputDelay);
            PlaySeCursor();
            return;
        }
    }
    // Also reached while the button has the focus and no key was handled; the list then ignores
    // the pad because its input was turned off.
    list.Update(GAME_MENU_PAD);
}

// Reports the close button's clip, the only animated item here; without content the answer is
// false.
bool gameRoomMatchRoomInfoWindow::IsCurrentItemAnimating()
{
    return m_content && m_content->CloseButton().IsAnimationPlaying();
}

} // namespace Scene::RoomInfo::UI
