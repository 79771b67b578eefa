/*
 * Answers the small questions the HUD's display code asks about the match, and prepares values for
 * its draw objects. The match queries read the live sequence, game state, network session and
 * camera on every call and keep no copy, so an answer can change between frames. Where a source is
 * missing they fall back to a neutral value such as 0, -1, false or an empty code, which callers
 * have to expect. The curves and digit helpers depend on their arguments alone, while the glyph
 * and texture-window helpers write into an object the caller owns.
 */
#include "TZSrc/Scene/MainGame/Hud/HudDisplayShared.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHudAccess.h"

#include <cstdio>

#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Legacy/BattlePauseWords.h"
#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_GameRuleDidaz.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace hud_display {

using hud_access::CharacterOf;

// The tables are visible to other sources only because the included header declares them extern; a
// const array at namespace scope is otherwise private to its source. Indexing is unchecked, so a
// player of -1 must be filtered out first.
const uint8_t kPlayerColorA[4][3] = {{127, 234, 0}, {0, 151, 255}, {255, 208, 0}, {255, 61, 82}};
const uint8_t kPlayerColorB[4][3] = {{62, 197, 0}, {58, 161, 254}, {244, 171, 32}, {241, 89, 130}};
const uint8_t kPlayerColorC[4][3] = {{228, 254, 180}, {210, 251, 255}, {254, 250, 202}, {255, 218, 215}};

namespace {

MainGameSequenceManager* Sequence() { return game_MainGameCommon::GetInstance()->GetSequenceManager(); }

constexpr int32_t kMenuRetire = 1;
constexpr int32_t kNoCharacter = 127;

} // namespace

// Never returns null: the id for no character, an unknown id and a record without a code are all
// answered with an empty string, so callers can build names from the result directly.
const char* CodeOfCharacterId(int32_t id)
{
    if (id == kNoCharacter)
        return "";
    const CharaRecord* record = GetCharaDataTable()->GetRecord(id);
    return record != nullptr ? record->code : "";
}

const char* PlayerCharacterCode(int32_t player, int32_t member)
{
    // A non-zero member decides alone: the player argument is then neither used nor range-checked.
    if (member != 0)
        return CodeOfCharacterId(GetGameState()->GetTeamMemberId(member));
    if (player < 0 || player >= GameState::kPlayerCount)
        return "";
    return CodeOfCharacterId(GetGameState()->GetPlayerCharaId(player));
}

int32_t MatchTarget()
{
    MainGameSequenceManager* sequence = Sequence();
    if (sequence == nullptr)
        return 0;
    switch (GetGameType()) {
    case kGameTypeBasket: return sequence->GetBasketTargetScore();
    case kGameTypeDidaz: {
        // The cast is unchecked and holds only because this case has already established the game
        // type whose rule object this is.
        const auto* rule = static_cast<const game_GameRuleDidaz*>(sequence->GetRule());
        return rule != nullptr ? rule->targetPlates : 0;
    }
    default: return 0;
    }
}

bool InRetireState()
{
    MainGameSequenceManager* sequence = Sequence();
    return sequence != nullptr && sequence->GetMenuState() == kMenuRetire;
}

// The pause pad is read only in the retire state, so a pad left over from an ordinary pause is not
// taken for a retiring player.
int32_t RetiringPlayer() { return InRetireState() ? GetPausePad() : -1; }

int32_t OwnOnlinePlayer()
{
    if (!GetGameState()->IsOnlineBattle())
        return -1;
    NetSession* session = GetNetSession();
    const MemberSlot* own = session != nullptr ? session->PtrMyselfSlot() : nullptr;
    // Sides count from 1 while players count from 0, so side 3 is player 2. A missing session or
    // slot becomes 0, which the range test below turns into -1.
    const int32_t slot = own != nullptr ? own->host.Side() : 0;
    return slot >= 1 && slot <= 4 ? slot - 1 : -1;
}

uint32_t OnlineSlotFlags(int32_t player)
{
    NetSession* session = GetNetSession();
    if (session == nullptr || player < 0 || player >= NetSession::kSlots)
        return 0;
    return session->GetMemberFlags(player);
}

// Only the count is reset; the old entries stay in the array until new cells overwrite them.
void ClearGlyphCells(GAME_CETCObjParam& object) { object.entryCount = 0; }

// With last = 3, a value of 250 passes 1, 10 and 100 but not 1000 and gives 3. Zero and negative
// values give 0, so a caller that wants to show "0" must ask for one digit itself. Keep last at 9
// or below: PowerOfTen stops growing there and the same power would be counted again.
int32_t CountDigits(int32_t v, int32_t last)
{
    int32_t count = 0;
    for (int32_t i = 0; i <= last; ++i)
        if (PowerOfTen(i) <= v)
            ++count;
    return count;
}

int32_t PowerOfTen(int32_t n)
{
    int32_t p = 1;
    // The cap at nine steps keeps the result within int32_t, as 10^10 would overflow. A negative n
    // runs no step and gives 1.
    for (int32_t i = 0; i < n && i < 9; ++i)
        p *= 10;
    return p;
}

} // namespace hud_display

namespace hud_display {

IconKind IconKindOf(int32_t player)
{
    // The test for player >= 0 matters because OwnOnlinePlayer answers -1 offline, which would
    // otherwise match a player of -1. This check comes first, so the own player is shown as such
    // before the computer test is reached.
    if (player >= 0 && player == OwnOnlinePlayer())
        return IconKind::kYou;
    const gameCharacter* c = CharacterOf(player);
    return c != nullptr && c->IsComputerPlayer() ? IconKind::kCpu : IconKind::kPlayer;
}

// Three linear pieces that meet at their ends: 0 down to -11.5 at 6, slowly back to -9 at 18, then
// to 0 at 34, where the next cycle begins. For example, 12 gives -10.25 and 26 gives -4.5. The
// argument must already be reduced to 0..33.
float StarLightSway(int32_t c)
{
    const float f = static_cast<float>(c);
    if (c < 6)
        return -11.5f * f / 6.0f;
    if (c < 18)
        return -11.5f + 2.5f * (f - 6.0f) / 12.0f;
    return -9.0f * (1.0f - (f - 18.0f) / 16.0f);
}

float StarLightBeamAlpha(int64_t e)
{
    // Adding the period and taking the remainder again keeps negative frames in range: -1 becomes
    // 101, in the dark third.
    const int64_t cycle = ((e % 102) + 102) % 102;
    const int64_t f = ((e % 34) + 34) % 34;
    // The 102 frames split into a rise, a fall and a dark stretch of 34 each. Integer division
    // gives whole steps of 1/255: frame 17 gives 127 / 255, frame 34 the full 1 and frame 51 gives
    // 128 / 255.
    if (cycle < 34)
        return static_cast<float>(f * 255 / 34) / 255.0f;
    if (cycle < 68)
        return static_cast<float>(255 - f * 255 / 34) / 255.0f;
    return 0.0f;
}

bool MarkerViewHolds()
{
    const int32_t type = GetGameType();
    if (type == kGameTypeRedorore || type == kGameTypeBasket || type == kGameTypeDidaz)
        return true;
    const game_MainCameraManager* camera = game_MainGameCommon::GetInstance()->GetMainCameraManager();
    float at[3] = {};
    // Without a camera, or while it has no position to give, the markers count as out of view.
    if (camera == nullptr || !camera->GetAvatarCameraPosition(at))
        return false;
    return at[2] >= -10.0f && at[2] <= 10.0f;
}

} // namespace hud_display

namespace hud_display {

void MakeBuffFontName(char out[64], int32_t index)
{
    struct Text {
        const char* font;
        bool buff;
    };
    static const Text kTexts[16] = {
        {"font_speed", true},         {"font_speed", false},      {"font_stamina", true},
        {"font_stamina", false},      {"font_power", true},       {"font_power", false},
        {"font_guts", true},          {"font_guts", false},       {"font_intelligence", true},
        {"font_intelligence", false}, {"font_invincible", true},  {"font_stamina_enpty", false},
        {"", true},                   {"font_stamina_invincible", true}, {"font_autocatch", true},
        {"font_skill_invincible", true}};
    // An index outside the table gets an empty name and the debuff ending instead of reading past
    // the array. Index 2 gives "font_stamina_buff.hip" and index 3 "font_stamina_debuff.hip".
    const Text text = index >= 0 && index < 16 ? kTexts[index] : Text{"", false};
    std::snprintf(out, 64, "%s%s.hip", text.font, text.buff ? "_buff" : "_debuff");
}

} // namespace hud_display

namespace hud_display {

void SetTextureWindow(GAME_CETCObjParam& object, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // The size is read now, so changing the image afterwards leaves margins computed for the old
    // one.
    const float w = static_cast<float>(object.textures[0].width), h = static_cast<float>(object.textures[0].height);
    object.flags |= GAME_CETCObjParam::kFlagSourceMargins;
    // The margins (left, right, top, bottom) move the image's edges by texels.
    object.sourceMargins[0] = static_cast<float>(left) * w / 1000.0f;
    // Right and bottom are measured back from the far edge, so they are zero or negative for a
    // window inside the image. On a 512-texel width, left 250 and right 750 give margins of 128
    // and 384 - 512 = -128.
    object.sourceMargins[1] = static_cast<float>(right) * w / 1000.0f - w;
    object.sourceMargins[2] = static_cast<float>(top) * h / 1000.0f;
    object.sourceMargins[3] = static_cast<float>(bottom) * h / 1000.0f - h;
}

// The buff kinds' names (the icon images "UI_Buff_" + name, 31 kinds and the laser shot's
// entry after them) and the debuff kinds' names ("UI_Debuff_" + name).
const char* const kBuffNames[32] = {
    "None",         "StaminaKeep",  "StatusUp_Speed", "SlipStream",      "KasokuFloar", "DefArmorDash",  "LaneMove",
    "Zanzo",        "StaminaHeal",  "HPHeal",         "Kaiju",           "Basket_Kaiju", "PointUp",      "Skill_Speed",
    "Skill_Power",  "Skill_Stamina", "AutoGuard",     "PowerUpGlove",    "AutoCatch",   "Barrier",       "ShotAtkUp",
    "TmpMuteki",    "MutekiFlash",  "CannonIn",       "StageStart",      "BasketShootFake", "Skill_Speed", "Barrier",
    "StaminaHustle", "SkillMax",    "RunSmallDash",   "Exshot_LaserBeam"};

// The position is the kind number ("Freeze" is 2, "Ufo" 26), so entries must not be reordered. The
// spellings are part of the image names and have to stay as they are.
const char* const kDebuffNames[27] = {
    "none",          "ScreenOut",   "Freeze",       "Slow",           "Balloon",        "HitStopShake",    "GuardFlash",
    "HPZero",        "StaminaZero", "Skill_Speed",  "Skill_Power",    "Skill_Stamina",  "ItemBan",         "SkillBan",
    "OffenciveDashBan", "ArmorDashBan", "Stun",     "SuperSlow",      "HpDanger",       "LaneMoveFailed",  "HpDown",
    "StaminaCut",    "WhirlWind",   "DisableLaneMove", "DisablePAJump", "BackTronado",   "Ufo"};

} // namespace hud_display
