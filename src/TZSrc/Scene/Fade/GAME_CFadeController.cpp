/*
 * Finishes all stepping, that of the group 1 objects included, before the first draw, so every
 * picture of the frame is made from this frame's counters.
 */
#include "TZSrc/Scene/Fade/GAME_CFadeController.h"

#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Scene/Fade/FadeSceneObjects.h"
#include "TZSrc/Scene/Fade/GAME_CFadeTask.h"

int32_t GAME_CFadeController::Update()
{
    FadeTaskTable* table = FadeTaskTable::GetInstance();
    if (table->enable == 0)
        return 0;
    for (int32_t k = 0; k < GAME_CFadeTask::kKindCount; ++k)
        if (GAME_CFadeTask* t = table->GetFadeTask(k); t && t->active)
            t->Step();
    GetFadeSceneObjects().UpdateObjects(1);
    // The active flag is tested again because Step clears it when a backward fade reaches 0; such
    // a fade is already left out of this frame's drawing.
    for (int32_t k = 0; k < GAME_CFadeTask::kKindCount; ++k)
        if (GAME_CFadeTask* t = table->GetFadeTask(k); t && t->active)
            t->Draw();
    GetFadeSceneObjects().DrawObjects(1);
    if (table->darkCover) {
        RC_Rect r{};
        r.layer = 294;
        r.xy[0] = 0.0f;
        r.xy[1] = 0.0f;
        r.size[0] = 1280.0f;
        r.size[1] = 768.0f;
        r.z = 1.0f;
        r.colour = 0xE5000000u;
        for (uint32_t& c : r.cornerColours)
            c = 0xFFFFFFFFu;
        r.blend = 1;
        r.flags = QX_RECT_FILLED | QX_RECT_NO_DEPTH_WRITE | QX_RECT_NO_DEPTH_TEST;   // 13
        DrawRect(r);
        // The request is used up here and has to be set again for every frame that is to be
        // covered.
        table->darkCover = 0;
    }
    return 0;
}
