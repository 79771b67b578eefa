// The move list on the headless pads: its rows read from a small text table (kinds, the
// 30-row limit, ids before any name), the cursor and scroll walk, the panels' focus by pad
// and by side, the two ways of closing, the scroll bar's thumb and the consumer layer's
// frame steps; and the challenge command list's layout and closing.
#include "TZSrc/Scene/Consumer/CommandList.h"

#include <cstring>
#include <string>
#include <vector>

#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/KeyControlerTestSupport.h"
#include "TZSrc/Input/UIExclusiveName.h"
#include "TZSrc/Scene/Consumer/ChallengeCommandList.h"
#include "TZSrc/Scene/Consumer/ConsLayerFrame.h"
#include "TZSrc/Scene/Consumer/ConsLayerState.h"
#include "TZSrc/Scene/Consumer/ConsumerServices.h"
#include "TZSrc/Scene/Consumer/GuideLine.h"
#include "TZSrc/Scene/Consumer/LegacyMenus.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"

namespace {

namespace pi = plat::input;

// Character records 0, 1 and 2 get these further codes for the test.
constexpr const char* kCmdListTestCodes[3] = {"TENROW", "NOROW", "MANY"};

// An id list (UTF-16 with a mark, LF) from id and text pairs.
std::vector<uint8_t> CmdListIdList(const std::vector<std::pair<std::string, std::string>>& pairs)
{
    // The list starts with the byte order mark FEFF. Each pair follows as two lines, the id first
    // and then its text.
    std::u16string units = u"\uFEFF";
    for (const auto& [id, text] : pairs)
        for (const std::string& line : {id, text}) {
            // Widens byte by byte, which is right for the ASCII ids and texts used here; the cast
            // through unsigned char keeps a byte of 0x80 or more from turning negative.
            for (char c : line)
                units += char16_t(static_cast<unsigned char>(c));
            units += u'\n';
        }
    std::vector<uint8_t> bytes;
    for (char16_t u : units) {
        // Low byte first, so the mark goes out as FF FE and shows the list to be little-endian.
        bytes.push_back(uint8_t(u & 0xFF));
        bytes.push_back(uint8_t(u >> 8));
    }
    return bytes;
}

class CommandListTest : public input_test::KeyControlerTest {
protected:
    void SetUp() override
    {
        KeyControlerTest::SetUp();
        RenderCommandBuffer::GetInstance()->Init(0x100000);
        TextureListManager::GetInstance()->Init(64);
        CharaDataTable& table = *GetCharaDataTable();
        for (int32_t i = 0; i < 3; ++i) {
            // The character table is shared by the whole test program, so the codes overwritten
            // here are kept for TearDown. The rows of a character are found through its code.
            std::memcpy(savedCodes_[i], table.records[i].code2, sizeof savedCodes_[i]);
            std::snprintf(table.records[i].code2, sizeof table.records[i].code2, "%s", kCmdListTestCodes[i]);
        }
        mode_ = GetGameState()->matchMode;
        GetGameState()->matchMode = 1;

        std::vector<std::pair<std::string, std::string>> pairs;
        // A command before any name of its character has no row to go to.
        pairs.push_back({"CMDLIST_TENROW_CMD_EARLY", "early"});
        // One letter per row: A to E, then Z as an unknown one, then A to D again. Row 9 thus has
        // the id CMDLIST_TENROW_NAMED9.
        const char kinds[] = "ABCDEZABCD";
        for (int32_t r = 0; r < 10; ++r) {
            const std::string n = std::to_string(r);
            pairs.push_back({std::string("CMDLIST_TENROW_NAME") + kinds[r] + n, "Move " + n});
            pairs.push_back({"CMDLIST_TENROW_CMD" + n, "^mCMDA;"});
            pairs.push_back({"CMDLIST_TENROW_ICON" + n, "Mid"});
            pairs.push_back({"CMDLIST_TENROW_GAUGE" + n, "Gauge 1"});
            pairs.push_back({"CMDLIST_TENROW_OTHER" + n, "ignored"});
        }
        // Five names more than a panel holds. Numbering from 100 keeps the ids at one length, and
        // the thirtieth is 129.
        for (int32_t r = 0; r < 35; ++r)
            pairs.push_back({"CMDLIST_MANY_NAMEA" + std::to_string(100 + r), "Many"});
        // Another character's prefix that begins like one of ours.
        pairs.push_back({"CMDLIST_TENROWX_NAMEA0", "not ours"});
        const std::vector<uint8_t> list = CmdListIdList(pairs);
        cons_LocalizeText::GetInstance().ResetForTests();
        ASSERT_TRUE(cons_LocalizeText::GetInstance().LoadIdListBytes(list.data(), list.size()));
    }
    // The list is closed through its own Update first, so that no open state is left to the next
    // test; 120 frames bound the loop in case it does not close. The base, which provides the
    // pads, is taken down last.
    void TearDown() override
    {
        ICommandList& list = GetCommandListManager();
        for (int32_t i = 0; i < 120 && list.IsOpen(); ++i) {
            list.Close();
            list.Update();
        }
        GetChallengeCommandListManager().active = GetChallengeCommandListManager().closing = 0;
        GuideLine::GetA().Reset();
        GuideLine::GetB().Reset();
        cons_LocalizeText::GetInstance().ResetForTests();
        CharaDataTable& table = *GetCharaDataTable();
        for (int32_t i = 0; i < 3; ++i)
            std::memcpy(table.records[i].code2, savedCodes_[i], sizeof savedCodes_[i]);
        GetGameState()->matchMode = mode_;
        TextureListManager::GetInstance()->Clear();
        RenderCommandBuffer::GetInstance()->Init(0);
        KeyControlerTest::TearDown();
    }

    // One frame: pad `slot` reads `buttons`, then the manager runs as the layer runs it.
    void Step(uint16_t buttons = 0, int slot = 0)
    {
        // The pad's state must be set before Frame, which turns it into this frame's input, and
        // the list runs last so that it sees that input in the same step.
        Pad(slot, buttons);
        Frame();
        UpdateCommandLists();
    }
    // A press and its release.
    void Press(uint16_t buttons, int slot = 0)
    {
        // The released frame makes the next Press of the same button a new one; without it the
        // button would count as held.
        Step(buttons, slot);
        Step(0, slot);
    }
    // Opens for the pad with characters 0 (ten rows), 1 (none), 2, 0, and waits for the
    // focused panel to stand.
    void OpenAndSettle(int32_t pad)
    {
        // The four characters go to panels 0 to 3 in this order; panels 0 and 1 are side 0, panels
        // 2 and 3 side 1.
        GetCommandListManager().Open(pad, 0, 1, 2, 0);
        // State 2 is the standing list. Nothing is pressed while waiting, and 40 frames bound the
        // wait.
        for (int32_t i = 0; i < 40 && ViewCommandListManager().state != 2; ++i)
            Step(0, pad);
        ASSERT_EQ(ViewCommandListManager().state, 2);
    }

    char savedCodes_[3][32] = {};
    int32_t mode_ = 0;
};

TEST_F(CommandListTest, RowsComeFromTheTextTableOfTheCharactersCode)
{
    // No frame is run in this test: the rows exist as soon as Open returns.
    GetCommandListManager().Open(0, 0, 1, 2, 0);
    // The second argument picks the row whose name and kind the view gives, here the last of ten.
    // Seven rows show at a time, so the scroll can go to 10 - 7 = 3.
    const CommandListPanelView ten = ViewCommandListPanel(0, 9);
    EXPECT_EQ(ten.rowCount, 10) << "the early command and the longer prefix make no rows";
    EXPECT_EQ(ten.visibleRows, 7);
    EXPECT_EQ(ten.maxScroll, 3);
    EXPECT_STREQ(ten.rowName, "CMDLIST_TENROW_NAMED9");
    EXPECT_EQ(ten.rowKind, 3);
    EXPECT_FLOAT_EQ(ten.thumbY, 180.0f);

    const CommandListPanelView none = ViewCommandListPanel(1);
    EXPECT_EQ(none.rowCount, 0);
    EXPECT_EQ(none.visibleRows, 1) << "an empty panel keeps one row slot";
    EXPECT_EQ(none.maxScroll, 0);
    EXPECT_EQ(none.side, 0);

    const CommandListPanelView many = ViewCommandListPanel(2, 29);
    EXPECT_EQ(many.rowCount, 30) << "past 30 names the rest are dropped";
    EXPECT_STREQ(many.rowName, "CMDLIST_MANY_NAMEA129");
    EXPECT_EQ(many.side, 1);
    EXPECT_EQ(ViewCommandListPanel(3).side, 1);
}

TEST_F(CommandListTest, KindLettersAToEAndAnyOtherLetterIsKindZero)
{
    // Row 5, named with Z, gets the same kind 0 as an A row, so the kind alone cannot tell the two
    // apart.
    GetCommandListManager().Open(0, 0, 1, 2, 0);
    // Rows 0..9 are named with the letters A B C D E Z A B C D.
    const int32_t kinds[10] = {0, 1, 2, 3, 4, 0, 0, 1, 2, 3};
    for (int32_t r = 0; r < 10; ++r)
        EXPECT_EQ(ViewCommandListPanel(0, r).rowKind, kinds[r]) << r;
}

// Pads 0 and 2 start on panel 0 and pad 1 on panel 2, the first panel of the other side. Once
// settled, the focused panel has state 1 and full alpha, a hidden one state 3. The expression
// focus ^ 1 gives the other panel of the same side: 0 with 1, 2 with 3.
TEST_F(CommandListTest, OpeningPushesItsNameAndTheFocusFollowsThePad)
{
    struct Case {
        int32_t pad;
        int32_t focus;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 2}, Case{2, 0}}) {
        SCOPED_TRACE(c.pad);
        OpenAndSettle(c.pad);
        EXPECT_STREQ(GetTopUIExclusiveName(), "CmdList");
        EXPECT_EQ(ViewCommandListManager().focus, c.focus);
        EXPECT_EQ(ViewCommandListPanel(c.focus).state, 1);
        EXPECT_FLOAT_EQ(ViewCommandListPanel(c.focus).alpha, 1.0f);
        EXPECT_EQ(ViewCommandListPanel(c.focus ^ 1).state, 3) << "the other panels stay hidden";
        Step(pi::kPadStart, c.pad);
        EXPECT_FALSE(GetCommandListManager().IsOpen());
        EXPECT_EQ(GetUIExclusiveNameCount(), 0);
    }
}

TEST_F(CommandListTest, DownWalksAndScrollsThenWrapsAndUpFromTheTopGoesToTheLastRow)
{
    OpenAndSettle(0);
    // The chosen row is scroll + cursor. Six presses take the cursor from 0 to 6, the last visible
    // row, and three more raise the scroll to 3, which gives row 9.
    for (int32_t i = 0; i < 9; ++i)
        Press(pi::kPadDpadDown);
    CommandListPanelView v = ViewCommandListPanel(0);
    EXPECT_EQ(v.cursor, 6) << "the cursor on the last visible row";
    EXPECT_EQ(v.scroll, 3) << "rows 3 to 9 shown";
    Press(pi::kPadDpadDown);
    v = ViewCommandListPanel(0);
    EXPECT_EQ(v.cursor, 0);
    EXPECT_EQ(v.scroll, 0);
    Press(pi::kPadDpadUp);
    v = ViewCommandListPanel(0);
    EXPECT_EQ(v.cursor, 6);
    EXPECT_EQ(v.scroll, 3) << "up from the first row goes to the last";
    Press(pi::kPadDpadUp);
    v = ViewCommandListPanel(0);
    EXPECT_EQ(v.cursor, 5);
    EXPECT_EQ(v.scroll, 3);
}

// Every case starts with the focus on panel 0. A side has two panels and there are two sides, so
// both directions land on the same panel: left or right on 1, either shoulder on 2.
TEST_F(CommandListTest, LeftAndRightSwitchWithinASideTheShouldersAcrossSidesExceptInModeFour)
{
    struct Case {
        const char* what;
        int32_t mode;
        uint16_t button;
        int32_t focus;
    };
    const Case cases[] = {
        {"right: the other panel of the side", 1, pi::kPadDpadRight, 1},
        {"left: the same", 1, pi::kPadDpadLeft, 1},
        {"right shoulder: the other side", 1, pi::kPadRightShoulder, 2},
        {"left shoulder: the same", 1, pi::kPadLeftShoulder, 2},
        {"mode 4: the right shoulder does nothing", 4, pi::kPadRightShoulder, 0},
        {"mode 4: the left shoulder does nothing", 4, pi::kPadLeftShoulder, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GetGameState()->matchMode = c.mode;
        OpenAndSettle(0);
        Press(c.button);
        EXPECT_EQ(ViewCommandListManager().focus, c.focus);
        if (c.focus != 0) {
            // Press runs two frames, so the old panel may still be fading out or be hidden
            // already.
            EXPECT_EQ(ViewCommandListPanel(0).state == 2 || ViewCommandListPanel(0).state == 3, true);
            EXPECT_EQ(ViewCommandListPanel(c.focus).state, 0) << "the new panel fades in";
        }
        Step(pi::kPadStart);
        // ASSERT, because the next case opens the list anew and needs it closed.
        ASSERT_FALSE(GetCommandListManager().IsOpen());
    }
}

TEST_F(CommandListTest, StartClosesAtOnceCancelFadesOutAndThenPopsTheName)
{
    // A name put under the list's own shows that closing pops exactly one: "Below" must be on top
    // again.
    UIExclusiveName below;
    std::snprintf(below.name, sizeof below.name, "%s", "Below");
    PushUIExclusiveName(below);

    OpenAndSettle(0);
    Step(pi::kPadStart);
    EXPECT_EQ(ViewCommandListManager().state, 3);
    EXPECT_STREQ(GetTopUIExclusiveName(), "Below");

    OpenAndSettle(0);
    Step(pi::kPadB);
    EXPECT_EQ(ViewCommandListManager().state, 1) << "closing";
    EXPECT_STREQ(GetTopUIExclusiveName(), "CmdList") << "the name stays while the panel fades";
    // Counts the frames of the fade: more than 0 shows that cancel did not close at once, and 60
    // bounds the loop.
    int32_t frames = 0;
    while (GetCommandListManager().IsOpen() && frames < 60) {
        Step();
        ++frames;
    }
    EXPECT_FALSE(GetCommandListManager().IsOpen());
    EXPECT_GT(frames, 0);
    EXPECT_STREQ(GetTopUIExclusiveName(), "Below");
    EXPECT_EQ(ViewCommandListPanel(0).state, 3);
    // Takes away the name this test pushed itself, so that it does not stay for the next one.
    PopUIExclusiveName();
}

TEST_F(CommandListTest, TheGuideShowsItsControlsWhileOpen)
{
    OpenAndSettle(0);
    Step();
    EXPECT_STREQ(GuideLine::GetB().texts[0], "CTRL_CMDLIST");
    EXPECT_STREQ(GuideLine::GetA().texts[0], "") << "no row has a help text";
}

TEST_F(CommandListTest, TheThumbStaysOnItsTrack)
{
    struct Case {
        int32_t maxScroll, scroll;
        float length, top;
    };
    // (2m/30 + 1) x 340 / m, at (340 - L) / m x scroll + 180; with m = 1 the length would
    // be 362.7 and the top above the track.
    const Case cases[] = {
        {1, 0, 340.0f, 180.0f},
        {1, 1, 340.0f, 180.0f},
        {3, 0, (6.0f / 30.0f + 1.0f) * 340.0f / 3.0f, 180.0f},
        {3, 3, (6.0f / 30.0f + 1.0f) * 340.0f / 3.0f, 180.0f + 340.0f - (6.0f / 30.0f + 1.0f) * 340.0f / 3.0f},
        {23, 10, (46.0f / 30.0f + 1.0f) * 340.0f / 23.0f,
         (340.0f - (46.0f / 30.0f + 1.0f) * 340.0f / 23.0f) / 23.0f * 10.0f + 180.0f},
    };
    // With m = 3 the length is 1.2 * 340 / 3 = 136. At scroll 3 the top is 180 + 340 - 136 = 384
    // and the bottom 384 + 136 = 520, the end of the track. With m = 1 the length is held at 340,
    // so the thumb fills the track and has no room to move.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxScroll << " " << c.scroll);
        const CommandListThumb t = CommandListThumbFor(c.maxScroll, c.scroll);
        EXPECT_NEAR(t.length, c.length, 1e-3);
        EXPECT_NEAR(t.targetY, c.top, 1e-3);
        EXPECT_GE(t.targetY, 180.0f);
        EXPECT_LE(t.targetY + t.length, 520.0f + 1e-3f);
    }
}

TEST_F(CommandListTest, TheLayersStepsRunItWhileOpenAndItsResetClearsTheRows)
{
    InstallConsumerLayer();
    const ConsLayerFrameSteps& steps = GetConsLayerFrameSteps();
    EXPECT_EQ(steps.updateCommandLists, &UpdateCommandLists);
    EXPECT_EQ(steps.resetCommandLists, &ResetCommandLists);
    ASSERT_NE(steps.clearTrainingRecord, nullptr);

    GetCommandListManager().Open(0, 0, 1, 2, 0);
    // The same wait as in OpenAndSettle, but through the installed pointer, which shows that the
    // step itself drives the list.
    for (int32_t i = 0; i < 40 && ViewCommandListManager().state != 2; ++i) {
        Pad(0, 0);
        Frame();
        steps.updateCommandLists();
    }
    EXPECT_EQ(ViewCommandListManager().state, 2);
    steps.resetCommandLists();
    EXPECT_STREQ(ViewCommandListPanel(0, 0).rowName, "") << "the rows' ids are cleared";
    // The steps are global and would otherwise stay filled for later tests.
    UninstallConsumerLayer();
    EXPECT_EQ(GetConsLayerFrameSteps().updateCommandLists, nullptr);
}

TEST_F(CommandListTest, TheMissionListOpensAsAWidePanelAndButtonFiveClosesIt)
{
    CChallengeCommandListManager& list = GetChallengeCommandListManager();
    OpenChallengeCommandList();
    EXPECT_EQ(list.active, 1);
    EXPECT_STREQ(GetTopUIExclusiveName(), "Mission Spec.");
    EXPECT_EQ(list.layout.width, 1050);
    EXPECT_EQ(list.layout.posY, 335);
    EXPECT_EQ(list.layout.posX, 96);
    EXPECT_EQ(list.layout.rowsPerPage, 12);
    EXPECT_NE(list.layout.styleFlags & kListNoLabel, 0u);
    EXPECT_EQ(list.cursor, 0);
    // Item 0 is the one selectable entry and both its links lead back to itself, so up and down
    // have nowhere else to go.
    EXPECT_TRUE(list.menuItems[0].IsSelectable());
    EXPECT_EQ(list.menuItems[0].linkUp, 0);
    EXPECT_EQ(list.menuItems[0].linkDown, 0);
    for (int32_t i = 1; i < CChallengeCommandListManager::kItems; ++i)
        EXPECT_FALSE(list.menuItems[i].IsSelectable()) << i;
    EXPECT_EQ(list.closeDelay, 8);
    EXPECT_EQ(list.drawPriority, 1050);

    for (int32_t i = 0; i < 16; ++i) {
        Pad(0, 0);
        Frame();
        list.Update();
    }
    EXPECT_EQ(list.IsGuideHidden(), 1);
    EXPECT_STREQ(GuideLine::GetB().texts[0], "CTRL_ChallengeCommand");
    EXPECT_STREQ(GuideLine::GetA().texts[0], "TIPS_ChallengeCommand");
    list.pad = 0;
    Pad(0, pi::kPadStart);
    Frame();
    list.Update();
    // The name is popped in the same update that starts the closing.
    EXPECT_EQ(list.closing, 1);
    EXPECT_EQ(GetUIExclusiveNameCount(), 0);
}

} // namespace
