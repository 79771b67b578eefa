#pragma once
// The story menu's screens on scripted pads (the headless pad behind the menu pad), run in
// process over the test content's story data and game tables: each Step is one frame of
// the input task and the screens. Sounds go to a recorder. The save record, the game
// tables, the story data slot and the screens are put back after each test.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameTables.h"
#include "TZSrc/Input/KeyControlerTestSupport.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/AdvMenu/RuleOptionMap.h"
#include "TZSrc/Scene/AdvMenu/StoryDataStore.h"
#include "TZSrc/Scene/AdvMenu/StoryMenuDraw.h"
#include "TZSrc/Scene/AdvMenu/StoryMenuScreens.h"
#include "TZSrc/UI/BuiltTestContent.h"
#include "TZSrc/UI/game_GuideButton.h"
#include "TZSrc/UI/game_MenuFooter.h"
#include "TZSrc/UI/game_TextWidgets.h"

namespace storymenu_test {

namespace pi = plat::input;

// Pad buttons of the menu keys (the default bindings).
constexpr uint16_t kDecide = pi::kPadA;            // keys 1, 3
constexpr uint16_t kBack = pi::kPadB;              // keys 2, 4
constexpr uint16_t kUp = pi::kPadDpadUp;           // key 7
constexpr uint16_t kDown = pi::kPadDpadDown;       // key 8
constexpr uint16_t kToggle = pi::kPadX;            // key 14
constexpr uint16_t kPrevious = pi::kPadLeftShoulder;   // key 15
constexpr uint16_t kNext = pi::kPadRightShoulder;      // key 16

inline std::vector<std::string>& Sounds()
{
    static std::vector<std::string> sounds;
    return sounds;
}
inline void RecordSound(const char* file) { Sounds().push_back(file); }

class StoryMenuTest : public input_test::KeyControlerTest {
protected:
    void SetUp() override
    {
        KeyControlerTest::SetUp();
        ASSERT_TRUE(menutest::Content().built) << menutest::Content().error;
        const std::vector<uint8_t> tables = menutest::Content().Read("data/ETC/game_tables.json");
        std::string error;
        ASSERT_TRUE(LoadGameTables(tables.data(), tables.size(), &error)) << error;
        CSaveDataManager::GetInstance()->ResetManagerForTests();
        CSaveDataManager::GetInstance()->SetFlag(kTutorialSeen);
        const std::vector<uint8_t> story =
            menutest::Content().Read(std::string("data/") + Scene::AdvMenu::kStoryDataPath);
        ASSERT_FALSE(story.empty());
        FileBufferTable& files = FileBufferTable::GetInstance();
        files.Alloc(Scene::AdvMenu::kStoryDataSlot, int32_t(story.size()));
        std::copy(story.begin(), story.end(), files.GetBuffer(Scene::AdvMenu::kStoryDataSlot));
        Sounds().clear();
        Scene::AdvMenu::story_draw::SetMenuSoundPlayer(RecordSound);
    }
    void TearDown() override
    {
        Screens().Release();
        Scene::AdvMenu::story_draw::SetMenuSoundPlayer(nullptr);
        Sounds().clear();
        FileBufferTable::GetInstance().Free(Scene::AdvMenu::kStoryDataSlot);
        CSaveDataManager::GetInstance()->ResetManagerForTests();
        GetCharaDataTable()->ResetToBuiltIn();
        Scene::AdvMenu::RebuildCharacterIdTable(*GetCharaDataTable());
        KeyControlerTest::TearDown();
    }

    static constexpr int32_t kTutorialSeen = 512;
    static StoryMenuScreens& Screens() { return GetStoryMenuScreens(); }

    // The screens as the scene starts them.
    void Open()
    {
        Screens().Initialize();
        Screens().LoadLists();
    }
    // One frame with these buttons held; the screens' answer.
    int32_t Step(uint16_t buttons = 0)
    {
        Pad(0, buttons);
        Frame();
        return Screens().Update();
    }
    // Held for one frame, released for one.
    int32_t Press(uint16_t buttons)
    {
        const int32_t a = Step(buttons);
        return a | Step(0);
    }
    // Frames without input until the screens reach `state` (at most `limit`); the frames run.
    int32_t RunUntil(uint32_t state, int32_t limit = 100)
    {
        int32_t frames = 0;
        while (frames < limit && Screens().GetState() != state) {
            Step(0);
            ++frames;
        }
        return frames;
    }
    // The footer's guide labels, in order.
    static std::vector<std::string> Guides()
    {
        std::vector<std::string> labels;
        for (Scene::Common::UI::game_UIObject* o : Screens().GetFooter()->GetGuideButtons().GetActive())
            labels.push_back(static_cast<Scene::Common::UI::game_GuideButton*>(o)->GetLabel().GetTextID());
        return labels;
    }
    static const char* Guide() { return Screens().GetFooter()->GetGuideCharacter().GetTextId(); }
};

} // namespace storymenu_test
