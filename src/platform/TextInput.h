#pragma once
// Text entry: typed characters, input-method compositions and their results, key
// modifiers, the clipboard, and caret positions and word stops measured with the game's
// own font metrics.
//
// The real back end turns SDL's text-input and text-editing events into window messages
// (queued with the other messages of the window, see Messages.h); the headless back end
// takes the same events from tests through InjectTextEditing / InjectTextInput. The
// system input method draws its own candidate window; the game only shows the
// composition string.
//
// Messages posted to the window given to Initialize:
//   kMsgChar            one per UTF-16 unit of typed text while the input method is
//                       disabled, and the control characters of keys (ControlCharForKey)
//   kMsgImeStartComposition, kMsgImeComposition, kMsgImeEndComposition
//                       a composition begins, changes, ends (read it with GetComposition)
//   kMsgImeResultUnit   one per UTF-16 unit of finished text while the input method is
//                       enabled; lparam 1 on the last unit of a result, else 0
#include "platform/Messages.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::text_input {

enum : uint32_t {
    kMsgInputLangChange = 0x0051,
    kMsgImeStartComposition = 0x010D,
    kMsgImeEndComposition = 0x010E,
    kMsgImeComposition = 0x010F,
    kMsgImeResultUnit = 0x8100,
};

// Modifier bits.
enum : uint32_t {
    kModShift = 1,
    kModCtrl = 2,
    kModAlt = 4,
};

// Virtual-key codes of the editing keys.
enum : uint32_t {
    kVkBack = 0x08,
    kVkTab = 0x09,
    kVkReturn = 0x0D,
    kVkEscape = 0x1B,
    kVkEnd = 0x23,
    kVkHome = 0x24,
    kVkLeft = 0x25,
    kVkUp = 0x26,
    kVkRight = 0x27,
    kVkDown = 0x28,
    kVkInsert = 0x2D,
    kVkDelete = 0x2E,
};

// The modifiers held now (real back end: SDL's modifier state; headless: the last value
// given to SetHeadlessModifiers).
uint32_t GetModifiers();

// The control character a key produces as a character message, 0 for none: Backspace 8
// (127 with Ctrl), Tab 9, Enter 13 (10 with Ctrl), Escape 27, and Ctrl with a letter its
// position in the alphabet (Ctrl+A 1 ... Ctrl+Z 26). Nothing while Alt is held.
uint16_t ControlCharForKey(uint32_t virtualKey, uint32_t modifiers);

// ---- the input method and typed text ----

// Text events go to this window from now on (0: dropped).
void Initialize(WindowHandle window);
// Stops text input, forgets the composition and the window.
void Shutdown();
// Enabled: compositions are reported and finished text comes as kMsgImeResultUnit.
// Disabled: compositions are ignored and text comes as kMsgChar.
void SetImeEnabled(bool enabled);
bool IsImeEnabled();
// Starts and stops the delivery of text (while stopped, the system sends no text events and
// injected ones are dropped).
void Start();
void Stop();
bool IsStarted();

struct Composition {
    std::u16string text;
    int32_t cursor = 0;   // in UTF-16 units from the start of the text
    bool active = false;
};
const Composition& GetComposition();
// Ends the current composition now and returns its text (empty when none), which the
// caller takes as finished text; the system input method is told to drop it.
std::u16string FinalizeComposition();
// Where the system draws its candidate window: the area of the text being composed, in
// window client coordinates.
void SetCandidateArea(int32_t x, int32_t y, int32_t width, int32_t height);

// Feeds one text-editing event: the composition as UTF-8 (invalid sequences are replaced)
// and the cursor in code points. An empty text ends the composition.
void InjectTextEditing(std::string_view utf8, int32_t cursorCodePoints);
// Feeds one text-input event: finished text as UTF-8 (invalid sequences are replaced).
void InjectTextInput(std::string_view utf8);

// ---- the clipboard ----

// The clipboard's text as UTF-16 (invalid UTF-8 replaced); false, `out` empty, when the
// clipboard cannot be read.
bool GetClipboardText(std::u16string& out);
// Puts the text on the clipboard; false when it cannot be written.
bool SetClipboardText(std::u16string_view text);

// ---- caret positions and word stops ----

// Pixel width of a piece of text in the font of the caller's choice.
using AdvanceWidth = std::function<int32_t(std::u16string_view)>;

// Leading x of each unit and the end: result[i] for i < size is the left edge of the
// character that unit i belongs to (both halves of a surrogate pair share it), result[size]
// is the width of the whole text. Each character's advance is measured on its own.
std::vector<int32_t> CaretPositions(std::u16string_view text, const AdvanceWidth& advance);
// The right edge of the character at unit i (the whole width for i >= size).
int32_t TrailingX(const std::vector<int32_t>& positions, std::u16string_view text, int32_t unit);
// The unit under x and whether x lies in the character's right half. Left of the text:
// unit 0, leading; right of it: the text's size, leading.
int32_t UnitFromX(const std::vector<int32_t>& positions, std::u16string_view text, int32_t x, bool* trailing);

enum : uint8_t {
    kAttrCharStop = 1,    // a caret may stand before this unit (not the low half of a pair)
    kAttrWordStop = 2,    // a word starts at this unit
    kAttrWhiteSpace = 4,  // the unit is white space
};
// One attribute byte per unit. Words start after white space, where letters and digits
// meet punctuation, and at every ideograph, kana or hangul character.
std::vector<uint8_t> LogicalAttributes(std::u16string_view text);

// ---- headless back end ----

void SetHeadlessModifiers(uint32_t modifiers);
// Puts raw bytes on the headless clipboard (they need not be valid UTF-8).
void SetHeadlessClipboard(std::string bytes);
std::string GetHeadlessClipboard();
// When false, the clipboard can be neither read nor written.
void SetHeadlessClipboardAvailable(bool available);
// Forgets the window, the composition, the modifiers and the clipboard; input method
// enabled, text input stopped.
void ResetForTests();

} // namespace plat::text_input
