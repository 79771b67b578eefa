/*
 * Runs two ball game objects: a tank that takes the ball from a player and shoots it, and a floor
 * square that marks the dunk area. The tank's state is read back from its body's current action,
 * so both Switch and the action data's follow-ons can change it. Update spots a change, restarts
 * the frame count and passes the frame to StateWork, which moves the ball, draws waits and picks
 * the next state. That work starts once OnTouch sets the holding flag and ends with the shot. The
 * dunk area keeps one event item, made in Init, animated in Update and deleted in OnRelease.
 */
#include "TZSrc/Stage/game_StageObjectGmkTank.h"

#include <cstring>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/BackObjectDefinition.h"
#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Stage/StageObjectSet.h"
#include "TZSrc/Stage/detail/BasketObjectKit.h"
#include "TZSrc/Stage/detail/RunObjectKit.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/Stage/game_BackObject.h"

namespace {
// Indexed by the State enum, so the order must follow its values: entry 9, st_shootmot, is
// kStateAim.
constexpr const char* kActionNames[game_StageObjectGmkTank::kStateCount] = {
    "st_wait",  "st_ballpass_n", "st_ballpass_c", "st_ballchange_n", "st_ballchange_c", "st_ballchanged",
    "st_rot_cat", "st_movef",   "st_moveb",      "st_shootmot",     "st_shoot",        "st_out",
};
constexpr int32_t kChanceBall = 13;
constexpr int32_t kRandomStream = 1;
constexpr float kShake = 0.2f;
constexpr int32_t kShakeFrames = 15;
// All three are z values. A forward drive ends below -2 and a backward one above 4; the turn point
// 1 lies midway, so an aim without a shot sends the tank toward the farther end.
constexpr float kForwardEnd = -2.0f;
constexpr float kBackEnd = 4.0f;
constexpr float kTurnAt = 1.0f;
constexpr int32_t kLaunchFrame = 6;
constexpr float kShotChance = 90.0f;
constexpr float kShotSpeed = 12.0f;
constexpr size_t kDefinitionNameLength = 128;

// + at frame 1, then blocks of four frames from frame 2: -, +, -, + (14 and 15 the last +).
float ShakeStep(int32_t frame)
{
    if (frame == 1)
        return kShake;
    // Integer division groups the frames: frame 5 gives block 0 and steps minus, frame 6 gives
    // block 1 and steps plus. The fifteen steps add up to -0.2, so the body ends one step lower in
    // x than it began.
    return ((frame - 2) / 4) % 2 == 0 ? -kShake : kShake;
}

void CopyPosition(const float* from, float* to) { to[0] = from[0], to[1] = from[1], to[2] = from[2]; }
}  // namespace

const char* game_StageObjectGmkTank::ActionName(int32_t state)
{
    return state >= 0 && state < kStateCount ? kActionNames[state] : nullptr;
}

// The body is held by id and looked up on each call, so the result can be null and callers check
// it.
game_BackObject* game_StageObjectGmkTank::GetBody() const { return stage_kit::FindBackObject(m_record.body); }

int32_t game_StageObjectGmkTank::GetState() const
{
    const game_BackObject* body = GetBody();
    return body != nullptr ? body->GetActionId() : -1;
}

// The state must be 0 to 11, as it indexes the names directly. Clearing the frame count makes the
// next Update run frame 1 of the new state, and storing the action keeps Update from taking the
// switch for a follow-on.
void game_StageObjectGmkTank::Switch(int32_t state)
{
    game_BackObject* body = GetBody();
    if (body == nullptr)
        return;
    body->SetAction(kActionNames[state]);
    m_record.stateFrame = 0;
    m_record.lastAction = body->GetActionId();
}

void game_StageObjectGmkTank::Init()
{
    SetPauseWithMatch(1);
    // A body that is still there is reused, so a repeated Init spawns no second one.
    if (GetBody() == nullptr) {
        m_record.body = -1;
        const gameBGManager* background = game_MainGameCommon::GetInstance()->GetBGManager();
        StageObjectSet* set = basket_kit::Objects();
        if (background != nullptr && set != nullptr) {
            for (const BackObjectDefinition& definition : background->Get2DDefinitions()) {
                // The whole name has to match, not just its beginning, and the first match is
                // taken.
                if (std::strncmp(definition.objectName, kDefinition, kDefinitionNameLength) != 0)
                    continue;
                static const float kZero[3] = {0.0f, 0.0f, 0.0f};
                static const float kOne[3] = {1.0f, 1.0f, 1.0f};
                m_record.body = set->SpawnBackObject(0, &definition, GetPositionConst(), kZero, kOne, 0);
                break;
            }
        }
    }
    game_BackObject* body = GetBody();
    if (body == nullptr)
        return;
    body->SetFacing(basket_kit::SideFlag());
    Switch(kStateWait);
}

int32_t game_StageObjectGmkTank::OnTouch(int32_t player)
{
    // The holding flag turns away further touches until the shot clears it.
    if (GetGameType() != kGameTypeBasket || m_record.holding != 0 || GetBody() == nullptr)
        return 0;
    gameCharacter* character = stage_kit::PlayerCharacter(player);
    if (character == nullptr)
        return 0;
    character->ClearStatus(kStatusHolding);
    m_record.holding = 1;
    gameItem* ball = basket_kit::Ball();
    // Without a ball the tank still takes the normal pass.
    Switch(ball != nullptr && ball->GetKind() == kChanceBall ? kStatePassChance : kStatePassNormal);
    if (ball != nullptr) {
        ball->SetMotion(0, 0);
        ball->SetActive(0);
    }
    return 0;
}

void game_StageObjectGmkTank::Update()
{
    game_BackObject* body = GetBody();
    if (m_record.holding != 0 && body != nullptr) {
        const int32_t state = body->GetActionId();
        if (state != m_record.lastAction) {
            // A follow-on action of the data moved the tank on.
            m_record.lastAction = state;
            m_record.stateFrame = 0;
        }
        // Counted before the state work, so a state's first frame is 1 and the "frame == 1"
        // branches below are its entry code.
        m_record.stateFrame = static_cast<int16_t>(m_record.stateFrame + 1);
        StateWork(*body, state);
    }
    // Checked after the state work, so the tank goes in the same Update that fires the shot.
    if (m_record.done != 0)
        Kill();
}

void game_StageObjectGmkTank::StateWork(game_BackObject& body, int32_t state)
{
    const int32_t frame = m_record.stateFrame;
    gameItem* ball = basket_kit::Ball();
    float* position = GetPosition();
    switch (state) {
    case kStateChangeNormal:
    case kStateChangeChance:
        // The body is moved first, then this object and the ball are set to its place, so the
        // three stay together. Frame 16 leaves the state.
        if (frame >= 1 && frame <= kShakeFrames) {
            body.GetPosition()[0] += ShakeStep(frame);
            CopyPosition(body.GetPosition(), position);
            if (ball != nullptr)
                ball->SetPosition(position);
        }
        if (frame >= kShakeFrames + 1)
            Switch(kStateChanged);
        break;
    case kStateChanged:
        // Runs once on entry. There is no Switch here: the body's own follow-on action leads out
        // of this state.
        if (frame == 1 && ball != nullptr)
            ball->ChangeToChanceBall();
        break;
    case kStateForward:
    case kStateBack:
        // The wait caps the drive: 15 drawn at frame 1 runs out at frame 16, unless a z limit ends
        // it sooner.
        if (frame == 1) {
            m_record.wait = static_cast<int16_t>(GetRandRange(15, 90, kRandomStream));
        } else {
            m_record.wait = static_cast<int16_t>(m_record.wait - 1);
            if (m_record.wait <= 0) {
                Switch(kStateAim);
                // The break skips the copy below, so the position is taken over here as well.
                CopyPosition(body.GetPosition(), position);
                break;
            }
        }
        CopyPosition(body.GetPosition(), position);
        if ((state == kStateForward && position[2] < kForwardEnd) || (state == kStateBack && position[2] > kBackEnd))
            Switch(kStateAim);
        break;
    case kStateAim:
        if (frame == 1) {
            m_record.aimCount = static_cast<uint8_t>(m_record.aimCount + 1);
            // The fifth aim fires without drawing. Earlier ones draw 0 to 99 and fire on 0 to 29,
            // which is 30 in 100.
            m_record.fire = m_record.aimCount >= kMaxAims ? 1 : (GetRandRange(0, 99, kRandomStream) < kFireChance ? 1 : 0);
            m_record.wait = static_cast<int16_t>(GetRandRange(10, 60, kRandomStream));
            const float* at = body.GetPosition();
            const float ballAt[3] = {at[0], at[1] + 0.7f, at[2] + 0.1f};
            if (ball != nullptr)
                ball->SetPosition(ballAt);
            game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
            hub->ShowShootOrbit(ballAt);
            // Goals stand still while the tank aims; an aim that ends without a shot starts them
            // again below and removes the orbit.
            if (MainGameSequenceManager* sequence = basket_kit::Sequence()) {
                sequence->StopBasketGoals();
                sequence->ClearBasketCounter();
            }
            break;
        }
        // A wait of 10 drawn at frame 1 reaches zero at frame 11.
        m_record.wait = static_cast<int16_t>(m_record.wait - 1);
        if (m_record.wait > 0)
            break;
        if (m_record.fire != 0) {
            Switch(kStateShoot);
            break;
        }
        Switch(position[2] > kTurnAt ? kStateForward : kStateBack);
        game_MainGameCommon::GetInstance()->DeleteShootOrbit();
        if (MainGameSequenceManager* sequence = basket_kit::Sequence())
            sequence->StartBasketGoals();
        break;
    case kStateShoot:
        if (frame == 1 && ball != nullptr)
            ball->SetActive(0);
        // The owner is looked up before the ball is made active again, because the launch goes
        // through the owner's character.
        if (frame == kLaunchFrame && ball != nullptr) {
            gameCharacter* owner = stage_kit::PlayerCharacter(ball->GetOwnerPlayer());
            if (owner == nullptr)
                break;   // the tank keeps the ball in the shoot state
            ball->SetActive(1);
            const float start[3] = {position[0] + (basket_kit::SideFlag() ? 0.5f : -0.5f), position[1] + 0.5f,
                                    position[2]};
            owner->LaunchItem(start, kShotChance, 0, 0, kShotSpeed);
            ball->SetScoreFactor(1.0f);
            m_record.holding = 0;
            m_record.done = 1;
            PlaySe(kShotSe, 0);
        }
        break;
    default:
        break;
    }
}

void game_StageObjectGmkTank::OnRelease()
{
    // Only a body still waiting is asked to go; one in another action is left alone. The record is
    // reset last because GetBody needs its id.
    game_BackObject* body = GetBody();
    if (body != nullptr && !body->IsDeleteRequested() && body->GetActionId() == kStateWait)
        body->RequestDelete();
    m_record = Record{};
}

// ---- Dunk area ----------------------------------------------------------------------------

void game_StageObjectDunkArea::FitSquare()
{
    if (m_square == nullptr)
        return;
    const float* size = GetCollisionSize();
    m_square->SetPhase(1);
    m_square->SetScaleVector(size[0], size[1], size[2]);
    m_square->SetAttachmentScale(1, size[0], size[2]);
    // The frame starts at nothing and stays so until the next Update writes its grown size.
    m_square->SetAttachmentScale(2, 0.0f, 0.0f);
}

void game_StageObjectDunkArea::Init()
{
    GetScale()[1] = 0.3f;
    m_growth[0] = m_growth[1] = 0.0f;
    game_EventManager* events = game_MainGameCommon::GetInstance()->GetEventManager();
    // With a square already made, a repeated Init only refits it; without a manager FitSquare
    // returns at once.
    if (events == nullptr || m_square != nullptr) {
        FitSquare();
        return;
    }
    m_square = events->CreateEventItemOf(this, kSquareKind, GetPositionConst(), true);
    if (m_square == nullptr)
        return;
    m_square->AttachObject(0, "dunk_area.hip", 0.0f);
    m_square->AttachObject(1, "dunk.hip", 0.0f);
    m_square->AttachObject(2, "dunk_area_fream.hip", 0.0f);
    // Has to follow the attaching, since it scales attachments 1 and 2.
    FitSquare();
    const float* r = GetRotation();
    m_square->SetRotation(r[0], r[1], r[2]);
}

void game_StageObjectDunkArea::Update()
{
    if (m_square == nullptr)
        return;
    const float* size = GetCollisionSize();
    m_growth[0] += size[0] / kGrowFrames;
    m_growth[1] += size[2] / kGrowFrames;
    // Both sides grow by a fortieth of their own length, so testing x is enough for both. With a
    // width of 4 the step is 0.1, and growth restarts once it passes 4.
    if (m_growth[0] > size[0])
        m_growth[0] = m_growth[1] = 0.0f;
    m_square->SetAttachmentScale(2, m_growth[0], m_growth[1]);
}

void game_StageObjectDunkArea::OnTurn() { FitSquare(); }

void game_StageObjectDunkArea::OnRelease()
{
    if (m_square == nullptr)
        return;
    // The items are found by their owner, this object. The pointer is dropped even when there is
    // no manager.
    if (game_EventManager* events = game_MainGameCommon::GetInstance()->GetEventManager())
        events->DeleteEventItemsOf(this);
    m_square = nullptr;
}
