/*
 * Owns the parts of a survival run and passes the match's calls on to the part that holds the
 * data, or to the sequence manager, player or HUD looked up at the moment of the call. The
 * constructor ties the parts together with callbacks and raw pointers, the loaders fill their
 * tables by file name, and Init and Update reset and step them. For a new segment, ResetSegment
 * clears the old objects and sets the danger level, BuildPlacement lays out the section, and
 * GetPlacement reads the result by index. Money, time, distance and the reward flag live in the
 * sequence manager, not here.
 */
#include "TZSrc/Survival/SurvivalRunServices.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

#include "QXLib/System/QX_Report.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/SequencePhases.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Survival/Bullet/game_BulletObject.h"
#include "TZSrc/Survival/SurvivalCourseData.h"
#include "TZSrc/Survival/SurvivalEnemyData.h"
#include "TZSrc/Survival/SurvivalHudServices.h"
#include "TZSrc/Survival/SurvivalIngameMaster.h"
#include "TZSrc/Survival/SurvivalPlayerLevel.h"
#include "TZSrc/Survival/SurvivalPickupPool.h"
#include "TZSrc/Survival/SurvivalWeaponData.h"
#include "TZSrc/SurvivalHub/SurvivalContext.h"
#include "TZSrc/SurvivalHub/game_EquipmentData.h"

namespace {

// Runs one reader; a fault ends in the fatal data report naming the file.
template <typename Read> void Guarded(const char* name, Read read)
{
    // Only exceptions derived from std::exception are caught, so a reader has to signal a fault
    // with one of those to get the file's name into the report.
    try {
        read();
    } catch (const std::exception& e) {
        ReportFatalError("%s cannot be read: %s", name, e.what());
    }
}

// Looked up anew on each call instead of being cached, so callers must test for null each time.
const gameCharacter* Player0()
{
    gameCharacterManager* characters = game_MainGameCommon::GetInstance()->GetCharacterManager();
    return characters != nullptr ? characters->GetCharacter(0) : nullptr;
}

}  // namespace

// The caller gets an owning raw pointer. Neither this function nor the constructor registers the
// manager with the hub, so that is a separate step.
game_KivtanInherentManager* MakeKivtanInherentManager() { return new game_KivtanInherentManager; }

// All nine parts exist before the body runs, which lets the body hand raw pointers of one part to
// another. Replacing a part later would leave those pointers dangling unless the wiring is done
// again.
game_KivtanInherentManager::game_KivtanInherentManager()
    : m_master(std::make_unique<SurvivalIngameMaster>()),
      m_weapons(std::make_unique<SurvivalWeaponData>()),
      m_enemies(std::make_unique<SurvivalEnemyData>()),
      m_equipment(std::make_unique<game_EquipmentData>()),
      m_danger(std::make_unique<SurvivalDangerState>()),
      m_level(std::make_unique<SurvivalPlayerLevel>()),
      m_bullets(std::make_unique<game_BulletObjectManager>()),
      m_pickups(std::make_unique<SurvivalPickupPool>()),
      m_course(std::make_unique<SurvivalCourseData>())
{
    // The weapons read player 0's techniques and the play sub-phase of the match, and have the
    // bullet pool restart a weapon's persistent bullets.
    m_weapons->technique = [](int32_t k, int32_t* value) {
        // The level that GetTechnique also reports lands in a local and is dropped; the weapons
        // get only the value. Without player 0 the call is short-circuited, so the answer is false
        // and *value is left as the caller had it.
        gameCharacterManager* characters = game_MainGameCommon::GetInstance()->GetCharacterManager();
        const gameCharacter* c = characters != nullptr ? characters->GetCharacter(0) : nullptr;
        int32_t level = 0;
        return c != nullptr && c->GetTechnique(k, &level, value);
    };
    m_weapons->inPlay = [] {
        // With no sequence manager the answer is false, so the weapons see a match that is not in
        // play.
        const MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager();
        return sequence != nullptr && sequence->CheckPhase(kSubPlay, -1);
    };
    // The lambda copies this raw pointer and does not hold on to the pool. The destructor deletes
    // the bullets before the weapons, so the weapons' own teardown must not call prepareWeapon or
    // use the pool.
    game_BulletObjectManager* bullets = m_bullets.get();
    m_weapons->prepareWeapon = [bullets](int32_t kind, int32_t level) { bullets->PrepareWeapon(kind, level); };
    // The volleys fire from player 0 with its power and fire interval; the bullets read the
    // weapon rows, the enemy list and the master values.
    m_weapons->bullets = bullets;
    // On false neither the position nor the power has been written, so the caller must test the
    // result before reading them.
    m_weapons->shooter = [](float at[3], int32_t* power) {
        const gameCharacter* c = Player0();
        if (c == nullptr)
            return false;
        const CharacterVec3* p = c->GetPosition();
        at[0] = p->x, at[1] = p->y, at[2] = p->z;
        *power = c->GetPower();
        return true;
    };
    // With no player 0 the passed interval comes back unchanged rather than as 0.
    m_weapons->fireInterval = [](int32_t freq) {
        const gameCharacter* c = Player0();
        return c != nullptr ? c->GetFireInterval(freq) : freq;
    };
    // The bullets keep working with these three parts, so weapons, enemies and master must all
    // outlive the pool; the destructor's order sees to that.
    m_bullets->SetRunData({m_weapons.get(), m_enemies.get(), m_master.get()});
}

// Unregistering comes before any part is deleted, and happens only if the hub still points at this
// object, so another manager registered in the meantime stays in place.
game_KivtanInherentManager::~game_KivtanInherentManager()
{
    // The match releases its managers in their array order, the stage (with its enemies,
    // which leave the registry as they go) after this one: they must not reach a deleted run.
    if (game_MainGameCommon* hub = game_MainGameCommon::GetInstance(); hub->GetKivtanManager() == this)
        hub->SetKivtanManager(nullptr);
    // Reverse order of creation: the course data first, the in-game master last.
    m_course.reset();
    m_pickups.reset();
    // The resets are written out so that the order does not depend on how the members are
    // declared. The pool goes here because it was given pointers to the weapons, enemies and
    // master, which are deleted further down.
    m_bullets.reset();
    m_level.reset();
    m_danger.reset();
    m_equipment.reset();
    m_enemies.reset();
    m_weapons.reset();
    m_master.reset();
}

// Touches only the danger state, bullets, pickups and area order. Weapons, enemies, player level
// and equipment keep what they hold, so a new run that needs them cleared must do so elsewhere.
int game_KivtanInherentManager::Init()
{
    m_danger->Reset();
    m_bullets->Reset();
    m_pickups->Init();
    m_course->ResetAreaOrder();
    return 1;
}

// The order matters: the enemies step before the bullets, so the bullets work on an enemy list
// already updated in the same call. Swapping the two would make them act on the positions of the
// previous step.
int game_KivtanInherentManager::Update()
{
    m_weapons->TickCooldowns();
    m_enemies->Update();
    m_level->Update();
    m_bullets->Update();
    m_pickups->Update();
    return 1;
}

// Only the equipment and the pickups are released here. The part objects themselves stay allocated
// until the destructor, so the pointers wired in the constructor remain valid after this call.
int game_KivtanInherentManager::Release()
{
    m_equipment->Release();
    m_pickups->Release();
    return 1;
}

void game_KivtanInherentManager::Draw() { m_pickups->Draw(); }

// Picks the reader by exact, case-sensitive file name. A new data file needs its own branch, or it
// falls through to the danger state, which is the last resort for names not listed.
void game_KivtanInherentManager::LoadSurvivalData(const char* name, const char* text)
{
    // Tested outside the guard because the name is also the argument of the error report, and
    // building a std::string from null is undefined.
    if (name == nullptr)
        return;
    Guarded(name, [&] {
        // Thrown inside the guard so that a missing file ends in the same report as an unreadable
        // one.
        if (text == nullptr)
            throw std::runtime_error("the file is missing from the run's data package");
        const std::string file = name;
        // Both course readers receive the selection as it stands at load time, so the course must
        // be chosen before their files are loaded.
        const int32_t selected = GetSelectedSurvivalCourse();
        if (file == "sv_ingame_master.json")
            m_master->Load(text);
        else if (file == "sv_weapon_setting.json")
            m_weapons->Load(text);
        else if (file == "sv_enemy_setting.json")
            m_enemies->LoadSettings(text);
        else if (file == "sv_enemy_drop_table.json")
            m_enemies->LoadDropTable(text);
        else if (file == "sv_boss_drop_table.json")
            m_enemies->LoadBossDropTable(text);
        else if (file == "sv_player_level.json")
            m_level->Load(text);
        else if (file == "sv_course_setting.json")
            m_course->LoadCourseSetting(text, selected);
        else if (file == "sv_course_area.json")
            m_course->LoadCourseArea(text, selected);
        else if (file == "sv_bg_data.json")
            m_course->LoadBgData(text);
        else
            m_danger->Load(name, text);  // the four section files; any other name reads nothing
    });
}

// Each table goes through its own Load call, so a fault is reported under the name of the one file
// that caused it. For i = 1 the call is Load(null, technique, null, null, null).
void game_KivtanInherentManager::LoadEquipmentData(const char* param, const char* technique, const char* rank)
{
    const char* const names[3] = {"eq_param.json", "eq_technique.json", "eq_player_rank.json"};
    const char* const texts[3] = {param, technique, rank};
    for (int32_t i = 0; i < 3; ++i) {
        Guarded(names[i], [&] {
            // Null must be stopped here, because in the Load call below it stands for a table that
            // is not part of this call.
            if (texts[i] == nullptr)
                throw std::runtime_error("the file is missing from the equipment package");
            m_equipment->Load(i == 0 ? texts[i] : nullptr, i == 1 ? texts[i] : nullptr, nullptr, nullptr,
                            i == 2 ? texts[i] : nullptr);
        });
    }
}

// The comma expression discards the unused argument; the answer is false for every player.
bool game_KivtanInherentManager::IsAlternateMovement(int32_t player) const { return (void)player, false; }

void game_KivtanInherentManager::NotifyOutOfPlay(int32_t player) { (void)player; }

void game_KivtanInherentManager::NotifyDamage(int32_t player, int32_t amount)
{
    // Only player 0 counts, and zero damage is ignored. The test is for non-zero, so a negative
    // amount also notifies the bullets.
    if (player == 0 && amount != 0)
        m_bullets->NotifyPlayerDamaged();
}

// The level is clamped to 1..6 before it indexes the row: 0 reads lv[0], 3 reads lv[2] and 9 reads
// lv[5]. When no row is found both outputs stay unwritten.
bool game_KivtanInherentManager::GetEquipmentEffect(int32_t k, int32_t lv, int32_t* levels, int32_t* percent) const
{
    // The range is tested before the narrowing cast; without it a key of 256 would wrap to 0 and
    // find the row of another technique.
    const TechniqueParam* row = k >= 0 && k <= 0xff ? m_equipment->FindTechnique(static_cast<uint8_t>(k)) : nullptr;
    if (row == nullptr)
        return false;
    *levels = static_cast<int32_t>(row->max_lv);
    *percent = static_cast<int32_t>(row->lv[std::clamp(lv, 1, 6) - 1]);
    return true;
}

int32_t game_KivtanInherentManager::GetWordAt(int32_t n) const { return m_master->GetWordAt(n); }

bool game_KivtanInherentManager::IsCourseScrolling() const { return false; }

void game_KivtanInherentManager::HoldCourse(int32_t frames) { (void)frames; }

void game_KivtanInherentManager::AddToSixSlotList(int32_t value) { m_weapons->AddWeapon(value); }

// The cast turns a negative amount into a huge one (-1 becomes 4294967295), so callers must pass
// zero or more.
void game_KivtanInherentManager::AddExperience(int32_t amount) { m_level->AddExp(static_cast<uint32_t>(amount)); }

// The total is kept by the sequence manager, so money added while there is none is lost. AddTime
// works the same way.
void game_KivtanInherentManager::AddMoney(int32_t amount)
{
    if (MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager())
        sequence->AddKivtanMoney(amount);
}

void game_KivtanInherentManager::AddTime(int32_t frames)
{
    if (MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager())
        sequence->AddKivtanTime(frames);
}

float game_KivtanInherentManager::GetGoalDistance() const
{
    return m_course->GetGoal() > 0 ? static_cast<float>(m_course->GetGoal()) : 0.0f;
}

void game_KivtanInherentManager::AdvanceCourse() { m_course->AdvanceAreaOrder(); }

// Copies the current area into one view object owned by the manager and returns its address. The
// next call overwrites it, so a caller that needs the values longer must copy them; null means
// there is no current area.
const KivtanCourseSetting* game_KivtanInherentManager::GetCourseSetting() const
{
    const CourseAreaRow* area = m_course->GetCurrentArea();
    if (area == nullptr)
        return nullptr;
    m_areaView.backgroundId[0] = area->bg_id;
    m_areaView.backgroundId[1] = area->event_bg_id;
    m_areaView.eventBackground = 0;
    m_areaView.variation = area->season;
    return &m_areaView;
}

// Uses a single shared view as GetCourseSetting does: after looking up id 3 and then id 5, both
// returned pointers show the row of id 5. An unknown id gives null and leaves the view as it was.
const KivtanBGEntry* game_KivtanInherentManager::FindBGEntry(int32_t id) const
{
    const CourseBgRow* row = m_course->FindBgData(id);
    if (row == nullptr)
        return nullptr;
    m_bgView.id = row->bg_id;
    m_bgView.x = row->initpos_x;
    m_bgView.y = row->initpos_y;
    m_bgView.parallax[0] = row->scroll_f;
    m_bgView.parallax[1] = row->scroll_m;
    m_bgView.parallax[2] = row->scroll_c;
    m_bgView.name = row->view_name;
    m_bgView.floorImage = row->floor_name;
    return &m_bgView;
}

void game_KivtanInherentManager::RemoveAllBullets() { m_bullets->RemoveAll(0); }

// A section can switch the weapons off; GetSegmentNoticeWord reports the same state as 1.
void game_KivtanInherentManager::FireWeapons()
{
    if (m_danger->AreWeaponsAvailable())
        m_weapons->FireWeapons();
}

// Returns false when the pool has no free bullet, and the request is then dropped, not queued.
bool game_KivtanInherentManager::FireBullet(const SurvivalBulletRequest& request)
{
    game_BulletObject* bullet = m_bullets->AcquireFree();
    if (bullet == nullptr)
        return false;
    // The settings are read by position: fixed-damage flag, attack, knockback, speed, power, life.
    // Whoever fills the request must keep this order.
    const int32_t* v = request.settings;
    bullet->SetPosition(request.position[0], request.position[1], request.position[2]);
    bullet->SetSize(request.size[0], request.size[1], request.size[2]);
    bullet->SetFixedDamage(v[0] != 0);
    bullet->SetAttack(v[1]);
    bullet->SetKnockback(v[2]);
    bullet->SetSpeed(v[3]);
    bullet->SetPower(v[4]);
    bullet->SetLife(v[5]);
    // Fire comes last so that the bullet starts with the request's values and not with whatever
    // the pooled object held before.
    bullet->Fire(request.kind, request.arguments[0], request.arguments[1], request.arguments[2]);
    return true;
}

// A missing sequence manager gives 0, which a caller cannot tell from time that has run out.
int32_t game_KivtanInherentManager::GetRemainingTime() const
{
    const MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager();
    return sequence != nullptr ? sequence->GetKivtanTime() : 0;
}

int32_t game_KivtanInherentManager::GetClearReward() const { return m_course->GetRewardTp(); }

int32_t game_KivtanInherentManager::GetDangerLevel(int32_t playFrames) const
{
    return m_course->GetDangerLevel(playFrames);
}

// Clears what the old segment left behind before the new level takes effect. The level is held to
// 1..kDangerLevelMax, so 0 or -3 becomes 1 and a level past the end stays at the last one.
void game_KivtanInherentManager::ResetSegment(int32_t dangerLevel)
{
    m_bullets->RemoveAll(0);
    m_pickups->ResetAll();
    m_enemies->ClearEnemies();
    m_danger->SetDangerLevel(std::clamp(dangerLevel, 1, kDangerLevelMax));
}

float game_KivtanInherentManager::GetViewDistance() const { return m_danger->GetSectionLength(); }

float game_KivtanInherentManager::GetBossDistance() const { return m_danger->GetHazardLimit(); }

int32_t game_KivtanInherentManager::GetSegmentBossWord() const { return m_danger->GetEvent(); }

// Inverted on purpose of the caller's word: 1 means the weapons are unavailable, 0 that they may
// fire.
int32_t game_KivtanInherentManager::GetSegmentNoticeWord() const { return m_danger->AreWeaponsAvailable() ? 0 : 1; }

// Builds a fresh snapshot on each call, so the lottery and the section see the state of that
// moment. Without a sequence manager, distance and beforePlay keep the defaults of SectionInputs.
SectionInputs game_KivtanInherentManager::GetSectionInputs() const
{
    SectionInputs in;
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    const MainGameSequenceManager* sequence = hub->GetSequenceManager();
    if (sequence != nullptr) {
        // The cast drops any fraction, so 12.9 counts as 12.
        in.distance = static_cast<int32_t>(sequence->GetKivtanDistance());
        in.beforePlay = sequence->CheckPhase(kSubCountdown, -1);
    }
    in.courseIndex = GetSelectedSurvivalCourse();
    in.courseDangerListId = m_course->GetDangerListId();
    in.treasureCoolDuration = m_master->GetWordAt(kMasterTreasureCoolDuration);
    // Captures the hub pointer by value and no local by reference, so the callback still works
    // after this function has returned. The character is looked up when the callback runs, not
    // when it is made.
    in.technique = [hub](int32_t k, int32_t* value) {
        gameCharacterManager* characters = hub->GetCharacterManager();
        const gameCharacter* c = characters != nullptr ? characters->GetCharacter(0) : nullptr;
        int32_t level = 0;
        return c != nullptr && c->GetTechnique(k, &level, value);
    };
    return in;
}

void game_KivtanInherentManager::StepPlan() { m_danger->RunEventLottery(GetSectionInputs()); }

// Builds the section first and then mirrors its placements into the match's own format. Clearing
// the vector makes every pointer handed out earlier by GetPlacement invalid.
void game_KivtanInherentManager::BuildPlacement()
{
    m_danger->BuildSection(GetSectionInputs());
    m_placements.clear();
    for (const SectionPlacement& p : m_danger->GetPlacements()) {
        KivtanPlacement entry;
        entry.position[0] = p.x, entry.position[1] = p.y, entry.position[2] = p.z;
        // Where char is signed, a type above 127 turns negative here (200 becomes -56);
        // GetPlacementTypeId undoes this by going through unsigned char.
        entry.kind = static_cast<char>(p.type);
        entry.first = p.level;
        entry.second = p.reward;
        m_placements.push_back(entry);
    }
}

int32_t game_KivtanInherentManager::GetPlacementCount() const { return static_cast<int32_t>(m_placements.size()); }

// The pointer leads into the vector and holds only until the next BuildPlacement.
const KivtanPlacement* game_KivtanInherentManager::GetPlacement(int32_t n) const
{
    // The sign is tested before the cast, since a negative index would become a huge size_t.
    return n >= 0 && n < GetPlacementCount() ? &m_placements[static_cast<size_t>(n)] : nullptr;
}

// Gives -1 for a kind outside kPlaceExp..kPlaceBossToge, so the result must be tested before it is
// used as a type.
int32_t game_KivtanInherentManager::GetPlacementTypeId(char kind) const
{
    const int32_t type = static_cast<unsigned char>(kind);
    return type >= kPlaceExp && type <= kPlaceBossToge ? type : -1;
}

SurvivalDropList* game_KivtanInherentManager::GetDropList() { return m_pickups.get(); }

int32_t game_KivtanInherentManager::PickRandomTableEntry(int32_t table)
{
    return SurvivalDangerState::DrawLevel(table, m_danger->GetCurrentDangerSetting(m_course->GetDangerListId()));
}

// Counterpart of PickRandomTableEntry: the drawn entry already is the value, so it is handed back
// unchanged and the table plays no part.
int32_t game_KivtanInherentManager::GetRandomTableValue(int32_t table, int32_t entry) const
{
    return (void)table, entry;
}

// Folds the flag to exactly 0 or 1; a missing sequence manager reads as not taken.
int32_t game_KivtanInherentManager::GetRewardTaken() const
{
    const MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager();
    return sequence != nullptr && sequence->IsRewardFlagSet() ? 1 : 0;
}

void game_KivtanInherentManager::SetRewardTaken(int32_t value)
{
    if (MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager())
        sequence->SetRewardFlag(value);
}

const char* game_KivtanInherentManager::GetEventText() const { return m_danger->GetEventText(GetRewardTaken() != 0); }

const EnemySettingRow* game_KivtanInherentManager::GetEnemySetting(int32_t kind, int32_t variant) const
{
    return m_enemies->GetSetting(kind, variant);
}

SurvivalEnemyRegistry* game_KivtanInherentManager::GetEnemyRegistry() { return m_enemies.get(); }

game_BulletObjectManager* game_KivtanInherentManager::GetBulletManager() { return m_bullets.get(); }

int32_t game_KivtanInherentManager::PickEquipmentDrop(int32_t kind, int32_t variant)
{
    return m_enemies->RollEquipmentDrop(kind, variant);
}

const BossDropRow* game_KivtanInherentManager::GetBossDropRow(int32_t lv) const { return m_enemies->GetBossDropRow(lv); }

int32_t game_KivtanInherentManager::RollBossDrop(int32_t lv) { return m_enemies->RollBossDrop(lv); }

// Fills `out` in table order and returns the number written, never more than the capacity. Five
// matches with room for three give 3, so a full result does not tell whether more rows exist.
int32_t game_KivtanInherentManager::ListEquipmentOfRarity(int32_t rarity, int16_t* out, int32_t capacity) const
{
    int32_t n = 0;
    for (const auto& row : m_equipment->GetEquipmentTable()) {
        if (row->rarity == rarity && n < capacity)
            out[n++] = static_cast<int16_t>(row->equipment_id);
    }
    return n;
}

int32_t game_KivtanInherentManager::GetEquipmentRarity(int32_t id) const { return m_equipment->GetEquipmentRarity(id); }

// Does nothing while the HUD's controller does not exist; the forwards below share this rule, so a
// call made too early is lost rather than kept for later.
void game_KivtanInherentManager::RefreshFooterList()
{
    if (game_KivtanETCController* ui = GetKivtanUi())
        ui->RefreshWeapons();
}

// The sense is reversed on the way: 0 disables the weapon display and any other value enables it.
void game_KivtanInherentManager::SetFooterSegmentMark(int32_t off)
{
    if (game_KivtanETCController* ui = GetKivtanUi())
        ui->SetWeaponsDisabled(off == 0);
}

void game_KivtanInherentManager::RefreshStaminaGauge()
{
    if (game_KivtanETCController* ui = GetKivtanUi())
        ui->FlashHpHeal();
}

void game_KivtanInherentManager::ShowTimeBonus(int32_t frames)
{
    if (game_KivtanETCController* ui = GetKivtanUi())
        ui->PushTimeBonus(frames);
}

void game_KivtanInherentManager::FlashExpGauge()
{
    if (game_KivtanETCController* ui = GetKivtanUi())
        ui->FlashExpGauge();
}

void game_KivtanInherentManager::StartLowTimeWarning()
{
    if (game_KivtanETCController* ui = GetKivtanUi())
        ui->OnTimeLow();
}

void game_KivtanInherentManager::StopLowTimeWarning()
{
    if (game_KivtanETCController* ui = GetKivtanUi())
        ui->OnTimeRecovered();
}

// Also 0 when there is no controller or no popup content, so 0 alone does not prove that a popup
// exists.
int32_t game_KivtanInherentManager::GetPopupWord() const
{
    game_KivtanETCController* ui = GetKivtanUi();
    const game_KivtanIngamePopupContent* content = ui != nullptr ? ui->GetPopupContent() : nullptr;
    return content != nullptr ? content->GetKind() : 0;
}

void game_KivtanInherentManager::OpenTreasurePopup(int32_t level) { MainGameHud::GetInstance().OpenKivtanTreasure(level); }

namespace {

// Folds a missing controller and missing popup content into one null, leaving callers a single
// test.
game_KivtanIngamePopupContent* HudPopupContent()
{
    game_KivtanETCController* ui = GetKivtanUi();
    return ui != nullptr ? ui->GetPopupContent() : nullptr;
}

} // namespace

// A missing popup reads as false, so the run is not retired by accident while the HUD is absent.
bool game_KivtanInherentManager::IsRetireChosen() const
{
    const game_KivtanIngamePopupContent* content = HudPopupContent();
    return content != nullptr && content->IsRetireConfirmed();
}

void game_KivtanInherentManager::OpenPausePopup() { MainGameHud::GetInstance().OpenKivtanPopupKind3(); }

// Neither this nor ShowRankUp opens a popup. They write into content that must already exist;
// otherwise the result is dropped.
void game_KivtanInherentManager::ShowCourseClearNotice()
{
    if (game_KivtanIngamePopupContent* content = HudPopupContent())
        content->SetResultFirstClear();
}

void game_KivtanInherentManager::ShowRankUp(int32_t oldRank, int32_t newRank)
{
    if (game_KivtanIngamePopupContent* content = HudPopupContent())
        content->SetResultRankUp(oldRank, newRank);
}
