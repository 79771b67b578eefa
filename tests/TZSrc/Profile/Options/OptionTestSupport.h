#pragma once
// What the options tests share: the key-configuration fixture (scripted menu codes, the
// recording canvas, the save fixture with its fake sound categories) with the options'
// services faked (the display requests applied, saves started, the save running or not,
// voice samples), a fake clock for the display timer and the popup pool on scripted keys.
#include <string>
#include <utility>
#include <vector>

#include "KeyConfigTestSupport.h"
#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "TZSrc/Profile/Options/OptionServices.h"
#include "TZSrc/UI/Popup/CmnPopupController.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"
#include "TZSrc/UI/Popup/PopupTestSupport.h"
#include "platform/Clock.h"

namespace options_test {

struct FakeServices {
    std::vector<DisplaySettings> applied;
    int32_t savesStarted = 0;
    bool saving = false;
    std::vector<std::string> samples;   // "play 13 name", "stop 13"
    int32_t pad = 0;
};

inline FakeServices g_services;

inline const Scene::Options::OptionServices kFakeServices = {
    [](const DisplaySettings& s) { g_services.applied.push_back(s); },
    [] { ++g_services.savesStarted; },
    [] { return g_services.saving; },
    [](int32_t channel, const char* name) {
        g_services.samples.push_back("play " + std::to_string(channel) + " " + name);
    },
    [](int32_t channel) { g_services.samples.push_back("stop " + std::to_string(channel)); },
    [] { return g_services.pad; },
};

class OptionFixture : public keyconfig_test::KeyConfigFixture {
protected:
    void SetUp() override
    {
        KeyConfigFixture::SetUp();
        g_services = FakeServices{};
        Scene::Options::SetOptionServices(&kFakeServices);
        plat::SetClock(&clock);
        Scene::Common::UI::ResetPopupWindowPool();
        Scene::Common::UI::SetPopupKeySource(&popupKeys);
    }
    void TearDown() override
    {
        Scene::Common::UI::SetPopupKeySource(nullptr);
        Scene::Common::UI::ResetPopupWindowPool();
        plat::SetClock(nullptr);
        Scene::Options::SetOptionServices(nullptr);
        g_services = FakeServices{};
        KeyConfigFixture::TearDown();
    }
    // Held past the repeat delay: the code repeats (and is held) without a new press.
    static void Hold(int32_t pad, std::initializer_list<int32_t> codes)
    {
        keyconfig_test::g_script.ClearFrame();
        for (const int32_t c : codes)
            keyconfig_test::g_script.held.insert({pad, c});
    }
    void AdvanceMs(uint64_t ms) { clock.Advance(ms * 1000); }

    plat::FakeClock clock{1000000};
    popuptest::ScriptedKeys popupKeys;
};

} // namespace options_test
