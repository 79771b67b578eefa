/*
 * Looks up the input name afresh on each call, and falls back to the empty name when the
 * invitation window cannot be found.
 */
#include "TZSrc/Scene/TeamSelect/TeamSelectInput.h"

#include <cstdint>

#include "TZSrc/Legacy/MessageWindow.h"
#include "TZSrc/Network/NetworkFlow.h"

namespace Scene::TeamSelect::UI {

namespace {
constexpr int32_t kInvitationWindowState = 9;
constexpr int32_t kInvitationWindow = 1;
} // namespace

const char* TeamSelectFocusName()
{
    if (NetworkFlow::GetInstance().invitationState == kInvitationWindowState)
        if (const MessageWindow* window = MessageWindow::GetInstance(kInvitationWindow))
            return window->GetOwnerName();
    return "";
}

} // namespace Scene::TeamSelect::UI
