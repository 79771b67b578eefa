/*
 * Gives the stage lights their models, draw layers and offsets, and sways the floor light on two
 * sine waves. Each Init writes into the object's stage data, so that data must exist by then. The
 * floor light's Init also writes default periods and scale, so its kind and width have to be set
 * afterwards. The two free functions at the end do nothing for a null object or one without data.
 */
#include "TZSrc/Scene/OutGameBG/game_StageObjectLights.h"

#include <cmath>
#include <numbers>

#include "TZSrc/Stage/StageObjectData.h"

namespace {
}

void game_StageObjectSpotLight::Init()
{
    static const char* const kModels[] = {"obj_spotlight_up001", "obj_spotlight_up002", "obj_spotlight_up003"};
    // The range check guards the table index: 64 picks the first model, 66 the third. Another
    // variant gets no model but still its layer and offset.
    if (m_variant >= kTypeUp1 && m_variant <= kTypeUp3)
        CreateModel(kModels[m_variant - kTypeUp1]);
    StageObjectData* d = GetData();
    d->DrawParam = kDrawLayer;
    d->Offset[0] = -1.8f;
    d->Offset[1] = 0.01f;
}

void game_StageObjectSideLight::Init()
{
    if (m_variant == kTypeOn)
        CreateModel("obj_stage_spotlight_Yon");
    else if (m_variant == kTypeOff)
        CreateModel("obj_stage_spotlight_Yoff");
    GetData()->DrawParam = kDrawLayer;
}

void game_StageObjectFloorLight::Init()
{
    CreateModel("obj_stage_light001");
    StageObjectData* d = GetData();
    d->DrawParam = kDrawLayer;
    SetColour(kColour);
    d->Offset[2] = -2.5f;
    d->Scale[0] = 1.4f, d->Scale[1] = 1.0f, d->Scale[2] = 1.0f;
    m_phase = 0;
    m_periodA = 100;
    m_periodB = 30;
}

void game_StageObjectFloorLight::Update()
{
    // The casts drop the fraction: the defaults 100 and 30 give cycles of 76 and 23 frames.
    const int32_t a = static_cast<int32_t>(static_cast<float>(m_periodA) / 1.3f);
    const int32_t b = static_cast<int32_t>(static_cast<float>(m_periodB) / 1.3f);
    // A period of 1 becomes 0 here, which would make the modulo below divide by zero.
    if (a <= 0 || b <= 0)
        return;
    // a * b (1748 for the defaults) holds whole cycles of both waves, so neither jumps at the
    // wrap.
    m_phase = (m_phase + 1) % (a * b);
    StageObjectData* d = GetData();
    d->Offset[0] = std::sin((2.0f * std::numbers::pi_v<float>) * static_cast<float>(m_phase % a) / static_cast<float>(a)) * 6.3f;
    d->Offset[2] = std::sin((2.0f * std::numbers::pi_v<float>) * static_cast<float>(m_phase % b) / static_cast<float>(b)) - 1.5f;
}

void game_StageObjectFloorLight::SetKind(int32_t kind)
{
    static const int32_t kPeriods[4][2] = {{200, 90}, {240, 70}, {280, 80}, {320, 100}};
    if (kind < 0 || kind > 3)
        return;
    m_kind = kind;
    GetData()->Offset[1] -= 0.001f * static_cast<float>(kind);
    m_periodA = kPeriods[kind][0];
    m_periodB = kPeriods[kind][1];
}

void game_StageObjectFloorLight::SetWide(bool wide)
{
    float* scale = GetData()->Scale;
    scale[0] = wide ? 2.1f : 1.4f;
    scale[1] = 1.0f;
    scale[2] = wide ? 1.5f : 1.0f;
}

void SetStageObjectShown(game_StageObject* object, bool shown)
{
    if (object == nullptr || object->GetData() == nullptr)
        return;
    if (shown)
        object->Show();
    else
        object->Hide();
}

void SetStageObjectOffsetXZ(game_StageObject* object, float x, float z)
{
    if (object == nullptr || object->GetData() == nullptr)
        return;
    object->GetData()->Offset[0] = x;
    object->GetData()->Offset[2] = z;
}
