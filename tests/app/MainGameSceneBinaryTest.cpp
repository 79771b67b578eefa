// The main-game scene in the real game binary: FERROLUNE_SCENE=1 on the test content set
// starts the match scene after the start-up's questions; the match loads what the content
// holds (the files of subsystems not built yet are named on stderr as left out; the
// stage's and the live commentary's are all there), starts, and runs through its sequence,
// each frame written to the FERROLUNE_TRACE_MATCH file with the sequence record and the
// live line. The race's rule leads the match from its opening into play.
#include "app/GameBinaryFixture.h"

#include <sstream>
#include <string>

namespace {

using game_binary::GameBinary;

class MainGameSceneBinary : public GameBinary {};

TEST_F(MainGameSceneBinary, TheMatchSceneLoadsStartsAndRunsItsSequence)
{
    const std::string trace = (dir_ / "match-trace.txt").string();
    env_ = {{"FERROLUNE_SCENE", "1"}, {"FERROLUNE_TRACE_MATCH", trace}};
    AnswerWithOk();
    // The start-up's archives load while unpaced frames run on: under load the hand-over
    // can come thousands of frames in, so the run gets the same budget as every boot.
    ASSERT_EQ(WaitOrKill(Start(kBootFrames), 600), 0) << Stderr();
    const std::string err = Stderr();
    EXPECT_EQ(err.find("SCENE_CMainGame) is not built yet"), std::string::npos) << err;
    EXPECT_EQ(AssertLog(), "") << "no file of the match is missing or broken";
    // The stage's files are all there and read; other subsystems' may still be left out.
    EXPECT_EQ(err.find("is left out until stages and background are built"), std::string::npos) << err;
    EXPECT_EQ(err.find("is left out until live commentary"), std::string::npos) << err;

    // One line per match frame, numbered from 1 without a gap; every frame ran (no hold).
    std::istringstream lines(game_binary::ReadText(trace));
    std::string line, last;
    int frames = 0;
    bool played = false;
    while (std::getline(lines, line)) {
        ++frames;
        const std::string head = std::to_string(frames) + " match phase ";
        ASSERT_EQ(line.compare(0, head.size(), head), 0) << line;
        EXPECT_NE(line.find(" ran 1 "), std::string::npos) << line;
        // The sequence record is on every line.
        EXPECT_NE(line.find(" seq "), std::string::npos) << line;
        EXPECT_NE(line.find(" live "), std::string::npos) << line;
        played = played || line.compare(head.size(), 4, "2 5 ") == 0;
        last = line;
    }
    // The race's rule runs the match on past its first frame, through the opening into
    // play (the fade cover lifts with the sequence's fade-in).
    EXPECT_EQ(err.find("match: the rule of game type 1 is not built yet"), std::string::npos) << err;
    EXPECT_GT(frames, 1) << err;
    EXPECT_TRUE(played) << last;
}

} // namespace
