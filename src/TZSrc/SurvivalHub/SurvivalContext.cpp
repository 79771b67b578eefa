/*
 * Keeps the survival state that passes between hub and run, and builds, drives and deletes the
 * hub's objects for one visit. LoadTables creates them, joins them with callbacks into this
 * context and picks the first sub-scene from the obtained ids, the pending record and the returned
 * mark. Update then advances the shared helpers and the one object that has the focus, until a
 * callback sets the exit code. OnStartRun needs the hub still alive, because the loadout comes
 * from its worn items and tables. Teardown deletes the hub, while the plain members stay for the
 * run and the next visit.
 */
#include "TZSrc/SurvivalHub/SurvivalContext.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/SurvivalHub/EquipDataList.h"
#include "TZSrc/SurvivalHub/EquipmentRoller.h"
#include "TZSrc/SurvivalHub/HudText.h"
#include "TZSrc/SurvivalHub/SurvivalEquipLoadout.h"
#include "TZSrc/SurvivalHub/Survival_EquipScene.h"
#include "TZSrc/SurvivalHub/SurvivalEvents.h"
#include "TZSrc/SurvivalHub/SurvivalHubState.h"
#include "TZSrc/SurvivalHub/SurvivalPages.h"
#include "TZSrc/SurvivalHub/SurvivalRanking.h"
#include "TZSrc/SurvivalHub/Survival_ResultEquipGetScene.h"
#include "TZSrc/SurvivalHub/Survival_ResultEquipSellScene.h"
#include "TZSrc/SurvivalHub/Survival_TaxiScene.h"
#include "TZSrc/SurvivalHub/Survival_TitleScene.h"

namespace {

// Copies the bytes because the record is a byte array with no promised alignment for an int32_t.
// The word is read in the machine's own byte order, so the little-endian record needs a
// little-endian machine.
int32_t ReadWord(const uint8_t* b)
{
    int32_t v = 0;
    std::memcpy(&v, b, sizeof v);
    return v;
}

constexpr int32_t kGameTypeSurvival = 5;
constexpr int32_t kRunnerCharacter = 126;

SurvivalContext* g_installed = nullptr;

// The hub's archives the context reads its tables from (the hub scene's load list).
constexpr int32_t kEquipmentSlot = 2805;
// Both numbers repeat the constants of the same names in SCENE_CSurvival and have to change
// together with them.
constexpr int32_t kRunDataSlot = 2798;

// The entry's text of a loaded archive; false when the slot holds no archive (tests, a visit
// without the scene) and, said on stderr by name, when the archive lacks the entry.
bool ReadEntry(int32_t slot, const char* name, std::string* out)
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    const void* bytes = buffers.GetBuffer(uint32_t(slot));
    QX_CPackage package;
    if (bytes == nullptr || !package.Open(bytes, size_t(buffers.GetSize(uint32_t(slot))), name, nullptr))
        return false;
    const QX_CPackage::SearchResult entry = package.SearchFile(name);
    if (!entry.found) {
        std::fprintf(stderr, "survival: %s is missing from the archive of slot %d\n", name, int(slot));
        return false;
    }
    // A copy, so the text outlives both the local package and the slot's buffer, and c_str() gives
    // the parsers a terminated text that the archive itself need not hold.
    out->assign(reinterpret_cast<const char*>(package.GetFileData(entry.index)), package.GetFileSize(entry.index));
    return true;
}

void LoadEquipmentTables(game_EquipmentData& tables)
{
    static constexpr const char* kNames[5] = {"eq_param.json", "eq_technique.json", "eq_technique_assign_table.json",
                                              "eq_enhance.json", "eq_player_rank.json"};
    std::string texts[5];
    bool found[5] = {};
    for (int32_t i = 0; i < 5; ++i)
        found[i] = ReadEntry(kEquipmentSlot, kNames[i], &texts[i]);
    // An entry that was not found is passed as null, while one that is found but empty is passed
    // as an empty text, so Load can tell them apart. The pointers lead into `texts`, which must
    // live until Load returns.
    auto text = [&](int32_t i) { return found[i] ? texts[i].c_str() : nullptr; };
    try {
        tables.Load(text(0), text(1), text(2), text(3), text(4));
    } catch (const std::exception& e) {
        ReportFatalError("the survival equipment tables cannot be read: %s", e.what());
    }
}

SurvivalContext& ProgramContext()
{
    // Built on first use, so code that asks for the context during static initialization still
    // gets a constructed one.
    static SurvivalContext context;
    return context;
}

} // namespace

int32_t SurvivalRunRecord::GetPlayTime() const { return ReadWord(bytes + kPlayTimeOffset); }
int32_t SurvivalRunRecord::GetDistance() const { return ReadWord(bytes + kDistanceOffset); }

// With no hub yet this gives zero stats and sets all five equipment ids to kNoEquipment. Without
// it they would start as 0, which does not mean an empty position.
SurvivalContext::SurvivalContext() { BuildRunLoadout({}); }
// Defined here because deleting m_hub needs the full SurvivalHubState, which the header only
// declares.
SurvivalContext::~SurvivalContext() = default;

void SurvivalContext::SetObtainedIds(const uint16_t* ids, int32_t count)
{
    // A count of 60 keeps the first 50 ids; a negative one counts as 0 and empties the list.
    m_obtained.assign(ids, ids + std::clamp(count, 0, 50));
}

// The course table stays after Teardown, so the run can still ask for its music when the hub is
// gone.
const char* SurvivalContext::GetSelectedCourseBgm() const { return m_courses.GetRow(m_selectedCourse).musicName; }

// Sums everything from zero on each call, so nothing of an earlier loadout remains. A list shorter
// than five counts as having empty positions at its end, and items past the fifth are ignored.
void SurvivalContext::BuildRunLoadout(const std::vector<Survival_Equipment*>& items)
{
    m_loadout.Reset();
    // The order is that of EnhancedStat's stat index: 0 speed, 1 stamina, 2 power, 3 guts.
    // Changing one side alone would add values to the wrong stat.
    int32_t* const stats[4] = {&m_loadout.speed, &m_loadout.stamina, &m_loadout.power, &m_loadout.guts};
    const game_EquipmentData* tables = m_hub && m_hub->equipment ? m_hub->equipment.get() : nullptr;
    for (size_t position = 0; position < 5; ++position) {
        const Survival_Equipment* item = position < items.size() ? items[position] : nullptr;
        m_loadout.equipmentIds[position] = item != nullptr ? item->equipmentId : SurvivalRunLoadout::kNoEquipment;
        if (item == nullptr)
            continue;
        for (int32_t k = 0; k < 4; ++k)
            *stats[k] += SurvivalEquipLoadout::EnhancedStat(*item, tables, k);
        // Levels of the same technique add up over all items and slots: technique 7 at level 2 on
        // one item and level 3 on another gives techniqueLevels[7] = 5. A slot whose id is outside
        // 0-42 matches no t and adds nothing.
        for (int32_t t = 0; t < SurvivalRunLoadout::kTechniques; ++t)
            for (int32_t s = 0; s < 3; ++s)
                if (item->techniques[s] == t)
                    m_loadout.techniqueLevels[t] = uint8_t(m_loadout.techniqueLevels[t] + item->techniqueLevels[s]);
    }
    // The rank's stats are added once for the whole loadout, even when nothing is worn. A rank the
    // table lacks adds nothing, and neither does a call without a hub. Only the low 16 bits of the
    // saved rank are looked up.
    if (tables != nullptr)
        if (const PlayerRankParam* rank = tables->FindPlayerRank(int16_t(SurvivalSave::GetRank() & 0xFFFFu))) {
            m_loadout.speed += rank->speed;
            m_loadout.stamina += rank->stamina;
            m_loadout.power += rank->power;
            m_loadout.guts += rank->guts;
        }
}

bool SurvivalContext::TryEnterRanking(const SurvivalRunRecord& record, std::function<void()> continuation)
{
    if (!SurvivalRanking::Enter(record))
        return false;
    RequestSurvivalAutoSave();
    // The wait is tied to the hub, so a record that qualifies can only be entered during a visit.
    // The save is requested first; otherwise the busy test could pass before it had begun. The
    // continuation may be empty, as in the obtained-equipment case of LoadTables.
    RunWhenReady(
        *m_hub, [] { return !IsSurvivalSaveBusy(); },
        [continuation = std::move(continuation)] {
            if (continuation)
                continuation();
        });
    return true;
}

// The story scene calls this when the player sets off. It fills the shared game state for the
// match, then takes the loadout from the hub, and sets the exit code last.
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
    // players 1-3 take no part (the match's slots say who does).
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        int32_t* words = game->GetPlayerChara(i)->settings;
        GameMatchPlayer& slot = game->matchPlayers[i];
        if (i == 0) {
            words[GameCharaEntry::kRewardBonusWord] = 0;
            // Clears the lowest byte and keeps the other 24 bits: 0x1234 becomes 0x1200. The
            // unsigned type keeps the mask free of sign effects.
            words[2] = int32_t(uint32_t(words[2]) & ~0xFFu);
            words[GameCharaEntry::kPersonWord] = 1;
            slot = GameMatchPlayer{0, 1};
        } else {
            words[GameCharaEntry::kPersonWord] = 0;
            slot = GameMatchPlayer{1, 0};
        }
        slot.computerGrade = -1;
    }
    // The stage and option pair that the other match set-ups fill from their choices: the
    // first stage, and a speed word the match's option step replaces for the run.
    game->stageNo = 1;
    game->speedOption = 0;
    FadeBgmVolume(0, 10);
    FadeSubBgmVolume(0, 10);
    // Has to happen before the scene tears the hub down, since the worn items belong to the owned
    // list. Without that list the loadout has five empty positions.
    BuildRunLoadout(m_hub && m_hub->owned ? m_hub->owned->GetEquipped() : std::vector<Survival_Equipment*>{});
    // Cleared on leaving, so the next visit counts as a return only if the run calls
    // MarkReturnedFromRun.
    m_returnedFromRun = false;
    m_exitCode = kStartRun;
}

void SurvivalContext::OnQuitToMenu()
{
    // With the mark cleared, the next visit resets the sort settings and, if no obtained ids wait,
    // starts at the title.
    m_returnedFromRun = false;
    m_exitCode = kQuitToMenu;
}

void SurvivalContext::LoadTables()
{
    // The context lives on between visits; the code that ended the last one would otherwise end
    // this one on its first Update.
    m_exitCode = kStay;
    // The building order below follows the references: the equipment tables come before the owned
    // list, the owned list before the sets, and animations, footer and keys before the windows
    // that take them. The scene manager comes last because MakeScene uses nearly all of them.
    m_hub = std::make_unique<SurvivalHubState>();
    SurvivalHubState& hub = *m_hub;
    SetHudTextTable(m_hubText);
    hub.executors = std::make_unique<SurvivalExecutorList>();
    hub.resources = std::make_unique<Survival_Resources>();
    hub.resources->Load();
    hub.equipment = std::make_unique<game_EquipmentData>();
    LoadEquipmentTables(*hub.equipment);
    // When the entry cannot be found, m_courses keeps the rows it already had.
    if (std::string courses; ReadEntry(kRunDataSlot, "sv_course_setting.json", &courses)) {
        try {
            m_courses.Read(courses.c_str());
        } catch (const std::exception& e) {
            ReportFatalError("sv_course_setting.json cannot be read: %s", e.what());
        }
    }
    // The three functions are the sale rule, the points display and the miles display. They reach
    // the hub through m_hub when called, which is why they can name the list that is still being
    // constructed here.
    hub.owned = std::make_unique<OwnedEquipmentList>(
        [this](uint16_t id, uint16_t level, uint8_t rarity) { OnItemSold(id, level, rarity); },
        [this] {
            m_hub->resources->SetPoints(m_hub->owned->pendingPoints + SurvivalSave::GetPoints());
        },
        [this] { ShowMiles(); }, hub.equipment.get());
    hub.owned->LoadFromSave();
    hub.animations = std::make_unique<UIAnimationPlayer>(GetSurvivalAnimationDurations());
    // The executor list gets plain pointers to objects the hub owns, so Teardown has to remove
    // them before deleting the objects.
    hub.executors->Add(hub.animations.get());
    hub.footer = std::make_unique<SurvivalFooterGuide>();
    hub.mySets = std::make_unique<SurvivalMySetList>();
    hub.mySets->Load(hub.owned.get());
    hub.keys = std::make_unique<Survival_KeyManager>();
    hub.executors->Add(hub.keys.get());
    // Opening stores the current focus and takes it, closing gives it back: from the scene the
    // focus goes to kFocusPopups and then returns to kFocusScene. While a popup has it, Update
    // does not run the scene.
    hub.popups = std::make_unique<SurvivalPopupHost>(
        [this] {
            m_hub->previousFocus = m_hub->focus;
            m_hub->focus = SurvivalHubState::kFocusPopups;
        },
        [this] { m_hub->focus = m_hub->previousFocus; }, *hub.animations, *hub.footer);
    // Makes the opening function for a window. The focus value is captured by copy because the
    // parameter is gone by the time the window opens.
    auto overlay = [this](int32_t focus) {
        return [this, focus] {
            m_hub->previousFocus = m_hub->focus;
            m_hub->focus = focus;
        };
    };
    auto restore = [this] { m_hub->focus = m_hub->previousFocus; };
    hub.powerUp = std::make_unique<SurvivalEquipDetailWindow>(overlay(SurvivalHubState::kFocusPowerUp), restore,
                                                              *hub.equipment, *hub.animations, *hub.footer, *hub.keys);
    hub.rankPopups = std::make_unique<SurvivalRankPopupHost>(
        [this] {
            m_hub->previousFocus = m_hub->focus;
            m_hub->focus = SurvivalHubState::kFocusRankPopup;
        },
        [this] { m_hub->focus = m_hub->previousFocus; }, *hub.animations, *hub.footer);
    // Must come before the sort window is built from these two values. After a run they are still
    // the ones Teardown saved, so the player's sorting survives the trip.
    if (!m_returnedFromRun)
        m_sortType = m_sortOrder = 0;
    hub.sellConfirm = std::make_unique<SurvivalSellConfirmWindow>(overlay(SurvivalHubState::kFocusSellConfirm), restore,
                                                                  *hub.animations, *hub.keys, *hub.equipment,
                                                                  *hub.footer);
    hub.sortWindow = std::make_unique<SortWindowHost>(*hub.animations, *hub.footer, *hub.keys, SortType(m_sortType),
                                                      SortOrder(m_sortOrder));
    hub.scenes = std::make_unique<SurvivalSceneManager>(
        [this](int32_t id, SurvivalSceneManager& mgr) { return MakeScene(id, mgr); });
    FadeInAll(0);
    // An empty record has play time 0, so a positive one shows that a run has left its result.
    const bool resultPending = m_pendingResult.GetPlayTime() > 0;
    // Obtained equipment comes first, even before the returned mark. That screen opens without
    // waiting for the ranking's save, so no continuation is given, and the record is cleared so
    // that a later visit cannot enter it twice.
    if (!m_obtained.empty()) {
        if (resultPending) {
            TryEnterRanking(m_pendingResult, nullptr);
            m_pendingResult = SurvivalRunRecord{};
        }
        hub.scenes->ChangeScene(kSurvivalResultEquipGet, [this](Survival_ISceneBase* scene) {
            // The cast relies on MakeScene building this very class for the id; the two have to
            // change together.
            static_cast<Survival_ResultEquipGetScene*>(scene)->SetObtained(HandOverObtained());
        });
    } else if (!m_returnedFromRun) {
        hub.scenes->ChangeScene(kSurvivalTitle, [](Survival_ISceneBase* scene) {
            static_cast<Survival_TitleScene*>(scene)->SetFirstEntry(true);
        });
    } else {
        bool waiting = false;
        if (resultPending) {
            // A record that enters the ranking holds the tips screen back until its save is done,
            // and the continuation then opens it. Otherwise `waiting` stays false and the tips
            // open at once.
            waiting = TryEnterRanking(m_pendingResult, [this] { m_hub->scenes->ChangeScene(kSurvivalTips); });
            m_pendingResult = SurvivalRunRecord{};
        }
        if (!waiting)
            hub.scenes->ChangeScene(kSurvivalTips);
    }
    std::fprintf(stderr, "survival: hub loaded\n");
}

// The sub-scenes get references to the hub's objects and own none of them, so they must be deleted
// first. An unknown id gives null.
std::unique_ptr<Survival_ISceneBase> SurvivalContext::MakeScene(int32_t id, SurvivalSceneManager& mgr)
{
    SurvivalHubState& h = *m_hub;
    switch (id) {
    case kSurvivalTitle:
        return std::make_unique<Survival_TitleScene>(mgr, *h.animations, *h.keys, *h.resources,
                                                     [this] { OnQuitToMenu(); });
    case kSurvivalEquip:
        return std::make_unique<Survival_EquipScene>(mgr, *h.popups, *h.rankPopups, *h.sortWindow, *h.equipment,
                                                     *h.owned, *h.footer, *h.mySets, *h.keys, *h.resources);
    case kSurvivalResultEquipGet:
        return std::make_unique<Survival_ResultEquipGetScene>(mgr, *h.popups, *h.equipment, *h.owned, *h.footer, *h.keys,
                                                              *h.sortWindow, *h.resources,
                                                              [this](EquipDataList kept) { HandOverToSell(std::move(kept)); });
    case kSurvivalResultEquipSell:
        return std::make_unique<Survival_ResultEquipSellScene>(
            mgr, Survival_ResultEquipSellScene::Shared{*h.popups, *h.powerUp, *h.equipment, *h.owned, *h.footer, *h.keys,
                                                       *h.sortWindow, *h.resources, *h.sellConfirm});
    case kSurvivalRanking: return std::make_unique<Survival_RankingScene>(mgr, *h.equipment, *h.footer, *h.keys);
    case kSurvivalStory:
        return std::make_unique<Survival_StoryScene>(*h.footer, *h.animations, *h.keys, [this] { OnStartRun(); },
                                                     m_selectedCourse);
    case kSurvivalTips: return std::make_unique<Survival_TipsScene>(mgr, *h.footer, *h.animations, *h.keys);
    case kSurvivalTaxi:
        // The course chosen here goes into m_selectedCourse, which the story scene is built with
        // and the run later reads through GetSelectedCourse.
        return std::make_unique<Survival_TaxiScene>(mgr, *h.footer, *h.animations, *h.keys, m_courses, *h.resources,
                                                    [this](int32_t course) { SetSelectedCourse(course); });
    default: return nullptr;
    }
}

EquipDataList SurvivalContext::HandOverObtained()
{
    EquipDataList entries;
    std::vector<uint32_t> rolled;
    if (m_hub && m_hub->owned && m_hub->equipment) {
        const EquipmentRoller roller(*m_hub->owned, *m_hub->equipment);
        // The same id may wait several times and is rolled once for each. The serials already
        // rolled are passed along because these items are not in the owned list yet, so the list
        // cannot show that they are taken.
        for (uint16_t id : m_obtained)
            if (std::optional<Survival_Equipment> item = roller.Roll(id, rolled)) {
                rolled.push_back(item->serial);
                entries.Add(Survival::Result::EquipData(*item));
            }
    }
    m_obtained.clear();
    return entries;
}

void SurvivalContext::HandOverToSell(EquipDataList kept)
{
    // `kept` is captured by reference, so this depends on ChangeScene calling the function before
    // it returns; a delayed call would find the parameter gone.
    m_hub->scenes->ChangeScene(kSurvivalResultEquipSell, [this, &kept](Survival_ISceneBase* scene) {
        static_cast<Survival_ResultEquipSellScene*>(scene)->SetHandedOver(std::move(kept));
        m_hub->sortWindow->ResetFilter();
    });
}

void SurvivalContext::ShowMiles()
{
    // The pending miles are widened first, so the sum is made in 64 bits.
    m_hub->resources->SetMiles(uint64_t(m_hub->owned->pendingMiles) + SurvivalSave::GetMiles());
}

// Points and miles go different ways: points gather in the owned list as pending, miles are
// written to the save data at once. With price 300, selling_tp 50 and selling_mile 20,
// pendingPoints grows by 350 and saved miles of 1000 become 1020. An item or step the tables lack
// counts as 0.
void SurvivalContext::OnItemSold(uint16_t id, uint16_t level, uint8_t rarity)
{
    SurvivalHubState& hub = *m_hub;
    const EquipmentParam* param = hub.equipment->FindEquipment(id);
    const EnhanceParam* step = hub.equipment->FindEnhance(uint8_t(level), rarity);
    hub.owned->pendingPoints += (param != nullptr ? param->price : 0) + (step != nullptr ? step->selling_tp : 0);
    // The total was changed directly in the field, so the display has to be told by hand.
    if (hub.owned->onPointsChanged)
        hub.owned->onPointsChanged();
    const uint64_t miles =
        std::min<uint64_t>(SurvivalSave::GetMiles() + (step != nullptr ? step->selling_mile : 0), SurvivalSave::kAmountCap);
    SurvivalSave::SetMiles(miles);
    ShowMiles();
}

bool SurvivalContext::Update()
{
    if (!m_hub)
        return m_exitCode != kStay;
    SurvivalHubState& hub = *m_hub;
    // The executors, among them the key manager, run before the focused object, which therefore
    // works with this frame's state.
    hub.executors->ExecuteAll();
    GetSurvivalTickSubject().OnNext({});
    hub.footer->Draw();
    // One object at most is updated in a frame. If it moves the focus, the new holder gets its
    // first update in the next frame, so one key press is not handled by both.
    if (hub.focus == SurvivalHubState::kFocusScene) {
        if (Survival_ISceneBase* scene = hub.scenes->GetCurrent())
            scene->Update();
    } else if (hub.focus == SurvivalHubState::kFocusPopups) {
        hub.popups->Update();
    } else if (hub.focus == SurvivalHubState::kFocusPowerUp) {
        hub.powerUp->Update();
    } else if (hub.focus == SurvivalHubState::kFocusSellConfirm) {
        hub.sellConfirm->Update();
    } else if (hub.focus == SurvivalHubState::kFocusRankPopup) {
        hub.rankPopups->UpdateRankPopup();
    }
    return m_exitCode != kStay;
}

void SurvivalContext::Draw(GAME_CETCObjParam* object)
{
    if (!m_hub)
        return;
    m_hub->animations->FlushStarts();
    // The scene draws first and the windows after it, whoever has the focus. Each call passes the
    // same object on, and the receiver has to work out whether there is anything of its own to
    // draw.
    if (Survival_ISceneBase* scene = m_hub->scenes->GetCurrent())
        scene->Draw(object);
    m_hub->popups->DrawTexts(object);
    m_hub->powerUp->DrawTexts(object);
    m_hub->rankPopups->DrawRankPopupTexts(object);
    m_hub->sellConfirm->Draw(object);
}

// Deletes users before what they use: sub-scenes, then windows, then the lists, tables,
// animations, footer and keys they refer to. A second call finds no hub and does nothing.
void SurvivalContext::Teardown()
{
    if (!m_hub)
        return;
    SurvivalHubState& hub = *m_hub;
    hub.executors->Remove(hub.animations.get());
    hub.executors->Remove(hub.keys.get());
    hub.executors.reset();
    hub.scenes.reset();
    hub.popups.reset();
    hub.powerUp.reset();
    hub.rankPopups.reset();
    hub.sellConfirm.reset();
    // Saved before the window goes; LoadTables hands these values to the next one after a run.
    if (hub.sortWindow) {
        m_sortType = hub.sortWindow->GetSortType();
        m_sortOrder = hub.sortWindow->GetSortOrder();
    }
    hub.sortWindow.reset();
    hub.mySets.reset();
    hub.owned.reset();
    if (hub.equipment)
        hub.equipment->Release();
    hub.equipment.reset();
    hub.animations.reset();
    if (hub.footer)
        hub.footer->Release();
    hub.footer.reset();
    hub.keys.reset();
    hub.resources.reset();
    m_hub.reset();
    // Undoes the SetHudTextTable call of LoadTables, so no text is looked up through the hub's
    // table after the visit.
    SetHudTextTable(-1);
}

SurvivalContext* GetSurvivalContext() { return g_installed != nullptr ? g_installed : &ProgramContext(); }
// The pointer is not owned: whoever installs a context must keep it alive and pass null before
// deleting it.
void SetSurvivalContext(SurvivalContext* context) { g_installed = context; }
int32_t GetSelectedSurvivalCourse() { return GetSurvivalContext()->GetSelectedCourse(); }
