/*
 * Connects the engine's start-up and the fades to the game's scene singletons through two
 * stateless adapters. GetSceneFramework chooses on every call between an installed framework and
 * the game's own, so a replacement takes effect from the next call on. The fades' adapter is
 * separate: SetSceneFramework does not change it, and it always reaches the scene-object manager.
 */
#include "TZSrc/Scene/SceneFramework.h"

#include <string>

#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/CETCSceneBodySet.h"
#include "TZSrc/Scene/CSceneController.h"
#include "TZSrc/Scene/Event/GAME_CEventControlTask.h"
#include "TZSrc/Scene/Fade/FadeSceneObjects.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/SceneArchives.h"
#include "TZSrc/System/GAME_StartupTrace.h"
#include "TZSrc/System/QX_SystemManager.h"
#include "TZSrc/Title/TitleSequenceController.h"

namespace {

class GameSceneFramework final : public ISceneFramework {
public:
    QX_TaskNode* CreateSceneController() override
    {
        // The system manager may be null; the controller is then built with a null task list.
        QX_SystemManager* manager = GetSystemManager();
        return new CSceneController(manager ? manager->GetTaskList() : nullptr);
    }
    void SetCurrentSceneController(QX_TaskNode* node) override
    {
        // The cast turns a null node, or a node that is no CSceneController, into null, so either
        // one clears the current controller.
        SetSceneController(dynamic_cast<CSceneController*>(node));
    }
    bool CreateStaticObject(const char* name, int32_t state) override
    {
        // The last argument is the resident group, 1. On failure the function returns before the
        // state word or the trace is touched.
        GAME_CETCObjParam* object = GAME_CETCManager::GetInstance().CreateObjectByName(name, 0, 1);
        if (!object)
            return false;
        object->stateWord = state;
        GAME_StartupTrace((std::string("static object ") + name + " created").c_str());
        return true;
    }
    void ClearCurrentSceneState() override { CETCSceneBodySet::GetInstance().ClearStaticState(); }
    void SetTitleSequenceState(uint8_t step, int32_t counter) override
    {
        TitleSequenceController& title = GetTitleSequenceController();
        // The preset applies only when starting at the title step and runs before SetState, so the
        // step and counter passed in are the last values written.
        if (step == TitleSequenceController::kStateTitle)
            title.PresetTitleScreen();
        title.SetState(step, counter);
    }
    QX_TaskNode* CreateEventControlTask() override { return new GAME_CEventControlTask; }
    void UpdateObjects(int32_t group) override { GAME_CETCManager::GetInstance().UpdateObjects(group); }
    void DrawObjects(int32_t group) override { GAME_CETCManager::GetInstance().DrawObjects(group); }
};

// The fades' view of the scene-object manager. Apart from SetScriptData, each method forwards its
// arguments unchanged, and results and out-parameters are the manager's own.
class ManagerSceneObjects final : public IFadeSceneObjects {
public:
    void UpdateObjects(int32_t group) override { GAME_CETCManager::GetInstance().UpdateObjects(group); }
    void DrawObjects(int32_t group) override { GAME_CETCManager::GetInstance().DrawObjects(group); }
    bool FindTexture(const char* name, int32_t* handle, int32_t* image, int32_t* companionHandle,
                     int32_t* companionValue) override
    {
        return GAME_CETCManager::GetInstance().FindTexture(name, handle, image, companionHandle, companionValue);
    }
    void RegistStaticTexture(const char* name, int32_t handle, int32_t image, int32_t companionHandle,
                             int32_t companionValue) override
    {
        GAME_CETCManager::GetInstance().RegistStaticTexture(name, handle, image, companionHandle, companionValue);
    }
    int32_t RegistCollision(const void* layout, uint32_t size, int32_t group) override
    {
        // No source name is passed here, unlike the layouts registered from a scene's object
        // archive.
        return GAME_CETCManager::GetInstance().RegistCollision(layout, size, group);
    }
    int32_t SetScriptData(int32_t group, const void* script, uint32_t size) override
    {
        // AttachSceneScript fills this on failure, besides printing its own report and setting the
        // file error word; the text is needed again for the fatal message below.
        std::string why;
        // The archive and entry names are fixed labels for the reports and do not depend on the
        // group or the script passed in.
        if (AttachSceneScript(group, script, size, "data/ETC/static_obj.pac", "entry 1", &why))
            return 1;
        // The static objects draw every notice of the start-up, its error notices too: with
        // their script refused nothing could say what went wrong, so the start-up ends here.
        ReportFatalError("\"data/ETC/static_obj.pac\" (file buffer slot 1) is broken: entry 1: %s\n", why.c_str());
        return 0;
    }
};

GameSceneFramework g_game;
ManagerSceneObjects g_objects;
// Null selects g_game. The pointer is not owned: an installed framework must outlive its use, or
// be removed with SetSceneFramework(nullptr) before it is destroyed.
ISceneFramework* g_framework = nullptr;

} // namespace

ISceneFramework& GetSceneFramework() { return g_framework ? *g_framework : g_game; }

void SetSceneFramework(ISceneFramework* framework) { g_framework = framework; }

// Goes through the framework in force, so with a replacement installed the game's own controller
// pointer is left alone.
void SetCurrentSceneController(QX_TaskNode* node) { GetSceneFramework().SetCurrentSceneController(node); }

IFadeSceneObjects& GetSceneObjectsForFades() { return g_objects; }
