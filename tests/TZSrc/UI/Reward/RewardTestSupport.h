#pragma once
// What the reward tests share: a fixture that keeps the save record, the match settings,
// the online flow and the save sequence as they were (each test starts from an empty point
// record, offline, with auto-save on), an online flow that records its requests, and a
// reward popup that records what it was asked and opens like a pool window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../Scene/Consumer/SaveSequenceTestSupport.h"
#include "../UITestSupport.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/SaveSequenceState.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/UI/Reward/RewardAcquireSequence.h"
#include "support/RecordingFlowRequests.h"

namespace rewardtest {

using namespace Scene::Common::UI;

using RecordingFlow = test_support::RecordingFlowRequests;

// The popup's side of the game as the sequence sees it. The test plays the host (Show)
// and the player (Close); a decide closes the popup on its next update.
struct PopupLog {
    std::vector<std::string> calls;
    std::vector<RewardDisplayList> lists;   // each resource set-up's list
    bool windowFree = true;
    int32_t updates = 0;
};

class FakeRewardPopup : public IRewardPopup {
public:
    explicit FakeRewardPopup(PopupLog* log) : m_log(log) {}
    void ClearText() override { m_log->calls.push_back("clear"); }
    void SetScoutText(int32_t id) override { m_log->calls.push_back("scout text " + std::to_string(id)); }
    void SetupResourceGet(const RewardDisplayList& list) override
    {
        m_log->calls.push_back("resource");
        m_log->lists.push_back(list);
    }
    void SetupScoutCharacter(int32_t id, Scene::Common::Object::Character::UICharacterCosplayable*) override
    {
        m_log->calls.push_back("scout " + std::to_string(id));
    }
    bool OpenPopup() override
    {
        if (!m_log->windowFree) {
            m_log->calls.push_back("no window");
            return false;
        }
        m_log->calls.push_back("open");
        m_live = true;
        m_shown = false;
        m_closing = false;
        return true;
    }
    bool HasLiveWindow() const override { return m_live; }
    bool IsWindowShown() const override { return m_shown; }
    void UpdatePopup() override
    {
        ++m_log->updates;
        if (m_closing)
            m_live = false;
    }
    void DecidePopup() override
    {
        m_log->calls.push_back("decide");
        m_closing = true;
    }
    void SetPlacementOffset(float, float) override { m_log->calls.push_back("placed"); }

    // The host draws an opening window.
    void Show() { m_shown = m_live; }
    // The player decides: the popup closes on its next update.
    void Close() { m_closing = true; }

private:
    PopupLog* m_log;
    bool m_live = false;
    bool m_shown = false;
    bool m_closing = false;
};

class RewardFixture : public uitest::ReportFolderTest {
protected:
    void SetUp() override
    {
        uitest::ReportFolderTest::SetUp();
        m_record = std::make_unique<SystemData>(*GetSystemData());
        GameState* state = GetGameState();
        m_matchStyle = state->match.seriesKind;
        for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
            m_entries[p] = *state->GetPlayerChara(p);
        m_gameType = game_MainGameCommon::GetInstance()->GetMatchGameType();
        m_flowWords = NetworkFlow::GetInstance();

        SystemData& record = *GetSystemData();
        record.pointRecord = SavePointRecord{};
        record.pendingFanScore = 0;
        record.pendingSurvivalFlag = 0;
        record.pendingSurvivalScore = 0;
        record.pendingSurvivalTime = 0;
        for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
            GameCharaEntry& entry = *state->GetPlayerChara(p);
            entry.settings[GameCharaEntry::kRewardBonusWord] = 0;
            entry.settings[GameCharaEntry::kRewardGradeSwitchWord] = 1;
            entry.settings[GameCharaEntry::kRewardGradeWord] = 1;
        }
        SaveSequenceState::ResetForTests();
        SetSaveSequenceService(&saveService);
        flow.online = false;
        SetNetworkFlowRequests(&flow);
    }
    void TearDown() override
    {
        SetNetworkFlowRequests(nullptr);
        NetworkFlow::GetInstance() = m_flowWords;
        SetSaveSequenceService(nullptr);
        SaveSequenceState::ResetForTests();
        game_MainGameCommon::GetInstance()->SetGameType(m_gameType);
        GameState* state = GetGameState();
        state->match.seriesKind = m_matchStyle;
        for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
            *state->GetPlayerChara(p) = m_entries[p];
        *GetSystemData() = *m_record;
        uitest::ReportFolderTest::TearDown();
    }

    SavePointRecord& Points() { return GetSystemData()->pointRecord; }
    GameCharaEntry& Entry(int32_t player) { return *GetGameState()->GetPlayerChara(player); }
    // mode: the match style the set-up screens write (1 one type, 2 all four, 3 custom).
    void SetMatch(int32_t mode, int32_t type)
    {
        GetGameState()->match.seriesKind = mode;
        game_MainGameCommon::GetInstance()->SetGameType(type);
    }

    savetest::FakeService saveService;
    RecordingFlow flow;

private:
    std::unique_ptr<SystemData> m_record;
    int32_t m_matchStyle = 0;
    GameCharaEntry m_entries[GameState::kPlayerCount] = {};
    int32_t m_gameType = 0;
    NetworkFlow::State m_flowWords;
};

} // namespace rewardtest
