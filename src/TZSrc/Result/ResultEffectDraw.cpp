/*
 * Forwards the stage effect draws to the match's routines: both sprite draws and the texture clamp
 * pass kStageEffectDrawRules, while the model draw passes no rules and does nothing for an object
 * without a model.
 */
#include "TZSrc/Result/ResultEffectDraw.h"

#include "TZSrc/Result/ResultEffectObject.h"

float ApplyEffectClamp(float& uR, float& uL, const game_EffectObject& effect, float& vB, float& vT)
{
    return ScaleEffectUVWindow(uR, uL, effect, vB, vT, kStageEffectDrawRules);
}

void DrawEffectBillboard(ResultEffectObject& object, const game_MainCameraManager* camera)
{
    DrawEffectSprite(object.Object(), camera, kStageEffectDrawRules);
}

void DrawEffectScreenSprite(ResultEffectObject& object)
{
    DrawEffectScreen(object.Object(), kStageEffectDrawRules);
}

void DrawEffectModel(ResultEffectObject& object, const game_MainCameraManager*)
{
    // The model draw reads no camera: the renderer's cameras place it.
    if (object.HasModel())
        DrawEffectModel(object.Object());
}
