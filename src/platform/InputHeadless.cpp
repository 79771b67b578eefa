// Headless pads and keyboard: state that tests set frame by frame.
#include "platform/Input.h"
#include "platform/InputBackends.h"

#include <cstring>
#include <mutex>

namespace plat::input {

namespace {

struct Slot {
    bool present = false;
    PadState state;
    PadType type = PadType::None;
    uint32_t connection = 0;   // new at each plug
};

// One lock guards every field, and each function here holds it for its whole body. The two
// counters belong to the whole back end, so no two slots share a packet or connection number until
// a counter wraps.
struct Headless {
    std::mutex lock;
    Slot pads[kPadSlots];
    uint8_t keys[256] = {};
    uint32_t layout = kLayoutUs;
    bool readable = true;
    uint32_t nextPacket = 1;
    uint32_t nextConnection = 1;
};

Headless& H()
{
    static Headless h;
    return h;
}

// Leaves out packet, which SetHeadlessPad assigns itself and the caller's copy does not carry. The
// pad type is not compared either, so a new type alone keeps the packet number.
bool SameState(const PadState& a, const PadState& b)
{
    return a.buttons == b.buttons && a.leftTrigger == b.leftTrigger && a.rightTrigger == b.rightTrigger &&
           a.thumbLX == b.thumbLX && a.thumbLY == b.thumbLY && a.thumbRX == b.thumbRX && a.thumbRY == b.thumbRY;
}

} // namespace

void SetHeadlessPad(int slot, const PadState& state, PadType type)
{
    if (slot < 0 || slot >= kPadSlots)
        return;
    std::lock_guard<std::mutex> g(H().lock);
    Slot& s = H().pads[slot];
    const bool changed = !s.present || !SameState(s.state, state);
    // Saved because the next assignment overwrites the whole state. For example, a first plug gets
    // packet 1, the same state again keeps 1, and pressing A then gives 2.
    const uint32_t packet = s.state.packet;
    s.state = state;
    s.state.packet = packet;
    // Must come before present is set below, or a new plug would keep connection 0, the value for
    // an empty slot.
    if (!s.present)
        s.connection = H().nextConnection++;
    if (changed) {
        s.state.packet = H().nextPacket++;
        // After wrapping, 0 is skipped because a connected pad never reports it.
        if (H().nextPacket == 0)
            H().nextPacket = 1;
    }
    s.present = true;
    s.type = type;
}

void RemoveHeadlessPad(int slot)
{
    if (slot < 0 || slot >= kPadSlots)
        return;
    std::lock_guard<std::mutex> g(H().lock);
    H().pads[slot] = Slot{};
}

void SetHeadlessKey(uint8_t virtualKey, bool down)
{
    std::lock_guard<std::mutex> g(H().lock);
    H().keys[virtualKey] = down ? 0x80 : 0;
}

void ClearHeadlessKeys()
{
    std::lock_guard<std::mutex> g(H().lock);
    std::memset(H().keys, 0, sizeof H().keys);
}

void SetHeadlessKeyboardLayout(uint32_t layoutId)
{
    std::lock_guard<std::mutex> g(H().lock);
    H().layout = layoutId;
}

void SetHeadlessKeyboardReadable(bool readable)
{
    std::lock_guard<std::mutex> g(H().lock);
    H().readable = readable;
}

// The packet and connection counters run on, so a pad plugged after a reset does not look like the
// earlier one.
void ResetHeadlessInput()
{
    std::lock_guard<std::mutex> g(H().lock);
    for (Slot& s : H().pads)
        s = Slot{};
    std::memset(H().keys, 0, sizeof H().keys);
    H().layout = kLayoutUs;
    H().readable = true;
}

namespace headless {

// The slot indexes the array directly, so it must already be within 0 to kPadSlots - 1.
bool GetPadState(int slot, PadState& out)
{
    std::lock_guard<std::mutex> g(H().lock);
    if (!H().pads[slot].present)
        return false;
    out = H().pads[slot].state;
    return true;
}

PadType GetPadType(int slot)
{
    std::lock_guard<std::mutex> g(H().lock);
    return H().pads[slot].present ? H().pads[slot].type : PadType::None;
}

uint32_t GetPadConnection(int slot)
{
    std::lock_guard<std::mutex> g(H().lock);
    return H().pads[slot].present ? H().pads[slot].connection : 0;
}

bool GetKeyboardState(uint8_t out[256])
{
    std::lock_guard<std::mutex> g(H().lock);
    if (!H().readable)
        return false;
    std::memcpy(out, H().keys, 256);
    // The generic modifier codes follow either side, as the desktop key state does.
    const auto either = [&](int generic, int left, int right) {
        // Works on the caller's copy, leaving the stored keys alone. With only 0xA1 held,
        // out[0x10] becomes 0x80; with neither side held, a generic code set directly keeps its
        // value.
        out[generic] = ((out[left] | out[right]) & 0x80) ? 0x80 : out[generic];
    };
    either(0x10, 0xA0, 0xA1);
    either(0x11, 0xA2, 0xA3);
    either(0x12, 0xA4, 0xA5);
    return true;
}

uint32_t GetKeyboardLayoutId()
{
    std::lock_guard<std::mutex> g(H().lock);
    return H().layout;
}

} // namespace headless
} // namespace plat::input
