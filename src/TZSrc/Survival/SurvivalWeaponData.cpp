/*
 * Keeps player 0's six weapon slots and turns the ready ones into bullets, using the rows that
 * Load reads. Load has to run before any firing, since unread rows hold zeros. AddWeapon fills or
 * raises a slot, TickCooldowns shortens its wait, and at 0 FireWeapons starts a volley in which
 * FireShot sets up each bullet and writes the next wait. Slots fill from the front and are not
 * emptied here, so loops may stop at the first free one. Techniques are asked for anew at each
 * use, so a changed value counts from the next call.
 */
#include "TZSrc/Survival/SurvivalWeaponData.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "TZSrc/Survival/Bullet/game_BulletObject.h"
#include "TZSrc/Survival/SurvivalJson.h"

namespace {

using survival_json::As;
using survival_json::Float;
using survival_json::Integer;
using survival_json::Row;

const char* const kWeaponNames[kWeaponTypeCount] = {"",        "WATERSHOT", "GRENADE", "BLADE",   "BALL",
                                                    "THUNDER", "BARRIER",   "SATELLITE", "LASER", "3WAY",
                                                    "MISSILE", "DRONE_S",   "DRONE_H"};

// Volleys between halved cooldowns under technique 14, by type and the technique's value - 1.
constexpr int32_t kWeaponBurstTable[kWeaponTypeCount][3] = {
    {0, 0, 0}, {8, 5, 3}, {4, 3, 2}, {10, 7, 5}, {5, 4, 3}, {3, 2, 1}, {0, 0, 0},
    {0, 0, 0}, {0, 0, 0}, {8, 5, 3}, {5, 3, 2},  {8, 5, 3}, {5, 3, 2}};

constexpr int32_t kTechniquePower = 11;
constexpr int32_t kTechniqueCooldown = 12;
constexpr int32_t kTechniqueSize = 13;
constexpr int32_t kTechniqueVolleys = 14;
constexpr int32_t kTechniqueSpeed = 15;
constexpr int32_t kTechniqueMaxLevelBase = 30;
constexpr int32_t kBaseMaxLevel = 10;

int32_t TypeOfName(const std::string& name)
{
    // Index 0 means no weapon, so the search starts at 1. An unknown name ends as kWeaponNone,
    // which makes Load skip the row.
    for (int32_t t = 1; t < kWeaponTypeCount; ++t)
        if (name == kWeaponNames[t])
            return t;
    return kWeaponNone;
}

}  // namespace

int32_t GetBulletKindOfWeapon(int32_t type)
{
    if (type >= 1 && type <= 11)
        return type;
    // Kind 12 is never returned: FireShot reaches it by adding 1 to kind 11, just as 14 follows
    // from 13.
    return type == kWeaponDroneH ? 13 : 1;
}

void SurvivalWeaponData::Load(const char* text)
{
    survival_json::ForEachRow(text, [this](const Row& row) {
        const int32_t type = TypeOfName(survival_json::Text(row, "weapon_type"));
        if (type == kWeaponNone)
            return;
        const int64_t level = Integer(row, "level");
        // The level becomes an array index below, so a row outside 1..15 is dropped before it can
        // write past the table.
        if (level < 1 || level > kWeaponLevelMax)
            return;
        WeaponSettingRow& r = m_rows[type][level - 1];
        r.attack = As<uint16_t>(row, "attack");
        r.freq = As<uint16_t>(row, "freq");
        r.speed = Float(row, "speed");
        r.duration = As<uint16_t>(row, "duration");
        r.knockback = As<uint8_t>(row, "knockback");
        r.shots_num = As<uint8_t>(row, "shots_num");
        r.offset_y = Float(row, "offset_y");
        r.offset_x = Float(row, "offset_x");
        r.size_z = Float(row, "size_z");
        r.size_y = Float(row, "size_y");
        r.size_x = Float(row, "size_x");
        r.size_sub_z = Float(row, "size_sub_z");
        r.size_sub_y = Float(row, "size_sub_y");
        r.size_sub_x = Float(row, "size_sub_x");
        r.effect_scale = Float(row, "effect_scale");
        // The text id's number takes three characters: more is a data fault.
        const int64_t desc = Integer(row, "desc");
        if (desc > 999 || desc < -99)
            throw std::runtime_error("key \"desc\": " + std::to_string(desc) + " has more than three characters");
        // Padding keeps the number at three characters: 7 gives "007" and -5 gives "-05". With the
        // 20 characters before it and the terminator, 24 of the 32 bytes are used.
        std::snprintf(r.desc, sizeof r.desc, "DUNEX_WEAPONDetails_%03d", static_cast<int>(desc));
        r.specif_param = As<int32_t>(row, "specif_param");
    });
}

int32_t SurvivalWeaponData::Technique(int32_t k) const
{
    int32_t value = 0;
    return technique && technique(k, &value) ? value : 0;
}

bool SurvivalWeaponData::HasTechnique(int32_t k, int32_t* value) const
{
    *value = 0;
    return technique && technique(k, value);
}

int32_t SurvivalWeaponData::SlotOf(int32_t type) const
{
    // A free slot ends the search, because no held weapon can stand behind it.
    for (int32_t i = 0; i < kWeaponSlotCount && m_type[i] != kWeaponNone; ++i)
        if (m_type[i] == type)
            return i;
    return -1;
}

void SurvivalWeaponData::AddWeapon(int32_t type)
{
    if (type <= kWeaponNone || type >= kWeaponTypeCount)
        return;
    for (int32_t i = 0; i < kWeaponSlotCount; ++i) {
        if (m_type[i] == kWeaponNone) {
            m_type[i] = type;
            m_level[i] = 1;
            // Without technique 14 the value is 0 and the column clamps from -1 to 0, so the
            // counter is set up even then. For a blade, value 2 picks column 1 and a counter of 7.
            // Raising the weapon later leaves the counter as it is.
            const int32_t column = std::clamp(Technique(kTechniqueVolleys) - 1, 0, 2);
            m_burst[i] = kWeaponBurstTable[type][column];
            break;
        }
        if (m_type[i] == type) {
            // The bound here is the size of the table. The lower limit that depends on techniques
            // is applied by CanOffer, so a caller that skips CanOffer can go beyond it.
            if (m_level[i] < kWeaponLevelMax) {
                m_cooldown[i] = 0;
                ++m_level[i];
            }
            break;
        }
    }
    if (prepareWeapon)
        prepareWeapon(GetBulletKindOfWeapon(type), GetWeaponLevel(type));
}

void SurvivalWeaponData::TickCooldowns()
{
    if (!inPlay || !inPlay())
        return;
    for (int32_t i = 0; i < kWeaponSlotCount && m_type[i] != kWeaponNone; ++i)
        if (m_cooldown[i] > 0)
            --m_cooldown[i];
}

const WeaponSettingRow* SurvivalWeaponData::GetWeaponRow(int32_t type, int32_t level) const
{
    if (type < 1 || type >= kWeaponTypeCount || level < 1 || level > kWeaponLevelMax)
        return nullptr;
    return &m_rows[type][level - 1];
}

int32_t SurvivalWeaponData::GetSlotWeapon(int32_t index) const
{
    return index >= 0 && index < kWeaponSlotCount ? m_type[index] : kWeaponNone;
}

int32_t SurvivalWeaponData::GetWeaponLevel(int32_t type) const
{
    const int32_t i = SlotOf(type);
    return i >= 0 ? m_level[i] : 0;
}

int32_t SurvivalWeaponData::GetCooldown(int32_t type) const
{
    const int32_t i = SlotOf(type);
    return i >= 0 ? m_cooldown[i] : 0;
}

int32_t SurvivalWeaponData::GetBurstCounter(int32_t type) const
{
    const int32_t i = SlotOf(type);
    return i >= 0 ? m_burst[i] : 0;
}

float SurvivalWeaponData::GetCooldownRate(int32_t type) const
{
    const int32_t i = SlotOf(type);
    // The full cooldown is 0 until the slot has finished its first volley, and dividing by it must
    // be avoided.
    if (i < 0 || m_fullCooldown[i] == 0)
        return 0.0f;
    return std::clamp(static_cast<float>(m_cooldown[i]) / static_cast<float>(m_fullCooldown[i]), 0.0f, 1.0f);
}

int32_t SurvivalWeaponData::GetMaxWeaponLevel(int32_t type) const
{
    // Each type has its own technique for the limit: type 3 asks for technique 33. A value of 2
    // gives 12 levels, and a value of 7 would give 17 but is cut to 15.
    const int32_t k = type >= 1 && type < kWeaponTypeCount ? kTechniqueMaxLevelBase + type : 0;
    return std::min(kBaseMaxLevel + Technique(k), kWeaponLevelMax);
}

bool SurvivalWeaponData::CanOffer(int32_t type) const
{
    if (type == kWeaponNone)
        return false;
    const int32_t i = SlotOf(type);
    return i < 0 || m_level[i] < GetMaxWeaponLevel(type);
}

void SurvivalWeaponData::ListLevelUpChoices(std::vector<int32_t>& list, bool upgradesOnly) const
{
    list.clear();
    // Slots fill in order, so a weapon in the last one proves that all six are taken and no new
    // type would fit.
    if (upgradesOnly || m_type[kWeaponSlotCount - 1] != kWeaponNone) {
        for (int32_t i = 0; i < kWeaponSlotCount; ++i)
            if (m_type[i] != kWeaponNone && CanOffer(m_type[i]))
                list.push_back(m_type[i]);
        return;
    }
    for (int32_t t = 1; t < kWeaponTypeCount; ++t)
        if (CanOffer(t))
            list.push_back(t);
}

void SurvivalWeaponData::FireWeapons()
{
    if (bullets == nullptr)
        return;
    for (int32_t i = 0; i < kWeaponSlotCount && m_type[i] != kWeaponNone; ++i) {
        const int32_t type = m_type[i];
        if (m_cooldown[i] > 0)
            continue;
        // For these two types the bullet kind equals the type number, so the type can be passed as
        // the kind. The slot's cooldown stays at 0 meanwhile, and the weapon fires on the first
        // call after its bullets are gone.
        if ((type == kWeaponBarrier || type == kWeaponSatellite) && bullets->FindActiveOfKind(type) != nullptr)
            continue;
        const WeaponSettingRow* row = GetWeaponRow(type, m_level[i]);
        if (row == nullptr)
            continue;
        int32_t volleys = 0;
        const bool burst = HasTechnique(kTechniqueVolleys, &volleys);
        int32_t count = row->shots_num;
        // Satellites use technique 14 for extra bullets, at most 3: shots_num 2 with value 5 makes
        // 5. That is why they are left out of the halving below.
        if (burst && type == kWeaponSatellite)
            count += std::min(volleys, 3);
        for (int32_t j = 1; j <= count; ++j) {
            game_BulletObject* bullet = bullets->AcquireFree();
            if (bullet == nullptr)
                return;  // a cut volley keeps the cooldown its shots set; later slots wait
            // The cooldown goes in by reference and is written again for each bullet, so
            // `m_cooldown[i]` holds the new wait once the loop is done.
            FireShot(*bullet, type, m_level[i], *row, m_cooldown[i], j);
        }
        // The counter drops once per completed volley. A blade at value 1 starts at 10, so its
        // tenth volley turns a wait of 60 into 30 and reloads the counter to 11. Types whose table
        // row is all 0 stop at the `> 0` test and are never halved.
        if (burst && type != kWeaponSatellite && m_burst[i] > 0 && --m_burst[i] == 0) {
            m_cooldown[i] /= 2;
            m_burst[i] = kWeaponBurstTable[type][std::clamp(volleys - 1, 0, 2)] + 1;
        }
        // Stored after the halving, so that the gauge also starts full on a shortened wait.
        m_fullCooldown[i] = m_cooldown[i];
    }
}

void SurvivalWeaponData::FireShot(game_BulletObject& bullet, int32_t type, int32_t level, const WeaponSettingRow& row,
                                  int32_t& cooldown, int32_t volley)
{
    float at[3] = {};
    int32_t power = 0;
    // Without this hook the shot starts at the row's offsets from the origin, with power 0.
    if (shooter)
        shooter(at, &power);
    bullet.SetPosition(at[0] + row.offset_x, at[1] + row.offset_y, at[2]);
    int32_t value = 0;
    float sx = row.size_x, sy = row.size_y;
    if (HasTechnique(kTechniqueSize, &value)) {
        // The value is a percentage on top: 20 makes the box 1.2 times as wide and high. The z
        // size is not scaled.
        sx *= 1.0f + static_cast<float>(value) * 0.01f;
        sy *= 1.0f + static_cast<float>(value) * 0.01f;
    }
    bullet.SetSize(sx, sy, row.size_z);
    bullet.SetAttack(row.attack);
    bullet.SetKnockback(row.knockback);
    float speed = row.speed;
    if (HasTechnique(kTechniqueSpeed, &value))
        speed *= 1.0f + static_cast<float>(value) * 0.01f;
    // The fraction is cut off only after scaling: speed 15 with value 10 becomes 16.5 and is set
    // as 16.
    bullet.SetSpeed(static_cast<int32_t>(speed));
    float strength = static_cast<float>(power);
    if (HasTechnique(kTechniquePower, &value))
        strength *= 1.0f + static_cast<float>(value) * 0.01f;
    bullet.SetPower(static_cast<int32_t>(strength));
    int32_t interval = fireInterval ? fireInterval(row.freq) : row.freq;
    // Here the value is the percentage that remains, not an addition: 50 turns an interval of 61
    // into 30. The lower bound of 1 keeps a short interval from being cut to 0, which would leave
    // the slot ready again at once.
    if (HasTechnique(kTechniqueCooldown, &value))
        interval = std::max(1, static_cast<int32_t>(static_cast<float>(interval) * static_cast<float>(value) * 0.01f));
    cooldown = interval;
    bullet.SetLife(row.duration);
    int32_t kind = GetBulletKindOfWeapon(type);
    // The search is by the base kind, so a type 12 weapon launches kind 13 first and sends kind 14
    // for as long as that one is active. When it is gone, the next bullet is a new drone.
    if ((kind == 11 || kind == 13) && bullets != nullptr && bullets->FindActiveOfKind(kind) != nullptr)
        kind += 1;  // the drone flies: later bullets are its shots or missiles
    bullet.Fire(kind, level, 0, volley);
}
