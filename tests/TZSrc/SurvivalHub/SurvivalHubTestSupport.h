#pragma once
// What the survival hub's tests share: menu keys, sounds, the save sequence and the save
// record's survival words under the test's control, over the hub's scene script; a hub visit
// of a context of the test's own and frames of it.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "QXLib/Layout/QX_CText_ATF.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Save/SystemData.h"
#include "QXLib/Text/FontManager.h"
#include "TZSrc/Scene/MainGame/Hud/CockpitFonts.h"
#include "TZSrc/SurvivalHub/HudText.h"
#include "formats2d/AtfWriter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Legacy/SceneSaveSeam.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/TestSceneScript.h"
#include "TZSrc/SurvivalHub/SurvivalContext.h"
#include "TZSrc/SurvivalHub/SurvivalEvents.h"
#include "TZSrc/SurvivalHub/SurvivalHubState.h"
#include "TZSrc/SurvivalHub/SurvivalKeyGuide.h"
#include "TZSrc/SurvivalHub/Survival_Resources.h"
#include "TZSrc/SurvivalHub/Survival_TitleScene.h"

namespace survival_test {

struct Keys {
    static inline std::vector<int32_t> pressed;  // newly pressed this frame
    static inline std::vector<int32_t> held;     // held (repeating)
    static bool In(const std::vector<int32_t>& list, int32_t c)
    {
        for (int32_t k : list)
            if (k == c)
                return true;
        return false;
    }
    static bool Trigger(int32_t c) { return In(pressed, c); }
    static bool Repeat(int32_t c) { return In(pressed, c) || In(held, c); }
};

struct Sounds {
    static inline std::vector<std::string> played;
    static void Heard(const char* name) { played.push_back(name); }
};

struct AutoSaves {
    static inline int32_t count = 0;
    static void Asked() { ++count; }
};

struct BusySave : ISaveSequenceState {
    bool busy = false;
    bool IsRunning() override { return busy; }
    bool IsBusy() override { return busy; }
};

// The live hub objects (group 0) not yet finished.
inline int32_t CountLiveObjects()
{
    int32_t n = 0;
    for (QX_ListNode* node = GAME_CETCManager::GetInstance().GetLiveList(0).head; node; node = node->next)
        n += static_cast<GAME_CETCObjParam*>(node)->finished ? 0 : 1;
    return n;
}

// A small survival text table of the test's own texts with the cockpit font, installed as the
// survival texts' table while it lives.
class OwnTextTable {
public:
    explicit OwnTextTable(const std::vector<formats2d_tools::AtfRow>& texts)
    {
        FontManager::GetInstance()->Init(16, 4);
        TextTableManager::GetInstance()->Init(4);
        m_bytes = formats2d_tools::WriteAtf(texts);
        QX_CText_ATFFactory factory;
        ok = TextTableManager::GetInstance()->AddItem(&factory, &m_table);
        auto* atf = static_cast<QX_CText_ATF*>(TextTableManager::GetInstance()->GetItem(m_table));
        if (ok && atf != nullptr) {
            atf->Bind(m_bytes.data(), uint32_t(m_bytes.size()));
            VANTO_CFontFactory_Cockpit fonts(0);
            ok = atf->IsBound() && FontManager::GetInstance()->AddFont(&fonts, &m_font);
            atf->m_fontHandle = m_font;
        }
        SetHudTextTable(m_table);
    }
    ~OwnTextTable()
    {
        SetHudTextTable(-1);
        FontManager::GetInstance()->ClearText();
        TextTableManager::GetInstance()->Init(4);
        FontManager::GetInstance()->Init(16, 4);
    }
    OwnTextTable(const OwnTextTable&) = delete;
    OwnTextTable& operator=(const OwnTextTable&) = delete;
    bool ok = false;

private:
    std::vector<uint8_t> m_bytes;
    int32_t m_table = -1, m_font = -1;
};

// A hub visit's objects over the hub's scene script, with keys, sounds, the save sequence
// and the save record's survival words under the test's control.
class HubFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene_test::LoadSceneScript(m_script, "survival.fls");
        GAME_CETCManager::GetInstance().DeleteAllObjects();
        Keys::pressed.clear(), Keys::held.clear(), Sounds::played.clear();
        SurvivalKeySource keys{Keys::Trigger, Keys::Repeat};
        SetSurvivalKeySource(&keys);
        SetSurvivalSeObserver(Sounds::Heard);
        SceneSaveSeam::Install(&m_save);
        AutoSaves::count = 0;
        SetSurvivalAutoSaveObserver(AutoSaves::Asked);
        std::memcpy(&m_savedSystem, GetSystemData(), sizeof m_savedSystem);
        KeepGameState();
        std::memset(Bytes() + SurvivalSave::kRunRecordsOffset, 0, 920);
        SetSeen(true);
    }
    void TearDown() override
    {
        m_context.reset();
        SceneSaveSeam::Install(nullptr);
        SetSurvivalAutoSaveObserver(nullptr);
        SetSurvivalSeObserver(nullptr);
        SetSurvivalKeySource(nullptr);
        std::memcpy(GetSystemData(), &m_savedSystem, sizeof m_savedSystem);
        RestoreGameState();
        GAME_CETCManager::GetInstance().DeleteAllObjects();
        GAME_CETCManager::GetInstance().GetScriptTable(0).Clear();
    }
    static uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(GetSystemData()); }
    static void SetSeen(bool seen)
    {
        SystemData* s = GetSystemData();
        s->flagWord = seen ? (s->flagWord | Survival_TitleScene::kTutorialFlag)
                           : (s->flagWord & ~Survival_TitleScene::kTutorialFlag);
    }
    SurvivalContext& Visit()
    {
        m_context = std::make_unique<SurvivalContext>();
        m_context->LoadTables();
        return *m_context;
    }
    // The current sub-scene as the screen type it is.
    template <class Screen>
    Screen& Current()
    {
        return *static_cast<Screen*>(m_context->GetHubState()->scenes->GetCurrent());
    }
    int32_t CurrentId() const { return m_context->GetHubState()->scenes->GetCurrentId(); }
    // Frames of the hub with the keys given pressed on the first only.
    void Frames(int n, std::vector<int32_t> press = {}, std::vector<int32_t> hold = {})
    {
        for (int i = 0; i < n; ++i) {
            Keys::pressed = i == 0 ? press : std::vector<int32_t>{};
            Keys::held = hold;
            m_context->Update();
            Keys::pressed.clear();
        }
    }
    // Frames until the title takes keys again.
    void Settle() { Frames(75); }
    bool Heard(const char* name) const
    {
        for (const std::string& s : Sounds::played)
            if (s == name)
                return true;
        return false;
    }

    // What a run start writes into the game state, put back after every test.
    void KeepGameState()
    {
        GameState* game = GetGameState();
        m_kept = {game->eventRules[0], game->match.lineUpEvent, game->currentEvent, {}, game->stageNo,
                  game->speedOption, {}, GetGameType(), {}};
        std::memcpy(m_kept.pads, game->pads, sizeof m_kept.pads);
        std::memcpy(m_kept.charas, game->charaEntries, sizeof m_kept.charas);
        std::memcpy(m_kept.slots, game->matchPlayers, sizeof m_kept.slots);
    }
    void RestoreGameState()
    {
        GameState* game = GetGameState();
        game->eventRules[0] = m_kept.rules;
        game->match.lineUpEvent = m_kept.lineUp, game->currentEvent = m_kept.event;
        game->stageNo = m_kept.stage, game->speedOption = m_kept.speed;
        std::memcpy(game->pads, m_kept.pads, sizeof m_kept.pads);
        std::memcpy(game->charaEntries, m_kept.charas, sizeof m_kept.charas);
        std::memcpy(game->matchPlayers, m_kept.slots, sizeof m_kept.slots);
        game_MainGameCommon::GetInstance()->SetGameType(m_kept.type);
    }
    struct Kept {
        GameEventRules rules;
        int32_t lineUp, event, pads[4], stage, speed;
        GameCharaEntry charas[4];
        int32_t type;
        GameMatchPlayer slots[4];
    } m_kept{};

    std::vector<uint8_t> m_script;
    std::unique_ptr<SurvivalContext> m_context;
    BusySave m_save;
    SystemData m_savedSystem;
};

} // namespace survival_test
