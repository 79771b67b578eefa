// The online battle controller's session on the "test" back end: a host and guests in one
// process, each simulated user with its own controller, session record, message buffer and
// network server, the messages travelling through the back end's peer-to-peer channel.
#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Online/GAME_CNetworkServer.h"
#include "QXLib/Online/NetMessageBuffer.h"
#include "QXLib/Online/OnlineNeighbours.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/GameMessages.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Online/GAMESTEAM_COnlineStorageTransfer.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/UI/Popup/LobbyWindowState.h"
#include "support/FakeNetworkServer.h"
#include "support/TestBackendPeers.h"
#include "platform/ByteReader.h"
#include "platform/online/Online.h"
#include "platform/online/OnlineLobby.h"
#include "platform/online/OnlineTest.h"
#include "zel/Repositories.h"
#include "zel/ServiceRegistry.h"

namespace {

namespace online = plat::online;
using Ctrl = GAME_CNetworkCtrl;
using test_support::FakeNetworkServer;

// One simulated machine. The constructor binds the controller to the addresses of the session,
// buffer and server beside it, so a User must stay where it was built; the fixture therefore holds
// it by unique_ptr. The controller is declared last of the bound members and so is destroyed
// before the objects it was bound to.
struct User {
    explicit User(size_t i) : index(i), id(online::test::UserIdOf(i))
    {
        buffer.Initialize(0x10000, 0x10000, 0);
        // Ten resend slots, numbered 0 to 9. The tests that check a full reset loop over exactly
        // these ten, so the count here and the bound of 10 in those loops must change together.
        buffer.InitializeRepeats(10, 2048);
        server.id = id;
        server.ctrl = &ctrl;
        ctrl.Bind(&session, &buffer, &server);
        // SixtyFiveMessagesOverwriteTheFirstLogEntry depends on this capacity of 64: its 65th
        // message has to be the first one that pushes an entry out.
        session.receiveLog.CreateReceiveLog(64);
    }
    NetMemberBlock& Block() { return session.memberBlock; }
    MemberSlot* Me() { return Block().PtrMyselfSlot(); }

    size_t index;
    uint64_t id;
    NetSession session;
    NetMessageBuffer buffer;
    FakeNetworkServer server;
    Ctrl ctrl;
    // Applied only when the queue is emptied: the controller still builds and queues its messages,
    // so its own counters and resends run as usual. In KeyFrame, messages to itself are returned
    // before this flag is looked at, so a silent user still hears itself.
    bool silent = false; // its outgoing messages are lost
    // Arrived messages are taken from the channel and discarded, not kept for later, at least in
    // KeyFrame, where the entry is erased from the list whether or not it is pushed. PlayTo does
    // not wait for a deaf user, since it may stall for good.
    bool deaf = false;   // it hears nothing
};

class NetworkCtrlSession : public ::testing::Test {
protected:
    // Brings up the services and repositories, then the back end, and only then the users. After a
    // fatal failure here googletest skips the test body but still runs TearDown, which copes with
    // an empty user list.
    void SetUp() override
    {
        online::test::SetUsers({});
        zel::CreateServices();
        zel::CreateRepositories();
        online::StartOptions options;
        options.backend = "test";
        ASSERT_TRUE(online::Start(options));
        for (size_t i = 0; i < 4; ++i)
            users.push_back(std::make_unique<User>(i));
        // Sessions are accepted per direction, for the user active at that moment: 4 users times 3
        // others gives 12 calls. With a direction left out, the two ends would not be set up
        // alike. User 0 is made active again at the end because the tests call controllers
        // directly and expect to run as that user.
        for (auto& from : users)
            for (auto& to : users)
                if (from != to) {
                    online::test::SetActiveUser(from->index);
                    online::AcceptSessionWithUser(to->id);
                }
        online::test::SetActiveUser(0);
    }
    // The users go first, while the services and the back end they were built on are still up. The
    // filter words belong to the back end and not to a user, so they are emptied by hand to keep
    // one test's words out of the next.
    void TearDown() override
    {
        online::test::SetFilteredWords({});
        users.clear();
        zel::GetServices().Clear();
        online::Shutdown();
    }

    // The index is not checked; 0 to 3 are valid once SetUp has finished. User 0 is the host in
    // the room helpers below.
    User& U(size_t i) { return *users[i]; }

    // One frame of every user: what arrived into its buffer, its controller, its repeats,
    // its sends (those to itself back into its own buffer, as the frame-end flush does).
    void Frame()
    {
        // Receiving and updating are two separate passes over the users. Since all receive before
        // anyone sends, a message sent in one frame is handled in the next at the earliest,
        // whatever the order of the users. In a single pass user 3 could hear user 0 in the same
        // frame while user 0 heard user 3 a frame later, and the exact frame counts in the tests
        // would depend on the index.
        for (auto& u : users) {
            online::test::SetActiveUser(u->index);
            online::RunCallbacks();
            test_support::TakeArrived(u->buffer, u->deaf);
        }
        for (auto& u : users) {
            online::test::SetActiveUser(u->index);
            u->ctrl.Update();
            // Follows Update directly so that what the controller has just queued leaves in this
            // frame. The silent flag is passed per call, so a test can switch it between two
            // frames and lose exactly the sends of the frames in between.
            test_support::FlushSends(u->buffer, u->id, u->silent);
        }
        online::test::SetActiveUser(0);
    }
    void Frames(int32_t n)
    {
        // Runs whole frames for all users, including those the test is not interested in. Tests
        // that must see the effect of one message alone call a single controller's Update instead,
        // so that no other member list or peer record gets in between.
        for (int32_t i = 0; i < n; ++i)
            Frame();
    }

    // User 0 creates the room.
    void Create()
    {
        // Sets the answer that the controller's poll of the server will find; the frame after it
        // is what lets the controller act on it. Without that frame the block would still hold no
        // session.
        U(0).server.create = kNetDone;
        Frame();
    }
    // The host takes the guest in (as its network server does on a join request) and the
    // guest's server reports the join with the host's answer.
    void Join(size_t g)
    {
        // The host's slot has to exist before the answer is made, because the answer is built from
        // the host's block and the guest must find itself in it. ASSERT_GE leaves only this helper
        // when it fails; the calling test goes on.
        User& host = U(0);
        User& guest = U(g);
        ASSERT_GE(host.ctrl.SetData_JoinSlot(guest.id, false, NetMessageHeader::ForUser(guest.id).bytes), 0);
        test_support::AnswerJoin(guest.server, host.id, host.Block());
    }
    // A room of the host and `guests` guests, all of them settled: a member that is new to
    // a guest's list is taken into use by the host's next periodic member list.
    void Room(size_t guests)
    {
        // All guests join before the first common frame. The wait is one signal period plus four
        // frames, which leaves room for the periodic list to be sent and to arrive. A test that
        // checks the slots as settled would fail with fewer frames, because new users in a list
        // are first held back.
        Create();
        for (size_t g = 1; g <= guests; ++g)
            Join(g);
        Frames(int32_t(Ctrl::kSignalFrames) + 4);
    }

    // A message as user `from` would send it, straight into user `to`'s buffer.
    static void Deliver(User& to, const GameMessage& m, uint64_t from)
    {
        // Goes around the channel, the loss flags and the accept step, so `from` can be any id,
        // including that of a forger or of a user nobody simulates. The message only waits in the
        // buffer: it takes effect at the next Update of `to`.
        to.buffer.PushArrived(m.bytes, m.Size(), NetMessageHeader::ForUser(from));
    }

    // What a user has queued to send (taken, so it never leaves): (kind, to) per message.
    static std::vector<std::pair<uint16_t, uint64_t>> Outgoing(User& u)
    {
        // Empties the queue as it reads. Several tests call this once just to throw away older
        // messages, so that the next call shows only what the action under test has queued. What
        // is taken here does not reach the later flush, so the receivers will not hear it.
        std::vector<std::pair<uint16_t, uint64_t>> out;
        static uint8_t data[0x10000];
        NetMessageHeader h;
        // The kind has to be read before the next PopSend, which writes over the same static
        // buffer. The buffer is static to keep its 65536 bytes off the stack.
        while (u.buffer.PopSend(data, sizeof data, h) != 0)
            out.emplace_back(NetMessageBuffer::DataKind(data), h.UserId());
        return out;
    }
    // Makes the host the battle host of serial 7 with every member in the battle and past
    // its entry; member g gets side g + 1 when `sides`.
    void Battle(bool sides)
    {
        // Written straight into the blocks of all four users, without messages, so that everybody
        // holds the same view at once. Users outside the room have no slot in use and stay
        // untouched. The side is ORed in from the slot index, slot 1 giving side 2 and slot 2 side
        // 3; the host's slot takes the battle host mark in that place.
        for (auto& u : users)
            for (MemberSlot& s : u->Block().slots)
                if (s.InUse()) {
                    s.host.flags |= kMemberBattle;
                    s.host.battleSerial = 7;
                    s.pear.m_BattleStep = Ctrl::kStepEntry;
                    if (s.param.userId == U(0).id)
                        s.host.flags |= kMemberBattleHost;
                    else if (sides)
                        s.host.flags |= uint32_t(s.index + 1);
                }
    }

    // Pointers, because the controllers keep the addresses of their users' members: growing a
    // vector of plain User objects would move them.
    std::vector<std::unique_ptr<User>> users;
};

// The flags are compared as a whole word and not bit by bit, so any additional mark on a fresh
// host slot fails the test. The player number has three kinds of answer here and later: -1 without
// an own slot, 5 with a slot but no side, and 1 to 4 for a side.
TEST_F(NetworkCtrlSession, ACreatedSessionsOnlySlotIsMyselfAndLeaderWithOnlyTheHostFlag)
{
    EXPECT_EQ(U(0).ctrl.GetMyPlayerNumber(), -1) << "no myself slot";
    Create();
    const NetMemberBlock& b = U(0).Block();
    ASSERT_EQ(b.state, NetMemberBlock::kInSession);
    ASSERT_GE(b.myself, 0);
    EXPECT_EQ(b.myself, b.leader);
    const MemberSlot& me = b.slots[b.myself];
    EXPECT_EQ(me.host.flags, uint32_t(kMemberSessionHost));
    EXPECT_EQ(me.param.userId, U(0).id);
    EXPECT_EQ(me.host.joinOrder, 0);
    EXPECT_EQ(me.param.matchArea, 1) << "the battle work sets no area word: area 1";
    EXPECT_EQ(b.TotalMember, 1);
    EXPECT_TRUE(U(0).ctrl.IsHost());
    EXPECT_TRUE(U(0).ctrl.IsExistSession());
    EXPECT_EQ(U(0).ctrl.GetBattleSerial(), 0u);
    EXPECT_EQ(U(0).ctrl.GetMyPlayerNumber(), 5) << "a member without a side";
    EXPECT_TRUE(U(0).server.IsAutoDisconnect());
}

// The name is set before the session is created, as the slot gets it during creation. The save
// manager is shared by the process, so it is reset before the first check; that also shows that
// the slot holds a copy of its own.
TEST_F(NetworkCtrlSession, TheSignInGivesTheOwnIdAndTheProfileNameToTheCreatedSlot)
{
    CSaveDataManager* save = CSaveDataManager::GetInstance();
    save->SetProfileName(u"Rider");
    Create();
    save->ResetManagerForTests();
    QX_UserID own;
    U(0).ctrl.GetMyUserId(own);
    EXPECT_EQ(own.ToU64(), U(0).id);
    const MemberSlot* me = U(0).Me();
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(std::u16string(me->param.name), u"Rider");
}

// Each round first creates a session and fills all ten resend slots, so that there is something to
// reset. It then calls Update once instead of running a Frame, which proves that the event, the
// emptied block and the stopped resends all come from the same update.
TEST_F(NetworkCtrlSession, AFailedCreationOrJoinResetsTheBlockAndEveryResendSlotInTheSameFrame)
{
    struct Case {
        const char* name;
        // A pointer to the polled member lets one loop body drive three different polls. For the
        // second row, `u.server.*c.poll = kNetFailed` sets the join poll.
        int32_t FakeNetworkServer::*poll;
        uint64_t event;
    };
    const Case cases[] = {
        {"creation", &FakeNetworkServer::create, Ctrl::kEvCreateFailed},
        {"join", &FakeNetworkServer::join, Ctrl::kEvJoinFailed},
        {"invitation join", &FakeNetworkServer::invitation, Ctrl::kEvLobbyJoinFailed},
    };
    for (const Case& c : cases) {
        User& u = U(0);
        Create();
        const GameMessage kick = BuildKick();
        for (int32_t slot = 0; slot < 10; ++slot)
            ASSERT_EQ(u.buffer.SetRepeat(slot, 10, kick.bytes, NetMessageHeader::ForUser(U(1).id)), 1);
        u.server.*c.poll = kNetFailed;
        u.ctrl.Update();
        EXPECT_NE(u.ctrl.GetEventFlags() & c.event, 0u) << c.name;
        EXPECT_FALSE(u.Block().IsExistSession()) << c.name;
        EXPECT_EQ(u.Block().myself, -1) << c.name;
        for (int32_t slot = 0; slot < 10; ++slot)
            EXPECT_EQ(u.buffer.RepeatInterval(slot), 0) << c.name << " slot " << slot;
    }
}

// The host holds slot 0 with join order 0, the guests take slots 1 and 2 with orders 1 and 2. When
// slot 0 leaves, the later orders move down to 0 and 1, so the orders keep running from 0 without
// a gap.
TEST_F(NetworkCtrlSession, JoinOrdersStayDenseAndARefusedJoinChangesNothing)
{
    Create();
    User& h = U(0);
    const NetMessageHeader noAddress;
    const uint8_t* none = noAddress.bytes;
    const int32_t a = h.ctrl.SetData_JoinSlot(U(1).id, false, none);
    const int32_t b = h.ctrl.SetData_JoinSlot(U(2).id, true, none);
    ASSERT_EQ(a, 1);
    ASSERT_EQ(b, 2);
    EXPECT_EQ(h.Block().slots[b].host.flags, uint32_t(kMemberJoined | kMemberPrivate));
    EXPECT_EQ(h.Block().privateCount, 1);
    h.ctrl.SetData_LeaveSlot(0); // the first member present
    EXPECT_EQ(h.Block().slots[a].host.joinOrder, 0);
    EXPECT_EQ(h.Block().slots[b].host.joinOrder, 1);
    EXPECT_EQ(h.Block().TotalMember, 2);

    // Two members are left, so two more joins fill the four slots, one of them reusing the vacated
    // slot 0. The ids 77 and 78 belong to no simulated user, which does not matter because only
    // the host's list is touched. The refused join is a private one, so a count raised before the
    // free slot was found would show in privateCount too.
    ASSERT_GE(h.ctrl.SetData_JoinSlot(U(3).id, false, none), 0);
    ASSERT_GE(h.ctrl.SetData_JoinSlot(77, false, none), 0);
    const uint8_t total = h.Block().TotalMember;
    const uint8_t privates = h.Block().privateCount;
    EXPECT_EQ(h.ctrl.SetData_JoinSlot(78, true, none), -1) << "all four slots taken";
    EXPECT_EQ(h.Block().TotalMember, total);
    EXPECT_EQ(h.Block().privateCount, privates);
}

// The lists are compared slot by slot at the same index: a member has to sit in the same slot on
// all machines, since messages and records name members by slot or side. What may differ is
// `myself`, which points at each machine's own user.
TEST_F(NetworkCtrlSession, AHostAndThreeGuestsHoldTheSameMemberList)
{
    Room(3);
    const NetMemberBlock& host = U(0).Block();
    for (size_t g = 1; g <= 3; ++g) {
        const NetMemberBlock& b = U(g).Block();
        ASSERT_EQ(b.state, NetMemberBlock::kInSession) << g;
        EXPECT_EQ(b.TotalMember, 4) << g;
        EXPECT_EQ(b.infoCounter, host.infoCounter) << g;
        ASSERT_GE(b.myself, 0) << g;
        EXPECT_EQ(b.slots[b.myself].param.userId, U(g).id) << g;
        ASSERT_GE(b.leader, 0) << g;
        EXPECT_EQ(b.slots[b.leader].param.userId, U(0).id) << g;
        EXPECT_FALSE(U(g).ctrl.IsHost()) << g;
        for (int32_t k = 0; k < 4; ++k) {
            EXPECT_TRUE(b.slots[k].InUse()) << g << " slot " << k;
            EXPECT_EQ(b.slots[k].param.userId, host.slots[k].param.userId) << g << " slot " << k;
            EXPECT_EQ(b.slots[k].host.joinOrder, host.slots[k].host.joinOrder) << g << " slot " << k;
            EXPECT_EQ(b.slots[k].link.AddressUser(), host.slots[k].param.userId) << g << " slot " << k;
        }
    }
    // Each member's peer record reaches the host (a battle step: in a battle).
    Battle(false);
    // The way of a peer record takes two frames: in the first the guest sends its changed step, in
    // the second the host takes it in and writes it to its copy of the guest's slot.
    U(2).ctrl.SetBattleStep(3);
    Frames(2);
    const MemberSlot* guest2 = U(0).Block().FindSlotByUser(U(2).id);
    ASSERT_NE(guest2, nullptr);
    EXPECT_EQ(guest2->pear.m_BattleStep, 3);
    EXPECT_EQ(guest2->pear.quality, 30) << "the guest's ping towards the host";
}

// The list's counter goes up by one when the host sends it, so comparing the counter shows the
// sending without looking into the queue. A single Update is used because a run of frames could
// include the periodic list and raise the counter for another reason.
TEST_F(NetworkCtrlSession, ChangingTheOwnStepMakesTheHostSendTheMemberListThatFrame)
{
    Room(1);
    const uint32_t before = U(0).Block().infoCounter;
    U(0).ctrl.SetBattleStep(9);
    U(0).ctrl.Update();
    EXPECT_EQ(U(0).Block().infoCounter, before + 1);
}

// Guards the two-step takeover of a slot. The first list only stores the new id, and the second,
// naming the same user, puts the slot into use. Slot 0, whose user did not change, stays in use
// throughout.
TEST_F(NetworkCtrlSession, ANewUserInASlotStaysOutOfUseUntilTheNextSessionInfoConfirmsIt)
{
    Room(2);
    User& h = U(0);
    User& g = U(1);
    // A copy of the host's block, altered and sent in its name. The id is kept twice in a slot, so
    // both fields are changed together. The counter has to rise with each delivery, since a list
    // is judged by it; the second message therefore carries the same content with a counter one
    // higher.
    NetMemberBlock changed = h.Block();
    changed.slots[2].param.userId = 0x5555;
    changed.slots[2].param.userIdCopy = 0x5555;
    changed.infoCounter += 1;
    Deliver(g, BuildSessionInfo(changed), h.id);
    g.ctrl.Update();
    EXPECT_EQ(g.Block().slots[2].param.userId, 0x5555u);
    EXPECT_FALSE(g.Block().slots[2].InUse()) << "a changed user is not taken at once";
    EXPECT_TRUE(g.Block().slots[0].InUse());
    changed.infoCounter += 1;
    Deliver(g, BuildSessionInfo(changed), h.id);
    g.ctrl.Update();
    EXPECT_TRUE(g.Block().slots[2].InUse()) << "confirmed";
}

// The name has 21 characters and the field holds 20 units, so the guest receives "a rude room
// ending z". The filter word "rude" is replaced, while "zz" no longer matches because its second
// letter was cut off. The test thus tells filtering of the stored field from filtering of a longer
// text.
TEST_F(NetworkCtrlSession, ARoomNameOfTwentyCharactersIsFilteredWhole)
{
    Room(1);
    online::test::SetFilteredWords({"rude", "zz"});
    User& h = U(0);
    User& g = U(1);
    NetMemberBlock named = h.Block();
    const std::u16string name = u"a rude room ending zz";
    // Units are written low byte first with a zero high byte, which is enough for these plain
    // letters. The bound is the field size and not the length of the text, so the last letter is
    // dropped here.
    for (int32_t i = 0; i < NetSessionHeader::kRoomNameUnits; ++i) {
        named.header.bytes[NetSessionHeader::kRoomNameAt + 2 * size_t(i)] = uint8_t(name[size_t(i)]);
        named.header.bytes[NetSessionHeader::kRoomNameAt + 2 * size_t(i) + 1] = 0;
    }
    named.infoCounter += 1;
    Deliver(g, BuildSessionInfo(named), h.id);
    // The guest filters the name during its own Update, and the back end answers for the active
    // user, so user 1 is made active around this one call and user 0 put back after it.
    online::test::SetActiveUser(1);
    g.ctrl.Update();
    online::test::SetActiveUser(0);
    std::u16string stored;
    for (int32_t i = 0; i < NetSessionHeader::kRoomNameUnits; ++i)
        stored.push_back(char16_t(g.Block().header.bytes[NetSessionHeader::kRoomNameAt + 2 * size_t(i)]));
    EXPECT_EQ(stored, u"a **** room ending z") << "the 20 units given, the filter's answer kept";
}

// A peer record counts when its counter is not lower than the stored one. With the stored counter
// at c, the record c+5 sets step 3, c+5 again sets step 9, and c+4 with step 2 leaves 9 in place.
// Taking only higher counters would lose a second change sent under the same count.
TEST_F(NetworkCtrlSession, AnEqualPearCounterIsAppliedAgainAndAnOlderOneIgnored)
{
    Room(1);
    User& h = U(0);
    User& g = U(1);
    // The pointer can be kept over the updates because the slots are an array inside the host's
    // block and are overwritten in place.
    MemberSlot* slot = h.Block().FindSlotByUser(g.id);
    ASSERT_NE(slot, nullptr);
    MemberParamPear pear = slot->pear;
    pear.pearCounter = slot->pear.pearCounter + 5;
    pear.m_BattleStep = 3;
    Deliver(h, BuildPearInfo(0, pear), g.id);
    h.ctrl.Update();
    EXPECT_EQ(slot->pear.m_BattleStep, 3);
    pear.m_BattleStep = 9; // same counter
    Deliver(h, BuildPearInfo(0, pear), g.id);
    h.ctrl.Update();
    EXPECT_EQ(slot->pear.m_BattleStep, 9) << "equal counter applied again";
    pear.pearCounter -= 1;
    pear.m_BattleStep = 2;
    Deliver(h, BuildPearInfo(0, pear), g.id);
    h.ctrl.Update();
    EXPECT_EQ(slot->pear.m_BattleStep, 9) << "older counter ignored";
    // The id is in none of the slots. The record names no slot that could be trusted instead; the
    // receiver finds the slot through the sender's id, so without a match there is nothing to
    // write.
    Deliver(h, BuildPearInfo(0, pear), 0x9999);
    h.ctrl.Update();
    EXPECT_EQ(slot->pear.m_BattleStep, 9) << "an unknown sender changes no slot";
}

// One message per Update, so message i is logged at frame i and the 65th at frame 64. Entries are
// asked for backwards: 1 is the newest, 64 the oldest. The senders 1000 to 1064 are unknown users
// and are logged all the same.
TEST_F(NetworkCtrlSession, SixtyFiveMessagesOverwriteTheFirstLogEntry)
{
    User& h = U(0);
    for (uint32_t i = 0; i < 65; ++i) {
        Deliver(h, BuildWordMessage(kMsgPearSignal, i), 1000 + i);
        h.ctrl.Update();
    }
    const GAME_CReceiveMsgLogNode* newest = h.session.receiveLog.Entry(1);
    const GAME_CReceiveMsgLogNode* oldest = h.session.receiveLog.Entry(64);
    ASSERT_NE(newest, nullptr);
    ASSERT_NE(oldest, nullptr);
    EXPECT_EQ(newest->kind, kMsgPearSignal);
    EXPECT_EQ(newest->size, 8);
    // Only the lowest byte of the id is compared: 1064 gives 40 for the newest entry, and 1001
    // gives 233 for the oldest.
    EXPECT_EQ(newest->sender[0], uint8_t(1000 + 64)) << "the 65th took the first entry's place";
    EXPECT_EQ(newest->frame, 64u);
    EXPECT_EQ(oldest->sender[0], uint8_t(1000 + 1)) << "the second message is now the oldest";
    // A message this machine sent itself is logged like any other.
    h.buffer.PushReceive(BuildKick().bytes, NetMessageHeader::ForUser(Ctrl::kLoopbackUser));
    h.ctrl.Update();
    EXPECT_EQ(h.session.receiveLog.Entry(1)->kind, kMsgKick);
}

// Has two halves. With auto-disconnect off, 700 frames of silence, more than the limit, drop
// nobody. With it on, the guest is heard once more and the frames from then on are counted until
// the server is told to drop it.
TEST_F(NetworkCtrlSession, ASilentGuestIsDroppedAfter601FramesOnlyWhileAutoDisconnectIsOn)
{
    Room(2);
    User& h = U(0);
    User& quiet = U(2);
    const int32_t quietSlot = h.Block().FindSlotByUser(quiet.id)->index;
    quiet.silent = true;
    h.server.SetAutoDisconnect(false);
    Frames(700);
    EXPECT_TRUE(h.Block().slots[quietSlot].InUse()) << "kept while auto-disconnect is off";
    EXPECT_TRUE(h.server.dropped.empty());

    h.server.SetAutoDisconnect(true);
    quiet.silent = false;
    // Changing the step forces a message out in a known frame. Otherwise the guest's last message
    // would be some periodic one, and the count of 601 could not be exact.
    quiet.ctrl.SetBattleStep(3); // its state goes out this frame, the host hears it the next
    Frame();
    quiet.silent = true;
    bool droppedEvent = false;
    int32_t frames = 0;
    // The counting starts with the frame in which the host takes in that last message. The bound
    // of 700 ends the loop if no drop comes, and the size check after it then fails.
    while (h.server.dropped.empty() && frames < 700) {
        Frame();
        ++frames;
        // Assigned anew on every pass and not accumulated: event flags describe one frame, so
        // after the loop this holds the answer for the very frame of the drop.
        droppedEvent = (h.ctrl.GetEventFlags() & Ctrl::kEvMemberDropped) != 0;
    }
    ASSERT_EQ(h.server.dropped.size(), 1u);
    EXPECT_EQ(h.server.dropped[0], quietSlot);
    EXPECT_TRUE(droppedEvent);
    EXPECT_EQ(frames, 601) << "601 frames after its last message arrived";
    EXPECT_FALSE(h.Block().slots[quietSlot].InUse());
    EXPECT_TRUE(h.Block().FindSlotByUser(U(1).id) != nullptr) << "the other guest stays";
}

// Checks the answer against InUse for all slots: with a host and two guests these are 1, 1, 1 and
// 0. The indices just outside the range, -1 and kSlots, must give 0 and not read beside the array.
TEST_F(NetworkCtrlSession, AMembersConnectionWordIsOneWhileItHoldsItsSlot)
{
    Room(2);
    User& h = U(0);
    const int32_t guestSlot = h.Block().FindSlotByUser(U(2).id)->index;
    for (int32_t slot = 0; slot < NetMemberBlock::kSlots; ++slot)
        EXPECT_EQ(h.ctrl.GetMemberConnection(slot), h.Block().slots[slot].InUse() ? 1 : 0) << slot;
    EXPECT_EQ(h.ctrl.GetMemberConnection(guestSlot), 1);
    h.ctrl.SetData_LeaveSlot(guestSlot); // as the host does when the guest leaves or goes silent
    EXPECT_EQ(h.ctrl.GetMemberConnection(guestSlot), 0);
    EXPECT_EQ(h.ctrl.GetMemberConnection(h.Block().FindSlotByUser(U(1).id)->index), 1) << "the other guest stays";
    EXPECT_EQ(h.ctrl.GetMemberConnection(-1), 0);
    EXPECT_EQ(h.ctrl.GetMemberConnection(NetMemberBlock::kSlots), 0);
}

// The mirror image of the host's timeout: a guest watches the host only. The host's step change
// puts a member list into the last audible frame, and the guest takes it in during the first
// counted one, so the limit is again 601.
TEST_F(NetworkCtrlSession, AGuestLeavesAfter601FramesWithoutTheHost)
{
    Room(1);
    User& g = U(1);
    U(0).ctrl.SetBattleStep(3); // the host's member list goes out this frame
    Frame();
    U(0).silent = true;
    int32_t frames = 0;
    while (g.server.leaves == 0 && frames < 700) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(g.server.leaves, 1);
    EXPECT_EQ(frames, 601);
    EXPECT_NE(g.ctrl.GetEventFlags() & Ctrl::kEvHeartbeatLeave, 0u);
    // The session is not gone yet at this point. The guest has asked its server to leave, and the
    // block stays in the leaving state until that is finished.
    EXPECT_EQ(g.Block().state, NetMemberBlock::kLeaving);
}

// A member's silence counter may be reset only by a message that bears its own address. The
// counter is set to 500 by hand, so two further updates take it above 500 unless one of the two
// special addresses wrongly resets it.
TEST_F(NetworkCtrlSession, LoopbackAndZeroAddressesNeverKeepAMemberAlive)
{
    Room(1);
    User& h = U(0);
    MemberSlot* guest = h.Block().FindSlotByUser(U(1).id);
    ASSERT_NE(guest, nullptr);
    guest->link.silence = 500;
    for (uint64_t from : {uint64_t(0), Ctrl::kLoopbackUser}) {
        h.buffer.PushReceive(BuildWordMessage(kMsgPearSignal, 0).bytes, NetMessageHeader::ForUser(from));
        h.ctrl.Update();
    }
    EXPECT_GT(guest->link.silence, 500);
    Deliver(h, BuildWordMessage(kMsgPearSignal, 0), U(1).id);
    h.ctrl.Update();
    // At most 1 and not exactly 0, since the same update may count its frame after the message has
    // reset the counter.
    EXPECT_LE(guest->link.silence, 1) << "the member's own address does";
}

// Three kinds of message are sent under a guest's id and must leave the victim unchanged; each
// raises the count of dropped messages. The kick is then repeated under the session host's id and
// does work, which shows that the sender decides and not the content.
TEST_F(NetworkCtrlSession, ForgedKickSessionInfoAndBattleInfoFromAGuestAreIgnored)
{
    Room(2);
    User& h = U(0);
    User& victim = U(1);
    User& forger = U(2);

    Deliver(victim, BuildKick(), forger.id);
    victim.ctrl.Update();
    EXPECT_EQ(victim.ctrl.GetKicked(), 0);
    EXPECT_EQ(victim.server.leaves, 0);
    EXPECT_EQ(victim.Block().state, NetMemberBlock::kInSession);

    NetMemberBlock forged = victim.Block();
    // The counter is raised by 100 so that the list cannot be refused for being old. The same
    // thought is behind leaderCounter 50 against the stored 1 in the battle record further down.
    // In both cases the sender is the only ground left for refusal.
    forged.infoCounter += 100;
    // The forged list takes the host mark from the leader and gives it to the forger's slot 2. If
    // it were applied, the victim would from then on obey the forger's kicks and lists.
    forged.slots[0].host.flags = 0;
    forged.slots[forged.leader].host.flags &= ~uint32_t(kMemberSessionHost);
    forged.slots[2].host.flags |= kMemberSessionHost;
    Deliver(victim, BuildSessionInfo(forged), forger.id);
    victim.ctrl.Update();
    EXPECT_EQ(victim.Block().slots[victim.Block().leader].param.userId, h.id) << "the leader is never re-pointed";
    EXPECT_LT(victim.Block().infoCounter, forged.infoCounter);

    // A battle of the two guests with the host as battle host: the forger may not write it.
    for (User* u : {&h, &victim, &forger})
        for (MemberSlot& s : u->Block().slots)
            if (s.InUse()) {
                s.host.flags |= kMemberBattle;
                s.host.battleSerial = 7;
                s.pear.m_BattleStep = Ctrl::kStepEntry;
            }
    victim.session.battleRecord.head.leaderCounter = 1;
    NetBattleRecord record;
    record.head.leaderCounter = 50;
    record.sides[0].choiceA = 9;
    Deliver(victim, BuildBattleInfo(7, record), forger.id);
    victim.ctrl.Update();
    EXPECT_EQ(victim.session.battleRecord.sides[0].choiceA, 0);
    EXPECT_EQ(victim.session.battleRecord.head.leaderCounter, 1u);

    EXPECT_GE(victim.ctrl.GetDroppedMessageCount(), 3u);

    // The same from the session host counts.
    Deliver(victim, BuildKick(), h.id);
    victim.ctrl.Update();
    EXPECT_EQ(victim.ctrl.GetKicked(), 1);
    EXPECT_EQ(victim.Block().state, NetMemberBlock::kLeaving);
}

// The step functions act only from one fixed step: EnterPlayStep takes 10 to 11 and
// EnterNextRoundStep 18 to 19. From any other step in the table they change nothing, so a call
// that comes too early or twice does no harm.
TEST_F(NetworkCtrlSession, BattleStepsMoveOnlyFromTheirSteps)
{
    Room(1);
    Ctrl& c = U(1).ctrl;
    MemberSlot* me = U(1).Me();
    ASSERT_NE(me, nullptr);
    struct Case {
        int32_t from;
        // The lambdas in the table capture nothing, so they convert to plain function pointers and
        // different controller methods fit in one table.
        void (*op)(Ctrl&);
        int32_t to;
    };
    const Case cases[] = {
        {10, [](Ctrl& x) { x.EnterPlayStep(); }, 11}, {9, [](Ctrl& x) { x.EnterPlayStep(); }, 9},
        {11, [](Ctrl& x) { x.EnterPlayStep(); }, 11}, {18, [](Ctrl& x) { x.EnterNextRoundStep(); }, 19},
        {17, [](Ctrl& x) { x.EnterNextRoundStep(); }, 17},
    };
    for (const Case& k : cases) {
        me->pear.m_BattleStep = uint8_t(k.from);
        k.op(c);
        EXPECT_EQ(me->pear.m_BattleStep, k.to) << "from " << k.from;
    }
    // Not a battle member: no advance from 9, and the end of a battle moves no step.
    me->pear.m_BattleStep = 9;
    EXPECT_EQ(c.EnterLoadStep(), 0);
    me->pear.m_BattleStep = 21;
    // Auto-disconnect is switched off and a resend is set up first, so the test can show that
    // EndBattle switches the one on and stops the other even when the member is in no battle and
    // its step stays at 21.
    U(1).server.SetAutoDisconnect(false);
    const GameMessage kick = BuildKick();
    U(1).buffer.SetRepeat(Ctrl::kJoinSlot, 10, kick.bytes, NetMessageHeader());
    c.EndBattle();
    EXPECT_EQ(me->pear.m_BattleStep, 21);
    EXPECT_TRUE(U(1).server.IsAutoDisconnect());
    EXPECT_EQ(U(1).buffer.RepeatInterval(Ctrl::kJoinSlot), 0);
    // A battle member leaves a result for 25 and an error for 26.
    me->host.flags |= kMemberBattle;
    c.EndBattle();
    EXPECT_EQ(me->pear.m_BattleStep, 25);
    me->pear.m_BattleStep = 23;
    c.EndBattle();
    EXPECT_EQ(me->pear.m_BattleStep, 26);
    me->pear.m_BattleStep = 9;
    EXPECT_EQ(c.EnterLoadStep(), 1);
    EXPECT_EQ(me->pear.m_BattleStep, 10);
    // The result steps switch auto-disconnect off.
    c.SetBattleStep13();
    EXPECT_FALSE(U(1).server.IsAutoDisconnect());
    EXPECT_TRUE(c.IsBattleStep(13));
    // Player numbers: 1-4 by side, 5 without one.
    me->host.flags = (me->host.flags & ~uint32_t(kMemberSideBits)) | 4;
    EXPECT_EQ(c.GetMyPlayerNumber(), 4);
    me->host.flags &= ~uint32_t(kMemberSideBits);
    EXPECT_EQ(c.GetMyPlayerNumber(), 5);
}

// Two different fates: a kind the controller does not know is handed to the network server and not
// counted as dropped, while a known kind with an impossible value is dropped and counted.
TEST_F(NetworkCtrlSession, UnknownKindsGoToTheNetworkServerAndMalformedOnesAreCounted)
{
    Room(1);
    User& h = U(0);
    GameMessage unknown(200, 8);
    Deliver(h, unknown, U(1).id);
    h.ctrl.Update();
    EXPECT_EQ(h.server.serverMessages, 1);
    const uint32_t before = h.ctrl.GetDroppedMessageCount();
    GameMessage badSlot = BuildSetCPU(0);
    // Byte 4 carries the slot. With four slots numbered 0 to 3, the value 4 is the first one out
    // of range.
    badSlot.bytes[4] = 4;
    Deliver(h, badSlot, U(1).id);
    h.ctrl.Update();
    EXPECT_EQ(h.ctrl.GetDroppedMessageCount(), before + 1);
}

// Checks who may give the order and which slot it may name: the host may not kick itself, a guest
// may not kick at all, and a slot in use is not given to the computer. A kick therefore has to
// come before the takeover of the same slot.
TEST_F(NetworkCtrlSession, KicksAndComputerTakeoversArePushedFiveTimesAndRefusedForTheWrongSlot)
{
    Room(2);
    User& h = U(0);
    const int32_t own = h.Block().myself;
    const int32_t guest = h.Block().FindSlotByUser(U(1).id)->index;
    EXPECT_EQ(h.ctrl.Kick(own), 0) << "the session host's own slot";
    EXPECT_EQ(U(1).ctrl.Kick(own), 0) << "a guest kicks nobody";
    // Throws away what the room setup left in the queue. The five kicks are then counted before
    // any frame runs, so they are five messages queued at once and not one message resent over
    // time.
    Outgoing(h);
    ASSERT_EQ(h.ctrl.Kick(guest), 1);
    const auto kicks = Outgoing(h);
    ASSERT_EQ(kicks.size(), 5u);
    for (const auto& [kind, to] : kicks) {
        EXPECT_EQ(kind, kMsgKick);
        EXPECT_EQ(to, U(1).id);
    }
    EXPECT_EQ(h.server.dropped, std::vector<int32_t>{guest});
    EXPECT_FALSE(h.Block().slots[guest].InUse());

    const int32_t inUse = h.Block().FindSlotByUser(U(2).id)->index;
    EXPECT_EQ(h.ctrl.Send_SetCPU(inUse), 0);
    EXPECT_TRUE(Outgoing(h).empty()) << "a member in use is not taken over";
    EXPECT_EQ(U(1).ctrl.Send_SetCPU(guest), 0) << "a guest's";
    EXPECT_EQ(h.ctrl.Send_SetCPU(guest), 1);
    const auto orders = Outgoing(h);
    // Five times four is 20: the order is queued for every slot's address, whether or not somebody
    // sits there. The host marks its own copy of the slot at once, without waiting for a message.
    EXPECT_EQ(orders.size(), 20u) << "five times to each of the four slots' addresses";
    EXPECT_NE(h.Block().slots[guest].host.flags & kMemberComputer, 0u);
}

// Members with a side get the start three times and a watcher gets it once. The battle host itself
// moves to the playing step within the call, and the others move when the message arrives.
TEST_F(NetworkCtrlSession, TheBattleHostsStartGoesThreeTimesToSideMembersAndMovesEveryoneOn)
{
    Room(2);
    Battle(true);
    // The side is removed in the host's block, from which the receivers of the start are picked,
    // and in the second guest's own block, from which that guest knows its own part.
    for (size_t i : {size_t(0), size_t(2)}) // the second guest watches without a side
        U(i).Block().FindSlotByUser(U(2).id)->host.flags &= ~uint32_t(kMemberSideBits);
    for (size_t i = 0; i <= 2; ++i)
        U(i).Me()->pear.m_BattleStep = Ctrl::kStepLoading;
    EXPECT_EQ(U(1).ctrl.SendBattleStart(), 0) << "only the battle host";
    Outgoing(U(1));
    ASSERT_EQ(U(0).ctrl.SendBattleStart(), 1);
    const auto starts = Outgoing(U(0));
    size_t toSide = 0, toSpectator = 0;
    for (const auto& [kind, to] : starts) {
        EXPECT_EQ(kind, kMsgBattleStart);
        toSide += to == U(1).id;
        toSpectator += to == U(2).id;
    }
    EXPECT_EQ(toSide, 3u);
    EXPECT_EQ(toSpectator, 1u);
    EXPECT_TRUE(U(0).ctrl.IsBattleStep(Ctrl::kStepPlaying));

    // Delivered: the members play; a stale serial moves nobody.
    Deliver(U(1), BuildWordMessage(kMsgBattleStart, 7), U(0).id);
    Deliver(U(2), BuildWordMessage(kMsgBattleStart, 6), U(0).id);
    U(1).ctrl.Update();
    U(2).ctrl.Update();
    EXPECT_TRUE(U(1).ctrl.IsBattleStep(Ctrl::kStepPlaying));
    EXPECT_TRUE(U(2).ctrl.IsBattleStep(Ctrl::kStepLoading));
}

// The battle host compares the side named in a selection with the side of the sender's slot. Both
// selections here come from the first guest and differ only in the side, so the first is refused
// and the second recorded.
TEST_F(NetworkCtrlSession, AMemberSelectsThePlayerOfItsOwnSideOnly)
{
    Room(2);
    Battle(true);
    User& h = U(0);
    h.Me()->pear.m_BattleStep = Ctrl::kStepEntry;
    // Builds the message by hand: the battle serial at byte 4, the side at 8, the choice at 9. The
    // serial has to be the 7 of Battle(), or the message would be refused before its side matters.
    auto select = [](uint8_t side, uint8_t a) {
        GameMessage m(kMsgSelectPlayer, 16);
        m.Put32(4, 7);
        m.Put8(8, side);
        m.Put8(9, a);
        m.Put8(10, 1);
        return m;
    };
    // Side() counts from 1, with 0 meaning none, while the battle record and the messages count
    // sides from 0. Hence the minus one wherever a side is used as an index.
    const int32_t side1 = h.Block().FindSlotByUser(U(1).id)->host.Side() - 1;
    const int32_t side2 = h.Block().FindSlotByUser(U(2).id)->host.Side() - 1;
    Deliver(h, select(uint8_t(side2), 5), U(1).id);
    h.ctrl.Update();
    EXPECT_EQ(h.session.battleRecord.sides[side2].playerSelected, 0) << "another member's side";
    Deliver(h, select(uint8_t(side1), 5), U(1).id);
    h.ctrl.Update();
    EXPECT_EQ(h.session.battleRecord.sides[side1].playerSelected, 1);
    EXPECT_EQ(h.session.battleRecord.sides[side1].choiceA, 5);
    EXPECT_NE(h.ctrl.GetEventFlags() & Ctrl::kEvRecordChanged, 0u);
}

// Follows requests on their whole round: guest to host, and from the host's member list to all
// guests. A guest does not mark its own slot; it sees its request granted only when the list comes
// back.
TEST_F(NetworkCtrlSession, EntryRequestsAndMemberValuesReachTheGuestsThroughTheHost)
{
    Room(2);
    User& h = U(0);
    User& g = U(1);
    // While the room forms no battle its members hold no sides.
    h.Block().flags |= NetMemberBlock::kNoBattleForming;
    Frames(3);
    EXPECT_EQ(g.ctrl.SendEntryRequest(1, 0, 0, 0, 0), 0) << "no side and no side request";
    ASSERT_EQ(g.ctrl.SendEntryRequest(1, 1, 0, 0, 0), 1); // asks for a side
    // Three frames are just enough for that round: the guest sends in the first, the host handles
    // the request and sends its list in the second, and the guests take the list in during the
    // third.
    Frames(3);
    const MemberSlot* atHost = h.Block().FindSlotByUser(g.id);
    ASSERT_NE(atHost, nullptr);
    EXPECT_NE(atHost->host.flags & kMemberAsksSide, 0u);
    EXPECT_NE(g.Me()->host.flags & kMemberAsksSide, 0u) << "the member list brought it back";
    EXPECT_EQ(U(2).Block().FindSlotByUser(g.id)->host.flags & kMemberAsksSide, uint32_t(kMemberAsksSide));

    // The session host gives the side; the ready mark follows the member's own requests.
    h.Block().flags &= uint8_t(~NetMemberBlock::kNoBattleForming);
    // Gives side 2 by writing to the host's block. This happens after the no-forming flag is
    // cleared, because with that flag set the host takes the sides away again.
    h.Block().FindSlotByUser(g.id)->host.flags |= 2;
    ASSERT_EQ(h.ctrl.SendMemberValue(0), 1) << "the session host's own request comes back to itself";
    Frames(3);
    ASSERT_EQ(g.ctrl.SendEntryRequest(1, 0, 0, 0, 0), 1);
    Frames(3);
    EXPECT_NE(h.Block().FindSlotByUser(g.id)->host.flags & kMemberReady, 0u);
    ASSERT_EQ(g.ctrl.SendEntryRequest(0, 0, 0, 0, 0), 1);
    Frames(3);
    EXPECT_EQ(h.Block().FindSlotByUser(g.id)->host.flags & kMemberReady, 0u);

    // A negative value shows that the sign survives the trip through message and member list. The
    // count of 1 belongs to the guest's slot alone; the host's own value sent earlier was counted
    // in the host's slot.
    ASSERT_EQ(g.ctrl.SendMemberValue(-3), 1);
    Frames(3);
    const MemberSlot* value = h.Block().FindSlotByUser(g.id);
    EXPECT_EQ(value->host.memberValue, -3);
    EXPECT_EQ(value->host.valueCount, 1);
    EXPECT_EQ(value->link.latchedValue, -3);
    EXPECT_EQ(U(2).Block().FindSlotByUser(g.id)->host.memberValue, -3);
}

// An ack stops the resend only if its kind belongs to the stored message and its serial is that of
// the current battle. The test writes no serial into the stored decision, so the 7 the acks must
// match is the one Battle() set.
TEST_F(NetworkCtrlSession, AnAckCancelsTheStoredDecisionOfItsKindAndSerialOnly)
{
    Room(1);
    Battle(true);
    User& g = U(1);
    struct Case {
        const char* name;
        uint16_t stored;
        GameMessage ack;
        bool cancels;
    };
    // Builds an ack with the serial at a chosen offset. The two skip acks are read at byte 8, so a
    // 7 placed at byte 4 must not count; without these rows, reading the wrong offset would go
    // unnoticed.
    auto at = [](uint16_t kind, uint16_t size, size_t offset, uint32_t serial) {
        GameMessage m(kind, size);
        m.Put32(offset, serial);
        return m;
    };
    const Case cases[] = {
        {"matching ack", kMsgFixedPlayer, BuildAck(kMsgFixedPlayerAck, 7), true},
        {"another serial", kMsgFixedPlayer, BuildAck(kMsgFixedPlayerAck, 6), false},
        {"another decision's ack", kMsgFixedPlayer, BuildAck(kMsgCPUTeamMemberAck, 7), false},
        {"query ack", kMsgBattleQuery, BuildAck(kMsgBattleQueryAck, 7), true},
        {"skip ack, serial at 8", kMsgFixedAllResultSkip, BuildAck(kMsgFixedAllResultSkipAck, 7), true},
        {"skip ack, serial at 4", kMsgFixedAllResultSkip, at(kMsgFixedAllResultSkipAck, 12, 4, 7), false},
        {"interim ack, serial at 8", kMsgFixedInterimSkip, BuildAck(kMsgFixedInterimSkipAck, 7), true},
        {"interim ack, serial at 4", kMsgFixedInterimSkip, at(kMsgFixedInterimSkipAck, 12, 4, 7), false},
    };
    for (const Case& c : cases) {
        GameMessage decision(c.stored, uint16_t(GameMessageSize(c.stored)));
        ASSERT_EQ(g.buffer.SetRepeat(Ctrl::kDecisionSlot, 10, decision.bytes, NetMessageHeader::ForUser(U(0).id)), 1);
        Deliver(g, c.ack, U(0).id);
        g.ctrl.Update();
        EXPECT_EQ(g.buffer.RepeatInterval(Ctrl::kDecisionSlot) == 0, c.cancels) << c.name;
        // Empties the slot after the rows that must not cancel, so that the next row starts from
        // its own stored message.
        g.buffer.StopRepeat(Ctrl::kDecisionSlot, 0);
    }
}

// The request asks with side 0 and index 9. The answer replaces the side by the answering member's
// own, counted from 0, and returns the index unchanged, so the asker can find the matching entry.
TEST_F(NetworkCtrlSession, ARoundTripRequestIsAnsweredWithTheOwnSideAndIndex)
{
    Room(1);
    Battle(true);
    User& h = U(0);
    User& g = U(1);
    GameMessage request(kMsgRTTCheckRequest, 6);
    request.Put8(4, 0);
    request.Put8(5, 9);
    Deliver(g, request, h.id);
    g.ctrl.Update();
    static uint8_t data[0x10000];
    NetMessageHeader to;
    ASSERT_NE(g.buffer.PopSend(data, sizeof data, to), 0u);
    EXPECT_EQ(NetMessageBuffer::DataKind(data), kMsgRTTCheckResponse);
    EXPECT_EQ(to.UserId(), h.id);
    EXPECT_EQ(data[4], g.ctrl.GetMyPlayerNumber() - 1);
    EXPECT_EQ(data[5], 9);

    // The answer carries no time. On its arrival the host copies the word noted for the request,
    // here 1234 under side 1 and index 9, to the same place in the response table.
    h.session.battleRecord.rttRequest[1][9] = 1234;
    Deliver(h, BuildRTTCheckResponse(1, 9), g.id);
    h.ctrl.Update();
    EXPECT_EQ(h.session.battleRecord.rttResponse[1][9], 1234u);
}

// The member list counter serves as the sign that a host request was carried out. From the guest
// it changes nothing; from the loopback address, the host talking to itself, the list goes out
// once and the counter rises by one.
TEST_F(NetworkCtrlSession, AHostRequestCountsFromTheSessionHostItselfAndAQueryIsAnsweredByIdleMembers)
{
    Room(1);
    User& h = U(0);
    User& g = U(1);
    const uint32_t before = h.Block().infoCounter;
    Deliver(h, BuildWordMessage(kMsgHostRequest, 1), g.id);
    h.ctrl.Update();
    EXPECT_EQ(h.Block().infoCounter, before) << "a guest's host request";
    h.buffer.PushReceive(BuildWordMessage(kMsgHostRequest, 1).bytes, NetMessageHeader::ForUser(Ctrl::kLoopbackUser));
    h.ctrl.Update();
    EXPECT_EQ(h.Block().infoCounter, before + 1);

    // The guest is in no battle, so it answers at once and sends the received word back at byte 4.
    // The word is an arbitrary number here, since an idle member has no serial of its own to
    // compare it with.
    Deliver(g, BuildWordMessage(kMsgBattleQuery, 0xABCD), h.id);
    g.ctrl.Update();
    static uint8_t data[0x10000];
    NetMessageHeader to;
    ASSERT_NE(g.buffer.PopSend(data, sizeof data, to), 0u);
    EXPECT_EQ(NetMessageBuffer::DataKind(data), kMsgBattleQueryAck);
    EXPECT_EQ(ReadU32(data, 4), 0xABCDu);
    EXPECT_EQ(to.UserId(), h.id);
}

// Two ways out with the same return value of 0. A member with a slot hands the request to the
// server and waits in the leaving state; without an own slot the session is dropped on the spot,
// resends included, and the server is not asked.
TEST_F(NetworkCtrlSession, LeavingAsksTheServerAndWithoutAMyselfSlotDropsTheSession)
{
    Room(1);
    User& g = U(1);
    EXPECT_EQ(g.ctrl.LeaveSession(), 0) << "the server takes the request";
    EXPECT_EQ(g.server.leaves, 1);
    EXPECT_EQ(g.Block().state, NetMemberBlock::kLeaving);

    User& h = U(0);
    const GameMessage kick = BuildKick();
    for (int32_t slot = 0; slot < 10; ++slot)
        h.buffer.SetRepeat(slot, 10, kick.bytes, NetMessageHeader::ForUser(g.id));
    h.Block().myself = -1; // the member list holds no slot with the local user's id
    EXPECT_EQ(h.ctrl.LeaveSession(), 0);
    EXPECT_EQ(h.server.leaves, 0) << "nothing to leave through the server";
    EXPECT_FALSE(h.Block().IsExistSession());
    for (int32_t slot = 0; slot < 10; ++slot)
        EXPECT_EQ(h.buffer.RepeatInterval(slot), 0) << slot;
}

// The room counts as idle while no human member is at a step, and both end steps of the leader
// count as returned. The session host gets false for IsLeaderReturned, since it has no leader
// other than itself to wait for.
TEST_F(NetworkCtrlSession, TheRoomQueriesReadTheMemberSteps)
{
    Room(2);
    User& g = U(1);
    EXPECT_TRUE(g.ctrl.IsRoomIdle());
    EXPECT_TRUE(g.ctrl.IsMatchKindZero());
    EXPECT_FALSE(g.ctrl.IsLeaderReturned());
    MemberSlot* leader = g.Block().Leader();
    ASSERT_NE(leader, nullptr);
    for (uint8_t step : {uint8_t(Ctrl::NETBATTLESTEP_BATTLE_RETURN), uint8_t(Ctrl::kStepLeftAfterError)}) {
        leader->pear.m_BattleStep = step;
        EXPECT_TRUE(g.ctrl.IsLeaderReturned()) << int(step);
        EXPECT_FALSE(g.ctrl.IsRoomIdle()) << "a member at a step";
    }
    leader->pear.m_BattleStep = 0;
    // The computer mark outweighs the battle mark set with it: the slot is in a battle and the
    // room is still idle.
    leader->host.flags |= kMemberComputer | kMemberBattle;
    EXPECT_TRUE(g.ctrl.IsRoomIdle()) << "a computer player does not keep the room busy";
    EXPECT_FALSE(U(0).ctrl.IsLeaderReturned()) << "the session host is its own leader";
    g.Block().header.bytes[NetSessionHeader::kModeWordAt] = 0x21;
    EXPECT_FALSE(g.ctrl.IsMatchKindZero());
}

// Runs the whole way of the room fields: from the club work and the profile card into the own peer
// record, and from there to the other member's copy. The first word joins two 16-bit values with
// the second on top, so 0x0384 and 0x0085 give 0x00850384.
TEST_F(NetworkCtrlSession, EveryFrameTheOwnRoomFieldsGoIntoTheOwnPeerRecordAndReachTheOthers)
{
    struct Club final : IClubRoomWork {
        ClubRoomSummary GetSummary() override { return {}; }
        AvatarLook GetAvatarLook() override
        {
            // The values 3 to 7 are all different, so the packed words show where each byte went:
            // bytes 0, 1, 3 and 4 form 0x03040607, and byte 2, with the value 5, goes alone to the
            // top of the next word.
            AvatarLook look;
            look.values[0] = 0x0384;
            look.values[1] = 0x0085;
            for (uint8_t i = 0; i < 5; ++i)
                look.bytes[i] = uint8_t(i + 3); // appearance values 3 to 7
            return look;
        }
        uint32_t GetMemberRoomWord(int32_t slot) override { return 0xA000u + uint32_t(slot); }
    } club;
    SetClubRoomWork(&club);
    // Takes the club pointer back on every way out, including an early return by ASSERT. It is
    // declared after the club object and so runs before that object is destroyed; no pointer to a
    // dead local remains installed.
    struct Restore {
        ~Restore() { SetClubRoomWork(nullptr); }
    } restore;
    Room(1);
    // The room value of each member's own profile card (its word at 21192).
    for (size_t u : {size_t(0), size_t(1)})
        plat::bytes::Put16(U(u).session.PtrMyProfileCard()->Card() + 21192, uint16_t(0x0700 + u));
    // The cards are changed after the room has settled, so the new values need one more signal
    // period to travel, plus two frames for sending and receiving.
    Frames(int32_t(Ctrl::kSignalFrames) + 2);
    for (size_t u : {size_t(0), size_t(1)}) {
        const MemberSlot* me = U(u).Me();
        ASSERT_NE(me, nullptr);
        EXPECT_EQ(me->pear.profileValue, 0x0700 + u);
        EXPECT_EQ(U(1 - u).Block().slots[me->index].pear.profileValue, 0x0700 + u) << "the other end's copy";
        EXPECT_EQ(me->pear.roomFieldMark, 1);
        EXPECT_EQ(me->pear.roomWords[0], 0x00850384u);
        EXPECT_EQ(me->pear.roomWords[1], 0x03040607u) << "bytes 3, 4, 6 and 7";
        EXPECT_EQ(me->pear.roomWords[2], 0x05000000u) << "byte 5";
        EXPECT_EQ(me->pear.roomWords[3], 0xA000u + me->index);
        // The other end holds the same in its copy of this member's peer record.
        const MemberSlot& copy = U(1 - u).Block().slots[me->index];
        EXPECT_EQ(copy.pear.roomWords[1], 0x03040607u) << u;
        EXPECT_EQ(copy.pear.roomWords[3], 0xA000u + me->index) << u;
    }
}

// One frame without any session is enough, as these polls do not depend on a room. The second
// check masks all the other query events together, so a single one raised without a started query
// fails it.
TEST_F(NetworkCtrlSession, TheQueriesThisPlatformAnswersAtOnceMarkEveryFrame)
{
    Frame();
    const uint64_t events = U(0).ctrl.GetEventFlags();
    EXPECT_NE(events & Ctrl::kEvFourthQueryDone, 0u);
    // The text check reports only a check that was started (none here).
    const uint64_t quiet = Ctrl::kEvIndexQueryDone | Ctrl::kEvIndexQueryFailed | Ctrl::kEvSecondIndexQueryDone |
                           Ctrl::kEvSecondIndexQueryFailed | Ctrl::kEvThirdQueryDone | Ctrl::kEvThirdQueryFailed |
                           Ctrl::kEvTextAccepted | Ctrl::kEvTextRejected | Ctrl::kEvFourthQueryFailed;
    EXPECT_EQ(events & quiet, 0u);
}

// The closed state is worked out again in each frame from the host's own battle mark, so it goes
// on when the mark appears and off when it is removed. No call has to reopen the room.
TEST_F(NetworkCtrlSession, TheSessionHostClosesItsRoomToJoinsWhileItsOwnSlotPlaysABattle)
{
    Room(1);
    Frame();
    EXPECT_FALSE(U(0).server.IsJoinClosed());
    Battle(true);
    Frame();
    EXPECT_TRUE(U(0).server.IsJoinClosed());
    EXPECT_FALSE(U(1).server.IsJoinClosed()) << "a guest's server hosts nothing";
    // The marks are cleared in all blocks, not only in the host's, so that the guest does not go
    // on holding a battle that the host has ended.
    for (auto& u : users)
        for (MemberSlot& slot : u->Block().slots)
            slot.host.flags &= ~uint32_t(kMemberBattle | kMemberBattleHost);
    Frame();
    EXPECT_FALSE(U(0).server.IsJoinClosed());
}

// Tells which header bits count as a change of the room's mode. Each row flips bits in one byte;
// the second row flips bit 8 of the mode word, which is stored but raises no event.
TEST_F(NetworkCtrlSession, AGuestIsToldWhenTheRoomsModeChanges)
{
    Room(1);
    User& h = U(0);
    User& g = U(1);
    struct Case {
        const char* name;
        size_t at;
        uint8_t value;
        bool told;
    };
    const Case cases[] = {
        {"match kind", NetSessionHeader::kModeWordAt, 0x01, true},
        {"bits 8-11 are not the mode", NetSessionHeader::kModeWordAt + 1, 0x01, false},
        {"the room word after it", NetSessionHeader::kRoomWordAt, 0x05, true},
    };
    for (const Case& c : cases) {
        NetMemberBlock changed = h.Block();
        // The header starts from the guest's present one, so the flipped bits are the only
        // difference. Applied rows stay in the guest's header, so copying the host's instead would
        // bring back earlier differences and raise the event for the wrong reason. The counter is
        // one above the guest's, which makes the list new.
        changed.header = g.Block().header;
        changed.header.bytes[c.at] ^= c.value;
        changed.infoCounter = g.Block().infoCounter + 1;
        Deliver(g, BuildSessionInfo(changed), h.id);
        g.ctrl.Update();
        EXPECT_EQ((g.ctrl.GetEventFlags() & Ctrl::kEvRoomChanged) != 0, c.told) << c.name;
    }
}

// A slot goes from idle through connecting to connected, and the request answers null until the
// peer's profile block is there as well. The same call starts the connection and polls it, so
// callers simply repeat it.
TEST_F(NetworkCtrlSession, APeerConnectionAnswersNoneWhileConnectingThenItsRecord)
{
    NetSession& s = U(0).session;
    const QX_UserID member = QX_UserID::FromU64(U(1).id);
    EXPECT_EQ(s.RequestPeerConnection(member, 1), nullptr) << "the first request starts connecting";
    EXPECT_EQ(s.peerConnections[1].status, NetSession::kPeerConnecting);
    EXPECT_EQ(s.peerConnections[1].target.ToU64(), U(1).id);
    EXPECT_EQ(s.RequestPeerConnection(member, 1), nullptr) << "asking again waits for the same connection";
    EXPECT_EQ(s.peerConnections[1].status, NetSession::kPeerConnecting);
    EXPECT_EQ(online::GetConnectionState(U(1).id), online::kConnectionConnecting);
    // Callbacks move the connection to connected, but no frame has run, so no profile part can
    // have come yet. This separates the two conditions for a non-null answer.
    online::RunCallbacks();
    EXPECT_EQ(s.RequestPeerConnection(member, 1), nullptr) << "connected, the peer's block not here yet";
    EXPECT_EQ(s.peerConnections[1].status, NetSession::kPeerConnected);
    Frames(3);
    EXPECT_EQ(s.RequestPeerConnection(member, 1), &s.peerConnections[1]);
    EXPECT_EQ(s.RequestPeerConnection(member, 1), &s.peerConnections[1]) << "a connected slot stays connected";
    EXPECT_FALSE(s.IsFirstPeerConnected()) << "slot 0 was never asked";

    // Asked for another user, the slot starts over for that one.
    EXPECT_EQ(s.RequestPeerConnection(QX_UserID::FromU64(U(2).id), 1), nullptr);
    EXPECT_EQ(s.peerConnections[1].target.ToU64(), U(2).id);
    EXPECT_EQ(s.peerConnections[1].status, NetSession::kPeerConnecting);

    // Outside the five slots, or nobody: nothing, and nothing changes.
    EXPECT_EQ(s.RequestPeerConnection(member, 5), nullptr);
    EXPECT_EQ(s.RequestPeerConnection(member, -1), nullptr);
    EXPECT_EQ(s.RequestPeerConnection(QX_UserID(), 0), nullptr);
    EXPECT_EQ(s.peerConnections[0].status, NetSession::kPeerIdle);
}

// Despite its name, IsFirstPeerConnected is true here only at status kPeerFailed; at connecting
// and connected it is false. The rows build on one another: they share slot 0 and each begins with
// the status the row before it left.
TEST_F(NetworkCtrlSession, TheFirstPeerConnectedWordFollowsTheStatusOfSlotZero)
{
    NetSession& s = U(0).session;
    const QX_UserID stranger = QX_UserID::FromU64(12345);
    const QX_UserID member = QX_UserID::FromU64(U(3).id);
    struct Step {
        const char* name;
        QX_UserID user;
        bool pump;
        bool reset;
        int32_t status;
        bool first;
    };
    const Step steps[] = {
        {"a member: connecting", member, false, false, NetSession::kPeerConnecting, false},
        {"a member: connected", member, true, false, NetSession::kPeerConnected, false},
        {"a user the platform cannot reach: status 100", stranger, false, false, NetSession::kPeerFailed, true},
        {"the same user is not tried again", stranger, true, false, NetSession::kPeerFailed, true},
        {"the own user cannot be reached either", QX_UserID::FromU64(U(0).id), false, false,
         NetSession::kPeerFailed, true},
        {"after a reset, a member again", member, false, true, NetSession::kPeerConnecting, false},
    };
    for (const Step& step : steps) {
        // The reset comes before the callbacks and the request, because a failed target is
        // otherwise not tried again. After the reset the member starts at connecting as on a first
        // request.
        if (step.reset)
            s.ResetPeerConnection(0);
        if (step.pump)
            online::RunCallbacks();
        s.RequestPeerConnection(step.user, 0);
        EXPECT_EQ(s.peerConnections[0].status, step.status) << step.name;
        EXPECT_EQ(s.IsFirstPeerConnected(), step.first) << step.name;
    }
    s.ResetPeerConnection(0);
    EXPECT_FALSE(s.IsFirstPeerConnected());
    EXPECT_EQ(s.peerConnections[0].target.ToU64(), 0u);
}

// A peer's public profile block comes over the connection in parts once it is up: asked
// for by the controller, sent by the peer's controller from its lobby information, asked
// again while parts are missing. Until it is whole the connection answers no record.
TEST_F(NetworkCtrlSession, APeersProfileBlockArrivesInPartsAndIsAskedForAgainWhilePartsAreMissing)
{
    NetSession& s = U(0).session;
    uint8_t* theirs = U(1).session.PtrLobbyInfo()->ownProfile;
    // A pattern that changes from byte to byte, so the comparison below would not pass for a block
    // that was left blank or filled with one value.
    for (size_t i = 0; i < NetSession::LobbyInfo::kProfileBytes; ++i)
        theirs[i] = uint8_t(i * 7 + 3);
    const QX_UserID peer = QX_UserID::FromU64(U(1).id);
    EXPECT_EQ(s.RequestPeerConnection(peer, 0), nullptr);
    online::RunCallbacks();
    EXPECT_EQ(s.RequestPeerConnection(peer, 0), nullptr);
    ASSERT_EQ(s.peerConnections[0].status, NetSession::kPeerConnected);
    // The peer hears the first request but its answer is lost.
    U(1).silent = true;
    // Three frames let the request go out and the peer handle it, while the silent flag loses the
    // answer. No part has arrived, so the request must still answer null although the connection
    // is up.
    Frames(3);
    U(1).silent = false;
    EXPECT_EQ(s.peerConnections[0].profileParts, 0u);
    EXPECT_EQ(s.RequestPeerConnection(peer, 0), nullptr);
    // Waits until the next time the controller asks for missing parts, with three frames more for
    // the request and the parts to travel.
    Frames(NetSession::kProfileAskFrames + 3);
    ASSERT_EQ(s.RequestPeerConnection(peer, 0), &s.peerConnections[0]) << "asked again and answered";
    EXPECT_EQ(std::memcmp(s.peerConnections[0].profile, theirs, NetSession::LobbyInfo::kProfileBytes), 0);
    // Parts from somebody who is not the connection's peer, or out of shape, are not taken.
    const uint8_t before = s.peerConnections[0].profile[5];
    // The filler 0xEE differs from the true byte checked below: byte 5 of the pattern is 5 * 7 + 3
    // = 38.
    uint8_t other[NetSession::LobbyInfo::kProfileBytes];
    std::memset(other, 0xEE, sizeof other);
    Deliver(U(0), BuildProfilePart(other, sizeof other, 0), U(2).id);
    // Both misshapen parts come from the right peer, so only their offset at byte 4 can get them
    // refused: 7 is not the start of a part, and part size times part count lies just behind the
    // last one and would write past the block.
    GameMessage skewed = BuildProfilePart(other, sizeof other, 0);
    skewed.Put32(4, 7);
    Deliver(U(0), skewed, U(1).id);
    GameMessage past = BuildProfilePart(other, sizeof other, 0);
    past.Put32(4, uint32_t(NetSession::kProfilePartBytes) * uint32_t(NetSession::kProfileParts));
    Deliver(U(0), past, U(1).id);
    U(0).ctrl.Update();
    EXPECT_EQ(s.peerConnections[0].profile[5], before);
    s.ResetPeerConnection(0);
}

// A player who keeps asking for the own block gets it whole at most once every 30 frames,
// however often the asks come (an answer lost on the way is asked for again after 60);
// another player asking meanwhile is answered.
TEST_F(NetworkCtrlSession, APlayerWhoKeepsAskingForTheProfileIsAnsweredOncePerPause)
{
    User& me = U(1);
    // One frame of the controller, an ask from `from` first when given; the parts it sent
    // to `to`.
    auto frame = [&](uint64_t from, uint64_t to) {
        // Uses one controller's Update and not Frame(), so that nothing but the given ask reaches
        // it. Emptying the queue and then stepping the buffer's frame stands in for the end of a
        // frame, as KeyFrame does it.
        if (from != 0)
            Deliver(me, BuildProfileRequest(), from);
        me.ctrl.Update();
        size_t n = 0;
        for (const auto& [kind, user] : Outgoing(me))
            n += kind == kMsgProfilePart && user == to;
        me.buffer.NextFrame();
        return n;
    };
    const size_t whole = size_t(NetSession::kProfileParts);
    EXPECT_EQ(frame(U(0).id, U(0).id), whole);
    size_t again = 0;
    // Twenty asks in the twenty frames after the first answer all fall into the pause. User 2 then
    // asks in the next frame and gets the whole block, so the pause is kept per player. Ten empty
    // frames later user 0's pause is over.
    for (int i = 0; i < 20; ++i)
        again += frame(U(0).id, U(0).id);
    EXPECT_EQ(again, 0u) << "asked again at once";
    EXPECT_EQ(frame(U(2).id, U(2).id), whole) << "another player";
    for (int i = 0; i < 10; ++i)
        frame(0, 0);
    // This is 32 frames after the first answer but only 12 after user 0's last refused ask. The
    // pause is therefore counted from the answer; refused asks do not prolong it.
    EXPECT_EQ(frame(U(0).id, U(0).id), whole) << "after the pause";
}

// The older lobby's data-code window reaches its target through connection slot 0 of the
// installed controller's session record.
TEST_F(NetworkCtrlSession, TheLobbyWindowsWaitForTheirTargetOverTheSessionsFirstConnection)
{
    using Scene::Common::UI::LobbyWindowState;
    // Installs user 0's controller for the whole process, since the window finds its session
    // through it. This and the network flow state are put back at the end of the test.
    SetNetworkCtrl(&U(0).ctrl);
    Scene::Common::UI::SetLobbyWindowServices(nullptr);
    const NetworkFlow::State kept = NetworkFlow::GetInstance();
    NetworkFlow::GetInstance().flow = NetworkFlow::kFlowMenu;

    LobbyWindowState reach;
    // WaitForTarget is called once per frame by its user: 0 means still waiting, 1 that the
    // target's record is there, -1 that it cannot be reached. The calls here go through opening,
    // connecting and waiting for the block, one stage at a time.
    reach.SetTarget(QX_UserID::FromU64(U(2).id), 0, 0);
    EXPECT_EQ(reach.WaitForTarget(), 0) << "the first call opens the message";
    EXPECT_EQ(reach.WaitForTarget(), 0) << "connecting";
    online::RunCallbacks();
    EXPECT_EQ(reach.WaitForTarget(), 0) << "connected, the block on its way";
    Frames(3);
    EXPECT_EQ(reach.WaitForTarget(), 1);
    EXPECT_EQ(reach.connection, LobbyWindowState::kPeerExists);
    EXPECT_FALSE(reach.HasConnectionFault());

    LobbyWindowState unreachable;
    // A second window takes over the same slot 0, which still holds the first window's peer. Its
    // first call clears that slot, and only the second asks for the new user, who fails at once.
    unreachable.SetTarget(QX_UserID::FromU64(12345), 0, 0);
    EXPECT_EQ(unreachable.WaitForTarget(), 0) << "the first call resets slot 0";
    EXPECT_EQ(U(0).session.peerConnections[0].status, NetSession::kPeerIdle);
    EXPECT_EQ(unreachable.WaitForTarget(), -1);
    EXPECT_EQ(unreachable.connection, LobbyWindowState::kFirstPeerConnected);

    NetworkFlow::GetInstance() = kept;
    SetNetworkCtrl(nullptr);
}

// The player card's battle history pages four battles per scroll position through the
// target's connected peer: its page count comes from the battle count of the peer's block.
TEST_F(NetworkCtrlSession, TheCardsBattleHistoryPagesByTheConnectedPeersBattleCount)
{
    using Scene::Common::UI::LobbyWindowState;
    // The page count is the battle count divided by four and rounded up, at least 1 and at most
    // 25: 5 battles need 2 pages and 57 need 15. Without a complete block the answer is 1, so the
    // card has a valid page from the start.
    SetNetworkCtrl(&U(0).ctrl);
    Scene::Common::UI::SetLobbyWindowServices(nullptr);
    LobbyWindowState card;
    card.SetTarget(QX_UserID::FromU64(U(2).id), 0, 0);
    card.pageKind = 1;
    EXPECT_EQ(card.GetPageCount(), 1) << "connecting: no block yet";
    online::RunCallbacks();
    EXPECT_EQ(card.GetPageCount(), 1) << "connected: the block on its way";
    Frames(3);
    NetSession::PeerConnection& peer = U(0).session.peerConnections[0];
    struct Case {
        uint32_t battles;
        int32_t pages;
    } const cases[] = {{0, 1}, {4, 1}, {5, 2}, {9, 3}, {57, 15}, {100, 25}, {250, 25}, {0xFFFFFFFFu, 25}};
    for (const Case& c : cases) {
        // Writes the count into the peer's block as four bytes, lowest first. The last row uses
        // the largest 32-bit value, which would turn the page count negative or small if it were
        // rounded up in 32 bits or read as signed.
        for (int i = 0; i < 4; ++i)
            peer.profile[ProfileBlock::kRankLobbyBattles + size_t(i)] = uint8_t(c.battles >> (8 * i));
        EXPECT_EQ(card.GetPageCount(), c.pages) << c.battles;
        ASSERT_EQ(peer.status, NetSession::kPeerConnected) << c.battles;
    }
    // Thirty steps are more than the 25 pages, so the page must stop at the last index, 24, and
    // not wrap or run past it.
    for (int32_t i = 0; i < 30; ++i)
        card.NextPage();
    EXPECT_EQ(card.GetPage(), 24) << "the last scroll position of a capped count";

    // Another user's connection answers no count for this target.
    card.SetTarget(QX_UserID::FromU64(12345), 0, 0);
    EXPECT_EQ(card.GetPageCount(), 1);
    U(0).session.ResetPeerConnection(0);
    SetNetworkCtrl(nullptr);
}

// The first call starts the update, further calls wait, and the call after the end returns 1 and
// sets the state back to idle. It returns 1 for a failed update too; success and failure are told
// apart by the event flags alone.
TEST_F(NetworkCtrlSession, TheMatchStartWaitsForTheFirstRoomUpdateWhichEndsInTheEventsOnce)
{
    GAMESTEAM_COnlineStorageTransfer& transfer = *GAMESTEAM_COnlineStorageTransfer::GetInstance();
    const GAMESTEAM_COnlineStorageTransfer::TransferStates kept = transfer.GetStates();
    Room(1);
    User& h = U(0);
    struct Case {
        const char* name;
        int32_t answer;
        uint64_t bit;
    };
    const Case cases[] = {
        {"done", kNetDone, Ctrl::kEvRoomUpdateDone},
        {"failed", kNetFailed, Ctrl::kEvRoomUpdateFailed},
    };
    for (const Case& c : cases) {
        h.server.roomUpdateAnswer = c.answer;
        // Set to ended first, so that the reset to not started by the opening call can be seen.
        // The transfer object is shared by the process, hence the saved states that are put back
        // last.
        transfer.SetStates({GAMESTEAM_COnlineStorageTransfer::kEnded, GAMESTEAM_COnlineStorageTransfer::kEnded,
                            GAMESTEAM_COnlineStorageTransfer::kEnded});
        EXPECT_EQ(h.ctrl.WaitRoomUpdate(), 0) << c.name << ": it starts the update";
        EXPECT_EQ(h.server.GetRoomUpdateState(0), kNetBusy) << c.name;
        EXPECT_EQ(transfer.GetStates().download, GAMESTEAM_COnlineStorageTransfer::kNotStarted) << c.name;
        EXPECT_EQ(transfer.GetStates().upload, GAMESTEAM_COnlineStorageTransfer::kNotStarted) << c.name;
        EXPECT_EQ(transfer.GetStates().third, GAMESTEAM_COnlineStorageTransfer::kNotStarted) << c.name;
        EXPECT_EQ(h.ctrl.WaitRoomUpdate(), 0) << c.name << ": a running update is not started again";
        // The frame lets the controller poll the server and raise the event. The flag lasts for
        // this frame only, so it is checked before the next one.
        Frame();
        EXPECT_EQ(h.ctrl.GetEventFlags() & (Ctrl::kEvRoomUpdateDone | Ctrl::kEvRoomUpdateFailed), c.bit) << c.name;
        EXPECT_EQ(h.ctrl.WaitRoomUpdate(), 1) << c.name;
        EXPECT_EQ(h.server.GetRoomUpdateState(0), kNetIdle) << c.name << ": the end is reported once";
        Frame();
        EXPECT_EQ(h.ctrl.GetEventFlags() & (Ctrl::kEvRoomUpdateDone | Ctrl::kEvRoomUpdateFailed), 0u) << c.name;
    }
    // Nothing starts the second update on this platform: its poll stays idle.
    EXPECT_EQ(h.server.StartRoomUpdate(1), kNetIdle);
    Frame();
    EXPECT_EQ(h.server.GetRoomUpdateState(1), kNetIdle);
    EXPECT_EQ(h.ctrl.GetEventFlags() & (Ctrl::kEvSecondRoomUpdateDone | Ctrl::kEvSecondRoomUpdateFailed), 0u);
    transfer.SetStates(kept);
}

// ---- Battles ---------------------------------------------------------------------------------

GameMessage FixedPlayer(uint32_t serial, uint8_t side, uint8_t a, uint8_t b)
{
    // The battle serial lies at byte 4, the side at byte 8 counted from 0, and the two choices at
    // 9 and 10. The remaining bytes of the 28 are not set here.
    GameMessage m(kMsgFixedPlayer, 28);
    m.Put32(4, serial);
    m.Put8(8, side);
    m.Put8(9, a);
    m.Put8(10, b);
    return m;
}


// The host and two guests hold slots 0 to 2, so the computer goes to slot 3. Having sides is not
// enough: the battle forms after all three human members have reported ready, and the computer
// slot is not asked.
TEST_F(NetworkCtrlSession, ABattleFormsWithThreeReadyMembersAndOneComputerSlot)
{
    Room(2);
    User& h = U(0);
    h.ctrl.Send_SetCPU(3);
    Frames(3);
    for (size_t u = 0; u < 3; ++u)
        EXPECT_NE(U(u).Me()->host.Side(), 0) << "three members: every one has a side";
    EXPECT_FALSE(h.Me()->IsBattleMember()) << "nobody ready yet";
    for (size_t u = 0; u < 3; ++u)
        ASSERT_EQ(U(u).ctrl.SendEntryRequest(1, 0, 0, 0, 0), 1);
    // Covers the way from the ready requests to the host, through the forming, to the member list
    // that takes the guests to the entry step. Serial and battle host are read only after that.
    Frames(4);
    const uint32_t serial = h.Me()->host.battleSerial;
    EXPECT_NE(serial, 0u);
    for (const MemberSlot& s : h.Block().slots) {
        EXPECT_TRUE(s.IsBattleMember()) << "slot " << s.index;
        EXPECT_EQ(s.host.battleSerial, serial);
    }
    EXPECT_NE(h.Me()->host.flags & kMemberBattleHost, 0u) << "the session host hosts the battle";
    for (size_t u = 0; u < 3; ++u) {
        SCOPED_TRACE(u);
        EXPECT_EQ(U(u).ctrl.GetBattleSerial(), serial);
        EXPECT_EQ(U(u).Me()->pear.m_BattleStep, Ctrl::kStepEntry) << "entered";
        for (int32_t side = 0; side < 3; ++side)
            EXPECT_GE(U(u).Block().sidePeers[side], 0) << "side peer " << side;
    }
    EXPECT_EQ(h.ctrl.IsAllBattlersLoaded(), false);
}

// The sides are checked first, so their absence at the end must come from the flag. Everybody asks
// to be ready after the flag is set, and with four members that would otherwise start a battle.
TEST_F(NetworkCtrlSession, TheNoFormingFlagFormsNoBattleAndClearsEverySide)
{
    Room(3);
    User& h = U(0);
    for (size_t u = 0; u < 4; ++u)
        ASSERT_NE(h.Block().slots[U(u).Me()->index].host.Side(), 0);
    h.Block().flags |= NetMemberBlock::kNoBattleForming;
    for (size_t u = 0; u < 4; ++u)
        U(u).ctrl.SendEntryRequest(1, 0, 0, 0, 0);
    Frames(4);
    for (const MemberSlot& s : h.Block().slots) {
        EXPECT_EQ(s.host.Side(), 0) << "slot " << s.index;
        EXPECT_FALSE(s.IsBattleMember());
    }
}

// With match kind 1 a single person is enough. The host gets side 1 without any guests, but the
// battle still waits for its ready mark. Computers have nothing to load, so IsAllBattlersLoaded is
// true as soon as the battle exists.
TEST_F(NetworkCtrlSession, MatchKindOneFormsABattleOfOneMemberWithThreeComputers)
{
    Create();
    User& h = U(0);
    plat::bytes::Put32(h.Block().header.bytes + NetSessionHeader::kModeWordAt, 1);
    Frame();
    EXPECT_EQ(h.Me()->host.Side(), 1);
    for (int32_t slot = 1; slot < 4; ++slot)
        h.ctrl.Send_SetCPU(slot);
    Frame();
    EXPECT_FALSE(h.Me()->IsBattleMember()) << "not ready";
    ASSERT_EQ(h.ctrl.SendEntryRequest(1, 0, 0, 0, 0), 1);
    Frames(2);
    EXPECT_TRUE(h.Me()->IsBattleMember());
    EXPECT_NE(h.Me()->host.flags & kMemberBattleHost, 0u);
    EXPECT_EQ(h.Me()->pear.m_BattleStep, Ctrl::kStepEntry);
    EXPECT_TRUE(h.ctrl.IsAllBattlersLoaded()) << "nobody else to wait for";
}

// Goes through the checks a decision must pass, in turn: the sender's own side, the battle serial,
// and then the recording with its ack. The refused ones get no ack, so an honest sender would go
// on resending.
TEST_F(NetworkCtrlSession, TheBattleHostRecordsDecisionsForTheSendersOwnSideAndAcknowledgesThem)
{
    Room(2);
    Battle(true);
    User& h = U(0);
    h.Me()->pear.m_BattleStep = Ctrl::kStepEntry;
    NetBattleRecord& record = h.session.battleRecord;
    const int32_t side1 = h.Block().FindSlotByUser(U(1).id)->host.Side() - 1;
    const int32_t side2 = h.Block().FindSlotByUser(U(2).id)->host.Side() - 1;

    // A forged decision for another member's side: nothing recorded, no ack.
    Deliver(h, FixedPlayer(7, uint8_t(side2), 9, 9), U(1).id);
    h.ctrl.Update();
    EXPECT_EQ(record.sides[side2].playerFixed, 0);
    for (const auto& [kind, to] : Outgoing(h))
        EXPECT_NE(kind, kMsgFixedPlayerAck);
    // Another battle's serial: ignored.
    Deliver(h, FixedPlayer(6, uint8_t(side1), 9, 9), U(1).id);
    h.ctrl.Update();
    EXPECT_EQ(record.sides[side1].playerFixed, 0);

    Deliver(h, FixedPlayer(7, uint8_t(side1), 3, 4), U(1).id);
    h.ctrl.Update();
    EXPECT_EQ(record.sides[side1].playerFixed, 1);
    EXPECT_EQ(record.sides[side1].choiceA, 3);
    EXPECT_EQ(record.sides[side1].choiceB, 4);
    bool acked = false;
    bool published = false;
    // Only Update ran, no whole frame, so the ack and the published record are still in the queue.
    // Their order does not matter, as both are merely looked for.
    for (const auto& [kind, to] : Outgoing(h)) {
        acked = acked || (kind == kMsgFixedPlayerAck && to == U(1).id);
        published = published || kind == kMsgBattleInfo;
    }
    EXPECT_TRUE(acked);
    EXPECT_TRUE(published) << "the match record goes out in the same frame";

    // A second decision updates; a late selection changes nothing.
    Deliver(h, FixedPlayer(7, uint8_t(side1), 5, 6), U(1).id);
    h.ctrl.Update();
    EXPECT_EQ(record.sides[side1].choiceA, 5);
    GameMessage select(kMsgSelectPlayer, 16);
    select.Put32(4, 7);
    select.Put8(8, uint8_t(side1));
    select.Put8(9, 1);
    select.Put8(10, 1);
    Deliver(h, select, U(1).id);
    h.ctrl.Update();
    EXPECT_EQ(record.sides[side1].choiceA, 5);
    EXPECT_EQ(record.sides[side1].playerSelected, 0);

    // The session host speaks for a computer side.
    h.Block().slots[3].host.flags |= kMemberComputer;
    h.buffer.PushReceive(FixedPlayer(7, 3, 8, 8).bytes, NetMessageHeader::ForUser(Ctrl::kLoopbackUser));
    h.ctrl.Update();
    EXPECT_EQ(record.sides[3].playerFixed, 1);
    // A guest may not.
    record.sides[3].playerFixed = 0;
    Deliver(h, FixedPlayer(7, 3, 8, 8), U(2).id);
    h.ctrl.Update();
    EXPECT_EQ(record.sides[3].playerFixed, 0);
}

// The decision is sent once and also kept in the decision slot, which repeats it until the battle
// host's ack arrives; a lost message thus costs time but not the choice. SendDecision takes the
// side counted from 1, while the record is indexed from 0.
TEST_F(NetworkCtrlSession, TheCharacterSelectsDecisionIsTheOwnSidesFixedPlayerUntilAcknowledged)
{
    Room(1);
    Battle(true);
    User& h = U(0);
    User& g = U(1);
    const int32_t side = g.Me()->host.Side();
    ASSERT_GE(side, 1);
    g.ctrl.SendDecision(side, 3, 4, 0, 0, 0, 0, 0x5);
    EXPECT_NE(g.buffer.RepeatInterval(Ctrl::kDecisionSlot), 0) << "kept until the battle host answers";
    Frames(4);
    const NetBattleSide& record = h.session.battleRecord.sides[side - 1];
    EXPECT_EQ(record.playerFixed, 1);
    EXPECT_EQ(record.choiceA, 3);
    EXPECT_EQ(record.choiceB, 4);
    EXPECT_EQ(g.buffer.RepeatInterval(Ctrl::kDecisionSlot), 0) << "the ack ends the resend";
}

// The query has a side effect: while a battle slot stands empty, a call fills one with a computer
// and answers false. With slots 2 and 3 empty, two calls are spent on that and the third answers
// true. The host's own step, left at entry, does not hold the gate.
TEST_F(NetworkCtrlSession, TheInterimGateTurnsOneVacatedSlotIntoAComputerPerCall)
{
    Room(1);
    Battle(true);
    User& h = U(0);
    MemberSlot* guest = h.Block().FindSlotByUser(U(1).id);
    guest->pear.m_BattleStep = Ctrl::kStepInterimDone;
    // Two slots nobody holds.
    EXPECT_FALSE(h.ctrl.IsAllBattlersInterimDone());
    int32_t computers = 0;
    for (const MemberSlot& s : h.Block().slots)
        computers += (s.host.flags & kMemberComputer) != 0 ? 1 : 0;
    EXPECT_EQ(computers, 1);
    EXPECT_FALSE(h.ctrl.IsAllBattlersInterimDone());
    EXPECT_TRUE(h.ctrl.IsAllBattlersInterimDone());
    guest->pear.m_BattleStep = Ctrl::kStepPlaying;
    EXPECT_FALSE(h.ctrl.IsAllBattlersInterimDone()) << "the guest is not done";
}

// The argument is a side counted from 0 and not a slot. The guest sits in slot 1 but plays side 3,
// so member 2 must give the 42 stored for slot 1. The 99 of slot 3 must not show up, as nobody
// plays side 4.
TEST_F(NetworkCtrlSession, AMembersPingIsTheServersForTheSlotThatPlaysItsSide)
{
    Room(1);
    User& h = U(0);
    const int32_t guestSlot = h.Block().FindSlotByUser(U(1).id)->index;
    h.server.memberPings[guestSlot] = 42;
    h.server.memberPings[3] = 99;
    // The guest's slot plays side 3 this time: member 2.
    MemberSlot& guest = h.Block().slots[guestSlot];
    guest.host.flags = (guest.host.flags & ~uint32_t(kMemberSideMask)) | 3u;
    EXPECT_EQ(h.ctrl.GetMemberPing(2), 42);
    EXPECT_EQ(h.ctrl.GetMemberPing(3), -1) << "side 4 is nobody's: slot 3 is not in use";
    EXPECT_EQ(h.ctrl.GetMemberPing(-1), -1);
    EXPECT_EQ(h.ctrl.GetMemberPing(4), -1);
}

// ---- Battle preparation ----------------------------------------------------------------------

// The game state a battle's preparation and the computer teams touch, put back afterwards.
struct PreparedStateRestore {
    // Copies taken when the object is built and written back when it goes out of scope, which also
    // covers an early return by ASSERT. The game state is shared by the process, so values left
    // behind would leak into later tests.
    GamePlayer players[2];
    int64_t playClockStart;
    int32_t mainPlayer;
    int32_t numbers[GameState::kPlayerCount];
    uint8_t teamData[GameState::kPlayerCount][GameState::kTeamDataBytes];
    GameCharaEntry members[GameState::kPlayerCount][5];
    PreparedStateRestore()
    {
        // The players and team members are copied by value through their pointers, so later writes
        // to the live state do not touch the saved copies.
        GameState* g = GetGameState();
        players[0] = *g->GetPlayer(0);
        players[1] = *g->GetPlayer(1);
        playClockStart = g->playClockStart;
        mainPlayer = g->mainPlayer;
        // The sizes are taken from the local arrays. They are true arrays with the game state's
        // own dimensions, so sizeof gives the whole length.
        std::memcpy(numbers, g->sidePlayerNumbers, sizeof numbers);
        std::memcpy(teamData, g->sideTeamData, sizeof teamData);
        for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
            for (int32_t m = 0; m < 5; ++m)
                members[p][m] = *g->GetTeamMember(p, m);
    }
    ~PreparedStateRestore()
    {
        // Must mirror the constructor field by field: a field that is saved but not written back,
        // or added to a test without being saved, would survive the test.
        GameState* g = GetGameState();
        *g->GetPlayer(0) = players[0];
        *g->GetPlayer(1) = players[1];
        g->playClockStart = playClockStart;
        g->mainPlayer = mainPlayer;
        std::memcpy(g->sidePlayerNumbers, numbers, sizeof numbers);
        std::memcpy(g->sideTeamData, teamData, sizeof teamData);
        for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
            for (int32_t m = 0; m < 5; ++m)
                *g->GetTeamMember(p, m) = members[p][m];
    }
};

// The own side gets the main player's number 0, and the other sides get 1, 2 and 3 in side order.
// With side 3 as the own one, sides 1 to 4 get 1, 2, 0, 3. Without a side or a slot the numbers
// are simply 0 to 3.
TEST_F(NetworkCtrlSession, TheOwnSidePlaysAsTheMainPlayerAndTheOthersAsOneToThreeInSideOrder)
{
    PreparedStateRestore restore;
    GameState* state = GetGameState();
    state->mainPlayer = 0;
    struct Case {
        int32_t side; // 0: no side, -1: no myself slot
        int32_t numbers[4];
    };
    const Case cases[] = {
        {-1, {0, 1, 2, 3}}, {0, {0, 1, 2, 3}}, {1, {0, 1, 2, 3}},
        {2, {1, 0, 2, 3}},  {3, {1, 2, 0, 3}}, {4, {1, 2, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        // The first row needs a controller without a session, so the room is created only when the
        // second row comes. The order of the table therefore matters.
        if (c.side >= 0 && U(0).Me() == nullptr)
            Create();
        if (MemberSlot* me = U(0).Me())
            me->host.flags = (me->host.flags & ~uint32_t(kMemberSideMask)) | uint32_t(c.side);
        // Filled with 9, a number no side can get, so an entry left unwritten is noticed.
        for (int32_t& n : state->sidePlayerNumbers)
            n = 9;
        U(0).ctrl.AssignPlayerNumbers();
        for (int32_t s = 0; s < 4; ++s)
            EXPECT_EQ(state->sidePlayerNumbers[s], c.numbers[s]) << "side " << s + 1;
    }
}

// PrepareBattle sets both players to playing in any case, but completes the ready mask and clears
// the takeover schedule only if the members all have a side. The two calls on the guest differ in
// nothing but the host's side.
TEST_F(NetworkCtrlSession, PreparingABattleMarksTheOwnSlotReadyAndTheBattleHostsSeedsReachTheMembers)
{
    PreparedStateRestore restore;
    Room(1);
    Battle(true);
    User& h = U(0);
    User& g = U(1);
    GameState* state = GetGameState();
    state->GetPlayer(0)->type = GamePlayer::kTypeNone;
    state->GetPlayer(1)->type = GamePlayer::kTypeNone;
    // Leftovers of an earlier battle, set to values that are easy to see. A takeover frame of 300
    // that survived into the new battle would hand side 3 to the computer there.
    g.Me()->link.takeoverFrames[2] = 300;
    g.Me()->link.takeoverSent[2] = 1;

    // The session host plays no side in this battle: the ready mask stays as it was.
    for (auto& u : users)
        u->Block().slots[h.Me()->index].host.flags &= ~uint32_t(kMemberSideMask);
    g.session.battleRecord.m_ReadyMask = 2;
    g.ctrl.PrepareBattle();
    EXPECT_EQ(state->GetPlayer(0)->type, GamePlayer::kTypePlaying);
    EXPECT_EQ(state->GetPlayer(1)->type, GamePlayer::kTypePlaying);
    EXPECT_EQ(g.session.battleRecord.m_ReadyMask, 2);
    EXPECT_EQ(g.Me()->link.ready, 0);
    EXPECT_EQ(g.Me()->link.takeoverFrames[2], 300);

    // With a side, every member's preparation completes the mask and clears its takeovers.
    for (auto& u : users)
        u->Block().slots[h.Me()->index].host.flags |= 3u;
    g.ctrl.PrepareBattle();
    EXPECT_EQ(g.session.battleRecord.m_ReadyMask, NetBattleRecord::kReadyComplete);
    EXPECT_EQ(g.Me()->link.ready, 1);
    EXPECT_EQ(g.Me()->link.takeoverFrames[2], 0);
    EXPECT_EQ(g.Me()->link.takeoverSent[2], 0);

    // Only the battle host draws the seeds (from the game's stream 0); the match record
    // carries them to the members.
    struct Streams {
        // Member initialisers run before the constructor body, so this reads the old stream count
        // before Init(1) changes it. The destructor sets up that many streams again.
        int32_t count = QX_CRandom::GetInstance()->GetStreamCount();
        Streams()
        {
            QX_CRandom::GetInstance()->Init(1);
            // A fixed seed makes the drawn values the same in every run. At least one of the two
            // then has to differ from the zeros written below.
            SeedRandom(QX_CRandom::GetInstance()->GetGenerator(0), 131);
        }
        ~Streams() { QX_CRandom::GetInstance()->Init(count); }
    } streams;
    const NetBattleHead before = g.session.battleRecord.head;
    h.session.battleRecord.head.seeds[0] = h.session.battleRecord.head.seeds[1] = 0;
    g.ctrl.PrepareBattle();
    EXPECT_EQ(g.session.battleRecord.head.seeds[0], before.seeds[0]);
    EXPECT_EQ(g.session.battleRecord.head.seeds[1], before.seeds[1]);
    h.ctrl.PrepareBattle();
    // Points into the host's live record and is no copy, so the last comparisons check the guest
    // against what the host holds after the three frames.
    const uint32_t* seeds = h.session.battleRecord.head.seeds;
    EXPECT_TRUE(seeds[0] != 0 || seeds[1] != 0);
    Frames(3);
    EXPECT_EQ(g.session.battleRecord.head.seeds[0], seeds[0]);
    EXPECT_EQ(g.session.battleRecord.head.seeds[1], seeds[1]);
}

// Only the session host may speak for computer sides. The guest's call is tried first, while
// nothing is recorded yet, so its lack of effect cannot be hidden by the host's later success.
TEST_F(NetworkCtrlSession, TheSessionHostSendsTheComputerSidesTeamsAndOnlyItsCount)
{
    PreparedStateRestore restore;
    Room(1);
    Battle(true);
    User& h = U(0);
    User& g = U(1);
    h.Me()->pear.m_BattleStep = Ctrl::kStepEntry;
    for (auto& u : users)
        u->Block().slots[3].host.flags |= kMemberComputer | kMemberBattle;
    GameState* state = GetGameState();
    for (int32_t p = 0; p < 4; ++p) {
        // Every side and place gets its own number, 10 * p + m, so side index 3 must arrive as 30
        // to 34. Likewise the team data is 0x70 + p, which gives 0x73 for that side; a mixed-up
        // side would show at once.
        for (int32_t m = 0; m < 5; ++m)
            state->GetTeamMember(p, m)->chara = 10 * p + m;
        reinterpret_cast<uint8_t*>(state->GetTeamMember(p, 0))[44] = uint8_t(0x40 + p);
        std::memset(state->GetSideTeamData(p), 0x70 + p, GameState::kTeamDataBytes);
    }
    const NetBattleRecord& record = h.session.battleRecord;

    // A guest's computer teams count for nothing.
    g.ctrl.Send_CPUTeamMember();
    Frames(3);
    EXPECT_EQ(record.sides[3].teamFixed, 0);

    h.ctrl.Send_CPUTeamMember();
    Frames(3);
    const NetBattleSide& cpu = record.sides[3];
    EXPECT_EQ(cpu.teamFixed, 1);
    EXPECT_NE(cpu.choiceC & 2, 0);
    const uint8_t team[5] = {30, 31, 32, 33, 34};
    EXPECT_EQ(std::memcmp(cpu.team, team, sizeof team), 0);
    EXPECT_EQ(cpu.teamData[0], 0x73);
    EXPECT_EQ(cpu.teamData[63], 0x73);
    // The host knows the teams of all four sides but must send only the computer's. The other
    // sides' data stays zero in the record until their own members decide.
    for (int32_t side = 0; side < 3; ++side) {
        EXPECT_EQ(record.sides[side].teamFixed, 0) << "side " << side << " is a member's";
        EXPECT_EQ(record.sides[side].teamData[0], 0);
    }
    EXPECT_EQ(h.buffer.RepeatInterval(Ctrl::kDecisionSlot), 0) << "acknowledged";
    EXPECT_EQ(g.session.battleRecord.sides[3].teamFixed, 1) << "the match record reached the guest";
}

// ---- The key exchange ------------------------------------------------------------------------

// The key a side adds for frame `frame` (bits 0-13 only: the match's own).
uint16_t LocalKey(int32_t side, uint32_t frame) { return uint16_t((uint32_t(side) * 977u + frame * 31u + 5u) & 0x3FFFu); }

// Four controllers playing one battle's keys over a lossy, late network the test runs.
class KeyExchange : public NetworkCtrlSession {
protected:
    // One message on its way. The bytes are copied because the buffer they were popped into is
    // used again for the next message. `due` is compared with the frame counter `now`, so the test
    // decides how long a message travels.
    struct InFlight {
        int64_t due;
        size_t to;
        uint64_t from;
        std::vector<uint8_t> data;
    };
    // A frame a peer played: its number, the four sides' keys and the input delay then.
    struct Played {
        uint16_t frame;
        uint16_t keys[4];
        uint8_t delay;
        // Compares field by field and uses memcmp only for the keys, an array without gaps.
        // Comparing the whole struct as bytes would include the padding after `delay`, whose
        // content is undefined.
        bool operator==(const Played& o) const
        {
            return frame == o.frame && delay == o.delay && std::memcmp(keys, o.keys, sizeof keys) == 0;
        }
    };

    // A battle of serial 7 in which member g plays side g + 1 (the host side 1 and battle
    // host) and has passed its start; every side knows its peers; keys from delay `delay`.
    // `watcher`: that member plays no side.
    void KeyBattle(int32_t delay, int32_t watcher = -1)
    {
        // The battle is written into all four blocks by hand, after an ordinary room has formed.
        // The side bits are cleared before the new side goes in, so sides from the room's own
        // forming do not mix with it, and the watcher ends with side 0.
        Room(3);
        for (auto& u : users) {
            NetMemberBlock& b = u->Block();
            for (MemberSlot& s : b.slots) {
                const bool watching = watcher >= 0 && s.param.userId == U(size_t(watcher)).id;
                s.host.flags = (s.host.flags & ~uint32_t(kMemberSideBits)) | kMemberBattle |
                               (watching ? 0u : uint32_t(s.index + 1));
                s.host.battleSerial = 7;
                s.pear.m_BattleStep = Ctrl::kStepPlaying;
                if (s.param.userId == U(0).id)
                    s.host.flags |= kMemberBattleHost;
            }
            // Maps a side to the slot that plays it, with -1 for nobody. It is rebuilt from the
            // flags just set; the watcher's slot is skipped, so its side has no peer.
            for (int32_t side = 0; side < 4; ++side)
                b.sidePeers[side] = -1;
            for (const MemberSlot& s : b.slots)
                if (s.host.Side() != 0)
                    b.sidePeers[s.host.Side() - 1] = int8_t(s.index);
            u->session.battleRecord.m_ReadyMask = NetBattleRecord::kReadyComplete;
        }
        for (auto& u : users) {
            online::test::SetActiveUser(u->index);
            u->ctrl.Update();
            u->ctrl.InitKeyBuffers(0, delay);
        }
        online::test::SetActiveUser(0);
        played.assign(users.size(), {});
        stalls.assign(users.size(), 0);
    }
    // Each user keeps the keys of all four sides in its own record. Comparing K(u) across users
    // therefore shows whether the machines agree.
    NetKeyBuffer& K(size_t u) { return U(u).session.battleRecord.keys; }

    // One frame of every user as the match runs it: the controller's frame, the key check,
    // the own key, every side's key, the frame step; then the sends go out (lost at the
    // loss rate, late by `late` frames; a cut user's key messages are lost).
    void KeyFrame()
    {
        // Delivery for everybody comes before any update, as in Frame(). A message sent in frame n
        // arrives in frame n + late, but not before n + 1, so 0 and 1 act alike and 3 means three
        // frames.
        for (auto& u : users) {
            for (size_t i = 0; i < inFlight.size();) {
                if (inFlight[i].to == u->index && inFlight[i].due <= now) {
                    if (!u->deaf)
                        u->buffer.PushArrived(inFlight[i].data.data(), uint32_t(inFlight[i].data.size()),
                                              NetMessageHeader::ForUser(inFlight[i].from));
                    // The index stays where it is after an erase, since the next entry has moved
                    // into its place. Erasing keeps the order of the others, so messages with the
                    // same due frame arrive in the order they were sent.
                    inFlight.erase(inFlight.begin() + std::ptrdiff_t(i));
                } else {
                    ++i;
                }
            }
        }
        for (auto& u : users) {
            online::test::SetActiveUser(u->index);
            Ctrl& c = u->ctrl;
            c.Update();
            // Runs after Update, which has just taken in the arrived keys, and decides whether
            // this frame can be played. The own key is added whether or not the frame is held.
            c.CheckKeyFrame(1);
            const bool stalled = c.GetFrameStalled() != 0;
            const int32_t side = c.GetMyPlayerNumber() - 1;
            NetKeyBuffer& k = u->session.battleRecord.keys;
            // Keeps a watcher out: player number 5 gives side 4, and -1 gives -2, neither of which
            // has a row in the key buffer. The key's value is made from the frame number it will
            // be stored under, so a key in the wrong place can be recognised.
            if (side >= 0 && side < 4)
                c.AddLocalKey(side, LocalKey(side, k.m_RecvFrame[side]));
            // Taken after the own key is in and before StepKeyFrame moves the play frame on, so
            // the number and the keys belong to the same frame.
            Played p{k.m_PlayFrame, {}, k.m_InputDelay};
            for (int32_t s = 0; s < 4; ++s)
                p.keys[s] = c.GetKey(s);
            // As the match does: only a played frame moves on (a held one is played again).
            if (!stalled) {
                played[u->index].push_back(p);
                c.StepKeyFrame();
            } else {
                ++stalls[u->index];
            }
            // Comes before the queue is emptied, so a resend that is due leaves in this frame and
            // is subject to the same loss as a new message.
            u->buffer.StepRepeats();
            static uint8_t data[0x10000];
            NetMessageHeader h;
            while (u->buffer.PopSend(data, sizeof data, h) != 0) {
                const uint64_t to = h.UserId();
                const uint16_t size = NetMessageBuffer::DataLength(data);
                // Messages to nobody, to the loopback address or to the user itself go back into
                // the own buffer. They are not subject to silence, cuts, loss or delay, because
                // they do not cross the network.
                if (to == 0 || to == Ctrl::kLoopbackUser || to == u->id) {
                    u->buffer.PushReceive(data, h);
                    continue;
                }
                const uint16_t kind = NetMessageBuffer::DataKind(data);
                const bool keyKind = kind >= kMsgKeyBuffer && kind <= kMsgKeyRequestAll;
                // The random number is drawn last, only for messages that neither silence nor a
                // cut has removed. With a loss of 0 no message is lost here, as the draw is never
                // below 0.
                if (u->silent || (keyKind && cut.count(u->index) != 0) || chance(rng) < loss)
                    continue;
                for (auto& v : users)
                    if (v->id == to)
                        inFlight.push_back({now + late, v->index, u->id, std::vector<uint8_t>(data, data + size)});
            }
            u->buffer.NextFrame();
        }
        online::test::SetActiveUser(0);
        ++now;
    }
    // Frames until every player that hears the others reached play frame `frame` (at most
    // `cap` frames).
    void PlayTo(uint16_t frame, int32_t cap = 100000)
    {
        // The condition is checked before a frame is run, so a target already reached costs
        // nothing. Users can be past `frame` when this returns, by different amounts. FAIL leaves
        // only this helper, not the test that called it.
        for (int32_t i = 0; i < cap; ++i) {
            bool all = true;
            for (size_t u = 0; u < users.size(); ++u)
                all = all && (U(u).deaf || K(u).m_PlayFrame >= frame);
            if (all)
                return;
            KeyFrame();
        }
        FAIL() << "the battle did not reach frame " << frame;
    }
    // Every played frame's keys are the sides' own keys (zeros in the first `delay` frames).
    void ExpectLocalKeys(size_t u, int32_t delay, int32_t sides = 4)
    {
        // Every frame is played once, in order: a held frame is played later, not skipped.
        for (size_t i = 0; i < played[u].size(); ++i)
            if (played[u][i].frame != i) {
                ADD_FAILURE() << "user " << u << " played frame " << played[u][i].frame << " as its frame " << i;
                return;
            }
        for (const Played& p : played[u]) {
            for (int32_t s = 0; s < sides; ++s) {
                // The first `delay` frames have no keys yet and play zeros. After that the key is
                // the one made for that very frame: side index 1 at frame 1 gives 977 + 31 + 5 =
                // 1013. `sides` leaves out a side that nobody plays.
                const uint16_t expected = p.frame < delay ? 0 : LocalKey(s, p.frame);
                if (p.keys[s] != expected) {
                    ADD_FAILURE() << "user " << u << " frame " << p.frame << " side " << s << ": " << p.keys[s]
                                  << " instead of " << expected;
                    return;
                }
            }
        }
    }

    // A fixed seed, and a new fixture object for each test, so the same messages are lost in every
    // run and a failure can be repeated.
    std::mt19937 rng{20261229};
    std::uniform_real_distribution<double> chance{0.0, 1.0};
    double loss = 0;
    int64_t late = 0;
    int64_t now = 0;
    // Indices of users whose key messages are lost while everything else still goes through. With
    // `silent` the member would also stop being heard at all, which could bring the disconnect
    // rules into play.
    std::set<size_t> cut;
    std::vector<InFlight> inFlight;
    std::vector<std::vector<Played>> played;
    std::vector<int32_t> stalls;
};

// Loss and lateness act in KeyFrame only, so the room is set up undisturbed although both are set
// before it. One in five messages is lost and the rest take three frames, against a starting delay
// of one, so stalls are certain.
TEST_F(KeyExchange, FourPeersPlayTheSidesOwnKeysThroughLossAndLateness)
{
    loss = 0.2;
    late = 3;
    KeyBattle(1);
    PlayTo(10000);
    for (size_t u = 0; u < 4; ++u) {
        SCOPED_TRACE(u);
        ExpectLocalKeys(u, 1);
        EXPECT_GT(played[u].size(), 9000u);
        EXPECT_LE(K(u).m_InputDelay, NetKeyBuffer::kMaxDelay);
    }
    // Every peer played the same frames with the same keys and delays (as far as the
    // slowest got).
    size_t shortest = played[0].size();
    for (size_t u = 1; u < 4; ++u)
        shortest = std::min(shortest, played[u].size());
    for (size_t u = 1; u < 4; ++u)
        EXPECT_TRUE(std::equal(played[0].begin(), played[0].begin() + std::ptrdiff_t(shortest), played[u].begin()))
            << "user " << u;
    EXPECT_GT(K(0).m_InputDelay, 1) << "the loss made side 0 stall and the delay grow";
}

// Key messages overlap: each one repeats the latest 20 keys of its side. After 19 lost messages
// the next one still reaches back to the first missing key. The delay of 20 frames gives the
// others enough keys in hand to play on meanwhile.
TEST_F(KeyExchange, NineteenLostMessagesAreCoveredAndMoreAreRecoveredByRequests)
{
    KeyBattle(20);
    PlayTo(100);
    for (size_t u = 0; u < 4; ++u)
        EXPECT_EQ(K(u).m_RequestCount, 0) << u;
    // Side 3's next 19 key messages are lost: its 20th carries every key they held.
    cut.insert(2);
    for (int32_t i = 0; i < 19; ++i)
        KeyFrame();
    cut.clear();
    const uint16_t before = K(0).m_PlayFrame;
    PlayTo(uint16_t(before + 60));
    for (size_t u = 0; u < 4; ++u)
        EXPECT_EQ(stalls[u], 0) << "nobody stalled: " << u;
    // 25 lost: the next message cannot close the gap; the missing keys come on request.
    cut.insert(2);
    for (int32_t i = 0; i < 25; ++i)
        KeyFrame();
    cut.clear();
    bool asked = false;
    for (int32_t i = 0; i < 200; ++i) {
        KeyFrame();
        for (size_t u : {size_t(0), size_t(1), size_t(3)})
            asked = asked || K(u).m_RequestCount != 0;
    }
    EXPECT_TRUE(asked) << "the stalled peers asked for side 3's keys";
    PlayTo(uint16_t(K(0).m_PlayFrame + 100));
    for (size_t u = 0; u < 4; ++u)
        ExpectLocalKeys(u, 20);
}

// The delay decides which frame a key belongs to, so the peers have to change it at the same play
// frame or they would play different keys. The growth is by one, at a play frame that leaves 20
// when divided by 40, such as 60 or 100.
TEST_F(KeyExchange, SideZerosStallsGrowTheDelayByOneFrameAtTheSamePlayFrameEverywhere)
{
    KeyBattle(1);
    PlayTo(45);
    // Side 0 hears everything late for a while: it stalls more than five times a period.
    late = 4;
    std::vector<int32_t> grownAt(4, -1);
    for (int32_t i = 0; i < 400 && (grownAt[0] < 0 || grownAt[1] < 0 || grownAt[2] < 0 || grownAt[3] < 0); ++i) {
        // The delays are noted before the frame and compared after it, so the play frame stored is
        // that of the change itself. The loop ends once all four have grown, or after 400 frames,
        // which the check on grownAt[0] then reports.
        std::vector<uint8_t> delays;
        for (size_t u = 0; u < 4; ++u)
            delays.push_back(K(u).m_InputDelay);
        KeyFrame();
        for (size_t u = 0; u < 4; ++u)
            if (grownAt[u] < 0 && K(u).m_InputDelay != delays[u]) {
                EXPECT_EQ(K(u).m_InputDelay, delays[u] + 1) << u;
                grownAt[u] = K(u).m_PlayFrame; // the held frame, played in a later one
            }
    }
    ASSERT_GE(grownAt[0], 0) << "the delay never grew";
    for (size_t u = 0; u < 4; ++u) {
        EXPECT_EQ(grownAt[u], grownAt[0]) << u;
        EXPECT_EQ(grownAt[u] % 40, 20) << u;
    }
    late = 0;
    PlayTo(uint16_t(K(0).m_PlayFrame + 80));
    for (size_t u = 0; u < 4; ++u)
        ExpectLocalKeys(u, 1);
}

// Two limits in one test: a start value of 25 is cut to 20, and messages that take 30 frames,
// longer than any allowed delay, cause stalls that must not raise it further.
TEST_F(KeyExchange, TheDelayNeverGrowsPastTwentyFrames)
{
    KeyBattle(25);
    for (size_t u = 0; u < 4; ++u)
        EXPECT_EQ(K(u).m_InputDelay, 20) << "the start clamps it";
    late = 30;
    PlayTo(200);
    for (size_t u = 0; u < 4; ++u)
        EXPECT_EQ(K(u).m_InputDelay, 20) << u;
}

// A lost player is not replaced at once. The battle host picks a play frame ahead and sends it
// along with its keys, so that all machines hand the side to the computer in the same frame;
// switching when each notices the loss would make the matches differ.
TEST_F(KeyExchange, ALostSideGoesToTheComputerAtTheSamePlayFrameOnEveryPeerAndNeverStalls)
{
    KeyBattle(2);
    GameState* state = GetGameState();
    GameCharaEntry* chara = state->GetPlayerChara(3);
    ASSERT_NE(chara, nullptr);
    // The takeover rewrites the side's character, team members and player record: all of
    // them are put back.
    struct Restore {
        // Restores the character, team and player record even if an ASSERT ends the test early.
        // The team members are fetched with a null check in both directions, so a missing entry is
        // skipped on saving and on writing back alike.
        GameCharaEntry chara;
        GameCharaEntry members[5];
        GameMatchPlayer player;
        Restore()
        {
            GameState* g = GetGameState();
            chara = *g->GetPlayerChara(3);
            for (int32_t m = 0; m < 5; ++m)
                if (const GameCharaEntry* e = g->GetTeamMember(3, m))
                    members[m] = *e;
            player = g->matchPlayers[3];
        }
        ~Restore()
        {
            GameState* g = GetGameState();
            *g->GetPlayerChara(3) = chara;
            for (int32_t m = 0; m < 5; ++m)
                if (GameCharaEntry* e = g->GetTeamMember(3, m))
                    *e = members[m];
            g->matchPlayers[3] = player;
        }
    } restore;
    chara->settings[GameCharaEntry::kPersonWord] = 1;
    PlayTo(50);
    // The player of side 4 goes: the session host's records lose its side peer.
    U(3).silent = true;
    U(3).deaf = true;
    // The missing side peer is what CheckLostMembers goes by here, so it is written directly
    // instead of waiting for a timeout. From play frame 50, for example, the takeover is set for
    // 50 + 180 = 230.
    U(0).Block().sidePeers[3] = -1;
    ASSERT_TRUE(U(0).ctrl.CheckLostMembers());
    const uint16_t takeover = U(0).Me()->link.takeoverFrames[3];
    EXPECT_EQ(takeover, K(0).m_PlayFrame + 180);
    // The second call must not compute a new frame: the first one may already be on its way to the
    // others, and a moved takeover would then happen at two different frames.
    ASSERT_TRUE(U(0).ctrl.CheckLostMembers());
    EXPECT_EQ(U(0).Me()->link.takeoverFrames[3], takeover) << "scheduled once";
    // The other players take the frame from the battle host's keys, and treat side 4 as
    // the computer's (their copy of the slot).
    for (size_t u : {size_t(1), size_t(2)})
        U(u).Block().slots[3].host.flags |= kMemberComputer;
    // Sixty frames stay well below the 180 of the notice, so the guests are shown to know the
    // frame before it is reached.
    for (int32_t i = 0; i < 60; ++i)
        KeyFrame();
    for (size_t u : {size_t(1), size_t(2)})
        EXPECT_EQ(U(u).Me()->link.takeoverFrames[3], takeover) << u;
    U(0).Block().slots[3].host.flags |= kMemberComputer;
    const uint16_t frame = K(0).m_PlayFrame;
    PlayTo(uint16_t(takeover + 20), 2000);
    EXPECT_GT(K(1).m_PlayFrame, frame + 100) << "a computer side's missing keys stall nobody";
    EXPECT_EQ(chara->settings[GameCharaEntry::kPersonWord], 0) << "the computer plays side 4";
    EXPECT_GE(state->matchPlayers[3].computerGrade, 0);
}

// The watcher is user 3 and starts with delay 0, having no key of its own to hold back. It plays
// the rows of the three sides, and those still begin with the players' three zero frames, hence
// the delay of 3 in the check.
TEST_F(KeyExchange, AWatcherCatchesUpFromTheWholeKeyRows)
{
    KeyBattle(3, 3);
    EXPECT_EQ(K(3).m_InputDelay, 0) << "a watcher has no delay";
    PlayTo(120);
    ASSERT_GT(played[3].size(), 60u);
    ExpectLocalKeys(3, 3, 3);
    for (const Played& p : played[3])
        EXPECT_EQ(p.keys[3], 0) << "nobody plays side 4";
}

// Tests the rules for taking in a key message on user 1, for the side of user 2. The first ten
// keys are declared as received, and the request count is set to 3 to show that an accepted
// message clears it.
TEST_F(KeyExchange, AKeyMessageIsTakenWithinItsGapFromItsOwnSideOrTheBattleHostOnly)
{
    KeyBattle(1);
    User& g = U(1);
    NetKeyBuffer& k = K(1);
    k.m_RecvFrame[2] = 10;
    k.m_RequestCount = 3;
    // `count` is the number of keys the sender has for side index 2, and the 20 keys follow newest
    // first from byte 24. With count 30 the first is 0x100 + 29 for frame 29 and the last 0x100 +
    // 10 for frame 10.
    auto keys = [](uint16_t count, int32_t keySet) {
        GameMessage m(kMsgKeyBuffer, 24 + 40);
        m.Put32(4, 7);
        m.Put16(8, count);
        m.Put32(12, uint32_t(keySet));
        m.Put8(16, 2);
        m.Put8(17, 20);
        for (int32_t i = 0; i < 20; ++i)
            m.Put16(24 + 2 * size_t(i), uint16_t(0x100 + count - 1 - i));
        return m;
    };
    struct Case {
        const char* what;
        uint16_t count;
        int32_t keySet;
        uint64_t from;
        uint16_t held; // the side's count after
    };
    // The rows build on one another. Holding 10 keys, a count of 31 leaves a gap of 21 with only
    // 20 keys in the message, so it is refused, while 30 fits exactly. Afterwards 25 is old news,
    // and 32 is taken although it comes from the battle host and not from the side itself.
    const Case cases[] = {
        {"31: a gap of 21", 31, 0, U(2).id, 10},
        {"another key set", 30, 5, U(2).id, 10},
        {"another side's peer", 30, 0, U(3).id, 10},
        {"30: fills 10-29", 30, 0, U(2).id, 30},
        {"an older count", 25, 0, U(2).id, 30},
        {"the battle host", 32, 0, U(0).id, 32},
    };
    for (const Case& c : cases) {
        Deliver(g, keys(c.count, c.keySet), c.from);
        g.ctrl.Update();
        EXPECT_EQ(k.m_RecvFrame[2], c.held) << c.what;
    }
    EXPECT_EQ(k.Key(2, 10), 0x100 + 10);
    EXPECT_EQ(k.Key(2, 29), 0x100 + 29);
    EXPECT_EQ(k.m_RequestCount, 0) << "an accepted message ends the requests";
    // Delay 1: frame 0 plays zero keys for every side.
    g.ctrl.InitKeyBuffers(0, 1);
    g.ctrl.Update();
    for (int32_t s = 0; s < 4; ++s)
        EXPECT_EQ(g.ctrl.GetKey(s), 0) << s;
    // The delay frames count as received from the start: with a delay of 1 the side already holds
    // one key, the zero for frame 0, and the next key to come is for frame 1.
    EXPECT_EQ(k.m_RecvFrame[0], 1);
}

} // namespace
