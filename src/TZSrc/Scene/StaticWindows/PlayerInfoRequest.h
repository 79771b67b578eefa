#pragma once
// The player-information request: what the information window (window kind 1009) shows and
// for whom. It is not a record of its own but a view of the lobby window state kept beside
// the popup pool: its connection word is the open word, its target the shown user, its page
// kind the page (0..4) and its per-kind pages the scroll positions.
#include <cstdint>

#include "QXLib/Core/QX_UserID.h"

namespace Scene::Common::UI {
class LobbyWindowState;
}

class PlayerInfoRequest {
public:
    enum OpenWord : int32_t { kClosed = 0, kOpening = 1, kDataReady = 2, kFailed = 3 };
    static constexpr int32_t kPages = 5;

    explicit PlayerInfoRequest(Scene::Common::UI::LobbyWindowState& state) : m_state(state) {}
    PlayerInfoRequest(const PlayerInfoRequest&) = delete;
    PlayerInfoRequest& operator=(const PlayerInfoRequest&) = delete;

    int32_t GetOpenWord() const;
    bool IsOpen() const { return GetOpenWord() != kClosed; }
    // Open word 1 with the user and the second id pair; the result words cleared.
    void Open(QX_UserID user, int32_t secondLow, int32_t secondHigh);
    QX_UserID GetTarget() const;
    int32_t GetPage() const;
    // (page + 1) mod 5; page - 1, from 0 to 4.
    void NextPage();
    void PrevPage();
    // The scroll position of the current page, and how many it has (at least 1).
    int32_t GetScroll() const;
    int32_t GetScrollCount() const;
    void ScrollDown();
    void ScrollUp();
    void Reset();

private:
    Scene::Common::UI::LobbyWindowState& m_state;
};
