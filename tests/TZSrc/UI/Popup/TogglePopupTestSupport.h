#pragma once
// What the option-popup tests share: one set of scripted keys read both by the popups and
// by the element lists of their scroll views, the headless sound engine with the menu
// bank (so a test can tell which menu sound played), the fake window host and helpers to
// open a popup and run it frame by frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../UIWidgetSupport.h"
#include "PopupTestSupport.h"
#include "QXLib/Sound/SoundTestSupport.h"
#include "TZSrc/Sound/MenuSoundBank.h"
#include "../Toggle/ToggleGroupSupport.h"
#include "TZSrc/UI/Toggle/CmnPopupScrollView.h"
#include "TZSrc/UI/game_ElementList.h"
#include "support/ReportFolder.h"

namespace popuptest {

inline ScriptedKeys*& ListKeys()
{
    static ScriptedKeys* keys = nullptr;
    return keys;
}

inline bool ListTrigger(int32_t pad, int32_t key, const char* name) { return ListKeys()->IsTrigger(pad, key, name); }
inline bool ListRepeat(int32_t pad, int32_t key, const char* name) { return ListKeys()->IsRepeat(pad, key, name); }
inline bool ListRelease(int32_t, int32_t, const char*) { return false; }
inline void ListCursorSound() {}

using toggletest::MakeGroup;

class OptionPopupTest : public uitest::WidgetTest {
protected:
    void SetUp() override
    {
        uitest::WidgetTest::SetUp();
        ResetPopupWindowPool();
        SetPopupKeySource(&keys);
        ListKeys() = &keys;
        static const ElementListInput input = {ListTrigger, ListRepeat, ListRelease, ListCursorSound};
        SetElementListInput(&input);
        ASSERT_TRUE(sound.Start(64));
        ASSERT_TRUE(menuSounds.Install());
        sound.control->ClearCalls();
    }
    void TearDown() override
    {
        menuSounds.Remove();
        sound.Stop();
        SetElementListInput(nullptr);
        ListKeys() = nullptr;
        SetPopupKeySource(nullptr);
        ResetPopupWindowPool();
        uitest::WidgetTest::TearDown();
    }
    void Frame(CmnPopupController& popup)
    {
        popup.Update();
        StepHost();
    }
    // Open and run the opening phase: the popup is active.
    void OpenActive(CmnPopupController& popup)
    {
        popup.Open();
        for (int32_t i = 0; i < CmnPopupController::kOpenFrames; ++i)
            Frame(popup);
        ASSERT_TRUE(popup.IsActive());
        Sounds();
    }
    // One frame with `button` freshly pressed (or held past its repeat delay).
    void Press(CmnPopupController& popup, int32_t button)
    {
        keys.Press(button);
        Frame(popup);
        keys.Clear();
    }
    void Hold(CmnPopupController& popup, int32_t button)
    {
        keys.Hold(button);
        Frame(popup);
        keys.Clear();
    }
    // Frames without keys until the input delay has run out.
    void Settle(CmnPopupController& popup)
    {
        while (popup.GetInputDelay() > 0)
            Frame(popup);
    }
    void RunToClose(CmnPopupController& popup, int32_t limit = 64)
    {
        for (int32_t i = 0; i < limit && popup.GetWindow(); ++i)
            Frame(popup);
        ASSERT_EQ(popup.GetWindow(), nullptr);
    }
    // The menu sounds played since the last call.
    std::vector<std::string> Sounds()
    {
        std::vector<std::string> played = sound_test::MenuSoundBank::Played(sound.control->Calls());
        sound.control->ClearCalls();
        return played;
    }

    ScriptedKeys keys;
    sound_test::HeadlessSoundEngine sound;
    sound_test::MenuSoundBank menuSounds;
    test_support::ReportFolder reports;
};

using Played = std::vector<std::string>;

} // namespace popuptest
