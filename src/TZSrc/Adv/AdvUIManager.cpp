/*
 * Lays out, steps and draws the story scene's title plates and its staff roll screen. Init
 * prepares both plates; Update steps the scene's own plate and the staff roll, and Draw draws the
 * same two, while the window title is stepped and drawn together by its own call. The staff roll
 * screen exists only once StartStaffroll has run, so the frame methods test for it.
 */
#include "TZSrc/Adv/AdvUIManager.h"

#include "TZSrc/Adv/UI/AdvChapterTitle.h"
#include "TZSrc/Adv/UI/AdvStaffrollUI.h"
#include "platform/Math.h"

namespace Scene::Adv {

namespace {
// The layer the title draws on: above the story stage and its pictures.
constexpr int32_t kTitleLayer = 116;
// The staff roll's text and background layers.
constexpr int32_t kStaffrollTextLayer = 117;
constexpr int32_t kStaffrollBackLayer = 76;
} // namespace

AdvUIManager::AdvUIManager()
    : m_title(std::make_unique<UI::AdvChapterTitle>()), m_windowTitle(std::make_unique<UI::AdvChapterTitle>())
{
}

AdvUIManager::~AdvUIManager() = default;

int AdvUIManager::Init()
{
    // Setup opens with RestoreState, so the plate gets its pivot and a saved state before Setup is
    // called.
    m_title->Initialize(false);
    // Pivoted on its left edge, so that the plate starts at the screen's.
    m_title->SetPivot(0.0f, 0.5f);
    m_title->SaveState(false);
    m_title->SetDepth(0.0f, kTitleLayer, true);
    m_title->Setup("dummy", 0);
    m_windowTitle->Initialize(false);
    m_windowTitle->SetPivot(0.0f, 0.5f);
    m_windowTitle->SaveState(false);
    m_windowTitle->SetDepth(0.0f, kTitleLayer, true);
    m_windowTitle->Setup("dummy", 0);
    return 1;
}

void AdvUIManager::DrawWindowTitle()
{
    // Stepping and drawing share this one call, so a second call in a frame would also advance the
    // plate twice.
    m_windowTitle->UpdateTree();
    const plat::math::Vec2 position{0.0f, kTitleY};
    const plat::math::Vec2 scale{1.0f, 1.0f};
    m_windowTitle->DrawAt(position, scale);
}

int AdvUIManager::Update()
{
    m_title->UpdateTree();
    if (m_staffroll)
        m_staffroll->UpdateTree();
    return 1;
}

void AdvUIManager::Draw()
{
    const plat::math::Vec2 position{0.0f, kTitleY};
    const plat::math::Vec2 scale{1.0f, 1.0f};
    m_title->DrawAt(position, scale);
    if (m_staffroll) {
        const plat::math::Matrix identity = plat::math::Identity();
        m_staffroll->DrawTree(&identity, 1.0f);
    }
}

// Takes only the scene's plate off, without its slide-out; the window title keeps its state.
void AdvUIManager::HideTitle() { m_title->Hide(true); }

void AdvUIManager::StartStaffroll(const char* text, std::size_t size)
{
    if (!m_staffroll) {
        m_staffroll = std::make_unique<UI::AdvStaffrollUI>();
        m_staffroll->PreparePools();
        m_staffroll->Initialize(false);
        m_staffroll->SetLayers(kStaffrollTextLayer, kStaffrollBackLayer);
    }
    m_staffroll->Load(text, size);
}

} // namespace Scene::Adv
