// The room lobby's member panel and member list over a fake session: the built-in clips
// ("pick" on top of any base size and looping, "open" and "close" stopping on their last
// frames), a panel's checks of what a peer sends (name, character, title, counts) and its
// list layout, and the list's cursor, opening time, close, empty and reserve faces, the
// host's kick and invitation and a member shown once its peer connection is up (the "test"
// online back end).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "QXLib/Online/GAMESTEAM_CNetworkServer.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/KeyControlerTestSupport.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Scene/Roommatch/RoomLobbyClips.h"
#include "TZSrc/Scene/Roommatch/game_RoomMatchPlayerList.h"
#include "TZSrc/UI/Online/OnlineDataBlocks.h"
#include "TZSrc/UI/OutGameUtility.h"
#include "platform/online/Online.h"
#include "platform/online/OnlineLobby.h"
#include "platform/online/OnlineTest.h"
#include "support/FakeNetworkServer.h"
#include "zel/Repositories.h"
#include "zel/ServiceRegistry.h"

// A namespace of its own: the folder's tests are compiled as one unit.
namespace room_lobby_members_test {
namespace {

using namespace Scene::RoomMatch::UI;
using Scene::Common::UI::kPropColorA;
using Scene::Common::UI::kPropHeight;
using Scene::Common::UI::kPropPositionX;
using Scene::Common::UI::kPropPositionY;
using Scene::Common::UI::kPropScaleX;
using Scene::Common::UI::kPropWidth;
using Scene::Common::UI::kUIScale;
namespace pi = plat::input;

// Expected places and sizes are written in layout units, the unit before kUIScale is applied, and
// converted here, so a test can say -394 where the widget holds -394 * kUIScale. Values compared
// without D, such as the pulse's 8, are already in widget units.
float D(float v) { return v * kUIScale; }

// A made-up roster for a test: rows 0-9 filled and selectable but row 4, which is filled
// only; the table is put back afterwards.
struct ScopedRoster {
    // The whole record array is saved first, then the rows below kEffectRecord are rewritten; the
    // rows from kEffectRecord on keep their contents. Init runs last, after the records are in
    // place, and the destructor keeps the same order.
    ScopedRoster()
    {
        CharaDataTable* table = GetCharaDataTable();
        // A byte copy of the array, which holds only while CharaRecord stays trivially copyable
        // and saved has as many records as the table.
        std::memcpy(saved, table->records, sizeof saved);
        for (int32_t r = 0; r < CharaDataTable::kEffectRecord; ++r) {
            CharaRecord& record = table->records[r];
            record.filled = r < 10 ? 1 : 0;
            record.selectable = r < 10 && r != 4 ? 1 : 0;
            // Row 7 gets the code "t07"; snprintf cuts the text to the field, so a shorter code
            // array could not be overrun.
            std::snprintf(record.code, sizeof record.code, "t%02d", int(r));
        }
        table->Init();
    }
    // Being a destructor, this also runs when an ASSERT leaves the test early, so the global table
    // never stays made up for the tests that follow.
    ~ScopedRoster()
    {
        std::memcpy(GetCharaDataTable()->records, saved, sizeof saved);
        GetCharaDataTable()->Init();
    }
    CharaRecord saved[CharaDataTable::kRecordCount];
};

// One panel goes through two rounds with different frame sizes. The clip is 50 frames long, is at
// its widest after 20 updates and is back at the base size after 50, so the expected width is
// worked out from the base and not from a fixed size.
TEST(RoomLobbyClips, PickPulsesOnTopOfAnyBaseSizeAndLoopsEveryFiftyFrames)
{
    game_RoomMatchPlayerInfo panel;
    PlayerInfoRecord r;
    r.slot = 0;
    panel.Setup(r);
    for (const float base : {D(760), 300.0f}) {
        SCOPED_TRACE(base);
        panel.Frame().SetSize(base, base / 2);
        // The state is saved after the new size is set and before Select starts the clip, because
        // the pulse is expected on top of this size: with a base of 300 the peak is 308 wide and
        // 158 high.
        panel.Frame().SaveState(false);
        panel.Select();
        EXPECT_EQ(panel.GetAnimationLength(), 50);
        for (int32_t f = 0; f < 20; ++f)
            panel.UpdateTree();
        EXPECT_FLOAT_EQ(panel.Frame().GetWidth(), base + 8.0f);
        EXPECT_FLOAT_EQ(panel.Frame().GetHeight(), base / 2 + 8.0f);
        // NoneFrame is not resized by the test, so it peaks at D(760) + 8 in both rounds while the
        // other frame follows the base. This shows that the two frames pulse from their own sizes.
        EXPECT_FLOAT_EQ(panel.NoneFrame().GetWidth(), D(760) + 8.0f);
        for (int32_t f = 20; f < 50; ++f)
            panel.UpdateTree();
        // The loop has started over at frame 0.
        EXPECT_EQ(panel.GetAnimationFrame(), 0);
        // A looping clip stays current after its last frame. The list's clips do not loop, and
        // there the current clip becomes null.
        EXPECT_NE(panel.GetCurrentClip(), nullptr);
        EXPECT_FLOAT_EQ(panel.Frame().GetWidth(), base);
        // One update past the restart must widen the frame again; a clip merely stuck at frame 0
        // would pass the checks above but not this one.
        panel.UpdateTree();
        EXPECT_GT(panel.Frame().GetWidth(), base);
        // The second round counts its updates from 0, so the running clip has to be ended before
        // Select is called again.
        panel.Deselect();
    }
}

// The tables are checked directly, without a widget. The counts use ASSERT where an index follows,
// so that a shorter table stops the test before anything is read past its end.
TEST(RoomLobbyClips, TheTablesHoldTheirKeysInOrder)
{
    const auto info = PlayerInfoClips();
    ASSERT_EQ(info.count, 1u);
    EXPECT_STREQ(info.clips[0].name, "pick");
    EXPECT_TRUE(info.clips[0].loop);
    ASSERT_EQ(info.clips[0].keyCount, 20u);
    EXPECT_STREQ(info.clips[0].keys[2].path, "root/None/NoneFrame");
    // Frame 20 is where the pulse test finds the frames at their widest.
    EXPECT_EQ(info.clips[0].keys[5].frame, 20u);
    const auto list = PlayerListClips();
    ASSERT_EQ(list.count, 2u);
    EXPECT_STREQ(list.clips[0].name, "open");
    EXPECT_STREQ(list.clips[1].name, "close");
    EXPECT_EQ(list.clips[0].keyCount, 24u);
    EXPECT_EQ(list.clips[1].keyCount, 14u);
    // Neither list clip loops or names a clip to follow it, which is why the list has no current
    // clip once the last frame is reached.
    for (uint32_t c = 0; c < 2; ++c) {
        EXPECT_FALSE(list.clips[c].loop);
        EXPECT_EQ(list.clips[c].next[0], '\0');
    }
}

// ---- The panel ---------------------------------------------------------------------------

TEST(RoomLobbyPanel, ANegativeSlotLeavesThePanelEmptyWhateverElseTheRecordHolds)
{
    // The panel is filled once before the negative slot arrives, so the test sees a filled panel
    // being emptied and not one that was empty all along.
    game_RoomMatchPlayerInfo panel;
    PlayerInfoRecord r;
    r.slot = 1;
    r.name = u"Kept";
    panel.Setup(r);
    EXPECT_TRUE(panel.IsFilled());
    r.slot = -1;
    r.name = u"Other";
    panel.Setup(r);
    EXPECT_FALSE(panel.IsFilled());
    // The negative value empties the panel but is not stored: the slot number of the earlier
    // Setup, 1, remains. GetSlot therefore cannot tell whether a panel is filled; IsFilled does.
    EXPECT_EQ(panel.GetSlot(), 1);
}

// Each case sends one character and title together with an overlong name and large counts. A bad
// value must be replaced or cut on its own, leaving the rest of the record shown: character 127 is
// refused, yet its title 3 is kept.
TEST(RoomLobbyPanel, WhatAPeerSendsIsShownWithinBounds)
{
    // Declared before the panels so that row 7 is selectable and row 4 is filled but not
    // selectable while Setup looks them up, whatever the real table holds.
    const ScopedRoster roster;
    constexpr int32_t valid = 7;
    const std::u16string longName(40, u'w');
    // Both sides of the limit of three digits: 1000 and 65535 are shown as 999, 999 stays as it is
    // and 5 gets no padding.
    const int32_t places[4] = {1000, 999, 5, 65535};
    const struct {
        const char* what;
        int32_t character;
        uint16_t title;
        bool icon;
        // A refused character leaves index 0, which is also a real row. The icon flag is what
        // separates "row 0" from "no character", so the two are checked together.
        int32_t index;
        uint16_t shownTitle;
    } cases[] = {
        {"a valid row", valid, 7, true, valid, 7},
        {"an id of 128", 128, 0x8000, false, 0, 0},
        {"an id far above the table", 0xFFFF, 0xFFFF, false, 0, 0},
        {"none", 127, 3, false, 0, 3},
        {"a row that is not selectable", 4, 1, false, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        game_RoomMatchPlayerInfo panel;
        PlayerInfoRecord r;
        r.slot = 2;
        r.name = longName.c_str();
        r.character = uint16_t(c.character);
        r.titleId = c.title;
        // The record is given the test's own array and the text of longName, both of which live
        // longer than the loop, so they are still there for every Setup and check.
        r.places = places;
        panel.Setup(r);
        EXPECT_EQ(std::u16string(panel.GetName()), std::u16string(32, u'w'));
        EXPECT_EQ(panel.CharaIcon().IsActive(), c.icon);
        EXPECT_EQ(panel.GetCharacterIndex(), c.index);
        EXPECT_EQ(panel.GetTitleId(), c.shownTitle);
        // The plate is there in all five cases, also in the two where the title itself is replaced
        // by 0.
        EXPECT_TRUE(panel.HasTitlePlate());
        EXPECT_STREQ(panel.RankText(0).GetText(), "999");
        EXPECT_STREQ(panel.RankText(1).GetText(), "999");
        EXPECT_STREQ(panel.RankText(2).GetText(), "5");
        EXPECT_STREQ(panel.RankText(3).GetText(), "999");
    }
}

// The slots run down the columns: 0 and 1 share x -394, 2 and 3 share x 394, and odd slots are in
// the row at y 86. This is why "right" from slot 0 leads to slot 2 in the cursor tests.
TEST(RoomLobbyPanel, TheListLayoutPlacesTheSlotsTwoByTwoAndShowsTheRoleOfTheHostAndReservedSlots)
{
    const struct {
        int32_t slot;
        bool reserved;
        float x, y;
        bool role;
    } cases[] = {
        {0, false, -394, -252, true},
        {1, false, -394, 86, false},
        {2, true, 394, -252, true},
        {3, false, 394, 86, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        game_RoomMatchPlayerInfo panel;
        PlayerInfoRecord r;
        r.slot = c.slot;
        r.reserved = c.reserved;
        r.nameBand = 1;
        panel.Setup(r);
        panel.ApplyListLayout();
        EXPECT_FLOAT_EQ(panel.Bg().GetPropertyValue(kPropPositionX), D(c.x));
        EXPECT_FLOAT_EQ(panel.Bg().GetPropertyValue(kPropPositionY), D(c.y));
        // The empty face moves with the filled one, so a member who comes or goes changes the face
        // without shifting the panel.
        EXPECT_FLOAT_EQ(panel.NoneGroup().GetPropertyValue(kPropPositionX), D(c.x));
        EXPECT_FLOAT_EQ(panel.NoneGroup().GetPropertyValue(kPropPositionY), D(c.y));
        EXPECT_EQ(panel.RoleIcon().IsActive(), c.role);
        EXPECT_EQ(panel.RoleText().IsActive(), c.role);
        // The text id is set even where the role is hidden: slots 1 and 3 hold "Online_Private"
        // with the text inactive. Whether a role shows has to be read from IsActive, not from the
        // text.
        EXPECT_STREQ(panel.RoleText().GetTextID(), c.slot == 0 ? "Online_Room_Details_HOST" : "Online_Private");
    }
}

// ---- The list ----------------------------------------------------------------------------

constexpr uint16_t kDecide = pi::kPadA;
constexpr uint16_t kCancel = pi::kPadB;
constexpr uint16_t kUp = pi::kPadDpadUp;
constexpr uint16_t kDown = pi::kPadDpadDown;
constexpr uint16_t kRight = pi::kPadDpadRight;
constexpr uint16_t kKick = pi::kPadY;
constexpr uint16_t kInvite = pi::kPadX;

// The tests write the room straight into session.memberBlock, drive the list with pad frames and
// UpdateTree calls, and read what the list asked for from NetworkFlow. No connection is needed for
// this; the derived fixture below adds the online back end.
class RoomLobbyListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The control is bound to the session and the server before it is made the global one, so
        // nobody can reach it unbound.
        ctrl.Bind(&session, nullptr, &server);
        SetNetworkCtrl(&ctrl);
        // Requests and target ids are global state. Without this reset a request left by an
        // earlier test would be popped here as if the list had made it.
        NetworkFlow::ResetForTests();
    }
    void TearDown() override
    {
        // The control is a member of the fixture and dies with it, so the global pointer has to be
        // cleared first or it would dangle in the next test.
        SetNetworkCtrl(nullptr);
        NetworkFlow::ResetForTests();
    }
    // A room hosted by slot `me` == 0 (or joined), with `friendSlots` friend slots.
    void Room(int8_t me, int32_t friendSlots, int32_t friendMembers)
    {
        NetMemberBlock& b = session.memberBlock;
        b.state = NetMemberBlock::kInSession;
        // The number of friend slots is in byte 1 of the header and the friends already in are in
        // privateCount. The free ones are the difference: Room(0, 2, 1) leaves one free, Room(0,
        // 2, 0) two.
        b.header.bytes[1] = uint8_t(friendSlots);
        b.privateCount = uint8_t(friendMembers);
        b.leader = 0;
        b.myself = me;
        b.slots[0].inUse = 1;
        b.slots[0].param.userId = 0x100;
        b.slots[0].host.flags = kMemberSessionHost;
        // With me == 0 this is the host's slot again and the same values are written twice. With
        // me == 1 the player gets user id 0x201, so the host's 0x100 stays distinct.
        b.slots[me].inUse = 1;
        b.slots[me].param.userId = me == 0 ? 0x100 : 0x200 + uint64_t(me);
    }
    void Member(int32_t slot, uint64_t user)
    {
        // Occupies a slot with a user id but sets no name and no host flag. A member made this way
        // can be kicked but has no connection behind it.
        session.memberBlock.slots[slot].inUse = 1;
        session.memberBlock.slots[slot].param.userId = user;
    }
    // One frame with the buttons held, then one released; the list updated in each.
    void Press(game_RoomMatchPlayerList& list, uint16_t buttons)
    {
        // The pad frame comes before the update that reads it, and the empty frame lets the same
        // button count as a new press next time. One Press makes two updates, which matters
        // wherever a test counts frames.
        pads.Frame(buttons);
        list.UpdateTree();
        pads.Frame(0);
        list.UpdateTree();
    }

    input_test::HeadlessPads pads;
    NetSession session;
    test_support::FakeNetworkServer server;
    // Declared last and so destroyed first, while the session and the server it was bound to still
    // exist.
    GAME_CNetworkCtrl ctrl;
};

// Twelve updates are enough for the "open" clip to end, and the list also accepts the cancel key
// by then. The second half follows the close, whose clip starts some frames after the key and ends
// before the list is hidden.
TEST_F(RoomLobbyListTest, OpenShowsNothingAtFrameZeroAndTheClipsStopOnTheirLastFrames)
{
    Room(0, 0, 0);
    game_RoomMatchPlayerList list(nullptr);
    list.Build();
    list.Open();
    EXPECT_TRUE(list.IsActive());
    // No update has run yet, so Open itself must apply the clip's first frame. Otherwise the list
    // would flash at full size for one frame.
    EXPECT_FLOAT_EQ(list.Background().GetPropertyValue(kPropScaleX), 0.0f);
    auto* contents = list.FindByPath("root/Bg/Contents", true);
    auto* mask = list.FindByPath("root/Mask", true);
    ASSERT_NE(contents, nullptr);
    ASSERT_NE(mask, nullptr);
    EXPECT_FLOAT_EQ(contents->GetPropertyValue(kPropColorA), 0.0f);
    EXPECT_FLOAT_EQ(mask->GetPropertyValue(kPropColorA), 0.0f);
    for (int32_t f = 0; f < 12; ++f)
        list.UpdateTree();
    EXPECT_EQ(list.GetCurrentClip(), nullptr);
    EXPECT_FLOAT_EQ(list.Background().GetPropertyValue(kPropScaleX), 1.0f);
    EXPECT_FLOAT_EQ(contents->GetPropertyValue(kPropColorA), 1.0f);

    // Closing: "close" from the eighth frame after the decision, hidden at the twentieth.
    Press(list, kCancel);
    // Press has already made two updates. Five more make seven with no clip running, and the
    // single update after them starts "close".
    for (int32_t f = 0; f < 5; ++f)
        list.UpdateTree();
    EXPECT_TRUE(list.IsActive());
    EXPECT_EQ(list.GetCurrentClip(), nullptr);
    list.UpdateTree();
    ASSERT_NE(list.GetCurrentClip(), nullptr);
    EXPECT_STREQ(list.GetCurrentClip()->name, "close");
    for (int32_t f = 0; f < 8; ++f)
        list.UpdateTree();
    EXPECT_EQ(list.GetCurrentClip(), nullptr);
    EXPECT_FLOAT_EQ(list.Background().GetPropertyValue(kPropColorA), 0.0f);
    EXPECT_FLOAT_EQ(list.Background().GetPropertyValue(kPropPositionY), 53.333359f);
    // The end of the clip does not hide the list: it is still active with a transparent background
    // and is switched off during the following updates.
    EXPECT_TRUE(list.IsActive());
    for (int32_t f = 0; f < 5; ++f)
        list.UpdateTree();
    EXPECT_FALSE(list.IsActive());
}

// While the list opens, the cursor moves but decide and cancel are ignored. Ten updates lead from
// kOpening to kOpen, so the eleventh is the first one whose decide or cancel has an effect.
TEST_F(RoomLobbyListTest, DecideAndCancelCountFromTheEleventhUpdateCursorMovesAtOnce)
{
    Room(1, 0, 0);
    game_RoomMatchPlayerList list(nullptr);
    list.Build();
    list.Open();
    EXPECT_EQ(list.GetCursor(), game_RoomMatchPlayerList::kCloseButton);
    // Down from the close button to slot 0, across to slot 2: moves while opening.
    pads.Frame(kDown);
    list.UpdateTree();
    EXPECT_EQ(list.GetCursor(), 0);
    // A cancel between two cursor moves, in the second update: it must neither close the list nor
    // stop the next move.
    pads.Frame(kCancel);
    list.UpdateTree();
    pads.Frame(kRight);
    list.UpdateTree();
    EXPECT_EQ(list.GetCursor(), 2);
    EXPECT_EQ(list.GetState(), game_RoomMatchPlayerList::kOpening);
    // Down, cancel and right have made three updates. The loop makes six more, the fourth to the
    // ninth, swapping decide and cancel so that each frame brings a newly pressed button and not a
    // held one.
    int32_t updates = 3;
    while (updates < 9) {
        pads.Frame(updates % 2 ? kDecide : kCancel);
        list.UpdateTree();
        ++updates;
    }
    EXPECT_EQ(list.GetState(), game_RoomMatchPlayerList::kOpening);
    // No button in the tenth update, so it is the count of updates that opens the list and not a
    // key.
    pads.Frame(0);
    list.UpdateTree(); // the tenth
    EXPECT_EQ(list.GetState(), game_RoomMatchPlayerList::kOpen);
    EXPECT_TRUE(list.IsActive());

    // Decide on a panel does nothing; up from slot 2 goes to the close button, where it closes.
    Press(list, kDecide);
    EXPECT_EQ(list.GetState(), game_RoomMatchPlayerList::kOpen);
    Press(list, kUp);
    EXPECT_EQ(list.GetCursor(), game_RoomMatchPlayerList::kCloseButton);
    Press(list, kDecide);
    // The state is kClosed right after the press, though the closing animation still has to run.
    // It marks the decision, not the moment when the list is hidden.
    EXPECT_EQ(list.GetState(), game_RoomMatchPlayerList::kClosed);
}

TEST_F(RoomLobbyListTest, TheCursorWalksThePanelsAndTheCloseButton)
{
    Room(1, 0, 0);
    game_RoomMatchPlayerList list(nullptr);
    list.Build();
    list.Open();
    // Position 4 is the close button. Vertical moves go round through it: up from slots 0 and 2
    // and down from slot 3 reach it, down from it leads to slot 0 and up to slot 1. Right does
    // nothing there. Empty slots are visited like filled ones.
    const struct {
        uint16_t key;
        int32_t to;
    } steps[] = {{kUp, 1}, {kUp, 0}, {kUp, 4}, {kRight, 4}, {kDown, 0}, {kRight, 2}, {kDown, 3},
                 {kDown, 4}, {kUp, 1}, {kRight, 3}, {kUp, 2}, {kUp, 4}};
    for (const auto& s : steps) {
        Press(list, s.key);
        EXPECT_EQ(list.GetCursor(), s.to);
        // The frame marks the panel under the cursor alone; with the cursor on the close button
        // (4) no panel's frame is active.
        for (int32_t slot = 0; slot < 4; ++slot)
            EXPECT_EQ(list.Panel(slot).Frame().IsActive(), slot == s.to) << slot;
    }
}

// One friend slot of two is free and slot 1 has a member. The cursor goes from the button to that
// member and then to an empty slot. PopRequest takes the request away, so a 0 after it proves that
// the last key asked for nothing new.
TEST_F(RoomLobbyListTest, TheHostKicksOnlyAMemberUnderTheCursorAndInvitesIntoFreeFriendSlots)
{
    Room(0, 2, 1);
    Member(1, 0x222);
    game_RoomMatchPlayerList list(nullptr);
    ASSERT_TRUE(list.IsHostList());
    list.Build();
    list.Open();
    // Ten updates bring the list to kOpen; the ASSERT below keeps the key checks from running on a
    // list that is still opening.
    for (int32_t f = 0; f < 10; ++f)
        list.UpdateTree();
    ASSERT_EQ(list.GetState(), game_RoomMatchPlayerList::kOpen);
    NetworkFlow::State& flow = NetworkFlow::GetInstance();

    // On the close button: no kick guide, the kick key does nothing.
    list.Draw(0.0f, 143);
    EXPECT_FALSE(list.KickGuide().IsActive());
    EXPECT_TRUE(list.InvitationGuide().IsActive());
    Press(list, kKick);
    EXPECT_EQ(flow.m_TargetUserId, 0u);
    EXPECT_EQ(NetworkFlow::PopRequest(), 0);

    // Slot 1 (down from slot 0): kicked.
    Press(list, kDown);
    Press(list, kDown);
    ASSERT_EQ(list.GetCursor(), 1);
    list.Draw(0.0f, 143);
    EXPECT_TRUE(list.KickGuide().IsActive());
    // Set beforehand so that the kick can be seen to clear it. With the flag at 0 from the start
    // the last check would prove nothing.
    flow.leaveFlag = 1;
    Press(list, kKick);
    EXPECT_EQ(flow.m_TargetUserId, 0x222u);
    EXPECT_EQ(NetworkFlow::PopRequest(), 46);
    EXPECT_EQ(flow.leaveFlag, 0);

    // An empty slot has nothing to kick.
    Press(list, kRight);
    ASSERT_EQ(list.GetCursor(), 3);
    list.Draw(0.0f, 143);
    EXPECT_FALSE(list.KickGuide().IsActive());
    Press(list, kKick);
    EXPECT_EQ(NetworkFlow::PopRequest(), 0);

    // The invitation does not depend on the member under the cursor: it works here on the empty
    // slot 3, because 2 friend slots less 1 friend leave one free.
    Press(list, kInvite);
    EXPECT_EQ(NetworkFlow::PopRequest(), 43);
    // Every friend slot taken: no invitation.
    session.memberBlock.privateCount = 2;
    Press(list, kInvite);
    EXPECT_EQ(NetworkFlow::PopRequest(), 0);
    list.Draw(0.0f, 143);
    EXPECT_FALSE(list.InvitationGuide().IsActive());
}

// The conditions would suit a host: two free friend slots and a member in slot 2 under the cursor.
// No request follows, so it is the player's role that decides, and the kick guide is not even
// attached to a parent.
TEST_F(RoomLobbyListTest, AGuestHasNeitherKickNorInvitation)
{
    Room(1, 2, 0);
    Member(2, 0x333);
    game_RoomMatchPlayerList list(nullptr);
    EXPECT_FALSE(list.IsHostList());
    list.Build();
    list.Open();
    for (int32_t f = 0; f < 10; ++f)
        list.UpdateTree();
    Press(list, kDown);
    Press(list, kRight); // slot 2
    ASSERT_EQ(list.GetCursor(), 2);
    Press(list, kKick);
    Press(list, kInvite);
    EXPECT_EQ(NetworkFlow::PopRequest(), 0);
    EXPECT_EQ(list.KickGuide().GetParent(), nullptr);
}

// The reserve faces are counted out from the first empty slot upwards, one for each free friend
// slot. They are worked out in UpdateTree, not in Open, so a change of privateCount shows at the
// next update.
TEST_F(RoomLobbyListTest, OnlyTheFirstEmptySlotsShowTheReserveFaceAndSlotZeroIsNeverEmptiedByOpen)
{
    Room(0, 2, 1); // one free friend slot, slots 1-3 empty
    game_RoomMatchPlayerList list(nullptr);
    list.Build();
    list.Open();
    EXPECT_TRUE(list.Panel(0).Bg().IsActive());
    EXPECT_FALSE(list.Panel(0).NoneGroup().IsActive());
    for (int32_t slot = 1; slot < 4; ++slot)
        EXPECT_TRUE(list.Panel(slot).NoneGroup().IsActive()) << slot;
    list.UpdateTree();
    EXPECT_TRUE(list.Panel(1).ReserveBg().IsActive());
    EXPECT_FALSE(list.Panel(2).ReserveBg().IsActive());
    EXPECT_FALSE(list.Panel(3).ReserveBg().IsActive());

    // Two free friend slots: two reserve faces.
    session.memberBlock.privateCount = 0;
    list.UpdateTree();
    EXPECT_TRUE(list.Panel(1).ReserveBg().IsActive());
    EXPECT_TRUE(list.Panel(2).ReserveBg().IsActive());
    EXPECT_FALSE(list.Panel(3).ReserveBg().IsActive());
}

// The player's own data comes from lobbyInfo.ownProfile and not from a peer's block. Open leaves
// the slot unfilled; the first update fills it.
TEST_F(RoomLobbyListTest, ThePlayersOwnSlotIsFilledFromItsOwnRecordWithoutAConnection)
{
    Room(0, 0, 0);
    const std::u16string me = u"Me";
    // The copy writes no terminator, so the rest of the name array has to be zero already.
    std::copy(me.begin(), me.end(), session.memberBlock.slots[0].param.name);
    Scene::Common::Online::ProfileFields f;
    f.changeTime = 1;
    f.titleId = 4;
    f.amount = 12;
    Scene::Common::Online::WriteProfileBlock(session.lobbyInfo.ownProfile, f);
    game_RoomMatchPlayerList list(nullptr);
    list.Build();
    list.Open();
    EXPECT_FALSE(list.IsShown(0));
    list.UpdateTree();
    ASSERT_TRUE(list.IsShown(0));
    EXPECT_EQ(list.Panel(0).GetTitleId(), 4);
    EXPECT_STREQ(list.Panel(0).FanText().GetText(), "12");
    // The name is compared only with this option off; with it on the test says nothing about which
    // name is shown.
    if (IsSaveOption22Off()) {
        EXPECT_EQ(std::u16string(list.GetSlotName(0)), me);
    }
    // Entry 1 belongs to slot 0: the peer test below uses entry 2 for slot 1, so the index is the
    // slot plus one.
    EXPECT_EQ(session.peerConnections[1].status, NetSession::kPeerIdle) << "no connection asked for";
}

// A member appears once its peer connection is up and its profile block arrived; a member
// who leaves is emptied again.
class RoomLobbyListPeerTest : public RoomLobbyListTest {
protected:
    void SetUp() override
    {
        // The order matters: the users exist before the back end starts, and the guest, as the
        // active user, accepts the host's session before the host becomes active again. The tests
        // then run as user 0 with the other side's consent already given.
        plat::online::test::SetUsers({{"Host Player"}, {"Guest Player"}});
        zel::CreateServices();
        zel::CreateRepositories();
        plat::online::StartOptions options;
        options.backend = "test";
        // A failed start ends SetUp here and gtest skips the test body, but TearDown still runs.
        ASSERT_TRUE(plat::online::Start(options));
        plat::online::test::SetActiveUser(1);
        plat::online::AcceptSessionWithUser(plat::online::test::UserIdOf(0));
        plat::online::test::SetActiveUser(0);
        RoomLobbyListTest::SetUp();
    }
    void TearDown() override
    {
        // Undone in reverse: the network control goes first, while the services and the back end
        // are still up.
        RoomLobbyListTest::TearDown();
        zel::GetServices().Clear();
        plat::online::Shutdown();
        plat::online::test::SetUsers({});
    }
};

// Three conditions are met one after the other: the member is in the block, the connection is up,
// and the profile is whole. The slot keeps its empty face until the last one holds.
TEST_F(RoomLobbyListPeerTest, AMemberKeepsAnEmptyFaceUntilItsConnectionIsReady)
{
    Room(0, 0, 0);
    const uint64_t guest = plat::online::test::UserIdOf(1);
    Member(1, guest);
    const std::u16string name = u"Guest";
    std::copy(name.begin(), name.end(), session.memberBlock.slots[1].param.name);
    game_RoomMatchPlayerList list(nullptr);
    list.Build();
    list.Open();
    list.UpdateTree();
    EXPECT_FALSE(list.IsShown(1));
    EXPECT_TRUE(list.Panel(1).NoneGroup().IsActive());
    // Delivers the back end's pending events, which bring the connection up. The update before it
    // has already run with the member in the block.
    plat::online::RunCallbacks();
    list.UpdateTree();
    EXPECT_FALSE(list.IsShown(1)) << "connected, the profile not whole yet";

    NetSession::PeerConnection& peer = session.peerConnections[2];
    Scene::Common::Online::ProfileFields f;
    f.changeTime = 1;
    f.favourite = 127;
    f.titleId = 2;
    f.amount = 77;
    Scene::Common::Online::WriteProfileBlock(peer.profile, f);
    // The profile is written straight into the connection's buffer, so the parts have to be marked
    // as arrived by hand. Without this mark the block does not count as whole and the slot would
    // stay empty.
    peer.profileParts = NetSession::kAllProfileParts;
    list.UpdateTree();
    ASSERT_TRUE(list.IsShown(1));
    EXPECT_TRUE(list.Panel(1).Bg().IsActive());
    EXPECT_FALSE(list.Panel(1).NoneGroup().IsActive());
    EXPECT_EQ(list.Panel(1).GetTitleId(), 2);
    EXPECT_STREQ(list.Panel(1).FanText().GetText(), "77");
    if (IsSaveOption22Off()) {
        EXPECT_EQ(std::u16string(list.GetSlotName(1)), u"Guest");
    }

    // The member leaves.
    session.memberBlock.slots[1].param.userId = 0;
    // The user id alone was cleared and inUse is still 1, so an id of 0 is enough for the list to
    // treat the slot as left. The stored name goes as well.
    list.UpdateTree();
    EXPECT_FALSE(list.IsShown(1));
    EXPECT_TRUE(list.Panel(1).NoneGroup().IsActive());
    EXPECT_EQ(list.GetSlotName(1)[0], u'\0');
}

} // namespace
} // namespace room_lobby_members_test
