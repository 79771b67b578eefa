// The debug entry in the real game binary, headless, on the test content set: the dummy main
// menu (FERROLUNE_SCENE=34) opens the key configuration and saves the new binding, opens the
// debug top menu, whose "UI Test Menu" leads back to it, and its first button reaches team
// select; its third button opens the dummy story menu (35), which plays a chosen part in the
// story scene player or goes back; the top menu (FERROLUNE_SCENE=32) starts the match of
// "Main Game". On SDL's off-screen driver the menus, the top menu's text and the UI test
// menu's text are pictured and compared with reviewed references.
#include "app/SceneWalkBinary.h"

#include <cstddef>
#include <string>
#include <vector>

#include "QXLib/Save/SystemData.h"
#include "platform/gpu/Gpu.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;
using game_binary::SceneWalk;
using game_binary::WalkPress;

constexpr const char* kDummyMenuUp = "dummy menu: archives loaded";
constexpr const char* kStoryMenuUp = "dummy story menu: archives loaded";
constexpr const char* kTopMenuUp = "ferrolune: FERROLUNE_SCENE=32: the debug top menu opens";

std::vector<WalkPress> DummyMenuDowns(int count, int gap = 12)
{
    return std::vector<WalkPress>(size_t(count), WalkPress{{{0, "down"}}, gap});
}
void AppendPresses(std::vector<WalkPress>& to, const std::vector<WalkPress>& more) { to.insert(to.end(), more.begin(), more.end()); }

// Button 3: the key configuration, where pad 0 goes down to "KYCF_AttackA" (row 6, slot 0),
// presses Y and goes back up to "KYCF_Exit"; then down to button 4, the top menu.
std::vector<WalkPress> RebindThenTopMenu()
{
    std::vector<WalkPress> presses = DummyMenuDowns(3);
    presses.push_back({{{0, "a"}}, 40});
    AppendPresses(presses, DummyMenuDowns(6));
    presses.push_back({{{0, "y"}}, 12});
    for (int i = 0; i < 6; ++i)
        presses.push_back({{{0, "up"}}, 12});
    presses.push_back({{{0, "a"}}, 40});
    presses.push_back({{{0, "down"}}, 12});
    presses.push_back({{{0, "a"}}, 60, "topmenu"});
    // The top menu: up wraps to its last row, "UI Test Menu"; down to the second button of
    // the UI test menu, "Start DummyMainMenu Scene".
    presses.push_back({{{0, "up"}}, 12});
    presses.push_back({{{0, "a"}}, 12});
    presses.push_back({{{0, "down"}}, 12, "uitestmenu"});
    presses.push_back({{{0, "a"}}, 240});
    // Scene 34 again: button 0, team select.
    presses.push_back({{{0, "a"}}, 120});
    return presses;
}

class DebugEntryBinary : public game_binary::SceneWalkBinary {};

TEST_F(DebugEntryBinary, TheDummyMenuRebindsSavesOpensTheDebugMenusAndReachesTeamSelect)
{
    SceneWalk walk;
    const std::string err = RunScene("34", false, RebindThenTopMenu(), {}, 600, &walk, kDummyMenuUp);
    ExpectInOrder(err, {kDummyMenuUp, "dummy menu: button 3", "menus: KeyConfigMenu on", "keyconfig: pad 0 slot 0 = 11",
                        "menus: KeyConfigMenu off", "dummy menu: button 4", "debug menu: top: UI Test Menu",
                        "debug menu: ui test: Start DummyMainMenu Scene", kDummyMenuUp, "dummy menu: button 0",
                        "dummy menu: scene 10 requested"});
    EXPECT_EQ(err.find("dummy menu: the system data save ended with"), std::string::npos) << err;
    EXPECT_EQ(err.find("is not built yet"), std::string::npos) << err;
    // The save after the configuration: pad 0's row holds the new binding.
    const std::string bytes = game_binary::ReadText(SaveFolder() / "save.dat");
    ASSERT_EQ(bytes.size(), size_t(SystemData::kSize)) << err;
    EXPECT_EQ(uint8_t(bytes[offsetof(SystemData, padKeyRows)]), 11u) << "\"KYCF_AttackA\" is Y";
}

// Button 2 of the dummy main menu: the dummy story menu, up and running once its lists are in.
std::vector<WalkPress> ToStoryMenu()
{
    std::vector<WalkPress> presses = DummyMenuDowns(2);
    presses.push_back({{{0, "a"}}, 120});
    return presses;
}

TEST_F(DebugEntryBinary, TheDummyStoryMenuPlaysTheChosenPartInTheStoryScenePlayer)
{
    // Team B (down), its first chapter, the chapter's third part (down twice).
    std::vector<WalkPress> presses = ToStoryMenu();
    presses.push_back({{{0, "down"}}, 12});
    presses.push_back({{{0, "a"}}, 60});
    presses.push_back({{{0, "a"}}, 60});
    presses.push_back({{{0, "down"}}, 12});
    presses.push_back({{{0, "down"}}, 12});
    presses.push_back({{{0, "a"}}, 240});
    SceneWalk walk;
    const std::string err = RunScene("34", false, presses, {}, 300, &walk, kDummyMenuUp);
    ExpectInOrder(err, {kDummyMenuUp, "dummy menu: button 2", "dummy menu: scene 35 requested", kStoryMenuUp,
                        "dummy story menu: 1 0 0", "dummy story menu: 1 0 0", "dummy story menu: 1 0 2",
                        "dummy story menu: scene 25 requested", "story: play storyb/B1_Lose"});
}

TEST_F(DebugEntryBinary, CancelOnTheDummyStoryMenuGoesBackToTheDummyMainMenu)
{
    std::vector<WalkPress> presses = ToStoryMenu();
    presses.push_back({{{0, "a"}}, 60});
    presses.push_back({{{0, "b"}}, 60});
    presses.push_back({{{0, "b"}}, 120});
    SceneWalk walk;
    const std::string err = RunScene("34", false, presses, {}, 200, &walk, kDummyMenuUp);
    ExpectInOrder(err, {kDummyMenuUp, "dummy menu: scene 35 requested", kStoryMenuUp, "dummy story menu: 0 0 0",
                        "dummy story menu: scene 34 requested", kDummyMenuUp});
}

TEST_F(DebugEntryBinary, TheTopMenusMainGameStartsTheMatch)
{
    SceneWalk walk;
    const std::string err = RunScene("32", false, {{{{0, "down"}}, 12}, {{{0, "a"}}, 12}}, {}, 900, &walk, kTopMenuUp);
    ExpectInOrder(err, {kTopMenuUp, "debug menu: top: Main Game"});
    const std::string trace = game_binary::ReadText(dir_ / "match-trace.txt");
    EXPECT_NE(trace.find(" match phase "), std::string::npos) << trace.substr(0, 400) << "\n" << err;
}

// Scene 34 with the cursor on button 3, the top menu's text over the empty screen it leaves,
// the UI test menu's text with its cursor on "Start DummyMainMenu Scene"; on SDL's off-screen
// driver, compared at a quarter of their size with the reviewed references. The top menu's
// title carries the build's date and time: its rows are blanked in both pictures' copies.
TEST_F(DebugEntryBinary, OffScreenPicturesOfTheMenuAndTheDebugMenusText)
{
    std::vector<WalkPress> presses = DummyMenuDowns(2);
    presses.push_back({{{0, "down"}}, 20, "dummymenu-button3"});
    presses.push_back({{{0, "down"}}, 12});
    presses.push_back({{{0, "a"}}, 60, "debug-topmenu"});
    presses.push_back({{{0, "up"}}, 12});
    presses.push_back({{{0, "a"}}, 12});
    presses.push_back({{{0, "down"}}, 12, "debug-uitestmenu"});
    const std::vector<std::string> shots = {"dummymenu-button3", "debug-topmenu", "debug-uitestmenu"};
    SceneWalk walk;
    const std::string err = RunScene("34", true, presses, shots, 10, &walk, kDummyMenuUp);
    ExpectInOrder(err, {kDummyMenuUp, "dummy menu: button 4", "debug menu: top: UI Test Menu"});
    ExpectPictures(shots, err, "debug-topmenu");
}

// The dummy story menu's team list at rest with the cursor on team B, and its part list while
// the column slides in (state 5: the select clip's 13 frames, "out" over 8, then 4 of the 8
// of "in") and at rest; on SDL's off-screen driver, compared at a quarter of their size with
// the reviewed references.
TEST_F(DebugEntryBinary, OffScreenPicturesOfTheDummyStoryMenu)
{
    std::vector<WalkPress> presses = ToStoryMenu();
    presses.push_back({{{0, "down"}}, 30, "storymenu-teams"});
    presses.push_back({{{0, "a"}}, 60});
    presses.push_back({{{0, "a"}}, 23, "storymenu-parts-sliding"});
    presses.push_back({{}, 40, "storymenu-parts"});
    const std::vector<std::string> shots = {"storymenu-teams", "storymenu-parts-sliding", "storymenu-parts"};
    SceneWalk walk;
    const std::string err = RunScene("34", true, presses, shots, 10, &walk, kDummyMenuUp);
    ExpectInOrder(err, {kStoryMenuUp, "dummy story menu: 1 0 0", "dummy story menu: 1 0 0"});
    ExpectPictures(shots, err);
}

} // namespace
