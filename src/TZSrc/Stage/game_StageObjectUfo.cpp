/*
 * Runs a phase machine on three member-function pointers: Update calls the current phase's update
 * step, which counts frames and calls NextPhase when its time is up. A change runs the old exit
 * step, then SetPhase rebuilds the pointers and runs the new enter step at once. The wander phase
 * steers with a second machine that has its own pointer and frame count. Velocity is shared state:
 * Move applies it, and AtBounds judges an edge by position and velocity together. The circle point
 * fixed on entering the mark phase is where the beam later plays.
 */
#include "TZSrc/Stage/game_StageObjectUfo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/StageObjectSet.h"
#include "TZSrc/Stage/WeatherManager.h"
#include "TZSrc/Stage/detail/BasketObjectKit.h"

namespace {
constexpr float kBoundMargin = 1.5f;
constexpr float kHoverMarginX = 2.5f;
constexpr float kHoverMarginZ = 1.0f;
// Widens the test at the low x edge alone; the other three edges compare exactly.
constexpr float kBoundTolerance = 0.001f;
constexpr float kCircleHeight = 0.01f;
constexpr uint32_t kCircleColour = 0xccffffffu;
constexpr int32_t kRandomStream = 1;

// Stands in when no weather record was found, so callers of Params need no null test.
const WeatherParam kNoParams{};

game_EventManager* Events() { return game_MainGameCommon::GetInstance()->GetEventManager(); }
game_EffectManager* Effects() { return game_MainGameCommon::GetInstance()->GetEffectManager(); }
}  // namespace

const WeatherParam& game_StageObjectUfo::Params() const { return m_params != nullptr ? *m_params : kNoParams; }

void game_StageObjectUfo::Init()
{
    const StageObjectSet* set = basket_kit::Objects();
    const WeatherManager* weather = set != nullptr ? set->GetWeatherManager() : nullptr;
    m_params = weather != nullptr ? weather->FindParam(kParamType) : nullptr;
    FindAnimSet("Ufo");
    SetAnimNo(0);
    SetPauseWithMatch(1);
    // On a restart the old phase may still have a beam or sound running, so its exit step must run
    // before the phase and pointers are overwritten.
    if (m_exit != nullptr)
        (this->*m_exit)();
    m_phase = kDescend;
    m_phaseFrame = 0;
    BuildCallbacks();
    if (m_enter != nullptr)
        (this->*m_enter)();
    game_EventManager* events = Events();
    if (events == nullptr)
        return;
    // The marker reaches 0.4 past Range2, while the beam is sized 0.9 * Range2: a Range2 of 2.0
    // gives 2.4 against 1.8.
    const float size = Params().Range2 + 0.4f;
    m_circleItem = events->CreateEventItem(kEventCircle, kEventOwner, nullptr, 0, 0);
    if (m_circleItem != nullptr) {
        m_circleItem->SetScale(1.0f);
        m_circleItem->SetScaleVector(size, 0.1f, size);
        // Both items wait in phase 2; EnterMark sets phase 0 and ExitBeam puts them back to 2.
        m_circleItem->SetPhase(2);
    }
    m_edgeItem = events->CreateEventItem(kEventEdge, kEventOwner, nullptr, 0, 0);
    if (m_edgeItem != nullptr) {
        m_edgeItem->SetScale(1.0f);
        m_edgeItem->SetPhase(2);
    }
}

void game_StageObjectUfo::Update()
{
    // Cleared before the step so that a change made inside it skips the increment below; otherwise
    // the new phase would start at frame 1 and run one frame short.
    m_phaseChanged = false;
    if (m_update != nullptr)
        (this->*m_update)();
    if (!m_phaseChanged)
        m_phaseFrame += 1;
}

void game_StageObjectUfo::OnRelease()
{
    if (game_EventManager* events = Events()) {
        events->DeleteEventItem(kEventOwner, kEventCircle);
        events->DeleteEventItem(kEventOwner, kEventEdge);
    }
    m_circleItem = m_edgeItem = nullptr;
    if (m_beam != nullptr)
        StopEffect(m_beam);
    m_beam = nullptr;
}

// Leaving from the beam phase skips ExitRest, so the beam effect is then held until OnRelease
// stops it.
void game_StageObjectUfo::Dismiss()
{
    if (m_exit != nullptr)
        (this->*m_exit)();
    SetPhase(kLeave);
}

void game_StageObjectUfo::BuildCallbacks()
{
    // Cleared first because not all phases have all three steps; a leftover pointer would run
    // another phase's code. In kGone all three stay null.
    m_enter = m_update = m_exit = nullptr;
    switch (m_phase) {
    case kDescend:
        m_enter = &game_StageObjectUfo::EnterDescend;
        m_update = &game_StageObjectUfo::UpdateDescend;
        break;
    case kWander:
        m_enter = &game_StageObjectUfo::EnterWander;
        m_update = &game_StageObjectUfo::UpdateWander;
        break;
    case kMark:
        m_enter = &game_StageObjectUfo::EnterMark;
        m_update = &game_StageObjectUfo::UpdateMark;
        break;
    case kBeam:
        m_enter = &game_StageObjectUfo::EnterBeam;
        m_update = &game_StageObjectUfo::UpdateBeam;
        m_exit = &game_StageObjectUfo::ExitBeam;
        break;
    case kRest:
        m_update = &game_StageObjectUfo::UpdateRest;
        m_exit = &game_StageObjectUfo::ExitRest;
        break;
    case kLeave:
        m_enter = &game_StageObjectUfo::EnterLeave;
        m_update = &game_StageObjectUfo::UpdateLeave;
        break;
    default:
        break;
    }
}

// Does not run the old exit step: a caller that needs it must call it first, since BuildCallbacks
// replaces m_exit.
void game_StageObjectUfo::SetPhase(uint8_t phase)
{
    m_phase = phase;
    m_phaseFrame = 0;
    m_phaseChanged = true;
    BuildCallbacks();
    if (m_enter != nullptr)
        (this->*m_enter)();
}

void game_StageObjectUfo::NextPhase()
{
    if (m_exit != nullptr)
        (this->*m_exit)();
    // Relies on the order of the Phase values: kMark (2) goes to kBeam (3), but kRest (4) goes
    // back to kWander (1), which keeps the attack cycle going until Dismiss.
    SetPhase(m_phase == kRest ? static_cast<uint8_t>(kWander) : static_cast<uint8_t>(m_phase + 1));
}

// The height in out stays the ball's, so callers take x and z from it. On false, out must not be
// used.
bool game_StageObjectUfo::HoverPoint(float out[3]) const
{
    if (GetGameType() != kGameTypeBasket || !basket_kit::BallPosition(out))
        return false;
    const float power = Params().Power;
    out[0] += basket_kit::SideFlag() ? power : -power;
    // The point is pulled inside the field just while the UFO itself pushes against an edge;
    // otherwise it may lie outside. The x margin here is 1.0 wider than the one Move uses.
    if (AtBounds()) {
        const basket_kit::Field f = basket_kit::PlayField();
        out[0] = std::clamp(out[0], f.minX + kHoverMarginX, f.maxX - kHoverMarginX);
        out[2] = std::clamp(out[2], f.minZ + kHoverMarginZ, f.maxZ - kHoverMarginZ);
    }
    return true;
}

// A position on the edge is not enough: the velocity must point outward, so a UFO that turns back
// inward can leave the edge.
bool game_StageObjectUfo::AtBounds() const
{
    const basket_kit::Field f = basket_kit::PlayField();
    const float* p = GetPositionConst();
    const float* v = m_velocity;
    return (p[0] <= f.minX + kBoundMargin + kBoundTolerance && v[0] < 0.0f) ||
           (p[0] >= f.maxX - kBoundMargin && v[0] > 0.0f) || (p[2] <= f.minZ && v[2] < 0.0f) ||
           (p[2] >= f.maxZ && v[2] > 0.0f);
}

void game_StageObjectUfo::Move()
{
    float* p = GetPosition();
    for (int i = 0; i < 3; ++i)
        p[i] += m_velocity[i];
    // Clamping leaves the position on the limit with the velocity unchanged, so AtBounds still
    // holds afterwards and StepMove can test it again. Height is not limited.
    if (AtBounds()) {
        const basket_kit::Field f = basket_kit::PlayField();
        p[0] = std::clamp(p[0], f.minX + kBoundMargin, f.maxX - kBoundMargin);
        p[2] = std::clamp(p[2], f.minZ, f.maxZ);
    }
}

void game_StageObjectUfo::PulseEdge()
{
    if (m_edgeItem == nullptr)
        return;
    // Runs from 1 down to 0 over 21 frames. Frame 0 gives alpha 0 at full size, frame 10 about
    // alpha 204 at 0.8 size, frame 20 alpha 0 at size 0, so the jump back to full size happens
    // while the ring is invisible.
    const float a = 1.0f - static_cast<float>(m_phaseFrame % 21) / 20.0f;
    const float alpha = std::clamp(2.0f * std::min(a, 1.0f - a), 0.0f, 1.0f) * 255.0f * 0.8f;
    m_edgeItem->SetColor((static_cast<uint32_t>(alpha) << 24) | 0xffffffu);
    float f;
    // The two halves meet at 0.8 when a is 0.5: the ring shrinks slowly to that size, then quickly
    // to nothing.
    if (a < 0.5f) {
        f = 0.8f * 2.0f * a;
    } else {
        const float g = 2.0f * (a - 0.5f);
        f = g + 0.8f * (1.0f - g);
    }
    const float size = Params().Range2 + 0.4f;
    m_edgeItem->SetScaleVector(size * f, 0.1f * f, size * f);
}

// ---- Phases ---------------------------------------------------------------------------------

void game_StageObjectUfo::EnterDescend()
{
    float* p = GetPosition();
    float hover[3];
    if (HoverPoint(hover)) {
        p[0] = hover[0];
        p[2] = hover[2];
    }
    p[1] = kStartHeight;
    m_velocity[0] = m_velocity[2] = 0.0f;
    // 30 frames of 1/12 make 2.5, which brings the height from 6.5 to 4.0.
    m_velocity[1] = -kVerticalStep;
}

void game_StageObjectUfo::UpdateDescend()
{
    float hover[3];
    // Sets x and z straight onto the ball's point. The sideways velocity is zero in this phase, so
    // AtBounds is false and neither the point nor the move is clamped to the field.
    if (HoverPoint(hover)) {
        float* p = GetPosition();
        p[0] = hover[0];
        p[2] = hover[2];
    }
    Move();
    // The count goes up after this step, so the 30th update sees 29; the + 1 makes it the last
    // one.
    if (m_phaseFrame + 1 >= kDescendFrames)
        NextPhase();
}

void game_StageObjectUfo::EnterWander()
{
    m_velocity[0] = m_velocity[1] = m_velocity[2] = 0.0f;
    SetStep(kChooseHeading);
}

void game_StageObjectUfo::UpdateWander()
{
    if (m_stepCallback != nullptr)
        (this->*m_stepCallback)();
    // Also counts in the frame a step was changed, so a step set by another step sees 1 on its
    // first call. StepPause depends on this.
    m_stepFrame += 1;
    if (m_phaseFrame + 1 >= Params().CoolTime)
        NextPhase();
}

void game_StageObjectUfo::EnterMark()
{
    // The mark, beam and rest phases do not call Move, so the UFO stays above this point although
    // the wander's velocity is still stored.
    const float* p = GetPositionConst();
    m_circle[0] = p[0], m_circle[1] = kCircleHeight, m_circle[2] = p[2];
    for (game_EventBase* item : {m_circleItem, m_edgeItem}) {
        if (item == nullptr)
            continue;
        const bool edge = item == m_edgeItem;
        item->AttachObject(0, edge ? "UFO_CircleA_Edge.hip" : "UFO_CircleA.hip", 0.0f);
        // The edge lies at 0.02 and the circle at 0.01, so the two flat images do not share a
        // plane.
        item->SetOffset(m_circle[0], m_circle[1] + (edge ? kCircleHeight : 0.0f), m_circle[2]);
        item->SetPhase(0);
        item->SetColor(kCircleColour);
    }
    if (m_edgeItem != nullptr)
        m_edgeItem->SetDrawScale(2.0f, 0.001f);
}

void game_StageObjectUfo::UpdateMark()
{
    PulseEdge();
    if (m_phaseFrame + 1 >= Params().AttackStartFrame)
        NextPhase();
}

void game_StageObjectUfo::EnterBeam()
{
    if (m_circleItem != nullptr)
        m_circleItem->AttachObject(0, "UFO_CircleA_blue.hip", 0.0f);
    if (m_edgeItem != nullptr)
        m_edgeItem->AttachObject(0, "UFO_CircleA_Edge_blue.hip", 0.0f);
    const WeatherParam& params = Params();
    if (game_EffectManager* effects = Effects()) {
        EffectPlayRequest request;
        request.name = "ufo_cattle_s";
        request.position = m_circle;
        request.layer = 13;
        request.player = -1;
        request.attach = 1;
        m_beam = effects->PlayEffect(request);
        if (m_beam != nullptr) {
            const float size[3] = {0.9f * params.Range2, 5.5f, 0.9f * params.Range2};
            effects->ResizeEffect(m_beam, size, params.PersistenceFrame);
            effects->SetEffectDrawParam(m_beam, params.AttackLevel, 0, 0);
        }
    }
    SetAnimNo(1);
    game_MainGameCommon::GetInstance()->PlaySeTimed(kBeamSe, params.PersistenceFrame, 0, 0);
}

void game_StageObjectUfo::UpdateBeam()
{
    PulseEdge();
    if (m_phaseFrame + 1 >= Params().PersistenceFrame)
        NextPhase();
}

void game_StageObjectUfo::ExitBeam()
{
    if (m_circleItem != nullptr)
        m_circleItem->SetPhase(2);
    if (m_edgeItem != nullptr)
        m_edgeItem->SetPhase(2);
    SetAnimNo(0);
    // The effect is kept and switched to its ending animation, which plays through the rest phase
    // until ExitRest stops it.
    if (m_beam != nullptr) {
        game_MainGameCommon::GetInstance()->StopEffectMotion(m_beam);
        ChangeEffectAnim(m_beam, "ufo_cattle_e", 0);
    }
    StopSeGroup(kBeamSe);
}

void game_StageObjectUfo::UpdateRest()
{
    if (m_phaseFrame + 1 >= kRestFrames)
        NextPhase();
}

void game_StageObjectUfo::ExitRest()
{
    if (m_beam != nullptr)
        StopEffect(m_beam);
    m_beam = nullptr;
}

void game_StageObjectUfo::EnterLeave()
{
    m_velocity[0] = m_velocity[2] = 0.0f;
    m_velocity[1] = kVerticalStep;
}

void game_StageObjectUfo::UpdateLeave()
{
    Move();
    if (m_phaseFrame + 1 >= kLeaveFrames) {
        // With no callbacks left, an Update that still comes after Kill does nothing but count.
        SetPhase(kGone);
        Kill();
    }
}

// ---- Wandering --------------------------------------------------------------------------------

void game_StageObjectUfo::SetStep(uint8_t step)
{
    m_step = step;
    m_stepFrame = 0;
    switch (step) {
    case kChooseHeading:
        m_stepCallback = &game_StageObjectUfo::StepChooseHeading;
        break;
    case kMove:
        m_stepCallback = &game_StageObjectUfo::StepMove;
        break;
    default:
        m_stepCallback = &game_StageObjectUfo::StepPause;
        break;
    }
}

void game_StageObjectUfo::StepChooseHeading()
{
    float hover[3];
    if (!HoverPoint(hover))
        return;   // nothing to wander around: wait
    const float* p = GetPositionConst();
    // The minus sign matches StepMove, which uses +cos for x and -sin for z. With the hover point
    // at (+3, +3) from the UFO this is -45, and a heading of -45 aims on past the point in the
    // same direction; the random part turns it up to about 60 degrees either way.
    const float a = -std::atan2(hover[2] - p[2], hover[0] - p[0]) * 180.0f / std::numbers::pi_v<float>;
    const int32_t centre = static_cast<int32_t>(a);
    const int32_t degrees = GetRandRange(centre - 60, centre + 60, kRandomStream);
    m_heading = static_cast<float>(degrees) * std::numbers::pi_v<float> / 180.0f;
    SetStep(kMove);
}

void game_StageObjectUfo::StepMove()
{
    float hover[3];
    const bool hasHover = HoverPoint(hover);
    const WeatherParam& params = Params();
    const basket_kit::Field f = basket_kit::PlayField();
    float* p = GetPosition();
    // The target is worked out again on each call because the ball moves. Without a hover point
    // the last velocity carries on.
    if (hasHover) {
        float target[3] = {hover[0] + params.Range1 * std::cos(m_heading), 0.0f,
                           hover[2] - params.Range1 * std::sin(m_heading)};
        target[0] = std::clamp(target[0], f.minX + kBoundMargin, f.maxX - kBoundMargin);
        target[2] = std::clamp(target[2], f.minZ, f.maxZ);
        const float dx = target[0] - p[0];
        const float dz = target[2] - p[2];
        const float length = std::sqrt(dx * dx + dz * dz);
        // Range3 is the distance covered per frame; the length test avoids dividing by zero on the
        // target itself.
        m_velocity[0] = length > 0.0f ? dx / length * params.Range3 : 0.0f;
        m_velocity[1] = 0.0f;
        m_velocity[2] = length > 0.0f ? dz / length * params.Range3 : 0.0f;
    }
    Move();
    if (AtBounds()) {
        SetStep(kPause);
        return;
    }
    if (!hasHover)
        return;
    const float dx = p[0] - hover[0];
    const float dz = p[2] - hover[2];
    const float nx = dx + m_velocity[0];
    const float nz = dz + m_velocity[2];
    const float now = dx * dx + dz * dz;
    const float next = nx * nx + nz * nz;
    // Being Range1 away is also true on the approach, so the next step must not bring it nearer.
    // With Range1 3, distance 3.1 going to 2.9 flies on, while 3.0 going to 3.2 pauses.
    if (now >= params.Range1 * params.Range1 && next >= now)
        SetStep(kPause);
}

void game_StageObjectUfo::StepPause()
{
    // Frame 1 is the first call here, so the length is drawn once per pause; a length of 10 ends
    // on the tenth call.
    if (m_stepFrame == 1)
        m_pauseLength = GetRandRange(10, 30, kRandomStream);
    if (m_stepFrame >= m_pauseLength && m_stepFrame >= 1)
        SetStep(kChooseHeading);
}
