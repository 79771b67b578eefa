#pragma once
// The on-screen keyboard service on the online client's gamepad text input.
#include "platform/online/Online.h"
#include "zel/domain/service/VirtualKeyboard.h"

namespace zel::infrastructure::steam {

class VirtualKeyboard final : public domain::service::VirtualKeyboard {
public:
    VirtualKeyboard();
    ~VirtualKeyboard() override;

    bool IsAvailable() override;
    bool IsShowing() override;
    // Opens the single-line text input with the buffer's text; at most size - 1 characters.
    // False (buffer untouched) when it cannot be shown or the buffer is null or empty.
    bool Show(std::u16string_view description, char16_t* text, uint32_t size) override;
    bool WasSubmitted() override { return submitted_; }

private:
    // Submitted: the text is copied into the remembered buffer (at most size - 1 units and
    // a terminator); cancelled: the buffer stays. Ignored while not showing.
    void OnDismissed(const plat::online::GamepadTextInputDismissed& event);

    bool showing_ = false;
    bool submitted_ = false;
    char16_t* buffer_ = nullptr;
    uint32_t size_ = 0;
    plat::online::Callback<VirtualKeyboard, plat::online::GamepadTextInputDismissed> dismissed_;
};

} // namespace zel::infrastructure::steam
