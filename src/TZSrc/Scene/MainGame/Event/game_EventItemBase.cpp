/*
 * Holds the state of one event item and carries it through a step. Initialize resets the fields
 * and then runs the kind's Create hook. Each Step runs the current phase's hook and Update, works
 * out the world position, projects it and then clears the alive flag, so something must call
 * KeepAlive again before the next step if staleness is to end the item. DrawIfVisible relies on
 * the depth left by that projection or by FixScreenDepth. Destroy must run before deletion.
 */
#include "TZSrc/Scene/MainGame/Event/game_EventItemBase.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"

#include <cstring>
#include <iterator>

#include "TZSrc/Scene/GAME_CETCManager.h"

namespace {

// Slot 0 is excluded because its scale lives in m_scale; slots 1 to 37 carry their own scale,
// alpha and offset.
bool IsSubSlot(int32_t slot) { return slot >= 1 && slot < game_EventItemBase::kTextureSlots; }

} // namespace

void game_EventItemBase::Initialize(int32_t type, intptr_t owner, const float* followPoint, int32_t ownerKind)
{
    // The fields are reset before Create at the end, so what a kind sets there survives; a depth
    // fixed in Create, for example, keeps m_screenFixed at 1.
    m_owner = owner;
    m_ownerKind = ownerKind;
    m_followPoint = followPoint;
    m_type = type;
    m_frameCount = m_phase = m_phaseFrame = m_endRequested = m_endWhenStale = 0;
    m_wasAlive = m_alive = 1;
    // A follow point is kept by address and read again in later steps, so it must outlive the
    // following. Its current value is copied too, which gives a position even if following is
    // switched off at once.
    if (followPoint != nullptr) {
        std::memcpy(m_followed, followPoint, sizeof m_followed);
        m_attached = m_follow = 1;
    } else {
        m_attached = m_follow = 0;
    }
    std::memset(m_base, 0, sizeof m_base);
    std::memset(m_offset, 0, sizeof m_offset);
    m_drawScale[0] = m_drawScale[1] = 1.0f;
    m_subTextureDepth = -1.0f;
    m_colour = 0xFFFFFFFFu;
    m_layer = kDefaultLayer;
    m_scale[0] = m_scale[1] = m_scale[2] = 1.0f;
    for (TextureSlot& slot : m_slots)
        slot = TextureSlot{};
    std::memset(m_rotation, 0, sizeof m_rotation);
    m_passOverride = m_passNumber = 0;
    m_screenFixed = 0;
    Create();
}

// Called from a hook inside Step, the counter is 0 here but 1 by the end of that step; called
// between steps, the next hook still sees 0. Phase 3 also sets the end request, which a later
// change of phase does not clear.
void game_EventItemBase::SetPhase(int32_t phase)
{
    m_phase = phase;
    m_phaseFrame = 0;
    if (phase == 3)
        m_endRequested = 1;
}

void game_EventItemBase::UpdatePositionInto(float out[3])
{
    // An attached item ignores its base position. With following off it stays at the last copied
    // point, and the offset still applies.
    if (m_attached) {
        if (m_follow && m_followPoint != nullptr)
            std::memcpy(m_followed, m_followPoint, sizeof m_followed);
        std::memcpy(m_position, m_followed, sizeof m_position);
    } else {
        std::memcpy(m_position, m_base, sizeof m_position);
    }
    // The offset is added to a fresh copy, so it does not build up from step to step.
    for (int i = 0; i < std::ssize(m_position); ++i)
        m_position[i] += m_offset[i];
    std::memcpy(out, m_position, sizeof m_position);
}

void game_EventItemBase::SetPosition(float x, float y, float z)
{
    m_base[0] = x, m_base[1] = y, m_base[2] = z;
}

void game_EventItemBase::Step()
{
    m_wasAlive = m_alive;
    switch (m_phase) {
    case 0: PhaseStep1(); break;
    case 1: PhaseStep2(); break;
    case 2: PhaseStep3(); break;
    case 3: PhaseStep4(); break;
    default: break;
    }
    Update();
    // Every item is projected, whether it follows a point or stands at its base position
    // (the objects' calls copy positions rather than hand over points to follow).
    float at[3], screen[3];
    UpdatePositionInto(at);
    // A failed projection leaves the previous screen values in place. Results are fractions of the
    // frame: 0.5 across becomes 960.
    if (m_screenFixed == 0 && m_mainCamera != nullptr && m_mainCamera->WorldToScreen(at, screen)) {
        m_screen[0] = screen[0] * 1920.0f;
        m_screen[1] = screen[1] * 1080.0f;
        m_screen[2] = screen[2];
    }
    // The flag starts at 1, so a new item survives its first step. Phase 3 is written directly
    // here, so the manager has to test the phase as well as the end request.
    if (m_endWhenStale && m_alive == 0)
        m_phase = 3;
    ++m_phaseFrame;
    m_alive = 0;
}

void game_EventItemBase::DrawIfVisible()
{
    // The whole ARGB value is tested: 0x00FFFFFF has zero alpha but still reaches Draw.
    if (m_colour != 0 && m_screen[2] > 0.0f)
        Draw();
}

// Release is virtual and has to be called while the derived object still exists; a call from the
// base destructor would not reach the kind's version.
void game_EventItemBase::Destroy()
{
    Release();
    for (TextureSlot& slot : m_slots)
        slot.handle = -1;
}

bool game_EventItemBase::HasTexture(int32_t slot) const
{
    return slot >= 0 && slot < kTextureSlots && m_slots[slot].handle != -1 && m_slots[slot].handle != 0;
}

bool game_EventItemBase::AttachTexture(int32_t slot, const char* textureName, const float* scale2)
{
    int32_t handle = -1, image = 0;
    if (slot < 0 || slot >= kTextureSlots ||
        !GAME_CETCManager::GetInstance().FindTexture(textureName, &handle, &image, nullptr, nullptr))
        return false;
    SetTextureHandle(slot, handle, image, scale2);
    return true;
}

void game_EventItemBase::AttachObject(int32_t slot, const char* name, float scale)
{
    // A scale of 0 or less passes null, which gives slots 1 to 37 a scale of 1.
    const float pair[2] = {scale, scale};
    AttachTexture(slot, name, scale > 0.0f ? pair : nullptr);
}

void game_EventItemBase::SetTextureHandle(int32_t slot, int32_t handle, int32_t image, const float* scale2)
{
    if (slot < 0 || slot >= kTextureSlots)
        return;
    m_slots[slot].handle = handle;
    m_slots[slot].image = image;
    // The slot's alpha and offset are kept when its texture is replaced. For slot 0 the scale pair
    // is ignored.
    if (IsSubSlot(slot)) {
        m_slots[slot].scale[0] = scale2 != nullptr ? scale2[0] : 1.0f;
        m_slots[slot].scale[1] = scale2 != nullptr ? scale2[1] : 1.0f;
    }
}

void game_EventItemBase::SetTextureAlpha(int32_t slot, uint8_t alpha)
{
    if (IsSubSlot(slot))
        m_slots[slot].alpha = alpha;
}

void game_EventItemBase::SetTextureOffset(int32_t slot, float x, float y, float z)
{
    if (!IsSubSlot(slot))
        return;
    m_slots[slot].offset[0] = x, m_slots[slot].offset[1] = y, m_slots[slot].offset[2] = z;
}

void game_EventItemBase::SetTextureScale(int32_t slot, const float* scale2)
{
    if (IsSubSlot(slot)) {
        m_slots[slot].scale[0] = scale2 != nullptr ? scale2[0] : 1.0f;
        m_slots[slot].scale[1] = scale2 != nullptr ? scale2[1] : 1.0f;
    } else if (slot == 0 && scale2 != nullptr) {
        // For slot 0 the pair goes to the x and z scale, leaving y alone: (2, 3) on a unit scale
        // gives (2, 1, 3). Null changes nothing here, while it resets the other slots to 1.
        m_scale[0] = scale2[0];
        m_scale[2] = scale2[1];
    }
}
