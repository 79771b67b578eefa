/*
 * Draws the interim result scene one object at a time: the current object's state word picks the
 * piece, and the shared InterimResultWork record lends the header, the footer and the panels. The
 * commentator used by the base class's commands is read from InterimSceneReference at each call,
 * not from that record.
 */
#include "TZSrc/Result/InterimResult_CBase.h"

#include "TZSrc/Result/InterimResultWork.h"
#include "TZSrc/Result/ReportPanel.h"
#include "TZSrc/Result/ResultLiveDisplay.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/UI/game_MenuHeader.h"

namespace {

using Obj = GAME_CETCObjParam;
constexpr float kLayoutToScreen = 2.0f / 3.0f;
constexpr float kBackgroundX = -64.0f, kBackgroundY = -485.0f;
constexpr float kPanelDX = -64.0f, kPanelDY = 412.0f;
constexpr int32_t kPanelWord = 0;

} // namespace

InterimResult_CBase::InterimResult_CBase() : ResultBodyBase("InterimResult_CBase") {}

game_LiveManagerRemake* InterimResult_CBase::GetLive() const { return InterimSceneReference::GetInstance().live; }

void (*InterimResult_CBase::LiveTextDrawer() const)(GAME_CETCObjectBase&) { return &DrawInterimLiveText; }

void InterimResult_CBase::DrawObject()
{
    Obj* o = current;
    if (o == nullptr)
        return;
    InterimResultWork& work = GetInterimResultWork();
    switch (o->stateWord) {
    case kDrawModeHeader:
        if (Scene::Common::UI::game_MenuHeader* header = work.GetTitleHeader())
            header->Draw(o->GetDepth(), o->renderLayer);
        work.DrawFooter(*o);
        break;
    case kDrawModeBackground: {
        // A background that is not found skips only the image; the object's callback at the end
        // still runs.
        int32_t handle = -1;
        if (GAME_CETCManager::GetInstance().FindTexture(kBackgroundImage, &handle, nullptr, nullptr, nullptr))
            DrawImageScaled(handle, kBackgroundX * kLayoutToScreen, kBackgroundY * kLayoutToScreen, 1.0f, 0xFFFFFFFFu,
                            1, o->renderLayer, 0, 1.0f, 1.0f, nullptr, 0, 0, 0);
        break;
    }
    case kDrawModePanel:
        // The object's position moves the whole row: at (64, 0) layout units the panel's corner is
        // (0, 412), about (0, 274.7) on screen. When GetPanel returns null no row is drawn.
        if (const ReportPanel* panel = work.GetPanel(o->paramWords[kPanelWord]))
            panel->Draw((o->position[0] + kPanelDX) * kLayoutToScreen, (o->position[1] + kPanelDY) * kLayoutToScreen,
                        o->GetDepth(), o->renderLayer);
        break;
    default: break;
    }
    DrawCallbackAndObject();
}

InterimResult_CBase& GetInterimResultBody()
{
    static InterimResult_CBase body;
    return body;
}
