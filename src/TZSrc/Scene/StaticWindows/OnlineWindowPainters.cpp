// The painters of the online windows: the player lists, the replay list's frame and scroll
// bar, the lobby list, the challenge select and the room code window. What they show comes
// from the player-list manager, the lobby data and the challenge table, which the online
// layer fills with peers' data: indexes are clamped to their arrays, a character outside the
// character table draws no icon, and every text is built into a fixed buffer.
#include "TZSrc/Scene/StaticWindows/InfoWindowPainters.h"

#include <cstdio>
#include <cstring>

#include "QXLib/Online/CNetworkLobbyData.h"
#include "QXLib/Online/ChallengeSelectTable.h"
#include "QXLib/Online/PlayerListManager.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_BitmapFont.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/StaticWindows/DrawTextAt.h"
#include "TZSrc/Scene/StaticWindows/ListPainterFrame.h"

using Obj = GAME_CETCObjParam;
using Scene::Common::UI::CCmnWindowItemBox;
using Scene::Common::UI::CmnPopupWindow;
using namespace list_painter;

namespace {

// Spaces the cells in DrawPlayerListBody and the icons in DrawHistoryRow alike, so changing it
// moves both together.
constexpr float kListRowPitch = 38.0f;
constexpr int32_t kShownCountLimit = 99999999;

// Keeps the list loop inside the manager's array. A view from -1 to -1 becomes 0 to 0, so entry 0
// is still visited and the held test in DrawPlayerListBody decides whether it shows.
int32_t ClampIndex(int32_t index)
{
    return std::clamp(index, 0, PlayerListManager::kEntries - 1);
}

// Header style: left-aligned literal text at 0.9, alternate blend.
void HeaderText(const Frame& f, float x, float y, const char* text, int32_t align = 0)
{
    DrawTextAt(x, y, f.depth, f.layer, text, White(f.alpha), align, 1, 1, 0.9f, 0.9f, 0);
}

// With isLiteral 0 the text is an id to be looked up, such as "NM_Win"; with 1 the characters are
// drawn as they stand, as for formatted numbers.
void BodyText(const Frame& f, float x, float y, const char* text, int32_t align, int32_t isLiteral)
{
    DrawTextAt(x, y, f.depth, f.layer, text, White(f.alpha), align, 0, isLiteral, 1.0f, 1.0f, 0);
}

// A count of 100000000 or more shows as 99999999, while a negative one is printed unchanged. The
// longest int takes 11 characters and a terminator, which fits the buffer.
void DrawCount(const Frame& f, float x, float y, int32_t count)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", count >= 100000000 ? kShownCountLimit : count);
    BodyText(f, x, y, text, 2, 1);
}

void DrawStamp(const Frame& f, float x, float y, uint64_t stamp, int32_t align, bool header)
{
    // snprintf cuts the text at 47 characters, so unusual field values shorten it instead of
    // running past the buffer. All fields but the year are padded to two digits: 9 prints as 09.
    char text[48];
    std::snprintf(text, sizeof text, "%d/%02d/%02d %02d:%02d", PlayerListManager::StampYear(stamp),
                  PlayerListManager::StampMonth(stamp), PlayerListManager::StampDay(stamp),
                  PlayerListManager::StampHour(stamp), PlayerListManager::StampMinute(stamp));
    if (header)
        HeaderText(f, x, y, text, align);
    else
        BodyText(f, x, y, text, align, 1);
}

// An arrow and its glow at (x, y); mirror -1 points it right.
void GlowArrow(float x, float y, float depth, int32_t layer, uint32_t colour, uint32_t glow, float mirror,
               int32_t altBlend)
{
    Image(Resident("tz15yajirushi.hip"), x, y, depth, layer, colour, 1, mirror, 1, altBlend);
    Image(Resident("tz15yajirushihikari.hip"), x, y, depth, layer, glow, 2, mirror, 1, altBlend);
}

// The character icon of a history row; none for an index outside the character table.
void DrawCharacterIcon(const Frame& f, float x, float y, int32_t character)
{
    // The index comes from a history entry and may hold any value, so the range test has to stand
    // before IsCharaFilled is asked about it.
    const CharaDataTable* table = GetCharaDataTable();
    if (!table || character < 0 || character >= CharaDataTable::kRecordCount || !table->IsCharaFilled(character))
        return;
    char name[64];
    table->FormatWithCharaCode("cmn_ch_ic_%s.hip", character, name, sizeof name);
    if (const int32_t texture = SceneTexture(name); texture >= 0)
        Image(texture, x, y, f.depth, f.layer, White(f.alpha), 1, 1.0f);
}

void DrawBattleResultRow(const Frame& f, int32_t index, float line)
{
    const PlayerListManager& lists = PlayerListManager::GetInstance();
    if (lists.FavouriteMark(index) != 0)
        DrawIconGlyph(nullptr, 127, f.cx - 540.0f, line, f.depth, f.layer, White(f.alpha), 1, nullptr, 1, 0, 0);
    // Value 0 of an entry is its play count and value 1 its wins. The rate below drops the
    // fraction, so 7 wins in 9 plays show 77%, and an entry without plays shows 0% instead of
    // dividing by zero.
    const int32_t plays = lists.FavouriteValue(index, 0);
    const int32_t wins = lists.FavouriteValue(index, 1);
    BodyText(f, f.cx - 96.0f, line, "NM_PlayCount", 1, 0);
    DrawCount(f, f.cx + 96.0f, line, plays);
    BodyText(f, f.cx + 134.0f, line, "NM_Win", 1, 0);
    DrawCount(f, f.cx + 326.0f, line, wins);
    BodyText(f, f.cx + 364.0f, line, "NM_WinRate", 1, 0);
    // Widened so that a peer's large counts cannot overflow the product.
    const int32_t rate = plays == 0 ? 0 : int32_t(int64_t(wins) * 100 / plays);
    char text[24];
    std::snprintf(text, sizeof text, "%d%%", rate);
    BodyText(f, f.cx + 492.0f, line, text, 2, 1);
}

// `index` is the entry's place in the manager's array and `row` the number of rows drawn before
// it. The icons follow `row`; with `index` they would leave their cell as soon as an entry had
// been skipped.
void DrawHistoryRow(const Frame& f, int32_t tab, int32_t index, int32_t row, float line)
{
    const PlayerListManager& lists = PlayerListManager::GetInstance();
    // The icons sit 2 below the cell's centre: in row 3 the cell is at -154 + 114 = -40 from the
    // window's centre and the icons at -38.
    const float iconY = f.cy - 152.0f + kListRowPitch * float(row);
    DrawCharacterIcon(f, f.cx - 80.0f, iconY, lists.MetWord(tab, index, 0));
    Image(Resident("vs.hip"), f.cx - 16.0f, iconY, f.depth, f.layer, White(f.alpha), 1, 1.0f);
    DrawCharacterIcon(f, f.cx + 48.0f, iconY, lists.MetWord(tab, index, 1));
    // Word 2 is the result: 1 is a win, 0 a loss, and any other value reads as a draw.
    const int32_t result = lists.MetWord(tab, index, 2);
    HeaderText(f, f.cx + 112.0f, line, result == 1 ? "WIN" : result == 0 ? "LOSE" : "DRAW");
    DrawStamp(f, f.cx + 500.0f, line, lists.EntryStamp(tab, index), 2, true);
}

// The three bodies share the headers, the row cells and the empty message.
void DrawPlayerListBody(Obj* object, int32_t tab)
{
    Frame f;
    if (!FrameOf(object, f))
        return;
    const PlayerListManager& lists = PlayerListManager::GetInstance();
    const PlayerListManager::View& view = lists.GetView(tab);
    SpriteOf(SceneTexture("cmn_bar02.hip"), f.cx, f.cy - 186.0f, 1000.0f, 0.0f, f, White(f.alpha), 1, 1);
    HeaderText(f, f.cx - 390.0f, f.cy - 201.0f, "ONLINE ID");
    if (tab != 1)
        HeaderText(f, f.cx + 280.0f, f.cy - 201.0f, tab == 0 ? "BATTLE  RESULT" : "BATTLE  DATE");
    int32_t row = 0;
    // Both ends are clamped and the last entry is included. If the bottom still lies before the
    // top, the loop makes no pass and the empty message follows.
    for (int32_t i = ClampIndex(view.top), last = ClampIndex(view.bottom); i <= last; ++i) {
        const bool held = tab == 0 ? lists.IsFavouriteUsed(i) : lists.HasStamp(tab, i);
        if (!held)
            continue;
        // Entries that are not held take no row: with 3 and 5 held but not 4, they stand at -154
        // and -116 from the centre, without a gap.
        const float y = f.cy - 154.0f + kListRowPitch * float(row);
        Sprite("cmn_cell_A00.hip", f.cx, y, 814.0f, 0.0f, f, White(f.alpha), 1, 1);
        // The cursor is an entry index, not a row number, so it is compared with i. Its cell is
        // drawn after the plain one, at the same place, to lie over it.
        if (i == view.cursor)
            Sprite("cmn_cell_A01.hip", f.cx, y, 814.0f, 0.0f, f, White(f.alpha), 1, 1);
        const float line = y - 11.0f;
        if (tab == 0)
            DrawBattleResultRow(f, i, line);
        else if (tab == 1)
            DrawStamp(f, f.cx + 164.0f, line - 3.0f, lists.EntryStamp(1, i), 0, false);
        else
            DrawHistoryRow(f, tab, i, row, line);
        ++row;
    }
    if (row == 0)
        BodyText(f, f.cx, f.cy - 154.0f, "NM_PlayerListEmpty", 1, 0);
}

// Lifts the replay list's frame and empty message by two layers. A window with any other layout
// name, the ranking's included, stays on the painter's own layer.
int32_t ReplayLayer(const Frame& f)
{
    return std::strcmp(f.window->GetLayoutName(), "ReplayListWindow") == 0 ? f.layer + 2 : f.layer;
}

// "-/64" when the count is unavailable; a negative count otherwise shows as it is.
void FormatMemberCount(char* text, size_t size, int32_t members)
{
    if (members == -1)
        std::snprintf(text, size, "-/64");
    else
        std::snprintf(text, size, "%d/64", members);
}

void DrawStatistic(const Frame& f, const char* label, float labelX, int32_t value, float valueX, int32_t valueAlign,
                   float y)
{
    // -1 marks a figure that is not known, and the label is left out with it. 0 is a real value
    // and is drawn.
    if (value == -1)
        return;
    BodyText(f, labelX, y, label, 2, 0);
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    BodyText(f, valueX, y, text, valueAlign, 1);
}

} // namespace

void DrawPagingArrows(float x, float y, float spacing, float depth, uint32_t colour, int32_t layer)
{
    // The counter is the engine's, so arrows drawn by different windows move in step. The swing
    // repeats after 60 frames and the glow after 90, so the two meet in the same phase again after
    // 180.
    const int32_t frame = EngineFrameCounter();
    const float offset = InterpolateThreePhase(frame % 60, 0.0f, 55, 3.0f, 60, 0.0f, -1, 0.0f, -1, 0.0f);
    const float glow = InterpolateThreePhase(frame % 90, 2.5f, 30, 1.0f, 60, 1.0f, 90, 2.5f, -1, 0.0f);
    const float half = float(int32_t(spacing) / 2);
    GlowArrow(x - half - offset, y, depth, layer, colour, White(glow), 1.0f, 1);
    GlowArrow(x + half + offset, y, depth, layer, colour, White(glow), -1.0f, 1);
}

void DrawPlayerListModeHeader(Obj* object)
{
    Frame f;
    if (!FrameOf(object, f))
        return;
    Sprite("cmn_cell00.hip", f.cx, f.cy, 400.0f, 0.0f, f, White(f.alpha), 1, 1);
    // The pulse runs on the painter's work word 7, not on the engine's counter as in
    // DrawPagingArrows. Its 60-frame cycle starts and ends at 0.5, so it wraps without a jump.
    const float glow = InterpolateThreePhase(object->paramWords[7] % 60, 0.5f, 30, 1.0f, 60, 0.5f, -1, 0.0f, -1, 0.0f);
    GlowArrow(f.cx - 200.0f, f.cy, f.depth, f.layer, White(f.alpha), White(glow), 1.0f, 0);
    GlowArrow(f.cx + 200.0f, f.cy, f.depth, f.layer, White(f.alpha), White(glow), -1.0f, 0);
    // "MM_PL_" takes 6 of the 16 bytes, which leaves 9 for the tab's code. A longer code would be
    // cut and would ask for a different text id.
    char name[16];
    std::snprintf(name, sizeof name, "MM_PL_%s", PlayerListManager::TabCode(PlayerListManager::GetInstance().GetTab()));
    BodyText(f, f.cx, f.cy - 16.0f, name, 1, 0);
}

// Reads the manager's tab on each draw, as DrawPlayerListModeHeader does, so the list and the name
// above it change together when the player pages.
void DrawPlayerListByMode(Obj* object)
{
    const int32_t mode = PlayerListManager::GetInstance().GetTab();
    if (mode == 0)
        DrawBattleResultList(object);
    else if (mode == 1)
        DrawDatedPlayerList(object);
    else if (mode >= 2 && mode <= 4)
        DrawMatchHistoryList(object, mode);
}

void DrawBattleResultList(Obj* object) { DrawPlayerListBody(object, 0); }
void DrawDatedPlayerList(Obj* object) { DrawPlayerListBody(object, 1); }
// The mode is passed on as the tab without a check here. DrawPlayerListByMode has already limited
// it to 2 to 4, and a direct caller has to do the same.
void DrawMatchHistoryList(Obj* object, int32_t mode) { DrawPlayerListBody(object, mode); }

void DrawReplayRankingFrame(Obj* object)
{
    Frame f;
    if (!FrameOf(object, f))
        return;
    f.layer = ReplayLayer(f);
    const float w = float(f.window->GetWidth() + 30);
    const float h = float(std::max(f.window->GetHeight() + 10, 0));
    // The ranking window alone gets a shadow here. It is 120 wider than the window against the
    // panels' 30, so it reaches 45 beyond them on either side, and it is drawn first to lie
    // beneath them.
    if (std::strcmp(f.window->GetLayoutName(), "NetworkRankingWindow") == 0)
        Sprite("shadow.hip", f.cx, f.cy, float(f.window->GetWidth() + 120), h, f, Colour(f.alpha, 0, 0, 0), 1, 1);
    DrawFramePanel(4, f.cx, f.cy, w, h, f.depth, f.layer, White(f.alpha), -1, 1);
    DrawFramePanel(5, f.cx, f.cy, w, h, f.depth, f.layer, White(f.alpha), -1, 1);
}

void DrawReplayListScrollBar(Obj* object, int32_t position)
{
    Frame f;
    if (!FrameOf(object, f))
        return;
    // An empty list has to stop here, because the count is a divisor below.
    const int32_t count = CSaveDataManager::GetInstance()->GetReplayCount();
    if (count <= 0)
        return;
    const float n = float(count);
    const float x = float(f.window->GetX() + f.window->GetWidth() / 2 + 36) + object->world[12];
    const float y = float(f.window->GetY() - 188) + object->world[13];
    f.layer += 4;
    const float listHeight = float(f.window->GetHeight()) * 0.75f;
    const float track = (f.window->GetSecondFlags() & 0x1) ? 300.0f : listHeight;
    // The fill grows with the position: a window 400 high has a list height of 300, so with 20
    // replays position 5 gives 300 / 20 * 5 = 75.
    Sprite("tz15scrollbarfill.hip", x, y, 0.0f, listHeight / n * float(position), f, White(f.alpha), 1, 0);
    Sprite("tz15scrollbar.hip", x, y, 0.0f, n * (track / n), f, White(f.alpha), 1, 0);
}

void DrawReplayList(Obj* object)
{
    Frame f;
    if (!FrameOf(object, f))
        return;
    if (CSaveDataManager::GetInstance()->GetReplayCount() > 0) {
        DrawReplayListScrollBar(object, 0);
        return;
    }
    DrawTextAt(f.cx, f.cy - 216.0f, f.depth, ReplayLayer(f), "NM_Replay_Data_Non", White(f.alpha), 1, 1, 0, 0.8f,
               0.8f, 0);
}

void DrawLobbyRoomList(Obj* object)
{
    Frame f;
    if (!FrameOf(object, f))
        return;
    // 200 above the centre, whatever a shorter list's length.
    const float top = f.visible < f.items ? float(f.visible / 2) * kRowPitch : 200.0f;
    const int32_t cursor = f.window->GetCursor();
    const int32_t last = f.window->GetLastVisible();
    const int32_t category = NetworkFlow::GetInstance().lobbyCategory;
    CDummyNetworkLobbyData* lobbies = CDummyNetworkLobbyData::GetInstance();
    float r = 0.0f;
    // The scroll top is raised to 0 and the index is also held below the item limit, so GetItem is
    // not asked for an item outside the window whatever the scroll state says.
    for (int32_t i = std::max(f.window->GetScrollTop(), 0); i < CmnPopupWindow::kMaxItems && i <= last; ++i) {
        const CCmnWindowItemBox& item = f.window->GetItem(i);
        if (!InUse(item))
            continue;
        // The offset grows only for items in use, so a free one leaves no gap. With 5 of 8 rows
        // visible the first stands 5 / 2 * 40 = 80 above the centre, the halving being an integer
        // one.
        const float y = f.cy - top + r;
        r += kRowPitch;
        if (item.flags & CCmnWindowItemBox::kFlagCellBackground) {
            // An out-of-range style takes the nearest texture slot instead of reading past the
            // object's array.
            const int32_t style = std::clamp(item.cellStyle, 0, Obj::kTextureSlots - 1);
            SpriteOf(object->textures[style].handle, f.cx - 165.0f, y + 12.0f, 250.0f, 0.0f, f, White(f.alpha), 1, 1);
        }
        if (i == cursor)
            SpriteOf(object->textures[1].handle, f.cx - 165.0f, y + 12.0f, 250.0f, 0.0f, f, White(f.alpha), 1, 1);
        DrawIconGlyph(nullptr, GetIconIndexByName(MakeName32("Beginner")), f.cx - 385.0f, y, f.depth, f.layer,
                      White(f.alpha), 1, nullptr, 1, 0, 0);
        // The item's index doubles as the lobby's number, both in the name id and in the count's
        // look-up, so the window's items have to stay in lobby order. Item 3 asks for
        // "NM_Lobby_03".
        char name[32];
        std::snprintf(name, sizeof name, "NM_Lobby_%02d", i);
        BodyText(f, f.cx - 340.0f, y, name, 0, 0);
        FormatMemberCount(object->textBuffer, sizeof object->textBuffer, lobbies->GetValue(category, 1, i));
        BodyText(f, f.cx, y, object->textBuffer, 1, 1);
    }
}

void DrawChallengeSelect(Obj* object)
{
    Frame f;
    if (!FrameOf(object, f))
        return;
    const uint32_t white = White(f.alpha);
    SpriteOf(SceneTexture("cmn_window03.hip"), f.cx, f.cy, 754.0f, 316.0f, f, white, 1, 1);
    if (const int32_t t = SceneTexture("ntwk_chalsel_win01.hip"); t >= 0)
        Image(t, f.cx + 628.0f, f.cy - 36.0f, f.depth, f.layer, white, 1, 1.0f);
    // The title is drawn twice at the same place, first in half-strength cyan and then in white
    // over it. An empty or absent title draws neither.
    if (const char* title = f.window->GetTitle(); title && title[0] != '\0') {
        const float x = f.cx - 402.0f, y = f.cy - 250.0f;
        DrawBitmapText(0, 1, title, 0, 0, title, 0, x, y, f.depth, Colour(f.alpha * 0.5f, 0, 1, 1), 2, f.layer, 0, 1,
                       1.0f, 1.0f, 0, 1, 0);
        DrawBitmapText(0, 1, title, 0, 0, title, 0, x, y, f.depth, white, 1, f.layer, 0, 0, 1.0f, 1.0f, 0, 1, 0);
    }
    if (const int32_t t = SceneTexture("cmn_bar00.hip"); t >= 0)
        Image(t, f.cx - 530.0f, f.cy - 250.0f, f.depth, f.layer, white, 1, 1.0f, 0);

    const ChallengeSelectTable& table = GetChallengeSelectTable();
    const int32_t last = f.window->GetLastVisible();
    for (int32_t i = std::max(f.window->GetScrollTop(), 0); i < CmnPopupWindow::kMaxItems && i <= last; ++i) {
        const CCmnWindowItemBox& item = f.window->GetItem(i);
        if (!InUse(item))
            continue;
        // Seven icons make a row, placed by the item's own index: item 9 is column 2 of row 1, at
        // -190 and -117 from the centre. Unlike in the lobby list, a free item leaves its place
        // empty.
        const float x = f.cx - 444.0f + 127.0f * float(i % 7);
        const float y = f.cy - 184.0f + 67.0f * float(i / 7);
        const ChallengeSelectEntry& entry = table.entries[i];
        char name[64];
        if (entry.memberSlot == ChallengeSelectEntry::kRandom) {
            std::snprintf(name, sizeof name, "ntwk_chalsel_ico_randam.hip");
        } else if (entry.memberSlot == ChallengeSelectEntry::kButton) {
            std::snprintf(name, sizeof name, "ntwk_chalsel_ico_button.hip");
        } else {
            // The fixed text need not end in a terminator.
            const int32_t length = int32_t(strnlen(item.noteText, sizeof item.noteText));
            // Both flags have to be set to choose the image whose name ends in "2"; one alone
            // keeps the plain icon.
            const bool variant = entry.iconFlags[0] != 0 && entry.iconFlags[1] != 0;
            std::snprintf(name, sizeof name, "%.*s%s.hip", length, item.noteText, variant ? "2" : "");
        }
        if (const int32_t t = SceneTexture(name); t >= 0)
            Image(t, x, y, f.depth, f.layer, white, 1, 1.0f, 0);
        if (i == table.selected)
            if (const int32_t t = SceneTexture("ntwk_chalsel_ico_select.hip"); t >= 0)
                Image(t, x, y - 32.0f, f.depth, f.layer, white, 2, 1.0f, 0);
    }
    SpriteOf(SceneTexture("cmn_bar01.hip"), f.cx, f.cy + 100.0f, 780.0f, 0.0f, f, white, 1, 1);

    // The range test comes before the entry is read. With a negative member slot there is no
    // member to describe, so the icons stay and the statistics are left out.
    const int32_t selected = table.selected;
    if (selected < 0 || selected >= ChallengeSelectTable::kEntries || table.entries[selected].memberSlot < 0)
        return;
    const float x0 = f.cx - 504.0f, y0 = f.cy + 100.0f;
    if (const int32_t t = SceneTexture("cmn_nm_a_brg.hip"); t >= 0)
        Image(t, f.cx - 482.0f, f.cy + 110.0f, f.depth, f.layer, white, 1, 1.0f, 0);
    if (table.skillRank != -1) {
        char rank[32];
        std::snprintf(rank, sizeof rank, "SkillRank_%02d", table.skillRank);
        BodyText(f, x0 + 900.0f, y0 + 30.0f, rank, 2, 0);
    }
    DrawStatistic(f, "NM_PlayCount", x0 + 180.0f, table.playCount, x0 + 200.0f, 0, y0 + 72.0f);
    DrawStatistic(f, "NM_Win", x0 + 468.0f, table.winCount, x0 + 488.0f, 0, y0 + 72.0f);
    // The percent sign is drawn apart from the number and so needs this test; DrawStatistic leaves
    // out just its own label and figure.
    if (table.winRate != -1) {
        DrawStatistic(f, "NM_WinRate", x0 + 770.0f, table.winRate, x0 + 860.0f, 2, y0 + 72.0f);
        BodyText(f, x0 + 900.0f, y0 + 72.0f, "%", 2, 1);
    }
    DrawStatistic(f, "NM_WinStreakNow", x0 + 700.0f, table.winStreak, x0 + 900.0f, 2, y0 + 104.0f);
}

void DrawLobbyCodeWindow(Obj* object)
{
    Frame f;
    if (!FrameOf(object, f))
        return;
    const uint32_t white = White(f.alpha);
    // Drawn first and larger than the window, 920 by 500 against 793 by 322, so the shadow shows
    // on all sides of it.
    Sprite("shadow.hip", f.cx, f.cy, 920.0f, 500.0f, f, Colour(f.alpha, 0, 0, 0), 1, 1);
    SpriteOf(SceneTexture("cmn_window03.hip"), f.cx, f.cy, 793.0f, 322.0f, f, white, 1, 1);
    DrawPagingArrows(f.cx, f.cy - 220.0f, 400.0f, f.depth, white, f.layer);
    DrawIconGlyph(nullptr, GetIconIndexByName(MakeName32("L1")), f.cx - 258.0f, f.cy - 236.0f, f.depth, f.layer, white,
                  1, nullptr, 1, 0, 0);
    DrawIconGlyph(nullptr, GetIconIndexByName(MakeName32("R1")), f.cx + 222.0f, f.cy - 236.0f, f.depth, f.layer, white,
                  1, nullptr, 1, 0, 0);
    SpriteOf(SceneTexture("cmn_bar02.hip"), f.cx, f.cy + 236.0f, 680.0f, 0.0f, f, white, 1, 1);
}

void InstallOnlineWindowPainters(bool install)
{
    // A painter is reached through its window kind, so a new online window needs a row here.
    // DrawReplayListScrollBar and the three list bodies have none, because the registered painters
    // call them.
    const struct {
        int32_t kind;
        InfoWindowPainter painter;
    } painters[] = {
        {kWindowPlayerListHeader, &DrawPlayerListModeHeader},
        {kWindowPlayerList, &DrawPlayerListByMode},
        {kWindowReplayRankingFrame, &DrawReplayRankingFrame},
        {kWindowReplayScrollBar, &DrawReplayList},
        {kWindowLobbyList, &DrawLobbyRoomList},
        {kWindowChallengeSelect, &DrawChallengeSelect},
        {kWindowPlayerInfo, &DrawPlayerInfoWindow},
        {kWindowRoomCode, &DrawLobbyCodeWindow},
    };
    // Installing and removing walk the same table, so removal clears exactly the kinds that were
    // set.
    for (const auto& p : painters)
        SetInfoWindowPainter(p.kind, install ? p.painter : nullptr);
}
