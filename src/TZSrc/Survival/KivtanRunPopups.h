#pragma once
// The survival run's pause popup (host kind 3) and its result popup (kind 4).
//
// The pause stops the run: Continue or Retire, under them the player's run stats or a
// warning about retiring; a page key shows the player's techniques, deciding one opens its
// description over the popup; Retire asks Yes or No over the popup first. The rule and the
// characters read IsRetireConfirmed to end the run.
//
// The result shows how the run ended (cleared, game over, retired), the course's stars, the
// play time, the distance with a new-record mark, the money and rank experience earned and
// the first-clear reward; decide submits the run to the rankings and, when the survival rank
// rose, shows the rank-up over it. The rule has written the run into the save record before
// it opens.
#include <cstdint>
#include <memory>
#include <string>

#include "TZSrc/Survival/KivtanPopups.h"

class TechniqueListView;

namespace Scene::MainGame::Kivtan::ETC {

class TechniqueDetailPopup : public OverlapPopup {
public:
    std::u16string text;

protected:
    void OnOpen() override {}
    void UpdateContent() override;
    void DrawContent(float x, float y, float depth, int32_t layer, float alpha) override;
};

class ConfirmRetirePopup : public OverlapPopup {
public:
    int32_t answer = 0;  // 0 No, 1 Yes
    PopupCursorAnim cursorAnim;

protected:
    void OnOpen() override { cursorAnim.SetMode(PopupCursorAnim::kFadeIn); }
    void UpdateContent() override;
    void DrawContent(float x, float y, float depth, int32_t layer, float alpha) override;
};

class PausePopupContent {
public:
    enum Result : int32_t { kNone = 0, kContinued = 1, kCancelled = 2 };
    enum Page : int32_t { kMain = 0, kTechniques = 1, kDetail = 2, kConfirm = 3 };
    explicit PausePopupContent(game_MenuFooter* guide);
    virtual ~PausePopupContent();

    void Open();
    void Update();
    bool IsFinished() const;
    void Draw(float x, float y, float depth, int32_t layer, float alpha);
    void Close();
    // Retire selected and Yes answered (Yes only highlighted counts too).
    bool IsRetireConfirmed() const { return selection == 1 && confirm->answer == 1; }
    void OpenTechniqueDetail(uint8_t technique, uint8_t level);

    game_MenuFooter* keyGuide = nullptr;
    int32_t stats[5] = {};
    int32_t selection = 0;  // 0 Continue, 1 Retire
    PopupCursorAnim cursorAnim;
    int32_t result = kNone;
    int32_t page = kMain;
    std::unique_ptr<TechniqueListView> techniques;
    // The level the open description shows (the technique's, at most its row's maximum).
    int32_t detailLevel = 0;
    std::unique_ptr<TechniqueDetailPopup> detail;
    std::unique_ptr<ConfirmRetirePopup> confirm;

private:
    void Guides(const char* third);
    // An overlay's frame; once it has closed, back to that page with its guides.
    void StepOverlay(OverlapPopup& overlay, int32_t back, const char* third);
    void DrawMainPage(float x, float y, float depth, int32_t layer, float alpha) const;
    void DrawTechniquePage(float x, float y, float depth, int32_t layer, float alpha) const;
};

class RankUpPopup : public OverlapPopup {
public:
    int32_t rankBefore = 0, rankAfter = 0;
    int32_t totalExp = 0, expNeeded = 0;

protected:
    void OnOpen() override;
    void UpdateContent() override;
    void DrawContent(float x, float y, float depth, int32_t layer, float alpha) override;
};

class ResultPopupContent {
public:
    enum State : int32_t {
        kShown = 0,
        kShownRetired = 1,
        kSubmittingDistance = 2,
        kSubmittingSecondDistance = 3,
        kSubmittingRankPoints = 4,
        kRankUp = 5,
        kFinished = 6,
    };
    ResultPopupContent();
    virtual ~ResultPopupContent();

    // `retired`: the pause popup's confirmed retire.
    void Open(bool retired);
    void Update();
    bool IsFinished() const { return state == kFinished; }
    void Draw(float x, float y, float depth, int32_t layer, float alpha);

    int32_t state = kShown;
    int32_t firstClear = 0;
    int32_t newRecord = 0;
    std::unique_ptr<RankUpPopup> rankUp;
    KivtanRunOutcome outcome;
};

} // namespace Scene::MainGame::Kivtan::ETC
