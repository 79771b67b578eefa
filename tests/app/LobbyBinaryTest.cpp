// The older lobby (scene 14) in the real game binary, started with FERROLUNE_SCENE on the
// test content set: it loads the room "l5" of lobby 001 with its avatars' images, shows it
// (offline there is no walking: the online flow never enters its lobby kind) and, once its
// main object has ended (the test content's ends itself after half a minute), leaves for
// the older main menu.
#include "app/GameBinaryFixture.h"

#include <fstream>
#include <string>

namespace {

using game_binary::GameBinary;

class LobbyBinary : public GameBinary {};

TEST_F(LobbyBinary, TheRoomLoadsAndLeavesForTheOlderMainMenu)
{
    env_ = {{"FERROLUNE_SCENE", "14"}};
    AnswerWithOk();
    ASSERT_EQ(WaitOrKill(Start(4000), 600), 0) << Stderr();
    const std::string err = Stderr();
    ExpectInOrder(err, {"lobby: room l5 of lobby 001", "lobby: archives loaded", "lobby: 40 avatar images",
                        "lobby: leaving for scene 6", "main menu: "});
    EXPECT_EQ(err.find("cannot be read"), std::string::npos) << err;
    EXPECT_EQ(err.find("refused"), std::string::npos) << err;
    EXPECT_EQ(err.find("SCENE_CLobby) is not built yet"), std::string::npos) << err;
}

} // namespace
