// The training mode's older menus and records on the headless pads: the training menu's
// cursor, its rank-match entry, closing, its questions and the return reasons they write;
// the debug input block while it or the quick-change window is open; the item tables'
// lookups, the state records' accessors and initial values.
#include "TZSrc/Scene/Consumer/TrainingMenus.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "QXLib/Online/OnlineMatchingStatus.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "TZSrc/Debug/DebugInputBlock.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/KeyControlerTestSupport.h"
#include "TZSrc/Input/UIExclusiveName.h"
#include "TZSrc/Legacy/MessageWindow.h"
#include "TZSrc/Scene/Consumer/CommandList.h"
#include "TZSrc/Scene/Consumer/ResidentImagesSupport.h"
#include "TZSrc/Scene/Consumer/LegacyMenus.h"
#include "TZSrc/Scene/Consumer/TrainingTables.h"

namespace {

namespace pi = plat::input;

// The menus work on process-wide objects (game state, matching status, message window, shared menu
// records), so the fixture saves the fields the tests overwrite and puts them back in TearDown,
// which runs even when an ASSERT ends a test early. Tests build their own CTrainingGeneral where
// they can and use the shared one only where the code under test looks at it.
class TrainingMenuTest : public input_test::KeyControlerTest {
protected:
    void SetUp() override
    {
        KeyControlerTest::SetUp();
        RenderCommandBuffer::GetInstance()->Init(0x100000);
        // The message windows run only once the resident set is built.
        images_ = std::make_unique<consdraw::ResidentImagesOnLists>();
        ASSERT_TRUE(images_->Install());
        mode_ = GetGameState()->matchMode;
        reason_ = GetGameState()->returnReason;
        matching_ = OnlineMatchingStatus::GetInstance().mode;
        // Tests start outside mode 6, the training mode, so a quick-change flag left in the shared
        // record does not count as an open window.
        GetGameState()->matchMode = 1;
    }
    void TearDown() override
    {
        MessageWindow::GetInstance(0)->ResetState();
        OnlineMatchingStatus::GetInstance().mode = matching_;
        GetGameState()->matchMode = mode_;
        GetGameState()->returnReason = reason_;
        CTrainingGeneral& global = GetTrainingGeneral();
        // Both fields are cleared directly, because a menu that is closing stays active for
        // several more updates and would still be open for the next test.
        global.active = global.closing = 0;
        GetTrainingMenuState().flags = 0;
        // This undoes SetUp in reverse: the images go while the command buffer they were installed
        // under still has its size.
        images_.reset();
        RenderCommandBuffer::GetInstance()->Init(0);
        KeyControlerTest::TearDown();
    }

    // Runs one frame of pad 0 and the menu. The pad is written before Frame and the menu updated
    // after it, so the menu sees this frame's buttons; calling it without buttons is how a test
    // releases a key.
    void Step(CMenuItemManager& menu, uint16_t buttons = 0)
    {
        Pad(0, buttons);
        Frame();
        menu.Update();
    }
    // Opens the menu past its quiet frames.
    void Open(CTrainingGeneral& menu)
    {
        menu.SetActive(1);
        // No button is held in these sixteen frames, so the first press after Open counts as a new
        // one.
        for (int32_t i = 0; i < 16; ++i)
            Step(menu);
    }
    // Walks down to an entry, one press and one release per row, since a key that stays held is
    // treated differently from a new press. Reaching entry 5 from 0 takes five pairs. Forty tries
    // are more than two rounds of the fifteen entries, so an entry that cannot be selected ends in
    // the failed check and not in an endless loop. That ASSERT leaves only this helper; the
    // calling test goes on.
    void MoveTo(CTrainingGeneral& menu, int32_t entry)
    {
        for (int32_t i = 0; i < 40 && menu.cursor != entry; ++i) {
            Step(menu, pi::kPadDpadDown);
            Step(menu);
        }
        ASSERT_EQ(menu.cursor, entry);
    }
    // The kind-0 window answers from the main player's pad: OK (up to the first button, then
    // decide) or NG (decide on the default button).
    void Answer(bool ok)
    {
        MessageWindow& window = *MessageWindow::GetInstance(0);
        // The window listens to the main player's pad, which need not be the pad 0 that Step
        // drives.
        const int slot = GetGameState()->GetMainPlayerPad();
        // Seven frames without buttons come first. The released frame before decide keeps it a
        // press of its own, so OK takes ten frames (seven empty, up, empty, A) and NG takes nine.
        std::vector<uint16_t> presses = {0, 0, 0, 0, 0, 0, 0};
        if (ok)
            presses.push_back(pi::kPadDpadUp);
        presses.push_back(0);
        presses.push_back(pi::kPadA);
        for (uint16_t buttons : presses) {
            Pad(slot, buttons);
            Frame();
            // Only the window is updated here. The menu learns of the answer when the test calls
            // its PreUpdate.
            window.Update();
        }
    }

    std::unique_ptr<consdraw::ResidentImagesOnLists> images_;
    int32_t mode_ = 0;
    int32_t reason_ = 0;
    OnlineMatchingStatus::Mode matching_{};
};

TEST_F(TrainingMenuTest, TheEntriesTheWindowAndTheRankMatchEntryByTheMatchingStatus)
{
    struct Case {
        int32_t matching;
        bool offered;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{5, true}}) {
        SCOPED_TRACE(c.matching);
        // The status is set before the menu is built, because the entry's state is checked
        // straight after construction.
        OnlineMatchingStatus::GetInstance().mode = OnlineMatchingStatus::Mode(c.matching);
        CTrainingGeneral menu;
        EXPECT_EQ(menu.entries[CTrainingGeneral::kEntryRankMatch].IsSelectable(), c.offered);
        Open(menu);
        EXPECT_EQ(menu.cursor, 0) << "the cursor starts on \"TG_EVENT\"";
        MoveTo(menu, 12);
        Step(menu, pi::kPadDpadDown);
        // The rank-match entry sits at 13. When it is not offered, one press down from 12 passes
        // over it and lands on 14.
        EXPECT_EQ(menu.cursor, c.offered ? 13 : 14);
        menu.SetActive(0);
    }
    CTrainingGeneral menu;
    EXPECT_STREQ(menu.name.c_str(), "Pause Menu");
    EXPECT_STREQ(menu.entries[0].name.c_str(), "TG_EVENT");
    EXPECT_STREQ(menu.entries[14].name.c_str(), "TG_CLOSE");
    // The first and last entries link to each other, so the list is a ring; MoveTo relies on this
    // to reach an entry above the cursor.
    EXPECT_EQ(menu.entries[0].linkUp, 14);
    EXPECT_EQ(menu.entries[14].linkDown, 0);
    EXPECT_EQ(menu.ownLayout.posY, 340);
    EXPECT_EQ(menu.ownLayout.posX, 270);
    EXPECT_EQ(menu.ownLayout.width, 740);
    EXPECT_EQ(menu.ownLayout.rowsPerPage, 15);
    EXPECT_EQ(menu.closeDelay, 8);
    EXPECT_EQ(menu.drawPriority, 402);
}

TEST_F(TrainingMenuTest, UpWrapsToCloseOnlyAfterTheKeyIsReleased)
{
    CTrainingGeneral menu;
    Open(menu);
    // The cursor first leaves entry 0, so the held key below has a real step to make before it
    // must stop.
    Step(menu, pi::kPadDpadDown);
    Step(menu);
    ASSERT_EQ(menu.cursor, 1);
    for (int32_t i = 0; i < 40; ++i)
        Step(menu, pi::kPadDpadUp);
    EXPECT_EQ(menu.cursor, 0) << "held up stops on the first entry";
    // One frame without buttons ends the hold; without it the next up would only continue the old
    // press.
    Step(menu);
    Step(menu, pi::kPadDpadUp);
    EXPECT_EQ(menu.cursor, 14) << "a new press wraps to \"TG_CLOSE\"";
}

TEST_F(TrainingMenuTest, CancelClosesAfterTheSlideAndTheCloseGivesTheMainPad)
{
    CTrainingGeneral menu;
    Open(menu);
    EXPECT_EQ(menu.pad, -100) << "opened without a pause press: the main pad";
    // The pad already reads -100 after opening, so another value is written first to show that the
    // close really sets it.
    menu.pad = 0;
    Step(menu, pi::kPadB);
    EXPECT_EQ(menu.closing, 1);
    EXPECT_EQ(menu.pad, -100);
    int32_t frames = 0;
    while (menu.active && frames < 20) {
        // Update is called without a new pad frame, so the closing count depends on updates and
        // not on input. It takes eight of them, the menu's closeDelay; the limit of 20 only stops
        // a menu that never closes.
        menu.Update();
        ++frames;
    }
    EXPECT_EQ(frames, 8);
}

TEST_F(TrainingMenuTest, EntriesZeroToFiveCloseWithTheRequestAndTheCommandListOpens)
{
    // The two ends of the range stand for the entries between them, which share the same outcome:
    // a request is raised and the menu starts to close.
    for (int32_t entry : {0, 5}) {
        SCOPED_TRACE(entry);
        CTrainingGeneral menu;
        Open(menu);
        MoveTo(menu, entry);
        Step(menu, pi::kPadA);
        EXPECT_EQ(menu.requestFlag, 1);
        EXPECT_EQ(menu.closing, 1);
    }
    CTrainingGeneral menu;
    Open(menu);
    MoveTo(menu, CTrainingGeneral::kEntryCommandList);
    Step(menu, pi::kPadA);
    EXPECT_TRUE(GetCommandListManager().IsOpen());
    EXPECT_STREQ(GetTopUIExclusiveName(), "CmdList");
    EXPECT_EQ(menu.active, 1) << "the menu stays open under it";
    // The list is driven by UpdateCommandLists while the menu beneath it gets no update, so Step
    // does not fit here. Thirty frames without buttons pass before Start is pressed to close the
    // list.
    for (uint16_t buttons : std::vector<uint16_t>(30, 0)) {
        Pad(0, buttons);
        Frame();
        UpdateCommandLists();
    }
    Pad(0, pi::kPadStart);
    Frame();
    UpdateCommandLists();
    EXPECT_FALSE(GetCommandListManager().IsOpen());
}

TEST_F(TrainingMenuTest, TheQuestionsWriteTheirReturnReasonOnOkAndNothingOnNg)
{
    struct Case {
        int32_t entry;
        const char* question;
        bool ok;
        int32_t reason;
    };
    // Each question is answered both ways. The default-settings question leads back to no other
    // screen, so its reason stays 0 even on OK.
    const Case cases[] = {
        {CTrainingGeneral::kEntryCharacterSelect, "BTPM_CharacterSelectYesNo", true, 3},
        {CTrainingGeneral::kEntryTopExit, "BTPM_ReturnToMainMenuYesNo", true, 2},
        {CTrainingGeneral::kEntryDefault, "TrainingEtc_SetToDefaultWindow", true, 0},
        {CTrainingGeneral::kEntryCharacterSelect, "BTPM_CharacterSelectYesNo", false, 0},
        {CTrainingGeneral::kEntryTopExit, "BTPM_ReturnToMainMenuYesNo", false, 0},
        {CTrainingGeneral::kEntryDefault, "TrainingEtc_SetToDefaultWindow", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.question) + (c.ok ? " OK" : " NG"));
        // The reason starts from 0 in every case, so an NG answer that wrote one would show.
        GetGameState()->returnReason = 0;
        CTrainingGeneral menu;
        Open(menu);
        MoveTo(menu, c.entry);
        Step(menu, pi::kPadA);
        MessageWindow& window = *MessageWindow::GetInstance(0);
        ASSERT_EQ(window.IsOpen(), MessageWindow::kOpen);
        EXPECT_STREQ(window.GetParam().textId, c.question);
        EXPECT_EQ(window.GetParam().flags & 0x1u, 0x1u) << "the screen dims";
        const int32_t mainPad = GetGameState()->GetMainPlayerPad();
        ASSERT_GE(mainPad, 0);
        EXPECT_EQ(window.GetParam().answeringPads[mainPad], 1) << "the main player answers";
        EXPECT_EQ(menu.active, 1) << "the menu stays open";
        Answer(c.ok);
        // The menu keeps the ticket of the question it asked and the result is looked up by that
        // ticket, which ties the answer to this question. ASSERT is used because the checks below
        // mean nothing without the expected answer.
        ASSERT_EQ(window.GetResultForTicket(menu.questionTicket),
                  c.ok ? MessageWindowParam::kResultOk : MessageWindowParam::kResultNg);
        // PreUpdate is the step that collects the answer and writes the return reason.
        menu.PreUpdate();
        EXPECT_EQ(GetGameState()->returnReason, c.reason);
        // The answer is taken once: the window keeps its result after it closes.
        GetGameState()->returnReason = 0;
        menu.PreUpdate();
        EXPECT_EQ(GetGameState()->returnReason, 0);
        // The window and the list of exclusive names outlive this pass's menu, so both are emptied
        // before the next case asks its question.
        window.ResetState();
        ResetUIExclusiveNames();
    }
}

TEST_F(TrainingMenuTest, TheDebugInputBlockHoldsWhileTheTrainingMenuOrTheQuickChangeWindowIsOpen)
{
    ASSERT_EQ(IsDebugInputBlocked(), 0);
    // The block check takes no argument and looks at the shared menu, so a local CTrainingGeneral
    // would not do here.
    CTrainingGeneral& menu = GetTrainingGeneral();
    menu.SetActive(1);
    EXPECT_EQ(IsDebugInputBlocked(), 1);
    menu.SetActive(0);
    // The closing slide is cut short by hand, since the block must be seen to end once the menu is
    // fully closed.
    menu.active = menu.closing = 0;
    EXPECT_EQ(IsDebugInputBlocked(), 0);

    struct Case {
        int32_t mode;
        uint32_t flags;
        int32_t blocked;
    };
    // The flag alone is not enough: it counts as an open window only in mode 6, so a flag left set
    // in mode 1 or 4 blocks nothing.
    for (const Case& c : {Case{6, 1, 1}, Case{6, 0, 0}, Case{1, 1, 0}, Case{4, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " flags " << c.flags);
        GetGameState()->matchMode = c.mode;
        GetTrainingMenuState().flags = c.flags;
        EXPECT_EQ(GetTrainingMenuState().IsQuickChangeOpen(), c.blocked == 1);
        EXPECT_EQ(IsDebugInputBlocked(), c.blocked);
    }
}

TEST_F(TrainingMenuTest, TheWindowsShareTheTrainingTiming)
{
    CTrainingQuickChangeWindow& window = GetTrainingQuickChangeWindow();
    EXPECT_EQ(window.closeDelay, 8);
    EXPECT_EQ(window.drawPriority, 402);
    EXPECT_NE(window.flags & kMenuNoGuide, 0u);
    EXPECT_EQ(window.itemCount, 0) << "it gets no set-up";
}

// ---- Tables and records ----------------------------------------------------------------------

TEST(TrainingTables, EveryRowIsFoundByItsTextIdAndAMissingIdFindsNothing)
{
    const TrainingItemRow* offline = GetTrainingItemTable();
    const TrainingItemRow* online = GetOnlineTrainingItemTable();
    // A copy is taken before the first lookup and compared byte for byte at the end, so reordering
    // the rows or changing a text pointer would both be noticed.
    std::vector<TrainingItemRow> before(offline, offline + kTrainingRows);
    for (int32_t i = 0; i < kTrainingRows; ++i) {
        EXPECT_EQ(offline[i].index, i);
        const TrainingItemRow* found = FindTrainingItem(offline[i].textId);
        ASSERT_NE(found, nullptr) << offline[i].textId;
        // The texts are compared and not the row addresses, because ids repeat: \"TRI_Close\" ends
        // each of the eight pages, and a lookup can return only one of those rows.
        EXPECT_STREQ(found->textId, offline[i].textId);
    }
    for (int32_t i = 0; i < kOnlineTrainingRows; ++i) {
        const TrainingItemRow* found = FindOnlineTrainingItem(online[i].textId);
        ASSERT_NE(found, nullptr) << online[i].textId;
        EXPECT_STREQ(found->textId, online[i].textId);
    }
    // \"TRI_\" is the beginning of real ids and \"TRI_HitPointMax5P\" differs from one by a single
    // character, so partial matches must fail. \"AAA\" and \"ZZZ\" sort before and after the ids,
    // the two ends of an ordered search.
    for (const char* missing : {"TRI_ReadHelp", "TRI_", "ZZZ", "AAA", "TRI_HitPointMax5P"}) {
        EXPECT_EQ(FindTrainingItem(missing), nullptr) << missing;
        EXPECT_EQ(FindOnlineTrainingItem(missing), nullptr) << missing;
    }
    EXPECT_EQ(std::memcmp(before.data(), offline, sizeof(TrainingItemRow) * kTrainingRows), 0)
        << "lookups leave the table as it was";
}

TEST(TrainingTables, TellingRowsHoldTheirValues)
{
    struct Case {
        const char* id;
        bool online;
        int32_t kind, style, initial, maximum, flag;
    };
    const Case cases[] = {
        {"TRI_QuickChangePlayerMain", false, 1, 1, 0, 126, 0},
        {"TRI_QuickChangeStage", false, 1, 1, 0, 33, 0},
        {"TRI_QuickChangeBGM", false, 1, 1, 0, 55, 0},
        {"TRI_HitPoint", false, 1, 0, 1, 3, 0},
        {"TRI_HeatGageMax", false, 1, 2, 5, 9, 0},
        {"TRI_CPULevel", false, 1, 2, 50, 100, 0},
        {"TRI_Reversal", false, 1, 0, 0, 7, 0},
        {"TRI_PageTop03", false, 0, 0, 0, 0, 0},
        {"TRI_HitPointMax1P", true, 1, 2, 100, 100, 1},
        {"TRI_OverDrive", true, 1, 0, 0, 1, 0},
        {"NTWK_GoBackToRoom", true, 1, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const TrainingItemRow* row = c.online ? FindOnlineTrainingItem(c.id) : FindTrainingItem(c.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->kind, c.kind);
        EXPECT_EQ(row->style, c.style);
        EXPECT_EQ(row->initialValue, c.initial);
        EXPECT_EQ(row->maxValue, c.maximum);
        EXPECT_EQ(row->flag, c.flag);
    }
    // Every page ends on its closing row.
    const TrainingItemRow* offline = GetTrainingItemTable();
    // A page is 13 rows, with its title first and its closing row last: page 3 runs from row 39 to
    // row 51. Inserting a single row would shift all later pages off these places.
    for (int32_t page = 0; page < 8; ++page) {
        EXPECT_EQ(offline[page * 13].kind, TrainingItemRow::kPageTop) << page;
        EXPECT_STREQ(offline[page * 13 + 12].textId, "TRI_Close") << page;
    }
}

TEST(TrainingTables, TheStateRecordsStartNumberedWithTheQuickChangeRows)
{
    // The shared records are read as they stand, without a reset, so any test that changes a field
    // checked here has to put it back.
    const TrainingMenuState& state = GetTrainingMenuState();
    const int32_t rows[TrainingMenuState::kQuickChangeRows] = {1, 2, 3, 4, 5, 6};
    for (int32_t q = 0; q < TrainingMenuState::kQuickChangeRows; ++q)
        EXPECT_EQ(state.quickChangeRows[q], rows[q]) << q;
    for (int32_t k : {0, 1, 199}) {
        EXPECT_EQ(state.slots[k].slot, k);
        EXPECT_EQ(state.slots[k].flags & 1u, 1u);
        EXPECT_EQ(state.slots[k].limit, 214);
        EXPECT_EQ(GetOnlineTrainingMenuState().slots[k].slot, k);
    }
    // The positions do not follow one spacing: rows 1 to 10 span 324, or 36 a row on average,
    // while row 11 lies 56 below row 10.
    EXPECT_FLOAT_EQ(state.rowPositions[1], 81.0f);
    EXPECT_FLOAT_EQ(state.rowPositions[10], 405.0f);
    EXPECT_FLOAT_EQ(state.rowPositions[11], 461.0f);
    EXPECT_FLOAT_EQ(GetOnlineTrainingMenuState().rowPositions[12], 507.0f);
    EXPECT_EQ(state.GetDummyMode(), 0);
}

TEST(TrainingTables, DummyControlAnswersOnlyInTheTrainingMode)
{
    struct Case {
        int32_t mode, dummy, pad;
        bool controlled;
    };
    GameState& game = *GetGameState();
    const int32_t main = game.GetMainPlayerPad();
    // This is a pad that differs from the main one: 1 when the main pad is 0, otherwise 0.
    const int32_t other = main == 0 ? 1 : 0;
    // In mode 6, dummy modes 1 and 2 answer yes for the main pad, while 3 answers yes for the
    // other pad and no for the main one. Values 0, 5 and 7 give no for the other pad, and the rows
    // in modes 1 and 4 give no whatever the dummy mode.
    const Case cases[] = {
        {1, 1, main, false},  {1, 3, other, false}, {4, 2, other, false}, {6, 0, other, false},
        {6, 1, main, true},   {6, 2, main, true},   {6, 3, main, false},  {6, 3, other, true},
        {6, 5, other, false}, {6, 7, other, false},
    };
    TrainingMenuState& state = GetTrainingMenuState();
    const int32_t mode = game.matchMode;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " dummy " << c.dummy << " pad " << c.pad);
        game.matchMode = c.mode;
        state.dummyMode = c.dummy;
        EXPECT_EQ(state.IsDummyControlledFor(c.pad), c.controlled);
        EXPECT_EQ(TrainingMenuState::IsTrainingMode(), c.mode == 6);
    }
    // There is no fixture to restore these. The checks in the loop are EXPECTs, which do not leave
    // the test, so these lines are reached even after a failure.
    state.dummyMode = 0;
    game.matchMode = mode;
}

TEST(TrainingTables, OnlineValuesReloadFromTheRowsAndTheShortcutIsNeverOffered)
{
    OnlineTrainingMenuState& state = GetOnlineTrainingMenuState();
    // The fill value differs from the initial values checked below, so a word still holding -7 was
    // not written by the load.
    for (int32_t& v : state.values)
        v = -7;
    state.LoadInitialValues();
    EXPECT_EQ(state.values[FindOnlineTrainingItem("TRI_HitPointMax1P")->index], 100);
    EXPECT_EQ(state.values[FindOnlineTrainingItem("TRI_OverDrive")->index], 0);
    EXPECT_EQ(state.values[FindOnlineTrainingItem("TRI_VrKeyInfo")->index], 1);
    // The array is longer than the table; this is the first word past the rows' own.
    EXPECT_EQ(state.values[kOnlineTrainingRows], -7) << "only the rows' words";
    // The flag is set so that the refusal is not merely the answer of a record at rest.
    state.flags = 1;
    EXPECT_FALSE(state.CanUseShortcut());
    // Besides being checked, Init clears the flag and the values from the shared record for the
    // tests that follow.
    state.Init();
    EXPECT_EQ(state.values[0], 0);
    EXPECT_EQ(state.flags, 0u);
}

} // namespace
