// The main menu's widgets with the test content's animation files: the buttons laid out per
// tab, the locked survival entry's animations and looks, the look events, and the image
// display's thumbnail-or-movie choice.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/VantoMainMenu/MainMenuEntries.h"
#include "TZSrc/Scene/VantoMainMenu/MainMenuWidgets.h"
#include "TZSrc/UI/UIObjectAnimationManager.h"
#include "support/SourcePaths.h"

namespace {

using namespace Scene::VantoMainMenu;
using namespace Scene::VantoMainMenu::UI;
using Button = game_VantoMainMenuButton;

// A file that cannot be opened gives an empty string, which SetUp checks for. Binary mode keeps
// the bytes as they are on disk.
std::string ReadSource(const std::string& name)
{
    std::ifstream in(test_support::SourceDir() + "/content/test/src/ui/mainmenu/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Uses the real animation files, so clip names, positions and colour events come from the content.
// The save data is a singleton, and the survival flag in it changes what the buttons play.
class MainMenuWidgets : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Starts from fresh system data, in which survival is locked.
        CSaveDataManager::GetInstance()->InitSystemData();
        for (const char* file : {"MainMenuTabItem.json", "MainMenuButton.json", "MainMenuButtonIcon.json"}) {
            const std::string text = ReadSource(file);
            ASSERT_FALSE(text.empty()) << file;
            ASSERT_TRUE(animations_.LoadAnimationFile(text.data(), text.size(), file)) << file;
        }
        // Only after the files are loaded, since the buttons get their animations from this
        // manager.
        buttons_.Setup(animations_);
    }
    // One test unlocks survival; without this the next tests would find it unlocked.
    void TearDown() override { CSaveDataManager::GetInstance()->InitSystemData(); }
    // An empty name stands for no clip, so the string comparisons always get a valid pointer.
    const char* ClipOf(int32_t i) { return buttons_.Button(i).GetCurrentClip() ? buttons_.Button(i).GetCurrentClip()->name : ""; }

    // Declared before the buttons and therefore destroyed after them.
    Scene::Common::UI::UIObjectAnimationManager animations_;
    game_VantoMainMenuMenuButtonManager buttons_;
};

// Tab 2 has three entries, so the fourth button is switched off. Entry 9 is selected: its button
// plays "in" and the first one plays "out".
TEST_F(MainMenuWidgets, ATabOfThreeEntriesShowsThreeButtons)
{
    buttons_.Layout(GetMainMenuTabLayout(2), 9);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(buttons_.Button(i).IsActive(), i < 3) << i;
    EXPECT_EQ(buttons_.Button(0).GetEntry(), 7);
    EXPECT_EQ(buttons_.Button(1).GetEntry(), 9);
    EXPECT_STREQ(ClipOf(0), "out");
    EXPECT_STREQ(ClipOf(1), "in");
    EXPECT_NEAR(buttons_.Button(2).GetPropertyValue(Scene::Common::UI::kPropPositionY), 38.67f, 0.01f);
    EXPECT_TRUE(buttons_.IsAnimating());
    // Enough updates for the clips to run out. The text colours are compared only afterwards, when
    // the animations have settled them.
    for (int i = 0; i < 30; ++i)
        buttons_.Update();
    EXPECT_FALSE(buttons_.IsAnimating());
    EXPECT_EQ(buttons_.Button(1).Text().GetTextColour(), Button::kTextSelected);
    EXPECT_EQ(buttons_.Button(0).Text().GetTextColour(), Button::kTextPlain);
}

// The same calls pick other clips while the entry is locked: in and out become "disabledin" and
// "disabledout".
TEST_F(MainMenuWidgets, TheLockedSurvivalEntryPlaysItsDisabledAnimationsAndLooks)
{
    // The locked part depends on this starting state.
    ASSERT_FALSE(CSaveDataManager::GetInstance()->IsSurvivalUnlocked());
    buttons_.Layout(GetMainMenuTabLayout(0), kEntrySurvival);
    EXPECT_STREQ(ClipOf(3), "disabledin");
    buttons_.Update();
    EXPECT_EQ(buttons_.Button(3).Text().GetTextColour(), Button::kTextLocked);
    buttons_.PlayAnim(kEntrySurvival, kAnimOut);
    EXPECT_STREQ(ClipOf(3), "disabledout");
    buttons_.PlayAnim(kEntrySurvival, kAnimPickNoneCursor);
    // This kind has no effect on the locked entry, which keeps the clip it had.
    EXPECT_STREQ(ClipOf(3), "disabledout");
    buttons_.Update();
    EXPECT_EQ(buttons_.Button(3).Text().GetTextColour(), Button::kTextLocked);
    // Unlocked, the same entry plays the plain animations.
    CSaveDataManager::GetInstance()->SetSurvivalUnlocked(true);
    buttons_.Layout(GetMainMenuTabLayout(0), kEntrySurvival);
    EXPECT_STREQ(ClipOf(3), "in");
    // An entry no button holds plays nothing.
    buttons_.PlayAnim(9, kAnimIn);
    // Entry 9 belongs to tab 2, so none of tab 0's buttons reacts and the first keeps its clip.
    EXPECT_STREQ(ClipOf(0), "out");
}

// Events set the look by name, and upper or lower case makes no difference: "OFF" and
// "Disabled_Off" are understood too.
TEST_F(MainMenuWidgets, TheLookEvents)
{
    Button& b = buttons_.Button(0);
    b.SetEntry(1);
    const struct {
        bool locked;
        const char* event;
        uint32_t colour;
    } cases[] = {
        {false, "on", Button::kTextSelected},        {false, "OFF", Button::kTextPlain},
        {true, "disabled_on", Button::kTextLocked},  {true, "Disabled_Off", Button::kTextLocked},
        {false, "sparkle", Button::kTextPlain},      // unknown: the look stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        // Puts the button back to unselected before each event. For the unknown one, the plain
        // colour therefore means that nothing changed.
        b.SetLook(false, c.locked);
        b.OnAnimationEvent(0.0f, c.event);
        EXPECT_EQ(b.Text().GetTextColour(), c.colour);
    }
}

// The text height is chosen in Setup from the language number, so each row sets up a new button.
TEST_F(MainMenuWidgets, TheTextSitsByTheTextLanguage)
{
    const struct {
        int32_t language;
        float y;
    } cases[] = {{0, 1.333334f}, {4, 2.666668f}, {1, 0.666667f}};
    for (const auto& c : cases) {
        Button b;
        b.Setup({}, {}, c.language);
        EXPECT_FLOAT_EQ(b.Text().GetPropertyValue(Scene::Common::UI::kPropPositionY), c.y) << c.language;
    }
}

// Entry 9 has only a still picture. Entry 1 has a movie, and the display keeps the thumbnail up
// until the movie can deliver a frame, so there is never an empty picture.
TEST_F(MainMenuWidgets, TheDisplayShowsThumbnailsAndWaitsForTheMovie)
{
    game_VantoMainMenuImageDisplay display;
    display.Show(9);   // the options: a thumbnail only
    EXPECT_EQ(display.GetMode(), game_VantoMainMenuImageDisplay::kModeStill);
    EXPECT_TRUE(display.Thumbnail().IsActive());
    EXPECT_FALSE(display.Movie().IsActive());
    display.Show(1);   // the local match: its thumbnail until its movie has a frame
    EXPECT_EQ(display.GetMode(), game_VantoMainMenuImageDisplay::kModeMovie);
    EXPECT_EQ(display.GetPhase(), game_VantoMainMenuImageDisplay::kPhaseWaiting);
    // One update later no movie frame has come, so the thumbnail is still the one shown.
    display.Update();
    EXPECT_TRUE(display.Thumbnail().IsActive());
    EXPECT_FALSE(display.Movie().IsActive());
}

} // namespace
