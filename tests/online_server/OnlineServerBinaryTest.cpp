// Going online in the real game binary, headless on the test content set, on the "server"
// back end against a private service: the main menu's online match entry connects (flow
// 3), prepares (flow 4) and reaches its menu flow (flow 1), as on "local" and "lan", and the
// key file the run made proves the same user id on "lan" and "server". The service keeps
// the run's stats and boards in its own PostgreSQL.
#include "app/ScriptedBinaryRun.h"
#include "platform/online/Online.h"
#include "support/ServiceStack.h"

namespace {

namespace fs = std::filesystem;

using game_binary::OnlineEntryScript;

class OnlineServerBinary : public game_binary::ScriptedGameBinary {};

TEST_F(OnlineServerBinary, TheOnlineMatchEntryGoesOnlineThroughTheService)
{
    service_test::ServiceStack stack;
    std::string why;
    // With the service's storage: the game's stats and boards go there.
    ASSERT_TRUE(stack.Start(1, why, {.storage = true})) << why;
    PrepareSave(true);
    ASSERT_EQ(Run(OnlineEntryScript(), 1500,
                  {{"FERROLUNE_SCENE", "7"}, {"FERROLUNE_ONLINE", "server"}, {"FERROLUNE_SERVER", stack.Url(0)}}),
              0)
        << Stderr();
    ExpectInOrder({"mainmenu: input", "online: flow 3", "online: flow 4", "online: flow 1",
                   "onlinematch: menu on page 0"});
    const std::string err = Stderr();
    EXPECT_EQ(err.find("the connection ends offline"), std::string::npos) << err;
    EXPECT_EQ(err.find("online server: cannot go online"), std::string::npos) << err;
    EXPECT_EQ(err.find("did not answer"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();

    // The run's key file: "lan" and "server" both prove its id.
    ASSERT_TRUE(fs::exists(SaveFolder() / "online" / "identity.key"));
    plat::online::StartOptions options;
    options.saveFolder = SaveFolder().string();
    options.backend = "lan";
    options.lanInterface = "127.0.0.1";
    options.lanBind = "127.0.0.1";
    options.lanTtl = 0;
    ASSERT_TRUE(plat::online::Start(options));
    const plat::online::UserId lanId = plat::online::GetUserId();
    plat::online::Shutdown();
    options.backend = "server";
    options.serverUrl = stack.Url(0);
    ASSERT_TRUE(plat::online::Start(options));
    EXPECT_EQ(plat::online::GetUserId(), lanId);
    plat::online::Shutdown();
}

} // namespace
