/*
 * Makes the shared window record on first use and answers the pool lookups out of it, so popup
 * code and scene body work on the same windows. Two resets stand side by side:
 * ResetStaticWindowWork clears words, own data, layer base and the player-information request and
 * does not touch the pool, while ResetPopupWindowPool clears the windows and their owners.
 */
#include "TZSrc/Scene/StaticWindows/StaticWindowWork.h"

#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"
#include "TZSrc/UI/game_LoadingUIManager.h"

using Scene::Common::UI::CmnPopupWindow;

StaticWindowWork::StaticWindowWork()
    : m_windows(std::make_unique<CmnPopupWindow[]>(kWindowCount)),
      m_loadingUI(std::make_unique<Scene::Common::UI::game_LoadingUIManager>())
{
}

StaticWindowWork::~StaticWindowWork() = default;

CmnPopupWindow* StaticWindowWork::GetWindow(int32_t i)
{
    return i >= 0 && i < kWindowCount ? &m_windows[i] : nullptr;
}

StaticWindowWork& GetStaticWindowWork()
{
    // Never destroyed: global popup controllers still give their windows back at exit.
    static StaticWindowWork* work = new StaticWindowWork;
    return *work;
}

void ResetStaticWindowWork()
{
    StaticWindowWork& work = GetStaticWindowWork();
    work.words[0] = work.words[1] = work.words[2] = 0;
    work.ownData = 0;
    work.hostWords[0] = 0;
    work.hostWords[1] = 1;
    // The leave request starts raised: 1 is also the value the record is built with and the one
    // SetLobbyLeaveRequest writes.
    work.hostWords[2] = 0;
    work.popupLayerBase = 0;
    work.playerInfo.Reset();
}

void CloseAllWindows()
{
    StaticWindowWork& work = GetStaticWindowWork();
    for (int32_t i = 0; i < StaticWindowWork::kWindowCount; ++i) {
        CmnPopupWindow* window = work.GetWindow(i);
        // A free window is skipped, so one that nobody holds does not enter the dropped state.
        if (!window->IsFree())
            window->SetState(CmnPopupWindow::kStateDropped);
    }
}

int32_t GetNetworkFlowPhase()
{
    const int32_t phase = NetworkFlow::GetPhase();
    return phase >= 1 && phase <= 4 ? phase : 0;
}

void SetLobbyLeaveRequest() { GetStaticWindowWork().hostWords[1] = 1; }

uint64_t GetLocalPlayerId()
{
    const NetSession* session = GetNetSession();
    return session ? session->GetLocalPlayerId() : 0;
}

namespace Scene::Common::UI {

CmnPopupWindow* GetPopupWindow(int32_t index) { return GetStaticWindowWork().GetWindow(index); }

void ResetPopupWindowPool()
{
    for (int32_t i = 0; i < kPopupWindowCount; ++i) {
        CmnPopupWindow* window = GetPopupWindow(i);
        window->Reset();
        window->SetOwner(nullptr);
    }
}

} // namespace Scene::Common::UI
