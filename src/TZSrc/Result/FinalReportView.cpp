/*
 * Plays the final report from a single frame counter. Build creates the panels and the hidden
 * footer and sets the counter to 0; Update moves it on and triggers the panels and the footer at
 * fixed counts. Draw changes no state: it derives the alphas of the background, title and sparkles
 * from the counter, so a jump only has to set the counter.
 */
#include "TZSrc/Result/FinalReportView.h"

#include <cstdio>

#include "QXLib/Render/QX_CTexture.h"
#include "TZSrc/Result/ResultAwards.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/UI/game_MenuBackground.h"
#include "TZSrc/UI/game_MenuFooter.h"

namespace {

using Scene::Common::UI::DrawImagePartStretched;

constexpr float kScreenW = 1280.0f, kScreenH = 720.0f;
constexpr float kTitleX = 298.67f, kTitleY = -26.67f;
constexpr float kSparkleX = 293.33f, kSparkleY = -26.67f;
constexpr float kPanelX = -42.67f, kPanelY = 77.33f, kPanelDY = 122.67f;
constexpr float kFooterOffsetY = -142.0f;
constexpr int32_t kAdvanceGlyph = 0;

int32_t FindImage(const char* name)
{
    int32_t handle = -1;
    // A failed lookup gives -1, whatever the call left in handle.
    return GAME_CETCManager::GetInstance().FindTexture(name, &handle, nullptr, nullptr, nullptr) ? handle : -1;
}

uint32_t White(int32_t alpha) { return (uint32_t(alpha) << 24) | 0x00FFFFFFu; }

void DrawAt(const char* name, float x, float y, int32_t alpha)
{
    const int32_t handle = FindImage(name);
    if (handle >= 0 && alpha > 0)
        DrawImageScaled(handle, x, y, FinalReportView::kDepth, White(alpha), 1, FinalReportView::kLayer, 0, 1.0f, 1.0f,
                        nullptr, 0, 0, 0);
}

} // namespace

// Constructor and destructor are defined here because unique_ptr needs the complete
// game_MenuFooter, which the header only declares.
FinalReportView::FinalReportView() = default;
FinalReportView::~FinalReportView() { Release(); }

void FinalReportView::Build(const ResultRanking& ranking)
{
    int32_t sides[kPanels] = {};
    // sides[i] is the side shown at position i, while the ranking itself is indexed by side.
    // Mixing the two up would give a panel another side's score.
    ReportPanel::OrderSides(ranking, sides);
    for (int32_t i = 0; i < kPanels; ++i) {
        const int32_t side = sides[i];
        m_panels[i] = ReportPanel::Create();
        m_panels[i]->Set(side, ReportPanel::IsComputerSide(side), ranking.sides[side].rank, ranking.sides[side].score,
                         0);
    }
    m_total = kTotal;
    m_count = 0;
    m_footerShown = false;
    m_footer = Scene::Common::UI::MakeOneGuideFooter(kFooterOffsetY, "GB_Advance", kAdvanceGlyph);
}

void FinalReportView::Update()
{
    // Stops at the total, so the counter stays at 125 however long the report is left open.
    if (m_count < m_total)
        ++m_count;
    for (int32_t k = 0; k < kPanels; ++k) {
        if (!m_panels[k])
            continue;
        // The panels start at counts 82, 89, 96 and 103. The test for equality starts each entry
        // once, as the counter passes each value a single time.
        if (m_count == kPanelStart + kPanelStep * k)
            m_panels[k]->SetVisible(1);
        m_panels[k]->Tick();
    }
    // Holds on every frame at the end, so an Update after HideFooter shows the footer again.
    // Before Build both numbers are 0, and the missing footer keeps the block from running.
    if (m_count == m_total && m_footer) {
        m_footer->SetVisible(true);
        m_footerShown = true;
    }
    if (m_footer)
        m_footer->Update();
}

int32_t FinalReportView::BackgroundAlpha(int32_t count)
{
    // Count 10 gives 127 and count 20 gives 255; a negative count is treated as 0.
    return count < kBlackFrames ? 255 * (count < 0 ? 0 : count) / kBlackFrames : 255;
}

int32_t FinalReportView::TitleAlpha(int32_t count)
{
    if (count < kTitleStart)
        return 0;
    // Count 39 is halfway, 255 x 9 / 18 = 127; from 48 on the title is opaque.
    return count < kTitleStart + kTitleFrames ? 255 * (count - kTitleStart) / kTitleFrames : 255;
}

int32_t FinalReportView::SparkleAlpha(int32_t sparkle, int32_t count)
{
    if (sparkle < 0 || sparkle >= kSparkles)
        return 0;
    // Frames since this sparkle's own start. Sparkle 1 starts at 43, reaches 255 at 59, is at 128
    // at 66 and gone at 73.
    const int32_t t = count - kSparkleStarts[sparkle];
    if (t < 0)
        return 0;
    if (t < kSparkleRise)
        return 255 * t / kSparkleRise;
    if (t < kSparkleRise + kSparkleFall)
        return 255 - 255 * (t - kSparkleRise) / kSparkleFall;
    return 0;
}

void FinalReportView::Draw() const
{
    // The black background over the whole screen, the whole image stretched.
    if (const int32_t black = FindImage("Common_BlackBg.hip"); black >= 0 && BackgroundAlpha(m_count) > 0)
        if (QX_CTexture* texture = FindDrawTexture(black, 0, nullptr)) {
            const float source[4] = {0.0f, 0.0f, float(texture->GetWidth()), float(texture->GetHeight())};
            const float screen[4] = {0.0f, 0.0f, kScreenW, kScreenH};
            DrawImagePartStretched(black, source, screen, kDepth, kLayer, White(BackgroundAlpha(m_count)));
        }
    DrawAt("Report_FinalResultsText.hip", kTitleX, kTitleY, TitleAlpha(m_count));
    for (int32_t k = 0; k < kSparkles; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "Report_Kira_%02d.hip", k);
        DrawAt(name, kSparkleX, kSparkleY, SparkleAlpha(k, m_count));
    }
    if (m_footer)
        m_footer->Draw(1.0f, kDepth, kLayer);
    // A panel's row is its position in the ranking, 122.67 apart: 77.33, 200, 322.67 and 445.34.
    for (int32_t k = 0; k < kPanels; ++k)
        if (m_panels[k])
            m_panels[k]->Draw(kPanelX, kPanelY + kPanelDY * float(k), kDepth, kLayer);
}

void FinalReportView::JumpToPanels()
{
    m_total = kTotal;
    // The background is opaque from count 20, and this lies before the title's 30 and the first
    // panel's 82, so no trigger is missed.
    m_count = kBlackFrames;
}

void FinalReportView::HideFooter()
{
    if (m_footer)
        m_footer->SetVisible(false);
    m_footerShown = false;
}

void FinalReportView::Release()
{
    // The null checks allow a call before Build and a second one from the destructor.
    for (std::unique_ptr<ReportPanel>& panel : m_panels) {
        if (panel)
            panel->Release();
        panel.reset();
    }
    if (m_footer)
        m_footer->ClearGuides();
    m_footer.reset();
}

const ReportPanel* FinalReportView::GetPanel(int32_t position) const
{
    return position >= 0 && position < kPanels ? m_panels[position].get() : nullptr;
}
