/*
 * Drives one key panel through the fade states closed, opening, active and closing. Build makes
 * the panel, Open starts the fade, and Update then runs once a frame, answering 1 until the
 * closing fade has ended. The panel has to exist while the popup is opening or active, because
 * Update uses it there without a test.
 */
#include "TZSrc/Profile/Options/MenuKeyConfigPopup.h"

#include "TZSrc/Scene/TeamSelect/KeyEntryPrompt.h"

namespace Scene::Options {

MenuKeyConfigPopup::MenuKeyConfigPopup() : m_prompt(std::make_unique<KeyEntryPrompt>()) {}

// Defined here, where KeyEntryPrompt is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
MenuKeyConfigPopup::~MenuKeyConfigPopup() { ReleasePanel(); }

void MenuKeyConfigPopup::ReleasePanel() { m_panel.reset(); }

void MenuKeyConfigPopup::Build()
{
    ReleasePanel();
    m_result = 0;
    m_fade.counter = 0;
    m_fade.limit = KeyConfigPopupFade::kFrames;
    m_joined = 0;
    m_panel = std::make_unique<MenuKeyConfigPanel>();
    m_panel->Init(0, 0, 120.0f, 140.0f, 513.33f, 144.0f);
    m_prompt->Setup(KeyEntryPrompt::kBoxWidth, KeyEntryPrompt::kBoxHeight);
    m_fade.zoom = 0.0f;
    m_fade.alpha = 0xFF;
    m_fade.state = KeyConfigPopupFade::kClosed;
}

void MenuKeyConfigPopup::Open()
{
    if (!m_panel)
        return;
    m_result = 1;
    m_joined = 1;
    m_panel->Reload(0);
    m_fade.Open();
    m_panel->SetScale(0.0f);
    m_panel->SetAlpha(0);
}

int32_t MenuKeyConfigPopup::Update()
{
    switch (m_fade.state) {
    case KeyConfigPopupFade::kOpening:
        m_fade.StepOpening();
        m_panel->SetScale(m_fade.zoom);
        m_panel->SetAlpha(m_fade.alpha);
        break;
    case KeyConfigPopupFade::kActive:
        if (m_joined) {
            m_panel->Update();
            if (m_panel->GetState() == MenuKeyConfigPanel::kActive)
                break;
            // Any panel state but kActive ends the session. Clearing the flag makes Draw show the
            // invitation in place of the panel during the closing fade.
            m_joined = 0;
        }
        m_fade.state = KeyConfigPopupFade::kClosing;
        m_fade.counter = 0;
        break;
    case KeyConfigPopupFade::kClosing:
        if (m_fade.StepClosing())
            m_result = 0;
        break;
    case KeyConfigPopupFade::kClosed: return 0;
    }
    return m_result;
}

void MenuKeyConfigPopup::Draw(float x, float y, float depth, int32_t layer)
{
    if (m_result == 0)
        return;
    DrawKeyConfigWindow(m_fade, x, y, "Option_System_pop_men", depth, layer);
    float origin[2];
    DrawKeyConfigSlot(m_fade, x, y, 0, origin, depth, layer);
    if (m_joined && m_panel)
        m_panel->Draw(depth, layer);
    else
        DrawKeyConfigInvitation(*m_prompt, origin, m_fade.zoom, m_fade.alpha, depth, layer);
}

} // namespace Scene::Options
