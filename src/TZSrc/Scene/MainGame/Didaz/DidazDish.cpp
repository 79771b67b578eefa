/*
 * Moves a dish through its life by changing one record: the state byte decides whether an update
 * follows the carrier, integrates the velocity or also ages the dish. Pick-up and throw switch
 * that state, while the contact methods correct position and velocity between updates. The hub's
 * focus flag freezes both motion and contacts. Expiry or being copied from resets the record to
 * kind 54, so the slot can be filled again.
 */
#include "TZSrc/Scene/MainGame/Didaz/DidazDish.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "QXLib/Image/TextureHandleList.h"
#include "TZSrc/Scene/MainGame/FoodImageTable.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace {

constexpr float kScale = 0.2f;

float Truncate(float value, float factor) { return std::trunc(value * factor) / factor; }
float Truncate5(float value) { return Truncate(value, 100000.0f); }
float Truncate4(float value) { return Truncate(value, 10000.0f); }

bool HubFocusActive() { return game_MainGameCommon::GetInstance()->IsFocusActive(); }

} // namespace

void DidazDish::Create()
{
    hasRecord = true;
    Reset();
}

// Leaves hasRecord, visible and the texture source alone. The gravity scale becomes 0, so a reset
// dish does not start falling until Init or CopyFrom sets it to 1.
void DidazDish::Reset()
{
    r = DidazDishRecord();
    r.kind = 54;
    r.state = kStateFree;
    r.amount = kFreshAmount;
    r.life = kFreshLife;
}

bool DidazDish::IsValid() const { return hasRecord && r.kind != 54 && r.kind != 48; }

float DidazDish::GetRemainingFraction() const
{
    return IsValid() ? static_cast<float>(r.amount) / static_cast<float>(kFreshAmount) : 0.0f;
}

// A record that already exists keeps its amount, life and velocity; only a newly created one
// starts from the fresh values.
void DidazDish::Init(uint8_t kind, uint8_t attributes, const float position[3], const TextureHandleList* src,
                     int32_t id)
{
    if (!hasRecord)
        Create();
    r.kind = kind;
    r.attributes = attributes;
    std::copy(position, position + 3, r.position);
    source = src;
    r.id = id;
    std::fill(std::begin(r.scale), std::end(r.scale), kScale);
    r.state = kStateFree;
    r.gravityScale = 1.0f;
    visible = 1;
    SetPicture();
}

void DidazDish::SetKind(uint8_t kind, uint8_t attributes)
{
    r.kind = kind;
    r.attributes = attributes;
    SetPicture();
}

void DidazDish::SetPicture()
{
    const char* name = GetFoodImageName(r.kind);
    // Without an image name the previous picture and texture handles stay in place.
    if (name == nullptr)
        return;
    std::snprintf(r.picture, sizeof r.picture, "%s", name);
    r.textureByName = 0;
    r.textureByIndex = 0;
    r.textureSubIndex = 0;
    if (source == nullptr)
        return;
    int32_t index = 0;
    r.textureByName = source->GetTextureHandle(r.picture, &index);
    // By index: the dish colours are the source's last 54 palettes in kind order. A source
    // with fewer than 54 has none (counting back from its end would reach before its start).
    const int32_t count = source->GetPaletteCount();
    // With 60 palettes, kind 3 reads index 60 - 54 + 3 = 9.
    if (count >= kPictureCount)
        r.textureByIndex = source->GetHandleByIndex(count - kPictureCount + r.kind, &r.textureSubIndex);
}

// The other must be a different dish, because this one is reset before the other is read.
void DidazDish::CopyFrom(DidazDish& other)
{
    Reset();
    hasRecord = true;
    source = other.source;
    r.id = other.hasRecord ? other.r.id : 0;
    r.kind = other.hasRecord ? other.r.kind : 54;
    r.attributes = other.r.attributes;
    std::copy(std::begin(other.r.position), std::end(other.r.position), r.position);
    std::fill(std::begin(r.scale), std::end(r.scale), kScale);
    r.state = kStateFree;
    r.gravityScale = 1.0f;
    visible = 1;
    SetPicture();
    other.Reset();
}

void DidazDish::SetPosition(const float position[3]) { std::copy(position, position + 3, r.position); }

// With 300 left, a bite of 500 stores 0 and answers -200, so the caller can tell how far the bite
// overshot.
int32_t DidazDish::Bite(int32_t amount)
{
    const int32_t left = r.amount - amount;
    r.amount = std::max(left, 0);
    return left;
}

void DidazDish::KeepAlive() { r.life = std::max(r.life, 180); }

// Only a free dish can be taken, so a second player's attempt fails. Player 2 gives state 2 in the
// first mode and 6 in the second; GetCarrier's mask with 3 turns both back into 2.
bool DidazDish::PickUp(int32_t player, bool firstMode)
{
    if (!IsFree())
        return false;
    r.state = static_cast<uint8_t>(firstMode ? player : player + 4);
    return true;
}

// The offset is added after the position is replaced, so it is relative to the new place. A null
// velocity keeps the one the dish had before, since carrying does not clear it.
void DidazDish::Throw(const float* position, const float* offset, const float* velocity)
{
    r.state = kStateFree;
    if (position != nullptr)
        SetPosition(position);
    if (offset != nullptr)
        for (int32_t i = 0; i < std::ssize(r.position); ++i)
            r.position[i] += offset[i];
    if (velocity != nullptr)
        std::copy(velocity, velocity + 3, r.velocity);
}

bool DidazDish::IgnoresContacts() const
{
    return r.state == kStateCart || r.state == kStatePile || HubFocusActive();
}

void DidazDish::Bounce(const float position[3])
{
    if (IgnoresContacts())
        return;
    r.landed = 1;
    SetPosition(position);
    // This pull is far stronger than one frame of gravity and cuts the rebound short: a fall of
    // -0.5 turns into 0.2, the next update leaves about 0.098 and the one after about -0.005.
    r.verticalChange = -0.1f;
    r.velocity[1] *= -0.4f;
    r.velocity[0] *= 0.75f;
    r.velocity[2] *= 0.75f;
}

void DidazDish::SetPositionNudged(const float position[3])
{
    if (IgnoresContacts())
        return;
    SetPosition(position);
    // 0.01 toward 0 on x and z.
    for (const int32_t i : {0, 2})
        r.position[i] += r.position[i] > 0.0f ? -0.01f : (r.position[i] < 0.0f ? 0.01f : 0.0f);
}

void DidazDish::PushOut(const float position[3])
{
    if (IgnoresContacts())
        return;
    SetPositionNudged(position);
    r.velocity[0] = -r.velocity[0];
    r.velocity[2] = -r.velocity[2];
}

// Removes the velocity along the push direction and keeps the rest, then moves the dish by the
// push. A push of (0.2, 0, 0) turns velocity (-0.5, 0, 0.3) into (0, 0, 0.3) and raises x by 0.2.
void DidazDish::SlideAlongWall(const float push[3])
{
    if (IgnoresContacts())
        return;
    float v[3], n[3];
    for (int32_t i = 0; i < std::ssize(v); ++i) {
        v[i] = Truncate4(push[i]);
        r.velocity[i] = Truncate4(r.velocity[i]);
    }
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A push that truncates to zero gets a zero normal, which avoids dividing by zero and removes
    // no velocity.
    for (int32_t i = 0; i < std::ssize(n); ++i)
        n[i] = length > 0.0f ? Truncate4(v[i] / length) : 0.0f;
    const float along = r.velocity[0] * n[0] + r.velocity[1] * n[1] + r.velocity[2] * n[2];
    for (int32_t i = 0; i < std::ssize(n); ++i) {
        r.velocity[i] = Truncate4(r.velocity[i] - n[i] * along);
        r.position[i] = Truncate4(r.position[i]) + v[i];
    }
}

void DidazDish::Update(const float* carrierPosition)
{
    // Saved before the focus test, so during a hold the previous position equals the current one.
    std::copy(std::begin(r.position), std::end(r.position), r.previous);
    if (HubFocusActive())
        return;
    // The change itself grows each frame and is then added to the velocity. From rest at scale 1
    // it goes -0.00163, -0.00326, while the vertical velocity goes -0.00163, -0.00489. Any state
    // but free zeroes it, so a fall after carrying starts anew.
    r.verticalChange -= r.gravityScale * kGravity;
    if (r.state != kStateFree)
        r.verticalChange = 0.0f;
    r.verticalChange = Truncate5(r.verticalChange);
    for (float& v : r.velocity)
        v = Truncate5(v);
    if (r.state > 7) {
        r.velocity[1] += r.verticalChange;
        for (int32_t i = 0; i < std::ssize(r.position); ++i)
            r.position[i] += r.velocity[i];
    } else if (carrierPosition != nullptr) {
        SetPosition(carrierPosition);
    }
    for (float& p : r.position)
        p = Truncate5(p);
    if (r.state != kStateFree)
        return;
    // For its last 300 updates the dish blinks, four shown and four hidden: life 300 hides it
    // (remainder 4), 299 shows it (remainder 3).
    if (r.life <= 300)
        visible = (r.life % 8) < 4 ? 1 : 0;
    --r.life;
    if (r.life <= 0)
        Reset();
}

bool DidazDish::HandOverDish(int32_t player, int32_t dishId, int32_t hand)
{
    // PickUp comes last because it changes the state. The validity test also matters for id 0,
    // which GetId answers when there is no record.
    return dishId == GetId() && IsValid() && PickUp(player, hand == 0);
}

bool DidazDish::PlaceDish(int32_t dishId, const float position[3], const float direction[3], float speed)
{
    if (dishId != GetId() || !IsValid())
        return false;
    float velocity[3] = {};
    if (direction != nullptr)
        for (int32_t i = 0; i < std::ssize(velocity); ++i)
            velocity[i] = direction[i] * speed;
    // A null direction passes no velocity at all, rather than a zero one, and the speed is then
    // unused.
    Throw(position, nullptr, direction != nullptr ? velocity : nullptr);
    return true;
}
