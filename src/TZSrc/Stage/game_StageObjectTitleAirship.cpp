#include "TZSrc/Stage/game_StageObjectTitleAirship.h"

void game_StageObjectTitleAirship::Init()
{
    CreateModel("obj_airship_title");
    // The placed scale is the speed; a restart (a second Init) keeps the speed it took.
    if (m_speedTaken)
        return;
    float* scale = GetScale();
    m_speed = scale[0];
    m_speedTaken = true;
    scale[0] = scale[1] = scale[2] = 1.0f;
}

void game_StageObjectTitleAirship::Update()
{
    float* position = GetPosition();
    position[0] += m_speed;
    if (position[0] >= kWrapFrom)
        position[0] = kWrapTo;
}
