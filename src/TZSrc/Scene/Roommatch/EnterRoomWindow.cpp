#include "TZSrc/Scene/Roommatch/EnterRoomWindow.h"

#include <initializer_list>
#include <iterator>

#include "QXLib/Core/QX_UserID.h"
#include "QXLib/Online/GAME_CNetworkServer.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/UI/OutGameUtility.h"
#include "TZSrc/Scene/Roommatch/RoomWindowValues.h"
#include "TZSrc/UI/UIWidgetParts.h"
#include "platform/Math.h"

namespace Scene::EnterRoom::UI {

// Unity builds merge the folder's files: helpers keep a namespace of their own.
namespace enterroom_detail {

using namespace Common::UI;
using namespace Roommatch::UI;
namespace m = plat::math;

// Applied to positions written in a layout one and a half times as large: 1480 wide becomes
// 986.67. Plain numbers elsewhere in Setup are used as they stand.
constexpr float kEnterScale = 2.0f / 3.0f;
constexpr int32_t kCharacters = 128;

// The four nudge functions return a vertical correction per text language, added before the
// scaling. For the room name, language 3 gives (-2 - 292) * 2/3 = -196, language 0 gives -195.33,
// and language 4 or an index outside 0 to 8 stays at -194.67.
float NameNudge(int32_t language)
{
    if (language == 3)
        return -2.0f;
    return (language >= 0 && language <= 2) || (language >= 5 && language <= 8) ? -1.0f : 0.0f;
}
// Language 0 puts the description at (622 - 7) * 2/3 = 410, language 4 at 412.67.
float HelpNudge(int32_t language)
{
    if (language == 0 || language == 2)
        return -7.0f;
    if (language == 4)
        return -3.0f;
    return language >= 0 && language <= 8 ? -8.0f : 0.0f;
}
float HostNudge(int32_t language)
{
    if (language == 1 || language == 3 || (language >= 5 && language <= 8))
        return -2.0f;
    return language == 4 ? 2.0f : 0.0f;
}
float FanNudge(int32_t language)
{
    if (language == 3)
        return -2.0f;
    return language == 1 || language == 2 || (language >= 5 && language <= 8) ? -1.0f : 0.0f;
}

void PlaceIcon(game_Sprite& part, const char* image, float x, float y, float w, float h)
{
    part.Initialize(true);
    SetImageOrBlank(part, image);
    part.SetPosition(x, y);
    part.SetSize(w, h);
}

void PlaceLabel(game_LocalizedText& text, const char* id, float x, float y, uint32_t colour, float size)
{
    text.Initialize(true);
    text.SetPosition(x, y);
    text.SetTextColour(colour);
    text.SetLineHeight(size);
    // The string is taken as a text id. A caller with finished text must call SetIsTextId(false)
    // afterwards, as the member count does.
    text.SetTextID(id, true);
    text.SetAlignment(1, 1);
}

// A character of the table, or character 0 for a number outside it or a record not filled.
int32_t ShownCharacter(int32_t number)
{
    const CharaDataTable* table = GetCharaDataTable();
    // The range is tested before the table is asked, so IsCharaFilled is never called with a
    // number outside 0 to 127; 128 or -1 gives character 0.
    if (number < 0 || number >= kCharacters || !table || !table->IsCharaFilled(number))
        return 0;
    return number;
}

} // namespace enterroom_detail
using namespace enterroom_detail;

bool EnterRoomWindowUI::Setup(float width, float height, int32_t resultIndex, bool hideUserTexts)
{
    m_hideUserTexts = hideUserTexts;
    const int32_t language = CurrentTextLanguageIndex();
    // Looked up before any part is placed, so a false return leaves a window that was never set up
    // and that the caller must delete.
    const GAME_SearchResultNode* room = GetRoomSearchResult(resultIndex);
    if (!room)
        return false;
    SetupFrame(width, height, 0.0f, 0);
    const bool userContent = NetworkerAllowsUserContent();
    // Both conditions must hold: the networker allows user content and the caller did not ask to
    // hide it. Otherwise Draw shows the replacement label for the room name and the icon falls
    // back to character 0.
    m_showUserTexts = userContent && !hideUserTexts;

    Roommatch::CopyShownRoomName(m_roomNameCopy, room->GetLobbyName());
    m_roomName.Initialize(true);
    m_roomName.mode = game_PlayerText::kModeRecord;
    m_roomName.text = m_roomNameCopy;
    m_roomName.SetPosition(0.0f, (NameNudge(language) - 292.0f) * kEnterScale);
    m_roomName.SetSize(1480.0f * kEnterScale, 56.0f * kEnterScale);
    m_roomName.SetColour(0xFFFFFFFFu);
    PlaceLabel(m_roomNameReplacement, "Online_Room_Guidebutton_3", 0.0f, (NameNudge(language) - 292.0f) * kEnterScale,
               0xFFFFFFFFu, 30.0f);
    PlaceLabel(m_description, "Online_Join_Pop", 0.0f, (HelpNudge(language) + 622.0f) * kEnterScale, kBrown, 30.0f);

    PlaceWindowSlice(m_memberBox, "Common_PlayerBg.hip", 305.33334f, 234.66667f, {30, 30, 4, 4}, 164.0f, 100.0f);
    PlaceIcon(m_memberIcon, "Common_PlayerIcon.hip", 268.66669f, 234.66667f, 42.666668f, 42.666668f);
    m_memberIcon.SetColour(0xFF78CC1Fu);
    Roommatch::FormatMemberCount(m_memberCountText, room->GetMemberCount());
    PlaceLabel(m_memberCount, m_memberCountText, 324.0f, 234.66667f, kBrown, 30.0f);
    m_memberCount.SetIsTextId(false);

    PlaceWindowSlice(m_hostBox, "Common_PlayerBg.hip", -85.333336f, 234.66667f, {28, 28, 8, 8}, 604.0f, 100.0f);
    PlaceWindowSlice(m_hostBand, "Common_PlayerColor.hip", -85.333336f, 270.0f, {148, 0, 60, 256}, 604.0f, 170.66667f);
    m_hostName.Initialize(true);
    m_hostName.mode = game_PlayerText::kModeRecord;
    m_hostName.argB = 445;
    // The name stored in the lobby is used only when the save option is off and hideUserTexts is
    // false; in the other three combinations the platform's name for the owner id is shown.
    m_hostIsPlatformName = !(::IsSaveOption22Off() && !hideUserTexts);
    // A copy: neither the lobby data nor the platform's name cache keep theirs for as long as
    // the window shows it.
    const char16_t* host =
        m_hostIsPlatformName ? QX_UserID::FromU64(room->GetOwnerId()).GetName() : room->GetHostPlayerName();
    // Stops one unit short of the buffer and writes no terminator, so m_hostNameCopy must be zero
    // when Setup starts. A null name copies nothing and leaves it empty.
    for (int32_t i = 0; host && i + 1 < int32_t(std::size(m_hostNameCopy)) && host[i] != u'\0'; ++i)
        m_hostNameCopy[i] = host[i];
    m_hostName.text = m_hostNameCopy;
    // The platform name sits 2 units higher, at 206 and not 208.
    m_hostName.SetPosition(-35.333336f, 208.0f - (m_hostIsPlatformName ? 2.0f : 0.0f));
    PlaceLabel(m_hostLabel, "Online_Room_Details_HOST", -366.66669f, (HostNudge(language) + 272.0f) * kEnterScale,
               0xFFFFFFFFu, language == 1 || (language >= 5 && language <= 8) ? 27.0f : 30.0f);
    m_hostLabel.SetSize(133.33334f, 33.333336f);
    m_hostLabel.SetPivot(0.0f, 0.5f);
    m_hostLabel.SetAlignment(0, 1);
    // The background's width comes from the label, so the label's text, line height and size must
    // be set first. Both have their pivot on the left edge, which keeps their left sides in place
    // when the width differs between languages.
    PlaceWindowSlice(m_hostLabelBackground, "Common_HostBg.hip", -402.66669f, 181.33334f, {56, 0, 44, 64},
               m_hostLabel.GetWidth() + 60.0f, 42.666668f);
    m_hostLabelBackground.SetPivot(0.0f, 0.5f);

    const int32_t character = ShownCharacter(m_showUserTexts ? room->GetOwnerFavouriteChara() : 0);
    if (const CharaDataTable* table = GetCharaDataTable())
        table->FormatWithCharaCode("cmn_icon_a_%s.hip", character, m_iconName, sizeof m_iconName);
    m_characterIcon.Initialize(true);
    SetImageOrBlank(m_characterIcon, m_iconName);
    m_characterIcon.FitToImage(false);
    m_characterIcon.SetPosition(-339.33334f, 233.33334f);

    PlaceWindowSlice(m_fanBox, "Common_CostBg_00.hip", -38.666668f, 256.0f, {56, 0, 16, 64}, 522.66669f, 42.666668f);
    PlaceWindowSlice(m_fanLabelBox, "Common_CostBg_01.hip", -178.66667f, 256.0f, {56, 0, 16, 64}, 232.0f, 42.666668f);
    PlaceIcon(m_fanIcon, "Common_FanIcon_01.hip", -255.33334f, 256.0f, 42.666668f, 42.666668f);
    PlaceLabel(m_fanLabel, "Common_Number_Of_Fans", -175.33334f, (FanNudge(language) + 384.0f) * kEnterScale, kBrown,
               30.0f);
    m_fanLabel.SetSize(173.33334f, 40.0f);
    m_fanCount.Initialize(true);
    m_fanCount.SetPosition(50.666668f, 256.0f);
    m_fanCount.SetColour(kBrown);
    m_fanCount.SetAlignment(1, 1);
    m_fanCount.SetNumber(room->GetOwnerFanCount());

    int32_t values[4] = {};
    // Turns the session flags and area filter into one value per row, in row order 0 to 3.
    Roommatch::EnterRoomValues(room->GetSessionFlags(), room->GetAreaFilter(), values);
    for (int32_t i = 0; i < 4; ++i)
        AddRow(new Online_EnterRoomElement(i, values[i]));
    m_list->SetCursor(0, false);
    m_list->SetCurrentSelected(true);
    SetupButtons(346.66669f);
    FinishSetup(width, height);
    return true;
}

const char* EnterRoomWindowUI::DescriptionId() const
{
    // With no current row, or with the focus on the buttons, the general join text is shown;
    // otherwise the text explains the row under the cursor.
    const Online_RoomRow* row = GetCurrentRow();
    if (!row || row->buttonsFocused)
        return "Online_Join_Pop";
    return row->GetDescriptionId();
}

void EnterRoomWindowUI::Draw(const m::Matrix& world, uint32_t colour)
{
    // Only the top byte of the colour is used, as opacity: 0x80 gives 128 / 255, about 0.5.
    const float alpha = float(colour >> 24) / 255.0f;
    const m::Matrix parts = PartsMatrix(world);
    // Set on each draw so that the description follows the cursor.
    m_description.SetTextID(DescriptionId(), true);
    DrawPart(m_background, parts, alpha);
    // Setup places both parts at the same spot and exactly one is drawn. The cast gives the two
    // different types a common base for the conditional.
    DrawPart(m_showUserTexts ? static_cast<game_UIObject&>(m_roomName) : m_roomNameReplacement, parts, alpha);
    // The order matters: boxes and bands come before the texts and icons that lie on them, as with
    // m_hostLabelBackground before m_hostLabel.
    for (game_UIObject* part : std::initializer_list<game_UIObject*>{
             &m_description, &m_memberBox, &m_memberIcon, &m_memberCount, &m_hostBox, &m_hostBand, &m_hostName,
             &m_hostLabelBackground, &m_hostLabel, &m_characterIcon, &m_fanBox, &m_fanLabelBox, &m_fanIcon,
             &m_fanLabel, &m_fanCount, &m_ng, &m_ok})
        DrawPart(*part, parts, alpha);
    DrawList(world, alpha, GetLayer() + 1);
}

gameEnterRoomWindowController::gameEnterRoomWindowController(IRoomWindowMenu& menu)
    : RoomWindowController(menu, "EnterRoomPopup")
{
}

bool gameEnterRoomWindowController::Prepare(const char* textId, int32_t resultIndex, bool hideUserTexts)
{
    auto* ui = new EnterRoomWindowUI;
    // Setup runs before the window is handed to the base class, so on failure this function still
    // owns it and deletes it. ReleaseWindowUI then also drops a window left from before, and false
    // tells the caller there is nothing to open.
    if (!ui->Setup(kWidth, kHeight, resultIndex, hideUserTexts)) {
        delete ui;
        ReleaseWindowUI();
        return false;
    }
    PrepareWindowUI(ui, textId);
    return true;
}

// Unlike the create window, this one writes no room settings before the flow goes on.
void gameEnterRoomWindowController::Accept() { Menu().PushFlowRequest(kRoomRequestCommit); }

} // namespace Scene::EnterRoom::UI
