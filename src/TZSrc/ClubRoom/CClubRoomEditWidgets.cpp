// The club-room editor's header, floor-kind tab and shortcut icons.
#include "TZSrc/ClubRoom/CClubRoomEditWidgets.h"

#include "QXLib/Text/ImmediateText.h"
#include "TZSrc/GameState/TeamNameTable.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "TZSrc/Scene/Fade/FadeDraw.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/UI/game_UserResource.h"
#include "platform/Math.h"

namespace Scene::ClubRoom {

namespace {

namespace ui = Common::UI;

// One static set owns the header, the floor-kind tab and two shortcut icons, and the free
// functions at the end build, refresh, update, draw and release it. Building releases the old set
// first, and a room that is not editable leaves it empty, so the other functions test the pointers
// before use. Drawing picks widgets by edit state; the header and icons take their slide and fade
// from the hide state they inherit. The tab and icons update their trees as they draw, while the
// header's money is updated separately.
constexpr float kWidgetScale = 0.666667f;
constexpr float kWidgetSlide = 20.0f;
constexpr float kWidgetDepth = 0.0f;
constexpr int32_t kWidgetLayer = 142;
constexpr int32_t kHeaderLayer = 141;
constexpr int32_t kWidgetLanguageKorean = 3;
constexpr int32_t kWidgetLanguageSimplified = 4;
constexpr uint32_t kNameFlags = 0x101;
constexpr int32_t kNameWidth = 256;
constexpr float kShortcutX[2] = {110.00005f, 198.00009f};
constexpr float kShortcutY = 625.3336f;

int32_t FindWidgetImage(const char* name)
{
    // A missing image gives -1, whatever the lookup may have left in handle.
    int32_t handle = -1;
    return GAME_CETCManager::GetInstance().FindTexture(name, &handle, nullptr, nullptr, nullptr) ? handle : -1;
}

} // namespace

// ---- The header ---------------------------------------------------------------------------------

CClubRoomHeader::CClubRoomHeader() = default;
// Defined here because the header only forward-declares game_UserResource, and unique_ptr needs
// the complete type to delete it.
CClubRoomHeader::~CClubRoomHeader() = default;

void CClubRoomHeader::Build()
{
    m_money = std::make_unique<ui::game_UserResource>();
    m_money->Setup(false);
    // Amounts are set before the layout, in the same order as in Refresh.
    m_money->UpdateAmounts();
    m_money->UpdateLayout();
    m_money->SetScale(1.0f, 1.0f);
    m_money->SetPivot(0.5f, 0.5f);
    side = 0;
    distance = kWidgetSlide;
}

void CClubRoomHeader::Update()
{
    if (m_money)
        m_money->UpdateTree();
}

void CClubRoomHeader::Refresh()
{
    if (!m_money)
        return;
    m_money->UpdateAmounts();
    m_money->UpdateLayout();
}

const char16_t* CClubRoomHeader::GetTeamName() const
{
    TeamNameTable* table = TeamNameTable::GetInstance();
    if (table == nullptr)
        return nullptr;
    // The table is built on every call, and DrawAt calls this each time it draws. The returned
    // pointer belongs to the team's record, so use it at once and do not keep it.
    table->Build();
    const TeamNameRecord* team = table->GetUserTeam(roomIndex);
    return team == nullptr ? nullptr : team->name.c_str();
}

void CClubRoomHeader::DrawAt(float depth, int32_t layer)
{
    // Every y below adds this offset, so the band, both text lines and the money slide as one.
    const float o = GetHideOffset();
    const uint32_t alphaMask = GetHideAlphaMask();
    const float frame[4] = {-0.3f, o - 0.3f, 622.66669f, 170.66667f};
    const float stretch[4] = {459.0f, 0.0f, 3.0f, 256.0f};
    DrawSprite2D(FindWidgetImage("ClubRoom_HeaderBg.hip"), frame, stretch, depth, uint32_t(layer),
                 alphaMask | 0xFFFFFFu, 0, 0, nullptr, 1.0f, 1.0f);

    const int32_t language = CSaveDataManager::GetInstance()->GetLanguage();
    // The size also places the text: at offset 0 a size of 30 puts the title at 29.7 and the name
    // at 67.7, while Korean's 32 moves both down by 2.
    const float size = language == kWidgetLanguageKorean ? 32.0f : language == kWidgetLanguageSimplified ? 29.0f : 30.0f;
    TextDrawParam title;
    title.textId = "Clubroom_List_Item_01";
    title.number = roomIndex + 1;
    title.size = size;
    title.posX = 75.7f;
    title.posY = o - 0.3f + size;
    // The colour's own alpha is stripped so that the hide state's alpha decides: a mask of
    // 0x80000000 gives 0x80794016.
    title.colour = alphaMask | (kNameColour & 0xFFFFFFu);
    title.depth = depth;
    title.renderLayer = layer;
    cons_LocalizeText::DrawTextInLine(&title, 30.0f, 1, 0);

    // Without a team name only this line is left out; the room number and money still show.
    if (const char16_t* name = GetTeamName())
        DrawFontTextEx(name, 75.7f, o - 0.3f + size + 38.0f, layer, kNameFlags, depth,
                       alphaMask | (kNameColour & 0xFFFFFFu), 1.0f, kNameWidth, 0, nullptr, 0, 0);

    if (m_money) {
        const plat::math::Vec2 at{1306.6667f, o + 34.666668f};
        const plat::math::Vec2 scale{1.0f, 1.0f};
        m_money->SetDepth(depth, layer, true);
        m_money->DrawTreeAt(&at, &scale, 0.0f, GetHideVisibility());
    }
}

// ---- The floor-kind tab -------------------------------------------------------------------------

void CClubRoomFloorTypeTab::TabItem::Build(int32_t index)
{
    // The sign mirrors item 1 about the tab's centre. After scaling, the items sit at -130 and
    // 130, one base width of 260 apart, with each button on the outer side, 150 from its item's
    // centre.
    const float sign = index == 0 ? 1.0f : -1.0f;
    base.SetName("Base", 0);
    base.SetSize(260.0001f, 42.666687f);
    base.SetStretchRegion(26.0f, 0.0f, 4.0f, 64.0f);
    base.SetScale(sign, 1.0f);
    icon.SetName("Icon", 0);
    icon.SetImage(index == 0 ? "ClubRoom_LocationIcon_00.hip" : "ClubRoom_LocationIcon_01.hip");
    icon.SetSize(42.666687f, 42.666687f);
    icon.SetPosition(sign * -150.0f * kWidgetScale, -4.000002f);
    text.SetName("Text", 0);
    text.SetTextID(index == 0 ? "Clubroom_FloorTab_01" : "Clubroom_FloorTab_02", false);
    text.SetAlignment(1, 1);
    text.SetPosition(sign * 75.0f * kWidgetScale, 0.0f);
    button.SetName("Button", 0);
    button.SetIcon(ui::game_CommonIcon::kNoIcon);
    button.SetIcon(index == 0 ? 21 : 23);
    button.SetPosition(sign * -225.0f * kWidgetScale, 0.0f);
    AddChild(&base);
    AddChild(&icon);
    AddChild(&text);
    AddChild(&button);
    SetPosition(sign * -195.0f * kWidgetScale, 0.0f);
    ApplyLook();
}

void CClubRoomFloorTypeTab::TabItem::ApplyLook()
{
    // Disabled overrides selected in the look, but the selected flag is kept and shows again once
    // the item is enabled. The button's look is not changed here.
    const bool on = enabled != 0;
    baseImage = on && selected ? "ClubRoom_FloorTab_02.hip" : "ClubRoom_FloorTab_00.hip";
    base.SetImage(baseImage);
    const uint32_t alpha = on ? 0xFF000000u : 0x7F000000u;
    base.SetColour(alpha | 0xFFFFFFu);
    icon.SetColour(alpha | 0xFFFFFFu);
    text.SetTextColour(!on ? kDisabledText : selected ? kSelectedText : kUnselectedText);
}

void CClubRoomFloorTypeTab::TabItem::SetSelected(bool on)
{
    // A disabled item ignores deselection as well as selection, and the request is not remembered
    // for when it is enabled again.
    if (!enabled)
        return;
    selected = on ? 1 : 0;
    ApplyLook();
}

void CClubRoomFloorTypeTab::TabItem::SetEnabled(bool on)
{
    enabled = on ? 1 : 0;
    ApplyLook();
}

void CClubRoomFloorTypeTab::Build()
{
    for (int32_t i = 0; i < 2; ++i) {
        // Set directly, not through SetSelected, because the item's Build ends by applying the
        // look from this flag.
        items[i].selected = i == 0 ? 1 : 0;
        items[i].Build(i);
        AddChild(&items[i]);
    }
    SetDepth(0.0f, kWidgetLayer, true);
}

void CClubRoomFloorTypeTab::Select(int32_t tab)
{
    // Tabs count from 1 although the items count from 0; any other number keeps the current
    // selection.
    if (tab != 1 && tab != 2)
        return;
    items[0].SetSelected(tab == 1);
    items[1].SetSelected(tab == 2);
}

void CClubRoomFloorTypeTab::OnEvent(int32_t code)
{
    // Code 9 is the one that enables items; 10 and 11 each disable one and leave the other as it
    // was, so a change from 10 to 11 needs a 9 in between.
    switch (code) {
    case 9:
        items[0].SetEnabled(true);
        items[1].SetEnabled(true);
        break;
    case 10: items[1].SetEnabled(false); break;
    case 11: items[0].SetEnabled(false); break;
    default: break;
    }
}

void CClubRoomFloorTypeTab::DrawAt()
{
    const plat::math::Vec2 at{640.0f, 648.0f};
    const plat::math::Vec2 scale{1.0f, 1.0f};
    // UpdateClubRoomEditWidgets does not reach the tab, so its tree is updated here, only in
    // frames that draw it.
    UpdateTree();
    DrawTreeAt(&at, &scale, 0.0f, 1.0f);
}

// ---- The shortcut icons -------------------------------------------------------------------------

void CClubRoomShortcutIcon::Build(int32_t iconKind, int32_t glyph)
{
    kind = iconKind;
    side = 1;
    distance = kWidgetSlide;
    const char* image = iconKind == 20 ? "ClubRoom_GuideIcon_02.hip" : iconKind == 28 ? "ClubRoom_GuideIcon_01.hip" : nullptr;
    // Returning before AddChild leaves the icon without children, which is what DrawAt tests to
    // skip it.
    if (image == nullptr)
        return;
    picture.SetName("Icon", 0);
    picture.SetImage(image);
    picture.SetSize(85.333374f, 85.333374f);
    glyphIcon.SetName("Button", 0);
    glyphIcon.SetIcon(ui::game_CommonIcon::kNoIcon);
    glyphIcon.SetIcon(glyph);
    glyphIcon.SetPosition(17.333342f, 24.666679f);
    AddChild(&picture);
    AddChild(&glyphIcon);
    SetDepth(0.0f, kWidgetLayer, true);
}

void CClubRoomShortcutIcon::DrawAt(float depth, int32_t layer)
{
    ui::UIObjectList children;
    GetChildren(children);
    if (children.empty())
        return;
    // Depth and layer are applied again on each draw, replacing those set by Build.
    SetDepth(depth, layer, true);
    const plat::math::Vec2 at{x, y + GetHideOffset()};
    const plat::math::Vec2 scale{1.0f, 1.0f};
    UpdateTree();
    DrawTreeAt(&at, &scale, 0.0f, GetHideVisibility());
}

// ---- The set of them ----------------------------------------------------------------------------

ClubRoomEditWidgets& GetClubRoomEditWidgets()
{
    // Created on the first call and kept until the program ends. The reference stays valid across
    // a release, but pointers taken from inside it do not.
    static ClubRoomEditWidgets widgets;
    return widgets;
}

void ReleaseClubRoomEditWidgets()
{
    ClubRoomEditWidgets& w = GetClubRoomEditWidgets();
    // Resetting an empty pointer does nothing, so releasing twice or before any build is harmless.
    w.header.reset();
    w.floorTab.reset();
    w.shortcuts[0].reset();
    w.shortcuts[1].reset();
}

void BuildClubRoomEditWidgets(int32_t room, bool editable)
{
    // Comes before the editable test, so entering a room that is not editable also drops the
    // previous room's widgets.
    ReleaseClubRoomEditWidgets();
    if (!editable)
        return;
    ClubRoomEditWidgets& w = GetClubRoomEditWidgets();
    w.header = std::make_unique<CClubRoomHeader>();
    w.header->Build();
    // Can follow Build because the room index is first read when the header draws.
    w.header->roomIndex = int16_t(room);
    // Pairs of icon kind and button glyph, in the order of kShortcutX: kind 28 at x 110, kind 20
    // at x 198.
    static constexpr int32_t kKinds[2][2] = {{28, 25}, {20, 27}};
    for (int32_t i = 0; i < 2; ++i) {
        w.shortcuts[i] = std::make_unique<CClubRoomShortcutIcon>();
        w.shortcuts[i]->Build(kKinds[i][0], kKinds[i][1]);
        w.shortcuts[i]->x = kShortcutX[i];
        w.shortcuts[i]->y = kShortcutY;
    }
    w.floorTab = std::make_unique<CClubRoomFloorTypeTab>();
    w.floorTab->Build();
}

void ShowClubRoomHeaderRoom(int32_t room)
{
    if (CClubRoomHeader* h = GetClubRoomEditWidgets().header.get()) {
        h->roomIndex = int16_t(room);
        // Only the money needs refreshing; the number and team name are read from roomIndex at the
        // next draw.
        h->Refresh();
    }
}

void UpdateClubRoomEditWidgets()
{
    if (CClubRoomHeader* h = GetClubRoomEditWidgets().header.get())
        h->Update();
}

void DrawClubRoomEditWidgets(uint32_t editState, int32_t heldCategory)
{
    ClubRoomEditWidgets& w = GetClubRoomEditWidgets();
    // Nothing at all is drawn in state 1, even if the widgets exist.
    if (editState == 1)
        return;
    // State 4 is not among the shortcut states below, so the tab and the icons do not appear
    // together.
    if (editState == 4 && heldCategory == 3 && w.floorTab)
        w.floorTab->DrawAt();
    if (w.header)
        w.header->DrawAt(kWidgetDepth, kHeaderLayer);
    // State 1 has already returned, so the first test stands for states 0, 2 and 3.
    const bool shortcuts = editState <= 3 || editState == 13 || editState == 14 || editState == 16;
    if (shortcuts)
        for (auto& s : w.shortcuts)
            if (s)
                s->DrawAt(kWidgetDepth, kWidgetLayer);
}

} // namespace Scene::ClubRoom
