/*
 * Runs a four-state cycle that grows and shrinks a collision box while the drawn hand stays in
 * place, and pushes bodies out of that box. Update counts frames per state and changes the box;
 * OnTouch for players and OnPushItem for the ball both sort the contact with TestOverlap and then
 * correct position and speed. The side flag is read afresh in each of these steps and picks the
 * end of x on which the box acts. Being in the shoot-out state makes the push along x win over the
 * other contacts and adds the knock-down or the launch.
 */
#include "TZSrc/Stage/game_StageObjectPushHand.h"

#include <cmath>

#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Stage/detail/BasketObjectKit.h"
#include "TZSrc/Stage/detail/RunObjectKit.h"

namespace {
// The actions in which a player only meets the hand's push-out while it shoots out.
constexpr int32_t kShootOutFrames = 9;    // leaves after the counter passes this
constexpr int32_t kHoldFrames = 34;
constexpr int32_t kPullBackFrames = 70;
// Seventy steps of 1/14 take back the 5.0 that ten steps of 0.5 added, and 1/28 is half a step for
// the centre. Change the frame counts and steps together, or the box creeps in size from cycle to
// cycle.
constexpr float kPullStep = 1.0f / 14.0f;
constexpr float kPullMove = 1.0f / 28.0f;
constexpr float kShootOutExtra = 0.25f;
constexpr float kNudgeZ = 0.05f;
constexpr int32_t kBatLaunch = 27;
constexpr int32_t kBatSpeed = 30;
}  // namespace

void game_StageObjectPushHand::Init()
{
    CreateModel("bighands");
    SetPauseWithMatch(1);
}

void game_StageObjectPushHand::Update()
{
    // SetState zeroes the counter, so the first update in a state sees 0 here and 1 in m_counter.
    // No state runs past 120, which fits the eight bits.
    const uint8_t before = m_counter;
    m_counter = static_cast<uint8_t>(m_counter + 1);
    const bool side = basket_kit::SideFlag();
    float* position = GetPosition();
    float* offset = GetData()->Offset;
    float* size = GetData()->ShapeSize;
    switch (m_state) {
    case kWait:
        if (before == kMotionAt - 1)
            SetMotion("push", 1);
        if (m_counter >= kWaitFrames)
            SetState(kShootOut);
        break;
    case kShootOut:
        // The box grows toward the court while the model stays where it is.
        size[0] += kShootStep;
        // Moving the centre by half the growth keeps the rear face still and advances the front
        // face by the full 0.5. The offset takes the opposite half step, which cancels the move
        // for the drawn model.
        position[0] += side ? -kShootStep / 2.0f : kShootStep / 2.0f;
        offset[0] += side ? kShootStep / 2.0f : -kShootStep / 2.0f;
        if (m_counter > kShootOutFrames)
            SetState(kHold);
        break;
    case kHold:
        if (m_counter > kHoldFrames)
            SetState(kPullBack);
        break;
    case kPullBack:
        size[0] -= kPullStep;
        position[0] += side ? kPullMove : -kPullMove;
        offset[0] += side ? -kPullMove : kPullMove;
        if (m_counter >= kPullBackFrames)
            SetState(kWait);
        break;
    default:
        SetState(kWait);
        break;
    }
}

game_StageObjectPushHand::Overlap game_StageObjectPushHand::TestOverlap(const float p[3], const float v[3]) const
{
    const float* hand = GetPositionConst();
    const float* size = GetCollisionSize();
    const bool side = basket_kit::SideFlag();
    Overlap o;
    // Counts a body near or beyond the x face on the side the box grows to. With a box 6 long the
    // limit is 2.5 from the centre, so a body 2.7 away counts.
    o.pushX = std::fabs(hand[0] - p[0]) > size[0] / 2.0f - kMargin && ((hand[0] - p[0] > 0.0f) == side);
    // The z speed must point at the hand's centre, so a body already leaving through the side is
    // not stopped; a zero speed is taken as heading to lower z.
    o.side = std::fabs(hand[2] - p[2]) > size[2] / 2.0f - kMargin && ((hand[2] - p[2] > 0.0f) == (v[2] > 0.0f));
    // Tested last because it needs both results above: a falling body at an edge is handled by
    // that edge, not lifted onto the top.
    o.above = !o.pushX && !o.side && std::fabs(hand[1] - p[1]) > size[1] / 2.0f - kMargin && v[1] < 0.0f;
    return o;
}

float game_StageObjectPushHand::PushOutX(float halfWidth) const
{
    // Measured from the box centre: a half width of 0.15 and a box 6 long give 3.15, or 3.4 during
    // the shoot-out.
    float d = halfWidth + GetCollisionSize()[0] / 2.0f;
    if (m_state == kShootOut)
        d += kShootOutExtra;
    if (basket_kit::SideFlag())
        d = -d;
    return GetPositionConst()[0] + d;
}

int32_t game_StageObjectPushHand::OnTouch(int32_t player)
{
    gameCharacter* character = stage_kit::PlayerCharacter(player);
    if (character == nullptr || character->GetPosition() == nullptr)
        return 0;
    CharacterVec3& at = *character->GetPosition();
    CharacterVec3& velocity = *character->GetVelocity();
    const float p[3] = {at.x, at.y, at.z};
    const float v[3] = {velocity.x, velocity.y, velocity.z};
    const Overlap o = TestOverlap(p, v);
    const uint16_t action = character->GetActionNo();
    const bool shooting = m_state == kShootOut;
    // In these two actions the player ignores the hand, except for the front face while it shoots
    // out.
    if ((action == kActionBasketSpringJump || action == kActionBasketSpecialCatch) && !(o.pushX && shooting))
        return 0;
    const float* hand = GetPositionConst();
    const float* size = GetCollisionSize();
    // At a corner the side or top correction replaces this one, except in the shoot-out, where
    // several can apply in one call.
    if (o.pushX && ((!o.side && !o.above) || shooting)) {
        at.x = PushOutX(kBodyRadius / 2.0f);
        velocity.x = 0.0f;
        if (shooting) {
            character->TurnTo(basket_kit::SideFlag() ? 180.0f : 0.0f);
            character->KnockFlat();
        }
    }
    if (o.side) {
        // Only z goes back to the previous frame, so the player can still slide along the side in
        // x.
        at.z = character->GetPrevPosition()->z;
        velocity.z = 0.0f;
    }
    if (o.above) {
        at.y = hand[1] + size[1] / 2.0f;
        at.z += at.z > hand[2] ? kNudgeZ : -kNudgeZ;
        character->RefreshFall();
    }
    return 0;
}

void game_StageObjectPushHand::OnPushItem(gameItem* ball)
{
    if (ball == nullptr || ball->IsHeld() || ball->IsThrown())
        return;
    float p[3];
    if (!ball->GetPosition(p))
        return;
    float* move = ball->GetMoveVector();
    // A ball without a move vector counts as at rest, so it can't pass the falling test for the
    // top.
    const float v[3] = {move != nullptr ? move[0] : 0.0f, move != nullptr ? move[1] : 0.0f,
                        move != nullptr ? move[2] : 0.0f};
    const Overlap o = TestOverlap(p, v);
    const bool shooting = m_state == kShootOut;
    const float* hand = GetPositionConst();
    const float* size = GetCollisionSize();
    if (o.pushX && ((!o.side && !o.above) || shooting)) {
        float ballSize[3];
        ball->GetSize(ballSize);
        p[0] = PushOutX(ballSize[0] / 2.0f);
        ball->SetPosition(p);
        if (shooting) {
            const float direction[3] = {basket_kit::SideFlag() ? -0.2f : 0.2f, 0.05f, 0.0f};
            ball->Launch(kBatLaunch, p, direction, kBatSpeed, 0);
        } else if (move != nullptr) {
            // The speed turns round and keeps 80 percent: 0.5 becomes -0.4.
            move[0] *= kBounce;
        }
    }
    // p may already hold the pushed-out x, so storing it again keeps both corrections.
    if (o.side) {
        // The ball's z before this frame's move.
        p[2] -= v[2];
        ball->SetPosition(p);
        if (move != nullptr)
            move[2] *= kBounce;
    }
    if (o.above) {
        const float top[3] = {p[0], hand[1] + size[1] / 2.0f, p[2]};
        ball->OnFloor(top);
    }
}
