// A story script scene in the real game binary, headless on the test content set: the play
// scene (25) started with the story switch plays "storytest"'s "sceneFlow" alone. It loads
// the fixed files of a story scene, fades in once, reloads for the script's jump to
// "sceneEnd" without fading in again, ends, and the main menu (7) follows.
#include "app/ScriptedBinaryRun.h"
#include "app/StoryBinaryRun.h"

#include <fstream>

#include "QXLib/Save/SystemData.h"

namespace {

using game_binary::PadAnswers;

class StoryPlayBinary : public game_binary::ScriptedGameBinary {};

TEST_F(StoryPlayBinary, TheSwitchedSceneLoadsFadesInReloadsForItsJumpEndsAndTheMainMenuFollows)
{
    PrepareSave(true);
    ASSERT_EQ(Run(PadAnswers(1400), 1200, {{"FERROLUNE_SCENE", "25"}, {"FERROLUNE_STORY", "storytest:sceneFlow"}}), 0);
    ExpectInOrder({"story: play storytest/sceneFlow", "story: loading 0 resources for EntryMain",
                   "story: loading 7 resources for sceneFlow", "story: fade-in", "story: loading 0 resources for sceneEnd",
                   "story: scene ended, next scene 7", "mainmenu: archives loaded", "mainmenu: main menu"});
    // The scene's own run, up to the main menu (whose answered presses may go on into the
    // story menu).
    const std::string all = Stderr();
    const std::string err = all.substr(0, all.find("mainmenu: main menu"));
    EXPECT_EQ(err.find("story: fade-in"), err.rfind("story: fade-in")) << "one fade-in\n" << err;
    const std::size_t end = err.find("story: scene ended");
    EXPECT_EQ(err.find("story: loading", err.find("sceneEnd")), std::string::npos) << "one reload for the jump\n" << err;
    EXPECT_LT(err.find("sceneEnd"), end) << err;
    EXPECT_EQ(err.find("is not built yet"), std::string::npos) << err;
    EXPECT_EQ(err.find("story branch"), std::string::npos) << err;
    // Every fixed file of a story scene the test content holds was read: the file requests
    // report only those it does not hold yet (the chapter's texts and voices).
    const std::string log = AssertLog();
    for (const char* file : {"adv_bg_setting.json", "adv_obj_setting.json", "AllImg.pac", "default_anim_adv.json",
                             "emote/anim.json", "emote_img.pac", "emote_pal.pac", "script/common.pac",
                             "script/storytest.pac", "common_ui.pac", "common_lang_", "cmn_icon_a.pac",
                             "text_storytest.pac"})
        EXPECT_EQ(log.find(file), std::string::npos) << file << "\n" << log;
    EXPECT_NE(log.find("voice_sceneFlow.pac"), std::string::npos) << log;
}

// The talk scene on the off-screen GL driver, in English at the middle text speed: pictures
// of a message completed by the player (its markup colours fading out, name plate and
// arrows), of ruby over its base, of an English line wrapped at a space, of the guide bar
// with auto mode on and of the open backlog with its scroll bar; then fast-forward held to
// the end, and the main menu follows.
TEST_F(StoryPlayBinary, TheTalkSceneTypesAdvancesRunsAutoShowsTheLogFastForwardsAndEnds)
{
    PrepareSave(true, 0, [](SystemData& r) {
        SetRecordWord(r, SaveOption::kMessageSpeed, 1);
        SetRecordWord(r, SaveOption::kNameDisplay, 1);
        SetRecordWord(r, SaveOption::kLanguage, 1);
    });
    const std::vector<std::pair<std::string, std::string>> story = {{"FERROLUNE_SCENE", "25"},
                                                                    {"FERROLUNE_STORY", "storytest:sceneTalk"}};
    // A first run learns the frame of the fade-in; the start-up is answered up to just before
    // it, so that no answer reaches the messages.
    const char* fadeInNote = story_binary::kFadeIn;
    ASSERT_EQ(Run(PadAnswers(1400) + "wait " + std::string(fadeInNote) + "\n+1 0\n", 400, story), 0);
    const int fadeIn = story_binary::FadeInFrame(Stderr());
    ASSERT_GT(fadeIn, 20) << Stderr();

    // Offsets from the fade-in: the scene's first message comes about 40 frames after it.
    const std::vector<std::pair<int, std::string>> presses = {
        {50, "a"},   {80, "a"},   {90, "a"},   {110, "a"},  {120, "a"},  {140, "a"}, {150, "a"},
        {170, "x"},  {270, "x"},  {280, "rt"}, {300, "up"}, {310, "up"}, {330, "b"}};
    std::string script = PadAnswers(fadeIn - 20) + "wait " + fadeInNote + "\n";
    for (const auto& [offset, button] : presses)
        script += "+" + std::to_string(offset) + " 0 " + button + "\n+" + std::to_string(offset + 3) + " 0\n";
    // Fast-forward held from 360 on.
    script += "+360 0 b\n";
    const story_binary::Shots shots = {
        {"story-talk-complete", 60}, {"story-talk-ruby", 100}, {"story-talk-wrap", 160},
        {"story-talk-auto", 180},    {"story-talk-backlog", 320}};
    ASSERT_EQ(Run(script, fadeIn + 1100, story_binary::DrawnEnv(story, shots, fadeIn), /*headless=*/false), 0);
    const std::string err = Stderr();
    std::ofstream(test_support::ArtifactFolder() / "story-talk-stderr.txt") << err << AssertLog();
    ExpectInOrder({"story: play storytest/sceneTalk", fadeInNote, "story: scene ended, next scene 7", "mainmenu: main menu"});
    EXPECT_EQ(err.find("text package"), std::string::npos) << err;

    story_binary::ExpectShotsMatchReferences(shots, err);
}

// The talk scene in the story's skip mode (FERROLUNE_STORY_SKIP): the first message is
// whole at once, without its name plate and arrows, and the skip hint ("SKIP[  ]" around
// the start button's glyph) shows over the window; nothing advances it without the
// fast-forward held.
TEST_F(StoryPlayBinary, InSkipModeTheWindowShowsTheSkipHintAndTheWholeMessage)
{
    PrepareSave(true, 0, [](SystemData& r) {
        SetRecordWord(r, SaveOption::kMessageSpeed, 0);
        SetRecordWord(r, SaveOption::kNameDisplay, 1);
        SetRecordWord(r, SaveOption::kLanguage, 1);
    });
    const story_binary::Env story = {
        {"FERROLUNE_SCENE", "25"}, {"FERROLUNE_STORY", "storytest:sceneTalk"}, {"FERROLUNE_STORY_SKIP", "1"}};
    ASSERT_EQ(Run(PadAnswers(1400) + "wait " + std::string(story_binary::kFadeIn) + "\n+1 0\n", 400, story), 0);
    const int fadeIn = story_binary::FadeInFrame(Stderr());
    ASSERT_GT(fadeIn, 20) << Stderr();
    const story_binary::Shots shots = {{"story-talk-skip", 60}};
    ASSERT_EQ(Run(PadAnswers(fadeIn - 20), fadeIn + 90, story_binary::DrawnEnv(story, shots, fadeIn),
                  /*headless=*/false),
              0);
    const std::string err = Stderr();
    ExpectInOrder({"story: play storytest/sceneTalk", story_binary::kFadeIn});
    EXPECT_EQ(err.find("FERROLUNE_STORY_SKIP"), std::string::npos) << err;
    EXPECT_EQ(err.find("story: scene ended"), std::string::npos) << "the first message waits\n" << err;
    story_binary::ExpectShotsMatchReferences(shots, err);
}

// A skip switch that is neither 0 nor 1 is said and plays the scene as usual.
TEST_F(StoryPlayBinary, ASkipSwitchOtherThanZeroOrOneIsSaid)
{
    PrepareSave(true);
    ASSERT_EQ(Run(PadAnswers(400), 300,
                  {{"FERROLUNE_SCENE", "25"}, {"FERROLUNE_STORY", "storytest:sceneFlow"}, {"FERROLUNE_STORY_SKIP", "yes"}}),
              0);
    EXPECT_NE(Stderr().find("FERROLUNE_STORY_SKIP=yes is not 0 or 1; the scene plays as usual"), std::string::npos)
        << Stderr();
    ExpectInOrder({"story: play storytest/sceneFlow", story_binary::kFadeIn});
}

} // namespace
