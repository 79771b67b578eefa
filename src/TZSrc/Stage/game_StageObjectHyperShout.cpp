/*
 * Drives two skill hazards, a flying shout and a whirlwind that follows its owner. Launch arms
 * each one, and Update does nothing before that. Touches between updates set player bits in a
 * mask, which Update moves to a "previous" mask and clears, so each active frame collects afresh.
 * When its frames run out, a hazard first enters a finished phase that refuses touches and is
 * killed from there. OnRelease stops the effect.
 */
#include "TZSrc/Stage/game_StageObjectHyperShout.h"

#include <cmath>
#include <string>

#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Stage/detail/BasketObjectKit.h"
#include "TZSrc/Stage/detail/RunObjectKit.h"

namespace {

// Actions during which a shout passes through a player: 56..61 and 160..169.
bool DodgesShout(uint16_t action) { return (action >= kActionSkill && action <= kActionSplash) || (action >= kActionBasketSkill840 && action <= kActionBasketSkillLand); }

// The owner's skill effect: "BskSkl_" + the character's code (at most 31 characters).
std::string SkillEffectName(const gameCharacter* character)
{
    // A missing character, logic or entry gives the bare prefix. The prefix takes 7 characters,
    // leaving 24 for the code; suffixes that callers add come after the cut.
    const CharacterLogic* logic = character != nullptr ? character->GetLogic() : nullptr;
    const char* code = logic != nullptr && logic->charaEntry != nullptr ? logic->charaEntry->code : "";
    return ("BskSkl_" + std::string(code)).substr(0, 31);
}

EffectObjectBase* PlayOwnEffect(const std::string& name, const float* point, bool attach, int32_t mirror,
                                int32_t layer, int32_t player)
{
    game_EffectManager* effects = game_MainGameCommon::GetInstance()->GetEffectManager();
    if (effects == nullptr)
        return nullptr;
    EffectPlayRequest r;
    // Points into the caller's string, often a temporary, so the pointer is good only during this
    // call.
    r.name = name.c_str();
    r.position = point;
    r.mirror = mirror;
    r.layer = layer;
    r.player = player;
    r.attach = attach ? 1 : 0;
    r.scale = 1.0f;
    return effects->PlayEffect(r);
}

// The masks are 8 bits wide, so only players 0 to 7 have a bit.
bool PlayerBit(int32_t player) { return player >= 0 && player <= 7; }

}  // namespace

// ---- Shout ----------------------------------------------------------------------------------

void game_StageObjectHyperShout::Init() { SetPauseWithMatch(1); }

void game_StageObjectHyperShout::Launch(int32_t owner, const float rotation[3], const float launch[3], float factor,
                                        int32_t frames, int32_t effectValue, int32_t facing, int32_t kind)
{
    m_owner = owner;
    // The launch vector serves as both first velocity and acceleration. With x 0.2 and factor 0.1
    // the steps are 0.2, 0.22, 0.24 and so on.
    for (int i = 0; i < 3; ++i)
        m_acceleration[i] = m_velocity[i] = launch[i];
    m_factor = factor;
    m_framesLeft = m_totalFrames = frames;
    m_effectValue = effectValue;
    m_kind = static_cast<uint8_t>(kind);
    m_launched = true;
    // The wave's front: half its length behind or ahead of its middle.
    const float* at = GetPositionConst();
    const float half = GetScale()[0] / 2.0f;
    // With a length of 4 at x 10, facing 0 puts the anchor at 8 and any other facing at 12.
    m_anchor[0] = at[0] + (facing == 0 ? -half : half);
    m_anchor[1] = at[1];
    m_anchor[2] = at[2];
    float* r = GetRotation();
    for (int i = 0; i < 3; ++i)
        r[i] = rotation[i];
    const gameCharacter* character = stage_kit::PlayerCharacter(owner);
    // The box is set even when no effect came back, so hits don't depend on the drawing.
    if (m_effect == nullptr && character != nullptr) {
        m_effect = PlayOwnEffect(SkillEffectName(character), m_anchor, true, facing == 0 ? 1 : 0, kEffectLayer, owner);
        SetCollisionOrientedBox(GetScale());
    }
}

int32_t game_StageObjectHyperShout::IsTouchable(int32_t player)
{
    if (player == m_owner || m_finished)
        return 0;
    const gameCharacter* character = stage_kit::PlayerCharacter(player);
    if (character == nullptr)
        return 0;
    // A player in a dodging action is passed over for this check only and can be hit once the
    // action ends.
    return DodgesShout(character->GetActionNo()) ? 0 : 1;
}

int32_t game_StageObjectHyperShout::OnTouch(int32_t player)
{
    if (m_finished || player == m_owner)
        return 0;
    if (PlayerBit(player))
        m_hitMask = static_cast<uint8_t>(m_hitMask | (1u << player));
    return 0;
}

void game_StageObjectHyperShout::Update()
{
    // The flight is the shout's, not its effect's: a shout whose effect is missing from the
    // content stood where it was launched and struck every passer for the rest of the match.
    if (!m_launched)
        return;
    float* at = GetPosition();
    for (int i = 0; i < 3; ++i) {
        // Position and anchor take the same step, which keeps their distance, and the velocity
        // grows only after the move.
        at[i] += m_velocity[i];
        m_anchor[i] += m_velocity[i];
        m_velocity[i] += m_factor * m_acceleration[i];
    }
    const basket_kit::Field field = basket_kit::PlayField();
    // Being outside is not enough: the shout must also be moving outward, so one launched from
    // beyond the edge can still fly in.
    const bool outX = (at[0] < field.minX && m_velocity[0] < 0.0f) || (at[0] > field.maxX && m_velocity[0] > 0.0f);
    const bool outZ = (at[2] < field.minZ && m_velocity[2] < 0.0f) || (at[2] > field.maxZ && m_velocity[2] > 0.0f);
    if (outZ) {
        Kill();
        return;
    }
    // Sideways out of the field it stops hitting; it keeps flying (further out) while its
    // frames run down below, so that it still goes in the end.
    if (outX && !m_finished) {
        m_finished = true;
        return;
    }
    // With 12 frames left on leaving sideways, the next 12 updates count down and the one after
    // kills.
    if (m_finished) {
        if (m_framesLeft > 0)
            --m_framesLeft;
        else
            Kill();
        return;
    }
    // Time running out inside the field also passes through the finished phase; as no frames are
    // left, the next update kills.
    if (m_framesLeft == 0) {
        m_finished = true;
        return;
    }
    m_previousHitMask = m_hitMask;
    --m_framesLeft;
    m_hitMask = 0;
    // The count is already lowered here, so trail effects come on flight frames 6, 12, 18 and so
    // on, and none on the first.
    if ((m_totalFrames - m_framesLeft) % kTrailEvery == 0) {
        const gameCharacter* character = stage_kit::PlayerCharacter(m_owner);
        if (character != nullptr)
            PlayOwnEffect(SkillEffectName(character) + "_ptc", at, false, 0, 0, -1);
    }
}

void game_StageObjectHyperShout::OnRelease()
{
    if (m_effect != nullptr)
        StopEffect(m_effect);
    m_effect = nullptr;
}

// ---- Whirlwind ------------------------------------------------------------------------------

void game_StageObjectWhirlWind::Launch(int32_t owner, float strength, int32_t frames)
{
    m_owner = owner;
    m_strength = strength;
    m_counter = frames;
    m_launched = true;
    const gameCharacter* character = stage_kit::PlayerCharacter(owner);
    // The effect is made only if there is none yet, so a second launch renews owner, strength and
    // frames but keeps it.
    if (m_effect == nullptr && character != nullptr)
        m_effect = PlayOwnEffect(SkillEffectName(character), GetPosition(), true, 0, kEffectLayer, owner);
}

bool game_StageObjectWhirlWind::IsCaught(int32_t player) const
{
    return PlayerBit(player) && (m_catchMask & (1u << player)) != 0;
}

int32_t game_StageObjectWhirlWind::IsTouchable(int32_t player)
{
    if (player == m_owner || m_finishing != 0)
        return 0;
    const gameCharacter* character = stage_kit::PlayerCharacter(player);
    // Players holding the ball are not caught. An unknown character passes here and is turned away
    // in OnTouch.
    return character == nullptr || !character->IsStatus(kStatusHolding) ? 1 : 0;
}

int32_t game_StageObjectWhirlWind::OnTouch(int32_t player)
{
    if (m_finishing != 0 || player == m_owner)
        return 0;
    gameCharacter* character = stage_kit::PlayerCharacter(player);
    if (character == nullptr)
        return 0;
    if (GetShapeKind() != kShapeSphere) {
        // A box catches only within the circle of its half width.
        const CharacterVec3* p = character->GetPosition();
        const float* at = GetPositionConst();
        const float dx = p->x - at[0], dz = p->z - at[2];
        const float radius = GetCollisionSize()[0] / 2.0f;
        // Height is ignored. With a width of 4 the radius is 2, so a player 1.5 away in both x and
        // z is outside: 4.5 is more than 4.
        if (dx * dx + dz * dz > radius * radius)
            return 0;
    }
    // Given anew on each accepted touch, also to a player who has no bit in the mask.
    character->AddBuff(kBuffInvincible2, 1, 0, 0, 0);
    if (PlayerBit(player))
        m_catchMask = static_cast<uint8_t>(m_catchMask | (1u << player));
    return 0;
}

void game_StageObjectWhirlWind::Update()
{
    // As the shout: without its effect a whirlwind kept its catch mask and held its victims
    // for good.
    if (!m_launched)
        return;
    const gameCharacter* owner = stage_kit::PlayerCharacter(m_owner);
    // Follows the owner in the wind-down too; without an owner it stays at its last place.
    if (owner != nullptr) {
        const CharacterVec3* p = owner->GetPosition();
        float* at = GetPosition();
        at[0] = p->x, at[1] = p->y, at[2] = p->z;
    }
    if (m_finishing != 0) {
        if (m_counter > 0)
            --m_counter;
        else
            Kill();
        return;
    }
    // Launched for 30 frames, it catches during updates 1 to 30, starts the wind-down on 31,
    // counts down on 32 to 41 and is killed on 42.
    if (m_counter > 0) {
        --m_counter;
        ReserveSoundChannel(kWindSound);
        m_previousCatchMask = m_catchMask;
        m_catchMask = 0;
        return;
    }
    // The same counter is reused for the wind-down, so the finishing flag tells which of the two
    // it is counting.
    m_counter = kWindDownFrames;
    m_finishing = 1;
    if (owner != nullptr)
        ChangeEffectAnim(m_effect, (SkillEffectName(owner) + "3").c_str(), 1);
}

void game_StageObjectWhirlWind::OnRelease()
{
    // Clearing the pointer keeps a second release from stopping the effect twice and lets a later
    // Launch make a new one.
    if (m_effect != nullptr)
        StopEffect(m_effect);
    m_effect = nullptr;
}
