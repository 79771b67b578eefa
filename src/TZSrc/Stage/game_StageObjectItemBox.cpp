#include "TZSrc/Stage/game_StageObjectItemBox.h"

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Stage/detail/RunObjectKit.h"

namespace {
constexpr int32_t kRandomStream = 1;
}

void game_StageObjectItemBox::Init()
{
    FindAnimSet("ItemBox");
    SetAnimNo(kAnimClosed);
    SetPauseWithMatch(1);
}

int32_t game_StageObjectItemBox::OnTouch(int32_t player)
{
    // An open box gives nothing more. The touch test keeps touches away from the open
    // animation only when the stage has the box's sprite set; without it a box would give
    // an item every frame a runner stands in it.
    if (!GetData()->Active || GetAnimNo() != kAnimClosed)
        return 0;
    gameCharacter* character = stage_kit::PlayerCharacter(player);
    if (character == nullptr)
        return 0;
    const int32_t type = GetGameType();
    SetAnimNo(type == kGameTypeRun ? kAnimOpenRun : kAnimOpenOther);
    PlaySe(kOpenSound, 0);
    if (type == kGameTypeRedorore && GetRand(kRandomStream) % 100 < kSprayChance) {
        stage_kit::AddObjectAt(*this, kCoinSpray, GetPositionConst(), 0.0f, true);
        return 0;
    }
    m_openFrames = 0;
    game_MainGameCommon::GetInstance()->GiveLotteryItem(character);
    return 0;
}

void game_StageObjectItemBox::Update()
{
    StageObjectData* data = GetData();
    const int32_t type = GetGameType();
    if (type == kGameTypeRedorore) {
        if (data->FrameCount <= kFallFrames) {
            float* p = GetPosition();
            p[1] -= kFallSpeed;
            if (p[1] <= 0.0f)
                p[1] = 0.0f;
        }
        if (data->FrameCount >= kLifeFrames) {
            Kill();
            return;
        }
    }
    if (type == kGameTypeRun && data->AnimNo == kAnimOpenRun) {
        m_openFrames += 1;
        if (m_openFrames >= kSmokeFrame) {
            stage_kit::PlayEffectAt("change_smoke", GetPositionConst(), 1);
            Kill();
            return;
        }
    }
    if (type != kGameTypeRedorore && stage_kit::OnPlatformStage())
        data->Offset[1] = stage_kit::PlatformHeight(GetPositionConst());
}
