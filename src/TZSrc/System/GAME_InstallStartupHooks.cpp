#include "TZSrc/System/GAME_InstallStartupHooks.h"

#include <string>

#include "QXLib/System/QX_Report.h"
#include "TZSrc/System/QX_PreloadTask.h"
#include "QXLib/Event/ParticleNameLookup.h"
#include "QXLib/Event/TZ_CEvent.h"
#include "QXLib/Event/TZ_CEventInstance.h"
#include "QXLib/Model/QX_CModel_MUA.h"
#include "QXLib/Movie/QXDX_CMovieTexture.h"
#include "QXLib/Particle/ParticleBank.h"
#include "QXLib/Particle/ParticleSystem.h"
#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "QXLib/System/Win/QXWin_CApplication.h"
#include "QXLib/Text/FontManager.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/Shader/TZDX_GameShaders.h"
#include "TZSrc/Survival/KivtanETCController.h"
#include "TZSrc/System/GAMESTEAM_CClassGenerator.h"
#include "TZSrc/System/GAME_StartupHooks.h"
#include "TZSrc/Text/SystemFontStartup.h"
#include "TZSrc/TextEntry/GAMESTEAM_ImeEditBox.h"
#include "TZSrc/TextEntry/GAMESTEAM_VirtualKeyboard.h"

namespace {

// A broken common bank ends the start-up by file and slot, as a broken archive does.
int32_t StartParticles(QX_TaskList& tasks)
{
    uint32_t slot = 0;
    std::string error;
    if (InitParticle(&tasks, &slot, &error))
        return 1;
    if (!error.empty())
        ReportFatalError("\"%s\" (file buffer slot %u) is broken: %s", QX_PreloadTask::ArchivePathOfSlot(slot).c_str(),
                         slot, error.c_str());
    return 0;
}

int32_t StartFades(QX_TaskList& tasks) { return InitFade(tasks); }

// The screen effects work at the renderer's screen size (two thirds of its target).
int32_t RegisterShadersAtScreenSize()
{
    const QXDX_CRenderer* renderer = QXDX_CRenderer::GetInstance();
    return RegisterGameShaders(static_cast<float>(renderer->GetScreenWidth()),
                               static_cast<float>(renderer->GetScreenHeight()))
               ? 1
               : 0;
}

// The fonts made so far stay when scenes release theirs.
void MarkFontLevel() { FontManager::GetInstance()->MarkLevel(0); }

void StartIme(uint32_t window)
{
    InitializeCom();
    GAMESTEAM_ImeEditBox::Initialize(window);
}

void StopIme() { GAMESTEAM_ImeEditBox::Uninitialize(); }

} // namespace

void GAME_InstallGeneratedFactories()
{
    static QXDX_CMovieTextureFactory movies;
    static TZ_CEventFactory events;
    static TZ_CEventInstanceFactory eventInstances;
    static QX_CModelFactory_MUA models;
    GAMESTEAM_GeneratedFactories& factories = GAMESTEAM_GetGeneratedFactories();
    factories.movieTextureList = &movies;
    factories.event = &events;
    factories.eventInstance = &eventInstances;
    factories.modelMua = &models;
    factories.virtualKeyboard = &GAMESTEAM_VirtualKeyboard::GetInstance();
}

void GAME_InstallStartupHooks()
{
    GAME_StartupHooks& hooks = GAME_GetStartupHooks();
    hooks.initParticle = &StartParticles;
    hooks.initFade = &StartFades;
    hooks.initSystemFont = &InitSystemFont;
    hooks.registerGameShaders = &RegisterShadersAtScreenSize;
    hooks.markFontLevel = &MarkFontLevel;
    hooks.setImeWindow = &StartIme;
    hooks.shutDownIme = &StopIme;
    hooks.fadeOutSub = &FadeOutSub;
    QXWin_CApplication::SetImeMessageHook(&GAMESTEAM_ImeEditBox::HandleWindowMessage);

    GAME_InstallGeneratedFactories();
    // Event files and model packs name particles; the loaded particle banks number them.
    SetParticleNameLookup(&FindParticleByName);
    // Every survival match's HUD makes the run's in-game UI controller.
    SetKivtanUiMaker(&MakeKivtanETCController);
}
