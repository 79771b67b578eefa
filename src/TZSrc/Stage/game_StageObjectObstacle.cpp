/*
 * Turns a player's touch into a knocked-away obstacle or a removed stone. For the knockable kinds,
 * OnTouch stores the launch speeds in the object's kind work block and calls Break, and Update
 * then moves the draw offset from that record until Kill. The flying flag joins the two: it keeps
 * a second touch from relaunching the object and lets Update do nothing before the first.
 */
#include "TZSrc/Stage/game_StageObjectObstacle.h"

#include <cmath>
#include <cstring>

#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Stage/detail/RunObjectKit.h"
#include "TZSrc/Stage/game_BackObject.h"

game_StageObjectKnockable::Flight game_StageObjectKnockable::GetFlight()
{
    // The result is a copy of the work block, so a change to it is lost unless SetFlight writes it
    // back.
    Flight flight{};
    std::memcpy(&flight, GetKindWork(), sizeof flight);
    return flight;
}

void game_StageObjectKnockable::SetFlight(const Flight& flight) { std::memcpy(GetKindWork(), &flight, sizeof flight); }

void game_StageObjectKnockable::Init()
{
    SetPauseWithMatch(1);
    CreateModel(m_model);
    const float* p = GetPositionConst();
    const float at[3] = {p[0] - 0.43f, p[1] + 0.01f, p[2]};
    m_marker = stage_kit::SpawnMarker("perfect_line002", at);
}

int32_t game_StageObjectKnockable::OnTouch(int32_t player)
{
    const gameCharacter* character = stage_kit::PlayerCharacter(player);
    if (character == nullptr)
        return 0;
    Flight flight = GetFlight();
    if (flight.flying)
        return 0;
    // Only the size of the runner's speed counts: a hurdle always flies forward.
    const CharacterVec3* v = character->GetVelocity();
    const float speed = v != nullptr ? std::fabs(v->x) : 0.0f;
    flight.speedX = speed > kMaxSpeedX ? kMaxSpeedX : speed;
    flight.speedY = kLaunchSpeedY;
    flight.flying = 1;
    SetFlight(flight);
    Break();
    PlaySe(kKnockSound, 0);
    return 0;
}

void game_StageObjectKnockable::Update()
{
    Flight flight = GetFlight();
    if (!flight.flying)
        return;
    float* offset = GetData()->Offset;
    // Gravity comes off before the move, so the first step rises 0.19; the arc peaks at 1.9 around
    // frame 20 and ends 2.75 below its start at frame 50.
    flight.speedY -= kGravity;
    offset[0] += flight.speedX;
    offset[1] += flight.speedY;
    flight.frame += 1;
    SetFlight(flight);
    game_BackObject* marker = stage_kit::FindBackObject(m_marker);
    if (flight.frame >= kGoneAt) {
        Kill();
        if (marker != nullptr && (m_alwaysRemovesMarker || static_cast<int32_t>(marker->GetMotionFrame()) == 0))
            marker->RequestDelete();
    } else if (flight.frame >= kBlinkFrom) {
        // Frames 20 and 21 show, 22 and 23 hide, and so on; the marker blinks in step.
        const bool shown = (flight.frame - kBlinkFrom) % 4 < 2;
        if (shown)
            Show();
        else
            Hide();
        if (marker != nullptr)
            marker->SetDrawable(shown);
    }
}

int32_t game_StageObjectStone::OnTouch(int32_t player)
{
    if (stage_kit::PlayerCharacter(player) != nullptr)
        Kill();
    return 0;
}
