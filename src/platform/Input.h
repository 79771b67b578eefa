#pragma once
// Pads and keyboard, in the shape the engine's input devices read them: four pad slots
// with the state record of a desktop pad API (button bits, triggers 0-255, sticks with
// up positive, a packet number that changes whenever the state changes) and the keyboard
// as 256 bytes indexed by Windows virtual-key code (high bit set = held).
//
// The real back end reads SDL2 game controllers and the SDL keyboard state (scancodes
// mapped to virtual-key codes). The headless back end holds pads and keys that tests set
// frame by frame. plat::IsHeadless() chooses between them at each call.
#include <cstdint>
#include <string>

namespace plat::input {

constexpr int kPadSlots = 4;

// Pad button bits.
enum : uint16_t {
    kPadDpadUp = 0x0001,
    kPadDpadDown = 0x0002,
    kPadDpadLeft = 0x0004,
    kPadDpadRight = 0x0008,
    kPadStart = 0x0010,
    kPadBack = 0x0020,
    kPadLeftThumb = 0x0040,
    kPadRightThumb = 0x0080,
    kPadLeftShoulder = 0x0100,
    kPadRightShoulder = 0x0200,
    kPadA = 0x1000,
    kPadB = 0x2000,
    kPadX = 0x4000,
    kPadY = 0x8000,
};

struct PadState {
    uint32_t packet = 0;          // changes whenever anything below changes; never 0 for a connected pad
    uint16_t buttons = 0;         // kPad* bits
    uint8_t leftTrigger = 0;      // 0-255
    uint8_t rightTrigger = 0;
    int16_t thumbLX = 0;          // -32768..32767, right positive
    int16_t thumbLY = 0;          // up positive
    int16_t thumbRX = 0;
    int16_t thumbRY = 0;
};

// The make of the pad in a slot.
enum class PadType : int {
    None,          // nothing in the slot, or the back end cannot name a make
    NotKnownYet,   // a pad whose make is still being identified (the headless back end only)
    Xbox,
    PlayStation,   // PlayStation 3, 4 and 5 pads
    SwitchPro,
    SteamController,
    Other,
};

// Opens the pad back end (the real one starts SDL's game-controller subsystem). Pads that
// cannot be opened leave the slots empty; the keyboard works either way. Returns true.
bool Open();

// The state of a slot; false (and `out` untouched) when no pad is there or the slot is
// out of range. Hot-plugged pads appear in the first free slot, and a pad that comes back
// gets the slot it had before while that slot is free.
bool GetPadState(int slot, PadState& out);
PadType GetPadType(int slot);

// A connected controller as the device enumeration names it: 16 bytes that stay the same for
// as long as the pad stays plugged in and differ once it was pulled and plugged again (the
// real back end's SDL instance id, never the model's GUID, so two pads of one make differ).
struct ControllerIdentity {
    uint8_t bytes[16] = {};
};
bool operator==(const ControllerIdentity& a, const ControllerIdentity& b);

// The attached controllers in slot order, at most four, into `out`; the count. Scripted pads
// (FERROLUNE_INPUT_SCRIPT) count as the script plugs and pulls them.
int EnumerateControllers(ControllerIdentity out[kPadSlots]);

// The keyboard by virtual-key code: 0x80 set in a byte = held. The generic Shift, Ctrl and
// Alt codes (0x10-0x12) are set with either side's key. False when the keyboard cannot be
// read (no window yet).
bool GetKeyboardState(uint8_t out[256]);

// The active keyboard layout as a Windows layout id: 0x411 for a Japanese layout, 0x409
// for every other one. Real back end: FERROLUNE_KEYBOARD_LAYOUT ("jp" or "us") when set,
// else Japanese when the key right of L types ':' and the key right of P types '@'.
uint32_t GetKeyboardLayoutId();

constexpr uint32_t kLayoutJapanese = 0x411;
constexpr uint32_t kLayoutUs = 0x409;

// ---- mapping helpers shared by the back ends (exposed for tests) ----

// Virtual-key code of a physical key given as its USB HID usage id (the numbering SDL's
// scancodes use), for the Japanese or any other layout; 0 when the key has no code.
uint8_t VirtualKeyFromScancode(int scancode, bool japanese);

// Stick Y from a back end whose Y axis grows downward: negated and kept in range.
int16_t StickUpFromDown(int16_t downPositive);
// Trigger 0..32767 (negative counts as 0) to 0..255, rounded.
uint8_t TriggerToByte(int16_t axis);

// Keeps each pad in the same slot across reconnects: a pad identity (GUID and serial as
// text) returns to the slot it last had while that slot is free; a new pad takes the first
// free slot that never held a pad, else the first free slot.
class PadSlotAssigner {
public:
    // The slot given to the pad, -1 when all slots are taken.
    int Assign(const std::string& identity);
    void Release(int slot);
    bool IsUsed(int slot) const { return slot >= 0 && slot < kPadSlots && used_[slot]; }

private:
    bool used_[kPadSlots] = {};
    std::string last_[kPadSlots];
};

// ---- headless back end ----

// Plugs a pad into the slot (or changes its state); the packet number advances when the
// state differs from the slot's last one, so `state.packet` is ignored.
void SetHeadlessPad(int slot, const PadState& state, PadType type = PadType::Xbox);
// Pulls the pad out of the slot.
void RemoveHeadlessPad(int slot);
void SetHeadlessKey(uint8_t virtualKey, bool down);
void ClearHeadlessKeys();
void SetHeadlessKeyboardLayout(uint32_t layoutId);
// When false, GetKeyboardState fails (a keyboard that cannot be read).
void SetHeadlessKeyboardReadable(bool readable);
// Empties every slot, releases every key, US layout, keyboard readable.
void ResetHeadlessInput();

} // namespace plat::input
