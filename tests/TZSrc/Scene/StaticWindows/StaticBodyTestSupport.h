#pragma once
// The static body on a made-up static script: the scene fixture with the static windows
// installed, a script compiled into group 1, a root made by name with its state word, and
// frames of the static group as the fade controller runs them (update, then draw).
#include <gtest/gtest.h>

#include <string>

#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/SceneTestSupport.h"
#include "TZSrc/Scene/StaticWindows/ETCObjectStatic_CBase.h"
#include "TZSrc/Scene/StaticWindows/StaticWindowWork.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"
#include "scene/ScriptCompiler.h"

// Marks a save as pending (or none), for the save indicator.
void SaveSequenceState_SetBusyForTests(bool busy);

namespace static_test {

// Every class command by name, for the sources below.
inline const char* const kClassCommands = R"(
command CreateStaticChild 10293
command SetDrawLayer282 10294
command SetDrawLayer249 10295
command SetBodyMode 10299
command CreateStaticChildAt 10301
command CreateNoticeTicker 10302
command CreateScrollingMessage 10304
command CreateStatusLineAnchor 10305
command CreatePopupSpawner 10306
command CreateWindowPainter 10307
command CreateWindowPainterAt 10308
command SetDrawLayer254 10309
command WaitWhileOnline 10311
command CreateStaticChild13 10312
command CreateStaticChild15 10314
command SetPopupBackground01 10318
command SetPopupBackground00 10319
)";

class StaticBodyTest : public scene_test::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        InstallStaticWindows(true);
        GetStaticBody().mode = 0;
        Scene::Common::UI::ResetPopupWindowPool();
        ResetStaticWindowWork();
    }
    void TearDown() override
    {
        Scene::Common::UI::ResetPopupWindowPool();
        ResetStaticWindowWork();
        StaticWindowWork& work = GetStaticWindowWork();
        work.messageSlot = GuideDisplaySlot();
        work.noticeSlot = GuideDisplaySlot();
        GetStaticBody().mode = 0;
        InstallStaticWindows(false);
        SceneFixture::TearDown();
    }
    // Compiles the class-command names and the source into the static group.
    void Script(const std::string& source)
    {
        scene_tools::Script script;
        std::string why;
        ASSERT_TRUE(scene_tools::CompileScript(kClassCommands + source, "static.fls", script, &why)) << why;
        AttachScript(1, script);
    }
    // A root of the static group by entry name, in `state`.
    static GAME_CETCObjParam* Root(const char* name, int32_t state)
    {
        GAME_CETCObjParam* o = GAME_CETCManager::GetInstance().CreateObjectByName(name, 0, 1);
        if (o)
            o->stateWord = state;
        return o;
    }
    static void Frames(int32_t n)
    {
        for (int32_t i = 0; i < n; ++i) {
            GAME_CETCManager::GetInstance().UpdateObjects(1);
            GAME_CETCManager::GetInstance().DrawObjects(1);
        }
    }
    static GAME_CETCObjParam* Child(const GAME_CETCObjParam* parent, int32_t n)
    {
        return parent ? parent->children[n] : nullptr;
    }
    static Scene::Common::UI::CmnPopupWindow& Window(int32_t i) { return *GetStaticWindowWork().GetWindow(i); }
};

// A script entry that stays alive: it loops on a wait.
inline std::string Idle(const char* name)
{
    return std::string("entry ") + name + "\n  SetLabel 0\n  Wait 60\n  GotoLabel 0\n";
}

} // namespace static_test
