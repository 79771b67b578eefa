// Going online in the real game binary, headless on the test content set, on the "local" and
// the "lan" back ends: a registered player on the main menu (come from the title, or started
// on the menu) decides the online match entry, the online flow connects (flow 3), prepares
// (flow 4) and reaches its menu flow (flow 1), and the entry asks for the online match scene,
// whose menu opens on its top page. The fans the save kept for the leaderboard while offline
// reach the back end's board (read back through the client), and the player's saved name is
// the one it had.
#include <cstdlib>

#include "app/ScriptedBinaryRun.h"
#include "platform/online/Online.h"
#include "zel/ServiceRegistry.h"
#include "zel/domain/entity/Leaderboard.h"
#include "zel/domain/service/Leaderboards.h"
#include "zel/domain/service/Platform.h"

namespace {

namespace fs = std::filesystem;

constexpr uint64_t kFans = 4321;

using game_binary::OnlineEntryScript;

class OnlineBinary : public game_binary::ScriptedGameBinary {
protected:

    // The first score of the fans board as the run's "local" back end keeps it.
    int32_t FansOnTheBoard() const
    {
        const char* before = std::getenv("XDG_DATA_HOME");
        const std::string kept = before ? before : "";
        setenv("XDG_DATA_HOME", (dir_ / "xdg").c_str(), 1);
        zel::CreateServices();
        plat::online::StartOptions options;
        options.backend = "local";
        int32_t score = -1;
        if (plat::online::Start(options)) {
            zel::domain::service::Leaderboards* boards = zel::GetServices().Leaderboards();
            if (boards != nullptr && boards->DownloadEntries(1, 0, 1, 10)) {
                for (int i = 0; i < 200 && boards->IsBusy(); ++i)
                    zel::GetServices().Platform()->Update();
                if (boards->GetEntryCount() > 0) {
                    zel::domain::entity::LeaderboardEntry entry;
                    boards->GetEntry(entry, 0);
                    score = entry.score;
                }
            }
            plat::online::Shutdown();
        }
        zel::GetServices().Clear();
        if (before)
            setenv("XDG_DATA_HOME", kept.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        return score;
    }
};

TEST_F(OnlineBinary, TheOnlineMatchEntryGoesOnlineAndAsksForTheOnlineMatchScene)
{
    for (const char* backend : {"local", "lan"}) {
        SCOPED_TRACE(backend);
        PrepareSave(true, 0, [](SystemData& r) {
            r.pointRecord.secondAmount = kFans;
            r.pendingFanScore = 1;
        });
        ASSERT_EQ(Run(OnlineEntryScript(), 1500, {{"FERROLUNE_SCENE", "7"}, {"FERROLUNE_ONLINE", backend}}), 0);
        ExpectInOrder({"mainmenu: input", "online: flow 3", "online: flow 4", "online: flow 1",
                       "onlinematch: menu on page 0"});
        const std::string err = Stderr();
        EXPECT_EQ(err.find("the connection ends offline"), std::string::npos) << err;
        EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
        // The first completed preparation saved: the fans were sent, the name is the player's.
        EXPECT_EQ(SavedWord(offsetof(SystemData, onlineStarted)), 1) << err;
        EXPECT_EQ(SavedWord(offsetof(SystemData, pendingFanScore)), 0);
        EXPECT_EQ(SavedName(), u"Tester");
        if (std::string(backend) == "local") {
            EXPECT_EQ(FansOnTheBoard(), int32_t(kFans));
        }
    }
}

// The same road from the title, as a player starts the game: a first run answers everything
// to find the frame the main menu first takes input; the second answers the same up to it
// (so it reaches the menu on that frame), goes down twice onto the online match entry and
// decides it, and answers the flow's popups as above.
TEST_F(OnlineBinary, FromTheTitleTheOnlineMatchEntryGoesOnlineOnEitherBackEnd)
{
    for (const char* backend : {"local", "lan"}) {
        SCOPED_TRACE(backend);
        const std::vector<std::pair<std::string, std::string>> env = {{"FERROLUNE_ONLINE", backend}};
        PrepareSave(true);
        ASSERT_EQ(Run(game_binary::PadAnswers(1500), 1500, env), 0);
        const int handOver = FrameBefore(game_binary::kHandOver);
        const int input = FrameBefore("mainmenu: input");
        ASSERT_GT(handOver, 0) << Stderr();
        ASSERT_GT(input, handOver) << Stderr();
        std::string script = game_binary::PadAnswers(input - 10);
        for (const auto& [offset, keys] : std::vector<std::pair<int, const char*>>{
                 {40, "0 down"}, {43, "0"}, {70, "0 down"}, {73, "0"}, {100, "0 a"}, {103, "0"}})
            script += std::to_string(input + offset) + " " + keys + "\n";
        for (int frame = input + 240; frame < input + 1300; frame += 40)
            script += std::to_string(frame) + " 0 right\n" + std::to_string(frame + 3) + " 0\n" +
                      std::to_string(frame + 6) + " 0 a\n" + std::to_string(frame + 9) + " 0\n";
        PrepareSave(true);
        ASSERT_EQ(Run(script, input + 1300, env), 0);
        ExpectInOrder({game_binary::kHandOver, "title: archives loaded", "mainmenu: main menu", "mainmenu: input",
                       "online: flow 3", "online: flow 4", "online: flow 1",
                       "onlinematch: menu on page 0"});
        EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
        EXPECT_EQ(SavedName(), u"Tester");
    }
}

TEST_F(OnlineBinary, AfterALocalRunTheLanIdentityWithoutACardCreatesOneInsteadOfRetryingForever)
{
    // The save went online on "local" (its card is kept under the "local" identity); "lan"
    // is another identity, which has no card: the preparation asks to create one (yes/no,
    // the script answers yes) and reaches the menu flow, instead of offering a retry that
    // can never fetch a card.
    PrepareSave(true);
    ASSERT_EQ(Run(OnlineEntryScript(), 1500, {{"FERROLUNE_SCENE", "7"}, {"FERROLUNE_ONLINE", "local"}}), 0);
    ExpectInOrder({"online: flow 4", "online: flow 1"});
    ASSERT_EQ(SavedWord(offsetof(SystemData, onlineStarted)), 1);
    ASSERT_EQ(Run(OnlineEntryScript(), 1500,
                  {{"FERROLUNE_SCENE", "7"}, {"FERROLUNE_ONLINE", "lan"}, {"FERROLUNE_TRACE_ONLINE", "1"}}),
              0);
    const std::string err = Stderr();
    ExpectInOrder({"online: flow 4 step 7", "online: flow 4 step 6", "online: flow 1",
                   "onlinematch: menu on page 0"});
    EXPECT_EQ(err.find("online: flow 4 step 8"), std::string::npos) << "no retry offered: " << err;
    EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
}

} // namespace
