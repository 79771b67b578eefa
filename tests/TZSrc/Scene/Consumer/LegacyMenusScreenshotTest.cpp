// The game's older menus on the OpenGL device, drawn from the test content set and compared
// with reviewed reference images (reference/legacy-*.png): the key configuration with
// screen 0 in use while a binding is being cleared and screen 1 idle, the sound options,
// the story options, the story save window, the colour window, the move list with both
// panels of a side, the training menu, and the story main and load menus.
#include "ConsumerTextScreenSuite.h"

#include <cstring>
#include <memory>

#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/Input/UIExclusiveName.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/BattleSoundOptions.h"
#include "TZSrc/Scene/Consumer/GuideLine.h"
#include "TZSrc/Scene/Consumer/KeyConfigMenu.h"
#include "TZSrc/Scene/Consumer/LegacyMenus.h"
#include "TZSrc/Scene/Consumer/StoryMenus.h"
#include "TZSrc/Scene/Consumer/StoryWindows.h"
#include "TZSrc/Scene/Consumer/TrainingMenus.h"
#include "TZSrc/Scene/Consumer/CommandList.h"
#include "QXLib/Core/QX_TaskList.h"
#include "QXLib/Input/QX_CInputManager.h"
#include "QXLib/Input/QX_InputEnvironment.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Input/GAME_InputServices.h"
#include "TZSrc/Input/GAME_InputStartup.h"
#include "content/ConsumerContent.h"
#include "platform/Input.h"

namespace {

using consdraw::MatchesReference;

// The headless pads with their key controllers, for a picture that needs presses.
class ScreenshotPads {
public:
    ScreenshotPads()
    {
        plat::input::ResetHeadlessInput();
        QX_SetOverlayQueries(nullptr, nullptr);
        GAME_SetInputServices(nullptr);
        tasks_ = std::make_unique<QX_TaskList>();
        ok_ = GAME_InputStartup::InitInput(0) == 1 && GAME_InputStartup::InitSystemKey(*tasks_) == 1 &&
              GAME_InputStartup::InitBattleKey(*tasks_) == 1 && GAME_InputStartup::InitInputTask(*tasks_) == 1;
    }
    ~ScreenshotPads()
    {
        tasks_.reset();
        QX_CInputManager::GetInstance().Release();
        GAME_SetInputServices(nullptr);
        plat::input::ResetHeadlessInput();
    }
    bool Ok() const { return ok_; }
    // One frame of pad 0 holding `buttons`.
    void Frame(uint16_t buttons)
    {
        plat::input::PadState state;
        state.buttons = buttons;
        plat::input::SetHeadlessPad(0, state);
        tasks_->Run();
    }

private:
    std::unique_ptr<QX_TaskList> tasks_;
    bool ok_ = false;
};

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
        // Built again from the words put back.
        if (rebuiltStoryOptions_)
            GetStoryOptionManager().BuildItems();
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
    bool rebuiltStoryOptions_ = false;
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
    // The menu marks a value that differs from the one it was built with (green): built
    // from these words, as the game builds it, not from whatever the words were when an
    // earlier test first asked for it.
    GetStoryOptionManager().BuildItems();
    rebuiltStoryOptions_ = true;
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

TEST_F(LegacyMenusScreenshot, CommandListWithBothPanelsOfASide)
{
    // Records 0 and 1 are the content's two command-list characters: ten rows, and none.
    CharaDataTable& table = *GetCharaDataTable();
    char saved[2][32];
    for (int32_t i = 0; i < 2; ++i) {
        std::memcpy(saved[i], table.records[i].code2, sizeof saved[i]);
        std::snprintf(table.records[i].code2, sizeof table.records[i].code2, "%s", i == 0 ? "AMBER" : "BASIL");
    }
    ScreenshotPads pads;
    ASSERT_TRUE(pads.Ok());
    GetCommandListManager().Open(0, 0, 1, 0, 1);
    // Settle, walk down past the screen (scrolled by two, the cursor on the last row), then
    // switch to the side's other panel and take the picture while both are drawn.
    std::vector<uint16_t> presses(20, 0);
    for (int32_t i = 0; i < 8; ++i) {
        presses.push_back(plat::input::kPadDpadDown);
        presses.push_back(0);
    }
    presses.insert(presses.end(), 30, 0);
    presses.push_back(plat::input::kPadDpadRight);
    presses.push_back(0);
    for (uint16_t buttons : presses) {
        RenderCommandBuffer::GetInstance()->Reset();
        pads.Frame(buttons);
        UpdateCommandLists();
    }
    EXPECT_EQ(ViewCommandListPanel(0).scroll, 2);
    EXPECT_GT(ViewCommandListPanel(0).alpha, 0.0f);
    EXPECT_GT(ViewCommandListPanel(1).alpha, 0.0f);
    ClearScreen(0, 0, consdraw::kScreenBackground, 0x1000000);
    const plat::gpu::Image frame = Frame();
    EXPECT_TRUE(MatchesReference(frame, Whole(frame), "legacy-command-list"));
    pads.Frame(plat::input::kPadStart);
    UpdateCommandLists();
    EXPECT_FALSE(GetCommandListManager().IsOpen());
    for (int32_t i = 0; i < 2; ++i)
        std::memcpy(table.records[i].code2, saved[i], sizeof saved[i]);
}

TEST_F(LegacyMenusScreenshot, TrainingMenu)
{
    CTrainingGeneral& menu = GetTrainingGeneral();
    FromTheTop({&menu});
    menu.SetActive(1);
    Run({&menu}, 30);
    const plat::gpu::Image frame = Frame();
    EXPECT_TRUE(MatchesReference(frame, Whole(frame), "legacy-training-menu"));
}

// The story menus draw the "gr_storyselect" set, which nothing in the game loads: the
// pictures build it from the content tool's archives first.
class StorySelectScreenshot : public LegacyMenusScreenshot {
protected:
    void SetUp() override
    {
        LegacyMenusScreenshot::SetUp();
        if (!Started())
            return;
        std::string error;
        ASSERT_TRUE(content_tools::BuildStorySelectArchives(consdraw::ContentFiles::kLanguage, storyCommon_, storyLanguage_,
                                                            &error))
            << error;
        ASSERT_TRUE(GetImageSet("gr_storyselect")
                        .BuildFromArchives(storyCommon_.data(), uint32_t(storyCommon_.size()), storyLanguage_.data(),
                                           uint32_t(storyLanguage_.size()), &error))
            << error;
    }
    void TearDown() override
    {
        GetImageSet("gr_storyselect").ResetLoadState();
        LegacyMenusScreenshot::TearDown();
    }
    std::vector<uint8_t> storyCommon_, storyLanguage_;
};

TEST_F(StorySelectScreenshot, StoryMainMenu)
{
    CStoryMainMenu& menu = GetStoryMainMenu();
    FromTheTop({&menu});
    menu.SetActive(1);
    // Every row has come in (the rows enter one after another).
    Run({&menu}, 60);
    const plat::gpu::Image frame = Frame();
    EXPECT_TRUE(MatchesReference(frame, Whole(frame), "legacy-story-main"));
}

TEST_F(StorySelectScreenshot, StoryLoadMenu)
{
    CStoryLoadMenu& menu = GetStoryLoadMenu();
    FromTheTop({&menu});
    menu.SetActive(1);
    // Every row has come in (the rows enter one after another).
    Run({&menu}, 60);
    const plat::gpu::Image frame = Frame();
    EXPECT_TRUE(MatchesReference(frame, Whole(frame), "legacy-story-load"));
}

} // namespace
