// The character-select flow against fake panels and a fake host: the tutorial first, the
// replay of a series' previous picks, the start wait, the back-out and skip questions, the
// guide character's remarks and the online start.
#include "../Popup/PopupTestSupport.h"
#include "../Tutorial/TutorialTestSupport.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "QXLib/Online/OnlineNeighbours.h"
#include "TZSrc/MatchSetup/CharSelectServices.h"
#include "TZSrc/UI/CharSelect/CharSelectFlow.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"
#include "TZSrc/UI/Popup/CmnYesNoPopups.h"
#include "TZSrc/UI/Tutorial/game_TutorialTopics.h"
#include "TZSrc/UI/game_GuideButton.h"
#include "TZSrc/UI/game_MenuFooter.h"
#include "TZSrc/UI/game_TextWidgets.h"

namespace {

using namespace Scene::Common::UI;
using Flow = CharSelectFlow;

struct CallLog {
    std::vector<std::string> lines;
    void Add(const std::string& line) { lines.push_back(line); }
    bool Has(const std::string& line) const { return std::count(lines.begin(), lines.end(), line) != 0; }
};

class FakePanel final : public CharSelectPanel {
public:
    FakePanel(CallLog* log) : m_log(log) {}
    void Initialize(int32_t p, TeamCharacterSet*, CharSelectChoice* c) override { player = p, choice = c; }
    int32_t Update(bool timeUp) override
    {
        lastTimeUp = timeUp;
        const int32_t a = answer;
        answer = kStay;
        return a;
    }
    void MarkMemberSlot(int32_t slot) override { marked.push_back(slot); }
    void SetSlotAndPreviousAge(int32_t slot, int32_t age) override { picked = {slot, age}; }
    void Refresh() override { ++refreshes; }
    void SetInputEnabled(bool enabled) override { inputEnabled = enabled; }
    bool IsDecisionAnimating() override { return animating; }
    int32_t GetPad() override { return player; }
    void SetCharacterColour(uint32_t c) override { colour = c; }
    void SetCharacterAction(const char* a) override { action = a; }
    void SetTeamAction(const char* a) override { teamAction = a; }
    void Release() override { m_log->Add("release panel " + std::to_string(player)); }
    void UpdateOnline() override { ++onlineUpdates; }

    int32_t player = -1;
    int32_t onlineUpdates = 0;
    CharSelectChoice* choice = nullptr;
    int32_t answer = kStay;
    bool lastTimeUp = false;
    std::vector<int32_t> marked;
    std::pair<int32_t, int32_t> picked{-1, -1};
    int32_t refreshes = 0;
    bool inputEnabled = true;
    bool animating = false;
    uint32_t colour = 0;
    std::string action, teamAction;

private:
    CallLog* m_log;
};

class FakeOptionWindow final : public CharSelectOptionWindow {
public:
    explicit FakeOptionWindow(CallLog* log) : m_log(log) {}
    void Initialize() override {}
    void SetOnlineMode() override { m_log->Add("option window online"); }
    void Update() override {}
    bool IsTimeUp() override { return timeUp; }
    bool timeUp = false;

private:
    CallLog* m_log;
};

class FakeParts final : public ICharSelectParts {
public:
    explicit FakeParts(CallLog* log) : m_log(log) {}
    std::unique_ptr<CharSelectPanel> CreatePanel() override
    {
        auto panel = std::make_unique<FakePanel>(m_log);
        panels.push_back(panel.get());
        return panel;
    }
    std::unique_ptr<CharSelectOptionWindow> CreateOptionWindow() override
    {
        auto window = std::make_unique<FakeOptionWindow>(m_log);
        option = window.get();
        return window;
    }

    std::vector<FakePanel*> panels;
    FakeOptionWindow* option = nullptr;

private:
    CallLog* m_log;
};

// The game state, scene objects, online state, fades, music and sounds the test sets.
class FakeHost final : public CharSelectFlowHost {
public:
    explicit FakeHost(CallLog* log) : m_log(log) {}
    bool IsStory() override { return story; }
    int32_t GetGameIndex() override { return gameIndex; }
    int32_t GetGameType() override { return gameType; }
    int32_t GetSeriesMode() override { return seriesMode; }
    bool IsMemberFlagged(int32_t player) override { return flagged[player]; }
    int32_t GetMemberCharacter(int32_t p, int32_t s) override { return members[p][s]; }
    int32_t GetMemberAge(int32_t p, int32_t s) override { return ages[p][s]; }
    void SetMemberAge(int32_t p, int32_t s, int32_t age) override { ages[p][s] = age; }
    int32_t GetLastPick(int32_t p) override { return lastPicks[p]; }
    void SetLastPick(int32_t p, int32_t c) override { lastPicks[p] = c; }
    int32_t GetCurrentPick(int32_t p) override { return 100 + p; }
    int32_t GetTeamMemberId(int32_t p) override { return 200 + p; }
    void ResetResultWork() override { m_log->Add("reset result work"); }
    int32_t GetMainPlayerPad() override { return 1; }
    uint8_t GetPadFlagByte(int32_t pad) override { return uint8_t(0x40 + pad); }
    int32_t CreateObject(const char* name) override
    {
        objects.push_back(name);
        return int32_t(objects.size()) + 10;
    }
    void DeleteObject(int32_t id) override { m_log->Add("delete " + std::to_string(id)); }
    bool IsQuickMatch() override { return quickMatch; }
    bool IsOnlineBattle() override { return onlineBattle; }
    bool IsOnlineMatch() override { return onlineMatch; }
    NetSession* GetSession() override { return onlineMatch ? &session : nullptr; }
    void SyncJoinedSlots() override { ++syncs; }
    void SendDecision(int32_t slot, int32_t chara, int32_t member, uint8_t flag) override
    {
        m_log->Add("decision " + std::to_string(slot) + " " + std::to_string(chara) + " " + std::to_string(member) +
                   " " + std::to_string(flag));
    }
    void FadeOutInstant() override { m_log->Add("fade out instant"); }
    void FadeIn(int32_t n) override { m_log->Add("fade in " + std::to_string(n)); }
    void FadeOut(int32_t n) override { m_log->Add("fade out " + std::to_string(n)); }
    void ShowLoadingFade() override { m_log->Add("loading fade"); }
    bool IsFadeFinished() override { return fadeFinished; }
    void PlayBgm(int32_t cue, int32_t volume) override
    {
        m_log->Add("bgm " + std::to_string(cue) + " " + std::to_string(volume));
    }
    void FadeBgmVolume(int32_t percent, int32_t frames) override
    {
        m_log->Add("bgm volume " + std::to_string(percent) + " " + std::to_string(frames));
    }
    void PlaySe(const char* file) override { m_log->Add(file); }

    bool story = false, quickMatch = false, onlineBattle = false, onlineMatch = false, fadeFinished = true;
    int32_t gameIndex = 0, gameType = 1, seriesMode = 0;
    bool flagged[4] = {};
    int32_t members[4][5] = {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}, {16, 17, 18, 19, 20}};
    int32_t ages[4][5] = {};
    int32_t lastPicks[4] = {-1, -1, -1, -1};
    std::vector<std::string> objects;
    NetSession session;
    int32_t syncs = 0;

private:
    CallLog* m_log;
};

constexpr int32_t kDecided = CharSelectPanel::kStateDecided;

class CharSelectFlowTest : public tutorialtest::TutorialTest {
protected:
    void SetUp() override
    {
        tutorialtest::TutorialTest::SetUp();
        ResetPopupWindowPool();
        SetPopupKeySource(&m_keys);
        SetCharSelectParts(&m_parts);
        SetCharSelectFlowHost(&m_host);
    }
    void TearDown() override
    {
        m_flow.reset();
        SetCharSelectFlowHost(nullptr);
        SetCharSelectParts(nullptr);
        SetPopupKeySource(nullptr);
        ResetPopupWindowPool();
        tutorialtest::TutorialTest::TearDown();
    }

    Flow& Create()
    {
        // The panels of an earlier flow go with it.
        m_flow.reset();
        m_parts.panels.clear();
        m_flow = std::make_unique<Flow>();
        m_flow->Create();
        return *m_flow;
    }
    FakePanel& Panel(int32_t i) { return *m_parts.panels.at(size_t(i)); }
    void DecideAll()
    {
        for (FakePanel* panel : m_parts.panels)
            panel->state = kDecided;
    }
    // One frame of the flow and of the popup window host; its answer.
    int32_t Frame()
    {
        const int32_t answer = m_flow->Update();
        popuptest::StepHost();
        m_keys.Clear();
        return answer;
    }
    // Frames until `done` holds (at most `limit`); how many ran.
    template <class Done>
    int32_t FramesUntil(Done done, int32_t limit = 1000)
    {
        int32_t n = 0;
        while (!done() && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }
    // Frames until the log gains `line`; how many ran.
    int32_t FramesUntilLogged(const std::string& line, int32_t limit = 1000)
    {
        return FramesUntil([&] { return m_log.Has(line); }, limit);
    }
    std::string Said() { return m_flow->footer->GetGuideCharacter().GetTextId(); }
    std::vector<std::string> FooterGuides()
    {
        std::vector<std::string> out;
        for (game_UIObject* object : m_flow->footer->GetGuideButtons().GetActive()) {
            const char* id = static_cast<game_GuideButton*>(object)->GetLabel().GetTextID();
            out.push_back(id ? id : "");
        }
        return out;
    }

    CallLog m_log;
    FakeParts m_parts{&m_log};
    FakeHost m_host{&m_log};
    popuptest::ScriptedKeys m_keys;
    std::unique_ptr<Flow> m_flow;
};

TEST_F(CharSelectFlowTest, TheFirstVisitShowsTheTutorialThenPrepares)
{
    Flow& flow = Create();
    ASSERT_EQ(flow.state, Flow::kTutorial);
    EXPECT_EQ(flow.GetTutorial()->topicFlag, 1u) << "game type 1 shows the Run topic";
    EXPECT_TRUE(flow.GetTutorial()->active);
    EXPECT_EQ(FooterGuides(), (std::vector<std::string>{"GB_Return", "GB_Decide"}));
    EXPECT_EQ(m_host.objects, (std::vector<std::string>{"Header", "GuideCharacter", "BG", "Canvas", "Tutorial"}));
    EXPECT_EQ(m_log.lines, (std::vector<std::string>{"fade out instant", "fade in 30", "bgm 0 100", "bgm volume 50 0",
                                                     "bgm volume 100 30"}));
    // The topic's archives are missing here: the overlay fades out and the flow goes on.
    const int32_t frames = FramesUntil([&] { return flow.state != Flow::kTutorial; });
    EXPECT_FALSE(flow.GetTutorial()->active);
    EXPECT_EQ(flow.state, Flow::kPrepare);
    EXPECT_GT(frames, 20);
    Frame();
    EXPECT_EQ(flow.state, Flow::kSelect) << "the first game of a series replays nothing";
    EXPECT_TRUE(m_log.Has("reset result work"));
}

TEST_F(CharSelectFlowTest, WhenTheTutorialIsNotOpened)
{
    struct Case {
        const char* what;
        int32_t type;
        uint32_t seen;
        bool onlineBattle;
    };
    const Case cases[] = {
        {"topic already seen", 3, 8, false},
        {"online battle", 2, 0, true},
        {"a game type without a topic", 7, 0, false},
        {"game type 0", 0, 0, false},
    };
    for (const Case& c : cases) {
        m_host.gameType = c.type;
        m_host.onlineBattle = c.onlineBattle;
        m_world.flags = c.seen;
        Flow& flow = Create();
        EXPECT_EQ(flow.state, Flow::kPrepare) << c.what;
        EXPECT_FALSE(flow.GetTutorial()->active) << c.what;
        EXPECT_EQ(m_world.sizeQueries, 0) << c.what << ": no archive is looked for";
        Frame();
        EXPECT_EQ(flow.state, Flow::kSelect) << c.what;
    }
    EXPECT_TRUE(m_log.Has("option window online"));
}

TEST_F(CharSelectFlowTest, FooterGuidesFollowStoryAndOnlineMatch)
{
    m_world.flags = 0xF;
    m_host.story = true;
    Create();
    EXPECT_EQ(FooterGuides(), (std::vector<std::string>{"Story_Guide_1", "GB_Return", "GB_Decide"}));
    m_host.story = false;
    m_host.onlineMatch = true;
    Create();
    EXPECT_EQ(FooterGuides(), (std::vector<std::string>{"GB_Decide"}));
}

TEST_F(CharSelectFlowTest, ALaterGameReplaysThePreviousPicks)
{
    m_world.flags = 0xF;
    m_host.gameIndex = 1;
    m_host.lastPicks[0] = 3;      // player 0 played member 2 before
    m_host.ages[0][2] = 2;
    m_host.ages[1][0] = 4;        // player 1's member 0 was used earlier: marked, one age older
    m_host.ages[1][1] = 1;
    m_host.flagged[3] = true;
    m_host.ages[3][0] = 4;        // a flagged player is left alone
    Flow& flow = Create();
    for (FakePanel* panel : m_parts.panels)
        panel->state = 7;
    Frame();
    ASSERT_EQ(flow.state, Flow::kReplayFirst);
    EXPECT_EQ(m_host.ages[0][2], 4);
    EXPECT_EQ(Panel(0).picked, (std::pair<int32_t, int32_t>{2, 2}));
    EXPECT_EQ(Panel(1).marked, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(m_host.ages[1][0], 3);
    EXPECT_EQ(m_host.ages[1][1], 0);
    EXPECT_EQ(m_host.ages[3][0], 4);
    EXPECT_EQ(Panel(3).refreshes, 0);
    EXPECT_EQ(flow.replayMarked, 1);
    EXPECT_EQ(Panel(2).state, 0);
    EXPECT_EQ(Panel(2).previousState, 7);

    // First part: 45 frames of waiting, then the count with its sound, 60 frames to its end.
    EXPECT_EQ(FramesUntilLogged("se024.wav"), 45);
    EXPECT_EQ(Panel(0).colour, Flow::kReplayColour);
    EXPECT_EQ(Panel(0).action, "915");
    EXPECT_EQ(FramesUntil([&] { return flow.state != Flow::kReplayFirst; }), 60);
    EXPECT_EQ(flow.state, Flow::kReplaySecond) << "a marked slot shows the second part";
    EXPECT_EQ(Panel(0).action, "100");
    EXPECT_EQ(Panel(0).colour, 0xFFFFFFFFu);
    EXPECT_EQ(Panel(0).replayValues[0], 60);
    EXPECT_EQ(Panel(2).state, 1);

    // Second part: the same rhythm with the other sound and the team characters.
    EXPECT_EQ(FramesUntilLogged("se023.wav"), 45);
    EXPECT_EQ(Panel(1).teamAction, "910");
    EXPECT_EQ(FramesUntil([&] { return flow.state != Flow::kReplaySecond; }), 60);
    EXPECT_EQ(flow.state, Flow::kSelect);
    EXPECT_EQ(Panel(1).teamAction, "100");
    EXPECT_EQ(Panel(2).state, 7) << "the remembered panel state comes back";
    EXPECT_FALSE(m_log.Has("reset result work"));
}

TEST_F(CharSelectFlowTest, ReplayWithoutMarksEndsAfterTheFirstPart)
{
    m_world.flags = 0xF;
    struct Case {
        int32_t gameIndex, seriesMode;
        int32_t expected;
    };
    for (const Case& c : {Case{1, 0, Flow::kReplayFirst}, Case{2, 3, Flow::kSelect}}) {
        m_host.gameIndex = c.gameIndex;
        m_host.seriesMode = c.seriesMode;
        Flow& flow = Create();
        Frame();
        EXPECT_EQ(flow.state, c.expected) << "series mode " << c.seriesMode;
    }
    Flow& flow = Create();
    m_host.seriesMode = 0;
    Panel(1).state = 9;
    Frame();
    ASSERT_EQ(flow.state, Flow::kReplayFirst);
    EXPECT_EQ(FramesUntil([&] { return flow.state != Flow::kReplayFirst; }), 105);
    EXPECT_EQ(flow.state, Flow::kSelect);
    EXPECT_EQ(Panel(1).state, 9);
    EXPECT_EQ(Panel(1).previousState, 0) << "the current state is remembered in turn";
}

TEST_F(CharSelectFlowTest, TheStartWaitRestartsWhenAPlayerLeavesTheDecidedState)
{
    m_world.flags = 0xF;
    Flow& flow = Create();
    Frame();
    ASSERT_EQ(flow.state, Flow::kSelect);
    DecideAll();
    Panel(2).animating = true;
    for (int32_t i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(flow.startWait, 0) << "nothing counts while a decision animates";
    Panel(2).animating = false;
    for (int32_t i = 0; i < 100; ++i)
        Frame();
    EXPECT_EQ(Said(), "GC_CompetitionStart");
    EXPECT_EQ(flow.talkStep, 3);
    Panel(2).state = 4;
    Frame();
    EXPECT_EQ(flow.startWait, 0);
    EXPECT_EQ(Said(), "GC_CharSelect_Default") << "the guide goes back to its first remark";
    Panel(2).state = kDecided;
    EXPECT_EQ(FramesUntil([&] { return flow.state == Flow::kLeave; }), 160);
    EXPECT_TRUE(m_log.Has("se3010.wav"));
    EXPECT_TRUE(m_log.Has("fade out 30"));
    EXPECT_TRUE(m_log.Has("bgm volume 0 30"));
    EXPECT_EQ(m_host.lastPicks[3], 103) << "the picks become the last picks";
    // The leave wait: Update answers 1 on its 60th frame.
    int32_t n = 1;
    while (Frame() == 0 && n < 100)
        ++n;
    EXPECT_EQ(n, 60);
    EXPECT_TRUE(flow.IsAllDecided());
    EXPECT_FALSE(flow.IsStorySkipped());
}

TEST_F(CharSelectFlowTest, TheGuideAlternatesItsRemarksEvery280Frames)
{
    m_world.flags = 0xF;
    m_host.gameType = 3;
    m_host.fadeFinished = false;
    Flow& flow = Create();
    Frame();
    Frame();
    EXPECT_EQ(flow.talkStep, 0) << "no remark before the screen fade has finished";
    m_host.fadeFinished = true;
    Frame();
    EXPECT_EQ(Said(), "GC_CharSelect_Default");
    // The first remark comes before that frame's count, so the frame it was said on
    // already counts towards the next one.
    EXPECT_EQ(FramesUntil([&] { return Said() != "GC_CharSelect_Default"; }), 279);
    EXPECT_EQ(Said(), "GC_Status_Basket");
    EXPECT_EQ(FramesUntil([&] { return Said() != "GC_Status_Basket"; }), 280);
    EXPECT_EQ(Said(), "GC_CharSelect_Default");
    EXPECT_EQ(FramesUntil([&] { return Said() != "GC_CharSelect_Default"; }), 280);
}

TEST_F(CharSelectFlowTest, BackingOutAsksFirst)
{
    m_world.flags = 0xF;
    struct Case {
        const char* what;
        int32_t cursor;     // 0 the negative button, 1 the positive one
        int32_t expected;
    };
    for (const Case& c : {Case{"no", 0, Flow::kSelect}, Case{"yes", 1, Flow::kLeave}}) {
        ResetPopupWindowPool();
        m_log.lines.clear();
        m_host.quickMatch = true;
        Flow& flow = Create();
        Frame();
        ASSERT_EQ(flow.state, Flow::kSelect);
        flow.yesNoPopup->SetInitialCursor(c.cursor);
        Panel(2).answer = CharSelectPanel::kBackOut;
        Frame();
        ASSERT_EQ(flow.state, Flow::kBackOutPopup) << c.what;
        ASSERT_NE(flow.yesNoPopup->GetWindow(), nullptr);
        EXPECT_STREQ(flow.yesNoPopup->Message().GetText(0)->GetTextID(), "RP_QuickMatchMode_Mainback");
        EXPECT_EQ(flow.yesNoPopup->GetPad(), 2);
        for (FakePanel* panel : m_parts.panels)
            EXPECT_FALSE(panel->inputEnabled) << c.what;
        FramesUntil([&] { return flow.yesNoPopup->IsActive(); }, 30);
        m_keys.Press(CmnPopupController::kButtonDecide);
        FramesUntil([&] { return flow.state != Flow::kBackOutPopup; }, 60);
        EXPECT_EQ(flow.state, c.expected) << c.what;
        EXPECT_EQ(Panel(0).inputEnabled, c.cursor == 0) << c.what;
        EXPECT_EQ(m_log.Has("loading fade"), c.cursor == 1) << c.what;
        EXPECT_FALSE(flow.IsStorySkipped());
    }
}

TEST_F(CharSelectFlowTest, SkippingTheStoryMatchIsRemembered)
{
    m_world.flags = 0xF;
    m_host.story = true;
    Flow& flow = Create();
    Frame();
    flow.yesNoPopup->SetInitialCursor(1);
    Panel(0).answer = CharSelectPanel::kSkipStory;
    Frame();
    ASSERT_EQ(flow.state, Flow::kSkipPopup);
    EXPECT_STREQ(flow.yesNoPopup->Message().GetText(0)->GetTextID(), "Story_Skip_WinConfirm");
    EXPECT_STREQ(flow.yesNoPopup->Message().GetText(1)->GetTextID(), "Story_Skip_NoReward");
    FramesUntil([&] { return flow.yesNoPopup->IsActive(); }, 30);
    m_keys.Press(CmnPopupController::kButtonDecide);
    FramesUntil([&] { return flow.state != Flow::kSkipPopup; }, 60);
    EXPECT_EQ(flow.state, Flow::kLeave);
    EXPECT_TRUE(flow.IsStorySkipped());
}

TEST_F(CharSelectFlowTest, OnlineStartSendsTheDecisionAndWaitsForEverySlot)
{
    m_world.flags = 0xF;
    m_host.onlineMatch = true;
    m_host.session.memberBlock.myself = 1;
    m_host.session.memberBlock.slots[1].host.flags = 2;                 // side 2
    m_host.session.memberBlock.slots[0].host.flags = Flow::kRemoteSlot; // counted by its panel
    Flow& flow = Create();
    Frame();
    ASSERT_EQ(flow.state, Flow::kSelect);
    EXPECT_FALSE(flow.IsAllDecided());
    Panel(1).state = kDecided;
    EXPECT_TRUE(flow.IsAllDecided()) << "online only the local player's panel counts";
    EXPECT_EQ(FramesUntil([&] { return flow.state != Flow::kSelect; }), 160);
    EXPECT_EQ(flow.state, Flow::kOnlineStart);
    EXPECT_TRUE(m_log.Has("decision 2 101 201 65")) << "slot, pick, member and the main pad's flag byte";
    EXPECT_GT(m_host.syncs, 0);

    EXPECT_EQ(Panel(0).onlineUpdates, 0) << "only the start's wait runs the panels' online frame";
    for (int32_t i = 0; i < 50; ++i)
        Frame();
    EXPECT_EQ(flow.state, Flow::kOnlineStart) << "no slot is ready yet";
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(Panel(i).onlineUpdates, 50) << i;
    m_host.session.readyWords[1] = m_host.session.readyWords[2] = m_host.session.readyWords[3] = 1;
    for (int32_t i = 0; i < 50; ++i)
        Frame();
    EXPECT_EQ(flow.state, Flow::kOnlineStart) << "the remote slot's panel has not decided";
    Panel(0).state = kDecided;
    EXPECT_EQ(FramesUntil([&] { return flow.state != Flow::kOnlineStart; }), 45);
    EXPECT_EQ(flow.state, Flow::kLeave);
    EXPECT_EQ(Said(), "GC_CompetitionStart");
    EXPECT_TRUE(m_log.Has("se3010.wav"));
}

TEST_F(CharSelectFlowTest, ReleaseDeletesTheObjectsAndReleasesThePanels)
{
    m_world.flags = 0xF;
    Flow& flow = Create();
    flow.Release();
    for (int32_t id = 11; id <= 15; ++id)
        EXPECT_TRUE(m_log.Has("delete " + std::to_string(id))) << id;
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_TRUE(m_log.Has("release panel " + std::to_string(i)));
    EXPECT_EQ(flow.GetTutorial(), nullptr);
    EXPECT_EQ(flow.Update(), 0) << "a released flow does nothing";
    m_flow.reset();
}

} // namespace
