/*
 * Lends the caller's text buffer to the client's gamepad text input and writes the entry back when
 * the input is dismissed. Show keeps the pointer itself, so the buffer must live until the
 * dismissal arrives. The dismissal then forgets the buffer, while the submitted flag stays
 * readable until the next input opens.
 */
#include "zel/infrastructure/steam/VirtualKeyboard.h"

#include <algorithm>

#include "zel/arithmetic/StringEncoder.h"

namespace zel::infrastructure::steam {

namespace {
constexpr uint32_t kEnteredTextBytes = 256;

std::u16string_view UpToZero(const char16_t* text, uint32_t size)
{
    uint32_t n = 0;
    // The size is tested first, so a buffer without a terminator is not read past its end.
    while (n < size && text[n] != u'\0')
        ++n;
    return std::u16string_view(text, n);
}
} // namespace

VirtualKeyboard::VirtualKeyboard() { dismissed_.Register(this, &VirtualKeyboard::OnDismissed); }

VirtualKeyboard::~VirtualKeyboard() { dismissed_.Unregister(); }

bool VirtualKeyboard::IsAvailable() { return plat::online::IsInBigPictureMode(); }

bool VirtualKeyboard::IsShowing() { return showing_; }

bool VirtualKeyboard::Show(std::u16string_view description, char16_t* text, uint32_t size)
{
    if (text == nullptr || size == 0)
        return false;
    const std::string existing = arithmetic::ToUtf8(UpToZero(text, size));
    showing_ = plat::online::ShowGamepadTextInput(plat::online::kTextInputModeNormal,
                                                  plat::online::kTextInputLineSingle,
                                                  arithmetic::ToUtf8(description), size - 1, existing);
    if (showing_) {
        buffer_ = text;
        size_ = size;
        submitted_ = false;
    }
    return showing_;
}

void VirtualKeyboard::OnDismissed(const plat::online::GamepadTextInputDismissed& event)
{
    if (!showing_)
        return;
    submitted_ = event.submitted;
    if (event.submitted) {
        char entered[kEnteredTextBytes] = {};
        if (plat::online::GetEnteredGamepadText(entered, kEnteredTextBytes)) {
            const std::u16string text = arithmetic::ToUtf16(entered);
            // The input was limited to size - 1 characters; a character outside the basic
            // plane takes two units, so the copy is bounded by units as well.
            const size_t n = std::min<size_t>(text.size(), size_ - 1);
            // Show refuses size 0, so size_ - 1 cannot wrap and the terminator has room: a buffer
            // of 16 units takes at most 15 of text.
            std::copy_n(text.begin(), n, buffer_);
            buffer_[n] = u'\0';
        }
    }
    showing_ = false;
    buffer_ = nullptr;
    size_ = 0;
}

} // namespace zel::infrastructure::steam
