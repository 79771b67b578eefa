/*
 * Turns text events into window messages, and answers for modifiers and the clipboard from SDL or
 * from stored headless values. SDL events and test events pass through the same two Inject
 * functions, which drop them until Start has been called; posting also needs the window from
 * Initialize. Composition messages carry no text, so their receiver reads the current state with
 * GetComposition. The caret and word-stop functions use none of that state: they work on UTF-16
 * text and treat a surrogate pair as one character.
 */
#include "platform/TextInput.h"

#include "platform/Runtime.h"
#include "platform/TextInputSdl.h"
#include "platform/Utf.h"

#include <SDL.h>

#include <algorithm>

namespace plat::text_input {

namespace {

// Nothing here locks this state, so callers have to keep to one thread.
struct State {
    WindowHandle window = 0;
    bool imeEnabled = true;
    bool started = false;
    Composition composition;
    uint32_t headlessModifiers = 0;
    std::string headlessClipboard;
    bool headlessClipboardAvailable = true;
};

State& S()
{
    static State s;
    return s;
}

// Asked anew on each call, since SDL's video can start or end in between. While it is down, the
// headless values serve even a run that is not headless.
bool SdlVideo() { return !IsHeadless() && SDL_WasInit(SDL_INIT_VIDEO) != 0; }

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

void Post(uint32_t message, uint64_t wparam, int64_t lparam)
{
    if (S().window)
        PostMessage({S().window, message, wparam, lparam});
}

// UTF-16 offset of the given code point within the text (clamped to its end).
int32_t UnitsOfCodePoints(const std::u16string& text, int32_t codePoints)
{
    // A valid pair advances two units, a lone surrogate one. For a letter, a pair and a letter (4
    // units), code point 2 gives 1 + 2 = 3.
    size_t i = 0;
    for (int32_t n = 0; n < codePoints && i < text.size(); ++n)
        i += (IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1])) ? 2 : 1;
    return static_cast<int32_t>(i);
}

// Character classes for word stops.
enum class Cls { Space, Word, Punct, Ideo };

// The order of the tests matters: U+3000 is taken as space before the punctuation range that also
// holds it, and U+FF10 to U+FF5A as word characters before the wider U+FF00 range. What no range
// catches counts as a word character.
Cls ClassOf(uint32_t cp)
{
    if (cp == 0x20 || cp == 0x09 || cp == 0x0A || cp == 0x0D || cp == 0xA0 || cp == 0x3000 ||
        (cp >= 0x2000 && cp <= 0x200B))
        return Cls::Space;
    if ((cp >= 0x3040 && cp <= 0x30FF) || (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) ||
        (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0x20000 && cp <= 0x3FFFF))
        return Cls::Ideo;
    if ((cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || cp == '_' ||
        (cp >= 0xC0 && cp != 0xD7 && cp != 0xF7 && cp < 0x2000) || (cp >= 0xFF10 && cp <= 0xFF5A))
        return Cls::Word;
    if (cp < 0x80 || (cp >= 0x2010 && cp <= 0x2BFF) || (cp >= 0x3000 && cp <= 0x303F) ||
        (cp >= 0xFF00 && cp <= 0xFFEF))
        return Cls::Punct;
    return Cls::Word;
}

} // namespace

uint32_t GetModifiers()
{
    if (!SdlVideo())
        return S().headlessModifiers;
    const SDL_Keymod m = SDL_GetModState();
    uint32_t out = 0;
    if (m & KMOD_SHIFT)
        out |= kModShift;
    if (m & KMOD_CTRL)
        out |= kModCtrl;
    if (m & KMOD_ALT)
        out |= kModAlt;
    return out;
}

uint16_t ControlCharForKey(uint32_t vk, uint32_t modifiers)
{
    if (modifiers & kModAlt)
        return 0;
    const bool ctrl = (modifiers & kModCtrl) != 0;
    switch (vk) {
    case kVkBack: return ctrl ? 0x7F : 0x08;
    case kVkTab: return ctrl ? 0 : 0x09;
    case kVkReturn: return ctrl ? 0x0A : 0x0D;
    case kVkEscape: return 0x1B;
    default: break;
    }
    // Ctrl+H gives 72 - 65 + 1 = 8, the same character as plain Backspace, so a receiver of the
    // character alone cannot tell them apart.
    if (ctrl && vk >= 'A' && vk <= 'Z')
        return static_cast<uint16_t>(vk - 'A' + 1);
    return 0;
}

void Initialize(WindowHandle window)
{
    S().window = window;
    if (SdlVideo()) {
        // Long compositions come whole rather than cut at 32 bytes, and the system input
        // method shows its own candidate window.
        SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
        SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    }
}

void Shutdown()
{
    Stop();
    S().composition = Composition{};
    S().window = 0;
}

void SetImeEnabled(bool enabled)
{
    // Only a running composition is ended with a message, so disabling twice does not post a
    // second end.
    if (!enabled && S().composition.active) {
        S().composition = Composition{};
        if (SdlVideo())
            SDL_ClearComposition();
        Post(kMsgImeEndComposition, 0, 0);
    }
    S().imeEnabled = enabled;
}

bool IsImeEnabled() { return S().imeEnabled; }

void Start()
{
    if (SdlVideo())
        SDL_StartTextInput();
    S().started = true;
}

// Drops a running composition without posting kMsgImeEndComposition, unlike SetImeEnabled(false).
void Stop()
{
    if (SdlVideo())
        SDL_StopTextInput();
    S().started = false;
    S().composition = Composition{};
}

bool IsStarted() { return S().started; }

const Composition& GetComposition() { return S().composition; }

// Posts neither an end nor a result message: the returned text is its only delivery.
std::u16string FinalizeComposition()
{
    std::u16string text = std::move(S().composition.text);
    S().composition = Composition{};
    if (SdlVideo())
        SDL_ClearComposition();
    return text;
}

void SetCandidateArea(int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (!SdlVideo())
        return;
    // An empty area still reaches SDL as a rectangle of at least 1 by 1.
    SDL_Rect r{x, y, std::max(width, 1), std::max(height, 1)};
    SDL_SetTextInputRect(&r);
}

// The first non-empty event posts a start and then a change, later ones only a change. An empty
// event with no composition running posts nothing.
void InjectTextEditing(std::string_view utf8, int32_t cursorCodePoints)
{
    if (!S().started || !S().imeEnabled)
        return;
    Composition& c = S().composition;
    std::u16string text = utf::ToUtf16(utf8);
    if (text.empty()) {
        if (c.active) {
            c = Composition{};
            Post(kMsgImeEndComposition, 0, 0);
        }
        return;
    }
    if (!c.active) {
        c.active = true;
        Post(kMsgImeStartComposition, 0, 0);
    }
    c.text = std::move(text);
    // A negative cursor becomes 0 here, and one past the end is clamped by the conversion to
    // units.
    c.cursor = UnitsOfCodePoints(c.text, std::max(cursorCodePoints, 0));
    Post(kMsgImeComposition, 0, 0);
}

// The end of a composition is queued before the finished text, so the window has left composition
// when the units arrive. With the input method enabled, "ab" posts a with lparam 0 and b with
// lparam 1. Empty text ends the composition and posts no units.
void InjectTextInput(std::string_view utf8)
{
    if (!S().started)
        return;
    const std::u16string text = utf::ToUtf16(utf8);
    if (S().composition.active) {
        S().composition = Composition{};
        Post(kMsgImeEndComposition, 0, 0);
    }
    for (size_t i = 0; i < text.size(); ++i) {
        if (S().imeEnabled)
            Post(kMsgImeResultUnit, text[i], i + 1 == text.size() ? 1 : 0);
        else
            Post(kMsgChar, text[i], 0);
    }
}

bool GetClipboardText(std::u16string& out)
{
    out.clear();
    if (!SdlVideo()) {
        if (!S().headlessClipboardAvailable)
            return false;
        out = utf::ToUtf16(S().headlessClipboard);
        return true;
    }
    char* text = SDL_GetClipboardText();
    if (!text)
        return false;
    out = utf::ToUtf16(text);
    // SDL hands over a buffer that the caller must free; the conversion has already made its own
    // copy.
    SDL_free(text);
    return true;
}

bool SetClipboardText(std::u16string_view text)
{
    if (!SdlVideo()) {
        if (!S().headlessClipboardAvailable)
            return false;
        S().headlessClipboard = utf::ToUtf8(text);
        return true;
    }
    return SDL_SetClipboardText(utf::ToUtf8(text).c_str()) == 0;
}

// A pair followed by a letter, with advances 12 and 7, gives {0, 0, 12, 19}. Negative advances
// count as 0, so positions never decrease, which UnitFromX relies on; without an advance function
// all positions are 0.
std::vector<int32_t> CaretPositions(std::u16string_view text, const AdvanceWidth& advance)
{
    std::vector<int32_t> x(text.size() + 1, 0);
    int32_t at = 0;
    size_t i = 0;
    while (i < text.size()) {
        const size_t n = (IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1])) ? 2 : 1;
        x[i] = at;
        if (n == 2)
            x[i + 1] = at;
        if (advance)
            at += std::max<int32_t>(advance(text.substr(i, n)), 0);
        i += n;
    }
    x[text.size()] = at;
    return x;
}

int32_t TrailingX(const std::vector<int32_t>& positions, std::u16string_view text, int32_t unit)
{
    if (positions.empty())
        return 0;
    const int32_t size = static_cast<int32_t>(text.size());
    if (unit < 0)
        unit = 0;
    // Positions too short for the text also end here, which keeps the lookups below within the
    // vector.
    if (unit >= size || static_cast<size_t>(size) >= positions.size())
        return positions.back();
    size_t next = static_cast<size_t>(unit) + 1;
    // Steps over the low half of a pair, which shares its left edge: in {0, 0, 12, 19} unit 0
    // moves on from index 1 to 2 and yields 12. The IsLow test keeps a zero-width character from
    // being skipped the same way.
    while (next < text.size() && positions[next] == positions[static_cast<size_t>(unit)] && IsLow(text[next]))
        ++next;
    return positions[next];
}

// The answer is never the low half of a valid pair. Positions that do not match the text's length
// give 0.
int32_t UnitFromX(const std::vector<int32_t>& positions, std::u16string_view text, int32_t x, bool* trailing)
{
    if (trailing)
        *trailing = false;
    const int32_t size = static_cast<int32_t>(text.size());
    if (positions.size() != text.size() + 1 || x < 0)
        return 0;
    if (x >= positions.back())
        return size;
    for (int32_t i = 0; i < size; ++i) {
        if (IsLow(text[static_cast<size_t>(i)]) && i > 0 && IsHigh(text[static_cast<size_t>(i - 1)]))
            continue;
        const int32_t left = positions[static_cast<size_t>(i)];
        const int32_t right = TrailingX(positions, text, i);
        // Zero-width characters never match, as left equals right. For a character from 12 to 19,
        // x = 15 is leading (6 < 7) and x = 16 trailing (8 >= 7).
        if (x >= left && x < right) {
            if (trailing)
                *trailing = (x - left) * 2 >= (right - left);
            return i;
        }
    }
    return size;
}

// For "ab, c" the result is 3, 1, 3, 5, 3: a, the comma and c start words, b continues one, and
// the space is a caret stop with the white-space bit.
std::vector<uint8_t> LogicalAttributes(std::u16string_view text)
{
    std::vector<uint8_t> attrs(text.size(), 0);
    Cls prev = Cls::Space;
    bool first = true;
    size_t i = 0;
    while (i < text.size()) {
        uint32_t cp = text[i];
        size_t n = 1;
        if (IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1])) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
            n = 2;
        }
        const Cls c = ClassOf(cp);
        uint8_t a = kAttrCharStop;
        if (c == Cls::Space)
            a |= kAttrWhiteSpace;
        else if (first || c == Cls::Ideo || c != prev)
            a |= kAttrWordStop;
        attrs[i] = a;
        // The low half gets neither stop bit, so no caret or word boundary falls inside a pair.
        if (n == 2)
            attrs[i + 1] = static_cast<uint8_t>(a & kAttrWhiteSpace);
        prev = c;
        first = false;
        i += n;
    }
    return attrs;
}

void SetHeadlessModifiers(uint32_t modifiers) { S().headlessModifiers = modifiers; }
void SetHeadlessClipboard(std::string bytes) { S().headlessClipboard = std::move(bytes); }
std::string GetHeadlessClipboard() { return S().headlessClipboard; }
void SetHeadlessClipboardAvailable(bool available) { S().headlessClipboardAvailable = available; }

void ResetForTests()
{
    S() = State{};
}

namespace detail {

// Posts to the key's own window rather than the one given to Initialize, and does so even while
// text input is stopped.
void OnKeyDown(WindowHandle window, uint32_t virtualKey)
{
    const uint16_t ch = ControlCharForKey(virtualKey, GetModifiers());
    if (ch != 0)
        PostMessage({window, kMsgChar, ch, 0});
}

bool OnSdlEvent(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_TEXTEDITING:
        InjectTextEditing(e.edit.text, e.edit.start);
        return true;
#if SDL_VERSION_ATLEAST(2, 0, 22)
    case SDL_TEXTEDITING_EXT:
        InjectTextEditing(e.editExt.text ? e.editExt.text : "", e.editExt.start);
        // The extended event carries heap text that its receiver must free, after the injection
        // has converted it; the plain events hold theirs inline.
        SDL_free(e.editExt.text);
        return true;
#endif
    case SDL_TEXTINPUT:
        InjectTextInput(e.text.text);
        return true;
    default:
        return false;
    }
}

} // namespace detail

} // namespace plat::text_input
