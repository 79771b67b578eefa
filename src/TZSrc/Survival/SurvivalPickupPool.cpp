/*
 * Runs a fixed set of pick-up records from launch to collection, reusing inactive ones instead of
 * allocating. Each unheld frame the pool steps its items: an item animates, saves its old
 * position, moves, and drops out once it is too far behind the camera or past the section's end.
 * Stage contact and collection come from outside through OnWall, OnGround and Collect, which
 * change the state the next step reads. Everything an item needs from the match or gives to it
 * goes through the pool's World().
 */
#include "TZSrc/Survival/SurvivalPickupPool.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Image/TextureHandleList.h"
#include "TZSrc/Scene/MainGame/Sprite/InGameSprite.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Survival/SurvivalEnemyData.h"
#include "TZSrc/Survival/SurvivalIngameMaster.h"

namespace {

// Launch speeds take stream 0.
constexpr int32_t kLaunchStream = 0;
constexpr float kOuterLane = 1.88f;
constexpr float kPickupLaneZ[4] = {1.88f, 0.63f, -0.63f, -1.88f};
// Over 26 frames this covers 1.25, the distance from lane 1.88 to lane 0.63. An item launched at
// 0.1 upwards under kPullGrowth also drops below its launch height on its 26th frame, so the three
// numbers belong together.
constexpr float kSideSpeed = 0.048076924f;
constexpr float kPullGrowth = 0.0008166667f;
constexpr float kPastEnd = 9.4f;
constexpr float kBehindCamera = 15.0f;
constexpr int32_t kFramesPerImage = 12;
constexpr int32_t kImages = 4;
constexpr int32_t kPaletteBase = 40;
constexpr int32_t kDrawLayer = 46;
constexpr int32_t kTechniqueMagnet = 20;
constexpr int32_t kTechniqueClockBonus = 23;
constexpr int32_t kOverheadExp = 0;
constexpr int32_t kOverheadEquipment = 3;
constexpr int32_t kSoundEquipment = 160;
constexpr int32_t kSoundPickUp = 161;

}  // namespace

// ---- The item ---------------------------------------------------------------------------------

void SurvivalPickupItem::Reset()
{
    *this = SurvivalPickupItem{};
    m_size[0] = 1.0f, m_size[1] = 0.5f, m_size[2] = 0.75f;
    m_offset[2] = -0.315f;
}

// Resets the whole record first, so an equipment id has to be set after the start; one set before
// it would be lost.
void SurvivalPickupItem::Start(int32_t code, const float position[3], float spawnerSpeed)
{
    Reset();
    m_active = 1;
    m_code = static_cast<uint8_t>(code);
    std::memcpy(m_position, position, sizeof m_position);
    // The outer lanes only drift inwards.
    const int32_t low = position[2] == kOuterLane ? -3 : position[2] == -kOuterLane ? 0 : -3;
    // The lane comparisons are exact: a z of 1.87 gets the full -3 to 3 range of an inner lane.
    const int32_t high = position[2] == kOuterLane ? 0 : 3;
    const int32_t d = GetRandRange(low, high, kLaunchStream);
    // Integer division turns -3 into -1, 3 into 1 and everything between into 0, so an item flies
    // one way at full side speed or straight ahead.
    m_velocity[2] = static_cast<float>(d / 3) * kSideSpeed;
    const int32_t f = GetRandRange(-50, 100, kLaunchStream);
    // Adds between -0.05 and 0.1 to the spawner's own speed.
    m_velocity[0] = spawnerSpeed + static_cast<float>(f) / 1000.0f;
    m_velocity[1] = 0.1f;
}

void SurvivalPickupItem::Animate(const TextureHandleList* list)
{
    // The image changes on frames 0, 12, 24 and 36 and starts over at 48. The code limit guards
    // the index into the prefix table.
    if (list != nullptr && m_frame % kFramesPerImage == 0 && m_code < 11) {
        char name[32];
        std::snprintf(name, sizeof name, "%s%d.hip", DropItemSpritePrefix[m_code],
                      m_frame / kFramesPerImage % kImages + 1);
        int32_t index = 0;
        // A frame missing from the list keeps the image shown.
        if (const int32_t handle = list->GetTextureHandle(name, &index); handle != 0) {
            m_texture[0] = handle;
            m_texture[1] = index;
        }
        // Looked up only while the handle is still -1, so once a palette is found later image
        // changes leave it alone.
        if (m_second[0] == -1) {
            int32_t sub = 0;
            m_second[0] = list->GetHandleByIndex(m_code + kPaletteBase, &sub);
            m_second[1] = sub;
        }
    }
    ++m_frame;
}

void SurvivalPickupItem::Step(SurvivalPickupPool& pool)
{
    if (m_active == 0)
        return;
    Animate(pool.GetTextureList());
    std::memcpy(m_previous, m_position, sizeof m_previous);
    // The pull itself grows each frame, so the fall is steeper than under constant gravity;
    // vertical speed turns negative on the 16th frame, when NeedsGroundTest starts to hold.
    m_accel -= kPullGrowth;
    Move(pool);
    const SurvivalPickupWorld& world = pool.World();
    const float end = world.GetSectionLength() + kPastEnd;
    // Move holds an item that crosses the end exactly at it, so this removes only one that was
    // already beyond before its move. With a length of 250 the end is 259.4: an item going from
    // 259.3 to 259.5 stays at 259.4, one launched at 260 goes.
    if (m_position[0] < world.GetCameraX() - kBehindCamera || m_position[0] > end)
        m_active = 0;
}

void SurvivalPickupItem::Move(SurvivalPickupPool& pool)
{
    const SurvivalPickupWorld& world = pool.World();
    const float end = world.GetSectionLength() + kPastEnd;
    const bool beyondBefore = m_position[0] > end;
    if (m_landed == 0) {
        m_velocity[1] += m_accel;
        for (int32_t i = 0; i < 3; ++i)
            m_position[i] += m_velocity[i];
    } else {
        // Outside play a landed item neither moves nor is held at the end.
        float player[3];
        if (!world.IsPlayPhase())
            return;
        if (!world.GetPlayerPosition(player))
            return;
        const float d[3] = {player[0] - m_position[0], player[1] - m_position[1], player[2] - m_position[2]};
        const float squared = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
        if (m_attracted != 0) {
            const float length = std::sqrt(squared);
            // Avoids dividing by zero when the item is exactly at the player's position.
            if (length > 0.0f) {
                // The step grows by 0.01 a frame from zero, so the first attracted frame does not
                // move the item yet.
                const float step = static_cast<float>(m_pull) * 0.01f;
                for (int32_t i = 0; i < 3; ++i)
                    m_position[i] += d[i] / length * step;
            }
            ++m_pull;
        } else {
            int32_t w = 0;
            if (world.GetTechnique(kTechniqueMagnet, &w)) {
                // A technique value of 500 gives a reach of 1.5, compared as 2.25 with the squared
                // distance. Once caught, the item stays attracted even if the player moves out of
                // reach.
                const float reach = static_cast<float>(w) * 0.001f + 1.0f;
                if (squared <= reach * reach)
                    m_attracted = 1;
            }
        }
    }
    if (!beyondBefore && m_position[0] > end)
        m_position[0] = end;
}

// Vertical speed is kept, so the item drops straight down from the contact point.
void SurvivalPickupItem::OnWall(const float point[3])
{
    std::memcpy(m_position, point, sizeof m_position);
    m_velocity[0] = 0.0f;
    m_velocity[2] = 0.0f;
}

void SurvivalPickupItem::OnGround()
{
    m_landed = 1;
    m_position[1] = 0.0f;
    // A z of 1.2 goes to 0.63 (0.57 away against 0.68); a z of 0 lies midway between the inner
    // lanes and goes to 0.63.
    float best = kPickupLaneZ[0];
    for (float lane : kPickupLaneZ) {
        // A tie keeps the lane listed first.
        if (std::fabs(m_position[2] - lane) < std::fabs(m_position[2] - best))
            best = lane;
    }
    m_position[2] = best;
}

void SurvivalPickupItem::Collect(SurvivalPickupPool& pool)
{
    // Frees the record for the next spawn; its code and value stay readable below because only a
    // reset clears them.
    m_active = 0;
    SurvivalPickupWorld& world = pool.World();
    if (m_code <= kDropExpXl) {
        // Relies on the four experience words being consecutive and in the order of the codes:
        // code 1 reads word 21, `exp_m`.
        const int32_t amount = world.GetWord(kMasterExpS + m_code);
        world.AddExperience(amount);
        world.PushOverheadText(kOverheadExp, amount);
        world.FlashExpGauge();
        // At most one pick-up sound a frame however many are taken.
        if (!pool.IsExpSoundMarked()) {
            world.PlaySound(kSoundPickUp);
            pool.MarkExpSound();
        }
    } else if (m_code < kDropClockS) {
        world.ObtainEquipment(m_value);
        world.PushOverheadText(kOverheadEquipment, m_value);
        world.PlaySound(kSoundEquipment);
    } else if (m_code <= kDropClockL) {
        int32_t amount = world.GetWord(kMasterClockS + m_code - kDropClockS);
        int32_t w = 0;
        // The value is a percentage added on top, with the fraction dropped: 301 frames and a
        // value of 50 give 451.5, so 451. The time bonus text shows the raised amount.
        if (world.GetTechnique(kTechniqueClockBonus, &w))
            amount = static_cast<int32_t>(static_cast<float>(amount) + static_cast<float>(amount) *
                                                                           static_cast<float>(w) * 0.01f);
        world.AddTime(amount);
        world.PlaySound(kSoundPickUp);
        world.PushTimeBonus(amount);
    }
}

// The offset shifts only the drawn image; collision and magnet distance use the plain position.
void SurvivalPickupItem::GetDrawPosition(float out[3]) const
{
    for (int32_t i = 0; i < 3; ++i)
        out[i] = m_position[i] + m_offset[i];
}

// ---- The pool ---------------------------------------------------------------------------------

SurvivalPickupPool::SurvivalPickupPool() { Init(); }

void SurvivalPickupPool::Init()
{
    for (auto& item : m_items) {
        // Records are made once and kept, so pointers from SpawnItem or GetItem outlive a reset,
        // though their contents do not.
        if (item == nullptr)
            item = std::make_unique<SurvivalPickupItem>();
        item->Reset();
    }
    m_expSound = 0;
}

void SurvivalPickupPool::ResetAll()
{
    for (auto& item : m_items)
        item->Reset();
}

SurvivalPickupItem* SurvivalPickupPool::SpawnItem(int32_t code, const float position[3], float spawnerSpeed)
{
    for (auto& item : m_items) {
        if (!item->IsActive()) {
            item->Start(code, position, spawnerSpeed);
            return item.get();
        }
    }
    return nullptr;
}

void SurvivalPickupPool::Update()
{
    // Returning here also leaves the sound mark as it is.
    if (World().IsPlayHeld())
        return;
    for (auto& item : m_items)
        item->Step(*this);
    // Cleared after the steps, so collections made between two updates share one sound.
    m_expSound = 0;
}

void SurvivalPickupPool::Draw()
{
    const game_MainCameraManager* camera = game_MainGameCommon::GetInstance()->GetMainCameraManager();
    for (const auto& item : m_items) {
        if (!item->IsActive())
            continue;
        float at[3];
        item->GetDrawPosition(at);
        WorldBillboard b;
        b.position = at;
        b.image = item->GetTexture();
        b.imageIndex = item->GetTexture()[1];
        // A handle of 0 or -1 means no palette is passed.
        b.palette = item->GetSecondHandle()[0] > 0 ? &item->GetSecondHandle()[0] : nullptr;
        b.paletteIndex = &item->GetSecondHandle()[1];
        b.camera = camera;
        b.layer = kDrawLayer;
        DrawWorldBillboard(b);
    }
}

SurvivalPickupItem* SurvivalPickupPool::GetItem(int32_t index)
{
    return index >= 0 && index < kCount ? m_items[static_cast<size_t>(index)].get() : nullptr;
}

const SurvivalPickupItem* SurvivalPickupPool::GetItem(int32_t index) const
{
    return index >= 0 && index < kCount ? m_items[static_cast<size_t>(index)].get() : nullptr;
}

int32_t SurvivalPickupPool::CountActive() const
{
    int32_t n = 0;
    for (const auto& item : m_items)
        n += item->IsActive() ? 1 : 0;
    return n;
}
