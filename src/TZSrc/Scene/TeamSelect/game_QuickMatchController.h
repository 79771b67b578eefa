#pragma once
// game_QuickMatchController: the team select of an online quick match. The own player takes
// panel 0 with pad 0 and picks a team; panels 1 to 3 stay closed and show the built-in
// teams once matching starts. Deciding asks the online flow to start matching and opens the
// match setting popup; when the flow finds a match, the player notice popup asks for the
// confirmation; the player may withdraw and edit the team again. The screen never sees all
// panels decided here: the online flow takes the screen over when the match starts.
#include <memory>

#include "TZSrc/Scene/TeamSelect/game_MatchController.h"

namespace Scene::Common::UI {
class game_MenuFooter;
}

namespace Scene::TeamSelect::UI {

class game_MatchSettingPopUp;
class game_PlayerNoticePopUp;

class game_QuickMatchController final : public IMatchController {
public:
    static constexpr int32_t kPopupLayer = 142;
    static constexpr int32_t kRequestStartMatching = 19, kRequestWithdraw = 28, kRequestDuringSearch = 29;

    game_QuickMatchController();
    ~game_QuickMatchController() override;

    void Setup(game_TeamPanel* const panels[kTeamPanels], game_TeamButton* const buttons[kTeamButtons]) override;
    void Update() override;
    void Release() override;
    bool IsAllDecided() override;
    bool CanReturn() override;
    // Matching is under way (state 1 or 2) and panel 0 is decided.
    bool IsWaitingForOpponents() override;

    // The screen's footer, whose guides a withdrawal resets (not owned; may be null).
    void SetFooter(Common::UI::game_MenuFooter* footer) { m_footer = footer; }
    // The flow is online and the screen was opened for a quick match.
    static bool IsQuickMatch();
    // An invitation's message window owns the input.
    static bool IsFlowInviteWindowShown();

    MatchControllerData& Data() { return *m_data; }
    game_MatchSettingPopUp* SettingPopup() { return m_settingPopup.get(); }
    game_PlayerNoticePopUp* NoticePopup() { return m_noticePopup.get(); }

private:
    void StepJoin();
    void StepChoosing();
    void StepDecided();
    void StepPopups();
    void ReopenPanel();

    std::unique_ptr<MatchControllerData> m_data;
    std::unique_ptr<game_MatchSettingPopUp> m_settingPopup;
    std::unique_ptr<game_PlayerNoticePopUp> m_noticePopup;
    Common::UI::game_MenuFooter* m_footer = nullptr;
};

} // namespace Scene::TeamSelect::UI
