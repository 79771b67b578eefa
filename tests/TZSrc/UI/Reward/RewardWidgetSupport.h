#pragma once
// What the reward display tests share: the widget surroundings (recorded draws, images
// registered by name), the headless sound engine with the menu effects (so a test tells
// which effect played), and a character controller that records what it was asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../UIWidgetSupport.h"
#include "QXLib/Sound/SoundTestSupport.h"
#include "TZSrc/Sound/MenuSoundBank.h"
#include "TZSrc/UI/Reward/game_RewardDisplays.h"

namespace rewardtest {

using namespace Scene::Common::UI;

class RewardWidgetTest : public uitest::WidgetTest {
protected:
    void SetUp() override
    {
        uitest::WidgetTest::SetUp();
        ASSERT_TRUE(sound.Start(64));
        ASSERT_TRUE(menuSounds.Install());
        sound.control->ClearCalls();
    }
    void TearDown() override
    {
        menuSounds.Remove();
        sound.Stop();
        uitest::WidgetTest::TearDown();
    }
    // The menu effects played since the last call.
    std::vector<std::string> Sounds()
    {
        std::vector<std::string> played = sound_test::MenuSoundBank::Played(sound.control->Calls());
        sound.control->ClearCalls();
        return played;
    }

    sound_test::HeadlessSoundEngine sound;
    sound_test::MenuSoundBank menuSounds;
};

struct ControllerLog {
    std::vector<std::string> calls;
    bool destroyed = false;
    float position[3] = {};
    float scale[3] = {};
    uint32_t colour = 0;
    int32_t layer = -1;
    float depth = -1.0f;
    int32_t updates = 0;
};

class RecordingController : public ICharacterController {
public:
    explicit RecordingController(ControllerLog* log) : m_log(log) {}
    ~RecordingController() override { m_log->destroyed = true; }
    void Update() override { ++m_log->updates; }
    void Draw() override { m_log->calls.push_back("draw"); }
    void SetPosition(const float p[3]) override { std::copy(p, p + 3, m_log->position); }
    void SetScale(const float s[3]) override { std::copy(s, s + 3, m_log->scale); }
    void SetColor(uint32_t argb) override { m_log->colour = argb; }
    void SetLayer(int32_t layer) override { m_log->layer = layer; }
    void SetDepth(float depth) override { m_log->depth = depth; }
    void SetCostume(int32_t costume) override { m_log->calls.push_back("costume " + std::to_string(costume)); }
    void PlayAction(const char* name) override { m_log->calls.push_back(std::string("action ") + name); }

private:
    ControllerLog* m_log;
};

} // namespace rewardtest
