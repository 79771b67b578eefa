#pragma once
// The online client's on-screen keyboard for pad players.
#include <cstdint>
#include <string_view>

#include "zel/domain/service/Service.h"

namespace zel::domain::service {

class VirtualKeyboard : public Service {
public:
    virtual bool IsAvailable() = 0;
    virtual bool IsShowing() = 0;
    // Opens the keyboard over the text in `text` (size units, terminator included); the
    // submitted text is written there when the keyboard closes. True when it is showing.
    virtual bool Show(std::u16string_view description, char16_t* text, uint32_t size) = 0;
    // How the last shown keyboard closed: true when the player submitted a text, false when
    // it was cancelled (or none has closed yet).
    virtual bool WasSubmitted() = 0;
};

} // namespace zel::domain::service
