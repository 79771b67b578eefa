#pragma once
// What the popup tests share: scripted keys per frame, a window host that moves the pool's
// windows the way the real host does (opening -> open once drawn, handed back or dropped
// -> free), and a selectable that records its callbacks and animates after a decide.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "TZSrc/UI/Popup/CmnPopupController.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"

namespace popuptest {

using namespace Scene::Common::UI;

class ScriptedKeys : public IPopupKeySource {
public:
    bool IsTrigger(int32_t, int32_t button, const char*) override { return triggers.count(button) != 0; }
    bool IsRepeat(int32_t, int32_t button, const char*) override
    {
        return repeats.count(button) != 0 || triggers.count(button) != 0;
    }
    // A fresh press: trigger and repeat this frame.
    void Press(int32_t button) { Clear(), triggers.insert(button); }
    // Held past the repeat delay: repeat without trigger.
    void Hold(int32_t button) { Clear(), repeats.insert(button); }
    void Clear() { triggers.clear(), repeats.clear(); }

    std::set<int32_t> triggers, repeats;
};

// The part of the window host the popups rely on: it shows opening windows, animates
// the open ones' extra UI and frees what was handed back.
inline void StepHost()
{
    for (int32_t i = 0; i < kPopupWindowCount; ++i) {
        CmnPopupWindow* window = GetPopupWindow(i);
        if (window->IsOpening())
            window->SetState(CmnPopupWindow::kStateOpen);
        else if (window->IsOpen() && window->GetExtraUI())
            window->GetExtraUI()->Update();   // the popup's buttons animate with the window
        else if (window->IsHandedBack() || window->IsDropped()) {
            window->PopupInfo().Reset();
            window->SetState(CmnPopupWindow::kStateFree);
        }
    }
}

class RecordingSelectable : public ICmnSelectableUI {
public:
    RecordingSelectable(std::vector<std::string>* log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void OnCursorIn(int32_t sub) override { m_log->push_back(m_name + " in " + std::to_string(sub)); }
    void OnCursorOut(int32_t sub) override { m_log->push_back(m_name + " out " + std::to_string(sub)); }
    void OnDecide(int32_t sub) override
    {
        m_log->push_back(m_name + " decide " + std::to_string(sub));
        m_animating = animationFrames;
    }
    bool IsAnimating() override { return m_animating-- > 0; }
    int32_t GetAnswer() override { return answer; }

    int32_t animationFrames = 0;
    int32_t answer = 0;

private:
    std::vector<std::string>* m_log;
    std::string m_name;
    int32_t m_animating = 0;
};

class PopupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetPopupWindowPool();
        SetPopupKeySource(&keys);
    }
    void TearDown() override
    {
        SetPopupKeySource(nullptr);
        ResetPopupWindowPool();
    }
    // One frame: the controllers, then the host.
    template <class... Popups>
    void Frame(Popups&... popups)
    {
        (popups.Update(), ...);
        StepHost();
    }

    ScriptedKeys keys;
};

} // namespace popuptest
