#pragma once
// The local match menu on scripted pads (the headless pad behind the menu pad): the menu's
// record set up as the scene's initialisation sets it up, on the test content's scene
// script ("localmatchmenu.fls") and the scene's body, the tutorial marked seen, random
// stream 0 seeded; each Step is one frame of the input task, the menu and its objects.
// Everything the tests change (game state, save record, random streams, scene registry,
// objects, debug parameter 74, working folder) is put back.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/KeyControlerTestSupport.h"
#include "TZSrc/Scene/LocalMatchMenu/LocalMatchMenuWork.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Debug/DebugParamTable.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/LocalMatchMenu/CustomSelectPage.h"
#include "TZSrc/Scene/LocalMatchMenu/LocalMatchMenuPages.h"
#include "TZSrc/Scene/LocalMatchMenu/SCENE_CLocalMatchMenu.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Scene/TestSceneScript.h"
#include "TZSrc/UI/game_MenuFooter.h"
#include "support/TestFolders.h"

namespace localmatch_test {

namespace pi = plat::input;

// Pad buttons of the menu keys (the default bindings).
constexpr uint16_t kDecide = pi::kPadA;          // keys 1, 3
constexpr uint16_t kBack = pi::kPadB;            // keys 2, 4
constexpr uint16_t kStart = pi::kPadStart;       // key 5
constexpr uint16_t kUp = pi::kPadDpadUp;         // key 7
constexpr uint16_t kDown = pi::kPadDpadDown;     // key 8
constexpr uint16_t kLeft = pi::kPadDpadLeft;     // key 9
constexpr uint16_t kRight = pi::kPadDpadRight;   // key 10
constexpr uint16_t kRemove = pi::kPadY;          // key 11
constexpr uint16_t kRandom = pi::kPadX;          // key 14
constexpr uint16_t kSwap = pi::kPadRightShoulder; // key 16

using W = LocalMatchMenuWork;
using Scene::LocalMatchMenu::CustomSelectPage;

class LocalMatchMenuTest : public input_test::KeyControlerTest {
protected:
    void SetUp() override
    {
        KeyControlerTest::SetUp();
        folder_ = std::make_unique<test_support::PrivateWorkingFolder>();
        saved_ = std::make_unique<SystemData>(*GetSystemData());
        GetGameState()->Init();
        GAME_CETCManager::GetInstance().Clear();
        if (withScript)
            scene_test::LoadSceneScript(script_, "localmatchmenu.fls");
        InstallLocalMatchMenuScene();
        GetGameState()->sceneId = kSceneLocalMatchMenu;
        CSaveDataManager::GetInstance()->SetFlag(16);
        streams_ = QX_CRandom::GetInstance()->GetStreamCount();
        QX_CRandom::GetInstance()->Init(2);
        Seed(77);
        Work().style = W::kStyleNone;
    }
    void TearDown() override
    {
        Work().Release();
        Work().style = W::kStyleNone;
        GAME_CETCManager::GetInstance().Clear();
        RegisterScene(kSceneLocalMatchMenu, nullptr);
        SetDebugParam(74, 0);
        *GetSystemData() = *saved_;
        QX_CRandom::GetInstance()->Init(streams_);
        GetGameState()->Init();
        folder_.reset();
        KeyControlerTest::TearDown();
    }

    static LocalMatchMenuWork& Work() { return GetLocalMatchMenuWork(); }
    static CustomSelectPage& Custom() { return *Work().GetCustomPage(); }
    static void Seed(uint32_t seed)
    {
        SeedRandom(QX_CRandom::GetInstance()->GetGenerator(0), seed);
        QX_CRandom::GetInstance()->ResetCounters();
    }

    // One frame with these buttons held: input, the menu, its objects. The menu's answer.
    int32_t Step(uint16_t buttons = 0)
    {
        Pad(0, buttons);
        Frame();
        const int32_t finished = Work().UpdateMatchSelect();
        GAME_CETCManager::GetInstance().UpdateObjects(0);
        return finished;
    }
    // Held for one frame, released for one.
    int32_t Press(uint16_t buttons)
    {
        const int32_t a = Step(buttons);
        return a | Step(0);
    }
    // Frames without input until the menu takes input (or `limit` frames); the frames run.
    int32_t Settle(int32_t limit = 100)
    {
        int32_t frames = 0;
        while (frames < limit && !(Work().GetPageState() == W::kStateInput && Work().waitCounter >= Work().waitLimit)) {
            Step(0);
            ++frames;
        }
        return frames;
    }
    // The menu set up and its entry page open.
    void Open()
    {
        Work().Setup();
        Settle();
    }
    // From the event page to another page (1 One, 2 Custom), opened.
    void GoToPage(int32_t page)
    {
        for (int32_t i = 0; i < page; ++i)
            Press(kDown);
        Press(kDecide);
        Settle();
    }
    static const char* Guide() { return Work().GetMenuFooter()->GetGuideCharacter().GetTextId(); }
    static const char* GuideArgument()
    {
        return Work().GetMenuFooter()->GetGuideCharacter().GetArgumentTextId();
    }
    // The live objects of a menu role (menu mode set).
    static std::vector<GAME_CETCObjParam*> ObjectsOfRole(int32_t role)
    {
        std::vector<GAME_CETCObjParam*> out;
        for (QX_ListNode* n = GAME_CETCManager::GetInstance().GetLiveList(0).head; n; n = n->next) {
            auto* o = static_cast<GAME_CETCObjParam*>(n);
            if (!o->finished && o->alphaMode == 1 && o->workWords[1] == role)
                out.push_back(o);
        }
        return out;
    }
    static int32_t ScriptOfRole(int32_t role)
    {
        const std::vector<GAME_CETCObjParam*> found = ObjectsOfRole(role);
        return found.size() == 1 ? found[0]->lastStartedSlot : -99;
    }

    bool withScript = true;

private:
    std::unique_ptr<test_support::PrivateWorkingFolder> folder_;
    std::unique_ptr<SystemData> saved_;
    std::vector<uint8_t> script_;
    int32_t streams_ = 0;
};

} // namespace localmatch_test
