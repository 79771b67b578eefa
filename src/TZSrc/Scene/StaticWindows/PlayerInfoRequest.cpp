/*
 * Forwards to the shared lobby window state and holds no copy, so the getters show changes made
 * elsewhere to that state. Mind the shifted names: NextPage here steps the state's kind, while
 * ScrollDown steps the state's page.
 */
#include "TZSrc/Scene/StaticWindows/PlayerInfoRequest.h"

#include "TZSrc/UI/Popup/LobbyWindowState.h"

int32_t PlayerInfoRequest::GetOpenWord() const { return m_state.connection; }

void PlayerInfoRequest::Open(QX_UserID user, int32_t secondLow, int32_t secondHigh)
{
    m_state.SetTarget(user, secondLow, secondHigh);
}

QX_UserID PlayerInfoRequest::GetTarget() const { return m_state.target; }
int32_t PlayerInfoRequest::GetPage() const { return m_state.pageKind; }
void PlayerInfoRequest::NextPage() { m_state.NextKind(); }
void PlayerInfoRequest::PrevPage() { m_state.PrevKind(); }
int32_t PlayerInfoRequest::GetScroll() const { return m_state.GetPage(); }
int32_t PlayerInfoRequest::GetScrollCount() const { return m_state.GetPageCount(); }
void PlayerInfoRequest::ScrollDown() { m_state.NextPage(); }
void PlayerInfoRequest::ScrollUp() { m_state.PrevPage(); }
void PlayerInfoRequest::Reset() { m_state.Reset(); }
