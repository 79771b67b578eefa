#include "TZSrc/SurvivalHub/SurvivalContext.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/SurvivalHub/HudText.h"
#include "TZSrc/SurvivalHub/SurvivalEvents.h"
#include "TZSrc/SurvivalHub/SurvivalHubState.h"
#include "TZSrc/SurvivalHub/Survival_TitleScene.h"

namespace {

int32_t ReadWord(const uint8_t* b)
{
    int32_t v = 0;
    std::memcpy(&v, b, sizeof v);
    return v;
}

constexpr int32_t kGameTypeSurvival = 5;
constexpr int32_t kRunnerCharacter = 126;

SurvivalContext* g_installed = nullptr;

SurvivalContext& ProgramContext()
{
    static SurvivalContext context;
    return context;
}

} // namespace

int32_t SurvivalRunRecord::GetPlayTime() const { return ReadWord(bytes + kPlayTimeOffset); }
int32_t SurvivalRunRecord::GetDistance() const { return ReadWord(bytes + kDistanceOffset); }

SurvivalContext::SurvivalContext() { BuildRunLoadout(); }
SurvivalContext::~SurvivalContext() = default;

void SurvivalContext::SetObtainedIds(const uint16_t* ids, int32_t count)
{
    m_obtained.assign(ids, ids + std::clamp(count, 0, 50));
}

const char* SurvivalContext::GetSelectedCourseBgm() const { return nullptr; }

void SurvivalContext::BuildRunLoadout()
{
    // No item is worn until the equipment screen exists: every position is empty.
    m_loadout.Reset();
    for (uint16_t& id : m_loadout.equipmentIds)
        id = SurvivalRunLoadout::kNoEquipment;
}

void SurvivalContext::OnStartRun()
{
    GameState* game = GetGameState();
    game->eventRules[0].gameTypes[0] = 0;
    game_MainGameCommon::GetInstance()->SetGameType(kGameTypeSurvival);
    game->SetDefaultMatchRules(0, 1);
    game->match.lineUpEvent = 0;
    game->currentEvent = 0;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        game->pads[i] = i;
    game->SetPlayerCharaId(0, kRunnerCharacter);
    // Player 0 is the one person of the run (its pause key is heeded), with no growth bonus;
    // players 1-3 are no persons and carry the user-team mark as the set-ups leave it.
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        GameCharaEntry* chara = game->GetPlayerChara(i);
        int32_t* words = chara->settings;
        if (i == 0) {
            words[GameCharaEntry::kRewardBonusWord] = 0;
            words[2] = int32_t(uint32_t(words[2]) & ~0xFFu);
            words[GameCharaEntry::kPersonWord] = 1;
            words[GameCharaEntry::kUserTeamWord] = 0;
        } else {
            words[GameCharaEntry::kPersonWord] = 0;
            words[GameCharaEntry::kUserTeamWord] = 1;
        }
    }
    // The stage and option pair that the other match set-ups fill from their choices: the
    // first stage, and a speed word the match's option step replaces for the run.
    game->stageNo = 1;
    game->speedOption = 0;
    FadeBgmVolume(0, 10);
    FadeSubBgmVolume(0, 10);
    BuildRunLoadout();
    m_returnedFromRun = false;
    m_exitCode = kStartRun;
}

void SurvivalContext::OnQuitToMenu()
{
    m_returnedFromRun = false;
    m_exitCode = kQuitToMenu;
}

void SurvivalContext::LoadTables()
{
    m_exitCode = kStay;
    m_hub = std::make_unique<SurvivalHubState>();
    SurvivalHubState& hub = *m_hub;
    SetHudTextTable(m_hubText);
    hub.executors = std::make_unique<SurvivalExecutorList>();
    hub.resources = std::make_unique<Survival_Resources>();
    hub.resources->Load();
    hub.animations = std::make_unique<UIAnimationPlayer>(GetSurvivalAnimationDurations());
    hub.executors->Add(hub.animations.get());
    hub.footer = std::make_unique<SurvivalFooterGuide>();
    hub.keys = std::make_unique<Survival_KeyManager>();
    hub.executors->Add(hub.keys.get());
    if (!m_returnedFromRun)
        m_sortType = m_sortOrder = 0;
    hub.scenes = std::make_unique<SurvivalSceneManager>(
        [this](int32_t id, SurvivalSceneManager& mgr) -> std::unique_ptr<Survival_ISceneBase> {
            SurvivalHubState& h = *m_hub;
            if (id == kSurvivalTitle)
                return std::make_unique<Survival_TitleScene>(mgr, *h.animations, *h.keys, *h.resources,
                                                             [this] { OnQuitToMenu(); });
            return nullptr;
        });
    FadeInAll(0);
    const bool resultPending = m_pendingResult.GetPlayTime() > 0;
    if (!m_obtained.empty()) {
        // The obtained-equipment screen takes the ids; until it is built they wait here.
        if (resultPending)
            m_pendingResult = SurvivalRunRecord{};
        hub.scenes->ChangeScene(kSurvivalResultEquipGet);
    } else if (!m_returnedFromRun) {
        hub.scenes->ChangeScene(kSurvivalTitle, [](Survival_ISceneBase* scene) {
            static_cast<Survival_TitleScene*>(scene)->SetFirstEntry(true);
        });
    } else {
        if (resultPending)
            m_pendingResult = SurvivalRunRecord{};
        hub.scenes->ChangeScene(kSurvivalTips);
    }
    std::fprintf(stderr, "survival: hub loaded\n");
}

bool SurvivalContext::Update()
{
    if (!m_hub)
        return m_exitCode != kStay;
    SurvivalHubState& hub = *m_hub;
    hub.executors->ExecuteAll();
    GetSurvivalTickSubject().OnNext({});
    hub.footer->Draw();
    if (hub.focus == 0)
        if (Survival_ISceneBase* scene = hub.scenes->GetCurrent())
            scene->Update();
    return m_exitCode != kStay;
}

void SurvivalContext::Draw(GAME_CETCObjParam* object)
{
    if (!m_hub)
        return;
    m_hub->animations->FlushStarts();
    if (Survival_ISceneBase* scene = m_hub->scenes->GetCurrent())
        scene->Draw(object);
}

void SurvivalContext::Teardown()
{
    if (!m_hub)
        return;
    SurvivalHubState& hub = *m_hub;
    hub.executors->Remove(hub.animations.get());
    hub.executors->Remove(hub.keys.get());
    hub.executors.reset();
    hub.scenes.reset();
    hub.animations.reset();
    if (hub.footer)
        hub.footer->Release();
    hub.footer.reset();
    hub.keys.reset();
    hub.resources.reset();
    m_hub.reset();
    SetHudTextTable(-1);
}

SurvivalContext* GetSurvivalContext() { return g_installed != nullptr ? g_installed : &ProgramContext(); }
void SetSurvivalContext(SurvivalContext* context) { g_installed = context; }
int32_t GetSelectedSurvivalCourse() { return GetSurvivalContext()->GetSelectedCourse(); }
