// The older room lobby's window items and work block: the room-edit window's slide and what
// it draws (read back from the render commands), the battle information's reset, and the
// work block's reset with the online flow busy, offline and with a session's members.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/ClubRoom/CWindowItemObj.h"
#include "TZSrc/ClubRoom/MyRoomEditWork.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Scene/Consumer/ConsumerDrawSupport.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "support/FakeOnlineSession.h"
#include "support/RecordingFlowRequests.h"

namespace {

TEST(RoomEditWindow, TheSlideMovesTowardsZeroWithoutPassingIt)
{
    struct Case {
        int32_t slide, step;
        std::vector<int32_t> after;
    };
    // From -30 by 8 the fourth update would reach 2, so it stops at 0 and the fifth stays there.
    // From 20 the third would reach -4 and also stops at 0. A step of 0 leaves the slide at -5 for
    // good.
    const Case cases[] = {{-30, 8, {-22, -14, -6, 0, 0}}, {20, 8, {12, 4, 0}}, {-5, 0, {-5, -5}}};
    for (const Case& c : cases) {
        CMyRoomEditWindow window;
        window.slide = c.slide;
        window.slideStep = c.step;
        std::vector<int32_t> seen;
        for (size_t i = 0; i < c.after.size(); ++i) {
            window.Update();
            seen.push_back(window.slide);
        }
        EXPECT_EQ(seen, c.after) << c.slide << " by " << c.step;
    }
}

// Registers one small image under each name the window may draw and remembers which handle belongs
// to which name, so recorded commands can be compared by image name instead of by handle.
class RoomEditWindowDraw : public consdraw::DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        GAME_CETCManager::GetInstance().Clear();
        for (const char* name :
             {"cmn_window03.hip", "cmn_window04.hip", "cmn_bar01.hip", "cmn_cell_A00.hip", "cmn_cell_A01.hip"}) {
            const int32_t handle = consdraw::AddImage(32, 32, false);
            GAME_CETCManager::GetInstance().RegistTexture(name, handle, 0, -1, 0);
            names[handle] = name;
        }
    }
    void TearDown() override
    {
        GAME_CETCManager::GetInstance().Clear();
        DrawTest::TearDown();
    }
    // Counts commands per image, so a sprite list adds one however many sprites it holds. Images
    // that were not drawn are missing from the map rather than present with 0, and an unexpected
    // one of the five makes the comparison fail as surely as a missing one. Commands of other
    // kinds keep texture -1 and are passed over.
    std::map<std::string, int32_t> Drawn()
    {
        std::map<std::string, int32_t> out;
        for (const consdraw::Command& c : consdraw::TakeCommands()) {
            int32_t texture = -1;
            if (c.id == uint32_t(QX_RC_SCREEN_SPRITE))
                texture = int32_t(c.As<RC_ScreenSprite>().head.texture);
            else if (c.id == uint32_t(QX_RC_SPRITE_LIST) || c.id == uint32_t(QX_RC_SPRITE_LIST3D))
                texture = int32_t(c.Head().texture);
            const auto it = names.find(texture);
            if (it != names.end())
                ++out[it->second];
        }
        return out;
    }
    std::map<int32_t, std::string> names;
};

TEST_F(RoomEditWindowDraw, TheCursorCellOnlyOnAUsedItem)
{
    CMyRoomEditWindow window;
    window.x = 640;
    window.y = 360;
    window.width = 320;
    window.height = 300;
    window.items[0].used = 1;
    window.items[2].used = 1;
    struct Case {
        const char* what;
        int32_t style, cursor, highlight;
        std::map<std::string, int32_t> drawn;
    };
    // Items 0 and 2 are used, so each case has two cmn_cell_A00 cells. The cursor on item 1 adds
    // nothing, on item 2 it adds one cmn_cell_A01, and with the highlight set there are two of
    // them. Style 1 swaps cmn_window03 for cmn_window04.
    const Case cases[] = {
        {"cursor on an unused item", 0, 1, 0,
         {{"cmn_window03.hip", 1}, {"cmn_bar01.hip", 1}, {"cmn_cell_A00.hip", 2}}},
        {"cursor on a used item", 0, 2, 0,
         {{"cmn_window03.hip", 1}, {"cmn_bar01.hip", 1}, {"cmn_cell_A00.hip", 2}, {"cmn_cell_A01.hip", 1}}},
        {"highlighted, style 1", 1, 0, 1,
         {{"cmn_window04.hip", 1}, {"cmn_bar01.hip", 1}, {"cmn_cell_A00.hip", 2}, {"cmn_cell_A01.hip", 2}}},
    };
    for (const Case& c : cases) {
        window.style = c.style;
        window.cursor = c.cursor;
        window.highlight = c.highlight;
        window.Draw();
        EXPECT_EQ(Drawn(), c.drawn) << c.what;
    }
}

TEST(RoomLobbyInformation, ResetsClearWhatTheyOwn)
{
    CPlayerBattleInformation& information = CPlayerBattleInformation::GetInstance();
    EXPECT_EQ(&information, &CPlayerBattleInformation::GetInstance()) << "one instance";
    information.active = 1;
    information.name[0] = 'a';
    information.secondName[0] = 'b';
    information.battleWords[3] = 9;
    ResetBattleInformation(information);
    EXPECT_EQ(information.active, 0);
    EXPECT_STREQ(information.name, "");
    EXPECT_STREQ(information.secondName, "");
    EXPECT_EQ(information.GetBattleWord(3), 0);
    // The timer word does not go to zero with the others: a reset puts it at 480.
    EXPECT_EQ(information.GetBattleWord(CPlayerBattleInformation::kTimerWord), 480);
    EXPECT_EQ(information.GetBattleWord(99), 0) << "outside the words";

    CPlayerRoomMember& member = CPlayerRoomMember::GetInstance();
    member.active = 1;
    member.reserved = 4;
    member.x = 7;
    ClearWindowItem(member);
    EXPECT_EQ(member.active, 0);
    EXPECT_EQ(member.reserved, 0);
    EXPECT_EQ(member.x, 7) << "nothing else";
    // The member is a shared instance and ClearWindowItem leaves x alone, so the test takes its
    // own 7 back out.
    member.x = 0;

    LegacyMessageRecord record;
    record.state = 2;
    record.entries[1].word = 5;
    record.entries[2].text[0] = 'x';
    record.tail[3] = 1;
    ResetMessageRecord(record);
    EXPECT_EQ(record.state, 0);
    EXPECT_EQ(record.entries[1].word, 0);
    EXPECT_EQ(record.entries[2].text[0], '\0');
    EXPECT_EQ(record.tail[3], 0);
}

// The flow's busy word as the reset reads it.
class BusyFlow : public test_support::RecordingFlowRequests {
public:
    // Answers from a public flag so a test can pick the branch: it starts true for the busy test,
    // and the session test turns it off before calling Reset.
    bool IsBusy() override { return busy; }
    bool busy = true;
};

// The work block is one instance shared by the whole program, so the fixture saves its leading
// words and the event handler, fills the block with values a reset must change, and puts things
// back afterwards.
class RoomLobbyWork : public ::testing::Test {
protected:
    void SetUp() override
    {
        events().clear();
        // The lambda captures nothing; it reaches the list through the static events(), which is
        // why that list is not an ordinary member.
        previous = SetSystemEventHandler([](const QX_SystemEvent& e) { events().push_back(e.code); });
        std::copy(std::begin(Work().leading), std::end(Work().leading), leading);
        Scramble();
    }
    void TearDown() override
    {
        SetSystemEventHandler(previous);
        events().clear();
        // The flow object of a test is a local of its body and is gone by now, so its busy flag
        // can't hold this reset back. The leading words are copied back after it, because the
        // reset writes some of them and leaves the scrambled 5 in others.
        Work().Reset(true);
        std::copy(std::begin(leading), std::end(leading), Work().leading);
        events().clear();
    }
    static std::vector<int32_t>& events()
    {
        static std::vector<int32_t> codes;
        return codes;
    }
    static MyRoomEditWork& Work() { return MyRoomEditWork::GetInstance(); }
    // Every word the reset may touch set to something else; each plate's home moved.
    static void Scramble()
    {
        MyRoomEditWork& w = Work();
        // Word 3 is left out and keeps its -1, which the session test expects to find after the
        // reset.
        for (int32_t i = 0; i < 9; ++i)
            if (i != 3)
                w.leading[i] = 5;
        w.window.active = 1;
        w.window.reserved = 3;
        for (int32_t i = 0; i < MyRoomEditWork::kPlates; ++i) {
            MyRoomMemberPlate& p = w.plates[i];
            p.stateWords[0] = p.stateWords[1] = 2;
            p.colour = 9;
            p.texts[0] = 1;
            p.texts[60] = 1;
            p.flags[16] = 1;
            p.tail[39] = 1;
            p.counter = 4;
            p.selection = 3;
            // The home (300, 200) differs from the default (900, 133), and the position 10 from
            // both, so a plate that kept its home, one sent to the default and one never moved can
            // be told apart.
            p.homeX = 300;
            p.homeY = 200;
            p.positionX = p.positionY = 10;
            p.ownerIndex = 77;
        }
    }

    QX_SystemEventHandler previous = nullptr;
    int32_t leading[9] = {};
};

TEST_F(RoomLobbyWork, WhileTheFlowIsBusyOnlyTheEventIsSent)
{
    BusyFlow flow;
    // Even with true, which would send every plate home, a busy flow leaves the scrambled 5, 1, 10
    // and 77 standing.
    Work().Reset(true);
    EXPECT_EQ(events(), std::vector<int32_t>{MyRoomEditWork::kSystemEventReset});
    EXPECT_EQ(Work().leading[0], 5);
    EXPECT_EQ(Work().window.active, 1);
    EXPECT_EQ(Work().plates[3].positionX, 10);
    EXPECT_EQ(Work().plates[3].ownerIndex, 77);
}

TEST_F(RoomLobbyWork, PlatesOfFreeSlotsAreClearedAndSessionMembersKeepTheirHome)
{
    test_support::ScopedOnlineMatch match(2, 0, true, true);
    BusyFlow flow;
    flow.busy = false;
    Work().Reset(false);
    EXPECT_EQ(events(), std::vector<int32_t>{29});
    const MyRoomEditWork& w = Work();
    EXPECT_EQ((std::vector<int32_t>(std::begin(w.leading), std::end(w.leading))),
              (std::vector<int32_t>{0, 0, 0, -1, 0, 5, 5, 5, 5}))
        << "words 1, 2, 3 and 5";
    EXPECT_EQ(w.window.active, 0);
    EXPECT_EQ(w.window.reserved, 0);
    for (int32_t i = 0; i < MyRoomEditWork::kPlates; ++i) {
        const MyRoomMemberPlate& p = w.plates[i];
        // The match is made with 2, so plates 0 and 1 count as members. The reset clears the same
        // words on members' and free plates; they differ only in where they end up.
        const bool member = i < 2;
        EXPECT_EQ(p.ownerIndex, i);
        EXPECT_EQ(p.colour, 255) << i;
        EXPECT_EQ(p.stateWords[0], 0) << i;
        EXPECT_EQ(p.stateWords[1], 0) << i;
        // The OR is zero only if all four are, so one check covers entries well inside each array
        // as well as the first text.
        EXPECT_EQ(p.texts[0] | p.texts[60] | p.flags[16] | p.tail[39], 0) << i;
        EXPECT_EQ(p.counter, 0) << i;
        EXPECT_EQ(p.selection, -1) << i;
        // A member's plate goes to its home; a free slot's plate is sent home to (900, 133).
        EXPECT_EQ(p.homeX, member ? 300 : MyRoomMemberPlate::kHomeX) << i;
        EXPECT_EQ(p.positionX, member ? 300 : MyRoomMemberPlate::kHomeX) << i;
        EXPECT_EQ(p.positionY, member ? 200 : MyRoomMemberPlate::kHomeY) << i;
    }
}

TEST_F(RoomLobbyWork, OfflineEveryPlateIsFreeAndAllHomeSendsEveryPlateHome)
{
    Work().Reset(false);
    for (const MyRoomMemberPlate& p : Work().plates)
        EXPECT_EQ(p.homeX, MyRoomMemberPlate::kHomeX) << "no session: no slot in use";
    // The first reset already sent the plates home, so they are moved away again; otherwise the
    // second half would pass even if Reset(true) did nothing.
    Scramble();
    {
        // With 4 members in the session, Reset(false) would let their plates keep (300, 200); true
        // overrides that for members too.
        test_support::ScopedOnlineMatch match(4, 0, true, true);
        Work().Reset(true);
    }
    for (const MyRoomMemberPlate& p : Work().plates) {
        EXPECT_EQ(p.positionX, MyRoomMemberPlate::kHomeX);
        EXPECT_EQ(p.homeY, MyRoomMemberPlate::kHomeY);
    }
    EXPECT_EQ(GetMemberPlatesMade(), 1) << "the plates were made";
}

// Uses no fixture and reads the shared block as it stands, so it relies on RoomLobbyWork's
// TearDown leaving the starting values in place whichever test ran first.
TEST(RoomLobbyWorkBlock, TheBlockStartsWithItsTable)
{
    const MyRoomEditWork& w = MyRoomEditWork::GetInstance();
    EXPECT_EQ(w.leading[3], -1);
    EXPECT_EQ(w.pages[5].head[0], 0xFFFF);
    // Neighbouring words of an item start with different values, -1 and then 0, so the table can't
    // be replaced by filling the block with a single value.
    EXPECT_EQ(w.pages[5].items[6].words[1], -1);
    EXPECT_EQ(w.pages[5].items[6].words[2], 0);
    EXPECT_EQ(w.tailWords[2], 6);
    EXPECT_EQ(w.tailWords[3], 16);
    EXPECT_EQ(w.window.reservedTail, 10);
}

} // namespace
