/*
 * Runs the obstacles, robots and bosses of the survival run. Each enemy enters the run's registry
 * when constructed, takes its hit points, size and sprite from a setting record, and is then
 * driven by Update, which moves it and calls the kind's Think. A strong enough hit throws it into
 * the knocked state; on landing it either resumes or, if destroyed, drops its rewards and is
 * removed 40 frames later. Bosses replace the scrolling with a small move machine that holds them
 * ahead of the runner until they reach the run's boss distance. Bullets, drops, settings and the
 * registry all come from the run's manager, which may be absent, so lookups are null-checked.
 */
#include "TZSrc/Stage/game_StageObjectKivtanEnemy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Core/QX_Util.h"
#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Stage/game_StageObjectManager.h"
#include "TZSrc/Survival/Bullet/game_BulletObject.h"
#include "TZSrc/Survival/SurvivalEnemyData.h"
#include "TZSrc/Survival/SurvivalRunServices.h"
#include "TZSrc/SurvivalHub/SurvivalContext.h"

namespace {

constexpr int32_t kStream = 1;
constexpr int32_t kTechniqueSlowScroll = 16;
constexpr float kBehindCamera = -15.0f;
// A record speed of 100 comes to 0.1312 units per frame.
constexpr float kSpeedScale = 0.1312f * 0.01f;
constexpr float kLaneGap = 0.62f;
constexpr int32_t kDropTable = 48;
// Sounds.
constexpr int32_t kSoundDefeat = 169;
constexpr int32_t kSoundJet = 171;
constexpr int32_t kSoundTankShot = 172;
constexpr int32_t kSoundHop = 173;
constexpr int32_t kSoundHardHit = 174;
constexpr int32_t kSoundBoss = 177;
// Survival settings words the enemies read.
constexpr int32_t kWordSlowScroll = 8;
constexpr int32_t kWordDamageA = 9;
constexpr int32_t kWordDamageB = 10;
constexpr int32_t kWordKnockX = 11;
constexpr int32_t kWordKnockRise = 12;
constexpr int32_t kWordDefeatX = 13;
constexpr int32_t kWordDefeatRise = 14;
constexpr int32_t kWordDashX = 15;
constexpr int32_t kWordDashRise = 16;
constexpr int32_t kWordEquipmentChance = 17;
constexpr int32_t kWordObstacleChance = 18;
constexpr int32_t kMaxOverflow = 30;

game_MainGameCommon* Hub() { return game_MainGameCommon::GetInstance(); }

bool InSubPhase(SequenceSubPhase phase)
{
    const MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
    return sequence != nullptr && sequence->CheckPhase(phase, -1);
}

float CameraX()
{
    const game_MainCameraManager* camera = Hub()->GetMainCameraManager();
    return camera != nullptr ? camera->GetCameraPosX() : 0.0f;
}

int32_t Percent() { return GetRandRange(1, 100, kStream); }

void PlayAt(const char* name, const float at[3]) { PlayEffect(name, at, 0, 0, 0, 0, 0, 1.0f, 0); }

}  // namespace

// ---- The enemy base -------------------------------------------------------------------------

game_KivtanInherentManager* game_StageObjectEnemy::Run() { return Hub()->GetKivtanManager(); }

gameCharacter* game_StageObjectEnemy::Runner()
{
    gameCharacterManager* characters = Hub()->GetCharacterManager();
    return characters != nullptr ? characters->GetCharacter(0) : nullptr;
}

// Without a run this reads 0, and the percentages and thousandths computed from it come out as 0
// too.
int32_t game_StageObjectEnemy::MasterWord(int32_t n)
{
    const game_KivtanInherentManager* run = Run();
    return run != nullptr ? run->GetWordAt(n) : 0;
}

game_StageObjectEnemy::game_StageObjectEnemy()
{
    SetPauseWithMatch(1);
    SetDrawParam(46);
    if (game_KivtanInherentManager* run = Run()) {
        if (SurvivalEnemyRegistry* registry = run->GetEnemyRegistry()) {
            registry->Add(this);
            // Set only after a real Add, so that OnRelease and the destructor remove just what was
            // added.
            m_registered = true;
        }
    }
}

game_StageObjectEnemy::~game_StageObjectEnemy()
{
    // An enemy released with its stage (not defeated) leaves the registry too, so the
    // registry never holds a deleted enemy.
    if (m_registered) {
        if (game_KivtanInherentManager* run = Run()) {
            if (SurvivalEnemyRegistry* registry = run->GetEnemyRegistry())
                registry->Remove(this);
        }
    }
}

// Runs as soon as a hit destroys an ordinary enemy and again from Defeat; clearing the flag makes
// the second call do nothing. A destroyed enemy can therefore still be flying while the registry
// no longer lists it.
void game_StageObjectEnemy::OnRelease()
{
    if (m_registered) {
        if (game_KivtanInherentManager* run = Run()) {
            if (SurvivalEnemyRegistry* registry = run->GetEnemyRegistry())
                registry->Remove(this);
        }
        m_registered = false;
    }
}

const EnemySettingRow* game_StageObjectEnemy::GetSetting() const
{
    const game_KivtanInherentManager* run = Run();
    return run != nullptr ? run->GetEnemySetting(m_kind, m_variant) : nullptr;
}

// Place the enemy before calling this, and call it once: x is shifted from its present value.
// Without a record it returns false and changes nothing.
bool game_StageObjectEnemy::InitFromData(int32_t kind, int32_t variant)
{
    const game_KivtanInherentManager* run = Run();
    const EnemySettingRow* record = run != nullptr ? run->GetEnemySetting(kind, variant) : nullptr;
    if (record == nullptr)
        return false;
    // The cluster's damage divides by the maximum: a record of 0 hit points counts 1.
    SetHitPoints(std::max<int32_t>(record->hp, 1));
    SetCollisionBox(record->col);
    m_kind = static_cast<uint8_t>(kind);
    m_variant = static_cast<uint8_t>(variant);
    // A quarter of the sight distance is added to x, so a sight of 20 puts the enemy 5 units
    // further along. The full value is later the distance at which it wakes.
    GetPosition()[0] += static_cast<float>(record->sight) * 0.25f;
    SetVariant(variant);
    return true;
}

// Picks the nearest of the four lane centres; the strict comparison gives a tie to the lower lane.
int32_t game_StageObjectEnemy::GetLane(float z)
{
    int32_t best = 0;
    for (int32_t lane = 1; lane < 4; ++lane) {
        if (std::fabs(z - kLanes[lane]) < std::fabs(z - kLanes[best]))
            best = lane;
    }
    return best;
}

// The target is at most one lane away from the enemy, while the return value is the full signed
// distance. From lane 0 with the runner in lane 3, the target is 1 and the result 3. Without a
// runner both lanes are the enemy's own and the result is 0.
int32_t game_StageObjectEnemy::GetLaneDelta(uint8_t* ownLane, uint8_t* targetLane) const
{
    const int32_t own = GetLane(GetPositionConst()[2]);
    const gameCharacter* runner = Runner();
    const int32_t player = runner != nullptr ? GetLane(runner->GetPosition()->z) : own;
    *ownLane = static_cast<uint8_t>(own);
    *targetLane = static_cast<uint8_t>(std::clamp(player, std::max(own - 1, 0), std::min(own + 1, 3)));
    return player - own;
}

// Sets z for the given moment and reports arrival; it doesn't advance the timer, which the caller
// must do. With a duration of 30, timer 15 is the halfway point and 30 returns true. A duration of
// 0 or less arrives at once, without a division. The mask keeps the lane index within the four
// lanes.
bool game_StageObjectEnemy::MoveBetweenLanes(int32_t from, int32_t to, int32_t timer, int32_t duration)
{
    const float t = duration > 0 ? static_cast<float>(timer) / static_cast<float>(duration) : 1.0f;
    GetPosition()[2] = SigmoidLerp(kLanes[from & 3], kLanes[to & 3], std::min(t, 1.0f), 4.0f);
    return duration <= timer;
}

// Compares the whole kind value, whereas UpdateStatusColour tests single bits of it.
bool game_StageObjectEnemy::HasStatus(uint8_t kind) const
{
    for (const StatusSlot& slot : m_status) {
        if (slot.timer > 0 && slot.kind == kind)
            return true;
    }
    return false;
}

// Lowers x directly instead of going through the velocity, so the step adds to whatever Update has
// already applied. The slow status and the runner's technique multiply: a technique value of 20
// leaves 80 percent of an already slowed speed.
void game_StageObjectEnemy::ScrollMove()
{
    const EnemySettingRow* record = GetSetting();
    float speed = record != nullptr ? static_cast<float>(record->speed) * kSpeedScale : 0.0f;
    if (HasStatus(kStatusSlow))
        speed *= static_cast<float>(MasterWord(kWordSlowScroll)) * 0.01f;
    int32_t level = 0, value = 0;
    if (const gameCharacter* runner = Runner()) {
        if (runner->GetTechnique(kTechniqueSlowScroll, &level, &value))
            speed *= 1.0f - static_cast<float>(value) * 0.01f;
    }
    GetPosition()[0] -= speed;
}

// Status 2 takes precedence over status 4; they are not combined. The fraction is cut off, so an
// offense of 50 at 75 percent gives 37.
int32_t game_StageObjectEnemy::GetContactDamage() const
{
    const EnemySettingRow* record = GetSetting();
    float damage = record != nullptr ? static_cast<float>(record->offense) : 0.0f;
    if (HasStatus(2))
        damage *= static_cast<float>(MasterWord(kWordDamageA)) * 0.01f;
    else if (HasStatus(4))
        damage *= static_cast<float>(MasterWord(kWordDamageB)) * 0.01f;
    return static_cast<int16_t>(static_cast<int32_t>(damage));
}

int32_t game_StageObjectEnemy::GetResistance() const
{
    const EnemySettingRow* r = GetSetting();
    return r != nullptr ? r->defense : 0;
}

int32_t game_StageObjectEnemy::GetCollideDamage() const
{
    const EnemySettingRow* r = GetSetting();
    return r != nullptr ? r->attack : 0;
}

int32_t game_StageObjectEnemy::GetStartOffset() const
{
    const EnemySettingRow* r = GetSetting();
    return r != nullptr ? r->sight : 0;
}

// The meaning of a word depends on the kind reading it: word 0 is the lane change duration for
// bosses, the firing period for the tank and the time of the lane check for the hard robot. A
// missing record or an index outside 0..7 reads 0, so users that divide by a word must guard
// against that.
int32_t game_StageObjectEnemy::GetDataWord(int32_t n) const
{
    const EnemySettingRow* r = GetSetting();
    return r != nullptr && n >= 0 && n < 8 ? r->specif_param[n] : 0;
}

void game_StageObjectEnemy::UseSprite(const char* name, int32_t sheet)
{
    std::snprintf(m_spriteName, sizeof m_spriteName, "%s", name);
    m_sheet = sheet;
    FindAnimSet(name);
    SetAnimNo(0);
    if (StageObjectData* data = GetData())
        data->SpriteHandles[2] = sheet;
    SetAnimSet();
}

// Variants are spread over three animation sets, and the sheet counts from 0 within each: 1 to 4
// use the base name, 5 to 10 the name with "2", and higher ones the name with "3", where the sheet
// stops at 9. Variant 7 gives the second set with sheet 2.
void game_StageObjectEnemy::UseVariantSprite(const char* base, int32_t v)
{
    char name[40];
    if (v <= 4) {
        UseSprite(base, v - 1);
    } else if (v <= 10) {
        std::snprintf(name, sizeof name, "%s2", base);
        UseSprite(name, v - 5);
    } else {
        std::snprintf(name, sizeof name, "%s3", base);
        UseSprite(name, std::min(v - 11, 9));
    }
}

// Only the distance along the course counts, on either side; lane and height play no part.
bool game_StageObjectEnemy::IsRunnerWithin(float distance) const
{
    const gameCharacter* runner = Runner();
    return runner != nullptr && std::fabs(runner->GetPosition()->x - GetPositionConst()[0]) < distance;
}

void game_StageObjectEnemy::StopStatusEffect()
{
    if (m_statusEffect != nullptr)
        StopEffect(m_statusEffect);
    m_statusEffect = nullptr;
}

void game_StageObjectEnemy::PlayStatusEffect()
{
    // Ending the old effect first keeps one mark per enemy and doesn't lose the pointer needed to
    // stop it.
    StopStatusEffect();
    float offset[3];
    GetStatusEffectOffset(offset);
    const float* p = GetPositionConst();
    const float at[3] = {p[0] + offset[0], p[1] + offset[1], p[2] + offset[2]};
    m_statusEffect = PlayEffect("SpeedDebuff_E", at, 0, 0, 0, 0, 0, GetStatusEffectScale(), 0);
}

void game_StageObjectEnemy::CreateShadow()
{
    game_EventManager* events = Hub()->GetEventManager();
    // An enemy that already has a shadow keeps it, so repeated calls don't make a second one.
    if (events == nullptr || m_shadow != nullptr)
        return;
    m_shadow = events->CreateEventItemOf(this, kEventItemKivtanShadow, GetPositionConst(), true);
    if (m_shadow != nullptr) {
        m_shadow->SetPhase(1);
        m_shadow->SetHeightOffset(GetShadowOffset());
        m_shadow->SetDrawScale(GetShadowScale(), GetShadowScale());
    }
}

// Removes the enemy for good without dropping anything; rewards come from DropRewards beforehand.
// Callers such as LeaveAtLine still read the position afterwards.
void game_StageObjectEnemy::Defeat()
{
    OnRelease();
    Kill();
    if (m_shadow != nullptr)
        m_shadow->SetPhase(3);
    // Update can carry on after Think or a landing has led here, and the null pointer makes it
    // skip the shadow step.
    m_shadow = nullptr;
    StopStatusEffect();
    // The kind ends the items it holds (a boss's meter, a cluster's members) while they still
    // exist: the deletion below frees them.
    OnRemoved();
    if (game_EventManager* events = Hub()->GetEventManager())
        events->DeleteEventItemsOf(this);
}

void game_StageObjectEnemy::Update()
{
    // Outside these three sub-phases the enemy is frozen, timers included. In the quit and
    // hand-over phases it no longer thinks, but a knock already under way still finishes.
    if (!InSubPhase(kSubPlay) && !InSubPhase(kSubQuit) && !InSubPhase(kSubResultHandOver))
        return;
    float* p = GetPosition();
    ++m_timer;
    p[0] += m_velocity[0];
    p[1] += m_velocity[1];
    // An enemy more than 15 units behind the camera is removed without rewards: with the camera at
    // 100, that is below x 85.
    if (p[0] - CameraX() < kBehindCamera) {
        Defeat();
        return;
    }
    switch (m_state) {
    case kNormal:
        if (InSubPhase(kSubPlay)) {
            Think();
        } else {
            m_velocity[0] = m_velocity[1] = 0.0f;
        }
        break;
    case kKnocked:
        // Gravity takes 0.01 off the rise per frame after the position has moved. A rise of 0.1
        // from the ground thus lands after about 21 frames.
        m_velocity[1] -= 0.01f;
        if (IsDestroyed() && m_timer >= 20) {
            // A destroyed enemy blinks from frame 20 of its flight: frames 20 and 21 shown, 22 and
            // 23 hidden, and so on.
            if ((m_timer - 20) % 4 < 2)
                Show();
            else
                Hide();
        }
        if (p[1] <= 0.0f) {
            p[1] = 0.0f;
            OnKnockLanded();
        }
        break;
    case kDefeated:
        // OnKnockLanded set the timer to 0 and hid the enemy through DropRewards, so it lingers
        // unseen for 40 frames before removal.
        if (m_timer >= 40) {
            Defeat();
            return;
        }
        break;
    default:
        break;
    }
    UpdateStatusColour();
    if (m_shadow != nullptr) {
        // The shadow follows the enemy (made where the enemy woke, it stayed there while the
        // enemy ran on), held on the ground by its height offset.
        const float* at = GetPositionConst();
        m_shadow->SetOffset(at[0], at[1], at[2]);
        m_shadow->SetHeightOffset(-at[1] - 1.0f);
    }
}

// A slot with timer 0 is free. The colours of all live slots add up, but a flash adds no white if
// bit 2 or 4 is set in its kind. Each call also takes one frame off every live slot, and the slow
// mark ends with its slot.
void game_StageObjectEnemy::UpdateStatusColour()
{
    float r = 0.0f, g = 0.0f, b = 0.0f;
    for (StatusSlot& slot : m_status) {
        if (slot.timer == 0)
            continue;
        if (slot.kind & kStatusSlow) {
            g += 0.553f;
            b += 0.25f;
        }
        if ((slot.kind & (kStatusHitFlash | kStatusSkillFlash)) != 0 && (slot.kind & (2 | 4)) == 0)
            r += 1.0f, g += 1.0f, b += 1.0f;
        if (--slot.timer == 0 && slot.kind == kStatusSlow)
            StopStatusEffect();
    }
    if (StageObjectData* data = GetData())
        data->AddColour = FloatToColor(0.0f, r, g, b);
}

// Calls with kind 0 or timer 0 are ignored, and the slow status takes hold only on kinds from
// kKivtanRobotZako to kKivtanRobotHard. A live slot of the same kind has its time replaced, not
// lengthened: 10 frames left and a new 60 make 60.
void game_StageObjectEnemy::ApplyStatus(int32_t timer, int32_t kind)
{
    if (kind == 0 || timer == 0)
        return;
    if (kind == kStatusSlow && !(m_kind >= kKivtanRobotZako && m_kind <= kKivtanRobotHard))
        return;
    for (StatusSlot& slot : m_status) {
        if (slot.timer > 0 && slot.kind == kind) {
            slot.timer = static_cast<uint16_t>(timer);
            break;
        }
        if (slot.timer == 0) {
            slot.kind = static_cast<uint8_t>(kind);
            slot.timer = static_cast<uint16_t>(timer);
            break;
        }
    }
    if (kind == kStatusSlow)
        PlayStatusEffect();
}

void game_StageObjectEnemy::OnDamage(int32_t attacker, int32_t hitKind, int32_t skill)
{
    (void)attacker, (void)hitKind;
    const uint8_t kind = skill != 0 ? kStatusSkillFlash : kStatusHitFlash;
    if (skill != 0)
        PlaySe(kSoundDefeat, 0);
    for (StatusSlot& slot : m_status) {
        // The flash restarts at 16 frames in a slot already showing it, or takes a free one.
        if ((slot.timer > 0 && slot.kind == kind) || slot.timer == 0) {
            slot.kind = kind;
            slot.timer = 16;
            break;
        }
    }
    // Leaves the registry at the moment of destruction, before the body has landed.
    if (IsDestroyed())
        OnRelease();
}

void game_StageObjectEnemy::OnDamageFrom(int32_t attacker, int32_t hitKind)
{
    gameCharacterManager* characters = Hub()->GetCharacterManager();
    const gameCharacter* c = characters != nullptr ? characters->GetCharacter(attacker) : nullptr;
    if (c == nullptr)
        return;
    const float d = c->GetPosition()->x - c->GetPrevPosition()->x;
    int32_t rise;
    if (IsDestroyed()) {
        // With this buff on the attacker the dash words apply, and the minimum forward speed of
        // the ordinary defeat does not.
        if (c->FindBuff(kBuffMonster) != nullptr) {
            m_velocity[0] = d + static_cast<float>(MasterWord(kWordDashX)) * 0.001f;
            rise = kWordDashRise;
        } else {
            // Keeps a destroyed enemy flying forward even if the attacker moved back: a step of
            // -0.1 and a word of 50 would give -0.05, which becomes 0.1.
            m_velocity[0] = std::max(d + static_cast<float>(MasterWord(kWordDefeatX)) * 0.001f, 0.1f);
            rise = kWordDefeatRise;
        }
    } else {
        const EnemySettingRow* record = GetSetting();
        const int32_t guard = record != nullptr ? record->weight_lv : 0;
        // A surviving enemy stands its ground when the attacker is more than 1 unit past it, when
        // the hit kind doesn't exceed its weight level, or when it is already in the air.
        if (c->GetPosition()->x - GetPositionConst()[0] > 1.0f || hitKind <= guard || IsAirborne())
            return;
        m_velocity[0] = static_cast<float>(MasterWord(kWordKnockX)) * 0.001f + d;
        rise = kWordKnockRise;
    }
    // The variable rise holds the number of a settings word, not a speed; the lookup happens here
    // for all three cases.
    m_velocity[1] = static_cast<float>(MasterWord(rise)) * 0.001f;
    m_state = kKnocked;
    m_timer = 0;
}

void game_StageObjectEnemy::OnKnockLanded()
{
    game_KivtanInherentManager* run = Run();
    SurvivalEnemyRegistry* registry = run != nullptr ? run->GetEnemyRegistry() : nullptr;
    // While the registry counts more than 30 surplus enemies, a landing enemy is removed at once,
    // destroyed or not, and drops nothing. Each removal lowers the count by one: at 31 this one
    // goes, and at 30 the next lands normally.
    if (registry != nullptr && registry->GetOverflow() > kMaxOverflow) {
        registry->AddOverflow(-1);
        Defeat();
    } else if (IsDestroyed()) {
        m_state = kDefeated;
        DropRewards();
    } else {
        m_state = kNormal;
    }
    // Cleared only now, because DropRewards uses the velocity as the throw of the drops.
    m_velocity[0] = m_velocity[1] = 0.0f;
    m_timer = 0;
}

// Hides the enemy and scatters its drops half a unit above it. Drop kinds share one number range:
// 0 to 3 come from the record's four counts, equipment starts at 4 plus its rarity, and obstacle
// drops at 7 plus a table value.
void game_StageObjectEnemy::DropRewards()
{
    Hide();
    StopStatusEffect();
    game_KivtanInherentManager* run = Run();
    if (run == nullptr)
        return;
    const float* p = GetPositionConst();
    const float at[3] = {p[0], p[1] + 0.5f, p[2]};
    const float throwVector[3] = {m_velocity[0], m_velocity[1], 0.0f};
    SurvivalDropList* drops = run->GetDropList();
    if (m_kind == kKivtanStone || m_kind == kKivtanHurdle) {
        // The chance is a percentage compared with a roll from 1 to 100, so 0 drops nothing.
        if (MasterWord(kWordObstacleChance) >= Percent() && drops != nullptr) {
            const int32_t entry = run->PickRandomTableEntry(kDropTable);
            drops->Spawn(run->GetRandomTableValue(kDropTable, entry) + 7, at, throwVector);
        }
    } else {
        const EnemySettingRow* record = GetSetting();
        for (int32_t kind = 0; kind < 4 && record != nullptr && drops != nullptr; ++kind) {
            // The record gives a count per kind; exp_drop[2] = 3 spawns three drops of kind 2.
            for (int32_t n = 0; n < record->exp_drop[kind]; ++n)
                drops->Spawn(kind, at, throwVector);
        }
        if (MasterWord(kWordEquipmentChance) >= Percent()) {
            const int32_t id = run->PickEquipmentDrop(m_kind, m_variant);
            const int32_t rarity = id != 0 ? run->GetEquipmentRarity(id) : -1;
            // An id the equipment data does not know drops nothing.
            if (rarity >= 0 && drops != nullptr) {
                if (SurvivalDrop* drop = drops->Spawn(rarity + 4, at, throwVector))
                    drop->SetEquipmentId(id);
            }
        }
    }
    if (SurvivalEnemyRegistry* registry = run->GetEnemyRegistry()) {
        // The mark is shared through the registry, so several enemies landing while it is set make
        // one sound between them.
        if (!registry->IsDefeatMarked()) {
            PlaySe(kSoundDefeat, 0);
            registry->MarkDefeat();
        }
    }
}

// ---- The boss base --------------------------------------------------------------------------

void game_StageObjectBossEnemy::Init()
{
    CreateShadow();
    AddVulnerable(1);
    SetDepthBias(0.00005f);
}

// Uses the same split of variants as UseVariantSprite: 1 to 4, 5 to 10, and 11 upwards.
void game_StageObjectBossEnemy::SetVariant(int32_t v)
{
    if (v <= 4)
        UseSprite("kivtan_robot_big", v - 1);
    else if (v <= 10)
        UseSprite("kivtan_robot_big2", v - 5);
    else
        UseSprite("kivtan_robot_big3", std::min(v - 11, 9));
}

// Replaces the base version for bosses. A boss that runs out of hit points doesn't vanish here: it
// enters the defeat moves, first a lane switch and then the explosions, which go on until it
// reaches the boss distance.
void game_StageObjectBossEnemy::OnDamage(int32_t attacker, int32_t hitKind, int32_t skill)
{
    (void)attacker, (void)hitKind;
    if (skill != 0)
        PlaySe(kSoundBoss, 0);
    ApplyStatus(16, skill != 0 ? kStatusSkillFlash : kStatusHitFlash);
    if (!IsDestroyed())
        return;
    Break();
    SetMove(kMoveDefeatSwitch);
    OnBossDefeated();
    const gameCharacter* runner = Runner();
    const float runnerX = runner != nullptr ? runner->GetPosition()->x : 0.0f;
    game_KivtanInherentManager* run = Run();
    SurvivalEnemyRegistry* registry = run != nullptr ? run->GetEnemyRegistry() : nullptr;
    if (registry != nullptr) {
        for (int32_t kind : {static_cast<int32_t>(kKivtanStone), static_cast<int32_t>(kKivtanHurdle)}) {
            registry->ForEachOfKind(kind, [runnerX](game_StageObjectEnemy& obstacle) {
                obstacle.Destroy(0, 6);
                const float* p = obstacle.GetPositionConst();
                // Every stone and hurdle in the registry is destroyed, but the explosion is shown
                // only near the runner: at x 100, from 97 to 115.
                if (p[0] >= runnerX - 3.0f && p[0] <= runnerX + 15.0f)
                    PlayAt("Grenade_E", p);
            });
        }
    }
    PlaySe(kSoundBoss, 0);
}

void game_StageObjectBossEnemy::DropRewards()
{
    game_StageObjectEnemy::DropRewards();
    // The meter ends together with the rewards instead of waiting for Defeat.
    OnRemoved();
}

void game_StageObjectBossEnemy::OnRemoved() { EndMeter(); }

// Looks the item up by owner each time instead of keeping a pointer, so nothing stale is used if
// the event manager has already dropped it.
game_EventBase* game_StageObjectBossEnemy::Meter()
{
    game_EventManager* events = m_meterShown ? Hub()->GetEventManager() : nullptr;
    return events != nullptr ? events->FindEventItemOf(this, kMeterItem) : nullptr;
}

void game_StageObjectBossEnemy::EndMeter()
{
    if (game_EventBase* meter = Meter())
        meter->SetPhase(3);
    m_meterShown = false;
}

// Works on top of the colour ApproachTint left during Think, so a hit flash brightens the red tint
// rather than replacing it. In the two closing phases Think doesn't run, so the tint is set here.
void game_StageObjectBossEnemy::UpdateStatusColour()
{
    if (InSubPhase(kSubQuit) || InSubPhase(kSubResultHandOver)) {
        ApproachTint();
        return;
    }
    const uint32_t add = GetAddColour();
    // The colour is unpacked into 0..1 parts with red in bits 16 to 23: 0x00330000 gives a red of
    // 0.2.
    float r = static_cast<float>((add >> 16) & 0xffu) / 255.0f;
    float g = static_cast<float>((add >> 8) & 0xffu) / 255.0f;
    float b = static_cast<float>(add & 0xffu) / 255.0f;
    for (StatusSlot& slot : m_status) {
        if (slot.timer == 0)
            continue;
        if ((slot.kind & (kStatusHitFlash | kStatusSkillFlash)) != 0 && (slot.kind & (2 | 4)) == 0)
            r += 1.0f, g += 1.0f, b += 1.0f;
        --slot.timer;
    }
    if (StageObjectData* data = GetData())
        data->AddColour = FloatToColor(0.0f, r, g, b);
}

void game_StageObjectBossEnemy::OnBossDefeated()
{
    if (game_KivtanInherentManager* run = Run()) {
        if (game_BulletObjectManager* bullets = run->GetBulletManager())
            bullets->RemoveAll(GetBulletKind());
    }
}

// Restarts both timers. When a move is set during DispatchMove, Think increments m_moveTimer right
// after, so the new move first runs with 1; set from OnDamage it first runs with 0. Moves that act
// on their first frame depend on this.
void game_StageObjectBossEnemy::SetMove(uint8_t move)
{
    m_move = move;
    m_moveTimer = 0;
    ResetTimer();
}

void game_StageObjectBossEnemy::DispatchMove()
{
    switch (m_move) {
    case kMoveStart:
        StartNextMove();
        break;
    case kMoveWatch:
        WatchRunner();
        break;
    case kMoveChase:
        MoveToRunnerLane(m_from, m_to, m_moveTimer);
        break;
    case kMoveAttack:
        Attack();
        break;
    case kMoveDefeatSwitch:
        SwitchLane(m_from, m_to, m_moveTimer);
        break;
    case kMoveExplode:
        GrenadeAttack(m_moveTimer);
        break;
    default:
        break;
    }
}

// The order matters: the move runs first, KeepAhead then fixes x, and the tint and the line test
// use that x. LeaveAtLine comes last because it may remove the boss. The tint is left out while
// exploding, since GrenadeAttack sets the colours itself.
void game_StageObjectBossEnemy::Think()
{
    DispatchMove();
    ++m_moveTimer;
    if (UsesCountdown()) {
        GetRunnerSpecialX();
        CountDown(m_countdown);
    }
    KeepAhead();
    if (m_move != kMoveExplode)
        ApproachTint();
    ShowMeter();
    LeaveAtLine(GetBulletKind(), "Grenade3_E_G");
}

void game_StageObjectBossEnemy::MoveToRunnerLane(uint8_t& from, uint8_t& to, uint16_t& timer)
{
    if (!MoveBetweenLanes(from, to, timer, GetDataWord(0)))
        return;
    const gameCharacter* runner = Runner();
    const bool shared = runner != nullptr && GetLane(GetPositionConst()[2]) == GetLane(runner->GetPosition()->z);
    // The runner may have changed lanes during the slide, so the boss attacks only if they now
    // share a lane and otherwise goes back to watching.
    SetMove(shared ? kMoveAttack : kMoveWatch);
}

void game_StageObjectBossEnemy::SwitchLane(uint8_t& from, uint8_t& to, uint16_t& timer)
{
    // OnDamage starts this move, so the first pass sees timer 0 and picks the lanes once.
    if (timer == 0) {
        from = static_cast<uint8_t>(GetLane(GetPositionConst()[2]));
        // The boss explodes on one of the two inner lanes: 0 and 1 go to 1, 2 and 3 go to 2.
        to = from >= 2 ? 2 : 1;
        EndMeter();
    }
    if (MoveBetweenLanes(from, to, timer, GetDataWord(0))) {
        GetPosition()[2] = kLanes[to & 3];
        SetMove(kMoveExplode);
    }
}

// Repeats explosions around the defeated boss. The counter is m_moveTimer itself, which Think
// advances and this method rewinds.
void game_StageObjectBossEnemy::GrenadeAttack(uint16_t& counter)
{
    if (counter >= 60) {
        // Restarting at 0 to 29 makes the next explosion come 31 to 60 frames later.
        counter = static_cast<uint16_t>(GetRand(kStream) % 30);
        const float* p = GetPositionConst();
        // The burst lies between 0.5 before and 1.0 beyond the boss in x, and up to 3.5 above its
        // position.
        const float dx = static_cast<float>(GetRand(kStream) % 15001 - 5000) / 10000.0f;
        const float dy = static_cast<float>(GetRand(kStream) % 35001) / 10000.0f;
        const float at[3] = {p[0] + dx, p[1] + dy, p[2]};
        PlayEffect("Grenade_E", at, 0, 0, 0, 13, 0, 1.0f, 0);
        PlaySe(kSoundBoss, 0);
    } else if (counter >= 55) {
        SetColour(0);
        if (StageObjectData* data = GetData())
            data->AddColour = 0xffffffffu;
    } else {
        ApproachTint();
    }
    if (GetTimer() % 60 == 0)
        Hub()->PlaySeTimed(kSoundJet, 60, 0, 0);
    game_KivtanInherentManager* run = Run();
    if (run == nullptr)
        return;
    const BossDropRow* row = run->GetBossDropRow(GetVariant());
    const int32_t period = row != nullptr ? row->drop_span : 0;
    const int32_t count = row != nullptr ? row->drop_count : 0;
    SurvivalDropList* drops = run->GetDropList();
    // The boss keeps paying out while it explodes: a span of 30 and a count of 2 give two drops
    // every 30 frames. Testing the span first avoids a remainder by zero. The timer here runs from
    // the start of the explosions, because the counter above is rewound at random.
    if (period > 0 && GetTimer() % period == 0 && drops != nullptr) {
        const float* p = GetPositionConst();
        const float at[3] = {p[0], p[1] + 0.5f, p[2]};
        const float throwVector[3] = {GetVelocityX(), GetVelocityY(), 0.0f};
        for (int32_t n = 0; n < count; ++n)
            drops->Spawn(run->RollBossDrop(GetVariant()), at, throwVector);
    }
}

// Overrides any other movement in x: a runner at 40 puts the boss at 51, and it is never placed
// below 11.
void game_StageObjectBossEnemy::KeepAhead()
{
    const gameCharacter* runner = Runner();
    const float x = runner != nullptr ? runner->GetPosition()->x : 0.0f;
    GetPosition()[0] = std::max(x + 11.0f, 11.0f);
}

void game_StageObjectBossEnemy::LeaveAtLine(int32_t value, const char* effectName)
{
    game_KivtanInherentManager* run = Run();
    // The boss stays 11 units ahead of the runner, so with a boss distance of 500 it leaves once
    // the runner is past 489. Its own bullets go with it, and this path calls no DropRewards.
    if (run == nullptr || !(run->GetBossDistance() < GetPositionConst()[0]))
        return;
    Defeat();
    PlayAt(effectName, GetPositionConst());
    if (game_BulletObjectManager* bullets = run->GetBulletManager())
        bullets->RemoveAll(value);
    PlaySe(kSoundBoss, 0);
}

void game_StageObjectBossEnemy::ApproachTint()
{
    const game_KivtanInherentManager* run = Run();
    const float line = run != nullptr ? run->GetBossDistance() : 0.0f;
    if (line <= 0.0f)
        return;
    // The tint deepens with the share of the distance covered: halfway, a is 0.4, which lowers
    // green and blue to 0.6 and adds 0.4 red.
    const float a = GetPositionConst()[0] / line * 0.8f;
    SetColour(FloatToColor(0.0f, 1.0f, 1.0f - a, 1.0f - a));
    if (StageObjectData* data = GetData())
        data->AddColour = FloatToColor(0.0f, a, 0.0f, 0.0f);
}

void game_StageObjectBossEnemy::ShowMeter()
{
    if (m_meterShown || GetFrameCount() < 210)
        return;
    if (game_EventManager* events = Hub()->GetEventManager()) {
        if (game_EventBase* meter = events->CreateEventItemOf(this, kMeterItem, GetPositionConst(), true)) {
            meter->SetPhase(1);
            // Set only once the item exists, so a failed creation is tried again on the next
            // frame.
            m_meterShown = true;
        }
    }
}

// While the runner is in one of these spin actions, the place is recorded anew and the countdown
// held up at 120 each frame. RearmFromWords later measures from the last recorded place.
void game_StageObjectBossEnemy::GetRunnerSpecialX()
{
    const gameCharacter* runner = Runner();
    if (runner == nullptr)
        return;
    const uint32_t action = runner->GetActionValue() & 0xffffu;
    if (action == kActionAltSpinDown || action == kActionAltSpinBounce || action == kActionSpinDown || action == kActionSpinBounce) {
        m_recordedX = static_cast<int16_t>(runner->GetPosition()->x);
        m_countdown = 120;
    }
}

// Picks one of four consecutive words by how far the runner has come since the recorded place: up
// to 100 the first, above 100, 150 and 200 the next ones. At 120 that is firstWord + 1. Only the
// low byte is kept, so a word of 256 would give 0.
void game_StageObjectBossEnemy::RearmFromWords(int32_t firstWord)
{
    const gameCharacter* runner = Runner();
    const float d = (runner != nullptr ? runner->GetPosition()->x : 0.0f) - static_cast<float>(m_recordedX);
    int32_t band = 0;
    if (d > 200.0f)
        band = 3;
    else if (d > 150.0f)
        band = 2;
    else if (d > 100.0f)
        band = 1;
    m_countdown = static_cast<uint8_t>(GetDataWord(firstWord + band) & 0xff);
}

// Returns false when no bullet is free, which lets the caller decide whether to re-arm. The z is
// passed separately so that a shot can start on a lane centre instead of at the boss. Firing with
// the boss's own bullet kind is what lets RemoveAll find the shot later.
bool game_StageObjectBossEnemy::FireBullet(float z, const float size[3], int32_t stateParam, int32_t lifetime)
{
    game_KivtanInherentManager* run = Run();
    game_BulletObjectManager* bullets = run != nullptr ? run->GetBulletManager() : nullptr;
    game_BulletObject* bullet = bullets != nullptr ? bullets->AcquireFree() : nullptr;
    if (bullet == nullptr)
        return false;
    const float* p = GetPositionConst();
    bullet->SetPosition(p[0] - 0.6f, p[1], z);
    bullet->SetSize(size[0], size[1], size[2]);
    bullet->SetAttack(GetCollideDamage());
    bullet->SetKnockback(0);
    bullet->SetSpeed(stateParam);
    bullet->SetPower(GetContactDamage());
    bullet->SetLife(lifetime);
    bullet->Fire(GetBulletKind(), 1, 1, 1);
    return true;
}

// ---- Stone and hurdle -------------------------------------------------------------------------

void game_StageObjectKivtanStone::Init()
{
    GetData()->Offset[2] = -0.315f;
    SetDepthBias(0.00033f);
    AddVulnerable(1);
    AddWeakness(1);
}

void game_StageObjectKivtanStone::SetVariant(int32_t v)
{
    char name[40];
    // The number is held to 0..10 and written with two digits: 3 gives "kivtan_obstruction03" and
    // 14 gives the sheet of 10.
    std::snprintf(name, sizeof name, "kivtan_obstruction%02d", std::clamp(v, 0, 10));
    UseSprite(name, 0);
}

void game_StageObjectKivtanHurdle::Init()
{
    GetData()->Offset[2] = -0.8f;
    SetDepthBias(0.00076f);
    AddVulnerable(1);
    AddWeakness(1);
}

void game_StageObjectKivtanHurdle::SetVariant(int32_t v)
{
    char name[40];
    std::snprintf(name, sizeof name, "kivtan_hurdle%02d", std::clamp(v, 0, 10));
    UseSprite(name, 0);
}

// ---- Robots -------------------------------------------------------------------------------

void game_StageObjectKivtanRobotZako::Init()
{
    AddVulnerable(1);
    SetDepthBias(0.00005f);
}

// Returns true only in the call that wakes the enemy, which callers use for one-time work such as
// a sound. Until the runner is within the sight distance the enemy stands still.
bool game_StageObjectKivtanRobotZako::Activate(bool shadow)
{
    if (!IsRunnerWithin(static_cast<float>(GetStartOffset())))
        return false;
    m_behaviour = 1;
    if (shadow)
        CreateShadow();
    return true;
}

void game_StageObjectKivtanRobotZako::Think()
{
    if (m_behaviour == 0)
        Activate(true);
    else
        ScrollMove();
}

void game_StageObjectKivtanRobotZako::OnDamageFrom(int32_t attacker, int32_t hitKind)
{
    game_StageObjectEnemy::OnDamageFrom(attacker, hitKind);
    // Tested after the base call, because that call may have refused the knock.
    if (IsAirborne())
        SetAnimNo(1);
}

void game_StageObjectKivtanRobotZako::OnKnockLanded()
{
    game_StageObjectEnemy::OnKnockLanded();
    SetAnimNo(0);
}

void game_StageObjectKivtanRobotFly::Init()
{
    GetPosition()[1] += 1.5f;
    game_StageObjectKivtanRobotZako::Init();
}

void game_StageObjectKivtanRobotFly::Think()
{
    const gameCharacter* runner = Runner();
    float* p = GetPosition();
    switch (m_behaviour) {
    case 0:
        Activate(true);
        break;
    case 1: {
        ScrollMove();
        if (runner == nullptr)
            break;
        const float ahead = p[0] - runner->GetPosition()->x;
        // The dive starts when the runner would need about 30 frames to close in: at a speed of
        // 0.15 that is between 1 and 7 units ahead, and no more than 1 unit to the side.
        if (ahead > 1.0f && ahead < runner->GetSpeed() * 30.0f + 2.5f && std::fabs(p[2] - runner->GetPosition()->z) <= 1.0f) {
            m_behaviour = 2;
            // After a knock the robot flies at ground level, so from below 1.0 it uses the gentler
            // drop.
            SetVelocityY(p[1] < 1.0f ? -0.02f : -0.07f);
        }
        break;
    }
    default:
        ScrollMove();
        // The fall slows by 0.0013 per frame and turns into a climb after about 54 frames when it
        // began at -0.07. Without the ground that would be a drop of about 1.9, more than the
        // starting height of 1.5, so the clamp below holds the robot at 0 until it rises.
        AddVelocityY(0.0013f);
        if (p[1] < 0.0f)
            p[1] = 0.0f;
        break;
    }
}

void game_StageObjectKivtanRobotFly::OnKnockLanded()
{
    game_StageObjectKivtanRobotZako::OnKnockLanded();
    // Returning to the flying behaviour lets a robot that survived the hit dive again.
    m_behaviour = 1;
}

void game_StageObjectKivtanRobotFly::GetStatusEffectOffset(float out[3]) const
{
    out[0] = 0.0f, out[1] = -0.2f, out[2] = 0.0f;
}

void game_StageObjectKivtanRobotJet::Think()
{
    if (m_behaviour == 0) {
        if (Activate(true))
            PlaySe(kSoundJet, 0);
    } else {
        ScrollMove();
    }
}

void game_StageObjectKivtanRobotJet::GetStatusEffectOffset(float out[3]) const
{
    out[0] = 0.0f, out[1] = 0.3f, out[2] = 0.1f;
}

void game_StageObjectKivtanRobotMini::Init()
{
    AddVulnerable(2);
    SetDepthBias(0.00005f);
}

void game_StageObjectKivtanRobotMini::Think()
{
    if (m_behaviour == 0)
        Activate(false);
    else
        ScrollMove();
}

void game_StageObjectKivtanRobotTank::SetVariant(int32_t variant)
{
    // Kept because the muzzle distance in Think depends on it.
    m_tankVariant = static_cast<uint8_t>(variant);
    game_StageObjectKivtanRobotZako::SetVariant(variant);
}

void game_StageObjectKivtanRobotTank::Think()
{
    if (m_behaviour == 0) {
        Activate(true);
        return;
    }
    ScrollMove();
    const gameCharacter* runner = Runner();
    const int32_t period = GetDataWord(0);
    // Word 2 is the shortest wait after a shot and word 0 the interval of the attempts: with 100
    // and 40, the first attempt comes at timer 120. If the runner is out of reach then, the timer
    // isn't reset and the next attempt is at 160.
    if (runner == nullptr || GetTimer() < GetDataWord(2) || period <= 0 || GetTimer() % period != 0)
        return;
    const float* p = GetPositionConst();
    const float ahead = p[0] - runner->GetPosition()->x;
    if (!(ahead < 12.0f) || GetLane(p[2]) != GetLane(runner->GetPosition()->z))
        return;
    game_KivtanInherentManager* run = Run();
    game_BulletObjectManager* bullets = run != nullptr ? run->GetBulletManager() : nullptr;
    if (game_BulletObject* bullet = bullets != nullptr ? bullets->AcquireFree() : nullptr) {
        bullet->SetPosition(p[0] - (m_tankVariant < 8 ? 1.2f : 1.6f), p[1], p[2]);
        bullet->SetSize(0.3f, 1.3f, 0.3f);
        bullet->SetAttack(GetCollideDamage());
        bullet->SetKnockback(0);
        bullet->SetSpeed(GetDataWord(1));
        bullet->SetPower(GetContactDamage());
        bullet->SetLife(60);
        bullet->Fire(15, 1, 1, 1);
        PlaySe(kSoundTankShot, 0);
    }
    // Restarts the wait even if no bullet was free.
    ResetTimer();
}

void game_StageObjectKivtanRobotHop::Update()
{
    // The base update may stop the effect or remove the robot, so the effect is fetched only after
    // it.
    game_StageObjectEnemy::Update();
    if (EffectObjectBase* effect = GetStatusEffect()) {
        float offset[3];
        GetStatusEffectOffset(offset);
        const float* p = GetPositionConst();
        const float at[3] = {p[0] + offset[0], p[1] + offset[1], p[2] + offset[2]};
        // The slow mark rides the hop: placed on the robot's status point every frame (its
        // point rises and leans forward while the robot is in the air).
        if (game_EffectManager* effects = Hub()->GetEffectManager())
            effects->SetEffectPosition(effect, at);
    }
}

// Alternates between waiting on the ground (2) and hopping (1). Activate leaves 1 behind, which is
// overwritten with 2 so that the robot waits 21 frames before its first hop. It moves along the
// course only while in the air.
void game_StageObjectKivtanRobotHop::Think()
{
    float* p = GetPosition();
    switch (m_behaviour) {
    case 0:
        if (Activate(true)) {
            m_behaviour = 2;
            ResetTimer();
            SetAnimNo(0);
        }
        break;
    case 2:
        if (GetTimer() > 20) {
            m_behaviour = 1;
            ResetTimer();
            // With 0.01 taken off per frame, a rise of 0.2 peaks at about 2.1 units and lands
            // after about 41 frames.
            SetVelocityY(0.2f);
            SetAnimNo(1);
            PlaySe(kSoundHop, 0);
        }
        break;
    default:
        AddVelocityY(-0.01f);
        ScrollMove();
        if (p[1] <= 0.0f) {
            m_behaviour = 2;
            ResetTimer();
            SetVelocityX(0.0f);
            SetVelocityY(0.0f);
            p[1] = 0.0f;
            SetAnimNo(0);
        }
        break;
    }
}

void game_StageObjectKivtanRobotHop::GetStatusEffectOffset(float out[3]) const
{
    const bool jumping = GetAnimNo() == 1;
    out[0] = 0.0f, out[1] = jumping ? 0.8f : 0.3f, out[2] = jumping ? 0.4f : 0.1f;
}

void game_StageObjectKivtanRobotHard::Think()
{
    const gameCharacter* runner = Runner();
    switch (m_behaviour) {
    case 0:
        if (Activate(true))
            ResetTimer();
        break;
    case 1: {
        ScrollMove();
        // Equality makes this a single check at one moment, not a standing condition. Unless the
        // robot is already behind the runner, the timer restarts and the check comes round again.
        if (runner == nullptr || GetTimer() != GetDataWord(0))
            break;
        const float* p = GetPositionConst();
        const float ahead = p[0] - runner->GetPosition()->x;
        if (ahead < 0.0f)
            break;  // behind the runner: no lane change
        ResetTimer();
        if (ahead < 10.0f && std::fabs(p[2] - runner->GetPosition()->z) > kLaneGap) {
            // Moves one lane at most, even if the runner is further away; the next check can bring
            // it closer.
            GetLaneDelta(&m_from, &m_to);
            m_behaviour = 2;
            m_counter = 0;
        }
        break;
    }
    default:
        ScrollMove();
        if (MoveBetweenLanes(m_from, m_to, m_counter++, 30)) {
            m_behaviour = 1;
            ResetTimer();
        }
        break;
    }
}

void game_StageObjectKivtanRobotHard::OnDamage(int32_t attacker, int32_t hitKind, int32_t skill)
{
    game_StageObjectEnemy::OnDamage(attacker, hitKind, skill);
    PlaySe(kSoundHardHit, 0);
}

void game_StageObjectKivtanRobotHard::GetStatusEffectOffset(float out[3]) const
{
    out[0] = 0.0f, out[1] = 0.1f, out[2] = 0.0f;
}

void game_StageObjectKivtanRobotCluster::Init()
{
    game_StageObjectKivtanRobotZako::Init();
    Hide();  // the members are the cluster item; the robot itself is drawn invisible
}

void game_StageObjectKivtanRobotCluster::Think()
{
    if (m_behaviour != 0) {
        ScrollMove();
        return;
    }
    if (!Activate(false))
        return;
    if (game_EventManager* events = Hub()->GetEventManager()) {
        m_cluster = events->CreateEventItemOf(this, kEventItemEnemyCluster, GetPositionConst(), true);
        if (m_cluster != nullptr) {
            m_cluster->SetPhase(1);
            m_cluster->SetAreaParam0(0.3f);
            m_cluster->SetAreaParam1(0.35f);
            m_cluster->SetAreaParam2(0.25f);
        }
    }
    // The loss shown by the members is measured from the hit points at waking.
    m_shownHitPoints = static_cast<uint16_t>(GetHitPoints());
    m_accumulator = 0.0f;
}

void game_StageObjectKivtanRobotCluster::OnDamage(int32_t attacker, int32_t hitKind, int32_t skill)
{
    game_StageObjectEnemy::OnDamage(attacker, hitKind, skill);
    if (m_cluster == nullptr)
        return;
    const int32_t current = GetHitPoints();
    const int32_t maximum = std::max(GetMaxHitPoints(), 1);
    // Turns lost hit points into twelfths of the maximum and carries the fraction to the next hit.
    // Of 100 hit points, losing 30 gives about 3.6 and removes 3 members; losing 10 more gives
    // about 4.8 and removes 1. The small addition keeps rounding from leaving an exact whole
    // number just short.
    const float h = m_accumulator + static_cast<float>(m_shownHitPoints - current) / static_cast<float>(maximum) * 12.0f +
                    0.0005f;
    const int32_t lost = static_cast<int32_t>(h) - static_cast<int32_t>(m_accumulator);
    if (lost > 0)
        m_cluster->RemoveMembers(lost);
    m_accumulator = h;
    m_shownHitPoints = static_cast<uint16_t>(std::max(current, 0));
}

void game_StageObjectKivtanRobotCluster::DropRewards()
{
    game_StageObjectEnemy::DropRewards();
    if (m_cluster != nullptr)
        m_cluster->SetPhase(3);
    // Clearing the pointer makes OnRemoved, which Defeat calls later, skip the item that has
    // already been ended.
    m_cluster = nullptr;
}

void game_StageObjectKivtanRobotCluster::OnRemoved()
{
    if (m_cluster != nullptr)
        m_cluster->SetPhase(3);
    m_cluster = nullptr;
}

// ---- Bosses -------------------------------------------------------------------------------

void game_StageObjectKivtanRobotBossLaser::WatchRunner()
{
    if (GetTimer() <= 20)
        return;
    const gameCharacter* runner = Runner();
    const float gap = runner != nullptr ? std::fabs(runner->GetPosition()->z - GetPositionConst()[2]) : 0.0f;
    // Word 1 limits the chases counted since this method last chose to attack; when they are used
    // up, the boss fires even from another lane.
    if (gap >= kLaneGap && m_chase < GetDataWord(1)) {
        GetLaneDelta(&m_from, &m_to);
        SetMove(kMoveChase);
        ++m_chase;
    } else {
        SetMove(kMoveAttack);
        m_chase = 0;
    }
}

void game_StageObjectKivtanRobotBossLaser::Attack()
{
    // The first pass sees m_moveTimer at 1, because Think has just advanced it, so the laser is
    // fired once per attack.
    if (m_moveTimer <= 1)
        Fire();
    if (m_moveTimer >= 120) {
        const int32_t a = std::max(GetDataWord(3), 1);
        // From frame 120 the boss alternates between aiming and sliding, each for word 3 frames.
        // With 40, frames 160 to 199 keep reading the lanes with the sweep timer held back, and
        // 200 to 239 slide to the lane read last. The lower limit of 1 avoids a remainder by zero.
        if (m_moveTimer % (2 * a) < a) {
            GetLaneDelta(&m_from, &m_to);
            m_sweepTimer = 0;
        } else {
            MoveBetweenLanes(m_from, m_to, m_sweepTimer, GetDataWord(0));
        }
        ++m_sweepTimer;
        game_KivtanInherentManager* run = Run();
        game_BulletObjectManager* bullets = run != nullptr ? run->GetBulletManager() : nullptr;
        if (game_BulletObject* laser = bullets != nullptr ? bullets->FindActiveOfKind(GetBulletKind()) : nullptr) {
            const float* p = GetPositionConst();
            // The laser has to be moved along with the boss, since Fire only gave it a starting
            // position.
            laser->SetPosition(p[0] - 0.6f, p[1], p[2]);
        }
    }
    // Word 2 is also the life given to the laser, so the attack lasts 90 counts longer than that.
    if (m_moveTimer == GetDataWord(2) + 90)
        SetMove(kMoveWatch);
}

bool game_StageObjectKivtanRobotBossLaser::Fire()
{
    const float size[3] = {0.4f, 1.2f, 0.75f};
    return FireBullet(GetPositionConst()[2], size, 15, GetDataWord(2));
}

void game_StageObjectKivtanRobotBossDodge::WatchRunner()
{
    if (m_countdown == 0)
        SetMove(kMoveAttack);
}

void game_StageObjectKivtanRobotBossDodge::Attack()
{
    Fire();
    SetMove(kMoveWatch);
}

bool game_StageObjectKivtanRobotBossDodge::Fire()
{
    const float size[3] = {0.4f, 0.4f, 0.75f};
    // Without a free bullet the countdown stays as it is, so a boss still at 0 goes from watching
    // to attacking again and retries.
    if (!FireBullet(GetPositionConst()[2], size, GetDataWord(1), 300))
        return false;
    RearmCountdown();
    return true;
}

void game_StageObjectKivtanRobotBossToge::DispatchMove()
{
    if (m_move == kMoveAttack)
        return;  // the spike boss attacks from its watch and chase
    game_StageObjectBossEnemy::DispatchMove();
}

void game_StageObjectKivtanRobotBossToge::Attack()
{
    if (m_countdown != 0)
        return;
    // Re-armed even when no bullet is free.
    RearmCountdown();
    Fire();
}

void game_StageObjectKivtanRobotBossToge::WatchRunner()
{
    // Attacks before the 30-frame wait is tested, so the wait delays only the lane change, not the
    // shots.
    Attack();
    const gameCharacter* runner = Runner();
    if (runner == nullptr || GetTimer() <= 30)
        return;
    if (std::fabs(runner->GetPosition()->z - GetPositionConst()[2]) > kLaneGap) {
        GetLaneDelta(&m_from, &m_to);
        SetMove(kMoveChase);
    }
}

void game_StageObjectKivtanRobotBossToge::MoveToRunnerLane(uint8_t& from, uint8_t& to, uint16_t& timer)
{
    Attack();
    if (!MoveBetweenLanes(from, to, timer, GetDataWord(0)))
        return;
    const gameCharacter* runner = Runner();
    // While the runner shares the lane, the move stays at chase: the slide counts as finished on
    // every pass and the boss goes on firing from there. It returns to watching once the runner
    // leaves the lane.
    if (runner != nullptr && GetLane(GetPositionConst()[2]) != GetLane(runner->GetPosition()->z))
        SetMove(kMoveWatch);
}

bool game_StageObjectKivtanRobotBossToge::Fire()
{
    const float size[3] = {0.4f, 0.4f, 0.75f};
    // The spike starts on the lane's centre, even while the boss is between lanes.
    return FireBullet(kLanes[GetLane(GetPositionConst()[2])], size, GetDataWord(1), 600);
}

