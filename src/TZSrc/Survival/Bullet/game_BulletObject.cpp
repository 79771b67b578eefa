/*
 * Runs a fixed pool of 64 bullet slots and the behaviour state living inside each one. Firing code
 * takes a free slot, sets its fields and calls Fire, which builds a state in the slot's own
 * buffer; a slot counts as active exactly while its state pointer is set. The manager's Update
 * then steps the active slots: state first, life second, Kill at the end, which zeroes the fields
 * for the next user. States reach the player, weapon rows, effects and sounds through the detail
 * helpers, and nearly all of those answer with null, zero or a default when the source is absent.
 */
#include "TZSrc/Survival/Bullet/game_BulletObject.h"

#include <cstdlib>
#include <cstring>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/SequencePhases.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Survival/Bullet/detail/BulletCommon.h"
#include "TZSrc/Survival/SurvivalIngameMaster.h"
#include "TZSrc/Survival/SurvivalWeaponData.h"

namespace Scene::MainGame::Kivtan::Bullet {

namespace {

// One counter for every bullet of the program.
int32_t g_serialCounter = 0;

game_EffectManager* Effects() { return game_MainGameCommon::GetInstance()->GetEffectManager(); }

}  // namespace

// ---- Shared helpers of the states -------------------------------------------------------------

namespace detail {

gameCharacter* Player()
{
    gameCharacterManager* characters = game_MainGameCommon::GetInstance()->GetCharacterManager();
    return characters != nullptr ? characters->GetCharacter(0) : nullptr;
}

void PlayerPosition(float out[3])
{
    const gameCharacter* c = Player();
    const CharacterVec3* p = c != nullptr ? c->GetPosition() : nullptr;
    out[0] = p != nullptr ? p->x : 0.0f, out[1] = p != nullptr ? p->y : 0.0f, out[2] = p != nullptr ? p->z : 0.0f;
}

void PlayerPrevPosition(float out[3])
{
    const gameCharacter* c = Player();
    const CharacterVec3* p = c != nullptr ? c->GetPrevPosition() : nullptr;
    out[0] = p != nullptr ? p->x : 0.0f, out[1] = p != nullptr ? p->y : 0.0f, out[2] = p != nullptr ? p->z : 0.0f;
}

// The rank is clamped so the result can index a four-entry table such as kLaneZ: -1 gives 0, 5
// gives 3. Without a player the lane is 0.
int32_t PlayerLane()
{
    const gameCharacter* c = Player();
    const int32_t lane = c != nullptr ? c->GetRank() : 0;
    return lane < 0 ? 0 : (lane > 3 ? 3 : lane);
}

bool PlayerTechnique(int32_t id, int32_t* value)
{
    *value = 0;
    const gameCharacter* c = Player();
    int32_t level = 0;
    return c != nullptr && c->GetTechnique(id, &level, value);
}

// The level comes from the slot's fields, so a first state can look up its row only because Fire
// stores the level before building it.
const WeaponSettingRow* RowOf(const game_BulletObject& bullet, int32_t weaponType)
{
    const SurvivalWeaponData* weapons = bullet.Manager().RunData().weapons;
    return weapons != nullptr ? weapons->GetWeaponRow(weaponType, bullet.GetLevel()) : nullptr;
}

int32_t MasterWord(const game_BulletObject& bullet, int32_t word)
{
    const SurvivalIngameMaster* master = bullet.Manager().RunData().master;
    return master != nullptr ? master->GetWordAt(word) : 0;
}

const char* ByTier(const game_BulletObject& bullet, const char* const names[3])
{
    const int32_t tier = bullet.GetTier();
    // Levels 1 to 5 take names[0], 6 to 10 names[1], and 11 upwards names[2]: level 16 has tier 3,
    // which is held at 2.
    return names[tier < 0 ? 0 : (tier > 2 ? 2 : tier)];
}

EffectObjectBase* PlayAt(const char* name, const float at[3], int32_t flip, float scale)
{
    game_EffectManager* effects = Effects();
    if (effects == nullptr || name == nullptr)
        return nullptr;
    EffectPlayRequest request;
    request.name = name;
    request.position = at;
    request.mirror = flip;
    request.layer = 13;
    request.scale = scale;
    return effects->PlayEffect(request);
}

bool IsEffectAlive(EffectObjectBase* handle)
{
    game_EffectManager* effects = Effects();
    return handle != nullptr && effects != nullptr && effects->FindActiveEffect(handle) != nullptr;
}

bool EffectLength(EffectObjectBase* handle, float* length)
{
    game_EffectManager* effects = Effects();
    // On failure the caller's length is left as it was, so the return value must be checked before
    // using it.
    const float* vector = handle != nullptr && effects != nullptr ? effects->FindEffectVectorOf(EffectSerialOf(handle)) : nullptr;
    if (vector == nullptr)
        return false;
    *length = vector[0];
    return true;
}

void Se(int32_t number) { PlaySe(number, 0); }

void RestartSe(int32_t number)
{
    StopSeGroup(number);
    PlaySe(number, 0);
}

int32_t RandomInt(int32_t lo, int32_t hi) { return GetRandRange(lo, hi, 0); }

BurstState::BurstState(game_BulletObject* owner, void* buffer, const char* endName, float scale, bool explosion)
    : game_BulletState(owner, buffer)
{
    game_BulletObject& b = Owner();
    b.StopEffects();
    // The end effect is not among the slot's held effects, so the StopEffects in a later Kill does
    // not cut it short.
    PlayAt(endName, b.GetPosition(), 0, scale);
    // Built inside a step, the burst loses one frame at once: the same step counts 30 down to 29,
    // and thirty more steps follow, the last one killing the bullet.
    b.SetLife(30);
    if (!explosion)
        b.SetHitActive(false);
    Se(explosion ? kSeExplosion : kSeBurst);
}

void ImpactSpark(game_BulletObject& bullet, const char* name, float scale, bool listed)
{
    EffectObjectBase* spark = PlayAt(name, bullet.GetPosition(), 0, scale);
    if (listed && spark != nullptr)
        bullet.Manager().AddImpactEffect(spark);
}

}  // namespace detail

// ---- The state base ------------------------------------------------------------------------------

game_BulletState::game_BulletState(game_BulletObject* owner, void* buffer) : m_owner(owner), m_buffer(buffer)
{
    // The buffer may still hold the bytes of the state before this one. Clearing them lets each
    // derived state start with its data at zero.
    std::memset(m_data, 0, sizeof m_data);
}

float game_BulletState::GetEffectScale(int32_t weaponType) const
{
    const WeaponSettingRow* row = weaponType <= 12 ? detail::RowOf(Owner(), weaponType) : nullptr;
    // Written as "not above 0" so that a NaN is refused too, and the division below never sees a
    // zero. With effect_scale 1.2, row size y 0.5 and a bullet size y of 0.75 the result is 1.2 x
    // 1.5 = 1.8.
    if (row == nullptr || !(row->size_y > 0.0f) || !(row->effect_scale > 0.0f))
        return 1.0f;
    return row->effect_scale * (Owner().GetSize()[1] / row->size_y);
}

float game_BulletState::GetSizeRatio(int32_t weaponType) const
{
    const WeaponSettingRow* row = weaponType <= 12 ? detail::RowOf(Owner(), weaponType) : nullptr;
    if (row == nullptr || !(row->size_y > 0.0f))
        return 1.0f;
    return Owner().GetSize()[1] / row->size_y;
}

// ---- One slot ------------------------------------------------------------------------------------

game_BulletObject::game_BulletObject(game_BulletObjectManager* manager)
    : m_manager(manager), m_f(static_cast<BulletFields*>(std::calloc(1, sizeof(BulletFields)))),
      m_buffer(::operator new(kBulletStateSize, std::align_val_t{alignof(std::max_align_t)}))
{
    if (m_f == nullptr)
        throw std::bad_alloc();
}

game_BulletObject::~game_BulletObject()
{
    // The state lives in m_buffer, so its destructor has to run before the buffer is released.
    // Only Kill calls OnRemove and stops the effects; destroying the slot does neither.
    if (m_state != nullptr)
        m_state->~game_BulletState();
    std::free(m_f);
    ::operator delete(m_buffer, std::align_val_t{alignof(std::max_align_t)});
}

void game_BulletObject::SetPosition(float x, float y, float z)
{
    m_f->position[0] = x, m_f->position[1] = y, m_f->position[2] = z;
}

void game_BulletObject::SetSize(float x, float y, float z)
{
    m_f->size[0] = x, m_f->size[1] = y, m_f->size[2] = z;
}

EffectObjectBase* game_BulletObject::GetEffect(int32_t index) const
{
    return index >= 0 && index < 3 ? m_f->effects[index] : nullptr;
}

void game_BulletObject::GetHitCentre(float out[3]) const
{
    std::memcpy(out, m_f->position, sizeof m_f->position);
    // With position x 2 and size x 4, anchor 1 puts the centre at 4 (the box spans 2 to 6) and
    // anchor 2 puts it at 0 (-2 to 2). Any other anchor leaves the position as the centre.
    if (m_f->hitAnchor == 1)
        out[0] += m_f->size[0] * 0.5f;
    else if (m_f->hitAnchor == 2)
        out[0] -= m_f->size[0] * 0.5f;
}

void game_BulletObject::SetSerialCounter(int32_t value) { g_serialCounter = value; }
int32_t game_BulletObject::GetSerialCounter() { return g_serialCounter; }

void game_BulletObject::NewSerial()
{
    // Wraps as a 32-bit word; 0 is never a serial.
    g_serialCounter = static_cast<int32_t>(static_cast<uint32_t>(g_serialCounter) + 1u);
    // A counter of -1 steps to 0 and is moved on to 1, which keeps live serials apart from the 0
    // in a free slot's zeroed fields.
    if (g_serialCounter == 0)
        g_serialCounter = 1;
    m_f->serial = g_serialCounter;
}

// The fields set beforehand are kept, not cleared, so position, size, life and damage must be set
// before this call for the first state to see them.
void game_BulletObject::Fire(int32_t kind, int32_t level, int32_t side, int32_t volley)
{
    if (m_state != nullptr) {
        m_state->~game_BulletState();
        m_state = nullptr;
    }
    NewSerial();
    m_f->kind = static_cast<uint8_t>(kind);
    m_f->level = static_cast<uint8_t>(level);
    m_f->side = static_cast<uint8_t>(side);
    m_f->volley = static_cast<uint8_t>(volley);
    m_f->hitActive = 1;
    // The state pointer names the buffer before the first state is built: a state's
    // construction may hand over at once.
    m_state = static_cast<game_BulletState*>(m_buffer);
    // The three families are asked in turn, and null means the kind belongs to another one. The
    // plain state is the last resort, so a fired slot always ends up with a state.
    game_BulletState* built = detail::BuildShotState(this, m_buffer, kind, level);
    if (built == nullptr)
        built = detail::BuildCompanionState(this, m_buffer, kind);
    if (built == nullptr)
        built = detail::BuildEnemyShotState(this, m_buffer, kind);
    if (built == nullptr)
        built = BuildState<game_BulletState>(this, m_buffer);
    // The builders' results serve only as a found-or-not test. A first state may already have
    // replaced itself through Become, so the pointer is taken afresh from the buffer, where the
    // newest state sits.
    m_state = std::launder(static_cast<game_BulletState*>(m_buffer));
}

EffectObjectBase* game_BulletObject::AttachEffect(const char* name, int32_t flip, float scale)
{
    game_EffectManager* effects = Effects();
    if (m_f->effectCount >= 3 || effects == nullptr || name == nullptr)
        return nullptr;
    EffectPlayRequest request;
    request.name = name;
    request.position = m_f->position;  // the effect follows the bullet
    request.mirror = flip;
    request.layer = 13;
    request.player = -1;
    request.attach = 1;
    request.scale = scale;
    EffectObjectBase* handle = effects->PlayEffect(request);
    // The place is used up even when the manager returned null, so GetEffect can give null below
    // the effect count; StopEffects skips such entries.
    m_f->effects[m_f->effectCount++] = handle;
    return handle;
}

void game_BulletObject::StopEffects()
{
    game_EffectManager* effects = Effects();
    for (int32_t i = 0; i < m_f->effectCount && i < 3; ++i) {
        if (effects != nullptr && m_f->effects[i] != nullptr)
            effects->StopEffect(m_f->effects[i]);
        m_f->effects[i] = nullptr;
    }
    m_f->effectCount = 0;
}

// The order matters: the effects are stopped while their handles are still stored, OnRemove runs
// while the other fields can still be read, and the fields are zeroed last. A second call finds no
// state and does nothing.
void game_BulletObject::Kill()
{
    if (m_state == nullptr)
        return;
    StopEffects();
    m_state->OnRemove();
    m_state->~game_BulletState();
    m_state = nullptr;
    std::memset(m_f, 0, sizeof *m_f);
}

void game_BulletObject::Step()
{
    // While a sequence runs the bullet is frozen whole: neither its position nor its life moves.
    if (m_state == nullptr || game_MainGameCommon::GetInstance()->IsSequenceRunning())
        return;
    // Saved before the update, so previous to current position is exactly this step's movement.
    // Until the first step the previous position is still zero.
    std::memcpy(m_f->previous, m_f->position, sizeof m_f->position);
    m_state->Update();
    // The update may have killed its own bullet, in which case the slot is already cleared.
    if (m_state == nullptr)
        return;
    // Tested after the update, so a state that sets its life to 0 is removed in the same step.
    if (m_f->life == 0)
        Kill();
    else
        --m_f->life;
}

// ---- The pool ------------------------------------------------------------------------------------

game_BulletObjectManager::game_BulletObjectManager()
{
    m_slots.reserve(kSlots);
    for (int32_t i = 0; i < kSlots; ++i)
        m_slots.push_back(std::make_unique<game_BulletObject>(this));
}

game_BulletObjectManager::~game_BulletObjectManager() = default;

// The slot is not reserved: it becomes active only in Fire, so asking twice without firing returns
// the same one.
game_BulletObject* game_BulletObjectManager::AcquireFree()
{
    const MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager();
    if (sequence == nullptr || !sequence->CheckPhase(kSubPlay, -1))
        return nullptr;
    for (const auto& slot : m_slots)
        if (!slot->IsActive())
            return slot.get();
    return nullptr;
}

void game_BulletObjectManager::Update()
{
    // A bullet fired during this pass into a higher slot is stepped in the same pass; one in a
    // lower slot waits for the next update.
    for (const auto& slot : m_slots)
        if (slot->IsActive())
            slot->Step();
    for (auto it = m_impacts.begin(); it != m_impacts.end();) {
        if (detail::IsEffectAlive(*it)) {
            ++it;
            continue;
        }
        it = m_impacts.erase(it);
        --m_impactCount;
    }
}

// Live bullets and the run data are left alone, and listed sparks are forgotten without being
// stopped. RemoveAll(0) is what clears the slots.
void game_BulletObjectManager::Reset()
{
    m_droneSSide = 1;
    m_droneHSide = 0;
    m_struck.clear();
    m_impacts.clear();
    m_impactCount = 0;
}

void game_BulletObjectManager::RemoveAll(int32_t kind)
{
    for (const auto& slot : m_slots)
        if (slot->IsActive() && (kind == 0 || slot->GetKind() == kind))
            slot->Kill();
}

game_BulletObject* game_BulletObjectManager::GetSlot(int32_t index)
{
    return index >= 0 && index < kSlots ? m_slots[static_cast<size_t>(index)].get() : nullptr;
}

const game_BulletObject* game_BulletObjectManager::GetSlot(int32_t index) const
{
    return index >= 0 && index < kSlots ? m_slots[static_cast<size_t>(index)].get() : nullptr;
}

game_BulletObject* game_BulletObjectManager::FindActiveOfKind(int32_t kind)
{
    for (const auto& slot : m_slots)
        if (slot->IsActive() && slot->GetKind() == kind)
            return slot.get();
    return nullptr;
}

void game_BulletObjectManager::NotifyPlayerDamaged()
{
    for (const auto& slot : m_slots)
        if (slot->IsActive() && slot->GetSide() == 0)
            slot->GetState()->OnPlayerDamaged();
}

void game_BulletObjectManager::PrepareWeapon(int32_t kind, int32_t level)
{
    switch (kind) {
    case kBulletBarrier:
    case kBulletSatellite:
    case kBulletLaser:
        RemoveAll(kind);
        break;
    case kBulletDroneS:
    case kBulletDroneH:
        // Levels 1, 6 and 11 are where the tier, and with it the look, changes. Going from 5 to 6
        // removes the old drones, while going from 6 to 7 keeps them.
        if (level % 5 == 1)
            RemoveAll(kind);
        break;
    default:
        break;
    }
}

void game_BulletObjectManager::AddImpactEffect(EffectObjectBase* handle)
{
    // Room is made before adding, so the list stays at 64: the 65th spark drops it to 63 and then
    // fills it again. Ended sparks leave the list only in Update, so the oldest may be over
    // already and is stopped only if still alive.
    if (m_impactCount >= kImpactEffects && !m_impacts.empty()) {
        EffectObjectBase* oldest = m_impacts.front();
        if (detail::IsEffectAlive(oldest))
            if (game_EffectManager* effects = Effects())
                effects->StopEffect(oldest);
        m_impacts.pop_front();
        --m_impactCount;
    }
    m_impacts.push_back(handle);
    ++m_impactCount;
}

}  // namespace Scene::MainGame::Kivtan::Bullet
