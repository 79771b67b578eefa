#include "platform/Input.h"

#include "platform/InputBackends.h"
#include "platform/InputScript.h"

#include <cstring>
#include "platform/Runtime.h"

namespace plat::input {

bool Open() { return IsHeadless() ? true : sdl::Open(); }

bool GetPadState(int slot, PadState& out)
{
    if (slot < 0 || slot >= kPadSlots)
        return false;
    bool present = false;
    if (ScriptedPadState(slot, present, out))
        return present;
    return IsHeadless() ? headless::GetPadState(slot, out) : sdl::GetPadState(slot, out);
}

PadType GetPadType(int slot)
{
    if (slot < 0 || slot >= kPadSlots)
        return PadType::None;
    bool present = false;
    PadState scripted;
    if (ScriptedPadState(slot, present, scripted))
        return present ? PadType::Xbox : PadType::None;
    return IsHeadless() ? headless::GetPadType(slot) : sdl::GetPadType(slot);
}

bool operator==(const ControllerIdentity& a, const ControllerIdentity& b)
{
    return std::memcmp(a.bytes, b.bytes, sizeof a.bytes) == 0;
}

namespace {

// Bytes 0-3 say who answered (so a scripted and a real pad never look alike), 4-7 the slot,
// 8-11 the connection number or the SDL instance id.
ControllerIdentity MakeIdentity(const char tag[4], int slot, uint32_t connection)
{
    ControllerIdentity id;
    std::memcpy(id.bytes, tag, 4);
    for (int i = 0; i < 4; ++i) {
        id.bytes[4 + i] = uint8_t(uint32_t(slot) >> (8 * i));
        id.bytes[8 + i] = uint8_t(connection >> (8 * i));
    }
    return id;
}

} // namespace

int EnumerateControllers(ControllerIdentity out[kPadSlots])
{
    int count = 0;
    for (int slot = 0; slot < kPadSlots; ++slot) {
        bool present = false;
        uint32_t connection = 0;
        if (ScriptedPadConnection(slot, present, connection)) {
            if (present)
                out[count++] = MakeIdentity("SCRP", slot, connection);
            continue;
        }
        if (IsHeadless()) {
            connection = headless::GetPadConnection(slot);
            if (connection != 0)
                out[count++] = MakeIdentity("HDLS", slot, connection);
            continue;
        }
        const int32_t instance = sdl::GetPadInstance(slot);
        if (instance >= 0)
            out[count++] = MakeIdentity("SDLJ", slot, uint32_t(instance));
    }
    for (int i = count; i < kPadSlots; ++i)
        out[i] = ControllerIdentity{};
    return count;
}

bool GetKeyboardState(uint8_t out[256])
{
    const bool read = IsHeadless() ? headless::GetKeyboardState(out) : sdl::GetKeyboardState(out);
    // Scripted keys are held on top of whatever the keyboard holds.
    uint8_t scripted[256] = {};
    if (!ScriptedKeys(scripted))
        return read;
    if (!read)
        std::memset(out, 0, 256);
    for (int i = 0; i < 256; ++i)
        out[i] |= scripted[i];
    return true;
}

uint32_t GetKeyboardLayoutId()
{
    return IsHeadless() ? headless::GetKeyboardLayoutId() : sdl::GetKeyboardLayoutId();
}

int16_t StickUpFromDown(int16_t downPositive)
{
    // -(-32768) does not fit; the far end stays the far end.
    return downPositive == -32768 ? int16_t(32767) : int16_t(-downPositive);
}

uint8_t TriggerToByte(int16_t axis)
{
    if (axis <= 0)
        return 0;
    return static_cast<uint8_t>((int32_t(axis) * 255 + 16383) / 32767);
}

int PadSlotAssigner::Assign(const std::string& identity)
{
    // Back to the slot this pad had before, when nobody took it since.
    if (!identity.empty())
        for (int i = 0; i < kPadSlots; ++i)
            if (!used_[i] && last_[i] == identity) {
                used_[i] = true;
                return i;
            }
    // Otherwise prefer a slot that never held a pad, so that a pad unplugged for a moment
    // still finds its slot free when it returns.
    int slot = -1;
    for (int i = 0; i < kPadSlots && slot < 0; ++i)
        if (!used_[i] && last_[i].empty())
            slot = i;
    for (int i = 0; i < kPadSlots && slot < 0; ++i)
        if (!used_[i])
            slot = i;
    if (slot < 0)
        return -1;
    used_[slot] = true;
    last_[slot] = identity;
    return slot;
}

void PadSlotAssigner::Release(int slot)
{
    if (slot >= 0 && slot < kPadSlots)
        used_[slot] = false;
}

} // namespace plat::input
