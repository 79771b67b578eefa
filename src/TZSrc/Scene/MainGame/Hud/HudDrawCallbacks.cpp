/*
 * Paints the match HUD's extra pieces: each callback takes the body's current object, reads its
 * parameter words as player, position, digit or skill selectors, looks up the matching character,
 * item or run state, and draws a text, icon, bar or sprite. Most texts end in DrawTextById, which
 * takes the object's point as it stands, while rectangles, names and survival panels are first
 * scaled to the 1280 x 720 screen. A missing character, manager or item normally ends a painter
 * early with nothing drawn. Several painters also write to the object itself, so rotation, scale,
 * offset, alpha or image changes outlast the call. The sink and the two item lookups are shared
 * state that redirects drawing and item queries.
 */
#include "TZSrc/Scene/MainGame/Hud/HudDrawCallbacks.h"

#include <cstdio>
#include <cstring>

#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Save/SystemData.h"
#include "QXLib/Text/ImmediateText.h"
#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Character/game_SkillManager.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Legacy/BattlePauseWords.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/Hud/MainGame_CBase.h"
#include "TZSrc/Scene/MainGame/Didaz/DidazDishTable.h"
#include "TZSrc/Scene/MainGame/Item/ItemIds.h"
#include "TZSrc/Scene/MainGame/Item/gameItemSlot.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/Didaz/game_DidazInherentManager.h"
#include "TZSrc/Scene/MainGame/MatchCharacter.h"
#include "TZSrc/Scene/MainGame/Sprite/FoodSprite.h"
#include "TZSrc/Scene/MainGame/Sprite/ItemSprite.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/MainGame/Item/game_ItemManager.h"
#include "TZSrc/Survival/SurvivalRunServices.h"
#include "TZSrc/SurvivalHub/HudText.h"

namespace {

// Borrowed, never deleted here: whoever installs a sink must keep it alive until it is replaced or
// set back to null, because painters test only for null before calling it.
HudPaintSink* g_sink = nullptr;
// This lookup and the next are tested separately, so one can be installed while the other stays on
// the match's own path.
int32_t (*g_kindOf)(int32_t) = nullptr;
bool (*g_isBall)(int32_t) = nullptr;

// Two thirds: a HUD point of (960, 540) becomes (640, 360). Sizes given in screen units, such as
// the charge bar's 30 x 8, must not be multiplied by it.
constexpr float kToScreen = 1280.0f / 1920.0f;
constexpr int32_t kMenuRetire = 1;

// The cast is unchecked, so these callbacks may only be installed on objects that really are
// MainGame_CBase bodies.
MainGame_CBase& Body(GAME_CETCObjectBase& body) { return static_cast<MainGame_CBase&>(body); }

// Falls back to 0 without a sequence manager, which differs from kMenuRetire, so callers then take
// their ordinary path.
int32_t MenuState()
{
    MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager();
    return sequence != nullptr ? sequence->GetMenuState() : 0;
}

// Clamps before converting, since a float outside the byte range would not convert reliably. The
// product is truncated, not rounded: 0.5 gives 127, so with 0xFF0000 WithAlpha yields 0x7FFF0000.
uint8_t Byte(float v) { return static_cast<uint8_t>(v <= 0.0f ? 0 : v >= 1.0f ? 255 : static_cast<int32_t>(v * 255.0f)); }

// ARGB from the object's alpha and a colour word's R, G, B bytes.
uint32_t WithAlpha(const GAME_CETCObjParam& o, uint32_t rgb)
{
    return (static_cast<uint32_t>(Byte(o.GetDrawAlpha())) << 24) | (rgb & 0x00FFFFFFu);
}

uint32_t ObjectColour(const GAME_CETCObjParam& o) { return WithAlpha(o, o.colorFrom); }
uint32_t ObjectSubColour(const GAME_CETCObjParam& o) { return WithAlpha(o, o.colorTo); }

// The result is still in 1920 x 1080 HUD units; callers that draw straight to the screen multiply
// it by kToScreen themselves.
void DrawingPoint(const GAME_CETCObjParam& o, float out[2])
{
    out[0] = o.position[0] + o.offset[0];
    out[1] = o.position[1] + o.offset[1];
}

// Expects screen units and a colour with its alpha already in the top byte. With a sink installed
// nothing reaches the renderer.
void Rect(float x, float y, float w, float h, uint32_t colour)
{
    if (g_sink != nullptr) {
        g_sink->Rect(x, y, w, h, colour);
        return;
    }
    DrawRectAt(x, y, w, h, 0.99f, colour, 1, 286, 1, 0);
}

void Icon(const GAME_CETCObjParam& o, const char* name, float x, float y)
{
    // A button code without an icon arrives here as a name with no characters, so this check keeps
    // such a name away from both the sink and the glyph lookup.
    if (name == nullptr || name[0] == '\0')
        return;
    if (g_sink != nullptr) {
        g_sink->Icon(name, x, y, o.scale[0], o.scale[1]);
        return;
    }
    GAME_CETCObjectBase::DrawIconGlyphAt(GetIconIndexByName(MakeName32(name)), x, y, static_cast<int32_t>(o.priority1),
                                         o.renderLayer, ObjectColour(o), nullptr);
}

// The charge bar: a bar that fills over 60 counts, then a second bar beside it.
void ChargeBar(MainGame_CBase& body, bool full)
{
    const GAME_CETCObjParam& o = *body.current;
    const uint32_t colour = o.colorFrom;
    // For the plain bar, zero R, G and B mean there is nothing to show, whatever the top byte
    // holds. The full form skips this test.
    if ((colour & 0x00FFFFFFu) == 0 && !full)
        return;
    // The second colour word doubles as the counter here; only its low 24 bits count, so an alpha
    // byte in the word does not disturb the value.
    int32_t count = static_cast<int32_t>(o.colorTo & 0x00FFFFFFu);
    const float x = (o.position[0] + o.offset[0] - 40.0f) * kToScreen;
    const float y = (o.position[1] + o.offset[1] - 30.0f) * kToScreen;
    // The first bar stops growing at 60 counts: a count of 24 makes it 12 wide, and 60 or more
    // makes it the whole 30.
    const int32_t first = full ? 60 : (count < 60 ? count : 60);
    Rect(x, y, 30.0f * static_cast<float>(first) / 60.0f, 8.0f, 0xFF000000u | colour);
    // The second bar starts where the full first one ends and gains half a unit per count above
    // 60, so a count of 90 makes it 15 wide. It also needs a live character for the object's
    // player, which the first bar does not.
    if ((full || count >= 60) && CharacterOf(body.GetPlayerOfObject()) != nullptr)
        Rect(x + 30.0f, y - 7.0f, static_cast<float>(count - 60) / 2.0f, 15.0f, 0xFF000000u | colour);
}

void PadIcon(MainGame_CBase& body)
{
    const GAME_CETCObjParam& o = *body.current;
    const int32_t player = o.paramWords[0];
    // Word 7 overrides the action when set; -1 means unset and hands the choice to word 4.
    const int32_t action = o.paramWords[7] == -1 ? o.paramWords[4] : o.paramWords[7];
    // The player is range-checked before it indexes padKeyRows. An invalid one uses the local row
    // instead, and actions with a fixed icon still resolve because they never read the row.
    const uint8_t* row = player >= 0 && player < GameState::kPlayerCount ? GetSystemData()->padKeyRows[player] : nullptr;
    const uint8_t none[32] = {};
    const char* name = PadActionIconName(action, row != nullptr ? row : none);
    // The point is scaled to the screen first and then moved up and left by 21 per unit of scale,
    // so the shift grows with the icon: x 960 at scale 1 gives 640 - 21 = 619.
    const float x = (o.position[0] + o.offset[0]) * 1280.0f * (1.0f / 1920.0f) - 21.0f * o.scale[0];
    const float y = (o.position[1] + o.offset[1]) * 1280.0f * (1.0f / 1920.0f) - 21.0f * o.scale[1];
    Icon(o, name, x, y);
}

// The display position's character rank, or the position itself while the menu shows.
int32_t RankAt(MainGame_CBase& body, int32_t pos)
{
    // Returning the position unchanged makes the list read in display order, and no character is
    // needed for the slot. Otherwise -1 marks an empty slot, which DrawRankTextCallback rejects.
    if (MenuState() == kMenuRetire)
        return pos;
    gameCharacter* c = CharacterOf(body.PlayerAtPosition(pos));
    return c != nullptr ? c->GetRank() : -1;
}

// Passes the point in HUD units, unscaled. With second set, the main colour also comes from
// colorTo, so both colours are then the same.
void Text(MainGame_CBase& body, const char* id, int32_t alignH, int32_t alignV, const char* extra, int32_t number,
          bool second = false)
{
    const GAME_CETCObjParam& o = *body.current;
    float at[2];
    DrawingPoint(o, at);
    body.DrawTextById(nullptr, at[0], at[1], id, second ? ObjectSubColour(o) : ObjectColour(o), ObjectSubColour(o),
                      1.0f, alignH, alignV, 0, extra, nullptr, nullptr, number);
}

// The item the character holds: only in the match's game types 1..4, while the character
// holds it (the ball status in dodgeball, the item status otherwise).
gameItem* HeldItemOf(const gameCharacter* c)
{
    // The type is checked before any item lookup. The range test relies on the game type values
    // being consecutive from kGameTypeRun to kGameTypeDidaz.
    const int32_t type = GetGameType();
    if (c == nullptr || type < kGameTypeRun || type > kGameTypeDidaz)
        return nullptr;
    if (!c->IsStatus(type == kGameTypeRedorore ? kStatusHolding : kStatusInHand))
        return nullptr;
    game_ItemManager* items = game_MainGameCommon::GetInstance()->GetItemManager();
    return items != nullptr ? items->FindItemById(c->GetHoldItemID()) : nullptr;
}

// "CharaSelect_Name" followed by the character's code.
const char* NameId(gameCharacter* c, char (&buffer)[64])
{
    buffer[0] = '\0';
    if (c != nullptr)
        if (const CharacterLogic* logic = c->GetLogic())
            GetCharaDataTable()->FormatWithCharaCode("CharaSelect_Name%s", logic->CharacterId(), buffer, sizeof buffer);
    return buffer;
}

} // namespace

// Passing null restores drawing through the renderer.
void SetHudPaintSink(HudPaintSink* sink) { g_sink = sink; }

void SetHeldItemKindLookup(int32_t (*kindOf)(int32_t player), bool (*isBall)(int32_t kind))
{
    g_kindOf = kindOf;
    g_isBall = isBall;
}

int32_t GetHeldItemKindOf(int32_t player)
{
    // An installed lookup replaces the whole path, including HeldItemOf's game type and status
    // checks, so it must itself return 0 for a player holding nothing.
    if (g_kindOf != nullptr)
        return g_kindOf(player);
    const gameItem* item = HeldItemOf(CharacterOf(player));
    return item != nullptr ? item->GetKind() : 0;
}

bool IsBallItemKind(int32_t kind) { return g_isBall != nullptr ? g_isBall(kind) : IsBallKind(kind); }

const char* RankSuffix(int32_t rank)
{
    switch (rank) {
    case 0: return "st";
    case 1: return "nd";
    case 2: return "rd";
    default: return "th";
    }
}

const char* PadActionIconName(int32_t action, const uint8_t keyRow[32])
{
    // These three actions return before the key row is read, so rebinding a button never changes
    // their icons.
    switch (action) {
    case kActionStand: return "West";
    case kActionIdle: return "South";
    case kActionRest: return "OK_S";
    default: break;
    }
    // Each remaining action maps to one of the row's first six entries. Unlisted actions share
    // entry 0 with kActionRun, so a new action needs its own case to show a different button.
    int32_t slot = 0;
    switch (action) {
    case kActionRun: slot = 0; break;
    case kActionWaterRun: slot = 2; break;
    case kActionPickUp: slot = 1; break;
    case kActionRun104: slot = 3; break;
    case kActionRun105: slot = 4; break;
    case kActionGuardDash:
    case kActionGuardDashEnd: slot = 5; break;
    default: slot = 0; break;
    }
    static const char* const kNames[] = {"Start", "Select", "Up",  "Down", "Left", "Right",  "North",
                                         "South", "East",   "West", "L1",   "R1",   "L2",     "R2",
                                         "L3",    "R3",     "RSUp", "RSDown", "RSLeft", "RSRight"};
    const int32_t code = keyRow[slot];
    // The table holds twenty names for codes 5 to 24, so code 5 gives "Start", 11 gives "North"
    // and 24 gives "RSRight". The range test guards the index; names must stay in code order.
    return code >= 5 && code <= 24 ? kNames[code - 5] : "";
}

int32_t ResultBoardTimeDigit(int64_t frames, int32_t code)
{
    if (code < 13 || code > 17 || frames < 0)
        return 0;
    // Converts frames at 60 per second to milliseconds. Whole seconds are split off first, so only
    // the remainder is subject to integer rounding: 90 frames give 1000 + 500 = 1500.
    const int64_t t = (frames / 60) * 1000 + (frames % 60) * 1000 / 60;
    // Adding 40000 per full minute stretches each minute from 60000 to 100000, so the decimal
    // digits read as minutes, seconds and milliseconds. For 4500 frames, t is 75000 and v becomes
    // 115000, that is 1 minute 15.000.
    const int64_t v = t + 40000 * (t / 60000);
    int64_t divisor = 1;
    // Code 13 divides by 10^6 and code 17 by 10^2. With v at 115000, codes 13 to 17 give 0, 1, 1,
    // 5 and 0, which is 01:15.0.
    for (int32_t i = 0; i < 19 - code; ++i)
        divisor *= 10;
    return static_cast<int32_t>((v / divisor) % 10);
}

HeldItemIconLayout LayoutHeldItemIcon(int32_t kind, bool dodgeBallStyle)
{
    HeldItemIconLayout l;
    const bool big = kind == item_freeze_ball || kind == item_balloon || kind == item_kaiju || kind == item_point_up ||
                     kind == item_autocatch_glove || kind == item_coin_get;
    l.width = l.height = big || dodgeBallStyle ? 32.0f : 16.0f;
    float scale = 1.0f;
    // These are only starting values. In the switch below, scale factors multiply the dodgeball
    // scale, but an offset assigned there replaces the dodgeball offset, so this block must run
    // first.
    if (dodgeBallStyle) {
        scale = 2.0f / 3.0f;
        l.offsetX = 11.88f;
        l.offsetY = 28.24f;
    }
    switch (kind) {
    case item_freeze_ball:
    // Sets no offsets, so the dodgeball ones survive: in that style the final scale is 2/3 x 0.5 x
    // 1.5 = 0.5 at offset (11.88, 28.24).
    case item_balloon: scale *= 0.5f; break;
    case item_mud_ball:
        scale *= 0.5f;
        l.offsetX = 4.0f;
        l.offsetY = 24.0f;
        break;
    case item_stamina_drink:
    case item_pup_glove:
    case item_spgauge_drink: l.offsetX = -1.0f; break;
    case item_speed_shoes:
        l.offsetX = -2.0f;
        l.offsetY = -4.8f;
        break;
    case item_kaiju:
        scale *= 0.75f;
        l.offsetX = -7.0f;
        l.offsetY = -24.0f;
        break;
    case item_point_up:
    case item_coin_get:
        scale *= 0.5f;
        l.offsetX = -1.0f;
        break;
    case item_magic_hand:
        scale *= 0.7f;
        l.offsetX = 4.0f;
        l.offsetY = 16.0f;
        break;
    case item_snow_man:
        scale *= 0.75f;
        l.offsetX = 1.0f;
        l.offsetY = 11.2f;
        break;
    case item_carrot:
        scale *= 0.65f;
        l.offsetX = 3.0f;
        l.offsetY = 19.2f;
        break;
    case item_autocatch_glove:
        scale *= 0.375f;
        l.offsetX = 1.0f;
        l.offsetY = 9.6f;
        break;
    default: break;
    }
    // The 1.5 factor is applied last, to all kinds alike: a plain kind without a case ends at 1.5,
    // and item_kaiju at 0.75 x 1.5 = 1.125.
    l.scale = 1.5f * scale;
    return l;
}

// ---- The painters ---------------------------------------------------------------------------

void DrawChargeBarCallback(GAME_CETCObjectBase& body) { ChargeBar(Body(body), false); }
void DrawCharacterChargeBarCallback(GAME_CETCObjectBase& body) { ChargeBar(Body(body), true); }
void DrawPadButtonIconCallback(GAME_CETCObjectBase& body) { PadIcon(Body(body)); }

void DrawPadButtonIconActiveCallback(GAME_CETCObjectBase& body)
{
    // Hides the icon while the character of word 0 has either monster buff. A missing character
    // does not hide it, so PadIcon still runs then.
    gameCharacter* c = CharacterOf(body.current->paramWords[0]);
    if (c != nullptr && (c->HasBuff(kBuffMonster) || c->HasBuff(kBuffMonsterBasket)))
        return;
    PadIcon(Body(body));
}

void DrawPadButtonIconIfSkillCallback(GAME_CETCObjectBase& body)
{
    // The status is read from the partner of the player in word 0, not from that player's own
    // character; without a partner the icon stays hidden.
    gameCharacterManager* characters = game_MainGameCommon::GetInstance()->GetCharacterManager();
    gameCharacter* partner = characters != nullptr ? characters->GetPartnerCharacter(body.current->paramWords[0]) : nullptr;
    if (partner != nullptr && partner->IsStatus(kStatusPartnerSkill))
        PadIcon(Body(body));
}

namespace {
void PadIconOnStatus(GAME_CETCObjectBase& body, uint32_t status)
{
    // Only the direct parent's flag is tested, and it hides the icon whatever the character's
    // status is. An object without a parent goes straight to the status test.
    const GAME_CETCObjParam* parent = body.current->GetParent();
    if (parent != nullptr && (parent->flags & 0x4000u) != 0)
        return;
    gameCharacter* c = CharacterOf(body.current->paramWords[0]);
    if (c != nullptr && c->IsStatus(status))
        PadIcon(Body(body));
}
} // namespace

void DrawPadButtonIconIfReadyCallback(GAME_CETCObjectBase& body) { PadIconOnStatus(body, 0x4000000u); }
void DrawPadButtonIconIfStatusCallback(GAME_CETCObjectBase& body) { PadIconOnStatus(body, 0x2000000u); }

void DrawResultRankDigitCallback(GAME_CETCObjectBase& base)
{
    MainGame_CBase& body = Body(base);
    GAME_CETCObjParam& o = *body.current;
    o.priority1 = 900.0f;
    // Word 6 selects by display position, with -1 meaning the object's own player.
    const int32_t a = o.paramWords[6];
    const int32_t player = a == -1 ? body.GetPlayerOfObject() : body.PlayerAtPosition(a);
    gameCharacter* c = CharacterOf(player);
    if (c == nullptr)
        return;
    // Only the player whose pad paused gets the retire text in place of a digit; the others keep
    // their score digits.
    if (MenuState() == kMenuRetire && player == GetPausePad()) {
        Text(body, "GMRESULT_RETIRE_DODGE", 1, 3, nullptr, 2000);
        return;
    }
    // Word 7 picks the decimal digit, counted from 0 for the ones. For a score of 4725 and word 7
    // at 1, the divisor is 10 and (4725 % 100) / 10 gives 2.
    int32_t divisor = 1;
    for (int32_t i = 0; i < o.paramWords[7] && i < 9; ++i)
        divisor *= 10;
    const int32_t score = c->GetScore();
    Text(body, "GMRESULT_RANK", 1, 3, nullptr, (score % (divisor * 10)) / divisor);
}

void DrawStageObjectPointCallback(GAME_CETCObjectBase&)
{
    // The stage objects' point values come with the stage's object table queries.
}

void DrawScoreCallback(GAME_CETCObjectBase& base)
{
    MainGame_CBase& body = Body(base);
    const int32_t value = body.current->paramWords[7];
    // The sign travels as the extra text and the number as its magnitude, so -30 is passed as "-"
    // and 30.
    Text(body, "GM_POINT", 2, 3, value < 0 ? "-" : nullptr, value < 0 ? -value : value);
}

void DrawRankTextCallback(GAME_CETCObjectBase& base)
{
    MainGame_CBase& body = Body(base);
    GAME_CETCObjParam& o = *body.current;
    o.priority1 = 900.0f;
    // Word 7 is the display position unless it is -1, in which case word 0 is used.
    const int32_t pos = o.paramWords[7] == -1 ? o.paramWords[0] : o.paramWords[7];
    const int32_t r = RankAt(body, pos);
    // Four ranks are drawable. The test also drops the -1 that RankAt returns for a position
    // without a character.
    if (r < 0 || r > 3)
        return;
    // Zero leaves the object's present rotation alone, so this word cannot be used to turn an
    // object back to 0.
    if (o.paramWords[1] != 0)
        o.rotationZ = static_cast<float>(o.paramWords[1]);
    // The scale word is in thousandths: 1500 sets both axes to 1.5, while zero or less keeps the
    // object's own scale. It must be applied before the text is drawn.
    if (o.paramWords[2] > 0)
        o.scale[0] = o.scale[1] = static_cast<float>(o.paramWords[2]) / 1000.0f;
    // The suffix takes the 0-based rank but the number shown is 1-based, so rank 0 reads 1 with
    // "st". A positive word 3 selects the second colour.
    Text(body, "GMRESULT_RANK", 1, 3, RankSuffix(r), r + 1, o.paramWords[3] > 0);
}

void DrawObjectNameCallback(GAME_CETCObjectBase& base)
{
    MainGame_CBase& body = Body(base);
    Text(body, "GM_NAME", 2, 3, body.current->textBuffer, 0);
}

namespace {

// The survival run while its section is a random event (the two event texts show only then).
const game_KivtanInherentManager* EventRun()
{
    // Null covers both no survival run and a run outside an event, so callers need a single test.
    const game_KivtanInherentManager* run = game_MainGameCommon::GetInstance()->GetKivtanManager();
    return run != nullptr && run->GetSegmentBossWord() != 0 ? run : nullptr;
}

// A survival text at the object's point on the 1280 x 720 screen, its depth and layer.
HudTextParam EventTextAt(const GAME_CETCObjParam& o, const char* id, float size)
{
    float at[2];
    DrawingPoint(o, at);
    HudTextParam text;
    text.textId = id;
    text.size = size;
    text.x = at[0] * kToScreen;
    text.y = at[1] * kToScreen;
    text.depth = o.GetDepth();
    text.layer = o.renderLayer;
    return text;
}

} // namespace

void DrawEventTextCallback(GAME_CETCObjectBase& base)
{
    MainGame_CBase& body = Body(base);
    if (body.current == nullptr || EventRun() == nullptr)
        return;
    const GAME_CETCObjParam& o = *body.current;
    HudTextParam text = EventTextAt(o, "DUNEX_Event_004", 50.0f);
    // These shifts are in screen units, applied after EventTextAt has scaled the point; they match
    // 250 and 10 HUD units times two thirds.
    text.x -= 166.66675f;
    text.y -= 6.66667f;
    DrawHudText(text, WithAlpha(o, 0xFF0000u), WithAlpha(o, 0xFFFFFFu), 3.0f, 12);
}

void DrawBossDistanceCallback(GAME_CETCObjectBase& base)
{
    MainGame_CBase& body = Body(base);
    const game_KivtanInherentManager* run = EventRun();
    if (body.current == nullptr || run == nullptr)
        return;
    const GAME_CETCObjParam& o = *body.current;
    // The event's rule text ("DUNEX_Event_Reward" once its reward is taken) with the hazard
    // line as its number.
    HudTextParam text = EventTextAt(o, run->GetEventText(), 70.0f * o.scale[0]);
    // The fraction is cut off, not rounded, so 12.9 shows as 12.
    text.number = static_cast<int32_t>(run->GetBossDistance());
    DrawHudText(text, WithAlpha(o, 0x000000u), WithAlpha(o, 0xFFFFFFu), 3.5f * o.scale[0], 12);
}
void DrawSurvivalPlayerTextCallback(GAME_CETCObjectBase&) {}
// The survival run's panels: the UI controller's header (A), footer (B) and popup content (C,
// at the object's point on the screen, its depth, layer and alpha).
void DrawSurvivalPanelCallbackA(GAME_CETCObjectBase&)
{
    // The header draws itself without using the object, which here only decides when it is drawn;
    // a missing controller or header is skipped.
    if (game_KivtanETCController* ui = MainGameHud::GetInstance().kivtanUi)
        if (game_KivtanIngameHeader* header = ui->GetHeader())
            header->Draw();
}
void DrawSurvivalPanelCallbackB(GAME_CETCObjectBase&)
{
    if (game_KivtanETCController* ui = MainGameHud::GetInstance().kivtanUi)
        if (game_KivtanIngameFooter* footer = ui->GetFooter())
            footer->Draw();
}
void DrawSurvivalPanelCallbackC(GAME_CETCObjectBase& base)
{
    game_KivtanETCController* ui = MainGameHud::GetInstance().kivtanUi;
    game_KivtanIngamePopupContent* content = ui != nullptr ? ui->GetPopupContent() : nullptr;
    MainGame_CBase& body = Body(base);
    if (content == nullptr || body.current == nullptr)
        return;
    const GAME_CETCObjParam& o = *body.current;
    float at[2];
    DrawingPoint(o, at);
    // The depth formula maps priority1 linearly, with 500 landing on 0.5 and 900 on 0.51, so
    // larger priorities give larger depths.
    content->Draw(at[0] * kToScreen, at[1] * kToScreen, (o.priority1 - 500.0f + 20000.0f) / 40000.0f,
                  o.renderLayer, o.GetDrawAlpha());
}
namespace {


// The dish the character of word 0 carries in that hand, as a HUD icon at the object's
// position (its offset left out), 28 to the hand's side unless the other hand is full too.
void EaterDish(MainGame_CBase& body, int32_t hand)
{
    const GAME_CETCObjParam& o = *body.current;
    const GAME_CETCObjParam* parent = o.GetParent();
    if (GetGameType() != kGameTypeDidaz || (parent != nullptr && (parent->flags & 0x4000u) != 0))
        return;
    gameCharacter* c = CharacterOf(o.paramWords[0]);
    // The status names run opposite to the hand index: hand 0 tests kStatusDishHand2 and hand 1
    // tests kStatusDishHand1. Swapping them would pair a hand's carried ID with the other hand's
    // status.
    const uint32_t own = hand == 0 ? kStatusDishHand2 : kStatusDishHand1, other = hand == 0 ? kStatusDishHand1 : kStatusDishHand2;
    if (c == nullptr || !c->IsStatus(own))
        return;
    const int32_t id = c->GetCarryObjectID(hand);
    game_DidazInherentManager* manager = game_MainGameCommon::GetInstance()->GetDidazManager();
    DidazDishTable* dishes = manager != nullptr ? manager->GetDishTable() : nullptr;
    // Only positive IDs are looked up; an ID the table does not know leaves dish null and nothing
    // is drawn.
    const DidazDish* dish = dishes != nullptr && id > 0 ? dishes->FindFoodObject(id) : nullptr;
    if (dish == nullptr)
        return;
    // A dish carried alone moves 28 HUD units, right for hand 0 and left for hand 1. With both
    // statuses set, neither is shifted.
    const float shift = c->IsStatus(other) ? 0.0f : hand == 0 ? 28.0f : -28.0f;
    const float at[2] = {o.position[0] + shift, o.position[1]};
    if (g_sink != nullptr) {
        g_sink->Dish(hand, id, at[0], at[1], o.renderLayer);
        return;
    }
    DrawFoodIcon(FoodDrawInputOf(*dish), at, static_cast<uint32_t>(o.blend), o.renderLayer);
}

} // namespace

void DrawEaterDishCallback0(GAME_CETCObjectBase& base) { EaterDish(Body(base), 0); }
void DrawEaterDishCallback1(GAME_CETCObjectBase& base) { EaterDish(Body(base), 1); }

void DrawHeldItemSpriteCallback(GAME_CETCObjectBase& base)
{
    MainGame_CBase& body = Body(base);
    const GAME_CETCObjParam& o = *body.current;
    gameCharacter* c = CharacterOf(body.GetPlayerOfObject());
    gameItem* item = HeldItemOf(c);
    if (item == nullptr)
        return;
    float at[2];
    DrawingPoint(o, at);
    // The 7-unit nudge changes sign with the character's facing, so the item stays on the same
    // side relative to the body when it flips.
    at[0] += c->IsFlipped() ? -7.0f : 7.0f;
    const uint32_t white = WithAlpha(o, 0xFFFFFFu);
    if (g_sink != nullptr) {
        g_sink->HeldItem(item->GetId(), at[0], at[1], o.scale[0], white, false);
        return;
    }
    // Only items that are gameItemSlot objects have an icon to draw; for another kind of item the
    // cast yields null and nothing is drawn.
    if (auto* slot = dynamic_cast<gameItemSlot*>(item))
        DrawItemIconAtDepth(slot, at, static_cast<uint32_t>(o.blend), o.renderLayer, o.priority1, o.scale[0], white);
}

void DrawHeldItemSpriteOnStatusCallback(GAME_CETCObjectBase& base)
{
    MainGame_CBase& body = Body(base);
    const GAME_CETCObjParam& o = *body.current;
    gameCharacter* c = CharacterOf(body.GetPlayerOfObject());
    // This test is in addition to the one in HeldItemOf, so for kGameTypeRedorore the character
    // needs both kStatusInHand and kStatusHolding.
    if (c == nullptr || !c->IsStatus(kStatusInHand) || c->HasBuff(kBuffMonster) || c->HasBuff(kBuffMonsterBasket) || c->HasBuff(kBuffRainbowTint))
        return;
    gameItem* item = HeldItemOf(c);
    if (item == nullptr)
        return;
    // Unlike DrawHeldItemSpriteCallback, this leaves out the object's offset and also ignores its
    // scale, colour and alpha.
    const float at[2] = {o.position[0] + (c->IsFlipped() ? -7.0f : 7.0f), o.position[1]};
    if (g_sink != nullptr) {
        g_sink->HeldItem(item->GetId(), at[0], at[1], 1.0f, 0xFFFFFFFFu, true);
        return;
    }
    if (auto* slot = dynamic_cast<gameItemSlot*>(item))
        DrawHeldItemIcon(slot, at, static_cast<uint32_t>(o.blend), o.renderLayer, true, o.priority1);
}
void DrawOnlineNameCallback(GAME_CETCObjectBase&) {}
void DrawUltimateShotNameCallback(GAME_CETCObjectBase& base)
{
    // The player's character's ultimate shot, centred on the point in the second colour.
    MainGame_CBase& body = Body(base);
    const gameCharacter* c = CharacterOf(body.GetPlayerOfObject());
    const CharacterLogic* logic = c != nullptr ? c->GetLogic() : nullptr;
    if (logic == nullptr)
        return;
    char id[32];
    MakeULTShootTextID(id, logic->CharacterId());
    Text(body, id, 1, 1, nullptr, 0, true);
}
void DrawSkillNameCallback(GAME_CETCObjectBase& base)
{
    MainGame_CBase& body = Body(base);
    const GAME_CETCObjParam& o = *body.current;
    const int32_t player = body.GetPlayerOfObject();
    // Word 1 picks the skill: 0 run, 1 basket, 2 ultimate shot, 3 serve, 4 eating (the
    // team slot's character, the eating race's second one).
    const int32_t kind = o.paramWords[1];
    gameCharacter* c = CharacterOf(player);
    if (kind == 4) {
        // GetSecondCharacter is called only for a player inside the valid range. A failed check
        // sets c to null, so the text never falls back to the first character's skill.
        gameCharacterManager* characters = game_MainGameCommon::GetInstance()->GetCharacterManager();
        c = characters != nullptr && player >= 0 && player < GameState::kPlayerCount
                ? characters->GetSecondCharacter(player)
                : nullptr;
    }
    const CharacterLogic* logic = c != nullptr ? c->GetLogic() : nullptr;
    // Kinds outside 0 to 4 are rejected here, so the switch's default case is reached by kind 4
    // alone and id is filled before it is drawn.
    if (logic == nullptr || kind < 0 || kind > 4)
        return;
    char id[32];
    switch (kind) {
    case 0: MakeRunSkillTextID(id, logic->CharacterId()); break;
    case 1: MakeBasketSkillTextID(id, logic->CharacterId()); break;
    case 2: MakeULTShootTextID(id, logic->CharacterId()); break;
    case 3: MakeServerSkillTextID(id, logic->CharacterId()); break;
    default: MakeEaterSkillTextID(id, logic->CharacterId()); break;
    }
    Text(body, id, 1, 1, nullptr, 0, true);
}
void DrawLiveCommentCallback(GAME_CETCObjectBase&) {}

void DrawHeldItemIconCallback(GAME_CETCObjectBase& base)
{
    MainGame_CBase& body = Body(base);
    GAME_CETCObjParam& o = *body.current;
    gameCharacter* c = CharacterOf(body.GetPlayerOfObject());
    if (c == nullptr)
        return;
    // Image 0 is overwritten before the buff and kind checks, so the early returns below do not
    // leave the previous item's picture in place. Without a character the function has already
    // returned and the object is untouched.
    o.SetImage(0, "");
    if (c->HasBuff(kBuffMonster) || c->HasBuff(kBuffMonsterBasket) || c->HasBuff(kBuffRainbowTint))
        return;
    const int32_t kind = GetHeldItemKindOf(body.GetPlayerOfObject());
    if (kind <= 0)
        return;
    // The range test depends on the kinds from item_omoball to item_chanceball being consecutive.
    // Other kinds count as balls only if IsBallItemKind says so, which tests can replace.
    const bool dodge = kind == item_dodgeball || (kind >= item_omoball && kind <= item_chanceball) || IsBallItemKind(kind);
    const HeldItemIconLayout l = LayoutHeldItemIcon(kind, dodge);
    o.offset[0] = l.offsetX;
    o.offset[1] = l.offsetY;
    o.scale[0] = o.scale[1] = l.scale;
    // Indexed by kind minus item_omoball, so the entries must follow the order of those kinds.
    static const char* const kDodge[] = {"UI_DodgeBallIcon_Omo.hip", "UI_DodgeBallIcon_Karu.hip",
                                         "UI_DodgeBallIcon_Super.hip", "UI_DodgeBallIcon_Deka.hip",
                                         "UI_DodgeBallIcon_Chance.hip"};
    const char* image = nullptr;
    // The specific kinds are tested before the general dodge case. The five in kDodge always set
    // dodge as well, so testing it first would give them all the normal ball's picture. A kind
    // that matches nothing gets its layout but no image here.
    if (kind == item_basketball)
        image = "UI_BasketBallIcon_Normal.hip";
    else if (kind == item_chanceball_basket)
        image = "UI_BasketBallIcon_Chance.hip";
    else if (kind == item_crashball)
        image = "UI_BasketBallIcon_Special.hip";
    else if (kind >= item_omoball && kind <= item_chanceball)
        image = kDodge[kind - item_omoball];
    else if (dodge)
        image = "UI_DodgeBallIcon_Normal.hip";
    if (image != nullptr)
        o.SetImage(0, image);
}

void DrawCharacterNameCallback(GAME_CETCObjectBase& base)
{
    MainGame_CBase& body = Body(base);
    gameCharacter* c = CharacterOf(body.GetPlayerOfObject());
    if (c == nullptr)
        return;
    char id[64];
    Text(body, NameId(c, id), 0, 1, nullptr, 0);
}

void DrawPlayerNameCallback(GAME_CETCObjectBase& base)
{
    MainGame_CBase& body = Body(base);
    const GAME_CETCObjParam& o = *body.current;
    const char16_t* name = GetGameState()->GetPlayerName(o.paramWords[0], o.paramWords[1]);
    if (name == nullptr || name[0] == u'\0')
        return;
    float at[2];
    DrawingPoint(o, at);
    // The 89 and 3 are screen units added after scaling: a point at (300, 90) becomes (200 + 89,
    // 60 - 3) = (289, 57).
    const float x = at[0] * kToScreen + 89.0f, y = at[1] * kToScreen - 3.0f;
    if (g_sink != nullptr) {
        g_sink->Name(name, x, y, ObjectColour(o));
        return;
    }
    DrawFontTextEx(name, x, y, o.renderLayer, 0, o.GetDepth(), ObjectColour(o), 1.0f, 300, -1, nullptr, 0, 0);
}

namespace {

// The result board's and the object text's shared layout, by code (object word 0): names at
// display positions (1-4), scores (5-8), player numbers (9-12), time digits (13-17); other
// codes draw the object's own text with number 0. The board names computer players and takes
// its vertical alignment from word 6; the object text centres its line.
void DrawCodedText(MainGame_CBase& body, bool board)
{
    GAME_CETCObjParam& o = *body.current;
    // Written to the object before its colours are built further down.
    o.alpha = 1.0f;
    const int32_t code = o.paramWords[0];
    const char* id = o.textBuffer;
    int32_t number = 0;
    // Declared outside the branches because id may point into it until DrawTextById is called at
    // the end.
    char name[64];
    // Codes are 1-based within each group while positions are 0-based, so code 3 reads position 2,
    // as do codes 7 and 11.
    if (code >= 1 && code <= 4) {
        gameCharacter* c = CharacterOf(body.PlayerAtPosition(code - 1));
        if (c == nullptr)
            return;
        id = NameId(c, name);
    } else if (code >= 5 && code <= 8) {
        const int32_t player = body.PlayerAtPosition(code - 5);
        gameCharacter* c = CharacterOf(player);
        if (c == nullptr)
            return;
        // The object text keeps its own text ID here and only receives the score as its number.
        if (board)
            id = "GMRESULT_POINT";
        number = c->GetScore();
        // The retire text replaces the ID after the board's choice, so it wins in both layouts;
        // the number stays the score.
        if (MenuState() == kMenuRetire && player == GetPausePad())
            id = GetGameType() == kGameTypeDidaz ? "GMRESULT_RETIRE_DIDAZ" : "GMRESULT_RETIRERANK";
    } else if (code >= 9 && code <= 12) {
        const int32_t player = body.PlayerAtPosition(code - 9);
        // An unoccupied position must stop here, because the player indexes matchPlayers next.
        if (player < 0)
            return;
        // A computerGrade of 0 or more marks a computer player; the object text skips the test and
        // uses "GMRESULT_NP" for everyone.
        const bool computer = board && GetGameState()->matchPlayers[player].computerGrade >= 0;
        id = computer ? "GMRESULT_CPU" : "GMRESULT_NP";
        number = player + 1;
    } else if (code >= 13 && code <= 17) {
        MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager();
        id = "GMRESULT_POINT";
        // Without a sequence manager the time counts as 0 frames, so each digit draws as 0 instead
        // of disappearing.
        number = ResultBoardTimeDigit(sequence != nullptr ? sequence->GetSubPhaseFrames() : 0, code);
    }
    float at[2];
    // A positive word 4 takes the point from the body; otherwise it is position plus offset.
    if (o.paramWords[4] > 0)
        body.GetAbsolutePosition(at);
    else
        DrawingPoint(o, at);
    if (o.paramWords[1] != 0)
        o.rotationZ = static_cast<float>(o.paramWords[1]);
    if (o.paramWords[2] > 0)
        o.scale[0] = o.scale[1] = static_cast<float>(o.paramWords[2]) / 1000.0f;
    // Word 5 swaps only the main colour; the second colour argument is colorTo either way.
    const uint32_t colour = o.paramWords[5] > 0 ? ObjectSubColour(o) : ObjectColour(o);
    body.DrawTextById(nullptr, at[0], at[1], id, colour, ObjectSubColour(o), 1.0f, o.paramWords[3],
                      board ? o.paramWords[6] : 1, 0, nullptr, nullptr, nullptr, number);
}

} // namespace

void DrawResultBoardTextCallback(GAME_CETCObjectBase& base) { DrawCodedText(Body(base), true); }

// ---- Object text (command 10311) ---------------------------------------------------------------

void DrawObjectTextOf(MainGame_CBase& body) { DrawCodedText(body, false); }
