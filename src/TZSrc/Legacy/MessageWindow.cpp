#include "TZSrc/Legacy/MessageWindow.h"

#include <cstdio>
#include <cstring>

namespace {

MessageWindow g_defaults[3];
MessageWindow* g_windows[3] = {nullptr, nullptr, nullptr};

void CopyId(char (&destination)[MessageWindowParam::kTextBytes], const char* id)
{
    std::memset(destination, 0, sizeof destination);
    if (id)
        std::memcpy(destination, id, strnlen(id, sizeof destination - 1));
}

} // namespace

void MessageWindowParam::SetOkButton()
{
    buttonCount = 1;
    CopyId(buttonTextIds[0], "MSGW_OK");
}

void MessageWindowParam::SetTextId(const char* id) { CopyId(textId, id); }

MessageWindow* MessageWindow::GetInstance(int32_t kind)
{
    if (kind < 0 || kind > 2)
        return nullptr;
    return g_windows[kind] ? g_windows[kind] : &g_defaults[kind];
}

void MessageWindow::Install(int32_t kind, MessageWindow* window)
{
    if (kind >= 0 && kind <= 2)
        g_windows[kind] = window;
}

void MessageWindow::Open(const MessageWindowParam& param)
{
    CopyId(m_current, param.textId);
    std::fprintf(stderr, "message window: %s\n", m_current[0] ? m_current : "(no message)");
}

int32_t MessageWindow::GetResultFor(const char* textId)
{
    return textId && std::strncmp(m_current, textId, sizeof m_current - 1) == 0 ? 1 : 0;
}
