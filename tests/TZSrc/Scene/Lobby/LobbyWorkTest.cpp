// The older lobby's record: the room it lays out, the start and the leave with the place
// kept for a return, walking against the floor's edges and the room's boxes, seats and the
// door, the camera, the idle time-out, the avatars following the lobby data (and refusing
// records that do not fit the room), and the modes: member list, emote grid, lobby menu and
// player card.
#include <gtest/gtest.h>

#include "support/TestFolders.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Lobby/LobbyFakes.h"

namespace {

using lobby_test::FakeLobbyServices;
using lobby_test::LobbyFixture;
using W = LobbyWork;

// The cases place the own member with StartAt, feed keys through Tap or Hold, and read the result
// straight from the LobbyWork object and the fakes. Both key helpers hand Frames a callback that
// sets the keys on the fake services, so a case never touches the real input.
class LobbyWorkTest : public LobbyFixture {
protected:
    // Starts the lobby with the own member at (x, y) and no input delay left.
    void StartAt(int32_t x, int32_t y)
    {
        // The record has to exist before Start, which takes the avatar's place from it; without
        // one the avatar stays where it last stood. Start leaves an inputDelay of 8, so it is
        // cleared afterwards to let the first key of a case count.
        AddOwn(0, x, y);
        Work().Start();
        Work().inputDelay = 0;
    }
    // A fresh press for one frame. Lists tell it from a held key: at the last member a tapped Down
    // wraps to the first, a held one stays.
    void Tap(int32_t key)
    {
        Frames(1, [key](FakeLobbyServices& s) { s.Tap(key); });
    }
    void Hold(int32_t n, std::initializer_list<int32_t> keys)
    {
        // The capture copies the initializer_list but not the array behind it, which lives only
        // until the caller's statement ends. That is enough as long as Frames runs the callback
        // before it returns; a callback kept for later would read a dead array.
        Frames(n, [keys](FakeLobbyServices& s) {
            for (const int32_t k : keys)
                s.Hold(k);
        });
    }
};

TEST_F(LobbyWorkTest, StartLaysOutTheRoom)
{
    // Set before Start because the plates' flag is decided there: type 2 gives 1, while the types
    // in the loop below give 0.
    NetworkFlow::GetInstance().lobbyType = 2;
    Work().Start();
    const W& w = Work();
    EXPECT_EQ(w.mainObject, 7);
    EXPECT_EQ(w.cabinets[0].x, 960);
    EXPECT_EQ(w.cabinets[0].y, 384);
    // Depth falls as y grows: a cabinet's is -(y + 10124), so y 384 gives -10508 and y 1384 gives
    // -11508.
    EXPECT_EQ(w.cabinets[0].depth, -10508);
    EXPECT_EQ(w.cabinets[15].x, 2480);
    EXPECT_EQ(w.cabinets[15].y, 1384);
    EXPECT_EQ(w.cabinets[15].depth, -11508);
    EXPECT_EQ(w.cabinets[15].index, 15);
    EXPECT_EQ(w.wallPlates[3].x, 1456);
    EXPECT_EQ(w.wallPlates[3].depth, -3096 - 1624);
    EXPECT_EQ(w.wallPlates[0].flag, 1) << "lobby type 2 shows the plates";
    EXPECT_EQ(w.boards[2].depth, -3032 - 1016);
    EXPECT_EQ(w.prizeMachines[5].x, 1536);
    EXPECT_EQ(w.prizeMachines[5].depth, -3528);
    EXPECT_EQ(w.prizeMachines[5].width, 200);
    EXPECT_EQ(w.doorX, 960);
    EXPECT_EQ(w.doorY, 1400);
    EXPECT_EQ(w.nameDisplay, 1);
    EXPECT_EQ(w.inputDelay, 8);
    EXPECT_EQ(w.lastWatchedRow, 7);
    EXPECT_EQ(services.fadeOutInstants, 1);
    EXPECT_EQ(services.fadeIn, 30);
    // Start is run again on the same object, and w is a reference, so the checks see the newly
    // laid out room. A flag left at 1 by the type 2 start would show up here.
    for (const int32_t type : {1, 4, 7, 10}) {
        NetworkFlow::GetInstance().lobbyType = type;
        Work().Start();
        EXPECT_EQ(w.wallPlates[2].flag, 0) << "lobby type " << type;
    }
}

TEST_F(LobbyWorkTest, TheOwnAvatarStartsAtItsRecordOrWhereItLastStood)
{
    // No own record has been added yet, so x and y are set by hand to show that Start leaves them
    // alone. The previous place does not follow them and reads (960, 2250).
    Work().ownAvatar.x = 11;
    Work().ownAvatar.y = 22;
    Work().Start();
    EXPECT_EQ(Work().ownAvatar.x, 11) << "no own record: the last position stays";
    EXPECT_EQ(Work().ownAvatar.prevX, 960);
    EXPECT_EQ(Work().ownAvatar.prevY, 2250);
    StartAt(500, 1200);
    EXPECT_EQ(Work().ownAvatar.x, 500);
    EXPECT_EQ(Work().ownAvatar.prevY, 1200);
    // A leave keeps the place; with the return flag set the next start restores it, with
    // the flag cleared (a leave to the older main menu) the record's place wins.
    Work().ownAvatar.x = 640;
    Work().ownAvatar.y = 1300;
    Work().ownAvatar.cameraY = 724;
    Work().nameDisplay = 0;
    Work().Leave();
    // Only x changes between the two leaves, so the kept place becomes (700, 1300) with camera y
    // 724 and names off. Leaving merely stores this; the return flag decides whether the next
    // Start uses it.
    Work().ownAvatar.x = 700;
    Work().Leave();
    EXPECT_EQ(GetLobbyReturnState().x, 700) << "two leaves keep the latest place";
    SetLobbyReturnFlag();
    Work().Start();
    EXPECT_EQ(Work().ownAvatar.x, 700);
    EXPECT_EQ(Work().ownAvatar.y, 1300);
    EXPECT_EQ(Work().ownAvatar.cameraY, 724);
    EXPECT_EQ(Work().nameDisplay, 0);
    // The kept place still exists, but without the flag Start goes back to the record's x of 500
    // and turns the name display on again.
    ClearLobbyReturnFlag();
    Work().Start();
    EXPECT_EQ(Work().ownAvatar.x, 500);
    EXPECT_EQ(Work().nameDisplay, 1);
    EXPECT_GE(windows.chatClears, 2);
}

TEST_F(LobbyWorkTest, StepEndsWithTheMainObjectOrAfterTheFadeWhenABattleTakesOver)
{
    Work().Start();
    // The bit is raised first so that the check after the lobby's end proves Step cleared it.
    GetGameState()->flags |= 1;
    EXPECT_EQ(Work().Step(), 0);
    flowStatus.inProgress = true;
    // The fake does not run a fade by itself, so the case sets it as running by hand. The first
    // Step with a flow in progress starts a 15 frame fade and closes the windows; the object is
    // deleted, and 1 returned, only once fading reads false.
    services.fading = true;
    EXPECT_EQ(Work().Step(), 0);
    EXPECT_EQ(Work().leavingForFlow, 1);
    EXPECT_EQ(services.fadeOut, 15);
    EXPECT_EQ(services.closeAll, 1);
    EXPECT_EQ(Work().Step(), 0) << "the fade is still running";
    services.fading = false;
    EXPECT_EQ(Work().Step(), 1);
    ASSERT_EQ(services.deleted.size(), 1u);
    EXPECT_EQ(services.deleted[0], 7);
    EXPECT_EQ(GetGameState()->flags & 1, 0);
    // Without a main object the lobby ends on its first frame.
    flowStatus.inProgress = false;
    services.mainObject = -1;
    Work().Start();
    EXPECT_EQ(Work().Step(), 1);
}

TEST_F(LobbyWorkTest, WithoutTheLobbyFlowKindNothingWalks)
{
    StartAt(960, 1600);
    NetworkFlow::GetInstance().flowKind = 0;
    // Step is called directly here, and the key stays held in the fake over both calls. The first
    // call ignores it; the second, with the lobby flow kind back, moves 7 pixels, the step of
    // speed 2.
    services.Hold(W::kKeyLeft);
    Work().Step();
    EXPECT_EQ(Work().ownAvatar.x, 960);
    NetworkFlow::GetInstance().flowKind = NetworkFlow::kFlowKindLobby;
    Work().Step();
    EXPECT_EQ(Work().ownAvatar.x, 953);
}

TEST_F(LobbyWorkTest, TheUpperLeftEdgeSlidesAWalkerGoingLeftAndPushesOneGoingUpAway)
{
    // At (0, 585) the avatar is beyond the sloping edge. The edge adds 5 to y, then the walk takes
    // 7 from x, giving (-7, 590); on the next frame it adds only 2.
    StartAt(0, 585);
    Hold(1, {W::kKeyLeft});
    EXPECT_EQ(Work().ownAvatar.x, -7) << "the edge lifts y alone, then the step left";
    EXPECT_EQ(Work().ownAvatar.y, 590);
    Hold(1, {W::kKeyLeft});
    EXPECT_EQ(Work().ownAvatar.x, -14);
    EXPECT_EQ(Work().ownAvatar.y, 592);
    // With up held the edge moves x as well.
    Work().ownAvatar.x = 0;
    Work().ownAvatar.y = 585;
    // The edge now pushes by 4 on both axes before the diagonal step of 7: x is 0 + 4 - 7 = -3 and
    // y is 585 + 4 - 7 = 582.
    Hold(1, {W::kKeyLeft, W::kKeyUp});
    EXPECT_EQ(Work().ownAvatar.x, -3);
    EXPECT_EQ(Work().ownAvatar.y, 582);
}

TEST_F(LobbyWorkTest, ABoxUndoesTheMoveOnItsAxisOnly)
{
    // Up lowers y by 7 a frame. 530 to 523 is free, but the next step would reach 516, inside the
    // box, so y is put back while the step right is kept.
    StartAt(960, 530);
    Hold(1, {W::kKeyUp});
    EXPECT_EQ(Work().ownAvatar.y, 523);
    Hold(1, {W::kKeyUp, W::kKeyRight});
    EXPECT_EQ(Work().ownAvatar.y, 523) << "cabinet 0's box starts below y 518";
    EXPECT_EQ(Work().ownAvatar.x, 967);
    EXPECT_EQ(Work().ownAvatar.pose, 8);
    EXPECT_EQ(Work().ownAvatar.direction, 1);
    // A prize machine (machine 4 at (1408, 464), its box 60 above) and the door.
    Work().ownAvatar.x = 1408;
    Work().ownAvatar.y = 481;
    Hold(1, {W::kKeyUp});
    EXPECT_EQ(Work().ownAvatar.y, 474);
    // From 474 the step would end at 467, one pixel inside the box, so the whole step is undone
    // rather than shortened to touch the edge.
    Hold(1, {W::kKeyUp});
    EXPECT_EQ(Work().ownAvatar.y, 474) << "the machine's box reaches down to y 468";
    Work().ownAvatar.x = 960;
    Work().ownAvatar.y = 1452;
    Hold(1, {W::kKeyUp});
    EXPECT_EQ(Work().ownAvatar.y, 1452) << "the door's box ends at y 1448";
}

TEST_F(LobbyWorkTest, DecideTakesTheSeatOfItsZoneOrLeavesByTheDoor)
{
    // A seat's number is twice its cabinet's index plus the side, so cabinet 15's side 1 is seat
    // 31. Side 0 lies to the left of the cabinet and side 1 to the right, as (840, 500) and (1080,
    // 540) show around cabinet 0 at x 960.
    const struct {
        int32_t x, y, seat;
    } seats[] = {{840, 500, 0}, {1080, 540, 1}, {100, 1200, 10}, {2580, 1500, 31}};
    for (const auto& c : seats) {
        StartAt(c.x, c.y);
        // Requests() hands over what has been sent since its last call, so this one discards
        // anything left from the start and the check below sees the key's request alone.
        Requests();
        Tap(W::kKeyDecide);
        EXPECT_EQ(NetworkFlow::GetInstance().seatRequest, c.seat) << c.x << ", " << c.y;
        EXPECT_EQ(Requests(), std::vector<int32_t>{NetworkFlow::kRequestTakeSeat});
        EXPECT_EQ(NetworkFlow::GetInstance().lobbyInput, 0) << "cleared before the request";
        // Taking a seat switches the lobby's input off. It must be allowed again here, or the next
        // round's key would be ignored.
        NetworkFlow::GetInstance().lobbyInput = 1;
    }
    // The door stands at y 1400 and its box ends at 1448, so 1470 is a place a walker can reach
    // and still be in the door's zone.
    StartAt(960, 1470);
    Requests();
    Tap(W::kKeyDecide);
    EXPECT_EQ(Requests(), std::vector<int32_t>{NetworkFlow::kRequestLeaveLobby});
    NetworkFlow::GetInstance().lobbyInput = 1;
    StartAt(960, 1700);
    Requests();
    Tap(W::kKeyDecide);
    EXPECT_TRUE(Requests().empty()) << "no seat and no door";
}

TEST_F(LobbyWorkTest, CancelCyclesTheSpeed)
{
    // The speed goes from 2 to 3 and then wraps to 1; only the wrap raises speedWrapped.
    StartAt(960, 1700);
    EXPECT_EQ(Work().ownAvatar.speed, 2);
    Tap(W::kKeyCancel);
    EXPECT_EQ(Work().ownAvatar.speed, 3);
    EXPECT_EQ(Work().ownAvatar.speedWrapped, 0);
    Tap(W::kKeyCancel);
    EXPECT_EQ(Work().ownAvatar.speed, 1);
    EXPECT_EQ(Work().ownAvatar.speedWrapped, 1);
    Frames(1);
    EXPECT_EQ(Work().ownAvatar.speedWrapped, 0) << "one frame only";
    Hold(1, {W::kKeyLeft});
    EXPECT_EQ(Work().ownAvatar.x, 954) << "speed 1 steps 6 pixels";
}

TEST_F(LobbyWorkTest, TheCameraStopsAtTheRoomsEdges)
{
    // UpdatePose needs no running lobby, so a bare avatar is enough. The camera sits 960 left of
    // and 576 above the avatar, held to x from -1672 to 1652 and y from 0 to 3118. So (1000, 600)
    // gives (40, 24), and (2612, 3694) is exactly the far corner.
    LobbyOwnAvatar a;
    const struct {
        int32_t x, y, cameraX, cameraY;
    } cases[] = {{2612, 3694, 1652, 3118}, {3000, 4000, 1652, 3118}, {1000, 600, 40, 24}, {-1000, 300, -1672, 0},
                 {-5000, 9000, -1672, 3118}};
    for (const auto& c : cases) {
        a.x = c.x;
        a.y = c.y;
        a.UpdatePose();
        EXPECT_EQ(a.cameraX, c.cameraX) << c.x;
        EXPECT_EQ(a.cameraY, c.cameraY) << c.y;
        EXPECT_GE(a.x, W::kMinX);
        EXPECT_LE(a.y, W::kMaxY);
    }
}

TEST_F(LobbyWorkTest, FifteenIdleMinutesSendTheTimeOutOnce)
{
    StartAt(960, 1700);
    Requests();
    // The limit itself is still quiet; the request goes out on the frame after it, and the counter
    // then starts again from 0.
    Frames(W::kIdleTimeout);
    EXPECT_TRUE(Requests().empty());
    Frames(1);
    EXPECT_EQ(Requests(), std::vector<int32_t>{NetworkFlow::kRequestIdleTimeout});
    EXPECT_EQ(Work().idleCounter, 0);
    EXPECT_EQ(Work().ownAvatar.pose, 6) << "asleep after five minutes";
    Tap(W::kKeyEleven);
    EXPECT_EQ(Work().idleCounter, 1) << "any menu input restarts the count";
}

TEST_F(LobbyWorkTest, MembersFollowTheirRecordsAndTheNearestTwentyShow)
{
    StartAt(960, 1700);
    // 24 others in a row to the right, each 10 pixels further.
    for (int32_t k = 1; k <= 24; ++k)
        AddMember(k, 960 + 10 * k, 1700);
    Frames(1);
    const W& w = Work();
    EXPECT_EQ(w.avatars[0].visible, 1);
    EXPECT_EQ(w.avatars[0].own, 1);
    EXPECT_EQ(w.avatars[8].nameShown, 0) << "the ninth nearest is shown without its name";
    EXPECT_EQ(w.avatars[8].visible, 1);
    EXPECT_EQ(w.avatars[7].nameShown, 1);
    EXPECT_EQ(w.avatars[19].visible, 1);
    EXPECT_EQ(w.avatars[20].visible, 0) << "the 21st nearest is not shown";
    // A member walks two pixels a frame toward its record's new place.
    Data().GetMember(3)->x = 1100;
    Frames(1);
    EXPECT_EQ(w.avatars[3].x, 992);
    EXPECT_EQ(w.avatars[3].state, LobbyAvatar::kWalking);
    EXPECT_EQ(w.avatars[3].direction, 1);
    EXPECT_EQ(w.avatars[3].depth, -1700 - 10052);
    // Seated members sit beside their cabinet.
    Seat(5, 3, 1);
    Data().GetMember(5)->flags |= LobbyMemberRecord::kFlagPlaying;
    Frames(1);
    EXPECT_EQ(w.avatars[5].x, 960 + 120);
    EXPECT_EQ(w.avatars[5].y, 2184 + 100);
    EXPECT_EQ(w.avatars[5].depth, -2184 - 10152);
    EXPECT_EQ(w.avatars[5].direction, 0);
    EXPECT_EQ(w.avatars[5].pose, 0) << "playing";
    Data().GetCabinet(3)->state = LobbyCabinetRecord::kResult;
    Data().GetMember(5)->result = 1;
    Frames(1);
    EXPECT_EQ(w.avatars[5].pose, 11);
    // A new member key in the slot is a new member.
    Data().GetMember(4)->memberKey = 999;
    Data().GetMember(4)->x = 400;
    Frames(1);
    EXPECT_EQ(w.avatars[4].x, 400);
}

TEST_F(LobbyWorkTest, RecordsThatDoNotFitTheRoomAreNotShown)
{
    StartAt(960, 1700);
    AddMember(1, 5000, 1700);      // outside the room
    AddMember(2, 960, -80000);     // far above it
    AddMember(3, 900, 1700);
    Seat(3, 16, 0);                // no such cabinet
    AddMember(4, 900, 1700);
    // The seat is made valid first so that the side set on the next line is the record's only
    // fault.
    Seat(4, 2, 0);
    Data().GetMember(4)->side = 2; // no such side
    AddMember(5, 900, 1700);
    // Cabinet indexes run from 0 to 15, so a negative one is refused just as 16 is.
    Seat(5, -1, 1);
    AddMember(6, 900, 1700);       // sound
    Frames(2);
    for (const int32_t k : {1, 2, 3, 4, 5}) {
        EXPECT_EQ(Work().avatars[k].active, 0) << k;
        EXPECT_EQ(Work().avatars[k].visible, 0) << k;
    }
    EXPECT_EQ(Work().avatars[6].active, 1);
    EXPECT_EQ(Work().avatars[6].visible, 1);
}

TEST_F(LobbyWorkTest, AChatMessageArrivesOnceAndAtMost32Units)
{
    StartAt(960, 1700);
    LobbyMemberRecord& m = AddMember(1, 1000, 1700);
    m.chatSerial = 4;
    // The text fills the whole field with no terminating zero, so the copy has to stop by count.
    // Index 31 is the last of the 32 units taken.
    for (char16_t& c : m.chat)
        c = u'x';
    Frames(1);
    EXPECT_EQ(Work().avatars[1].newMessage, 0) << "what was said before it came into view is not news";
    m.chatSerial = 5;
    Frames(1);
    EXPECT_EQ(Work().avatars[1].newMessage, 1);
    EXPECT_EQ(Work().avatars[1].message[31], u'x');
}

TEST_F(LobbyWorkTest, TheMemberListWrapsAndScrollsOverSevenMembers)
{
    StartAt(960, 1700);
    // With the own avatar this makes seven entries, one more than the six cursor rows (0 to 5). On
    // entry 6 the cursor therefore stays in row 5 and the list scrolls by one row, 80.
    for (int32_t k = 1; k <= 6; ++k)
        AddMember(k, 960 + 20 * k, 1700);
    Frames(1);
    Tap(W::kKeyMemberList);
    W& w = Work();
    ASSERT_EQ(w.memberListMode, 1);
    EXPECT_TRUE(services.Played("se004.wav"));
    EXPECT_EQ(w.memberRows[0].index, 0) << "the own avatar is nearest";
    EXPECT_EQ(w.memberRows[6].index, 6);
    EXPECT_EQ(w.memberRows[7].valid, 0);
    EXPECT_EQ(w.memberRows[2].userLow, 0x1002u);
    Frames(10);
    const auto move = [&](int32_t key) {
        Tap(key);
        Frames(3);
    };
    for (int32_t i = 0; i < 6; ++i)
        move(W::kKeyDown);
    EXPECT_EQ(w.memberCursor, 6);
    EXPECT_EQ(w.memberCursorRow, 5);
    EXPECT_EQ(w.memberScroll, 80);
    Hold(1, {W::kKeyDown});
    EXPECT_EQ(w.memberCursor, 6) << "a held key stops at the last entry";
    move(W::kKeyDown);
    EXPECT_EQ(w.memberCursor, 0);
    EXPECT_EQ(w.memberScroll, 0);
    // The top behaves like the bottom: a held Up stays on entry 0, and only a fresh press wraps to
    // entry 6.
    Hold(1, {W::kKeyUp});
    EXPECT_EQ(w.memberCursor, 0);
    move(W::kKeyUp);
    EXPECT_EQ(w.memberCursor, 6);
    EXPECT_EQ(w.memberCursorRow, 5);
    EXPECT_EQ(w.memberScroll, 80);
    EXPECT_EQ(w.guideMode, W::kGuideMemberList);
    Tap(W::kKeyCancel);
    EXPECT_EQ(w.memberListMode, 0);
    EXPECT_TRUE(services.Played("se001.wav"));
}

TEST_F(LobbyWorkTest, TheOpponentIsRowOneAndAChangedRowOpensNoCard)
{
    StartAt(960, 1700);
    // The opponent is the member at the same cabinet on the other side. Member 2 therefore takes
    // row 1 ahead of member 1.
    Seat(0, 4, 0);
    AddMember(1, 1000, 1700);
    AddMember(2, 300, 1100);
    Seat(2, 4, 1);
    Frames(1);
    Tap(W::kKeyMemberList);
    W& w = Work();
    EXPECT_EQ(w.memberRows[0].index, 0);
    EXPECT_EQ(w.memberRows[1].index, 2) << "the opponent";
    EXPECT_EQ(w.memberRows[2].index, 1);
    EXPECT_EQ(w.memberRows[3].valid, 0);
    // Row 2's slot now holds another user.
    Frames(10);
    // The row remembers the user it was listed with. When its slot gets a new key and user the row
    // turns stale instead of switching over, so Decide cannot open the card of someone the player
    // did not pick.
    Data().GetMember(1)->memberKey = 555;
    Data().GetMember(1)->user = lobby_test::User(0x9999);
    Frames(2);   // the avatar takes the new member after the list has looked at it
    EXPECT_EQ(w.memberRows[2].stale, 1);
    for (int32_t i = 0; i < 2; ++i) {
        Tap(W::kKeyDown);
        Frames(3);
    }
    Tap(W::kKeyDecide);
    EXPECT_FALSE(windows.cardShown);
}

TEST_F(LobbyWorkTest, TheEmoteCodeCarriesBitSevenOnAlternatePresses)
{
    StartAt(960, 1700);
    W& w = Work();
    // The grid has six columns, and the code is row * 6 + column, with 0x80 added on alternate
    // choices. Picking the same emote twice thus still changes the value. The code travels in the
    // top byte of the own state's first word, so 0x80 appears there as 0x80000000.
    w.emoteMode = 1;
    Tap(W::kKeyDecide);
    EXPECT_EQ(w.emoteMode, 0);
    EXPECT_EQ(w.emoteCode, 0x80);
    EXPECT_EQ(Data().GetOwnState().first, 0x80000000u) << "published with the own position";
    w.emoteMode = 1;
    Tap(W::kKeyRight);
    Frames(2);
    Tap(W::kKeyDown);
    Frames(3);
    Tap(W::kKeyDecide);
    EXPECT_EQ(w.emoteCode, 7) << "row 1, column 1, the second press";
    w.emoteMode = 1;
    // The cursor is kept between openings, so it starts at row 1, column 1. Two presses up go to
    // row 0 and then row 2, and 2 * 6 + 1 = 13; this third choice carries the bit again.
    Tap(W::kKeyUp);
    Frames(3);
    Tap(W::kKeyUp);
    Frames(3);
    Tap(W::kKeyDecide);
    EXPECT_EQ(w.emoteCode, 0x80 + 13) << "up wraps from row 0 to row 2";
    w.emoteMode = 1;
    Tap(W::kKeyCancel);
    EXPECT_EQ(w.emoteMode, 0);
    EXPECT_EQ(w.emoteCode, 0x80 + 13);
}

TEST_F(LobbyWorkTest, TheLobbyMenuSetsTheNameDisplayFromItsFirstItem)
{
    StartAt(960, 1700);
    W& w = Work();
    Tap(W::kKeyMenu);
    EXPECT_EQ(w.lobbyMenuMode, 1);
    EXPECT_TRUE(services.Played("se004.wav"));
    // The choice is read while the menu is open, so the name display follows it without Decide
    // being pressed.
    windows.item0Choice = 1;   // "NM_DONT"
    Frames(1);
    EXPECT_EQ(windows.menuOpens, 1);
    EXPECT_EQ(w.windowOpened, 1);
    EXPECT_EQ(w.nameDisplay, 0);
    EXPECT_EQ(w.guideMode, W::kGuideLobbyMenu);
    windows.item0Choice = 0;
    Frames(1);
    EXPECT_EQ(w.nameDisplay, 1);
    // Item 10 leaves the lobby, item 12 closes the menu.
    Requests();
    windows.menuItem = W::kItemLeave;
    Tap(W::kKeyDecide);
    EXPECT_EQ(Requests(), std::vector<int32_t>{NetworkFlow::kRequestLeaveLobby});
    Tap(W::kKeyDecide);
    EXPECT_TRUE(Requests().empty()) << "no input until the flow allows it again";
    // The leave request switched the input off but left the menu open, so once input is allowed
    // again the close item can still be chosen.
    NetworkFlow::GetInstance().lobbyInput = 1;
    windows.menuItem = W::kItemClose;
    Tap(W::kKeyDecide);
    EXPECT_EQ(w.lobbyMenuMode, 0);
    EXPECT_EQ(w.inputDelay, 10);
}

TEST_F(LobbyWorkTest, AMenuWindowNotBuiltEndsItsModeAndIsNamedOnce)
{
    StartAt(960, 1700);
    windows.installed[ILobbyWindows::kLobbyMenu] = false;
    testing::internal::CaptureStderr();
    Tap(W::kKeyMenu);
    Frames(1);
    EXPECT_EQ(Work().lobbyMenuMode, 0);
    Frames(10);
    Tap(W::kKeyMenu);
    Frames(1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("LobbyMatchPauseMenu is not built yet"), std::string::npos) << err;
    // The first and last finds agree only if the name occurs once in both attempts' output. They
    // would also agree if it were missing, which the check before rules out.
    EXPECT_EQ(err.find("LobbyMatchPauseMenu"), err.rfind("LobbyMatchPauseMenu")) << err;
    EXPECT_EQ(windows.menuOpens, 0);
}

TEST_F(LobbyWorkTest, ThePlayerCardRefusesMarksForThePlayerAndRepeatedMarks)
{
    StartAt(960, 1700);
    AddMember(1, 1000, 1700, 0x2222);
    // The mark is in place before the card opens, so asking for it again is a repeat.
    services.good.insert(0x2222);
    Frames(1);
    Tap(W::kKeyMemberList);
    Frames(10);
    // Row 0 is the player's own.
    Tap(W::kKeyDecide);
    ASSERT_TRUE(windows.cardShown);
    EXPECT_EQ(windows.cardUser.ToU64(), Data().GetMember(0)->user.ToU64());
    Frames(1);
    EXPECT_EQ(windows.dcodeOpens, 1);
    Frames(10);
    Tap(W::kKeyChat);
    EXPECT_TRUE(services.Played("se008.wav"));
    EXPECT_TRUE(windows.question.empty());
    EXPECT_EQ(Work().guideMode, W::kGuidePlayerCard);
    // The other member is marked good already: good is refused, bad is asked and taken.
    services.sounds.clear();
    // The card's user is swapped in the fake window instead of going through the list; the marks
    // act on the user the window shows. Chat marks good and Phrases marks bad.
    windows.cardUser = lobby_test::User(0x2222);
    Tap(W::kKeyChat);
    EXPECT_TRUE(services.Played("se008.wav"));
    Tap(W::kKeyPhrases);
    EXPECT_EQ(windows.question, "NM_PlayerListBadPlayer");
    Frames(3);
    EXPECT_EQ(services.bad.count(0x2222), 0u) << "no answer yet";
    // Nothing is stored while the question is open; the answer 1 adds the mark and removes the
    // question on the next frame.
    windows.answer = 1;
    Frames(1);
    EXPECT_EQ(services.bad.count(0x2222), 1u);
    EXPECT_TRUE(windows.question.empty());
    // Without a peer connection the card takes no input.
    services.peerGiven = false;
    Tap(W::kKeyCancel);
    EXPECT_TRUE(windows.cardShown);
    services.peerGiven = true;
    Tap(W::kKeyCancel);
    EXPECT_FALSE(windows.cardShown);
    EXPECT_EQ(Work().windowOpened, 0);
}

} // namespace
