#pragma once
// The report laid over the result stage after the show: a black background fading in, the
// final-results title with three sparkles, the four sides' report panels sliding in one
// after another in ranking order, and the advance guide at the end. One counter from 0 to
// 125 drives it all; before the player starts updating it the counter stays at 0 and the
// view shows nothing.
#include <cstdint>
#include <memory>

#include "TZSrc/Result/ReportPanel.h"

struct ResultRanking;
namespace Scene::Common::UI {
class game_MenuFooter;
}

class FinalReportView {
public:
    static constexpr int32_t kTotal = 125;
    static constexpr int32_t kBlackFrames = 20;
    static constexpr int32_t kTitleStart = 30;
    static constexpr int32_t kTitleFrames = 18;
    static constexpr int32_t kSparkles = 3;
    static constexpr int32_t kSparkleStarts[kSparkles] = {30, 43, 60};
    static constexpr int32_t kSparkleRise = 16;
    static constexpr int32_t kSparkleFall = 14;
    static constexpr int32_t kPanels = 4;
    static constexpr int32_t kPanelStart = 82;
    static constexpr int32_t kPanelStep = 7;
    static constexpr int32_t kLayer = 141;
    static constexpr float kDepth = 0.5f;

    FinalReportView();
    ~FinalReportView();
    FinalReportView(const FinalReportView&) = delete;
    FinalReportView& operator=(const FinalReportView&) = delete;

    // The panels in ranking order (slide-in), the counter at 0 of 125, the footer with its
    // advance guide, hidden.
    void Build(const ResultRanking& ranking);
    // One frame: the counter, the panels' entries, the footer once the counter is at its end.
    void Update();
    void Draw() const;
    bool IsRunning() const { return m_count != m_total; }
    // The skip of the show: the background already black, the title still to come.
    void JumpToPanels();
    void HideFooter();
    void Release();

    // A frame's alphas (0..255, truncated): the black background, the title, sparkle k.
    static int32_t BackgroundAlpha(int32_t count);
    static int32_t TitleAlpha(int32_t count);
    static int32_t SparkleAlpha(int32_t sparkle, int32_t count);

    int32_t GetCount() const { return m_count; }
    // The panel at display position 0..3, null before Build or outside.
    const ReportPanel* GetPanel(int32_t position) const;
    bool IsFooterShown() const { return m_footerShown; }

private:
    std::unique_ptr<Scene::Common::UI::game_MenuFooter> m_footer;
    std::unique_ptr<ReportPanel> m_panels[kPanels];
    int32_t m_count = 0;
    int32_t m_total = 0;
    bool m_footerShown = false;
};
