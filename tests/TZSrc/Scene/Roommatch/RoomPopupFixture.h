#pragma once
// What the room popups' tests share: scripted keys that both the popup and its element
// lists read, and frames that run the popup, the window host and the popup's content.
#include <gtest/gtest.h>

#include "TZSrc/UI/Popup/PopupTestSupport.h"
#include "TZSrc/UI/game_ElementList.h"

namespace roomtest {

class RoomPopupFixture : public popuptest::PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        s_keys = &keys;
        Scene::Common::UI::SetElementListInput(&kListInput);
    }
    void TearDown() override
    {
        Scene::Common::UI::SetElementListInput(nullptr);
        s_keys = nullptr;
        PopupTest::TearDown();
    }
    // One frame: the popup, the host, then the content's update.
    template <class Popup, class Content>
    void Step(Popup& popup, Content* (Popup::*content)() const)
    {
        Frame(popup);
        if (Content* c = (popup.*content)())
            c->Update();
    }
    // A fresh press, then frames without keys until the popup takes keys again.
    template <class Popup, class Content>
    void Press(Popup& popup, Content* (Popup::*content)() const, int32_t button)
    {
        keys.Press(button);
        Step(popup, content);
        keys.Clear();
        for (int32_t i = 0; i < 12 && popup.GetInputDelay() > 0; ++i)
            Step(popup, content);
    }

private:
    static bool Trigger(int32_t pad, int32_t key, const char* name) { return s_keys->IsTrigger(pad, key, name); }
    static bool Repeat(int32_t pad, int32_t key, const char* name) { return s_keys->IsRepeat(pad, key, name); }
    static bool Release(int32_t, int32_t, const char*) { return false; }
    static void Sound() {}
    static inline popuptest::ScriptedKeys* s_keys = nullptr;
    static inline const Scene::Common::UI::ElementListInput kListInput{Trigger, Repeat, Release, Sound};
};

} // namespace roomtest
