// The story's pictures in the real game binary on SDL's off-screen driver, on the test
// content set: the play scene (25) started with the story switch plays "storytest"'s
// "scenePictures": a picture, the second one it cross-fades into, a 2D and a 3D-placed
// sprite over it, sepia half faded in, mono, nega, the bloom over the stage's room (the
// picture taken away; the room's floor glows) and a bright sprite, a fade to black half
// way, the chapter title sliding in over the room and a paletted picture. Each is pictured
// at a fixed frame after the scene's fade-in and compared, at a quarter of its size, with
// its reviewed reference.
#include "app/ScriptedBinaryRun.h"
#include "app/StoryBinaryRun.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

using game_binary::PadAnswers;
using story_binary::FadeInFrame;
using story_binary::kFadeIn;

class StoryPicturesBinary : public game_binary::ScriptedGameBinary {};

TEST_F(StoryPicturesBinary, PicturesSpritesFadeAndTitleMatchTheirReferences)
{
    PrepareSave(true);
    const std::vector<std::pair<std::string, std::string>> story = {{"FERROLUNE_SCENE", "25"},
                                                                    {"FERROLUNE_STORY", "storytest:scenePictures"}};
    const std::string script = PadAnswers(1400) + "wait " + kFadeIn + "\n+1 0\n";
    ASSERT_EQ(Run(script, 2000, story), 0);
    ExpectInOrder({"story: play storytest/scenePictures", "story: loading 7 resources for scenePictures", kFadeIn,
                   "story: scene ended"});
    const int fadeIn = FadeInFrame(Stderr());
    ASSERT_GT(fadeIn, 0) << Stderr();

    // Frames after the fade-in note: the scene's script starts 40 frames after it, and its
    // waits keep each state about 40 frames. The new picture of a cross-fade covers the old
    // one at once (both are drawn with the object's colour), so its frame shows the second
    // picture alone.
    constexpr int kStart = 40;
    const story_binary::Shots shots = {
        {"story-cg", kStart + 20},       {"story-crossfade", kStart + 60}, {"story-sprites", kStart + 120},
        {"story-sepia", kStart + 159},   {"story-mono", kStart + 220},     {"story-nega", kStart + 260},
        {"story-bloom", kStart + 300},
        {"story-fadeout", kStart + 330}, {"story-title", kStart + 356}, {"story-palette", kStart + 440},
    };
    ASSERT_EQ(Run(script, fadeIn + kStart + 450, story_binary::DrawnEnv(story, shots, fadeIn), false), 0);
    const std::string err = Stderr();
    std::ofstream(test_support::ArtifactFolder() / "story-pictures-stderr.txt") << err << AssertLog();
    ASSERT_EQ(FadeInFrame(err), fadeIn) << "the drawn run reaches the same frames\n" << err;

    story_binary::ExpectShotsMatchReferences(shots, err);
}

} // namespace
