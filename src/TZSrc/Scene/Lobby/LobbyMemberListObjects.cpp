// The member list: its panel that slides in while the list has the pads and eases one row
// per scroll step (kind 13), and its 64 rows with icon, name, rank, status and tier (14);
// beside it the lobby's name (12) and the player's points (22).
#include <cstdio>

#include "QXLib/Core/QX_Util.h"
#include "QXLib/Online/CNetworkLobbyData.h"
#include "QXLib/Online/PlayerIconTable.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/Lobby/LobbyDrawing.h"
#include "TZSrc/Scene/Lobby/LobbyServices.h"
#include "TZSrc/Scene/Lobby/LobbyWork.h"
#include "TZSrc/Scene/Lobby/Lobby_CBase.h"
#include "TZSrc/Scene/StaticWindows/DrawTextAt.h"

using namespace lobby_draw;

namespace {

constexpr int32_t kVisibleRows = 8;
constexpr int32_t kPulseFrames = 120;
constexpr int32_t kSlideFrames = 6;
constexpr int32_t kEaseFrames = 8;
constexpr int32_t kTierIconBase = 48;
constexpr float kRightEdge = 1664.0f, kLowEdge = 800.0f, kHighEdge = -80.0f;

// Gives null for a number outside the table, so both row methods can test the number and the row's
// valid mark in one condition.
const LobbyMemberRow* RowOf(int32_t i)
{
    return i >= 0 && i < LobbyWork::kAvatars ? &GetLobbyWork().memberRows[i] : nullptr;
}

} // namespace

// Work value 0 holds the object's row number. An unused row hides its object; a used one is placed
// by its number, and only a row in view with a known icon gets a picture. The part count is
// cleared first, so parts do not pile up from one update to the next.
void Lobby_CBase::UpdateMemberRow()
{
    Obj& o = *current;
    o.entryCount = 0;
    const LobbyMemberRow* row = RowOf(W(o, 0));
    if (!row || !row->valid) {
        Hide(o);
        return;
    }
    Show(o);
    // DrawMemberRow compares this copy with the cursor.
    W(o, 1) = W(o, 0);
    o.position[1] = float(W(o, 0) * LobbyWork::kListRowPixels);
    o.InvalidateMatrix();
    // Icons only for the eight rows in view.
    const int32_t v = W(o, 0) - GetLobbyWork().memberScroll / LobbyWork::kListRowPixels;
    // With the scroll at three rows, row 10 gives v = 7, the last slot with an icon; row 11 gives
    // 8 and stops here.
    if (v < 0 || v >= kVisibleRows || row->stale)
        return;
    const LobbyMemberRecord* r = SoundMember(row->index);
    if (!r || !PlayerIconTable::GetInstance().IsPlayerIcon(r->iconId))
        return;
    // A sheet has eight cells of 128 pixels to a line, so cell 10 starts at x 256, y 128.
    const int32_t sheet = GetPlayerIconSheet(r->iconId), cell = GetPlayerIconCell(r->iconId);
    char name[40];
    // The view slot is part of the name, so two rows in view with icons from the same sheet still
    // use different image names.
    std::snprintf(name, sizeof name, "player_icon_%03d_%03d.hip", v, sheet);
    o.SetImage(0, name);
    AddPart(o, 0, -322.0f, -60.0f, 115.2f, 115.2f, float(cell % 8 * 128), float(cell / 8 * 128), 128.0f, 128.0f,
            0xFFFFFFFFu, 0.0f);
    o.flags |= kFlagPartsOnly;
}

// The parts that need the least data come first: a stale row ends after its base, and a member
// without a record ends after its name.
void Lobby_CBase::DrawMemberRow()
{
    Obj& o = *current;
    const LobbyMemberRow* row = RowOf(W(o, 0));
    if (!row || !row->valid || (o.flags & (Obj::kFlagHidden | kFlagHidden)) || !(o.flags & Obj::kFlagVisible))
        return;
    const float depth = Depth(o, 5.0f);
    float P[2];
    Origin(o, P);
    if (P[0] >= kRightEdge || P[1] > kLowEdge || P[1] < kHighEdge)
        return;
    const int32_t layer = o.renderLayer;
    const uint32_t c = White(o);
    LobbyWork& work = GetLobbyWork();
    // 1-2. The row's base, pulsing under the cursor.
    DrawSprite2DCentered(o.textures[1].handle, P[0] + 14.0f, P[1], 370.0f, 0.0f, depth, layer, c, 1, 1, nullptr, 0, 0,
                         0, 1.0f, 1.0f);
    if (work.memberCursor == W(o, 1)) {
        // The counter runs only while the cursor is on this row, so a pulse resumes where it
        // stopped. Alpha climbs from 0.3 to 1.0 at frame 60, is back at 0.3 by frame 100 and rests
        // there until the count wraps at 120.
        W(o, 2) = (W(o, 2) + 1) % kPulseFrames;
        const float p = InterpolateThreePhase(W(o, 2), 0.3f, 60, 1.0f, 100, 0.3f, 120, 0.3f, -1, -1.0f);
        for (int32_t i = 0; i < 2; ++i)
            DrawSprite2DCentered(o.textures[1].handle, P[0] + 14.0f, P[1], 370.0f, 0.0f, depth, layer,
                                 FloatToColor(p, 1.0f, 1.0f, 1.0f), 2, 1, nullptr, 0, 0, 0, 1.0f, 1.0f);
    }
    // 3.
    if (row->stale || row->index < 0 || row->index >= LobbyWork::kAvatars)
        return;
    // 4. The name: yellow on the player list, green for the player's own (own wins).
    const LobbyAvatar& a = work.avatars[row->index];
    const LobbyMemberRecord* r = SoundMember(row->index);
    const float scale = CSaveDataManager::GetInstance()->GetLanguage() == 1 ? 0.85f : 0.9f;
    uint32_t colour = c;
    // The engine's service answers this from the favourites, so a blocked member keeps the plain
    // colour.
    if (GetLobbyServices().IsOnPlayerList(a.user))
        colour = FloatToColor(1.0f, 0.89f, 0.058f, 0.85f);
    if (r && r->own)
        colour = FloatToColor(o.GetDrawAlpha(), 0.0f, 1.0f, 0.0f);
    DrawTextAt(P[0] - 144.0f, P[1] - 32.0f, depth, layer, GetNameCache().Get(a.user).c_str(), colour, 0, 0, 1, scale,
               scale, 0);
    if (!r)
        return;
    // 5-7. Rank, status and tier.
    if (const char* rank = RankImage(r->rank))
        DrawImageScaled(FindImage(rank), P[0] - 144.0f, P[1] - 4.0f, depth, c, 1, layer, 1, 1.0f, 1.0f, nullptr, 0, 0, 0);
    // The match flag is tested first: a member with both flags shows texture 2, one with neither
    // shows 3.
    const int32_t status = (r->flags & LobbyMemberRecord::kFlagInMatch) ? 2
                           : (r->flags & LobbyMemberRecord::kFlagSeated) ? 4
                                                                         : 3;
    DrawImageScaled(o.textures[status].handle, P[0] - 181.0f, P[1] - 12.0f, depth, c, 1, layer, 1, 1.0f, 1.0f, nullptr,
                    0, 0, 0);
    // A tier of -1 and a negative tier index both leave the icon out; index 2 draws glyph 50.
    if (r->tier != -1) {
        const int32_t tier = NetworkFlow::GetTierIndex(r->tier);
        if (tier >= 0)
            DrawIconGlyph(nullptr, tier + kTierIconBase, P[0] + 96.0f, P[1] - 4.0f, depth, layer, c, 1, nullptr, 1, 0, 0);
    }
}

// L 0 and L 1 remember whether the last slide went in or out, L 2 the mode of the last update. W 0
// counts the slide's frames down, and W 7 the easing's, its sign giving the direction.
void Lobby_CBase::UpdateListPanel()
{
    Obj& o = *current;
    const LobbyWork& work = GetLobbyWork();
    const int32_t M = work.memberListMode, S = work.memberScroll;
    // 1. A change of the mode starts a slide, in or out.
    if (M != L(o, 2)) {
        // The in and out marks keep a slide from starting twice in the same direction.
        if (M && L(o, 0) == 0) {
            L(o, 0) = 1;
            L(o, 1) = 0;
            W(o, 0) = kSlideFrames;
        } else if (!M && L(o, 1) == 0) {
            L(o, 0) = 0;
            L(o, 1) = 1;
            W(o, 0) = kSlideFrames;
        }
    }
    // 2. 600 pixels in six frames.
    if (W(o, 0) > 0) {
        --W(o, 0);
        // The count drops before it is used, so f runs 1 to 6 and the last frame lands exactly on
        // the end value.
        const int32_t f = kSlideFrames - W(o, 0);
        o.offset[0] = M ? InterpolateThreePhase(f, 0.0f, 6, -600.0f, -1, -1.0f, -1, -1.0f, -1, -1.0f)
                        : InterpolateThreePhase(f, -600.0f, 6, 0.0f, -1, -1.0f, -1, -1.0f, -1, -1.0f);
    }
    // 3. A scroll step eases in over eight frames.
    float& lastScroll = o.workFloats[1];
    if (lastScroll != float(S))
        W(o, 7) = lastScroll < float(S) ? kEaseFrames : -kEaseFrames;
    float g = 0.0f;
    if (W(o, 7) > 0) {
        // Scrolling down starts g near 80, which holds the list near its old place; g falls to 8
        // at frame 4 and 0 at frame 8. A wrap across many rows eases over the same 80 pixels.
        --W(o, 7);
        g = InterpolateThreePhase(kEaseFrames - W(o, 7), 80.0f, 4, 8.0f, 8, 0.0f, -1, -1.0f, -1, -1.0f);
    } else if (W(o, 7) < 0) {
        ++W(o, 7);
        g = InterpolateThreePhase(W(o, 7) + kEaseFrames, -80.0f, 4, -8.0f, 8, 0.0f, -1, -1.0f, -1, -1.0f);
    }
    // 4.
    o.workFloats[0] = g;
    // Stored after the comparison above, so one scroll step starts one easing.
    lastScroll = float(S);
    o.offset[1] = g - float(S);
    L(o, 2) = M;
    o.InvalidateMatrix();
}

void Lobby_CBase::DrawListPanel()
{
    Obj& o = *current;
    if (!GetLobbyWork().memberListMode)
        return;
    float P[2];
    Origin(o, P);
    // Only x comes from the object. The fixed y keeps the window still while the offset scrolls.
    DrawImageScaled(FindImage("lobbyav_cmn_icon_win.hip"), P[0], 384.0f, Depth(o, 0.0f),
                    FloatToColor(o.GetDrawAlpha() * 0.6f, 1.0f, 1.0f, 1.0f), 1, o.renderLayer, 1, 4.0f, 10.0f, nullptr,
                    0, 0, 0);
}

void Lobby_CBase::DrawLobbyName()
{
    Obj& o = *current;
    float P[2];
    Origin(o, P);
    char id[32];
    // Lobby 7 gives NM_Lobby_07.
    std::snprintf(id, sizeof id, "NM_Lobby_%02d", NetworkFlow::GetInstance().lobbyNumber);
    DrawTextAt(P[0] + 400.0f, P[1] + 20.0f, Depth(o, 0.0f), o.renderLayer, id, White(o), 1, 0, 0, 1.0f, 1.0f, 0);
}

void Lobby_CBase::DrawPoints()
{
    constexpr float kDepth = 0.475f;
    constexpr int32_t kLayer = 140;
    DrawSprite2DCentered(GAME_CETCManager::FindResidentImage("cmn_cell00.hip"), 1089.0f, 87.0f, 180.0f, 1.0f, kDepth,
                         kLayer, 0xFFFFFFFFu, 1, 1, nullptr, 0, 0, 0, 1.0f, 1.0f);
    const uint64_t points = GetSystemData()->pointRecord.points;
    char text[32];
    // The cap is applied in 64 bits before the cast, so the value fits int32_t. Eight is a minimum
    // width: 1234 gets four leading spaces, and the capped value prints all nine digits.
    std::snprintf(text, sizeof text, "%8dP$", int32_t(points > 999999999u ? 999999999u : points));
    DrawTextAt(1200.0f, 71.0f, kDepth, kLayer, text, 0xFFFFFFFFu, 2, 0, 1, 1.0f, 1.0f, 0);
}
