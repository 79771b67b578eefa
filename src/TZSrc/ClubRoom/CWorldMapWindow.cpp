/*
 * Steps the page of the one map window and wraps it at both ends.
 */
#include "TZSrc/ClubRoom/CWorldMapWindow.h"

#include "QXLib/Online/CNetworkLobbyData.h"

CWorldMapWindow& CWorldMapWindow::GetInstance()
{
    static CWorldMapWindow window;
    return window;
}

int32_t CWorldMapWindow::PrevPage()
{
    // From page 0 the stored page is briefly -1, then 9 with ten items.
    if (--m_page < 0) {
        // The offline lobby data counts ten pages (its item count).
        const int32_t pages = CDummyNetworkLobbyData::GetInstance()->GetItemCount();
        m_page = pages > 0 ? pages - 1 : 0;
    }
    return 1;
}

int32_t CWorldMapWindow::NextPage()
{
    m_page = m_page >= kPages - 1 ? 0 : m_page + 1;
    return 1;
}
