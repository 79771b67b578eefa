// The gallery (scene 13, mode 9) in the real game binary, headless on the test content set:
// the grid browsed, a picture opened and switched to its next pattern, the movie tab with a
// movie played and stopped, a staff-roll item that starts the roll (cancelled) and hands
// back to the same cell, and the back question answered yes, after which the main menu
// starts.
#include "app/ScriptedBinaryRun.h"
#include "support/ImageCheck.h"

namespace {

using game_binary::PadAnswers;

constexpr const char* kUp = "gallery: gallery, ";

// One press of pad 0: the buttons for `hold` frames, then `gap` frames of nothing.
struct Press {
    const char* buttons;
    int gap;
    int hold = 2;
};

std::string Walk(int from, const std::vector<Press>& presses, int* end)
{
    std::string text;
    int frame = from;
    for (const Press& p : presses) {
        text += std::to_string(frame) + " 0 " + p.buttons + "\n" + std::to_string(frame + p.hold) + " 0\n";
        frame += p.hold + p.gap;
    }
    *end = frame;
    return text;
}

class GalleryBinary : public game_binary::ScriptedGameBinary {
protected:
    // Runs the walk once the gallery is up. The start-up's questions are answered before
    // it comes up and no answer reaches it: a probe learns the frame it comes up on, the
    // walk's run stops answering before it (tried again when the start-up took longer).
    void RunWalk(const std::vector<Press>& presses, int extraFrames)
    {
        const std::vector<std::pair<std::string, std::string>> env = {{"FERROLUNE_SCENE", "13"},
                                                                      {"FERROLUNE_MODE", "9"}};
        int up = -1;
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (up < 0) {
                ASSERT_EQ(Run(PadAnswers(800), 900, env), 0) << Stderr();
                up = FrameBefore(kUp);
                ASSERT_GT(up, 0) << "the gallery never came up\n" << Stderr();
                continue;
            }
            const int start = up + 40, lastAnswer = up - 12;
            int end = 0;
            const std::string walk = Walk(start, presses, &end);
            ASSERT_EQ(Run(PadAnswers(lastAnswer) + walk, end + extraFrames, env), 0) << Stderr();
            // Every answer before the gallery came up, the walk's first press after.
            const std::string err = Stderr();
            const size_t at = err.find(kUp);
            const size_t first = err.find("input script: frame " + std::to_string(start) + ":");
            const int before = FrameBefore(kUp);
            if (at != std::string::npos && first != std::string::npos && at < first && before >= lastAnswer - 20 &&
                before < start) {
                std::ofstream(test_support::ArtifactFolder() / "gallery-stderr.txt") << err;
                return;
            }
            up = at == std::string::npos ? -1 : before;
        }
        ADD_FAILURE() << "the gallery never came up between the last answer and the walk\n" << Stderr();
    }
};

TEST_F(GalleryBinary, BrowsePicturesAndAMovieThenTheStaffRollAndBackToTheMainMenu)
{
    RunWalk(
        {
            {"right", 12},            // ep_02
            {"left", 12},             // ep_01, three patterns
            {"a", 40},                // the picture
            {"a", 40},                // its second pattern
            {"b", 30, 4},             // closed (key 2 held)
            {"rb", 30},               // the movie tab
            {"a", 90},                // the veil, then the movie
            {"b", 30, 4},             // stopped (key 2 held)
            {"lb", 30},               // back to the pictures
            {"left", 12},             // round to the last item (the other roll)
            {"left", 12},             // the first staff roll, "mv_credit_ac"
            {"a", 120},               // leave, the roll starts
            {"b", 200},               // the roll is cancelled: the gallery again
            {"b", 30},                // the back question
            {"up", 12},               // onto yes
            {"a", 200},               // yes: the main menu follows
        },
        200);
    ExpectInOrder({"gallery: gallery, 34 and 6 cells, tab 0 at item 4", "gallery: picture ep_01, 3 patterns",
                   "gallery: tab 1", "gallery: movie data/movie/mv_opening.wmv", "gallery: movie stopped",
                   "gallery: tab 0", "gallery: leaving (tab 0, exit code 2)", "gallery: next scene 12",
                   "staff roll: rolling", "staff roll: next scene 13",
                   "gallery: gallery, 34 and 6 cells, tab 0 at item 32", "gallery: leaving (tab 0, exit code 0)",
                   "gallery: next scene 7", "mainmenu: archives loaded"});
    const std::string err = Stderr();
    EXPECT_EQ(err.find("(SCENE_CGallery) is not built yet"), std::string::npos) << err;
    EXPECT_EQ(err.find("could not be read"), std::string::npos) << err;
    EXPECT_EQ(err.find("cannot be played"), std::string::npos) << err;
}

} // namespace
