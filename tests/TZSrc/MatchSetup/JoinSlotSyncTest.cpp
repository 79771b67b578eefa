// The join-slot sync against a fake online match: only the host sends, and only the other
// member slots whose peer is connected or that are marked gone (a computer plays them).
#include <gtest/gtest.h>

#include <vector>

#include "TZSrc/MatchSetup/JoinSlotSync.h"
#include "support/FakeOnlineSession.h"

namespace {

TEST(JoinSlotSyncTest, TheHostSendsTheOtherConnectedOrComputerSlots)
{
    struct Case {
        const char* what;
        int32_t ownSlot;
        bool host;
        std::vector<int32_t> sent;
    };
    // Slots 0..2 in use, slot 2's peer gone away; slot 3 free but marked gone (a computer).
    const Case cases[] = {
        {"host in slot 0", 0, true, {1, 3}},
        {"host in slot 1", 1, true, {0, 3}},
        {"guest", 1, false, {}},
    };
    for (const Case& c : cases) {
        test_support::ScopedOnlineMatch match(3, c.ownSlot, c.host, true);
        NetSession& s = match.Session();
        s.peerConnected[2] = 0;
        s.memberBlock.slots[3].host.flags |= kMemberComputer;
        MatchSetup::SyncJoinedSlots();
        EXPECT_EQ(match.network.joinSlots, c.sent) << c.what;
    }
}

TEST(JoinSlotSyncTest, NoSessionSendsNothing)
{
    test_support::ScopedOnlineMatch match(2, 0, true, true);
    match.control.present = false;
    MatchSetup::SyncJoinedSlots();
    EXPECT_TRUE(match.network.joinSlots.empty());
}

} // namespace
