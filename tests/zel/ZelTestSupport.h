#pragma once
// Shared pieces of the service-layer tests: the "test" online back end with the registry's
// services installed, a wall clock the tests move, and fakes of the services that later
// parts of the layer provide (peer-to-peer messages, matchmaking over the real stores).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/online/Online.h"
#include "platform/online/OnlineTest.h"
#include "zel/Repositories.h"
#include "zel/ServiceRegistry.h"
#include "zel/application/Matchmaking.h"
#include "zel/application/Online.h"
#include "zel/application/PeerPingTable.h"
#include "zel/domain/TimeValue.h"
#include "zel/domain/service/Matchmaking.h"
#include "zel/domain/service/P2P.h"
#include "zel/domain/service/Platform.h"
#include "zel/infrastructure/steam/Online.h"
#include "support/TestFolders.h"

namespace zel_test {

namespace fs = std::filesystem;

// The wall clock of the service layer, in milliseconds, moved by the tests.
class FakeWallClock {
public:
    FakeWallClock()
    {
        // Far apart in every test, so state kept by process-wide objects never sees time
        // going backwards.
        static int64_t base = 1700000000000;
        base += 100000000;
        s_ms = base;
        zel::domain::SetWallClock(&Ticks);
    }
    ~FakeWallClock() { zel::domain::SetWallClock(nullptr); }
    FakeWallClock(const FakeWallClock&) = delete;
    FakeWallClock& operator=(const FakeWallClock&) = delete;

    void Advance(int64_t ms) { s_ms += ms; }
    int64_t NowMs() const { return s_ms; }

private:
    static int64_t Ticks() { return s_ms * 10000; }
    static inline int64_t s_ms = 0;
};

struct SentMessage {
    uint64_t to;
    std::vector<uint8_t> data;
};

class FakeP2P final : public zel::domain::service::P2P {
public:
    void DoNothing() override {}
    int32_t SendMessage(uint64_t user, const void* data, uint32_t size) override
    {
        const auto* p = static_cast<const uint8_t*>(data);
        sent.push_back({user, std::vector<uint8_t>(p, p + size)});
        return 1;
    }
    int32_t SendMessageChannel2(uint64_t user, const void* data, uint32_t size) override
    {
        return SendMessage(user, data, size);
    }
    // Hands every waiting message to the receiver, as it arrived.
    void ReceiveMessages(zel::domain::service::MessageReceiver& receiver) override
    {
        for (const ArrivedMessage& m : incoming)
            receiver.OnMessage(m.from, m.data.data(), uint32_t(m.data.size()));
        incoming.clear();
    }
    bool FindPeer(uint64_t) override { return false; }

    struct ArrivedMessage {
        uint64_t from;
        std::vector<uint8_t> data;
    };
    std::vector<SentMessage> sent;
    std::vector<ArrivedMessage> incoming;
};

// Lookups answered from the real repositories; the calls that would reach the online
// client are not needed by these tests and do nothing.
class FakeMatchmaking final : public zel::domain::service::Matchmaking {
public:
    using MatchLobby = zel::domain::entity::MatchLobby;
    using FindLobby = zel::domain::entity::FindLobby;
    using EntityId = zel::domain::entity::EntityId;

    void CreateLobby(MatchLobby& out, const zel::domain::entity::LobbyDataRecord&) override { out = MatchLobby(); }
    void LeaveLobby(const EntityId&) override {}
    // Hands out the search the test prepared.
    void RequestLobbyList(FindLobby& out, const zel::domain::entity::LobbySearchParams&) override
    {
        out = prepared;
        zel::GetRepositories().findLobby->Store(out);
    }
    void JoinSearchResult(MatchLobby& out, const EntityId&, int32_t) override { out = MatchLobby(); }
    // Hands out the lobby the test prepared (stored, as the real service does).
    void JoinLobby(MatchLobby& out, uint64_t) override
    {
        out = joined;
        if (out.Verify())
            zel::GetRepositories().matchLobby->Store(out);
    }
    void FindMatchLobby(MatchLobby& out, const EntityId& id) override
    {
        zel::GetRepositories().matchLobby->Find(out, id);
    }
    void FindMatchLobbyByPredicateA(MatchLobby& out, uint64_t steamLobbyId) override
    {
        zel::GetRepositories().matchLobby->FindByLobbyId(out, steamLobbyId);
    }
    void FindMatchLobbyByPredicateB(MatchLobby& out, uint64_t ownerId) override
    {
        zel::GetRepositories().matchLobby->FindByOwnerId(out, ownerId);
    }
    void FindSearch(FindLobby& out, const EntityId& id) override { zel::GetRepositories().findLobby->Find(out, id); }
    int32_t GetMemberCount(const EntityId&) override { return memberCount; }
    bool IsMember(const MatchLobby&, uint64_t) override { return false; }
    void SetOneTimeMatch(uint64_t) override {}
    const zel::domain::service::LobbyJoinState* GetState() override { return &state; }
    void ResetState() override { state = {}; }
    bool RequestLobbyData(uint64_t) override { return false; }
    bool IsCurrentLobby(uint64_t) override { return false; }
    void SetPrivateMember(uint64_t, int32_t) override {}
    void UpdateLobbyData(const zel::domain::entity::LobbyDataRecord&) override {}

    FindLobby prepared;
    MatchLobby joined;
    int32_t memberCount = 3;
    zel::domain::service::LobbyJoinState state;
};

// The "test" back end with the registry's services and the repositories installed.
class OnlineFixture : public ::testing::Test {
protected:
    void StartWith(std::vector<plat::online::test::User> users)
    {
        plat::online::test::SetUsers(std::move(users));
        plat::online::StartOptions options;
        options.backend = "test";
        zel::CreateServices();
        zel::CreateRepositories();
        ASSERT_TRUE(plat::online::Start(options));
        zel::infrastructure::steam::Online::ClearUserNameCache();
        zel::application::PeerPingTable::GetInstance().Clear();
        zel::application::Matchmaking::GetInstance().LeaveLobby();
    }
    void SetUp() override { StartWith({}); }
    void TearDown() override
    {
        zel::application::Online::SetLastInputDeviceQuery(nullptr);
        zel::GetServices().Clear();
        plat::online::Shutdown();
        plat::online::test::SetUsers({});
    }

    // Installs the fakes of the peer-to-peer and matchmaking services.
    FakeP2P& InstallP2P()
    {
        auto p2p = std::make_unique<FakeP2P>();
        FakeP2P& ref = *p2p;
        zel::GetServices().Install(zel::ServiceRegistry::kP2P, std::move(p2p));
        return ref;
    }
    FakeMatchmaking& InstallMatchmaking()
    {
        auto mm = std::make_unique<FakeMatchmaking>();
        FakeMatchmaking& ref = *mm;
        zel::GetServices().Install(zel::ServiceRegistry::kMatchmaking, std::move(mm));
        return ref;
    }
    // One frame of the platform task.
    static void Pump() { zel::GetServices().Platform()->Update(); }

    FakeWallClock clock;
};

using test_support::TempDir;

// Runs the test inside a private folder (the fatal reporter writes "assert.txt" into the
// working folder).
using ScopedChdir = test_support::ScopedCwd;

} // namespace zel_test
