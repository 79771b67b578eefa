/*
 * Lays out and draws four lobby widgets, each a small tree of parts held as members. A constructor
 * initialises its object and links the parts by name; Setup or Build then gives them images, texts
 * and places, and Draw sets the depth before drawing the tree. The header draws in its own
 * coordinates, the others relative to the screen centre. Two widgets change after that: SetCounts
 * rewrites the member figures, and Show or Hide starts a slide that Update advances and Draw
 * applies as an x offset.
 */
#include "TZSrc/Scene/Roommatch/RoomLobbyBars.h"

#include <algorithm>
#include <cstdio>

#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Roommatch/RoomLobbyParts.h"
#include "TZSrc/UI/UIWidgetParts.h"

namespace Scene::RoomMatch::UI {

using namespace Common::UI;

namespace {

// Turns design units into UI units: a name row at 100 lands at 66.667.
constexpr float kTwoThirds = 0.6666667f;

// The name text's and the title text's offsets by the text language (design units).
float NameOffset(int32_t language)
{
    if (language == 0)
        return -2.0f;
    if (language == 4)
        return 0.0f;
    // Negative values get -3 as well; from 9 on the row is not moved.
    return language <= 8 ? -3.0f : 0.0f;
}

float TitleOffset(int32_t language)
{
    // Languages 0 and 4 match neither test and keep the title at 48, which is 32 in UI units; 2
    // and 3 put it at 45, or 30.
    if (language == 1 || (language >= 5 && language <= 8))
        return -2.0f;
    if (language == 2 || language == 3)
        return -3.0f;
    return 0.0f;
}

// The text rows of the member count: -3 simplified Chinese, +1 Korean, -2 the others.
float CountRowOffset(int32_t language) { return language == 3 ? -3.0f : language == 4 ? 1.0f : -2.0f; }

} // namespace

// ---- Header ---------------------------------------------------------------------------------

game_RoomMatrchHeaderBg::game_RoomMatrchHeaderBg() { game_RoomMatrchHeaderBg::Initialize(true); }

void game_RoomMatrchHeaderBg::Initialize(bool clearName)
{
    // The base goes first and the parts are linked afterwards, so each call ends with the tree
    // attached.
    game_UIObject::Initialize(clearName);
    Link();
}

void game_RoomMatrchHeaderBg::Link()
{
    AttachNamed(*this, m_root, "HeaderBg");
    AttachNamed(m_root, m_bg, "HeaderBgSprite");
    AttachNamed(m_root, m_nameText, "PlayerNameText");
    AttachNamed(m_root, m_titleText, "RoomNumberText");
}

void game_RoomMatrchHeaderBg::Setup(const char16_t* roomName)
{
    const int32_t language = LobbyTextLanguage();
    m_root.SetPosition(0.0f, 0.0f);
    SetImageOrBlank(m_bg, "OnlineRoom_Header.hip");
    m_bg.SetPosition(0.0f, 0.0f);
    m_bg.SetStretchRegion(459.0f, 0.0f, 3.0f, 0.0f);
    m_bg.SetSize(622.667f, 170.667f);
    m_bg.SetPivot(0.0f, 0.0f);

    // Clearing all 32 units removes the tail of a longer earlier name. At most 20 are then copied,
    // so a terminator follows even a name that fills its storage.
    std::fill(std::begin(m_name), std::end(m_name), u'\0');
    // The name is read up to its terminator: a shorter name's storage may end there.
    for (int32_t i = 0; roomName != nullptr && i < kRoomNameUnits && roomName[i] != u'\0'; ++i)
        m_name[i] = roomName[i];
    m_nameText.SetPosition(72.667f, (102.0f + NameOffset(language)) * kTwoThirds);
    m_nameText.SetSize(0.0f, 0.0f);
    m_nameText.SetColour(kLobbyWhite);
    m_nameText.mode = game_PlayerText::kModeLoose;
    m_nameText.text = m_name;
    m_nameText.argA = 0;
    m_nameText.flagsA = 256;
    m_nameText.useFlags = 1;
    m_nameText.SetPivot(0.0f, 0.5f);

    m_titleText.SetPosition(72.667f, (48.0f + TitleOffset(language)) * kTwoThirds);
    m_titleText.SetSize(400.0f, 33.333f);
    m_titleText.SetTextColour(kLobbyWhite);
    m_titleText.SetTextID("Online_Menu_2", true);
    m_titleText.SetAlignment(0, 1);
    m_titleText.SetPivot(0.0f, 0.5f);
}

void game_RoomMatrchHeaderBg::Draw(float depth, int32_t layer)
{
    SetDepth(depth, layer, true);
    DrawTree(nullptr, 1.0f);
}

// ---- UI on/off guide ---------------------------------------------------------------------------

game_RoomMatchUIOnOffGuide::game_RoomMatchUIOnOffGuide() { game_RoomMatchUIOnOffGuide::Initialize(true); }

void game_RoomMatchUIOnOffGuide::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    Link();
}

void game_RoomMatchUIOnOffGuide::Link()
{
    AttachNamed(*this, m_root, "UIOnOffGuide");
    AttachNamed(m_root, m_icon, "Icon");
    AttachNamed(m_root, m_glyph, "GuideButton");
}

void game_RoomMatchUIOnOffGuide::Setup()
{
    m_root.SetPosition(547.333f, -206.667f);
    m_root.SetSize(85.333f, 85.333f);
    SetImageOrBlank(m_icon, "Online_GuideIcon_00.hip");
    m_icon.SetPosition(0.0f, 0.0f);
    m_icon.SetSize(42.667f, 42.667f);
    m_glyph.SetIcon(22);
    m_glyph.SetPosition(33.333f, 13.333f);
    m_glyph.SetSize(42.667f, 42.667f);
    m_glyph.SetColour(kLobbyWhite);
}

void game_RoomMatchUIOnOffGuide::Draw(float depth, int32_t layer)
{
    SetDepth(depth, layer, true);
    DrawAtScreenCentre(*this);
}

// ---- Member count --------------------------------------------------------------------------

game_RoomMatchPlayerNum::game_RoomMatchPlayerNum() { game_RoomMatchPlayerNum::Initialize(true); }

void game_RoomMatchPlayerNum::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    Link();
}

void game_RoomMatchPlayerNum::Link()
{
    AttachNamed(*this, m_bg, "PlayerNumBg");
    AttachNamed(m_bg, m_icon, "PlayerNumIcon");
    AttachNamed(m_bg, m_text, "PlayerNumText");
    // The friend counter is a group of its own under this plate, which lets SetCounts switch it
    // through m_privateBg alone.
    AttachNamed(*this, m_privateBg, "PrivatePlayerNumBg");
    AttachNamed(m_privateBg, m_privateIcon, "PrivatePlayerNumIcon");
    AttachNamed(m_privateBg, m_privateText, "PrivatePlayerNumText");
    AttachNamed(m_privateBg, m_privateNum, "PrivatePlayerNumTextNum");
}

void game_RoomMatchPlayerNum::Build()
{
    const float y = CountRowOffset(LobbyTextLanguage());
    PlaceSlice(m_bg, "OnlineRoom_ParticipantsBg.hip", 268, -484, 156, 60, 16, 16, 0, 0);
    PlaceSprite(m_icon, "Common_PlayerIcon.hip", -41, 0, 64, 64);
    m_icon.SetScale(0.7f, 0.7f);
    m_icon.SetColour(0xff69c40au);
    std::snprintf(m_openText, sizeof m_openText, "2/2");
    PlaceText(m_text, m_openText, 21, y, 100, 48, kLobbyBrown, kLobbyTextSize, 0, 1);
    // The figures are literal text such as "2/2", not a text ID like Online_Plate_privat below.
    m_text.SetIsTextId(false);
    PlaceSlice(m_privateBg, "OnlineRoom_ParticipantsBg.hip", 621, -484, 540, 60, 16, 16, 0, 0);
    PlaceSprite(m_privateIcon, "Common_PlayerIcon.hip", -233, 0, 64, 64);
    m_privateIcon.SetScale(0.7f, 0.7f);
    m_privateIcon.SetColour(0xffff558du);
    PlaceText(m_privateText, "Online_Plate_privat", -30, y, 360, 48, kLobbyBrown, kLobbyTextSize, 0, 1);
    std::snprintf(m_friendText, sizeof m_friendText, "0/0");
    PlaceText(m_privateNum, m_friendText, 209, y, 100, 48, kLobbyBrown, kLobbyTextSize, 0, 1);
    m_privateNum.SetIsTextId(false);
}

// Open-slot members are the total less those in friend slots. With 3 members, 2 open slots, 1
// friend member and 2 friend slots the texts become "2/2" and "1/2".
void game_RoomMatchPlayerNum::SetCounts(int32_t members, int32_t openSlots, int32_t friendMembers, int32_t friendSlots)
{
    std::fill(std::begin(m_openText), std::end(m_openText), '\0');
    std::fill(std::begin(m_friendText), std::end(m_friendText), '\0');
    // A room holds four members: each figure is one digit.
    auto digit = [](int32_t v) { return int(std::clamp(v, 0, 9)); };
    // The clamp keeps each figure to one character, so the text and its terminator exactly fill
    // the 4-byte buffer; a negative difference shows as 0.
    std::snprintf(m_openText, sizeof m_openText, "%d/%d", digit(members - friendMembers), digit(openSlots));
    m_text.SetTextID(m_openText, false);
    // Without friend slots the second counter is switched off and its text stays empty from the
    // clearing above. A later call with friend slots has to switch the plate on again.
    if (friendSlots <= 0) {
        m_privateBg.SetActive(false);
        return;
    }
    std::snprintf(m_friendText, sizeof m_friendText, "%d/%d", digit(friendMembers), digit(friendSlots));
    m_privateNum.SetTextID(m_friendText, false);
    m_privateBg.SetActive(true);
}

void game_RoomMatchPlayerNum::Draw(float depth, int32_t layer)
{
    SetDepth(depth, layer, true);
    DrawAtScreenCentre(*this);
}

// ---- Start banner ----------------------------------------------------------------------------

game_RoomMatchActionBg::game_RoomMatchActionBg() { game_RoomMatchActionBg::Initialize(true); }

void game_RoomMatchActionBg::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    Link();
}

void game_RoomMatchActionBg::Link()
{
    AttachNamed(*this, m_bgNode, "ActionBg");
    AttachNamed(m_bgNode, m_icon, "Icon");
    AttachNamed(m_bgNode, m_text, "Text");
}

void game_RoomMatchActionBg::Build()
{
    PlaceSlice(m_bgNode, "OnlineRoom_ActionBg_01.hip", 641, -402, 640, 128, 80, 0, 28, 0);
    m_icon.SetIcon(4);
    // By the save-data language: 0 Japanese, 1 English, 2 traditional Chinese, 3 Korean,
    // 4 simplified Chinese, 5 French, 6 Italian, 7 German, 8 Spanish.
    static constexpr float kIconAt[9][2] = {{-116, 2}, {-137, 3}, {-116, 2}, {-102, 2}, {-116, 3},
                                            {-109, 3}, {-116, 3}, {-84, 3},  {-116, 3}};
    const int32_t language = CSaveDataManager::GetInstance()->GetLanguage();
    // A language outside 0-8 uses row 0. Language 7 puts the icon at (-84, 3) in design units.
    const float* at = kIconAt[language >= 0 && language < 9 ? language : 0];
    m_icon.SetPosition(Design(at[0]), Design(at[1]));
    PlaceText(m_text, "Online_Room_ComStart", 15, -3, 400, 40, kLobbyWhite, kLobbyTextSize, 0, 1);
    // Build leaves the banner hidden, a full slide to the right, until Show is called.
    m_state = kHidden;
    m_counter = 0;
    m_offset = Design(640);
}

// The offset is left alone here; the next Update works it out from counter 0. A call restarts the
// slide even when the banner is already in, so calling it before every Update would hold the
// banner at the start.
void game_RoomMatchActionBg::Show()
{
    m_state = kSlidingIn;
    m_counter = 0;
}

// Starts from the resting place whatever the offset was: a hide during the slide-in jumps to 0
// first, then moves out.
void game_RoomMatchActionBg::Hide()
{
    m_state = kSlidingOut;
    m_counter = 0;
    m_offset = 0.0f;
}

void game_RoomMatchActionBg::Update()
{
    // The counter is read before it advances, so the first update after Show or Hide works with 0
    // and the ninth with 8, where the slide ends.
    const float c = float(m_counter);
    if (m_state == kSlidingIn) {
        // Counter 2 leaves 0.75 of the distance, counter 8 none.
        m_offset = (1.0f - c / float(kSlideFrames)) * Design(640);
        if (m_counter >= kSlideFrames) {
            m_state = kShown;
            m_offset = 0.0f;
        }
    } else if (m_state == kSlidingOut) {
        m_offset = c / float(kSlideFrames) * Design(640);
        if (m_counter >= kSlideFrames) {
            m_state = kHidden;
            m_offset = Design(640);
        }
    }
    // Runs on in the resting states too, where it has no effect; Show and Hide set it back to 0.
    ++m_counter;
}

void game_RoomMatchActionBg::Draw(float depth, int32_t layer)
{
    SetDepth(depth, layer, true);
    // The slide is applied only while drawing; the parts keep the positions Build gave them.
    DrawAtScreenCentre(*this, m_offset);
}

} // namespace Scene::RoomMatch::UI
