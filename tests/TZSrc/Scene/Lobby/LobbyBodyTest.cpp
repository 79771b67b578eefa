// The older lobby's scene body on the test content's lobby script: its older opcode map,
// the room's objects and what each kind turns the lobby work and the lobby data into
// (avatar images, lunges and flashes, chat cells, cabinet numbers and result plates, prize
// machines, boards, the member list's rows and panel, the exit door), the chat messages'
// two forms, and the scene's exit with the return flag.
#include <gtest/gtest.h>

#include <cmath>

#include "TZSrc/Scene/CETCSceneBodySet.h"
#include "TZSrc/Scene/Lobby/LobbySceneRig.h"
#include "TZSrc/Scene/Lobby/Lobby_CBase.h"

namespace {

using lobby_test::LobbyFixture;
using lobby_test::LobbySceneRig;
using Obj = GAME_CETCObjParam;
using B = Lobby_CBase;

// Joins the lobby data of the base fixture with a scene that runs the lobby script. The tests fill
// in members, seats and image names first, call Start, which runs frame 1, and then Step to let
// later changes reach the objects.
class LobbyBody : public LobbyFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first because the scene is installed on it; TearDown goes the
        // other way round.
        LobbyFixture::SetUp();
        scene.Install(*this);
    }
    void TearDown() override
    {
        scene.Uninstall();
        LobbyFixture::TearDown();
    }
    // A texture name the test can tell: handle `handle` and companion `companion`.
    static void Fake(const char* name, int32_t handle, int32_t companion = -1)
    {
        // Called before scene.Start in the tests, so the names are known when the objects first
        // choose their images.
        GAME_CETCManager::GetInstance().RegistTexture(name, handle, 0, companion, 0);
    }
    static Obj& Get(int32_t kind, int32_t index = -1)
    {
        Obj* o = LobbySceneRig::Find(kind, index);
        EXPECT_NE(o, nullptr) << "kind " << kind << " index " << index;
        static Obj none;
        return o ? *o : none;
    }
    LobbySceneRig scene;
};

TEST(LobbyDispatch, TheOlderNumberingAndTheClassCommands)
{
    // Without the 4 added here, opcode 25 maps to 29 and 258 to 270, while 13 stays 13. Opcode 259
    // is past the end of the older numbering and gives -1.
    EXPECT_EQ(GAME_CETCObjectBase::CommonCommandOf(GAME_CETCObjectBase::kSecondOlder, 25) + 4, 33);
    EXPECT_EQ(GAME_CETCObjectBase::CommonCommandOf(GAME_CETCObjectBase::kSecondOlder, 258) + 4, 274);
    EXPECT_EQ(GAME_CETCObjectBase::CommonCommandOf(GAME_CETCObjectBase::kSecondOlder, 13), 13);
    EXPECT_EQ(GAME_CETCObjectBase::CommonCommandOf(GAME_CETCObjectBase::kSecondOlder, 259), -1);
    B& body = GetLobbyBody();
    // With no current object the class commands must still answer 1: the answer says that the
    // opcode belongs to the class, not that something was changed.
    body.current = nullptr;
    const int32_t none[7] = {};
    for (int32_t opcode = B::kFirstClassOpcode; opcode <= B::kLastClassOpcode; ++opcode)
        EXPECT_EQ(body.ExecCommand(opcode, none), 1) << opcode;
    for (const int32_t opcode : {259, 10258, 10287})
        EXPECT_EQ(body.ExecCommand(opcode, none), 0) << opcode;
}

TEST_F(LobbyBody, TheScriptMakesTheRoomsObjects)
{
    scene.Start();
    // Avatars, chat cells and member rows come one per member place, 64 of each. The 32 result
    // plates are two for each of the 16 cabinets, one per side.
    EXPECT_EQ(LobbySceneRig::Count(B::kKindAvatar), 64);
    EXPECT_EQ(LobbySceneRig::Count(B::kKindChatCell), 64);
    EXPECT_EQ(LobbySceneRig::Count(B::kKindCabinet), 16);
    EXPECT_EQ(LobbySceneRig::Count(B::kKindResultPlate), 32);
    EXPECT_EQ(LobbySceneRig::Count(B::kKindMemberRow), 64);
    EXPECT_EQ(LobbySceneRig::Count(B::kKindPrizeMachine), 6);
    EXPECT_EQ(LobbySceneRig::Count(B::kKindWallPlate), 4);
    EXPECT_EQ(LobbySceneRig::Count(B::kKindBoard), 4);
    // The exit door at (960, 1400) stands at priority -4400.
    Obj& door = Get(B::kKindExitDoor);
    EXPECT_EQ(door.position[0], 960.0f);
    EXPECT_EQ(door.priority1, -4400.0f);
    // Cabinet 9 shows "10": the tens digit 1, the ones digit 0.
    Obj& cabinet = Get(B::kKindCabinet, 9);
    ASSERT_EQ(cabinet.entryCount, 2);
    // Cabinets are numbered from 1 on screen, so index 9 reads 10. A digit's source x is the digit
    // times 32: 1 gives 32 and 0 gives 0.
    EXPECT_EQ(cabinet.entries[0].source[0], 32.0f);
    EXPECT_EQ(cabinet.entries[0].geometry[0], 224.0f);
    EXPECT_EQ(cabinet.entries[1].source[0], 0.0f);
    EXPECT_EQ(cabinet.position[0], 1720.0f);
    EXPECT_EQ(cabinet.priority1, -10508.0f - 700.0f);
    // Machine 2 carries the ten-prize sign; the panel's extra word says so.
    EXPECT_EQ(Work().prizeMachines[2].extra, 1);
    EXPECT_EQ(Work().prizeMachines[1].extra, 0);
}

TEST_F(LobbyBody, RootsAndPlatesFollowTheCamera)
{
    AddOwn(0, 1260, 696);   // camera (300, 120)
    scene.Start();
    scene.Step(1);
    // The camera follows the own avatar: 1260 - 960 = 300 and 696 - 576 = 120.
    ASSERT_EQ(Work().ownAvatar.cameraX, 300);
    ASSERT_EQ(Work().ownAvatar.cameraY, 120);
    Obj& root = Get(B::kKindLayerRoot);
    EXPECT_EQ(root.position[0], -300.0f);
    EXPECT_EQ(root.position[1], -120.0f);
    Obj& plate = Get(B::kKindWallPlate, 1);
    // The plate keeps its room position of 1456 and takes the camera in its offset, unlike the
    // root, whose position itself moves. Its priority of -3880 is therefore the same wherever the
    // camera stands.
    EXPECT_EQ(plate.offset[0], -300.0f);
    EXPECT_EQ(plate.offset[1], -120.0f);
    EXPECT_EQ(plate.position[0], 1456.0f);
    EXPECT_EQ(plate.priority1, float(-3096 - 784));
}

TEST_F(LobbyBody, BoardsRunA130FrameCycle)
{
    scene.Start();
    Obj& board = Get(B::kKindBoard, 1);
    std::vector<int32_t> images;
    // Start has already run frame 1, so the first image stored belongs to frame 2. The loop goes
    // one frame past the restart.
    for (int32_t f = 2; f <= 131; ++f) {
        scene.Step(1);
        images.push_back(board.paramWords[2]);
    }
    // Frame n of the cycle is images[n - 2]; frame 130 starts again.
    EXPECT_EQ(images[78 - 2], 0);
    EXPECT_EQ(images[79 - 2], 1);
    EXPECT_EQ(images[85 - 2], 1);
    EXPECT_EQ(images[86 - 2], 2);
    EXPECT_EQ(images[101 - 2], 1);
    EXPECT_EQ(images[108 - 2], 2);
    EXPECT_EQ(images[129 - 2], 1);
    EXPECT_EQ(images[130 - 2], 0);
    // Read after frame 131: the counter went back to 0 at frame 130 and has counted one frame
    // since.
    EXPECT_EQ(board.paramWords[1], 1) << "the counter restarted at frame 130";
}

TEST_F(LobbyBody, AnAvatarsImageFollowsCharacterAndPoseNotColour)
{
    AddOwn(0, 960, 1700);
    LobbyMemberRecord& m = AddMember(1, 1100, 1700);
    // A look is the character times 100 plus the colour variant: 1203 is character 12, variant 3.
    // `m` refers to the live record, so later writes to it reach the avatar at the next step.
    m.look = 1203;
    Fake("lobbyav_av12_def00.hip", 900, 901);
    // Both poses carry companion 901, since the palette list belongs to the character and not to
    // the pose.
    Fake("lobbyav_av12_def01.hip", 902, 901);
    scene.Start();
    Obj& a = Get(B::kKindAvatar, 1);
    EXPECT_EQ(a.textures[0].handle, 900);
    EXPECT_EQ(a.textures[0].companionHandle, 901) << "the character's palette list";
    EXPECT_EQ(a.textures[0].companionValue, 3) << "colour variant 3";
    EXPECT_EQ(a.paramWords[3], 12);
    EXPECT_EQ(a.paramWords[4], 1);
    EXPECT_EQ(a.position[0], 1100.0f);
    m.look = 1201;
    scene.Step(1);
    // The record now says variant 1, yet 3 stays: the image is chosen again only when character or
    // pose changes.
    EXPECT_EQ(a.textures[0].companionValue, 3) << "a colour change alone keeps the image";
    // A look the avatars do not have (character 46, colour 4) shows no body.
    for (const int32_t look : {4601, 1104, -5}) {
        m.look = look;
        scene.Step(1);
        EXPECT_EQ(a.textures[0].handle, -1) << look;
        // Going back to a known look between the bad ones shows that each of them hides the body
        // by itself, and that the avatar recovers from it.
        m.look = 1203;
        scene.Step(1);
        EXPECT_EQ(a.textures[0].handle, 900) << look;
    }
    // The own avatar copies the own walker; an absent member's avatar is hidden.
    EXPECT_EQ(Get(B::kKindAvatar, 0).position[1], 1700.0f);
    // Flag 0x40 is the hidden bit. Nobody was added as member 5, so its avatar object exists but
    // is not shown.
    EXPECT_TRUE(Get(B::kKindAvatar, 5).flags & 0x40);
    EXPECT_FALSE(a.flags & 0x40);
    // Its shadow part, for a shown avatar.
    ASSERT_GE(a.entryCount, 1);
    EXPECT_EQ(a.entries[a.entryCount - 1].color, 0xBBFFFFFFu);
    EXPECT_EQ(a.entries[a.entryCount - 1].geometry[1], 192.0f);
}

TEST_F(LobbyBody, SeatedRivalsLungeAndTheFlashComesOncePerArrival)
{
    AddOwn(0, 960, 1700);
    AddMember(1, 900, 2200);
    // The arguments are member, cabinet and side: members 1 and 2 sit opposite each other at
    // cabinet 3.
    Seat(1, 3, 0);
    AddMember(2, 1000, 2200);
    Seat(2, 3, 1);
    Data().GetMember(1)->flags |= LobbyMemberRecord::kFlagInMatch;
    Data().GetMember(2)->flags |= LobbyMemberRecord::kFlagInMatch;
    Data().GetCabinet(3)->state = LobbyCabinetRecord::kBattle;
    scene.Start();   // lunge frame 1
    Obj& right = Get(B::kKindAvatar, 2);
    // Start was lunge frame 1, so 64 steps reach frame 65, the full 60 pixels. Five frames later
    // the avatar is halfway back, at 30.
    scene.Step(64);
    EXPECT_FLOAT_EQ(right.offset[0], -60.0f) << "side 1 lunges left, frame 65";
    EXPECT_FLOAT_EQ(Get(B::kKindAvatar, 1).offset[0], 60.0f);
    scene.Step(5);
    EXPECT_FLOAT_EQ(right.offset[0], -30.0f) << "frame 70";
    EXPECT_FLOAT_EQ(right.offset[1], -20.0f);
    // One flash per member that arrived in a match.
    const auto flashes = [] {
        int32_t n = 0;
        for (QX_ListNode* node = GAME_CETCManager::GetInstance().GetLiveList(0).head; node; node = node->next) {
            const Obj* o = static_cast<const Obj*>(node);
            // Finished objects are left out even if they are still linked in the list. The whole
            // && expression is the condition of the ?:, so each match adds 1.
            n += !o->finished && o->GetEntryName() == "LobbyArcadeMachineFlash" ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(flashes(), 0) << "the flashes of frame 1 ended after 20 frames";
    Data().GetMember(2)->flags &= ~LobbyMemberRecord::kFlagInMatch;
    // One frame without the flag has to pass. The flash belongs to the change from out of a match
    // to in a match, and clearing and setting the flag between two steps would not be seen.
    scene.Step(1);
    EXPECT_FLOAT_EQ(right.offset[0], 0.0f);
    Data().GetMember(2)->flags |= LobbyMemberRecord::kFlagInMatch;
    scene.Step(1);
    EXPECT_EQ(flashes(), 1) << "back in a match: a new flash";
}

TEST_F(LobbyBody, ChatCellsCountWinsAndTimeEmotesAndMessages)
{
    AddOwn(0, 960, 1700);
    LobbyMemberRecord& m = AddMember(1, 900, 1700);
    Seat(1, 0, 1);
    m.winCount = 105;
    scene.Start();
    Obj& cell = Get(B::kKindChatCell, 1);
    ASSERT_EQ(cell.entryCount, 3);
    // A digit's cell is 38 wide: 1 starts at 38, 0 at 0 and 5 at 190. Leading zeros are not drawn,
    // so 105 takes three entries.
    EXPECT_EQ(cell.entries[0].source[0], 38.0f);
    EXPECT_EQ(cell.entries[0].geometry[0], -28.0f);
    EXPECT_EQ(cell.entries[1].source[0], 0.0f) << "a zero after the first digit is drawn";
    EXPECT_EQ(cell.entries[2].source[0], 190.0f);
    EXPECT_EQ(cell.mirrorX, 1) << "side 1";
    m.winCount = 120000;
    scene.Step(1);
    ASSERT_EQ(cell.entryCount, 5);
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(cell.entries[i].source[0], 9.0f * 38.0f) << "capped at 99999";
    m.winCount = 0;
    scene.Step(1);
    // No wins means no digits at all, not a single 0.
    EXPECT_EQ(cell.entryCount, 0);
    // An emote change shows for 180 frames; so does a new message, taken once.
    m.flags = (m.flags & 0x00FFFFFFu) | (5u << 24);
    scene.Step(1);
    // The timer is at its full 180 in the frame that sees the change and loses one per frame,
    // hence 170 after ten more.
    EXPECT_EQ(cell.paramWords[3], 180);
    scene.Step(10);
    EXPECT_EQ(cell.paramWords[3], 170);
    m.chat[0] = u'h';
    m.chat[1] = u'i';
    // The serial is raised together with the text; it is what marks the message as new.
    ++m.chatSerial;
    scene.Step(1);
    EXPECT_EQ(cell.paramWords[1], 180);
    EXPECT_EQ(Work().avatars[1].newMessage, 0) << "the chat cell took it";
    // The own avatar's chat cell shows the lobby work's emote.
    Work().emoteCode = 0x83;
    scene.Step(1);
    EXPECT_EQ(Get(B::kKindChatCell, 0).paramWords[4], 0x83);
}

TEST(LobbyChatMessage, PhrasesFreeTextAndNothing)
{
    using lobby_draw::ChatForm;
    const struct {
        const char16_t* text;
        ChatForm form;
        int32_t phrase, units;
    } cases[] = {
        {u"^t:007", ChatForm::kPhrase, 7, 0},        {u"^t:101", ChatForm::kPhrase, 101, 0},
        {u"^t:102", ChatForm::kNothing, -1, 0},      {u"^t:-01", ChatForm::kNothing, -1, 0},
        {u"^t:abc", ChatForm::kPhrase, 0, 0},        {u"^t:5", ChatForm::kPhrase, 5, 0},
        {u"hello there", ChatForm::kFreeText, -1, 11}, {u"^x:007", ChatForm::kFreeText, -1, 6},
        {u"", ChatForm::kFreeText, -1, 0},
    };
    for (const auto& c : cases) {
        char16_t message[32] = {};
        // The message is a fixed array of 32 units. It starts zeroed, so a shorter text is ended
        // by the zeros left behind it.
        for (int32_t i = 0; c.text[i] && i < 32; ++i)
            message[i] = c.text[i];
        // `phrase` starts at 0 although most cases that are not a phrase expect -1, so the call
        // has to write it in those cases as well.
        int32_t phrase = 0, units = 0;
        EXPECT_EQ(lobby_draw::ReadChatMessage(message, &phrase, &units), c.form) << int(c.text[0]);
        EXPECT_EQ(phrase, c.phrase);
        EXPECT_EQ(units, c.units);
    }
    // 32 units without an end count 32.
    char16_t full[32];
    // No unit is zero here, so the reader has to stop at the array's length by itself.
    for (char16_t& u : full)
        u = u'w';
    int32_t phrase = 0, units = 0;
    EXPECT_EQ(lobby_draw::ReadChatMessage(full, &phrase, &units), ChatForm::kFreeText);
    EXPECT_EQ(units, 32);
    // For the same ten units the second argument makes a difference of 50: 202 with 1 and 252 with
    // 0.
    EXPECT_EQ(lobby_draw::FreeTextBalloonWidth(10, 1), 202);
    EXPECT_EQ(lobby_draw::FreeTextBalloonWidth(10, 0), 252);
}

// A lookup that counts its calls and answers empty for user 1 until told otherwise.
int g_lookups = 0;
// Kept in globals with the counter, because a plain function has nowhere else to hold state
// between calls. The test sets both at its start for the same reason.
bool g_nameArrived = false;
const char16_t* CountingLookup(const QX_UserID& user)
{
    ++g_lookups;
    // The && is the condition of the whole ?:, so only user 1 gets the empty answer, and only
    // until the flag is set. Any other user has a name at once.
    return user.low == 1 && !g_nameArrived ? u"" : u"Name";
}

TEST(LobbyNames, AskedOncePerUserAndAgainOnlyEverySecondWhileMissing)
{
    lobby_draw::NameCache cache;
    cache.SetLookup(&CountingLookup);
    g_lookups = 0;
    g_nameArrived = false;
    for (int32_t frame = 0; frame < 300; ++frame) {
        EXPECT_EQ(cache.Get(lobby_test::User(2)), "Name");
        // Asked for in each frame, as a drawing caller would; the cache and not the caller has to
        // hold the lookups back.
        cache.Get(lobby_test::User(1));
        cache.Tick();
    }
    EXPECT_EQ(g_lookups, 1 + 5) << "user 2 once; user 1 at frames 0, 60, 120, 180 and 240";
    g_nameArrived = true;
    // A missing name is asked for again after 60 frames, so 61 frames contain at least one new
    // question wherever the wait stood.
    for (int32_t frame = 0; frame < 61; ++frame) {
        cache.Get(lobby_test::User(1));
        cache.Tick();
    }
    EXPECT_EQ(cache.Get(lobby_test::User(1)), "Name");
    // Taken after the name has arrived. From here on 200 frames of asking must not add a single
    // lookup, although that is more than three retry periods.
    const int32_t asked = g_lookups;
    for (int32_t frame = 0; frame < 200; ++frame, cache.Tick())
        cache.Get(lobby_test::User(1));
    EXPECT_EQ(g_lookups, asked) << "an arrived name is kept";
}

TEST(LobbyFields, RanksEmotesAndIconsOutsideTheirTablesDrawNothing)
{
    EXPECT_STREQ(lobby_draw::RankImage(0), "net_col_def.hip");
    EXPECT_STREQ(lobby_draw::RankImage(7), "net_col_G.hip");
    // The indices just past both ends of the table, 8 and -1, must give a null pointer and not an
    // empty name. The pose table is checked the same way, with 11 as its last entry.
    EXPECT_EQ(lobby_draw::RankImage(8), nullptr);
    EXPECT_EQ(lobby_draw::RankImage(-1), nullptr);
    EXPECT_EQ(lobby_draw::kEmoteCount, 18);
    EXPECT_EQ(LobbyAvatar::GetPoseName(12), nullptr);
    EXPECT_STREQ(LobbyAvatar::GetPoseName(11), "win00");
}

TEST_F(LobbyBody, ResultPlatesShowTheSeatsState)
{
    Fake("lobby_disp_standby.hip", 950);
    Fake("lobby_disp_battle00.hip", 951);
    Fake("lobby_disp_win00.hip", 952);
    Fake("lobby_disp_draw00.hip", 953);
    Fake("lobby_disp_lose00.hip", 954);
    AddOwn(0, 960, 1700);
    AddMember(1, 900, 1300);
    Seat(1, 4, 1);
    scene.Start();
    // Find gives the first plate of cabinet 4, which is the empty side 0. The taken side 1 has the
    // same kind and index, so the loop below has to look for it by its side word.
    Obj& empty = Get(B::kKindResultPlate, 4);   // side 0 comes first
    ASSERT_EQ(empty.paramWords[1], 0);
    EXPECT_EQ(empty.textures[0].handle, 950) << "waiting for a challenger";
    EXPECT_EQ(empty.mirrorX, 1);
    EXPECT_EQ(empty.priority1, float(-10508 - 300 + 3)) << "the cabinet's priority and 3";
    // The taken side pops in over ten frames; a battle and a result show at full height.
    Obj* taken = nullptr;
    for (QX_ListNode* n = GAME_CETCManager::GetInstance().GetLiveList(0).head; n; n = n->next) {
        Obj* o = static_cast<Obj*>(n);
        if (o->stateWord == B::kKindResultPlate && o->paramWords[0] == 4 && o->paramWords[1] == 1)
            taken = o;
    }
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->textures[0].handle, 950);
    // The first frame already shows a seventh of the height. Nine more steps make ten frames in
    // all, and the plate is then at full height.
    EXPECT_NEAR(taken->scale[1], 1.0f / 7.0f, 1e-5f);
    scene.Step(9);
    EXPECT_EQ(taken->scale[1], 1.0f);
    Data().GetCabinet(4)->state = LobbyCabinetRecord::kResult;
    const struct {
        int32_t result, handle;
    } results[] = {{1, 952}, {0, 953}, {2, 954}, {3, 951}};
    // Result 1 is a win, 0 a draw and 2 a loss; 3 shows the battle image. It comes last because
    // the unknown result after the loop has to keep that image.
    for (const auto& r : results) {
        Data().GetMember(1)->result = r.result;
        scene.Step(1);
        EXPECT_EQ(taken->textures[0].handle, r.handle) << r.result;
    }
    Data().GetMember(1)->result = 9;   // a result the plates do not know keeps the image
    scene.Step(1);
    EXPECT_EQ(taken->textures[0].handle, 951);
    // The cabinet itself is idle now; the member's playing flag alone asks for the battle image.
    Data().GetCabinet(4)->state = LobbyCabinetRecord::kIdle;
    Data().GetMember(1)->flags |= LobbyMemberRecord::kFlagPlaying;
    scene.Step(1);
    EXPECT_EQ(taken->textures[0].handle, 951) << "playing: the battle blink";
}

TEST_F(LobbyBody, PrizeMachinesFaceBothWays)
{
    Fake("lobby_gacha_avatar.hip", 960);
    Fake("lobby_gacha_icon.hip", 961);
    scene.Start();
    // Machine 0 carries the avatar image and is mirrored, machine 4 the icon image and is not, so
    // one of each kind covers both directions.
    EXPECT_EQ(Get(B::kKindPrizeMachine, 0).textures[0].handle, 960);
    EXPECT_EQ(Get(B::kKindPrizeMachine, 0).mirrorX, 1);
    EXPECT_EQ(Get(B::kKindPrizeMachine, 4).textures[0].handle, 961);
    EXPECT_EQ(Get(B::kKindPrizeMachine, 4).mirrorX, 0);
}

TEST_F(LobbyBody, MemberRowsShowIconsForTheEightRowsInView)
{
    AddOwn(0, 960, 1700).iconId = 1;
    // Each member stands 10 further from the own avatar than the one before, and member 12 stands
    // furthest at 140. The rows are ordered by distance, so row k is member k.
    for (int32_t k = 1; k < 12; ++k)
        AddMember(k, 960 + 10 * k, 1700).iconId = 100 + k;   // sheet 1, cell k
    AddMember(12, 1100, 1700).iconId = 54;                  // no such icon
    scene.Start();
    Work().OpenMemberList();
    // A row is 80 high, so 160 scrolls two rows away and rows 2 to 9 are in view.
    Work().memberScroll = 160;
    scene.Step(1);
    for (int32_t row = 0; row < 12; ++row) {
        Obj& o = Get(B::kKindMemberRow, row);
        EXPECT_EQ(o.entryCount, row >= 2 && row <= 9 ? 1 : 0) << row;
        // Rows keep their place in the list whatever the scroll is; scrolling only decides which
        // of them carry an icon.
        EXPECT_EQ(o.position[1], float(row * 80)) << row;
    }
    Obj& row3 = Get(B::kKindMemberRow, 3);
    ASSERT_EQ(row3.entryCount, 1);
    EXPECT_EQ(row3.entries[0].source[0], 3.0f * 128.0f) << "member 3: sheet 1, cell 3";
    // The 128-wide icon cell is drawn at nine tenths of its size: 128 * 0.9 = 115.2.
    EXPECT_EQ(row3.entries[0].geometry[2], 115.2f);
    EXPECT_TRUE(row3.flags & 0x10);
    // The member without an icon id of any sheet (row 12, the furthest) has none in view.
    Work().memberScroll = 480;
    scene.Step(1);
    ASSERT_EQ(Work().memberRows[12].index, 12);
    EXPECT_EQ(Get(B::kKindMemberRow, 12).entryCount, 0);
    EXPECT_EQ(Get(B::kKindMemberRow, 11).entryCount, 1);
    EXPECT_TRUE(Get(B::kKindMemberRow, 20).flags & 0x40) << "an empty row is hidden";
}

TEST_F(LobbyBody, TheListPanelSlidesAndEasesEachScrollStep)
{
    scene.Start();
    Obj& panel = Get(B::kKindListPanel);
    Work().memberListMode = 1;
    for (int32_t f = 1; f <= 6; ++f) {
        scene.Step(1);
        // The panel slides in by 100 per frame and is fully out after six frames, at -600.
        EXPECT_FLOAT_EQ(panel.offset[0], -100.0f * float(f)) << f;
    }
    // What is left of one 80 step after each frame: 18 less per frame down to 8, then 2 less until
    // it is 0. The offset is this rest minus the scroll, so the first frame gives 62 - 80 = -18
    // and the last -80.
    const float eased[] = {62, 44, 26, 8, 6, 4, 2, 0, 0};
    Work().memberScroll = 80;
    for (const float g : eased) {
        scene.Step(1);
        EXPECT_FLOAT_EQ(panel.offset[1], g - 80.0f) << g;
    }
    Work().memberScroll = 0;
    scene.Step(1);
    EXPECT_FLOAT_EQ(panel.offset[1], -62.0f) << "a step back eases from -80";
    Work().memberListMode = 0;
    scene.Step(6);
    EXPECT_FLOAT_EQ(panel.offset[0], 0.0f);
}

// The using-declaration makes Exit callable from the test, which leaves the scene directly instead
// of running it to its end.
class ExitProbe : public SCENE_CLobby {
public:
    using SCENE_CLobby::Exit;
};

TEST_F(LobbyBody, ExitLeavesForTheOlderMainMenuOrToTheFlowDuringABattle)
{
    GameState* state = GetGameState();
    // The game state is shared by the tests in this program, so the scene number is put back at
    // the end.
    const int32_t saved = state->nextScene;
    {
        // The inner block destroys the scene before the saved number is written back, so nothing
        // its destructor does can come after that.
        ExitProbe scene14;
        // A value no exit would choose by itself: still finding it after the first Exit shows that
        // the scene did not write one.
        state->nextScene = 0xffff;
        flowStatus.inProgress = true;
        testing::internal::CaptureStderr();
        scene14.Exit();
        EXPECT_EQ(GetLobbyReturnState().flag, 1);
        EXPECT_EQ(state->nextScene, 0xffff) << "the flow chooses";
        flowStatus.inProgress = false;
        scene14.Exit();
        EXPECT_EQ(GetLobbyReturnState().flag, 0);
        EXPECT_EQ(state->nextScene, kSceneMainMenuEX);
        const std::string err = testing::internal::GetCapturedStderr();
        // The capture spans both exits, so this only asks that the line occurs somewhere in the
        // output.
        EXPECT_NE(err.find("lobby: leaving for scene 6"), std::string::npos) << err;
    }
    state->nextScene = saved;
}

TEST(LobbyArchives, NamesByLanguageLobbyAndWorldMap)
{
    SCENE_CLobby::Archive archives[SCENE_CLobby::kArchiveCount];
    // Language, lobby and world map go to different names: "eng" into archives 2 and 4, lobby 0
    // into bg001, counted from 1, and world map 7 into the l7 room archives.
    SCENE_CLobby::ArchivesFor("eng", 0, 7, archives);
    EXPECT_EQ(archives[2].path, "ETC/network_simg_eng.pac");
    EXPECT_EQ(archives[3].path, "ETC/lobby_simg_bg001.pac");
    EXPECT_EQ(archives[3].slot, SCENE_CLobby::kSlotBackground);
    EXPECT_EQ(archives[4].path, "Lobbyobj/eng/lobbyobj_my.pac");
    EXPECT_EQ(archives[5].path, "lobbybg/lobbybg_l7.pac");
    EXPECT_EQ(archives[8].path, "lobbybg/lobbybg_floor_wall_l7_img.pac");
    EXPECT_EQ(archives[13].path, "ETC/lobby_avatar.pac");
    // World map 0 has no room of its own and shares l5 with 5, and -1 is answered with l9. The
    // numbers at the edges thus still give a usable archive name.
    EXPECT_STREQ(SCENE_CLobby::RoomNameFor(0), "l5");
    EXPECT_STREQ(SCENE_CLobby::RoomNameFor(5), "l5");
    EXPECT_STREQ(SCENE_CLobby::RoomNameFor(9), "l9");
    EXPECT_STREQ(SCENE_CLobby::RoomNameFor(-1), "l9");
}

} // namespace
