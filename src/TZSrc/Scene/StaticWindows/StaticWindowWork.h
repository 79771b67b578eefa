#pragma once
// The static window work: the one record the static scene body and its objects share. It
// holds the overlay texts and positions of the notice ticker, the scrolling message and the
// status line (the first two are the guide display's slots that the guide lines fill), the
// four windows of the common popup pool, the lobby window state (seen by the information
// window as the player-information request), the popup layer base and the loading
// indicator.
//
// There is one instance (GetStaticWindowWork), made on first use and kept until the process
// ends: the popup controllers are global objects whose destructors still hand their windows
// back at exit. GetPopupWindow, GetGuideDisplaySlot and GetStaticLoadingUI answer parts of
// this record, so no second copy of the pool, the slots or the indicator exists.
#include <cstdint>
#include <memory>

#include "TZSrc/Scene/StaticWindows/GuideDisplay.h"
#include "TZSrc/Scene/StaticWindows/PlayerInfoRequest.h"
#include "TZSrc/UI/Popup/LobbyWindowState.h"

namespace Scene::Common::UI {
class CmnPopupWindow;
class game_LoadingUIManager;
} // namespace Scene::Common::UI

class StaticWindowWork {
public:
    static constexpr int32_t kWindowCount = 4;
    static constexpr int32_t kDefaultPopupLayer = 254;

    StaticWindowWork();
    ~StaticWindowWork();
    StaticWindowWork(const StaticWindowWork&) = delete;
    StaticWindowWork& operator=(const StaticWindowWork&) = delete;

    // Window i of the pool (0..3); null for any other index.
    Scene::Common::UI::CmnPopupWindow* GetWindow(int32_t i);
    Scene::Common::UI::game_LoadingUIManager& GetLoadingUI() { return *m_loadingUI; }
    // The first draw layer of the popup objects: the base, or 254 while it is 0.
    int32_t GetPopupLayer() const { return popupLayerBase != 0 ? popupLayerBase : kDefaultPopupLayer; }

    int32_t word0 = 0;
    int32_t words[3] = {};
    // Non-zero: the information window shows the local player's own data.
    int32_t ownData = 0;
    // The guide display's second slot: the notice ticker's text.
    GuideDisplaySlot noticeSlot;
    float noticeAnchor[2] = {};
    int32_t furtherWord = 0;
    // The guide display's first slot: the scrolling message's text.
    GuideDisplaySlot messageSlot;
    float messagePosition[2] = {};
    // Set by screens that change the message; the scrolling message starts over and clears it.
    int32_t messageRestartRequest = 0;
    int32_t statusLineFlag = 0;
    int32_t statusWords[2] = {};
    float statusOrigin[2] = {};
    int32_t furtherWords[2] = {};

private:
    std::unique_ptr<Scene::Common::UI::CmnPopupWindow[]> m_windows;

public:
    Scene::Common::UI::LobbyWindowState lobby;
    PlayerInfoRequest playerInfo{lobby};
    // Word 1 is the lobby's leave request.
    int32_t hostWords[3] = {0, 1, 0};
    int32_t popupLayerBase = 0;

private:
    std::unique_ptr<Scene::Common::UI::game_LoadingUIManager> m_loadingUI;
};

StaticWindowWork& GetStaticWindowWork();

// Words 1 to 3 and the own-data word 0, the host words 0, 1, 0, the popup layer base 0,
// then the player-information request (the lobby state) reset.
void ResetStaticWindowWork();
// Every window that is not free is handed back at once (state 4).
void CloseAllWindows();
// The online flow's phase when it is 1 to 4, else 0.
int32_t GetNetworkFlowPhase();
void SetLobbyLeaveRequest();
// The local player's id: the first word of the online session (0 without a session).
uint64_t GetLocalPlayerId();
