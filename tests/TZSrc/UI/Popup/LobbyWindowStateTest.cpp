// The legacy lobby state: paging per kind, entry cursors, the start state, the exchange-code
// connection steps and the connection fault.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TZSrc/UI/Popup/LobbyWindowState.h"

namespace {

using namespace Scene::Common::UI;

// Answers the state's queries from plain fields that a test sets, and writes the calls that have
// an effect into `log`. Queries are not logged, so comparing the whole log checks exactly which
// effects happened and in what order.
class FakeServices : public ILobbyWindowServices {
public:
    bool IsFlowActive() override { return active; }
    bool IsInLobby() override { return inLobby; }
    int32_t GetLobbyMemberCount() override { return lobbyMembers; }
    PeerState RequestPeerConnection(QX_UserID, int32_t* memberCount) override
    {
        // The count is optional and may be null. Without a connection it is 0 whatever
        // `peerMembers` holds.
        if (memberCount)
            *memberCount = peer == kPeerNone ? 0 : peerMembers;
        return peer;
    }
    bool IsFirstPeerConnected() override { return firstPeer; }
    void ResetPeerSlot() override { log.push_back("reset"); }
    int32_t GetCharacterCount() override { return characters; }
    void CloseMessage() override { log.push_back("close"); }
    void OpenMessage(const char* textId, int32_t buttons) override
    {
        // Entries read like "open NM_LoadingDCode 0": the text id, then the button argument.
        log.push_back(std::string("open ") + textId + " " + std::to_string(buttons));
    }
    int32_t GetMessageResult() override { return result; }
    void PlayCancelSound() override { log.push_back("se001"); }

    bool active = true, inLobby = true, firstPeer = false;
    int32_t lobbyMembers = 0, peerMembers = 0, characters = 0, result = 0;
    PeerState peer = kPeerNone;
    std::vector<std::string> log;
};

// The services are registered as a global pointer to a member of this fixture, so `TearDown` has
// to clear it before the member is destroyed.
class LobbyWindowStateTest : public ::testing::Test {
protected:
    void SetUp() override { SetLobbyWindowServices(&services); }
    void TearDown() override { SetLobbyWindowServices(nullptr); }
    FakeServices services;
};

TEST_F(LobbyWindowStateTest, PageCountsAndPagingStopAtTheEnds)
{
    struct Case {
        const char* what;
        int32_t kind;
        bool inLobby;
        int32_t members, characters, pages;
    };
    // The rows of kind 1 fit one page for every five members, rounded up, plus one: 9 gives 2 + 1
    // = 3, 120 gives 24 + 1 = 25 and 0 gives 1. Kinds 0 and 4 stay at one page even with 50
    // members.
    const Case cases[] = {
        {"9 lobby members", 1, true, 9, 0, 3},
        {"no lobby members", 1, true, 0, 0, 1},
        {"120 lobby members", 1, true, 120, 0, 25},
        {"9 members of the target's connection", 1, false, 9, 0, 3},
        {"11 characters", 2, true, 0, 11, 3},
        {"100 characters", 2, true, 0, 100, 8},
        {"kind 3", 3, true, 0, 0, 7},
        {"kind 0", 0, true, 50, 50, 1},
        {"kind 4", 4, true, 50, 50, 1},
    };
    for (const Case& c : cases) {
        // `inLobby` selects where kind 1 gets its member count: from the lobby when true, from the
        // target's connection when false.
        services.inLobby = c.inLobby;
        services.lobbyMembers = c.members;
        services.peerMembers = c.members;
        services.peer = ILobbyWindowServices::kPeerConnected;
        services.characters = c.characters;
        LobbyWindowState state;
        state.pageKind = c.kind;
        EXPECT_EQ(state.GetPageCount(), c.pages) << c.what;
        // Three steps more than there are pages, so paging surely runs into the end. With 3 pages,
        // six steps must stop at page 2, and the same number back must stop at 0.
        for (int32_t i = 0; i < c.pages + 3; ++i)
            state.NextPage();
        EXPECT_EQ(state.GetPage(), c.pages - 1) << c.what << ": the last page holds";
        for (int32_t i = 0; i < c.pages + 3; ++i)
            state.PrevPage();
        EXPECT_EQ(state.GetPage(), 0) << c.what;
    }
    // Outside the lobby and without a connection the member count is 0, and one page remains so
    // that page 0 stays valid.
    services.inLobby = false;
    services.peer = ILobbyWindowServices::kPeerNone;
    LobbyWindowState state;
    state.pageKind = 1;
    EXPECT_EQ(state.GetPageCount(), 1) << "no connection yet";
}

TEST_F(LobbyWindowStateTest, KindsWrapAndEntryCursorsSkipInvalidEntries)
{
    LobbyWindowState state;
    // Kinds run from 0 to 4 and, unlike pages, wrap at both ends.
    state.PrevKind();
    EXPECT_EQ(state.pageKind, 4);
    state.NextKind();
    EXPECT_EQ(state.pageKind, 0);

    // List B starts with its cursor on the last entry, 127, which is already valid and holds -1.
    EXPECT_EQ(state.cursorB, 127);
    EXPECT_EQ(state.listB[127].valid, 1);
    EXPECT_EQ(state.listB[127].value, -1);
    state.cursorA = 5;
    state.NextEntryA();
    EXPECT_EQ(state.cursorA, 5) << "no valid entry: once around, back at the start";
    // With only 2 and 126 valid, the search from 5 goes up to 126, then past the end and round to
    // 2. Stepping back from 2 wraps the other way to 126.
    state.listA[2].valid = 1;
    state.listA[126].valid = 1;
    state.NextEntryA();
    EXPECT_EQ(state.cursorA, 126);
    state.NextEntryA();
    EXPECT_EQ(state.cursorA, 2);
    state.PrevEntryA();
    EXPECT_EQ(state.cursorA, 126);
    // Entry 127 is valid from the start, so the cursor has two stops: forward from 127 wraps to 0,
    // and back from 0 returns to 127.
    state.listB[0].valid = 1;
    state.NextEntryB();
    EXPECT_EQ(state.cursorB, 0);
    state.PrevEntryB();
    EXPECT_EQ(state.cursorB, 127);
    const int32_t kinds[9] = {1, 2, 1, 1, 3, 6, 5, 0, 0};
    for (int32_t i = 0; i < 9; ++i)
        EXPECT_EQ(state.categories[i].kind, kinds[i]) << i;
}

TEST_F(LobbyWindowStateTest, WaitingForTheTargetAndItsFault)
{
    LobbyWindowState state;
    // A target alone is not a connection. While the state is `kTargetSet` a missing peer means
    // waiting, and only after `kPeerExists` does it count as a fault.
    state.SetTarget(QX_UserID::FromU64(0x1234), 1, 2);
    EXPECT_EQ(state.connection, LobbyWindowState::kTargetSet);
    EXPECT_FALSE(state.HasConnectionFault()) << "nothing to lose yet";
    // The first wait clears the old peer slot and message before it opens the loading message. The
    // log comparison fixes that order.
    EXPECT_EQ(state.WaitForTarget(), 0);
    EXPECT_EQ(services.log, (std::vector<std::string>{"reset", "close", "open NM_LoadingDCode 0"}));
    EXPECT_EQ(state.WaitForTarget(), 0) << "no connection yet";
    services.peer = ILobbyWindowServices::kPeerConnected;
    EXPECT_EQ(state.WaitForTarget(), 1);
    EXPECT_EQ(state.connection, LobbyWindowState::kPeerExists);
    EXPECT_FALSE(state.HasConnectionFault());
    // Dropped and absent are separate peer states, and both have to be reported once the peer has
    // existed.
    services.peer = ILobbyWindowServices::kPeerDropped;
    EXPECT_TRUE(state.HasConnectionFault()) << "dropped";
    services.peer = ILobbyWindowServices::kPeerNone;
    EXPECT_TRUE(state.HasConnectionFault()) << "absent";

    services.log.clear();
    // The first call replaces the message on screen with the error. The connection ends only in a
    // later call, once the message has a result, so this has to be called repeatedly until then.
    state.ShowConnectError();
    EXPECT_EQ(services.log, (std::vector<std::string>{"close", "open NM_ErrorDCode 1"}));
    services.result = 1;
    state.ShowConnectError();
    EXPECT_FALSE(state.IsConnectionActive());

    // With the flow inactive the wait returns before it shows a message, so `messageShown` stays
    // 0.
    services.active = false;
    LobbyWindowState idle;
    idle.SetTarget(QX_UserID::FromU64(1), 0, 0);
    EXPECT_EQ(idle.WaitForTarget(), 0) << "the flow is not active";
    EXPECT_EQ(idle.messageShown, 0);
}

} // namespace
