#pragma once
// What the room window tests share: scripted menu keys (the popup's key tests and the row
// list's own cursor keys read the same presses), a fake online match menu that records the
// requests and notices the windows post, and frames that run the controller and the part of
// the window host the popups rely on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../UI/Popup/PopupTestSupport.h"
#include "TZSrc/Scene/Roommatch/RoomWindowScheme.h"
#include "TZSrc/UI/game_ElementList.h"

namespace roomwindow_test {

using namespace Scene::Roommatch::UI;

class FakeMenu : public IRoomWindowMenu {
public:
    bool IsInputAllowed() override { return inputAllowed; }
    void PushFlowRequest(int32_t code) override { requests.push_back(code); }
    void NotifyCreateRoomClosed() override { notices.push_back("create closed"); }
    void NotifyEnterRoomClosed() override { notices.push_back("enter closed"); }
    void NotifySearchStarted() override { notices.push_back("search started"); }
    void NotifySearchRoomClosed() override { notices.push_back("search closed"); }

    bool inputAllowed = true;
    std::vector<int32_t> requests;
    std::vector<std::string> notices;
};

inline popuptest::ScriptedKeys* g_keys = nullptr;

inline bool ListTrigger(int32_t, int32_t key, const char*) { return g_keys && g_keys->triggers.count(key) != 0; }
inline bool ListRepeat(int32_t, int32_t key, const char*) { return ListTrigger(0, key, nullptr); }
inline bool ListRelease(int32_t, int32_t, const char*) { return false; }
inline void NoSound() {}
inline const Scene::Common::UI::ElementListInput kListInput{ListTrigger, ListRepeat, ListRelease, NoSound};

class RoomWindowTest : public popuptest::PopupTest {
protected:
    void SetUp() override
    {
        popuptest::PopupTest::SetUp();
        g_keys = &keys;
        Scene::Common::UI::SetElementListInput(&kListInput);
    }
    void TearDown() override
    {
        Scene::Common::UI::SetElementListInput(nullptr);
        g_keys = nullptr;
        popuptest::PopupTest::TearDown();
    }
    // One frame: the controller, the window UI's tree, then the host; the keys are let go.
    void Step(RoomWindowController& c)
    {
        c.Update();
        UpdateWindowControllerUI(&c);
        popuptest::StepHost();
        keys.Clear();
    }
    void Steps(RoomWindowController& c, int32_t n)
    {
        for (int32_t i = 0; i < n; ++i)
            Step(c);
    }
    // Opened and past its opening frames: the window takes keys.
    void Show(RoomWindowController& c)
    {
        c.Open();
        for (int32_t i = 0; i < 20 && !c.IsActive(); ++i)
            Step(c);
        ASSERT_TRUE(c.IsActive());
        Step(c);   // the first active frame selects the current row
    }
    // A press handled in the next frame; the input delay is then waited out.
    void Press(RoomWindowController& c, int32_t key)
    {
        keys.Press(key);
        Step(c);
        Steps(c, kRoomWindowKeyDelay + 1);
    }
    // Until the buttons' clips have settled.
    void Settle(RoomWindowController& c) { Steps(c, 30); }
};

} // namespace roomwindow_test
