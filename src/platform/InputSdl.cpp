// Pads and keyboard on SDL2: game controllers in four stable slots, and the keyboard
// state turned into virtual-key codes.
#include "platform/Input.h"
#include "platform/InputBackends.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace plat::input {

// Each range test relies on SDL scancodes and virtual-key codes both running without gaps over
// that range, so one offset converts the lot. What is left goes through the switch. 0 means the
// key has no code here, and GetKeyboardState skips it. With jp set, some punctuation keys change
// code.
uint8_t VirtualKeyFromScancode(int sc, bool jp)
{
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return uint8_t(0x41 + (sc - SDL_SCANCODE_A));
    // SDL orders the digit row 1 to 9 and then 0, so 0 has its own case below. For example
    // SDL_SCANCODE_3 gives 0x31 + 2 = 0x33.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return uint8_t(0x31 + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return uint8_t(0x70 + (sc - SDL_SCANCODE_F1));
    // The virtual-key codes run on from F12 (0x70 + 11 = 0x7B), but SDL's scancodes for F13 to F24
    // are a separate block, which needs its own test.
    if (sc >= SDL_SCANCODE_F13 && sc <= SDL_SCANCODE_F24)
        return uint8_t(0x7C + (sc - SDL_SCANCODE_F13));
    // Keypad digits give the number codes whether or not Num Lock is on.
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
        return uint8_t(0x61 + (sc - SDL_SCANCODE_KP_1));
    switch (sc) {
    case SDL_SCANCODE_0: return 0x30;
    case SDL_SCANCODE_RETURN: return 0x0D;
    case SDL_SCANCODE_ESCAPE: return 0x1B;
    case SDL_SCANCODE_BACKSPACE: return 0x08;
    case SDL_SCANCODE_TAB: return 0x09;
    case SDL_SCANCODE_SPACE: return 0x20;
    case SDL_SCANCODE_MINUS: return 0xBD;
    case SDL_SCANCODE_COMMA: return 0xBC;
    case SDL_SCANCODE_PERIOD: return 0xBE;
    case SDL_SCANCODE_SLASH: return 0xBF;
    case SDL_SCANCODE_NONUSBACKSLASH: return 0xE2;
    // The punctuation keys carry different codes on the Japanese layout, as the desktop
    // keyboard drivers give them (the key right of L is ';' there, the next one ':').
    case SDL_SCANCODE_EQUALS: return jp ? 0xDE : 0xBB;
    case SDL_SCANCODE_LEFTBRACKET: return jp ? 0xC0 : 0xDB;
    case SDL_SCANCODE_RIGHTBRACKET: return jp ? 0xDB : 0xDD;
    case SDL_SCANCODE_BACKSLASH: return jp ? 0xDD : 0xDC;
    case SDL_SCANCODE_NONUSHASH: return jp ? 0xDD : 0xDC;
    case SDL_SCANCODE_SEMICOLON: return jp ? 0xBB : 0xBA;
    case SDL_SCANCODE_APOSTROPHE: return jp ? 0xBA : 0xDE;
    case SDL_SCANCODE_GRAVE: return jp ? 0x19 : 0xC0;   // Hankaku/Zenkaku on Japanese keyboards
    // Keys that exist only on Japanese (and Korean) keyboards.
    case SDL_SCANCODE_INTERNATIONAL1: return 0xE2;      // ro (backslash, underscore)
    case SDL_SCANCODE_INTERNATIONAL2: return 0x15;      // katakana/hiragana
    case SDL_SCANCODE_INTERNATIONAL3: return 0xDC;      // yen
    case SDL_SCANCODE_INTERNATIONAL4: return 0x1C;      // convert
    case SDL_SCANCODE_INTERNATIONAL5: return 0x1D;      // non-convert
    // Several scancodes share a code here; since a held key just sets its entry, the code reads as
    // down while either key is held.
    case SDL_SCANCODE_LANG1: return 0x15;
    case SDL_SCANCODE_LANG2: return 0x19;
    case SDL_SCANCODE_LANG3: return 0x15;
    case SDL_SCANCODE_LANG4: return 0x15;
    case SDL_SCANCODE_LANG5: return 0x19;
    case SDL_SCANCODE_CAPSLOCK: return 0x14;
    case SDL_SCANCODE_PRINTSCREEN: return 0x2C;
    case SDL_SCANCODE_SCROLLLOCK: return 0x91;
    case SDL_SCANCODE_PAUSE: return 0x13;
    case SDL_SCANCODE_INSERT: return 0x2D;
    case SDL_SCANCODE_HOME: return 0x24;
    case SDL_SCANCODE_PAGEUP: return 0x21;
    case SDL_SCANCODE_DELETE: return 0x2E;
    case SDL_SCANCODE_END: return 0x23;
    case SDL_SCANCODE_PAGEDOWN: return 0x22;
    case SDL_SCANCODE_RIGHT: return 0x27;
    case SDL_SCANCODE_LEFT: return 0x25;
    case SDL_SCANCODE_DOWN: return 0x28;
    case SDL_SCANCODE_UP: return 0x26;
    case SDL_SCANCODE_NUMLOCKCLEAR: return 0x90;
    case SDL_SCANCODE_KP_DIVIDE: return 0x6F;
    case SDL_SCANCODE_KP_MULTIPLY: return 0x6A;
    case SDL_SCANCODE_KP_MINUS: return 0x6D;
    case SDL_SCANCODE_KP_PLUS: return 0x6B;
    // Same code as the main Enter key, so callers cannot tell the two apart.
    case SDL_SCANCODE_KP_ENTER: return 0x0D;
    case SDL_SCANCODE_KP_0: return 0x60;
    case SDL_SCANCODE_KP_PERIOD: return 0x6E;
    case SDL_SCANCODE_KP_COMMA: return 0x6C;          // separator
    case SDL_SCANCODE_CLEAR: return 0x0C;
    case SDL_SCANCODE_KP_CLEAR: return 0x0C;
    case SDL_SCANCODE_APPLICATION: return 0x5D;
    // Modifiers come out as left and right codes; GetKeyboardState derives the side-neutral ones
    // from them.
    case SDL_SCANCODE_LCTRL: return 0xA2;
    case SDL_SCANCODE_LSHIFT: return 0xA0;
    case SDL_SCANCODE_LALT: return 0xA4;
    case SDL_SCANCODE_LGUI: return 0x5B;
    case SDL_SCANCODE_RCTRL: return 0xA3;
    case SDL_SCANCODE_RSHIFT: return 0xA1;
    case SDL_SCANCODE_RALT: return 0xA5;
    case SDL_SCANCODE_RGUI: return 0x5C;
    default: return 0;
    }
}

namespace {

// One slot. A null gc marks it empty; otherwise the slot owns the handle until ClosePad.
struct Pad {
    SDL_GameController* gc = nullptr;
    // SDL gives a device a new instance id each time it is connected, so a replugged pad never
    // matches its old id.
    SDL_JoystickID id = -1;
    // The state last handed out, kept with its packet number so that GetPadState can detect a
    // change.
    PadState state;
    PadType type = PadType::None;
};

struct Sdl {
    // Set by the first Open even if SDL fails, so start-up is tried once; ok tells whether it
    // worked.
    bool opened = false;
    bool ok = false;
    Pad pads[kPadSlots];
    PadSlotAssigner slots;
    std::set<SDL_JoystickID> refused;   // devices that would not open; not retried
    // One counter serves all slots, so a pad that replaces another in a slot also brings a
    // different number.
    uint32_t nextPacket = 1;
};

// Built on first use, so it does not depend on the order in which static objects of different
// files are set up.
Sdl& S()
{
    static Sdl s;
    return s;
}

// The product ids are compared first because the switch on SDL's own type has no case for these
// models.
PadType TypeOf(SDL_GameController* gc)
{
    // The two Steam Controller models (wired and wireless receiver).
    if (SDL_GameControllerGetVendor(gc) == 0x28DE) {
        const uint16_t p = SDL_GameControllerGetProduct(gc);
        if (p == 0x1102 || p == 0x1142)
            return PadType::SteamController;
    }
    switch (SDL_GameControllerGetType(gc)) {
    case SDL_CONTROLLER_TYPE_XBOX360:
    case SDL_CONTROLLER_TYPE_XBOXONE: return PadType::Xbox;
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5: return PadType::PlayStation;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: return PadType::SwitchPro;
    // SDL names the make when it opens the pad and never later, so an unnamed make is final.
    default: return PadType::Other;
    }
}

// Builds the string by which the slot assigner recognises a pad: the GUID, plus "/" and the serial
// when SDL knows one. The GUID describes the model rather than the unit, so two like pads without
// serials get the same string.
std::string IdentityOf(SDL_GameController* gc)
{
    // A GUID prints as 32 hex digits and a terminator, which fits with room to spare.
    char guid[64] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(SDL_GameControllerGetJoystick(gc)), guid, sizeof guid);
    std::string id = guid;
    if (const char* serial = SDL_GameControllerGetSerial(gc))
        id += std::string("/") + serial;
    return id;
}

void ClosePad(int slot)
{
    Pad& p = S().pads[slot];
    if (p.gc)
        SDL_GameControllerClose(p.gc);
    // Clears the remembered state too, so the next pad in this slot does not inherit held buttons
    // or an old type.
    p = Pad{};
    S().slots.Release(slot);
}

// Drops pads that went away and opens new ones into free slots.
void Refresh()
{
    if (!S().ok)
        return;
    // Detached pads go first, so that their slots are free when the devices are scanned below.
    for (int i = 0; i < kPadSlots; ++i)
        if (S().pads[i].gc && !SDL_GameControllerGetAttached(S().pads[i].gc))
            ClosePad(i);
    const int n = SDL_NumJoysticks();
    for (int i = 0; i < n; ++i) {
        if (!SDL_IsGameController(i))
            continue;
        // The index i shifts as devices come and go, while the instance id stays the same for the
        // whole connection, so ids are what gets compared and stored.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        // A device is skipped if it was refused before or already sits in a slot; otherwise each
        // call would open it again.
        bool known = S().refused.count(id) != 0;
        for (const Pad& p : S().pads)
            known = known || (p.gc && p.id == id);
        if (known)
            continue;
        bool free = false;
        // Looking for a free slot before opening keeps surplus pads from being opened and closed
        // on every call. With none free, the scan can stop, as later devices would not fit either.
        for (int s = 0; s < kPadSlots; ++s)
            free = free || !S().slots.IsUsed(s);
        if (!free)
            return;
        SDL_GameController* gc = SDL_GameControllerOpen(i);
        if (!gc) {
            // Remembered by connection, so unplugging the device and plugging it in again gives it
            // another try.
            S().refused.insert(id);
            continue;
        }
        const int slot = S().slots.Assign(IdentityOf(gc));
        if (slot < 0) {
            // No slot took the handle, so it must be closed here or it would leak.
            SDL_GameControllerClose(gc);
            return;
        }
        Pad& p = S().pads[slot];
        p.gc = gc;
        p.id = id;
        p.type = TypeOf(gc);
        p.state = PadState{};
        // A new number at connection, so that the pad shows up as changed even if its first
        // reading is neutral.
        p.state.packet = S().nextPacket++;
    }
}

// Takes a fresh reading but leaves the packet number for GetPadState to fill in.
PadState Read(SDL_GameController* gc)
{
    static const struct {
        SDL_GameControllerButton button;
        uint16_t bit;
    } kButtons[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, kPadDpadUp},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kPadDpadDown},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kPadDpadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kPadDpadRight},
        {SDL_CONTROLLER_BUTTON_START, kPadStart},
        {SDL_CONTROLLER_BUTTON_BACK, kPadBack},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, kPadLeftThumb},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, kPadRightThumb},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kPadLeftShoulder},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kPadRightShoulder},
        {SDL_CONTROLLER_BUTTON_A, kPadA},
        {SDL_CONTROLLER_BUTTON_B, kPadB},
        {SDL_CONTROLLER_BUTTON_X, kPadX},
        {SDL_CONTROLLER_BUTTON_Y, kPadY},
    };
    PadState s;
    for (const auto& b : kButtons)
        if (SDL_GameControllerGetButton(gc, b.button))
            s.buttons |= b.bit;
    s.leftTrigger = TriggerToByte(SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    s.rightTrigger = TriggerToByte(SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    s.thumbLX = SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_LEFTX);
    // SDL's vertical axes grow downwards while PadState counts up as positive, so both Y values
    // are turned over.
    s.thumbLY = StickUpFromDown(SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_LEFTY));
    s.thumbRX = SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_RIGHTX);
    s.thumbRY = StickUpFromDown(SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_RIGHTY));
    return s;
}

} // namespace

namespace sdl {

// Returns true even when controllers fail to start: ok then stays false, Refresh does nothing and
// the slots read as empty, while the keyboard, which depends on the video subsystem, still works.
bool Open()
{
    if (S().opened)
        return true;
    S().opened = true;
    // Keep pad state current while the window is in the background, so that nothing stale
    // reads as held when it comes back; the engine itself ignores pads while inactive.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "pads are not available: %s\n", SDL_GetError());
        return true;
    }
    S().ok = true;
    return true;
}

// Brings the slots up to date, reads the pad and gives the reading a new packet number only if
// something changed. The slot indexes the array directly, so it must lie in 0 to kPadSlots - 1. An
// empty slot returns false and leaves out untouched.
bool GetPadState(int slot, PadState& out)
{
    Refresh();
    Pad& p = S().pads[slot];
    if (!p.gc)
        return false;
    PadState now = Read(p.gc);
    // Starts from the old number, so an unchanged pad keeps it. With packet 7 stored and
    // nextPacket at 12, an idle read returns 7 and a button press returns 12.
    now.packet = p.state.packet;
    // This refers to the stored state itself, so the comparison has to come before p.state is
    // overwritten.
    const PadState& was = p.state;
    const bool same = now.buttons == was.buttons && now.leftTrigger == was.leftTrigger &&
                      now.rightTrigger == was.rightTrigger && now.thumbLX == was.thumbLX &&
                      now.thumbLY == was.thumbLY && now.thumbRX == was.thumbRX && now.thumbRY == was.thumbRY;
    if (!same) {
        now.packet = S().nextPacket++;
        // Skips 0 when the counter wraps round.
        if (S().nextPacket == 0)
            S().nextPacket = 1;
    }
    p.state = now;
    out = now;
    return true;
}

PadType GetPadType(int slot)
{
    Refresh();
    return S().pads[slot].gc ? S().pads[slot].type : PadType::None;
}

// The id changes when the pad is replugged or replaced, so a caller can notice that even if the
// slot stays occupied; -1 means empty.
int32_t GetPadInstance(int slot)
{
    Refresh();
    return S().pads[slot].gc ? int32_t(S().pads[slot].id) : -1;
}

uint32_t GetKeyboardLayoutId()
{
    // A non-empty variable overrides detection: "jp" or "ja" selects Japanese and any other value
    // US. An empty one counts as unset.
    if (const char* forced = std::getenv("FERROLUNE_KEYBOARD_LAYOUT"); forced && *forced)
        return (std::strcmp(forced, "jp") == 0 || std::strcmp(forced, "ja") == 0) ? kLayoutJapanese : kLayoutUs;
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return kLayoutUs;
    // Recognises the Japanese layout by what two keys type: ':' on the apostrophe key and '@' on
    // the left bracket key. Both must match.
    const bool jp = SDL_GetKeyFromScancode(SDL_SCANCODE_APOSTROPHE) == SDLK_COLON &&
                    SDL_GetKeyFromScancode(SDL_SCANCODE_LEFTBRACKET) == SDLK_AT;
    return jp ? kLayoutJapanese : kLayoutUs;
}

// Fills out from SDL's key array, which SDL updates as events are pumped. On false, out is left as
// it was.
bool GetKeyboardState(uint8_t out[256])
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return false;
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    if (!keys)
        return false;
    const bool jp = GetKeyboardLayoutId() == kLayoutJapanese;
    std::memset(out, 0, 256);
    // Codes of 0 are skipped, so out[0] stays clear. Held keys get the high bit, 0x80; no toggle
    // bit is reported, for Caps Lock for instance.
    for (int sc = 0; sc < count; ++sc)
        if (keys[sc])
            if (const uint8_t vk = VirtualKeyFromScancode(sc, jp))
                out[vk] = 0x80;
    // Must run after the loop, since it reads the left and right entries. Holding right Shift sets
    // out[0xA1], and from that out[0x10].
    const auto either = [&](int generic, int left, int right) {
        if ((out[left] | out[right]) & 0x80)
            out[generic] = 0x80;
    };
    either(0x10, 0xA0, 0xA1);
    either(0x11, 0xA2, 0xA3);
    either(0x12, 0xA4, 0xA5);
    return true;
}

} // namespace sdl
} // namespace plat::input
