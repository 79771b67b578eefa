// The player information window (kind 1009): five pages about one player, chosen by the
// player-information request's page word. Every page but the battle statistics reads a
// profile block: the local player's own with the own-data word, otherwise the block of the
// requested player's peer connection. That block is a peer's, so every field is read at its
// offset with bounds, every character index is checked against the character table's filled
// records (character 0 for any other), and the name is cut at 64 units.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "QXLib/Online/CalendarDate.h"
#include "QXLib/Online/PlayerIconTable.h"
#include "QXLib/Online/ProfileBlock.h"
#include "QXLib/Text/ImmediateText.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "TZSrc/Scene/StaticWindows/InfoWindowPainters.h"
#include "TZSrc/Scene/StaticWindows/ListPainterFrame.h"
#include "TZSrc/Scene/StaticWindows/StaticWindowWork.h"
#include "platform/Utf.h"

using Obj = GAME_CETCObjParam;
using namespace list_painter;

// Named, not anonymous: the unity batch holds other painters with helpers of these names.
namespace player_info {

// The colours hold alpha in the top byte, then red, green and blue, in the order
// list_painter::Colour packs them. These three are opaque.
constexpr uint32_t kCaptionColour = 0xFFFFE965u;
constexpr uint32_t kLeftSideColour = 0xFFB8353Du;
constexpr uint32_t kRightSideColour = 0xFF354DB9u;
// Combined with a stencil reference in DrawMaskedIcon. The low byte of both masks is zero, so the
// references 1 and 2 can be joined by OR without changing a mask bit: 1 gives 0x30701 and 0x10201.
constexpr uint32_t kMaskWrite = 0x30700u;
constexpr uint32_t kMaskTest = 0x10200u;

// The page origin and what every element of a page shares.
struct Page {
    // Kept because FramePanel reads and advances a work word of the painter object.
    Obj* object = nullptr;
    float x = 0, y = 0, depth = 0;
    int32_t layer = 0;
};

// Copies the shared painter frame into a page. On false the page is left as it was and the caller
// has to draw nothing. The frame's alpha is not carried over, so page elements use the colours
// given with them.
bool PageOf(Obj* object, Page& p)
{
    Frame f;
    if (!FrameOf(object, f))
        return false;
    p.object = object;
    p.x = f.cx;
    p.y = f.cy;
    p.depth = f.depth;
    p.layer = f.layer;
    return true;
}

// The profile block the pages read; not available without a session or a connected peer.
ProfileBlock GetShownProfile()
{
    const StaticWindowWork& work = GetStaticWindowWork();
    NetSession* session = GetSessionRecord();
    // The session is tested first because both the own profile and the peer connection are reached
    // through it. The empty block returned here is what the pages later test with IsAvailable.
    if (session == nullptr)
        return {};
    // The own-data word takes precedence: when it is set, the requested target is not looked at.
    // The size passed is that of the profile member itself, which the bounded reads rely on.
    if (work.ownData != 0)
        return {session->PtrLobbyInfo()->ownProfile, sizeof session->PtrLobbyInfo()->ownProfile};
    if (NetSession::PeerConnection* peer = session->RequestPeerConnection(work.playerInfo.GetTarget(), 0))
        return {peer->profile, sizeof peer->profile};
    return {};
}

// The shown player's display name: the local player's with the own-data word, the requested
// player's when the block is there; empty when no name is known.
std::u16string ShownName(const ProfileBlock& block)
{
    // The own name comes from the session's id and does not depend on the block. Another player's
    // name comes from the request's target, not from the block, yet is shown only once that
    // player's block is there.
    const StaticWindowWork& work = GetStaticWindowWork();
    const char16_t* name = nullptr;
    if (work.ownData != 0) {
        if (const NetSession* session = GetSessionRecord())
            name = session->ownId.GetName();
    } else if (block.IsAvailable()) {
        name = work.playerInfo.GetTarget().GetName();
    }
    // Returns a string of its own, so the card page can go on using the name without holding the
    // session's or the request's pointer.
    return name ? std::u16string(name) : std::u16string();
}

// A character index from a block: a filled record of the table, else character 0.
int32_t ShownChara(int32_t index)
{
    // The tests run from left to right: the table has to exist and the index has to be in range
    // before IsCharaFilled is asked. An index of -1, or one equal to kRecordCount, gives 0.
    const CharaDataTable* table = GetCharaDataTable();
    return table && index >= 0 && index < CharaDataTable::kRecordCount && table->IsCharaFilled(index) ? index : 0;
}

// A text request drawn at once: a text id, or `literal` shown unchanged. A wrap width squeezes
// a longer text into it, which takes a transform (the identity).
void Text(const Page& p, float x, float y, int32_t layer, const char* text, uint32_t colour, int32_t align,
          bool literal, int32_t fontKind, int32_t wrapWidth = 0)
{
    // One request object serves all calls, so Init has to run before the fields are set; otherwise
    // settings of the previous text could carry over into this one.
    static TextDrawParam request;
    static const TextTransform identity;
    request.Init();
    request.posX = p.x + x;
    request.posY = p.y + y;
    // Text does not use the page's depth. Its place among the page's elements comes from the
    // layer, which is why callers pass one above that of the bar beneath.
    request.depth = 0.0f;
    request.renderLayer = layer;
    request.textId = text;
    request.colour = colour;
    request.align = align;
    request.isLiteral = literal ? 1 : 0;
    request.fontKind = fontKind;
    request.wrapWidth = wrapWidth;
    // The transform is set only together with a wrap width. The pointer is cleared again after the
    // draw, so the shared request does not keep it.
    request.transform = wrapWidth > 0 ? &identity : nullptr;
    cons_LocalizeText::DrawText(&request);
    request.transform = nullptr;
}
// A caption is a text id in font kind 1 with alignment 0. A wrap width above 0 keeps a long
// translation from running into the figure beside it.
void Caption(const Page& p, float x, float y, int32_t layer, const char* id, uint32_t colour = kCaptionColour,
             int32_t wrapWidth = 0)
{
    Text(p, x, y, layer, id, colour, 0, false, 1, wrapWidth);
}
// Draws the digits as literal text in font kind 0, so they are not looked up as an id. The buffer
// holds the longest int, 11 characters and a terminator.
void Number(const Page& p, float x, float y, int32_t layer, int32_t value, uint32_t colour = 0xFFFFFFFFu,
            int32_t align = 2)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    Text(p, x, y, layer, text, colour, align, true, 0);
}

// A resident image from x to x + width (its natural width centred on x for width 0), its
// natural height centred on y: the nine-slice's height 0.
void Sprite(const Page& p, const char* image, float x, float y, float width, int32_t layer,
            uint32_t colour = 0xFFFFFFFFu)
{
    DrawSprite2DCentered(Resident(image), p.x + x, p.y + y, width, 0.0f, p.depth, layer, colour, 1, 0, nullptr, 0, 0,
                         0, 1.0f, 1.0f);
}

// A centred image request; a texture that is not there draws nothing.
void Request(const Page& p, int32_t texture, float x, float y, int32_t layer, float scale = 1.0f,
             uint32_t stencil = 0)
{
    // Look-ups give -1 for an image that is not there, so callers can pass their result straight
    // in without testing it.
    if (texture < 0)
        return;
    ImageDrawRequest r;
    r.texture = texture;
    r.x = p.x + x;
    r.y = p.y + y;
    r.depth = p.depth;
    r.mode = 1;
    r.renderLayer = layer;
    r.colour = 0xFFFFFFFFu;
    r.scaleX = r.scaleY = scale;
    r.centre = 1;
    // 0 draws an ordinary image. DrawMaskedIcon passes a reference joined with kMaskWrite or
    // kMaskTest instead.
    r.renderParam = int32_t(stencil);
    r.renderFlags = 0x100000;
    DrawImageRequest(r);
}

// An index that is not a filled record shows character 0's icon, where the history rows of the
// online lists would leave the place empty. The result is -1 without a table or without the image,
// which Request skips.
int32_t CharaIcon(int32_t character)
{
    const CharaDataTable* table = GetCharaDataTable();
    if (!table)
        return -1;
    char name[64];
    table->FormatWithCharaCode("cmn_ch_m_%s.hip", ShownChara(character), name, sizeof name);
    return SceneTexture(name);
}

// Mask and icon have separate places and scales, so an icon can be shifted or shrunk inside its
// window. Two masks side by side need different references, or one icon could show through its
// neighbour's mask; the pages use 1 and 2 for such pairs.
struct MaskedIcon {
    float maskX, maskY, iconX, iconY;
    int32_t character;
    uint32_t reference;
    float maskScale = 1.0f, iconScale = 1.0f;
};
// The mask writes the stencil reference; the character's icon shows only where it did.
void DrawMaskedIcon(const Page& p, const MaskedIcon& m, int32_t layer)
{
    // The mask has to be drawn first, since the icon is tested against what it wrote. Both calls
    // have to carry the same reference.
    Request(p, Resident("prof_bar_taisen04mask.hip"), m.maskX, m.maskY, layer, m.maskScale, m.reference | kMaskWrite);
    Request(p, CharaIcon(m.character), m.iconX, m.iconY, layer, m.iconScale, m.reference | kMaskTest);
}

// The character's short name id, from its second code.
void ShortNameId(int32_t character, char* id, size_t size)
{
    // The code need not fill its array or end in a terminator, so its length is measured within
    // the array and passed as the precision. A code "xy" gives "Chara_Namexy_Short"; without a
    // record the id is "Chara_Name_Short".
    const CharaDataTable* table = GetCharaDataTable();
    const CharaRecord* record = table ? table->GetRecord(ShownChara(character)) : nullptr;
    const char* code = record ? record->code2 : "";
    const int32_t length = record ? int32_t(strnlen(code, sizeof record->code2)) : 0;
    std::snprintf(id, size, "Chara_Name%.*s_Short", length, code);
}

// The work word goes to the panel as its animation step and moves on by one with each call, so a
// page has to call this once per draw. The pages do so before they look at the profile, and the
// panel therefore animates without one too.
void FramePanel(const Page& p)
{
    DrawFramePanel(3, p.x, p.y + 37.0f, 942.0f, 500.0f, p.depth, p.layer, 0xFFFFFFFFu, p.object->paramWords[2], 1);
    p.object->paramWords[2] += 1;
}

void TabBar(const Page& p, float y) { Sprite(p, "mm_tabmenu_bar.hip", -461.0f, y, 917.0f, p.layer + 1); }

// The index is the page word: 1 the battle history, 2 the rank lobby, 3 the statistics. The unit
// differs by page: blocks of 4 rows, blocks of 5 rows, and one whole table. A page outside the
// array scrolls to 0.
int32_t ScrollOf(int32_t page)
{
    const Scene::Common::UI::LobbyWindowState& state = GetStaticWindowWork().lobby;
    return page >= 0 && page < Scene::Common::UI::LobbyWindowState::kKinds ? state.pages[page] : 0;
}

// ---- Battle statistics ---------------------------------------------------------------------

struct ColumnEntry {
    char id[32];
};
// The kind decides which figures and units DrawRowCells puts beside a row's label. kHeading adds
// none, because StatisticsPage draws the label itself.
enum RowKind : uint8_t { kHeading, kPair, kShortPair, kHits, kSingle, kCount, kRate };
// Two parallel arrays: entries[r] names row r and kinds[r] lays it out, so an insertion in one
// needs the matching insertion in the other.
struct ColumnTable {
    const ColumnEntry* entries;
    const RowKind* kinds;
    int32_t count;
};

// Row 0 of each table is its heading. The ids are looked up as texts, so changing a spelling asks
// for a different text.
constexpr ColumnEntry kDamageColumn[] = {{"NM_DamageColumn"},   {"NM_MaxComboNum"},    {"NM_MaxComboDamage"},
                                         {"NM_Damage1"},        {"NM_Damage2"},        {"NM_CounterHitNum1"},
                                         {"NM_CounterHitNum2"}};
// Read against the names above: row 1, the combo count, gets the "Hits" unit, row 2 a single
// figure, and the two damage rows a total and an average without units.
constexpr RowKind kDamageKinds[] = {kHeading, kHits, kSingle, kShortPair, kShortPair, kPair, kPair};
constexpr ColumnEntry kGuardColumn[] = {{"NM_GuardColumn"},    {"NM_DGuardMissNum"}, {"NM_DGuardMissRate"},
                                        {"NM_MGuardMissNum"},  {"NM_MGuardMissRate"}, {"NM_AGuardMissNum"},
                                        {"NM_AGuardMissRate"}, {"NM_RGuardUseNum"}};
constexpr RowKind kGuardKinds[] = {kHeading, kPair, kRate, kPair, kRate, kPair, kRate, kPair};
constexpr ColumnEntry kAssaultColumn[] = {{"NM_AssaultColumn"},   {"NM_AssaultNum"},       {"NM_AssaultHitNum"},
                                          {"NM_AssaultHitRate"},  {"NM_AssaultGuardNum"},  {"NM_AssaultGuardRate"},
                                          {"NM_AssaultGood"},     {"NM_AssaultExcellent"}, {"NM_AssaultMarvelous"}};
constexpr RowKind kAssaultKinds[] = {kHeading, kPair, kPair, kRate, kPair, kRate, kPair, kPair, kPair};
constexpr ColumnEntry kThrowColumn[] = {{"NM_ThrowColumn"},  {"NM_ThrowSuccessNum"}, {"NM_ThrowSuccessRate"},
                                        {"NM_ThrowFailNum"}, {"NM_ThrowFailRate"},   {"NM_ThrowDamage"}};
constexpr RowKind kThrowKinds[] = {kHeading, kPair, kRate, kPair, kRate, kPair};
constexpr ColumnEntry kResonanceColumn[] = {{"NM_ResocanceColumn"},       {"NM_PartnerSkillNum"},
                                            {"NM_CancelPartnerSkillNum"}, {"NM_CrossComboNum"},
                                            {"NM_CrossBurstNum"},         {"NM_DuoChangeNum"},
                                            {"NM_PartnerSkillChangeNum"}, {"NM_ResonanceBlazeNum"}};
constexpr RowKind kResonanceKinds[] = {kHeading, kPair, kPair, kPair, kPair, kPair, kPair, kPair};
constexpr ColumnEntry kWinColumn[] = {{"NM_WinColumn"},          {"NM_DFinishNum"},      {"NM_CrossFinishNum"},
                                      {"NM_ResonanceFinishNum"}, {"NM_AstralFinishNum"}, {"NM_PerfectWinNum"},
                                      {"NM_TimeupWinNum"}};
// kCount shows one total and no average per match, unlike the kPair rows of the earlier tables.
constexpr RowKind kWinKinds[] = {kHeading, kCount, kCount, kCount, kCount, kCount, kCount};
constexpr ColumnEntry kRankUpColumn[] = {{"NM_RankUpColumn"}, {"NM_RankUpNum1"}, {"NM_RankUpWinRate1"},
                                         {"NM_RankDownNum1"}, {"NM_RankDownWinRate1"}};
constexpr RowKind kRankUpKinds[] = {kHeading, kCount, kRate, kCount, kRate};

// N is deduced from both arrays, so a table whose names and kinds differ in number does not
// compile.
template <size_t N>
constexpr ColumnTable TableOf(const ColumnEntry (&entries)[N], const RowKind (&kinds)[N])
{
    return {entries, kinds, int32_t(N)};
}
// The order here is the scroll order of the statistics page: position 0 shows the damage table and
// position 6 the rank-up table.
constexpr ColumnTable kColumnTables[] = {
    TableOf(kDamageColumn, kDamageKinds),         TableOf(kGuardColumn, kGuardKinds),
    TableOf(kAssaultColumn, kAssaultKinds),       TableOf(kThrowColumn, kThrowKinds),
    TableOf(kResonanceColumn, kResonanceKinds),   TableOf(kWinColumn, kWinKinds),
    TableOf(kRankUpColumn, kRankUpKinds),
};
constexpr int32_t kStatisticsScrolls = int32_t(std::size(kColumnTables));

// The counters behind the rows are not kept: every value shown is a constant.
void DrawRowCells(const Page& p, RowKind kind, float label, float value)
{
    // `label` and `value` are two heights of the same row, 2 apart, since captions and figures are
    // placed separately.
    const int32_t layer = p.layer + 2;
    const auto literal = [&](float x, float y, const char* text, uint32_t colour, int32_t align) {
        Text(p, x, y, layer, text, colour, align, true, 0);
    };
    switch (kind) {
    case kPair:
        Caption(p, 135.0f, label, layer, "NM_MatchAverage", kCaptionColour, 180);
        literal(77.0f, value, "0", 0xFFFFFFFFu, 2);
        literal(410.0f, value, "0.00", 0xFFFFFFFFu, 2);
        Text(p, 88.0f, label, layer, "NM_Times", kCaptionColour, 0, false, 0);
        Text(p, 417.0f, label, layer, "NM_Times", kCaptionColour, 0, false, 0);
        break;
    // Without the "NM_Times" unit the figures can stand further right than in a kPair row, at 110
    // and 433 instead of 77 and 410.
    case kShortPair:
        Caption(p, 135.0f, label, layer, "NM_MatchAverage", kCaptionColour, 180);
        literal(110.0f, value, "0", 0xFFFFFFFFu, 2);
        literal(433.0f, value, "0.00", 0xFFFFFFFFu, 2);
        break;
    case kHits:
        literal(323.0f, label, "Hits", kCaptionColour, 0);
        literal(310.0f, value, "0", 0xFFFFFFFFu, 2);
        break;
    case kSingle: literal(432.0f, value, "0", 0xFFFFFFFFu, 2); break;
    case kCount:
        literal(409.0f, value, "0", 0xFFFFFFFFu, 2);
        Text(p, 420.0f, label, layer, "NM_Times", kCaptionColour, 0, false, 0);
        break;
    case kRate:
        literal(409.0f, value, "0.00", 0xFFFFFFFFu, 2);
        literal(420.0f, label, "%", kCaptionColour, 0);
        break;
    case kHeading: break;
    }
}

// ---- The pages -------------------------------------------------------------------------------

void StatisticsPage(Obj* object)
{
    Page p;
    if (!PageOf(object, p))
        return;
    FramePanel(p);
    Caption(p, -470.0f, -195.0f, p.layer + 1, "NM_RankLobbyBattleInfoHistory");
    TabBar(p, -158.0f);
    // The scroll position picks the table. One outside 0 to 6 leaves the panel, title and tab bar
    // and draws no rows. No profile block is needed for this page.
    const int32_t s = ScrollOf(3);
    if (s < 0 || s >= kStatisticsScrolls)
        return;
    const ColumnTable& table = kColumnTables[s];
    for (int32_t r = 0; r < table.count; ++r) {
        // Rows are 45 apart: row 2 has its label at -44, its figures at -46 and its bar at -30.
        // The heading, row 0, gets no bar because the tab bar already lies behind it.
        const float label = -134.0f + 45.0f * float(r), value = -136.0f + 45.0f * float(r);
        if (r >= 1)
            Sprite(p, "prof_bar02.hip", -408.0f, -120.0f + 45.0f * float(r), 800.0f, p.layer + 1);
        Caption(p, -457.0f, label, p.layer + 2, table.entries[r].id, kCaptionColour, 400);
        DrawRowCells(p, table.kinds[r], label, value);
    }
}

void HistoryPage(Obj* object)
{
    Page p;
    if (!PageOf(object, p))
        return;
    FramePanel(p);
    Caption(p, -64.0f, -210.0f, p.layer + 1, "NM_OnlineBattleHistoly");
    const ProfileBlock block = GetShownProfile();
    if (!block.IsAvailable())
        return;
    const uint32_t n = block.ListedBattleCount();
    // Held in 64 bits, so that 4 * s cannot overflow for a large scroll value.
    const int64_t s = ScrollOf(1);
    char rank[32];
    std::snprintf(rank, sizeof rank, "SkillRank_%02d", 0);
    for (int32_t i = 0; i < 4; ++i) {
        // One scroll step moves a whole block of four: at 2 the rows are entries 8 to 11, and with
        // 10 entries listed the loop stops after two of them.
        const int64_t k = 4 * s + i;
        if (k < 0 || k >= int64_t(n))
            break;
        // The rank texts step by 107 and the rest of the row by 106, so by the fourth row they
        // have drifted 3 apart.
        const float a = 107.0f * float(i), b = 106.0f * float(i);
        Text(p, -393.0f, -140.0f + a, p.layer + 3, rank, 0xFFFFFFFFu, 0, false, 0);
        Text(p, 230.0f, -140.0f + a, p.layer + 3, rank, 0xFFFFFFFFu, 0, false, 0);
        // Left side: two masks 84 apart with references 1 and 2. The icons are set off from their
        // masks, the second also 4 lower. On the right side below, the icons share their masks'
        // centres.
        for (int32_t m = 0; m < 2; ++m) {
            const float mask = -134.0f + 84.0f * float(m);
            DrawMaskedIcon(p,
                           {mask, -121.0f + b, m == 0 ? -139.0f : -53.0f, (m == 0 ? -121.0f : -117.0f) + b, 0,
                            uint32_t(m + 1)},
                           p.layer + 3);
        }
        for (int32_t m = 0; m < 2; ++m) {
            const float at = 45.0f + 84.0f * float(m);
            DrawMaskedIcon(p, {at, -121.0f + b, at, -121.0f + b, 0, uint32_t(m + 1)}, p.layer + 3);
        }
        Text(p, -22.0f, -134.0f + b, p.layer + 3, "VS", kCaptionColour, 0, true, 1);
        Sprite(p, "prof_bar_taisen00.hip", 173.0f, -134.0f + b, 0.0f, p.layer + 1);
        Sprite(p, "prof_bar_taisen04.hip", -460.0f, -121.0f + b, 422.0f, p.layer + 2, kLeftSideColour);
        Sprite(p, "prof_bar_taisen04.hip", 34.0f, -121.0f + b, 422.0f, p.layer + 2, kRightSideColour);
    }
}

void CardPage(Obj* object)
{
    static constexpr uint8_t kCardColours[11][3] = {
        {255, 255, 255}, {187, 198, 188}, {87, 194, 213}, {87, 90, 213},  {167, 116, 224}, {246, 83, 194},
        {246, 83, 83},   {255, 176, 73},  {255, 248, 105}, {182, 221, 87}, {74, 198, 126},
    };
    static const char* const kPlayModes[5] = {
        "RPT2_FilterItem_PlayMode_VS", "RPT2_FilterItem_PlayMode_RatingLobbyMatch",
        "RPT2_FilterItem_PlayMode_CasualLobbyMatch", "RPT2_FilterItem_PlayMode_PlayerMatch", "MM_Item_Rmatch"};

    Page p;
    if (!PageOf(object, p))
        return;
    const ProfileBlock block = GetShownProfile();
    const int32_t L = p.layer;
    FramePanel(p);

    // This page does not stop when no block is available, as the history and survival pages do;
    // the card is still laid out, so its fields go through the bounded reads without a prior test.
    int32_t colour = block.I32(ProfileBlock::kCardColour);
    // The colour table has 11 rows, so the index is checked before use; 11 or -1 falls back to 0.
    if (colour < 0 || colour > 10)
        colour = 0;
    const uint8_t* rgb = kCardColours[colour];
    // Colour 0 has a base image of its own and a white tint. The others tint the shared base:
    // colour 1, 187, 198, 188, becomes 0xFFBBC6BC.
    Sprite(p, colour == 0 ? "pcard_base01.hip" : "pcard_base00.hip", -482.0f, -53.0f, 485.33334f, L + 1,
           0xFF000000u | (uint32_t(rgb[0]) << 16) | (uint32_t(rgb[1]) << 8) | rgb[2]);
    Request(p, SceneTexture("singledecal.hip"), -239.0f, -53.0f, L + 2);
    Request(p, SceneTexture("frame.hip"), -239.0f, -53.0f, L + 3);
    Request(p, SceneTexture("titleplate.hip"), -119.0f, -152.0f, L + 5);

    const int32_t iconId = block.U16(ProfileBlock::kIconId);
    const int32_t sheet = GetPlayerIconSheet(iconId), cell = GetPlayerIconCell(iconId);
    char sheetName[40];
    std::snprintf(sheetName, sizeof sheetName, "player_icon_000_%03d.hip", sheet);
    if (const int32_t t = SceneTexture(sheetName); t >= 0) {
        // A sheet is treated as 1024 wide and high, with 8 cells of 128 to a row, so a cell spans
        // 0.125. Cell 10 is column 2 of row 1: u = 0.25, v = 0.125.
        const float u = float((cell % 8) * 128) / 1024.0f, v = float((cell / 8) * 128) / 1024.0f;
        DrawImageRect(t, 0, p.x - 443.0f, p.y - 104.0f, p.depth, u, v, u + 0.125f, v + 0.125f, 0xFFFFFFFFu, 1, L + 6, 1,
                      1.0f, 1.0f, 0, 0);
    }

    constexpr uint32_t kFontFlags = 0x1000100u;
    constexpr float kFontScale = 2.0f / 3.0f;
    // One unit more than the longest name, for the terminator.
    char16_t name[ProfileBlock::kNameUnits + 1];
    block.CopyName(name);
    // Both names on the card are drawn twice: a black copy 2 to the right and 1 lower on layer L +
    // 6, then the white text on L + 7, which gives a drop shadow.
    DrawFontTextEx(name, p.x - 408.0f, p.y - 18.0f, L + 6, kFontFlags, p.depth, 0xFF000000u, kFontScale, 368, 0,
                   nullptr, 0, 0);
    DrawFontTextEx(name, p.x - 410.0f, p.y - 19.0f, L + 7, kFontFlags, p.depth, 0xFFFFFFFFu, kFontScale, 368, 0,
                   nullptr, 0, 0);
    const std::u16string shown = ShownName(block);
    DrawFontTextEx(shown.c_str(), p.x - 402.0f, p.y - 131.0f, L + 6, kFontFlags, p.depth, 0xFF000000u, kFontScale, 0,
                   0, nullptr, 0, 0);
    DrawFontTextEx(shown.c_str(), p.x - 404.0f, p.y - 132.0f, L + 7, kFontFlags, p.depth, 0xFFFFFFFFu, kFontScale, 0,
                   0, nullptr, 0, 0);

    Request(p, Resident("pcard_matchbase.hip"), -328.0f, -30.0f, L + 6);
    Request(p, Resident("pcard_winsbase.hip"), -153.0f, -30.0f, L + 6);
    Caption(p, 36.0f, -195.0f, L + 2, "NM_SelectChara");
    const struct {
        const char* caption;
        float x, valueX;
        size_t offset;
    } counts[] = {
        {"NM_RankLobbyMatchnum", -477.0f, -233.0f, ProfileBlock::kRankLobbyBattles},
        {"NM_CasualLobbyMatchnum", -127.0f, 118.0f, ProfileBlock::kCasualLobbyMatches},
        {"NM_PlayerMatchMatchnum", 223.0f, 469.0f, ProfileBlock::kPlayerMatches},
    };
    // The caption and its figure have separate x positions because the figure is placed by its
    // other end, using Number's default alignment.
    for (const auto& c : counts) {
        Caption(p, c.x, 77.0f, L + 2, c.caption);
        Number(p, c.valueX, 97.0f, L + 3, block.I32(c.offset));
    }

    // Two unrelated groups share this loop: the favourite characters, stepping down to the right,
    // and the lines under the three match counts, stepping 351 to the right.
    for (int32_t i = 0; i < 3; ++i) {
        const float fi = float(i);
        Sprite(p, "prof_bar_cp00.hip", 100.0f + 34.0f * fi, -135.0f + 76.0f * fi, 266.66669f, L + 1);
        Sprite(p, "prof_bar02.hip", -430.0f + 351.0f * fi, 111.0f, 148.66667f, L + 1);
        const float x = 119.0f + 34.0f * fi, y = -135.0f + 75.0f * fi;
        // The favourites are consecutive single bytes. They stand far enough apart for all three
        // masks to use reference 1.
        DrawMaskedIcon(p, {x, y, x, y, block.U8(ProfileBlock::kFavouriteCharas + size_t(i)), 1, 1.0f, 0.65f}, L + 3);
    }

    // An all-zero key of eight bytes means the profile has no replay to show, so the rest of the
    // card is left out.
    if (block.U32(ProfileBlock::kReplayKey) == 0 && block.U32(ProfileBlock::kReplayKey + 4) == 0)
        return;
    // The mode is a peer's byte, so values above 4 take the general caption instead of reading
    // past the five names.
    const uint8_t mode = block.U8(ProfileBlock::kReplayPlayMode);
    Caption(p, -478.0f, 168.0f, L + 2, mode <= 4 ? kPlayModes[mode] : "NM_VSMode");
    Caption(p, -475.0f, 141.0f, L + 2, "NM_ReplayData");
    Text(p, -25.0f, 210.0f, L + 3, "VS", kCaptionColour, 0, true, 1);
    CalendarDate date;
    ConvertTimeToDate(block.U32(ProfileBlock::kReplayTime), block.U32(ProfileBlock::kReplayTime + 4), &date);
    char dateText[32];
    FormatDateText(dateText, sizeof dateText, date);
    Text(p, 343.0f, 166.0f, L + 2, dateText, 0xFFFFFFFFu, 0, true, 0);
    // Text takes char strings, so the UTF-16 name is converted once for use in the loop.
    const std::string sideName = plat::utf::ToUtf8(shown);
    for (int32_t s = 0; s < 2; ++s) {
        const float fs = float(s);
        Sprite(p, "prof_bar_taisen04.hip", -460.0f + 494.0f * fs, 223.0f, 422.0f, L + 2,
               s == 0 ? kLeftSideColour : kRightSideColour);
        if (!sideName.empty())
            Text(p, -476.0f + 647.0f * fs, 207.0f, L + 3, sideName.c_str(), 0xFFFFFFFFu, 0, true, 0, 300);
        for (int32_t m = 0; m < 2; ++m) {
            const float x = -125.0f + 167.0f * fs + 78.0f * float(m);
            // The members are stored alternating between the sides: side 0 has bytes 0 and 2, side
            // 1 bytes 1 and 3.
            const int32_t character = block.U8(ProfileBlock::kReplayMembers + size_t(s + 2 * m));
            DrawMaskedIcon(p, {x, 223.0f, x, 226.0f, character, uint32_t(m + 1), 1.0f, 0.8f}, L + 3);
        }
    }
    Sprite(p, "prof_bar_taisen00.hip", 173.0f, 210.0f, 0.0f, L + 1);
}

// The head of the two record pages: the frame panel and the shown block.
bool RecordHead(Obj* object, Page& p, ProfileBlock& block)
{
    // True means the page can be drawn, not that a profile was found. The block may be
    // unavailable, and the caller has to test it where that matters.
    if (!PageOf(object, p))
        return false;
    FramePanel(p);
    block = GetShownProfile();
    return true;
}
// Their title, a second caption (page 4's) and the tab bar.
void RecordTitle(const Page& p, const char* title, const char* second)
{
    Caption(p, -470.0f, -195.0f, p.layer + 1, title);
    if (second)
        Caption(p, -264.0f, -195.0f, p.layer + 1, second);
    TabBar(p, -158.0f);
}

void RankLobbyPage(Obj* object)
{
    Page p;
    ProfileBlock block;
    if (!RecordHead(object, p, block))
        return;
    const int32_t L = p.layer;
    RecordTitle(p, "NM_RankLobby", nullptr);

    // Captions use the colour of their figure at about half alpha, 0x80 against 0xFF.
    const struct {
        const char* caption;
        float x, valueX;
        size_t offset;
        uint32_t captionColour, valueColour;
    } totals[] = {
        {"NM_BattleNum", -455.0f, -192.0f, ProfileBlock::kRankLobbyBattles, 0x8096F38Bu, 0xFF96F38Bu},
        {"NM_WinNum", -142.0f, 122.0f, ProfileBlock::kWinCount, 0x80FFEB62u, 0xFFFFEB62u},
        {"NM_WinChain", 175.0f, 438.0f, ProfileBlock::kWinChain, 0x80FDA368u, 0xFFFDA368u},
    };
    for (const auto& t : totals) {
        Caption(p, t.x, -118.0f, L + 2, t.caption, t.captionColour);
        Number(p, t.valueX, -119.0f, L + 2, block.I32(t.offset), t.valueColour);
    }
    for (int32_t i = 0; i < 3; ++i)
        Sprite(p, "prof_bar01.hip", -406.0f + 315.0f * float(i), -104.0f, 164.0f, L + 1);
    Caption(p, -470.0f, -45.0f, L + 1, "NM_RankLobbyCharaInfo");
    TabBar(p, -6.0f);

    const CharaDataTable* table = GetCharaDataTable();
    if (!table)
        return;
    // The array has as many places as the loop below has passes, so it cannot overflow even if
    // each character is selectable. The last record of the table is left out of both.
    int32_t listed[CharaDataTable::kRecordCount - 1];
    int32_t count = 0;
    for (int32_t c = 0; c < CharaDataTable::kRecordCount - 1; ++c)
        if (table->IsCharaSelectable(c))
            listed[count++] = c;
    const int64_t s = ScrollOf(2);
    for (int32_t j = 0; j < 5; ++j) {
        // The scroll counts blocks of five within the selectable characters, not record indexes:
        // with 12 listed, position 2 shows places 10 and 11 and then stops.
        const int64_t k = 5 * s + j;
        if (k < 0 || k >= count)
            break;
        const int32_t c = listed[k];
        const float fj = float(j), r = 27.0f + 50.0f * fj;
        DrawMaskedIcon(p, {-420.0f, r, -420.0f, r, c, 1, 0.7f, 0.5f}, L + 3);
        Sprite(p, "prof_bar01.hip", -406.0f, r, 270.0f, L + 1);
        Sprite(p, "prof_bar_chara01.hip", -339.0f, r, 138.0f, L + 2);
        char id[64];
        ShortNameId(c, id, sizeof id);
        Text(p, -355.0f, 10.0f + 50.0f * fj, L + 2, id, 0xFFFFFFFFu, 0, false, 1);
        Sprite(p, "prof_bar01.hip", 6.0f, r, 156.0f, L + 1);
        Sprite(p, "prof_bar_cp01.hip", 304.0f, r, 78.0f, L + 1);
        Caption(p, -40.0f, 13.0f + 51.0f * fj, L + 2, "NM_BattleNum", 0x8096F38Bu);
        // Without a block the row keeps its icon, name and bars and just lacks its figures, so the
        // loop goes on with the next character.
        if (!block.IsAvailable())
            continue;
        // The records are indexed by the character's table index, not by its place on the page,
        // since unselectable characters have a record too.
        const size_t record = ProfileBlock::kCharaRecordBytes * size_t(c);
        Number(p, 210.0f, 12.0f + 50.0f * fj, L + 2, block.I32(ProfileBlock::kCharaBattles + record), 0xFF96F38Bu);
        Number(p, 393.0f, 12.0f + 50.0f * fj, L + 2, block.I32(ProfileBlock::kCharaSecondCount + record));
    }
}

void SurvivalPage(Obj* object)
{
    Page p;
    ProfileBlock block;
    // RecordHead runs first, so without a block the animated panel is still drawn but stays empty.
    if (!RecordHead(object, p, block) || !block.IsAvailable())
        return;
    const int32_t L = p.layer;
    RecordTitle(p, "NM_SurvivalMode", "CharaSelect_SurvivalBestScore");
    for (int32_t i = 0; i < 2; ++i) {
        const float fi = float(i);
        // Checked once here, so the icon and the name below are sure to show the same character.
        const int32_t c = ShownChara(block.U8(ProfileBlock::kSurvivalCharas + size_t(i)));
        Sprite(p, "prof_bar00.hip", -405.0f, -93.0f + 77.0f * fi, 305.0f, L + 1);
        Request(p, CharaIcon(c), -364.0f, -92.0f + 75.0f * fi, L + 2, 0.7f);
        char id[64];
        ShortNameId(c, id, sizeof id);
        Text(p, -57.0f, -96.0f + 78.0f * fi, L + 2, id, 0xFFFFFFFFu, 2, false, 1);
    }
    Sprite(p, "prof_bar01.hip", 101.0f, -53.0f, 302.0f, L + 1);
    Caption(p, 50.0f, -66.0f, L + 2, "NM_WinNum", 0x80FFFFFFu);
    Number(p, 425.0f, -68.0f, L + 2, block.I32(ProfileBlock::kSurvivalBestScore), 0xFFFFFFFFu, 0);
}

} // namespace player_info

void DrawPlayerInfoWindow(Obj* object)
{
    switch (GetStaticWindowWork().playerInfo.GetPage()) {
    case 0: player_info::CardPage(object); break;
    case 1: player_info::HistoryPage(object); break;
    case 2: player_info::RankLobbyPage(object); break;
    case 3: player_info::StatisticsPage(object); break;
    case 4: player_info::SurvivalPage(object); break;
    default: break;
    }
}

// These five draw a fixed page whatever the page word says; the scroll position is still taken
// from the shared lobby state.
void DrawPlayerCardPage(Obj* object) { player_info::CardPage(object); }
void DrawOnlineBattleHistoryPage(Obj* object) { player_info::HistoryPage(object); }
void DrawRankLobbyRecordPage(Obj* object) { player_info::RankLobbyPage(object); }
void DrawBattleStatisticsPage(Obj* object) { player_info::StatisticsPage(object); }
void DrawSurvivalRecordPage(Obj* object) { player_info::SurvivalPage(object); }
