// Character select, the skill views and scouting on a scripted host: the member pick with
// its swap and compaction, the skill-view cursors, the skill detail popup's keys, the sort
// popup, the lists' tabs and order, scouting with tickets, and the voice player with fake
// file requests and a fake sound slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "CharaMenuControllerTestSupport.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuSkillViews.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuStatusPanel.h"
#include "TZSrc/GameState/TeamNameTable.h"

namespace {

using namespace charamenu_test;
using C = CharaMenuController;

// Opens screens on the scripted host and drives them frame by frame: keys go in through Frame or
// Press, states are reached with RunTo, and results are read from menu, from the host's notes,
// popups and sounds, and from the save record. The language tables are shared state outside the
// fixture, so the constructor keeps a copy and the destructor puts it back.
class CharaSelectTest : public MenuFixture {
protected:
    // Runs before the body of a derived fixture's constructor, so VoicePlayerTest already builds
    // its screen on these tables. The copies must be taken before the loop overwrites the entries.
    CharaSelectTest()
    {
        std::memcpy(m_idTables, GetCharaDataTable()->languageIdTables, sizeof m_idTables);
        std::memcpy(m_findTables, GetCharaDataTable()->languageFindTables, sizeof m_findTables);
        // The roster's own order in every language but English, where it runs backwards.
        for (int32_t l = 0; l < CharaDataTable::kLanguageCount; ++l)
            for (int32_t i = 0; i < CharaMenuRoster::kCount; ++i) {
                // For English, language 1, entry 0 takes the last roster id and so on down, which
                // makes name order differ visibly from roster order; the other languages get the
                // ids as they stand.
                const int32_t id = CharaMenuRoster::kIds[l == 1 ? CharaMenuRoster::kCount - 1 - i : i];
                GetCharaDataTable()->languageIdTables[l][i] = id;
                GetCharaDataTable()->languageFindTables[l][i] = id;
            }
        SetTickets(2);
    }
    // The screen is released here in the body because canvas, keys and codes are members of this
    // class and are gone by the time the base class is destroyed.
    ~CharaSelectTest() override
    {
        menu.ReleaseScreen();
        std::memcpy(GetCharaDataTable()->languageIdTables, m_idTables, sizeof m_idTables);
        std::memcpy(GetCharaDataTable()->languageFindTables, m_findTables, sizeof m_findTables);
    }

    static void SetTickets(int32_t n) { SaveRecordGuard::Record()->pointRecord.smallTotal = uint8_t(n); }
    static int32_t Tickets() { return SaveRecordGuard::Record()->pointRecord.smallTotal; }

    // The characters of a list's tab in row order.
    static std::vector<int32_t> Tab(const game_FerroluneMenuCharaList& list, int32_t tab)
    {
        std::vector<int32_t> out;
        // A tab past lastTab gives an empty result, so a test cannot read rows of a tab that the
        // current build did not make.
        if (tab > list.lastTab || !list.GetList(tab))
            return out;
        for (auto* item : *list.GetList(tab)->GetElements())
            out.push_back(static_cast<game_FerroluneMenuCharaButtonScrollWrap*>(item)->GetButton()->character);
        return out;
    }
    static std::vector<int32_t> Members(const CharaMenuBlock& b, int32_t t)
    {
        return std::vector<int32_t>(b.members[t], b.members[t] + 5);
    }
    // One frame with the key pressed afresh, or held (repeating).
    void Press(int32_t key, bool fresh)
    {
        // The two kinds matter because cursors wrap round an edge on a fresh press but stop there
        // on a repeat. repeats is emptied after the one frame, or the key would go on repeating in
        // the frames that follow.
        if (fresh) {
            Frame({key});
            return;
        }
        host.repeats = {key};
        Frame();
        host.repeats.clear();
    }
    // Frames until no animation holds the menu and no state waits.
    void Settle()
    {
        // Gives up after 60 frames without failing, so a caller has to check the state itself.
        for (int i = 0; i < 60 && (menu.busy || menu.requestedState != C::kStateNone); ++i)
            Frame();
    }
    void OpenScout()
    {
        menu.BuildScreen();
        RunTo(C::kStateTopMenu);
        Frame({C::kKeyDown});
        Frame({C::kKeyDecide});
        RunTo(C::kStateScout);
    }
    // A failed assertion leaves this helper but not the test that called it, which is why calls
    // are wrapped in ASSERT_NO_FATAL_FAILURE. Ten presses are more than the eight tabs a list
    // reaches in these tests.
    void ToTab(game_FerroluneMenuCharaList& list, int32_t tab)
    {
        for (int i = 0; i < 10 && list.currentTab != tab; ++i)
            Frame({C::kKeyNextTeam});
        ASSERT_EQ(list.currentTab, tab);
    }
    // Down the current tab of a list to the row of `character`.
    void ToCharacter(game_FerroluneMenuCharaList& list, int32_t character)
    {
        // The step down the rows is fed through Keys() and not through the frame's own key list,
        // so the key is set and cleared by hand around the frame. 30 steps are enough to pass the
        // 25 characters of the first tab.
        for (int i = 0; i < 30 && list.GetCurrentCharacter() != character; ++i) {
            Keys().pressed = {C::kKeyDown};
            Frame();
            Keys().pressed.clear();
        }
        ASSERT_EQ(list.GetCurrentCharacter(), character);
    }
    // Character select for team 0, slot `s`.
    void OpenSelect(int32_t s)
    {
        menu.BuildScreen();
        OpenMemberEdit(0);
        for (int32_t i = 0; i < s; ++i)
            Frame({C::kKeyRight});
        Frame({C::kKeyDecide});
        RunTo(C::kStateCharaSelect);
    }
    // Decide on the list's current character and run until member editing is back.
    void Choose()
    {
        Frame({C::kKeyDecide});
        RunTo(C::kStateMemberEdit);
    }

    RosterCodes codes;
    ScriptedListKeys keys;
    RecordingCanvas canvas;
    int32_t m_idTables[CharaDataTable::kLanguageCount][CharaDataTable::kLanguageTableSize];
    int32_t m_findTables[CharaDataTable::kLanguageCount][CharaDataTable::kLanguageTableSize];
};

// ---- Member pick -------------------------------------------------------------------------

TEST_F(CharaSelectTest, PickingSwapsWithinTheTeamCopiesFromElsewhereAndCompacts)
{
    struct Case {
        const char* what;
        std::vector<int32_t> before;
        int32_t slot;
        int32_t chosen;
        std::vector<int32_t> after;
    };
    // 127 is an empty slot. Case 1: 6 goes to slot 1 and the 2 that stood there goes to slot 3,
    // where 6 came from. Case 2: 13 is not in the team, so 2 simply leaves. Case 3: exchanging 1
    // with the empty slot 2 gives 127, 2, 1, and closing the gap gives 2, 1. Case 4: 13 leaves no
    // gap behind, so nothing has to move.
    const Case cases[] = {
        {"a member of the same team swaps the two slots", {1, 2, 5, 6, 7}, 1, 6, {1, 6, 5, 2, 7}},
        {"one of another team is copied", {1, 2, 5, 6, 7}, 1, 13, {1, 13, 5, 6, 7}},
        {"an empty slot filled by a member moves him and compacts", {1, 2, 127, 127, 127}, 2, 1, {2, 1, 127, 127, 127}},
        {"an empty slot filled from elsewhere", {1, 2, 127, 127, 127}, 2, 13, {1, 2, 13, 127, 127}},
    };
    for (const Case& c : cases) {
        SetTeam(0, {c.before[0], c.before[1], c.before[2], c.before[3], c.before[4]}, u"Zero");
        OpenSelect(c.slot);
        EXPECT_EQ(menu.replacedMember, c.before[size_t(c.slot)]) << c.what;
        ASSERT_NO_FATAL_FAILURE(ToCharacter(menu.selectList, c.chosen)) << c.what;
        Choose();
        EXPECT_EQ(Members(menu.work, 0), c.after) << c.what;
        // The note carries the slot that was picked, not the one the character ends in: the third
        // case notes 0.2 = 1 although compaction moves 1 to slot 1.
        EXPECT_TRUE(host.Noted("member 0." + std::to_string(c.slot) + " = " + std::to_string(c.chosen))) << c.what;
        EXPECT_EQ(Members(save.Record()->userTeams, 0), c.before) << "nothing saved yet: " << c.what;
        menu.ReleaseScreen();
    }
}

TEST_F(CharaSelectTest, BackLeavesTheTeamAsItWasAndAnEmptyListRefusesItsKeys)
{
    SetTeam(0, {1, 2, 5, 6, 7}, u"Zero");
    OpenSelect(0);
    EXPECT_EQ(host.header.back(), "Customize_HeaderSubText_01.hip");
    EXPECT_EQ(host.footer, (std::vector<std::string>{"GB_ReturnNotChange:2", "GB_Decide:0"}));
    EXPECT_TRUE(menu.comparePanel.leftPortrait->leader) << "slot 0 is the leader's";
    Frame({C::kKeyBack});
    RunTo(C::kStateMemberEdit);
    EXPECT_EQ(Members(menu.work, 0), (std::vector<int32_t>{1, 2, 5, 6, 7}));
    EXPECT_EQ(host.header.back(), "Customize_HeaderSubText_00.hip");
    menu.ReleaseScreen();

    // Nobody scouted: the select list has no tab at all.
    for (int32_t id : CharaMenuRoster::kIds)
        SaveRecordGuard::Lock(id);
    OpenSelect(0);
    EXPECT_EQ(host.footer, (std::vector<std::string>{"GB_ReturnNotChange:2"}));
    EXPECT_TRUE(menu.comparePanel.rightNobody);
    for (const int32_t key : {C::kKeySort, C::kKeyPrevTeam, C::kKeyNextTeam}) {
        host.sounds.clear();
        Frame({key});
        EXPECT_EQ(host.sounds, (std::vector<std::string>{"se008.wav"})) << key;
    }
    Frame({C::kKeyDecide});
    Frame({C::kKeyDetail});
    // Lets any change of state that the two keys might have requested come through before the
    // state is checked.
    Settle();
    EXPECT_EQ(menu.state, C::kStateCharaSelect);
}

TEST_F(CharaSelectTest, TheSortPopupHasTwoRowsAndASortKeepsEverythingWhenNothingChanged)
{
    // The arguments are the default-order flag and then the ascending flag, the reverse of the
    // last two arguments of the list builders. 1, 0 therefore turns on KIV_OrderDefault and
    // KIV_OrderDown.
    const auto tabs = C::MakeSortTabs(1, 0);
    ASSERT_EQ(tabs.size(), 1u);
    ASSERT_EQ(tabs[0].groups.size(), 2u);
    // Flattens a row into one string, with * after a button that is on at the start, so that one
    // comparison covers labels, descriptions, order and state.
    const auto row = [&](size_t g) {
        const auto& group = tabs[0].groups[g];
        std::string s = std::string(group.title) + " kind " + std::to_string(group.kind) + ":";
        for (const auto& b : group.buttons)
            s += std::string(" ") + b.label + "/" + b.description + (b.initialOn ? "*" : "");
        return s;
    };
    EXPECT_EQ(row(0), "KIV_Order kind 2: KIV_OrderDefault/KIV_OrderDefault_Info* KIV_OrderName/KIV_OrderName_Info");
    EXPECT_EQ(row(1), "KIV_UpDown kind 2: KIV_OrderUp/KIV_OrderUp_Info KIV_OrderDown/KIV_OrderDown_Info*");

    SetTeam(0, {1, 2, 5, 6, 7}, u"Zero");
    OpenSelect(0);
    Frame({C::kKeyNextTeam});
    ASSERT_NO_FATAL_FAILURE(ToCharacter(menu.selectList, 60));
    const int32_t cursor = menu.selectList.GetList(1)->GetCursorIndex();
    Frame({C::kKeySort});
    EXPECT_EQ(host.popups.back(), "toggle KIV_Rearrange KIV_Rearrange_Info 1 10");
    RunTo(C::kStateSelectSort);
    host.toggleOk = true;
    host.toggleChosen = {0, 0};   // the flags as they are
    host.Answer(0);
    RunTo(C::kStateCharaSelect);
    EXPECT_EQ(menu.state, C::kStateCharaSelect);
    EXPECT_EQ(menu.selectList.currentTab, 1);
    EXPECT_EQ(menu.selectList.GetList(1)->GetCursorIndex(), cursor) << "unchanged flags change nothing";

    Frame({C::kKeySort});
    RunTo(C::kStateSelectSort);
    host.toggleChosen = {0, 1};   // default order, downwards
    host.Answer(0);
    RunTo(C::kStateCharaSelect);
    EXPECT_EQ(menu.sortAscending, 0);
    EXPECT_EQ(menu.selectList.currentTab, 1) << "a re-sort keeps the tab";
    // Choice 1 in the second row is down, so ascending becomes 0 and the tab's default order 0,
    // 20, 60, 10, 13 is turned round.
    EXPECT_EQ(Tab(menu.selectList, 1), (std::vector<int32_t>{13, 10, 60, 20, 0}));

    Frame({C::kKeySort});
    RunTo(C::kStateSelectSort);
    host.toggleOk = false;   // NG
    // These choices would give name order upwards; with toggleOk false they must be dropped, so
    // both flags keep the values of the sort before.
    host.toggleChosen = {1, 0};
    host.Answer(0);
    RunTo(C::kStateCharaSelect);
    EXPECT_EQ(menu.sortAscending, 0);
    EXPECT_EQ(menu.sortDefault, 1);
}

// ---- The lists ---------------------------------------------------------------------------

TEST_F(CharaSelectTest, TheListsTabsFollowTheTeamsAndTheNameOrderOfTheLanguage)
{
    SetTeam(0, {1, 2, 5, 6, 7}, u"Zero");
    menu.BuildScreen();
    Frame();
    TeamNameTable::GetInstance()->Build();
    // The last two arguments are ascending and default order: 1, 1 is the default order upwards,
    // and 1, 0 further down is name order upwards.
    menu.BuildSelectList(0, false, 1, 1);
    const game_FerroluneMenuCharaList& list = menu.selectList;
    // Seven tabs: 0 holds everyone, 1 to 5 hold the teams of five, and 6 holds those who are not
    // in the edited team, 25 - 5 = 20.
    EXPECT_EQ(list.lastTab, 6);
    EXPECT_EQ(Tab(list, 0).size(), 25u);
    EXPECT_EQ(Tab(list, 1), (std::vector<int32_t>{0, 20, 60, 10, 13}));
    EXPECT_EQ(Tab(list, 5), (std::vector<int32_t>{5, 56, 66, 67, 125}));
    const std::vector<int32_t> unformed = Tab(list, 6);
    EXPECT_EQ(unformed.size(), 20u);
    for (int32_t m : {1, 2, 5, 6, 7})
        EXPECT_EQ(std::count(unformed.begin(), unformed.end(), m), 0) << "KIV_List_UnFormed never shows " << m;
    EXPECT_STREQ(list.titles[6], "KIV_List_UnFormed");
    const std::vector<int32_t> all = Tab(list, 0);
    EXPECT_EQ(std::count(all.begin(), all.end(), 1), 1) << "tab 0 does";

    // Name order: English runs the roster backwards here, Japanese keeps it.
    menu.BuildSelectList(0, false, 1, 0);
    EXPECT_EQ(Tab(list, 0).front(), 125);
    EXPECT_EQ(Tab(list, 1), (std::vector<int32_t>{60, 20, 13, 10, 0}));
    SaveRecordGuard::SetLanguage(0);
    menu.BuildSelectList(0, false, 1, 0);
    EXPECT_EQ(Tab(list, 0).front(), 0);
    EXPECT_EQ(Tab(list, 1), (std::vector<int32_t>{0, 10, 13, 20, 60})) << "the roster order: 12 before 10";

    // Ties of name rank keep their member order: 56 and 66 are absent from the order (25).
    for (int32_t l = 0; l < CharaDataTable::kLanguageCount; ++l)
        for (int32_t i = 0; i < CharaMenuRoster::kCount; ++i)
            if (GetCharaDataTable()->languageFindTables[l][i] == 56 || GetCharaDataTable()->languageFindTables[l][i] == 66)
                GetCharaDataTable()->languageFindTables[l][i] = 300;
    // Only the find table was changed, so the name rank comes from there. 5, 67 and 125 keep their
    // order; 56 and 66 both rank 25, come last and stay in the order of the default tab.
    menu.BuildSelectList(0, false, 1, 0);
    EXPECT_EQ(Tab(list, 5), (std::vector<int32_t>{5, 67, 125, 56, 66}));
}

TEST_F(CharaSelectTest, TheScoutableTabKeepsItsMembersUntilAFullRebuild)
{
    SaveRecordGuard::Lock(13);
    SaveRecordGuard::Lock(66);   // its progress condition unmet: locked
    menu.BuildScreen();
    Frame();
    // A full rebuild, first argument false, works out anew who is scoutable and keeps it in
    // scoutableNow; ones[id] is 1 for a character still to be scouted. 13 meets its condition and
    // gets tab 6, 66 does not and goes to the lock tab 7.
    menu.BuildScoutList(false, 1, 1);
    game_FerroluneMenuCharaList& list = menu.scoutList;
    EXPECT_EQ(list.lastTab, 7);
    EXPECT_EQ(Tab(list, 6), (std::vector<int32_t>{13}));
    EXPECT_STREQ(list.titles[6], "KIV_List_Scoutable");
    EXPECT_EQ(Tab(list, 7), (std::vector<int32_t>{66}));
    EXPECT_EQ(menu.scoutableNow[13], 1);

    save.Record()->userTeams.ones[13] = 0;   // scouted
    // With true the earlier answer of the full rebuild still counts, so 13 stays listed though its
    // flag is already 0. Otherwise its row would vanish on a mere re-sort.
    menu.BuildScoutList(true, 0, 1);
    EXPECT_EQ(Tab(list, 6), (std::vector<int32_t>{13})) << "a re-sort keeps the scouted character";
    // The empty scoutable tab is left out, so the lock tab moves from 7 to 6. A tab number past
    // the teams therefore has to be checked together with its title.
    menu.BuildScoutList(false, 1, 1);
    EXPECT_STREQ(list.titles[6], "KIV_List_Lock") << "nobody scoutable now: the tab is not made";

    SaveRecordGuard::Lock(13);
    SetTickets(0);
    menu.BuildScoutList(false, 1, 1);
    EXPECT_EQ(menu.scoutableNow[13], 0) << "0 tickets: nobody is scoutable now";
    EXPECT_STREQ(list.titles[6], "KIV_List_Lock") << "the empty tab makes no tab";
}

// ---- Scouting ----------------------------------------------------------------------------

TEST_F(CharaSelectTest, ScoutingSpendsATicketClearsTheFlagAndShowsTheResult)
{
    SaveRecordGuard::Lock(13);
    SetTickets(1);
    OpenScout();
    EXPECT_EQ(host.header.back(), "Customize_HeaderSubText_02.hip");
    EXPECT_TRUE(host.resourceUnits[0]);
    EXPECT_EQ(host.ObjectNamed("CharaScout") != 0, true);
    ASSERT_NO_FATAL_FAILURE(ToTab(menu.scoutList, 6));
    ASSERT_EQ(menu.scoutList.GetCurrentCharacter(), 13);
    Frame({C::kKeyDecide});
    RunTo(C::kStateScoutCost);
    // The last two numbers are the tickets before and after the scout, here 1 and 0.
    EXPECT_EQ(host.popups.back(), "cost KIV_ScoutedQuestion CharaSelect_NameC13 1 0");
    EXPECT_NE(host.ObjectNamed("Mask"), 0);
    host.sounds.clear();
    host.Answer(0);
    RunTo(C::kStateScoutResult);
    EXPECT_EQ(Tickets(), 0);
    EXPECT_EQ(save.Record()->userTeams.ones[13], 0);
    EXPECT_EQ(host.resourceUpdates, 1);
    EXPECT_EQ(host.sounds.front(), "se015.wav");
    EXPECT_TRUE(host.Noted("scouted 13"));
    EXPECT_EQ(host.saves, 0) << "written by the next save";
    EXPECT_NE(host.ObjectNamed("Confirm"), 0);
    EXPECT_NE(host.ObjectNamed("ScoutLightAnim"), 0);
    EXPECT_EQ(menu.scoutResultPopup.character, 13);
    Frame({C::kKeyDecide});
    EXPECT_EQ(menu.scoutResultPopup.closing, 0) << "not while it opens";
    for (int i = 0; i < 8; ++i)
        Frame();
    Frame({C::kKeyConfirm});
    EXPECT_EQ(menu.scoutResultPopup.closing, 1);
    RunTo(C::kStateScout);
    EXPECT_EQ(host.ObjectNamed("Confirm"), 0);
    EXPECT_EQ(host.ObjectNamed("Mask"), 0);
    EXPECT_EQ(Tab(menu.scoutList, 6), (std::vector<int32_t>{13})) << "until the next full rebuild";

    // Scouted now: its decide buzzes.
    host.sounds.clear();
    Frame({C::kKeyDecide});
    EXPECT_EQ(host.sounds, (std::vector<std::string>{"se008.wav"}));
}

TEST_F(CharaSelectTest, WithoutATicketTheNoticeSaysSoAndNoAnswerSpendsOne)
{
    SaveRecordGuard::Lock(13);
    SetTickets(0);
    OpenScout();
    ASSERT_NO_FATAL_FAILURE(ToCharacter(menu.scoutList, 13));
    Frame({C::kKeyDecide});
    RunTo(C::kStateNoTicket);
    EXPECT_EQ(host.popups.back(), "notice KIV_NotEnoughTicket MSGW_OK");
    host.Answer(0);
    RunTo(C::kStateScout);
    EXPECT_EQ(save.Record()->userTeams.ones[13], 1);

    SetTickets(2);
    // The test has not moved the cursor since the notice; the new ticket count is taken into
    // account on the decide, so the same press now leads to the question.
    Frame({C::kKeyDecide});
    RunTo(C::kStateScoutCost);
    EXPECT_EQ(host.popups.back(), "cost KIV_ScoutedQuestion CharaSelect_NameC13 2 1");
    host.Answer(1);
    RunTo(C::kStateScout);
    EXPECT_EQ(Tickets(), 2);
    EXPECT_EQ(save.Record()->userTeams.ones[13], 1);
    EXPECT_EQ(host.ObjectNamed("Mask"), 0);
}

TEST_F(CharaSelectTest, TheTicketCounterRefusesToGoBelowZero)
{
    SetTickets(0);
    // AddSmallCount returns 1 when it changed the total and 0 when it refused. The refused +1 at
    // 99 must leave 99, because the -1 after it has to give 98.
    EXPECT_EQ(PointRecord::AddSmallCount(-1), 0);
    EXPECT_EQ(Tickets(), 0);
    SetTickets(99);
    EXPECT_EQ(PointRecord::AddSmallCount(1), 0);
    EXPECT_EQ(PointRecord::AddSmallCount(-1), 1);
    EXPECT_EQ(Tickets(), 98);

    // A ticket spent elsewhere while the question was open: no scout.
    SaveRecordGuard::Lock(13);
    SetTickets(1);
    OpenScout();
    ASSERT_NO_FATAL_FAILURE(ToTab(menu.scoutList, 6));
    Frame({C::kKeyDecide});
    RunTo(C::kStateScoutCost);
    SetTickets(0);
    host.Answer(0);
    // The tickets are checked again on the answer. With none left the yes leads back to the list,
    // not to kStateScoutResult, and the flag stays 1.
    RunTo(C::kStateScout);
    EXPECT_EQ(save.Record()->userTeams.ones[13], 1);
    EXPECT_FALSE(host.Noted("scouted 13"));
}

TEST_F(CharaSelectTest, ALockedCharacterCannotBeScoutedNorViewedAndBackReturnsToTheTopMenu)
{
    SaveRecordGuard::Lock(66);
    OpenScout();
    // Nobody is scoutable now: the lock tab follows the fixed list.
    ASSERT_NO_FATAL_FAILURE(ToTab(menu.scoutList, 6));
    ASSERT_STREQ(menu.scoutList.titles[6], "KIV_List_Lock");
    ASSERT_EQ(menu.scoutList.GetCurrentCharacter(), 66);
    host.sounds.clear();
    Frame({C::kKeyDecide});
    Frame({C::kKeyDetail});
    Frame({C::kKeyVoice});
    Settle();
    EXPECT_EQ(menu.state, C::kStateScout);
    EXPECT_EQ(host.sounds, (std::vector<std::string>{"se008.wav", "se001.wav"}));
    EXPECT_EQ(menu.voiceWanted, C::kNobody);
    EXPECT_EQ(menu.detailPanel.unavailable, 1);
    Frame({C::kKeyBack});
    RunTo(C::kStateTopMenu);
    EXPECT_EQ(host.speech.back(), "GC_FerroluneMenu_1");
    EXPECT_EQ(host.ObjectNamed("CharaScout"), 0);
}

// ---- Skill views ---------------------------------------------------------------------------

TEST_F(CharaSelectTest, TheMemberSkillViewWalksTheGameTypesThatHaveTheSkill)
{
    SetTeam(0, {1, 2, 5, 6, 7}, u"Zero");
    menu.BuildScreen();
    OpenMemberEdit(0);
    Frame({C::kKeyDetail});
    RunTo(C::kStateSkillView);
    EXPECT_EQ(host.footer, (std::vector<std::string>{"GB_Return:2", "GB_ConfirmDetail:0"}));
    EXPECT_EQ(menu.teamView.raised[0], 1);
    struct Step {
        int32_t key;
        bool fresh;
        int32_t type, skill;
    };
    // From tab 3 skill 1, key 7 lands on tab 2 skill 1; from tab 2 skill 2 key 8 finds no
    // other tab with a skill 2 and comes back to tab 2, only on a fresh press.
    menu.editGameType = 3;
    menu.editSkill = 1;
    // A repeat stops at an edge and a fresh press wraps: right from skill 2 stays on a repeat and
    // goes to 0 when fresh, and down from type 3 does the same. The first step moves on a repeat
    // because going from 3 to 2 crosses no edge. Types that lack the current skill are passed
    // over, which is why both presses of down with skill 2 end on type 2 again.
    const Step steps[] = {
        {C::kKeyUp, false, 2, 1},   {C::kKeyRight, true, 2, 2}, {C::kKeyDown, false, 2, 2},
        {C::kKeyDown, true, 2, 2},  {C::kKeyRight, false, 2, 2}, {C::kKeyRight, true, 2, 0},
        {C::kKeyLeft, false, 2, 0}, {C::kKeyDown, false, 3, 0},  {C::kKeyDown, false, 3, 0},
        {C::kKeyDown, true, 0, 0},  {C::kKeyUp, false, 0, 0},    {C::kKeyUp, true, 3, 0},
    };
    for (const Step& s : steps) {
        Press(s.key, s.fresh);
        EXPECT_EQ(int32_t(menu.editGameType), s.type) << s.key << (s.fresh ? " fresh" : " repeat");
        EXPECT_EQ(int32_t(menu.editSkill), s.skill) << s.key << (s.fresh ? " fresh" : " repeat");
    }
    Frame({C::kKeyBack});
    RunTo(C::kStateMemberEdit);
    EXPECT_EQ(menu.teamView.raised[0], 0);
}

TEST_F(CharaSelectTest, TheCandidateSkillViewMovesInsideASideAndAcrossOnlyAsTheEdgeRuleSays)
{
    SetTeam(0, {1, 2, 5, 6, 7}, u"Zero");
    OpenSelect(0);
    Frame({C::kKeyDetail});
    RunTo(C::kStateSelectSkillView);
    EXPECT_TRUE(menu.selectList.dimmed);
    EXPECT_EQ(menu.comparePanel.skillView, 1);
    menu.selectGameType = 2;
    struct Step {
        int32_t key;
        bool fresh;
        int32_t cursor;
    };
    // The cursor runs over six buttons, 0 to 2 the member's and 3 to 5 the candidate's. Up and
    // down stay within a side, so a fresh down from 2 gives 0 and not 3. Right takes 0 to 3 even
    // on a repeat, but from 3 it needs a fresh press to come round to 0; left mirrors this. The
    // last step changes the game type from 2 to 3 and sends the cursor from 3 back to 0.
    const Step steps[] = {
        {C::kKeyDown, false, 1}, {C::kKeyDown, false, 2}, {C::kKeyDown, false, 2}, {C::kKeyDown, true, 0},
        {C::kKeyUp, false, 0},   {C::kKeyRight, false, 3}, {C::kKeyRight, false, 3}, {C::kKeyRight, true, 0},
        {C::kKeyRight, false, 3}, {C::kKeyLeft, false, 0},  {C::kKeyLeft, false, 0},  {C::kKeyLeft, true, 3},
        {C::kKeyNextTeam, false, 0},
    };
    for (const Step& s : steps) {
        Press(s.key, s.fresh);
        EXPECT_EQ(int32_t(menu.selectSkill), s.cursor) << s.key << (s.fresh ? " fresh" : " repeat");
    }
    EXPECT_EQ(menu.selectGameType, 3);
    Frame({C::kKeyBack});
    RunTo(C::kStateCharaSelect);
    EXPECT_FALSE(menu.selectList.dimmed);
    EXPECT_EQ(menu.comparePanel.skillView, 0);
}

TEST_F(CharaSelectTest, TheSkillDetailPopupOpensAfterThePressAndClosesOnlyWhenNotAnimating)
{
    struct Case {
        uint8_t view, detail;
    };
    // The same popup is reached in three ways; the loop drives each from a new screen and expects
    // the same sounds, objects and timing, and a return to the view it came from.
    for (const Case c : {Case{C::kStateSkillView, C::kStateSkillDetail},
                         Case{C::kStateSelectSkillView, C::kStateSelectSkillDetail},
                         Case{C::kStateScoutSkillView, C::kStateScoutSkillDetail}}) {
        SetTeam(0, {1, 2, 5, 6, 7}, u"Zero");
        if (c.view == C::kStateSkillView) {
            menu.BuildScreen();
            OpenMemberEdit(0);
            Frame({C::kKeyDetail});
        } else if (c.view == C::kStateSelectSkillView) {
            OpenSelect(0);
            Frame({C::kKeyDetail});
        } else {
            OpenScout();
            Frame({C::kKeyDetail});
        }
        RunTo(c.view);
        host.sounds.clear();
        Frame({C::kKeyDecide});
        EXPECT_EQ(menu.busy, 1) << int32_t(c.view);
        EXPECT_EQ(menu.state, c.view) << "the press plays first";
        RunTo(c.detail);
        EXPECT_EQ(host.sounds, (std::vector<std::string>{"se000.wav", "se004.wav"})) << int32_t(c.view);
        EXPECT_NE(host.ObjectNamed("Mask"), 0);
        EXPECT_NE(host.ObjectNamed("SkillDetail"), 0);
        EXPECT_EQ(menu.skillDetailPopup.anim.openCounter, 7) << "opened, then its first update";
        // The scout list opens on character 0, while the other two views start on slot 0 of the
        // team, which holds 1.
        EXPECT_EQ(menu.skillDetailPopup.skill.character, c.view == C::kStateScoutSkillView ? 0 : 1);
        // Four presses fall within the opening and must be ignored; the eight frames after them
        // carry it past its end.
        for (int i = 0; i < 4; ++i)
            Frame({C::kKeyBack});
        EXPECT_EQ(menu.skillDetailPopup.closing, 0) << "not while it opens";
        for (int i = 0; i < 8; ++i)
            Frame();
        Frame({C::kKeyBack});
        EXPECT_EQ(menu.skillDetailPopup.closing, 1);
        RunTo(c.view);
        EXPECT_EQ(menu.busy, 0);
        EXPECT_EQ(host.ObjectNamed("Mask"), 0);
        EXPECT_EQ(host.ObjectNamed("SkillDetail"), 0);
        menu.ReleaseScreen();
    }
}

TEST_F(CharaSelectTest, TheScoutSkillViewCyclesItsCursorAndGameTypes)
{
    OpenScout();
    Frame({C::kKeyDetail});
    RunTo(C::kStateScoutSkillView);
    EXPECT_EQ(menu.detailPanel.skillView, 1);
    menu.scoutGameType = 2;
    for (int i = 0; i < 3; ++i)
        Press(C::kKeyDown, false);
    EXPECT_EQ(menu.scoutSkill, 2) << "a repeat stops on the last skill";
    Frame({C::kKeyDown});
    EXPECT_EQ(menu.scoutSkill, 0);
    Frame({C::kKeyDown});
    Frame({C::kKeyNextTeam});
    EXPECT_EQ(menu.scoutGameType, 3);
    EXPECT_EQ(menu.scoutSkill, 0);
    // 3 is the last game type: a repeat stays on it and the fresh press after it wraps to 0.
    Press(C::kKeyNextTeam, false);
    EXPECT_EQ(menu.scoutGameType, 3);
    Frame({C::kKeyNextTeam});
    EXPECT_EQ(menu.scoutGameType, 0);
    Frame({C::kKeyBack});
    RunTo(C::kStateScout);
    EXPECT_EQ(menu.detailPanel.skillView, 0);
}

// ---- The voice player --------------------------------------------------------------------

class VoicePlayerTest : public CharaSelectTest {
protected:
    // The buffer is given after the screen is built, as the scout list test does again after its
    // own build. Files are held by path; the good packs of 1 and 2 laid down here also serve the
    // test of bad packs, before and after its failures.
    VoicePlayerTest()
    {
        menu.BuildScreen();
        Frame();
        menu.SetVoiceBuffer(ScriptedMenuHost::voiceSlot, int32_t(host.voiceBuffer.size()));
        host.files[C::MakeVoicePackPath(1)] = "pack of c1";
        host.files[C::MakeVoicePackPath(2)] = "pack of c2";
    }
    // Sets the wish directly, without the voice key, and runs the one frame in which the player
    // picks it up: a loaded voice plays at once, otherwise a read starts.
    void Ask(int32_t c)
    {
        menu.voiceWanted = c;
        Frame();
    }
};

TEST_F(VoicePlayerTest, TheNamesComeFromTheCode)
{
    EXPECT_EQ(C::MakeVoicePackPath(13), "data/sound/Voice/partvoice_c13.pac");
    // The id is written without padding in front of 722, so character 1 gives c1722.wav.
    EXPECT_EQ(C::MakeVoiceCue(13), "c13722.wav");
    EXPECT_EQ(C::MakeVoicePackPath(126), "") << "no record, no pack";
}

TEST_F(VoicePlayerTest, TheSameCharacterTwiceReadsOnceAndPlaysTwice)
{
    Ask(1);
    EXPECT_EQ(host.reads, (std::vector<std::string>{C::MakeVoicePackPath(1)}));
    EXPECT_TRUE(host.voices.empty());
    Frame();
    EXPECT_TRUE(host.voices.empty()) << "still reading";
    host.Finish(C::MakeVoicePackPath(1));
    // In the frame after the read lands, the pack goes into the slot and the cue plays; with
    // voiceLoaded at 1 the second Ask then plays without a read.
    Frame();
    EXPECT_EQ(host.voices, (std::vector<std::string>{"c1722.wav"}));
    EXPECT_EQ(host.slotPack, "pack of c1");
    EXPECT_EQ(menu.voiceLoaded, 1);
    Ask(1);
    EXPECT_EQ(host.voices, (std::vector<std::string>{"c1722.wav", "c1722.wav"}));
    EXPECT_EQ(host.reads.size(), 1u);
    EXPECT_TRUE(host.Noted("voice c1"));
}

TEST_F(VoicePlayerTest, ANewCharacterWhileReadingTakesTheOldReadBackAndPlaysOnlyTheNewOne)
{
    Ask(1);
    // The later check counts from this value, because the first Ask may have stopped a voice as
    // well.
    const int32_t stops = host.voiceStops;
    Ask(2);
    EXPECT_EQ(host.voiceStops, stops + 1);
    EXPECT_EQ(host.cancels, 1) << "the pending read is taken back, not left to land";
    EXPECT_EQ(host.pending.size(), 1u);
    host.Finish(C::MakeVoicePackPath(2));
    Frame();
    EXPECT_EQ(host.voices, (std::vector<std::string>{"c2722.wav"}));
    EXPECT_EQ(host.slotPack, "pack of c2");
}

TEST_F(VoicePlayerTest, ABadPackGivesNoVoiceSaidOnceAndTheSlotKeepsNothing)
{
    struct Case {
        const char* what;
        int32_t character;
        std::string pack;   // "" none
        bool failMidway;
        const char* note;
    };
    // The pack of 65 characters is longer than the buffer. For the missing pack no file is entered
    // at all, and Finish is still called for it.
    const Case cases[] = {
        {"missing", 5, "", false, "is missing"},
        {"larger than the buffer", 6, std::string(65, 'p'), false, "is larger than the voice buffer"},
        {"a read failing midway", 7, "pack of c7", true, "could not be read"},
        {"not a sound pack", 8, "junk", false, "is broken"},
    };
    // A loaded voice first: a failed pack must not leave it half overwritten in the slot.
    Ask(1);
    host.Finish(C::MakeVoicePackPath(1));
    Frame();
    for (const Case& c : cases) {
        const std::string path = C::MakeVoicePackPath(c.character);
        if (!c.pack.empty())
            host.files[path] = c.pack;
        host.voices.clear();
        host.notes.clear();
        // Asked twice: said once.
        for (int twice = 0; twice < 2; ++twice) {
            Ask(c.character);
            host.Finish(path, c.failMidway);
            Frame();
        }
        EXPECT_TRUE(host.voices.empty()) << c.what;
        EXPECT_TRUE(host.slotPack.empty()) << c.what;
        EXPECT_EQ(menu.voiceLoaded, C::kNobody) << c.what;
        // The two asks have to leave one such note in total, so the player must remember that a
        // pack has failed.
        EXPECT_EQ(std::count(host.notes.begin(), host.notes.end(), "voice pack " + path + " " + c.note + "; no voice"),
                  1)
            << c.what;
    }
    // The others still speak.
    Ask(2);
    host.Finish(C::MakeVoicePackPath(2));
    Frame();
    EXPECT_EQ(host.voices, (std::vector<std::string>{"c2722.wav"}));
}

TEST_F(VoicePlayerTest, TheScoutListsVoiceKeyAsksForTheCharacterUnderTheCursor)
{
    // The fixture already has a screen open and OpenScout builds another, so the first is released
    // before it.
    menu.ReleaseScreen();
    OpenScout();
    menu.SetVoiceBuffer(ScriptedMenuHost::voiceSlot, int32_t(host.voiceBuffer.size()));
    ASSERT_EQ(menu.scoutList.GetCurrentCharacter(), 0);
    host.files[C::MakeVoicePackPath(0)] = "pack of c0";
    Frame({C::kKeyVoice});
    Frame();   // the player's step of the next frame starts the read
    host.Finish(C::MakeVoicePackPath(0));
    Frame();
    EXPECT_EQ(host.voices, (std::vector<std::string>{"c0722.wav"}));
    // Leaving the screen takes a pending read back.
    menu.voiceWanted = 1;
    Frame();
    ASSERT_EQ(host.pending.size(), 1u);
    // A read left pending could still land in the voice buffer after the screen is gone, so the
    // release has to cancel it.
    menu.ReleaseScreen();
    EXPECT_TRUE(host.pending.empty());
}

} // namespace
