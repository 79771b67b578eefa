// The member panel's states with scripted pads: one member chosen past an unavailable one,
// cancel and the leave request, the eating race's server then eater, time up, a team that
// takes no part (nobody waits for it), the computer's pick on the seeded choice stream and
// a story match's fixed picks, the skill detail page and an online match on a fake session.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/MatchSetup/CharaStatusTable.h"
#include "TZSrc/MatchSetup/TeamCharacterSet.h"
#include "TZSrc/Scene/CharSelect/CharSelectPlayerPanel.h"
#include "support/FakeOnlineSession.h"

namespace {

using Panel = CharSelectPlayerPanel;

// Keys pressed this frame (fresh presses; a held key repeats without a fresh press).
class FakeHost : public CharSelectPanelHost {
public:
    bool IsTrigger(int32_t pad, int32_t key) override { return pad == padDown && fresh.count(key) != 0; }
    bool IsRepeat(int32_t pad, int32_t key) override
    {
        return pad == padDown && (fresh.count(key) != 0 || held.count(key) != 0);
    }
    bool IsFadeFinished() override { return fadeFinished; }
    void PlaySe(const char* file) override { sounds.emplace_back(file); }
    int32_t PlayVoice(int32_t, const char* cue) override
    {
        voices.emplace_back(cue);
        return 0;
    }
    int32_t padDown = 0;
    std::set<int32_t> fresh, held;
    bool fadeFinished = true;
    std::vector<std::string> sounds, voices;
};

class PlayerPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        GetGameState()->Init();
        SetCharSelectPanelHost(&host);
        m_streams = QX_CRandom::GetInstance()->GetStreamCount();
        QX_CRandom::GetInstance()->Init(2);
        SeedRandom(QX_CRandom::GetInstance()->GetGenerator(1), 777);
    }
    void TearDown() override
    {
        SetCharSelectPanelHost(nullptr);
        QX_CRandom::GetInstance()->Init(m_streams);
        QX_CRandom::GetInstance()->ResetCounters();
        GetGameState()->Init();
    }
    // Player p's team: characters 10p + j, the person or a computer at `grade`; members
    // listed in `unavailable` cannot be chosen (member 0 unavailable: no part at all).
    static void Team(int32_t p, bool person, uint8_t grade = 0, std::set<int32_t> unavailable = {})
    {
        for (int32_t j = 0; j < GameState::kMemberSlots; ++j)
            GetGameState()->GetTeamMember(p, j)->SetTeamRecord(10 * p + j + 1, j == 0, 0, person, false,
                                                               unavailable.count(j) != 0, grade);
        GetGameState()->pads[p] = p;
    }
    static void Event(int32_t gameType)
    {
        GetGameState()->currentEvent = 0;
        GetGameState()->eventRules[0].gameTypes[0] = gameType;
    }
    // One frame with the keys pressed afresh.
    int32_t Frame(Panel& panel, std::set<int32_t> keys = {}, bool timeUp = false)
    {
        host.padDown = panel.pad;
        host.fresh = std::move(keys);
        const int32_t answer = panel.Update(timeUp);
        host.fresh.clear();
        return answer;
    }

    FakeHost host;
    CharSelectChoice table;

private:
    int32_t m_streams = 0;
};

TEST_F(PlayerPanel, APersonChoosesOneMemberPastAnUnavailableOneAndCancels)
{
    Event(1);
    Team(0, true, 0, {2});
    Panel panel;
    panel.Initialize(0, nullptr, &table);
    EXPECT_EQ(panel.state, Panel::kChooseOne);
    EXPECT_EQ(table.words[0], 1);
    Frame(panel, {Panel::kKeyRight});
    EXPECT_EQ(panel.cursor, 1);
    Frame(panel, {Panel::kKeyRight});
    EXPECT_EQ(panel.cursor, 3) << "member 2 cannot be chosen";
    // Held at the end of the row the cursor stops; a fresh press wraps.
    host.held = {Panel::kKeyRight};
    Frame(panel);
    EXPECT_EQ(panel.cursor, 4);
    Frame(panel);
    EXPECT_EQ(panel.cursor, 4);
    host.held.clear();
    Frame(panel, {Panel::kKeyRight});
    EXPECT_EQ(panel.cursor, 0);
    Frame(panel, {Panel::kKeyLeft});
    EXPECT_EQ(panel.cursor, 4);
    host.sounds.clear();
    Frame(panel, {Panel::kKeyDecide});
    EXPECT_EQ(panel.state, Panel::kDecided);
    EXPECT_EQ(GetGameState()->GetPlayerCharaId(0), 5);
    EXPECT_EQ(table.picks[0], 5);
    EXPECT_EQ(table.picks[4], -1);
    EXPECT_EQ(host.sounds, std::vector<std::string>{"se007.wav"});
    Frame(panel, {Panel::kKeyCancel});
    EXPECT_EQ(panel.state, Panel::kChooseOne);
    EXPECT_EQ(table.picks[0], -1);
    // Cancel while choosing: the player on pad 0 asks to leave.
    EXPECT_EQ(Frame(panel, {Panel::kKeyCancel}), Panel::kBackOut);
}

TEST_F(PlayerPanel, OnlyPadZeroAsksToLeaveAndTimeUpTakesTheCursorMember)
{
    Event(3);
    Team(1, true);
    Panel panel;
    panel.Initialize(1, nullptr, &table);
    EXPECT_EQ(Frame(panel, {Panel::kKeyCancel}), Panel::kStay);
    Frame(panel, {Panel::kKeyRight});
    // From the skill list, time up returns to the selection and decides at once after.
    Frame(panel, {Panel::kKeySwitchView});
    EXPECT_EQ(panel.view, 0);
    Frame(panel, {Panel::kKeyDetail});
    EXPECT_EQ(panel.state, Panel::kSkillList);
    Frame(panel, {}, true);
    EXPECT_EQ(panel.state, Panel::kChooseOne);
    Frame(panel, {}, true);
    EXPECT_EQ(panel.state, Panel::kDecided);
    EXPECT_EQ(GetGameState()->GetPlayerCharaId(1), 12);
    // Time up: Cancel no longer undoes it.
    Frame(panel, {Panel::kKeyCancel}, true);
    EXPECT_EQ(panel.state, Panel::kDecided);
}

TEST_F(PlayerPanel, TheEatingRaceTakesTheServerThenTheEater)
{
    Event(4);
    Team(0, true);
    Panel panel;
    panel.Initialize(0, nullptr, &table);
    EXPECT_EQ(panel.state, Panel::kChooseServer);
    Frame(panel, {Panel::kKeyDecide});
    EXPECT_EQ(panel.state, Panel::kChooseEater);
    EXPECT_EQ(panel.choice.server, 0);
    EXPECT_EQ(panel.cursor, 1) << "the cursor moves on past the server";
    // The server cannot be the eater: the cursor skips it.
    Frame(panel, {Panel::kKeyLeft});
    EXPECT_EQ(panel.cursor, 4);
    // Cancel goes back to the server pick with the server selectable again.
    Frame(panel, {Panel::kKeyCancel});
    EXPECT_EQ(panel.state, Panel::kChooseServer);
    EXPECT_EQ(panel.cursor, 0);
    EXPECT_EQ(panel.choice.server, -1);
    Frame(panel, {Panel::kKeyRight});
    Frame(panel, {Panel::kKeyDecide});
    Frame(panel, {Panel::kKeyRight});
    Frame(panel, {Panel::kKeyDecide});
    EXPECT_EQ(panel.state, Panel::kDecided);
    EXPECT_EQ(panel.secondPickMade, 1);
    EXPECT_EQ(GetGameState()->GetPlayerCharaId(0), 2) << "the server plays first";
    EXPECT_EQ(GetGameState()->GetPlayerSecondChara(0)->chara, 4);
    EXPECT_EQ(table.picks[0], 4);
    EXPECT_EQ(table.picks[4], 2);
}

TEST_F(PlayerPanel, ATeamWithoutAPartShowsNothingAndNoComputerWaitsForIt)
{
    Event(1);
    Team(0, false, 0, {0});
    Team(1, false, 2);
    Panel absent, cpu;
    absent.Initialize(0, nullptr, &table);
    cpu.Initialize(1, nullptr, &table);
    EXPECT_EQ(absent.selecting, 0);
    EXPECT_EQ(absent.state, Panel::kDecided);
    EXPECT_EQ(cpu.state, Panel::kCpuWait);
    for (int32_t f = 0; f < 400 && cpu.state != Panel::kDecided; ++f) {
        EXPECT_EQ(Frame(absent), Panel::kStay);
        Frame(cpu);
    }
    EXPECT_EQ(cpu.state, Panel::kDecided);
    EXPECT_GE(table.picks[1], 11);
    EXPECT_LE(table.picks[1], 15);
    EXPECT_EQ(GetGameState()->GetPlayerCharaId(1), table.picks[1]);
    EXPECT_EQ(table.picks[0], -1);
}

TEST_F(PlayerPanel, AComputerWaitsForTheFadeAndPicksTheSameOnTheSameSeed)
{
    auto pick = [&](uint32_t seed, int32_t* frames) {
        SeedRandom(QX_CRandom::GetInstance()->GetGenerator(1), seed);
        table = CharSelectChoice();
        Event(4);
        Team(0, false, 0, {0});   // no part: not waited for
        Team(1, false, 0, {0});
        Team(2, false, 0);
        Panel cpu;
        cpu.Initialize(2, nullptr, &table);
        host.fadeFinished = false;
        Frame(cpu);
        EXPECT_EQ(cpu.state, Panel::kCpuWait) << "the fade is not over";
        host.fadeFinished = true;
        *frames = 0;
        while (cpu.state != Panel::kDecided && *frames < 1000) {
            Frame(cpu);
            ++*frames;
        }
        EXPECT_EQ(cpu.state, Panel::kDecided);
        EXPECT_NE(table.picks[2], table.picks[6]) << "server and eater differ";
        return std::make_pair(table.picks[6], table.picks[2]);
    };
    int32_t first = 0, second = 0;
    const auto a = pick(31, &first);
    const auto b = pick(31, &second);
    EXPECT_EQ(a, b);
    EXPECT_EQ(first, second);
    EXPECT_GE(first, 60) << "the computer's cursor walks, a step every 20 or 30 frames";
}

// A story match fixes the eating race's picks: a server other than the preset and an eater
// other than the preset are refused; the eater's cursor starts on its preset.
TEST_F(PlayerPanel, AStoryMatchRefusesPicksOtherThanItsPresets)
{
    Event(4);
    Team(0, true);
    GameState* game = GetGameState();
    game->match.storyFlag = 1;
    game->storyFirstPresets[0][0] = 2;
    game->storyEaterPresets[0] = 3;
    Panel panel;
    panel.Initialize(0, nullptr, &table);
    EXPECT_EQ(panel.choice.presets[0], 2);
    EXPECT_EQ(panel.choice.presets[1], 3);
    host.sounds.clear();
    Frame(panel, {Panel::kKeyDecide});
    EXPECT_EQ(panel.state, Panel::kChooseServer) << "member 0 is not the preset server";
    EXPECT_EQ(host.sounds, std::vector<std::string>{"se008.wav"});
    Frame(panel, {Panel::kKeyRight});
    Frame(panel, {Panel::kKeyRight});
    Frame(panel, {Panel::kKeyRight});
    ASSERT_EQ(panel.cursor, 3);
    Frame(panel, {Panel::kKeyDecide});
    EXPECT_EQ(panel.state, Panel::kChooseServer) << "the preset eater cannot serve";
    Frame(panel, {Panel::kKeyLeft});
    Frame(panel, {Panel::kKeyDecide});
    ASSERT_EQ(panel.state, Panel::kChooseEater);
    EXPECT_EQ(panel.choice.server, 2);
    EXPECT_EQ(panel.cursor, 3) << "the eater's cursor starts on its preset";
    Frame(panel, {Panel::kKeyRight});
    host.sounds.clear();
    Frame(panel, {Panel::kKeyDecide});
    EXPECT_EQ(panel.state, Panel::kChooseEater);
    EXPECT_EQ(host.sounds, std::vector<std::string>{"se008.wav"});
    Frame(panel, {Panel::kKeyLeft});
    Frame(panel, {Panel::kKeyDecide});
    EXPECT_EQ(panel.state, Panel::kDecided);
    EXPECT_EQ(table.picks[0], 4);
    EXPECT_EQ(table.picks[4], 3);
}

// One-member events are not checked against the presets; a computer takes its preset, and
// presets outside the team or outside a story match mean nothing.
TEST_F(PlayerPanel, OneMemberStoryEventsTakeAnyMemberAndComputersTheirPreset)
{
    Event(1);
    Team(0, true);
    Team(1, false, 1);
    GameState* game = GetGameState();
    game->storyFirstPresets[0][0] = 4;
    game->storyFirstPresets[0][1] = 3;
    {
        Panel panel;
        panel.Initialize(0, nullptr, &table);
        EXPECT_EQ(panel.choice.presets[0], -1) << "not a story match";
    }
    game->match.storyFlag = 1;
    Panel person, cpu;
    person.Initialize(0, nullptr, &table);
    cpu.Initialize(1, nullptr, &table);
    EXPECT_EQ(person.choice.presets[0], 4);
    Frame(person, {Panel::kKeyDecide});
    EXPECT_EQ(person.state, Panel::kDecided) << "member 0 taken though 4 is the preset";
    for (int32_t f = 0; f < 400 && cpu.state != Panel::kDecided; ++f)
        Frame(cpu);
    EXPECT_EQ(table.picks[1], 14) << "the computer takes member 3";
    game->storyFirstPresets[0][1] = 7;
    EXPECT_EQ(game->GetStoryPreset(1, false), -1) << "no such member";
    game->currentEvent = 9;
    EXPECT_EQ(game->GetStoryPreset(0, false), -1) << "no such event";
}

// The skill texts and icons by kind: the charge shots name their shot and show its pattern
// level; an index past its kind's table ("None") has no icon; other kinds have nothing.
TEST_F(PlayerPanel, SkillTextsAndIconsByKind)
{
    CharaStatusRecord status{};
    status.runSkill = 1;
    status.dodgeNormalSpShot = 1;
    status.dodgeNormalSpShotPattern = 2;
    status.dodgeAirNormalSpShot = 3;
    status.serverSkill = 7;   // "None", past the icons
    status.eaterSkill = 4;    // "None"
    EXPECT_EQ(Panel::GetSkillIconName(0, &status), "RunSkill_PieShot");
    EXPECT_EQ(Panel::GetSkillIconName(2, &status), "ChargeShot");
    EXPECT_EQ(Panel::GetSkillIconName(3, &status), "ChargeShotAir");
    EXPECT_EQ(Panel::GetSkillIconName(5, &status), "");
    EXPECT_EQ(Panel::GetSkillIconName(6, &status), "");
    EXPECT_EQ(Panel::GetSkillIconName(7, &status), "");
    EXPECT_EQ(Panel::GetSkillIconName(0, nullptr), "");
    EXPECT_EQ(Panel::GetSkillTextId(2, 1, &status).rfind("SpShoot_", 0), 0u);
    EXPECT_NE(Panel::GetSkillTextId(2, 1, &status), Panel::GetSkillTextId(3, 1, &status)) << "two shots";
    EXPECT_EQ(Panel::GetSkillTextId(5, 1, &status).rfind("ServerSkill_", 0), 0u);
    EXPECT_EQ(Panel::GetSkillTextId(6, 1, &status).rfind("EaterSkill_", 0), 0u);
    EXPECT_EQ(Panel::GetSkillTextId(9, 1, &status), "");
    EXPECT_EQ(Panel::SkillLevelTextId(2, &status), "SpShootPatternNumber_3");
    EXPECT_EQ(Panel::SkillLevelTextId(3, &status), "SpShootPatternNumber_1");
    EXPECT_EQ(Panel::SkillLevelTextId(0, &status), "");
}

// The detail page opens on the listed skill's description, pages to the next skill with
// its arrow, scrolls a long name after a wait and back, and goes back to the list.
TEST_F(PlayerPanel, TheSkillDetailPagePagesAndScrollsTheName)
{
    Event(4);
    Team(0, true);
    TeamCharacterSet figures;
    Panel panel;
    panel.Initialize(0, &figures, &table);
    Frame(panel, {Panel::kKeySwitchView});
    Frame(panel, {Panel::kKeyDetail});
    ASSERT_EQ(panel.state, Panel::kSkillList);
    host.sounds.clear();
    Frame(panel, {Panel::kKeyDecide});
    ASSERT_EQ(panel.state, Panel::kSkillDetail);
    EXPECT_EQ(host.sounds, std::vector<std::string>{"se000.wav"});
    const CharaStatusRecord* status = figures.FindStatus(panel.choice.memberIds[0]);
    EXPECT_EQ(std::string(panel.textBox.GetTextId()), Panel::GetSkillTextId(5, 1, status) + "_Detail");
    EXPECT_EQ(std::string(panel.skillTextId), Panel::GetSkillTextId(5, 1, status));

    Frame(panel, {Panel::kKeyRight});
    EXPECT_EQ(panel.skillCursor, 1);
    EXPECT_EQ(std::string(panel.textBox.GetTextId()), Panel::GetSkillTextId(6, 1, status) + "_Detail");
    EXPECT_EQ(panel.pageArrow, 1);
    EXPECT_EQ(panel.pageArrowLimit, 12);
    for (int32_t f = 0; f < 13; ++f)
        Frame(panel);
    EXPECT_EQ(panel.pageArrow, 0) << "the page arrow settles";
    EXPECT_EQ(panel.pageArrowLimit, 50);

    // A name 10 units too wide: it waits 120 frames, scrolls at 2/3 a frame to its end,
    // holds until 240 and starts again.
    panel.nameScrollRange = 10.0f;
    panel.nameScrollCounter = 0;
    for (int32_t f = 0; f < 120; ++f)
        Frame(panel);
    EXPECT_EQ(panel.nameScrollOffset, 0.0f);
    Frame(panel);
    EXPECT_FLOAT_EQ(panel.nameScrollOffset, 2.0f / 3.0f);
    for (int32_t f = 0; f < 20; ++f)
        Frame(panel);
    EXPECT_FLOAT_EQ(panel.nameScrollOffset, 10.0f);
    for (int32_t f = 0; f < 120 && panel.nameScrollOffset > 0.0f; ++f)
        Frame(panel);
    EXPECT_EQ(panel.nameScrollOffset, 0.0f);
    EXPECT_EQ(panel.nameScrollCounter, 0);

    host.sounds.clear();
    Frame(panel, {Panel::kKeyCancel});
    EXPECT_EQ(panel.state, Panel::kSkillList);
    EXPECT_EQ(host.sounds, std::vector<std::string>{"se001.wav"});
}

// ---- Online ------------------------------------------------------------------------------------

// This machine plays player 0 (pad 0) and hosts. A remote player's panel ignores its pad and
// time up and takes the decision the peers sent; the own player's decision goes to them.
TEST_F(PlayerPanel, OnlineARemotePlayerTakesTheSentDecisionAndTheOwnOneIsSent)
{
    test_support::ScopedOnlineMatch online(4, 0, true, false);
    Event(1);
    Team(0, true);
    Team(1, true);
    Panel own, remote;
    own.Initialize(0, nullptr, &table);
    remote.Initialize(1, nullptr, &table);
    EXPECT_TRUE(own.IsOwnSide());
    EXPECT_FALSE(remote.IsOwnSide());
    Frame(remote, {Panel::kKeyDecide});
    Frame(remote, {}, true);
    EXPECT_EQ(remote.state, Panel::kChooseOne) << "neither its pad nor time up decides a remote player";
    EXPECT_EQ(Frame(own, {Panel::kKeyCancel}), Panel::kStay) << "no leaving an online match";

    online.Session().battleRecord.sides[1].playerFixed = 1;
    online.Session().battleRecord.sides[1].choiceA = 14;
    Frame(remote);
    EXPECT_EQ(remote.state, Panel::kDecided);
    EXPECT_EQ(remote.cursor, 3);
    EXPECT_EQ(table.picks[1], 14);
    EXPECT_TRUE(online.network.playerCharas.empty()) << "a remote player's choice is not sent back";

    Frame(own, {Panel::kKeyRight});
    Frame(own, {Panel::kKeyDecide});
    EXPECT_EQ(own.state, Panel::kDecided);
    using Sent = test_support::RecordingNetworkCtrl::Sent;
    EXPECT_EQ(online.network.playerCharas, (std::vector<Sent>{{0, 2, GetGameState()->GetTeamMemberId(0)}}));
}

// The host decides for a player the computer took over (members 0 and 1, the message sent);
// a panel set up on a computer's slot is the computer's.
TEST_F(PlayerPanel, OnlineTheHostDecidesForAComputersSlot)
{
    test_support::ScopedOnlineMatch online(4, 0, true, false);
    Event(4);
    Team(2, true);
    Panel panel;
    panel.Initialize(2, nullptr, &table);
    ASSERT_EQ(panel.state, Panel::kChooseServer);
    online.Session().memberBlock.slots[2].host.flags |= kMemberComputer;   // its member left
    Frame(panel);
    EXPECT_EQ(panel.state, Panel::kChooseEater);
    EXPECT_EQ(panel.choice.server, 0);
    Frame(panel);
    EXPECT_EQ(panel.state, Panel::kDecided);
    EXPECT_EQ(table.picks[2], 22);
    EXPECT_EQ(table.picks[6], 21);
    ASSERT_FALSE(online.network.decisionCharas.empty());
    using Sent = test_support::RecordingNetworkCtrl::Sent;
    EXPECT_EQ(online.network.decisionCharas.back(), (Sent{2, 21, 22}));
    EXPECT_EQ(online.network.lastDecisionWords, (std::vector<int32_t>{1, 0, 0, 0, 1, 0, 512, 0, 512}));
    EXPECT_TRUE(online.network.playerCharas.empty()) << "a computer's choice is the host's message";

    Panel taken;
    taken.Initialize(2, nullptr, &table);
    EXPECT_EQ(taken.computer, 1);
    EXPECT_EQ(taken.state, Panel::kCpuWait);
}

// While the flow waits for the online start, a received eating-race decision takes both
// picks at once; offline nothing happens there.
TEST_F(PlayerPanel, OnlineTheStartWaitTakesBothPicksOfAReceivedDecision)
{
    Event(4);
    Team(3, true);
    {
        Panel offline;
        offline.Initialize(3, nullptr, &table);
        offline.UpdateOnline();
        EXPECT_EQ(offline.state, Panel::kChooseServer);
    }
    test_support::ScopedOnlineMatch online(4, 0, false, false);
    Panel panel;
    panel.Initialize(3, nullptr, &table);
    online.Session().battleRecord.sides[3].playerFixed = 1;
    online.Session().battleRecord.sides[3].choiceA = 33;
    online.Session().battleRecord.sides[3].choiceB = 35;
    panel.UpdateOnline();
    EXPECT_EQ(panel.state, Panel::kDecided);
    EXPECT_EQ(panel.choice.server, 2);
    EXPECT_EQ(panel.cursor, 4);
    EXPECT_EQ(panel.secondPickMade, 1);
    EXPECT_EQ(table.picks[3], 35);
    EXPECT_EQ(table.picks[7], 33);
    EXPECT_EQ(GetGameState()->GetPlayerCharaId(3), 33) << "the server plays first";
}

} // namespace
