// The per-player gauges (shoot, special shot, stamina, skill), the buff, debuff and status
// icons, the item markers and the skill icons: each command reads the gauge table and the
// character's status once a frame and stretches, moves, colours or re-images its object
// (docs/hud.md).
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>

#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/MainGame/Didaz/game_DidazInherentManager.h"
#include "TZSrc/Scene/MainGame/Hud/HudDisplayShared.h"
#include "TZSrc/Scene/MainGame/Hud/HudDrawCallbacks.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHudAccess.h"
#include "TZSrc/Scene/MainGame/Hud/MainGame_CBase.h"
#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "TZSrc/Scene/MainGame/Item/game_ItemManager.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"

using namespace hud_access;

namespace {

// A buff's last two seconds, where its marks start to pulse.
constexpr int32_t kBuffEndingFrames = 120;


using hud_display::kBuffNames;
constexpr int32_t kBuffsShown = 31;  // the command shows 0..30 of the table

using hud_display::kDebuffNames;

// An entry's position is its skill index, so reordering or inserting a name shifts the icon of
// each later index. This table also serves as the fallback in SkillIconName for game types without
// a table of their own.
const char* const kRunSkills[] = {"RunSkill_SpeedRob", "RunSkill_PieShot",         "RunSkill_StaminaCut",
                                  "RunSkill_Splash",   "RunSkill_Nebaneba",        "RunSkill_LaserSpeedRob",
                                  "RunSkill_LaserStaminaCut", "RunSkill_BackTornado"};
// Picked for kGameTypeRedorore and indexed by the character's role; the BasketSkill_ prefix of the
// image names says nothing about the mode.
const char* const kDodgeSkills[] = {"BasketSkill_ShockWave", "BasketSkill_StunDash", "BasketSkill_DivingAttack",
                                    "BasketSkill_BombThrow", "BasketSkill_Barrier",  "BasketSkill_FiveWayShot"};
// Picked for kGameTypeBasket and indexed by GetCharaIndex, so its order has to follow the
// character numbering rather than a skill number.
const char* const kBasketSkills[] = {"Exshot_LaserBeam", "Exshot_Meteor",     "Exshot_Thunder",  "Exshot_Tornado",
                                     "Exshot_Slide",     "Exshot_Rotate",     "Exshot_Reflection", "Exshot_Vertical",
                                     "Exshot_Pocket",    "Exshot_Cranegame"};
// Picked for kGameTypeDidaz and indexed by GetServerSkill.
const char* const kServerSkills[] = {"ServerSkill_PowerDash", "ServerSkill_SpeedUp",  "ServerSkill_FoodChange",
                                     "ServerSkill_TrapItem",  "ServerSkill_DebufArea", "ServerSkill_ShockWave",
                                     "ServerSkill_Barrier"};
// Indexed by the eater skill of the player's second character, and read only by
// Cmd_EaterSkillIcon, not through SkillIconName.
const char* const kEaterSkills[] = {"EaterSkill_MiracleMagic", "EaterSkill_ComboFever", "EaterSkill_BreakTime",
                                    "EaterSkill_SkillMax"};

// Takes the table by reference so that its length N comes from the declaration and the bound
// follows when names are added. With the four eater skills, index 3 gives EaterSkill_SkillMax,
// while 4 and -1 give null. The sign is tested before the cast, which would turn a negative index
// into a huge one.
template <size_t N>
const char* NameAt(const char* const (&table)[N], int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < N ? table[index] : nullptr;
}

// The skill icon of a table entry; "Skill_Unknown.hip" for an id outside the table or an
// image the scene does not hold.
void SetSkillImage(GAME_CETCObjParam& o, const char* name)
{
    if (name != nullptr) {
        const std::string file = std::string(name) + ".hip";
        if (SetImageIfRegistered(o, file.c_str()))
            return;
    }
    o.SetImage(0, "Skill_Unknown.hip");
}

// Either of the two monster buffs counts. The item and skill commands use this to drop or freeze
// their icons, and the skill-max test uses it to answer no.
bool Invincible(const gameCharacter* c) { return c->HasBuff(kBuffMonster) || c->HasBuff(kBuffMonsterBasket); }

// Alpha of the stamina invincibility: full before the buff's ending, then a pulse.
float InvincibleAlpha(const CharacterBuffEntry& buff)
{
    if (buff.remaining > kBuffEndingFrames)
        return 1.0f;
    // The angle grows by 9 degrees a frame, so one pulse lasts 40 frames. The factor 1.25 with the
    // clamp holds the peak at full alpha for a while and the negative half at zero: elapsed 40
    // gives 1, elapsed 45 gives about 0.88, elapsed 50 to 70 gives 0.
    return Clamp01(1.25f * std::cos(2.0f * std::numbers::pi_v<float> * 9.0f * static_cast<float>(buff.elapsed) / 360.0f));
}

// The outer zone is tested first, so a character with both zone statuses gets the short name. With
// neither status the long name is the default.
const char* ShotChoice(const gameCharacter* c, const char* shortName, const char* middleName, const char* longName)
{
    if (c->IsStatus(kStatusOuterZone))
        return shortName;
    if (c->IsStatus(kStatusInnerZone))
        return middleName;
    return longName;
}

} // namespace

// ---- Gauges -----------------------------------------------------------------------------------

int32_t MainGame_CBase::Cmd_ApplyGauge(const int32_t* a)
{
    // The arguments are the player, the gauge slot and the kind of stretch. Bad players and slots
    // are turned away here because both index the gauge table directly below.
    const int32_t player = ResolvePlayer(a[0]), slot = a[1], kind = a[2];
    if (player < 0 || player >= GameState::kPlayerCount || slot < 0 || slot >= kGaugeSlots)
        return 1;
    const HudAnchor* anchor = FindAnchor(current->id);
    if (anchor == nullptr)
        return 1;
    GAME_CETCObjParam& o = *current;
    // Scale and position are worked out from the anchor on each call, not from the object's
    // current values. Building on the object's own values would compound the stretch frame after
    // frame.
    const HudAnchor A = *anchor;
    const float g = Clamp01(gauges[player][slot]);
    const float W = o.pivot[0], H = o.pivot[1];
    // Nine steps; a gauge with something left never shows empty, one not full never full.
    float q = Clamp01(static_cast<float>(static_cast<int32_t>(10.0f * g)) / 9.0f);
    // The cast cuts g to tenths before the division by 9, which needs correcting at both ends. A g
    // of 0.55 gives 5/9. A g of 0.05 would give 0 and is raised to 1/9, and 0.95 would give 9/9
    // and is lowered to 8/9.
    if (q == 0.0f && g > 0.0f)
        q = 1.0f / 9.0f;
    else if (q == 1.0f && g < 1.0f)
        q = 8.0f / 9.0f;
    // Most kinds shrink the object and shift it by the lost part of its pivot, so that one side
    // stays put. A shift by (1 - g) holds the side at position plus scaled pivot, and a shift by
    // (g - 1) holds the opposite side.
    switch (kind) {
    case 0:
    case 1: {
        // Kind 0 follows the gauge smoothly and kind 1 uses the nine steps. With W 100, anchor
        // scale 1 and v 0.25, the scale is 0.25 and the position moves by 75, so position plus
        // scaled pivot is still 100 past the anchor.
        const float v = kind == 0 ? g : q;
        o.scale[0] = v * A.scaleX;
        o.position[0] = A.x + (1.0f - v) * W * A.scaleX;
        break;
    }
    case 2:
    case 11:
        o.scale[1] = g * A.scaleY;
        o.position[1] = A.y + (1.0f - g) * H * A.scaleY;
        break;
    case 3:
        o.scale[1] = g * A.scaleY;
        o.position[1] = A.y + (g - 1.0f) * H * A.scaleY;
        break;
    case 4: {
        // The court flag chooses between a bar that grows with the gauge and one that shrinks as
        // it rises, each holding the opposite side. The 0.98 factor stops both short of the end:
        // at g = 1 the first reaches 0.98 of its width and the second keeps 0.02.
        const float h = Clamp01(0.98f * g);
        if (CourtFlag()) {
            o.scale[0] = h * A.scaleX;
            o.position[0] = A.x - A.scaleX * W * (1.0f - h);
        } else {
            o.scale[0] = (1.0f - h) * A.scaleX;
            o.position[0] = A.x + A.scaleX * W * h;
        }
        break;
    }
    case 5:
    case 12:
        o.scale[0] = g * A.scaleX;
        // These kinds fold the anchor's x offset into the position, unlike the other kinds that
        // move the position.
        o.position[0] = A.offsetX + A.x + (g - 1.0f) * W * A.scaleX;
        break;
    case 6:
        o.scale[0] = q * A.scaleX;
        o.position[0] = A.x + (q - 1.0f) * W * A.scaleX;
        break;
    // Kinds 7, 8 and 9 only scale and leave position and offset alone: 7 on both axes, 8 and 9 on
    // x, with 9 using the stepped value.
    case 7:
        o.scale[0] = g * A.scaleX;
        o.scale[1] = g * A.scaleY;
        break;
    case 8: o.scale[0] = g * A.scaleX; break;
    case 9: o.scale[0] = q * A.scaleX; break;
    // Kinds 10 and 13 move the offset instead of the position, so a position set by another
    // command is kept.
    case 10:
        o.scale[0] = g * A.scaleX;
        o.offset[0] = A.offsetX + (g - 1.0f) * W;
        break;
    case 13:
        o.scale[1] = g * A.scaleY;
        o.offset[1] = A.offsetY + (1.0f - g) * H * A.scaleY;
        break;
    default: break;
    }
    // The cut gauges show only their filled share of the texture: the empty share's
    // thousandths of the texture's texels come off its top (11) or left (12) edge.
    const int32_t cut = 1000 - static_cast<int32_t>(1000.0f * g);
    // Without a loaded texture size there is no texel count to cut, so the margins stay untouched.
    // For g = 0.25 the cut is 750 thousandths, which takes 150 texels off a texture 200 high.
    if ((kind == 11 && o.textures[0].height > 0) || (kind == 12 && o.textures[0].width > 0)) {
        o.flags |= GAME_CETCObjParam::kFlagSourceMargins;
        for (float& m : o.sourceMargins)
            m = 0.0f;
        if (kind == 11)
            o.sourceMargins[2] = static_cast<float>(cut * o.textures[0].height) / 1000.0f;
        else
            o.sourceMargins[0] = static_cast<float>(cut * o.textures[0].width) / 1000.0f;
    }
    return 1;
}

// The kind is also the gauge slot that is read. The gauge is compared with a threshold t: below it
// the colour comes from a[1..3], at or above it from a[4..6], both through Common(125). Cases that
// flash or colour the bar themselves return before that comparison.
int32_t MainGame_CBase::Cmd_GaugeColor(const int32_t* a)
{
    const int32_t kind = a[0];
    const int32_t player = GetPlayerOfObject();
    if (player < 0 || player >= GameState::kPlayerCount || kind < 0 || kind >= kGaugeSlots)
        return 1;
    GAME_CETCObjParam& o = *current;
    const gameCharacter* c = CharacterOf(player);
    const float gauge = gauges[player][kind];
    // The threshold for kinds that have no case below, or whose case leaves it alone.
    float t = 0.25f;
    switch (kind) {
    case 0:
        t = 0.0f;
        // With the carrot buff the add colour is white for four counts out of every eight of
        // staminaAdd. In all other cases it is put back to 0 below, so a flash cannot outlast the
        // buff.
        if (c != nullptr && c->HasBuff(kBuffCarrot) && staminaAdd[player] % 8 < 4) {
            o.addColorFrom = 0xffffff;
            o.addParam = 0.0f;
            return 1;
        }
        o.addColorFrom = 0;
        o.addParam = 0.0f;
        break;
    case 1: {
        const int32_t maxStamina = c != nullptr ? c->GetMaxStamina() : 0;
        const int32_t need = c == nullptr ? 0 : GetGameType() == kGameTypeBasket ? c->GetBasketDashCost() : c->GetDashCost();
        // The colour changes where the stamina just pays for one dash: a cost of 30 out of 120
        // gives 0.25. Basketball has a dash cost of its own. A maximum of zero gives threshold 0
        // instead of a division by zero.
        t = maxStamina > 0 ? static_cast<float>(need) / static_cast<float>(maxStamina) : 0.0f;
        if (c != nullptr && c->HasBuff(kBuffStaminaPickup) && staminaAdd[player] % 8 <= 3) {
            o.colorFrom = 0xffffffffu;
            o.colorParam = 0.0f;
            return 1;
        }
        break;
    }
    case 2:
    // With a threshold of 0, a gauge that is not negative takes the second colour even when it is
    // empty.
    case 9: t = 0.0f; break;
    case 10:
        t = 0.6875f;
        // The low three bits of the blink count give a rhythm of eight, of which counts 5, 6 and 7
        // are white. A count of 0 means no blink.
        if (const uint8_t blink = MainGameHud::GetInstance().dodgeBlink[player]; blink != 0 && (blink & 7) > 4) {
            o.colorFrom = 0xffffffffu;
            o.colorParam = 0.0f;
            return 1;
        }
        break;
    case 11: {
        // The bar is drawn by a callback, so this case prepares the object's colour words and
        // skips the threshold. colorFrom stays 0 while the shot counter is 0.
        SetDrawCallback(DrawChargeBarCallback);
        o.colorFrom = 0;
        const int32_t n = c != nullptr ? c->GetShotCounter() : 0;
        if (n > 0) {
            // Twenty degrees a frame makes the brightness swing by up to 16 either way every 18
            // frames.
            const int32_t angle = static_cast<int32_t>((20u * o.frameCounter) % 360u);
            const int32_t s = static_cast<int32_t>(std::lround(16.0 * std::sin(2.0 * std::numbers::pi * angle / 360.0)));
            // The base level steps up at counts 31 and 61. With the swing it stays between 32 and
            // 208, so it fits the one byte it gets in each of the two shifts below. A count of 40
            // on frame 0 gives level 128 and colour 0xFFFF8080.
            const int32_t level = (n < 31 ? 48 : n < 61 ? 128 : 192) + s;
            o.colorFrom = 0xFFFF0000u + (static_cast<uint32_t>(level) << 8) + static_cast<uint32_t>(level);
            // The low 24 bits of colorTo carry the shot count itself, while its top byte is kept.
            o.colorTo = (o.colorTo & 0xFF000000u) | (static_cast<uint32_t>(n) & 0x00FFFFFFu);
        }
        o.colorParam = 0.0f;
        return 1;
    }
    case 12:
        SetDrawCallback(DrawCharacterChargeBarCallback);
        o.colorFrom = c != nullptr && c->GetShotCounter() > 0 ? 0xff202020u : 0u;
        o.colorParam = 0.0f;
        return 1;
    // Only a completely full gauge takes the second colour.
    case 13: t = 1.0f; break;
    default: break;
    }
    if (gauge >= t)
        Common(125, a[4], a[5], a[6]);
    else if (kind == 10 && a[1] < 0)
        o.colorFrom = 0;
    else
        Common(125, a[1], a[2], a[3]);
    o.colorParam = 0.0f;
    return 1;
}

// The index is flat, player times kGaugeSlots plus slot, and is split again below. The gauge then
// blends between two x positions: from 100 to 300, a gauge of 0.25 gives 150.
int32_t MainGame_CBase::Cmd_GaugeToX(const int32_t* a)
{
    const int32_t index = a[0];
    if (index < 0 || index >= GameState::kPlayerCount * kGaugeSlots)
        return 1;
    const float g = Clamp01(gauges[index / kGaugeSlots][index % kGaugeSlots]);
    current->position[0] = (1.0f - g) * static_cast<float>(a[1]) + g * static_cast<float>(a[2]);
    return 1;
}

int32_t MainGame_CBase::Cmd_GaugeFullRegister(const int32_t* a)
{
    const int32_t player = ResolvePlayer(a[0]);
    // An invalid player leaves the register as it was, so the script keeps seeing the last answer.
    if (player >= 0 && player < GameState::kPlayerCount)
        current->registers[0] = gauges[player][13] >= 1.0f ? 1 : 0;
    return 1;
}

// ---- Buff, debuff and status icons --------------------------------------------------------------

void MainGame_CBase::BuffPulse(int32_t scale)
{
    // Call this after the icon's image is set, because it may replace that image for the blink. It
    // multiplies the scale and adds to the offset already in the object, so repeated calls add up
    // unless both are set anew in between.
    GAME_CETCObjParam& o = *current;
    const float f = static_cast<float>(scale) / 1000.0f;
    o.scale[0] *= f;
    o.scale[1] *= f;
    // paramWords[3] is the icon's place in the row. At scale 500 with pivot 40, each place is 1.95
    // * 0.5 * 40 + 4 = 43 wide, so place 2 shifts by 86. The scaled pivot keeps the spacing in
    // step with the icon size, plus a fixed gap of 4.
    o.offset[0] += (1.95f * f * o.pivot[0] + 4.0f) * static_cast<float>(o.paramWords[3]);
    o.offset[1] -= 0.75f * f * o.pivot[1];
    // In the last 60 counts the image is swapped out whenever the last digit is 0 to 4, so 59 to
    // 55 show it and 54 to 50 do not. At exactly 0 the script flag is cleared as well.
    const int32_t left = o.paramWords[2];
    if (left < 60 && left % 10 < 5)
        o.SetImage(0, "");
    if (left == 0)
        o.scriptFlags[0] = 0;
}

int32_t MainGame_CBase::Cmd_BuffIcon(const int32_t* a)
{
    const int32_t index = current->paramWords[1];
    if (index >= 0 && index < kBuffsShown) {
        std::string name = std::string("UI_Buff_") + kBuffNames[index];
        // The skill boost has numbered images, and its name ends in the last digit of the buff's
        // value: 13 gives _3. A player without the buff gets _0.
        if (index == kBuffSkillBoost) {
            const gameCharacter* c = CharacterOf(ResolvePlayer(a[0]));
            const CharacterBuffEntry* buff = c != nullptr ? c->FindBuff(kBuffSkillBoost) : nullptr;
            name += "_" + std::to_string((buff != nullptr ? buff->value : 0) % 10);
        }
        name += ".hip";
        SetImageIfRegistered(*current, name.c_str());
    }
    BuffPulse(a[1]);
    return 1;
}

int32_t MainGame_CBase::Cmd_DebuffIcon(const int32_t* a)
{
    const int32_t index = current->paramWords[1];
    // The bound is the length of the name table, unlike the buffs' fixed count. An index outside
    // it replaces the image, where Cmd_BuffIcon would leave the old one.
    if (index >= 0 && index < std::ssize(kDebuffNames)) {
        const std::string name = std::string("UI_Debuff_") + kDebuffNames[index] + ".hip";
        SetImageIfRegistered(*current, name.c_str());
    } else {
        current->SetImage(0, "");
    }
    BuffPulse(a[1]);
    return 1;
}

int32_t MainGame_CBase::Cmd_StatusIcon(const int32_t*)
{
    struct Kind {
        const char* name;
        uint32_t frames;
    };
    static const Kind kKinds[] = {{"UI_FullrangeJammingIcon", 4}, {"UI_JammingIcon", 4}, {"UI_BackJammingIcon", 4},
                                  {"UI_BuffIcon", 2},             {"UI_DebuffIcon", 2},  {"UI_MugenIcon", 1},
                                  {"UI_DebuffEmptyIcon", 2}};
    // Row 0 also serves any word outside the table, including a negative one.
    const int32_t w = current->paramWords[4];
    const Kind& k = kKinds[w >= 1 && w < std::ssize(kKinds) ? w : 0];
    char name[48];
    // The picture changes every ten frames and wraps at the row's count. Row 3 on frame 35 gives 3
    // % 2 = 1, hence UI_BuffIcon01.hip. The zero is part of the format, so a row's frames have to
    // stay within one digit.
    std::snprintf(name, sizeof name, "%s0%u.hip", k.name, (current->frameCounter / 10u) % k.frames);
    current->SetImage(0, name);
    return 1;
}

// ---- Shoot and special-shot gauges -----------------------------------------------------------------

int32_t MainGame_CBase::Cmd_ShootGaugeBase(const int32_t*)
{
    if (const gameCharacter* c = CharacterOf(GetPlayerOfObject()))
        current->SetImage(0, ShotChoice(c, "UI_ShootGauge_Short_Base.hip", "UI_ShootGauge_Middle_Base.hip",
                                        "UI_ShootGauge_Long_Base.hip"));
    return 1;
}

int32_t MainGame_CBase::Cmd_ShootGaugeFill(const int32_t*)
{
    if (const gameCharacter* c = CharacterOf(GetPlayerOfObject()))
        current->SetImage(0, ShotChoice(c, "UI_ShootGauge_Short.hip", "UI_ShootGauge_Middle.hip", "UI_ShootGauge_Long.hip"));
    return 1;
}

int32_t MainGame_CBase::Cmd_ShootGaugeMax(const int32_t*)
{
    if (const gameCharacter* c = CharacterOf(GetPlayerOfObject()))
        current->SetImage(0, ShotChoice(c, "UI_ShootGauge_Short_Max.hip", "UI_ShootGauge_Middle_Max.hip",
                                        "UI_ShootGauge_Long_Max.hip"));
    return 1;
}

int32_t MainGame_CBase::Cmd_SpecialShotGauge(const int32_t*)
{
    if (const gameCharacter* c = CharacterOf(GetPlayerOfObject()))
        current->SetImage(0, c->IsStatus(kStatusGaugeFull) ? "UI_Dodge_SPShootGaugeMax.hip" : "UI_Dodge_SPShootGauge.hip");
    return 1;
}

int32_t MainGame_CBase::Cmd_SpecialShotBase(const int32_t*)
{
    current->SetImage(0, "UI_Dodge_SPShootBase.hip");
    current->paramWords[6] = 0;
    const gameCharacter* c = CharacterOf(GetPlayerOfObject());
    // The base image is set in any case, and only the colour word tells whether the character is
    // in the special state. No character counts as not being in it.
    current->color = c != nullptr && c->IsDodgeSpecialState() ? 0xffffffffu : 0u;
    return 1;
}

int32_t MainGame_CBase::Cmd_ZoneLevel(const int32_t* a)
{
    const gameCharacter* c = CharacterOf(GetPlayerOfObject());
    if (c == nullptr)
        return 1;
    char name[40] = "";
    if (GetGameType() == kGameTypeBasket) {
        // The zone value is read as a signed 16-bit number. Below 50 no file name is built, 50 to
        // 98 gives level 2, and 99 or more gives level 3: with a[0] = 2, a value of 99 selects
        // UI_ZoneLevel3_02.hip.
        const int32_t z = static_cast<int16_t>(c->GetBasketZone());
        if (z >= 50)
            std::snprintf(name, sizeof name, "UI_ZoneLevel%d_0%d.hip", z >= 99 ? 3 : 2, a[0]);
        current->SetImage(0, name);
    } else if (GetGameType() == kGameTypeRedorore) {
        current->SetImage(0, c->IsStatus(kStatusGaugeFull) ? "UI_Dodge_SPShootGauge_Frame.hip" : "");
    }
    return 1;
}

int32_t MainGame_CBase::Cmd_ZoneLevel1(const int32_t*)
{
    const int32_t type = GetGameType();
    if (type != kGameTypeBasket && type != kGameTypeRedorore)
        return 1;
    current->SetImage(0, "UI_ZoneLevel1.hip");
    const gameCharacter* c = CharacterOf(GetPlayerOfObject());
    // Only Redorore with a full gauge goes on to the button glyph, which is drawn on frames 0 to
    // 40 of every 60 and left out for the other 19.
    if (type != kGameTypeRedorore || c == nullptr || !c->IsStatus(kStatusGaugeFull) || current->frameCounter % 60u > 40u)
        return 1;
    const GAME_CETCObjParam& o = *current;
    // The glyph takes coordinates on a screen 1280 wide while the object uses 1920, hence the
    // factor of two thirds. An x of 960 becomes 640, then 623 after the shift of 17.
    DrawIconGlyphAt(GetIconIndexByName(MakeName32("North")), (o.position[0] + o.offset[0]) * 0.666667f - 17.0f,
                    (o.position[1] + o.offset[1]) * 0.666667f - 15.0f, static_cast<int32_t>(o.priority1), o.renderLayer,
                    0xFFFFFFFFu, nullptr);
    return 1;
}

int32_t MainGame_CBase::Cmd_HoldBallIcon(const int32_t*)
{
    const gameCharacter* c = CharacterOf(GetPlayerOfObject());
    if (GetGameType() == kGameTypeBasket && c != nullptr)
        current->SetImage(0, c->IsStatus(kStatusHolding) ? "UI_BasketBall.hip" : "UI_BasketBall_n.hip");
    return 1;
}

// The register is written only in basketball and with a character present; otherwise it keeps its
// last value.
int32_t MainGame_CBase::Cmd_BasketShotFlag(const int32_t* a)
{
    const gameCharacter* c = CharacterOf(ResolvePlayer(a[0]));
    if (GetGameType() != kGameTypeBasket || c == nullptr)
        return 1;
    current->registers[0] =
        c->IsStatus(kStatusHolding) && c->IsStatus(kStatusBasketZone | kStatusInnerZone | kStatusOuterZone) ? 1 : 0;
    return 1;
}

// ---- Following the character and restoring scales --------------------------------------------------

int32_t MainGame_CBase::Cmd_FollowCharacter(const int32_t*)
{
    const int32_t player = GetPlayerOfObject();
    const gameCharacter* c = CharacterOf(player);
    const CharacterVec3* at = c != nullptr ? c->GetPosition() : nullptr;
    const game_MainCameraManager* camera = game_MainGameCommon::GetInstance()->GetMainCameraManager();
    if (at != nullptr && camera != nullptr) {
        // The marker sits 0.75 world units to the side opposite the character's facing along x.
        const float side = c->IsStatus(kStatusFacesRight) ? -0.75f : 0.75f;
        const float world[3] = {at->x + side, at->y, at->z};
        float screen[3] = {};
        // The projection gives fractions of the screen, so 0.5 becomes x 960. When it fails, the
        // object stays at its last position.
        if (camera->WorldToScreen(world, screen)) {
            current->position[0] = screen[0] * 1920.0f;
            current->position[1] = screen[1] * 1080.0f;
        }
    }
    // This runs even without a character or camera, so the full-gauge register stays current. It
    // applies the same test on slot 13 as Cmd_GaugeFullRegister.
    if (player >= 0 && player < GameState::kPlayerCount)
        current->registers[0] = gauges[player][13] >= 1.0f ? 1 : 0;
    return 1;
}

int32_t MainGame_CBase::Cmd_RestoreScaleWhenActive(const int32_t*)
{
    const gameCharacter* c = CharacterOf(GetPlayerOfObject());
    if (c == nullptr)
        return 1;
    // This matches the first-character test in IsSkillMaxShown, so keep the two in step when
    // changing either.
    bool active = c->IsStatus(kStatusGaugeAnnounced) && !Invincible(c);
    if (GetGameType() == kGameTypeRedorore)
        active = active && c->IsStatus(kStatusGaugeFull);
    RestoreScaleIf(active);
    return 1;
}

int32_t MainGame_CBase::Cmd_RestoreScaleWhenShort(const int32_t*)
{
    // The status is read from the player's second character, and without one the scale is left
    // alone.
    if (const gameCharacter* second = SecondCharacterOf(GetPlayerOfObject()))
        RestoreScaleIf(second->IsStatus(kStatusOuterZone));
    return 1;
}

// Hiding writes a zero scale, and that zero is what later marks the object as needing its anchor
// scale back. An object without an anchor therefore stays at zero once hidden.
void MainGame_CBase::RestoreScaleIf(bool shown)
{
    if (!shown) {
        current->scale[0] = current->scale[1] = 0.0f;
        return;
    }
    // A positive scale is left to the object's own animation.
    if (current->scale[0] > 0.0f)
        return;
    if (const HudAnchor* anchor = FindAnchor(current->id)) {
        current->scale[0] = anchor->scaleX;
        current->scale[1] = anchor->scaleY;
    }
}

// ---- Stamina plates -----------------------------------------------------------------------------

int32_t MainGame_CBase::Cmd_StaminaPlateAdd(const int32_t*)
{
    const int32_t player = GetPlayerOfObject();
    const gameCharacter* c = CharacterOf(player);
    if (c == nullptr)
        return 1;
    GAME_CETCObjParam& o = *current;
    // The drink entry is used only while HasBuff agrees, and it may still be null, so the code
    // below tests keep rather than the buff.
    const CharacterBuffEntry* keep = c->HasBuff(kBuffStaminaDrink) ? c->FindBuff(kBuffStaminaDrink) : nullptr;
    if (keep != nullptr) {
        o.alpha = InvincibleAlpha(*keep);
        o.colorParam = 0.0f;
    }
    const uint8_t counter = player >= 0 && player < GameState::kPlayerCount ? staminaAdd[player] : 0;
    // A stamina pickup blinks the plate and takes precedence over the drink until the drink's last
    // 120 frames. From then on the drink's pulse shows instead.
    if (c->HasBuff(kBuffStaminaPickup) && (keep == nullptr || keep->remaining > kBuffEndingFrames)) {
        // Bit 2 is set for counts 4 to 7, 12 to 15 and so on, and the limit of 47 ends the last
        // flash after count 46.
        if ((counter & 4) != 0 && counter < 47)
            o.SetImage(0, "UI_StaminaPlate_Add.hip");
        else
            o.SetImage(0, ""), o.alpha = 0.0f;
    } else if (keep != nullptr) {
        o.SetImage(0, "UI_StaminaPlate_Add.hip");
    } else {
        o.SetImage(0, "");
        o.alpha = 0.0f;
    }
    return 1;
}

int32_t MainGame_CBase::Cmd_StaminaInvincible(const int32_t*)
{
    const gameCharacter* c = CharacterOf(GetPlayerOfObject());
    const CharacterBuffEntry* keep = c != nullptr && c->HasBuff(kBuffStaminaDrink) ? c->FindBuff(kBuffStaminaDrink) : nullptr;
    GAME_CETCObjParam& o = *current;
    if (keep == nullptr) {
        o.SetImage(0, "");
        return 1;
    }
    o.alpha = InvincibleAlpha(*keep);
    o.colorParam = 0.0f;
    o.flags |= kFlagScrollTexture;
    o.SetImage(0, "UI_StaminaGauge_Invincible.hip");
    // The window keeps a width of 1000 and moves by 2000 each frame, so frame 3 covers -6000 to
    // -5000.
    const int32_t left = -2000 * static_cast<int32_t>(o.frameCounter);
    hud_display::SetTextureWindow(o, left, 0, left + 1000, 1000);
    return 1;
}

// ---- Item markers ---------------------------------------------------------------------------------

int32_t MainGame_CBase::Cmd_ItemIcon(const int32_t* a)
{
    const gameCharacter* c = CharacterOf(ResolvePlayer(a[0]));
    if (c != nullptr && c->IsStatus(kStatusInHand) && !Invincible(c))
        Common(124, 32, 32);
    else
        current->SetImage(0, "");
    return 1;
}

int32_t MainGame_CBase::Cmd_HeldItemIcon(const int32_t* a)
{
    const gameCharacter* c = CharacterOf(ResolvePlayer(a[0]));
    const int32_t type = GetGameType();
    // This leaves the current image in place, whereas Cmd_ItemIcon swaps it out for an invincible
    // character.
    if (c == nullptr || Invincible(c) || type < kGameTypeRun || type > kGameTypeDidaz)
        return 1;
    int32_t id = -1;
    // In Redorore a holding character shows its second item, and one that is not holding falls
    // through to the held item id. Other modes need the in-hand status before an id is read.
    if (type == kGameTypeRedorore && c->IsStatus(kStatusHolding)) {
        id = c->GetSecondItemID();
    } else if (type != kGameTypeRedorore && !c->IsStatus(kStatusInHand)) {
        current->SetImage(0, "");
        return 1;
    } else {
        id = c->GetHoldItemID();
    }
    game_ItemManager* items = game_MainGameCommon::GetInstance()->GetItemManager();
    // A negative id means no item and is never looked up. An item that is found but not active is
    // treated like a missing one.
    gameItem* item = items != nullptr && id >= 0 ? items->FindItemById(id) : nullptr;
    if (item != nullptr && item->IsActive())
        Common(124, 32, 32);
    else
        current->SetImage(0, "");
    return 1;
}

// ---- Skill icons ----------------------------------------------------------------------------------

int32_t MainGame_CBase::Cmd_SkillIcon(const int32_t* a)
{
    const gameCharacter* c = CharacterOf(ResolvePlayer(a[0]));
    if (c == nullptr)
        return 1;
    if (Invincible(c)) {
        current->SetImage(0, "");
        return 1;
    }
    const int32_t type = GetGameType();
    // The source of the index has to match the table that SkillIconName picks for the same mode,
    // including the run skills as the default for both.
    const int32_t index = type == kGameTypeRedorore ? c->GetRole()
                          : type == kGameTypeBasket  ? c->GetCharaIndex()
                          : type == kGameTypeDidaz   ? c->GetServerSkill()
                                                     : c->GetRunSkillNo();
    SetSkillImage(*current, SkillIconName(type, index));
    return 1;
}

// Returns null for an index outside the mode's table, which SetSkillImage turns into the
// unknown-skill image.
const char* MainGame_CBase::SkillIconName(int32_t gameType, int32_t index)
{
    switch (gameType) {
    case kGameTypeRedorore: return NameAt(kDodgeSkills, index);
    case kGameTypeBasket: return NameAt(kBasketSkills, index);
    case kGameTypeDidaz: return NameAt(kServerSkills, index);
    default: return NameAt(kRunSkills, index);
    }
}

int32_t MainGame_CBase::Cmd_EaterSkillIcon(const int32_t* a)
{
    const int32_t player = ResolvePlayer(a[0]);
    const gameCharacter* c = CharacterOf(player);
    // Only kBuffMonster is tested here, not the basketball variant that Invincible also accepts.
    // The skill itself comes from the second character.
    if (c != nullptr && c->HasBuff(kBuffMonster)) {
        current->SetImage(0, "");
        return 1;
    }
    if (const gameCharacter* second = SecondCharacterOf(player))
        SetSkillImage(*current, NameAt(kEaterSkills, second->GetEaterSkill()));
    return 1;
}

// paramWords[7] remembers whether the skill was full on the previous call, so the burst of effects
// starts once on the change to full rather than every frame. While the skill stays full, the icon
// is not set again.
int32_t MainGame_CBase::Cmd_SkillIconWithMax(const int32_t* a)
{
    const int32_t player = ResolvePlayer(a[0]);
    const gameCharacter* second = SecondCharacterOf(player);
    if (second == nullptr)
        return 1;
    GAME_CETCObjParam& o = *current;
    const int32_t full = second->IsStatus(kStatusOuterZone) ? 1 : 0;
    // The first frame takes the current state as the previous one, so an object created when the
    // skill is already full does not start the effects.
    if (o.frameCounter == 0)
        o.paramWords[7] = full;
    if (full == 0) {
        if (o.paramWords[7] != 0)
            o.SetImage(0, "");
        Cmd_EaterSkillIcon(a);
    } else if (o.paramWords[7] == 0) {
        static const struct {
            const char* name;
            float rotation;
        } kEffects[] = {{"VANTO_SkillMax_Effect_Back", 0.0f}, {"VANTO_SkillMax_Effect", 45.0f}, {"VANTO_SkillMax_Effect", -45.0f}};
        for (const auto& e : kEffects) {
            // A child that cannot be created is skipped and the others still start. Each one takes
            // the parent's position, offset and first word, so it appears where the icon is.
            GAME_CETCObjParam* child = o.CreateChildByName(e.name);
            if (child == nullptr)
                continue;
            child->paramWords[0] = o.paramWords[0];
            for (int32_t i = 0; i < 2; ++i) {
                child->position[i] = o.position[i];
                child->offset[i] = o.offset[i];
            }
            if (e.rotation != 0.0f)
                child->rotationZ = e.rotation;
        }
    }
    o.paramWords[7] = full;
    return 1;
}

bool MainGame_CBase::IsSkillMaxShown(int32_t player, int32_t work) const
{
    // With a nonzero work, the second character alone decides whenever it exists. Without one the
    // test falls through to the first character.
    if (work != 0) {
        const gameCharacter* second = SecondCharacterOf(player);
        if (second != nullptr)
            return second->IsStatus(kStatusOuterZone);
    }
    const gameCharacter* c = CharacterOf(player);
    if (c == nullptr || Invincible(c))
        return false;
    if (GetGameType() == kGameTypeRedorore)
        return c->IsStatus(kStatusGaugeAnnounced) && c->IsStatus(kStatusGaugeFull);
    return c->IsStatus(kStatusGaugeAnnounced);
}

int32_t MainGame_CBase::Cmd_SkillMaxEffect(const int32_t* a)
{
    GAME_CETCObjParam& o = *current;
    if (!IsSkillMaxShown(ResolvePlayer(a[0]), a[1])) {
        // Clearing this word lets the effect start again the next time the skill becomes full.
        o.paramWords[5] = 0;
        return 1;
    }
    // Both words must be set to skip the start. If PlayEffect returned null, word 6 is 0 and the
    // next call tries again.
    if (o.paramWords[6] != 0 && o.paramWords[5] != 0)
        return 1;
    const float k = 1280.0f / 1920.0f;
    // Object coordinates are scaled from 1920 to 1280 wide, and y is then lowered by 256: the
    // point 960, 540 becomes 640, 616.
    const float at[3] = {(o.position[0] + o.offset[0]) * k, (o.position[1] + o.offset[1]) * k + 256.0f, 0.0f};
    EffectObjectBase* effect = PlayEffect("skillmaxhud", at, 1, 0, -1, 2, 1, 1.0f, -1);
    if (effect != nullptr)
        SetEffectFloatParam(effect, 2.0f);
    // The word keeps that an effect was started (the handle itself is the effect manager's).
    o.paramWords[6] = effect != nullptr ? 1 : 0;
    o.paramWords[5] = 1;
    return 1;
}

int32_t MainGame_CBase::Cmd_ShowIfSkillUsable(const int32_t*)
{
    const int32_t player = GetPlayerOfObject();
    const gameCharacter* c = CharacterOf(player);
    // Outside the play phase, or without a character, the children are hidden. A missing Didaz
    // manager further down leaves the flag as it was.
    if (!InSubPhase(kSubPlay) || c == nullptr) {
        current->flags |= kFlagHideChildren;
        return 1;
    }
    const game_DidazInherentManager* eating = game_MainGameCommon::GetInstance()->GetDidazManager();
    if (eating == nullptr)
        return 1;
    // Online, each machine shows the hint for its own player only (the online control's
    // player number of the own side).
    if (GetGameState()->IsOnlineBattle() && player != GAME_CNetworkCtrl::GetInstance().GetMyPlayerNumber() - 1) {
        current->flags |= kFlagHideChildren;
        return 1;
    }
    const MainGameSequenceManager* s = Sequence();
    // The hint needs every condition at once: an unfinished HUD, a human player, both zone
    // statuses, a dish in at least one hand and a running counter that is not above zero. A
    // missing sequence manager does not block it.
    const bool usable = eating->hudFinish == 0 && !c->IsComputerPlayer() && c->IsStatus(kStatusBasketZone) &&
                        c->IsStatus(kStatusInnerZone) && (c->IsStatus(kStatusDishHand1) || c->IsStatus(kStatusDishHand2)) &&
                        (s == nullptr || s->GetRunningCounter() <= 0);
    if (usable)
        current->flags &= ~kFlagHideChildren;
    else
        current->flags |= kFlagHideChildren;
    return 1;
}
