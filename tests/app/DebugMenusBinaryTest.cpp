// The debug menus behind the top menu in the real game binary, headless, on the test content
// set (FERROLUNE_SCENE=32): the sound test loads a character's archives, plays a voice cue
// and changes the voice volume; "Ranking" reads a board and returns to the top menu;
// "Network" shows the offline page and pushes "NetworkMode", which the online flow answers;
// "Camera Debug" keeps its grid over the match "Main Game" starts.
#include "app/SceneWalkBinary.h"

#include <string>
#include <vector>

// Named: the unity batches put this file beside the debug entry's.
namespace debug_menus_binary {

using game_binary::SceneWalk;
using game_binary::WalkPress;

constexpr const char* kTopMenuUp = "ferrolune: FERROLUNE_SCENE=32: the debug top menu opens";

// Down from the top menu's first row to `row` (the label row 7 is stepped over), then decide.
std::vector<WalkPress> OpenRow(int row, int gapAfter = 30)
{
    const int downs = row < 7 ? row : row - 1;
    std::vector<WalkPress> presses(size_t(downs), WalkPress{{{0, "down"}}, 12});
    presses.push_back({{{0, "a"}}, gapAfter});
    return presses;
}

class DebugMenusBinary : public game_binary::SceneWalkBinary {};

TEST_F(DebugMenusBinary, TheSoundTestLoadsACharacterPlaysAVoiceCueAndChangesItsVolume)
{
    std::vector<WalkPress> presses = OpenRow(13);
    presses.push_back({{{0, "start"}}, 60});   // load the first character's archives
    presses.push_back({{{0, "start"}}, 20});   // CharaVoice[0]
    presses.push_back({{{0, "down"}}, 12});
    presses.push_back({{{0, "left"}}, 20});    // CharaVoiceVol[99]
    SceneWalk walk;
    const std::string err = RunScene("32", false, presses, {}, 60, &walk, kTopMenuUp);
    ExpectInOrder(err, {kTopMenuUp, "debug menu: top: SoundTest", "debug menu: sound test: CharaVoice[0]",
                        "debug menu: sound test: CharaVoiceVol[99]"});
    EXPECT_EQ(err.find("is missing or empty"), std::string::npos) << err;
    EXPECT_EQ(err.find("is no sound package"), std::string::npos) << err;
}

TEST_F(DebugMenusBinary, RankingReadsABoardAndReturnsToTheTopMenu)
{
    std::vector<WalkPress> presses = OpenRow(11);
    presses.push_back({{{0, "a"}}, 30});    // Read
    presses.push_back({{{0, "up"}}, 12});   // wraps to "Return Top"
    presses.push_back({{{0, "a"}}, 30});
    presses.push_back({{{0, "down"}}, 12});   // the top menu again, from row 0
    presses.push_back({{{0, "a"}}, 30});      // "Main Game"
    SceneWalk walk;
    const std::string err = RunScene("32", false, presses, {}, 60, &walk, kTopMenuUp);
    ExpectInOrder(err, {kTopMenuUp, "debug menu: top: Ranking", "debug menu: ranking: Read",
                        "debug menu: ranking: read RANKINGBOARD_FAN_TOTAL:", "debug menu: ranking: Return Top",
                        "debug menu: top: Main Game"});
}

TEST_F(DebugMenusBinary, NetworkShowsTheOfflinePageAndPushesNetworkMode)
{
    std::vector<WalkPress> presses = OpenRow(9);
    presses.push_back({{{0, "a"}}, 60});   // "NetworkMode"
    SceneWalk walk;
    const std::string err = RunScene("32", false, presses, {}, 60, &walk, kTopMenuUp);
    ExpectInOrder(err, {kTopMenuUp, "debug menu: top: Network", "debug menu: network: request 3 queued",
                        "debug menu: network: NetworkMode", "debug menu: network: request 5 queued", "online: flow 3"});
}

TEST_F(DebugMenusBinary, TheTopMenuOpensEachOfItsMenus)
{
    const struct {
        int row;
        const char* said;
    } rows[] = {{3, "Input Debug"}, {5, "Particle Debug"}, {8, "Scene Select"}, {14, "RatingTest"},
                {16, "Adventure Scene Test"}};
    for (const auto& r : rows) {
        SceneWalk walk;
        const std::string err = RunScene("32", false, OpenRow(r.row), {}, 30, &walk, kTopMenuUp);
        ExpectInOrder(err, {kTopMenuUp, (std::string("debug menu: top: ") + r.said).c_str()});
        EXPECT_EQ(err.find("is not built yet"), std::string::npos) << err;
    }
}

// On SDL's off-screen driver, compared at a quarter of their size with the reviewed
// references: the sound test's playing page, the network menu's offline page, and the camera
// grid over the match "Main Game" starts beside it.
TEST_F(DebugMenusBinary, OffScreenPicturesOfTheSoundTestTheNetworkPageAndTheCameraGrid)
{
    std::vector<WalkPress> sound = OpenRow(13);
    sound.push_back({{{0, "start"}}, 60});
    sound.push_back({{{0, "down"}}, 20, "debug-soundtest-playing"});
    std::vector<WalkPress> network = OpenRow(9, 40);
    network.back().mark = "debug-network-offline";
    // "Camera Debug" keeps the top menu; up three rows to "Main Game".
    std::vector<WalkPress> camera = OpenRow(4, 20);
    for (int i = 0; i < 3; ++i)
        camera.push_back({{{0, "up"}}, 12});
    camera.push_back({{{0, "a"}}, 240, "debug-camera-match"});
    const struct {
        std::vector<WalkPress> presses;
        const char* shot;
        const char* said;
    } runs[] = {{sound, "debug-soundtest-playing", "debug menu: top: SoundTest"},
                {network, "debug-network-offline", "debug menu: top: Network"},
                {camera, "debug-camera-match", "debug menu: top: Main Game"}};
    for (const auto& r : runs) {
        SceneWalk walk;
        const std::string err = RunScene("32", true, r.presses, {r.shot}, 10, &walk, kTopMenuUp);
        ExpectInOrder(err, {kTopMenuUp, r.said});
        ExpectPictures({r.shot}, err);
    }
}

} // namespace debug_menus_binary
