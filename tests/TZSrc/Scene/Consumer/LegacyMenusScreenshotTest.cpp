// The game's older menus on the OpenGL device, drawn from the test content set and compared
// with reviewed reference images (reference/legacy-*.png): the key configuration with
// screen 0 in use while a binding is being cleared and screen 1 idle, the sound options,
// the story options, the story save window and the colour window.
#include "ConsumerTextScreenSuite.h"

#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/Input/UIExclusiveName.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/BattleSoundOptions.h"
#include "TZSrc/Scene/Consumer/GuideLine.h"
#include "TZSrc/Scene/Consumer/KeyConfigMenu.h"
#include "TZSrc/Scene/Consumer/LegacyMenus.h"
#include "TZSrc/Scene/Consumer/StoryWindows.h"

namespace {

using consdraw::MatchesReference;

class LegacyMenusScreenshot : public consdraw::ConsumerTextScreenSuite {
protected:
    void SetUp() override
    {
        ConsumerTextScreenSuite::SetUp();
        saved_ = *GetSystemData();
    }
    void TearDown() override
    {
        for (CMenuItemManager* m : menus_)
            m->active = m->closing = m->cursor = 0;
        ResetKeyConfigForTests();
        *GetSystemData() = saved_;
        GuideLine::GetA().Reset();
        GuideLine::GetB().Reset();
        ResetUIExclusiveNames();
        ConsumerTextScreenSuite::TearDown();
    }
    // Runs the menus `frames` frames as UpdateAllMenus does; only the last frame's drawing
    // stays in the command buffer, over the background.
    void Run(std::initializer_list<CMenuItemManager*> menus, int32_t frames)
    {
        menus_.assign(menus.begin(), menus.end());
        for (int32_t f = 0; f < frames; ++f) {
            RenderCommandBuffer::GetInstance()->Reset();
            for (CMenuItemManager* m : menus) {
                m->Update();
                m->Draw();
            }
        }
        ClearScreen(0, 0, consdraw::kScreenBackground, 0x1000000);
    }
    plat::gpu::Image Frame() { return DrawFrame(); }
    // The game's menus keep their cursor, scroll and the arrows' flashes between openings:
    // each picture starts them at the top and still, whatever ran before.
    static void FromTheTop(std::initializer_list<CMenuItemManager*> menus)
    {
        for (CMenuItemManager* m : menus) {
            m->cursor = 0;
            for (int32_t i = 0; i < m->itemCount; ++i)
                m->items[i].leftFlash = m->items[i].rightFlash = m->items[i].highlight = 0;
            if (MenuListLayout* layout = m->GetListLayout()) {
                layout->cursorRow = layout->topRow = layout->focusFade = 0;
                layout->smoothTop = 0.0f;
            }
        }
    }
    static void SetWords(std::initializer_list<std::pair<int32_t, int32_t>> words)
    {
        for (const auto& [field, value] : words)
            SetRecordWord(*GetSystemData(), field, value);
    }
    static consdraw::Area Whole(const plat::gpu::Image& frame) { return {0, 0, frame.width, frame.height}; }

    SystemData saved_{};
    std::vector<CMenuItemManager*> menus_;
};

TEST_F(LegacyMenusScreenshot, KeyConfigurationInUseWhileClearingBesideAnIdleScreen)
{
    for (int32_t pad = 0; pad < 4; ++pad)
        CSaveDataManager::GetInstance()->ResetPadKeyRow(pad);
    FromTheTop({&GetKeyConfigScreen(0), &GetKeyConfigScreen(1), &GetKeyConfigScreen(2), &GetKeyConfigScreen(3)});
    OpenKeyConfigScreens(0);
    CKeyConfigMenu& screen = GetKeyConfigScreen(0);
    screen.cursor = CKeyConfigMenu::kFirstActionRow;
    Run({&GetKeyConfigScreen(0), &GetKeyConfigScreen(1), &GetKeyConfigScreen(2), &GetKeyConfigScreen(3)}, 30);
    // Eight frames into a clear: the binding slides right and its flash fades.
    screen.userWords[1] = 8;
    screen.userWords[0] = int32_t(((122u - 48u) << 24) | 0xFFFFFFu);
    Run({&GetKeyConfigScreen(0), &GetKeyConfigScreen(1), &GetKeyConfigScreen(2), &GetKeyConfigScreen(3)}, 1);
    const plat::gpu::Image frame = Frame();
    EXPECT_TRUE(MatchesReference(frame, Whole(frame), "legacy-keyconfig"));
}

TEST_F(LegacyMenusScreenshot, SoundOptions)
{
    // The effects volume is an owner's 250: shown within its gauge.
    SetWords({{SaveOption::kMasterVolume, 0}, {SaveOption::kMusicVolume, 70}, {SaveOption::kVoiceVolume, 0},
              {SaveOption::kSystemVoiceVolume, 0}, {SaveOption::kSeVolume, 250}, {SaveOption::kBgSeVolume, 0}});
    FromTheTop({&GetBattleSoundOptionManager()});
    OpenBattleSoundOptions(0);
    Run({&GetBattleSoundOptionManager()}, 30);
    const plat::gpu::Image frame = Frame();
    EXPECT_TRUE(MatchesReference(frame, Whole(frame), "legacy-sound-options"));
}

TEST_F(LegacyMenusScreenshot, StoryOptions)
{
    SetWords({{SaveOption::kMessageSpeed, 0}, {SaveOption::kNameDisplay, 0}, {SaveOption::kStorySkipMode, 0}});
    FromTheTop({&GetStoryOptionManager()});
    GetStoryOptionManager().SetActive(1);
    Run({&GetStoryOptionManager()}, 30);
    const plat::gpu::Image frame = Frame();
    EXPECT_TRUE(MatchesReference(frame, Whole(frame), "legacy-story-options"));
}

TEST_F(LegacyMenusScreenshot, StorySaveWindow)
{
    for (SaveStorySlot& slot : GetSystemData()->storySlots)
        slot.words[SaveStorySlot::kUsed] = 0;
    FromTheTop({&GetAdvSaveWindowManager()});
    OpenStorySaveWindow(1);
    Run({&GetAdvSaveWindowManager()}, 30);
    const plat::gpu::Image frame = Frame();
    EXPECT_TRUE(MatchesReference(frame, Whole(frame), "legacy-story-save"));
}

TEST_F(LegacyMenusScreenshot, ColourWindow)
{
    CColorWindowManager& window = GetColorWindowManager();
    FromTheTop({&window});
    window.menuItems[0].value = 200;
    window.menuItems[1].value = 120;
    window.menuItems[2].value = 40;
    window.SetActive(1);
    Run({&window}, 30);
    const plat::gpu::Image frame = Frame();
    EXPECT_TRUE(MatchesReference(frame, Whole(frame), "legacy-colour"));
    window.BuildItems();
}

} // namespace
