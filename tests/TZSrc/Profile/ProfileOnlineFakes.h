#pragma once
// What the profile's online tests run on: a flow whose online answer the test sets and
// whose requests it records, the controller's session record (the own block, the history,
// the peer slots) and a clock the test turns. The fixture puts back what it changed.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Profile/ProfileStore.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/SaveSequenceState.h"
#include "TZSrc/UI/Online/OnlineDataBlocks.h"
#include "platform/online/Online.h"
#include "platform/online/OnlineTest.h"
#include "zel/Repositories.h"
#include "zel/ServiceRegistry.h"
#include "zel/infrastructure/steam/Online.h"

namespace profile_test {

class FakeFlow final : public INetworkFlowRequests {
public:
    char* OutgoingChatText() override { return chat; }
    int32_t PushRequest(int32_t code) override
    {
        pushed.push_back(code);
        return 1;
    }
    bool IsOnline() override { return online; }

    bool online = false;
    std::vector<int32_t> pushed;
    char chat[NetworkFlow::kChatTextSize] = {};
};

inline int64_t g_now = 0;
inline int64_t FakeClock() { return g_now; }

// The fakes installed and taken away again.
struct OnlineFakes {
    void Install()
    {
        NetworkFlow::ResetForTests();
        SetNetworkFlowRequests(&flow);
        ctrl.Bind(&session, nullptr, nullptr);
        SetNetworkCtrl(&ctrl);
        CSaveDataManager::GetInstance()->ResetManagerForTests();
        SaveSequenceState::ResetForTests();
        g_now = 1000;
        Scene::Profile::Store::SetClock(&FakeClock);
    }
    void Remove()
    {
        Scene::Profile::Store::SetClock(nullptr);
        SetNetworkCtrl(nullptr);
        SetNetworkFlowRequests(nullptr);
        NetworkFlow::ResetForTests();
        CSaveDataManager::GetInstance()->ResetManagerForTests();
        SaveSequenceState::ResetForTests();
    }

    FakeFlow flow;
    NetSession session;
    GAME_CNetworkCtrl ctrl;
};

// The "test" back end with its default users under the game's services, for the views that
// ask the platform (the peer connections, the platform names); false when it did not start.
inline bool StartTestBackend()
{
    plat::online::test::SetUsers({});
    zel::CreateServices();
    zel::CreateRepositories();
    plat::online::StartOptions options;
    options.backend = "test";
    return plat::online::Start(options);
}
// Takes it away again, with the platform names it cached for the process.
inline void StopTestBackend()
{
    zel::infrastructure::steam::Online::ClearUserNameCache();
    zel::GetServices().Clear();
    plat::online::Shutdown();
}

// A profile block's fields as the tests write them: every field set.
inline Scene::Common::Online::ProfileFields Profile(int64_t time, const char16_t* name)
{
    Scene::Common::Online::ProfileFields f;
    f.changeTime = time;
    Scene::Common::Online::CopyCheckedName(f.name, name);
    f.favourite = 12;
    f.titleId = 7;
    f.amount = 4321;
    f.dayOfWeek = 3;
    f.timeFrom = 18;
    f.timeTo = 23;
    f.tags[0] = 5;
    f.tags[1] = 0;
    f.tags[2] = 136;
    return f;
}

inline void Write(uint8_t* block, const Scene::Common::Online::ProfileFields& f)
{
    Scene::Common::Online::WriteProfileBlock(block, f);
}

class ProfileOnlineTest : public ::testing::Test {
protected:
    void SetUp() override { fakes.Install(); }
    void TearDown() override { fakes.Remove(); }

    SaveProfileSection& Saved() { return GetSystemData()->profile; }
    uint8_t* OwnBlock() { return session.PtrLobbyInfo()->ownProfile; }
    // The save record's profile with a name and a change time.
    void SetSaved(const char16_t* name, int64_t time)
    {
        CSaveDataManager::GetInstance()->SetProfileName(name);
        Saved().changeTime = time;
    }

    OnlineFakes fakes;
    FakeFlow& flow = fakes.flow;
    NetSession& session = fakes.session;
};

} // namespace profile_test
