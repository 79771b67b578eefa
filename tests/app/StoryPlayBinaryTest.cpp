// A story script scene in the real game binary, headless on the test content set: the play
// scene (25) started with the story switch plays "storytest"'s "sceneFlow" alone. It loads
// the fixed files of a story scene, fades in once, reloads for the script's jump to
// "sceneEnd" without fading in again, ends, and the main menu (7) follows.
#include "app/ScriptedBinaryRun.h"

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
    const std::string err = Stderr();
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
                             "script/storytest.pac", "common_ui.pac", "common_lang_", "cmn_icon_a.pac"})
        EXPECT_EQ(log.find(file), std::string::npos) << file << "\n" << log;
    EXPECT_NE(log.find("text_storytest.pac"), std::string::npos) << log;
}

} // namespace
