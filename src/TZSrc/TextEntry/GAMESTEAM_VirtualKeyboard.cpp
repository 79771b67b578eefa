/*
 * Runs one text entry at a time as a state machine that Update steps once per call. Open prepares
 * the caller's buffer, takes the exclusive UI name and tries the online client's keyboard; if that
 * is not shown, Update opens the edit box after a delay. Both paths meet in kStateDeliver, which
 * gives the input back and reports the result once. The buffer belongs to the caller and may be
 * detached midway, so each store tests it first.
 */
#include "TZSrc/TextEntry/GAMESTEAM_VirtualKeyboard.h"

#include "QXLib/Input/QXDX_CInputKeyBoard.h"
#include "QXLib/Input/QX_CInputManager.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Input/UIExclusiveName.h"
#include "TZSrc/TextEntry/GAMESTEAM_ImeEditBox.h"
#include "TZSrc/TextEntry/TextEntryLegacyServices.h"
#include "zel/application/Online.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

namespace {

constexpr int32_t kDecideButton = 3;
constexpr int32_t kCancelButton = 4;

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }

bool OwnsInput() { return std::strcmp(GetTopUIExclusiveName(), GAMESTEAM_VirtualKeyboard::kExclusiveName) == 0; }

// Copies at most `room` - 1 units of the text and a terminator, never half a pair.
void CopyCut(char16_t* out, int32_t room, const char16_t* text)
{
    if (!out || room <= 0)
        return;
    std::u16string_view t = text ? std::u16string_view(text) : std::u16string_view();
    size_t n = std::min(t.size(), static_cast<size_t>(room - 1));
    // A cut right after a high surrogate would leave half a character. With room 4 and two letters
    // followed by a surrogate pair, n starts at 3, t[2] is the high half, and n drops to 2.
    if (n < t.size() && n > 0 && IsHigh(t[n - 1]))
        --n;
    std::copy_n(t.data(), n, out);
    out[n] = u'\0';
}

} // namespace

const char16_t GAMESTEAM_VirtualKeyboard::kAllowedCharacters[] =
    u"0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

GAMESTEAM_VirtualKeyboard& GAMESTEAM_VirtualKeyboard::GetInstance()
{
    static GAMESTEAM_VirtualKeyboard keyboard;
    return keyboard;
}

int32_t GAMESTEAM_VirtualKeyboard::OpenEmpty(int32_t unused, char16_t* buffer, int32_t bufferSize, int32_t unused2,
                                             int32_t mode)
{
    return Open(unused, buffer, bufferSize, u"", unused2, mode);
}

int32_t GAMESTEAM_VirtualKeyboard::Open(int32_t, char16_t* buffer, int32_t bufferSize, const char16_t* initialText,
                                        int32_t, int32_t mode)
{
    buffer_ = buffer;
    // A null buffer forces size 0, so the entry still runs and closes but stores nothing.
    bufferSize_ = buffer ? std::max(bufferSize, 0) : 0;
    mode_ = mode;
    if (buffer_)
        std::fill_n(buffer_, bufferSize_, u'\0');
    // The room is at least 1 so that initial_ gets its terminator even without a buffer, and at
    // most 256, the size of the array. A larger caller's buffer therefore still starts with 255
    // units at most.
    CopyCut(initial_, std::min<int32_t>(256, std::max(bufferSize_, 1)), initialText);
    CopyCut(buffer_, bufferSize_, initial_);
    RemoveControlUnits();
    open_ = 1;
    counter_ = 0;
    state_ = kStateWaitShow;
    fromSystem_ = false;
    UIExclusiveName name;
    std::strncpy(name.name, kExclusiveName, sizeof name.name);
    PushUIExclusiveName(name);
    const int32_t systemSize = std::min<int32_t>(bufferSize_, static_cast<int32_t>(std::size(systemText_)));
    CopyCut(systemText_, std::max(systemSize, 1), buffer_ ? buffer_ : u"");
    // A non-zero answer means the client's keyboard is up. Otherwise state_ stays kStateWaitShow
    // and the edit box takes over.
    if (buffer_ && bufferSize_ > 0 &&
        zel::application::Online::GetInstance().ShowVirtualKeyboard(systemText_, static_cast<uint32_t>(systemSize)) !=
            0) {
        state_ = kStateSystemKeyboard;
        fromSystem_ = true;
    }
    return 1;
}

void GAMESTEAM_VirtualKeyboard::SetKeyboardSuppressed(bool suppressed)
{
    QX_CInputManager& m = QX_CInputManager::GetInstance();
    // The cast gives null for a missing device or one of another class, and then nothing is
    // suppressed.
    auto* keyboard = dynamic_cast<QXDX_CInputKeyBoard*>(m.keyboard ? m.keyboard : m.firstKind2);
    if (keyboard)
        keyboard->suppress = suppressed ? 1 : 0;
}

void GAMESTEAM_VirtualKeyboard::Detach(const char16_t* buffer)
{
    // Matched by address. The state machine goes on, and the null buffer makes the later stores do
    // nothing.
    if (buffer && buffer == buffer_) {
        buffer_ = nullptr;
        bufferSize_ = 0;
    }
}

void GAMESTEAM_VirtualKeyboard::RemoveControlUnits()
{
    if (!buffer_ || bufferSize_ <= 0)
        return;
    // Compacts in place: out never passes i, so no unit is overwritten before it is read. The
    // units a, LF, b become a, b, and the rest of the buffer is zeroed.
    int32_t out = 0;
    for (int32_t i = 0; i < bufferSize_ && buffer_[i] != u'\0'; ++i)
        if (buffer_[i] >= 0x20)
            buffer_[out++] = buffer_[i];
    std::fill(buffer_ + out, buffer_ + bufferSize_, u'\0');
}

void GAMESTEAM_VirtualKeyboard::FilterBuffer()
{
    if (!buffer_ || bufferSize_ <= 0)
        return;
    const std::u16string_view allowed(kAllowedCharacters);
    int32_t out = 0;
    for (int32_t i = 0; i < bufferSize_ && buffer_[i] != u'\0'; ++i) {
        const char16_t c = buffer_[i];
        const bool keep = allowed.empty() ? c < 0x80 : allowed.find(c) != std::u16string_view::npos;
        if (keep)
            buffer_[out++] = c;
    }
    std::fill(buffer_ + std::min(out, bufferSize_), buffer_ + bufferSize_, u'\0');
}

int32_t GAMESTEAM_VirtualKeyboard::Update()
{
    if (!open_)
        return kNotOpen;
    GAMESTEAM_ImeEditBox& box = GAMESTEAM_ImeEditBox::GetInstance();
    switch (state_) {
    case kStateWaitShow:
        // Counted before the test: with a delay of 8 the box opens in the eighth Update.
        if (++counter_ >= openingDelay) {
            if (mode_ == kModeAlphanumeric) {
                box.SetImeEnabled(false);
                box.SetAllowedCharacters(kAllowedCharacters);
            } else {
                box.SetImeEnabled(true);
                box.SetAllowedCharacters(nullptr);
            }
            box.SetDefaultRect();
            // One unit is left for the terminator, so a buffer of 16 allows 15 units.
            if (bufferSize_ >= 2)
                box.SetMaxLength(bufferSize_ - 1);
            box.SetText(initial_, false);
            box.Activate();
            SetKeyboardSuppressed(true);
            state_ = kStateEditing;
        }
        return kBusy;

    case kStateEditing:
        if (!OwnsInput()) {
            // Another screen took the input: the box closes without handing its text over.
            box.Deactivate(0);
            state_ = kStateDeliver;
            return kBusy;
        }
        box.Render();
        if (box.IsActive() && OwnsInput()) {
            // Decide is tested first and wins when both buttons are pressed together.
            if (IsKeyTrigger(GAME_MENU_PAD, kDecideButton, kExclusiveName))
                box.Deactivate(0);
            else if (IsKeyTrigger(GAME_MENU_PAD, kCancelButton, kExclusiveName))
                box.Deactivate(1);
        }
        if (box.IsActive())
            return kBusy;
        // Result 1 is a cancel, and PlaySeDecide is the sound that goes with it. The buffer is not
        // written then and keeps the cleaned initial text from Open.
        if (box.GetResult() == 1) {
            if (ITextEntryLegacyServices* legacy = GetTextEntryLegacyServices())
                legacy->PlaySeDecide();
        } else {
            if (ITextEntryLegacyServices* legacy = GetTextEntryLegacyServices())
                legacy->PlaySeConfirm();
            if (buffer_ && bufferSize_ > 0) {
                box.GetText(buffer_, bufferSize_ - 1);
                RemoveControlUnits();
            }
        }
        counter_ = 0;
        state_ = kStateClosing;
        return kBusy;

    case kStateClosing:
        if (++counter_ >= closingDelay)
            state_ = kStateDeliver;
        return kBusy;

    case kStateDeliver:
        // The result is held back until this entry's name is on top again, so a screen that
        // covered it must remove its own name first.
        if (!OwnsInput())
            return kBusy;
        RemoveUIExclusiveName(kExclusiveName);
        // The next Update returns kNotOpen, so the caller has to act on the result of this very
        // call.
        open_ = 0;
        SetKeyboardSuppressed(false);
        // The edit box took no part in an entry through the client's keyboard, so its result would
        // be that of an earlier entry.
        if (fromSystem_)
            return zel::application::Online::GetInstance().WasVirtualKeyboardSubmitted() ? kConfirmed : kCancelled;
        return box.GetResult() == 1 ? kCancelled : kConfirmed;

    case kStateSystemKeyboard:
        if (zel::application::Online::GetInstance().IsVirtualKeyboardShowing())
            return kBusy;
        // Text that was not submitted is dropped, and the buffer keeps what Open put there.
        if (buffer_ && bufferSize_ > 0 && zel::application::Online::GetInstance().WasVirtualKeyboardSubmitted()) {
            CopyCut(buffer_, bufferSize_, systemText_);
            RemoveControlUnits();
            // The client's keyboard was not given the allowed set, so its text is filtered
            // afterwards: "Ab-1" becomes "Ab1".
            if (mode_ == kModeAlphanumeric)
                FilterBuffer();
        }
        counter_ = 0;
        state_ = kStateDeliver;
        return kBusy;

    default:
        return kBusy;
    }
}

void GAMESTEAM_VirtualKeyboard::ResetForTests()
{
    open_ = 0;
    mode_ = 0;
    buffer_ = nullptr;
    bufferSize_ = 0;
    std::fill(std::begin(initial_), std::end(initial_), u'\0');
    std::fill(std::begin(systemText_), std::end(systemText_), u'\0');
    fromSystem_ = false;
    counter_ = 0;
    // Has no effect while open_ is 0, because Update returns before it looks at the state.
    state_ = kStateDeliver;
    openingDelay = 8;
    closingDelay = 8;
}
