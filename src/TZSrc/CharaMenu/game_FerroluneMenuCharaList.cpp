/*
 * Keeps up to nine scroll lists of character buttons, one per tab, and draws the current one under
 * a header of its own. Setup must run first, because it creates the lists and page icons; until
 * then AddButton returns at once and the other methods skip the null entries. AddButton fills the
 * tabs in order, Update then settles which tab is current and passes input to its list, and Draw
 * reads that state without changing it. The lists and icons are owned here and freed by Release,
 * which the destructor and Reset also call. The team table is only borrowed, and the pointer to it
 * outlives a Reset.
 */
#include "TZSrc/CharaMenu/game_FerroluneMenuCharaList.h"

#include <cstdio>
#include <cstring>

#include "TZSrc/CharaMenu/ButtonHighlight.h"
#include "TZSrc/CharaMenu/CharaMenuCanvas.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuCharaButton.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/UI/game_ElementList.h"

namespace Scene::CharaMenu {

namespace {

using Common::UI::game_ElementList;
using Common::UI::ScrollViewParam;

constexpr float kScrollStep = 50.0f;
constexpr float kRowSpacing = -20.0f;
constexpr uint32_t kListLayoutByte = 5;

// Gives null for an element of another class and also for a null item, since dynamic_cast of a
// null pointer is null; callers can pass the result of an empty list straight in.
game_FerroluneMenuCharaButton* ButtonOf(Common::UI::game_ElementBase* item)
{
    auto* wrap = dynamic_cast<game_FerroluneMenuCharaButtonScrollWrap*>(item);
    return wrap ? wrap->GetButton() : nullptr;
}

// The sort label's lift in design px for the language setting.
float SortLabelLift(int32_t language) { return language == kJapanese ? 1.0f : language == kKorean ? 2.0f : 0.0f; }

} // namespace

// Flags 1 and 0 give "KIV_Order_Up_Name". The longest result, "KIV_Order_Down_Default", takes 23
// bytes with its terminator, so the 32-byte buffer never cuts an id short.
void MakeSortLabelId(char out[32], int32_t sortUp, int32_t sortDefault)
{
    std::snprintf(out, 32, "KIV_Order_%s_%s", sortUp ? "Up" : "Down", sortDefault ? "Default" : "Name");
}

game_FerroluneMenuCharaList::~game_FerroluneMenuCharaList() { Release(); }

// Release has to come before the fields are cleared and before Setup stores new pointers,
// otherwise a second Setup would leak the nine lists and icons of the first.
void game_FerroluneMenuCharaList::Reset()
{
    Release();
    lastTab = groupKey = currentTab = dimmed = 0;
    sortUp = sortDefault = 1;
    std::memset(titles, 0, sizeof titles);
}

void game_FerroluneMenuCharaList::Setup(float x, float y, float width, float height)
{
    Reset();
    changed = 0;
    ScrollViewParam p;
    p.originX = x;
    p.originY = y;
    p.viewWidth = width;
    p.viewHeight = height;
    p.mode = Common::UI::kModeCursor;
    p.barAllowed = 1;
    p.barStyle = 1;
    p.scrollStep = kScrollStep;
    p.cursorSound = 1;
    p.maskValue = kListLayoutByte;
    p.wrap = 1;
    p.spacing = kRowSpacing;
    p.clamp = 0;
    p.paging = 1;
    // All nine tabs are built up front with the same parameters, so AddButton only has to move
    // lastTab on and never creates a list.
    for (int32_t i = 0; i < kTabs; ++i) {
        m_pageIcons[i] = new game_FerroluneMenuPageIcon;
        m_lists[i] = new game_ElementList;
        m_lists[i]->Create();
        m_lists[i]->Setup(p);
    }
}

void game_FerroluneMenuCharaList::AddButton(int32_t key, const char* titleId, int32_t character,
                                            int32_t showLeader, int32_t showTeamMarks, int32_t checkScoutable,
                                            int32_t checkLocked)
{
    // Setup creates the nine lists together, so testing the first one is enough to know that all
    // of them exist.
    if (!m_lists[0])
        return;
    auto* wrap = new game_FerroluneMenuCharaButtonScrollWrap;
    wrap->Initialize();
    game_FerroluneMenuCharaButton& button = *wrap->GetButton();
    button.character = character;
    button.showLeader = showLeader;
    button.showTeamMarks = showTeamMarks;
    button.checkScoutable = checkScoutable;
    button.checkLocked = checkLocked;
    // The row takes the team table known now, and SetTeams later updates the rows already present,
    // so the two calls may come in either order. The team number is not passed on here: SetTeam
    // reaches only rows that exist when it is called, so call it after filling the list.
    button.teams = m_teams;
    // Only a change from the previous key counts, so rows of one group must be added one after
    // another. Keys 0, 0, 1, 1, 2 fill tabs 0, 0, 1, 1, 2, while 0, 1, 0 would open three tabs. At
    // the last tab the key is still stored but lastTab stays at 8.
    if (key != groupKey) {
        if (lastTab < kTabs - 1)
            ++lastTab;
        groupKey = key;
    }
    m_lists[lastTab]->AddElement(wrap);
    m_lists[lastTab]->SetCurrentSelected(true);
    // Each added row rewrites its tab's title, so the last row's title stands and a null titleId
    // leaves it empty. Clearing first and copying at most 31 characters keeps the text terminated,
    // which strncpy alone does not ensure for a long id.
    std::memset(titles[lastTab], 0, kTitleBytes);
    if (titleId)
        std::strncpy(titles[lastTab], titleId, kTitleBytes - 1);
    changed = 1;
}

void game_FerroluneMenuCharaList::Clear()
{
    lastTab = groupKey = currentTab = changed = 0;
    std::memset(titles, 0, sizeof titles);
    for (game_ElementList* list : m_lists)
        if (list)
            list->Clear();
}

// currentTab may be above lastTab after this. If the list is refilled before the next Update and
// reaches that tab again, the player stays on it; otherwise Update falls back to tab 0.
void game_FerroluneMenuCharaList::ClearKeepTab()
{
    lastTab = groupKey = changed = 0;
    for (game_ElementList* list : m_lists)
        if (list) {
            list->Clear();
            list->ResetScroll();
        }
}

// lastList is inclusive. Elements that are not character buttons are skipped, and f gets a
// reference, so it never has to test for null.
template <class F>
void game_FerroluneMenuCharaList::ForEachButton(int32_t lastList, F f) const
{
    for (int32_t t = 0; t <= lastList && t < kTabs; ++t) {
        if (!m_lists[t])
            continue;
        if (const auto* items = m_lists[t]->GetElements())
            for (Common::UI::game_ElementBase* item : *items)
                if (game_FerroluneMenuCharaButton* button = ButtonOf(item))
                    f(*button);
    }
}

void game_FerroluneMenuCharaList::SetTeam(int32_t team)
{
    ForEachButton(lastTab, [team](game_FerroluneMenuCharaButton& b) { b.team = team; });
}

void game_FerroluneMenuCharaList::SetTeams(const ICharaMenuTeams* teams)
{
    m_teams = teams;
    // Goes through all nine lists rather than stopping at lastTab, so that no row is left holding
    // the previous table pointer.
    ForEachButton(kTabs - 1, [teams](game_FerroluneMenuCharaButton& b) { b.teams = teams; });
}

void game_FerroluneMenuCharaList::NextTab()
{
    // With lastTab 2 the order is 0, 1, 2, 0. With a single tab the index stays 0, yet the cursor
    // is still reset.
    currentTab = currentTab + 1 > lastTab ? 0 : currentTab + 1;
    if (game_ElementList* list = GetList(currentTab))
        list->ResetCursor();
}

void game_FerroluneMenuCharaList::PrevTab()
{
    currentTab = currentTab - 1 < 0 ? lastTab : currentTab - 1;
    if (game_ElementList* list = GetList(currentTab))
        list->ResetCursor();
}

game_FerroluneMenuCharaButton* game_FerroluneMenuCharaList::GetCurrentButton() const
{
    const game_ElementList* list = GetList(currentTab);
    return list ? ButtonOf(list->GetCurrentElement()) : nullptr;
}

// kNobody stands for "no character", so callers must test for it before using the result as a
// character index.
int32_t game_FerroluneMenuCharaList::GetCurrentCharacter() const
{
    const game_FerroluneMenuCharaButton* button = GetCurrentButton();
    return button ? button->character : kNobody;
}

void game_FerroluneMenuCharaList::Update(int32_t inputLocked)
{
    // This must come before the dots and the list are touched, because both use currentTab and
    // ClearKeepTab can leave it past the last tab.
    if (currentTab > lastTab || currentTab < 0)
        currentTab = 0;
    for (int32_t i = 0; i <= lastTab; ++i)
        if (m_pageIcons[i]) {
            m_pageIcons[i]->current = i == currentTab ? 1 : 0;
            m_pageIcons[i]->Update();
        }
    game_ElementList* list = GetList(currentTab);
    if (!list)
        return;
    // While input is locked the rows still get their update, so they keep running although the
    // cursor cannot move.
    if (!inputLocked)
        list->Update(kAnyPad);
    else
        list->UpdateElements();
}

void game_FerroluneMenuCharaList::Draw(float x, float y, float depth, int32_t layer) const
{
    DrawHeader(x, y, depth, layer);
    if (game_ElementList* list = GetList(currentTab))
        list->DrawAt(depth, layer);
}

void game_FerroluneMenuCharaList::DrawHeader(float x, float y, float depth, int32_t layer) const
{
    static constexpr float kFrameSlices[4] = {32, 32, 0, 0};
    static constexpr float kBandSlices[4] = {60, 0, 8, 128};
    static constexpr float kSortSlices[4] = {30, 0, 4, 64};
    static constexpr float kBandScale = 0.7f;
    const WidgetPlacement at = WidgetPlacement::At(x, y, 0.0f, 0.0f, 1.0f, 1.0f);
    // A smaller depth lies in front. The offsets run from 0.04 for the frame down to -0.04 for the
    // darkened copies, which therefore cover the title, the sort label and the glyph beside it.
    const auto style = [&](float offset, uint32_t colour = kCanvasWhite, bool effect = false) {
        return MakeStyle(depth + offset, layer, colour, effect);
    };
    // The title band (its whole grid at 0.7), the sort plate's pointer and the sort plate,
    // each drawn again darkened while the list is dimmed.
    const auto band = [&](const CanvasStyle& s) {
        GetCharaMenuCanvas().NineSlice("Common_ListHeaderBg_00.hip", at.PlaceX(104.5f), at.PlaceY(149.2f),
                                       570.0f * kDesignScale, 128.0f * kDesignScale, kBandSlices, kBandScale,
                                       kBandScale, s);
    };
    const auto triangle = [&](const CanvasStyle& s) {
        at.Image("Common_TextBgTriangle_00.hip", 291.0f, 250.0f, 0.8125f, 1.0f, s);
    };
    const auto sortPlate = [&](const CanvasStyle& s) {
        at.Slice("Common_TextBgWhite_00.hip", 72.0f, 260.0f, 464.0f, 64.0f, kSortSlices, s);
    };

    at.Slice("Common_ListHeaderBg_01.hip", -15.0f, 147.0f, 590.0f, 118.0f, kFrameSlices, style(0.04f));
    band(style(0.03f, kCanvasWhite, true));
    // Draw can run before Update has put currentTab back in range, so the index is checked again
    // here before it reaches the titles array.
    const int32_t tab = currentTab >= 0 && currentTab < kTabs ? currentTab : 0;
    at.Text(titles[tab], 304.0f, 192.0f, TextAlign::kCentre, style(0.02f));
    if (dimmed)
        band(style(-0.04f, kDimColour, true));
    at.Glyph("L1_S", 48.0f, 167.0f, style(0.02f));
    if (dimmed)
        at.Glyph("L1_S", 48.0f, 167.0f, style(-0.01f, kGlyphDimColour));
    at.Glyph("R1_S", 509.0f, 167.0f, style(0.0f));
    if (dimmed)
        at.Glyph("R1_S", 509.0f, 167.0f, style(0.0f, kGlyphDimColour));
    // Dots stand 32 design px apart and the row is centred on 304: three dots go at 256, 288 and
    // 320, which with 32 px cells spans 256 to 352.
    const int32_t dots = lastTab + 1;
    for (int32_t i = 0; i <= lastTab && i < kTabs; ++i)
        if (m_pageIcons[i])
            m_pageIcons[i]->Draw(at.PlaceX(304.0f - 16.0f * float(dots) + 32.0f * float(i)), at.PlaceY(228.0f), depth,
                                 layer);
    triangle(style(0.01f, kSortPlateColour, true));
    if (dimmed)
        triangle(style(0.0f, kDimColour, true));
    sortPlate(style(-0.01f, kSortPlateColour));
    char label[32];
    MakeSortLabelId(label, sortUp, sortDefault);
    const int32_t language = CSaveDataManager::GetInstance()->GetLanguage();
    at.Text(label, 304.0f, 289.0f + SortLabelLift(language), TextAlign::kCentre, style(-0.02f));
    // The glyph stands 47 design px left of the centred label's left edge.
    const float labelWidth = GetCharaMenuCanvas().MeasureTextWidth(label);
    // The label's width changes with language and sort order, so the glyph is placed from the
    // measured width: a label 100 wide puts it at 304 - 50 - 47 = 207.
    GetCharaMenuCanvas().Glyph("North", at.PlaceX(304.0f - labelWidth / 2.0f - 47.0f), at.PlaceY(270.6f), 0.87f,
                               0.87f, style(-0.03f, kCanvasWhite, true));
    if (dimmed)
        sortPlate(style(-0.04f, kDimColour));
}

// The value is pushed to all nine icons and lists, used or not, so a tab that comes into use later
// already has a matching dot. Rows added afterwards are not told, so call this again after
// refilling a dimmed list.
void game_FerroluneMenuCharaList::SetDimmed(int32_t dim)
{
    dimmed = dim;
    for (game_FerroluneMenuPageIcon* icon : m_pageIcons)
        if (icon)
            icon->dimmed = dim;
    for (game_ElementList* list : m_lists)
        if (list)
            list->BroadcastValue(dim, 1);
}

// Each list is emptied and destroyed before it is deleted. Setting the pointers to null makes a
// second call do nothing and lets the other methods see that there is no list.
void game_FerroluneMenuCharaList::Release()
{
    for (int32_t i = 0; i < kTabs; ++i) {
        delete m_pageIcons[i];
        m_pageIcons[i] = nullptr;
        if (m_lists[i]) {
            m_lists[i]->Clear();
            m_lists[i]->Destroy();
            delete m_lists[i];
            m_lists[i] = nullptr;
        }
    }
}

// Null for an index outside 0 to 8 as well as before Setup, so callers need just one test.
game_ElementList* game_FerroluneMenuCharaList::GetList(int32_t tab) const
{
    return tab >= 0 && tab < kTabs ? m_lists[tab] : nullptr;
}

const game_FerroluneMenuPageIcon* game_FerroluneMenuCharaList::GetPageIcon(int32_t tab) const
{
    return tab >= 0 && tab < kTabs ? m_pageIcons[tab] : nullptr;
}

} // namespace Scene::CharaMenu
