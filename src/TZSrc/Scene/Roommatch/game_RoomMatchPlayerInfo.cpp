/*
 * Fills one player's card from a record and draws it, with a title plate that is drawn on its own
 * and not as part of the widget tree. Setup places everything for the large card and marks it
 * filled; ApplyListLayout may then rearrange it for the list, relying on the slot and reserve flag
 * Setup stored. The root holds two faces, the card and the empty slot, which ShowCard and
 * ShowEmpty exchange. Update and Draw do nothing until a Setup has succeeded. The plate's position
 * comes from stored offsets, which have to follow the card's layout.
 */
#include "TZSrc/Scene/Roommatch/game_RoomMatchPlayerInfo.h"

#include <algorithm>
#include <cstdio>

#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Profile/Title/TitlePlate.h"
#include "TZSrc/Scene/Roommatch/RoomLobbyClips.h"
#include "TZSrc/Scene/Roommatch/RoomLobbyParts.h"
#include "TZSrc/UI/OutGameUtility.h"
#include "TZSrc/UI/UIWidgetParts.h"

namespace Scene::RoomMatch::UI {

using namespace Common::UI;

namespace {

constexpr uint32_t kSlotTints[4] = {0xff76c80cu, 0xff3296ddu, 0xfff4b500u, 0xffee446fu};
constexpr uint32_t kReserveColour = 0xffff558du;
constexpr uint32_t kDotLineColour = 0xff9a98a7u;
constexpr const char* kRankImages[4] = {"OnlineRoom_Rank1st.hip", "OnlineRoom_Rank2nd.hip", "OnlineRoom_Rank3rd.hip",
                                        "OnlineRoom_Rank4th.hip"};
// The centre of the 1280 by 720 screen: widget positions count from it, while the title plate is
// drawn at absolute screen points.
constexpr float kScreenX = 640.0f, kScreenY = 360.0f;

// The row of the character table for an id from a peer: a valid (selectable) row below 128.
const CharaRecord* ValidRow(int32_t id)
{
    const CharaDataTable* table = GetCharaDataTable();
    // The range tests come before the selectable test, so the table is asked only about ids within
    // its record count. Callers get null for an unusable id and have to handle it.
    if (table == nullptr || id < 0 || id >= CharaDataTable::kRecordCount || table->IsCharaSelectable(id) == 0)
        return nullptr;
    return table->GetRecord(id);
}

float RoleTextWidth(game_LocalizedText& text) { return text.Measure().x; }

} // namespace

// Runs when m_title gives up its plate, so the reset in Setup releases the previous plate before
// deleting it.
void game_RoomMatchPlayerInfo::TitleDeleter::operator()(Profile::TitlePlate* plate) const
{
    if (plate != nullptr) {
        plate->Release();
        delete plate;
    }
}

game_RoomMatchPlayerInfo::game_RoomMatchPlayerInfo() { game_RoomMatchPlayerInfo::Initialize(true); }

game_RoomMatchPlayerInfo::~game_RoomMatchPlayerInfo() = default;

void game_RoomMatchPlayerInfo::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    Link();
    SetAnimationList(PlayerInfoClips());
}

void game_RoomMatchPlayerInfo::Link()
{
    // The card under m_bg and the empty face under m_none are siblings, so switching one node on
    // or off shows or hides a whole face.
    AttachNamed(*this, m_bg, "PlayerInfoBg");
    AttachNamed(m_bg, m_nameGroup, "PlayerInfoPlayerName");
    AttachNamed(m_nameGroup, m_nameBg, "PlayerInfoPlayerNameBg");
    AttachNamed(m_nameGroup, m_nameBase, "PlayerInfoPlayerNameTextBase");
    AttachNamed(m_nameGroup, m_nameText, "PlayerInfoPlayerNameText");
    AttachNamed(m_nameGroup, m_charaIcon, "PlayerInfoPlayerCharaIcon");
    AttachNamed(m_bg, m_teamNameBg, "PlayerInfoTeamNameBg");
    AttachNamed(m_teamNameBg, m_teamNameText, "PlayerInfoTeamNameText");
    AttachNamed(m_bg, m_playerIcon, "PlayerIcon");
    AttachNamed(m_playerIcon, m_iconFrame, "IconFrame");
    AttachNamed(m_bg, m_roleIcon, "PlayerRoleIcon");
    AttachNamed(m_roleIcon, m_roleText, "PlayerRoleText");
    AttachNamed(m_bg, m_fanBg, "FanBg");
    AttachNamed(m_fanBg, m_fanIcon, "FanIcon");
    AttachNamed(m_fanBg, m_fanText, "FanNumText");
    AttachNamed(m_bg, m_rank, "PlayerInfoRank");
    static constexpr const char* kRankNames[4][2] = {{"PlayerInfoRank1st", "PlayerInfoRank1stText"},
                                                     {"PlayerInfoRank2nd", "PlayerInfoRank2ndText"},
                                                     {"PlayerInfoRank3rd", "PlayerInfoRank3rdText"},
                                                     {"PlayerInfoRank4th", "PlayerInfoRank4thText"}};
    for (int32_t i = 0; i < 4; ++i) {
        AttachNamed(m_rank, m_rankIcons[i], kRankNames[i][0]);
        AttachNamed(m_rankIcons[i], m_rankTexts[i], kRankNames[i][1]);
    }
    AttachNamed(m_rank, m_dotLine, "PlayerInfoRankDotLine");
    AttachNamed(m_bg, m_teamCharaBg, "PlayerInfoTeamCharaBg");
    AttachNamed(m_teamCharaBg, m_teamChara, "PlayerInfoTeamChara");
    AttachNamed(m_teamCharaBg, m_teamCharaRev, "PlayerInfoTeamCharaRevImg");
    AttachNamed(m_bg, m_titleObject, "TitleObject");
    AttachNamed(m_bg, m_frame, "Frame");
    AttachNamed(*this, m_none, "None");
    AttachNamed(m_none, m_noneButtonBg, "NoneButtonBg");
    AttachNamed(m_none, m_noneListNone, "NoneListNone");
    AttachNamed(m_none, m_reserveBg, "ReserveBg");
    AttachNamed(m_reserveBg, m_reserveIcon, "ReserveIcon");
    AttachNamed(m_reserveBg, m_reserveText, "ReserveText");
    AttachNamed(m_none, m_noneFrame, "NoneFrame");
}

// Can be called again for a new record: it places the widgets afresh and undoes the list layout,
// so ApplyListLayout has to follow each time for a card in the list.
void game_RoomMatchPlayerInfo::Setup(const PlayerInfoRecord& r)
{
    // 1. The slot and the name.
    m_filled = 0;
    // A negative slot leaves the card unfilled, so Draw shows nothing, while the values of the
    // previous record remain stored.
    if (r.slot < 0)
        return;
    m_slot = r.slot;
    // Clearing the whole buffer first keeps the tail of a longer previous name from showing behind
    // a shorter one.
    std::fill(std::begin(m_name), std::end(m_name), u'\0');
    for (int32_t i = 0; r.name != nullptr && i < kNameUnits && r.name[i] != 0; ++i)
        m_name[i] = r.name[i];

    // 2. The stored values.
    const CharaRecord* row = ValidRow(r.character);
    // An unusable id is stored as 0, but the icon below is decided by the row, so it is hidden and
    // does not show character 0.
    m_characterIndex = row != nullptr ? r.character : 0;
    m_teamName = r.teamName;
    m_fans = r.fans;
    m_teamCharacter = r.teamCharacter;
    m_teamCharacterIndex = r.teamCharacterIndex;
    // Clamped before narrowing: 70000 becomes 65535 where a bare cast would wrap to 4464, and a
    // negative count becomes 0. Without a places array all four are 0.
    for (int32_t i = 0; i < 4; ++i)
        m_places[i] = uint16_t(r.places != nullptr ? std::clamp(r.places[i], 0, 0xFFFF) : 0);
    m_reserved = r.reserved;
    // An id with its top bit set is replaced by title 0: 0x8005 becomes 0, while 0x7FFF passes
    // unchanged.
    m_titleId = (r.titleId & 0x8000u) != 0 ? 0 : r.titleId;
    m_title.reset(Profile::CreateTitlePlate(m_titleId));

    // 3. The card.
    PlaceSlice(m_bg, "OnlineRoom_PlayerBg_00.hip", -415, 328, 945, 284, 32, 128, 0, 0);
    m_bg.SetColour(kLobbyWhite);

    // 4. The name band.
    const int32_t slotNumber = (m_slot & 3) + 1;
    PlaceNode(m_nameGroup, 0, -78, 945, 128);
    // Band 1 is one shared image coloured by the slot's tint. The other band has an image per slot
    // number that carries its own colour, so it is drawn white.
    if (r.nameBand == 1) {
        PlaceSlice(m_nameBg, "OnlineRoom_PlayerListBg_00.hip", 0, 0, 760, 128, 128, 0, 0, 0);
        m_nameBg.SetColour(kSlotTints[m_slot & 3]);
    } else {
        char image[48];
        std::snprintf(image, sizeof image, "OnlineRoom_PlayerBg_%dP.hip", int(slotNumber));
        PlaceSlice(m_nameBg, image, 0, 0, 945, 128, 128, 0, 0, 0);
        m_nameBg.SetColour(kLobbyWhite);
    }
    PlaceSprite(m_nameBase, "cmn_black.hip", 54, -39, 806, 46);
    m_nameBase.SetDrawFlags(0x20000u);
    // This word and the name text's argC below carry the same slot number in their low part,
    // 0x30702 and 0x10202 for slot 1. Change them as a pair.
    m_nameBase.SetDrawModeWord(0x30700u | uint32_t(slotNumber));
    m_nameText.mode = game_PlayerText::kModeRecord;
    m_nameText.text = m_name;
    m_nameText.argB = int32_t(Design(533));
    m_nameText.argC = int32_t(0x10200u | uint32_t(slotNumber));
    const float nameY = IsSaveOption22Off() ? PickByLanguage(1, 0, 1, 0, 4) - 39.0f : -39.0f;
    PlaceNode(m_nameText, -346, nameY, 812, 46);
    m_nameText.SetPivot(0.0f, 0.5f);
    m_charaIcon.SetActive(row != nullptr);
    if (row != nullptr) {
        char image[64];
        std::snprintf(image, sizeof image, "cmn_icon_a_%s.hip", row->code);
        PlaceSprite(m_charaIcon, image, -410, 2, 128, 128);
    }

    // 5. The team name band.
    PlaceSlice(m_teamNameBg, "OnlineRoom_PlayerNameBg.hip", 56, -70, 833, 62, 32, 0, 0, 0);
    m_teamNameText.mode = game_PlayerText::kModeRecord;
    m_teamNameText.text = m_teamName;
    PlaceNode(m_teamNameText, -402, PickByLanguage(0, -1, 1, 0, 3), 812, 40);
    m_teamNameText.SetColour(kLobbyBrown);

    // 6. The fans.
    PlaceSlice(m_fanBg, "Common_CostBg_00.hip", -24, -13, 506, 64, 56, 0, 16, 0);
    PlaceSprite(m_fanIcon, "Common_FanIcon_01.hip", -180, 0, 64, 64);
    // The number font is looked up again: the panel may have been made before the scene's
    // images were known.
    m_fanText.SetImage("num_UserResource.hip");
    m_fanText.SetNumber(m_fans);
    m_fanText.SetColour(kLobbyBrown);
    m_fanText.SetAlignment(1, 1);
    m_fanText.UpdateSize(true);
    m_fanText.SetPosition(Design(10), 0.0f);

    // 7. The places.
    PlaceNode(m_rank, 0, 0, 945, 284);
    for (int32_t i = 0; i < 4; ++i) {
        // The rows are 36 apart, at Y 6, 42, 78 and 114.
        PlaceSprite(m_rankIcons[i], kRankImages[i], -415, 36.0f * float(i) + 6.0f, 64, 64);
        m_rankTexts[i].SetImage("num_UserResource.hip");
        // Only the displayed number is limited to kMostPlaces; the stored count keeps its value.
        m_rankTexts[i].SetNumber(std::min<int32_t>(m_places[i], kMostPlaces));
        m_rankTexts[i].SetColour(kLobbyBrown);
        m_rankTexts[i].SetAlignment(2, 1);
        m_rankTexts[i].UpdateSize(true);
        m_rankTexts[i].SetPosition(Design(110), 0.0f);
    }
    PlaceSprite(m_dotLine, "Common_DotLine_00.hip", -284, 60, 136, 32);
    // The line is laid out 136 long and 32 high, then turned upright to divide the places from
    // what is beside them.
    m_dotLine.SetPropertyValue(kPropRotation, 90.0f);
    m_dotLine.SetColour(kDotLineColour);
    m_dotLine.SetDrawMode(game_Sprite::kDrawModeTiled);
    // The tile is a quarter of the length, 34 of 136, so the dots repeat four times.
    m_dotLine.SetTilingUVFor({Design(136) / 4.0f, Design(32)}, {Design(136), Design(32)}, {0, 0}, {0, 0});

    // 8. The team characters.
    PlaceSprite(m_teamCharaBg, "OnlineRoom_TeamBg.hip", 336, 41, 256, 256);
    // Both images are hidden first, so a record without a usable team character does not keep the
    // one from the previous Setup.
    m_teamChara.SetActive(false);
    m_teamCharaRev.SetActive(false);
    if (const CharaRecord* team = m_teamCharacter ? ValidRow(m_teamCharacterIndex) : nullptr) {
        char image[64];
        std::snprintf(image, sizeof image, "cmn_%s00.hip", team->code);
        PlaceSprite(m_teamChara, image, 4, -1, 128, 128);
        m_teamChara.SetScale(1.22f, 1.22f);
        std::snprintf(image, sizeof image, "cmn_%s00l.hip", team->code);
        PlaceSprite(m_teamCharaRev, image, 0, 0, 128, 128);
        m_teamChara.SetActive(true);
        m_teamCharaRev.SetActive(true);
    }

    // 9. The title plate's place.
    m_titleOffsetX = Design(-22);
    m_titleOffsetY = Design(74);
    PlaceNode(m_titleObject, -22, 74, 256, 64);

    // 10. The selection frames.
    PlaceSlice(m_frame, "Common_SelectFrame.hip", 0, 0, 760, 284, 42, 46, 44, 36);
    PlaceSlice(m_noneFrame, "Common_SelectFrame.hip", 0, 0, 760, 284, 42, 46, 44, 36);
    m_frame.SetActive(false);
    m_noneFrame.SetActive(false);

    // 11. The empty face.
    PlaceSlice(m_noneButtonBg, "OnlineRoom_PlayerBg_00.hip", 0, 0, 760, 284, 32, 128, 0, 0);
    PlaceSlice(m_noneListNone, "OnlineRoom_PlayerList_None.hip", 0, 0, 760, 284, 32, 100, 0, 0);
    PlaceSlice(m_reserveBg, "OnlineRoom_ReserveBg.hip", 0, 28, 608, 102, 16, 16, 0, 0);
    PlaceSprite(m_reserveIcon, "Common_PlayerIcon.hip", -84, -2, 64, 64);
    m_reserveIcon.SetColour(kReserveColour);
    PlaceText(m_reserveText, "RESERVE", 16, 0, 200, 50, kReserveColour, kLobbyTextSize, 1, 1);
    m_none.SetActive(false);
    m_reserveBg.SetActive(false);

    // 12. The player number icon.
    char icon[48];
    std::snprintf(icon, sizeof icon, "OnlineRoom_PlayerIcon_%02d.hip", int(slotNumber));
    PlaceSprite(m_playerIcon, icon, 0, 0, 128, 64);
    PlaceSprite(m_iconFrame, "OnlineRoom_PlayerIcon_Frame.hip", 0, 0, 128, 64);
    m_playerIcon.SetActive(false);
    m_iconFrame.SetActive(false);

    // 13. The role label: the host, or a friend-reserved slot.
    const int32_t language = LobbyTextLanguage();
    const bool european = language == 1 || (language >= 5 && language <= 8);
    // Each slot but 0 gets the private label here, reserved or not; ApplyListLayout decides
    // whether it is seen.
    PlaceText(m_roleText, m_slot == 0 ? "Online_Room_Details_HOST" : "Online_Private", 0, 0, 200, 50, kLobbyWhite,
              european ? 27.0f : kLobbyTextSize, 0, 1);
    m_roleText.SetPivot(0.0f, 0.5f);
    m_roleText.SetActive(false);
    PlaceSlice(m_roleIcon, m_slot == 0 ? "Common_HostBg.hip" : "OnlineRoom_PrivateBg.hip", m_slot == 0 ? -100 : 0, 0,
               0, 64, 56, 0, 44, 64);
    // The backing is placed with width 0 and sized here to the measured label plus 90, so the
    // label's text and size have to be set before this.
    m_roleIcon.SetSize(RoleTextWidth(m_roleText) + Design(90), Design(64));
    m_roleIcon.SetPivot(0.0f, 0.5f);
    m_roleIcon.SetActive(false);

    // 14. What the card shows now is the base of its clip.
    SaveState(true);
    // Set last, so a card counts as filled only once all its widgets are placed.
    m_filled = 1;
}

// Moves and resizes what Setup placed for the list's smaller 760 wide card, and leaves alone what
// is the same in both layouts.
void game_RoomMatchPlayerInfo::ApplyListLayout()
{
    // Slots run down a column first: 0 is at (-394, -252), 1 at (-394, 86), 2 at (394, -252) and 3
    // at (394, 86).
    const float x = float(m_slot / 2) * 788.0f - 394.0f;
    const float y = float(m_slot % 2) * 338.0f - 252.0f;
    PlaceNode(m_bg, x, y, 760, 284);
    // The empty face goes to the card's own position, so exchanging the faces does not shift the
    // slot.
    m_none.SetPosition(Design(x), Design(y));
    PlaceNode(m_nameBg, 0, 0, 760, 128);
    PlaceNode(m_nameText, -217, -20, 560, 80);
    // The name's limit shrinks with the narrower card, from the 533 of Setup.
    m_nameText.argB = int32_t(Design(373));
    PlaceNode(m_nameBase, 58, -20, 610, 80);
    m_charaIcon.SetPosition(Design(-318), Design(2));
    m_teamNameBg.SetSize(Design(554), Design(62));
    PlaceNode(m_teamNameText, -243, 0, 420, 40);
    m_rank.SetPosition(Design(186), Design(-12));
    m_fanBg.SetPosition(Design(139), Design(-13));
    // The offsets and the node are moved together, as the plate is drawn from the offsets.
    m_titleOffsetX = Design(139);
    m_titleOffsetY = Design(72);
    m_titleObject.SetPosition(m_titleOffsetX, m_titleOffsetY);
    m_playerIcon.SetPosition(Design(-318), Design(14));
    m_playerIcon.SetActive(true);
    m_iconFrame.SetActive(true);

    m_roleIcon.SetPosition(Design(-388), Design(-148));
    const float textWidth = RoleTextWidth(m_roleText);
    // The label starts left of its parent's origin by 4/9 of its own width: one 180 wide runs from
    // -80 to 100.
    m_roleText.SetPosition(-textWidth * 4.0f / 9.0f, Design(PickByLanguage(0, -2, 0, -2, 2)));
    m_roleText.SetPivot(0.0f, 0.5f);
    // The host's slot shows its label always, the other slots only when they are reserved.
    const bool role = m_slot == 0 || m_reserved;
    m_roleIcon.SetActive(role);
    m_roleText.SetActive(role);

    m_teamNameBg.SetActive(false);
    m_teamNameText.SetActive(false);
    m_teamCharaBg.SetActive(false);
    // Setup saved the large layout as the clips' base. Saving again makes the list layout the
    // base, or a clip such as "pick" would work from the old positions.
    m_bg.SaveState(true);
    SaveState(false);
}

void game_RoomMatchPlayerInfo::ShowCard()
{
    m_bg.SetActive(true);
    m_none.SetActive(false);
}

// Making m_none active also keeps Draw from drawing the title plate, which is outside the tree and
// would otherwise stay on the empty slot.
void game_RoomMatchPlayerInfo::ShowEmpty()
{
    m_bg.SetActive(false);
    m_none.SetActive(true);
}

// The reserve mark is a child of the empty face, so it is seen only while that face is shown.
void game_RoomMatchPlayerInfo::ShowReserve(bool show) { m_reserveBg.SetActive(show); }

void game_RoomMatchPlayerInfo::Select()
{
    // Both faces get their frame, so the slot still looks selected if its face changes meanwhile.
    m_frame.SetActive(true);
    m_noneFrame.SetActive(true);
    PlayAnimation("pick");
}

void game_RoomMatchPlayerInfo::Deselect()
{
    m_frame.SetActive(false);
    m_noneFrame.SetActive(false);
}

// Scale, alpha and extra Y affect the plate only when it is drawn in the list; the large card
// draws it at scale 1.
void game_RoomMatchPlayerInfo::SetTitleScale(float x, float y)
{
    m_titleScaleX = x;
    m_titleScaleY = y;
}

void game_RoomMatchPlayerInfo::SetTitleAlpha(float alpha) { m_titleAlpha = alpha; }
void game_RoomMatchPlayerInfo::SetTitleOffsetY(float y) { m_titleExtraY = y; }

void game_RoomMatchPlayerInfo::Update()
{
    if (m_filled != 0 && m_title != nullptr)
        m_title->Update();
}

// Finds the plate's screen point by scaling its offset about the screen's centre. With scale 0.5,
// a card at X -200 and an offset of 100, X is 640 - 50 = 590. The extra Y is added after scaling,
// so it moves the plate by its full amount.
UIPoint game_RoomMatchPlayerInfo::ListTitlePoint() const
{
    const float cardX = m_bg.GetPropertyValue(kPropPositionX), cardY = m_bg.GetPropertyValue(kPropPositionY);
    return {m_titleScaleX * (m_titleOffsetX + cardX) + kScreenX,
            m_titleScaleX * (cardY + m_titleOffsetY) + kScreenY + m_titleExtraY};
}

void game_RoomMatchPlayerInfo::Draw(float depth, int32_t layer, bool inList)
{
    if (m_filled == 0)
        return;
    const bool plate = m_title != nullptr && !m_none.IsActive();
    // In the list this call draws the plate alone and leaves out the widget tree, so the tree has
    // to be drawn separately.
    if (inList) {
        if (plate) {
            const UIPoint p = ListTitlePoint();
            m_title->DrawScaled(p.x, p.y, depth, m_titleScaleX, m_titleScaleY, m_titleAlpha, layer, false);
        }
        return;
    }
    SetDepth(depth, layer, true);
    DrawAtScreenCentre(*this);
    // The plate follows the tree so that it is drawn after the card it lies on.
    if (plate) {
        const float x = kScreenX + m_bg.GetPropertyValue(kPropPositionX) + m_titleOffsetX;
        const float y = kScreenY + m_bg.GetPropertyValue(kPropPositionY) + m_titleOffsetY;
        m_title->Draw(x, y, depth, 1.0f, layer, false);
    }
}

} // namespace Scene::RoomMatch::UI
