// What a character does when something strikes it: tackles, balls, shots and skill
// effects, with guards, catches, deflections, damage and hit-stop; and the hit volumes and
// damage figures the collision manager asks for before it decides that a contact happened.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <numbers>

#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterParams.h"
#include "TZSrc/Character/PlayerColours.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/detail/CharacterReactionKit.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/Character/game_SkillManager.h"
#include "TZSrc/Scene/InGame/InGameHudServices.h"
#include "TZSrc/Scene/MainGame/Item/ItemIds.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/MatchMeasures.h"
#include "TZSrc/Stage/StageServices.h"

using namespace chara_kit;

namespace {

// Turns each contact into changes of the character's work record: status bits, facing, speed,
// hit-stop and debuffs, with damage going through ApplyDamage. TakeHit is the centre: it tests
// protection, then guards, then lets the blow land. TakeBallHit tries a catch first and hands most
// balls that strike on to TakeHit, while the skill hits go round the guards through SmallHit.
// kStatusHitReaction and the per-player flags from HitByFlags are shared by these paths and keep
// one contact from counting repeatedly. The damage and box getters only read the record, the
// parameters and the skill tables.
constexpr int32_t kGaugeMax = gameCharacterData::kSpecialGaugeMax;
// The largest hit-stop a blow gives, and the highest attack level the tables know.
constexpr uint32_t kMaxHitStop = 120;
constexpr uint16_t kMaxLevel = 5;

// Relies on the item ids from item_omoball to item_chanceball being consecutive, so an id inserted
// between them becomes catchable and also takes the catchable branch of GetShotDamage.
bool IsCatchableKind(uint32_t kind) { return kind == item_dodgeball || (kind >= item_omoball && kind <= item_chanceball); }
// Relies on the order of the action ids: everything numbered up to kActionRun counts, plus the
// guard dash itself. In other actions TakeHit leaves the guard dash effects alone.
bool IsGuardAction(uint16_t action) { return action <= kActionRun || action == kActionGuardDash; }

int32_t Player(const CharacterLogic& logic) { return static_cast<int32_t>(logic.playerIndex); }

// Attacker indices that name a player taking part.
bool TakesPart(uint32_t player)
{
    // The range test comes first, so the game state is never asked about an index of kNoPlayer or
    // above. WasHitBy and OnTackleLanded also lean on it before they index the flags.
    return player < kNoPlayer && GetGameState()->IsMatchPlayerPresent(static_cast<int32_t>(player));
}

// Writes the frame count twice, once into the record and once as a stagger debuff of the same
// length, so the two run together. The record holds 16 bits; TakeHit passes at most 120 and Recoil
// passes 8.
void SetHitStop(gameCharacter& c, CharacterWork& work, uint32_t frames)
{
    work.hitStopFrames = static_cast<uint16_t>(frames);
    c.AddDebuff(kDebuffStagger, static_cast<int32_t>(frames), static_cast<int32_t>(frames), 0);
}

// The small hit of the skill effects: "hit" half a unit up, sound 18, reeling, the level.
void SmallHit(CharacterWork& work, uint16_t level)
{
    EffectAt e;
    e.name = "hit";
    e.dy = 0.5f;
    e.scale = 0.5f;
    Play(work, e);
    Se(18);
    // With this bit set, TakeHit lets no further blow land until the bit is cleared.
    work.status |= kStatusHitReaction;
    work.lastHitLevel = level;
}

}  // namespace

// ---- Guard feedback ----------------------------------------------------------------------

void CharacterLogic::ShowGuardEffect()
{
    const CharacterWork* work = Work();
    if (work == nullptr)
        return;
    const uint32_t base = PlayerBaseColour(playerIndex);
    // The effects are mirrored when the character faces right, so the guard is drawn on the side
    // it looks towards.
    const int32_t mirror = FacesRight(*work) ? 1 : 0;
    EffectAt mask;
    mask.name = "maskguard";
    mask.dy = 0.5f;
    mask.dz = 0.1f;
    mask.mirror = mirror;
    // RaiseColour's top byte is masked off and replaced by 178, so the mask is tinted in the
    // player's colour at a fixed top byte whatever the base colour held.
    mask.colour = (RaiseColour(base, 70, 70, 80) & 0x00ffffffu) | (178u << 24);
    Play(*work, mask);
    EffectAt guard;
    guard.name = "guard";
    guard.dy = 0.5f;
    guard.dz = -0.1f;
    guard.mirror = mirror;
    Play(*work, guard);
    // The same request is used again: position and mirroring carry over from the "guard" effect,
    // and only the name and colour change.
    guard.name = "mainguard";
    guard.colour = RaiseColour(base, 80, 80, 0) | 0xff000000u;
    Play(*work, guard);
}

void CharacterLogic::PlayGuardCutIn()
{
    const CharacterWork* work = Work();
    game_EffectManager* effects = Hub()->GetEffectManager();
    if (work == nullptr || effects == nullptr)
        return;
    // Plays one effect at a fixed point on layer 5. A parameter of 0 means the effect keeps its
    // own value, as "ct_guard" does below; a null effect is skipped as well.
    auto screen = [&](const char* name, float x, float y, float z, uint32_t colour, float parameter) {
        const float point[3] = {x, y, z};
        EffectPlayRequest request;
        request.name = name;
        request.position = point;
        request.layer = 5;
        request.player = Player(*this);
        request.colour0 = colour;
        EffectObjectBase* effect = effects->PlayEffect(request);
        if (effect != nullptr && parameter != 0.0f)
            effects->SetEffectFloatParam(effect, parameter);
    };
    const uint32_t base = PlayerBaseColour(playerIndex);
    screen("ct_guardm", 2.1f, -1.4f, 6.0f, RaiseColour(base, 20, 20, 20), 2.0f);
    screen("ct_shockwave", 3.6f, -3.0f, 5.5f, 0xffffffffu, 1.5f);
    // The mask keeps the index within 0 to 3, so player 5 takes the colour of entry 1.
    screen("ct_guard", 1.2f, -0.4f, -0.1f, RaiseColour(kPlayerLightColours[playerIndex & 3u], 5, -10, 4), 0.0f);
}

// Gives a successful guard its burst of speed from a quarter of the push, scaled by the speed
// option. It only ever raises: a result of 0.3 lifts a speed of 0.2 to 0.3, while 0.1 leaves it as
// it is. Speed and top speed are compared separately, so one may change without the other.
void CharacterLogic::RaiseSpeedByPush(float push)
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    const float k = ScaleBySpeedOption(push * 0.25f);
    if (k >= work->speed)
        work->speed = k;
    if (k >= work->topSpeed)
        data->SetTopSpeed(k);
}

// ---- Protection ------------------------------------------------------------------------

bool gameCharacter::IsInvincible() const
{
    const CharacterWork* work = GetWork();
    if (work == nullptr)
        return false;
    // kBuffInvincible is not among the tests. TakeBallHit asks for it separately in dodgeball, and
    // the skill hits remove it.
    return (work->status & kStatusInvincible) || HasBuff(kBuffRainbowTint) || HasBuff(kBuffInvincible2);
}

// Reads the marks that TakeHit and OnTackleLanded leave. An index that names no player taking part
// gives false.
bool gameCharacter::WasHitBy(uint32_t attacker) const
{
    CharacterWork* work = GetWork();
    return work != nullptr && TakesPart(attacker) && HitByFlags(*work)[attacker] != 0;
}

// ---- TakeHit -------------------------------------------------------------------------------

int32_t gameCharacter::TakeHit(uint32_t damage, uint16_t level, bool fromRight, float push, uint32_t attacker,
                               bool fromCharacter, bool guardable, bool piercesGuard, bool showEffect)
{
    (void)fromRight;
    // Returns 1 when a guard or protection answered the blow, and 0 when it landed or was ignored,
    // so 0 alone does not prove that damage was done.
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return 0;
    CharacterLogic& lg = *logic;
    const CharacterParams& params = *lg.data->GetParams();
    const int32_t type = GetGameType();
    uint8_t* flags = HitByFlags(*work);
    const bool player = attacker < kNoPlayer;

    // One blow per attacker while the character reels.
    if ((work->status & kStatusHitReaction) || InRange(work->action, kActionHitFall, kActionFloat)) {
        // A second blow from the same attacker stops here. A first blow from another attacker is
        // marked and goes on, but it can land only if the character is in one of the fall actions
        // without the reaction bit.
        if (player) {
            if (flags[attacker] != 0)
                return 0;
            flags[attacker] = 1;
        }
    } else {
        // In the run game a protected runner who already carries this attacker's mark ignores the
        // contact, so a lasting overlap does not replay the guard effect and sound.
        if (type == kGameTypeRun && guardable && !piercesGuard && IsInvincible() && player && flags[attacker] != 0)
            return 0;
        // Outside a reel a new exchange begins: older marks are wiped and only the present
        // attacker is marked. This must follow the test above, which reads the old mark.
        std::fill(flags, flags + 8, uint8_t{0});
        if (player)
            flags[attacker] = 1;
    }

    const bool guarding = guardable && !piercesGuard;
    if (guarding) {
        const bool protectedHit = IsInvincible() || HasBuff(kBuffMonsterBasket);
        bool deflected = false;
        // The shield is spent by one guardable blow, even when the character is protected anyway.
        // Unguardable and piercing blows skip this whole block and leave it in place.
        if (HasBuff(kBuffShield)) {
            lg.RemoveBuff(kBuffShield);
            deflected = true;
        } else {
            deflected = protectedHit;
        }
        // Basketball does not stop here: the blow goes on to the guard tests below and may still
        // land.
        if (deflected && type != kGameTypeBasket) {
            // A runner out of play is protected without any effect or sound, and the attacker gets
            // 0 instead of 1.
            if (type == kGameTypeRun && (work->status & kStatusOutOfPlay))
                return 0;
            if (type != kGameTypeDidaz)
                lg.ShowGuardEffect();
            Se(24);
            return 1;
        }

        // Guarding by buff. Only a blow from another character earns the follow-up buffs and the
        // speed; one from an object gets the effect, the tint and the jolt, and both return 1.
        if (HasBuff(kBuffGuard)) {
            if (fromCharacter) {
                if (type != kGameTypeBasket)
                    lg.ShowGuardEffect();
                if (type != kGameTypeDidaz) {
                    if (type == kGameTypeBasket)
                        lg.AddBuff(kBuffInvincible, params.basketMutekiFrame, 0, 0, 0);
                    else
                        lg.AddBuff(kBuffGuardSuccess, params.guardSuccesDashTimeFrame, 0, 0, 0);
                }
                lg.AddDebuff(kDebuffHitTint, 32, 32, 0);
                lg.AddBuff(kBuffAfterimage, 30, 17, 255, 0);
                lg.RaiseSpeedByPush(push);
                Se(24);
            } else {
                lg.ShowGuardEffect();
                lg.AddDebuff(kDebuffHitTint, 32, 32, 0);
            }
            Jolt(24, 0.05f);
            return 1;
        }

        if (work->status & kStatusGuardDash) {
            if (fromCharacter) {
                // The guard dash effects are ended only while the action is one that can show
                // them, and in this branch not in the didaz game.
                if (type != kGameTypeDidaz && IsGuardAction(work->action)) {
                    work->guardEffectOn = 0;
                    lg.EndGuardDashEffects();
                }
                switch (type) {
                case kGameTypeDidaz:
                case kGameTypeRedorore:
                    lg.AddDebuff(kDebuffHitTint, 32, 32, 0);
                    lg.ShowGuardEffect();
                    break;
                case kGameTypeBasket: {
                    lg.AddBuff(kBuffInvincible, params.basketMutekiFrame, 0, 0, 0);
                    lg.AddDebuff(kDebuffHitTint, 32, 32, 0);
                    // In basketball a guarded tackle becomes a steal: the guard switches action
                    // and turns according to the sequence manager's basket flag. The kBuffGuard
                    // added afterwards sends blows that follow closely into the buff branch above.
                    SetAction(kActionBasketSteal);
                    const MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
                    if (sequence != nullptr && sequence->GetBasketFlag())
                        FaceRight(0.0f);
                    else
                        FaceLeft(180.0f);
                    lg.AddBuff(kBuffGuard, 24, 0, 0, 0);
                    break;
                }
                default:
                    lg.PlayGuardCutIn();
                    Se(11);
                    lg.AddBuff(kBuffGuardSuccess, params.guardSuccesDashTimeFrame, 0, 0, 0);
                    lg.AddDebuff(kDebuffHitTint, 32, 32, 0);
                    lg.AddBuff(kBuffAfterimage, 30, 17, 255, 0);
                    lg.RaiseSpeedByPush(push);
                    break;
                }
                Voice(lg, "010");
                Se(24);
                Live(lg, 5100);
            } else {
                lg.ShowGuardEffect();
                lg.AddDebuff(kDebuffHitTint, 32, 32, 0);
            }
            Jolt(24, 0.05f);
            return 1;
        }
    }

    // The blow lands.
    if (work->status & kStatusHitReaction)
        return 0;
    if (showEffect) {
        EffectAt e;
        e.name = "hit";
        e.dy = 0.75f;
        e.mirror = FacesRight(*work) ? 1 : 0;
        Play(*work, e);
    }
    if (fromCharacter && !(guardable && piercesGuard))
        Se(18);
    if (type == kGameTypeRun)
        work->status |= kStatusFacesRight;
    work->status |= kStatusHitReaction;
    if (IsGuardAction(work->action)) {
        work->guardEffectOn = 0;
        lg.EndGuardDashEffects();
    }
    // This buff swallows the damage of one blow and is used up. The reaction, the recorded level
    // and the hit-stop still follow.
    if (HasBuff(kBuffHit19)) {
        lg.RemoveBuff(kBuffHit19);
    } else if (type != kGameTypeBasket) {
        // Damage is unsigned and ApplyDamage takes a signed number, so the cap keeps a huge value
        // from turning negative. Basketball never gets here and loses no guts to a blow.
        const bool knockedOut = lg.ApplyDamage(static_cast<int32_t>(std::min<uint32_t>(damage, 0x7fffffffu)));
        if (type == kGameTypeRedorore) {
            if (knockedOut)
                AddResult(8, attacker, 1);
            else if (level == 5 || level == 6)
                Voice(lg, "316");
            else if ((work->status & kStatusAirHop) && level <= 2)
                Voice(lg, "116");
            else
                Voice(lg, "119");
        }
    }
    work->lastHitLevel = level;
    // The cap also protects the division below: with level 10 the divisor 400 - 40 * level would
    // be zero. Capped at 5 it stays between 200 and 400.
    const uint16_t capped = std::min(level, kMaxLevel);
    uint32_t h;
    if (type == kGameTypeRedorore)
        h = static_cast<uint32_t>(params.dodgeHitStopFrameAtkLevel[capped]) & 0xffffu;
    else
        h = damage / (400u - 40u * capped);
    h = std::min(h, kMaxHitStop);
    // A small blow can come out at 0, for example damage 150 at level 5. Then no stagger is added
    // and the earlier hit-stop count stays.
    if (h > 0)
        SetHitStop(*this, *work, h);
    if (type == kGameTypeRun)
        Shake(32, 0.025f);
    return 0;
}

// ---- Balls ---------------------------------------------------------------------------------

int32_t gameCharacter::TakeBallHit(uint32_t damage, uint16_t level, uint8_t side, uint8_t kind, uint32_t attacker,
                                   bool uncatchable, const float* direction)
{
    // Returns -1 when the ball has no hold on the character, 0 when it is caught or blocked, and 1
    // when it struck. Only the last reaches the hit history at the end.
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return -1;
    CharacterLogic& lg = *logic;
    const CharacterParams& params = *lg.data->GetParams();
    const int32_t type = GetGameType();
    const bool dodge = type == kGameTypeRedorore;

    const bool protectedHit = (work->status & kStatusInvincible) || HasBuff(kBuffRainbowTint) || HasBuff(kBuffInvincible2) || HasBuff(kBuffMonster);
    // The shield goes before the other protection is looked at, so it is spent even on a character
    // who is invincible. TakeBump and RecoilFromGuard use the opposite order.
    if (HasBuff(kBuffShield)) {
        lg.RemoveBuff(kBuffShield);
        return -1;
    }
    if (protectedHit || (dodge && HasBuff(kBuffInvincible)))
        return -1;
    // Recorded before the catch is tried, so a caught ball leaves its level here too.
    work->lastHitLevel = level;

    const bool catchable = IsCatchableKind(kind);
    const bool buffCatch = (dodge && catchable && HasBuff(kBuffAutoCatchGlove)) || HasBuff(kBuffGuard);
    // An uncatchable ball beats both the guard dash and the catching buffs. Of those buffs, the
    // glove counts only in dodgeball and for catchable kinds, while kBuffGuard counts in every
    // game and for every kind.
    const bool tryCatch = !uncatchable && ((work->status & kStatusGuardDash) || buffCatch);
    // In dodgeball a ball from behind, or one that already struck during this contact, is
    // never caught.
    bool facingOk = true;
    if (dodge) {
        const bool right = FacesRight(*work);
        // Side 0 is behind a character facing left and side 2 is behind one facing right. The
        // ball-struck bit covers the rest of the contact after a ball has already hit.
        if ((!right && side == 0) || (right && side == 2) || (work->status & kStatusBallStruck))
            facingOk = false;
    }

    if (tryCatch && facingOk) {
        // Outside dodgeball a guard dash without kBuffGuard skips this block: the ball is stopped
        // with a jolt, but there is no turn, no gauge and no catch display.
        if ((dodge && catchable) || buffCatch) {
            // The catcher is turned towards the ball. Status bit and rotation are changed
            // together, since FacesRight and the drawn heading must agree.
            if (side == 2) {
                work->status &= ~kStatusFacesRight;
                work->rotation.y = 180.0f;
            } else if (side == 0) {
                work->status |= kStatusFacesRight;
                work->rotation.y = 0.0f;
            }
            // Timer and action are read before SetAction replaces the action; the timing test
            // below needs the state in which the ball arrived.
            const uint16_t f = work->actionTimer;
            const uint16_t before = work->action;
            SetAction(kActionRest);
            Se(level < 3 ? 58 : 59);
            const bool just = before == 7 && f <= params.dodgeJustGuardFrame;
            int32_t g = 0;
            if (just) {
                // Only a well-timed catch fills the gauge. With a multiplier of 2, a stat of 50
                // and a base of 100 the gain is 200, and from level 3 upwards it is multiplied
                // once more. Other catches leave g at 0.
                g = params.dodgeSpShotGuardMul * lg.data->GetEffectiveKashikosa(0) + params.dodgeSpShotGuardDef;
                if (level >= 3)
                    g = static_cast<int32_t>(static_cast<float>(g) * params.dodgeSpShotJustGuardGaugeMul);
                lg.ShowJustTiming(0, 0);
                Se(34);
            } else {
                Se(32);
            }
            Voice(lg, "304");
            if (level >= 3) {
                EffectAt e;
                e.name = "spshotcatch";
                e.dy = 0.8f;
                e.dz = -0.1f;
                e.mirror = FacesRight(*work) ? 0 : 1;
                Play(*work, e);
            }
            if (InGameHudServices* hud = GetInGameHudServices())
                hud->SetCatchDisplay(Player(lg), 40);
            // The sum is formed in 64 bits so that it cannot overflow before it is clamped between
            // 0 and the maximum.
            const int64_t gauge = std::clamp<int64_t>(static_cast<int64_t>(work->specialGauge) + g, 0, kGaugeMax);
            work->specialGauge = static_cast<int32_t>(gauge);
            if (gauge >= kGaugeMax)
                work->status |= kStatusGaugeFull;
            // Stronger balls push the catcher more: level 1 keeps the speed, level 3 makes it 1.4
            // times as large. Good timing halves the factor, so level 3 then gives 0.7.
            work->speed *= (0.8f + 0.2f * static_cast<float>(level)) * (just ? 0.5f : 1.0f);
            work->ballClock = static_cast<uint16_t>(std::max(0, params.dodgeBallClockViolation));
            if (level == 3)
                Live(lg, 5390);
            else if (level == 1)
                Live(lg, 5380);
        }
        Jolt(24, 0.05f);
        return 0;
    }

    switch (kind) {
    case item_ball: case item_magic_hand: case item_crashball:
        TakeHit(damage, level, true, 0.0f, attacker, false, true, false, true);
        work->status |= kStatusBallStruck;
        break;
    case item_freeze_ball:
        TakeHit(damage, level, true, 0.0f, attacker, false, true, false, true);
        lg.AddDebuff(kDebuffPenguin, params.runDebuffPenguinFrame, 0, 0);
        work->status |= kStatusBallStruck;
        // The speed is kept in scratch slot 0, read after TakeHit and after the debuff has been
        // added.
        SetScratchFloat(*work, 0, work->speed);
        Voice(lg, "041");
        Live(lg, 7080);
        break;
    case item_mud_ball:
        // Mud, like the balloon below, does no damage: there is no TakeHit call, only the debuff,
        // so the guards in TakeHit have no say here.
        lg.AddDebuff(kDebuffMud, params.runMudBallDebuffFrame, 0, 0);
        work->status |= kStatusBallStruck;
        Live(lg, 7080);
        break;
    case item_banana: case item_didaz_trap_a: case item_didaz_trap_b: case item_didaz_trap_c:
        TakeHit(damage, level, true, 0.0f, attacker, false, true, false, true);
        work->status |= kStatusBallStruck;
        Voice(lg, "119");
        Live(lg, 7070);
        break;
    case item_balloon:
        lg.AddDebuff(kDebuffBalloon, params.runDebuffBallonFrame, 0, 0);
        work->status |= kStatusBallStruck;
        SetScratchFloat(*work, 0, work->speed);
        Voice(lg, "041");
        Live(lg, 7070);
        break;
    case item_pie: {
        const bool race = type == kGameTypeRun || type == kGameTypeKivtan;
        // A character already bouncing is not hit by a second pie; restarting would overwrite the
        // saved speed with the backward one. In the two race games a runner in the run special
        // passes through as well.
        if (work->action == kActionBounce || (race && (work->status & kStatusRunSpecial)))
            return -1;
        SetAction(kActionBounce);
        if (type == kGameTypeRun && (work->status & kStatusOutOfPlay)) {
            SetScratchFloat(*work, 0, 0.0f);
            work->speed = 0.0f;
            lg.data->SetAcceleration(1.0f);
        } else {
            // The old speed must be saved before the next line replaces it with the small backward
            // one. Out of play there is nothing to return to, so zero is saved instead.
            SetScratchFloat(*work, 0, work->speed);
            work->speed = -0.1f;
            lg.data->SetAcceleration(0.05f);
        }
        lg.data->SetTopSpeed(0.0f);
        if (side == 2) {
            // Scratch slot 1 records which way the character was turned: 1 for left, 0 for right.
            SetScratchInt(*work, 1, 1);
            work->status &= ~kStatusFacesRight;
            work->rotation.y = 180.0f;
        } else {
            SetScratchInt(*work, 1, 0);
            work->status |= kStatusFacesRight;
            work->rotation.y = 0.0f;
        }
        Se(145);
        break;
    }
    default:
        break;
    }

    // Taken before the catchable ball does its damage, so the coin rule below sees the guts the
    // character had when struck.
    const int32_t gutsBefore = work->guts;
    if (catchable) {
        const int32_t maxGuts = lg.data->GetMaxGuts();
        const float before = maxGuts > 0 ? static_cast<float>(work->guts) / static_cast<float>(maxGuts) : 0.0f;
        // Guarding inside TakeHit is refused under the conditions that ruled out a catch. Its
        // plain effect is switched off because one chosen by level is played next.
        TakeHit(damage, level, true, 0.0f, attacker, false, !uncatchable && facingOk, false, false);
        EffectAt e;
        e.name = level <= 1 ? "hit_w" : (level <= 3 ? "hit_m" : "hit_b");
        e.dy = 0.75f;
        e.mirror = FacesRight(*work) ? 1 : 0;
        Play(*work, e);
        Live(lg, level <= 2 ? 5340 : (level <= 4 ? 5350 : 5360));
        const float after = maxGuts > 0 ? static_cast<float>(work->guts) / static_cast<float>(maxGuts) : 0.0f;
        // Fires only when guts cross the fifth mark and some remain. With a maximum of 100, going
        // from 25 to 15 adds the tint; 25 to 0 and 15 to 10 do not.
        if (before >= 0.2f && work->guts >= 1 && after < 0.2f)
            lg.AddDebuff(kDebuffItemTint, 480, 0, 0);
        work->status |= kStatusBallStruck;
        if (side == 2) {
            work->status &= ~kStatusFacesRight;
            work->rotation.y = 180.0f;
        }
        // The level is held between 1 and 10, which gives 0.02 to 0.2; level 5 gives 0.1.
        const float s = static_cast<float>(std::clamp<int32_t>(level, 1, 10)) / 10.0f * 0.2f;
        Shake(32, s);
        if (dodge && (work->status & kStatusHolding)) {
            const float angle = FacesRight(*work) ? 0.0f : 180.0f;
            // The held ball flies the way the character faces, a little faster than the character
            // moves. The facing is read after the turn above, so a hit from side 2 sends it left.
            const float velocity[3] = {std::cos(angle * std::numbers::pi_v<float> / 180.0f) * (work->speed + 0.05f), 0.1f, 0.0f};
            lg.LaunchHeldBall(27, velocity, 0, 0.6f);
        }
    }

    if (kind == item_chanceball) {
        static const int32_t kSpill[3] = {10, 6, 2};
        const int32_t grade = level;  // the ball's coin grade travels as its level
        // Grades 0, 1 and 2 spill 10, 6 and 2 coins, and any other grade none. The next line
        // limits this to the coins owned, so the count cannot go below zero.
        int32_t n = grade >= 0 && grade < std::ssize(kSpill) ? kSpill[grade] : 0;
        n = std::min<int32_t>(n, work->coins);
        // No direction means no heading for the coins, and a character who had no guts left before
        // the blow spills nothing. A blow that takes the last guts still does.
        if (direction == nullptr || gutsBefore == 0)
            n = 0;
        if (dodge) {
            const MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
            if (sequence == nullptr || !sequence->GetRuleFlag())
                n = 0;
        }
        game_StageObjectManager* objects = GetStageObjectManager();
        if (n > 0 && objects != nullptr) {
            // Coins scatter against the given direction. The angle is then reversed and wrapped
            // into 0 to 359: a direction along positive z gives about -90 here and a heading of
            // about 90.
            const float a = std::atan2(-direction[2], -direction[0]) * 180.0f / std::numbers::pi_v<float>;
            const int32_t heading = ((360 - static_cast<int32_t>(a)) % 360 + 360) % 360;
            const float at[3] = {work->position.x, work->position.y, work->position.z};
            objects->AddCoinScatter(at, n, heading);
            lg.AddCoins(-n);
        }
    }

    if (PlayerHitHistory::Record* history = History(lg))
        history->lastHitKind = kind;
    return 1;
}

// Throws the held item from the given height above the character and empties the hands.
// DropBallOnHit depends on that clearing being finished before it moves the second item up.
void CharacterLogic::LaunchHeldBall(int32_t kind, const float velocity[3], int32_t frames, float height)
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    gameItem* item = FindItem(work->heldItemHandle);
    if (item != nullptr) {
        const float from[3] = {work->position.x, work->position.y + height, work->position.z};
        item->Launch(kind, from, velocity, frames, 0);
    }
    // An id that names nothing any more is only forgotten.
    work->status &= ~(kStatusCarryBits | kStatusHolding);
    work->status |= kStatusHandsEmpty;
    work->heldItemHandle = -1;
}

void gameCharacter::DropBallOnHit()
{
    CharacterWork* work = GetWork();
    if (work == nullptr || IsInvincible() || work->heldItemHandle < 0)
        return;
    const int32_t n = logic->frameCount;
    // Direction and strength come from the frame counter, so drops vary without a random number.
    // Frame 90 gives 90 degrees at 0.1, frame 91 gives 91 degrees at 0.05; the weakest is a sixth
    // of 0.1.
    const float a = static_cast<float>(n % 360) * std::numbers::pi_v<float> / 180.0f;
    const float m = 0.1f / static_cast<float>(n % 6 + 1);
    const float velocity[3] = {std::cos(a) * m, 0.15f, std::sin(a) * m};
    // The owner is set while the handle is still valid; LaunchHeldBall resets it to -1.
    if (gameItem* item = FindItem(work->heldItemHandle))
        item->SetOwnerPlayer(static_cast<int32_t>(logic->playerIndex));
    logic->LaunchHeldBall(31, velocity, 0, 0.6f);
    if (work->secondItemHandle >= 0) {
        const int32_t second = work->secondItemHandle;
        work->secondItemHandle = -1;
        if (FindItem(second) != nullptr) {
            // The second item moves into the hand only if its handle still finds one. Its own slot
            // is emptied either way, so a stale handle is not tried again.
            work->heldItemHandle = second;
            work->status |= kStatusInHand;
            work->status &= ~kStatusHandsEmpty;
        }
        if (GetGameType() == kGameTypeRedorore)
            work->status &= ~kStatusGaugeFull;
    }
}

// ---- Effects and skills ----------------------------------------------------------------------

void gameCharacter::InflictDebuff(uint16_t frames, uint16_t value, uint8_t kind)
{
    logic->AddDebuff(kind, frames, value, 0);
}

void gameCharacter::TakeSkillHit(uint32_t damage, uint16_t level, uint8_t kind)
{
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return;
    // Removed before the damage is looked at, so even a skill that does no damage strips this
    // buff.
    logic->RemoveBuff(kBuffInvincible);
    if (damage == 0)
        return;
    // Kind 5 is refused while the character reels, and SmallHit starts a reel, so its repeated
    // contacts count once per reel. Other kinds do damage regardless.
    if (kind == 5 && (InRange(work->action, kActionHit, kActionHitRecover) || (work->status & kStatusHitReaction)))
        return;
    SmallHit(*work, level);
    logic->ApplyDamage(static_cast<int32_t>(std::min<uint32_t>(damage, 0x7fffffffu)));
}

void gameCharacter::TakeEaterSkillHit(uint32_t damage, uint16_t level, uint8_t kind)
{
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return;
    // The slowdown does not depend on damage. Unlike TakeSkillHit, this method neither removes
    // kBuffInvincible nor checks whether the character is already reeling.
    if (kind == 4)
        logic->AddDebuff(kDebuffSlowHalf, 300, 0, 0);
    if (kind == 5 && damage != 0) {
        SmallHit(*work, level);
        logic->ApplyDamage(static_cast<int32_t>(std::min<uint32_t>(damage, 0x7fffffffu)));
    }
}

void gameCharacter::TakeRunSkillHit(uint32_t damage, uint32_t unused, uint8_t skill)
{
    (void)unused;
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return;
    logic->RemoveBuff(kBuffInvincible);
    const bool reeling = InRange(work->action, kActionHit, kActionHitRecover) || (work->status & kStatusHitReaction);
    if (damage > 0 && !(skill == kRunSkillSplash && reeling)) {
        // The skill brings no level of its own, so the last one is passed back in and stays
        // unchanged.
        SmallHit(*work, work->lastHitLevel);
        logic->ApplyDamage(static_cast<int32_t>(std::min<uint32_t>(damage, 0x7fffffffu)));
    }
    const game_SkillManager* skills = Hub()->GetSkillManager();
    const RunSkillRecord* record = skills != nullptr ? skills->GetRunSkill(skill) : nullptr;
    const int32_t frames = record != nullptr ? record->persistenceFrame : 0;
    // The debuff takes a whole number, so a magnification of 1.5 is passed as 150. Without a
    // record both figures are 0. The switch below runs even when the damage was zero or refused.
    const int32_t value = record != nullptr ? static_cast<int32_t>(record->magnification * 100.0f) : 0;
    switch (skill) {
    case kRunSkillSpeedRob: case kRunSkillLaserSpeedRob: logic->AddDebuff(kDebuffRunSkillSlow, frames, value, 0); break;
    case kRunSkillStaminaCut: case kRunSkillLaserStaminaCut:
        logic->AddDebuff(kDebuffRunSkillVoice, frames, value, 0);
        Voice(*logic, "016");
        break;
    case kRunSkillBackTornado:
        work->status |= kStatusGrounded | kStatusContactDirt;
        logic->AddDebuff(kDebuffDart, 5, 0, 0);
        break;
    default: break;
    }
}

// ---- Bumps and recoils -------------------------------------------------------------------------

void gameCharacter::TakeBump()
{
    CharacterWork* work = GetWork();
    // Protection is tested first, so a shield is not wasted on a bump that would do nothing
    // anyway.
    if (work == nullptr || IsInvincible() || HasBuff(kBuffMonster))
        return;
    if (HasBuff(kBuffShield)) {
        logic->RemoveBuff(kBuffShield);
        return;
    }
    logic->ShowGuardEffect();
    Se(24);
    work->status |= kStatusHitReaction;
}

namespace {

// The basketball turn-away of a recoiling attacker.
void BasketTurnAway(CharacterWork& work)
{
    if (GetGameType() != kGameTypeBasket)
        return;
    // Brings the angle into -180 to 180, so that the tests below can treat left and right turns
    // alike: 270 becomes -90.
    float h = std::fmod(work.rotation.y, 360.0f);
    if (h > 180.0f)
        h -= 360.0f;
    else if (h < -180.0f)
        h += 360.0f;
    const MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
    const bool flag = sequence != nullptr && sequence->GetBasketFlag();
    if (flag && std::fabs(h) > 45.0f) {
        // With the flag set the attacker ends within 45 degrees of facing right: 100 becomes 10,
        // 180 becomes 45 and -120 becomes -30. Smaller angles are left alone.
        work.rotation.y = h >= 0.0f ? std::clamp(h - 90.0f, 0.0f, 45.0f) : std::clamp(h + 90.0f, -45.0f, 0.0f);
        work.status |= kStatusFacesRight;
    } else if (!flag && h > -135.0f && h < 135.0f) {
        // The mirror case ends within 45 degrees of facing left: 0 becomes 135, 60 becomes 150 and
        // -100 becomes -180.
        work.rotation.y = h >= 0.0f ? std::clamp(h + 90.0f, 135.0f, 180.0f) : std::clamp(h - 90.0f, -180.0f, -135.0f);
        work.status &= ~kStatusFacesRight;
    }
}

}  // namespace

// Adds the protection tests in front of Recoil, which itself has none; direct callers of Recoil
// skip them.
void gameCharacter::RecoilFromGuard()
{
    CharacterWork* work = GetWork();
    if (work == nullptr || IsInvincible() || HasBuff(kBuffMonster))
        return;
    if (HasBuff(kBuffShield)) {
        logic->RemoveBuff(kBuffShield);
        return;
    }
    Recoil(true);
}

void gameCharacter::Recoil(bool withHitStop)
{
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return;
    work->status |= kStatusBlockHit;
    BasketTurnAway(*work);
    if (withHitStop)
        SetHitStop(*this, *work, 8);
}

void gameCharacter::OnTackled(uint32_t attacker)
{
    (void)attacker;
    if (GetWork() == nullptr)
        return;
    Voice(*logic, "007");
    if (GetGameType() == kGameTypeRun)
        Live(*logic, 5080);
}

void gameCharacter::OnTackleLanded(uint32_t damage, uint32_t target)
{
    (void)damage;
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return;
    uint8_t* flags = HitByFlags(*work);
    // A target already marked gives no second hit-stop. These are the same flags TakeHit uses for
    // attackers, so a player who has just struck this character counts as marked too.
    if (TakesPart(target) && flags[target] != 0)
        return;
    int32_t c = 0;
    for (uint32_t i = 0; i < kNoPlayer; ++i)
        c += (TakesPart(i) && flags[i] != 0) ? 1 : 0;
    // Each player already marked halves the stop: 8 frames for the first target, then 4, 2, 1 and
    // finally 0, so running through a group does not freeze the attacker for long.
    const uint32_t frames = 8u >> c;
    work->hitStopFrames = static_cast<uint16_t>(frames);
    if (frames > 0)
        logic->AddDebuff(kDebuffStagger, static_cast<int32_t>(frames), static_cast<int32_t>(frames), 0);
    if (target < kNoPlayer)
        flags[target] = 1;
}

// ---- Damage figures ------------------------------------------------------------------------------

namespace {

// Power 80 gives a rate of 1.0, power 30 gives 0.5, and power 0 still leaves 0.2.
float PowerRate(const gameCharacterData& data) { return static_cast<float>(data.GetEffectivePower(0)) / 100.0f + 0.2f; }

}  // namespace

uint32_t gameCharacter::GetTackleDamage() const
{
    if (GetWork() == nullptr || GetGameType() == kGameTypeRedorore)
        return 0;
    const float d = static_cast<float>(logic->data->GetParams()->attackDashDamage) * PowerRate(*logic->data);
    // Converting a negative float to an unsigned number is undefined, so anything not above zero
    // becomes 0.
    return d > 0.0f ? static_cast<uint32_t>(d) : 0u;
}

uint32_t gameCharacter::GetShotDamage(uint8_t kind) const
{
    if (GetWork() == nullptr)
        return 0;
    const CharacterParams& params = *logic->data->GetParams();
    if (IsCatchableKind(kind)) {
        // Ball damage is a straight line in power, with the glove worth 20 points. With a base of
        // 100, a factor of 3 and power 40, it is 220 without the glove and 280 with it.
        const int32_t p = logic->data->GetEffectivePower(0) + (HasBuff(kBuffPowerGlove) ? 20 : 0);
        const int64_t d = static_cast<int64_t>(params.dodgeNormalShotDamageBaseDef) +
                          static_cast<int64_t>(params.dodgeNormalShotDamageBaseMul) * p;
        return static_cast<uint32_t>(std::clamp<int64_t>(d, 0, 0xffffffffLL));
    }
    if (kind == 1) {
        const float d = PowerRate(*logic->data) * static_cast<float>(params.attackShotDamage);
        return d > 0.0f ? static_cast<uint32_t>(d) : 0u;
    }
    return 0;
}

namespace {

uint32_t SkillDamage(const gameCharacterData& data, float value)
{
    if (value == 0.0f)
        return 0;
    // The fraction is dropped before power is applied, which can change the result. 1.5 times 33
    // is cut from 49.5 to 49, and at rate 1.2 gives 58; without the cut it would be 59.
    const float base = std::trunc(value * static_cast<float>(data.GetParams()->attackSkillDamage));
    const float d = PowerRate(data) * base;
    return d > 0.0f ? static_cast<uint32_t>(d) : 0u;
}

}  // namespace

uint32_t gameCharacter::GetBasketSkillDamage(uint8_t skill) const
{
    const game_SkillManager* skills = Hub()->GetSkillManager();
    const BasketSkillRecord* record = skills != nullptr ? skills->GetBasketSkill(skill) : nullptr;
    if (GetWork() == nullptr || record == nullptr)
        return 0;
    return SkillDamage(*logic->data, record->magnification);
}

uint32_t gameCharacter::GetRunSkillDamage(uint8_t skill) const
{
    const game_SkillManager* skills = Hub()->GetSkillManager();
    const RunSkillRecord* record = skills != nullptr ? skills->GetRunSkill(skill) : nullptr;
    if (GetWork() == nullptr || record == nullptr)
        return 0;
    return SkillDamage(*logic->data, record->magnification);
}

int32_t gameCharacter::ScaleKivtanDamage(int32_t damage, int32_t attack, int32_t defence)
{
    if (GetGameType() != kGameTypeKivtan)
        return 0;
    // A defence below 1 counts as 1, which rules out a division by zero.
    const float b = static_cast<float>(std::max(defence, 1)) / 600.0f;
    // Attack 400 against defence 600 leaves the damage as it is; attack 800 against defence 300
    // turns 100 into 400. The small addend keeps a result that rounding left just under a whole
    // number from losing 1.
    const float d = static_cast<float>(attack) / 400.0f * static_cast<float>(damage) / b + 0.0001f;
    // Written as a negation so that a result that is not a number also ends here, not in the cast
    // below, where it would be undefined.
    if (!(d < 2147483647.0f))
        return 0x7fffffff;
    return d > -2147483648.0f ? static_cast<int32_t>(d) : INT32_MIN;
}

// ---- Hit volumes -------------------------------------------------------------------------------

const float* gameCharacter::GetAttackBox() const
{
    static const float kPlain[3] = {0.3f, 0.3f, 1.0f};
    static float basket[3];
    const CharacterWork* work = GetWork();
    if (work == nullptr || GetGameType() != kGameTypeBasket)
        return kPlain;
    // Only these basketball actions enlarge the reach: the skill run in its second and third
    // sizes, the special shot to special dunk range in all three. The range test depends on the
    // order of the action ids.
    if (work->action == kActionBasketSkillRun) {
        basket[0] = 0.3f, basket[1] = 4.0f, basket[2] = 4.0f;
        return basket;
    }
    if (InRange(work->action, kActionBasketSpecialShot, kActionBasketSpecialDunk)) {
        basket[0] = basket[1] = basket[2] = 3.0f;
        return basket;
    }
    return kPlain;
}

const float* gameCharacter::GetHurtBox()
{
    static const float kBox[3] = {0.75f, 1.0f, 0.5f};
    return kBox;
}

const float* gameCharacter::GetBodySize()
{
    static const float kBox[3] = {0.25f, 0.5f, 0.25f};
    return kBox;
}

const float* gameCharacter::GetGoalContactBox()
{
    static const float kBox[3] = {2.25f, 0.5f, 2.0f};
    return kBox;
}

const float* gameCharacter::GetBlockBox(bool flag, bool flag2) const
{
    static const float kPlain[3] = {1.0f, 0.5f, 1.0f};
    static const float kLow[3] = {1.0f, 0.15f, 0.15f};
    static const float kWide[3] = {1.0f, 0.4f, 2.25f};
    const CharacterWork* work = GetWork();
    if (work == nullptr || !flag || !InRange(work->action, kActionBasketBoostJump, kActionBasketBoostFall))
        return kPlain;
    // The low box is for the rising part of a boost jump with flag2 set. The fall takes the wide
    // box whatever flag2 says.
    return (work->action != kActionBasketBoostFall && flag2) ? kLow : kWide;
}

CharacterVec3 gameCharacter::GetBlockPoint(bool flag, bool flag2) const
{
    const CharacterWork* work = GetWork();
    if (work == nullptr)
        return CharacterVec3{0.0f, 0.0f, 0.0f};
    CharacterVec3 p = work->position;
    if (flag) {
        // Raises the point with the jump: a boost jump by 1.15, or 1.3 with flag2, and an ordinary
        // jump by 0.9. Other actions, the boost fall included, keep the character's own position.
        if (work->action == kActionBasketBoostJump || work->action == kActionBasketBoostRise)
            p.y += flag2 ? 1.3f : 1.15f;
        else if (work->action == kActionBasketJump || work->action == kActionBasketJumpRise)
            p.y += 0.9f;
    }
    return p;
}
